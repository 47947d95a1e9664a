// The cabin's own devices: doors, windows, mirrors, visors and the glove box. For now each
// takes its touch and speaks its name where it has one; the devices' own animations come later.
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {
constexpr const char* kVisorName = "sunvisor-Gain_211-04.mp3";
constexpr const char* kDoorHandleName = "door handle-Gain_139-05.mp3";
constexpr const char* kGloveBoxName1 = "glovebox-Gain_160-03.mp3";
constexpr const char* kGloveBoxName2 = "glovebox-Gain_159-04.mp3";
constexpr const char* kInnerMirrorName1 = "rear view mirror-Gain_204-04.mp3";
constexpr const char* kInnerMirrorName2 = "rear view mirror-Gain_203-04.mp3";
}  // namespace

// --- doors, windows, mirrors, visors, glove box -------------------------------------------
void TestDriveScene::leftSunVisorTouched() { playObjectNameSound(kVisorName); }
void TestDriveScene::rightSunVisorTouched() { playObjectNameSound(kVisorName); }
void TestDriveScene::visorMirrorCoverTouched() {}
void TestDriveScene::mirrorFoldButtonTouched() {}
void TestDriveScene::rightWindowButtonTouched() {}
void TestDriveScene::leftWindowButtonTouched() {}
void TestDriveScene::leftDoorHandleTouchBegan() { playObjectNameSound(kDoorHandleName); }
void TestDriveScene::rightDoorHandleTouchBegan() { playObjectNameSound(kDoorHandleName); }
void TestDriveScene::leftDoorHandleTouchEnded() {}
void TestDriveScene::rightDoorHandleTouchEnded() {}
void TestDriveScene::leftDoorHandleTouchCancelled() {}
void TestDriveScene::rightDoorHandleTouchCancelled() {}
void TestDriveScene::leftDoorLockTouchBegan() {}
void TestDriveScene::rightDoorLockTouchBegan() {}
void TestDriveScene::gloveBoxTouched() { playObjectNameSound(kGloveBoxName1, kGloveBoxName2); }
void TestDriveScene::innerMirrorTouchBegan(const Vec2& gl) {
    innerMirrorTouchStart = gl;
    playObjectNameSound(kInnerMirrorName1, kInnerMirrorName2);
}
void TestDriveScene::innerMirrorTouchMoved(const Vec2&, const Vec2&) {}
void TestDriveScene::handleLeftDoorAction() {}
void TestDriveScene::handleRightDoorAction() {}
void TestDriveScene::playGlassSound() {}
void TestDriveScene::stopGlassSound() {}
