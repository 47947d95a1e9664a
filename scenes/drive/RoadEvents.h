// The road events, a piece of the drive: town signs, traffic lights with their red phase,
// lanterns along a town, puddles while it rains, and the level crossing with its train. The
// landscape starts signs, lanterns and crossings; the rain's puddle tick reaches emittPuddle
// (the scene wires it), and the weather is only read. Each event is a chain of timed actions
// on its own sprites and dies with them. It works on a DriveWorld, not on the scene.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveKit.h"
#include "scenes/drive/DriveWorld.h"

class CarMotion;
class Landscape;
class Sky;
class Weather;

class RoadEvents {
public:
    // The piece's links: the world it launches into, the car it stops and lets go, the
    // landscape whose emission points and roadside it shares, the weather and the sky it reads.
    void create(const DriveKit& kit, const DriveWorld& world, CarMotion* motion, Landscape* landscape,
                const Weather* weather, const Sky* sky);
    // The road's x where the set-up put it, whatever the steering has done since.
    std::function<float()> roadRestX;
    // A built-up stretch begins and ends: the lantern tick runs every 0.1 s meanwhile.
    void beginLanterns();
    void endLanterns();

    // The town sign (entering) or the end-of-town sign; the float is not used. A traffic
    // light follows an entering sign once the sign has passed.
    void emittRoadSign(float unused, bool entering);
    // A traffic light with its zebra crossing; nothing unless entering.
    void emittTrafficLights(bool entering);
    // A red phase of the current light: the ride is blocked, the car stops by itself half an
    // element's travel later, red and yellow after 5 s, green 2 s later, and again after 20 s
    // if the car still stands. The sprite is passed on unchanged and has no other use.
    void redLightAction(engine::Sprite* sprite, bool first);
    void hideSprite(engine::Sprite* sprite);
    void showSprite(engine::Sprite* sprite);
    // The lantern tick, every 0.1 s during a built-up stretch.
    void emittLantern(float dt);
    void lanternAction(engine::Sprite* sprite, float factor);
    // The puddle tick, every 0.8 s while it rains.
    void emittPuddle(float dt);
    // A puddle's travel to the lower left or right; kind 1 or 2.
    void puddleAction(engine::Sprite* sprite, drive::Side side, float factor, int kind);
    void removePuddle(engine::Sprite* sprite);
    // The level crossing, 5 s after the landscape decided on it.
    void emittTrain();
    // Blocks the ride and stops the car before the crossing, then lets the train pass.
    void trainAction();
    void animateTrain();
    void playTrainSounds();
    // Raises the barriers; the ride is free once the near one is up.
    void odblokujSzlaban();
    // The crossing has left: the landscape's emitters resume.
    void noEmittTrain();
    void playCiuchciaSound();
    void playWagonSound();

    // How far the locomotive travels, design units in the rails' space: past the spot where the
    // train's tail leaves the far side of the rails, so the train never stops on the road.
    float trainTravel() const;

    // The current traffic light: housing, lamps and the covers that darken them (none once the
    // light has passed).
    engine::WeakHandle<engine::Sprite> trafficLightBody;
    engine::WeakHandle<engine::Sprite> redLamp, yellowLamp, greenLamp;
    engine::WeakHandle<engine::Sprite> redLampCover, yellowLampCover, greenLampCover;
    // The lantern and the puddle launched last (none once they removed themselves).
    engine::WeakHandle<engine::Sprite> lastLantern, lastPuddle;
    // The current train: its engine, the wagon made last and how many wagons (3 to 14).
    engine::WeakHandle<engine::Sprite> locomotive;
    engine::WeakHandle<engine::Sprite> lastWagon;
    int wagonCount = 0;
    engine::WeakHandle<engine::Sprite> nearBarrierArm, farBarrierArm;

private:
    // Where and how big a light that stops the car stands once the car has stopped, in the
    // world layer: inside the windscreen, its foot on the verge beside the road just above the
    // dashboard.
    struct StopSpot {
        engine::Vec2 at;
        float scale;
    };
    StopSpot stopSpot(engine::Sprite* body) const;
    // Builds rails, posts, arms and the train (hidden behind the near post until it moves).
    engine::Sprite* buildCrossing();
    void buildTrain(engine::Sprite* rails);
    DriveKit kit_;
    DriveWorld world_;
    CarMotion* motion_ = nullptr;
    Landscape* landscape_ = nullptr;
    const Weather* weather_ = nullptr;
    const Sky* sky_ = nullptr;
};
