// One frame of the drive, as the game plays it at 1136 x 640: what the frame asks of the
// renderer (quads, draw calls, pixels filled in screens), how many heap allocations a frame
// makes, and the time of a frame (update plus draw list, and drawn on the software renderer).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/backend/Backend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"
#include "scenes/drive/TestDriveScene.h"

// Every allocation of the process goes through here and is counted. (The compiler cannot see
// that these deletes pair with the mallocs below.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<unsigned long long> gAllocations{0};
}
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr int kSampleFrames = 1200;  // frames sampled for the frame figures,
constexpr int kSampleEvery = 12;     // one in 12: 240 s of play, a day and a night

struct Game {
    bench::DataDir dir{"trb-frame"};
    std::unique_ptr<RenderBackend> renderer;
    ManualWallClock* wall = nullptr;
    TestDriveScene* drive = nullptr;

    void step() { bench::step(wall); }
};

// The drive on a renderer ("software": SDL's, off-screen; "opengl": a hidden window, which
// needs a display), entered and left standing (`cruise`: full speed). Null without it.
std::unique_ptr<Game> startDrive(bool cruise, const char* renderer = "software", int width = kWidth,
                                 int height = kHeight) {
    auto g = std::make_unique<Game>();
    std::string error;
    g->renderer = createBenchRenderer(renderer, width, height, &error);
    if (!g->renderer) return nullptr;
    g->wall = bench::setUpGame(g->dir.path(), static_cast<float>(width), static_cast<float>(height), 7,
                               g->renderer.get());
    bench::loadSpriteSheet();
    Director& d = Director::getInstance();
    Scene* scene = TestDriveScene::createScene();
    d.runWithScene(scene);
    g->step();
    g->drive = dynamic_cast<TestDriveScene*>(scene->getChildren().front());
    if (cruise) {
        TestDriveScene* s = g->drive;
        s->motion.setEngineOn(true);
        // Hold the gas pedal through the cockpit's routing, as a finger would.
        s->devices.touchBegan(bench::centreOf(s->cockpit.gasPedal), 0);
        while (s->motion.speed() < 100) {
            s->motion.velocityUpDown(0);
            g->step();
        }
        s->devices.touchEnded(0);
    }
    // Settle: the first landscape and the radio's start.
    for (int i = 0; i < 600; ++i) g->step();
    return g;
}

void stopDrive(std::unique_ptr<Game>& g) {
    bench::tearDownGame();
    g.reset();
}

// Area of a triangle clipped to a window of w x h: what the rasteriser really fills.
double clippedTriangleArea(const Vertex& a, const Vertex& b, const Vertex& c, double w, double h) {
    struct P {
        double x, y;
    };
    std::vector<P> poly{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, next;
    // Sutherland-Hodgman against the four edges of the window.
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& p = poly[i];
            const P& q = poly[(i + 1) % poly.size()];
            if (inside(p)) {
                next.push_back(p);
                if (!inside(q)) next.push_back(cross(p, q));
            } else if (inside(q)) {
                next.push_back(cross(p, q));
            }
        }
        poly.swap(next);
    };
    auto atX = [](double x) {
        return [x](const P& p, const P& q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](double y) {
        return [y](const P& p, const P& q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    clip([](const P& p) { return p.x >= 0; }, atX(0));
    clip([w](const P& p) { return p.x <= w; }, atX(w));
    clip([](const P& p) { return p.y >= 0; }, atY(0));
    clip([h](const P& p) { return p.y <= h; }, atY(h));
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % poly.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return std::fabs(area) * 0.5;
}

// Pixels of a w x h window the list fills (every triangle drawn, clipped to the window).
double filledPixels(const DrawList& list, double w, double h) {
    double total = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3)
        total += clippedTriangleArea(list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                                     list.vertices[list.indices[i + 2]], w, h);
    return total;
}

// The figures of the frame: arg 0 standing, 1 cruising; second arg 0 on the software
// renderer, 1 on OpenGL; third arg 1 for a 2400 x 1080 window (else 1136 x 640). Time is
// update + draw list.
void BM_DriveFrame(benchmark::State& state) {
    const bool wide = state.range(2) == 1;
    const int width = wide ? 2400 : kWidth, height = wide ? 1080 : kHeight;
    auto g = startDrive(state.range(0) == 1, state.range(1) ? "opengl" : "software", width, height);
    if (!g) {
        state.SkipWithError("no such renderer here (OpenGL needs a display)");
        return;
    }
    Director& d = Director::getInstance();
    DrawList list;
    d.buildDrawList(list);
    // Sampled frames: allocations, quads, batches, fill.
    std::vector<unsigned long long> allocs;
    allocs.reserve(kSampleFrames * kSampleEvery);
    double fill = 0, quads = 0, batches = 0;
    size_t framesAllocating = 0;
    for (int i = 0; i < kSampleFrames * kSampleEvery; ++i) {
        const unsigned long long before = gAllocations.load();
        g->step();
        d.buildDrawList(list);
        const unsigned long long n = gAllocations.load() - before;
        allocs.push_back(n);
        framesAllocating += n > 0;
        if (i % kSampleEvery) continue;
        fill += filledPixels(list, width, height);
        quads += static_cast<double>(list.indices.size()) / 6;
        batches += static_cast<double>(list.batches.size());
    }
    for (auto _ : state) {
        g->step();
        d.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    std::vector<unsigned long long> sorted = allocs;
    std::sort(sorted.begin(), sorted.end());
    unsigned long long sum = 0;
    for (auto a : allocs) sum += a;
    state.counters["allocs_per_frame_mean"] = static_cast<double>(sum) / static_cast<double>(allocs.size());
    state.counters["allocs_per_frame_median"] = static_cast<double>(sorted[sorted.size() / 2]);
    state.counters["frames_allocating_pct"] = 100.0 * static_cast<double>(framesAllocating) / static_cast<double>(allocs.size());
    state.counters["fill_screens"] = fill / kSampleFrames / (static_cast<double>(width) * height);
    state.counters["quads"] = quads / kSampleFrames;
    state.counters["draw_calls"] = batches / kSampleFrames;
    stopDrive(g);
}
BENCHMARK(BM_DriveFrame)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMicrosecond);

// The draw list alone (no update), cruising on the software renderer, at 1136 x 640 or
// 2400 x 1080 (first arg 0 or 1), with the occlusion pass or without it (second arg 1 or 0):
// what the pass costs beside the rest of the list. Each iteration steps a frame outside the
// timing, so the landscape moves as in play.
void BM_DriveDrawList(benchmark::State& state) {
    const bool wide = state.range(0) == 1;
    auto g = startDrive(true, "software", wide ? 2400 : kWidth, wide ? 1080 : kHeight);
    Director& d = Director::getInstance();
    d.setOcclusionCulling(state.range(1) == 1);
    DrawList list;
    // Five seconds first: the first lists make the device's kept copies and load the pictures.
    for (int i = 0; i < 300; ++i) {
        g->step();
        d.buildDrawList(list);
    }
    bench::steadyFromHere();
    for (auto _ : state) {
        state.PauseTiming();
        g->step();
        state.ResumeTiming();
        d.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["quads"] = static_cast<double>(list.indices.size()) / 6;
    stopDrive(g);
}
BENCHMARK(BM_DriveDrawList)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMicrosecond);

// A whole frame drawn by SDL's software renderer into a 1136 x 640 surface.
void BM_DriveFrameSoftware(benchmark::State& state) {
    auto g = startDrive(state.range(0) == 1);
    Director& d = Director::getInstance();
    for (auto _ : state) {
        g->step();
        d.drawScene();
    }
    stopDrive(g);
}
BENCHMARK(BM_DriveFrameSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
