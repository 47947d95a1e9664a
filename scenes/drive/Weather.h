// The weather, a piece of the drive: rain, snow and storms behind and on the windscreen. The
// landscape decides when weather begins and ends (at an area change) and calls these; each kind of weather has a curtain of eight tiles over the view and two patches
// on the windscreen, one outside and one inside the wiped area. Rain brings its sound and the
// puddles; a storm darkens the sky and throws lightning with thunder, and ends with its rain.
#pragma once

#include <array>
#include <functional>

class DriveSound;

#include "engine/core/Ref.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

class Weather {
public:
    // Builds the storm shade and the lightning's flash into the world layer, over the
    // landscape and the curtains, under the cockpit; the weather's ticks run on host, its sounds through sound. Called once by the set-up,
    // before the cockpit exists (setWindscreen follows once it does).
    void create(engine::Node* host, engine::Layer* world, DriveSound* sound);
    // A new window shape: the storm's shade spans the view from origin (world units) again and
    // the curtains of rain and snow cover it, going on as they were.
    void relayout(const engine::Vec2& origin, const engine::Size& view);
    // The windscreen the patches sit on and the lightning strikes through.
    void setWindscreen(engine::Sprite* glass);
    // The sky's night shade, which the curtains darken with, and the sun and the moon, which
    // hide behind the clouds while it rains, snows or storms.
    void setSky(engine::LayerColor* nightShade, engine::Sprite* sun, engine::Sprite* moon);
    // Called every 0.8 s while it rains (the scene hands it to the road events' puddles).
    std::function<void(float)> puddleTick;

    // The landscape's decisions: rain begins (with its shiver every 0.8 s), a storm begins (its
    // lightning tick every 1.3 s), the snow goes on (its shiver every 0.8 s, restarted).
    void beginRain();
    void beginStorm();
    void keepSnowing();

    // Rain: the curtain and the windscreen patches fade in over 4 s, its sound repeats every
    // 3 s and puddles are launched every 0.8 s.
    void startRain();
    // The rain's tick (every 0.8 s while it rains): the curtain shivers.
    void rainRain(float dt);
    // Everything of the rain fades out over 3 s; any storm ends when that fade is over.
    void stopRain();
    void playRainSound(float dt);
    void putRainStreak();
    // Both rain patches fade out over 3 s and are removed; nothing when absent or transparent.
    void eraseRainStreak();
    void removeRainStreak();
    void removeRainStreakSmall();
    void unscheduleRainRain();

    void startSnow();
    // The snow's tick (every 0.8 s while it snows).
    void snowSnow(float dt);
    // Fades the snow out.
    void stopSnow();
    void putSnowStreak();
    void eraseSnowStreak();
    void removeSnowStreak();
    void removeSnowStreakSmall();
    void unscheduleSnowSnow();

    // The storm's darkening over 3 s (the landscape schedules stormStorm beside it).
    void startStorm();
    // The storm's tick (every 1.3 s): on an even draw a lightning bolt with its thunder.
    void stormStorm(float dt);
    // The shade lightens over 3 s and the lightning stops.
    void stopStorm();
    void playThunder1Sound();
    void playThunder2Sound();
    void playThunder3Sound();

    // The wipers' entry point, once per half stroke of the right wiper: the rain and snow
    // patches inside the wiped area lose 40 of their opacity (to 0 below 41). The patches
    // outside stay until the weather ends.
    void wipeInnerStreaks();

    bool raining() const { return isRaining; }
    bool snowing() const { return isSnowing; }
    bool stormy() const { return isStorm; }
    // Tests: the three flags alone (no curtains, patches, ticks or sounds), for rules that
    // only read them.
    void presetForTest(bool raining, bool snowing, bool storm);

    // Black, transparent until a storm darkens it; covers the view outside (landscape and
    // curtains, not the cockpit); the lightning lives in it.
    engine::LayerColor* stormShadeLayer = nullptr;
    // A short light over the same view at each strike.
    engine::LayerColor* flashLayer = nullptr;
    // The curtains of rain and snow (none while that weather is off).
    std::array<engine::WeakHandle<engine::Sprite>, 8> rainTiles{};
    std::array<engine::WeakHandle<engine::Sprite>, 8> snowTiles{};
    // Rain and snow on the windscreen, outside and inside the wiped area; none when absent.
    engine::WeakHandle<engine::Sprite> rainStreak, rainStreakSmall, snowStreak, snowStreakSmall;

private:
    bool isRaining = false;
    bool isSnowing = false;
    bool isStorm = false;
    // The two patches of one kind of weather, put afresh (old ones removed).
    void putPatches(engine::WeakHandle<engine::Sprite>& outer, engine::WeakHandle<engine::Sprite>& inner,
                    const char* outerImage, const engine::Vec2& outerAt, const char* innerImage,
                    const engine::Vec2& innerAt);
    static void removePatch(engine::WeakHandle<engine::Sprite>& field);
    // Eight tiles of a curtain image over the view, fading in.
    void putCurtain(std::array<engine::WeakHandle<engine::Sprite>, 8>& tiles, const char* image);
    // Fades a curtain out; the last tile's end runs `last` before it goes.
    void fadeCurtain(std::array<engine::WeakHandle<engine::Sprite>, 8>& tiles, const std::function<void()>& last);
    // A curtain's shiver: ten small jumps there and back.
    static void shiver(std::array<engine::WeakHandle<engine::Sprite>, 8>& tiles);
    // A windscreen patch at a fraction of the windscreen, fading in.
    engine::Sprite* putPatch(const char* image, float fx, float fy);
    // Fades a patch out and removes it, clearing the field if it still names that patch.
    static void fadePatch(engine::WeakHandle<engine::Sprite>& field);
    // While rain or snow goes on, the wiped patch slowly comes back.
    static void rewet(const engine::WeakHandle<engine::Sprite>& patch, int amount);
    void playThunder(const char* file);
    // Every frame: the curtains take the night's grey, the sun and the moon fade behind the
    // clouds when rain, snow or a storm begins and come back when all have ended.
    void followTheLight();
    engine::LayerColor* nightShade_ = nullptr;
    std::array<engine::Sprite*, 2> heavenlyBodies_{};
    bool overcast_ = false;
    engine::Node* host_ = nullptr;
    engine::Layer* world_ = nullptr;
    engine::Sprite* windscreen_ = nullptr;
    DriveSound* sound_ = nullptr;
};
