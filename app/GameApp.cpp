// Start-up, display adaptation and the volumes.
#include "app/GameApp.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/PlayTime.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/store/SettingsStore.h"

using namespace engine;

namespace {
constexpr float kDesignW = 1136, kDesignH = 640;
constexpr float kLongDeviceMargin = 35;
constexpr float kDefaultVolume = 0.8f;
constexpr float kFrameInterval = 1.0f / 60.0f;
std::unique_ptr<GameApp> gApp;
GameApp* gCurrent = nullptr;
}  // namespace

GameApp* gameMain() {
    Log::debug("main", "native entry point: creating the application");
    gApp = std::make_unique<GameApp>();
    return gApp.get();
}

void gameShutdown() { gApp.reset(); }

GameApp::GameApp() { gCurrent = this; }

GameApp::~GameApp() {
    // The audio engine cannot be opened again once ended: an application replaced by a new
    // one (the entry point called a second time) leaves it to its successor.
    if (gCurrent != this) return;
    AudioEngine::get().end();
    gCurrent = nullptr;
}

GameApp* GameApp::instance() { return gCurrent; }

std::function<Scene*()>& GameApp::firstSceneFactory() {
    // The host names the intro; without one the game starts on an empty scene, logged.
    static std::function<Scene*()> factory = [] {
        Log::error("app", "no first scene was given");
        return Scene::create();
    };
    return factory;
}

void GameApp::adaptToWindow(float w, float h) {
    Director& d = Director::getInstance();
    CurscreenSize = Size(w, h);
    deviceResolutionSize = CurscreenSize;
    designResolutionScale = kDesignW / kDesignH;
    deviceResolutionScale = w / h;
    if (designResolutionScale >= deviceResolutionScale)
        ViewResolutionSize = Size(kDesignW, (kDesignW / w) * h);
    else
        ViewResolutionSize = Size(w * (kDesignH / h), kDesignH);
    GameLayerPositionX = GameLayerPositionY = LongdeviceScaleXDiff = 0;
    d.setFrameSize(w, h);
    if (w < h) {
        // Every scene is drawn for a landscape screen: stretched over a portrait view its
        // buttons would fall outside the window. The landscape frame is shown whole instead,
        // centred, with black bars above and below.
        screenSize = Size(kDesignW, kDesignH);
        ViewResolutionSize = Size(kDesignW, kDesignH);
        d.setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::ShowAll);
        return;
    }
    screenSize = Size(kDesignW, kDesignH);
    if (kDesignW / kDesignH >= w / h) {
        GameLayerPositionY = (ViewResolutionSize.height - kDesignH) / 2;
        d.setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::FixedWidth);
    } else {
        GameLayerPositionX = (ViewResolutionSize.width - kDesignW) / 2;
        d.setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::FixedHeight);
        if (ViewResolutionSize.width > kDesignW + kLongDeviceMargin) LongdeviceScaleXDiff = kLongDeviceMargin;
    }
}

float GameApp::storedVolume(const char* key) {
    SettingsStore& store = SettingsStore::get();
    // A volume lost to a damaged file is the first launch's, not silence; one out of range
    // (edited by hand, say) is brought back to 0...1.
    if (!store.holds<float>(key)) return kDefaultVolume;
    return std::clamp(store.getFloatForKey(key), 0.0f, 1.0f);
}

void GameApp::restoreVolumes() {
    SettingsStore& store = SettingsStore::get();
    AudioEngine& audio = AudioEngine::get();
    isMusicOn = storedVolume(kKeyMusic);
    store.setFloatForKey(kKeyMusic, isMusicOn);
    store.flush();
    audio.setBackgroundMusicVolume(isMusicOn);
    isSoundOn = storedVolume(kKeySound);
    store.setFloatForKey(kKeySound, isSoundOn);
    store.flush();
    audio.setEffectsVolume(isSoundOn);
    if (isSoundOn <= 0) audio.setEffectsVolume(kEffectsFloor);
}

bool GameApp::applicationDidFinishLaunching() {
    Director& d = Director::getInstance();
    Size frame = d.getFrameSize();
    adaptToWindow(frame.width, frame.height);
    d.setAnimationInterval(kFrameInterval);
    d.setContentScaleFactor(1);

    SettingsStore& store = SettingsStore::get();
    // A stored value of another type than the game's counts as unreadable.
    store.dropUnlessOfType<bool>(kKeyFirstLaunch);
    store.dropUnlessOfType<float>(kKeyMusic);
    store.dropUnlessOfType<float>(kKeySound);
    store.dropUnlessOfType<bool>(kKeySoundOn);
    store.dropUnlessOfType<std::string>(kKeyLanguage);
    store.setBoolForKey(kKeySoundOn, true);
    // The first launch's values, for each one not stored: on a first launch that is every one;
    // after a damaged file only what could not be read, so the parent's other choices stay.
    if (!store.getBoolForKey(kKeyFirstLaunch)) store.setBoolForKey(kKeyFirstLaunch, true);
    if (!store.holds<float>(kKeyMusic)) store.setFloatForKey(kKeyMusic, kDefaultVolume);
    store.flush();
    if (!store.holds<float>(kKeySound)) store.setFloatForKey(kKeySound, kDefaultVolume);
    store.flush();
    if (!store.holds<std::string>(kKeyLanguage)) store.setStringForKey(kKeyLanguage, "english");
    store.flush();
    spriteFrameCache = &d.getSpriteFrameCache();
    animationCache = &d.getAnimationCache();
    spriteFrameCache->addSpriteFramesWithFile("utils.plist");
    restoreVolumes();
    PlayTime::get().load();
    AudioEngine::get().preloadEffect("dorovix_czolowka.mp3");
    d.runWithScene(firstSceneFactory()());
    return true;
}

std::function<void()>& GameApp::sceneRebuilder() {
    static std::function<void()> rebuild = [] {};
    return rebuild;
}

std::function<bool()>& GameApp::sceneRelayouter() {
    static std::function<bool()> relayout = [] { return false; };
    return relayout;
}

void GameApp::applicationDidResize(float w, float h) {
    adaptToWindow(w, h);
    // A scene that can lays itself out again, keeping what it holds and what runs (a finger
    // held stays held). Any other is built again as a fresh start at the new size would be,
    // and the touches in progress, made on the old layout, lift first.
    if (sceneRelayouter()()) return;
    engine::Director::getInstance().cancelAllTouches();
    sceneRebuilder()();
}

void GameApp::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
    PlayTime::get().setHidden(true);
    AudioEngine::get().setBackgroundMusicVolume(0);
    AudioEngine::get().setEffectsVolume(kEffectsFloor);
}

void GameApp::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
    PlayTime::get().setHidden(false);
    if (isMusicOn == 0) {
        // Music switched off stays off, but the effects must not stay at the pause's near
        // silence: a child's taps would go unheard for the rest of the session.
        AudioEngine::get().setEffectsVolume(isSoundOn > 0 ? isSoundOn : kEffectsFloor);
        return;
    }
    restoreVolumes();
}

void GameApp::setMusicStatus(float volume) {
    isMusicOn = volume;
    SettingsStore::get().setFloatForKey(kKeyMusic, volume);
    SettingsStore::get().flush();
    AudioEngine::get().setBackgroundMusicVolume(volume);
}

void GameApp::setSoundStatus(float volume) {
    isSoundOn = volume;
    SettingsStore::get().setFloatForKey(kKeySound, volume);
    SettingsStore::get().flush();
    AudioEngine::get().setEffectsVolume(volume);
    if (volume <= 0) AudioEngine::get().setEffectsVolume(kEffectsFloor);
}
