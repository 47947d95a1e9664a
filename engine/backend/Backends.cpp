// The factories of the SDL backends: window, off-screen and benchmark renderers, the clock, shutdown.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/backend/Backend.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens SDL windows and renderers, hands them to the wrapper objects the engine works with, and
// provides the clock and the final shutdown. The factories acquire their SDL objects in steps;
// when a later step fails, they release the window, renderer or surface already made and return
// null. This helper adds SDL's own error text to the message, so call it before any cleanup that
// could change that text. The message is logged even when the caller passes no error string.
void setError(std::string* error, const std::string& what) {
    std::string msg = what + ": " + SDL_GetError();
    if (error) *error = msg;
    Log::error("backend", msg);
}

void setWindowIcon(SDL_Window* window, const std::string& iconPath) {
    if (iconPath.empty()) return;
    Image icon;
    if (!loadImageFile(iconPath, icon)) {
        Log::warnOnce("icon:" + iconPath, "backend", "cannot load the window icon \"" + iconPath + "\"");
        return;
    }
    // The surface borrows the pixels of icon, with rows of width * 4 bytes (128 for an icon 32
    // wide), so icon must outlive it. SDL_SetWindowIcon makes its own copy, which is why both can
    // go when this function returns.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                        icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

}  // namespace

std::unique_ptr<AppWindow> createWindow(const WindowConfig& config, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        setError(error, "cannot start the video system");
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // With high DPI allowed, the drawable area can have more pixels than the window size asked
    // for.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          config.width, config.height, flags);
    if (!window) {
        setError(error, "cannot open a window");
        return nullptr;
    }
    setWindowIcon(window, config.iconPath);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // The reason must be read here, before the second attempt can overwrite SDL's error text.
        Log::warn("backend", std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        setError(error, "cannot create a renderer");
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) Log::info("backend", std::string("renderer: ") + info.name);
    return std::make_unique<SdlWindow>(window, renderer);
}

std::unique_ptr<RenderBackend> createOffscreenRenderer(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        setError(nullptr, "cannot create an off-screen surface");
        return nullptr;
    }
    // The renderer draws straight into the surface's pixels, so the surface has to live as long as
    // the renderer and is passed on together with it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        setError(nullptr, "cannot create the software renderer");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, surface, nullptr, false);
}

std::unique_ptr<RenderBackend> createBenchRenderer(const std::string& kind, int width, int height,
                                                   std::string* error) {
    if (kind == "software") {
        auto r = createOffscreenRenderer(width, height);
        // createOffscreenRenderer logs SDL's reason but does not return it, and says nothing for a
        // size of zero or less, so the caller gets a general message here.
        if (!r && error) *error = "cannot create the software renderer";
        return r;
    }
    if (kind != "opengl") {
        if (error) *error = "unknown renderer \"" + kind + "\" (software or opengl)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setError(error, "the opengl renderer needs a display");
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) {
        setError(error, "cannot open a hidden OpenGL window");
        return nullptr;
    }
    // No vsync flag here, unlike in createWindow, so that presenting is not tied to the display's
    // refresh rate.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    // The driver hint is a preference and SDL may choose another renderer, so the name is compared
    // too. The order of the tests matters: info is filled in once SDL_GetRendererInfo has
    // succeeded.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
        setError(error, "no OpenGL renderer");
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, nullptr, window, true);
}

double monotonicSeconds() {
    static const double kFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Both values are doubles before the division, which keeps the fraction: 2,500,000 ticks at
    // 1,000,000 per second give 2.5. The starting point is arbitrary, so use differences between
    // two calls.
    return static_cast<double>(SDL_GetPerformanceCounter()) / kFrequency;
}

void shutdownBackends() {
    // Fonts are closed while their library is still up, and SDL itself goes last because the
    // others build on it. The cache's destructor calls shutdown again at exit, which then finds no
    // fonts and does nothing. Destroy windows and audio engines before this call, as their cleanup
    // still needs SDL.
    FontCache::instance().shutdown();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine
