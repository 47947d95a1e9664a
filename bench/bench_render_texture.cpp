// Render texture costs: one eraser pass into a full-screen 1136 x 640 layer, and reading the
// layer back with the count of its zero bytes (2,908,160 bytes).
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
constexpr int kLayerW = 1136, kLayerH = 640;

Sprite* solidSprite(int w, int h, uint8_t alpha) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = 120;
        img.pixels[i + 1] = 90;
        img.pixels[i + 2] = 60;
        img.pixels[i + 3] = alpha;
    }
    Sprite* s = Sprite::createWithTexture(Texture::createWithImage(std::move(img), "bench"));
    s->retain();
    return s;
}

// A full layer of dirt, like the whole-car layer after it is filled.
RenderTexture* dirtyLayer() {
    RenderTexture* layer = RenderTexture::create(kLayerW, kLayerH);
    layer->retain();
    Sprite* dirt = solidSprite(kLayerW, kLayerH, 255);
    dirt->setPosition(kLayerW / 2.0f, kLayerH / 2.0f);
    layer->drawNode(dirt);
    dirt->release();
    return layer;
}

// One pass of an eraser w x h, turned by `rotation` degrees, moving a little every pass.
void eraserPass(benchmark::State& state, int w, int h, float rotation, float scaleY) {
    Director::getInstance();
    RenderTexture* layer = dirtyLayer();
    Sprite* eraser = solidSprite(w, h, 200);
    eraser->setBlendFunc(BlendFunc::ERASE);
    eraser->setRotation(rotation);
    eraser->setScale(1, scaleY);
    float x = 300;
    for (auto _ : state) {
        eraser->setPosition(x, 320);
        x = x > 800 ? 300 : x + 3;
        layer->begin();
        layer->drawNode(eraser);
        layer->end();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w * h * scaleY));
    eraser->release();
    layer->release();
    AutoreleasePool::drain();
}

void BM_WiperEraserPass(benchmark::State& state) { eraserPass(state, 300, 80, 30, 1); }
void BM_WasherEraserPass(benchmark::State& state) { eraserPass(state, 220, 300, 0, 1.1f); }

// The cleanliness test: read the layer back into a new image and count its zero bytes.
void BM_ReadBackAndZeroCount(benchmark::State& state) {
    Director::getInstance();
    RenderTexture* layer = dirtyLayer();
    size_t zeros = 0;
    for (auto _ : state) {
        Image img = layer->newImage();
        zeros = RenderTexture::countZeroBytes(img);
        benchmark::DoNotOptimize(zeros);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLayerW) * kLayerH * 4);
    layer->release();
    AutoreleasePool::drain();
}

void BM_ZeroCountOnly(benchmark::State& state) {
    Director::getInstance();
    RenderTexture* layer = dirtyLayer();
    for (auto _ : state) benchmark::DoNotOptimize(layer->countZeroBytes());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLayerW) * kLayerH * 4);
    layer->release();
    AutoreleasePool::drain();
}

// References for the count over the same bytes: memchr hopping from zero to zero (the layer
// is dirt, so it finds none and runs at memory speed), and a plain byte loop.
void BM_ZeroCountMemchrReference(benchmark::State& state) {
    Director::getInstance();
    RenderTexture* layer = dirtyLayer();
    const Image img = layer->newImage();
    for (auto _ : state) {
        const uint8_t* p = img.pixels.data();
        const uint8_t* end = p + img.pixels.size();
        size_t zeros = 0;
        while (p < end) {
            const void* z = std::memchr(p, 0, static_cast<size_t>(end - p));
            if (!z) break;
            ++zeros;
            p = static_cast<const uint8_t*>(z) + 1;
        }
        benchmark::DoNotOptimize(zeros);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLayerW) * kLayerH * 4);
    layer->release();
    AutoreleasePool::drain();
}

void BM_ZeroCountPlainLoopReference(benchmark::State& state) {
    Director::getInstance();
    RenderTexture* layer = dirtyLayer();
    const Image img = layer->newImage();
    for (auto _ : state) {
        size_t zeros = 0;
        for (uint8_t b : img.pixels) zeros += b == 0;
        benchmark::DoNotOptimize(zeros);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLayerW) * kLayerH * 4);
    layer->release();
    AutoreleasePool::drain();
}

// Bringing the shown (straight-alpha) copy up to date after one wiper pass.
void BM_DisplayRefreshAfterWiperPass(benchmark::State& state) {
    Director::getInstance();
    RenderTexture* layer = dirtyLayer();
    Sprite* eraser = solidSprite(300, 80, 200);
    eraser->setBlendFunc(BlendFunc::ERASE);
    eraser->setRotation(30);
    eraser->setPosition(500, 320);
    for (auto _ : state) {
        state.PauseTiming();
        layer->drawNode(eraser);
        state.ResumeTiming();
        benchmark::DoNotOptimize(layer->getDisplayTexture());
    }
    eraser->release();
    layer->release();
    AutoreleasePool::drain();
}
}  // namespace

BENCHMARK(BM_WiperEraserPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WasherEraserPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBackAndZeroCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZeroCountOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZeroCountMemchrReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZeroCountPlainLoopReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayRefreshAfterWiperPass)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
