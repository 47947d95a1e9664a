// The cabin's lights, indicators, wipers, hazard lights, lamp, vent and toys. For now each
// takes its touch and speaks its name where it has one; the devices' own animations come later.
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {
// These strings are passed unchanged to playObjectNameSound, so the spaces, brackets and number
// suffixes are part of the name and must stay as they are.
constexpr const char* kWiperName = "windscreen wipers-Gain_215-04.mp3";
constexpr const char* kLightName = "full beam (headlights)-Gain_156-04.mp3";
constexpr const char* kIndicatorName = "indicator-Gain_197-03.mp3";
constexpr const char* kHazardName = "hazard lights-Gain_195-02.mp3";
// The vent has two recordings of its name; both go to playObjectNameSound in one call.
constexpr const char* kVentName1 = "air vent-Gain_125-04.mp3";
constexpr const char* kVentName2 = "air vent-Gain_124-05.mp3";
}  // namespace

// --- lights, indicators, wipers, hazard, lamp ------------------------------------------------
void TestDriveScene::wiperStalkTouchBegan(const Vec2& gl) {
    // Each stalk keeps its own start point, so a touch on one leaves the others' points as they
    // were.
    wiperTouchStart = gl;
    playObjectNameSound(kWiperName);
}
// A drag does nothing here: the name is spoken once, when the touch begins, and not again while
// the finger moves.
void TestDriveScene::wiperStalkTouchMoved(const Vec2&, const Vec2&) {}
void TestDriveScene::wiperStalkTouchEnded() {}
void TestDriveScene::lightStalkTouchBegan(const Vec2& gl) {
    lightTouchStart = gl;
    playObjectNameSound(kLightName);
}
void TestDriveScene::lightStalkTouchMoved(const Vec2&, const Vec2&) {}
void TestDriveScene::indicatorStalkTouchBegan(const Vec2& gl) {
    indicatorTouchStart = gl;
    playObjectNameSound(kIndicatorName);
}
void TestDriveScene::indicatorStalkTouchMoved(const Vec2&, const Vec2&) {}
// No state is kept between presses, so every press asks for the name again.
void TestDriveScene::hazardButtonTouched() { playObjectNameSound(kHazardName); }
// The lamp has no name constant above, so its touch is silent.
void TestDriveScene::cabinLampTouched() {}

// --- toys and mess ---------------------------------------------------------------------------
void TestDriveScene::treeFreshenerTouchBegan() {}
void TestDriveScene::treeFreshenerTouchMoved(const Vec2&, const Vec2&) {}
void TestDriveScene::treeFreshenerTouchEnded() {}
void TestDriveScene::spongeTouchBegan() {}
void TestDriveScene::spongeTouchMoved(const Vec2&, const Vec2&) {}
void TestDriveScene::spongeTouchEnded() {}
void TestDriveScene::duckTouchBegan() {}
void TestDriveScene::duckTouchMoved(const Vec2&, const Vec2&) {}
void TestDriveScene::duckTouchEnded() {}
void TestDriveScene::airVentKnobTouched() { playObjectNameSound(kVentName1, kVentName2); }
void TestDriveScene::shitDraw(float) {}
void TestDriveScene::initSpongePoints() {}
