// One shared texture that many small pictures are packed into, so that a frame drawing them
// one after another draws them in one call. Each picture keeps its own Texture (its name, its
// size, its pixels until they are on the device); the page only holds the device copy, no
// larger than what is placed on it needs (powers of two up to kSize a side). Every picture is placed
// with a border of its own edge pixels repeated, so a filtered sample at its edge reads what
// it would read from a texture of its own.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

class AtlasPage : public Ref {
public:
    // Largest side of a page in texels: a power of two, so that texture coordinates stay exact.
    static constexpr int kSize = 2048;
    // Smallest side of a page's device copy.
    static constexpr int kMinSide = 64;
    // Edge pixels repeated around each picture.
    static constexpr int kBorder = 2;

    static AtlasPage* create();
    ~AtlasPage() override;

    // Finds room for a w x h picture; false when the page is full.
    bool place(Texture* texture, int w, int h, int& x, int& y);
    // The picture leaves the page; its room can be used again by one of the same size or smaller.
    void remove(Texture* texture);
    bool empty() const { return slots_.empty(); }
    // The device copy's size in texels: the powers of two that hold every picture placed so far.
    int width() const { return width_; }
    int height() const { return height_; }

    // The device copy, made (with every picture on the page) or brought up to date on demand.
    TextureHandle handle(RenderBackend& backend) {
        if (handle_ && backend_ == &backend && pending_.empty() && handleW_ == width_ && handleH_ == height_)
            return handle_;
        return refresh(backend);
    }
    void dropHandle();

private:
    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;  // texels, border included
        Texture* texture = nullptr;      // null: free room
    };
    TextureHandle refresh(RenderBackend& backend);
    void upload(RenderBackend& backend, const Slot& slot);

    std::vector<Slot> slots_;     // pictures on the page
    std::vector<Slot> free_;      // room given back
    std::vector<Texture*> pending_;  // placed since the device copy was last brought up to date
    int shelfY_ = 0, shelfH_ = 0, cursorX_ = 0;  // the shelf being filled, texels
    RenderBackend* backend_ = nullptr;
    TextureHandle handle_ = 0;
    int width_ = kMinSide, height_ = kMinSide;    // what the pictures placed need
    int handleW_ = 0, handleH_ = 0;              // the device copy's size
};

}  // namespace engine
