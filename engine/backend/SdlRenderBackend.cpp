// Drawing a frame's draw list through SDL_RenderGeometry, batch by batch.
#include "engine/backend/SdlRenderBackend.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Draws a frame's batches through SDL, looking each texture up by its handle. With the software
// renderer it also keeps the texels of created textures in memory and cuts two caches from them:
// textures of single parts, for mirrored quads, and stretched or moved copies packed on shared
// pages. Changing, refiltering or destroying a texture drops what was cut from it. The copies work
// by frames: beginScaledFrame turns the page, then scaledCopy answers requests, making only what
// the frame before also asked for. A frame equal to the last can be skipped, so whatever changes
// texels behind an unchanged handle sets dirty_.
SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        // Stands for OneMinusDstAlpha, and for any value outside the cases above.
        default: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
}

// The two common modes map to SDL's built-in ones, which need no support for custom modes.
// Anything else is composed, with the same factors for colour and alpha.
SDL_BlendMode sdlBlendMode(BlendFunc b) {
    if (b == BlendFunc::ALPHA) return SDL_BLENDMODE_BLEND;
    if (b == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
    SDL_BlendFactor src = sdlFactor(b.src), dst = sdlFactor(b.dst);
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

}  // namespace

// Takes over the renderer, surface and window: the destructor destroys all three. The software
// flag decides whether texels are kept in memory and whether the part and scaled caches are used
// at all.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window,
                                   bool keepLastFrame)
    : renderer_(renderer), surface_(surface), window_(window), keepLastFrame_(keepLastFrame) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures go before the renderer they belong to, and the surface after the renderer that may draw
// into it. Pages and copies with a texture of their own are listed in textures_ too, so scaled_
// needs no pass here.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [h, t] : textures_) SDL_DestroyTexture(t);
    for (auto& [k, t] : parts_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// Returns 0 for an empty image or when SDL fails; draw() takes handle 0 as untextured.
TextureHandle SdlRenderBackend::createTexture(const Image& image) {
    if (image.empty()) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) {
        Log::warn("render", std::string("cannot create a texture: ") + SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureHandle h = nextHandle_++;
    // Should the counter come round to 0, it is stepped over, as 0 means no texture.
    if (nextHandle_ == 0) nextHandle_ = 1;
    textures_[h] = t;
    // A static texture cannot be read back, so the texels are kept here: partTexture and
    // scaledCopy cut from them.
    if (software_) pixels_[h] = image;
    return h;
}

// The software renderer and bad sizes are left to the base class. The texture made here gets no
// entry in pixels_, which only the software paths read.
TextureHandle SdlRenderBackend::createBlankTexture(int w, int h) {
    if (software_ || w <= 0 || h <= 0) return RenderBackend::createBlankTexture(w, h);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::warn("render", std::string("cannot create a texture: ") + SDL_GetError());
        return 0;
    }
    // Cleared in bands, so that the zero buffer holds at most 64 rows whatever the height: 150
    // rows go up as 64, 64 and 22.
    constexpr int kBand = 64;
    const std::vector<uint8_t> zeros(static_cast<size_t>(w) * std::min(h, kBand) * 4, 0);
    for (int y = 0; y < h; y += kBand) {
        const SDL_Rect r{0, y, w, std::min(kBand, h - y)};
        SDL_UpdateTexture(t, &r, zeros.data(), w * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureHandle made = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    textures_[made] = t;
    return made;
}

// Replaces all the texels at the same size. An unknown handle, an empty image or another size
// leaves everything as it was.
void SdlRenderBackend::updateTexture(TextureHandle tex, const Image& image) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || image.empty()) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (w != image.width || h != image.height) return;
    SDL_UpdateTexture(it->second, nullptr, image.pixels.data(), image.width * 4);
    if (software_) {
        pixels_[tex] = image;
        // Parts and scaled copies hold the old texels, and would go on being drawn if they stayed.
        forgetParts(tex);
        forgetScaled(tex);
    }
    // The next draw list may equal the last one, handle included; without this render() would skip
    // it and the old texels stay on screen.
    dirty_ = true;
}

void SdlRenderBackend::destroyTexture(TextureHandle tex) {
    auto it = textures_.find(tex);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
    pixels_.erase(tex);
    forgetParts(tex);
    forgetScaled(tex);
}

// Drops the copies made from one texture. Room they had on a shared page is not handed out again
// until that page is emptied, since reuseStaleRoom finds rooms through the entries of scaled_.
void SdlRenderBackend::forgetScaled(TextureHandle source) {
    for (auto it = scaled_.begin(); it != scaled_.end();)
        it = it->first.tex == source ? eraseScaled(it) : std::next(it);
}

// A slotW of 0 marks a copy with its own texture, destroyed along with the entry; otherwise the
// page stays, as other copies share it. Returns the next entry, so that callers can erase while
// walking the map.
std::map<SdlRenderBackend::ScaledKey, SdlRenderBackend::ScaledPlace>::iterator SdlRenderBackend::eraseScaled(
    std::map<ScaledKey, ScaledPlace>::iterator it) {
    if (it->second.slotW == 0) {  // a texture of its own
        auto t = textures_.find(it->second.page);
        if (t != textures_.end()) {
            SDL_DestroyTexture(t->second);
            textures_.erase(t);
        }
    }
    return scaled_.erase(it);
}

// To be called once a frame, before that frame's scaledCopy calls: what was asked for since the
// last call becomes askedBefore_, and a second call in the same frame would replace it with an
// empty list.
void SdlRenderBackend::beginScaledFrame() {
    askedBefore_.swap(asked_);
    asked_.clear();
    // scaledCopy looks keys up by binary search. Duplicates do no harm there.
    std::sort(askedBefore_.begin(), askedBefore_.end());
    ++scaledFrame_;
    // Stops counting at the limit, so a long quiet time cannot overflow it and a page can be
    // emptied as soon as room runs out.
    if (framesSinceEmptied_ < kFramesBetweenEmptying) ++framesSinceEmptied_;
    // Every so many frames, copies with their own texture that have not been asked for lately are
    // destroyed. Stale copies on pages stay: their entries are what lets reuseStaleRoom take over
    // the room.
    if (scaledFrame_ % kFramesBetweenEmptying == 0)
        for (auto it = scaled_.begin(); it != scaled_.end();)
            it = it->second.slotW == 0 && it->second.lastAsked + kOwnTextureFrames < scaledFrame_ ? eraseScaled(it)
                                                                                                 : std::next(it);
    if (!scaledFull_ || framesSinceEmptied_ < kFramesBetweenEmptying) return;
    // Out of room (copies of pictures that came and went): a page is emptied, its copies made
    // afresh as asked. Not more often than every so many frames, should more be asked for
    // than the pages hold.
    scaledFull_ = false;
    // Starts the wait again, so the next emptying is at least kFramesBetweenEmptying frames away.
    framesSinceEmptied_ = 0;
    emptyLeastUsedPage();
    dirty_ = true;
}

// Picks the page with the smallest area of copies asked for in the last frame. If one page had a
// 200x100 copy in use (20000) and another a 50x50 one (2500), the second is emptied; on a tie, the
// earlier page.
void SdlRenderBackend::emptyLeastUsedPage() {
    if (scaledPages_.empty()) return;
    std::vector<double> used(scaledPages_.size(), 0);
    auto pageOf = [&](TextureHandle h) {
        for (size_t i = 0; i < scaledPages_.size(); ++i)
            if (scaledPages_[i].handle == h) return i;
        // One past the last page: the answer for a copy with its own texture, which the sum below
        // then leaves out.
        return scaledPages_.size();
    };
    for (const auto& [key, place] : scaled_) {
        const size_t i = pageOf(place.page);
        // The frame counter has already moved on when this runs, so lastAsked + 1 reaches it just
        // for copies asked for in the frame before.
        if (i < used.size() && place.lastAsked + 1 >= scaledFrame_) used[i] += static_cast<double>(key.w) * key.h;
    }
    const size_t least = static_cast<size_t>(std::min_element(used.begin(), used.end()) - used.begin());
    const TextureHandle page = scaledPages_[least].handle;
    for (auto it = scaled_.begin(); it != scaled_.end();)
        it = it->second.page == page ? scaled_.erase(it) : std::next(it);
    // The texture itself is kept. Packing restarts at its top-left corner and new copies overwrite
    // the old texels, which is why the entries had to go first.
    ScaledPage& p = scaledPages_[least];
    p.shelfX = p.shelfY = p.shelfH = 0;
}

bool SdlRenderBackend::reuseStaleRoom(int w, int h, ScaledPlace& place) {
    auto best = scaled_.end();
    for (auto it = scaled_.begin(); it != scaled_.end(); ++it) {
        const ScaledPlace& p = it->second;
        // A copy asked for this frame may already be in a quad waiting to be drawn, and one from
        // the last frame is likely to be asked for again, so neither loses its room. Copies with
        // their own texture fall out too, their slotW being 0.
        if (p.lastAsked + 1 >= scaledFrame_ || p.slotW < w || p.slotH < h) continue;
        // For a wanted room of 100x50, 5000 texels, rooms of up to 10000 are taken.
        if (p.slotW * p.slotH > 2 * place.slotW * place.slotH) continue;  // far larger: kept for its like
        if (best == scaled_.end() || p.slotW * p.slotH < best->second.slotW * best->second.slotH) best = it;
    }
    if (best == scaled_.end()) return false;
    place.page = best->second.page;
    place.x = best->second.x;
    place.y = best->second.y;
    place.slotW = best->second.slotW;
    place.slotH = best->second.slotH;
    // The old entry goes, so that a room has one owner. The new one keeps the room's full size,
    // and a larger copy can take it over later.
    scaled_.erase(best);
    return true;
}

// Packs rooms in rows from the top of a page, each row as high as its tallest room: 60x20 then
// 40x30 sit side by side at x 0 and 60, and the row after them starts 30 lower. Rows are not
// revisited once left.
bool SdlRenderBackend::placeScaled(int w, int h, TextureHandle& page, int& x, int& y) {
    // Also what ends the recursion below: a room no larger than a page fits on a new one.
    if (w > kScaledPageSize || h > kScaledPageSize) return false;
    for (ScaledPage& p : scaledPages_) {
        if (p.shelfX + w > kScaledPageSize) {  // a new row
            p.shelfY += p.shelfH;
            p.shelfX = p.shelfH = 0;
        }
        if (p.shelfY + h > kScaledPageSize) continue;
        page = p.handle;
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += w;
        p.shelfH = std::max(p.shelfH, h);
        return true;
    }
    // With all pages in use the caller gets false and notes the shortage in scaledFull_.
    if (scaledPages_.size() >= kMaxScaledPages) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kScaledPageSize,
                                       kScaledPageSize);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // pictures moved here are drawn scaled from it
    TextureHandle h2 = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    textures_[h2] = t;
    scaledPages_.push_back({h2});
    // Goes round once more, now with an empty page at the end of the list.
    return placeScaled(w, h, page, x, y);
}

// Finds, or makes, the src texels stretched to w by h, and tells in out which texture holds them
// and where. On false, out is untouched and the caller has to draw without a copy.
bool SdlRenderBackend::scaledCopy(TextureHandle tex, const CopyRect& src, int w, int h, ScaledCopy& out) {
    if (!software_ || w <= 0 || h <= 0 || w > kScaledPageSize || h > kScaledPageSize) return false;
    const ScaledKey key{tex, src.x, src.y, src.w, src.h, w, h};
    // Noted before any test can fail, since this is what allows the copy to be made next frame.
    asked_.push_back(key);
    auto found = scaled_.find(key);
    if (found == scaled_.end()) {
        // A copy is worth making once asked for in two frames running: first asked in frame 10, it
        // is refused, and made in frame 11. A picture growing 40, 41, 42 wide has a new key each
        // frame, so nothing is made for it.
        if (!std::binary_search(askedBefore_.begin(), askedBefore_.end(), key)) return false;
        auto t = textures_.find(tex);
        auto px = pixels_.find(tex);
        if (t == textures_.end() || px == pixels_.end()) return false;
        // Only what the renderer stretches linearly; nearest sampling it does inside the blit.
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        if (SDL_GetTextureScaleMode(t->second, &mode) != 0 || mode != SDL_ScaleModeLinear) return false;
        const Image& img = px->second;
        // The texels are read straight from the image's memory below, so the rectangle must lie
        // wholly inside it.
        if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > img.width || src.y + src.h > img.height)
            return false;
        ScaledPlace place{};
        place.lastAsked = scaledFrame_;
        // A picture with copies at other sizes (one growing frame by frame) gets a room a little
        // larger than its copy, so that its copies take over each other's rooms instead of
        // filling the pages.
        bool resized = false;
        for (auto it = scaled_.lower_bound({tex, src.x, src.y, src.w, src.h, 0, 0});
             it != scaled_.end() && it->first.tex == tex && it->first.sx == src.x && it->first.sy == src.y &&
             it->first.sw == src.w && it->first.sh == src.h && !resized;
             ++it)
            resized = true;
        // Rounds up to a multiple of the step. With a step of 32, a width of 70 would become (70 +
        // 31) / 32 * 32 = 96; with a step of 1 it stays 70.
        const int step = resized ? kScaledRoomStep : 1;
        place.slotW = std::min(kScaledPageSize, (w + step - 1) / step * step);
        place.slotH = std::min(kScaledPageSize, (h + step - 1) / step * step);
        place.texW = place.texH = kScaledPageSize;
        // Large copies get a texture of exactly their size instead of using up a page.
        if (static_cast<long>(w) * h >= kOwnTextureTexels) {
            SDL_Texture* own = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!own) return false;
            SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(own, SDL_ScaleModeLinear);
            place.page = nextHandle_++;
            if (nextHandle_ == 0) nextHandle_ = 1;
            textures_[place.page] = own;
            // The zero slot is the mark eraseScaled goes by to destroy this texture, and keeps
            // reuseStaleRoom away from it.
            place.x = place.y = place.slotW = place.slotH = 0;
            place.texW = w;
            place.texH = h;
        } else if (!reuseStaleRoom(w, h, place) && !placeScaled(place.slotW, place.slotH, place.page, place.x, place.y)) {
            // The page is not emptied here: quads of this frame may already point into it.
            // beginScaledFrame does it between frames.
            scaledFull_ = true;
            return false;
        }
        if (w == src.w && h == src.h) {  // the texels as they are
            const SDL_Rect at{place.x, place.y, w, h};
            // The pitch is the whole image's, so that each row starts one image row below the
            // last. SdlCopyCuts::moveQuad asks for its copies at this size.
            SDL_UpdateTexture(textures_[place.page], &at, img.at(src.x, src.y), img.width * 4);
            found = scaled_.emplace(key, place).first;
            dirty_ = true;
            out = {found->second.page, found->second.x, found->second.y, found->second.texW, found->second.texH};
            return true;
        }
        // The renderer's own stretch, from the same texels, into a surface of the copy's size.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels.data()), img.width, img.height,
                                                               32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect sr{src.x, src.y, src.w, src.h};
        // The first surface only borrows the image's memory, so freeing it below leaves pixels_
        // intact. If either surface is null, the stretch is not tried.
        const bool made = from && to && SDL_SoftStretchLinear(from, &sr, to, nullptr) == 0;
        if (made) {
            const SDL_Rect at{place.x, place.y, w, h};
            SDL_UpdateTexture(textures_[place.page], &at, to->pixels, to->pitch);
        }
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        found = scaled_.emplace(key, place).first;
        dirty_ = true;
        // The entry went in before this test so that eraseScaled can find and destroy a texture
        // made just for it.
        if (!made) {
            eraseScaled(found);
            return false;
        }
    }
    // Keeps the copy out of reach of reuseStaleRoom and of the sweep of old textures.
    found->second.lastAsked = scaledFrame_;
    out = {found->second.page, found->second.x, found->second.y, found->second.texW, found->second.texH};
    return true;
}

// Keys sort by handle first, so the parts of one texture stand together, and INT_MIN in the other
// fields finds the first of them.
void SdlRenderBackend::forgetParts(TextureHandle handle) {
    auto it = parts_.lower_bound({handle, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    while (it != parts_.end() && std::get<0>(it->first) == handle) {
        SDL_DestroyTexture(it->second);
        it = parts_.erase(it);
    }
}

void SdlRenderBackend::updateTextureRect(TextureHandle tex, int x, int y, const Image& image) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || image.empty()) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    // A rectangle reaching past any edge is refused whole, not clipped.
    if (x < 0 || y < 0 || x + image.width > w || y + image.height > h) return;
    const SDL_Rect r{x, y, image.width, image.height};
    SDL_UpdateTexture(it->second, &r, image.pixels.data(), image.width * 4);
    auto px = pixels_.find(tex);
    // The kept texels are patched as well, or parts and copies cut later would show the old
    // picture.
    if (px != pixels_.end()) {
        for (int row = 0; row < image.height; ++row)
            std::memcpy(px->second.at(x, y + row), image.at(0, row), static_cast<size_t>(image.width) * 4);
        forgetParts(tex);
        // Only the copies made from texels that changed (a texel of margin): the other pictures
        // on a shared page keep theirs.
        for (auto s = scaled_.begin(); s != scaled_.end();) {
            // For a copy of texels 10 to 29 (sx 10, sw 20), a change to texel 9 or 30 still
            // counts, one to 8 or 31 does not.
            const ScaledKey& k = s->first;
            const bool touched = k.tex == tex && k.sx - 1 < x + image.width && x < k.sx + k.sw + 1 &&
                                 k.sy - 1 < y + image.height && y < k.sy + k.sh + 1;
            s = touched ? eraseScaled(s) : std::next(s);
        }
    }
    dirty_ = true;
}

// A part takes its filter from the texture when it is made, and scaled copies are made just for
// linear filtering, so neither outlives a change of filter.
void SdlRenderBackend::setTextureFilter(TextureHandle tex, TextureFilter filter) {
    auto it = textures_.find(tex);
    if (it == textures_.end()) return;
    SDL_SetTextureScaleMode(it->second, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    forgetParts(tex);
    forgetScaled(tex);
    dirty_ = true;
}

// SDL takes the blend mode from the texture for textured triangles and from the renderer for plain
// ones. It is set anew for each batch, as batches sharing a texture may blend differently.
bool SdlRenderBackend::applyBlend(SDL_Texture* tex, BlendFunc blend) {
    // Renderers that cannot do a custom mode (the software one) refuse it; the batch is skipped.
    SDL_BlendMode mode = sdlBlendMode(blend);
    if (tex) return SDL_SetTextureBlendMode(tex, mode) == 0;
    return SDL_SetRenderDrawBlendMode(renderer_, mode) == 0;
}

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
              "the engine's vertex is handed to SDL as it is");

// Batches are drawn in list order, later ones over earlier. One with no indices, a range past the
// index list, an unknown texture or a refused blend mode is left out and the rest still drawn.
void SdlRenderBackend::draw(const DrawList& list, Color4B clear) {
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    for (const DrawBatch& b : list.batches) {
        if (b.indexCount == 0 || b.firstIndex + b.indexCount > list.indices.size()) continue;
        SDL_Texture* tex = nullptr;
        if (b.texture) {
            auto it = textures_.find(b.texture);
            if (it == textures_.end()) continue;
            tex = it->second;
        }
        if (!applyBlend(tex, b.blend)) continue;
        drawBatch(list, b, tex, b.texture);
    }
}

namespace {
// A quad's six indices as SDL's software renderer reads them: an upright rectangle of one
// colour is a copy of the texels from `src` (negative sides: mirrored) to the pixels of `dst`.
bool softwareCopy(const Vertex* v, const int* idx, int texW, int texH, SDL_Rect& src, SDL_Rect& dst) {
    // Gathers the distinct corners: 0, 1, 2, 0, 2, 3 gives 0, 1, 2, 3. A fifth one, or fewer than
    // four, means the six indices are no quad.
    int corner[4], n = 0;
    for (int k = 0; k < 6; ++k)
        if (std::find(corner, corner + n, idx[k]) == corner + n) {
            if (n == 4) return false;
            corner[n++] = idx[k];
        }
    if (n != 4) return false;
    const Vertex* a = &v[corner[0]];
    const Vertex* b = a;
    for (int k : corner) {
        const Vertex& p = v[k];
        if (!(p.color == a->color)) return false;
        if (p.x <= a->x && p.y <= a->y) a = &p;
        if (p.x >= b->x && p.y >= b->y) b = &p;
    }
    // Each corner must share an x and a y with a or b, which rules out turned and slanted quads.
    for (int k : corner) {
        const Vertex& p = v[k];
        if ((p.x != a->x && p.x != b->x) || (p.y != a->y && p.y != b->y)) return false;
    }
    // Cut towards zero, as the renderer does. On a texture 64 wide, u going from 1 at the left to
    // 0.5 at the right gives src.x 64 and src.w 32 - 64 = -32: mirrored.
    src.x = static_cast<int>(a->u * static_cast<float>(texW));
    src.y = static_cast<int>(a->v * static_cast<float>(texH));
    src.w = static_cast<int>(b->u * static_cast<float>(texW) - static_cast<float>(src.x));
    src.h = static_cast<int>(b->v * static_cast<float>(texH) - static_cast<float>(src.y));
    dst = {static_cast<int>(a->x), static_cast<int>(a->y), static_cast<int>(b->x - a->x), static_cast<int>(b->y - a->y)};
    return true;
}
}  // namespace

// With the software renderer, quads mirrored at their own size that show just part of a texture
// are drawn from a texture holding that part alone, since the renderer draws such a copy
// differently from a whole texture. Everything else goes out in runs as long as possible.
void SdlRenderBackend::drawBatch(const DrawList& list, const DrawBatch& b, SDL_Texture* tex, TextureHandle handle) {
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
    const int vertexCount = static_cast<int>(list.vertices.size());
    // SDL checks every index against the count and copies only the vertices indexed.
    auto geometry = [&](SDL_Texture* t, const SDL_Vertex* verts, int count, const int* idx, uint32_t n) {
        // Happens when two mirrored quads follow each other, or one opens or closes the batch.
        if (!n) return;
        int w = 0, h = 0;
        if (software_ && t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 &&
            triangles_.prepare(reinterpret_cast<const Vertex*>(verts), count, idx, static_cast<int>(n), w, h)) {
            // When prepare succeeds, its own vertices and indices stand in for the ones passed; an
            // empty result means there is nothing to draw.
            const auto& v = triangles_.vertices();
            const auto& i = triangles_.indices();
            if (!i.empty())
                SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(v.data()), static_cast<int>(v.size()),
                                   i.data(), static_cast<int>(i.size()));
            return;
        }
        SDL_RenderGeometry(renderer_, t, verts, count, idx, static_cast<int>(n));
    };
    const int* idx = list.indices.data() + b.firstIndex;
    // Without a texture there is nothing to mirror, and a count that is no multiple of 6 cannot be
    // read as quads.
    if (!software_ || !tex || b.indexCount % 6) return geometry(tex, vertices, vertexCount, idx, b.indexCount);
    int texW = 0, texH = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    // The first index not drawn yet. With three quads and the middle one mirrored, indices 0 to 5
    // go out, then the quad, then 12 to 17, which keeps the drawing order.
    uint32_t from = 0;
    for (uint32_t q = 0; q < b.indexCount; q += 6) {
        SDL_Rect src, dst;
        if (!softwareCopy(list.vertices.data(), idx + q, texW, texH, src, dst) || (src.w > 0 && src.h > 0)) continue;
        if (std::abs(src.w) != dst.w || std::abs(src.h) != dst.h) continue;  // scaled: drawn alike
        SDL_Rect part = src;
        // Turns a mirrored side into the same texels read forwards: x 64 with w -32 becomes x 32
        // with w 32.
        if (part.w < 0) part.x -= (part.w = -part.w);
        if (part.h < 0) part.y -= (part.h = -part.h);
        // The part is the whole texture already, so the quad can stay in the run.
        if (part.x == 0 && part.y == 0 && part.w == texW && part.h == texH) continue;
        SDL_Texture* alone = partTexture(handle, tex, part);
        // Without a texture for the part, the quad stays in the run and is drawn from the full
        // one.
        if (!alone) continue;
        geometry(tex, vertices, vertexCount, idx + from, q - from);
        // The same quad on the part's own texture: its corners at texel 0 or the part's side.
        int corner[4], n = 0, local[6];
        SDL_Vertex quad[4];
        for (int k = 0; k < 6; ++k) {
            const int i = idx[q + k];
            int j = 0;
            while (j < n && corner[j] != i) ++j;
            if (j == n) {
                SDL_Vertex v = vertices[i];
                // Cut to a whole texel first, then measured from the part's corner. With a part at
                // 32, 32 wide, in a texture of 64, u 1 gives (64 - 32) / 32 = 1 and u 0.5 gives 0,
                // so the quad stays mirrored.
                v.tex_coord.x = static_cast<float>(static_cast<int>(v.tex_coord.x * static_cast<float>(texW)) - part.x) / static_cast<float>(part.w);
                v.tex_coord.y = static_cast<float>(static_cast<int>(v.tex_coord.y * static_cast<float>(texH)) - part.y) / static_cast<float>(part.h);
                quad[n] = v;
                corner[n++] = i;
            }
            local[k] = j;
        }
        // The part's texture still has the mode it was made with or last drawn with. The same mode
        // has already been accepted for the full texture.
        applyBlend(alone, b.blend);
        geometry(alone, quad, 4, local, 6);
        from = q + 6;
    }
    geometry(tex, vertices, vertexCount, idx + from, b.indexCount - from);
}

// Cut once and then kept in parts_, which owns it: callers must not destroy it. Returns null if
// there are no kept texels, the part reaches outside them or SDL fails.
SDL_Texture* SdlRenderBackend::partTexture(TextureHandle handle, SDL_Texture* tex, const SDL_Rect& part) {
    const auto key = std::make_tuple(handle, part.x, part.y, part.w, part.h);
    if (auto it = parts_.find(key); it != parts_.end()) return it->second;
    auto px = pixels_.find(handle);
    if (px == pixels_.end() || part.x < 0 || part.y < 0 || part.x + part.w > px->second.width ||
        part.y + part.h > px->second.height)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
    if (!t) return nullptr;
    // Starts at the part's first texel and steps by the full image's rows.
    SDL_UpdateTexture(t, nullptr, px->second.at(part.x, part.y), px->second.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex, &mode);
    SDL_SetTextureScaleMode(t, mode);
    parts_[key] = t;
    return t;
}

namespace {
// Compared field by field. A NaN equals nothing, itself included, so a list holding one counts as
// changed and is drawn.
bool sameVertices(const PodArray<Vertex>& a, const PodArray<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Vertex &p = a[i], &q = b[i];
        if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || !(p.color == q.color)) return false;
    }
    return true;
}

// These four fields are all that draw() and drawBatch() read of a batch.
bool sameBatches(const std::vector<DrawBatch>& a, const std::vector<DrawBatch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].texture != b[i].texture || !(a[i].blend == b[i].blend) || a[i].firstIndex != b[i].firstIndex ||
            a[i].indexCount != b[i].indexCount)
            return false;
    }
    return true;
}
}  // namespace

// Skips both drawing and presenting when the frame would come out the same. The cheap tests stand
// first and the vertices last. It needs keepLastFrame_, as otherwise there is no list to compare
// with.
void SdlRenderBackend::render(const DrawList& list, Color4B clear) {
    if (skipUnchanged_ && keepLastFrame_ && hasFrame_ && !dirty_ && clear == lastClear_ &&
        list.indices == lastList_.indices && sameBatches(list.batches, lastList_.batches) &&
        sameVertices(list.vertices, lastList_.vertices))
        return;
    dirty_ = false;
    draw(list, clear);
    if (keepLastFrame_) {
        // What draw() needs again: not the occlusion pass's items.
        lastList_.vertices = list.vertices;
        lastList_.indices = list.indices;
        lastList_.batches = list.batches;
        lastClear_ = clear;
    }
    hasFrame_ = true;
    SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::readPixels(Image& out) {
    // After a present, SDL no longer vouches for what the back buffer holds, so the kept frame is
    // drawn again before reading. Without a kept list, the target is read as it is.
    if (keepLastFrame_ && hasFrame_) draw(lastList_, lastClear_);
    int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0) {
        Log::warn("render", std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

// In pixels of the output, not window units. Stays 0 if SDL cannot tell, which makes readPixels
// give up.
int SdlRenderBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

}  // namespace engine
