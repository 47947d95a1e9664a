// Day and night: the two-minute phases from the scene's start, the sky, the shade, the sun's and
// the moon's arcs, and the night colours that landscape elements take at birth.
#include <cmath>

#include "LandscapeHarness.h"

using namespace engine;

namespace {

class DayNightTest : public LandscapeHarness {
protected:
    void SetUp() override {
        LandscapeHarness::SetUp();
        startDrive();
        ASSERT_NE(scene_, nullptr);
    }
    // Runs frames until the scene has lived `t` seconds (it started one frame in).
    void until(double t) {
        while (now() < t - 1e-6) drive(kFrame);
    }
};

// What the sky must show at time t. The light is the grey that elements born at that time take,
// and the shade is the opacity of the dark layer over the scene.
struct Moment {
    double t;
    bool night;
    int light;
    Color3B sky;
    uint8_t shade;
};

TEST_F(DayNightTest, PhasesFollowEachOtherEveryTwoMinutesFromTheStart) {
    // The moments must stand in rising order, because until() can only go forward. The extra 0.05
    // s lets the frame that changes the phase run first. The light jumps at dusk and dawn, while
    // the shade passes 100 there on its way between 0 and 200. The last two rows repeat the first
    // two, 240 s later.
    const Moment moments[] = {
        {60, false, 255, {155, 155, 255}, 0},   // noon
        {120.05, true, 150, {200, 100, 150}, 100},  // dusk: night begins
        {180.05, true, 150, {0, 0, 0}, 200},    // midnight
        {240.05, false, 255, {150, 100, 255}, 100}, // dawn: day begins
        {300.05, false, 255, {155, 155, 255}, 0},
        {360.05, true, 150, {200, 100, 150}, 100},
    };
    for (const Moment& m : moments) {
        until(m.t);
        SCOPED_TRACE(testing::Message() << "at " << now() << " s");
        EXPECT_EQ(scene_->sky.night(), m.night);
        EXPECT_EQ(scene_->sky.light(), m.light);
        const Color3B sky = scene_->sky.gradient()->getColor();
        // The colours change gradually and are kept as whole numbers, so each may be one off.
        EXPECT_NEAR(sky.r, m.sky.r, 1);
        EXPECT_NEAR(sky.g, m.sky.g, 1);
        EXPECT_NEAR(sky.b, m.sky.b, 1);
        EXPECT_EQ(scene_->sky.gradient()->getEndColor(), Color3B(0, 252, 255)) << "only the top colour moves";
        EXPECT_NEAR(scene_->sky.nightShade()->getOpacity(), m.shade, 1);
    }
}

TEST_F(DayNightTest, NightFallsAfterExactlyOneHundredAndTwentySecondsWhateverTheCarDoes) {
    // The car never moves; the cycle runs anyway.
    until(120 - 2 * kFrame);
    EXPECT_FALSE(scene_->sky.night());
    EXPECT_EQ(scene_->sky.light(), 255);
    // Looking two frames before and two frames after the mark pins the change to it without asking
    // for one exact frame.
    until(120 + 2 * kFrame);
    EXPECT_TRUE(scene_->sky.night());
    EXPECT_EQ(scene_->sky.light(), 150);
    until(240 - 2 * kFrame);
    EXPECT_TRUE(scene_->sky.night());
    until(240 + 2 * kFrame);
    EXPECT_FALSE(scene_->sky.night());
}

TEST_F(DayNightTest, SunAndMoonTakeTheSameArcInTurn) {
    const Vec2 rest(710, 307);
    // The sun sets off from the left edge, half way up, at once; the moon waits.
    EXPECT_NEAR(scene_->sky.sunSprite()->getPositionX(), 1136.0f * (now() / 120), 1.0f);
    EXPECT_EQ(scene_->sky.moonSprite()->getPosition(), rest);
    until(60);
    // Half way the arc is 480 above its start, above the top of the view.
    EXPECT_NEAR(scene_->sky.sunSprite()->getPositionX(), 568, 2);
    EXPECT_NEAR(scene_->sky.sunSprite()->getPositionY(), 800, 2);
    EXPECT_EQ(scene_->sky.moonSprite()->getPosition(), rest);
    until(120 + 2 * kFrame);
    // The sun comes down at the height it started from, 320, which is 480 below the top of the arc
    // at 800.
    EXPECT_NEAR(scene_->sky.sunSprite()->getPositionX(), 1136, 1);
    EXPECT_NEAR(scene_->sky.sunSprite()->getPositionY(), 320, 1);
    // Two frames into its arc the moon has moved by far less than one unit from the left edge, so
    // it has left its waiting place and begun where the sun did.
    EXPECT_LT(scene_->sky.moonSprite()->getPositionX(), 5);
    until(180);
    EXPECT_NEAR(scene_->sky.moonSprite()->getPositionX(), 568, 2);
    EXPECT_NEAR(scene_->sky.moonSprite()->getPositionY(), 800, 2);
    // The sun stays where its arc ended all night.
    EXPECT_NEAR(scene_->sky.sunSprite()->getPositionX(), 1136, 1);
    until(240 + 2 * kFrame);
    EXPECT_NEAR(scene_->sky.moonSprite()->getPositionX(), 1136, 1);
    EXPECT_LT(scene_->sky.sunSprite()->getPositionX(), 5);
}

TEST_F(DayNightTest, ElementsBornAtNightAreTintedAndKeepTheirTint) {
    scene_->motion.setSpeedForTest(4);
    scene_->landscape.stateForTest().currentArea = 3;
    scene_->landscape.emittDesertArea();
    ASSERT_EQ(tagged(9).size(), 1u);
    EXPECT_EQ(tagged(9)[0]->getColor(), Color3B(255, 255, 255)) << "born by day";
    // The element born by day is removed, so that the one born at night is the only one with this
    // tag further down.
    clearLandscape();

    // A second and a half before daybreak at 240 s, so the element born here is still on its way
    // when the day is checked at 240.5 s.
    until(238.5);
    ASSERT_TRUE(scene_->sky.night());
    scene_->landscape.emittDesertArea();
    ASSERT_EQ(tagged(9).size(), 1u);
    Sprite* nightBorn = tagged(9)[0];
    EXPECT_EQ(nightBorn->getColor(), Color3B(150, 150, 150));
    // An element may go away at the end of its travel, and a bare pointer would not show it. The
    // handle is asked before the colour is read again.
    WeakHandle<Sprite> kept = nightBorn;
    // The headlights' grey is what the next ones get.
    scene_->sky.setLightLevel(185);
    scene_->landscape.stateForTest().currentArea = 2;
    scene_->landscape.emittForestArea();
    ASSERT_EQ(tagged(2).size(), 2u);
    for (Sprite* t : tagged(2)) EXPECT_EQ(t->getColor(), Color3B(185, 185, 185));
    scene_->landscape.stateForTest().currentArea = 6;
    scene_->landscape.emittFieldsArea();
    // The fields take a darker grey of their own, 100, although the light level was just set to
    // 185.
    for (Sprite* f : tagged(8)) EXPECT_EQ(f->getColor(), Color3B(100, 100, 100));

    until(240.5);
    ASSERT_FALSE(scene_->sky.night());
    ASSERT_TRUE(kept) << "still travelling";
    EXPECT_EQ(kept->getColor(), Color3B(150, 150, 150)) << "keeps its night colour after daybreak";
    scene_->landscape.stateForTest().currentArea = 3;
    scene_->landscape.stateForTest().lastDesertElement.reset();
    scene_->landscape.emittDesertArea();
    // The night-born element is still there, so the new one is the second of two. The count is
    // made sure of before the index is used.
    ASSERT_EQ(tagged(9).size(), 2u);
    EXPECT_EQ(tagged(9)[1]->getColor(), Color3B(255, 255, 255)) << "new ones are born untinted";
}

// Headlights switched on by day still light the landscape when night falls, and every night
// after: what is born at night takes the headlights' grey, not the unlit night's.
TEST_F(DayNightTest, HeadlightsOnAtNightfallLightWhatIsBornThatNight) {
    const struct {
        const char* name;
        float drag;  // design units up the light stalk
        // The grey that an element born at night must have: 255 for the full beam means no tint at
        // all, against 150 on an unlit night.
        uint8_t grey;
    } cases[] = {{"dipped", 20, 185}, {"full beam", -20, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartDirector();
        // Each case begins with a fresh scene and the clock at zero. Otherwise until(121) would
        // return at once in the second case, which follows a run to 361 s.
        Clocks::resetEngineTime();
        startDrive();
        const Vec2 from = centreOf(scene_->cockpit.lightStalkHandle);
        fingerDown(1, from);
        drive(kFrame);
        for (int i = 1; i <= 4; ++i) {
            // The drag is split into four equal moves with a frame after each, 5, 10, 15 and 20
            // units for the dipped light, so the stalk is led along like a real finger would do
            // it.
            fingerMove(1, from + Vec2(0, c.drag * static_cast<float>(i) / 4));
            drive(kFrame);
        }
        fingerUp(1, from + Vec2(0, c.drag));
        drive(kFrame);
        ASSERT_TRUE(scene_->cockpit.headlightGlow->isVisible());
        scene_->motion.setSpeedForTest(4);
        scene_->landscape.stateForTest().currentArea = 3;
        // One second into the first night and one second into the second, which begins a full
        // cycle of 240 s later.
        for (double night : {121.0, 361.0}) {
            until(night);
            ASSERT_TRUE(scene_->sky.night());
            clearLandscape();
            scene_->landscape.emittDesertArea();
            ASSERT_EQ(tagged(9).size(), 1u);
            EXPECT_EQ(tagged(9)[0]->getColor(), Color3B(c.grey, c.grey, c.grey)) << "night at " << night << " s";
        }
    }
}

TEST_F(DayNightTest, SnowCapsAndRoofsDarkenWithTheirElementAtNight) {
    until(125);
    ASSERT_TRUE(scene_->sky.night());
    scene_->motion.setSpeedForTest(4);
    // Only the middle flag is set, for the snow; rain and storm are handed back as they are.
    scene_->weather.presetForTest(scene_->weather.raining(), true, scene_->weather.stormy());
    scene_->landscape.stateForTest().areLanternsOn = true;
    scene_->landscape.stateForTest().lastMountainTime = 0;
    struct Case {
        const char* what;
        int area, tag;
        size_t count;
    };
    const Case cases[] = {{"snowy trees", 5, 2, 2}, {"snowy house", 4, 5, 1}, {"snowy mountain", 8, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLandscape();
        scene_->landscape.stateForTest().currentArea = c.area;
        scene_->landscape.emittCurrentArea();
        ASSERT_EQ(tagged(c.tag).size(), c.count);
        for (Sprite* e : tagged(c.tag)) {
            EXPECT_EQ(e->getColor(), Color3B(150, 150, 150));
            // The one child is the snow cap or the roof. It is checked through its displayed
            // colour, the one it is drawn with, which takes in the tint of the element it sits on.
            ASSERT_EQ(e->getChildrenCount(), 1u);
            EXPECT_EQ(e->getChildren()[0]->getDisplayedColor(), Color3B(150, 150, 150));
        }
    }
}

TEST_F(DayNightTest, MeadowsShowNoAnimalsAtNight) {
    until(125);
    ASSERT_TRUE(scene_->sky.night());
    scene_->motion.setSpeedForTest(4);
    scene_->landscape.stateForTest().currentArea = 0;
    scene_->landscape.stateForTest().lastMountainTime = wallNow();
    // What a meadow brings forth is left to chance, so one round could miss an animal. Sixty
    // rounds, each starting from a cleared landscape, make that very unlikely.
    for (int i = 0; i < 60; ++i) {
        clearLandscape();
        scene_->landscape.emittMeadowArea();
        for (Sprite* e : tagged(4)) {
            const std::string name = e->getImageName();
            EXPECT_TRUE(name != "kon.png" && name != "krowa.png" && name != "owca.png") << name;
        }
    }
}

}  // namespace
