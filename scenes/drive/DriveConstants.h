// The drive's constants that more than one of its source files uses, each named once here.
// Internal to scenes/drive/; constants one file alone uses stay in that file.
#pragma once

namespace drive {

// --- speed and gauges ---
// One gas or brake step, in speed units (the speed runs 0 to 100).
inline constexpr int kSpeedStep = 4;
// The top speed, speed units.
inline constexpr int kTopSpeed = 100;
// How long a gauge needle takes to turn to a new angle, seconds.
inline constexpr float kNeedleTurn = 0.28f;

// --- local z-orders in gameLayer ---
// The landscape's elements take bands from 790 (nearest) down to 3, behind the weather (791)
// and the cockpit (800).
inline constexpr int kLandscapeTopZ = 790;
inline constexpr int kLandscapeBottomZ = 3;
// The rain and snow curtains: above the landscape, below the cockpit.
inline constexpr int kWeatherZ = 791;
inline constexpr int kCockpitZ = 800;

// --- sprite tags (the kind of a moving sprite of the world) ---
inline constexpr int kTagRoadStrip = 7;
// Houses, road signs, traffic lights and level crossings; lanterns.
inline constexpr int kTagRoadEvent = 5;
inline constexpr int kTagLantern = 6;
inline constexpr int kTagPuddle = 10;
// Landscape elements carry tags 2 to 10.
inline constexpr int kTagFirstLandscape = 2;
inline constexpr int kTagLastLandscape = 10;

// --- action tags ---
// The gas pedal's gentle pulse once the way is free again, until it is pressed.
inline constexpr int kTagGasPulse = 41;

// --- schedule keys (a call-back's name, so it can be unscheduled) ---
inline constexpr const char* kVelocityKey = "velocityUpDown";
inline constexpr const char* kBrakingKey = "playCarBrakingSound";
inline constexpr const char* kRoadStripKey = "emittRoadStrip";
inline constexpr const char* kLandscapeKey = "emittBackgroundElements";
inline constexpr const char* kLanternKey = "emittLantern";
inline constexpr const char* kRainKey = "rainRain";
inline constexpr const char* kSnowKey = "snowSnow";
inline constexpr const char* kStormKey = "stormStorm";
inline constexpr const char* kPuddleKey = "emittPuddle";
inline constexpr const char* kRainSoundKey = "playRainSound";

// --- stalks ---
// One notch of a stalk, degrees, and the vertical drag that takes it, design units.
inline constexpr int kStalkNotch = 15;
inline constexpr float kStalkNotchDrag = 15;
// The indicators' and hazard lights' blink, seconds.
inline constexpr float kBlinkInterval = 0.5f;

// --- sides of the road ---
// Where a landscape element or a puddle travels to: beyond the left or the right edge.
enum class Side { Left, Right };

// --- sounds used by more than one file ---
inline constexpr const char* kBrakingSound = "car_braking.mp3";

}  // namespace drive
