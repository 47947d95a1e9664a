// Day and night: the sky's colour, the sun's and the moon's arcs and the night shade.
#include "scenes/drive/TestDriveScene.h"

#include "app/Globals.h"

using namespace engine;

// Fills gameLayer with the sky, sun, moon and night shade, so gameLayer must exist before either
// init method runs.
void TestDriveScene::initSky() {
    // Both ends of the gradient are the same opaque cyan, so the sky starts as one flat colour.
    skyGradient = LayerGradient::create(Color4B(0, 252, 255, 255), Color4B(0, 252, 255, 255));
    skyGradient->setPosition(-GameLayerPositionX, -GameLayerPositionY);
    gameLayer->addChild(skyGradient, 0);

    sun = Sprite::create("sun.png");
    sun->setScale(0.6f);
    sun->setPosition(710, 307);
    gameLayer->addChild(sun, 0);

    moon = Sprite::create("moon.png");
    moon->setScale(0.6f);
    moon->setPosition(710, 307);
    gameLayer->addChild(moon, 0);
}

void TestDriveScene::initNightShade() {
    // Alpha 0 leaves the black shade fully transparent, so it darkens nothing at first.
    nightShadeLayer = LayerColor::create(Color4B(0, 0, 0, 0));
    nightShadeLayer->setPosition(-GameLayerPositionX, -GameLayerPositionY);
    gameLayer->addChild(nightShadeLayer, 0);
}

void TestDriveScene::animateDay() {}
void TestDriveScene::animateNight() {}
void TestDriveScene::switchNight() {}
