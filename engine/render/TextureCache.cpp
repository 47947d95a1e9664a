// The texture cache.
#include "engine/render/TextureCache.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::~TextureCache() {
    removeAllTextures();
    for (AtlasPage* p : pages_) p->release();
}

void TextureCache::pack(Texture* t) {
    if (!packing_ || t->getPixelsWide() > kMaxPacked || t->getPixelsHigh() > kMaxPacked) return;
    int x = 0, y = 0;
    for (AtlasPage* p : pages_)
        if (p->place(t, t->getPixelsWide(), t->getPixelsHigh(), x, y)) {
            t->packInto(p, x, y);
            return;
        }
    AtlasPage* page = AtlasPage::create();
    page->retain();
    pages_.push_back(page);
    if (page->place(t, t->getPixelsWide(), t->getPixelsHigh(), x, y)) t->packInto(page, x, y);
}

void TextureCache::dropEmptyPages() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        if ((*it)->empty() && (*it)->getReferenceCount() == 1) {
            (*it)->release();
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Image img;
    if (name.empty() || !loadImageFile(assetPath(name), img)) {
        Log::warnOnce("image:" + name, "texture", "cannot load image \"" + name + "\"");
        return nullptr;
    }
    Texture* t = Texture::createWithImage(std::move(img), name);
    t->retain();
    textures_[name] = t;
    pack(t);
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (!texture) return;
    texture->retain();
    auto it = textures_.find(name);
    if (it != textures_.end()) it->second->release();
    textures_[name] = texture;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    dropEmptyPages();
}

void TextureCache::removeAllTextures() {
    for (auto& [n, t] : textures_) t->release();
    textures_.clear();
}

void TextureCache::dropBackendHandles() {
    for (auto& [n, t] : textures_) t->dropHandle();
    for (AtlasPage* p : pages_) p->dropHandle();
}

}  // namespace engine
