// The dirt: up to three full-screen pictures over the car (bottom mud, whole dust, oil) that
// the erasers clear pixel by pixel, and the count that decides when the car is clean. Every
// operation skips a layer that does not exist (between a departure and the next arrival).
#include "app/Globals.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// The car is clean when more than this percentage of the bottom layer's bytes are zero.
constexpr int kCleanPercent = 98;
}  // namespace

RenderTexture* CarWashScene::newScratchLayer() {
    RenderTexture* layer = RenderTexture::create(static_cast<int>(screenSize.width), static_cast<int>(screenSize.height));
    if (!layer) return nullptr;
    // Centred on the view: its lower-left corner shows where the car layer rests.
    layer->setPosition(viewPoint(568, 320));
    addChild(layer, 0);
    layer->retain();
    return layer;
}

void CarWashScene::fillLayer(RenderTexture* layer, Sprite* source) {
    if (!layer || !source) return;
    layer->clear(0, 0, 0, 0);
    source->setVisible(true);
    layer->begin();
    layer->drawNode(source);
    layer->end();
    source->setVisible(false);
}

void CarWashScene::prepareScratchLayer() {
    // The departure has removed the last car's layers; should one remain, it must not stay on screen.
    removeScratchLayers();
    bottomDirtLayer = newScratchLayer();
    wholeDirtLayer = newScratchLayer();
    makeCarDirty();
}

void CarWashScene::makeCarDirty() {
    if (oilSpilled) return;
    fillLayer(bottomDirtLayer, bottomDirtSprite);
    fillLayer(wholeDirtLayer, wholeDirtSprite);
}

void CarWashScene::createScratchLayerOil() {
    if (oilSpilled && oilDirtLayer) return;
    if (oilDirtLayer) {
        oilDirtLayer->removeFromParentAndCleanup(true);
        oilDirtLayer->release();
        oilDirtLayer = nullptr;
    }
    oilDirtLayer = newScratchLayer();
    fillLayer(oilDirtLayer, oilDirtStamp);
}

void CarWashScene::removeScratchLayers() {
    for (RenderTexture** layer : {&oilDirtLayer, &wholeDirtLayer, &bottomDirtLayer}) {
        if (!*layer) continue;
        (*layer)->removeFromParentAndCleanup(true);
        (*layer)->release();
        *layer = nullptr;
    }
}

void CarWashScene::erasingPass(Sprite* eraser) {
    auto erase = [eraser](RenderTexture* layer) {
        if (!layer) return;
        layer->begin();
        layer->drawNode(eraser);
        layer->end();
    };
    erase(wholeDirtLayer);
    erase(oilDirtLayer);
    // The mud underneath comes off only under foam.
    if (bubbleCount > 0) erase(bottomDirtLayer);
}

void CarWashScene::updateScratch(float) {
    erasingPass(washerEraser);
    checkBubblesCollisionWasher();
}

int CarWashScene::percentTransparent(const RenderTexture* layer) {
    if (!layer) return 0;
    const size_t n = layer->getImage().pixels.size();
    if (n == 0) return 0;
    return static_cast<int>(layer->countZeroBytes() * 100 / n);
}

void CarWashScene::countPercentageTransparent() {
    if (!bottomDirtLayer) return;
    if (percentTransparent(bottomDirtLayer) > kCleanPercent) {
        animateCarBlink();
        removeAllBubbles();
    }
}
