// Building the draw list.
#include "engine/render/DrawList.h"

namespace engine {

DrawBatch& DrawList::batchFor(TextureHandle tex, BlendFunc blend) {
    if (batches.empty() || batches.back().texture != tex || !(batches.back().blend == blend)) {
        DrawBatch b;
        b.texture = tex;
        b.blend = blend;
        b.firstIndex = static_cast<uint32_t>(indices.size());
        batches.push_back(b);
    }
    return batches.back();
}

void DrawList::addQuad(TextureHandle tex, BlendFunc blend, const Vertex (&quad)[4]) {
    DrawBatch& b = batchFor(tex, blend);
    const size_t base = vertices.size();
    if (vertices.capacity() < base + 4) vertices.reserve(2 * base + 64);
    for (int i = 0; i < 4; ++i) vertices.push_back(quad[i]);
    // Which diagonal splits the quad matters to SDL's software renderer, which turns a quad it
    // recognises as a rectangle into a plain copy: a textured quad split from top-left to
    // bottom-right is copied exactly (the other split tears one half of the picture), while a
    // plain shape keeps its blend only when split the other way.
    static const int textured[6] = {3, 2, 1, 3, 1, 0};
    static const int plain[6] = {0, 1, 2, 0, 2, 3};
    const int* order = tex ? textured : plain;
    if (indices.capacity() < indices.size() + 6) indices.reserve(2 * indices.size() + 96);
    for (int i = 0; i < 6; ++i) indices.push_back(static_cast<int>(base) + order[i]);
    b.indexCount += 6;
}

void DrawList::addTriangles(TextureHandle tex, BlendFunc blend, const Vertex* verts, size_t vertexCount,
                            const int* idx, size_t indexCount) {
    DrawBatch& b = batchFor(tex, blend);
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    b.indexCount += static_cast<uint32_t>(indexCount);
}

}  // namespace engine
