// The driving controls, a piece of the drive: ignition, pedals, wheel, horn and gear lever.
// Each TouchBegan handler is called once its row in the touch order matched; it takes hold
// (heldObject) where the device says so, speaks the name and flashes. What they change of the
// car's motion they change through CarMotion.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Types.h"
#include "scenes/drive/DriveKit.h"

class CarMotion;
class Sky;

class DrivingControls {
public:
    // The piece's links: the car's motion, and the sky whose sun and moon the steering shifts.
    void create(const DriveKit& kit, CarMotion* motion, Sky* sky);
    // The landscape's share of a steering shift of dx design units.
    std::function<void(float)> shiftLandscape;
    // True once the scene is being left (the engine's loop is then not started).
    std::function<bool()> isLeaving;

    void startButtonTouchBegan();
    void startButtonTouchEnded();
    void gasPedalTouchBegan();
    void gasPedalTouchEnded();
    void brakePedalTouchBegan();
    void brakePedalTouchEnded();
    void steeringWheelTouchBegan();
    // Every move while the wheel is held; the point is in the wheel's parent's space.
    void manuallyRotateCarSteering(const engine::Vec2& point);
    void steeringWheelTouchEnded();
    void hornTouchBegan();
    // Lets the horn go: at the touch's end (fade 0.1 s) or at once when the finger slid off.
    void releaseHorn(bool atOnce);
    void gearLeverTouchBegan();
    void gearLeverTouchMoved(const engine::Vec2& delta);
    void playStartEngineSound();
    void playCarEngineSound();
    void animateCarEngineStart();
    void dziuk();
    void stopCarEngine();
    void forceStopCarEngine();
    void playCarHornSound(float dt);
    void playSteeringSound();
    void releaseSteeringSound();
    // The start button while the engine runs: engine off, shaking stopped, run-down.
    void switchEngineOff();
    // Stops the shudder and the bumps and puts the cockpit back at rest.
    void stopEngineShake();
    // One run-down step: 4 less speed, needles turned; the revolutions needle's turn then
    // calls stopCarEngine, or forceStopCarEngine when forced.
    void runDownStep(bool forced);
    // The sideways shift of road, grass, sun, moon and landscape while steering.
    void shiftWorld(float delta);
    // Stops the wheel's actions and undoes a flash stopped half-way.
    void stopWheelActions();

    int steering() const { return steeringAmount; }
    int steeringTravel() const { return steeringLimit; }
    float lastSteeringStep() const { return steeringDelta; }
    bool isSteeringSoundPlaying() const { return steeringSoundPlaying; }
    // How far the steering has moved the road from its start, design units.
    int64_t roadShift() const { return roadOffset; }
    engine::Vec2 cockpitRest() const { return cockpitRestPosition; }
    unsigned int engineSound() const { return engineSoundId; }
    unsigned int hornSound() const { return hornSoundId; }
    unsigned int steeringSound() const { return steeringSoundId; }

private:
    // After a pedal's lift: the speed tick of the pedal another finger still holds.
    void resumePedalTick();
    DriveKit kit_;
    CarMotion* motion_ = nullptr;
    Sky* sky_ = nullptr;
    // Where the engine's shaking returns the cockpit to.
    engine::Vec2 cockpitRestPosition;
    unsigned int engineSoundId = 0;
    unsigned int hornSoundId = 0;
    unsigned int steeringSoundId = 0;
    bool steeringSoundPlaying = false;
    // Steering travel each way; set to 210 by the scene's set-up.
    int steeringLimit = 210;
    int steeringAmount = 0;
    float lastSteeringAngle = 0;
    float steeringDelta = 0;
    int64_t roadOffset = 0;
};
