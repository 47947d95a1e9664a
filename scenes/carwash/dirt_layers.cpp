// The dirt: up to three full-screen pictures over the car (bottom mud, whole dust, oil) that
// the erasers clear pixel by pixel, and the count that decides when the car is clean. Every
// operation skips a layer that does not exist (between a departure and the next arrival).
#include "app/Globals.h"
#include "engine/render/OpaquePixels.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// The car is clean when no more than this share of the dirt it was given is left (counted on
// the dirt's own opaque pixels, over every layer)...
constexpr double kCleanShareLeft = 0.02;
// ...and no patch of what is left is bigger than this box (layer pixels: pixels at 1136 x 640).
constexpr int kLargestPatchLeft = 4;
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
    bottomDirtStart = opaquePixels(bottomDirtLayer);
    wholeDirtStart = opaquePixels(wholeDirtLayer);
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
    oilDirtStart = opaquePixels(oilDirtLayer);
}

void CarWashScene::removeScratchLayers() {
    for (RenderTexture** layer : {&oilDirtLayer, &wholeDirtLayer, &bottomDirtLayer}) {
        if (!*layer) continue;
        (*layer)->removeFromParentAndCleanup(true);
        (*layer)->release();
        *layer = nullptr;
    }
    bottomDirtStart = wholeDirtStart = oilDirtStart = 0;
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

size_t CarWashScene::opaquePixels(const RenderTexture* layer) {
    return layer ? countOpaquePixels(layer->getImage()) : 0;
}

double CarWashScene::dirtLeft() const {
    const size_t start = bottomDirtStart + wholeDirtStart + oilDirtStart;
    if (start == 0) return 0;
    const size_t left = opaquePixels(bottomDirtLayer) + opaquePixels(wholeDirtLayer) + opaquePixels(oilDirtLayer);
    return static_cast<double>(left) / static_cast<double>(start);
}

bool CarWashScene::isCarClean() const {
    if (!bottomDirtLayer) return false;
    // The count first (one pass over the alpha bytes); the patch search walks only what is left.
    if (dirtLeft() > kCleanShareLeft) return false;
    std::vector<const Image*> layers;
    for (const RenderTexture* layer : {bottomDirtLayer, wholeDirtLayer, oilDirtLayer})
        if (layer) layers.push_back(&layer->getImage());
    return !hasOpaquePatchLargerThan(layers, kLargestPatchLeft, kLargestPatchLeft);
}

void CarWashScene::countPercentageTransparent() {
    if (isCarClean()) {
        animateCarBlink();
        removeAllBubbles();
    }
}
