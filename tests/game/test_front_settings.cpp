// The settings: where each slider opens for a stored volume and what its first frame
// writes back, the nine volumes a drag can give (stored at once, the effects floored at
// 0.001, the knob growing with the volume), no writes at rest, the way home, and a new window
// shape mid-drag.
#include <cmath>
#include <limits>

#include "GameHarness.h"
#include "app/GameApp.h"
#include "scenes/front/SettingScene.h"

using namespace engine;

namespace {

class SettingsTest : public GameHarness {
protected:
    // The two volumes are set before the scene is created, since the sliders open from them.
    // Events are cleared before the scene runs and not after, so that what its first frame writes
    // can still be seen.
    SettingScene& openSettings(float effects, float music) {
        isSoundOn = effects;
        isMusicOn = music;
        clearEvents();
        run(SettingScene::createScene());
        return *layer<SettingScene>();
    }
    // The window point over a slider's bar at a percent (fractions beyond 0..8 run off its ends).
    static Vec2 onBar(Slider* s, float percent) {
        // Percent 4 is the middle of the bar; -3 lies three eighths of its width left of it and 12
        // half a width beyond its right end.
        const Size size = s->getContentSize();
        return s->convertToWorldSpace(Vec2(percent / 8.0f * size.width, size.height / 2));
    }
    // Takes hold of the knob where it stands now and gives each touch event a frame of its own.
    // toPercent may lie outside 0..8.
    static void drag(Slider* s, float toPercent) {
        down(onBar(s, static_cast<float>(s->getPercent())));
        frames(1);
        move(onBar(s, toPercent));
        frames(1);
        up(onBar(s, toPercent));
        frames(1);
    }
    static size_t writes(const std::string& key) { return events("settings.set", "\"key\":\"" + key + "\"").size(); }
    // Cuts out the text between "value": (8 characters) and the last closing brace, so value must
    // be the event's last field. {"value":0.001} gives 0.001; no event gives an empty string.
    static std::string lastEffectsVolume() {
        auto l = events("effects.volume");
        if (l.empty()) return "";
        auto at = l.back().find("\"value\":");
        return l.back().substr(at + 8, l.back().rfind('}') - at - 8);
    }
};

TEST_F(SettingsTest, ASliderOpensAtTheStoredStepAndTheFirstFrameWritesBackOnlyWhatItCannotShow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float stored;
        int percent;
        const char* written;  // "" when the first frame writes nothing
    };
    const std::vector<Case> cases = {
        {"the loudest step", 0.8f, 8, ""},
        {"a middle step", 0.5f, 5, ""},
        {"the quietest step", 0.1f, 1, ""},
        {"silence", 0.0f, 0, ""},
        {"1.0 from an older version", 1.0f, 8, "0.8"},
        {"between two steps", 0.35f, 3, "0.3"},
        {"just under a step", 0.29f, 2, "0.2"},
        {"negative (damaged file)", -0.5f, 0, "0"},
        {"not a number (damaged file)", nan, 0, "0"},
        {"huge (damaged file)", 1e30f, 8, "0.8"},
    };
    // Both sliders get the same stored value, so each row checks the two keys alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SettingScene& s = openSettings(c.stored, c.stored);
        EXPECT_EQ(s.effectsSlider->getPercent(), c.percent);
        EXPECT_EQ(s.musicSlider->getPercent(), c.percent);
        EXPECT_EQ(lastStored(kKeySound), c.written);
        EXPECT_EQ(lastStored(kKeyMusic), c.written);
        const float expected = static_cast<float>(c.percent / 10.0);
        // The volume in memory is corrected along with the stored one: 0.29 was set before opening
        // and must now be 0.2, and not a number must have become 0.
        EXPECT_FLOAT_EQ(isSoundOn, expected);
        EXPECT_FLOAT_EQ(isMusicOn, expected);
        EXPECT_FLOAT_EQ(s.effectsSlider->getSlidBallRenderer()->getScale(), 0.6f + c.percent * 0.05f);
        // Later frames leave the store alone.
        const size_t before = writes(kKeySound) + writes(kKeyMusic);
        frames(30);
        EXPECT_EQ(writes(kKeySound) + writes(kKeyMusic), before);
    }
}

TEST_F(SettingsTest, EachStepADragReachesIsAppliedAndStoredAtOnce) {
    // Both start at step 8, so every drag below is a real change: effects go from 7 down to 0,
    // then music jumps to 1 and climbs back to 8.
    SettingScene& s = openSettings(0.8f, 0.8f);
    for (int p = 7; p >= 0; --p) {
        SCOPED_TRACE("effects to " + std::to_string(p));
        drag(s.effectsSlider, static_cast<float>(p));
        // The next drag starts from the knob's current place, so a missed step ends the test here.
        ASSERT_EQ(s.effectsSlider->getPercent(), p);
        EXPECT_FLOAT_EQ(isSoundOn, static_cast<float>(p / 10.0));
        EXPECT_FLOAT_EQ(SettingsStore::get().getFloatForKey(kKeySound), isSoundOn);
        EXPECT_FLOAT_EQ(s.effectsSlider->getSlidBallRenderer()->getScale(), 0.6f + 0.05f * p);
        EXPECT_FLOAT_EQ(isMusicOn, 0.8f) << "the other slider is untouched";
    }
    for (int p = 1; p <= 8; ++p) {
        SCOPED_TRACE("music to " + std::to_string(p));
        drag(s.musicSlider, static_cast<float>(p));
        EXPECT_FLOAT_EQ(isMusicOn, static_cast<float>(p / 10.0));
        EXPECT_FLOAT_EQ(SettingsStore::get().getFloatForKey(kKeyMusic), isMusicOn);
        EXPECT_FLOAT_EQ(s.musicSlider->getSlidBallRenderer()->getScale(), 0.6f + 0.05f * p);
    }
}

TEST_F(SettingsTest, FullyLeftStoresSilenceAndFloorsTheEffectsFullyRightStoresPointEight) {
    SettingScene& s = openSettings(0.5f, 0.5f);
    drag(s.effectsSlider, -3);
    EXPECT_EQ(s.effectsSlider->getPercent(), 0);
    EXPECT_FLOAT_EQ(isSoundOn, 0);
    EXPECT_EQ(lastStored(kKeySound), "0");
    // Silence is stored as 0, yet the volume handed to the effects is 0.001.
    EXPECT_EQ(lastEffectsVolume(), "0.001");
    EXPECT_FLOAT_EQ(s.effectsSlider->getSlidBallRenderer()->getScale(), 0.6f);

    drag(s.musicSlider, 12);
    EXPECT_EQ(s.musicSlider->getPercent(), 8);
    EXPECT_FLOAT_EQ(isMusicOn, 0.8f);
    EXPECT_EQ(lastStored(kKeyMusic), "0.8");
    EXPECT_FLOAT_EQ(s.musicSlider->getSlidBallRenderer()->getScale(), 1.0f);
}

// A step must survive the trip through a float: 0.7 is held as about 0.69999999, just under its
// step, and must still open at 7. Opening at 6 would make the first frame write 0.6 and lower the
// volume at each visit.
TEST_F(SettingsTest, EveryStepReadsBackExactlySoASliderAtRestNeverWrites) {
    for (int p = 0; p <= 8; ++p) {
        SCOPED_TRACE(p);
        TearDown();
        SetUp();
        // The value a slider step stores, read back through the store as the next launch would.
        GameApp::setSoundStatus(static_cast<float>(p / 10.0));
        GameApp::setMusicStatus(static_cast<float>(p / 10.0));
        const float effects = SettingsStore::get().getFloatForKey(kKeySound);
        const float music = SettingsStore::get().getFloatForKey(kKeyMusic);
        // openSettings clears the events, so the two writes made above to prepare the store are
        // not counted at the end.
        SettingScene& s = openSettings(effects, music);
        frames(10);
        EXPECT_EQ(s.effectsSlider->getPercent(), p);
        EXPECT_EQ(s.musicSlider->getPercent(), p);
        EXPECT_EQ(writes(kKeySound) + writes(kKeyMusic), 0u);
    }
}

TEST_F(SettingsTest, HomeAndTheBackKeyLeadToTheMenuWithALockAndAFade) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "home button");
        TearDown();
        SetUp();
        SettingScene& s = openSettings(0.8f, 0.8f);
        clearEvents();
        // Only the press is sent, without a lift: the home button answers to the touch going down.
        if (byKey) keyBack();
        else down(centreOf(s.homeButton));
        // The lock comes first; the menu's set-up lifts it again (the fade itself holds input).
        auto locks = events("input");
        ASSERT_GE(locks.size(), 2u);
        EXPECT_NE(locks[0].find("\"enabled\":false"), std::string::npos);
        EXPECT_NE(locks[1].find("\"enabled\":true"), std::string::npos);
        frames(1);
        // While the fade runs it is itself the running scene, though currentSceneName already
        // gives the menu's name. Half a second later the fade must be gone and the menu must run
        // on its own.
        EXPECT_NE(dynamic_cast<TransitionFade*>(Director::getInstance().getRunningScene()), nullptr);
        EXPECT_EQ(currentSceneName(), "MainScene");
        EXPECT_EQ(events("effect.play", "common_menu_click.mp3").size(), byKey ? 0u : 1u);
        seconds(0.5);
        EXPECT_EQ(dynamic_cast<TransitionFade*>(Director::getInstance().getRunningScene()), nullptr);
        EXPECT_EQ(currentSceneName(), "MainScene");
        EXPECT_TRUE(inputEnabled());
    }
}

}  // namespace

// A new window shape (a phone turned, a window resized) mid-drag: the settings stay the same
// scene, laid out for the new shape, and the finger that held the knob moves it on from there.
TEST_F(SettingsTest, ANewWindowShapeMidDragKeepsTheSceneAndTheHeldKnob) {
    GameApp::sceneRebuilder() = [] { rebuildShownScene(); };
    GameApp::sceneRelayouter() = [] { return relayoutShownScene(); };
    for (const auto& [w, h] : {std::pair{2400.f, 1080.f}, std::pair{1024.f, 768.f}, std::pair{640.f, 1136.f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        TearDown();
        SetUp();
        SettingScene& s = openSettings(0.2f, 0.8f);
        down(onBar(s.effectsSlider, 2));
        frames(1);
        move(onBar(s.effectsSlider, 4));
        frames(1);
        gameMain()->applicationDidResize(w, h);
        frames(2);
        ASSERT_EQ(layer<SettingScene>(), &s) << "the same scene";
        EXPECT_EQ(s.effectsSlider->getPercent(), 4);
        EXPECT_EQ(Director::getInstance().activeTouchCount(), 1u) << "the finger is still down";
        // The bar stands where a fresh start at this shape puts it.
        EXPECT_EQ(s.effectsSlider->getPosition(), viewPoint(568, 450));
        move(onBar(s.effectsSlider, 6));
        frames(1);
        up(onBar(s.effectsSlider, 6));
        frames(1);
        EXPECT_EQ(s.effectsSlider->getPercent(), 6);
        EXPECT_FLOAT_EQ(isSoundOn, 0.6f);
        gameShutdown();
    }
}
