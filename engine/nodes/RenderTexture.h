// A render texture: a picture kept in memory that sprites are drawn into on the CPU, with
// their blend function (the erasing blend included), and that shows itself as a quad.
#pragma once

#include <cstddef>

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

    // The texture the layer shows (straight alpha), brought up to date with the pixels.
    Texture* getDisplayTexture();
    void draw(DrawContext& ctx, const Affine& toWorld) override;

private:
    void markChanged(int x0, int y0, int x1, int y1);

    Image pixels_;               // premultiplied RGBA, rows top-down
    Texture* display_ = nullptr; // straight-alpha copy for the screen
    // The pixel box changed since the display copy was last made (x1, y1 exclusive).
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
