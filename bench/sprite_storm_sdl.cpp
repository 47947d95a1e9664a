// The reference for sprite_storm: the same sprites, motion and picture written by hand on
// SDL alone (one vertex array rebuilt every frame, one SDL_RenderGeometry call), with the
// same options and the same last line (mean milliseconds a frame).
//   sprite_storm_sdl --renderer software|opengl --sprites N --frames F --size WxH --filter nearest|linear
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Times how long it takes to move and draw many textured sprites with plain SDL. main() reads the
// options, opens a software or OpenGL renderer, paints one 64 x 64 texture and scatters the
// sprites from a fixed seed. Every frame then moves the sprites, turns them into four vertices and
// six indices apiece, and sends the whole batch in one draw call. Plain holds a sprite's centre,
// with y counted upwards from the bottom edge, and its rotation in degrees.
struct Plain {
    float x, y, rotation;
};
}  // namespace

int main(int argc, char** argv) {
    std::string kind = "software", filter = "nearest";
    int sprites = 1000, frames = 300, w = 1136, h = 640;
    // Options are read as name and value pairs, so a lone last argument is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--renderer") kind = v;
        else if (a == "--sprites") sprites = std::atoi(v.c_str());
        else if (a == "--frames") frames = std::atoi(v.c_str());
        else if (a == "--filter") filter = v;
        else if (a == "--size" && std::sscanf(v.c_str(), "%dx%d", &w, &h) == 2) {}
        else {
            std::fprintf(stderr, "usage: sprite_storm_sdl --renderer software|opengl --sprites N --frames F "
                                 "--size WxH --filter nearest|linear\n");
            return 2;
        }
    }
    // Text that is not a number becomes 0 in atoi, so "--frames abc" is refused here. At least one
    // frame is needed because the total is divided by frames at the end.
    if (sprites < 0 || frames <= 0 || w < 16 || h < 16 || (filter != "nearest" && filter != "linear") ||
        (kind != "software" && kind != "opengl")) {
        std::fprintf(stderr, "sprite_storm_sdl: bad arguments\n");
        return 2;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (kind == "software") {
        // The software renderer draws into this surface, so this path needs no window or display.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "sprite_storm_sdl: no display: %s\n", SDL_GetError());
            return 1;
        }
        // The hint must be set before SDL_CreateRenderer, which reads it when choosing a driver.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    // Also reached when the surface or window could not be made, since renderer is then null.
    if (!renderer) {
        std::fprintf(stderr, "sprite_storm_sdl: no %s renderer: %s\n", kind.c_str(), SDL_GetError());
        return 1;
    }
    // The round, shaded 64 x 64 picture of sprite_storm.
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[(y * 64 + x) * 4];
            int dx = x - 32, dy = y - 32;
            p[0] = static_cast<uint8_t>(128 + x * 2);
            p[1] = static_cast<uint8_t>(128 + y * 2);
            p[2] = 200;
            // Opaque strictly inside radius 30, transparent outside: dx 29, dy 0 gives 841 < 900
            // and is drawn, dx 30 gives 900 and is not.
            p[3] = dx * dx + dy * dy < 30 * 30 ? 255 : 0;
        }
    // RGBA32 means the bytes lie in the order R, G, B, A on any platform, which is how p[0] to
    // p[3] were filled.
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_UpdateTexture(tex, nullptr, px.data(), 64 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, filter == "linear" ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

    std::vector<Plain> all(static_cast<size_t>(sprites));
    // A fixed seed places the sprites identically on every run, so timings can be compared.
    unsigned seed = 12345;
    // The unsigned product wraps by design. The low 8 bits are dropped because they repeat after
    // very short periods in this kind of generator.
    auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (auto& s : all) {
        s.x = static_cast<float>(rnd() % w);
        s.y = static_cast<float>(rnd() % h);
        s.rotation = 0;
    }
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    constexpr float kHalf = 32, kDegToRad = 3.14159265f / 180.0f;
    double total = 0;
    for (int f = 0; f < frames; ++f) {
        // The timed span covers motion, vertex building, drawing and presenting.
        const Uint64 t0 = SDL_GetPerformanceCounter();
        // clear() keeps the capacity, so later frames refill the same memory.
        verts.clear();
        idx.clear();
        for (size_t i = 0; i < all.size(); ++i) {
            Plain& s = all[i];
            // Speeds are 1.5, 2.5 or 3.5 pixels a frame. fmod wraps at the right edge: with w
            // 1136, x 1135 + 1.5 becomes 0.5.
            s.x = std::fmod(s.x + 1.5f + static_cast<float>(i % 3), static_cast<float>(w));
            s.rotation += 2;
            // The casts wrap modulo 256, so colours cycle: f + i = 300 gives 44.
            const SDL_Color col{static_cast<Uint8>(f + i), static_cast<Uint8>(255 - f), 200, 255};
            // The negated angle makes positive rotation clockwise in y-up coordinates.
            const float c = std::cos(-s.rotation * kDegToRad), sn = std::sin(-s.rotation * kDegToRad);
            const float cx[4] = {-kHalf, kHalf, kHalf, -kHalf}, cy[4] = {-kHalf, -kHalf, kHalf, kHalf};
            // Corners 0 and 1 are the lower ones in y-up coordinates, so they take v = 1, the
            // bottom row of the picture.
            const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            const int base = static_cast<int>(verts.size());
            // The height minus y turns y-up into SDL's y-down. An unrotated sprite at (100, 50)
            // with h 640 has corner 0 at (68, 622).
            for (int k = 0; k < 4; ++k)
                verts.push_back({{s.x + c * cx[k] - sn * cy[k], static_cast<float>(h) - (s.y + sn * cx[k] + c * cy[k])},
                                 col,
                                 {u[k], v[k]}});
            // Two triangles share the diagonal from corner 3 to corner 1. The third sprite has
            // base 8 and uses vertices 8 to 11.
            for (int k : {3, 2, 1, 3, 1, 0}) idx.push_back(base + k);
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
        // SDL may hold draw commands back until the present, so it has to lie inside the timed
        // span.
        SDL_RenderPresent(renderer);
        total += static_cast<double>(SDL_GetPerformanceCounter() - t0) / freq;
    }
    std::printf("renderer %s, %d sprites, %d frames, %dx%d, filter %s\n", kind.c_str(), sprites, frames, w, h,
                filter.c_str());
    // The texture goes before its renderer, and the renderer before the surface or window it draws
    // to.
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    // Seconds become milliseconds a frame: 0.6 s over 300 frames prints 2.000.
    std::printf("%.3f\n", total / frames * 1000.0);
    return 0;
}
