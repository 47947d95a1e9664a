// The drive's stalks and switches through real touches: the light and indicator stalks' notches,
// the headlights' tint of the landscape at night, the indicator and hazard blink timelines in
// the recorded audio, the cabin lamp, the wiper notches and wiping, the washer spray and what
// a wiper stroke fades, and two hands on two devices.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/core/Clock.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {

class DriveStalksTest : public GameHarness {
protected:
    // The washer counts whole wall-clock seconds: the wall clock moves with the frames.
    void SetUp() override {
        GameHarness::SetUp();
        installManualWall();
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
    }
    void frames(int n) { framesWithWall(n); }
    void seconds(double s) { secondsWithWall(s); }
    // Finger 1 takes the handle and slides vertically through the given offsets in steps of at
    // most 5 units (a real drag), one frame each; it stays down. Answers where it is.
    Vec2 dragHandle(Sprite* handle, const std::vector<float>& offsets) {
        const Vec2 start = centreOf(handle);
        fingerDown(1, start);
        frames(1);
        float at = 0;
        for (float target : offsets) {
            while (at != target) {
                const float step = target > at ? std::min(5.0f, target - at) : std::max(-5.0f, target - at);
                at += step;
                fingerMove(1, start + Vec2(0, at));
                frames(1);
            }
        }
        return start + Vec2(0, at);
    }
    // Lifts finger 1 and clears the handle's flash and the stalk's pending spray, so the next
    // case finds the device free.
    void release(const Vec2& at) {
        fingerUp(1, at);
        for (Node* n : {static_cast<Node*>(d->cockpit.lightStalkHandle), static_cast<Node*>(d->cockpit.lightStalk),
                        static_cast<Node*>(d->cockpit.indicatorStalkHandle), static_cast<Node*>(d->cockpit.indicatorStalk),
                        static_cast<Node*>(d->cockpit.wiperStalkHandle), static_cast<Node*>(d->cockpit.wiperStalk)}) {
            n->stopAllActions();
            n->setColor(Color3B::WHITE);
        }
    }
    static std::vector<double> timesOf(const std::string& file) {
        std::vector<double> out;
        for (const auto& l : events("effect.play", "\"" + file + "\"")) out.push_back(timeOf(l));
        return out;
    }
    static int notch(Node* stalk) { return static_cast<int>(std::lround(stalk->getRotation())); }
    TestDriveScene* d = nullptr;
};

TEST_F(DriveStalksTest, LightStalkNotchesFollowTheDrag) {
    struct Case {
        const char* name;
        int from;
        std::vector<float> drag;
        int to;
        const char* sound;  // null: none
        bool glow;
        uint8_t glowOpacity;
        float glowRise;  // fraction of the glow's height above its start
        int light;
    };
    const Case cases[] = {
        {"off, up 20: dipped", 0, {20}, 15, "car_lights_short.mp3", true, 150, 0.35f, 185},
        {"off, down 20: full beam", 0, {-20}, -15, "car_lights_long.mp3", true, 255, 0.5f, 255},
        // Any move at off sets the lights-off level.
        {"off, up 15: nothing", 0, {15}, 0, nullptr, false, 0, 0, 120},
        {"off, up 10 and back down: nothing", 0, {10, -5}, 0, nullptr, false, 0, 0, 120},
        {"off, up 40: one notch only", 0, {40}, 15, "car_lights_short.mp3", true, 150, 0.35f, 185},
        {"dipped, down 20: off, with the long sound", 15, {-20}, 0, "car_lights_long.mp3", false, 0, 0, 120},
        {"full, up 20: off, with the short sound", -15, {20}, 0, "car_lights_short.mp3", false, 0, 0, 120},
        {"dipped, up 20: stays", 15, {20}, 15, nullptr, false, 0, 0, 255},
        {"full, down 20: stays", -15, {-20}, -15, nullptr, false, 0, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->cockpit.lightStalk->setRotation(static_cast<float>(c.from));
        d->cockpit.headlightGlow->setVisible(false);
        d->cockpit.headlightGlow->setPosition(d->cockpit.headlightGlowStartPosition);
        d->sky.setLightLevel(255);
        clearEvents();
        const Vec2 at = dragHandle(d->cockpit.lightStalkHandle, c.drag);
        EXPECT_EQ(d->heldObject, d->cockpit.lightStalk);
        EXPECT_EQ(notch(d->cockpit.lightStalk), c.to);
        const size_t sounds = played("car_lights_short.mp3") + played("car_lights_long.mp3");
        EXPECT_EQ(sounds, c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(played(c.sound), 1u);
        }
        EXPECT_EQ(d->cockpit.headlightGlow->isVisible(), c.glow);
        if (c.glow) {
            EXPECT_EQ(d->cockpit.headlightGlow->getOpacity(), c.glowOpacity);
            EXPECT_FLOAT_EQ(d->cockpit.headlightGlow->getPositionY(),
                            d->cockpit.headlightGlowStartPosition.y + c.glowRise * d->cockpit.headlightGlow->getContentSize().height);
        } else {
            EXPECT_EQ(d->cockpit.headlightGlow->getPosition(), d->cockpit.headlightGlowStartPosition);
        }
        EXPECT_EQ(d->sky.light(), c.light);
        release(at);
    }
}

// At night the headlights' light level greys the landscape's lit sprites, not the fields.
TEST_F(DriveStalksTest, HeadlightsTintTheLandscapeAtNight) {
    Sprite* tree = Sprite::create("btn_home.png");
    Sprite* field = Sprite::create("btn_home.png");
    d->gameLayer->addChild(tree, 100, 2);
    d->gameLayer->addChild(field, 100, 8);
    for (bool night : {false, true}) {
        SCOPED_TRACE(night);
        if (d->sky.night() != (night)) d->sky.switchNight();
        d->cockpit.lightStalk->setRotation(0);
        tree->setColor(Color3B::WHITE);
        const Vec2 at = dragHandle(d->cockpit.lightStalkHandle, {20});
        const uint8_t lit = night ? 185 : 255;
        EXPECT_EQ(tree->getColor(), Color3B(lit, lit, lit));
        EXPECT_EQ(field->getColor(), Color3B::WHITE);
        release(at);
    }
}

TEST_F(DriveStalksTest, IndicatorStalkNotchesAndGlows) {
    struct Case {
        const char* name;
        int from;
        std::vector<float> drag;
        int to;
        bool left, right, blinking;
    };
    const Case cases[] = {
        {"off, up 20: right", -30, {20}, -15, false, true, true},
        {"off, down 20: left", -30, {-20}, -45, true, false, true},
        {"off, down 10 and back: nothing", -30, {-10, 0}, -30, false, false, false},
        {"right, down 20: off", -15, {-20}, -30, false, false, false},
        {"left, up 20: off", -45, {20}, -30, false, false, false},
        {"right, down 40: off, then left", -15, {-40}, -45, true, false, true},
        {"right, up 20: stays", -15, {20}, -15, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->unschedule("indicate");
        d->cockpit.indicatorStalk->setRotation(static_cast<float>(c.from));
        d->cockpit.leftIndicatorGlow->setVisible(false);
        d->cockpit.rightIndicatorGlow->setVisible(false);
        clearEvents();
        const Vec2 at = dragHandle(d->cockpit.indicatorStalkHandle, c.drag);
        EXPECT_EQ(notch(d->cockpit.indicatorStalk), c.to);
        EXPECT_EQ(d->cockpit.leftIndicatorGlow->isVisible(), c.left);
        EXPECT_EQ(d->cockpit.rightIndicatorGlow->isVisible(), c.right);
        EXPECT_EQ(d->isScheduled("indicate"), c.blinking);
        // Each notch taken clicks once.
        EXPECT_EQ(played("common_menu_click.mp3"), static_cast<size_t>(std::abs(c.to - c.from) / 15));
        release(at);
    }
}

// The indicator clicks every half second while on, its glow going out and on with the clicks;
// switched off, the clicks stop and the glows go out.
TEST_F(DriveStalksTest, IndicatorBlinksEveryHalfSecondUntilOff) {
    Vec2 at = dragHandle(d->cockpit.indicatorStalkHandle, {20});
    std::vector<uint8_t> opacities;
    for (int i = 0; i < 4; ++i) {
        seconds(0.5);
        opacities.push_back(d->cockpit.rightIndicatorGlow->getOpacity());
    }
    EXPECT_EQ(opacities, (std::vector<uint8_t>{0, 100, 0, 100}));
    EXPECT_TRUE(d->cockpit.rightIndicatorGlow->isVisible());
    const auto clicks = timesOf("common_menu_click.mp3");
    ASSERT_EQ(clicks.size(), 5u);
    for (size_t i = 0; i < clicks.size(); ++i) EXPECT_NEAR(clicks[i], clicks[0] + 0.5 * i, 0.02) << i;

    // Back to off with the same finger.
    for (float y = 5; y <= 20; y += 5) {
        fingerMove(1, at - Vec2(0, y));
        frames(1);
    }
    at -= Vec2(0, 20);
    EXPECT_EQ(notch(d->cockpit.indicatorStalk), -30);
    // The stalk's own click going off is heard: the stop is for the last blink's click.
    const auto stops = events("effect.stop");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back().find("\"id\":" + std::to_string(d->lights.lastIndicatorSoundId()) + ","), std::string::npos) << stops.back();
    EXPECT_EQ(timesOf("common_menu_click.mp3").size(), 6u);
    clearEvents();
    seconds(3);
    EXPECT_EQ(played("common_menu_click.mp3"), 0u);
    EXPECT_FALSE(d->cockpit.leftIndicatorGlow->isVisible());
    EXPECT_FALSE(d->cockpit.rightIndicatorGlow->isVisible());
    EXPECT_EQ(d->cockpit.rightIndicatorGlow->getOpacity(), 100);
    release(at);
}

// The lights stalk switched off while the indicator blinks leaves the blinking glow lit.
TEST_F(DriveStalksTest, LightsOffKeepsABlinkingIndicatorsGlow) {
    release(dragHandle(d->cockpit.indicatorStalkHandle, {20}));
    d->cockpit.lightStalk->setRotation(15);
    release(dragHandle(d->cockpit.lightStalkHandle, {-20}));
    EXPECT_EQ(notch(d->cockpit.lightStalk), 0);
    EXPECT_TRUE(d->isScheduled("indicate"));
    EXPECT_TRUE(d->cockpit.rightIndicatorGlow->isVisible());
}

TEST_F(DriveStalksTest, HazardLightsFlashTheViewEveryOtherHalfSecond) {
    tapNode(d->cockpit.hazardButton);
    EXPECT_TRUE(d->lights.isHazardOn());
    EXPECT_TRUE(d->cockpit.hazardFlashLayer->isVisible());
    EXPECT_EQ(d->cockpit.hazardFlashLayer->getColor(), Color3B(255, 212, 120));
    EXPECT_EQ(d->cockpit.hazardFlashLayer->getOpacity(), 100);
    EXPECT_EQ(d->cockpit.hazardButton->getImageName(), "przycisk_awaryjne1.png");
    for (int i = 1; i <= 4; ++i) {
        seconds(0.5);
        EXPECT_EQ(d->cockpit.hazardFlashLayer->getOpacity(), i % 2 ? 0 : 100) << i;
        EXPECT_EQ(d->cockpit.hazardButton->getImageName(), i % 2 ? "przycisk_awaryjne.png" : "przycisk_awaryjne1.png") << i;
    }
    const auto clicks = timesOf("common_menu_click.mp3");
    ASSERT_EQ(clicks.size(), 5u);
    for (size_t i = 0; i < clicks.size(); ++i) EXPECT_NEAR(clicks[i], clicks[0] + 0.5 * i, 0.02) << i;
    EXPECT_EQ(played("hazard lights-Gain_195-02.mp3"), 1u);

    // During its flash the button ignores taps; after it, a tap switches the lights off.
    seconds(2);
    tapNode(d->cockpit.hazardButton);
    EXPECT_FALSE(d->lights.isHazardOn());
    EXPECT_FALSE(d->cockpit.hazardFlashLayer->isVisible());
    EXPECT_EQ(d->cockpit.hazardFlashLayer->getOpacity(), 0);
    EXPECT_EQ(d->cockpit.hazardButton->getImageName(), "przycisk_awaryjne.png");
    clearEvents();
    seconds(2);
    EXPECT_EQ(played("common_menu_click.mp3"), 0u);
}

TEST_F(DriveStalksTest, CabinLampSwitchesWithItsPictureGlowAndSound) {
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        clearEvents();
        tapNode(d->cockpit.cabinLamp);
        EXPECT_EQ(d->lights.isCabinLampOn(), on);
        EXPECT_EQ(d->cockpit.cabinLamp->getImageName(), on ? "swiatelko_wlaczone.png" : "swiatelko.png");
        EXPECT_EQ(d->cockpit.cabinLampGlow->isVisible(), on);
        EXPECT_EQ(played("car_light_switch.mp3"), 1u);
    }
}

TEST_F(DriveStalksTest, WiperStalkNotchesStartAndStopTheWipers) {
    struct Case {
        const char* name;
        int from;
        std::vector<float> drag;
        int to;
        float stroke;  // 0: not wiping
    };
    const Case cases[] = {
        {"off, up 20: slow", 30, {20}, 15, 0.78f},
        {"off, down 20: fast", 30, {-20}, 45, 0.38f},
        {"off, down 10 and back: nothing", 30, {-10, 0}, 30, 0},
        {"slow, down 20: off", 15, {-20}, 30, 0},
        {"fast, up 20: off", 45, {20}, 30, 0},
        {"fast, up 40: off, then slow", 45, {40}, 15, 0.78f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiping in the starting mode (through its own notch), or at rest.
        d->wipers.stopWipers();
        d->cockpit.leftWiper->setRotation(0);
        d->cockpit.rightWiper->setRotation(0);
        d->cockpit.wiperStalk->setRotation(static_cast<float>(c.from));
        if (c.from == 15) d->wipers.startWiping(0.78f, 0.1f, 6.3f);
        if (c.from == 45) d->wipers.startWiping(0.38f, 0.05f, 8.0f);
        clearEvents();
        const Vec2 at = dragHandle(d->cockpit.wiperStalkHandle, c.drag);
        release(at);
        EXPECT_EQ(notch(d->cockpit.wiperStalk), c.to);
        if (c.stroke > 0) {
            EXPECT_FLOAT_EQ(d->wipers.strokeDuration(), c.stroke);
            EXPECT_TRUE(d->isScheduled("playWipersSlowSound"));
            EXPECT_EQ(played("car_wipers_slow.mp3") + played("car_wipers_slow2.mp3"), 1u);
            // The right wiper is at the top of its sweep after one stroke, both keep going.
            seconds(c.stroke);
            EXPECT_NEAR(d->cockpit.rightWiper->getRotation(), -120, 4);
            seconds(10);
            EXPECT_GT(d->cockpit.leftWiper->getNumberOfRunningActions(), 0u);
            EXPECT_GT(d->cockpit.rightWiper->getNumberOfRunningActions(), 0u);
        } else {
            seconds(0.3);
            EXPECT_FALSE(d->isScheduled("playWipersSlowSound"));
            EXPECT_EQ(d->cockpit.leftWiper->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(d->cockpit.rightWiper->getNumberOfRunningActions(), 0u);
            EXPECT_FLOAT_EQ(d->cockpit.leftWiper->getRotation(), 0);
            EXPECT_FLOAT_EQ(d->cockpit.rightWiper->getRotation(), 0);
        }
    }
}

// Switched off at any moment of a stroke, both wipers come back to rest whole: turned back to
// 0 and at their full width (a blade narrows on its way up and widens on its way down).
TEST_F(DriveStalksTest, WipersSwitchedOffMidStrokeRestAtFullWidth) {
    for (double after : {0.1, 0.3, 0.45, 0.6, 0.75}) {
        SCOPED_TRACE("switched off " + std::to_string(after) + " s into fast wiping");
        Vec2 at = dragHandle(d->cockpit.wiperStalkHandle, {-20});
        release(at);
        ASSERT_EQ(notch(d->cockpit.wiperStalk), 45);
        seconds(after);
        at = dragHandle(d->cockpit.wiperStalkHandle, {20});
        release(at);
        ASSERT_EQ(notch(d->cockpit.wiperStalk), 30);
        seconds(0.5);
        for (Sprite* w : {d->cockpit.leftWiper, d->cockpit.rightWiper}) {
            EXPECT_EQ(w->getNumberOfRunningActions(), 0u);
            EXPECT_FLOAT_EQ(w->getRotation(), 0);
            EXPECT_FLOAT_EQ(w->getScaleX(), 1);
            EXPECT_FLOAT_EQ(w->getScaleY(), 1);
        }
    }
}

// The wiper sound repeats at the mode's interval: 6.3 s slow, 8 s fast.
TEST_F(DriveStalksTest, WiperSoundRepeatsAtTheModesInterval) {
    struct Case {
        const char* name;
        float drag;
        double repeat;
    };
    for (const Case& c : {Case{"slow", 20, 6.3}, Case{"fast", -20, 8.0}}) {
        SCOPED_TRACE(c.name);
        d->wipers.stopWipers();
        d->cockpit.wiperStalk->setRotation(30);
        clearEvents();
        release(dragHandle(d->cockpit.wiperStalkHandle, {c.drag}));
        seconds(2.5 * c.repeat);
        std::vector<double> t = timesOf("car_wipers_slow.mp3");
        for (double x : timesOf("car_wipers_slow2.mp3")) t.push_back(x);
        std::sort(t.begin(), t.end());
        ASSERT_EQ(t.size(), 3u);
        EXPECT_NEAR(t[1] - t[0], c.repeat, 0.02);
        EXPECT_NEAR(t[2] - t[1], c.repeat, 0.02);
    }
}

// Holding the handle 1.1 s sprays both jets and, at rest, wipes four times; a shorter press
// sprays nothing; while the spray or its wipes run, the held stalk sprays no more.
TEST_F(DriveStalksTest, HoldingTheWiperHandleSpraysAndWipesFourTimes) {
    const Vec2 handle = centreOf(d->cockpit.wiperStalkHandle);
    const float rest = d->cockpit.wiperStalk->getScale();
    fingerDown(1, handle);
    seconds(0.5);
    fingerUp(1, handle);
    seconds(2);
    EXPECT_FALSE(d->cockpit.leftWasherJet->isVisible());
    d->cockpit.wiperStalkHandle->stopAllActions();

    fingerDown(1, handle);
    EXPECT_FLOAT_EQ(d->cockpit.wiperStalk->getScale(), 0.95f * rest);
    seconds(1.0);
    EXPECT_FALSE(d->cockpit.leftWasherJet->isVisible());
    seconds(0.15);
    for (Sprite* jet : {d->cockpit.leftWasherJet, d->cockpit.rightWasherJet}) {
        EXPECT_TRUE(jet->isVisible());
        EXPECT_EQ(jet->getOpacity(), 255);
    }
    // The jets grow for 0.5 s and stay 0.5 s, then the wipes begin.
    seconds(1.0);
    EXPECT_GT(d->cockpit.rightWiper->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(played("car_wipers_slow.mp3") + played("car_wipers_slow2.mp3"), 1u);
    // Moves of the held finger during the wipes spray nothing more.
    seconds(3);
    const uint8_t fading = d->cockpit.leftWasherJet->getOpacity();
    EXPECT_LT(fading, 255);
    fingerMove(1, handle + Vec2(2, 0));
    frames(1);
    EXPECT_EQ(d->cockpit.leftWasherJet->getOpacity(), fading);
    // Four wipes of 0.78 + 0.1 + 0.78 s, and the fluid is gone.
    seconds(4);
    EXPECT_EQ(d->cockpit.rightWiper->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(d->cockpit.rightWiper->getRotation(), 0);
    EXPECT_EQ(d->cockpit.leftWasherJet->getOpacity(), 0);
    EXPECT_EQ(d->cockpit.rightWasherJet->getOpacity(), 0);
    // Once everything is idle, the still-held stalk sprays again at a move.
    seconds(1.1);
    fingerMove(1, handle + Vec2(0, 2));
    EXPECT_EQ(d->cockpit.leftWasherJet->getOpacity(), 255);
    fingerUp(1, handle + Vec2(0, 2));
    EXPECT_FLOAT_EQ(d->cockpit.wiperStalk->getScale(), rest) << "back at its own scale, not shrunk";
}

// One wiper stroke takes 40 off: a fresh dropping, and the rain and snow on the wiped part of
// the glass, are gone after seven, at the strokes of the right wiper.
TEST_F(DriveStalksTest, FastWipersClearTheDroppingAndStreaksInSevenStrokes) {
    d->cockpit.birdDropping->setVisible(true);
    d->cockpit.birdDropping->setOpacity(255);
    d->toys.setDroppingOnScreenForTest(true);
    d->weather.putRainStreak();
    d->weather.putSnowStreak();
    std::vector<Sprite*> wiped{d->cockpit.birdDropping, d->weather.rainStreakSmall.get(), d->weather.snowStreakSmall.get()};
    for (Sprite* s : wiped) {
        ASSERT_NE(s, nullptr);
        s->stopAllActions();
        s->setOpacity(255);
    }
    release(dragHandle(d->cockpit.wiperStalkHandle, {-20}));
    std::vector<std::vector<int>> seen(wiped.size());
    std::vector<double> at;
    const double start = now();
    for (int i = 0; i < 60 * 4 && (seen[0].empty() || seen[0].back() != 0); ++i) {
        frames(1);
        for (size_t k = 0; k < wiped.size(); ++k) {
            const int o = wiped[k]->getOpacity();
            if (seen[k].empty() ? o != 255 : o != seen[k].back()) {
                seen[k].push_back(o);
                if (k == 0) at.push_back(now() - start);
            }
        }
    }
    for (size_t k = 0; k < wiped.size(); ++k) EXPECT_EQ(seen[k], (std::vector<int>{215, 175, 135, 95, 55, 15, 0})) << k;
    ASSERT_EQ(at.size(), 7u);
    // Fast strokes: 0.38 up, a pause of 0.05, 0.38 down.
    EXPECT_NEAR(at[0], 0.38, 0.04);
    EXPECT_NEAR(at[1], 0.81, 0.04);
    EXPECT_NEAR(at[6], 2.81, 0.06);
}

// Two hands: another finger sliding never moves a held stalk, and a stalk held while the other
// hand steers still follows its own finger while the wheel turns; let go, it is back at its own
// scale.
TEST_F(DriveStalksTest, AnotherFingerNeverMovesAHeldStalk) {
    const Vec2 at = dragHandle(d->cockpit.lightStalkHandle, {});
    fingerDown(2, Vec2(568, 600));
    for (float y = 5; y <= 40; y += 5) fingerMove(2, Vec2(568, 600 - y));
    EXPECT_EQ(notch(d->cockpit.lightStalk), 0);
    EXPECT_EQ(d->heldObject, d->cockpit.lightStalk);
    fingerUp(2, Vec2(568, 560));
    fingerUp(1, at);

    d->cockpit.lightStalkHandle->stopAllActions();
    d->cockpit.lightStalk->stopAllActions();
    const float rest = d->cockpit.wiperStalk->getScale();
    const Vec2 w = dragHandle(d->cockpit.wiperStalkHandle, {-20});
    ASSERT_EQ(notch(d->cockpit.wiperStalk), 45);
    const Vec2 rim = centreOf(d->cockpit.steeringWheel) + Vec2(0, 80);
    fingerDown(2, rim);
    EXPECT_EQ(d->heldObject, d->cockpit.steeringWheel);
    EXPECT_EQ(d->heldObject, d->cockpit.wiperStalk);
    for (float y = 5; y <= 40; y += 5) {
        fingerMove(1, w + Vec2(0, y));
        fingerMove(2, rim + Vec2(y, -y / 4));
    }
    EXPECT_NE(notch(d->cockpit.wiperStalk), 45) << "the stalk follows its own finger";
    EXPECT_NE(d->controls.steering(), 0) << "the wheel follows the other";
    fingerUp(2, rim + Vec2(40, -10));
    fingerUp(1, w + Vec2(0, 40));
    EXPECT_EQ(d->heldObject, nullptr);
    EXPECT_FLOAT_EQ(d->cockpit.wiperStalk->getScale(), rest);
    EXPECT_GT(rest, 1.0f);
}

}  // namespace
