// A fresh director on the manual clock for each engine test, stepped in 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/backend/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"

// A w x h picture with each pixel's colour from pixel(x, y).
inline engine::Image patternImage(int w, int h, const std::function<engine::Color4B(int x, int y)>& pixel) {
    engine::Image img;
    img.width = w;
    img.height = h;
    // Four bytes per pixel, in the order r, g, b, a. The cast comes first so that the product is
    // computed in size_t rather than int.
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = pixel(x, y);
            uint8_t* p = img.at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

// A w x h picture of one colour.
inline engine::Image solidImage(int w, int h, engine::Color4B c) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = c.r;
        img.pixels[i + 1] = c.g;
        img.pixels[i + 2] = c.b;
        img.pixels[i + 3] = c.a;
    }
    return img;
}

// Each test starts from the same state: engine time reset, random numbers seeded with 7, captured
// log emptied, and an empty scene running. Results therefore do not depend on which tests ran
// before.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Clocks::resetEngineTime();
        engine::Clocks::setRandom(std::make_unique<engine::SeededRandom>(7));
        engine::Log::clearCaptured();
        engine::Log::setPrintLevel(engine::LogLevel::Error);
        auto& d = engine::Director::getInstance();
        // Frame and design size are equal, so one design unit is one pixel.
        d.setFrameSize(1136, 640);
        d.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FixedWidth);
        scene = engine::Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        // Whatever still waits in the autorelease pool is released here, not in the middle of the
        // next test.
        engine::AutoreleasePool::drain();
    }
    // Steps n frames of 1/60 s, so frames(30) is half a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(kFrame);
    }
    engine::Scene* scene = nullptr;
};

// The same, drawing into an off-screen 1136 x 640 frame on SDL's software renderer.
class RenderedEngineTest : public EngineTest {
protected:
    // The base goes first, because it prepares the director that the renderer is attached to.
    void SetUp() override {
        EngineTest::SetUp();
        renderer = engine::createOffscreenRenderer(1136, 640);
        engine::Director::getInstance().setRenderBackend(renderer.get());
    }
    void TearDown() override {
        // Detached before the renderer is freed, so the director never keeps a dangling pointer.
        // The renderer itself goes last, once the director has been destroyed.
        engine::Director::getInstance().setRenderBackend(nullptr);
        EngineTest::TearDown();
        renderer.reset();
    }
    std::unique_ptr<engine::RenderBackend> renderer;
};
