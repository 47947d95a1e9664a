// The texture cache.
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::~TextureCache() {
    removeAllTextures();
    // Gives up only the cache's reference; a packed texture that outlives the cache holds its own
    // on its page until it unpacks.
    for (AtlasPage* p : pages_) p->release();
}

void TextureCache::pack(Texture* t) {
    // A picture over the limit in either direction, or loaded while packing is off, keeps a device
    // texture of its own.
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
        // Each packed texture holds a reference to its page, so a count of 1 means only the cache
        // still has it.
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
    // A failed load stores nothing under the name, so the next request tries the file again.
    if (name.empty() || !loadImageFile(assetPath(name), img)) {
        Log::warnOnce("image:" + name, "texture", "cannot load image \"" + name + "\"");
        return nullptr;
    }
    Texture* t = Texture::createWithImage(std::move(img), name);
    // The new texture is autoreleased; this reference is what keeps it in the cache.
    t->retain();
    textures_[name] = t;
    loadOrder_.push_back(t);
    pack(t);
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (!texture) return;
    // Retained before the old entry is released, so putting the same texture back under its own
    // name cannot destroy it: a count of 1 goes to 2 and back to 1.
    texture->retain();
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        forget(it->second);
        it->second->release();
    }
    textures_[name] = texture;
    loadOrder_.push_back(texture);
}

// Turning packing on moves nothing by itself: only images loaded afterwards are packed. Turning it
// off takes every listed texture off its page, then lets the emptied pages go.
void TextureCache::setPacking(bool on) {
    if (on == packing_) return;
    packing_ = on;
    if (on) return;
    for (Texture* t : loadOrder_) t->unpack();
    dropEmptyPages();
}

void TextureCache::forget(Texture* t) {
    loadOrder_.erase(std::remove(loadOrder_.begin(), loadOrder_.end(), t), loadOrder_.end());
}

namespace {
void tallestFirst(std::vector<Texture*>& v) {
    // Equal sizes keep their relative order, so the same input always gives the same layout.
    std::stable_sort(v.begin(), v.end(), [](const Texture* a, const Texture* b) {
        if (a->getPixelsHigh() != b->getPixelsHigh()) return a->getPixelsHigh() > b->getPixelsHigh();
        return a->getPixelsWide() > b->getPixelsWide();
    });
}
}  // namespace

// Tries the group on a throwaway page. packInto() is not called, so the textures' own page and
// position stay untouched.
bool TextureCache::fitOnePage(std::vector<Texture*>& group) {
    tallestFirst(group);
    AtlasPage* trial = AtlasPage::create();
    int x = 0, y = 0;
    bool fits = true;
    for (Texture* t : group)
        if (!trial->place(t, t->getPixelsWide(), t->getPixelsHigh(), x, y)) {
            fits = false;
            break;
        }
    for (Texture* t : group) trial->remove(t);
    return fits;
}

void TextureCache::repack(const std::vector<Texture*>& drawOrder) {
    if (!packing_) return;
    std::vector<Texture*> packed;
    auto take = [&](Texture* t) {
        // Only textures on a page now take part, each once at its first appearance. If A, B and C
        // are packed, a draw order of B, A, B and a load order of A, B, C give B, A, C.
        if (!t || !t->getPage() || std::find(packed.begin(), packed.end(), t) != packed.end()) return;
        packed.push_back(t);
    };
    for (Texture* t : drawOrder) take(t);
    for (Texture* t : loadOrder_) take(t);
    // Comes after both passes above, because take() recognises packed textures by their page,
    // which this clears.
    for (Texture* t : packed) t->unpack();
    dropEmptyPages();
    // Consecutive runs that fit a page each, every page filled tallest first.
    std::vector<Texture*> group;
    auto flush = [&] {
        // Without this an empty draw list would still add a blank page.
        if (group.empty()) return;
        tallestFirst(group);
        AtlasPage* page = AtlasPage::create();
        page->retain();
        pages_.push_back(page);
        int x = 0, y = 0;
        for (Texture* t : group)
            if (page->place(t, t->getPixelsWide(), t->getPixelsHigh(), x, y)) t->packInto(page, x, y);
        group.clear();
    };
    for (Texture* t : packed) {
        group.push_back(t);
        if (fitOnePage(group)) continue;
        group.pop_back();
        flush();
        group.push_back(t);
    }
    // The loop flushes only when a texture does not fit, so the last group is still waiting here.
    flush();
}


void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache retains once per name, so 1 means nobody else holds the texture; one stored
        // under two names counts 2 and stays.
        if (it->second->getReferenceCount() == 1) {
            // The load order holds bare pointers, so the entry goes before the release that
            // destroys the texture.
            forget(it->second);
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    dropEmptyPages();
}

void TextureCache::removeAllTextures() {
    // Textures still retained elsewhere live on; the rest are destroyed here and leave their pages
    // as they go.
    for (auto& [n, t] : textures_) t->release();
    textures_.clear();
    loadOrder_.clear();
}

// Pixels stay in memory, so the next draw can create the device textures again.
void TextureCache::dropBackendHandles() {
    for (auto& [n, t] : textures_) t->dropHandle();
    for (AtlasPage* p : pages_) p->dropHandle();
}

}  // namespace engine
