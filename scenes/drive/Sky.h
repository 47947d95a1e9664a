// The sky of the drive, day and night: the gradient, the sun, the moon and the night shade, in
// two-minute phases from the scene's start. It owns the two facts of the time of day the rest
// of the drive reads: whether it is night, and the grey the landscape is lit with.
#pragma once

#include <functional>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

class Sky {
public:
    // Builds the sky gradient, the sun and the moon into the world layer (its first children).
    void initSky(engine::Layer* world);
    // Builds the night shade layer into the world layer (after the road's lower edge).
    void initNightShade();
    // The grey the headlights light the night with, or the argument while they are off; asked
    // at nightfall (the lights stalks answer it).
    std::function<int(int)> headlightsLightLevel;

    void animateDay();
    void animateNight();
    void switchNight();

    bool night() const { return isNight; }
    // Grey level for landscape sprites at night.
    int light() const { return lightLevel; }
    // The headlights' notch sets it.
    void setLightLevel(int level);

    engine::LayerGradient* gradient() const { return skyGradient; }
    engine::Sprite* sunSprite() const { return sun; }
    engine::Sprite* moonSprite() const { return moon; }
    engine::LayerColor* nightShade() const { return nightShadeLayer; }
    // The clouds that hide the sun and the moon while it rains, snows or storms: each stands in
    // front of its body and follows its arc, thickening and drifting over it as the body fades
    // (the weather fades the bodies), and drifting on as it comes back. The moon's is darker.
    engine::Sprite* sunCloudSprite() const { return sunCloud; }
    engine::Sprite* moonCloudSprite() const { return moonCloud; }

private:
    // Every frame: each cloud as thick as its body is hidden, and where its drift puts it.
    void followTheBodies();
    engine::Layer* gameLayer = nullptr;
    engine::LayerGradient* skyGradient = nullptr;
    engine::Sprite* sun = nullptr;
    engine::Sprite* moon = nullptr;
    engine::LayerColor* nightShadeLayer = nullptr;
    engine::Sprite* sunCloud = nullptr;
    engine::Sprite* moonCloud = nullptr;
    // Whether each cloud (sun's, moon's) is thinning, so it drifts on rather than back.
    bool cloudLeaving[2] = {false, false};
    bool isNight = false;
    int lightLevel = 255;
};
