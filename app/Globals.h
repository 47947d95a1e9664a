// The process-wide values every scene reads: the screen measures and the two volumes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine {
class SpriteFrameCache;
class AnimationCache;
}

// (1136, 640): the design frame (a portrait window shows it whole, with bars above and below).
extern engine::Size screenSize;
// The visible view measured in design units.
extern engine::Size ViewResolutionSize;
// Offsets that centre the 1136 x 640 frame in a wider (X) or taller (Y) view.
extern float GameLayerPositionX;
extern float GameLayerPositionY;
// 35 on views wider than 1136 + 35 design units, else 0 (for buttons at the left edge).
extern float LongdeviceScaleXDiff;
extern engine::Size CurscreenSize;
extern engine::Size deviceResolutionSize;
extern float designResolutionScale;
extern float deviceResolutionScale;
// Current music and effects volumes, 0 to 1 (volumes despite their names).
extern float isMusicOn;
extern float isSoundOn;
// The effects volume that stands for "off": the audio engine never gets a plain 0.
inline constexpr float kEffectsFloor = 0.001f;
extern engine::SpriteFrameCache* spriteFrameCache;
extern engine::AnimationCache* animationCache;
extern std::string language;
// Cleared by the host's share call-backs; nothing in the game sets it.
extern bool isShareRunning;

// One of the maker's other games, for the parents' pages.
struct MoreApps {
    std::string title;
    std::string icon;
    std::string link;
};
extern std::vector<MoreApps> moreAppsDetails;

// Design units: the idioms the scenes use for coordinates on the 1136 x 640 frame.
inline float designX(float k) { return screenSize.width * k / (screenSize.width < screenSize.height ? 640 : 1136); }
inline float designY(float k) { return screenSize.height * k / (screenSize.width < screenSize.height ? 1136 : 640); }
// View units: a design coordinate stretched over the visible view.
inline engine::Vec2 viewPoint(float x, float y) {
    return {ViewResolutionSize.width * x / screenSize.width, ViewResolutionSize.height * y / screenSize.height};
}

// The one scale (both axes, so nothing is distorted) that makes a picture of this size reach
// every edge of the visible view; at least 1, so pictures drawn with room to spare are never
// shrunk. What overhangs one pair of edges is cut off.
inline float coverViewScale(const engine::Size& picture) {
    auto fit = [](float view, float pic) { return pic > 0 && view > pic ? view / pic : 1.0f; };
    const float x = fit(ViewResolutionSize.width, picture.width), y = fit(ViewResolutionSize.height, picture.height);
    return x > y ? x : y;
}

// Settings keys.
inline constexpr const char* kKeyFirstLaunch = "isGameLaunchFirstTime";
inline constexpr const char* kKeyMusic = "isMusicOn";
inline constexpr const char* kKeySound = "isSoundOn";
inline constexpr const char* kKeySoundOn = "SoundOn";
inline constexpr const char* kKeyLanguage = "language";
