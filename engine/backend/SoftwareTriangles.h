// SDL's software renderer works out the texel of each pixel of a textured triangle with the
// triangle's area times its third corner's texel coordinate in a 32-bit int. A large turned
// picture (the garage's swing-in, at any window size) overflows it and the renderer reads far
// outside the texture, which crashes. Such triangles are handed to it with another corner
// last (the same pixels: the sum is the same, only its order changes), and when no order is
// safe they are split into smaller triangles.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class SoftwareTriangles {
public:
    // Whether SDL's software renderer can draw triangle (a, b, c) of a texW x texH texture in
    // this corner order without overflowing.
    static bool safe(const Vertex& a, const Vertex& b, const Vertex& c, int texW, int texH);
    // Prepares indexCount indices into vertices for drawing: false when every triangle is safe
    // as it is (draw the input), true when vertices() and indices() hold what to draw instead.
    // The indices come in quads of six where DrawList made them; an upright quad, which the
    // renderer draws as a plain copy, is drawn as it is.
    bool prepare(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, int texW,
                 int texH);
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    // Appends triangle (a, b, c) (indices into vertices_) in a safe order, split if it must be.
    void add(int a, int b, int c, int depth);

    int texW_ = 0, texH_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
