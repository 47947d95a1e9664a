// The car's motion: speed steps and their limits, the gauges and the music volume, the three
// travel times, the lane strips and their travel, the world standing still and going on with
// the time it had left, the immediate stop, the blocked ride and the bob of road and grass.
#include <algorithm>
#include <cmath>
#include <map>

#include "GameHarness.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {

class DriveMotionTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        installManualWall();
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
    }
    // Frames, with the wall clock moving along.
    void drive(double s) { secondsWithWall(s); }
    void startEngine() {
        tapNode(d->cockpit.startButton);
        ASSERT_TRUE(d->motion.isEngineOn());
        drive(2.1);  // the start button is busy for 2 s
    }
    void pressGas() { down(centreOf(d->cockpit.gasPedal)); }
    void pressBrake() { down(centreOf(d->cockpit.brakePedal)); }
    void lift() { up(Vec2(5, 5)); }
    // Drives until the car stands (brake held), then lets the brake go.
    void brakeToStand() {
        pressBrake();
        for (int i = 0; i < 600 && d->motion.moving(); ++i) drive(kFrame);
        lift();
        ASSERT_FALSE(d->motion.moving());
    }
    // Steps frames until the predicate holds (at most `limit` seconds); returns the time taken.
    template <class F>
    double until(F done, double limit) {
        const double t0 = now();
        while (!done() && now() - t0 < limit) drive(kFrame);
        return now() - t0;
    }
    static std::vector<double> musicVolumes() {
        std::vector<double> out;
        for (auto& l : events("music.volume")) out.push_back(std::stod(l.substr(l.find("\"value\":") + 8)));
        return out;
    }
    int laneStripsOnRoad() const {
        int n = 0;
        for (Node* c : d->motion.roadSprite()->getChildren()) n += c->getTag() == 7;
        return n;
    }

    TestDriveScene* d = nullptr;
};

TEST_F(DriveMotionTest, GasClimbsByFourEveryThirdOfASecondToAHundredAndTheGaugesFollow) {
    startEngine();
    clearEvents();
    pressGas();
    // The press adds 4 and takes a first step at once.
    EXPECT_EQ(d->motion.speed(), 8);
    EXPECT_TRUE(d->motion.moving());
    EXPECT_TRUE(d->motion.accelerating());
    const double t0 = now();
    double reached = -1;
    while (now() - t0 < 9) {
        drive(kFrame);
        ASSERT_EQ(d->motion.speed() % 4, 0);
        ASSERT_LE(d->motion.speed(), 100);
        if (reached < 0 && d->motion.speed() == 100) reached = now() - t0;
    }
    EXPECT_NEAR(reached, 6.9, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(d->cockpit.leftGaugeNeedle->getRotation(), 200);
    EXPECT_FLOAT_EQ(d->cockpit.rightGaugeNeedle->getRotation(), 210);
    EXPECT_FLOAT_EQ(d->motion.revolutionsAngle(), 210);
    // The music follows every step: 0.5 + speed / 200 of the player's music volume.
    auto volumes = musicVolumes();
    ASSERT_EQ(volumes.size(), 24u);
    for (size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], isMusicOn * (0.5 + (8 + 4.0 * i) / 200), 1e-6);

    // A second press at the top adds nothing.
    lift();
    pressGas();
    drive(1);
    EXPECT_EQ(d->motion.speed(), 100);
    lift();
    drive(2);
    EXPECT_EQ(d->motion.speed(), 100) << "the car keeps its speed without gas";
}

TEST_F(DriveMotionTest, MusicSwitchedOffStaysOffThroughTheDrive) {
    // The speed steps keep to the player's setting.
    isMusicOn = 0;
    startEngine();
    clearEvents();
    pressGas();
    drive(2);
    lift();
    auto volumes = musicVolumes();
    ASSERT_FALSE(volumes.empty());
    for (double v : volumes) EXPECT_EQ(v, 0);
}

// The drive sets the music's volume with every speed step (0.4 of the setting when it stands);
// leaving gives the menu's music back the player's own volume, however the drive ended.
TEST_F(DriveMotionTest, LeavingRestoresThePlayersMusicVolume) {
    struct Case {
        const char* name;
        float setting;
        bool byHomeButton;
    };
    const Case cases[] = {
        {"default, back key", 0.8f, false}, {"default, home button", 0.8f, true},
        {"quiet, back key", 0.3f, false},   {"off, home button", 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::destroyInstance();
        AutoreleasePool::drain();
        isMusicOn = c.setting;
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
        startEngine();
        pressGas();
        drive(1.0);
        lift();
        brakeToStand();
        ASSERT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), c.setting * 0.5f);
        clearEvents();
        if (c.byHomeButton) tapNode(d->homeButton);
        else keyBack();
        EXPECT_FLOAT_EQ(AudioEngine::get().getBackgroundMusicVolume(), c.setting);
        const auto volumes = musicVolumes();
        ASSERT_FALSE(volumes.empty());
        EXPECT_FLOAT_EQ(static_cast<float>(volumes.back()), c.setting);
        // The volume is set before the music resumes, so the menu never plays at 0.4 at all.
        const auto& lines = EventLog::instance().lines();
        size_t volumeAt = lines.size(), resumeAt = lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("\"music.volume\"") != std::string::npos) volumeAt = i;
            if (lines[i].find("\"music.resume\"") != std::string::npos && resumeAt == lines.size()) resumeAt = i;
        }
        EXPECT_LT(volumeAt, resumeAt);
    }
}

TEST_F(DriveMotionTest, GaugeAnglesForEverySpeed) {
    // The revolutions needle drops back every 30 speed units like a gear change.
    struct Case { int speed, speedNeedle, revolutions; };
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {4, 8, 12}, {28, 56, 84}, {32, 64, 66}, {60, 120, 120},
                                           {64, 128, 132}, {96, 192, 198}, {100, 200, 210}}) {
        EXPECT_EQ(CarMotion::speedNeedleFor(c.speed), c.speedNeedle) << c.speed;
        EXPECT_EQ(CarMotion::revolutionsFor(c.speed), c.revolutions) << c.speed;
    }
}

TEST_F(DriveMotionTest, BrakeLosesFourEveryTenthAndTheNextStepStopsTheWorld) {
    startEngine();
    pressGas();
    until([&] { return d->motion.speed() == 100; }, 8);
    lift();
    drive(0.5);
    pressBrake();
    EXPECT_FALSE(d->motion.accelerating());
    // 25 steps down to 0; the 26th finds 0 and stops the car.
    const double toZero = until([&] { return d->motion.speed() == 0; }, 5);
    EXPECT_NEAR(toZero, 2.5, 1.5 * kFrame);
    EXPECT_TRUE(d->motion.moving());
    EXPECT_NEAR(until([&] { return !d->motion.moving(); }, 1), 0.1, 1.5 * kFrame);
    EXPECT_FALSE(d->motion.moving());
    // That step puts both needles to 0 at once.
    EXPECT_FLOAT_EQ(d->cockpit.leftGaugeNeedle->getRotation(), 0);
    EXPECT_FLOAT_EQ(d->cockpit.rightGaugeNeedle->getRotation(), 0);
    EXPECT_EQ(d->cockpit.leftGaugeNeedle->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(musicVolumes().back(), isMusicOn * 0.5, 1e-6);
    drive(1);
    EXPECT_EQ(d->motion.speed(), 0) << "never below 0";
    lift();
}

TEST_F(DriveMotionTest, TravelTimesFollowTheSpeedAtLaunch) {
    struct Case { int speed; float strip, element; };
    for (const Case& c : std::vector<Case>{{0, 5.3333333f, 9.0f}, {4, 5.2f, 8.8f}, {20, 4.6666667f, 8.0f},
                                           {40, 4.0f, 7.0f}, {60, 3.3333333f, 6.0f}, {80, 2.6666667f, 5.0f},
                                           {100, 2.0f, 4.0f}}) {
        d->motion.setSpeedForTest(c.speed);
        EXPECT_NEAR(d->motion.getSpeedForRoadstrip(), c.strip, 1e-5) << c.speed;
        EXPECT_NEAR(d->motion.getSpeedForBgElement(), c.element, 1e-5) << c.speed;
        EXPECT_NEAR(d->motion.getSpeedForFields(), c.element, 1e-5) << c.speed;
    }
    d->motion.setSpeedForTest(0);
}

TEST_F(DriveMotionTest, LaneStripsGrowFromTheHorizonToTheLowerEdgeOneAfterAnother) {
    startEngine();
    EXPECT_EQ(d->motion.lastStrip(), d->motion.firstRoadStrip()) << "the ignition hands over the first strip";
    pressGas();
    lift();  // speed 8 from now on
    ASSERT_EQ(d->motion.speed(), 8);
    const float H = d->motion.roadSprite()->getContentSize().height;
    const float W = d->motion.roadSprite()->getContentSize().width;
    const float d8 = 2 + 92.0f / 30;

    // The first strip goes at the first tick, since the initial one sits below the gate.
    std::vector<double> launches;
    std::vector<WeakHandle<Sprite>> strips;
    Sprite* seen = d->motion.lastStrip();
    auto watch = [&] {
        Sprite* s = d->motion.lastStrip();
        if (s && s != seen) {
            launches.push_back(now());
            strips.emplace_back(s);
            EXPECT_EQ(s->getParent(), d->motion.roadSprite());
            EXPECT_EQ(s->getTag(), 7);
            EXPECT_NEAR(s->getPositionX(), 0.51f * W, 1e-3);
            EXPECT_NEAR(s->getPositionY(), H, 1e-3);
        }
        seen = s;
    };
    const double t0 = now();
    while (launches.empty() && now() - t0 < 1) {
        drive(kFrame);
        watch();
    }
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_NEAR(launches[0] - t0, 0.1, 1.5 * kFrame);

    // Half-way: eased in with rate 5, so it has moved 1/32 of the way.
    WeakHandle<Sprite> first = strips[0];
    while (now() - launches[0] < d8 / 2 - 1e-6) {
        drive(kFrame);
        watch();
    }
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->getPositionY(), H * (1 - 1.0f / 32), H * 0.01f);
    EXPECT_NEAR(first->getScale(), 4.0f / 32, 0.02f);
    // The next strip waits until the one before has left the horizon (0.995 of the height,
    // reached at 0.005^(1/5) of its travel).
    while (now() - launches[0] < d8 + 0.5) {
        drive(kFrame);
        watch();
        if (first) {
            ASSERT_LE(first->getScale(), 4.0f);
        }
    }
    ASSERT_GE(launches.size(), 2u);
    const double gate = std::pow(0.005, 0.2) * d8;
    EXPECT_GE(launches[1] - launches[0], gate);
    EXPECT_LE(launches[1] - launches[0], gate + 0.1 + 1.5 * kFrame);
    // It arrives at the lower edge and removes itself at the end of its travel.
    EXPECT_FALSE(first);
    // The initial strip went down too, to stay there at scale 6.
    EXPECT_FLOAT_EQ(d->motion.firstRoadStrip()->getPositionY(), 0);
    EXPECT_FLOAT_EQ(d->motion.firstRoadStrip()->getScale(), 6);
    // At most a few strips are under way at a time.
    EXPECT_LE(laneStripsOnRoad(), 4);
}

TEST_F(DriveMotionTest, EveryGasPressSendsTheFirstStripOnAfreshFromWhereItIs) {
    startEngine();
    pressGas();
    lift();
    const float H = d->motion.roadSprite()->getContentSize().height;
    drive(1);
    const float y = d->motion.firstRoadStrip()->getPositionY();
    ASSERT_GT(y, 0);
    ASSERT_LT(y, 0.8485294f * H);
    pressGas();
    lift();
    // d = 4 x y / road height from the second press, eased in with rate 1.8.
    const double span = 4.0 * y / H;
    drive(span / 2);
    EXPECT_NEAR(d->motion.firstRoadStrip()->getPositionY(), y * (1 - std::pow(0.5, 1.8)), 0.01f * H);
    EXPECT_NEAR(until([&] { return d->motion.firstRoadStrip()->getPositionY() == 0; }, 5) + span / 2, span, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(d->motion.firstRoadStrip()->getScale(), 6);
}

TEST_F(DriveMotionTest, AStripEndsItsTravelAtLaunchPlusItsTimePlusTheTimeTheCarStood) {
    startEngine();
    pressGas();
    lift();
    Sprite* initial = d->motion.firstRoadStrip();
    until([&] { return d->motion.lastStrip() && d->motion.lastStrip() != initial; }, 1);
    WeakHandle<Sprite> strip = d->motion.lastStrip();
    const double launched = now();
    const float travel = 2 + 92.0f / 30;

    // A landscape element (tag 4) and a sprite that is not part of the world (tag 1).
    Sprite* element = Sprite::create("tlo_trawa.png");
    element->setTag(4);
    d->gameLayer->addChild(element, 100);
    element->runAction(MoveBy::create(30, Vec2(300, 0)));
    Sprite* other = Sprite::create("tlo_trawa.png");
    other->setTag(1);
    d->gameLayer->addChild(other, 100);
    other->runAction(MoveBy::create(30, Vec2(300, 0)));

    drive(1.0);
    brakeToStand();
    const double stoppedAt = now();
    const int64_t stopWall = wall_->seconds();
    EXPECT_EQ(d->motion.stopTime(), stopWall);
    ASSERT_TRUE(strip);
    const float stripY = strip->getPositionY(), roadY = d->motion.roadSprite()->getPositionY(), elementX = element->getPositionX();
    const float otherX = other->getPositionX();
    const int strips = laneStripsOnRoad();
    const float initialY = d->motion.firstRoadStrip()->getPositionY();
    ASSERT_GT(initialY, 0) << "the first strip is still on its way down";

    drive(5.0);
    EXPECT_FLOAT_EQ(strip->getPositionY(), stripY);
    EXPECT_FLOAT_EQ(d->motion.roadSprite()->getPositionY(), roadY) << "the bob stands still too";
    EXPECT_FLOAT_EQ(element->getPositionX(), elementX);
    EXPECT_GT(other->getPositionX(), otherX) << "only the world stops";
    EXPECT_EQ(laneStripsOnRoad(), strips) << "no strip is launched while the car stands";
    EXPECT_FLOAT_EQ(d->motion.firstRoadStrip()->getPositionY(), initialY);

    pressGas();
    lift();
    EXPECT_EQ(d->motion.stopDuration(), wall_->seconds() - stopWall);
    EXPECT_GE(d->motion.stopDuration(), 4);
    const double restarted = now();
    until([&] { return !strip; }, 10);
    // It keeps the time it had left when the car stopped.
    EXPECT_NEAR(now() - launched, travel + (restarted - stoppedAt), 3 * kFrame);
    EXPECT_GT(element->getPositionX(), elementX);
}

TEST_F(DriveMotionTest, OnlyTheLastStopCounts) {
    startEngine();
    pressGas();
    lift();
    drive(1);
    brakeToStand();
    int64_t stopped = wall_->seconds();
    drive(3);
    pressGas();
    lift();
    EXPECT_EQ(d->motion.stopDuration(), wall_->seconds() - stopped);
    drive(1);
    brakeToStand();
    stopped = wall_->seconds();
    drive(7);
    pressGas();
    lift();
    EXPECT_EQ(d->motion.stopDuration(), wall_->seconds() - stopped);
    EXPECT_GE(d->motion.stopDuration(), 6);
}

TEST_F(DriveMotionTest, ImmediateStopZeroesSpeedAndNeedlesAtOnceAndPausesTheWorld) {
    startEngine();
    pressGas();
    drive(1.0);
    lift();
    ASSERT_GT(d->motion.speed(), 0);
    d->motion.stopCarImmediately();
    EXPECT_EQ(d->motion.speed(), 0);
    EXPECT_FALSE(d->motion.moving());
    EXPECT_FLOAT_EQ(d->cockpit.leftGaugeNeedle->getRotation(), 0);
    EXPECT_FLOAT_EQ(d->cockpit.rightGaugeNeedle->getRotation(), 0);
    EXPECT_FALSE(d->isScheduled("emittRoadStrip"));
    const int64_t stopTime = d->motion.stopTime();
    const float roadY = d->motion.roadSprite()->getPositionY();
    drive(2);
    EXPECT_FLOAT_EQ(d->motion.roadSprite()->getPositionY(), roadY);
    EXPECT_FLOAT_EQ(d->cockpit.leftGaugeNeedle->getRotation(), 0);
    // Standing already: nothing happens.
    d->motion.stopCarImmediately();
    EXPECT_EQ(d->motion.stopTime(), stopTime);
}

TEST_F(DriveMotionTest, ABlockedRideRefusesGasAndStripsButStillBrakes) {
    startEngine();
    pressGas();
    drive(1.0);
    // The ride blocks under a gas still held: its steps add nothing more.
    d->motion.blockRide();
    const int speed = d->motion.speed();
    EXPECT_TRUE(d->motion.rideBlocked());
    EXPECT_EQ(d->motion.lastStrip(), nullptr);
    ASSERT_EQ(d->heldObject, d->cockpit.gasPedal);
    d->motion.velocityUpDown(0);
    drive(1.0);
    lift();
    // The pedal answers while blocked, its picture and its sound, and the car stays.
    clearEvents();
    pressGas();
    EXPECT_FALSE(events("effect.play", "car_pedal.mp3").empty());
    EXPECT_LT(d->cockpit.gasPedal->getScaleY(), 1.0f);
    EXPECT_EQ(d->heldObject, d->cockpit.gasPedal);
    drive(1.0);
    lift();
    EXPECT_EQ(d->motion.speed(), speed);
    // No lane strips are launched.
    std::vector<Sprite*> launched;
    for (int i = 0; i < 120; ++i) {
        drive(kFrame);
        if (d->motion.lastStrip()) launched.push_back(d->motion.lastStrip());
    }
    EXPECT_TRUE(launched.empty());
    // The brake still works and stops the car at 0.
    brakeToStand();
    EXPECT_EQ(d->motion.speed(), 0);
    // Unblocked, the pedal nobody presses pulses gently until pressed; then the gas works again.
    d->motion.unblockRide();
    Sprite* gas = d->cockpit.gasPedal;
    float biggest = 0;
    for (int i = 0; i < 60; ++i) {
        drive(kFrame);
        biggest = std::max(biggest, gas->getScaleX());
    }
    EXPECT_GT(biggest, 1.02f);
    EXPECT_LT(biggest, 1.1f);
    pressGas();
    EXPECT_EQ(gas->getNumberOfRunningActions() > 0 && gas->getScaleX() != 1.0f, false) << "the pulse ends at the press";
    EXPECT_EQ(d->motion.speed(), 8);
    EXPECT_TRUE(d->motion.moving());
    lift();
    drive(1.0);
    EXPECT_FLOAT_EQ(gas->getScaleX(), 1.0f);
}

// Held through the wait, the gas drives on as soon as the way is free, with no pulse.
TEST_F(DriveMotionTest, AGasHeldThroughABlockDrivesOnOnceTheWayIsFree) {
    startEngine();
    d->motion.blockRide();
    pressGas();
    drive(1.0);
    EXPECT_EQ(d->motion.speed(), 0);
    d->motion.unblockRide();
    drive(1.0);
    EXPECT_GT(d->motion.speed(), 0);
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleX(), 1.0f);
    lift();
}

TEST_F(DriveMotionTest, TheBobStartsOnceAndGoesOnAfterAStop) {
    const float roadY = d->motion.roadSprite()->getPositionY(), grassY = d->motion.leftGrassSprite()->getPositionY();
    startEngine();
    EXPECT_FALSE(d->motion.roadBobbing());
    pressGas();
    lift();
    EXPECT_TRUE(d->motion.roadBobbing());
    drive(8);
    EXPECT_NEAR(d->motion.roadSprite()->getPositionY(), roadY - 5, 0.05f);
    EXPECT_NEAR(d->motion.leftGrassSprite()->getPositionY(), grassY - 5, 0.05f);
    drive(5);
    EXPECT_NEAR(d->motion.roadSprite()->getPositionY(), roadY, 0.05f);
    brakeToStand();
    pressGas();
    lift();
    // A restart resumes the bob; a second one would carry the road twice as deep.
    float lowest = roadY, highest = roadY;
    for (int i = 0; i < 60 * 26; ++i) {
        drive(kFrame);
        lowest = std::min(lowest, d->motion.roadSprite()->getPositionY());
        highest = std::max(highest, d->motion.roadSprite()->getPositionY());
    }
    EXPECT_NEAR(lowest, roadY - 5, 0.05f);
    EXPECT_NEAR(highest, roadY, 0.05f);
}

TEST_F(DriveMotionTest, LettingTheBrakeGoAsTheSpeedReachesZeroStillStopsTheWorld) {
    startEngine();
    pressGas();
    lift();
    ASSERT_EQ(d->motion.speed(), 8);
    pressBrake();
    until([&] { return d->motion.speed() == 0; }, 1);
    ASSERT_TRUE(d->motion.moving());
    lift();
    EXPECT_FALSE(d->motion.moving());
    const float roadY = d->motion.roadSprite()->getPositionY();
    drive(2);
    EXPECT_FLOAT_EQ(d->motion.roadSprite()->getPositionY(), roadY);
}

}  // namespace
