// Drawing a frame's draw list through SDL_RenderGeometry, batch by batch.
#include "engine/backend/SdlRenderBackend.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"

namespace engine {
namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        default: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
}

SDL_BlendMode sdlBlendMode(BlendFunc b) {
    if (b == BlendFunc::ALPHA) return SDL_BLENDMODE_BLEND;
    if (b == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
    SDL_BlendFactor src = sdlFactor(b.src), dst = sdlFactor(b.dst);
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window,
                                   bool keepLastFrame)
    : renderer_(renderer), surface_(surface), window_(window), keepLastFrame_(keepLastFrame) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [h, t] : textures_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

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
    if (nextHandle_ == 0) nextHandle_ = 1;
    textures_[h] = t;
    return h;
}

void SdlRenderBackend::updateTexture(TextureHandle tex, const Image& image) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || image.empty()) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (w != image.width || h != image.height) return;
    SDL_UpdateTexture(it->second, nullptr, image.pixels.data(), image.width * 4);
    dirty_ = true;
}

void SdlRenderBackend::destroyTexture(TextureHandle tex) {
    auto it = textures_.find(tex);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRenderBackend::updateTextureRect(TextureHandle tex, int x, int y, const Image& image) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || image.empty()) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (x < 0 || y < 0 || x + image.width > w || y + image.height > h) return;
    const SDL_Rect r{x, y, image.width, image.height};
    SDL_UpdateTexture(it->second, &r, image.pixels.data(), image.width * 4);
    dirty_ = true;
}

void SdlRenderBackend::setTextureFilter(TextureHandle tex, TextureFilter filter) {
    auto it = textures_.find(tex);
    if (it == textures_.end()) return;
    SDL_SetTextureScaleMode(it->second, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    dirty_ = true;
}

bool SdlRenderBackend::applyBlend(SDL_Texture* tex, BlendFunc blend) {
    // Renderers that cannot do a custom mode (the software one) refuse it; the batch is skipped.
    SDL_BlendMode mode = sdlBlendMode(blend);
    if (tex) return SDL_SetTextureBlendMode(tex, mode) == 0;
    return SDL_SetRenderDrawBlendMode(renderer_, mode) == 0;
}

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
              "the engine's vertex is handed to SDL as it is");

void SdlRenderBackend::draw(const DrawList& list, Color4B clear) {
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
    const int vertexCount = static_cast<int>(list.vertices.size());
    for (const DrawBatch& b : list.batches) {
        if (b.indexCount == 0 || b.firstIndex + b.indexCount > list.indices.size()) continue;
        SDL_Texture* tex = nullptr;
        if (b.texture) {
            auto it = textures_.find(b.texture);
            if (it == textures_.end()) continue;
            tex = it->second;
        }
        if (!applyBlend(tex, b.blend)) continue;
        // SDL checks every index against the count and copies only the vertices indexed.
        SDL_RenderGeometry(renderer_, tex, vertices, vertexCount, list.indices.data() + b.firstIndex,
                           static_cast<int>(b.indexCount));
    }
}

namespace {
bool sameVertices(const PodArray<Vertex>& a, const PodArray<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Vertex &p = a[i], &q = b[i];
        if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || !(p.color == q.color)) return false;
    }
    return true;
}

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
