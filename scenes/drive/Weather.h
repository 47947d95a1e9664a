// The weather, a helper object the drive owns: rain, snow and storms behind and on the
// windscreen. The landscape decides when weather begins and ends (at an area change) and
// calls these; for now they keep the flags true to the rules (a storm ends with its rain) and
// the curtains, streaks and thunder come with the weather's own work.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

class Weather {
public:
    // Builds the storm shade into gameLayer at z 0 (its place: directly after the moon) and
    // keeps owner (the scene) for the weather's schedules; called once by the set-up.
    void create(engine::Node* owner, engine::Layer* gameLayer);

    void startRain();
    // The rain's tick (every 0.8 s while it rains): the curtain shivers.
    void rainRain(float dt);
    // Ends the rain and any storm with it.
    void stopRain();
    void playRainSound(float dt);
    void putRainStreak();
    void eraseRainStreak();
    void removeRainStreak();
    void removeRainStreakSmall();
    void unscheduleRainRain();

    void startSnow();
    // The snow's tick (every 0.8 s while it snows).
    void snowSnow(float dt);
    void stopSnow();
    void putSnowStreak();
    void eraseSnowStreak();
    void removeSnowStreak();
    void removeSnowStreakSmall();
    void unscheduleSnowSnow();

    void startStorm();
    // The storm's tick (every 1.3 s): darkening and lightning.
    void stormStorm(float dt);
    void stopStorm();
    void playThunder1Sound();
    void playThunder2Sound();
    void playThunder3Sound();

    bool isRaining = false;
    bool isSnowing = false;
    bool isStorm = false;
    // Black, transparent until a storm darkens it; covers the view.
    engine::LayerColor* stormShadeLayer = nullptr;
    // The curtains of rain and snow (built with the weather's own work).
    std::array<engine::Sprite*, 8> rainTiles{};
    std::array<engine::Sprite*, 8> snowTiles{};
    // Rain and snow on the windscreen, outside and inside the wiped area; none when absent.
    engine::WeakHandle<engine::Sprite> rainStreak, rainStreakSmall, snowStreak, snowStreakSmall;

private:
    engine::Node* owner_ = nullptr;
};
