// Open TrueType fonts, kept by file and pixel size for the life of the process.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class FontCache {
public:
    static FontCache& instance();
    ~FontCache() { shutdown(); }
    // The font at path in the given pixel size, opened on first use; null if it cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);
    // Closes every font and shuts SDL_ttf down.
    void shutdown();

private:
    bool initialised_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine
