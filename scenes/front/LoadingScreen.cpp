// The first scene: the visible view, the 1136 x 640 frame centred in it, and its measures.
#include "scenes/front/LoadingScreen.h"

#include <cstdio>

#include "app/Globals.h"
#include "engine/nodes/Label.h"

using namespace engine;

Scene* LoadingScreen::createScene() {
    Scene* scene = Scene::create();
    scene->setName("LoadingScreen");
    if (auto* layer = createNode<LoadingScreen>()) scene->addChild(layer);
    return scene;
}

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    auto* view = LayerColor::create(Color4B(0x2B, 0x2D, 0x42, 255), ViewResolutionSize.width, ViewResolutionSize.height);
    addChild(view);
    auto* frame = LayerGradient::create(Color4B(0x6E, 0xC6, 0xFF, 255), Color4B(0x7E, 0xD9, 0x57, 255));
    frame->setContentSize(Size(screenSize.width, screenSize.height));
    frame->setPosition(GameLayerPositionX, GameLayerPositionY);
    addChild(frame);
    char text[160];
    std::snprintf(text, sizeof text, "Tiny Road Buddy\nview %.0f x %.0f  offset %.0f, %.0f", ViewResolutionSize.width,
                  ViewResolutionSize.height, GameLayerPositionX, GameLayerPositionY);
    auto* label = Label::createWithTTF(text, "Righteous-Regular.ttf", 40, Size(900, 0), TextAlign::Center);
    label->setPosition(ViewResolutionSize.width / 2, ViewResolutionSize.height / 2);
    label->setColor(Color3B(0x2B, 0x2D, 0x42));
    addChild(label);
    return true;
}
