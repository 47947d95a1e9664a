// The car's speed and the road that shows it: grass strips, road, lane strips, the stop
// and restart of the world.
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

// Needs gameLayer to exist already. Grass, road and bottom piece are its children at one z-order,
// while the lane strip is a child of the road and moves and scales with it.
void TestDriveScene::initRoad() {
    rightGrass = Sprite::create("tlo_trawaprawa.png");
    rightGrass->setAnchorPoint({0, 0.5f});
    rightGrass->setPosition(579.741272f, 317.440643f);
    rightGrass->setColor(Color3B(47, 107, 0));
    gameLayer->addChild(rightGrass, 0);

    leftGrass = Sprite::create("tlo_trawaprawa.png");
    // Anchored by its right edge, this grass spreads left from x 577.18, while the other spreads
    // right from 579.74; the road covers the 2.56 gap between them.
    leftGrass->setAnchorPoint({1, 0.5f});
    leftGrass->setPosition(577.181274f, 342.187408f);
    leftGrass->setColor(Color3B(47, 107, 0));
    gameLayer->addChild(leftGrass, 0);

    road = Sprite::create("droga.png");
    road->setPosition(568, 320);
    road->setScale(0.65f, 1);
    road->setColor(Color3B(168, 166, 166));
    gameLayer->addChild(road, 0);
    // The size before scaling, which is what a child's position is measured in.
    const Size rs = road->getContentSize();

    initialRoadStrip = Sprite::create("droga_pas.png");
    initialRoadStrip->setAnchorPoint({0.5f, 1});
    initialRoadStrip->setPosition(0.5095914077758789f * rs.width, 0.8485294342041015f * rs.height);
    // The road's own scale multiplies this one: 0.7 × 0.65 = 0.455 across, 0.7 along.
    initialRoadStrip->setScale(0.7f);
    road->addChild(initialRoadStrip, 10);

    roadBottom = Sprite::create("roadBottom.png");
    // With the anchor on the lower edge, the 1.3 stretch grows upwards only and the base stays at
    // y 0.
    roadBottom->setAnchorPoint({0.5f, 0});
    roadBottom->setPosition(568, 0);
    roadBottom->setScale(1, 1.3f);
    roadBottom->setColor(Color3B(182, 182, 182));
    gameLayer->addChild(roadBottom, 0);
}

void TestDriveScene::velocityUpDown(float) {}
void TestDriveScene::moveBackground() {}
void TestDriveScene::stopCar() {}
void TestDriveScene::restoreCar() {}
void TestDriveScene::stopCarImmediately() {}
void TestDriveScene::blockRide() {}
void TestDriveScene::unblockRide() {}
void TestDriveScene::emittRoadStrip(float) {}
void TestDriveScene::roadStripAction(Sprite*, float) {}
float TestDriveScene::getSpeedForRoadstrip() { return 2; }
float TestDriveScene::getSpeedForFields() { return 4; }
float TestDriveScene::getSpeedForBgElement() { return 4; }
void TestDriveScene::playCarBrakingSound(float) {}
void TestDriveScene::removeSprite(Node* sprite) {
    // Null is accepted and does nothing.
    if (sprite) sprite->removeFromParentAndCleanup(true);
}
