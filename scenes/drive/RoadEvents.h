// The road events, a helper object the drive owns: town signs, traffic lights, lanterns,
// puddles and the level crossing with its train. The landscape calls them; for now they keep
// the landscape's flags true to the rules (an announced train is over at once, so the
// landscape resumes) and the sprites come with the road events' own work.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"

class TestDriveScene;

class RoadEvents {
public:
    // Keeps the scene whose world the events run in; called once by the set-up.
    void create(TestDriveScene* scene);

    // The town sign (entering) or the end-of-town sign; the float is not used.
    void emittRoadSign(float unused, bool entering);
    // A traffic light; nothing unless entering.
    void emittTrafficLights(bool entering);
    // A red phase; the sprite is passed on unchanged.
    void redLightAction(engine::Sprite* sprite, bool first);
    void hideSprite(engine::Sprite* sprite);
    void showSprite(engine::Sprite* sprite);
    // The lantern tick, every 0.1 s during a built-up stretch.
    void emittLantern(float dt);
    void lanternAction(engine::Sprite* sprite, float factor);
    // The puddle tick, while it rains.
    void emittPuddle(float dt);
    void puddleAction(engine::Sprite* sprite, const std::string& side, float factor, int kind);
    void removePuddle(engine::Sprite* sprite);
    // The level crossing, 5 s after the landscape decided on it.
    void emittTrain();
    void trainAction();
    void animateTrain();
    void playTrainSounds();
    // Raises the barriers.
    void odblokujSzlaban();
    // The train is over: the landscape's emitters resume.
    void noEmittTrain();
    void playCiuchciaSound();
    void playWagonSound();

    // The current traffic light: housing, lamps and the covers that darken them.
    engine::Sprite* trafficLightBody = nullptr;
    engine::Sprite *redLamp = nullptr, *yellowLamp = nullptr, *greenLamp = nullptr;
    engine::Sprite *redLampCover = nullptr, *yellowLampCover = nullptr, *greenLampCover = nullptr;
    // The lantern and the puddle launched last (none once they removed themselves).
    engine::WeakHandle<engine::Sprite> lastLantern, lastPuddle;
    // The current train: its engine, the wagon made last and how many wagons (3 to 14).
    engine::Sprite* locomotive = nullptr;
    engine::WeakHandle<engine::Sprite> lastWagon;
    int wagonCount = 0;
    engine::Sprite *nearBarrierArm = nullptr, *farBarrierArm = nullptr;

private:
    TestDriveScene* scene_ = nullptr;
};
