// The stand-in play scene: the level's picture under a name sign, and the home button.
#include "scenes/front/PlaceholderScene.h"

#include "app/Globals.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/TransitionFade.h"
#include "scenes/front/MainScene.h"

using namespace engine;

namespace {
constexpr float kHomeInset = 40;
constexpr int kHomeZ = 10;
constexpr float kPictureScale = 1.6f;
constexpr float kTitleSize = 56, kNoteSize = 30;

struct PlaceText {
    const char* image;
    const char* title;
};
PlaceText textOf(PlaceholderScene::Place p) {
    switch (p) {
        case PlaceholderScene::Place::Garage: return {"level_2.png", "The Garage"};
        case PlaceholderScene::Place::CarWash: return {"level_3.png", "The Car Wash"};
        case PlaceholderScene::Place::Drive: break;
    }
    return {"level_1.png", "The Test Drive"};
}
}  // namespace

const char* PlaceholderScene::sceneName(Place p) {
    switch (p) {
        case Place::Garage: return "GarageScene";
        case Place::CarWash: return "CarWashScene";
        case Place::Drive: break;
    }
    return "TestDriveScene";
}

Scene* PlaceholderScene::createScene(Place p) {
    Scene* scene = Scene::create();
    scene->setName(sceneName(p));
    auto* layer = new (std::nothrow) PlaceholderScene();
    if (layer && layer->init(p)) {
        layer->autorelease();
        scene->addChild(layer);
    } else {
        delete layer;
    }
    return scene;
}

bool PlaceholderScene::init(Place p) {
    if (!initWithInput()) return false;
    place = p;
    setColor(Color3B::WHITE);
    const PlaceText text = textOf(p);

    auto* background = Sprite::create("main_bg.png");
    background->setPosition(viewPoint(568, 320));
    addChild(background);

    picture = Sprite::create(text.image);
    picture->setScale(kPictureScale);
    picture->setPosition(viewPoint(568, 300));
    addChild(picture);

    auto* title = Label::createWithTTF(text.title, "Righteous-Regular.ttf", kTitleSize);
    title->setColor(Color3B(0x2B, 0x2D, 0x42));
    title->setPosition(viewPoint(568, 560));
    addChild(title);
    auto* note = Label::createWithTTF("Coming soon!", "Righteous-Regular.ttf", kNoteSize);
    note->setColor(Color3B(0x2B, 0x2D, 0x42));
    note->setPosition(viewPoint(568, 70));
    addChild(note);

    homeButton = Sprite::create("btn_home.png");
    homeButton->setPosition(viewPoint(kHomeInset, 0).x + LongdeviceScaleXDiff, viewPoint(0, kHomeInset).y);
    addChild(homeButton, kHomeZ);
    return true;
}

void PlaceholderScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    const Vec2 p = layerPoint(touches.back());
    if (isTouchObject(homeButton, p) && homeButton->getNumberOfRunningActions() == 0) {
        buttonClickAction(homeButton);
        nextLevel = -1;
        goToLevel(0);
    }
}

void PlaceholderScene::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::Back) return;
    nextLevel = -1;
    goToLevel(0);
}

void PlaceholderScene::goToLevel(float) {
    if (nextLevel != -1) return;
    setToucheOff(kButtonLock);
    Director::getInstance().replaceScene(TransitionFade::create(kSceneFade, MainScene::createScene()));
}
