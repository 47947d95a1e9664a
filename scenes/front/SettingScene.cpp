// The settings scene: sliders mapped to volumes, the link icons' gates, home and back.
#include "scenes/front/SettingScene.h"

#include "app/GameApp.h"
#include "app/GameConfig.h"
#include "app/Globals.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {
constexpr const char* kBarImage = "suwaki_dzwiekow_1.png";
constexpr const char* kKnobImage = "galka_glosnosci.png";
// A slider at percent p stands for the volume p / 10, so 8 is the loudest (0.8).
constexpr int kMaxPercent = 8;
constexpr float kPercentPerVolume = 10;
constexpr float kEffectsY = 450, kMusicY = 350;
constexpr float kIconX = -65;
constexpr float kKnobBase = 0.6f, kKnobGrowth = 0.05f;
constexpr float kLinksY = 220;
constexpr float kFacebookX = 378, kRateX = 568, kTwitterX = 758;
constexpr float kHomeInset = 40;
constexpr int kHomeZ = 10;
constexpr float kPlayTimeY = 82;
// The spoken languages above the sliders (the play-time limit has the bottom row).
constexpr float kLanguagesY = 565;
constexpr int kGateSocial = 1, kGateStore = 2, kGateShortMessage = 3, kGateLanguage = 4;

// The slider step a volume opens at: volume x 10 in single precision, truncated. A value
// from a damaged settings file (negative, huge, not a number) is clamped first, so that the
// conversion to int is always defined; it is then written back as a proper step.
int percentOf(float volume) {
    const float scaled = volume * kPercentPerVolume;
    if (!(scaled > 0)) return 0;
    if (scaled >= static_cast<float>(kMaxPercent)) return kMaxPercent;
    return static_cast<int>(scaled);
}
}  // namespace

Scene* SettingScene::createScene() { return createSceneWith<SettingScene>("SettingScene"); }

Slider* SettingScene::createVolumeSlider(float volume, const char* iconImage, Sprite*& icon) {
    Slider* slider = Slider::create();
    slider->loadBarTexture(kBarImage);
    slider->loadSlidBallTextures(kKnobImage, kKnobImage, "");
    slider->setMaxPercent(kMaxPercent);
    slider->setPercent(percentOf(volume));
    slider->setZoomScale(0);
    addChild(slider, 0);
    icon = Sprite::create(iconImage);
    icon->setPosition(kIconX, slider->getContentSize().height / 2);
    slider->addChild(icon);
    return slider;
}

bool SettingScene::init() {
    if (!initWithInput()) return false;
    setColor(Color3B::WHITE);

    background = addBackground("main_bg.png");

    effectsSlider = createVolumeSlider(isSoundOn, "button_sound.png", effectsIcon);
    musicSlider = createVolumeSlider(isMusicOn, "suwaki_dzwiekow_2.png", musicIcon);

    facebookIcon = Sprite::create("fb_icon.png");
    addChild(facebookIcon, 0);
    rateIcon = Sprite::create("rate_icon.png");
    addChild(rateIcon, 0);
    twitterIcon = Sprite::create("tweeter_icon.png");
    addChild(twitterIcon, 0);

    languages.create(this, kLanguagesY);

    homeButton = Sprite::create("btn_home.png");
    addChild(homeButton, kHomeZ);

    holdForTwoSecondsStuffCreate();
    playTimeRow.create(this, this, viewPoint(568, kPlayTimeY), 0, true);
    layOut();
    scheduleUpdate();
    return true;
}

void SettingScene::layOut() {
    placeBackground(background);
    effectsSlider->setPosition(viewPoint(568, kEffectsY));
    musicSlider->setPosition(viewPoint(568, kMusicY));
    facebookIcon->setPosition(viewPoint(kFacebookX, kLinksY));
    rateIcon->setPosition(viewPoint(kRateX, kLinksY));
    twitterIcon->setPosition(viewPoint(kTwitterX, kLinksY));
    homeButton->setPosition(viewPoint(kHomeInset, 0).x + LongdeviceScaleXDiff, viewPoint(0, kHomeInset).y);
}

bool SettingScene::relayout() {
    layOut();
    playTimeRow.place(viewPoint(568, kPlayTimeY));
    languages.place(kLanguagesY);
    if (holdAction == kGateLanguage && languages.pending >= 0) placeGateHint(languages.entry(languages.pending));
    // A link's gate filling goes on beside its icon.
    const std::pair<int, Sprite*> links[] = {{kGateSocial, facebookIcon}, {kGateStore, rateIcon}, {kGateShortMessage, twitterIcon}};
    for (const auto& [action, icon] : links)
        if (holdAction == action) placeGateHint(icon);
    return true;
}

void SettingScene::update(float) {
    const int effects = effectsSlider->getPercent();
    if (isSoundOn * kPercentPerVolume != static_cast<float>(effects))
        GameApp::setSoundStatus(static_cast<float>(effects / 10.0));
    const int music = musicSlider->getPercent();
    if (isMusicOn * kPercentPerVolume != static_cast<float>(music))
        GameApp::setMusicStatus(static_cast<float>(music / 10.0));
    effectsSlider->getSlidBallRenderer()->setScale(kKnobBase + isSoundOn * kPercentPerVolume * kKnobGrowth);
    musicSlider->getSlidBallRenderer()->setScale(kKnobBase + isMusicOn * kPercentPerVolume * kKnobGrowth);
}

void SettingScene::holdForTwoSecondsStuffCreate() {
    gate.create(this, 0, [this] { holdForTwoSecondsStuffComplte(); });
}
void SettingScene::holdForTwoSecondsStuffStart() { gate.start(); }
void SettingScene::holdForTwoSecondsStuffStop() { gate.stop(); }

void SettingScene::holdForTwoSecondsStuffComplte() {
    const GameConfig& config = GameConfig::get();
    switch (holdAction) {
        case kGateSocial: openURL(config.facebookPage); break;
        case kGateStore: openURL(config.storePage); break;
        case kGateShortMessage: openURL(config.twitterPage); break;
        case kGateLanguage: languages.choose(languages.pending); break;
        default: break;
    }
}

// A lock swallows every lift, the one that would cancel a held gate included, and the scene
// is leaving: so the gate ends here rather than opening an address on the way out.
void SettingScene::lockInput(float delay) {
    playTimeRow.touchEnded();
    if (holdAction != 0) {
        holdAction = 0;
        holdForTwoSecondsStuffStop();
    }
    setToucheOff(delay);
}

void SettingScene::placeGateHint(Node* icon) {
    const Size s = icon->getContentSize();
    gate.holdHint->setPosition(icon->getPositionX() + s.width * 0.3f, icon->getPositionY() + s.height * 0.5f);
}

void SettingScene::startLinkGate(Node* icon, int action) {
    buttonClickAction(icon);
    placeGateHint(icon);
    holdAction = action;
    holdForTwoSecondsStuffStart();
}

void SettingScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    const Vec2 p = layerPoint(touches.back());
    auto hitIdle = [&p](Node* s) { return isTouchObject(s, p) && s->getNumberOfRunningActions() == 0; };
    if (hitIdle(homeButton)) {
        lockInput(kButtonLock);
        buttonClickAction(homeButton);
        backToMenu();
    } else if (hitIdle(facebookIcon)) {
        startLinkGate(facebookIcon, kGateSocial);
    } else if (hitIdle(rateIcon)) {
        startLinkGate(rateIcon, kGateStore);
    } else if (hitIdle(twitterIcon)) {
        startLinkGate(twitterIcon, kGateShortMessage);
    } else if (const int i = languages.entryAt(p); i >= 0 && hitIdle(languages.entry(i))) {
        languages.pending = i;
        Node* entry = languages.entry(i);
        startLinkGate(entry, kGateLanguage);
        // The row runs along the top: the hint stands below the held name, whole on screen.
        gate.holdHint->setPosition(entry->getPositionX() + entry->getContentSize().width / 2,
                                   entry->getPositionY() - gate.holdHint->getContentSize().height * 0.6f);
    } else {
        playTimeRow.touchBegan(p);
    }
}

void SettingScene::onTouchesEnded(const std::vector<Touch*>&, Event*) {
    playTimeRow.touchEnded();
    if (holdAction == 0) return;
    holdAction = 0;
    holdForTwoSecondsStuffStop();
}

void SettingScene::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::Back) return;
    nextLevel = -1;
    goToLevel(0);
}

void SettingScene::goToLevel(float) {
    if (nextLevel != -1) return;
    lockInput(kButtonLock);
    backToMenu();
}
