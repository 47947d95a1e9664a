// Draws N moving, rotating, tinted 64 x 64 sprites for F frames through the real renderer,
// off-screen, and prints the mean milliseconds a frame as its last line.
//   sprite_storm --renderer software|opengl --sprites N --frames F --size WxH [--filter linear|nearest]
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

// Reads the options, sets up renderer, director and sprites, then times the frames. Returns 2 for
// bad arguments, 1 if the renderer cannot be made and 0 on success.
int main(int argc, char** argv) {
    std::string kind = "software", filter = "linear";
    int sprites = 1000, frames = 300, w = 1136, h = 640;
    // Options are read in pairs, so a last word without a partner is not looked at.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--renderer") kind = v;
        else if (a == "--sprites") sprites = std::atoi(v.c_str());
        else if (a == "--frames") frames = std::atoi(v.c_str());
        else if (a == "--filter" && (v == "linear" || v == "nearest")) filter = v;
        else if (a == "--size" && std::sscanf(v.c_str(), "%dx%d", &w, &h) == 2) {}
        else {
            std::fprintf(stderr, "usage: sprite_storm --renderer software|opengl --sprites N --frames F --size WxH "
                                 "[--filter linear|nearest]\n");
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so such a frame count stops here, before it could
    // become the divisor of the mean. Zero sprites are allowed and time an empty scene.
    if (sprites < 0 || frames <= 0 || w < 16 || h < 16) {
        std::fprintf(stderr, "sprite_storm: bad numbers\n");
        return 2;
    }
    Log::setPrintLevel(LogLevel::Error);
    std::string error;
    auto renderer = createBenchRenderer(kind, w, h, &error);
    if (!renderer) {
        std::fprintf(stderr, "sprite_storm: no %s renderer: %s\n", kind.c_str(), error.c_str());
        return 1;
    }
    auto& d = Director::getInstance();
    d.setFrameSize(static_cast<float>(w), static_cast<float>(h));
    d.setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h), ResolutionPolicy::FixedWidth);
    d.setRenderBackend(renderer.get());
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    // A round, shaded 64 x 64 picture.
    Image img;
    img.width = img.height = 64;
    img.pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.at(x, y);
            int dx = x - 32, dy = y - 32;
            // Inside a radius of 30 around (32, 32); a pixel exactly 30 away, such as (32, 2), is
            // already transparent.
            bool in = dx * dx + dy * dy < 30 * 30;
            // The largest value is 128 + 63 * 2 = 254, so the shading never wraps.
            p[0] = static_cast<uint8_t>(128 + x * 2);
            p[1] = static_cast<uint8_t>(128 + y * 2);
            p[2] = 200;
            p[3] = in ? 255 : 0;
        }
    Texture* tex = Texture::createWithImage(std::move(img), "storm");
    tex->setFilter(filter == "nearest" ? TextureFilter::Nearest : TextureFilter::Linear);
    std::vector<Sprite*> all;
    // A fixed seed places the sprites alike in every run of the same size, so renderers can be
    // compared. The shift drops the low bits, which repeat soonest in this kind of generator.
    unsigned seed = 12345;
    auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(static_cast<float>(rnd() % w), static_cast<float>(rnd() % h));
        scene->addChild(s);
        all.push_back(s);
    }
    double total = 0;
    for (int f = 0; f < frames; ++f) {
        // The timed part covers moving the sprites as well as the step and the drawing.
        double t0 = monotonicSeconds();
        for (size_t i = 0; i < all.size(); ++i) {
            Sprite* s = all[i];
            Vec2 p = s->getPosition();
            // Sprites move 1.5, 2.5 or 3.5 a frame, depending on their index, and re-enter at the
            // left: at width 1136, 1135 + 1.5 becomes 0.5.
            s->setPosition(std::fmod(p.x + 1.5f + (i % 3), static_cast<float>(w)), p.y);
            s->setRotation(s->getRotation() + 2);
            s->setColor(Color3B(static_cast<uint8_t>(f + i), static_cast<uint8_t>(255 - f), 200));
        }
        d.step(1.0f / 60.0f);
        d.drawScene();
        total += monotonicSeconds() - t0;
    }
    std::printf("renderer %s, %d sprites, %d frames, %dx%d, filter %s\n", kind.c_str(), sprites, frames, w, h,
                filter.c_str());
    // The director holds only a plain pointer, so it must let go of the renderer before that is
    // destroyed; the backends shut down last.
    d.setRenderBackend(nullptr);
    Director::destroyInstance();
    renderer.reset();
    shutdownBackends();
    // Seconds to milliseconds: 1.5 seconds over 300 frames prints 5.000.
    std::printf("%.3f\n", total / frames * 1000.0);
    return 0;
}
