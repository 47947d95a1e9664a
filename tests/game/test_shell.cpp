// The application shell: the adaptation rule, first and later launches, the volumes with
// their floor, pause and resume, the scene pattern's lock and button feedback, and the host
// call-backs handed over from another thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/store/SettingsStore.h"
#include "bridge/Host.h"
#include "scenes/common/BaseScene.h"

using namespace engine;

namespace {

// Gives a test its own settings directory, a recording audio engine, engine time back at its start
// and a stub first scene. SetUp launches nothing: a test calls launch() itself, so it can fill the
// store or change the clocks beforehand.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setPrintLevel(LogLevel::Error);
        Clocks::resetEngineTime();
        EventLog::instance().setEnabled(true);
        EventLog::instance().clear();
        setAssetRoot(TRB_ASSET_DIR);
        AudioEngine::install(createRecordingAudio(TRB_ASSET_DIR));
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/trb-shell-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        reopenStore();
        // The launch gets a bare named scene instead of a real one; tests recognise it by
        // "TestFirstScene".
        GameApp::firstSceneFactory() = [] {
            Scene* s = Scene::create();
            s->setName("TestFirstScene");
            return s;
        };
    }
    void TearDown() override {
        // The app goes first, then the director, then what is left in the pool. Some tests have
        // already called gameShutdown() themselves, so it has to bear a call with no app alive.
        gameShutdown();
        Director::destroyInstance();
        AutoreleasePool::drain();
        Host::install(nullptr);
        // rmdir removes a directory only when it is empty, so the file goes first. A test that
        // leaves another file in dir_ must delete it itself.
        std::remove((dir_ + "/settings.xml").c_str());
        ::rmdir(dir_.c_str());
    }
    // Stands in for a restart of the process: the new store has nothing but the file to go by, so
    // a value must have been flushed to be seen again.
    void reopenStore() { SettingsStore::install(std::make_unique<SettingsStore>(dir_ + "/settings.xml")); }
    // The frame size is set before the launch so that the launch finds it in place. At the default
    // 1136 x 640 the window equals the design size, and one window pixel is one design unit.
    void launch(float w = 1136, float h = 640) {
        Director::getInstance().setFrameSize(w, h);
        gameMain()->applicationDidFinishLaunching();
    }
    // Runs n frames of 1/60 s, so 24 frames are 0.4 s and 60 are one second. Host call-backs are
    // drained ahead of the step, which is why a call from the host shows its effect after the next
    // frames(1).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            HelperClass::drainHostCallbacks();
            Director::getInstance().step(1.0f / 60.0f);
        }
    }
    // Counts the logged lines of one type that contain the fragment. The empty default is found in
    // any string, so leaving it out counts the whole type.
    size_t count(const std::string& type, const std::string& fragment = "") {
        size_t n = 0;
        for (auto& l : EventLog::instance().linesOfType(type))
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }
    std::string dir_;
};

// The window's ratio is held against 1136 / 640 = 1.775. A wider window keeps the height and
// widens the view: 1280 x 640 gives 1280 x 640. Any other landscape or square window keeps the
// width and grows the height: 2048 x 1536 gives 1136 * 1536 / 2048 = 852. A portrait one keeps the
// design size under ShowAll.
TEST_F(ShellTest, AdaptationRuleForEveryWindowShape) {
    struct Case {
        const char* name;
        float w, h;
        Size screen, view;
        // The offsets are half of what the view has beyond the design size: (1280 - 1136) / 2 = 72
        // across, (852 - 640) / 2 = 106 up. longDiff is a step, not a proportion: still 0 at an
        // offset of 17.5, and 35 at 18 as well as at 72.
        float offX, offY, longDiff;
        ResolutionPolicy policy;
    };
    const Case cases[] = {
        {"2:1 window", 1280, 640, {1136, 640}, {1280, 640}, 72, 0, 35, ResolutionPolicy::FixedHeight},
        {"2048 x 1536", 2048, 1536, {1136, 640}, {1136, 852}, 0, 106, 0, ResolutionPolicy::FixedWidth},
        {"design size", 1136, 640, {1136, 640}, {1136, 640}, 0, 0, 0, ResolutionPolicy::FixedWidth},
        {"view 1171 wide", 1171, 640, {1136, 640}, {1171, 640}, 17.5f, 0, 0, ResolutionPolicy::FixedHeight},
        {"view 1172 wide", 1172, 640, {1136, 640}, {1172, 640}, 18, 0, 35, ResolutionPolicy::FixedHeight},
        {"square: not portrait", 800, 800, {1136, 640}, {1136, 1136}, 0, 248, 0, ResolutionPolicy::FixedWidth},
        {"design ratio, twice as large", 2272, 1280, {1136, 640}, {1136, 640}, 0, 0, 0, ResolutionPolicy::FixedWidth},
        // A portrait window shows the landscape frame whole, with bars above and below.
        {"portrait phone", 640, 1136, {1136, 640}, {1136, 640}, 0, 0, 0, ResolutionPolicy::ShowAll},
        {"monitor turned upright", 1080, 1920, {1136, 640}, {1136, 640}, 0, 0, 0, ResolutionPolicy::ShowAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called without a launch and without a reset between cases, so a global that one shape
        // leaves unset would still hold the previous shape's value and fail here.
        GameApp::adaptToWindow(c.w, c.h);
        EXPECT_EQ(screenSize, c.screen);
        EXPECT_NEAR(ViewResolutionSize.width, c.view.width, 1e-3);
        EXPECT_NEAR(ViewResolutionSize.height, c.view.height, 1e-2);
        EXPECT_NEAR(GameLayerPositionX, c.offX, 1e-3);
        EXPECT_NEAR(GameLayerPositionY, c.offY, 1e-2);
        EXPECT_EQ(LongdeviceScaleXDiff, c.longDiff);
        EXPECT_EQ(Director::getInstance().getResolutionPolicy(), c.policy);
        // The engine's visible area is the view the scenes lay out on.
        EXPECT_NEAR(Director::getInstance().getVisibleSize().width, c.view.width, 1e-2);
        EXPECT_NEAR(Director::getInstance().getVisibleSize().height, c.view.height, 1e-2);
    }
}

// Both launches happen in one process, so whatever a real restart would lose has to be thrown away
// by hand between them.
TEST_F(ShellTest, FirstLaunchWritesDefaultsAndASecondLaunchKeepsWhatIsStored) {
    launch();
    SettingsStore& s = SettingsStore::get();
    // Despite the key's name, true means that the first launch is over; it is what makes a later
    // launch read the stored values instead of writing defaults.
    EXPECT_TRUE(s.getBoolForKey(kKeyFirstLaunch));
    EXPECT_FLOAT_EQ(s.getFloatForKey(kKeyMusic), 0.8f);
    EXPECT_FLOAT_EQ(s.getFloatForKey(kKeySound), 0.8f);
    EXPECT_EQ(s.getStringForKey(kKeyLanguage), "english");
    EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.8f);
    EXPECT_EQ(Director::getInstance().getRunningScene()->getName(), "TestFirstScene");

    // Values other than the default 0.8, so that a second launch writing defaults again could not
    // pass unnoticed.
    GameApp::setMusicStatus(0.3f);
    GameApp::setSoundStatus(0.2f);
    s.setStringForKey(kKeyLanguage, "polski");
    // The language was set on the store directly, so it is flushed here before the store is
    // replaced by one that reads the file.
    s.flush();
    gameShutdown();
    Director::destroyInstance();
    // A new process: the store reads its file again and the audio engine starts afresh.
    reopenStore();
    AudioEngine::install(createRecordingAudio(TRB_ASSET_DIR));
    // With the globals at 0 and a fresh audio engine, the 0.3 and 0.2 checked below can come only
    // from the file.
    isMusicOn = isSoundOn = 0;
    EventLog::instance().clear();
    launch();
    EXPECT_EQ(SettingsStore::get().getStringForKey(kKeyLanguage), "polski");
    EXPECT_FLOAT_EQ(isMusicOn, 0.3f);
    EXPECT_FLOAT_EQ(isSoundOn, 0.2f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.2f);
    // The quotes are part of the fragment, so it matches the whole name and not a longer one
    // containing it.
    EXPECT_EQ(count("settings.set", "\"language\""), 0u);
    EXPECT_EQ(count("settings.set", "\"isGameLaunchFirstTime\""), 0u);
    // The volumes just read are written back, and "SoundOn" is set at every launch.
    EXPECT_EQ(count("settings.set", "\"key\":\"isMusicOn\",\"value\":0.3"), 1u);
    EXPECT_EQ(count("settings.set", "\"key\":\"SoundOn\",\"value\":true"), 1u);
}

// A parent's choices survive a damaged settings file: what can be read is used, what cannot
// takes the first launch's value, volumes out of range are brought into 0...1, and the file
// written at launch is whole again.
TEST_F(ShellTest, ALaunchOnADamagedFileKeepsEveryChoiceThatCanBeRead) {
    // Entries that start with this mark count as a later launch, whose stored values are to be
    // used. The second case has an unreadable mark instead, and its music volume of 0 must be kept
    // all the same.
    const std::string mark = "<bool key=\"isGameLaunchFirstTime\" value=\"true\"/>";
    struct Case {
        const char* name;
        std::string entries;
        float music, sound;
        const char* language;
        bool damaged;  // a copy is kept beside the new file
    };
    // Expected values follow entry by entry: "nan" or a wrong type gives the default 0.8 or
    // "english", and so does a missing entry. A number that reads well but lies outside the range
    // is clamped, 1e30 and 5 to 1 and -0.5 to 0; that is not damage, so no copy is expected.
    const Case cases[] = {
        {"an unreadable effects volume", mark + "<float key=\"isMusicOn\" value=\"0\"/><float key=\"isSoundOn\" "
                                                "value=\"nan\"/><string key=\"language\" value=\"polski\"/>",
         0, 0.8f, "polski", true},
        {"an unreadable first-launch mark", "<bool key=\"isGameLaunchFirstTime\" value=\"yes\"/><float "
                                            "key=\"isMusicOn\" value=\"0\"/><string key=\"language\" value=\"polski\"/>",
         0, 0.8f, "polski", true},
        {"volumes of the wrong type", mark + "<string key=\"isMusicOn\" value=\"0.3\"/><int key=\"isSoundOn\" "
                                             "value=\"0\"/><string key=\"language\" value=\"polski\"/>",
         0.8f, 0.8f, "polski", true},
        {"a language of the wrong type", mark + "<float key=\"isMusicOn\" value=\"0.2\"/><float key=\"isSoundOn\" "
                                                "value=\"0.1\"/><int key=\"language\" value=\"3\"/>",
         0.2f, 0.1f, "english", true},
        {"volumes above 1 and below 0", mark + "<float key=\"isMusicOn\" value=\"1e30\"/><float key=\"isSoundOn\" "
                                               "value=\"-0.5\"/>",
         1, 0, "english", false},
        {"a volume of 5", mark + "<float key=\"isMusicOn\" value=\"5\"/><float key=\"isSoundOn\" value=\"0.4\"/>", 1,
         0.4f, "english", false},
    };
    const std::string file = dir_ + "/settings.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the first pass nothing has been launched yet; on later ones this ends the previous
        // case's app before its file is overwritten.
        gameShutdown();
        Director::destroyInstance();
        // A copy left by the previous case would otherwise answer the check for ".bad" in this
        // one.
        std::remove((file + ".bad").c_str());
        {
            std::FILE* f = std::fopen(file.c_str(), "w");
            std::fputs(("<settings>" + c.entries + "</settings>").c_str(), f);
            // Closing the file puts the text on disk before reopenStore() reads it.
            std::fclose(f);
        }
        reopenStore();
        AudioEngine::install(createRecordingAudio(TRB_ASSET_DIR));
        launch();
        EXPECT_FLOAT_EQ(isMusicOn, c.music);
        EXPECT_FLOAT_EQ(isSoundOn, c.sound);
        EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), c.music);
        EXPECT_EQ(SettingsStore::get().getStringForKey(kKeyLanguage), c.language);
        EXPECT_EQ(fileExists(file + ".bad"), c.damaged);
        // What was written at launch reads back whole, with the values in use.
        Log::clearCaptured();
        // A second reader on the same path, beside the installed store. The captured log was
        // cleared just before, so a "damaged" message can come only from this read and not from
        // that of the broken file.
        SettingsStore again(file);
        EXPECT_FALSE(Log::contains("damaged"));
        // The fallback of -1 is no case's expected value, so a missing key fails even where the
        // expected volume is 0.
        EXPECT_FLOAT_EQ(again.getFloatForKey(kKeyMusic, -1), c.music);
        EXPECT_FLOAT_EQ(again.getFloatForKey(kKeySound, -1), c.sound);
        EXPECT_TRUE(again.getBoolForKey(kKeyFirstLaunch));
    }
    // The last case's copy has to go, or TearDown could not remove the directory.
    std::remove((file + ".bad").c_str());
}

// Destroying the first app happens while the second is already wanted, so its end must not take
// the audio engine down with it.
TEST_F(ShellTest, ASecondEntryPointCallReplacesTheAppAndKeepsTheSound) {
    gameMain();
    GameApp* second = gameMain();  // the first one is destroyed here
    EXPECT_EQ(GameApp::instance(), second);
    // Written out instead of using launch(), which would call gameMain() again and replace the app
    // under test.
    Director::getInstance().setFrameSize(1136, 640);
    second->applicationDidFinishLaunching();
    EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.8f);
    // playEffect gives a non-zero id for a sound that started, and 0 once the audio is shut down.
    EXPECT_NE(AudioEngine::get().playEffect(kClickSound), 0u);
    // The last one's end shuts the audio down.
    gameShutdown();
    EXPECT_EQ(GameApp::instance(), nullptr);
    EXPECT_EQ(AudioEngine::get().playEffect(kClickSound), 0u);
}

TEST_F(ShellTest, StoredEffectsVolumeZeroAppliesTheFloor) {
    // The mark is stored before the launch, so the launch takes these volumes as a parent's choice
    // and does not put 0.8 over them.
    SettingsStore::get().setBoolForKey(kKeyFirstLaunch, true);
    SettingsStore::get().setFloatForKey(kKeyMusic, 0.5f);
    SettingsStore::get().setFloatForKey(kKeySound, 0.0f);
    launch();
    // The global keeps the true 0 while the engine gets 0.001; the floor belongs to the engine's
    // volume, not to the stored choice.
    EXPECT_EQ(isSoundOn, 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.001f);
    // A value below 0 ends at the same floor, while 0.4 passes unchanged.
    GameApp::setSoundStatus(-1);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.001f);
    GameApp::setSoundStatus(0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(SettingsStore::get().getFloatForKey(kKeySound), 0.4f);
}

TEST_F(ShellTest, PauseSilencesAndResumeRestoresTheStoredVolumes) {
    launch();
    GameApp::setMusicStatus(0.6f);
    GameApp::setSoundStatus(0.7f);
    GameApp* app = GameApp::instance();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance().isAnimating());
    // Music goes down to a real 0, effects only to their floor of 0.001. The globals stay as they
    // were, and resuming takes the volumes back from them.
    EXPECT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.001f);
    EXPECT_FLOAT_EQ(isMusicOn, 0.6f);
    EventLog::instance().clear();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance().isAnimating());
    EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.7f);
    // Resuming goes through the storing path again: one write and one flush for each of the two
    // volumes, hence two flushes.
    EXPECT_EQ(count("settings.set", "\"key\":\"isMusicOn\",\"value\":0.6"), 1u);
    EXPECT_EQ(count("settings.set", "\"key\":\"isSoundOn\",\"value\":0.7"), 1u);
    EXPECT_EQ(count("settings.flush"), 2u);

    // With the music at 0 the music stays silent, but the effects come back at their volume
    // (or at the floor when they are off too).
    GameApp::setMusicStatus(0);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.7f);
    GameApp::setSoundStatus(0);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.001f);
}

// A scene of the common pattern that counts back keys and has one button.
class ProbeScene : public BaseScene {
public:
    bool init() override {
        // The shared input set-up runs first; if it fails, init() fails too and no button is made.
        if (!initWithInput()) return false;
        button = Sprite::create("btn_home.png");
        button->setPosition(300, 300);
        addChild(button);
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override {
        // Uses the newest touch, turned into layer coordinates before the hit test. The click
        // sound and the bounce come from buttonClickAction, which also decides whether a press
        // counts.
        if (isTouchObject(button, layerPoint(touches.back()))) buttonClickAction(button);
    }
    void onKeyReleased(KeyCode key, Event*) override {
        // Keys other than Back leave the counter alone, so it tells exactly how many back keys got
        // through the lock.
        if (key == KeyCode::Back) ++backKeys;
    }
    Sprite* button = nullptr;
    int backKeys = 0;
};

// The lock of 0.4 s is 24 frames long. Back keys at frame 0 and after 23 frames (0.383 s) are
// swallowed, and one after the 24th arrives. handleInput delivers at once, so no frame is needed
// between a key and its check.
TEST_F(ShellTest, TouchLockBlocksTheBackKeyUntilItRunsOut) {
    launch();
    Scene* scene = BaseScene::createSceneWith<ProbeScene>("ProbeScene");
    Director::getInstance().replaceScene(scene);
    frames(1);
    // createSceneWith returns the enclosing scene; the cast relies on the ProbeScene layer being
    // its first child.
    auto* probe = static_cast<ProbeScene*>(scene->getChildren().front());
    probe->setToucheOff(0.4f);
    Director::getInstance().handleInput({InputEventType::KeyBack, 0, 0, 0});
    frames(23);
    Director::getInstance().handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_EQ(probe->backKeys, 0);
    frames(1);
    Director::getInstance().handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_EQ(probe->backKeys, 1);
}

TEST_F(ShellTest, ANewLockCancelsThePendingReleaseAndANewSceneLiftsIt) {
    launch();
    Scene* scene = BaseScene::createSceneWith<ProbeScene>("ProbeScene");
    Director::getInstance().replaceScene(scene);
    frames(1);
    auto* probe = static_cast<ProbeScene*>(scene->getChildren().front());
    // Asks the dispatcher itself, because the lock is global and not a property of one scene.
    auto enabled = [] { return Director::getInstance().getEventDispatcher().isEnabled(); };
    probe->setToucheOff(0.4f);
    probe->setToucheOff(0);  // locks until something enables input again
    // One second is well past the first lock's 0.4 s. If its release were still pending, input
    // would be enabled by now.
    frames(60);
    EXPECT_FALSE(enabled());
    probe->setToucheOff(0.4f);
    probe->setToucheOff(1.0f);  // the later release replaces the earlier one
    // After 0.5 s the dropped release at 0.4 s would have fired, while the one at 1.0 s is still
    // to come.
    frames(30);
    EXPECT_FALSE(enabled());
    // Makes 61 frames in all, one beyond the 60 that fill 1.0 s.
    frames(31);
    EXPECT_TRUE(enabled());

    // The lock a button sets before it changes the scene is lifted by the next scene's set-up.
    probe->setToucheOff(0);
    Scene* next = BaseScene::createSceneWith<ProbeScene>("ProbeScene");
    // Checked before replaceScene: creating the next scene is already enough to lift the lock.
    EXPECT_TRUE(enabled());
    Director::getInstance().replaceScene(TransitionFade::create(kSceneFade, next));
    frames(30);
    // The key goes in half a second after the change began and must reach the new scene's layer.
    Director::getInstance().handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_EQ(static_cast<ProbeScene*>(next->getChildren().front())->backKeys, 1);
}

TEST_F(ShellTest, TwoTapsWithinTheBounceGiveOneClickAndOneBounce) {
    launch();
    Scene* scene = BaseScene::createSceneWith<ProbeScene>("ProbeScene");
    Director::getInstance().replaceScene(scene);
    frames(1);
    auto* probe = static_cast<ProbeScene*>(scene->getChildren().front());
    float scale = probe->button->getScale();
    // Window y runs down from the top and layer y up from the bottom, so the button at (300, 300)
    // is pressed at (300, 340). This holds because the window has the design size and no offset.
    Vec2 px(300, 640 - 300);
    auto tap = [&] {
        Director::getInstance().handleInput({InputEventType::TouchDown, 0, px.x, px.y});
        Director::getInstance().handleInput({InputEventType::TouchUp, 0, px.x, px.y});
    };
    EventLog::instance().clear();
    tap();
    // Twelve frames, 0.2 s, bring the bounce to its peak of 1.1 times the scale. The second tap
    // falls there, in mid-bounce.
    frames(12);
    // 0.1 is a double, so the sum is made in double and cut to float once at the end.
    EXPECT_FLOAT_EQ(probe->button->getScale(), static_cast<float>(scale + scale * 0.1));
    tap();
    frames(12);
    // Twelve frames later the button is back at exactly its old scale with no action running: the
    // second tap neither clicked nor restarted the bounce, and repeated taps cannot make the
    // button grow.
    EXPECT_EQ(count("effect.play", kClickSound), 1u);
    EXPECT_EQ(probe->button->getScale(), scale);
    EXPECT_EQ(probe->button->getNumberOfRunningActions(), 0u);
    // With the bounce over, the next tap counts again.
    tap();
    EXPECT_EQ(count("effect.play", kClickSound), 2u);
}

TEST_F(ShellTest, HostVolumeCallbacksFromAnotherThreadApplyOnTheMainThread) {
    launch();
    GameApp::setMusicStatus(0.5f);
    GameApp::setSoundStatus(0.6f);
    // 200 off and on pairs followed by one more off. If the calls are applied in the order they
    // were made, the end state is off, however the two threads interleave.
    std::thread host([] {
        for (int i = 0; i < 200; ++i) {
            nativeVolumeOff();
            nativeVolumeOn();
        }
        nativeVolumeOff();
    });
    // The main thread keeps running frames while the host calls in.
    for (int i = 0; i < 50; ++i) frames(1);
    host.join();
    // The host may still have called in after the loop's last frame. After the join nothing more
    // can arrive, so this one frame applies the rest.
    frames(1);
    EXPECT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.001f);
    EXPECT_FLOAT_EQ(isMusicOn, 0.5f);  // volume off leaves the globals and the store alone
    nativeVolumeOn();
    frames(1);
    EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.6f);
}

// Unlike a resume, which brings the effects back even with the music at 0, volume on does nothing
// in that case: the effects stay at the floor although 0.6 is stored.
TEST_F(ShellTest, VolumeOnWithMusicAtZeroChangesNothing) {
    launch();
    GameApp::setMusicStatus(0);
    GameApp::setSoundStatus(0.6f);
    // Called directly on the main thread, so it takes effect at once; the native... functions used
    // elsewhere wait for the next frame.
    HelperClass::getInstance()->volumeOff();
    EventLog::instance().clear();
    HelperClass::getInstance()->volumeOn();
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.001f);
    EXPECT_EQ(count("settings.set"), 0u);

    isShareRunning = true;
    nativeSaveShareCallback();
    frames(1);
    // The share flag is cleared even though the music is at 0 and no volume is restored.
    EXPECT_FALSE(isShareRunning);

    // With music above 0 the share call-back restores both stored volumes, like volume on.
    GameApp::setMusicStatus(0.4f);
    HelperClass::getInstance()->volumeOff();
    isShareRunning = true;
    nativeSaveShareCallback();
    EXPECT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.0f);  // not before the next frame
    frames(1);
    EXPECT_FALSE(isShareRunning);
    EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::get().getEffectsVolume(), 0.6f);
}

// A host that records the calls it answers and fails the lookup of anything else.
class ProbeHost : public Host {
public:
    explicit ProbeHost(bool answers) : answers_(answers) {}
    bool callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) override {
        // False stands for a class or method that was not found. Such a call is not recorded.
        if (!answers_) return false;
        calls.push_back(className + " " + method + " " + signature + " [" + join(args) + "]");
        return true;
    }
    // {"a", "b"} gives "a|b". No arguments and a single empty one both give "", so the recorded
    // brackets look the same for the two.
    static std::string join(const std::vector<std::string>& v) {
        std::string out;
        for (auto& a : v) out += (out.empty() ? "" : "|") + a;
        return out;
    }
    std::vector<std::string> calls;

private:
    bool answers_;
};

TEST_F(ShellTest, HostCallsUseTheRoleClassesNamesAndSignaturesAndAFailedLookupIsHarmless) {
    launch();
    HelperClass* h = HelperClass::getInstance();
    EXPECT_EQ(h, HelperClass::getInstance());
    auto host = std::make_unique<ProbeHost>(true);
    // The host moves into Host::install, which owns it from then on. This pointer is for reading
    // the calls and is not used once another host is installed further down.
    ProbeHost* probe = host.get();
    Host::install(std::move(host));
    h->addAnalyticsData1("GarageScene_appears", "GarageScene", "User play the Garage Scene");
    h->openShareSheet("a text");
    // A null text must not crash; it reaches the host without any text, recorded as "[]".
    h->openShareSheet(nullptr);
    h->showExitDialog();
    // The vector is compared whole, so order and number of calls count too. The signatures are in
    // JNI form: three strings and a void result for the first, no parameters for the last.
    const std::vector<std::string> expected = {
        std::string(kAnalyticsBridgeClass) +
            " addAnalyticsData1 (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
            " [GarageScene_appears|GarageScene|User play the Garage Scene]",
        std::string(kHostActivityClass) + " sharePhoto (Ljava/lang/String;)V [a text]",
        std::string(kHostActivityClass) + " sharePhoto (Ljava/lang/String;)V []",
        std::string(kHostActivityClass) + " showExitPop ()V []",
    };
    EXPECT_EQ(probe->calls, expected);

    // A host without the methods, and no host at all: the calls do nothing and the game runs on.
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "lookup fails" : "no host");
        Host::install(installed ? std::make_unique<ProbeHost>(false) : nullptr);
        h->addAnalyticsData1("e", "s", "d");
        h->openShareSheet("t");
        h->showExitDialog();
        frames(2);
        EXPECT_EQ(Director::getInstance().getRunningScene()->getName(), "TestFirstScene");
    }
}

TEST_F(ShellTest, SettingsHelpersReadMissingAsFalseAndFlushWrites) {
    launch();
    HelperClass* h = HelperClass::getInstance();
    EXPECT_FALSE(h->getBoolValue("neverStored"));
    EventLog::instance().clear();
    h->setBoolValue("someFlag", true);
    EXPECT_TRUE(h->getBoolValue("someFlag"));
    // setBoolValue flushes by itself, once; the two reads add no flush.
    EXPECT_EQ(count("settings.flush"), 1u);
    reopenStore();  // what was flushed is on disk
    EXPECT_TRUE(HelperClass::getInstance()->getBoolValue("someFlag"));
}

TEST_F(ShellTest, ClockHelpersFollowTheInjectedClocks) {
    // The wall clock counts milliseconds, so this is 250 ms into second 1'700'000'000.
    auto wall = std::make_unique<ManualWallClock>(1'700'000'000'250);
    // Clocks owns the clock after setWall; the pointer serves to move it and is good until another
    // wall clock is installed.
    ManualWallClock* w = wall.get();
    Clocks::setWall(std::move(wall));
    launch();
    HelperClass* h = HelperClass::getInstance();
    EXPECT_EQ(h->getCurrentTime(), 1'700'000'000);
    // Half a second more makes 750 ms, which is still cut down to the same whole second.
    w->advance(0.5);
    EXPECT_EQ(h->getCurrentTime(), 1'700'000'000);  // same second
    frames(30);
    // This one follows engine time, not the wall clock: 30 frames of 1/60 s are 500 ms since SetUp
    // reset it, and the 0.5 s added to the wall clock does not show.
    EXPECT_EQ(h->getCurrentTime1(), 500);
    // SetUp resets engine time but not the wall clock, so the manual one would stay in place for
    // the tests that follow.
    Clocks::setWall(std::make_unique<SystemWallClock>());
}

}  // namespace
