// Text in a TrueType font: size in design units, optional wrap width, alignment, colour,
// line breaks. The text is rendered into a texture when it changes.
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;

class Label : public Node {
public:
    using Node::init;  // keeps the plain init() beside this class's own
    // A label in the font file (an asset name) at size design units.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size(), TextAlign align = TextAlign::Left);
    ~Label() override;
    bool init(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
              TextAlign align);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlign a);
    // Wrap width in design units (0: no wrapping).
    void setWidth(float w);
    void setDimensions(float w, float h) { setWidth(w); (void)h; }
    void setTextColor(const Color4B& c);
    void setSystemFontSize(float size);
    float getFontSize() const { return size_; }

    std::string getLabelText() const override { return text_; }
    void draw(DrawContext& ctx, const Affine& toWorld) override;
    // Renders the text again (after a change of text, size, width or alignment).
    void updateContent();

private:
    std::string text_, font_;
    float size_ = 24, width_ = 0;
    TextAlign align_ = TextAlign::Left;
    Texture* texture_ = nullptr;
    float renderScale_ = 1;
};

}  // namespace engine
