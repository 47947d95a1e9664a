// Labels.
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

// Renders text into a texture of its own and draws it as one quad. The setters store a changed
// value and call updateContent(), which renders at the window's pixel density and sets the content
// size in design units; draw() converts the texture's pixels back with the same scale. As
// unchanged values are skipped, a new view scale takes effect only through a real change or a
// direct call to updateContent().
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                            TextAlign align) {
    return createNode<Label>(text, fontFile, size, dimensions, align);
}

Label::~Label() {
    if (texture_) texture_->release();
}

bool Label::init(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                 TextAlign align) {
    markLabel();
    anchor_ = Vec2(0.5f, 0.5f);
    text_ = text;
    font_ = fontFile;
    size_ = size;
    width_ = dimensions.width;
    align_ = align;
    // The fields are set directly rather than through the setters, so the text is rendered once.
    updateContent();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void Label::setAlignment(TextAlign a) {
    if (a == align_) return;
    align_ = a;
    updateContent();
}

void Label::setWidth(float w) {
    if (w == width_) return;
    width_ = w;
    updateContent();
}

// The alpha replaces the node's opacity, so an earlier setOpacity() is lost.
void Label::setTextColor(const Color4B& c) {
    setColor(Color3B(c.r, c.g, c.b));
    setOpacity(c.a);
}

void Label::setSystemFontSize(float size) {
    if (size == size_) return;
    size_ = size;
    updateContent();
}

void Label::updateContent() {
    // Rendered at the window's pixel density so text stays sharp at any window size.
    renderScale_ = std::max(1.0f, Director::getInstance().getViewScale());
    TextStyle style;
    style.fontPath = assetPath(font_);
    // At a view scale of 2 a 24-unit font is rendered at 48 pixels, and an image 100 pixels wide
    // measures 50 units. Scales below 1 are raised to 1.
    style.pixelSize = size_ * renderScale_;
    style.wrapWidth = static_cast<int>(std::lround(width_ * renderScale_));
    style.align = align_;
    Image img;
    if (text_.empty() || !renderTextImage(text_, style, img)) {
        if (!text_.empty()) Log::warnOnce("font:" + font_, "label", "cannot render text in font \"" + font_ + "\"");
        if (texture_) texture_->release();
        texture_ = nullptr;
        // Without a picture the label keeps its wrap width; its height is 0 for empty text, or the
        // font size when rendering failed.
        setContentSize(Size(width_, text_.empty() ? 0 : size_));
        return;
    }
    // Measured before the image is moved into the texture.
    float w = img.width / renderScale_, h = img.height / renderScale_;
    if (texture_) {
        texture_->setImage(std::move(img));
    } else {
        texture_ = Texture::createWithImage(std::move(img), "label:" + text_.substr(0, 24));
        texture_->retain();
    }
    // With wrapping the box is at least the wrap width, and grows if the picture comes out wider.
    setContentSize(Size(width_ > 0 ? std::max(w, width_) : w, h));
}

void Label::draw(DrawContext& ctx, const Affine& m) {
    if (!texture_) return;
    uint8_t o = getDisplayedOpacity();
    if (o == 0) return;
    float w = texture_->getPixelsWide() / renderScale_, h = texture_->getPixelsHigh() / renderScale_;
    // With a wrap width the text block sits in the box by its alignment.
    float x = 0;
    if (contentSize_.width > w) {
        // In a box of 200 with text 120 wide, x is 40 when centred and 80 when right-aligned.
        if (align_ == TextAlign::Center) x = (contentSize_.width - w) * 0.5f;
        else if (align_ == TextAlign::Right) x = contentSize_.width - w;
    }
    ctx.addQuad(texture_, BlendFunc::ALPHA, m, Rect(x, 0, w, h), 0, 0, 1, 1, Color4B(getDisplayedColor(), o));
}

}  // namespace engine
