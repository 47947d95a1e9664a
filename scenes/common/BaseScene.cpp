// The common scene pattern.
#include "scenes/common/BaseScene.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/PlayTime.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"

using namespace engine;

namespace {
// Key of the pending unlock, so that a new lock can replace the one still waiting.
constexpr const char* kTouchOnKey = "setToucheOn";
constexpr double kBounce = 0.1;
constexpr float kBounceHalf = 0.2f;
constexpr float kHomeButtonX = 37, kHomeButtonY = 600;
// The home button stays whole this far inside the view's left edge (and inside its top).
constexpr float kHomeButtonMargin = 4;

// The yawn: where it stands (design point), how it grows, stays and goes.
const Vec2 kYawnAt(568, 440);
// The stretching is taken out of the stay: four halves of 0.5 s leave 2.4 - 2 = 0.4 s of rest, and
// the whole yawn lasts 0.6 + 2.4 + 0.5 = 3.5 s.
constexpr float kYawnGrow = 0.6f, kYawnStay = 2.4f, kYawnGo = 0.5f;
constexpr float kYawnStretch = 1.12f, kYawnStretchHalf = 0.5f;
// The wind-down: the dimming's colour, depth and time, then a rest before the sleeping screen.
const Color4B kDimColour(16, 20, 56, 0);
constexpr uint8_t kDimOpacity = 210;
constexpr float kDimTime = 2.5f, kDimRest = 2.0f;
constexpr const char* kYawnName = "playTimeYawn";

// Ticks today's play time for a playing scene's layer: counting while the scene is the one on
// screen (not during a fade, nor once it winds down), and passing the warning and the end on.
class PlayTimeWatch : public Node {
public:
    // The owner is held by a plain pointer: the watch is added as the owner's child and is not
    // meant to outlive it.
    explicit PlayTimeWatch(BaseScene* owner) : owner_(owner) {}

    void update(float) override {
        const bool shown = Director::getInstance().getRunningScene() == owner_->getParent() && !owner_->isWindingDown();
        PlayTime& playTime = PlayTime::get();
        // Only a change of state calls beginPlay or endPlay, so the calls stay paired however many
        // updates pass.
        if (shown != playing_) {
            if (shown) playTime.beginPlay();
            else playTime.endPlay();
            playing_ = shown;
        }
        const PlayTime::Change change = playTime.tick();
        if (!shown) return;
        if (change == PlayTime::Change::Warning) {
            owner_->showPlayTimeYawn();
        } else if (change == PlayTime::Change::Over) {
            const std::string screen = owner_->getParent() ? owner_->getParent()->getName() : "";
            HelperClass::getInstance()->addAnalyticsData1(
                "PlayTime_over", screen,
                "Daily play time of " + std::to_string(playTime.allowanceMinutes()) + " min used up");
            owner_->windDownToSleep();
        }
    }

    // A scene taken down while it is counting closes its own play here; clearing the flag lets a
    // later update begin anew.
    void onExit() override {
        if (playing_) PlayTime::get().endPlay();
        playing_ = false;
        Node::onExit();
    }

private:
    BaseScene* owner_;
    bool playing_ = false;
};
}  // namespace

// Hangs a watch on the scene's first child, which must be a BaseScene; any other scene, an empty
// one or null comes back unchanged. Each call adds another watch, so call it once per scene.
Scene* BaseScene::countPlayTime(Scene* scene) {
    BaseScene* layer = scene && !scene->getChildren().empty() ? dynamic_cast<BaseScene*>(scene->getChildren().front()) : nullptr;
    if (!layer) return scene;
    auto* watch = new (std::nothrow) PlayTimeWatch(layer);
    if (!watch) return scene;
    watch->autorelease();
    layer->addChild(watch);
    watch->scheduleUpdate();
    return scene;
}

// Hook for a scene's own wind-down. It runs before the effects, actions and scheduled callbacks of
// the layer are stopped, so nothing of that kind started here on the layer survives.
void BaseScene::windDownPlay() {}

// The yawn and the dimming hang in the scene itself, at its origin, so they cover the view
// however the scene's own layer is placed.
Node* BaseScene::playTimeParent() { return getParent() ? getParent() : this; }

// One yawn at a time: the name finds one still showing, and a scene already winding down gets
// none.
void BaseScene::showPlayTimeYawn() {
    Node* parent = playTimeParent();
    if (windingDown_ || parent->getChildByName(kYawnName)) return;
    Sprite* yawn = Sprite::create(kYawnImage);
    yawn->setName(kYawnName);
    yawn->setPosition(viewPoint(kYawnAt.x, kYawnAt.y));
    yawn->setGlobalZOrder(kPlayTimeGlobalZ);
    yawn->setScale(0);
    parent->addChild(yawn);
    playEffect(kYawnSound);
    // It grows in, stretches twice as a yawn does, and shrinks away.
    yawn->runAction(Sequence::create(
        {EaseBackOut::create(ScaleTo::create(kYawnGrow, 1)),
         ScaleTo::create(kYawnStretchHalf, 1, kYawnStretch), ScaleTo::create(kYawnStretchHalf, 1, 1),
         ScaleTo::create(kYawnStretchHalf, 1, kYawnStretch), ScaleTo::create(kYawnStretchHalf, 1, 1),
         DelayTime::create(kYawnStay - 4 * kYawnStretchHalf), ScaleTo::create(kYawnGo, 0), RemoveSelf::create()}));
}

// Ends play for this scene, once: the flag set here turns later calls away. The order matters: the
// old effects stop before the lullaby starts, and the layer's tree is stopped before the dimming
// begins, since the dimming may hang in this very layer when there is no parent.
void BaseScene::windDownToSleep() {
    if (windingDown_) return;
    windingDown_ = true;
    Director& d = Director::getInstance();
    // Fingers still down let go of what they hold; nothing new can be touched.
    d.cancelAllTouches();
    // Zero sets no release, and it also drops one still pending, so the lock holds through the
    // dimming.
    setToucheOff(0);
    windDownPlay();
    AudioEngine& audio = AudioEngine::get();
    audio.stopAllEffects();
    audio.pauseBackgroundMusic();
    Node* parent = playTimeParent();
    // The yawn normally hangs beside this layer, out of reach of stopTree below, so it is removed
    // by hand.
    if (Node* yawn = parent->getChildByName(kYawnName)) parent->removeChild(yawn);
    stopTree(this);
    playEffect(kLullabySound);
    LayerColor* dim = LayerColor::create(kDimColour, ViewResolutionSize.width, ViewResolutionSize.height);
    dim->setGlobalZOrder(kPlayTimeGlobalZ);
    parent->addChild(dim);
    // The colour starts at opacity 0 and reaches 210 of 255; the sleeping screen is called after
    // 2.5 + 2 = 4.5 s.
    dim->runAction(Sequence::create({FadeTo::create(kDimTime, kDimOpacity), DelayTime::create(kDimRest),
                                     CallFunc::create([] { fadeToScene(SceneId::Sleep); })}));
}

// Routes touches and keys to the virtual handlers, so a scene only overrides those it needs. The
// listeners are bound to this node. Returns false, with nothing registered, if the layer itself
// fails to start.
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
    // Input may still be switched off from before; a new scene starts with it on.
    d.getEventDispatcher().setEnabled(true);
    return true;
}

void BaseScene::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void BaseScene::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void BaseScene::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void BaseScene::onKeyReleased(KeyCode key, Event*) {
    if (key == KeyCode::Back) leaveScene(false);
}
// Acts only on the -1 that silenceForLeaving sets; other values are ignored.
void BaseScene::goToLevel(float) {
    if (nextLevel == -1) leaveScene(false);
}
// Does nothing here; a scene that can be left overrides it. The back key passes false.
void BaseScene::leaveScene(bool) {}

// The bounding box is in the parent's space, so the point is taken there first. A null sprite is
// never hit.
bool BaseScene::hitAtGL(Node* sprite, const Vec2& gl) {
    return sprite && isTouchObject(sprite, pointIn(sprite->getParent(), gl));
}

bool BaseScene::isFree(Node* sprite) { return sprite && sprite->getNumberOfRunningActions() == 0; }
void BaseScene::backToMenu() { fadeToScene(SceneId::MainMenu); }

void BaseScene::setToucheOff(float delay) {
    // The lock is this layer's: it ends with the layer, like the release scheduled below.
    Director::getInstance().getEventDispatcher().lockFor(this);
    // Without this an earlier, shorter delay would unlock input too soon: a lock of 2 s set 0.5 s
    // into a lock of 1 s must last its full 2 s.
    unschedule(kTouchOnKey);
    if (delay != 0) scheduleOnce([this](float dt) { setToucheOn(dt); }, delay, kTouchOnKey);
}

void BaseScene::setToucheOn(float) { Director::getInstance().getEventDispatcher().setEnabled(true); }

// The effects stop first, or the button's click would be cut off with them.
void BaseScene::silenceForLeaving(Node* homeButton, bool byHomeButton) {
    AudioEngine::get().stopAllEffects();
    if (byHomeButton) {
        setToucheOff(kHomeButtonLock);
        buttonClickAction(homeButton);
    }
    nextLevel = -1;
}

// Stops actions and callbacks of the root and all its descendants, walking with a stack of its own
// instead of recursion. The nodes stay in place and visible.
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
    placeHomeButton(button);
    addChild(button, kHomeButtonZ);
    return button;
}

void BaseScene::placeHomeButton(Sprite* button) {
    const Vec2 at = viewPoint(kHomeButtonX, kHomeButtonY);
    const Size size = button->getContentSize();
    // The margin wins where the design place is too near the edge: a button 80 wide needs x of at
    // least 40 + 4 = 44, so a place of 37 moves to 44.
    const float x = std::max(LongdeviceScaleXDiff + at.x, size.width / 2 + kHomeButtonMargin);
    const float y = std::min(at.y, ViewResolutionSize.height - size.height / 2);
    button->setPosition(x, y);
}

Sprite* BaseScene::addSpriteAt(Node* parent, const std::string& image, const Vec2& at, int z) {
    Sprite* s = Sprite::create(image);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

// The extra retain keeps the animation alive beyond the current frame; the caller owns it and must
// release it.
Animation* BaseScene::keptAnimation(const std::vector<std::string>& files, float delay) {
    Animation* a = Animation::create();
    for (const std::string& f : files) a->addSpriteFrameWithFile(f);
    a->setDelayPerUnit(delay);
    a->retain();
    return a;
}

void BaseScene::buttonClickAction(Node* sprite) {
    // A tap during the bounce is ignored: the scale read then would be a swollen one, and the
    // button would settle too large.
    if (!sprite || sprite->getNumberOfRunningActions() > 0) return;
    playEffect(kClickSound);
    float sx = sprite->getScaleX(), sy = sprite->getScaleY();
    // Growth is relative, so uneven or mirrored scales keep their shape: 1 goes to 1.1 and back,
    // 0.2 s each way.
    float bigX = static_cast<float>(sx + sx * kBounce), bigY = static_cast<float>(sy + sy * kBounce);
    sprite->runAction(Sequence::create({ScaleTo::create(kBounceHalf, bigX, bigY), ScaleTo::create(kBounceHalf, sx, sy)}));
}

// The point must be in the space of the sprite's parent. The test uses the upright box around the
// sprite, so the corners around a rotated one count as hits too.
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

// From the touch's view coordinates to GL ones, then into this layer's own space.
Vec2 BaseScene::layerPoint(Touch* touch) const {
    Vec2 gl = Director::getInstance().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(gl);
}

Vec2 BaseScene::pointIn(Node* parent, Touch* touch) {
    return pointIn(parent, Director::getInstance().convertToGL(touch->getLocationInView()));
}

// Without a parent the GL point is returned as it is.
Vec2 BaseScene::pointIn(Node* parent, const Vec2& gl) { return parent ? parent->convertToNodeSpace(gl) : gl; }
