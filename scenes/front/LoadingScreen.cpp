// The intro's logo animation and the hand-over to the main menu.
#include "scenes/front/LoadingScreen.h"

#include "app/GameConfig.h"
#include "app/Globals.h"
#include "app/SpokenNames.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/store/SettingsStore.h"
#include "scenes/common/SceneTable.h"

using namespace engine;

namespace {
constexpr const char* kStarFrame = "star.png";
constexpr const char* kBallFrame = "anim_pilka.png";
constexpr std::array<const char*, 7> kLetterFrames = {"anim_d.png", "anim_o.png", "anim_r.png", "anim_o.png",
                                                      "anim_v.png", "anim_i.png", "anim_x.png"};
constexpr const char* kJingle = "dorovix_czolowka.mp3";
constexpr const char* kMenuMusic = "garage2_music.mp3";
constexpr const char* kLoadKey = "loadResouce";
constexpr float kStarX = 568, kStarY = 400;
// Measured in the star's space, like the letter positions and the paths, because the ball is a
// child of the star.
const Vec2 kBallStart(-290.92590f, 24.775574f);
constexpr float kBaselineY = -273;
constexpr float kLastLetterX = 232.888916f;
constexpr float kLetterGap = 0.55f;
constexpr float kLoadDelay = 3.5f;
constexpr float kIntroWait = 0.5f;
constexpr float kJingleDelay = 0.15f;
constexpr float kFlyScale = 0.2f;
constexpr float kBallSquashY = 0.1f;
constexpr float kSquashHalf = 0.03f;
// Half the ball's height at flight scale: a ball 100 high is drawn 20 high and lands with its
// centre 10 above the letter's foot.
constexpr float kLandLift = 0.2f * 0.5f;
constexpr float kRestLift = 0.57f;
constexpr float kFinalSpin = 1.1f, kFinalSpinRate = 2.5f, kFinalSettle = 0.8f;
constexpr float kFinalWait = 2.0f;
constexpr float kLetterFlatY = 0.1f;
constexpr float kSecondPopWait = 0.2f;
}  // namespace

Scene* LoadingScreen::createScene() {
    Scene* scene = Scene::create();
    scene->setName("LoadingScreen");
    if (auto* layer = createNode<LoadingScreen>()) scene->addChild(layer);
    return scene;
}

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    backdrop = LayerColor::create(Color4B(255, 255, 255, 255), ViewResolutionSize.width, ViewResolutionSize.height);
    addChild(backdrop);

    star = Sprite::createWithSpriteFrameName(kStarFrame);
    star->setScale(1);
    star->setAnchorPoint({0.5f, 0.5f});
    addChild(star);
    layOut();

    ball = Sprite::createWithSpriteFrameName(kBallFrame);
    ball->setScale(0);
    ball->setPosition(kBallStart);
    star->addChild(ball);

    for (size_t i = 0; i < letters.size(); ++i) letters[i] = Sprite::createWithSpriteFrameName(kLetterFrames[i]);
    float x = kLastLetterX;
    for (int k = 7; k >= 1; --k) {
        Sprite* l = letter(k);
        // Works leftwards from the last letter, so all sprites must exist first. A factor of 0.5
        // would make neighbours touch; 0.55 leaves a gap, so two letters 100 wide stand 110 apart
        // with 10 between them.
        if (k < 7) x -= kLetterGap * (letter(k + 1)->getContentSize().width + l->getContentSize().width);
        // Anchored at the foot, so that the pops grow a letter upwards from the baseline.
        l->setAnchorPoint({0.5f, 0});
        l->setPosition(x, kBaselineY);
        l->setScale(0);
    }
    for (Sprite* l : letters) star->addChild(l);

    ballStart = ball->getPosition();
    AudioEngine::get().stopAllEffects();
    // 3.5 s falls in the closing wait, which runs from 3.31 s to 5.31 s: the ball has stopped
    // moving, and the language is prepared before gotoHome shows the menu.
    scheduleOnce([this](float) { loadResouce(); }, kLoadDelay, kLoadKey);
    playAnim();
    return true;
}

// The ball and letters are children of the star and their actions work in its space, so moving the
// star carries a running animation along. Both nodes must exist before the first call.
void LoadingScreen::layOut() {
    backdrop->setContentSize(ViewResolutionSize);
    star->setPosition(viewPoint(kStarX, 0).x, viewPoint(0, kStarY).y - GameLayerPositionY);
}

bool LoadingScreen::relayout() {
    layOut();
    return true;
}

void LoadingScreen::loadResouce() {
    language = SettingsStore::get().getStringForKey(kKeyLanguage);
    prepareLanguage(language);
    // The list is filled here only; refilling (rather than appending) keeps it at one copy of
    // the records should the intro ever run again.
    moreAppsDetails = GameConfig::get().otherGames;
}

// Each path lists its landing point first, then two control points. The letter positions and
// ballStart are read here, so init sets them before it calls playAnim.
void LoadingScreen::computePaths() {
    const float b = ball->getContentSize().height;
    const float s = star->getContentSize().height;
    const Vec2 st = ballStart;
    const Vec2 l1 = letter(1)->getPosition(), l2 = letter(2)->getPosition();
    const Vec2 l6 = letter(6)->getPosition(), l7 = letter(7)->getPosition();
    const float land = b * kLandLift;
    // The control heights are 1.5 and 0.5 times the ball's starting height above the baseline.
    // From 24.78 over -273 they come to about 173.7 and -124.1, so the ball rises before it drops.
    pathA = {{l1.x, l1.y + land},
             {st.x + (l1.x - st.x) * 0.7f, l1.y + (st.y - l1.y) * 1.5f},
             {st.x + (l1.x - st.x) * 0.7f, l1.y + (st.y - l1.y) * 0.5f}};
    // The remaining hops put their controls 40% and 80% of the way across. The height factor
    // shapes the arc: 4 star heights throws the ball high, 0.5 keeps it low and -2 swings it
    // underneath.
    pathB = {{l7.x, l7.y + land}, {l1.x + (l7.x - l1.x) * 0.4f, s * 4}, {l1.x + (l7.x - l1.x) * 0.8f, s * 4}};
    pathC = {{l2.x, l2.y + land}, {l7.x + (l2.x - l7.x) * 0.4f, s * 0.5f}, {l7.x + (l2.x - l7.x) * 0.8f, s * 0.5f}};
    pathD = {{l6.x, l6.y + land}, {l2.x + (l6.x - l2.x) * 0.4f, s * -2}, {l2.x + (l6.x - l2.x) * 0.8f, s * -2}};
}

void LoadingScreen::playAnim() {
    computePaths();
    const float b = ball->getContentSize().height;
    const Vec2 l3 = letter(3)->getPosition();
    auto pop = [this](int k) { return CallFunc::create([this, k] { animateLetter(letter(k)); }); };
    auto bump = [this] { return CallFunc::create([this] { bumpBall(); }); };

    // One sequence on the ball drives the whole intro, and a letter pops when the ball reaches it:
    // letter 1 at 0.77 s, 7 at 1.04, 2 at 1.37, 6 at 1.57 and 3 at 2.21. Letters 5 and 4 pop at
    // 1.77 and 2.07, during the slide to letter 3. Changing a duration shifts everything after it,
    // the hand-over to the menu included.
    ball->runAction(Sequence::create({
        DelayTime::create(kIntroWait),
        Spawn::create({CallFunc::create([this] { playLoaderMusicAfterDelay(); }), ScaleTo::create(0.27f, kFlyScale),
                       RotateBy::create(0.27f, 360), BezierTo::create(0.27f, pathA)}),
        pop(1),
        Spawn::create({bump(), RotateBy::create(0.27f, 360), BezierTo::create(0.27f, pathB)}),
        pop(7),
        Spawn::create({bump(), RotateBy::create(0.33f, -360), BezierTo::create(0.33f, pathC)}),
        pop(2),
        Spawn::create({bump(), RotateBy::create(0.2f, 360), BezierTo::create(0.2f, pathD)}),
        pop(6),
        Spawn::create({CallFunc::create([this] { animateLetters(); }), RotateBy::create(0.64f, -360),
                       MoveTo::create(0.64f, Vec2(l3.x, l3.y + b * kLandLift))}),
        CallFunc::create([this] { animateLetter2(letter(3)); }),
        Spawn::create({EaseOut::create(RotateBy::create(kFinalSpin, -1440), kFinalSpinRate),
                       ScaleTo::create(kFinalSettle, ballFinalScale),
                       MoveTo::create(kFinalSettle,
                                      Vec2(l3.x, l3.y + letter(3)->getContentSize().height * 0.5f + b * kRestLift))}),
        DelayTime::create(kFinalWait),
        CallFunc::create([this] { gotoHome(); }),
    }));
}

void LoadingScreen::bumpBall() {
    // Runs beside the main sequence. Its 0.06 s end well inside the shortest hop of 0.2 s, and the
    // second step restores the flight scale.
    ball->runAction(Sequence::create(
        {ScaleTo::create(kSquashHalf, kFlyScale, kBallSquashY), ScaleTo::create(kSquashHalf, kFlyScale, kFlyScale)}));
}

void LoadingScreen::animateLetter(Sprite* l) {
    l->setScaleY(kLetterFlatY);
    l->setScaleX(1);
    // The two moves cancel out, so the letter ends on the baseline again: one 200 high goes up 100
    // and down 100, 0.15 s each way, while it stretches to full height.
    const float hop = l->getContentSize().height * 0.5f;
    const float half = letterPopDuration * 0.5f;
    l->runAction(Spawn::create({ScaleTo::create(letterPopDuration, 1),
                                Sequence::create({MoveBy::create(half, Vec2(0, hop)), MoveBy::create(half, Vec2(0, -hop))})}));
}

void LoadingScreen::animateLetter2(Sprite* l) {
    l->setScaleY(kLetterFlatY);
    l->setScaleX(1);
    l->runAction(ScaleTo::create(letterPopDuration, 1));
}

void LoadingScreen::animateLetters() {
    letter(5)->runAction(Sequence::create({DelayTime::create(kSecondPopWait),
                                           CallFunc::create([this] { animateLetter2(letter(5)); }),
                                           DelayTime::create(letterPopDuration),
                                           CallFunc::create([this] { animateLetter2(letter(4)); })}));
}

void LoadingScreen::playLoaderMusicAfterDelay() {
    // A separate action on the ball, so this delay does not hold up the flight; the jingle starts
    // 0.65 s into the intro.
    ball->runAction(Sequence::create({DelayTime::create(kJingleDelay), CallFunc::create([this] { playLoaderDorovixMusic(); })}));
}

void LoadingScreen::playLoaderDorovixMusic() { AudioEngine::get().playEffect(kJingle, false, 1.0f, 0.0f, 1.0f); }

void LoadingScreen::gotoHome() {
    AudioEngine::get().playBackgroundMusic(kMenuMusic, true);
    Director::getInstance().replaceScene(makeScene(SceneId::MainMenu));
}
