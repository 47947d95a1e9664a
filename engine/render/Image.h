// A picture in memory: 8-bit RGBA, rows top-down, not premultiplied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes an image file (PNG, JPEG) into out. Returns false (without logging) on failure, with
// why in whyNot when given: not a regular file, empty, not a picture, a header claiming over
// 4096 pixels a side (refused before decoding), or bytes that do not decode.
bool loadImageFile(const std::string& path, Image& out, std::string* whyNot = nullptr);

// Writes an image as a PNG file. Returns false on failure.
bool saveImagePNG(const Image& image, const std::string& path);

// Text layout for labels.
enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string fontPath;     // a TrueType file
    float pixelSize = 24;     // font size in pixels of the output image
    int wrapWidth = 0;        // pixels; 0 means no wrapping (line breaks still apply)
    TextAlign align = TextAlign::Left;
};

// Renders UTF-8 text, white with alpha coverage, into out. Returns false if the font is missing.
bool renderTextImage(const std::string& text, const TextStyle& style, Image& out);

}  // namespace engine
