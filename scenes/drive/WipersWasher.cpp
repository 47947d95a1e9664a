// The wiper stalk and the washer: three notches (15 slow, 30 off, 45 fast), wiping for ever
// in either mode, and the spray that holding the handle for 1.1 s starts, with its four wipes
// when the wipers are at rest. Each stroke of the right wiper fades the washer fluid, the
// rain and snow on the glass and the bird dropping.
#include <cmath>

#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "scenes/common/BaseScene.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/Weather.h"
#include "scenes/drive/WipersWasher.h"

using namespace engine;
using namespace drive;

namespace {
constexpr const char* kWiperName = "windscreen wipers-Gain_215-04.mp3";
constexpr const char* kWipersSound = "car_wipers_slow.mp3";
constexpr const char* kWipersSound2 = "car_wipers_slow2.mp3";
constexpr const char* kWipersSoundKey = "playWipersSlowSound";

// Wiper-stalk notches, degrees.
constexpr int kWiperSlow = 15, kWiperOff = 30, kWiperFast = 45;
// The stalk pressed, as a part of its rest scale.
constexpr float kPressedScale = 0.95f;
// How long the handle is held before the washer sprays, seconds.
constexpr float kSprayHold = 1.1f;
// Stroke, pause between strokes and the sound's repeat, seconds, for slow and fast wiping.
constexpr float kSlowStroke = 0.78f, kSlowPause = 0.1f, kSlowSoundRepeat = 6.3f;
constexpr float kFastStroke = 0.38f, kFastPause = 0.05f, kFastSoundRepeat = 8.0f;
// A wiper's turn across the glass, degrees, and its narrowing on the way up.
constexpr float kWipeAngle = -120;
constexpr float kWipeNarrow = 0.85f;
// The wipers back at rest when switched off, seconds.
constexpr float kBackToRest = 0.2f;
// The spray's four wipes.
constexpr unsigned int kSprayWipes = 4;
// A jet grows for 0.5 s and stays 0.5 s.
constexpr float kJetGrow = 0.5f, kJetStay = 0.5f;
// What one eraseDots takes off the fluid and the dropping (opacity).
constexpr uint8_t kEraseStep = 40;
// The pending spray on the stalk, so that a lift can call it off.
constexpr int kSprayTag = 1401;

int notchOf(Node* stalk) { return static_cast<int>(std::lround(stalk->getRotation())); }
int64_t wallNow() { return HelperClass::getInstance()->getCurrentTime(); }

// Fades a sprite by one wiper stroke: to 0 below 41, else 40 less.
void fadeByStroke(Node* n) {
    const uint8_t o = n->getOpacity();
    n->setOpacity(o <= kEraseStep ? 0 : static_cast<uint8_t>(o - kEraseStep));
}
}  // namespace

void WipersWasher::create(const DriveKit& kit, Weather* weather) {
    kit_ = kit;
    weather_ = weather;
    if (kit_.cockpit->wiperStalk) stalkRestScale = kit_.cockpit->wiperStalk->getScale();
}

void WipersWasher::wiperStalkTouchBegan(const Vec2& gl) {
    wiperPressTime = wallNow();
    kit_.cockpit->wiperStalk->setScale(stalkRestScale * kPressedScale);
    kit_.cockpit->wiperStalk->stopActionByTag(kSprayTag);
    Action* spray = Sequence::create({DelayTime::create(kSprayHold), CallFunc::create([this] { sprayCarWindow(); })});
    spray->setTag(kSprayTag);
    kit_.cockpit->wiperStalk->runAction(spray);
    wiperTouchStart = gl;
    kit_.feedback->playObjectNameSound(kWiperName);
    kit_.feedback->TinedEffect(kit_.cockpit->wiperStalkHandle);
    kit_.feedback->TinedEffect(kit_.cockpit->wiperStalk);
}

void WipersWasher::wiperStalkTouchEnded() {
    kit_.cockpit->wiperStalk->setScale(stalkRestScale);
    // A press shorter than the hold sprays nothing.
    kit_.cockpit->wiperStalk->stopActionByTag(kSprayTag);
}

void WipersWasher::wiperStalkTouchMoved(const Vec2& gl, const Vec2& delta) {
    const float dy = gl.y - wiperTouchStart.y;
    const int notch = notchOf(kit_.cockpit->wiperStalk);
    int next = notch;
    if (delta.y > 0 && notch > kWiperSlow && dy > kStalkNotchDrag)
        next = notch - kStalkNotch;
    else if (delta.y < 0 && notch < kWiperFast && dy < -kStalkNotchDrag)
        next = notch + kStalkNotch;
    if (next != notch) {
        kit_.cockpit->wiperStalk->setRotation(static_cast<float>(next));
        wiperTouchStart = gl;
        stopWipers();
        if (next == kWiperSlow)
            startWiping(kSlowStroke, kSlowPause, kSlowSoundRepeat);
        else if (next == kWiperFast)
            startWiping(kFastStroke, kFastPause, kFastSoundRepeat);
        // Switched off: both wipers go back to rest, at their full width (a stroke stopped on
        // its way up leaves the blade narrowed).
        else
            for (Sprite* w : {kit_.cockpit->leftWiper, kit_.cockpit->rightWiper})
                w->runAction(Spawn::create({RotateTo::create(kBackToRest, 0), ScaleTo::create(kBackToRest, 1, 1)}));
    }
    // Held on, the washer sprays again once the last spray and its wipes are done.
    const int64_t now = wallNow();
    if (now > wiperPressTime && BaseScene::isFree(kit_.cockpit->leftWasherJet) &&
        BaseScene::isFree(kit_.cockpit->leftWiper)) {
        if (kit_.holds(kit_.cockpit->wiperStalk)) {
            addSprayer(kit_.cockpit->leftWasherJet);
            addSprayer(kit_.cockpit->rightWasherJet);
        }
        wiperPressTime = now;
    }
}

void WipersWasher::stopWipers() {
    kit_.host->unschedule(kWipersSoundKey);
    AudioEngine::get().stopEffect(wipersSoundId);
    kit_.cockpit->leftWiper->stopAllActions();
    kit_.cockpit->rightWiper->stopAllActions();
}

void WipersWasher::startWiping(float stroke, float pause, float soundRepeat) {
    wiperDuration = stroke;
    auto dots = [this] { return CallFunc::create([this] { eraseDots(); }); };
    kit_.cockpit->rightWiper->runAction(RepeatForever::create(Sequence::create(
        {Spawn::create({RotateTo::create(stroke, kWipeAngle), ScaleTo::create(stroke / 2, kWipeNarrow, 1)}), dots(),
         DelayTime::create(pause), Spawn::create({RotateTo::create(stroke, 0), ScaleTo::create(stroke, 1, 1)}),
         dots()})));
    kit_.cockpit->leftWiper->runAction(RepeatForever::create(Sequence::create(
        {Spawn::create({RotateTo::create(stroke, kWipeAngle), ScaleTo::create(stroke / 2, kWipeNarrow, 1)}),
         DelayTime::create(pause), Spawn::create({RotateTo::create(stroke, 0), ScaleTo::create(stroke, 1, 1)})})));
    wipersSoundFile = engine::arc4random() % 2 == 0 ? kWipersSound : kWipersSound2;
    playWipersSlowSound(0);
    kit_.host->schedule([this](float dt) { playWipersSlowSound(dt); }, soundRepeat, kWipersSoundKey);
}

void WipersWasher::playWipersSlowSound(float) {
    wipersSoundId = AudioEngine::get().playEffect(wipersSoundFile, false, 1.0f, 0.0f, 1.0f);
}

// --- washer -------------------------------------------------------------------------------------

void WipersWasher::sprayCarWindow() {
    if (!kit_.holds(kit_.cockpit->wiperStalk) || wallNow() <= wiperPressTime) return;
    addSprayer(kit_.cockpit->leftWasherJet);
    addSprayer(kit_.cockpit->rightWasherJet);
}

void WipersWasher::addSprayer(Sprite* jet) {
    jet->stopAllActions();
    jet->setOpacity(255);
    jet->setScale(0);
    jet->setVisible(true);
    std::vector<FiniteTimeAction*> steps{ScaleTo::create(kJetGrow, 1), DelayTime::create(kJetStay)};
    if (jet == kit_.cockpit->rightWasherJet) steps.push_back(CallFunc::create([this] { wipWipers(); }));
    jet->runAction(Sequence::create(steps));
}

void WipersWasher::wipWipers() {
    if (notchOf(kit_.cockpit->wiperStalk) == kWiperOff) {
        wiperDuration = kSlowStroke;
        auto dots = [this] { return CallFunc::create([this] { eraseDots(); }); };
        kit_.cockpit->rightWiper->stopAllActions();
        kit_.cockpit->leftWiper->stopAllActions();
        kit_.cockpit->rightWiper->runAction(
            Repeat::create(Sequence::create({RotateTo::create(kSlowStroke, kWipeAngle), dots(),
                                             DelayTime::create(kSlowPause), RotateTo::create(kSlowStroke, 0), dots()}),
                           kSprayWipes));
        kit_.cockpit->leftWiper->runAction(
            Repeat::create(Sequence::create({RotateTo::create(kSlowStroke, kWipeAngle), DelayTime::create(kSlowPause),
                                             RotateTo::create(kSlowStroke, 0)}),
                           kSprayWipes));
        wipersSoundId = AudioEngine::get().playEffect(engine::arc4random() % 2 == 1 ? kWipersSound2 : kWipersSound,
                                                      false, 1.0f, 0.0f, 1.0f);
    }
    wiperPressTime = wallNow();
}

void WipersWasher::eraseDots() {
    if (kit_.cockpit->leftWasherJet->getOpacity() <= kEraseStep ||
        kit_.cockpit->rightWasherJet->getOpacity() <= kEraseStep) {
        kit_.cockpit->leftWasherJet->setOpacity(0);
        kit_.cockpit->rightWasherJet->setOpacity(0);
    } else {
        fadeByStroke(kit_.cockpit->leftWasherJet);
        fadeByStroke(kit_.cockpit->rightWasherJet);
    }
    weather_->wipeInnerStreaks();
    if (droppingShown()) fadeByStroke(kit_.cockpit->birdDropping);
}
