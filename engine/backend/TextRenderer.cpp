// Text into images with SDL_ttf: line breaks, word wrapping to a width, alignment per line.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/FontCache.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// A width of 0 stands for empty text and for a failed measurement alike, so text that can't be
// measured counts as fitting any positive wrap width.
int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length in bytes of the UTF-8 sequence that starts with byte c.
size_t utf8Length(unsigned char c) {
    // The lead byte's high bits give the length, tested from longest to shortest: 0xE2 is below
    // 0xF0 but at least 0xE0, so 3. A stray continuation byte counts as 1, so a caller always
    // moves forward.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Splits a word wider than the wrap width between characters.
void breakLongWord(TTF_Font* font, const std::string& word, int wrap, std::vector<std::string>& lines,
                   std::string& current) {
    // Full pieces go to lines, while the last one stays in current so that the following words can
    // join it.
    for (size_t i = 0; i < word.size();) {
        // Clamped to the bytes left, so a sequence cut off at the end of the word is taken as it
        // is.
        size_t n = std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = current + word.substr(i, n);
        // A character wider than wrap still gets a line of its own: an empty current accepts
        // whatever comes, so no empty line is pushed before it.
        if (!current.empty() && textWidth(font, next) > wrap) {
            lines.push_back(current);
            current = word.substr(i, n);
        } else {
            current = std::move(next);
        }
        i += n;
    }
}

// Greedy word wrapping of one paragraph (no '\n' inside).
void wrapParagraph(TTF_Font* font, const std::string& para, int wrap, std::vector<std::string>& lines) {
    if (wrap <= 0) {
        lines.push_back(para);
        return;
    }
    std::string current;
    size_t start = 0;
    // The <= lets an empty paragraph run once and give one empty line. For "a b" (size 3) the
    // words start at 0 and 2, then start becomes 4 and the loop ends.
    while (start <= para.size()) {
        size_t end = para.find(' ', start);
        if (end == std::string::npos) end = para.size();
        std::string word = para.substr(start, end - start);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (textWidth(font, candidate) <= wrap) {
            current = std::move(candidate);
        } else {
            if (!current.empty()) lines.push_back(current);
            current.clear();
            if (textWidth(font, word) > wrap) breakLongWord(font, word, wrap, lines, current);
            else current = word;
        }
        start = end + 1;
    }
    lines.push_back(current);
}

}  // namespace

bool renderTextImage(const std::string& text, const TextStyle& style, Image& out) {
    int size = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    TTF_Font* font = FontCache::instance().font(style.fontPath, size);
    if (!font) return false;

    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        // Each newline closes a paragraph, so "a\n" gives two lines, the second empty.
        wrapParagraph(font, text.substr(start, nl == std::string::npos ? std::string::npos : nl - start),
                      style.wrapWidth, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    std::vector<int> widths;
    int maxWidth = 0;
    for (auto& l : lines) {
        widths.push_back(textWidth(font, l));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const int skip = TTF_FontLineSkip(font), height = TTF_FontHeight(font);
    // The image is at least as wide as the wrap width, so short lines are aligned within that
    // whole box.
    out.width = std::max({1, maxWidth, style.wrapWidth});
    // The last line takes the full font height rather than the skip: 3 lines with skip 20 and
    // height 24 make 20 * 2 + 24 = 64.
    out.height = std::max(1, skip * static_cast<int>(lines.size() - 1) + height);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // Every pixel is white with alpha 0; the glyphs below change only the alpha.
    for (size_t i = 0; i < out.pixels.size(); i += 4) out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!rendered) continue;
        // RGBA32 fixes the byte order on any platform, so alpha is byte 3 of each pixel.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!s) continue;
        int x0 = 0;
        if (style.align == TextAlign::Center) x0 = (out.width - s->w) / 2;
        else if (style.align == TextAlign::Right) x0 = out.width - s->w;
        const int y0 = skip * static_cast<int>(i);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            int oy = y0 + y;
            if (oy < 0 || oy >= out.height) continue;
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                int ox = x0 + x;
                if (ox < 0 || ox >= out.width) continue;
                uint8_t& a = out.at(ox, oy)[3];
                // Where the font's height exceeds its line skip, neighbouring lines overlap; the
                // larger alpha keeps the later line's clear pixels from erasing the earlier one.
                a = std::max(a, row[x * 4 + 3]);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return true;
}

}  // namespace engine
