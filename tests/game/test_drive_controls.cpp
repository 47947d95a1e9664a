// The driving controls through real touches: the ignition with its sounds, shudder and
// bumps, the run-downs, gas and brake held and let go, the steering wheel with its lock and
// the world's sideways shift, the horn, the gear lever, and that no order of presses and
// releases leaves a device pressed or a sound repeating.
#include <cmath>
#include <set>

#include "GameHarness.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {

constexpr float kRim = 70;  // design units from the wheel's centre, inside its rim

// Hands out the given numbers in turn, for ever.
class FixedRandom : public RandomSource {
public:
    // The list must hold at least one number, because next() takes the index modulo its size. A
    // list of one number answers every draw with it, so the tests that use it need not know how
    // many draws come first.
    explicit FixedRandom(std::vector<uint32_t> values) : values_(std::move(values)) {}
    uint32_t next() override { return values_[at_++ % values_.size()]; }
private:
    std::vector<uint32_t> values_;
    size_t at_ = 0;
};

class DriveControlsTest : public GameHarness {
protected:
    // The manual wall clock is installed before the scene starts, so the scene runs on it from the
    // beginning. The cockpit's place is noted last, while nothing has shaken it yet. If the scene
    // is missing, the fatal check skips the test body, which uses d without asking.
    void SetUp() override {
        GameHarness::SetUp();
        installManualWall();
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
        rest = d->cockpit.cockpitBase->getPosition();
    }

    static void slide(const Vec2& p) { touch(InputEventType::TouchMove, p); }

    // The wait of 2.1 s outlasts the two seconds in which the start button is deaf, so a test's
    // next tap on it switches the engine off. The start sound and the change to the engine loop
    // are over by then too.
    void startEngine() {
        tapNode(d->cockpit.startButton);
        ASSERT_TRUE(d->motion.isEngineOn());
        seconds(2.1);
    }
    // Holds the gas frame by frame, for at most 600 frames, and lets go in the first frame that
    // reaches the speed. The final check asks for exactly that speed, so pass a multiple of four,
    // as the speed moves in fours. The engine must be running, and a car already at the speed
    // makes the loop end at once.
    void gasTo(int speed) {
        down(centreOf(d->cockpit.gasPedal));
        for (int i = 0; i < 60 * 10 && d->motion.speed() < speed; ++i) frames(1);
        up(centreOf(d->cockpit.gasPedal));
        ASSERT_EQ(d->motion.speed(), speed);
    }
    // The wheel's position is given in its parent's coordinates, so the parent has to convert it
    // to the world coordinates that touches use.
    Vec2 wheelCentre() const { return d->cockpit.steeringWheel->getParent()->convertToWorldSpace(d->cockpit.steeringWheel->getPosition()); }
    // A point on the wheel at a finger angle (0 straight up, clockwise positive).
    Vec2 rim(float degrees) const {
        // Dividing by 57.29… turns degrees into radians. Sine goes to x and cosine to y, the
        // reverse of the usual circle, which puts 0 at the top and runs clockwise: 90 degrees
        // gives (70, 0), a point to the right of the centre. Any angle is accepted, as the point
        // repeats every 360 degrees.
        const float r = degrees / 57.29577951308232f;
        return wheelCentre() + Vec2(kRim * std::sin(r), kRim * std::cos(r));
    }
    // Leaves the finger down, so the caller has to lift it. The check makes sure that the wheel
    // took the touch, since otherwise the slides that follow would steer nothing.
    void holdWheelAt(float degrees) {
        down(rim(degrees));
        frames(1);
        ASSERT_EQ(d->heldObject, d->cockpit.steeringWheel);
    }

    static unsigned int idOf(const std::string& line) {
        auto at = line.find("\"id\":");
        // The 5 skips the characters of the "id": key, and stoul stops at the first character that
        // is not a digit. A line without an id gives 0.
        return at == std::string::npos ? 0 : static_cast<unsigned int>(std::stoul(line.substr(at + 5)));
    }
    // Looping effects (of a file, or any) started and not stopped since the log was cleared.
    static std::set<unsigned int> runningLoops(const std::string& file = "") {
        // The log is replayed in order: a looping play adds its id, a successful stop removes it
        // and a stop of everything empties the set. Stops are not matched against the file, which
        // does no harm, as erasing an id that was not collected changes nothing. A loop started
        // before the log was cleared is not seen.
        std::set<unsigned int> loops;
        for (auto& l : engine::EventLog::instance().lines()) {
            if (l.find("\"effect.play\"") != std::string::npos && l.find("\"loop\":true") != std::string::npos &&
                l.find(file) != std::string::npos)
                loops.insert(idOf(l));
            else if (l.find("\"effect.stop\"") != std::string::npos && l.find("\"stopped\":true") != std::string::npos)
                loops.erase(idOf(l));
            else if (l.find("\"effect.stop_all\"") != std::string::npos)
                loops.clear();
        }
        return loops;
    }
    static std::vector<double> playTimes(const std::string& file) {
        std::vector<double> out;
        // The quotes belong to the search, so the file must be the whole name as logged and not
        // just a part of a longer one.
        for (auto& l : events("effect.play", "\"" + file + "\"")) out.push_back(timeOf(l));
        return out;
    }

    TestDriveScene* d = nullptr;
    // Where the cockpit stands before any shudder or bump; the tests measure every lift from here.
    Vec2 rest;
};

// --- ignition ---------------------------------------------------------------------------------

TEST_F(DriveControlsTest, IgnitionPlaysTheStartThenTheEngineLoopAndShudders) {
    clearEvents();
    // Taken before the press, so the start sound's delay is counted from the touch itself and not
    // from the button's release.
    const double t0 = now();
    down(centreOf(d->cockpit.startButton));
    EXPECT_TRUE(d->motion.isEngineOn());
    EXPECT_EQ(d->cockpit.startButton->getImageName(), "przycisk_start1.png");
    EXPECT_EQ(d->motion.lastStrip(), d->motion.firstRoadStrip());
    float highest = rest.y, lowest = rest.y;
    // The 84 frames are looked at one by one, because the lift comes and goes and a single look
    // could miss its peak. The two extremes together show that the cockpit rises by 3 units and
    // does not dip below its rest.
    for (int i = 0; i < 60 * 1.4; ++i) {
        frames(1);
        highest = std::max(highest, d->cockpit.cockpitBase->getPositionY());
        lowest = std::min(lowest, d->cockpit.cockpitBase->getPositionY());
    }
    up(centreOf(d->cockpit.startButton));
    // The second image stands for a running engine with the button let go. The first one shows
    // while the button is pressed, and again once the engine is off.
    EXPECT_EQ(d->cockpit.startButton->getImageName(), "przycisk_start2.png");
    EXPECT_NEAR(highest, rest.y + 3, 0.01f);
    EXPECT_NEAR(lowest, rest.y, 0.01f);
    // With the 84 frames before, these 6 make 90, or 1.5 s at 60 frames a second, which is also
    // when the loop takes over from the start sound.
    frames(6);
    EXPECT_NEAR(d->cockpit.cockpitBase->getPositionY(), rest.y, 1e-3f) << "the shudder ends where it began";

    seconds(1);
    auto start = playTimes("car_engine_start.mp3");
    auto loop = events("effect.play", "\"car_engine.mp3\"");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_NEAR(start[0] - t0, 0, kFrame + 1e-6);
    // The loop is started by a timer that can fire only on a frame, so it may come up to one frame
    // beside the 1.5 s.
    EXPECT_NEAR(timeOf(loop[0]) - start[0], 1.5, kFrame + 1e-6);
    EXPECT_NE(loop[0].find("\"loop\":true"), std::string::npos);
    // Switching off stops the sound by this id, so the controls must have kept the loop's id and
    // not that of the start sound.
    EXPECT_EQ(idOf(loop[0]), d->controls.engineSound());
    // Standing: no bumps.
    EXPECT_NEAR(d->cockpit.cockpitBase->getPositionY(), rest.y, 1e-3f);
}

TEST_F(DriveControlsTest, TheStartButtonIsDeafForTwoSecondsThenSwitchesTheEngineOff) {
    tapNode(d->cockpit.startButton);
    // The second tap falls inside the two deaf seconds and the third, at about 2.1 s, just after
    // them. So the test also shows that an ignored tap does not begin the wait anew.
    seconds(1.8);
    tapNode(d->cockpit.startButton);
    EXPECT_TRUE(d->motion.isEngineOn()) << "the start sequence still runs";
    seconds(0.3);
    clearEvents();
    // The id is read while the loop still runs, so the check does not depend on what the controls
    // keep after switching off.
    const unsigned int loop = d->controls.engineSound();
    tapNode(d->cockpit.startButton);
    EXPECT_FALSE(d->motion.isEngineOn());
    EXPECT_EQ(d->cockpit.startButton->getImageName(), "przycisk_start1.png");
    // The comma closes the number in the search; without it id 1 would also match 12.
    auto stops = events("effect.stop", "\"id\":" + std::to_string(loop) + ",");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NE(stops[0].find("\"stopped\":true"), std::string::npos);
    EXPECT_TRUE(runningLoops().empty());
}

TEST_F(DriveControlsTest, BumpsComeAtOneFixedIntervalWhileMovingAndStopWithTheEngine) {
    startEngine();
    down(centreOf(d->cockpit.gasPedal));
    std::vector<double> bumps;
    bool wasUp = false;
    for (int i = 0; i < 60 * 12; ++i) {
        frames(1);
        // A bump is counted once, in the frame where the cockpit first rises above its rest. wasUp
        // carries the last frame's answer, so the further frames of the same lift add nothing. The
        // 0.01 keeps rounding from passing for a bump.
        const bool isUp = d->cockpit.cockpitBase->getPositionY() > rest.y + 0.01f;
        if (isUp && !wasUp) bumps.push_back(now());
        wasUp = isUp;
        // A bump lifts the cockpit by one unit at most, against 3 units for the ignition's
        // shudder; the 0.001 allows for rounding.
        ASSERT_LE(d->cockpit.cockpitBase->getPositionY(), rest.y + 1.001f);
    }
    up(centreOf(d->cockpit.gasPedal));
    // Even the longest interval, 3.5 s, fits three times into the 12 s of driving, as 3 x 3.5 =
    // 10.5.
    ASSERT_GE(bumps.size(), 3u);
    const double every = bumps[1] - bumps[0];
    // The draw is left to chance here, so any of the three possible intervals will do for the
    // first gap. The later gaps are then held to that same value, which shows that the interval is
    // not drawn again on the way.
    EXPECT_TRUE(std::fabs(every - 1.5) < 0.05 || std::fabs(every - 2.5) < 0.05 || std::fabs(every - 3.5) < 0.05) << every;
    for (size_t i = 2; i < bumps.size(); ++i) EXPECT_NEAR(bumps[i] - bumps[i - 1], every, 1.5 * kFrame);

    // Switched off in the middle of a bump: the cockpit is back at rest at once.
    while (d->cockpit.cockpitBase->getPositionY() <= rest.y + 0.3f) frames(1);
    tapNode(d->cockpit.startButton);
    EXPECT_FALSE(d->motion.isEngineOn());
    // The place is compared straight after the tap and again 5 s later. The first look shows that
    // the half-done lift was undone at once, the second that nothing moves the cockpit off its
    // rest while the car runs down.
    EXPECT_FLOAT_EQ(d->cockpit.cockpitBase->getPositionY(), rest.y);
    seconds(5);
    EXPECT_FLOAT_EQ(d->cockpit.cockpitBase->getPositionY(), rest.y);
}

TEST_F(DriveControlsTest, SwitchingOffKeepsOtherActionsOfTheCockpit) {
    // The landscape's train call waits on the cockpit; the ignition must not cancel it.
    startEngine();
    bool called = false;
    // The call is due 3 s from here. The engine goes off after 1 s and the flag is read after
    // about 3.5 s, so stopping all of the cockpit's actions at switch-off would leave it false.
    d->cockpit.cockpitBase->runAction(Sequence::create({DelayTime::create(3), CallFunc::create([&] { called = true; })}));
    seconds(1);
    tapNode(d->cockpit.startButton);
    ASSERT_FALSE(d->motion.isEngineOn());
    seconds(2.5);
    EXPECT_TRUE(called);
}

TEST_F(DriveControlsTest, LeavingDuringTheStartNeverStartsTheEngineLoop) {
    tapNode(d->cockpit.startButton);
    // The loop would start 1.5 s after the tap, so at 1.2 s it is still pending when the scene is
    // left. The 1.5 s of waiting further down carry the clock well past that moment.
    seconds(1.2);
    keyBack();
    // Cleared after the back key, so only what is played once the scene has been left can fail the
    // test. From here on d is not used any more.
    clearEvents();
    seconds(1.5);
    EXPECT_TRUE(events("effect.play", "car_engine.mp3").empty());
    EXPECT_TRUE(runningLoops().empty());
}

TEST_F(DriveControlsTest, TheBumpIntervalIsDrawnOncePerStart) {
    struct Case { uint32_t draw; double every; };
    // Divided by three, the draws 0, 4 and 2 leave 0, 1 and 2, and so reach each of the three
    // intervals once.
    for (const Case& c : {Case{0, 1.5}, Case{4, 2.5}, Case{2, 3.5}}) {
        SCOPED_TRACE(c.draw);
        // Must come before the engine starts, because that is when the interval is drawn.
        Clocks::setRandom(std::make_unique<FixedRandom>(std::vector<uint32_t>{c.draw}));
        startEngine();
        gasTo(12);
        std::vector<double> bumps;
        bool wasUp = false;
        for (int i = 0; i < 60 * 8; ++i) {
            frames(1);
            const bool isUp = d->cockpit.cockpitBase->getPositionY() > rest.y + 0.01f;
            if (isUp && !wasUp) bumps.push_back(now());
            wasUp = isUp;
        }
        // Two bumps are needed to measure one gap, and 8 s have room for two even at the longest
        // interval, as 2 x 3.5 = 7.
        ASSERT_GE(bumps.size(), 2u);
        for (size_t i = 1; i < bumps.size(); ++i) EXPECT_NEAR(bumps[i] - bumps[i - 1], c.every, 1.5 * kFrame);
        tapNode(d->cockpit.startButton);
        // The car must stand before the next case. If it still rolled at 12, gasTo(12) would find
        // its speed reached and let go without driving off.
        seconds(4);
        ASSERT_FALSE(d->motion.moving());
    }
}

TEST_F(DriveControlsTest, NamesAndHornClipsFollowTheDraws) {
    // Two-clip names take the second when the draw mod 3 is 2; the horn is "car_horn3.mp3"
    // on an even draw and "car_horn1.mp3" on an odd one.
    struct Case { const char* device; uint32_t draw; const char* clip; };
    // Divided by three, 5, 2 and 8 leave 2 and choose the first clip of each pair listed here,
    // while 4, 0 and 7 leave 1, 0 and 1 and choose the other.
    const std::vector<Case> cases = {
        {"gas", 5, "accelerator(gas pedal)-Gain_66-06.mp3"}, {"gas", 4, "accelerator(gas pedal)-Gain_67-05.mp3"},
        {"wheel", 2, "seering wheel-Gain_207-04.mp3"},        {"wheel", 0, "seering wheel-Gain_208-05.mp3"},
        {"lever", 8, "gear lever-Gain_158-04.mp3"},           {"lever", 7, "gear lever-Gain_157-06.mp3"},
        {"horn", 6, "car_horn3.mp3"},                         {"horn", 3, "car_horn1.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.draw));
        // One number answers every draw, so the result does not depend on how many draws a press
        // makes before it chooses its clip.
        Clocks::setRandom(std::make_unique<FixedRandom>(std::vector<uint32_t>{c.draw}));
        clearEvents();
        const std::string device = c.device;
        Vec2 p = device == "gas" ? centreOf(d->cockpit.gasPedal)
                 : device == "wheel" ? rim(0)
                 : device == "lever" ? centreOf(d->cockpit.gearLever)
                                     : centreOf(d->cockpit.hornPad);
        down(p);
        frames(1);
        up(p);
        EXPECT_EQ(events("effect.play", "\"" + std::string(c.clip) + "\"").size(), 1u);
        seconds(3.1);  // past the name guard and the flash
    }
}

// --- run-downs --------------------------------------------------------------------------------

TEST_F(DriveControlsTest, EngineOffRunsTheSpeedDownByFourEveryTwentyEightHundredths) {
    startEngine();
    gasTo(40);
    seconds(0.5);
    tapNode(d->cockpit.startButton);
    std::vector<double> steps;
    int last = d->motion.speed();
    const double t0 = now();
    // The limit of 5 s lets a car that does not stop fail the checks below instead of hanging the
    // test. From 40 the run-down needs ten steps of 0.28 s, about 2.8 s.
    while (d->motion.moving() && now() - t0 < 5) {
        frames(1);
        if (d->motion.speed() != last) {
            // The speed is compared after each frame, so a step of any other size, or two steps
            // falling into one frame, would show here.
            EXPECT_EQ(d->motion.speed(), last - 4);
            steps.push_back(now());
            last = d->motion.speed();
        }
    }
    EXPECT_FALSE(d->motion.moving());
    EXPECT_EQ(d->motion.speed(), 0);
    ASSERT_GE(steps.size(), 9u);
    for (size_t i = 1; i < steps.size(); ++i) {
        // A step may come late by up to one frame, because the timer is looked at once a frame,
        // but it may not come early. The 1e-6 is for rounding of the times.
        EXPECT_GE(steps[i] - steps[i - 1], 0.28 - 1e-6);
        EXPECT_LE(steps[i] - steps[i - 1], 0.28 + kFrame + 1e-6);
    }
    EXPECT_NEAR(d->cockpit.leftGaugeNeedle->getRotation(), 0, 1e-3);
}

TEST_F(DriveControlsTest, StartingTheEngineAgainEndsTheRunDown) {
    startEngine();
    gasTo(60);
    tapNode(d->cockpit.startButton);  // off
    // Long enough for the run-down to take its first steps, at 0.28 s and 0.56 s, and short enough
    // for the car, which came from 60, to be still rolling.
    seconds(0.7);
    tapNode(d->cockpit.startButton);  // on again
    ASSERT_TRUE(d->motion.isEngineOn());
    seconds(0.4);
    // Read 0.4 s after the restart. A run-down that went on would take off four more every 0.28 s
    // and change the speed many times within the next 2 s.
    const int speed = d->motion.speed();
    EXPECT_GT(speed, 0);
    seconds(2);
    EXPECT_EQ(d->motion.speed(), speed);
    EXPECT_TRUE(d->motion.moving());
}

TEST_F(DriveControlsTest, ForcedRunDownLeavesTheEngineRunning) {
    startEngine();
    gasTo(20);
    d->controls.forceStopCarEngine();
    seconds(2);
    EXPECT_EQ(d->motion.speed(), 0);
    EXPECT_FALSE(d->motion.moving());
    EXPECT_TRUE(d->motion.isEngineOn());
    // Comparing whole sets checks two things at once: the loop from the ignition still runs, and
    // no second one was started beside it. The log is not cleared after the ignition, so the
    // loop's start is still in it.
    EXPECT_EQ(runningLoops("car_engine.mp3"), std::set<unsigned int>{d->controls.engineSound()});
    EXPECT_EQ(d->cockpit.startButton->getImageName(), "przycisk_start2.png");
}

// --- pedals -------------------------------------------------------------------------------------

TEST_F(DriveControlsTest, GasWithTheEngineOffOnlySoundsAndNamesThePedal) {
    clearEvents();
    down(centreOf(d->cockpit.gasPedal));
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleY(), 0.9f);
    EXPECT_EQ(d->heldObject, d->cockpit.gasPedal);
    seconds(1);
    EXPECT_EQ(d->motion.speed(), 0);
    // A speed of 0 alone would not tell a timer that runs without effect from no timer at all, so
    // the timer is asked for as well.
    EXPECT_FALSE(d->isScheduled("velocityUpDown"));
    up(centreOf(d->cockpit.gasPedal));
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleY(), 1.0f);
    EXPECT_EQ(playTimes("car_pedal.mp3").size(), 1u);
    EXPECT_EQ(events("effect.play", "accelerator(gas pedal)").size(), 1u);
}

TEST_F(DriveControlsTest, GasHeldClimbsAndLetGoKeepsTheSpeed) {
    startEngine();
    down(centreOf(d->cockpit.gasPedal));
    seconds(1);
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleY(), 0.9f);
    up(centreOf(d->cockpit.gasPedal));
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleY(), 1.0f);
    EXPECT_FALSE(d->motion.accelerating());
    EXPECT_FALSE(d->isScheduled("velocityUpDown"));
    // Taken after the release and compared 3 s later: with the engine running, a car that is given
    // no gas keeps its speed and does not slow down by itself.
    const int speed = d->motion.speed();
    seconds(3);
    EXPECT_EQ(d->motion.speed(), speed);
}

TEST_F(DriveControlsTest, BrakingSoundsEveryTwoSecondsUntilTheCarStands) {
    startEngine();
    gasTo(100);
    clearEvents();
    down(centreOf(d->cockpit.brakePedal));
    // No frame has run since the press, so the first braking sound must carry this very time. The
    // second one comes from a timer and is given a frame and a half.
    const double t0 = now();
    seconds(5);
    auto braking = events("effect.play", "car_braking.mp3");
    // A sound every two seconds would make three in 5 s, at 0, 2 and 4 s. The third is missing
    // because the car already stands by then, although the pedal is still held.
    ASSERT_EQ(braking.size(), 2u);
    EXPECT_NEAR(timeOf(braking[0]) - t0, 0, 1e-6);
    EXPECT_NEAR(timeOf(braking[1]) - t0, 2.0, 1.5 * kFrame);
    // The car stood at 2.6 s and stopped the second one.
    EXPECT_EQ(events("effect.stop", "\"id\":" + std::to_string(idOf(braking[1])) + ",").size(), 1u);
    up(centreOf(d->cockpit.brakePedal));
    // Both timers have to be gone after the release: the one that changes the speed and the one
    // that repeats the sound.
    EXPECT_FALSE(d->isScheduled("velocityUpDown"));
    EXPECT_FALSE(d->isScheduled("playCarBrakingSound"));

    // Standing, the brake makes only its pedal sound.
    seconds(2);
    clearEvents();
    tapNode(d->cockpit.brakePedal);
    EXPECT_TRUE(events("effect.play", "car_braking.mp3").empty());
    EXPECT_EQ(events("effect.play", "car_pedal.mp3").size(), 1u);
}

TEST_F(DriveControlsTest, LettingTheBrakeGoStopsItsSound) {
    startEngine();
    gasTo(60);
    clearEvents();
    down(centreOf(d->cockpit.brakePedal));
    seconds(0.5);
    up(centreOf(d->cockpit.brakePedal));
    auto braking = events("effect.play", "car_braking.mp3");
    ASSERT_EQ(braking.size(), 1u);
    EXPECT_EQ(events("effect.stop", "\"id\":" + std::to_string(idOf(braking[0])) + ",").size(), 1u);
    EXPECT_FLOAT_EQ(d->cockpit.brakePedal->getScaleY(), 1.0f);
    // Three seconds reach past the next two-second mark, so a repeat left running would have
    // played a second time.
    seconds(3);
    EXPECT_EQ(events("effect.play", "car_braking.mp3").size(), 1u);
}

// --- steering -----------------------------------------------------------------------------------

TEST_F(DriveControlsTest, TheWheelFollowsTheFingerUntilItsLockAndTurningBackFreesIt) {
    holdWheelAt(-80);
    // The first move turns the wheel to the finger without counting (a jump of 75 degrees).
    slide(rim(-75));
    EXPECT_EQ(d->controls.steering(), 0);
    EXPECT_NEAR(d->cockpit.steeringWheel->getRotation(), -75, 0.01f);
    float angle = -75;
    float lockedAt = 0;
    // Sixty steps of 5 degrees lead the finger from -75 to 225, far enough to meet the lock on the
    // way. Each step is small enough to be counted.
    for (int i = 0; i < 60; ++i) {
        angle += 5;
        // Once the count has reached the lock, the wheel must stay at this angle although the
        // finger goes on. The step that reaches the lock may still turn the wheel, so the
        // comparison begins with the step after it.
        const float before = d->cockpit.steeringWheel->getRotation();
        slide(rim(angle));
        frames(1);
        ASSERT_LE(d->controls.steering(), d->controls.steeringTravel() + 1);
        if (d->controls.steering() >= d->controls.steeringTravel()) {
            if (lockedAt == 0) lockedAt = angle;
            else EXPECT_FLOAT_EQ(d->cockpit.steeringWheel->getRotation(), before) << "locked at " << angle;
        }
    }
    // Guards the loop above: had the lock not been met, its comparison would not have run at all.
    ASSERT_NE(lockedAt, 0);
    EXPECT_GE(d->controls.steering(), d->controls.steeringTravel());
    // The loop lasts about one second and the steering sound of a standing car is held for three,
    // so the sound has not simply run out here.
    EXPECT_FALSE(d->controls.isSteeringSoundPlaying());
    // Turning back frees it.
    const float locked = d->cockpit.steeringWheel->getRotation();
    slide(rim(angle - 5));
    EXPECT_LT(d->controls.steering(), d->controls.steeringTravel());
    // The wheel turns back by the finger's own 5 degrees from where it stood locked. It does not
    // first jump to the finger, which had gone on without it.
    EXPECT_NEAR(d->cockpit.steeringWheel->getRotation(), locked - 5, 0.01f);
    up(rim(angle - 5));
    EXPECT_EQ(d->heldObject, nullptr);
}

TEST_F(DriveControlsTest, CrossingTheTopOfTheWheelDoesNotCount) {
    holdWheelAt(0);
    for (float a : {5.0f, 10.0f, 15.0f}) slide(rim(a));
    const int amount = d->controls.steering();
    // Round the left side to just left of the top, then across it.
    slide(rim(-5));
    const int before = d->controls.steering();
    const float roadX = d->motion.roadSprite()->getPositionX();
    slide(rim(-179));  // a jump of 174 degrees: ignored
    // The two points lie 2 degrees apart on the rim, yet their angles differ by 358. Taken at face
    // value, that difference would push the road and the count far to one side.
    slide(rim(179));   // from -179 to 179: a jump of 358 degrees
    EXPECT_EQ(d->controls.steering(), before);
    EXPECT_FLOAT_EQ(d->motion.roadSprite()->getPositionX(), roadX);
    // Shows that the small steps at the start were counted; without this, a wheel that counts
    // nothing would pass as well.
    EXPECT_NE(amount, 0);
}

TEST_F(DriveControlsTest, SteeringShiftsRoadGrassSunMoonAndLandscapeBySmallSteps) {
    Sprite* tree = Sprite::create("tlo_trawa.png");
    // Tag 2 marks an element that moves with the world. The second sprite differs only in its tag,
    // 11, and has to stay where it is, so the shift is seen to pick its targets by tag.
    tree->setTag(2);
    d->gameLayer->addChild(tree, 100);
    tree->setPosition(300, 300);
    Sprite* notWorld = Sprite::create("tlo_trawa.png");
    notWorld->setTag(11);
    d->gameLayer->addChild(notWorld, 100);
    notWorld->setPosition(300, 300);
    holdWheelAt(0);
    const float roadX = d->motion.roadSprite()->getPositionX(), grassX = d->motion.leftGrassSprite()->getPositionX();
    const float sunX = d->sky.sunSprite()->getPositionX(), emitX = d->landscape.state().leftEmitPoint.x;
    slide(rim(5));
    // The world moves against the wheel by a fifth of the turn: 5 degrees clockwise give -5 / 5 =
    // -1, one unit to the left.
    const float dx = -d->controls.lastSteeringStep() / 5;
    EXPECT_NEAR(dx, -1, 0.01f);
    EXPECT_FLOAT_EQ(d->motion.roadSprite()->getPositionX(), roadX + dx);
    EXPECT_FLOAT_EQ(d->motion.leftGrassSprite()->getPositionX(), grassX + dx);
    EXPECT_FLOAT_EQ(d->sky.sunSprite()->getPositionX(), sunX + dx);
    EXPECT_FLOAT_EQ(tree->getPositionX(), 300 + dx);
    EXPECT_FLOAT_EQ(notWorld->getPositionX(), 300);
    EXPECT_NEAR(d->landscape.state().leftEmitPoint.x, emitX + dx, 1e-3f) << "new landscape is born beside the moved road";
    // The road shift is positive when the road has gone left of its start, and the cast cuts it to
    // a whole number towards zero.
    EXPECT_EQ(d->controls.roadShift(), static_cast<int64_t>(d->cockpit.roadStartPosition.x - d->motion.roadSprite()->getPositionX()));
    up(rim(5));
}

// While the car drives everything is on its way (the bob, the lane strips, the landscape's
// travels, the sun's arc): the shift stays with each of them, and lane strips, riding on the
// road, move once with it and are not shifted themselves.
TEST_F(DriveControlsTest, TheShiftStaysWithEverythingThatIsOnItsWay) {
    startEngine();
    gasTo(12);
    Sprite* strip = d->motion.lastStrip();
    ASSERT_NE(strip, nullptr);
    // The strip must be travelling, or its unchanged x further down would say nothing about a
    // moving one.
    ASSERT_GT(strip->getNumberOfRunningActions(), 0u);
    // A landscape element and a twin outside the world on the same travel.
    auto travelling = [&](int tag) {
        Sprite* s = Sprite::create("tlo_trawa.png");
        s->setTag(tag);
        d->gameLayer->addChild(s, 100);
        s->setPosition(300, 300);
        // Both sprites get the same start and the same travel, so the gap between them is the
        // shift alone and the test need not work out where the travel has got to. The 4 s leave
        // both of them on their way for the 91 frames that follow.
        s->runAction(MoveTo::create(4, Vec2(100, 0)));
        return s;
    };
    Sprite* element = travelling(4);
    Sprite* twin = travelling(11);
    holdWheelAt(0);
    frames(30);
    const float roadX = d->motion.roadSprite()->getPositionX(), grassX = d->motion.rightGrassSprite()->getPositionX();
    const float moonX = d->sky.moonSprite()->getPositionX();
    const float stripX = strip->getPositionX();
    const float stripWorldX = d->motion.roadSprite()->convertToWorldSpace(strip->getPosition()).x;
    const float sunBefore = d->sky.sunSprite()->getPositionX();
    // One frame without steering measures how far the sun travels in a frame. The next frame must
    // add that step and the shift; the 0.02 covers the slight change of the arc between two
    // frames.
    frames(1);
    const float sunStep = d->sky.sunSprite()->getPositionX() - sunBefore, sunX = d->sky.sunSprite()->getPositionX();
    slide(rim(5));
    const float dx = -d->controls.lastSteeringStep() / 5;
    ASSERT_NEAR(dx, -1, 0.01f);
    frames(1);
    EXPECT_NEAR(d->sky.sunSprite()->getPositionX(), sunX + sunStep + dx, 0.02f) << "the arc goes on from the shifted place";
    frames(59);
    ASSERT_TRUE(d->motion.moving());
    EXPECT_NEAR(d->motion.roadSprite()->getPositionX(), roadX + dx, 1e-3f);
    EXPECT_NEAR(d->motion.rightGrassSprite()->getPositionX(), grassX + dx, 1e-3f);
    EXPECT_NEAR(d->sky.moonSprite()->getPositionX(), moonX + dx, 1e-3f);
    EXPECT_NEAR(element->getPositionX() - twin->getPositionX(), dx, 1e-3f);
    EXPECT_FLOAT_EQ(strip->getPositionX(), stripX) << "a strip rides on the road";
    // In the world the strip has moved with its parent, by the shift once. Had it been shifted
    // itself too, its own x above would differ and the shift would count double here.
    EXPECT_NEAR(d->motion.roadSprite()->convertToWorldSpace(strip->getPosition()).x, stripWorldX + dx, 1e-3f);
    up(rim(5));
}

TEST_F(DriveControlsTest, TheRoadNeverLeavesItsBandWhateverTheFingerDoes) {
    holdWheelAt(0);
    // Steps of 20 degrees shift the road without counting towards the lock.
    float a = 0;
    for (int i = 0; i < 200; ++i) {
        a += 20;
        // Wraps the angle into -180 to 180: at a = 200 it is (380 mod 360) - 180 = -160, the same
        // point of the rim.
        slide(rim(std::fmod(a + 180, 360) - 180));
        ASSERT_GT(d->motion.roadSprite()->getPositionX(), 454.4f);
        ASSERT_LT(d->motion.roadSprite()->getPositionX(), 681.6f);
    }
    // Without this a road that hardly moved would pass the band checks of the loop too.
    EXPECT_LT(d->motion.roadSprite()->getPositionX(), 480) << "the road reached the band's edge";
    const float wheel = d->cockpit.steeringWheel->getRotation();
    // One more step of 20 degrees the same way, as a + 200 is a + 20 + 180.
    slide(rim(std::fmod(a + 200, 360) - 180));
    EXPECT_NE(d->cockpit.steeringWheel->getRotation(), wheel) << "the wheel still turns at the edge";
    // Twice as many steps as before, because the road now has to come back from one edge and cross
    // the whole band to the other.
    for (int i = 0; i < 400; ++i) {
        a -= 20;
        // The remainder of a negative number is negative in fmod, so ten full turns are added
        // first: a = -400 gives (3380 mod 360) - 180 = -40, the same direction. Past the point
        // where that no longer suffices, rim() still finds the right place, since it repeats every
        // turn.
        slide(rim(std::fmod(a + 3600 + 180, 360) - 180));
        ASSERT_GT(d->motion.roadSprite()->getPositionX(), 454.4f);
        ASSERT_LT(d->motion.roadSprite()->getPositionX(), 681.6f);
    }
    EXPECT_GT(d->motion.roadSprite()->getPositionX(), 655);
    up(rim(0));
}

TEST_F(DriveControlsTest, SteeringSoundDependsOnTheSpeedAndEndsWithTheTouch) {
    struct Case { bool moving; const char* sound; double hold; };
    for (const Case& c : {Case{false, "car_steering.mp3", 3.0}, Case{true, "car_turn.mp3", 1.2}}) {
        SCOPED_TRACE(c.sound);
        if (c.moving) {
            startEngine();
            gasTo(12);
        }
        // Cleared after the engine has started and the car has been brought up to speed, so the
        // log holds only the sounds of this steering.
        clearEvents();
        holdWheelAt(0);
        slide(rim(5));
        frames(1);
        auto plays = events("effect.play", c.sound);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_TRUE(d->controls.isSteeringSoundPlaying());
        const double t0 = timeOf(plays[0]);
        while (d->controls.isSteeringSoundPlaying() && now() - t0 < 5) frames(1);
        // The sound is over after its hold time even though the finger still rests on the wheel: 3
        // s for a standing car, 1.2 s for a moving one.
        EXPECT_NEAR(now() - t0, c.hold, 1.5 * kFrame);
        // The next shift plays it again; the touch's end stops it.
        slide(rim(10));
        frames(1);
        plays = events("effect.play", c.sound);
        ASSERT_EQ(plays.size(), 2u);
        up(rim(10));
        // The second sound is only a frame old here, so it is the release that stops it and not
        // its hold time.
        EXPECT_EQ(events("effect.stop", "\"id\":" + std::to_string(idOf(plays[1])) + ",").size(), 1u);
        EXPECT_FALSE(d->controls.isSteeringSoundPlaying());
        EXPECT_EQ(d->cockpit.steeringWheel->getColor(), Color3B::WHITE) << "a flash stopped half-way does not stay grey";
        seconds(2);
    }
}

// --- horn and gear lever ---------------------------------------------------------------------------

TEST_F(DriveControlsTest, TheHornSoundsEveryFortyFiveHundredthsWhileHeld) {
    clearEvents();
    const Vec2 pad = centreOf(d->cockpit.hornPad);
    down(pad);
    EXPECT_EQ(d->heldObject, d->cockpit.hornPad);
    seconds(1.0);
    up(pad);
    std::vector<std::string> horns;
    // Which of the two clips sounds is drawn afresh, so both names are gathered, in the order of
    // the log.
    for (auto& l : events("effect.play"))
        if (l.find("car_horn1.mp3") != std::string::npos || l.find("car_horn3.mp3") != std::string::npos) horns.push_back(l);
    // One second holds the horn at 0, 0.45 and 0.90 s; the fourth would be due at 1.35 s, after
    // the release.
    ASSERT_EQ(horns.size(), 3u);
    EXPECT_NEAR(timeOf(horns[1]) - timeOf(horns[0]), 0.45, kFrame + 1e-6);
    EXPECT_NEAR(timeOf(horns[2]) - timeOf(horns[0]), 0.90, kFrame + 1e-6);
    EXPECT_EQ(events("effect.stop", "\"id\":" + std::to_string(idOf(horns[2])) + ",").size(), 1u);
    EXPECT_EQ(events("effect.play", "horn-Gain_196-04.mp3").size(), 1u);
    seconds(2);
    EXPECT_EQ(events("effect.play", "car_horn").size(), 3u);
    EXPECT_EQ(d->cockpit.hornPad->getColor(), Color3B::WHITE);
}

TEST_F(DriveControlsTest, SlidingOffTheHornLetsItGoAtOnce) {
    const Vec2 pad = centreOf(d->cockpit.hornPad);
    down(pad);
    seconds(0.2);
    // Cleared after the press, so the horn that sounded then does not count below. What is left to
    // see is its stop, and that no repeat follows in 1.5 s, which is more than three intervals.
    clearEvents();
    slide(pad + Vec2(0, 150));
    EXPECT_EQ(d->heldObject, nullptr);
    EXPECT_EQ(d->cockpit.hornPad->getColor(), Color3B::WHITE);
    EXPECT_EQ(events("effect.stop", "\"id\":" + std::to_string(d->controls.hornSound()) + ",").size(), 1u);
    seconds(1.5);
    EXPECT_TRUE(events("effect.play", "car_horn").empty());
    up(pad + Vec2(0, 150));
}

TEST_F(DriveControlsTest, PushingTheGearLeverUpGrindsDownDoesNothing) {
    const Vec2 lever = centreOf(d->cockpit.gearLever);
    down(lever);
    ASSERT_EQ(d->heldObject, d->cockpit.gearLever);
    clearEvents();
    slide(lever + Vec2(0, 8));
    slide(lever + Vec2(0, 16));
    // The lever is moved down here, from 16 to 4, although it is still above the place where it
    // was grasped. What counts is the way since the last move, so there is no third grind.
    slide(lever + Vec2(0, 4));
    auto grinds = events("effect.play", "car_wrong_gear.mp3");
    ASSERT_EQ(grinds.size(), 2u);
    // Each grind ends the one before it, so quick pushes do not pile up.
    EXPECT_EQ(events("effect.stop", "\"id\":" + std::to_string(idOf(grinds[0])) + ",").size(), 1u);
    EXPECT_EQ(d->sound.lastEffectId(), idOf(grinds[1]));
    up(lever + Vec2(0, 4));
    EXPECT_EQ(d->cockpit.gearLever->getImageName(), "biegi0.png");
}

// --- any order ---------------------------------------------------------------------------------------

TEST_F(DriveControlsTest, NoOrderOfTwoFingersLeavesADevicePressedOrASoundRepeating) {
    // The fixed seed gives the same 600 steps on every run, so a failure can be repeated.
    SeededRandom chance(2024);
    std::vector<Vec2> targets = {centreOf(d->cockpit.gasPedal), centreOf(d->cockpit.brakePedal), centreOf(d->cockpit.startButton),
                                 centreOf(d->cockpit.hornPad),  centreOf(d->cockpit.gearLever),  rim(0),
                                 rim(-60),              Vec2(700, 500)};
    bool fingerDown[2] = {false, false};
    bool wasOn = false;
    int starts = 0, topSpeed = 0;
    Vec2 at[2];
    for (int step = 0; step < 600; ++step) {
        const int f = static_cast<int>(chance.next() % 2);
        const uint32_t what = chance.next() % 3;
        // A finger that is up can only press. One that is down does one of three things: it lifts
        // and presses elsewhere (0), slides (1) or lifts (2). So the touches of each finger stay
        // in a possible order, whatever is drawn.
        if (!fingerDown[f] || what == 0) {
            if (fingerDown[f]) finger(InputEventType::TouchUp, f + 1, at[f]);
            at[f] = targets[chance.next() % targets.size()];
            finger(InputEventType::TouchDown, f + 1, at[f]);
            fingerDown[f] = true;
        } else if (what == 1) {
            // Slides by -20 to 20 units each way. The remainder becomes a float before 20 is taken
            // off; as an unsigned number it would wrap round below zero.
            at[f] = at[f] + Vec2(static_cast<float>(chance.next() % 41) - 20, static_cast<float>(chance.next() % 41) - 20);
            finger(InputEventType::TouchMove, f + 1, at[f]);
        } else {
            finger(InputEventType::TouchUp, f + 1, at[f]);
            fingerDown[f] = false;
        }
        frames(1 + static_cast<int>(chance.next() % 20));
        // Adds one when the engine is on after this step and was off after the last one.
        starts += d->motion.isEngineOn() && !wasOn;
        wasOn = d->motion.isEngineOn();
        topSpeed = std::max(topSpeed, d->motion.speed());
    }
    // The fingers did drive: the engine was started and the car got going.
    EXPECT_GT(starts, 1);
    EXPECT_GT(topSpeed, 20);
    for (int f = 0; f < 2; ++f)
        if (fingerDown[f]) finger(InputEventType::TouchUp, f + 1, at[f]);
    // Time for what was already under way to finish. Only sounds later than the mark taken next
    // count as repeating by themselves.
    seconds(4);
    const double quiet = now();
    seconds(3);
    auto playedSince = [&](const std::string& file) {
        size_t n = 0;
        for (auto& l : events("effect.play", file)) n += timeOf(l) > quiet;
        return n;
    };

    EXPECT_EQ(d->heldObject, nullptr);
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(d->cockpit.brakePedal->getScaleY(), 1.0f);
    EXPECT_FALSE(d->isScheduled("velocityUpDown"));
    EXPECT_FALSE(d->isScheduled("playCarHornSound"));
    EXPECT_FALSE(d->isScheduled("playCarBrakingSound"));
    EXPECT_FALSE(d->controls.isSteeringSoundPlaying());
    EXPECT_EQ(d->cockpit.hornPad->getColor(), Color3B::WHITE);
    EXPECT_EQ(d->cockpit.steeringWheel->getColor(), Color3B::WHITE);
    EXPECT_EQ(playedSince("car_horn"), 0u);
    EXPECT_EQ(playedSince("car_braking"), 0u);
    // Gas, brake and run-down all change the speed in fours, so no mixture of them, however it was
    // broken off, may leave a speed in between.
    EXPECT_EQ(d->motion.speed() % 4, 0);
    EXPECT_LE(d->motion.speed(), 100);
    // The only loop that may still run is the engine's, while the engine is on.
    EXPECT_EQ(runningLoops("car_engine.mp3").size(), d->motion.isEngineOn() ? 1u : 0u);
    if (d->motion.isEngineOn()) {
        // The loop that still runs must be the one whose id the controls hold, or the tap that
        // follows could not stop it.
        EXPECT_EQ(*runningLoops("car_engine.mp3").begin(), d->controls.engineSound());
        tapNode(d->cockpit.startButton);
    }
    EXPECT_TRUE(runningLoops("car_engine.mp3").empty());
    seconds(6);
    EXPECT_FALSE(d->motion.isEngineOn());
    EXPECT_FLOAT_EQ(d->cockpit.cockpitBase->getPositionY(), rest.y);
    EXPECT_EQ(d->motion.speed(), 0);
    EXPECT_FALSE(d->motion.moving());
}

}  // namespace
