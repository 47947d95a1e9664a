// A render texture: a picture kept in memory that sprites are drawn into on the CPU, with
// their blend function (the erasing blend included), and that shows itself as a quad.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/Image.h"

namespace engine {

class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    using Node::init;  // keeps the plain init() beside this class's own
    // A layer of w x h pixels (one pixel a design unit), fully transparent.
    static RenderTexture* create(int w, int h);
    ~RenderTexture() override;
    bool init(int w, int h);

    int getPixelsWide() const { return pixels_.width; }
    int getPixelsHigh() const { return pixels_.height; }

    // Sets every pixel to the colour (channels 0..1, not premultiplied).
    void clear(float r, float g, float b, float a);
    // Opens a drawing pass; the drawing itself happens at once, so the pair only marks it.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }

    // Composes a visible sprite into the pixels with its blend function. The sprite is placed
    // by its own position, rotation, scale and anchor taken as layer coordinates (its parents'
    // transforms are not applied); layer point (x, y) is pixel column x, row h - 1 - y of the
    // top-down picture. Its children are not drawn.
    void drawNode(Sprite* sprite);

    // A copy of the pixels: RGBA, 4 bytes a pixel, rows top-down, premultiplied by alpha.
    Image newImage() const { return pixels_; }
    // The pixels as stored (same layout as newImage), without a copy.
    const Image& getImage() const { return pixels_; }
    // How many bytes of the pixels are 0 (every channel counts, alpha included).
    size_t countZeroBytes() const { return countZeroBytes(pixels_); }
    static size_t countZeroBytes(const Image& image);
    // Whether an upright erasing sprite is erased by runs (the default) or through the general
    // per-pixel loop, which gives the same bytes: for comparing the two.
    static void setEraseByRuns(bool on) { eraseByRuns_ = on; }

    // The texture the layer shows (straight alpha), brought up to date with the pixels.
    Texture* getDisplayTexture();
    void draw(DrawContext& ctx, const Affine& toWorld) override;

private:
    void markChanged(int x0, int y0, int x1, int y1);
    // drawNode's erasing of an upright sprite (its rows and columns along the layer's, the
    // picture not turned in its sheet), by runs; true if a pixel changed.
    bool eraseUpright(const Image& src, const Affine& toFraction, const Affine& toTexel, uint32_t opacity, int c0,
                      int r0, int c1, int r1, int texX0, int texX1, int texY0, int texY1, uint64_t picture);
    // The runs of the texel row at hand (eraseRuns_), from the picture's own runs when known.
    void eraseRunsOf(const Image& src, int sy, uint32_t opacity, uint64_t picture);

    struct EraseRun {
        uint32_t begin, end;  // columns from the first the sprite reaches
        uint8_t kind;         // 1 wholly erased, 2 scaled by the weights
    };
    std::vector<int> eraseTexel_;      // per column: the texel column read, -1 outside the picture
    std::vector<uint8_t> eraseKeep_;   // per column: what of the pixel stays (255 - the weight)
    std::vector<EraseRun> eraseRuns_;  // the runs of the texel row at hand
    // An eraser picture's own runs (texel columns: 1 opaque, 2 partly), row by row, worked out
    // once for the picture whose coverage has serial pictureRuns_ (0: none).
    uint64_t pictureRuns_ = 0;
    std::vector<uint32_t> pictureRowFirst_;
    std::vector<EraseRun> pictureRunList_;
    std::vector<uint32_t> firstColumnAt_;  // per texel column from firstTexel_: the first column reading it or past it
    int firstTexel_ = 0;

    static inline bool eraseByRuns_ = true;
    Image pixels_;               // premultiplied RGBA, rows top-down
    Texture* display_ = nullptr; // straight-alpha copy for the screen
    // The pixel box changed since the display copy was last made (x1, y1 exclusive).
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
