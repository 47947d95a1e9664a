// Textures by file name. A missing or broken file is logged once and read only once; in its
// place comes a plain stand-in of the picture's size as the asset build wrote it down
// ("sizes.tsv" in the asset folder: name, width, height a line), so a button keeps its place
// and its touch. A file the table does not know gives no texture.
// Pictures up to kMaxPacked texels a side are drawn from shared pages, so a scene's many
// small pictures need few draw calls; each keeps its own name, size and pixels.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AtlasPage;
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
    // Packs the pictures afresh (when a scene starts, its pictures loaded): first those of
    // `drawOrder` (the scene's pictures in the order it draws them, so neighbours on screen
    // share a page), then the rest in the order they were loaded; each page filled tallest
    // first.
    void repack(const std::vector<Texture*>& drawOrder = {});
    void removeAllTextures();
    // Forgets every backend copy (before the backend is destroyed).
    void dropBackendHandles();
    size_t size() const { return textures_.size(); }
    size_t pageCount() const { return pages_.size(); }
    // Packing into pages (the director turns it on for backends that prefer it); turned off,
    // every packed picture gets a texture of its own again.
    void setPacking(bool on);
    static constexpr int kMaxPacked = 512;
    static constexpr const char* kSizeTable = "sizes.tsv";

private:
    void pack(Texture* t);
    void forget(Texture* t);
    // Whether these pictures fit on one empty page, tallest first.
    static bool fitOnePage(std::vector<Texture*>& group);
    void dropEmptyPages();
    void loadSizeTable();
    static constexpr int kMaxStandInSide = 4096;
    static constexpr size_t kMaxSizeEntries = 100000;

    std::map<std::string, Texture*> textures_;
    std::vector<Texture*> loadOrder_;  // every cached texture, oldest first (repacking is repeatable)
    std::vector<AtlasPage*> pages_;  // retained
    bool packing_ = false;
    std::set<std::string> failed_;  // files that could not be loaded (never read again)
    std::map<std::string, std::pair<int, int>> sizes_;  // the size table, read on the first failure
    bool sizesLoaded_ = false;
};

}  // namespace engine
