// The car wash's constants that more than one of its source files uses: pictures, sounds,
// tags, drawing orders, timer keys and timings. Times in seconds unless named otherwise.
#pragma once

#include "engine/core/Types.h"

namespace carwash {

// Pictures that change at run time.
inline constexpr const char* kSoapButtonOff = "garaz2_button1_off.png";
inline constexpr const char* kSoapButtonOn = "garaz2_button1_on.png";
inline constexpr const char* kWasherButtonOff = "garaz2_button2_off.png";
inline constexpr const char* kWasherButtonOn = "garaz2_button2_on.png";
inline constexpr const char* kTowelHanging = "garaz2_scierka_wiszaca.png";
inline constexpr const char* kTowelHeld = "garaz2_scierka_chwycona.png";
inline constexpr const char* kBrushFirstFrame = "garaz2_m1.png";
// The clean car's burst of sparkles: each plays the sparkle frames from this first one.
inline constexpr const char* kBurstFrame = "blysk2_00.png";
inline constexpr const char* kBurstName = "clean_sparkle";

// Sounds.
inline constexpr const char* kEnterCarSound = "garage2_enter_car.mp3";
inline constexpr const char* kHornSound = "garage2_horn.mp3";
inline constexpr const char* kBlinkSound = "garage2_blink.mp3";
inline constexpr const char* kShakerSound = "shaker high.mp3";
inline constexpr const char* kWasherInSound = "garage2_washer_in.mp3";
inline constexpr const char* kWasherSound = "garage2_washer.mp3";
inline constexpr const char* kWasherOutSound = "garage2_washer_out.mp3";
inline constexpr const char* kWasherSoapingSound = "garage2_washer_soaping.mp3";
inline constexpr const char* kSpongeBubbleSound = "garage2_sponge_bubble.mp3";
inline constexpr const char* kBubbleSound1 = "bubbleSound1.mp3";
inline constexpr const char* kBubbleSound2 = "bubbleSound2.mp3";
inline constexpr const char* kClothSound = "garage2_cloth_bubble.mp3";
inline constexpr const char* kWiperSound = "garage2_wiper1.mp3";
inline constexpr const char* kOilClickSound = "garage2_oil_click.mp3";
inline constexpr const char* kOilSpillSound = "garage2_oil_spill.mp3";
inline constexpr const char* kBucketSplashSound = "garage2_bucket_water_splash.mp3";
inline constexpr const char* kCarSqueakSound = "garage2_car_squeak.mp3";

// Machine button tags.
inline constexpr int kButtonIdle = 1;
inline constexpr int kButtonRunning = 2;
// Foam puff tags.
inline constexpr int kPuffLive = 0;
inline constexpr int kPuffPopped = 1;

// The held tools' node names.
inline constexpr const char* kSpongeName = "sp_tool_punch";
inline constexpr const char* kTowelName = "sp_tool_towel";
inline constexpr const char* kWiperName = "sp_tool_wiper";
inline constexpr const char* kOilCanName = "sp_tool_oil";

// Where the car's pictures lie in the car layer (design units).
inline const engine::Vec2 kCarPos(669.341553f, 326.827362f);

// The tag of the body's squash under an oil hit (so a hop for joy leaves it running).
inline constexpr int kSquashTag = 77;
// The tag of the body's hops for joy.
inline constexpr int kHopTag = 78;
// The bucket's slosh at a touch.
inline constexpr int kSloshTag = 79;

// Drawing orders.
inline constexpr int kSparkleZ = 5;
inline constexpr int kWasherZ = 5;
inline constexpr int kHeldToolZ = 10;

// A tool's flight home to the shelf, and the turn a sponge, towel or oil can makes on it.
inline constexpr float kFlightTime = 0.7f;
inline constexpr float kToolSpin = 360;

// How far above its stop the machine waits, out of sight (design units).
inline constexpr float kWasherParkedRise = 800;

// Timer keys.
inline constexpr const char* kUpdateAfterCleanedKey = "updateAfterCleaned";
inline constexpr const char* kUpdateSoapingKey = "updateSoaping";
inline constexpr const char* kUpdateScratchKey = "updateScratch";
inline constexpr const char* kUpdateWiperKey = "updateWiper";

// The foam: at most this many puffs between clears; later foam moves the old ones.
inline constexpr int kMaxBubbles = 120;

}  // namespace carwash
