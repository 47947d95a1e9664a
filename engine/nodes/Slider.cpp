// Sliders: layout of bar, fill and knob, and dragging.
#include "engine/nodes/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

namespace engine {
namespace {
// A transform this close to singular shows nothing (a parent scaled to 0, say).
constexpr float kMinDeterminant = 1e-9f;
// Local z of the parts: bar, fill, knob, all below any child the game adds at z 0.
constexpr int kBarZ = -3, kFillZ = -2, kKnobZ = -1;
}  // namespace

Slider* Slider::create() { return createNode<Slider>(); }

bool Slider::init() {
    anchor_ = Vec2(0.5f, 0.5f);
    // Position and press zoom go to the holder, so the knob sprite inside follows both while only
    // its texture is changed.
    knobHolder_ = Node::create();
    addChild(knobHolder_, kKnobZ);
    knob_ = Sprite::create();
    knobHolder_->addChild(knob_);
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    // A cancelled touch keeps the last percent; unlike an ended one it does not drag to a final
    // position.
    touchListener_->onTouchCancelled = [this](Touch* t, Event*) {
        if (t->getID() == touchId_) letGo();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void Slider::loadBarTexture(const std::string& file) {
    if (!bar_) {
        bar_ = Sprite::create();
        bar_->setAnchorPoint(Vec2(0, 0));
        addChild(bar_, kBarZ);
    }
    bar_->setTexture(file);
    // The bar's size becomes the slider's own, and layoutParts() reads it, so the layout has to
    // come last.
    setContentSize(bar_->getContentSize());
    layoutParts();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    knobNormal_ = normal;
    knobPressed_ = pressed;
    knobDisabled_ = disabled;
    showKnobImage();
}

void Slider::loadProgressBarTexture(const std::string& file) {
    if (fill_) fill_->removeFromParent();
    // A new timer starts at 0 percent; layoutParts() below gives it the current value.
    fill_ = ProgressTimer::create(Sprite::create(file));
    fill_->setType(ProgressTimer::Type::Bar);
    fill_->setMidpoint(Vec2(0, 0.5f));
    fill_->setBarChangeRate(Vec2(1, 0));
    addChild(fill_, kFillZ);
    layoutParts();
}

// Refusing values below 1 keeps the division by maxPercent_ in layoutParts() valid. Lowering the
// maximum also lowers the percent without telling the listener: 80 becomes 50 when the maximum is
// set to 50.
void Slider::setMaxPercent(int maxPercent) {
    if (maxPercent < 1) {
        Log::warn("slider", "maximum percent " + std::to_string(maxPercent) + " ignored (must be at least 1)");
        return;
    }
    maxPercent_ = maxPercent;
    percent_ = std::min(percent_, maxPercent_);
    layoutParts();
}

// Does not call the listener; PercentChanged is sent from dragTo() alone.
void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
    layoutParts();
}

void Slider::setEnabled(bool on) {
    // An ongoing press ends first, so the listener gets its SlideBallUp before the slider is
    // disabled.
    if (!on && pressed_) letGo();
    enabled_ = on;
    showKnobImage();
}

int Slider::percentAt(float x) const {
    float w = contentSize_.width;
    if (w <= 0) return percent_;
    // With width 200 and maximum 50, x = 77 gives 19.25, so 19. Points beyond either end clamp to
    // 0 or the maximum, so a drag may leave the bar.
    long p = std::lround(x / w * static_cast<float>(maxPercent_));
    return static_cast<int>(std::clamp(p, 0L, static_cast<long>(maxPercent_)));
}

void Slider::layoutParts() {
    float f = static_cast<float>(percent_) / static_cast<float>(maxPercent_);
    knobHolder_->setPosition(f * contentSize_.width, contentSize_.height / 2);
    if (fill_) {
        fill_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
        fill_->setPercentage(f * 100);
    }
}

// Disabled wins over pressed, and a state with no picture of its own falls through to the next,
// ending at the normal one. With no normal picture either, the knob keeps what it shows.
void Slider::showKnobImage() {
    const std::string* file = &knobNormal_;
    if (!enabled_ && !knobDisabled_.empty()) file = &knobDisabled_;
    else if (pressed_ && !knobPressed_.empty()) file = &knobPressed_;
    if (!file->empty() && knob_->getImageName() != *file) knob_->setTexture(*file);
}

bool Slider::hits(const Vec2& worldPoint) const {
    // One hidden ancestor is enough to hide the slider, so the whole parent chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Affine m = getNodeToWorldTransform();
    if (std::fabs(m.a * m.d - m.b * m.c) <= kMinDeterminant) return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    if (Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local)) return true;
    // The knob is tested apart from the bar because it can stick out past it, and in its own
    // space, so its zoom counts.
    const Size& ks = knob_->getContentSize();
    Affine k = knob_->getNodeToWorldTransform();
    if (ks.width <= 0 || ks.height <= 0 || std::fabs(k.a * k.d - k.b * k.c) <= kMinDeterminant) return false;
    return Rect(0, 0, ks.width, ks.height).containsPoint(knob_->convertToNodeSpace(worldPoint));
}

void Slider::notify(EventType type) {
    if (!listener_) return;
    // The listener may drop the last reference to the slider or replace listener_ while it runs,
    // so the slider is held and a copy is called.
    RefGuard keep(this);
    Listener l = listener_;
    l(this, type);
}

void Slider::dragTo(const Vec2& worldPoint) {
    int p = percentAt(convertToNodeSpace(worldPoint).x);
    // Moves that round to the same percent send no event. Otherwise the value is stored first, so
    // the listener reads the new one.
    if (p == percent_) return;
    setPercent(p);
    notify(EventType::PercentChanged);
}

bool Slider::onTouchBegan(Touch* touch) {
    // A second finger is turned away while one is already dragging.
    if (!enabled_ || pressed_ || contentSize_.width <= 0 || !hits(touch->getLocation())) return false;
    pressed_ = true;
    touchId_ = touch->getID();
    knobHolder_->setScale(1 + zoomScale_);
    showKnobImage();
    RefGuard keep(this);
    notify(EventType::SlideBallDown);
    // The SlideBallDown listener may have ended the press, for example by disabling the slider;
    // the guard above keeps pressed_ readable after that call.
    if (pressed_) dragTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    if (pressed_ && touch->getID() == touchId_) dragTo(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch) {
    if (!pressed_ || touch->getID() != touchId_) return;
    RefGuard keep(this);
    dragTo(touch->getLocation());
    // If the listener called by dragTo() already ended the press, this does nothing, so
    // SlideBallUp is sent once per press.
    letGo();
}

void Slider::letGo() {
    if (!pressed_) return;
    // The state is reset before the listener runs, so a nested call from it returns at once.
    pressed_ = false;
    touchId_ = -1;
    knobHolder_->setScale(1);
    showKnobImage();
    notify(EventType::SlideBallUp);
}

void Slider::onExit() {
    // Leaving the scene in the middle of a drag ends the press here, so the knob does not stay
    // zoomed and pressed.
    letGo();
    Node::onExit();
}

}  // namespace engine
