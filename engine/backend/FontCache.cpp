// The cache of open TrueType fonts.
#include "engine/backend/FontCache.h"

namespace engine {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!initialised_) {
        if (TTF_Init() != 0) return nullptr;
        initialised_ = true;
    }
    // A font that fails to open is remembered as null, so it is not tried every frame.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    fonts_[key] = f;
    return f;
}

void FontCache::shutdown() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (initialised_) TTF_Quit();
    initialised_ = false;
}

}  // namespace engine
