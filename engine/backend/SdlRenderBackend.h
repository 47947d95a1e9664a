// The render backend on an SDL_Renderer: a window's renderer or a software one on a surface.
#pragma once

#include <SDL.h>

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/backend/SdlCopyCuts.h"
#include "engine/backend/SoftwareTriangles.h"
#include "engine/render/DrawList.h"

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    // Takes ownership of the renderer, and of the surface and window when given.
    // keepLastFrame: remember the last draw list so readPixels can redraw it (a window's
    // back buffer is undefined after it is shown).
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, bool keepLastFrame);
    ~SdlRenderBackend() override;

    TextureHandle createTexture(const Image& image) override;
    // Cleared a band at a time on the device: a whole texture of zeros in memory would cost as
    // much as the texture (the software renderer, which keeps a copy of its own, takes it whole).
    TextureHandle createBlankTexture(int w, int h) override;
    void updateTexture(TextureHandle tex, const Image& image) override;
    void destroyTexture(TextureHandle tex) override;
    void setTextureFilter(TextureHandle tex, TextureFilter filter) override;
    void updateTextureRect(TextureHandle tex, int x, int y, const Image& image) override;
    void render(const DrawList& list, Color4B clear) override;
    bool readPixels(Image& out) override;
    bool cutsQuadsExactly() const override { return !software_; }
    // The software renderer copies upright quads texel for pixel where they are not scaled.
    const CopyCuts* copyCuts() const override { return software_ ? &copyCuts_ : nullptr; }
    bool prefersSharedPages() const override { return true; }
    int width() const override;
    int height() const override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // On a window: a frame identical to the one on screen (same triangles, no texture
    // changed since) is not drawn or shown again, which keeps a still scene nearly free.
    void setSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    // The picture on screen was lost (window exposed): the next frame is drawn in any case.
    void invalidate() { dirty_ = true; }

    // Software renderer: scaled copies kept stretched on pages of their own (what
    // SdlCopyCuts hands the occlusion pass). A frame's cull begins; then a copy of texels
    // `src` of `tex` stretched to w x h, made if it was asked for the frame before too.
    void beginScaledFrame();
    bool scaledCopy(TextureHandle tex, const CopyRect& src, int w, int h, ScaledCopy& out);

private:
    void draw(const DrawList& list, Color4B clear);
    bool applyBlend(SDL_Texture* tex, BlendFunc blend);
    // The software renderer draws a mirrored, unscaled copy of part of a texture (a picture on
    // a page) a little differently from one of a whole texture: such quads are drawn from a
    // texture of that part alone. Returns where the batch's quads at `from` on stop being
    // ordinary, drawing the mirrored quads it passes.
    void drawBatch(const DrawList& list, const DrawBatch& b, SDL_Texture* tex, TextureHandle handle);
    SDL_Texture* partTexture(TextureHandle handle, SDL_Texture* tex, const SDL_Rect& part);
    void forgetParts(TextureHandle handle);
    // Empties the page of copies whose copies the last frame used least (by area), keeping
    // the pages of copies asked frame after frame (the cockpit's) as they are.
    void emptyLeastUsedPage();
    // Finds room for a w x h copy on a page of scaled copies (a new page if need be).
    bool placeScaled(int w, int h, TextureHandle& page, int& x, int& y);
    void forgetScaled(TextureHandle source);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SDL_Window* window_;
    bool keepLastFrame_;
    std::unordered_map<TextureHandle, SDL_Texture*> textures_;
    // Software renderer only: each texture's pixels (to make part textures from), and the
    // part textures made, by texture and part (x, y, w, h in texels).
    std::unordered_map<TextureHandle, Image> pixels_;
    std::map<std::tuple<TextureHandle, int, int, int, int>, SDL_Texture*> parts_;
    TextureHandle nextHandle_ = 1;
    DrawList lastList_;
    Color4B lastClear_{0, 0, 0, 255};
    bool hasFrame_ = false;
    bool skipUnchanged_ = false;
    bool dirty_ = true;
    bool software_ = true;  // SDL's software renderer
    SdlCopyCuts copyCuts_{this};
    SoftwareTriangles triangles_;  // textured triangles reordered or split where SDL would overflow

    struct ScaledKey {
        TextureHandle tex;
        int sx, sy, sw, sh;  // texels copied
        int w, h;            // pixels they are stretched to
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct ScaledPlace {
        TextureHandle page;
        int x, y;                  // texels on the page
        int slotW = 0, slotH = 0;  // the room it has there (a reused room may be larger; 0: a texture of its own)
        int texW = 0, texH = 0;    // texels of the texture it is on
        unsigned long lastAsked = 0;  // the frame it was last asked for
    };
    struct ScaledPage {
        TextureHandle handle;
        int shelfX = 0, shelfY = 0, shelfH = 0;  // texels: where the next copy goes, and its row's height
    };
    // The smallest room of a copy asked neither this frame nor the last that holds w x h (and
    // is not much larger than the room `place` asks for), taken over (its copy forgotten);
    // false if there is none.
    bool reuseStaleRoom(int w, int h, ScaledPlace& place);
    static constexpr int kScaledPageSize = 2048;  // texels a side
    static constexpr int kScaledRoomStep = 32;    // rooms on the pages are multiples of this
    // Copies this large (the cockpit's big pictures on a wide screen) get textures of their
    // own, which emptying the pages leaves alone; one not asked for this many frames goes.
    static constexpr long kOwnTextureTexels = kScaledPageSize * kScaledPageSize / 8;
    static constexpr unsigned long kOwnTextureFrames = 120;
    // Forgets a copy (its own texture with it).
    std::map<ScaledKey, ScaledPlace>::iterator eraseScaled(std::map<ScaledKey, ScaledPlace>::iterator it);
    static constexpr size_t kMaxScaledPages = 2;  // then the pages are emptied and filled afresh
    std::map<ScaledKey, ScaledPlace> scaled_;
    std::vector<ScaledKey> askedBefore_, asked_;  // copies asked for the frame before (sorted), and this one
    std::vector<ScaledPage> scaledPages_;
    bool scaledFull_ = false;  // a copy found no room: empty a page when the next frame begins
    unsigned long scaledFrame_ = 0;  // frames begun
    static constexpr int kFramesBetweenEmptying = 60;
    int framesSinceEmptied_ = kFramesBetweenEmptying;
};

}  // namespace engine
