// Drops from a frame's draw list what cannot show: everything that lies entirely outside the
// window or entirely under solid pictures drawn after it. Walks the list from the top down,
// marking the window's cells that solid pictures cover; a drawing whose every cell is
// already covered is left out. Cells are judged conservatively (a solid picture covers only
// whole cells inside its solid part, a drawing touches every cell its bounds reach, a pixel
// of margin each way), so what the frame shows does not change. Where the device draws a
// quad cut into pieces exactly as the whole (a GPU), upright colour layers and pictures that
// are partly covered or transparent are cut down to the cells that show; where it draws them
// as copies of whole texels (SDL's software renderer), they are cut on whole pixels, those it
// scales as parts of the scaled copy the device keeps for them.
//
// Most of a frame (the cockpit over the drive) is the same as the frame before: the pass keeps
// what it decided for each item, from the top down, and while the items match the last
// frame's one for one, it takes those decisions again without judging a cell (the cells the
// matched items cover are laid down only when the first item that differs needs them, from a
// copy of the grid kept where the last frame's first difference was).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/CopyCuts.h"
#include "engine/render/DrawList.h"

namespace engine {

class OcclusionCuller {
public:
    // Side of a cell of the window's coverage grid, in pixels.
    static constexpr int kCell = 8;

    // Culls `list` for a window of width x height pixels. Returns the number of items dropped.
    // cutQuads: upright quads partly hidden (or transparent) are cut down to what shows.
    // copies (when not cutQuads): how the device reads upright quads as copies; those it
    // copies unscaled, and fills of one colour, are cut down on whole pixels; scaled ones too,
    // drawn from the scaled copy it keeps, when it has one.
    size_t cull(DrawList& list, int width, int height, bool cutQuads = false, const CopyCuts* copies = nullptr);
    // What the last cull did with each item it was given: 0 left out, 1 kept, 2 cut down.
    const std::vector<uint8_t>& lastDecisions() const { return keep_; }
    // Forgets what earlier frames decided (the device changed).
    void forget();

private:
    struct Box {
        float x0, y0, x1, y1;  // window pixels
    };
    // Judges item i afresh: left out, kept, or cut down; notes what it covers.
    void decide(DrawList& list, size_t i, bool cutQuads, const CopyCuts* copies, size_t& dropped, size_t& trims);
    bool covered(const Box& b) const;
    void cover(const Box& b);
    // Covers cells [c0, c1) x [r0, r1) and notes it in the current item's record.
    void coverCells(int c0, int r0, int c1, int r1);
    // The window boxes of what an item shows, and of where it is solid; false for none.
    void shownBoxes(const DrawList& list, const DrawItem& item, std::vector<Box>& out) const;
    void solidBoxes(const DrawList& list, const DrawItem& item, std::vector<Box>& out) const;
    // Replaces an upright quad by the rectangles of its cells that show (not covered, and for
    // a picture inside `shown`); false if hardly anything of it would go.
    bool trim(DrawList& list, size_t item, const std::vector<Box>* shown);
    // The same for a quad the device copies (or fills) on whole pixels, its parts made by
    // `copies`, from the scaled copy it keeps where the quad is scaled.
    bool trimCopy(DrawList& list, size_t item, const std::vector<Box>* shown, const CopyCuts& copies);
    // Moves the pictures left whole onto the texture where the copies are kept, where the device
    // draws them alike from there (so they batch with the copies). Returns how many.
    size_t moveToCopies(DrawList& list, const CopyCuts& copies);
    // Marks in shownCells_ the cells of [c0, c1) x [r0, r1) to draw: inside `shown` (a pixel of
    // margin; null: all) and not covered. Returns how many; clearWanted() undoes it.
    size_t wantCells(int c0, int r0, int c1, int r1, const std::vector<Box>* shown);
    void clearWanted(int c0, int r0, int c1, int r1);
    // Each maximal run of wanted cells of [c0, c1) x [r0, r1), grown down over the rows with
    // the same run, as (c, r, e, rb): cells [c, e) x [r, rb). Clears the cells it hands out.
    template <typename F>
    void forEachRun(int c0, int r0, int c1, int r1, F&& f);
    void compact(DrawList& list);

    // What the pass decided for one item, with what it was decided on (the item as it came),
    // counted from the top of the list.
    struct CellRect {
        int c0, r0, c1, r1;
    };
    struct Record {
        // The item: its vertices in `verts`, and the rest of what decides its fate.
        uint32_t vertFirst = 0, vertCount = 0, indexCount = 0, quads = 0;
        uint64_t coverage = 0;  // its serial (0: none)
        float uToTexel = 0, vToTexel = 0, texelX = 0, texelY = 0;
        bool solidBlend = false, plain = false;
        TextureHandle texture = 0;
        BlendFunc blend;
        // The decision: keep_ value, the texture of its parts, its parts (vertices in `parts`,
        // indices relative to the first of them in `order`), the cells it covers (`covers`).
        uint8_t keep = 1;
        TextureHandle trimTexture = 0;
        uint32_t partFirst = 0, partCount = 0, orderFirst = 0, orderCount = 0, coverFirst = 0, coverCount = 0;
        // A part drawn from a scaled copy the device keeps: what was asked, and where it was.
        bool scaledAsked = false, scaledGot = false;
        TextureHandle scaledFrom = 0;
        CopyRect scaledSrc;
        int scaledW = 0, scaledH = 0;
        ScaledCopy kept;
    };
    struct Frame {
        std::vector<Record> records;
        PodArray<Vertex> verts, parts;
        PodArray<int> order;
        PodArray<CellRect> covers;
        int width = 0, height = 0;
        bool cutQuads = false;
        const CopyCuts* copies = nullptr;
        // Keeps the first n records and what they refer to.
        void truncate(size_t n);
        void clear() {
            records.clear();
            verts.clear();
            parts.clear();
            order.clear();
            covers.clear();
        }
    };
    bool matches(const Record& r, const DrawList& list, const DrawItem& item, TextureHandle texture,
                 BlendFunc blend) const;
    void record(const DrawList& list, const DrawItem& item, TextureHandle texture, BlendFunc blend);
    // Takes an earlier frame's decision for item `index` again; false if it no longer holds.
    bool reuse(DrawList& list, size_t index, const Record& r, const CopyCuts* copies);
    // Lays down the cells the first `matched` items (all matched the last frame's) cover.
    void restoreCells(size_t matched);

    Frame memo_;  // the last frame's records, from the top; this frame's replace them from its first difference
    std::vector<uint64_t> snapshot_;  // cells_ as they were after the last frame's first snapshotAt_ items
    size_t snapshotAt_ = SIZE_MAX;
    Record* current_ = nullptr;       // the record cover() notes into

    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    // Rows of cells as bits (cell c of a row: bit c % 64 of its word c / 64).
    int words_ = 0;                    // words a row
    std::vector<uint64_t> cells_;      // set where a solid picture above covers the whole cell
    std::vector<uint64_t> shownCells_; // scratch of trim(): the cells an item draws
    uint64_t* cellRow(int r) { return cells_.data() + static_cast<size_t>(r) * words_; }
    const uint64_t* cellRow(int r) const { return cells_.data() + static_cast<size_t>(r) * words_; }
    uint64_t* wantRow(int r) { return shownCells_.data() + static_cast<size_t>(r) * words_; }
    // Sets cells [c0, c1) x [r0, r1) of a grid of rows of bits.
    void setRect(std::vector<uint64_t>& grid, int c0, int r0, int c1, int r1) const;
    static void clearCells(uint64_t* row, int c0, int c1);
    static bool allCells(const uint64_t* row, int c0, int c1);
    std::vector<uint8_t> keep_;      // per item: 0 dropped, 1 kept, 2 drawn from trimmed_
    std::vector<uint32_t> trimFirst_, trimCount_;  // per item: its range in trimmed_
    std::vector<int> trimmed_;       // indices of the cut-down rectangles
    std::vector<TextureHandle> trimTexture_;  // per item: the texture its rectangles come from (0: its own)
    std::vector<Box> boxes_;
    PodArray<int> indices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace engine
