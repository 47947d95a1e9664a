// Building the draw list.
#include "engine/render/DrawList.h"

namespace engine {

DrawBatch& DrawList::newBatch(TextureHandle tex, BlendFunc blend) {
    DrawBatch b;
    b.texture = tex;
    b.blend = blend;
    // The batch starts at the current end of the indices, so it must be opened before its own
    // indices are appended.
    b.firstIndex = static_cast<uint32_t>(indices.size());
    batches.push_back(b);
    return batches.back();
}

void DrawList::addTriangles(TextureHandle tex, BlendFunc blend, const Vertex* verts, size_t vertexCount,
                            const int* idx, size_t indexCount) {
    DrawBatch& b = batchFor(tex, blend);
    // Taken before the append, because idx counts from verts: with 8 vertices already listed,
    // index 2 becomes 10.
    int base = static_cast<int>(vertices.size());
    vertices.append(verts, verts + vertexCount);
    int* out = indices.grow(indexCount);
    for (size_t i = 0; i < indexCount; ++i) out[i] = base + idx[i];
    b.indexCount += static_cast<uint32_t>(indexCount);
}

}  // namespace engine
