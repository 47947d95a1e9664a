// The light stalk, the indicator stalk, the hazard button and the cabin lamp, a piece of the
// drive. The stalks are dragged: every vertical drag of more than 15 units from where the
// current notch was taken moves the stalk one notch of 15 degrees.
#pragma once

#include "engine/core/Types.h"
#include "scenes/drive/DriveKit.h"

namespace engine {
class Layer;
}
class Sky;

class LightsStalks {
public:
    // The piece's links; world is the layer whose landscape the headlights light at night.
    void create(const DriveKit& kit, engine::Layer* world, Sky* sky);

    // The stalks: a drag of more than 15 units up or down from where the notch was last taken
    // moves the stalk one notch. Light stalk: +15 dipped, 0 off, -15 full beam; indicator
    // stalk: -15 right, -30 off, -45 left.
    void lightStalkTouchBegan(const engine::Vec2& gl);
    void lightStalkTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void indicatorStalkTouchBegan(const engine::Vec2& gl);
    void indicatorStalkTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void hazardButtonTouched();
    void cabinLampTouched();
    // One blink of the indicator / of the hazard lights (every 0.5 s while on).
    void indicate(float dt);
    void indicateEmergencyLights(float dt);
    // At night, the landscape's lit sprites take the grey of lightLevel.
    void tintLandscapeForLights();
    // The grey the headlights' notch lights the night landscape with, or `unlit` while they
    // are off (nightfall keeps the headlights' grey when they are on).
    int headlightsLightLevel(int unlit) const;
    void playCarIndicatorSound();
    void playCarChangeIndicatorSound();
    void playCarLightsShortSound();
    void playCarLightsLongSound();
    void playLightSwitchSound();

    bool isHazardOn() const { return hazardOn; }
    bool isCabinLampOn() const { return cabinLampOn; }
    bool isIndicatorBlinkOn() const { return indicatorBlinkOn; }
    unsigned int lastIndicatorSoundId() const { return indicatorSoundId; }

private:
    DriveKit kit_;
    engine::Layer* world_ = nullptr;
    Sky* sky_ = nullptr;
    bool cabinLampOn = false;
    bool hazardOn = false;
    // GL points where the finger took the current notch of each stalk.
    engine::Vec2 lightTouchStart, indicatorTouchStart;
    // The indicator's glow is lit in this half second of its blink.
    bool indicatorBlinkOn = false;
    // The last click of the indicator or the hazard lights.
    unsigned int indicatorSoundId = 0;
};
