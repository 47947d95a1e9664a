// Start-up, display adaptation and the volumes.
#include "app/GameApp.h"

#include "app/Globals.h"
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
constexpr float kEffectsFloor = 0.001f;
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
        screenSize = Size(kDesignH, kDesignW);
        ViewResolutionSize = Size(kDesignW, (kDesignW / w) * h);
        GameLayerPositionY = (ViewResolutionSize.height - kDesignH) / 2;
        d.setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::FixedWidth);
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

void GameApp::restoreVolumes() {
    SettingsStore& store = SettingsStore::get();
    AudioEngine& audio = AudioEngine::get();
    isMusicOn = store.getFloatForKey(kKeyMusic);
    store.setFloatForKey(kKeyMusic, isMusicOn);
    store.flush();
    audio.setBackgroundMusicVolume(isMusicOn);
    isSoundOn = store.getFloatForKey(kKeySound);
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
    store.setBoolForKey(kKeySoundOn, true);
    if (!store.getBoolForKey(kKeyFirstLaunch)) {
        store.setBoolForKey(kKeyFirstLaunch, true);
        store.setFloatForKey(kKeyMusic, kDefaultVolume);
        store.flush();
        store.setFloatForKey(kKeySound, kDefaultVolume);
        store.flush();
        store.setStringForKey(kKeyLanguage, "english");
        store.flush();
    }
    spriteFrameCache = &d.getSpriteFrameCache();
    animationCache = &d.getAnimationCache();
    spriteFrameCache->addSpriteFramesWithFile("utils.plist");
    restoreVolumes();
    AudioEngine::get().preloadEffect("dorovix_czolowka.mp3");
    d.runWithScene(firstSceneFactory()());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
    AudioEngine::get().setBackgroundMusicVolume(0);
    AudioEngine::get().setEffectsVolume(kEffectsFloor);
}

void GameApp::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
    if (isMusicOn == 0) return;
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
