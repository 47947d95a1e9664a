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
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), quad, quad + 4);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) indices.push_back(base + i);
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
