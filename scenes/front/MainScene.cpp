// The main menu's layout, its touch order, the rate popup and the gate's completions.
#include "scenes/front/MainScene.h"

#include <cstdio>

#include "app/GameConfig.h"
#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {
constexpr const char* kGoToLevelKey = "goToLevel";
// The lock outlasts the 0.3 s before goToLevel by 1.2 s, so that a second touch cannot pick
// another level while the first is on its way.
constexpr float kLevelLock = 1.5f;
constexpr float kLevelDelay = 0.3f;
constexpr float kPulseBig = 0.8f, kPulseSmall = 0.7f, kPulseRate = 2;
constexpr std::array<float, 3> kLevelRotation = {5, -5, 2};
const Vec2 kPuzzlePos(386.033997f, 494.081238f);
constexpr float kPuzzleRotation = -18;
const char* const kPuzzleSound = "bubbleSound2.mp3";
const Vec2 kSoundPos(1081, 55);
// The dog ducks from the first point to the second and back. One round takes 4 + 1 + 0.2 + 0.8 = 6
// s.
const Vec2 kDogPos(940, -5), kDogDuckPos(940, -200);
constexpr float kDogScale = 0.45f, kDogRotation = -4;
constexpr float kDogWait = 4, kDogDown = 1, kDogBelow = 0.2f, kDogUp = 0.8f;
constexpr float kTailRotation = 20;
// The gate's picture has to lie above the popup, since the yes button is held while the popup is
// open. The menu's own sprites are at z 0.
constexpr int kPopupZ = 10, kGateZ = 11;
constexpr uint8_t kPopupDim = 50;
constexpr const char* kRateQuestion = "Would you like to\nrate us?";
constexpr float kRateFontSize = 36, kRateLineWidth = 450;
constexpr int kGateParents = 1, kGateStore = 4;
}  // namespace

Scene* MainScene::createScene() { return createSceneWith<MainScene>("MainScene"); }

bool MainScene::init() {
    if (!initWithInput()) return false;
    setColor(Color3B::WHITE);

    background = addBackground("main_bg.png");

    buildLevels();

    puzzleSprite = Sprite::create("puzzle.png");
    puzzleSprite->setPosition(viewPoint(kPuzzlePos.x, kPuzzlePos.y));
    puzzleSprite->setRotation(kPuzzleRotation);
    addChild(puzzleSprite, 0);

    soundButton = Sprite::create("button_sound.png");
    soundButton->setPosition(viewPoint(kSoundPos.x, kSoundPos.y));
    addChild(soundButton, 0);

    forParentsButton = ParentalGate::addParentsButton(this);

    buildDog();
    holdForTwoSecondsStuffCreate();
    createRatePopup();
    return true;
}

void MainScene::buildLevels() {
    buttonPositions = {Vec2(static_cast<float>(842.568726), static_cast<float>(463.361115)),
                       Vec2(static_cast<float>(275.953644), static_cast<float>(174.933548)),
                       Vec2(static_cast<float>(713.715027), static_cast<float>(197.12027))};
    const float pulse = static_cast<float>(playPulseDuration);
    for (size_t i = 0; i < 3; ++i) {
        const Vec2 at = viewPoint(buttonPositions[i].x, buttonPositions[i].y);
        char name[32];
        std::snprintf(name, sizeof name, "level_%d.png", static_cast<int>(i + 1));
        levelButtons[i] = Sprite::create(name);
        levelButtons[i]->setPosition(at);
        addChild(levelButtons[i], 0);
        playButtons[i] = Sprite::create("play.png");
        playButtons[i]->setPosition(at);
        addChild(playButtons[i], 0);
        // After the first shrink the sign swings between scales 0.7 and 0.8, one second each way.
        // This endless action is the one that onTouchesBegan expects to find on a sign at rest, so
        // a second permanent action here would make the signs deaf to touches.
        playButtons[i]->runAction(RepeatForever::create(Sequence::create(
            {EaseOut::create(ScaleTo::create(pulse, kPulseBig), kPulseRate),
             EaseIn::create(ScaleTo::create(pulse, kPulseSmall), kPulseRate)})));
    }
    // Only the pictures are tilted. The play signs are siblings, not children, and stay upright.
    for (size_t i = 0; i < 3; ++i) levelButtons[i]->setRotation(kLevelRotation[i]);
}

void MainScene::buildDog() {
    dogBody = Sprite::create("pies_cialko.png");
    dogBody->setScale(kDogScale);
    dogBody->setAnchorPoint({1, 0});
    dogBody->setPosition(viewPoint(kDogPos.x, kDogPos.y));
    dogBody->setRotation(kDogRotation);
    addChild(dogBody, 0);
    // The parts are placed by fractions of their parent's size, so they keep their places if the
    // pictures are resized: on a body of 400 by 500 the tail sits at (240, 150) and the sign at
    // (200, 400). As descendants of the body they share its scale, tilt and ducking.
    const Size body = dogBody->getContentSize();

    dogTail = Sprite::create("pies_ogon.png");
    dogTail->setPosition(0.6f * body.width, 0.3f * body.height);
    dogTail->setAnchorPoint({0, 0});
    dogTail->setRotation(kTailRotation);
    dogBody->addChild(dogTail);

    dogSign = Sprite::create("pies_tabliczka1.png");
    dogSign->setPosition(0.5f * body.width, 0.8f * body.height);
    dogSign->setAnchorPoint({0.5f, 1});
    dogBody->addChild(dogSign);

    dogFace = Sprite::create("pies_mordka.png");
    dogFace->setPosition(0.4780757904052734f * body.width, 1.2421890258789061f * body.height);
    dogBody->addChild(dogFace);
    const Size face = dogFace->getContentSize();

    dogEyes = Sprite::create("pies_oczy.png");
    dogEyes->setPosition(0.5170747756958007f * face.width, 0.593167495727539f * face.height);
    dogEyes->setAnchorPoint({0.5f, 0.5f});
    dogFace->addChild(dogEyes);

    // The moves go to absolute points, so repeating them cannot make the dog drift. The points are
    // worked out once, for the window shape at the time of building.
    dogBody->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(kDogWait), MoveTo::create(kDogDown, viewPoint(kDogDuckPos.x, kDogDuckPos.y)),
         DelayTime::create(kDogBelow), MoveTo::create(kDogUp, viewPoint(kDogPos.x, kDogPos.y))})));

    // The blink times are drawn once per build and then repeat unchanged. A fraction of 0.5 in
    // each draw gives 1 s shown, 0.45 s hidden and 1 s shown.
    const float a = static_cast<float>(engine::randomFraction() + 0.5);
    const float b = static_cast<float>(engine::randomFraction() * 0.3 + 0.3);
    const float c = static_cast<float>(engine::randomFraction() + 0.5);
    dogEyes->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(a), Hide::create(), DelayTime::create(b), Show::create(), DelayTime::create(c)})));
}

void MainScene::createRatePopup() {
    ratePopupLayer = LayerColor::create(Color4B(0, 0, 0, kPopupDim));
    // The scale is the popup's open flag: 0 is closed and 1 is open. isRatePopupOpen, the touch
    // handler and the state carried over to a rebuilt scene all go by it.
    ratePopupLayer->setScale(0);
    addChild(ratePopupLayer, kPopupZ);

    // The panel sits at the view's centre, so that it is centred on wide and tall screens too.
    ratePopupPanel = Sprite::create("popup_v1.png");
    ratePopupPanel->setPosition(viewPoint(568, 320));
    ratePopupLayer->addChild(ratePopupPanel);

    rateTitleLabel = Label::createWithTTF(kRateQuestion, "Righteous-Regular.ttf", kRateFontSize,
                                          Size(kRateLineWidth, 0), TextAlign::Center);
    rateTitleLabel->setColor(Color3B::BLACK);
    rateTitleLabel->setPosition(264.5f, 220);
    ratePopupPanel->addChild(rateTitleLabel);

    rateYesButton = Sprite::create("rate_yes2.png");
    // Yes and no stand 70 to either side of the title's centre at 264.5, in the panel's space.
    rateYesButton->setPosition(194.5f, 110);
    ratePopupPanel->addChild(rateYesButton);
    rateNoButton = Sprite::create("rate_no2.png");
    rateNoButton->setPosition(334.5f, 110);
    ratePopupPanel->addChild(rateNoButton);
    rateCloseButton = Sprite::create("x_v1.png");
    rateCloseButton->setPosition(504, 286);
    ratePopupPanel->addChild(rateCloseButton);
}

void MainScene::holdForTwoSecondsStuffCreate() {
    gate.create(this, kGateZ, [this] { holdForTwoSecondsStuffComplte(); });
}
void MainScene::holdForTwoSecondsStuffStart() { gate.start(); }
void MainScene::holdForTwoSecondsStuffStop() { gate.stop(); }

// Runs when the gate's timer ends and picks the destination by holdAction, which is why the
// handlers set that before starting the gate. Any other value leads nowhere.
void MainScene::holdForTwoSecondsStuffComplte() {
    if (holdAction == kGateParents) {
        fadeToScene(SceneId::ForParents);
    } else if (holdAction == kGateStore) {
        openURL(GameConfig::get().storePage);
    }
}

// A lock swallows every lift, the one that would cancel a held gate included, and the button
// that locks has taken over from the held one: so the gate ends here rather than completing
// on its own (into the parents' pages, say, while the menu is leaving for the settings).
void MainScene::lockInput(float delay) {
    // holdAction keeps its value after a gate ends, so non-zero means that one has started at some
    // time, not that one is running. Stopping an idle gate only hides what is already hidden.
    if (holdAction != 0) holdForTwoSecondsStuffStop();
    setToucheOff(delay);
}

static bool idle(Node* n) { return n->getNumberOfRunningActions() == 0; }

// The popup's buttons; true when the touch was the popup's (it always is while it is open).
bool MainScene::ratePopupTouched(Touch* touch) {
    // The buttons are children of the panel, so the touch is compared in the panel's space.
    const Vec2 inPanel = pointIn(ratePopupPanel, touch);
    // Input is not locked on this path: the lift has to reach onTouchesEnded, or letting go early
    // would not cancel the hold.
    if (isTouchObject(rateYesButton, inPanel) && idle(rateYesButton) && rateYesButton->getOpacity() == 255) {
        buttonClickAction(rateYesButton);
        holdAction = kGateStore;
        // The hint stands just above the yes button: both coordinates are taken from the
        // panel's space into the layer's (the panel's bottom edge is added to y as its left
        // edge is to x), so the picture does not cover the button being held.
        const Vec2 yes = rateYesButton->getPosition();
        const float hintW = gate.holdHint->getContentSize().width;
        const Size panel = ratePopupPanel->getContentSize();
        const float panelLeft = ratePopupPanel->getPositionX() - panel.width / 2;
        const float panelBottom = ratePopupPanel->getPositionY() - panel.height / 2;
        // The hint is anchored at its lower left corner, hence half its width is taken off x. With
        // a panel of 529 by 318 centred at (568, 320), a hint 200 wide and a button 80 high, it
        // goes to (194.5 - 100 + 303.5, 110 + 56 + 161) = (398, 327).
        gate.holdHint->setPosition(yes.x - hintW / 2 + panelLeft,
                                   yes.y + rateYesButton->getContentSize().height * 0.7f + panelBottom);
        holdForTwoSecondsStuffStart();
    }
    for (Sprite* closer : {rateNoButton, rateCloseButton}) {
        if (isTouchObject(closer, inPanel) && idle(closer)) {
            lockInput(kButtonLock);
            buttonClickAction(closer);
            ratePopupLayer->setScale(0);
            return true;
        }
    }
    return true;
}

void MainScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    Touch* touch = touches.back();
    // An open popup takes every touch, so nothing behind it reacts. Below this the first hit wins
    // and returns.
    if (isRatePopupOpen()) {
        ratePopupTouched(touch);
        return;
    }
    const Vec2 p = layerPoint(touch);
    if (isTouchObject(soundButton, p) && idle(soundButton)) {
        lockInput(kButtonLock);
        buttonClickAction(soundButton);
        fadeToScene(SceneId::Settings);
        return;
    }
    // Like the yes button, this one starts a hold and so leaves input unlocked.
    if (isTouchObject(forParentsButton, p) && idle(forParentsButton)) {
        holdAction = kGateParents;
        gate.placeHintUnder(forParentsButton);
        holdForTwoSecondsStuffStart();
        return;
    }
    // The sign is a child of the moving body, so the touch is converted into the body's space and
    // the test follows the dog as it ducks.
    if (isTouchObject(dogSign, pointIn(dogBody, touch)) && idle(dogSign)) {
        lockInput(kButtonLock);
        ratePopupLayer->setScale(1);
        return;
    }
    for (size_t i = 0; i < playButtons.size(); ++i) {
        // A sign at rest has exactly one action, its pulse, so the idle test used for the other
        // buttons would never pass here.
        if (isTouchObject(playButtons[i], p) && playButtons[i]->getNumberOfRunningActions() == 1) {
            lockInput(kLevelLock);
            playEffect(kClickSound);
            nextLevel = static_cast<int>(i + 1);
            // Clearing the key first leaves at most one start pending. The second sign, for
            // example, sets nextLevel to 2, and goToLevel reads it 0.3 s later to open the garage.
            unschedule(kGoToLevelKey);
            scheduleOnce([this](float dt) { goToLevel(dt); }, kLevelDelay, kGoToLevelKey);
            return;
        }
    }
    if (isTouchObject(puzzleSprite, p)) wigglePuzzle();
}

bool MainScene::stateToCarry(int& popupOpen) const {
    // The flag travels as an int, 1 for open and 0 for closed; the result tells whether there is
    // anything to carry.
    popupOpen = ratePopupLayer && ratePopupLayer->getScale() > 0;
    return popupOpen != 0;
}

void MainScene::carryState(int popupOpen) {
    if (popupOpen && ratePopupLayer) ratePopupLayer->setScale(1);
}

// The puzzle piece leads nowhere, but a child taps it all the same: it wiggles with a pop. A tap
// while it wiggles starts the wiggle again, so every tap is answered.
void MainScene::wigglePuzzle() {
    constexpr float kSwing = 12, kStep = 0.08f;
    // Back to the rest pose first, so that a tap in mid-wiggle starts from the same angle and size
    // as any other.
    puzzleSprite->stopAllActions();
    puzzleSprite->setRotation(kPuzzleRotation);
    puzzleSprite->setScale(1);
    // The angle goes from -18 to -30, -6, -24 and back to -18 in 0.48 s, while the size swells to
    // 1.15 and returns to 1 within 0.4 s.
    puzzleSprite->runAction(Spawn::create(
        {Sequence::create(
             {RotateTo::create(kStep, kPuzzleRotation - kSwing), RotateTo::create(2 * kStep, kPuzzleRotation + kSwing),
              RotateTo::create(2 * kStep, kPuzzleRotation - kSwing / 2), RotateTo::create(kStep, kPuzzleRotation)}),
         Sequence::create({ScaleTo::create(kStep, 1.15f), ScaleTo::create(4 * kStep, 1)})}));
    playEffect(kPuzzleSound);
}

void MainScene::onTouchesEnded(const std::vector<Touch*>&, Event*) {
    // The lift of any finger ends the hold, whichever finger began it.
    if (holdAction != 0) holdForTwoSecondsStuffStop();
}

void MainScene::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::Back) return;
    // -1 matches no level, so the back key leaves the menu where it is. It also voids a level tap
    // still waiting out its delay, because goToLevel reads nextLevel only when it fires.
    nextLevel = -1;
    goToLevel(0);
}

void MainScene::goToLevel(float) {
    switch (nextLevel) {
        case 1: fadeToScene(SceneId::Drive); break;
        case 2: fadeToScene(SceneId::Garage); break;
        case 3: fadeToScene(SceneId::CarWash); break;
        default: break;
    }
}
