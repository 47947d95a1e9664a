// The road events. Seams for now: the level crossing only ends the announced train.
#include "scenes/drive/RoadEvents.h"

#include "scenes/drive/TestDriveScene.h"

using namespace engine;

void RoadEvents::create(TestDriveScene* scene) { scene_ = scene; }

void RoadEvents::emittRoadSign(float, bool) {}
void RoadEvents::emittTrafficLights(bool) {}
void RoadEvents::redLightAction(Sprite*, bool) {}
void RoadEvents::hideSprite(Sprite* sprite) {
    if (sprite) sprite->setVisible(false);
}
void RoadEvents::showSprite(Sprite* sprite) {
    if (sprite) sprite->setVisible(true);
}
void RoadEvents::emittLantern(float) {}
void RoadEvents::lanternAction(Sprite*, float) {}
void RoadEvents::emittPuddle(float) {}
void RoadEvents::puddleAction(Sprite*, const std::string&, float, int) {}
void RoadEvents::removePuddle(Sprite* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
    lastPuddle = nullptr;
}
// No crossing is built yet, so the announced train is over at once.
void RoadEvents::emittTrain() { noEmittTrain(); }
void RoadEvents::trainAction() {}
void RoadEvents::animateTrain() {}
void RoadEvents::playTrainSounds() {}
void RoadEvents::odblokujSzlaban() {}
void RoadEvents::noEmittTrain() {
    if (scene_) scene_->isTrainComing = false;
}
void RoadEvents::playCiuchciaSound() {}
void RoadEvents::playWagonSound() {}
