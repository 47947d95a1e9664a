// The drive scene's world on the test harness: a wall clock that moves with the frames (the
// landscape counts its areas in wall-clock seconds), a random source that can be told its next
// numbers, and helpers to launch and follow landscape elements.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "GameHarness.h"
#include "QueuedRandom.h"
#include "engine/core/Clock.h"
#include "scenes/drive/TestDriveScene.h"

using LandscapeRandom = QueuedRandom;

class LandscapeHarness : public GameHarness {
protected:
    // A random number that reads as this fraction of 2^32.
    static uint32_t fraction(double f) { return static_cast<uint32_t>(f * 4294967296.0); }
    // Random numbers that decide nothing: no train (u >= 0.3 of 2), no rain, no storm.
    static constexpr uint32_t kNoTrain = 0xF0000000u;

    void SetUp() override {
        GameHarness::SetUp();
        installManualWall();
        auto random = std::make_unique<LandscapeRandom>(11);
        random_ = random.get();
        engine::Clocks::setRandom(std::move(random));
    }

    // Builds the drive scene and returns its layer.
    TestDriveScene* startDrive() {
        scene_ = startScene<TestDriveScene>();
        return scene_;
    }

    // Frames and the wall clock together.
    void drive(double s) { secondsWithWall(s); }
    // The landscape tick on the scene's own schedule, as the car motion runs it.
    void scheduleTick() {
        TestDriveScene* s = scene_;
        s->schedule([s](float dt) { s->landscape.emittBackgroundElements(dt); }, 0.3f, "emittBackgroundElements");
    }

    int64_t wallNow() const { return wall_->seconds(); }

    // Children of gameLayer with this tag.
    std::vector<engine::Sprite*> tagged(int tag) const {
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : scene_->gameLayer->getChildren())
            if (n->getTag() == tag)
                if (auto* s = dynamic_cast<engine::Sprite*>(n)) out.push_back(s);
        return out;
    }
    // Landscape children (tags 2 to 10) of gameLayer.
    size_t landscapeCount() const {
        size_t n = 0;
        for (engine::Node* c : scene_->gameLayer->getChildren())
            if (c->getTag() >= 2 && c->getTag() <= 10) ++n;
        return n;
    }
    // Removes every landscape child, so the next emitter call starts afresh.
    void clearLandscape() {
        std::vector<engine::Node*> doomed;
        for (engine::Node* c : scene_->gameLayer->getChildren())
            if (c->getTag() >= 2 && c->getTag() <= 10) doomed.push_back(c);
        for (engine::Node* c : doomed) c->removeFromParentAndCleanup(true);
        scene_->landscape.clearWorldObjects();
    }

    LandscapeRandom* random_ = nullptr;
    TestDriveScene* scene_ = nullptr;
};
