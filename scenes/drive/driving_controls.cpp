// The controls the child drives with: ignition, pedals, steering wheel, horn, gear lever
// and the two gauge needles.
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

void TestDriveScene::startButtonTouchBegan() {
    if (!engineOn) heldObject = startButton;
}
void TestDriveScene::startButtonTouchEnded() {}
void TestDriveScene::gasPedalTouchBegan() { heldObject = gasPedal; }
void TestDriveScene::gasPedalTouchEnded() {}
void TestDriveScene::brakePedalTouchBegan() { heldObject = brakePedal; }
void TestDriveScene::brakePedalTouchEnded() {}
void TestDriveScene::steeringWheelTouchBegan() { heldObject = steeringWheel; }
void TestDriveScene::manuallyRotateCarSteering(const Vec2&) {}
void TestDriveScene::steeringWheelTouchEnded() {}
void TestDriveScene::hornTouchBegan() { heldObject = hornPad; }
void TestDriveScene::releaseHorn(bool) {}
void TestDriveScene::gearLeverTouchBegan() { heldObject = gearLever; }
void TestDriveScene::gearLeverTouchMoved(const Vec2&) {}
void TestDriveScene::playStartEngineSound() {}
void TestDriveScene::playCarEngineSound() {}
void TestDriveScene::animateCarEngineStart() {}
void TestDriveScene::dziuk() {}
void TestDriveScene::stopCarEngine() {}
void TestDriveScene::forceStopCarEngine() {}
void TestDriveScene::playCarHornSound(float) {}
void TestDriveScene::playSteeringSound() {}
void TestDriveScene::releaseSteeringSound() {}
