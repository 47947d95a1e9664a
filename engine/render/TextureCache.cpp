// The texture cache.
#include "engine/render/TextureCache.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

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
}

void TextureCache::removeAllTextures() {
    for (auto& [n, t] : textures_) t->release();
    textures_.clear();
}

void TextureCache::dropBackendHandles() {
    for (auto& [n, t] : textures_) t->dropHandle();
}

}  // namespace engine
