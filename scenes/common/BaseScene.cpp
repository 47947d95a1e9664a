// The common scene pattern.
#include "scenes/common/BaseScene.h"

#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"

using namespace engine;

namespace {
constexpr const char* kTouchOnKey = "setToucheOn";
constexpr double kBounce = 0.1;
constexpr float kBounceHalf = 0.2f;
constexpr float kHomeButtonX = 37, kHomeButtonY = 600;
}  // namespace

bool BaseScene::initWithInput() {
    if (!Layer::init()) return false;
    Director& d = Director::getInstance();
    touchListener = EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    touchListener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    touchListener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    d.getEventDispatcher().setEnabled(true);
    return true;
}

void BaseScene::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void BaseScene::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void BaseScene::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void BaseScene::onKeyReleased(KeyCode key, Event*) {
    if (key == KeyCode::Back) leaveScene(false);
}
void BaseScene::goToLevel(float) {
    if (nextLevel == -1) leaveScene(false);
}
void BaseScene::leaveScene(bool) {}

bool BaseScene::hitAtGL(Node* sprite, const Vec2& gl) {
    return sprite && isTouchObject(sprite, pointIn(sprite->getParent(), gl));
}

bool BaseScene::isFree(Node* sprite) { return sprite && sprite->getNumberOfRunningActions() == 0; }
void BaseScene::backToMenu() { fadeToScene(SceneId::MainMenu); }

void BaseScene::setToucheOff(float delay) {
    // The lock is this layer's: it ends with the layer, like the release scheduled below.
    Director::getInstance().getEventDispatcher().lockFor(this);
    unschedule(kTouchOnKey);
    if (delay != 0) scheduleOnce([this](float dt) { setToucheOn(dt); }, delay, kTouchOnKey);
}

void BaseScene::setToucheOn(float) { Director::getInstance().getEventDispatcher().setEnabled(true); }

void BaseScene::silenceForLeaving(Node* homeButton, bool byHomeButton) {
    AudioEngine::get().stopAllEffects();
    if (byHomeButton) {
        setToucheOff(kHomeButtonLock);
        buttonClickAction(homeButton);
    }
    nextLevel = -1;
}

void BaseScene::stopTree(Node* root) {
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->stopAllActions();
        n->unscheduleAllCallbacks();
        for (Node* c : n->getChildren()) stack.push_back(c);
    }
}

unsigned int BaseScene::playEffect(const std::string& file) {
    return AudioEngine::get().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

Sprite* BaseScene::addBackground(const std::string& image) {
    Sprite* background = Sprite::create(image);
    placeBackground(background);
    addChild(background, 0);
    return background;
}

void BaseScene::placeBackground(Sprite* background) {
    background->setScale(coverViewScale(background->getContentSize()));
    background->setPosition(viewPoint(568, 320));
}

Sprite* BaseScene::addHomeButton() {
    Sprite* button = Sprite::create("btn_home.png");
    const Vec2 at = viewPoint(kHomeButtonX, kHomeButtonY);
    button->setPosition(LongdeviceScaleXDiff + at.x, at.y);
    addChild(button, kHomeButtonZ);
    return button;
}

Sprite* BaseScene::addSpriteAt(Node* parent, const std::string& image, const Vec2& at, int z) {
    Sprite* s = Sprite::create(image);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

Animation* BaseScene::keptAnimation(const std::vector<std::string>& files, float delay) {
    Animation* a = Animation::create();
    for (const std::string& f : files) a->addSpriteFrameWithFile(f);
    a->setDelayPerUnit(delay);
    a->retain();
    return a;
}

void BaseScene::buttonClickAction(Node* sprite) {
    if (!sprite || sprite->getNumberOfRunningActions() > 0) return;
    playEffect(kClickSound);
    float sx = sprite->getScaleX(), sy = sprite->getScaleY();
    float bigX = static_cast<float>(sx + sx * kBounce), bigY = static_cast<float>(sy + sy * kBounce);
    sprite->runAction(Sequence::create({ScaleTo::create(kBounceHalf, bigX, bigY), ScaleTo::create(kBounceHalf, sx, sy)}));
}

bool BaseScene::isTouchObject(Node* sprite, const Vec2& point) {
    return sprite && sprite->getBoundingBox().containsPoint(point);
}

void BaseScene::setZorderOfObject(Node* sprite, int order, bool global) {
    if (!sprite) return;
    if (global) sprite->setGlobalZOrder(static_cast<float>(order));
    else sprite->setLocalZOrder(order);
}

void BaseScene::setTextureOfObject(Sprite* sprite, const std::string& name) {
    if (sprite) sprite->setTexture(name);
}

void BaseScene::setTagOfObject(Node* sprite, int tag) {
    if (sprite) sprite->setTag(tag);
}

Vec2 BaseScene::layerPoint(Touch* touch) const {
    Vec2 gl = Director::getInstance().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(gl);
}

Vec2 BaseScene::pointIn(Node* parent, Touch* touch) {
    return pointIn(parent, Director::getInstance().convertToGL(touch->getLocationInView()));
}

Vec2 BaseScene::pointIn(Node* parent, const Vec2& gl) { return parent ? parent->convertToNodeSpace(gl) : gl; }
