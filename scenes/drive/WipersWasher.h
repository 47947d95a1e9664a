// The wiper stalk and the washer, a piece of the drive: three notches (15 slow, 30 off, 45
// fast), wiping for ever in either mode, and the spray that holding the handle for 1.1 s
// starts, with its four wipes when the wipers are at rest. Each stroke of the right wiper
// fades the washer fluid, the rain and snow on the glass and the bird dropping.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Types.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/DriveKit.h"

class Weather;

class WipersWasher {
public:
    // The piece's links: each stroke wipes the weather's inner patches.
    void create(const DriveKit& kit, Weather* weather);
    // Whether the bird's dropping is on the windscreen (the cabin toys know).
    std::function<bool()> droppingShown;

    // Wiper stalk: 15 slow, 30 off, 45 fast. Held 1.1 s, the washer sprays (and at rest the
    // wipers wipe four times).
    void wiperStalkTouchBegan(const engine::Vec2& gl);
    void wiperStalkTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void wiperStalkTouchEnded();
    // Both jets spray when the stalk is still held a second after the press.
    void sprayCarWindow();
    // One jet grows and stays; the right one's end starts wipWipers.
    void addSprayer(engine::Sprite* jet);
    // Four wipes after a spray, when the wipers are at rest.
    void wipWipers();
    // One wiper stroke's fading of the fluid, the rain and snow streaks and the dropping.
    void eraseDots();
    void playWipersSlowSound(float dt);
    // Wiping for ever: strokes of `stroke` s, `pause` s apart, the sound every `soundRepeat` s.
    void startWiping(float stroke, float pause, float soundRepeat);
    // Stops the wipers where they are, with their sound and its repeat.
    void stopWipers();

    // One stroke in the current mode, seconds.
    float strokeDuration() const { return wiperDuration; }

private:
    DriveKit kit_;
    Weather* weather_ = nullptr;
    // GL point where the finger took the current notch.
    engine::Vec2 wiperTouchStart;
    // Wall-clock second of the last press or spray.
    int64_t wiperPressTime = 0;
    // The stalk's own scale, as the cockpit drew it; a press shrinks it a little from there.
    float stalkRestScale = 1.0f;
    float wiperDuration = 0;
    unsigned int wipersSoundId = 0;
    // The wiper sound this run of wiping repeats.
    std::string wipersSoundFile;
};
