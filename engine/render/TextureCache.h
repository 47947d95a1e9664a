// Textures by file name. A missing or broken file is logged once and gives no texture.
#pragma once

#include <map>
#include <string>

namespace engine {

class Texture;
class RenderBackend;

class TextureCache {
public:
    ~TextureCache();
    // The texture of an asset file (loaded on first use), or null.
    Texture* addImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    // Files `texture` under `name` (a picture made in memory), replacing any texture there.
    void addTexture(const std::string& name, Texture* texture);
    // Releases every texture that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Forgets every backend copy (before the backend is destroyed).
    void dropBackendHandles();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, Texture*> textures_;
};

}  // namespace engine
