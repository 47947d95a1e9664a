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
    const int base = static_cast<int>(vertices.size());
    Vertex* v = vertices.grow(4);
    for (int i = 0; i < 4; ++i) v[i] = quad[i];
    // Which diagonal splits the quad matters to SDL's software renderer, which turns a quad it
    // recognises as a rectangle into a plain copy: a textured quad split from top-left to
    // bottom-right is copied exactly (the other split tears one half of the picture), while a
    // plain shape keeps its blend only when split the other way.
    static const int textured[6] = {3, 2, 1, 3, 1, 0};
    static const int plain[6] = {0, 1, 2, 0, 2, 3};
    const int* order = tex ? textured : plain;
    int* idx = indices.grow(6);
    for (int i = 0; i < 6; ++i) idx[i] = base + order[i];
    b.indexCount += 6;
}

void DrawList::addTriangles(TextureHandle tex, BlendFunc blend, const Vertex* verts, size_t vertexCount,
                            const int* idx, size_t indexCount) {
    DrawBatch& b = batchFor(tex, blend);
    int base = static_cast<int>(vertices.size());
    vertices.append(verts, verts + vertexCount);
    int* out = indices.grow(indexCount);
    for (size_t i = 0; i < indexCount; ++i) out[i] = base + idx[i];
    b.indexCount += static_cast<uint32_t>(indexCount);
}

}  // namespace engine
