// The occlusion pass over a frame's draw list.
#include "engine/render/OcclusionCuller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/TextureCoverage.h"

namespace engine {
namespace {

// The item's one quad when it stands upright on screen (sides along the window's axes, the
// picture not turned in its sheet): corners bottom-left, bottom-right, top-right, top-left.
const Vertex* uprightQuad(const DrawList& list, const DrawItem& item) {
    if (!item.coverage || item.quads != 1 || item.vertexCount != 4) return nullptr;
    const Vertex* q = list.vertices.data() + item.firstVertex;
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[3].x || q[1].x != q[2].x) return nullptr;
    if (q[0].u == q[1].u || q[0].v == q[3].v || q[0].x == q[1].x || q[0].y == q[3].y) return nullptr;
    return q;
}

// Whole cells: floor and ceil of a cell coordinate as plain integer steps (std::floor and
// std::ceil are library calls without SSE4.1, and the pass makes hundreds a frame). Values are
// kept well inside int first, so a box far off the window cannot wrap round.
constexpr float kFarCells = 1.0e8f;
int floorCell(float v) {
    v = std::clamp(v, -kFarCells, kFarCells);
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}
int ceilCell(float v) {
    v = std::clamp(v, -kFarCells, kFarCells);
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}

// The texture of the batch an item's indices are in.
TextureHandle batchTexture(const DrawList& list, const DrawItem& item) {
    auto after = std::upper_bound(list.batches.begin(), list.batches.end(), item.firstIndex,
                                  [](uint32_t i, const DrawBatch& b) { return i < b.firstIndex; });
    return after == list.batches.begin() ? 0 : std::prev(after)->texture;
}

// The two triangles of a quad, as DrawList makes them.
constexpr int kPictureOrder[6] = {3, 2, 1, 3, 1, 0};
constexpr int kPlainOrder[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

void OcclusionCuller::forget() {
    memo_.clear();
    memo_.width = memo_.height = 0;
    snapshotAt_ = SIZE_MAX;
}

size_t OcclusionCuller::cull(DrawList& list, int width, int height, bool cutQuads, const CopyCuts* copies) {
    if (width <= 0 || height <= 0 || list.items.empty()) return 0;
    width_ = width;
    height_ = height;
    cols_ = (width + kCell - 1) / kCell;
    rows_ = (height + kCell - 1) / kCell;
    words_ = (cols_ + 63) / 64;
    const size_t cellCount = static_cast<size_t>(words_) * rows_;
    // The last frame's decisions hold only for the same window on the same device.
    if (memo_.width != width || memo_.height != height || memo_.cutQuads != cutQuads || memo_.copies != copies ||
        cells_.size() != cellCount) {
        memo_.clear();
        snapshotAt_ = SIZE_MAX;
        cells_.assign(cellCount, 0);
        shownCells_.assign(cellCount, 0);  // kept all clear between uses
    }
    memo_.width = width;
    memo_.height = height;
    memo_.cutQuads = cutQuads;
    memo_.copies = copies;
    const size_t n = list.items.size();
    keep_.assign(n, 1);
    trimFirst_.resize(n);
    trimCount_.resize(n);
    trimTexture_.assign(n, 0);
    if (copies) copies->beginFrame();
    trimmed_.clear();
    size_t dropped = 0, trims = 0;
    bool matching = true;
    size_t matched = 0;
    size_t batch = list.batches.size();  // one past the batch of the item at hand
    for (size_t i = n; i-- > 0;) {
        const DrawItem& item = list.items[i];
        while (batch > 1 && list.batches[batch - 1].firstIndex > item.firstIndex) --batch;
        const TextureHandle texture = batch ? list.batches[batch - 1].texture : 0;
        const BlendFunc blend = batch ? list.batches[batch - 1].blend : BlendFunc::ALPHA;
        const size_t top = n - 1 - i;
        if (matching) {
            if (top < memo_.records.size() && matches(memo_.records[top], list, item, texture, blend) &&
                reuse(list, i, memo_.records[top], copies)) {
                dropped += keep_[i] == 0;
                trims += keep_[i] == 2;
                ++matched;
                continue;
            }
            matching = false;
            restoreCells(matched);
            memo_.truncate(matched);
        }
        record(list, item, texture, blend);
        const size_t partsFrom = list.vertices.size();
        decide(list, i, cutQuads, copies, dropped, trims);
        Record& r = *current_;
        r.keep = keep_[i];
        r.trimTexture = trimTexture_[i];
        if (r.keep == 2) {
            r.partCount = static_cast<uint32_t>(list.vertices.size() - partsFrom);
            memo_.parts.append(list.vertices.data() + partsFrom, list.vertices.data() + list.vertices.size());
            r.orderCount = trimCount_[i];
            int* order = memo_.order.grow(trimCount_[i]);
            for (uint32_t k = 0; k < trimCount_[i]; ++k)
                order[k] = trimmed_[trimFirst_[i] + k] - static_cast<int>(partsFrom);
        }
        current_ = nullptr;
    }
    if (matching) memo_.truncate(n);  // the list may have lost items at the bottom
    if (copies) trims += moveToCopies(list, *copies);
    if (dropped || trims) compact(list);
    return dropped;
}

void OcclusionCuller::decide(DrawList& list, size_t i, bool cutQuads, const CopyCuts* copies, size_t& dropped,
                             size_t& trims) {
    const DrawItem& item = list.items[i];
    boxes_.clear();
    shownBoxes(list, item, boxes_);
    if (std::all_of(boxes_.begin(), boxes_.end(), [this](const Box& b) { return covered(b); })) {
        keep_[i] = 0;
        ++dropped;
        return;
    }
    if (item.plain) {
        if (cutQuads) trims += trim(list, i, nullptr);
        else if (copies) trims += trimCopy(list, i, nullptr, *copies);
        if (item.solidBlend) {
            const Vertex* v = list.vertices.data() + item.firstVertex;
            if (v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x)
                cover({std::min(v[0].x, v[1].x), std::min(v[0].y, v[3].y), std::max(v[0].x, v[1].x),
                       std::max(v[0].y, v[3].y)});
        }
        return;
    }
    // Cutting a quad changes no pixel where the device interpolates exactly (a GPU). SDL's
    // software renderer copies upright rectangles whole, filtering a scaled one as a
    // whole: there only unscaled copies are cut, on whole pixels.
    if (uprightQuad(list, item)) {
        if (cutQuads) trims += trim(list, i, &boxes_);
        else if (copies) trims += trimCopy(list, i, &boxes_, *copies);
    }
    if (!item.solidBlend || i == 0) return;  // the bottom item has nothing under it to hide
    boxes_.clear();
    solidBoxes(list, item, boxes_);
    for (const Box& b : boxes_) cover(b);
}

bool OcclusionCuller::matches(const Record& r, const DrawList& list, const DrawItem& item,
                              TextureHandle texture, BlendFunc blend) const {
    const uint64_t coverage = item.coverage ? item.coverage->serial() : 0;
    if (r.vertCount != item.vertexCount || r.indexCount != item.indexCount || r.quads != item.quads ||
        r.coverage != coverage || r.texture != texture || !(r.blend == blend) || r.solidBlend != item.solidBlend ||
        r.plain != item.plain || r.uToTexel != item.uToTexel || r.vToTexel != item.vToTexel ||
        r.texelX != item.texelX || r.texelY != item.texelY)
        return false;
    return std::memcmp(memo_.verts.data() + r.vertFirst, list.vertices.data() + item.firstVertex,
                       sizeof(Vertex) * item.vertexCount) == 0;
}

void OcclusionCuller::record(const DrawList& list, const DrawItem& item, TextureHandle texture, BlendFunc blend) {
    Record& r = memo_.records.emplace_back();
    r.vertFirst = static_cast<uint32_t>(memo_.verts.size());
    r.vertCount = item.vertexCount;
    memo_.verts.append(list.vertices.data() + item.firstVertex, list.vertices.data() + item.firstVertex + item.vertexCount);
    r.indexCount = item.indexCount;
    r.quads = item.quads;
    r.coverage = item.coverage ? item.coverage->serial() : 0;
    r.uToTexel = item.uToTexel;
    r.vToTexel = item.vToTexel;
    r.texelX = item.texelX;
    r.texelY = item.texelY;
    r.solidBlend = item.solidBlend;
    r.plain = item.plain;
    r.texture = texture;
    r.blend = blend;
    r.partFirst = static_cast<uint32_t>(memo_.parts.size());
    r.orderFirst = static_cast<uint32_t>(memo_.order.size());
    r.coverFirst = static_cast<uint32_t>(memo_.covers.size());
    current_ = &r;
}

void OcclusionCuller::Frame::truncate(size_t n) {
    if (n >= records.size()) return;
    const Record& r = records[n];
    verts.truncate(r.vertFirst);
    parts.truncate(r.partFirst);
    order.truncate(r.orderFirst);
    covers.truncate(r.coverFirst);
    records.resize(n);
}

bool OcclusionCuller::reuse(DrawList& list, size_t index, const Record& r, const CopyCuts* copies) {
    if (r.scaledAsked) {
        // The device answers for the scaled copy as it did (asked again, as it counts what each
        // frame asks): none again, or the same one in the same place.
        ScaledCopy kept;
        const bool got = copies && copies->scaledCopy(r.scaledFrom, r.scaledSrc, r.scaledW, r.scaledH, kept);
        if (got != r.scaledGot || (got && (kept.texture != r.kept.texture || kept.x != r.kept.x || kept.y != r.kept.y ||
                                           kept.texW != r.kept.texW || kept.texH != r.kept.texH)))
            return false;
    }
    keep_[index] = r.keep;
    trimTexture_[index] = r.trimTexture;
    if (r.keep != 2) return true;
    const int base = static_cast<int>(list.vertices.size());
    list.vertices.append(memo_.parts.data() + r.partFirst, memo_.parts.data() + r.partFirst + r.partCount);
    trimFirst_[index] = static_cast<uint32_t>(trimmed_.size());
    trimCount_[index] = r.orderCount;
    trimmed_.resize(trimmed_.size() + r.orderCount);
    int* out = trimmed_.data() + trimFirst_[index];
    const int* order = memo_.order.data() + r.orderFirst;
    for (uint32_t k = 0; k < r.orderCount; ++k) out[k] = base + order[k];
    return true;
}

void OcclusionCuller::restoreCells(size_t matched) {
    size_t from = 0;
    if (snapshotAt_ <= matched && snapshot_.size() == cells_.size()) {
        std::copy(snapshot_.begin(), snapshot_.end(), cells_.begin());
        from = snapshotAt_;
    } else {
        std::fill(cells_.begin(), cells_.end(), 0);
    }
    for (size_t k = from; k < matched; ++k) {
        const Record& r = memo_.records[k];
        for (uint32_t j = 0; j < r.coverCount; ++j) {
            const CellRect& c = memo_.covers[r.coverFirst + j];
            setRect(cells_, c.c0, c.r0, c.c1, c.r1);
        }
    }
    if (from != matched || snapshotAt_ != matched) {
        snapshot_ = cells_;
        snapshotAt_ = matched;
    }
}

size_t OcclusionCuller::wantCells(int c0, int r0, int c1, int r1, const std::vector<Box>* shown) {
    if (shown) {
        for (const Box& b : *shown) {
            const int bc0 = std::max(c0, static_cast<int>(std::floor(b.x0 - 1)) / kCell);
            const int br0 = std::max(r0, static_cast<int>(std::floor(b.y0 - 1)) / kCell);
            const int bc1 = std::min(c1, static_cast<int>(std::ceil((b.x1 + 1) / kCell)));
            const int br1 = std::min(r1, static_cast<int>(std::ceil((b.y1 + 1) / kCell)));
            if (bc1 <= bc0) continue;
            if (br1 > std::max(0, br0)) setRect(shownCells_, std::max(0, bc0), std::max(0, br0), bc1, br1);
        }
    } else {
        setRect(shownCells_, c0, r0, c1, r1);
    }
    // Wanted cells lie only inside [c0, c1): the rest of the scratch is clear.
    size_t wanted = 0;
    const int w0 = c0 / 64, w1 = (c1 + 63) / 64;
    for (int r = r0; r < r1; ++r) {
        uint64_t* w = wantRow(r);
        const uint64_t* covered = cellRow(r);
        for (int k = w0; k < w1; ++k) {
            w[k] &= ~covered[k];
            wanted += static_cast<size_t>(std::popcount(w[k]));
        }
    }
    return wanted;
}

void OcclusionCuller::clearWanted(int c0, int r0, int c1, int r1) {
    const int w0 = c0 / 64, w1 = (c1 + 63) / 64;
    for (int r = r0; r < r1; ++r) std::fill(wantRow(r) + w0, wantRow(r) + w1, 0);
}

namespace {
// Bits of cells [c0, c1) inside word k of a row (cells 64k .. 64k + 63).
uint64_t bitsOf(int k, int c0, int c1) {
    const int lo = std::max(c0 - 64 * k, 0), hi = std::min(c1 - 64 * k, 64);
    if (hi <= lo) return 0;
    const uint64_t upTo = hi == 64 ? ~0ull : (1ull << hi) - 1;
    return upTo & ~((1ull << lo) - 1);
}
// The first cell of [c, end) of a row that is (set) or is not (!set) marked; end if none.
int nextCell(const uint64_t* row, int c, int end, bool set) {
    while (c < end) {
        const int k = c / 64;
        uint64_t w = set ? row[k] : ~row[k];
        w &= ~0ull << (c % 64);
        if (w) return std::min(end, 64 * k + std::countr_zero(w));
        c = 64 * (k + 1);
    }
    return end;
}
}  // namespace

void OcclusionCuller::setRect(std::vector<uint64_t>& grid, int c0, int r0, int c1, int r1) const {
    const int w0 = c0 / 64, w1 = (c1 + 63) / 64;
    for (int k = w0; k < w1; ++k) {
        const uint64_t m = bitsOf(k, c0, c1);
        uint64_t* w = grid.data() + static_cast<size_t>(r0) * words_ + k;
        for (int r = r0; r < r1; ++r, w += words_) *w |= m;
    }
}

void OcclusionCuller::clearCells(uint64_t* row, int c0, int c1) {
    for (int k = c0 / 64; k < (c1 + 63) / 64; ++k) row[k] &= ~bitsOf(k, c0, c1);
}

bool OcclusionCuller::allCells(const uint64_t* row, int c0, int c1) {
    for (int k = c0 / 64; k < (c1 + 63) / 64; ++k) {
        const uint64_t m = bitsOf(k, c0, c1);
        if ((row[k] & m) != m) return false;
    }
    return true;
}

template <typename F>
void OcclusionCuller::forEachRun(int c0, int r0, int c1, int r1, F&& f) {
    auto cell = [](const uint64_t* row, int c) { return (row[c / 64] >> (c % 64)) & 1; };
    for (int r = r0; r < r1; ++r) {
        uint64_t* w = wantRow(r);
        for (int c = nextCell(w, c0, c1, true); c < c1; c = nextCell(w, c, c1, true)) {
            const int e = nextCell(w, c, c1, false);
            // Grow the run down while the rows below have exactly the same run.
            auto sameRun = [&](int rr) {
                const uint64_t* x = wantRow(rr);
                if ((c > c0 && cell(x, c - 1)) || (e < c1 && cell(x, e))) return false;
                return allCells(x, c, e);
            };
            int rb = r + 1;
            while (rb < r1 && sameRun(rb)) ++rb;
            for (int rr = r; rr < rb; ++rr) clearCells(wantRow(rr), c, e);
            f(c, r, e, rb);
            c = e;
        }
    }
}

bool OcclusionCuller::trim(DrawList& list, size_t index, const std::vector<Box>* shown) {
    const DrawItem& item = list.items[index];
    const Vertex q[4] = {list.vertices[item.firstVertex], list.vertices[item.firstVertex + 1],
                         list.vertices[item.firstVertex + 2], list.vertices[item.firstVertex + 3]};
    // Corners bottom-left, bottom-right, top-right, top-left of the quad as it was made; on
    // screen (y down) flips may have swapped its sides.
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[3].x || q[1].x != q[2].x) return false;
    if (q[0].x == q[1].x || q[0].y == q[3].y) return false;
    const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
    const float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
    const int c0 = std::max(0, static_cast<int>(std::floor(x0)) / kCell);
    const int r0 = std::max(0, static_cast<int>(std::floor(y0)) / kCell);
    const int c1 = std::min(cols_, static_cast<int>(std::ceil(x1 / kCell)));
    const int r1 = std::min(rows_, static_cast<int>(std::ceil(y1 / kCell)));
    if (c1 <= c0 || r1 <= r0) return false;
    // The cells to draw: shown (a picture's shown parts, a pixel of margin) and not covered.
    // Worth it only when a good part goes.
    const size_t wanted = wantCells(c0, r0, c1, r1, shown);
    if (wanted * 4 > static_cast<size_t>(c1 - c0) * (r1 - r0) * 3) {
        clearWanted(c0, r0, c1, r1);
        return false;
    }
    trimFirst_[index] = static_cast<uint32_t>(trimmed_.size());
    // Edges: the quad's own where a run reaches its first or last cell, else the cell's; the
    // texture coordinate follows the quad's own straight map.
    auto edgeX = [&](int c) { return c <= c0 ? x0 : c >= c1 ? x1 : static_cast<float>(c * kCell); };
    auto edgeY = [&](int r) { return r <= r0 ? y0 : r >= r1 ? y1 : static_cast<float>(r * kCell); };
    auto uAt = [&](float x) {
        if (x == q[0].x) return q[0].u;
        if (x == q[1].x) return q[1].u;
        return q[0].u + (x - q[0].x) * (q[1].u - q[0].u) / (q[1].x - q[0].x);
    };
    auto vAt = [&](float y) {
        if (y == q[3].y) return q[3].v;
        if (y == q[0].y) return q[0].v;
        return q[3].v + (y - q[3].y) * (q[0].v - q[3].v) / (q[0].y - q[3].y);
    };
    const int* order = shown ? kPictureOrder : kPlainOrder;
    forEachRun(c0, r0, c1, r1, [&](int c, int r, int e, int rb) {
        const float ax = edgeX(c), bx = edgeX(e), ay = edgeY(r), by = edgeY(rb);
        const int base = static_cast<int>(list.vertices.size());
        const Color4B col = q[0].color;
        list.vertices.push_back({ax, by, col, shown ? uAt(ax) : 0, shown ? vAt(by) : 0});
        list.vertices.push_back({bx, by, col, shown ? uAt(bx) : 0, shown ? vAt(by) : 0});
        list.vertices.push_back({bx, ay, col, shown ? uAt(bx) : 0, shown ? vAt(ay) : 0});
        list.vertices.push_back({ax, ay, col, shown ? uAt(ax) : 0, shown ? vAt(ay) : 0});
        for (int k = 0; k < 6; ++k) trimmed_.push_back(base + order[k]);
    });
    trimCount_[index] = static_cast<uint32_t>(trimmed_.size()) - trimFirst_[index];
    keep_[index] = 2;
    return true;
}

size_t OcclusionCuller::moveToCopies(DrawList& list, const CopyCuts& copies) {
    size_t moved = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (keep_[i] != 1 || !item.coverage || item.quads != 1 || item.vertexCount != 4 || item.indexCount != 6) continue;
        Vertex q[4];
        std::copy_n(list.vertices.data() + item.firstVertex, 4, q);
        TextureHandle to = 0;
        if (!copies.moveQuad(batchTexture(list, item), static_cast<int>(item.uToTexel), static_cast<int>(item.vToTexel), q, to))
            continue;
        std::copy_n(q, 4, list.vertices.data() + item.firstVertex);
        trimFirst_[i] = static_cast<uint32_t>(trimmed_.size());
        trimmed_.insert(trimmed_.end(), list.indices.begin() + item.firstIndex, list.indices.begin() + item.firstIndex + 6);
        trimCount_[i] = 6;
        trimTexture_[i] = to;
        keep_[i] = 2;
        ++moved;
    }
    return moved;
}

bool OcclusionCuller::trimCopy(DrawList& list, size_t index, const std::vector<Box>* shown, const CopyCuts& copies) {
    const DrawItem& item = list.items[index];
    if (item.vertexCount != 4 || item.indexCount != 6) return false;
    const Vertex q[4] = {list.vertices[item.firstVertex], list.vertices[item.firstVertex + 1],
                         list.vertices[item.firstVertex + 2], list.vertices[item.firstVertex + 3]};
    // The texture's size in texels, as the device sees it (a page, or the picture's own).
    int texW = shown ? static_cast<int>(item.uToTexel) : 0, texH = shown ? static_cast<int>(item.vToTexel) : 0;
    CopyRect src, dst;
    if (!copies.readCopy(q, texW, texH, src, dst)) return false;
    const bool scaled = shown && (src.w != dst.w || src.h != dst.h);
    const int x0 = dst.x, x1 = dst.x + dst.w, y0 = dst.y, y1 = dst.y + dst.h;
    auto cellBelow = [](int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); };
    const int c0 = std::max(0, cellBelow(x0)), r0 = std::max(0, cellBelow(y0));
    const int c1 = std::min(cols_, cellBelow(x1 + kCell - 1)), r1 = std::min(rows_, cellBelow(y1 + kCell - 1));
    if (c1 <= c0 || r1 <= r0) return false;
    const size_t wanted = wantCells(c0, r0, c1, r1, shown);
    const bool worth = wanted * 4 <= static_cast<size_t>(c1 - c0) * (r1 - r0) * 3;
    // A scaled copy is filtered as a whole: its parts come from the whole kept scaled. Kept,
    // it is drawn from there even whole, so that scaled pictures share that texture.
    ScaledCopy kept;
    const bool got = scaled && copies.scaledCopy(batchTexture(list, item), src, dst.w, dst.h, kept);
    if (scaled && current_) {
        current_->scaledAsked = true;
        current_->scaledGot = got;
        current_->scaledFrom = batchTexture(list, item);
        current_->scaledSrc = src;
        current_->scaledW = dst.w;
        current_->scaledH = dst.h;
        current_->kept = kept;
    }
    if (scaled ? !got : !worth) {
        clearWanted(c0, r0, c1, r1);
        return false;
    }
    if (scaled) {
        src = {kept.x, kept.y, dst.w, dst.h};
        texW = kept.texW;
        texH = kept.texH;
        trimTexture_[index] = kept.texture;
    }
    trimFirst_[index] = static_cast<uint32_t>(trimmed_.size());
    // Parts on whole pixels inside the copy, each from the texels at the same offset.
    const int* order = shown ? kPictureOrder : kPlainOrder;
    auto addPart = [&](int ax, int ay, int bx, int by) {
        const CopyRect partDst{ax, ay, bx - ax, by - ay};
        const CopyRect partSrc{src.x + ax - x0, src.y + ay - y0, bx - ax, by - ay};
        Vertex part[4];
        copies.makeQuad(partSrc, partDst, texW, texH, q[0].color, part);
        const int base = static_cast<int>(list.vertices.size());
        for (const Vertex& v : part) list.vertices.push_back(v);
        for (int k = 0; k < 6; ++k) trimmed_.push_back(base + order[k]);
    };
    if (!worth) {
        clearWanted(c0, r0, c1, r1);
        addPart(x0, y0, x1, y1);
    } else {
        forEachRun(c0, r0, c1, r1, [&](int c, int r, int e, int rb) {
            const int ax = std::clamp(c * kCell, x0, x1), bx = std::clamp(e * kCell, x0, x1);
            const int ay = std::clamp(r * kCell, y0, y1), by = std::clamp(rb * kCell, y0, y1);
            if (bx > ax && by > ay) addPart(ax, ay, bx, by);
        });
    }
    trimCount_[index] = static_cast<uint32_t>(trimmed_.size()) - trimFirst_[index];
    keep_[index] = 2;
    return true;
}

void OcclusionCuller::shownBoxes(const DrawList& list, const DrawItem& item, std::vector<Box>& out) const {
    const Vertex* v = list.vertices.data() + item.firstVertex;
    Box bounds{v[0].x, v[0].y, v[0].x, v[0].y};
    for (uint32_t k = 1; k < item.vertexCount; ++k) {
        bounds.x0 = std::min(bounds.x0, v[k].x);
        bounds.y0 = std::min(bounds.y0, v[k].y);
        bounds.x1 = std::max(bounds.x1, v[k].x);
        bounds.y1 = std::max(bounds.y1, v[k].y);
    }
    const Vertex* q = uprightQuad(list, item);
    if (!q) {
        out.push_back(bounds);
        return;
    }
    // Texel to window: each axis of the quad is a straight map of its texture coordinate.
    const float sx = (q[1].x - q[0].x) / (q[1].u - q[0].u), sy = (q[0].y - q[3].y) / (q[0].v - q[3].v);
    for (const TexelRect& r : item.coverage->shown()) {
        const float ax = q[0].x + ((r.x0 + item.texelX) / item.uToTexel - q[0].u) * sx;
        const float bx = q[0].x + ((r.x1 + item.texelX) / item.uToTexel - q[0].u) * sx;
        const float ay = q[3].y + ((r.y0 + item.texelY) / item.vToTexel - q[3].v) * sy;
        const float by = q[3].y + ((r.y1 + item.texelY) / item.vToTexel - q[3].v) * sy;
        Box b{std::max(std::min(ax, bx), bounds.x0), std::max(std::min(ay, by), bounds.y0),
              std::min(std::max(ax, bx), bounds.x1), std::min(std::max(ay, by), bounds.y1)};
        if (b.x1 > b.x0 && b.y1 > b.y0) out.push_back(b);
    }
}

void OcclusionCuller::solidBoxes(const DrawList& list, const DrawItem& item, std::vector<Box>& out) const {
    const Vertex* q = uprightQuad(list, item);
    if (!q) return;
    // Only the part of the picture the quad shows, in from its edges by a texel (a filtered
    // sample at the edge of a sheet frame may reach the frame next to it) and by at least a
    // pixel (the rasteriser may round the quad's edges inwards).
    const float sx = (q[1].x - q[0].x) / (q[1].u - q[0].u), sy = (q[0].y - q[3].y) / (q[0].v - q[3].v);
    const float insetU = std::max(1.0f, item.uToTexel / std::fabs(sx)), insetV = std::max(1.0f, item.vToTexel / std::fabs(sy));
    const float su0 = std::min(q[0].u, q[1].u) * item.uToTexel - item.texelX + insetU;
    const float su1 = std::max(q[0].u, q[1].u) * item.uToTexel - item.texelX - insetU;
    const float sv0 = std::min(q[0].v, q[3].v) * item.vToTexel - item.texelY + insetV;
    const float sv1 = std::max(q[0].v, q[3].v) * item.vToTexel - item.texelY - insetV;
    for (const TexelRect& r : item.coverage->solid()) {
        const float tx0 = std::max(static_cast<float>(r.x0), su0), tx1 = std::min(static_cast<float>(r.x1), su1);
        const float ty0 = std::max(static_cast<float>(r.y0), sv0), ty1 = std::min(static_cast<float>(r.y1), sv1);
        if (tx1 <= tx0 || ty1 <= ty0) continue;
        const float ax = q[0].x + ((tx0 + item.texelX) / item.uToTexel - q[0].u) * sx;
        const float bx = q[0].x + ((tx1 + item.texelX) / item.uToTexel - q[0].u) * sx;
        const float ay = q[3].y + ((ty0 + item.texelY) / item.vToTexel - q[3].v) * sy;
        const float by = q[3].y + ((ty1 + item.texelY) / item.vToTexel - q[3].v) * sy;
        out.push_back({std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)});
    }
}

bool OcclusionCuller::covered(const Box& b) const {
    // A pixel of margin each way, then only what lies inside the window.
    const float x0 = std::max(b.x0 - 1, 0.0f), y0 = std::max(b.y0 - 1, 0.0f);
    const float x1 = std::min(b.x1 + 1, static_cast<float>(width_)), y1 = std::min(b.y1 + 1, static_cast<float>(height_));
    if (x1 <= x0 || y1 <= y0) return true;
    const int c0 = static_cast<int>(x0) / kCell, r0 = static_cast<int>(y0) / kCell;
    const int c1 = std::min(cols_, ceilCell(x1 / kCell));
    const int r1 = std::min(rows_, ceilCell(y1 / kCell));
    for (int r = r0; r < r1; ++r)
        if (!allCells(cellRow(r), c0, c1)) return false;
    return true;
}

void OcclusionCuller::cover(const Box& b) {
    // Only whole cells inside; a side at or past the window's edge covers the last cell whole.
    float x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    if (x1 >= static_cast<float>(width_)) x1 = static_cast<float>(cols_ * kCell);
    if (y1 >= static_cast<float>(height_)) y1 = static_cast<float>(rows_ * kCell);
    const int c0 = std::max(0, ceilCell(x0 / kCell));
    const int r0 = std::max(0, ceilCell(y0 / kCell));
    const int c1 = std::min(cols_, floorCell(x1 / kCell));
    const int r1 = std::min(rows_, floorCell(y1 / kCell));
    coverCells(c0, r0, c1, r1);
}

void OcclusionCuller::coverCells(int c0, int r0, int c1, int r1) {
    if (c1 <= c0 || r1 <= r0) return;
    setRect(cells_, c0, r0, c1, r1);
    if (!current_) return;
    memo_.covers.push_back({c0, r0, c1, r1});
    ++current_->coverCount;
}

void OcclusionCuller::compact(DrawList& list) {
    indices_.clear();
    batches_.clear();
    auto append = [&](const DrawBatch& b, uint32_t from, uint32_t to) {
        if (to <= from) return;
        if (batches_.empty() || batches_.back().texture != b.texture || !(batches_.back().blend == b.blend)) {
            DrawBatch nb = b;
            nb.firstIndex = static_cast<uint32_t>(indices_.size());
            nb.indexCount = 0;
            batches_.push_back(nb);
        }
        indices_.append(list.indices.begin() + from, list.indices.begin() + to);
        batches_.back().indexCount += to - from;
    };
    auto appendTrimmed = [&](const DrawBatch& whole, size_t item) {
        if (trimCount_[item] == 0) return;
        DrawBatch b = whole;
        if (trimTexture_[item]) b.texture = trimTexture_[item];
        if (batches_.empty() || batches_.back().texture != b.texture || !(batches_.back().blend == b.blend)) {
            DrawBatch nb = b;
            nb.firstIndex = static_cast<uint32_t>(indices_.size());
            nb.indexCount = 0;
            batches_.push_back(nb);
        }
        indices_.append(trimmed_.data() + trimFirst_[item], trimmed_.data() + trimFirst_[item] + trimCount_[item]);
        batches_.back().indexCount += trimCount_[item];
    };
    const auto& items = list.items;
    size_t j = 0;
    for (const DrawBatch& b : list.batches) {
        uint32_t pos = b.firstIndex;
        const uint32_t end = b.firstIndex + b.indexCount;
        while (pos < end) {
            while (j < items.size() && items[j].firstIndex + items[j].indexCount <= pos) ++j;
            uint32_t to = end;
            bool keep = true;
            if (j < items.size() && items[j].firstIndex <= pos) {
                to = std::min(end, items[j].firstIndex + items[j].indexCount);
                keep = keep_[j] != 0;
            } else if (j < items.size()) {
                to = std::min(end, items[j].firstIndex);  // not any node's: kept
            }
            if (keep && j < items.size() && items[j].firstIndex <= pos && keep_[j] == 2) {
                // The whole quad (one item, one batch) gives way to its trimmed rectangles.
                appendTrimmed(b, j);
            } else if (keep) {
                append(b, pos, to);
            }
            pos = to;
        }
    }
    list.indices.swap(indices_);
    list.batches.swap(batches_);
    // The items described the list before; what is left no longer matches them.
    list.items.clear();
}

}  // namespace engine
