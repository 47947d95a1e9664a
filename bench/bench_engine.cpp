// Frame cost of the engine: N moving, rotating, tinted sprites (update plus building the draw
// list, no pixel fill), and N running actions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// One step of simulated time at 60 frames a second, in seconds. The step is fixed, so the work of
// a frame doesn't depend on how long the previous one took.
constexpr float kFrame = 1.0f / 60.0f;

// Makes a 64 x 64 picture of four bytes per pixel, every byte 200, so the alpha is 200 too and the
// sprites aren't fully opaque.
Texture* texture64() {
    Image img;
    img.width = img.height = 64;
    img.pixels.assign(64 * 64 * 4, 200);
    return Texture::createWithImage(std::move(img), "bench64");
}

// Destroys the director before asking for it again, so a benchmark function that the library runs
// several times with growing iteration counts starts from an empty scene each time. The frame and
// design sizes are equal, which keeps the scale at 1.
Scene* setUpScene() {
    Log::setPrintLevel(LogLevel::Error);
    Director::destroyInstance();
    auto& d = Director::getInstance();
    d.setFrameSize(1136, 640);
    d.setDesignResolutionSize(1136, 640, ResolutionPolicy::FixedWidth);
    Scene* s = Scene::create();
    d.runWithScene(s);
    return s;
}

// Sprites that move, turn and change tint every frame, driven by an update call-back.
void BM_SpriteFrame(benchmark::State& state) {
    Scene* scene = setUpScene();
    Texture* tex = texture64();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < state.range(0); ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        // Spreads the sprites over the window, wrapping at its edges: sprite 100 starts at x 100
        // and y 700 % 640 = 60.
        s->setPosition(static_cast<float>(i % 1136), static_cast<float>((i * 7) % 640));
        scene->addChild(s);
        sprites.push_back(s);
    }
    int frame = 0;
    // The callback holds sprites and frame by reference, so both must outlive the schedule; the
    // director is destroyed at the end of this function, before they go out of scope.
    scene->schedule(
        [&](float) {
            ++frame;
            for (size_t i = 0; i < sprites.size(); ++i) {
                Sprite* s = sprites[i];
                // x wraps at the right edge: sprite 1135 is at 0 on frame 1. The red and blue
                // tints below wrap too, at 256.
                s->setPosition(static_cast<float>((i + frame) % 1136), s->getPositionY());
                s->setRotation(static_cast<float>(frame + i));
                s->setColor(Color3B(static_cast<uint8_t>(frame), 128, static_cast<uint8_t>(i)));
            }
        },
        "move");
    DrawList list;
    auto& d = Director::getInstance();
    for (auto _ : state) {
        d.step(kFrame);
        d.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Iterations times sprites over the time, inverted: seconds per sprite. A 50 us frame of 1000
    // sprites gives 50e-9, printed as 50n.
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
    Director::destroyInstance();
}
BENCHMARK(BM_SpriteFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The reference: the same work written by hand over a plain array (move, turn and tint each
// sprite, then its four window corners and six indices written in place into arrays sized
// once, as a tight loop would: no capacity check per vertex or index).
void BM_SpriteFrameHandWritten(benchmark::State& state) {
    struct Plain {
        float x, y, rotation;
        uint8_t r, g, b;
    };
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<Plain> sprites(n);
    for (size_t i = 0; i < n; ++i)
        sprites[i] = {static_cast<float>(i % 1136), static_cast<float>((i * 7) % 640), 0, 255, 255, 255};
    std::vector<Vertex> vertices(4 * n);
    std::vector<int> indices(6 * n);
    int frame = 0;
    // Half the side of the 64-pixel texture, so the quads match those of BM_SpriteFrame.
    constexpr float kHalf = 32, kDegToRad = 3.14159265f / 180.0f;
    for (auto _ : state) {
        ++frame;
        Vertex* vx = vertices.data();
        int* idx = indices.data();
        for (size_t i = 0; i < n; ++i) {
            Plain& s = sprites[i];
            s.x = static_cast<float>((i + frame) % 1136);
            s.rotation = static_cast<float>(frame + i);
            s.r = static_cast<uint8_t>(frame);
            s.g = 128;
            s.b = static_cast<uint8_t>(i);
            // The angle is negated because a positive rotation turns clockwise while y points up:
            // at 90 degrees the lower left corner (-32, -32) goes to (-32, 32).
            const float c = std::cos(-s.rotation * kDegToRad), sn = std::sin(-s.rotation * kDegToRad);
            const float cx[4] = {-kHalf, kHalf, kHalf, -kHalf}, cy[4] = {-kHalf, -kHalf, kHalf, kHalf};
            // Corners run lower left, lower right, upper right, upper left; v is 1 at the bottom
            // because the picture's rows start at the top.
            const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            const Color4B color(s.r, s.g, s.b, 255);
            const int base = static_cast<int>(4 * i);
            for (int k = 0; k < 4; ++k, ++vx) {
                vx->x = s.x + c * cx[k] - sn * cy[k];
                // Flips y from upward to the window's downward axis: y 0 becomes 640, the bottom
                // edge.
                vx->y = 640 - (s.y + sn * cx[k] + c * cy[k]);
                vx->u = u[k];
                vx->v = v[k];
                vx->color = color;
            }
            // Two triangles sharing the diagonal from corner 3 to corner 1. Sprite 2 has base 8
            // and writes 11, 10, 9, 11, 9, 8.
            for (int k : {3, 2, 1, 3, 1, 0}) *idx++ = base + k;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpriteFrameHandWritten)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Running actions: a forever-repeating sequence of move and rotate on each of N nodes.
void BM_Actions(benchmark::State& state) {
    Scene* scene = setUpScene();
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // One cycle lasts a second, half moving and half turning. Repeating forever keeps the
        // number of running actions constant however many iterations are timed.
        n->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), RotateBy::create(0.5f, 90)})));
    }
    auto& d = Director::getInstance();
    for (auto _ : state) d.step(kFrame);
    // Divides by the number of nodes, so a whole repeated sequence counts as one action.
    state.counters["ns_per_action"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
    Director::destroyInstance();
}
BENCHMARK(BM_Actions)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
