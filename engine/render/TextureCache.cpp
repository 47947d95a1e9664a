// The texture cache.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::~TextureCache() {
    // A texture still held elsewhere stays packed, and its own reference keeps its page alive
    // after the cache lets go of it.
    removeAllTextures();
    for (AtlasPage* p : pages_) p->release();
}

void TextureCache::pack(Texture* t) {
    // A side of exactly 512 is still packed; 513 on either side leaves the texture with a handle
    // of its own.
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
    // If even an empty page refuses the picture, it stays unpacked and is drawn from its own
    // device texture.
    if (page->place(t, t->getPixelsWide(), t->getPixelsHigh(), x, y)) t->packInto(page, x, y);
}

void TextureCache::dropEmptyPages() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        // A count of one means that only the cache holds the page.
        if ((*it)->empty() && (*it)->getReferenceCount() == 1) {
            (*it)->release();
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// What a missing picture shows in its place: cream with a dark frame and a cross, so that it
// reads as missing and not as part of the picture.
Image standInImage(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    // The frame is an eighth of the shorter side, held between 1 and 4 texels: 16 x 100 gives
    // min(4, 2, 12) = 2, and a side under 8 gives 1.
    const int line = std::max(1, std::min({4, w / 8, h / 8}));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < line || y < line || x >= w - line || y >= h - line;
            // The two diagonals, as thick as the frame.
            const long dx = static_cast<long>(x) * h, dy = static_cast<long>(y) * w, reach = static_cast<long>(line) * std::max(w, h);
            // Comparing x * h with y * w finds the diagonal without dividing. For 100 x 50 the
            // line is 4 and reach is 400, so in row 25 the first diagonal covers the x with |50x -
            // 2500| < 400, which is 43 to 57.
            const bool cross = std::labs(dx - dy) < reach || std::labs(dx - (static_cast<long>(h - 1 - y) * w)) < reach;
            uint8_t* p = img.at(x, y);
            const bool dark = frame || cross;
            p[0] = dark ? 0x2B : 0xFF;
            p[1] = dark ? 0x2D : 0xF4;
            p[2] = dark ? 0x42 : 0xE0;
            p[3] = 0xFF;
        }
    return img;
}
}  // namespace

void TextureCache::loadSizeTable() {
    // Set before the file is opened, so a missing table is not looked for again at every failed
    // picture.
    sizesLoaded_ = true;
    std::ifstream in(assetPath(kSizeTable));
    std::string line;
    while (std::getline(in, line) && sizes_.size() < kMaxSizeEntries) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        int w = 0, h = 0;
        if (std::getline(fields, name, '\t') && fields >> w >> h && w > 0 && h > 0 && w <= kMaxStandInSide &&
            h <= kMaxStandInSide)
            sizes_[name] = {w, h};
    }
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Image img;
    std::string why = "no name";
    // A file that failed once is not read again (a damaged header could cost seconds each time).
    if (name.empty() || failed_.count(name) || !loadImageFile(assetPath(name), img, &why)) {
        if (name.empty()) return nullptr;
        failed_.insert(name);
        if (!sizesLoaded_) loadSizeTable();
        auto size = sizes_.find(name);
        Log::warnOnce("image:" + name, "texture",
                      "cannot load image \"" + name + "\": " + why +
                          (size == sizes_.end() ? "; its size is not known, so it is left out"
                                                : "; a plain stand-in of its size takes its place"));
        // The name stays in failed_, so later calls end here too without touching the file.
        if (size == sizes_.end()) return nullptr;
        img = standInImage(size->second.first, size->second.second);
    }
    const bool fromFile = !failed_.count(name);
    Texture* t = Texture::createWithImage(std::move(img), name);
    t->setReloadable(fromFile);
    // This is the cache's own reference, the one that removeUnusedTextures counts on.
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
    // Retained before the old entry is released, so that filing the same texture again under its
    // name cannot destroy it in between.
    texture->retain();
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        forget(it->second);
        it->second->release();
    }
    textures_[name] = texture;
    loadOrder_.push_back(texture);
}

void TextureCache::setPacking(bool on) {
    if (on == packing_) return;
    packing_ = on;
    // Turning packing on moves nothing already cached: only pictures that addImage loads from then
    // on go into pages, and repack() takes only those already in one.
    if (on) return;
    // Each packed texture holds a reference to its page, so all must leave before dropEmptyPages
    // can let the pages go.
    for (Texture* t : loadOrder_) t->unpack();
    dropEmptyPages();
}

void TextureCache::forget(Texture* t) {
    loadOrder_.erase(std::remove(loadOrder_.begin(), loadOrder_.end(), t), loadOrder_.end());
}

namespace {
void tallestFirst(std::vector<Texture*>& v) {
    // Equal heights are ordered by width, and the stable sort keeps equal sizes in their given
    // order, so the same input packs the same way. For example 100 x 40, 30 x 64, 50 x 64 becomes
    // 50 x 64, 30 x 64, 100 x 40.
    std::stable_sort(v.begin(), v.end(), [](const Texture* a, const Texture* b) {
        if (a->getPixelsHigh() != b->getPixelsHigh()) return a->getPixelsHigh() > b->getPixelsHigh();
        return a->getPixelsWide() > b->getPixelsWide();
    });
}
}  // namespace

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
        // A picture in both lists is taken once, at its place in drawOrder. Null entries and
        // pictures outside any page are passed over.
        if (!t || !t->getPage() || std::find(packed.begin(), packed.end(), t) != packed.end()) return;
        packed.push_back(t);
    };
    for (Texture* t : drawOrder) take(t);
    for (Texture* t : loadOrder_) take(t);
    for (Texture* t : packed) t->unpack();
    dropEmptyPages();
    // Consecutive runs that fit a page each, every page filled tallest first.
    std::vector<Texture*> group;
    auto flush = [&] {
        // Without this, a repack with nothing packed would add an empty page.
        if (group.empty()) return;
        tallestFirst(group);
        AtlasPage* page = AtlasPage::create();
        page->retain();
        pages_.push_back(page);
        int x = 0, y = 0;
        for (Texture* t : group)
            if (page->place(t, t->getPixelsWide(), t->getPixelsHigh(), x, y)) {
                t->packInto(page, x, y);
                // From here on pixelsUploaded() may let the pixels go, as the place on the page is
                // final.
                t->setSettled(true);
            }
        group.clear();
    };
    for (Texture* t : packed) {
        group.push_back(t);
        if (fitOnePage(group)) continue;
        group.pop_back();
        flush();
        group.push_back(t);
    }
    flush();
}


void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            // loadOrder_ holds no reference of its own, so the pointer has to leave it before the
            // texture goes.
            forget(it->second);
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last because a texture leaves its page only in its destructor, which the releases
    // above set off.
    dropEmptyPages();
}

void TextureCache::removeAllTextures() {
    for (auto& [n, t] : textures_) t->release();
    textures_.clear();
    loadOrder_.clear();
    // Files that failed get a new try after this, while the size table already read is kept.
    failed_.clear();
}

void TextureCache::dropBackendHandles() {
    for (auto& [n, t] : textures_) t->dropHandle();
    // Packed textures have no handle of their own; theirs belongs to the page.
    for (AtlasPage* p : pages_) p->dropHandle();
}

}  // namespace engine
