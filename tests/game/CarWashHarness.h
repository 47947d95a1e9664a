// The car wash on the test harness: a wall clock that keeps exact time with the frames (the
// idle departure counts wall-clock seconds) and can be set by hand, a random source that can
// be told its next numbers, and helpers for the machine's runs.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "GameHarness.h"
#include "QueuedRandom.h"
#include "engine/core/Clock.h"
#include "scenes/carwash/CarWashScene.h"

class CarWashHarness : public GameHarness {
protected:
    // One machine run, from the tap to the button's idle picture, and a little more.
    static constexpr double kRunTime = 6.2;
    // The drive in, the layers made 0.1 s after it, and a frame.
    static constexpr double kArrival = 2.2;
    static constexpr int64_t kWallStartMs = 1'700'000'000'000;

    void SetUp() override {
        GameHarness::SetUp();
        wallMs_ = kWallStartMs;
        wallSeconds_ = 0;
        installManualWall(kWallStartMs);
        auto random = std::make_unique<QueuedRandom>(5);
        random_ = random.get();
        engine::Clocks::setRandom(std::move(random));
    }

    // The scene, with the first car from the right (clouds draw four numbers first).
    CarWashScene* startWash(bool fromRight = true) {
        random_->push({1, 2, 3, 4, QueuedRandom::fraction(fromRight ? 0.5 : 0.9)});
        scene_ = startScene<CarWashScene>();
        return scene_;
    }
    // The scene with its first car standing in the bay and its dirt layers made; the event log
    // starts empty.
    void startWithCarIn() {
        startWash();
        play(kArrival);
        clearEvents();
    }
    // Frames with the wall clock keeping exact time beside them.
    void play(double s) {
        const int n = static_cast<int>(s * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().step(kFrame);
            wallSeconds_ += kFrame;
            wall_->set(wallMs_ + static_cast<int64_t>(std::llround(wallSeconds_ * 1000.0)));
        }
    }
    // Moves the wall clock by hand (a time sync), keeping its frame-by-frame pace after.
    void jumpWall(double s) {
        wallMs_ += static_cast<int64_t>(std::llround(s * 1000.0));
        wall_->set(wallMs_ + static_cast<int64_t>(std::llround(wallSeconds_ * 1000.0)));
    }
    int64_t wallNow() const { return wall_->seconds(); }

    void tapSoap() { tapNode(scene_->soapButton); }
    void tapWasher() { tapNode(scene_->washerButton); }
    void soapRun() {
        tapSoap();
        play(kRunTime);
    }
    void washRun() {
        tapWasher();
        play(kRunTime);
    }
    // How much of a dirt layer's own dirt is gone, in whole percent (its opaque pixels against
    // those it was filled with; 100 for a layer that got none).
    int gone(const engine::RenderTexture* layer) const {
        const size_t start = layer == scene_->bottomDirtLayer ? scene_->bottomDirtStart
                             : layer == scene_->wholeDirtLayer ? scene_->wholeDirtStart
                             : layer == scene_->oilDirtLayer   ? scene_->oilDirtStart
                                                               : 0;
        if (start == 0) return 100;
        const size_t left = std::min(start, CarWashScene::opaquePixels(layer));
        return static_cast<int>((start - left) * 100 / start);
    }
    bool carMoving() const { return scene_->carLayer->getNumberOfRunningActions() > 0; }

    QueuedRandom* random_ = nullptr;
    CarWashScene* scene_ = nullptr;
    int64_t wallMs_ = kWallStartMs;
    double wallSeconds_ = 0;
};
