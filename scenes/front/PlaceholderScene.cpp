// The stand-in play scene: the level's picture under a name sign, and the home button.
#include "scenes/front/PlaceholderScene.h"

#include "app/Globals.h"
#include "engine/nodes/Label.h"

using namespace engine;

namespace {
// Shows a picture and a title chosen by the Place given to createScene(), which names the scene
// and then builds the layer through init(). The place changes only those texts and the picture;
// layout and exits are the same for all three. The home button and the back key both set nextLevel
// to -1 and call goToLevel(), which locks input and returns to the menu.
constexpr float kHomeInset = 40;
constexpr int kHomeZ = 10;
constexpr float kPictureScale = 1.6f;
constexpr float kTitleSize = 56, kNoteSize = 30;

struct PlaceText {
    const char* image;
    const char* title;
};
// Dark text with a white rim (white copies around it), readable over clouds and grass alike.
void addOutlinedText(Node* parent, const char* text, float size, const Vec2& at) {
    constexpr float kRim = 3;
    const Color3B outline(0x2B, 0x2D, 0x42);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            // The centre is left free for the dark label; the other eight copies sit 3 units away,
            // so text at (100, 50) gets copies at x 97 to 103 and y 47 to 53.
            if (dx == 0 && dy == 0) continue;
            auto* rim = Label::createWithTTF(text, "Righteous-Regular.ttf", size);
            rim->setColor(Color3B::WHITE);
            rim->setPosition(at + Vec2(dx * kRim, dy * kRim));
            parent->addChild(rim);
        }
    }
    // Added after the white copies at the same z-order, so that it draws on top of them.
    auto* label = Label::createWithTTF(text, "Righteous-Regular.ttf", size);
    label->setColor(outline);
    label->setPosition(at);
    parent->addChild(label);
}

PlaceText textOf(PlaceholderScene::Place p) {
    switch (p) {
        case PlaceholderScene::Place::Garage: return {"level_2.png", "The Garage"};
        case PlaceholderScene::Place::CarWash: return {"level_3.png", "The Car Wash"};
        case PlaceholderScene::Place::Drive: break;
    }
    // Drive ends up here, and so would a value outside the enum.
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
    // A failed allocation and a failed init() both reach the delete, which does nothing on null;
    // the caller then gets a named scene without a layer.
    if (layer && layer->init(p)) {
        // Hands the creating reference to the pool; from then on the scene keeps the layer alive
        // as its child.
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

    addBackground("main_bg.png");

    picture = Sprite::create(text.image);
    picture->setScale(kPictureScale);
    picture->setPosition(viewPoint(568, 300));
    addChild(picture);

    addOutlinedText(this, text.title, kTitleSize, viewPoint(568, 560));
    addOutlinedText(this, "Coming soon!", kNoteSize, viewPoint(568, 70));

    homeButton = Sprite::create("btn_home.png");
    homeButton->setPosition(viewPoint(kHomeInset, 0).x + LongdeviceScaleXDiff, viewPoint(0, kHomeInset).y);
    addChild(homeButton, kHomeZ);
    return true;
}

void PlaceholderScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    const Vec2 p = layerPoint(touches.back());
    // A press while the button is still running an action is ignored. Only the last touch of the
    // batch is looked at.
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
    // Callers set nextLevel to -1 first; with another value nothing happens and input stays
    // unlocked.
    if (nextLevel != -1) return;
    setToucheOff(kButtonLock);
    backToMenu();
}
