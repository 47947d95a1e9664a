// The landscape generator: which area may follow which, when an area changes, the train and
// weather decisions at a change, each emitter's gate, the travels of the elements, the ground
// tints, the z band and the emission points.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "LandscapeHarness.h"
#include "engine/actions/Actions.h"

using namespace engine;
using drive::Side;

namespace {

// Puts a running drive into a chosen state, lets the landscape generator act once or for a while,
// and compares what it left behind. Tests write through stateForTest() and read through state(),
// while random_ feeds the generator's draws in the order it asks for them and wall_ sets the clock
// that ages areas. Numbers must therefore be pushed before the call that uses them, and leftovers
// cleared before the next case. Rules of a whole tick are tested through
// emittBackgroundElements(); emitters, travels and ground tints are called directly, which skips
// the age and delay checks. Launched sprites are found again by their tag.
class LandscapeTest : public LandscapeHarness {
protected:
    // The harness has to be set up before the drive starts. A fatal assertion in SetUp makes
    // GoogleTest skip the test body, so the tests use scene_ without checking it again. The speed
    // must not stay at 0, because a standing car gets no landscape.
    void SetUp() override {
        LandscapeHarness::SetUp();
        startDrive();
        ASSERT_NE(scene_, nullptr);
        scene_->motion.setSpeedForTest(4);
    }

    // Makes the next tick look for a new area and draw `next` from a one-entry list.
    void armAreaChange(int current, int next) {
        scene_->landscape.stateForTest().currentArea = scene_->landscape.stateForTest().previousArea = current;
        // The pick is the draw modulo the list's length, so with one entry whatever number comes
        // leads to `next`. The draw is still consumed, which is why the tests push a number for it
        // first.
        scene_->landscape.stateForTest().areaSequence = {next};
        // An area ends when its age exceeds 200 s plus the last stop. With the stop set to 0
        // below, 201 is the smallest whole age that is over the limit.
        scene_->landscape.stateForTest().areaStartTime = wallNow() - 201;
        scene_->motion.setStopDurationForTest(0);
    }
    // Weather flags with their running call-backs, as the weather would leave them.
    void setWeather(bool raining, bool snowing, bool storm) {
        // The call-backs copy this pointer, so they reach the scene without capturing the fixture.
        TestDriveScene* s = scene_;
        s->weather.presetForTest(raining, snowing, storm);
        // Call-backs left by an earlier case go first; otherwise a case that starts dry could
        // still find "rainRain" scheduled and fail its isScheduled() check.
        s->unschedule("rainRain");
        s->unschedule("snowSnow");
        s->unschedule("stormStorm");
        if (raining) s->schedule([s](float dt) { s->weather.rainRain(dt); }, 0.8f, "rainRain");
        if (snowing) s->schedule([s](float dt) { s->weather.snowSnow(dt); }, 0.8f, "snowSnow");
        if (storm) s->schedule([s](float dt) { s->weather.stormStorm(dt); }, 1.3f, "stormStorm");
    }
};

// --- Area rules ------------------------------------------------------------------------------

enum class Outcome { Refused, Redrawn, Changed };

// One step from `current` to `next`. Redrawn means that the list gave the area the car is already
// in.
struct AreaCase {
    int current, next;
    bool raining;
    Outcome outcome;
};

// The three outcomes are told apart by two marks. A refused tick leaves the start time and the z
// counter (500) alone, a redraw steps the counter to 499 but keeps the old start time, and a
// change does both: 499 and a new start time.
TEST_F(LandscapeTest, AreaChangesAreRefusedRedrawnOrTaken) {
    // Desert (3) and the snowy areas 4 and 5 refuse each other in both directions, while 3 and 8
    // may follow one another. Rain bars the way into 4 and 5 but not into 8. The pair 0 to 4
    // appears wet and dry, so that the rain alone explains its refusal.
    const AreaCase cases[] = {
        {3, 4, false, Outcome::Refused},  {3, 5, false, Outcome::Refused}, {4, 3, false, Outcome::Refused},
        {5, 3, false, Outcome::Refused},  {0, 4, true, Outcome::Refused},  {2, 5, true, Outcome::Refused},
        {0, 8, true, Outcome::Changed},   {0, 4, false, Outcome::Changed}, {8, 3, false, Outcome::Changed},
        {3, 8, false, Outcome::Changed},  {6, 3, true, Outcome::Changed},  {2, 2, false, Outcome::Redrawn},
        {4, 4, false, Outcome::Redrawn},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.next << (c.raining ? " raining" : ""));
        clearLandscape();
        scene_->weather.presetForTest(c.raining, false, false);
        // While a train is announced no train number is drawn, which would shift the numbers
        // pushed below by one place.
        scene_->landscape.stateForTest().isTrainComing = false;
        scene_->landscape.stateForTest().elementZOrder = 500;
        armAreaChange(c.current, c.next);
        // This is 201 s in the past, so a start time that was kept cannot be mistaken for one that
        // was renewed.
        const int64_t before = scene_->landscape.state().areaStartTime;
        // In order: the area pick, the train draw, then numbers for the weather. Not every outcome
        // uses them all, hence the clear() after the tick; a leftover would become the next case's
        // area pick.
        random_->push({0, kNoTrain, 1, 1, 1});
        scene_->landscape.emittBackgroundElements(0);
        random_->clear();
        switch (c.outcome) {
            case Outcome::Refused:
                EXPECT_EQ(scene_->landscape.state().currentArea, c.current);
                EXPECT_EQ(scene_->landscape.state().areaStartTime, before);
                EXPECT_EQ(scene_->landscape.state().elementZOrder, 500) << "a refused tick ends at once";
                EXPECT_EQ(landscapeCount(), 0u);
                break;
            case Outcome::Redrawn:
                EXPECT_EQ(scene_->landscape.state().currentArea, c.current);
                EXPECT_EQ(scene_->landscape.state().areaStartTime, before) << "the area's time is not restarted";
                EXPECT_EQ(scene_->landscape.state().elementZOrder, 499);
                break;
            case Outcome::Changed:
                EXPECT_EQ(scene_->landscape.state().currentArea, c.next);
                EXPECT_EQ(scene_->landscape.state().previousArea, c.next);
                EXPECT_EQ(scene_->landscape.state().areaStartTime, wallNow());
                EXPECT_EQ(scene_->landscape.state().elementZOrder, 499);
                break;
        }
    }
}

// The limit is 200 s plus the stop, and the age must exceed it. With a stop of 30 s an age of 230
// is not over 230, so the area stays; 231 is over it and area 6 is taken.
TEST_F(LandscapeTest, AnAreaLastsTwoHundredSecondsOfDrivingPlusTheLastStop) {
    struct Case {
        int64_t stopped, age;
        bool changes;
    };
    const Case cases[] = {{0, 200, false}, {0, 201, true}, {30, 230, false}, {30, 231, true}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopped " << c.stopped << " s, area " << c.age << " s old");
        scene_->landscape.stateForTest().currentArea = 0;
        scene_->landscape.stateForTest().areaSequence = {6};
        scene_->landscape.stateForTest().areaStartTime = wallNow() - c.age;
        scene_->motion.setStopDurationForTest(c.stopped);
        random_->push({0, kNoTrain, 1, 1});
        scene_->landscape.emittBackgroundElements(0);
        random_->clear();
        EXPECT_EQ(scene_->landscape.state().currentArea, c.changes ? 6 : 0);
        // The stop time is spent by the first look for a new area.
        EXPECT_EQ(scene_->motion.stopDuration(), c.changes ? 0 : c.stopped);
    }
}

// A redraw leaves the start time in the past, so the area stays overdue and the next tick draws
// again. Restarting the time would hold the car in area 2 for another 200 s.
TEST_F(LandscapeTest, DrawingTheSameAreaKeepsLookingAtEveryTick) {
    scene_->landscape.stateForTest().areaSequence = {2, 6};
    scene_->landscape.stateForTest().currentArea = 2;
    scene_->landscape.stateForTest().areaStartTime = wallNow() - 300;
    // Draws 2, 2, then 6 (index = random mod 2).
    random_->push({0});
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(scene_->landscape.state().currentArea, 2);
    random_->push({2});
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(scene_->landscape.state().currentArea, 2);
    // 1 mod 2 picks the second entry, area 6. Now that the area really changes, a train draw and a
    // weather draw follow the pick; the 1 leaves it dry, since 1 mod 4 is not 0.
    random_->push({1, kNoTrain, 1});
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(scene_->landscape.state().currentArea, 6);
    EXPECT_EQ(scene_->landscape.state().areaStartTime, wallNow());
}

// The desert's delay is 5 s and has to be exceeded: nothing comes at an age of 5 s, and the first
// cactus (tag 9) comes at 6 s.
TEST_F(LandscapeTest, TheEmitterWaitsForTheAreasDelayAndForAnAnnouncedTrain) {
    armAreaChange(6, 3);
    random_->push({0, kNoTrain, 1});
    scene_->landscape.emittBackgroundElements(0);
    ASSERT_EQ(scene_->landscape.state().currentArea, 3);
    const int64_t start = scene_->landscape.state().areaStartTime;
    for (int64_t age : {0, 3, 5}) {
        // The clock is set in milliseconds, while wallNow() and the area's start time count
        // seconds.
        wall_->set((start + age) * 1000);
        scene_->landscape.emittBackgroundElements(0);
        EXPECT_TRUE(tagged(9).empty()) << "at " << age << " s";
    }
    // The age is now past the delay, so the train flag is the one thing left to hold the emitter.
    // Clearing it lets the cactus come within the same second, without moving the clock.
    scene_->landscape.stateForTest().isTrainComing = true;
    wall_->set((start + 6) * 1000);
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_TRUE(tagged(9).empty()) << "a coming train holds the landscape back";
    scene_->landscape.stateForTest().isTrainComing = false;
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(tagged(9).size(), 1u);
}

// After the jump the stored times lie an hour in the future, and ages measured from them would be
// negative. The tick has to pull them back to the present, or neither the delay nor the area would
// end for more than an hour.
TEST_F(LandscapeTest, AWallClockSetBackDoesNotHoldTheLandscapeBack) {
    armAreaChange(0, 3);
    random_->push({0, kNoTrain, 1});
    scene_->landscape.emittBackgroundElements(0);
    ASSERT_EQ(scene_->landscape.state().currentArea, 3);
    // This time stamp must lie in the future after the jump too, or the check on it below would
    // prove nothing.
    scene_->landscape.stateForTest().lastMountainTime = wallNow();
    // The clock jumps an hour back; the area goes on from there.
    wall_->set((wallNow() - 3600) * 1000);
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(scene_->landscape.state().areaStartTime, wallNow());
    EXPECT_EQ(scene_->landscape.state().lastMountainTime, wallNow());
    wall_->advance(6);
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(tagged(9).size(), 1u) << "cacti come after the area's delay, not after an hour";
    scene_->landscape.stateForTest().areaSequence = {6};
    // Together with the 6 s above, the area is now 206 s old, counted from the moment the jump was
    // noticed.
    wall_->advance(200);
    random_->push({0, kNoTrain, 1});
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(scene_->landscape.state().currentArea, 6) << "the area ends 200 s after the jump";
}

// The area is overdue and its successor is ready, yet nothing moves, not even the z counter. The
// speed check therefore has to come before the other work of the tick.
TEST_F(LandscapeTest, AStandingCarLaunchesNothingAndChangesNothing) {
    scene_->motion.setSpeedForTest(0);
    armAreaChange(0, 6);
    scene_->landscape.stateForTest().elementZOrder = 600;
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(scene_->landscape.state().currentArea, 0);
    EXPECT_EQ(scene_->landscape.state().elementZOrder, 600);
    EXPECT_EQ(landscapeCount(), 0u);
}

// --- Train and weather at an area change ------------------------------------------------------

struct WeatherCase {
    const char* what;
    int from, to;
    // The weather before the change; desertList goes into isDesertSequence, which rules out rain
    // whatever is drawn.
    bool raining, snowing, storm, desertList;
    // An initializer_list does not own its numbers. They live as long as the array of cases that
    // is initialised in place, so a case must not be copied out to outlive that array.
    std::initializer_list<uint32_t> draws;  // after the area pick and the train draw
    bool expectRain, expectSnow, expectStorm;
};

// From dry weather, a first draw divisible by 4 starts rain; during rain, an even draw keeps it
// going. When it rains afterwards, a second draw divisible by 5 starts a storm. So {4, 3} gives
// rain without a storm, and {2, 5} keeps the rain and adds one. Entering a snowy area draws
// nothing.
TEST_F(LandscapeTest, WeatherFollowsTheAreaChange) {
    // In the desert list and on leaving town 4, a 0 is drawn that would otherwise start rain, so
    // these rows show that the ban wins over the number. With a storm already running, the second
    // draw is still made but cannot end it.
    const WeatherCase cases[] = {
        {"dry: rain begins (0 mod 4) with a storm (0 mod 5)", 0, 1, false, false, false, false, {0, 0}, true, false, true},
        {"dry: rain begins without a storm", 0, 1, false, false, false, false, {4, 3}, true, false, false},
        {"dry: it stays dry", 0, 1, false, false, false, false, {1}, false, false, false},
        {"desert list: never rain", 3, 0, false, false, false, true, {0}, false, false, false},
        {"raining: it stops (odd) and the storm ends with it", 0, 1, true, false, true, false, {1}, false, false, false},
        {"raining: it goes on (even) and a storm begins", 0, 1, true, false, false, false, {2, 5}, true, false, true},
        {"raining: it goes on, no storm", 0, 6, true, false, false, false, {2, 6}, true, false, false},
        {"raining with a storm: the storm goes on", 0, 6, true, false, true, false, {2, 0}, true, false, true},
        {"leaving a snowy town: snow stops, no rain may begin", 4, 0, false, true, false, false, {0}, false, false, false},
        {"leaving a snowy forest: the same", 5, 1, false, true, false, false, {1}, false, false, false},
        {"leaving the snowy meadow: rain may begin", 8, 0, false, true, false, false, {0, 1}, true, false, false},
        {"into a snowy meadow: rain and storm stop, snow begins", 0, 8, true, false, true, false, {}, false, true, false},
        {"into a snowy town while dry: snow begins", 0, 4, false, false, false, false, {}, false, true, false},
        {"snowy to snowy: snow goes on", 4, 5, false, true, false, false, {}, false, true, false},
    };
    for (const WeatherCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearLandscape();
        scene_->landscape.stateForTest().isDesertSequence = c.desertList;
        setWeather(c.raining, c.snowing, c.storm);
        // A train left over from the last case would suppress the train draw, and kNoTrain would
        // then be taken for the first weather number.
        scene_->landscape.stateForTest().isTrainComing = false;
        armAreaChange(c.from, c.to);
        // The pick and the train draw come first; the case's own numbers must follow them in this
        // order.
        random_->push({0, kNoTrain});
        random_->push(c.draws);
        scene_->landscape.emittBackgroundElements(0);
        // A number left over means that a decision was skipped or made without its draw.
        EXPECT_EQ(random_->pending(), 0u) << "every decision draws its own number";
        random_->clear();
        ASSERT_EQ(scene_->landscape.state().currentArea, c.to);
        EXPECT_EQ(scene_->weather.raining(), c.expectRain);
        EXPECT_EQ(scene_->weather.snowing(), c.expectSnow);
        // A storm ends 3 s after its rain, when the rain's curtain has faded.
        if (c.storm && !c.expectStorm) {
            EXPECT_TRUE(scene_->weather.stormy()) << "not at once";
        }
        // Just over the 3 s after which a storm follows its rain out. Flags and call-backs are
        // compared after this wait, so that a storm on its way out has gone.
        drive(3.1);
        EXPECT_EQ(scene_->weather.stormy(), c.expectStorm);
        // The flag and the call-back must agree: a flag without its call-back is weather that does
        // nothing, and a call-back without its flag goes on after the weather has ended.
        EXPECT_EQ(scene_->isScheduled("rainRain"), c.expectRain);
        EXPECT_EQ(scene_->isScheduled("snowSnow"), c.expectSnow);
        EXPECT_EQ(scene_->isScheduled("stormStorm"), c.expectStorm);
    }
}

TEST_F(LandscapeTest, ATrainIsAnnouncedOnceAndTheLandscapeResumesAfterIt) {
    armAreaChange(0, 1);
    // The train's u is twice the fraction: 0.149 gives 0.298, which is below 0.3, so a train
    // comes. The last number, 1, keeps the weather dry.
    random_->push({0, fraction(0.149), 1});
    scene_->landscape.emittBackgroundElements(0);
    ASSERT_TRUE(scene_->landscape.state().isTrainComing);
    // A second change while it is coming draws no train number.
    armAreaChange(1, 2);
    // The numbers are just the area pick and the weather draw. If a train number were drawn as
    // well, it would swallow the 1 meant for the weather.
    random_->push({0, 1});
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_EQ(random_->pending(), 0u);
    EXPECT_TRUE(scene_->landscape.state().isTrainComing);
    // The call comes 5 s after the announcement, even with the car standing.
    scene_->motion.setSpeedForTest(0);
    // 4.9 s and then 0.2 s more straddle the 5 s mark, so the flag must fall between them. With
    // the car standing the generator's ticks do nothing, which shows that the train's timer does
    // not depend on them.
    drive(4.9);
    EXPECT_TRUE(scene_->landscape.state().isTrainComing);
    drive(0.2);
    EXPECT_FALSE(scene_->landscape.state().isTrainComing);

    scene_->motion.setSpeedForTest(4);
    armAreaChange(2, 6);
    random_->push({0, fraction(0.151), 1});
    scene_->landscape.emittBackgroundElements(0);
    EXPECT_FALSE(scene_->landscape.state().isTrainComing) << "u = 0.302 is not below 0.3";
}

// Instead of chosen cases, this runs 400 area changes per list without scripted draws and checks
// after each what must hold whatever was drawn: no rain together with snow, snow exactly in the
// snowy areas, no storm that outlasts its rain, and no rain in the desert list.
TEST_F(LandscapeTest, LongDrivesKeepTheWeatherConsistent) {
    for (size_t list = 0; list < 3; ++list) {
        SCOPED_TRACE(testing::Message() << "list " << list);
        scene_->landscape.stateForTest().areaSequence = scene_->landscape.state().areaSequences[list];
        // The list is written straight into the state, so the flag that belongs to it has to be
        // set by hand; list 1 is the desert one.
        scene_->landscape.stateForTest().isDesertSequence = list == 1;
        scene_->weather.presetForTest(false, false, false);
        std::set<int> seen;
        bool rained = false, stormed = false;
        for (int change = 0; change < 400; ++change) {
            clearLandscape();
            scene_->landscape.stateForTest().areaStartTime = wallNow() - 201;
            // A refused or redrawn tick leaves the start time 201 s back, so the loop repeats
            // until it equals the present, which marks a change. The bound of 50 keeps a list that
            // finds no way on from looping for ever.
            for (int tick = 0; tick < 50 && scene_->landscape.state().areaStartTime != wallNow(); ++tick)
                scene_->landscape.emittBackgroundElements(0);
            seen.insert(scene_->landscape.state().currentArea);
            // A train left announced would hold the landscape back and suppress later train draws.
            scene_->landscape.stateForTest().isTrainComing = false;
            rained |= scene_->weather.raining();
            stormed |= scene_->weather.stormy();
            const int a = scene_->landscape.state().currentArea;
            const bool snowy = a == 4 || a == 5 || a == 8;
            ASSERT_FALSE(scene_->weather.raining() && scene_->weather.snowing());
            ASSERT_EQ(scene_->weather.snowing(), snowy);
            if (scene_->weather.stormy() && !scene_->weather.raining()) {
                // The rain was told to stop: its storm goes 3 s later.
                drive(3.1);
                ASSERT_FALSE(scene_->weather.stormy()) << "a storm only with rain";
            }
            if (list == 1) {
                ASSERT_FALSE(scene_->weather.raining());
            }
        }
        // Both directions count: an area missing from `seen` could not be reached in 400 changes,
        // and an extra one did not come from the list.
        EXPECT_EQ(seen, std::set<int>(scene_->landscape.state().areaSequences[list].begin(), scene_->landscape.state().areaSequences[list].end()));
        if (list != 1) {
            EXPECT_TRUE(rained);
            EXPECT_TRUE(stormed);
        }
    }
}

// --- Emitters ----------------------------------------------------------------------------------

struct GateCase {
    const char* what;
    int area;
    int tag;
    // 1 for single elements, 2 for emitters that launch a left and a right one together (forests
    // and fields).
    size_t perLaunch;
    // The y that the last element must fall below before the next launch.
    std::function<float(TestDriveScene*, Sprite*)> line;
    // A function rather than a pointer, because a launch replaces the last element and the test
    // has to ask again afterwards.
    std::function<Sprite*(TestDriveScene*)> last;
};

// Each case walks one emitter through its gate: the first launch, a refusal while the element
// stands still, a refusal 0.001 above the line, a launch 0.001 below it, and a launch after the
// last element has gone.
TEST_F(LandscapeTest, EachEmitterWaitsForItsLastElement) {
    // Unlike the other lines, this one depends on the size of the element: the taller the house,
    // the further down it must have come before the next one may follow.
    auto roadside = [](TestDriveScene* s, Sprite* last) {
        return s->motion.roadSprite()->getPositionY() + 0.36f * s->motion.roadSprite()->getContentSize().height -
               0.35f * last->getContentSize().height;
    };
    // The other gates lie a fixed distance below the left emission point: 0.01 for meadow and
    // forests, 0.1 for the desert, 0.5 for the thin forest and 10 for fields. A larger gap spaces
    // the elements further apart.
    const GateCase cases[] = {
        {"meadow", 0, 4, 1,
         [](TestDriveScene* s, Sprite*) { return s->landscape.state().leftEmitPoint.y - 0.01f; },
         [](TestDriveScene* s) { return s->landscape.state().lastMeadowElement.get(); }},
        {"built-up", 1, 5, 1, roadside, [](TestDriveScene* s) { return s->landscape.state().lastRoadsideElement.get(); }},
        {"snowy built-up", 4, 5, 1, roadside, [](TestDriveScene* s) { return s->landscape.state().lastRoadsideElement.get(); }},
        {"forest", 2, 2, 2, [](TestDriveScene* s, Sprite*) { return s->landscape.state().leftEmitPoint.y - 0.01f; },
         [](TestDriveScene* s) { return s->landscape.state().lastLeftTree.get(); }},
        {"snowy forest", 5, 2, 2, [](TestDriveScene* s, Sprite*) { return s->landscape.state().leftEmitPoint.y - 0.01f; },
         [](TestDriveScene* s) { return s->landscape.state().lastLeftTree.get(); }},
        {"thin forest", 7, 2, 2, [](TestDriveScene* s, Sprite*) { return s->landscape.state().leftEmitPoint.y - 0.5f; },
         [](TestDriveScene* s) { return s->landscape.state().lastLeftTree.get(); }},
        {"desert", 3, 9, 1, [](TestDriveScene* s, Sprite*) { return s->landscape.state().leftEmitPoint.y - 0.1f; },
         [](TestDriveScene* s) { return s->landscape.state().lastDesertElement.get(); }},
        {"fields", 6, 8, 2, [](TestDriveScene* s, Sprite*) { return s->landscape.state().leftEmitPoint.y - 10; },
         [](TestDriveScene* s) { return s->landscape.state().lastLeftField.get(); }},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearLandscape();
        random_->clear();
        scene_->landscape.stateForTest().currentArea = c.area;
        // With the lanterns off, a built-up area would launch its town sign instead of a house.
        // The sign has tag 5 too, so the count alone would not show the difference.
        scene_->landscape.stateForTest().areLanternsOn = true;
        scene_->landscape.stateForTest().meadowElementCounter = 0;
        // Meadow picks: never the mountain (index 0).
        random_->push({1, 1, 2, 2, 3, 3});
        scene_->landscape.emittCurrentArea();
        ASSERT_EQ(tagged(c.tag).size(), c.perLaunch);
        Sprite* last = c.last(scene_);
        ASSERT_NE(last, nullptr);
        // With the travels stopped, the position changes only through the setPositionY() calls
        // below.
        for (Sprite* s : tagged(c.tag)) s->stopAllActions();
        scene_->landscape.emittCurrentArea();
        EXPECT_EQ(tagged(c.tag).size(), c.perLaunch) << "the last element has not moved";
        // Worked out before the second launch, because the roadside line uses the height of this
        // very element.
        const float line = c.line(scene_, last);
        // The step of 0.001 is a tenth of the narrowest gap, 0.01, so this point lies below the
        // emission point and still above the line.
        last->setPositionY(line + 0.001f);
        scene_->landscape.emittCurrentArea();
        EXPECT_EQ(tagged(c.tag).size(), c.perLaunch) << "just above its line";
        last->setPositionY(line - 0.001f);
        scene_->landscape.emittCurrentArea();
        EXPECT_EQ(tagged(c.tag).size(), 2 * c.perLaunch) << "just below its line";
        // A last element that has removed itself counts as none.
        for (Sprite* s : tagged(c.tag)) s->stopAllActions();
        c.last(scene_)->removeFromParentAndCleanup(true);
        // The right partner has to go as well for the count to work out: 4 sprites less 2, plus a
        // new pair, make 4 again. With the left one alone removed the result would be 5.
        if (c.perLaunch == 2) {
            if (c.tag == 2) scene_->landscape.state().lastRightTree.get()->removeFromParentAndCleanup(true);
            if (c.tag == 8) scene_->landscape.state().lastRightField.get()->removeFromParentAndCleanup(true);
        }
        scene_->landscape.emittCurrentArea();
        EXPECT_EQ(tagged(c.tag).size(), 2 * c.perLaunch);
    }
}

// The lantern flag doubles as the mark that the town has been opened. While it is off, the first
// call puts up the sign, switches it on and schedules the lanterns; later calls launch houses.
// prepareTerrain() clears both outside built-up areas, so the next town opens with its sign again.
TEST_F(LandscapeTest, ABuiltUpStretchOpensWithItsSignAndLanternsAndEndsOutsideTown) {
    scene_->landscape.stateForTest().currentArea = 1;
    scene_->landscape.stateForTest().areLanternsOn = false;
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(5).size(), 1u) << "the first call launches no house";
    EXPECT_EQ(tagged(5).front()->getImageName(), "tlo-znak1.png") << "only the town sign";
    EXPECT_TRUE(scene_->landscape.state().areLanternsOn);
    EXPECT_TRUE(scene_->isScheduled("emittLantern"));
    // Removes the sign, which would otherwise count as the last roadside element and hold the
    // first house back.
    clearLandscape();
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(5).size(), 1u);
    EXPECT_NE(tagged(5).front()->getImageName(), "tlo-znak1.png");

    scene_->landscape.stateForTest().currentArea = 4;
    scene_->landscape.prepareTerrain();
    EXPECT_TRUE(scene_->landscape.state().areLanternsOn) << "a snowy town goes on with the same lanterns";
    scene_->landscape.stateForTest().currentArea = 2;
    scene_->landscape.prepareTerrain();
    EXPECT_FALSE(scene_->landscape.state().areLanternsOn);
    EXPECT_FALSE(scene_->isScheduled("emittLantern"));
}

TEST_F(LandscapeTest, SnowDressesHousesAndSnowyTrees) {
    scene_->landscape.stateForTest().currentArea = 4;
    // Lanterns on, so that the call launches a house and not the town sign.
    scene_->landscape.stateForTest().areLanternsOn = true;
    scene_->weather.presetForTest(scene_->weather.raining(), true, scene_->weather.stormy());
    // Picks count from 0, so 2 gives the third house, whose snow roof is a child sprite with an
    // "s" added to the picture's name.
    random_->push({2});
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(5).size(), 1u);
    Sprite* house = tagged(5)[0];
    EXPECT_EQ(house->getImageName(), "tlo_dom3.png");
    ASSERT_EQ(house->getChildrenCount(), 1u);
    EXPECT_EQ(house->getChildren()[0]->getImageName(), "tlo_dom3s.png");

    scene_->landscape.stateForTest().currentArea = 5;
    // One pick for each tree, the left one first: 4 gives tlo-drzewo.png and 1 gives
    // tlo-drzewo2.png.
    random_->push({4, 1});
    scene_->landscape.emittCurrentArea();
    auto trees = tagged(2);
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[0]->getImageName(), "tlo-drzewo.png");
    EXPECT_EQ(trees[1]->getImageName(), "tlo-drzewo2.png");
    ASSERT_EQ(trees[0]->getChildrenCount(), 1u);
    ASSERT_EQ(trees[1]->getChildrenCount(), 1u);
    EXPECT_EQ(trees[0]->getChildren()[0]->getImageName(), "tlo-drzewos.png");
    EXPECT_EQ(trees[1]->getChildren()[0]->getImageName(), "tlo-drzewo2s.png");
    // The right tree is mirrored, and its cap has to carry the same flip or it would not match the
    // tree beneath it.
    EXPECT_TRUE(dynamic_cast<Sprite*>(trees[1]->getChildren()[0])->isFlippedX());
    EXPECT_TRUE(trees[1]->isFlippedX());
    EXPECT_FALSE(trees[0]->isFlippedX());

    // Plain forests carry no caps; houses carry no roofs when it does not snow.
    clearLandscape();
    scene_->weather.presetForTest(scene_->weather.raining(), false, scene_->weather.stormy());
    scene_->landscape.stateForTest().currentArea = 2;
    scene_->landscape.emittCurrentArea();
    for (Sprite* t : tagged(2)) EXPECT_EQ(t->getChildrenCount(), 0u);
    scene_->landscape.stateForTest().currentArea = 1;
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(5).size(), 1u);
    EXPECT_EQ(tagged(5)[0]->getChildrenCount(), 0u);
}

// One meadow is followed through time. A mountain sets lastMountainTime and later ones have to
// wait for the interval, while meadowElementCounter runs 0, 1, 2 and back to 0 and decides which
// list a draw picks from.
TEST_F(LandscapeTest, MountainsComeAtMostOncePerIntervalAndAnimalsOnlyByDay) {
    scene_->landscape.stateForTest().currentArea = 0;
    scene_->landscape.stateForTest().meadowElementCounter = 0;
    // Time 0 lies far enough back for the interval to have passed, so the 0 drawn below may bring
    // a mountain.
    scene_->landscape.stateForTest().lastMountainTime = 0;
    random_->push({0});  // the mountain
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(3).size(), 1u);
    // The z counter of the other elements runs from 790 down to 3, so 2 puts the mountain behind
    // them.
    EXPECT_EQ(tagged(3)[0]->getLocalZOrder(), 2);
    EXPECT_EQ(scene_->landscape.state().lastMountainTime, wallNow());
    EXPECT_EQ(scene_->landscape.state().meadowElementCounter, 1);
    EXPECT_EQ(scene_->landscape.state().areaEmitDelay, 10);

    // Within the interval a drawn mountain launches nothing and the counter stays.
    clearLandscape();
    // 5999 s after the mountain is still too early. The 2 s added at the end of this test make
    // 6001, and then one may come.
    wall_->advance(5999);
    random_->push({0});
    scene_->landscape.emittCurrentArea();
    EXPECT_TRUE(tagged(3).empty());
    EXPECT_EQ(scene_->landscape.state().meadowElementCounter, 1);
    EXPECT_EQ(landscapeCount(), 0u);

    // Every third element may be an animal, by day only.
    random_->push({4});
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(4).size(), 1u);
    EXPECT_EQ(tagged(4)[0]->getImageName(), "kon.png");
    EXPECT_EQ(scene_->landscape.state().meadowElementCounter, 2);
    // The third element comes from the plain list and the counter starts again.
    clearLandscape();
    random_->push({1});
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(4).size(), 1u);
    EXPECT_EQ(tagged(4)[0]->getImageName(), "tlo_trawa.png");
    EXPECT_EQ(scene_->landscape.state().meadowElementCounter, 0);
    clearLandscape();
    const std::set<std::string> animals = {"kon.png", "krowa.png", "owca.png"};
    // switchNight() toggles, so it is called only when the sky is not yet in the state that is
    // wanted.
    if (scene_->sky.night() != (true)) scene_->sky.switchNight();
    // 0 is left out because it draws the mountain, which launches nothing within the interval and
    // would leave no sprite to look at.
    for (uint32_t draw : {1u, 2u, 3u, 5u, 6u}) {
        clearLandscape();
        // The counter is set back for each draw to the value at which the horse came by day;
        // otherwise it would move on and later draws would pick from another list.
        scene_->landscape.stateForTest().meadowElementCounter = 1;
        random_->push({draw});
        scene_->landscape.emittCurrentArea();
        ASSERT_EQ(tagged(4).size(), 1u);
        EXPECT_EQ(animals.count(tagged(4)[0]->getImageName()), 0u) << tagged(4)[0]->getImageName();
    }

    // The snowy meadow launches capped mountains by the same interval, and snowy bushes,
    // snowmen and young spruces between.
    clearLandscape();
    if (scene_->sky.night() != (false)) scene_->sky.switchNight();
    scene_->landscape.stateForTest().currentArea = 8;
    const std::set<std::string> snowy = {"tlo_krzak_snieg.png", "tlo_balwan.png", "tlo_swierk_snieg.png"};
    for (uint32_t draw : {0u, 1u, 2u}) {
        clearLandscape();
        random_->push({draw});
        scene_->landscape.emittCurrentArea();
        ASSERT_EQ(tagged(4).size(), 1u);
        EXPECT_EQ(snowy.count(tagged(4)[0]->getImageName()), 1u) << tagged(4)[0]->getImageName();
    }
    clearLandscape();
    wall_->advance(2);
    scene_->landscape.emittCurrentArea();
    ASSERT_EQ(tagged(4).size(), 1u);
    // In the snowy meadow the mountain has tag 4 like the bushes, not tag 3 as in the green one,
    // and it carries its snow cap as a child.
    EXPECT_EQ(tagged(4)[0]->getImageName(), "tlo_gora.png");
    ASSERT_EQ(tagged(4)[0]->getChildrenCount(), 1u);
    EXPECT_EQ(tagged(4)[0]->getChildren()[0]->getImageName(), "tlo_goras.png");
}

TEST_F(LandscapeTest, FieldStripsShareOneColourAndAreGreyAtNight) {
    scene_->landscape.stateForTest().currentArea = 6;
    // Two draws colour both strips. Red and green come out as 156 plus the draw: 156 + 10 = 166
    // and 156 + 98 = 254.
    random_->push({10, 98});
    scene_->landscape.emittCurrentArea();
    auto fields = tagged(8);
    ASSERT_EQ(fields.size(), 2u);
    for (Sprite* f : fields) EXPECT_EQ(f->getColor(), Color3B(166, 254, 0));
    EXPECT_TRUE(fields[0]->isFlippedX());
    // The left strip hangs by its right bottom corner and the right strip by its left one. As they
    // grow, they spread away from the road instead of across it.
    EXPECT_EQ(fields[0]->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(fields[1]->getAnchorPoint(), Vec2(0, 0));

    clearLandscape();
    if (scene_->sky.night() != (true)) scene_->sky.switchNight();
    scene_->sky.setLightLevel(185);
    scene_->landscape.emittCurrentArea();
    for (Sprite* f : tagged(8)) EXPECT_EQ(f->getColor(), Color3B(100, 100, 100));
}

// --- Travels -----------------------------------------------------------------------------------

struct Journey {
    double seconds = 0;
    Vec2 end;
    float scaleX = 0, scaleY = 0;
    float midProgress = 0;  // share of the way covered at half time
};

// One kind of travel with what it should give. `target` is handed the picture's unscaled width,
// `rate` is the exponent of the ease-in, and at4 and at100 are the seconds the trip takes at
// speeds 4 and 100.
struct TravelCase {
    const char* what;
    const char* image;
    std::function<void(TestDriveScene*, Sprite*)> launch;
    std::function<Vec2(TestDriveScene*, float w)> target;
    float scaleX, scaleY, rate;
    double at4, at100;
};

// Each travel is run to its end at a slow and a fast speed. Where it ends and how large it gets
// must not depend on the speed; only the time may.
TEST_F(LandscapeTest, TravelsEndAtTheirTargetsAndScalesInTheirTimes) {
    // The push away from the road, which moves the target outwards and makes the element end
    // smaller. For the meadow, 12 adds 30 * 12 = 360 to the way and cuts the scale from 1.5 to
    // 1.38.
    const float off = 12;
    const TravelCase cases[] = {
        {"meadow left", "tlo_krzak.png", [&](TestDriveScene* s, Sprite* e) { s->landscape.bgMeadowAction(e, 0, Side::Left, off); },
         [&](TestDriveScene* s, float w) { return Vec2(-w - 30 * off, s->landscape.state().elementTargetY); }, 1.5f - off / 100,
         1.5f - off / 100, 3.5f, 8.8, 4.0},
        {"meadow right", "tlo_trawa.png", [&](TestDriveScene* s, Sprite* e) { s->landscape.bgMeadowAction(e, 0, Side::Right, off); },
         [&](TestDriveScene* s, float w) { return Vec2(1136 + w + 30 * off, s->landscape.state().elementTargetY); }, 1.5f - off / 100,
         1.5f - off / 100, 3.5f, 8.8, 4.0},
        {"mountain", "tlo_gora.png", [](TestDriveScene* s, Sprite* e) { s->landscape.bgMountainAction(e, 1, Side::Left); },
         [](TestDriveScene* s, float w) { return Vec2(-14 * w, s->landscape.state().mountainTargetY); }, 5, 5, 3.5f, 24.0, 20.0},
        {"house", "tlo_dom1.png", [](TestDriveScene* s, Sprite* e) { s->landscape.bgHouseAction(e, 1, Side::Left); },
         [](TestDriveScene* s, float w) { return Vec2(-3 * w, s->landscape.state().houseTargetY); }, 3.2f, 3.2f, 3, 8.8, 4.0},
        {"tree", "tlo-drzewo1.png", [&](TestDriveScene* s, Sprite* e) { s->landscape.bgTreeAction(e, Side::Right, off, 0, 1); },
         [&](TestDriveScene* s, float w) { return Vec2(1136 + w + 24 * off, s->landscape.state().elementTargetY); }, 2 - off / 100,
         2 - off / 100, 4, 8.8, 4.0},
        {"big tree", "tlo-drzewo3.png", [&](TestDriveScene* s, Sprite* e) { s->landscape.bgTreeAction(e, Side::Left, off, 0.5f, 1); },
         [&](TestDriveScene* s, float w) { return Vec2(-w - 24 * off, s->landscape.state().elementTargetY); }, 2.5f - off / 100,
         2.5f - off / 100, 4, 8.8, 4.0},
        {"cactus", "kaktus1.png", [&](TestDriveScene* s, Sprite* e) { s->landscape.bgDesertAction(e, Side::Left, off, 1); },
         [&](TestDriveScene* s, float w) { return Vec2(-w - 20 * off, s->landscape.state().elementTargetY); }, 3 - off / 100,
         3 - off / 100, 4, 8.8, 4.0},
        {"field left", "tlo_pole_upr.png", [](TestDriveScene* s, Sprite* e) { s->landscape.bgFieldAction(e, 1, Side::Left); },
         [](TestDriveScene* s, float w) { return Vec2(-0.7f * w, s->landscape.state().fieldTargetY); }, 4, 5.5f, 4, 8.8, 4.0},
        {"field right", "tlo_pole_upr.png", [](TestDriveScene* s, Sprite* e) { s->landscape.bgFieldAction(e, 1, Side::Right); },
         [](TestDriveScene* s, float w) { return Vec2(1136 + 0.7f * w, s->landscape.state().fieldTargetY); }, 4, 5.5f, 4, 8.8, 4.0},
    };
    for (const TravelCase& c : cases) {
        for (int speed : {4, 100}) {
            SCOPED_TRACE(testing::Message() << c.what << " at speed " << speed);
            scene_->motion.setSpeedForTest(speed);
            Sprite* e = Sprite::create(c.image);
            scene_->gameLayer->addChild(e, 100, 4);
            e->setScale(0.05f);
            // Travels to the right start from the left point as well. The target is an absolute
            // position, so the start affects just the share measured at half time.
            const Vec2 start = scene_->landscape.state().leftEmitPoint;
            e->setPosition(start);
            // The element removes itself when its travel ends. This extra reference keeps it alive
            // so that its last position and scale can be read; the release() below matches it.
            e->retain();
            c.launch(scene_, e);
            const double expected = speed == 4 ? c.at4 : c.at100;
            const Vec2 target = c.target(scene_, e->getContentSize().width);
            Journey j;
            const double t0 = now();
            bool halfSeen = false;
            // Ends when the element has left its parent. The limit of 60 s stops a travel that
            // does not end, and the time check below then fails.
            while (e->getParent() && now() - t0 < 60) {
                frames(1);
                // Taken once, at the first frame on or after the half.
                if (!halfSeen && now() - t0 >= expected / 2) {
                    halfSeen = true;
                    j.midProgress = (e->getPositionY() - start.y) / (target.y - start.y);
                }
            }
            j.seconds = now() - t0;
            j.end = e->getPosition();
            j.scaleX = e->getScaleX();
            j.scaleY = e->getScaleY();
            e->release();
            // Removal is noticed on whole frames, so the measured time can be off by about one
            // frame.
            EXPECT_NEAR(j.seconds, expected, 1.5 * kFrame);
            EXPECT_NEAR(j.end.x, target.x, 0.01f);
            EXPECT_NEAR(j.end.y, target.y, 0.01f);
            EXPECT_FLOAT_EQ(j.scaleX, c.scaleX);
            EXPECT_FLOAT_EQ(j.scaleY, c.scaleY);
            // Eased in: at half time the share covered is about 0.5 to the power of the rate.
            EXPECT_NEAR(j.midProgress, std::pow(0.5f, c.rate), 0.01f);
        }
    }
}

// The end scale is 2, and pictures 2 and 3 get 0.5 more. The emitter has to hand this bonus to the
// travel itself, which calling bgTreeAction() directly would not show.
TEST_F(LandscapeTest, TheForestGivesItsTwoBigTreePicturesTheBonus) {
    struct Case {
        uint32_t pick;
        const char* image;
        float endScale;
    };
    const Case cases[] = {{0, "tlo-drzewo1.png", 2}, {1, "tlo-drzewo2.png", 2}, {2, "tlo-drzewo3.png", 2.5f},
                          {3, "tlo-drzewo4.png", 2.5f}, {4, "tlo-drzewo.png", 2}};
    scene_->motion.setSpeedForTest(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        clearLandscape();
        // Both trees of the pair show the picture; no push away from the road (off = 0).
        random_->push({c.pick, c.pick, 0, 0});
        scene_->landscape.emittForest(false, false);
        std::vector<Sprite*> pair = tagged(2);
        ASSERT_EQ(pair.size(), 2u);
        for (Sprite* t : pair) {
            EXPECT_EQ(t->getImageName(), c.image);
            // Both trees remove themselves at the end of their travel and are read after that, so
            // each is held until its release() below.
            t->retain();
        }
        // Runs until both trees are gone, but for no more than 600 frames; the check of the parent
        // then tells an ended travel from one cut short.
        for (int i = 0; i < 60 * 10 && (pair[0]->getParent() || pair[1]->getParent()); ++i) frames(1);
        for (Sprite* t : pair) {
            EXPECT_EQ(t->getParent(), nullptr) << "the travel ended";
            EXPECT_FLOAT_EQ(t->getScaleX(), c.endScale);
            t->release();
        }
    }
}

// The calls share one sprite, and its running actions are counted after the last of them, so a
// single travel that took the value for left or right would show up.
TEST_F(LandscapeTest, ATravelToNeitherSideLaunchesNothing) {
    Sprite* e = Sprite::create("kaktus2.png");
    scene_->gameLayer->addChild(e, 100, 9);
    // A side out of the enum's range (a corrupted value).
    const auto middle = static_cast<Side>(7);
    scene_->landscape.bgDesertAction(e, middle, 0, 1);
    scene_->landscape.bgMeadowAction(e, 0, middle, 0);
    scene_->landscape.bgMountainAction(e, 1, middle);
    scene_->landscape.bgHouseAction(e, 1, middle);
    scene_->landscape.bgTreeAction(e, middle, 0, 0, 1);
    scene_->landscape.bgFieldAction(e, 1, middle);
    EXPECT_EQ(e->getNumberOfRunningActions(), 0u);
}

// --- Ground, z band, emission points -----------------------------------------------------------

struct GroundCase {
    int area;
    int speed;
    bool engineOn;
    Color3B grass, road;
};

// prepareTerrain() picks the colours from the area alone here: snow is switched off even for the
// snowy areas, so their white cannot come from the weather.
TEST_F(LandscapeTest, TheGroundTakesTheAreasColours) {
    const Color3B start(47, 107, 0), green(38, 91, 4), yellow(225, 213, 111), brown(154, 102, 52),
        white(255, 255, 255), dark(135, 135, 135);
    const GroundCase cases[] = {
        {0, 4, true, green, dark},   {1, 4, true, green, dark},   {2, 4, true, green, dark},
        {7, 4, true, green, dark},   {3, 4, true, yellow, dark},  {4, 4, true, white, white},
        {5, 4, true, white, white},  {6, 4, true, brown, dark},   {8, 4, true, white, white},
        // A standing car keeps its grass, except that the desert and the snowy meadow show at
        // once while the engine is off; the road is tinted whatever the speed.
        {0, 0, false, start, dark},  {6, 0, false, start, dark},  {3, 0, false, yellow, dark},
        {8, 0, false, white, white}, {4, 0, false, start, white}, {3, 0, true, start, dark},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " speed " << c.speed << " engine " << c.engineOn);
        // A tint still running from the case before would go on painting over the colours set
        // below.
        for (Sprite* g : {scene_->motion.leftGrassSprite(), scene_->motion.rightGrassSprite(), scene_->motion.roadSprite(), scene_->motion.roadBottomSprite()}) g->stopAllActions();
        scene_->motion.leftGrassSprite()->setColor(start);
        scene_->motion.rightGrassSprite()->setColor(start);
        // This grey is none of the expected road colours, so a road that was not tinted fails the
        // check.
        scene_->motion.roadSprite()->setColor(Color3B(168, 166, 166));
        scene_->motion.setSpeedForTest(c.speed);
        scene_->motion.setEngineOn(c.engineOn);
        scene_->weather.presetForTest(scene_->weather.raining(), false, scene_->weather.stormy());
        scene_->landscape.stateForTest().currentArea = c.area;
        scene_->landscape.prepareTerrain();
        // Gives the tints time to run out; before that the sprites would show colours in between.
        seconds(5.1);
        EXPECT_EQ(scene_->motion.leftGrassSprite()->getColor(), c.grass);
        EXPECT_EQ(scene_->motion.rightGrassSprite()->getColor(), c.grass);
        EXPECT_EQ(scene_->motion.roadSprite()->getColor(), c.road);
        EXPECT_EQ(scene_->motion.roadBottomSprite()->getColor(), c.road);
    }
}

// A change of picture takes about 5 s: the old one fades out, the picture is swapped near 2.5 s,
// and the new one fades in. Areas that share a picture, such as 8 followed by 4, must not start a
// fade.
TEST_F(LandscapeTest, TheFarBackdropFadesOverToTheAreasPicture) {
    const std::pair<int, const char*> cases[] = {
        {3, "tlo_dal_pustynia.png"}, {8, "tlo_dal_snieg.png"}, {4, "tlo_dal_snieg.png"}, {5, "tlo_dal_snieg.png"},
        {0, "tlo_dal_laka.png"},     {6, "tlo_dal_laka.png"},  {1, "tlo_dal_laka.png"}, {2, "tlo_dal_laka.png"},
        {7, "tlo_dal_laka.png"},
    };
    Sprite* backdrop = scene_->landscape.state().farBackdrop;
    ASSERT_NE(backdrop, nullptr);
    // It stands behind the grass, so only its top shows above the grass's hills.
    const auto& layer = scene_->gameLayer->getChildren();
    // The place in the child list stands for the drawing order: a node further forward in the list
    // is drawn earlier and so lies behind.
    const auto at = [&](Node* n) { return std::find(layer.begin(), layer.end(), n) - layer.begin(); };
    EXPECT_LT(at(backdrop), at(scene_->motion.leftGrassSprite()));
    EXPECT_LT(at(backdrop), at(scene_->motion.rightGrassSprite()));
    for (auto [area, picture] : cases) {
        SCOPED_TRACE(testing::Message() << "area " << area);
        // A copy, since the picture may change below. Comparing it tells whether this step needs a
        // fade at all.
        const std::string before = backdrop->getImageName();
        scene_->landscape.stateForTest().currentArea = area;
        scene_->landscape.prepareTerrain();
        if (before != picture) {
            // Just past the half, when the new picture is in place but has hardly begun to show.
            seconds(2.6);
            EXPECT_EQ(backdrop->getImageName(), picture) << "the picture changes half way, when it is unseen";
            EXPECT_LT(backdrop->getOpacity(), 64);
        }
        // With the 2.6 s above this makes 5.1 s, enough for the whole fade.
        seconds(2.5);
        EXPECT_EQ(backdrop->getImageName(), picture);
        EXPECT_EQ(backdrop->getOpacity(), 255);
        // The same area again (a redraw) starts no fade.
        scene_->landscape.prepareTerrain();
        seconds(1);
        EXPECT_EQ(backdrop->getOpacity(), 255);
    }
}

// The counter falls so that a newer element, still far away, is drawn behind the older ones nearer
// to the car. The lowest value is 3; from there it jumps back to 790.
TEST_F(LandscapeTest, TheZCounterStepsBackAndWraps) {
    scene_->landscape.stateForTest().currentArea = 6;
    // A fresh start time keeps the area's delay running, so these ticks move the counter without
    // launching fields.
    scene_->landscape.stateForTest().areaStartTime = wallNow();
    scene_->landscape.stateForTest().areaSequence = {6};
    for (auto [from, to] : {std::pair{790, 789}, {4, 3}, {3, 790}, {100, 99}}) {
        scene_->landscape.stateForTest().elementZOrder = from;
        scene_->landscape.emittBackgroundElements(0);
        EXPECT_EQ(scene_->landscape.state().elementZOrder, to) << "from " << from;
    }
    // Elements take the counter's value at their launch.
    clearLandscape();
    scene_->landscape.stateForTest().elementZOrder = 3;
    // 6 s is past the delay for fields but far from the 200 s at which the area would end.
    scene_->landscape.stateForTest().areaStartTime = wallNow() - 6;
    scene_->landscape.emittBackgroundElements(0);
    ASSERT_EQ(tagged(8).size(), 2u);
    // Both strips carry 3 while the counter already stands at 790: the launch comes first, the
    // step back after it.
    for (Sprite* f : tagged(8)) EXPECT_EQ(f->getLocalZOrder(), 3);
    EXPECT_EQ(scene_->landscape.state().elementZOrder, 790);
}

// The points are kept as shares of the road's size measured from its position. They have to be
// worked out again when the road moves, or elements would be born beside the place where it used
// to be.
TEST_F(LandscapeTest, EmissionPointsFollowTheRoad) {
    const Size rs = scene_->motion.roadSprite()->getContentSize();
    auto check = [&](float rx, float ry) {
        EXPECT_FLOAT_EQ(scene_->landscape.state().leftEmitPoint.x, rx - 0.06f * rs.width);
        EXPECT_FLOAT_EQ(scene_->landscape.state().leftEmitPoint.y, ry + 0.44f * rs.height);
        EXPECT_FLOAT_EQ(scene_->landscape.state().rightEmitPoint.x, rx + 0.06f * rs.width);
        EXPECT_FLOAT_EQ(scene_->landscape.state().mountainEmitPoint.x, rx - 0.2f * rs.width);
        EXPECT_FLOAT_EQ(scene_->landscape.state().mountainEmitPoint.y, ry + 0.43f * rs.height);
        EXPECT_FLOAT_EQ(scene_->landscape.state().leftFieldEmitPoint.x, rx - 0.045f * rs.width);
        EXPECT_FLOAT_EQ(scene_->landscape.state().rightFieldEmitPoint.y, ry + 0.435f * rs.height);
    };
    check(568, 320);
    // Measured against a height of 640, twice the road's y of 320, these targets are -0.25, 0.2,
    // -0.3 and -1 of it. The negative ones let large pictures travel on below the lower edge.
    EXPECT_FLOAT_EQ(scene_->landscape.state().houseTargetY, -160);
    EXPECT_FLOAT_EQ(scene_->landscape.state().elementTargetY, 128);
    EXPECT_FLOAT_EQ(scene_->landscape.state().mountainTargetY, -192);
    EXPECT_FLOAT_EQ(scene_->landscape.state().fieldTargetY, -640);
    // Steering shifts the road; elements launched afterwards are born beside it.
    scene_->motion.roadSprite()->setPositionX(548);
    // Moving the sprite does not update the stored points here; this call reads the road's new
    // position.
    scene_->landscape.initBackgroundPoints();
    check(548, 320);
    scene_->landscape.stateForTest().currentArea = 3;
    // With these two zeros the cactus comes up on the left, which is why its x is compared with
    // the left point.
    random_->push({0, 0});
    scene_->landscape.emittDesertArea();
    ASSERT_EQ(tagged(9).size(), 1u);
    EXPECT_FLOAT_EQ(tagged(9)[0]->getPositionX(), 548 - 0.06f * rs.width);
}

}  // namespace
