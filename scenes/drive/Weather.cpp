// The weather: the storm shade, the rain, snow and storm flags, and the seams of the curtains,
// streaks and thunder.
#include "scenes/drive/Weather.h"

#include "app/Globals.h"
#include "scenes/drive/DriveConstants.h"

using namespace engine;

void Weather::create(Node* owner, Layer* gameLayer) {
    owner_ = owner;
    stormShadeLayer = LayerColor::create(Color4B(0, 0, 0, 0));
    stormShadeLayer->setPosition(-GameLayerPositionX, -GameLayerPositionY);
    gameLayer->addChild(stormShadeLayer, 0);
}

void Weather::startRain() {}
void Weather::rainRain(float) {}
void Weather::stopRain() {
    unscheduleRainRain();
    // A storm never outlives its rain.
    stopStorm();
    isRaining = false;
}
void Weather::playRainSound(float) {}
void Weather::putRainStreak() {}
void Weather::eraseRainStreak() {}
void Weather::removeRainStreak() {}
void Weather::removeRainStreakSmall() {}
void Weather::unscheduleRainRain() {
    if (owner_) owner_->unschedule(drive::kRainKey);
}

void Weather::startSnow() {}
void Weather::snowSnow(float) {}
void Weather::stopSnow() { unscheduleSnowSnow(); }
void Weather::putSnowStreak() {}
void Weather::eraseSnowStreak() {}
void Weather::removeSnowStreak() {}
void Weather::removeSnowStreakSmall() {}
void Weather::unscheduleSnowSnow() {
    if (owner_) owner_->unschedule(drive::kSnowKey);
}

void Weather::startStorm() {}
void Weather::stormStorm(float) {}
void Weather::stopStorm() {
    if (owner_) owner_->unschedule(drive::kStormKey);
    isStorm = false;
}
void Weather::playThunder1Sound() {}
void Weather::playThunder2Sound() {}
void Weather::playThunder3Sound() {}
