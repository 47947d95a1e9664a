// What one frame draws: textured, coloured triangles in window pixels, in batches that share
// a texture and a blend function. Built by the node tree, consumed by a RenderBackend.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/Image.h"
#include "engine/render/PodArray.h"

namespace engine {

// A texture as the backend knows it; 0 is "no texture" (a plain coloured shape).
using TextureHandle = uint32_t;

// How a texture is sampled between its pixels: Linear blends the four nearest (smooth when a
// picture is scaled or turned, the default), Nearest takes the closest one.
enum class TextureFilter : uint8_t { Linear, Nearest };

// Laid out as the backends' own vertex (position, colour, texture point), so a frame's list
// goes to the device as it is.
struct Vertex {
    float x, y;        // window pixels, origin top-left, y down
    Color4B color;     // modulates the texture (not premultiplied)
    float u, v;        // texture coordinates 0..1
};

struct DrawBatch {
    TextureHandle texture = 0;
    BlendFunc blend = BlendFunc::ALPHA;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class TextureCoverage;
class CopyCuts;

// What one node added to the list: its index range, and for a single upright textured quad,
// what the occlusion pass needs to know of its picture.
struct DrawItem {
    uint32_t firstIndex = 0, indexCount = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t quads = 0;                       // quads added through DrawContext
    const TextureCoverage* coverage = nullptr;  // of the picture of its one quad, when known
    // Texel of that picture at texture coordinate (u, v) of the quad: u * uToTexel - texelX
    // (the picture may sit on a shared page).
    float uToTexel = 0, vToTexel = 0, texelX = 0, texelY = 0;
    bool solidBlend = false;                  // drawn opaque where the picture is (alpha blend, full alpha)
    bool plain = false;                       // one untextured quad of one colour
};

class DrawList {
public:
    void clear() { vertices.clear(); indices.clear(); batches.clear(); items.clear(); }
    // Adds a quad: corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(TextureHandle tex, BlendFunc blend, const Vertex (&quad)[4]) {
        Vertex* v = newQuad(tex, blend);
        for (int i = 0; i < 4; ++i) v[i] = quad[i];
    }
    // Room for one quad's four corners (same order), its indices already written: the caller
    // fills the vertices in place. Inline wherever it is used: a frame may hold thousands.
    // Reserved: reserveQuads() made the room (no capacity checks).
    template <bool Reserved = false>
    ENGINE_ALWAYS_INLINE Vertex* newQuad(TextureHandle tex, BlendFunc blend) {
        DrawBatch& b = batchFor(tex, blend);
        const int base = static_cast<int>(vertices.size());
        Vertex* v = Reserved ? vertices.growReserved(4) : vertices.grow(4);
        // Which diagonal splits the quad matters to SDL's software renderer, which turns a quad
        // it recognises as a rectangle into a plain copy: a textured quad split from top-left
        // to bottom-right is copied exactly (the other split tears one half of the picture),
        // while a plain shape keeps its blend only when split the other way.
        // (Written out: a table chosen at run time costs a load per index.)
        int* idx = Reserved ? indices.growReserved(6) : indices.grow(6);
        if (tex) {
            idx[0] = base + 3; idx[1] = base + 2; idx[2] = base + 1;
            idx[3] = base + 3; idx[4] = base + 1; idx[5] = base;
        } else {
            idx[0] = base; idx[1] = base + 1; idx[2] = base + 2;
            idx[3] = base; idx[4] = base + 2; idx[5] = base + 3;
        }
        b.indexCount += 6;
        return v;
    }
    // Room for n more quads, each its own item, added with newQuad<true> (one check for many).
    void reserveQuads(size_t n) {
        vertices.ensureRoom(4 * n);
        indices.ensureRoom(6 * n);
        items.ensureRoom(n);
    }
    // Adds a triangle list (indices into the given vertices).
    void addTriangles(TextureHandle tex, BlendFunc blend, const Vertex* verts, size_t vertexCount,
                      const int* idx, size_t indexCount);

    PodArray<Vertex> vertices;
    PodArray<int> indices;
    std::vector<DrawBatch> batches;
    // One per node that added something, in drawing order (filled by the director's frame).
    PodArray<DrawItem> items;

private:
    DrawBatch& batchFor(TextureHandle tex, BlendFunc blend) {
        if (!batches.empty() && batches.back().texture == tex && batches.back().blend == blend)
            return batches.back();
        return newBatch(tex, blend);
    }
    DrawBatch& newBatch(TextureHandle tex, BlendFunc blend);
};

// The drawing device: a window or an off-screen surface.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Creates a texture from an image; 0 on failure.
    virtual TextureHandle createTexture(const Image& image) = 0;
    // Creates a w x h texture of transparent black; 0 on failure.
    virtual TextureHandle createBlankTexture(int w, int h) {
        Image blank;
        blank.width = w;
        blank.height = h;
        blank.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        return createTexture(blank);
    }
    // Replaces the pixels of a texture of the same size.
    virtual void updateTexture(TextureHandle tex, const Image& image) = 0;
    virtual void destroyTexture(TextureHandle tex) = 0;
    // Replaces the pixels of a texture from texel (x, y) on with an image (which must fit).
    virtual void updateTextureRect(TextureHandle, int /*x*/, int /*y*/, const Image&) {}
    // Sets how a texture is sampled (textures start Linear).
    virtual void setTextureFilter(TextureHandle, TextureFilter) {}
    // Clears, draws the list, and shows the frame.
    virtual void render(const DrawList& list, Color4B clear) = 0;
    // Whether a quad cut into smaller quads (texture coordinates interpolated along) draws
    // the very same pixels: true for GPUs, not for SDL's software renderer.
    virtual bool cutsQuadsExactly() const { return false; }
    // Where quads are not cut exactly in general, but upright copies drawn texel for pixel
    // are: how the device reads them (null: never cut).
    virtual const CopyCuts* copyCuts() const { return nullptr; }
    // Whether small pictures should share page textures (fewer draw calls), drawn with the
    // same pixels as from textures of their own.
    virtual bool prefersSharedPages() const { return false; }
    // Reads the last rendered frame back.
    virtual bool readPixels(Image& out) = 0;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace engine
