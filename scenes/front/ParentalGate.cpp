// The hold gate: five rings, the first at once and one every 0.2 s; done 0.1 s after the fifth.
#include "scenes/front/ParentalGate.h"

#include <vector>

#include "app/Globals.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {
constexpr const char* kHintImage = "hold for 2 sec.png";
constexpr const char* kRimImage = "czasomierz_obwodka.png";
constexpr const char* kFillImage = "czasomierz_wypelnienie.png";
const Vec2 kHintStart(-25, 121);
// The rims stand in a row just under the hint's lower edge, at x 30, 55, 80, 105 and 130.
constexpr float kRimX0 = 30, kRimStep = 25, kRimY = -10;
const Vec2 kFillInRim(11.5f, 12);
constexpr float kRingStep = 0.2f;
constexpr float kLastRingHold = 0.1f;
}  // namespace

void ParentalGate::create(Node* layer, int zOrder, std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    holdHint = Sprite::create(kHintImage);
    holdHint->setScale(1);
    holdHint->setVisible(false);
    holdHint->setAnchorPoint({0, 0});
    holdHint->setPosition(kHintStart);
    layer->addChild(holdHint, zOrder);
    for (size_t i = 0; i < timerRims.size(); ++i) {
        timerRims[i] = Sprite::create(kRimImage);
        timerRims[i]->setPosition(kRimX0 + kRimStep * static_cast<float>(i), kRimY);
        // Rims hang on the hint and fills on their rims, so moving or hiding the hint takes the
        // whole timer with it.
        holdHint->addChild(timerRims[i]);
        timerFills[i] = Sprite::create(kFillImage);
        timerFills[i]->setPosition(kFillInRim);
        timerFills[i]->setVisible(false);
        timerRims[i]->addChild(timerFills[i]);
    }
}

void ParentalGate::start() {
    // Drops a timer still running, so that a second start cannot lead to two completions.
    holdHint->stopAllActions();
    holdHint->setVisible(true);
    std::vector<FiniteTimeAction*> steps;
    for (size_t i = 0; i < timerFills.size(); ++i) {
        Sprite* fill = timerFills[i];
        steps.push_back(CallFunc::create([fill] { fill->setVisible(true); }));
        // Four steps of 0.2 s and the last of 0.1 s make the hold 0.9 s long.
        steps.push_back(DelayTime::create(i + 1 < timerFills.size() ? kRingStep : kLastRingHold));
    }
    steps.push_back(CallFunc::create([this] { complete(); }));
    holdHint->runAction(Sequence::create(steps));
}

// The one way back to the idle state, shared by cancelling and completing. It may be called when
// no timer runs.
void ParentalGate::hideAll() {
    holdHint->stopAllActions();
    for (Sprite* fill : timerFills) fill->setVisible(false);
    holdHint->setVisible(false);
}

void ParentalGate::stop() { hideAll(); }

void ParentalGate::complete() {
    // Tidied up before the callback, which may leave the scene or start something new; the gate is
    // already idle by then.
    hideAll();
    if (onComplete_) onComplete_();
}

void ParentalGate::placeHintUnder(const engine::Node* button) {
    // The hint's lower left corner goes here: for a button at y 590 that is 60 high, y becomes
    // 470.
    holdHint->setPosition(button->getPositionX(), button->getPositionY() - 2 * button->getContentSize().height);
}

engine::Sprite* ParentalGate::addParentsButton(engine::Node* parent) {
    constexpr float kParentsX = 60, kParentsY = 590;
    engine::Sprite* button = engine::Sprite::create("for_parents.png");
    button->setAnchorPoint({0, 0.5f});
    button->setPosition(designX(kParentsX), viewPoint(0, kParentsY).y);
    parent->addChild(button, 0);
    return button;
}
