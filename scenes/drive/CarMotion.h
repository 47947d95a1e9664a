// The car's motion, a piece of the drive: its speed and the road that shows it (grass strips,
// road, lane strips, the bob), the gauges, and the stop and restart of the world behind the
// windscreen. It owns the facts the other pieces ask about the car: the speed, whether the
// engine runs and whether the ride is blocked.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/DriveKit.h"

class CarMotion {
public:
    // The piece's links; world is the layer the road, the grass and the landscape live in.
    void create(const DriveKit& kit, engine::Layer* world);
    // The landscape's tick, every 0.3 s while the car moves.
    std::function<void(float)> landscapeTick;

    // Builds the grass strips, the road with its first lane strip and the road's lower edge
    // into the world layer, in that order (called by the set-up after the storm shade).
    void initRoad();
    // One speed step, gas or brake, decided by heldObject.
    void velocityUpDown(float dt);
    void moveBackground();
    void stopCar();
    void restoreCar();
    void stopCarImmediately();
    void blockRide();
    // Frees the way; a gas pedal no finger holds then pulses gently until pressed.
    void unblockRide();
    // Ends that pulse, the pedal back at its own size.
    void stopGasPulse();
    void emittRoadStrip(float dt);
    void roadStripAction(engine::Sprite* strip, float factor);
    float getSpeedForRoadstrip();
    float getSpeedForFields();
    float getSpeedForBgElement();
    void playCarBrakingSound(float dt);
    void removeSprite(engine::Node* sprite);
    // Music volume and both gauges for carSpeed (the needles turn in 0.28 s).
    void showSpeed();
    // Both needles to 0 at once.
    void setGaugesToZero();
    // Turns a gauge needle to an angle in 0.28 s, replacing a turn still under way.
    void turnNeedle(engine::Sprite* needle, float degrees);
    // Needle angles in degrees for a speed: 2 x speed, and (speed mod 30) + 2 x speed.
    static int speedNeedleFor(int speed);
    static int revolutionsFor(int speed);
    // The first gas press sends the road's first lane strip down to the lower edge.
    void sendFirstStripDown();

    // What the driving controls change: the engine, one gas step (not above the top speed),
    // the end of a gas press, the braking sound, a run-down step, the first strip again.
    void setEngineOn(bool on);
    void addSpeedStep();
    void stopAccelerating();
    void startBrakingSound();
    // 4 less speed, the speed needle turned; returns the revolutions needle's new angle.
    float runDownSpeedStep();
    void restartLaneStrips();

    int speed() const { return carSpeed; }
    bool isEngineOn() const { return engineOn; }
    bool rideBlocked() const { return isRideBlocked; }
    bool moving() const { return isCarMoving; }
    bool accelerating() const { return isAccelerating; }
    bool roadBobbing() const { return isRoadBobbing; }
    int64_t stopDuration() const { return carStopDuration; }
    // Wall-clock second the car last came to a stop.
    int64_t stopTime() const { return carStopTime; }
    float revolutionsAngle() const { return revNeedleAngle; }
    // Base travel time of landscape elements, seconds.
    int baseDuration() const { return elementBaseDuration; }
    unsigned int brakingSound() const { return brakingSoundId; }
    engine::Sprite* roadSprite() const { return road; }
    engine::Sprite* leftGrassSprite() const { return leftGrass; }
    engine::Sprite* rightGrassSprite() const { return rightGrass; }
    engine::Sprite* roadBottomSprite() const { return roadBottom; }
    engine::Sprite* firstRoadStrip() const { return initialRoadStrip; }
    engine::Sprite* lastStrip() const { return lastRoadStrip.get(); }
    engine::Sprite* currentStrip() const { return currentRoadStrip.get(); }
    // Tests: a speed or a standstill set at once, for the rules that only read them (the gas
    // takes 0.28 s a step).
    void setSpeedForTest(int speed) { carSpeed = speed; }
    void setStopDurationForTest(int64_t seconds) { carStopDuration = seconds; }
    // The landscape's area change forgets the last standstill.
    void forgetStop() { carStopDuration = 0; }

private:
    DriveKit kit_;
    engine::Layer* gameLayer = nullptr;
    bool engineOn = false;
    unsigned int brakingSoundId = 0;
    float revNeedleAngle = 0;
    engine::Sprite* rightGrass = nullptr;
    engine::Sprite* leftGrass = nullptr;
    engine::Sprite* road = nullptr;
    engine::Sprite* initialRoadStrip = nullptr;
    engine::Sprite* roadBottom = nullptr;
    // Speed 0..100 in steps of 4.
    int carSpeed = 0;
    bool isCarMoving = false;
    bool isAccelerating = false;
    // Set by red lights and the level crossing: no gas, no ignition.
    bool isRideBlocked = false;
    bool isRoadBobbing = false;
    engine::WeakHandle<engine::Sprite> lastRoadStrip;
    engine::WeakHandle<engine::Sprite> currentRoadStrip;
    int64_t carStopTime = 0;
    int64_t carStopDuration = 0;
    // Base travel time of landscape elements, seconds.
    int elementBaseDuration = 4;
};
