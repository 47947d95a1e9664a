// The sleeping-car screen: its night, the soft answers, the gate and the parents' panel.
#include "scenes/front/SleepScene.h"

#include <string>

#include "app/Globals.h"
#include "app/PlayTime.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Righteous-Regular.ttf";
const Vec2 kMoonAt(930, 505), kCarAt(540, 200);
// The stars' places (design units) and sizes.
struct StarPlace {
    float x, y, scale;
};
// buildSky fills stars in this order and twinkle reads the scales back by the same index, so the
// two must stay in step.
constexpr StarPlace kStars[] = {{120, 470, 0.9f}, {300, 470, 0.6f}, {420, 585, 1.0f}, {610, 520, 0.7f},
                                {720, 600, 0.85f}, {1060, 400, 0.7f}, {1090, 590, 0.9f}, {210, 360, 0.55f}};
constexpr int kGateZ = 11, kPanelZ = 20;
constexpr int kGateParents = 1;
// Out of 255, so the screen behind the panel goes a little under half dark.
constexpr uint8_t kPanelDim = 120;
// The car's slow breath and its snore.
constexpr float kBreath = 1.6f, kBreathDepth = 1.025f;
constexpr float kSnoreHalf = 0.55f, kSnoreDepth = 1.07f;
// Tags let a new touch stop just the earlier snore or twinkle; the car's breath carries none and
// so runs on.
constexpr int kSnoreTag = 71, kTwinkleTag = 72;
// The moon's and the stars' twinkle.
constexpr float kTwinkleHalf = 0.25f, kMoonGrow = 1.12f, kStarGrow = 1.6f;
// The rising "Zzz".
constexpr float kZzzRise = 2.4f, kZzzRest = 0.8f;
// The start is measured from the middle of the car's top edge, 20 below it; the second vector is
// the drift of one rise.
const Vec2 kZzzFrom(120, -20), kZzzBy(60, 90);
constexpr float kWakeCheck = 1.0f;
// The panel's layout, in its own space (its picture is 820 x 440).
const Vec2 kTitleAt(410, 388), kCountAt(410, 330), kMoreAt(410, 232), kRowAt(455, 100), kCloseAt(786, 406);
constexpr float kTitleSize = 34, kCountSize = 26, kMoreSize = 30;
const Color3B kInk(43, 45, 66);
}  // namespace

Scene* SleepScene::createScene() { return createSceneWith<SleepScene>("SleepScene"); }

bool SleepScene::init() {
    if (!initWithInput()) return false;
    setColor(Color3B::WHITE);
    // The car is asleep: the menu's music rests until the car wakes.
    AudioEngine::get().pauseBackgroundMusic();

    background = addBackground("sleep_bg.png");
    buildSky();

    forParentsButton = ParentalGate::addParentsButton(this);
    gate.create(this, kGateZ, [this] { openParentsPanel(); });

    buildPanel();
    schedule([this](float dt) { checkWake(dt); }, kWakeCheck, "checkWake");
    return true;
}

void SleepScene::buildSky() {
    moon = addSpriteAt(this, "sleep_moon.png", viewPoint(kMoonAt.x, kMoonAt.y), 1);
    for (const StarPlace& p : kStars) {
        Sprite* star = addSpriteAt(this, "sleep_star.png", viewPoint(p.x, p.y), 1);
        star->setScale(p.scale);
        stars.push_back(star);
    }
    car = addSpriteAt(this, "sleep_car.png", viewPoint(kCarAt.x, kCarAt.y), 2);
    // The car is anchored at its bottom middle so that breath and snore stretch it upwards from
    // the ground. Lowering it by half its height keeps the picture where it was: 200 high and
    // centred at y 200, it now stands at y 100.
    car->setAnchorPoint({0.5f, 0});
    car->setPositionY(car->getPositionY() - car->getContentSize().height / 2);
    car->runAction(RepeatForever::create(Sequence::create(
        {EaseSineInOut::create(ScaleTo::create(kBreath, 1, kBreathDepth)),
         EaseSineInOut::create(ScaleTo::create(kBreath, 1, 1))})));

    zzz = Sprite::create("sleep_zzz.png");
    addChild(zzz, 3);
    // Needs the car's position after its anchor has moved to the bottom, hence the full height
    // added here.
    const Vec2 from = car->getPosition() + Vec2(kZzzFrom.x, kZzzFrom.y + car->getContentSize().height);
    zzz->setPosition(from);
    zzz->setOpacity(0);
    // MoveBy is relative, so each round first puts the picture back at its start; without Place it
    // would climb 90 higher every time. A round lasts 2.4 + 0.8 = 3.2 seconds, as long as one
    // breath of the car (1.6 up, 1.6 down).
    zzz->runAction(RepeatForever::create(Sequence::create(
        {Place::create(from), FadeTo::create(0, 255),
         Spawn::create({MoveBy::create(kZzzRise, kZzzBy), FadeOut::create(kZzzRise)}), DelayTime::create(kZzzRest)})));
}

void SleepScene::buildPanel() {
    parentsPanel = LayerColor::create(Color4B(0, 0, 0, kPanelDim), ViewResolutionSize.width, ViewResolutionSize.height);
    // Scale doubles as the open flag: 0 hides the panel, and isPanelOpen reads it.
    parentsPanel->setScale(0);
    addChild(parentsPanel, kPanelZ);
    panelBack = addSpriteAt(parentsPanel, "playtime_panel.png", viewPoint(568, 320));

    panelTitle = Label::createWithTTF("Time to rest for today", kFont, kTitleSize);
    panelTitle->setColor(kInk);
    panelTitle->setPosition(kTitleAt);
    panelBack->addChild(panelTitle);
    panelCount = Label::createWithTTF("", kFont, kCountSize);
    panelCount->setColor(kInk);
    panelCount->setPosition(kCountAt);
    panelBack->addChild(panelCount);

    moreTimeButton = addSpriteAt(panelBack, "playtime_more.png", kMoreAt);
    Label* more = Label::createWithTTF("+10 minutes", kFont, kMoreSize);
    more->setColor(kInk);
    more->setPosition(moreTimeButton->getContentSize().width / 2, moreTimeButton->getContentSize().height / 2);
    moreTimeButton->addChild(more);

    panelCloseButton = addSpriteAt(panelBack, "x_v1.png", kCloseAt);
    // The row is a child of panelBack, so the touch points handed to it must be in that picture's
    // space.
    playTimeRow.create(this, panelBack, kRowAt, 0, false);
    playTimeRow.onChanged = [this] { updatePanelCount(); };
}

// A limit of 0 means off. With 30 minutes counted, a limit set and an allowance of 40, the text
// reads "Played today: 30 min  -  allowed: 40 min".
void SleepScene::updatePanelCount() {
    PlayTime& playTime = PlayTime::get();
    std::string text = "Played today: " + std::to_string(playTime.countedMinutes()) + " min";
    if (playTime.limitMinutes() != 0) text += "  -  allowed: " + std::to_string(playTime.allowanceMinutes()) + " min";
    else text += "  -  no limit";
    panelCount->setString(text);
}

// A touch during a snore starts it afresh: the old sound is stopped by its id (0 means none played
// yet) and the old swell by its tag. The scale targets are absolute, so repeated touches cannot
// make the car grow further and it ends at 1.
void SleepScene::snore() {
    if (snoreId_ != 0) AudioEngine::get().stopEffect(snoreId_);
    snoreId_ = playEffect(kSnoreSound);
    car->stopActionByTag(kSnoreTag);
    Action* a = car->runAction(Sequence::create({EaseSineInOut::create(ScaleTo::create(kSnoreHalf, kSnoreDepth, kSnoreDepth)),
                                                 EaseSineInOut::create(ScaleTo::create(kSnoreHalf, 1, 1))}));
    a->setTag(kSnoreTag);
}

void SleepScene::twinkle() {
    if (twinkleId_ != 0) AudioEngine::get().stopEffect(twinkleId_);
    twinkleId_ = playEffect(kTwinkleSound);
    auto pulse = [](Node* n, float grow, float base) {
        n->stopActionByTag(kTwinkleTag);
        // A pulse cut short leaves its node part-grown; back to its base first, the new one starts
        // from rest. A star of 0.6 goes to 0.96 and back in half a second.
        n->setScale(base);
        Action* a = n->runAction(Sequence::create({EaseSineInOut::create(ScaleTo::create(kTwinkleHalf, base * grow)),
                                                   EaseSineInOut::create(ScaleTo::create(kTwinkleHalf, base))}));
        a->setTag(kTwinkleTag);
    };
    pulse(moon, kMoonGrow, 1);
    for (size_t i = 0; i < stars.size(); ++i) pulse(stars[i], kStarGrow, kStars[i].scale);
}

// Runs when the gate has filled, with the finger perhaps still down. Clearing holdAction makes the
// lift that follows return early in onTouchesEnded, and the texts are brought up to date before
// the panel shows.
void SleepScene::openParentsPanel() {
    holdAction = 0;
    updatePanelCount();
    playTimeRow.refresh();
    parentsPanel->setScale(1);
}

void SleepScene::closeParentsPanel() {
    parentsPanel->setScale(0);
    // A choice made in the row takes effect on the screen only here: the car wakes if the new
    // limit leaves time, and otherwise sleeps on.
    if (!PlayTime::get().isOver()) wakeUp();
}

void SleepScene::giveTenMinutes() {
    PlayTime::get().giveExtraMinutes();
    HelperClass::getInstance()->addAnalyticsData1("PlayTime_extra", "SleepScene", "Ten more minutes given");
    updatePanelCount();
    // Hidden directly rather than through closeParentsPanel, whose waking depends on isOver.
    parentsPanel->setScale(0);
    wakeUp();
}

void SleepScene::wakeUp() {
    // Several paths lead here, the timer among them, so leaving_ lets just the first one through
    // and also shuts out new touches.
    if (leaving_) return;
    leaving_ = true;
    setToucheOff(kButtonLock);
    AudioEngine::get().stopAllEffects();
    AudioEngine::get().resumeBackgroundMusic();
    backToMenu();
}

void SleepScene::checkWake(float) {
    // The tick comes before isOver is asked. While the panel is open the car is left asleep, so
    // that a parent trying out limits is not taken to the menu midway; closing the panel makes the
    // same check.
    PlayTime::get().tick();
    if (!isPanelOpen() && !PlayTime::get().isOver()) wakeUp();
}

// Takes every touch while the panel is open, so one beside its buttons goes to the row and never
// reaches the car or the sky. A button still running an action does not answer.
bool SleepScene::panelTouched(Touch* touch) {
    const Vec2 p = pointIn(panelBack, touch);
    auto idleHit = [&p](Sprite* s) { return isTouchObject(s, p) && s->getNumberOfRunningActions() == 0; };
    if (idleHit(panelCloseButton)) {
        playEffect(kClickSound);
        closeParentsPanel();
    } else if (idleHit(moreTimeButton)) {
        playEffect(kClickSound);
        giveTenMinutes();
    } else {
        playTimeRow.touchBegan(p);
    }
    return true;
}

void SleepScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (leaving_) return;
    // The newest touch counts; the list must not be empty.
    Touch* touch = touches.back();
    if (isPanelOpen()) {
        panelTouched(touch);
        return;
    }
    const Vec2 p = layerPoint(touch);
    // Tested before the car and the sky, so holding the button sets off neither of their sounds.
    if (isTouchObject(forParentsButton, p) && forParentsButton->getNumberOfRunningActions() == 0) {
        holdAction = kGateParents;
        gate.placeHintUnder(forParentsButton);
        gate.start();
        return;
    }
    if (isTouchObject(car, p)) snore();
    else twinkle();
}

void SleepScene::onTouchesEnded(const std::vector<Touch*>&, Event*) {
    // Zero means that no gate was started or that it has already filled, so there is nothing to
    // stop.
    if (holdAction == 0) return;
    holdAction = 0;
    gate.stop();
}

void SleepScene::onKeyReleased(KeyCode, Event*) {}
