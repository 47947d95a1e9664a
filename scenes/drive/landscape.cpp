// The landscape generator: areas, their emitters and the travels of landscape elements.
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

void TestDriveScene::clearWorldObjects() {}
void TestDriveScene::initLandscapeImages() {}
void TestDriveScene::initBackgroundPoints() {}
void TestDriveScene::prepareTerrain() {}
void TestDriveScene::emittBackgroundElements(float) {}
