// Packing pictures into a page: shelves filled left to right, top to bottom, and room given
// back reused by pictures that fit in it.
#include "engine/render/AtlasPage.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

// Shares one device texture among many pictures. place() reserves a bordered slot and queues the
// picture; the pixels reach the device later, when the handle is asked for and refresh() uploads
// either the queue or, for a new device copy, every slot. Textures are held as plain pointers
// without being retained, so a texture must be taken off with remove() before it's destroyed.
AtlasPage* AtlasPage::create() {
    auto* p = new AtlasPage();
    p->autorelease();
    return p;
}

AtlasPage::~AtlasPage() { dropHandle(); }

bool AtlasPage::place(Texture* texture, int w, int h, int& x, int& y) {
    // A slot includes the border on both sides: a 60x30 picture takes 64x34 texels, and the
    // longest side that fits a page is 2044.
    const int sw = w + 2 * kBorder, sh = h + 2 * kBorder;
    if (sw > kSize || sh > kSize) return false;
    Slot slot;
    // Room given back first: the smallest that fits.
    auto best = free_.end();
    for (auto it = free_.begin(); it != free_.end(); ++it)
        if (it->w >= sw && it->h >= sh && (best == free_.end() || it->w * it->h < best->w * best->h)) best = it;
    if (best != free_.end()) {
        // The reused room keeps its whole size even for a smaller picture, so remove() later gives
        // all of it back.
        slot = *best;
        free_.erase(best);
    } else {
        if (cursorX_ + sw > kSize) {
            shelfY_ += shelfH_;
            shelfH_ = 0;
            cursorX_ = 0;
        }
        if (shelfY_ + sh > kSize) return false;
        slot.x = cursorX_;
        slot.y = shelfY_;
        slot.w = sw;
        slot.h = sh;
        cursorX_ += sw;
        // Only the last shelf is open, with nothing placed below it, so it can still grow for a
        // taller picture.
        shelfH_ = std::max(shelfH_, sh);
    }
    slot.texture = texture;
    slots_.push_back(slot);
    auto side = [](int extent) {
        int n = kMinSide;
        while (n < extent) n *= 2;
        return n;
    };
    // Doubles from kMinSide until the slot's far edge fits: an edge at 65 needs 128. The size only
    // grows, and a change makes refresh() build a new device copy.
    width_ = std::max(width_, side(slot.x + slot.w));
    height_ = std::max(height_, side(slot.y + slot.h));
    pending_.push_back(texture);
    x = slot.x + kBorder;
    y = slot.y + kBorder;
    return true;
}

void AtlasPage::remove(Texture* texture) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.texture == texture; });
    if (it == slots_.end()) return;
    Slot room = *it;
    room.texture = nullptr;
    free_.push_back(room);
    slots_.erase(it);
    // A picture removed before its upload must leave the queue too, or refresh() would go on
    // looking for it.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), texture), pending_.end());
}

void AtlasPage::dropHandle() {
    if (handle_ && backend_) backend_->destroyTexture(handle_);
    handle_ = 0;
    backend_ = nullptr;
    handleW_ = handleH_ = 0;
}

void AtlasPage::upload(RenderBackend& backend, const Slot& slot) {
    const Image& src = slot.texture->uploadPixels();
    if (src.empty() || src.pixels.empty()) return;
    // The picture with its edge pixels repeated kBorder times all round.
    Image framed;
    framed.width = src.width + 2 * kBorder;
    framed.height = src.height + 2 * kBorder;
    framed.pixels.resize(static_cast<size_t>(framed.width) * framed.height * 4);
    for (int y = 0; y < framed.height; ++y) {
        // Clamping repeats the edge pixels into the border: for a source 10 high, framed rows 0 to
        // 2 read row 0 and rows 11 to 13 read row 9.
        const int sy = std::clamp(y - kBorder, 0, src.height - 1);
        for (int x = 0; x < framed.width; ++x) {
            const int sx = std::clamp(x - kBorder, 0, src.width - 1);
            std::memcpy(framed.at(x, y), src.at(sx, sy), 4);
        }
    }
    backend.updateTextureRect(handle_, slot.x, slot.y, framed);
    slot.texture->pixelsUploaded();
}

TextureHandle AtlasPage::refresh(RenderBackend& backend) {
    // A new backend, or pictures placed beyond the device copy: a new copy of the size needed.
    if (backend_ != &backend || !handle_ || handleW_ != width_ || handleH_ != height_) {
        dropHandle();
        handle_ = backend.createBlankTexture(width_, height_);
        backend_ = &backend;
        // On failure the queue is kept and handle_ stays 0, so the next request tries again.
        if (!handle_) return 0;
        handleW_ = width_;
        handleH_ = height_;
        // Every slot is uploaded below, which covers the queued pictures as well.
        pending_.clear();
        for (const Slot& s : slots_) upload(backend, s);
        return handle_;
    }
    for (Texture* t : pending_)
        for (const Slot& s : slots_)
            if (s.texture == t) upload(backend, s);
    pending_.clear();
    return handle_;
}

}  // namespace engine
