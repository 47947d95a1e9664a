// The car wash's car cycle through real touches on the virtual clock: the drive in, the dirt
// layers, the clean car's sparkle and idle departure, the next car and its colour, touches
// while the car drives, the clouds, the exits, a wall clock set back, and no assets at all.
#include <algorithm>

#include "CarWashHarness.h"
#include "scenes/carwash/carwash_constants.h"
#include "engine/core/Files.h"

using namespace engine;

namespace {
// The colour the first car must wear. It is not among the eight of the table further down, so a
// car painted from that table cannot pass for the first one.
const Color3B kFirstCar(227, 70, 75);
}

// Each test opens the scene itself with startWash, so it can choose the side the car comes from or
// look at the car while it is still driving.
class CarWashCycleTest : public CarWashHarness {
protected:
    // Soaps and washes the standing car until it sparkles.
    void cleanTheCar() {
        // Soap has to come first: the mud layer is erased only while there is foam on the car, so
        // a washing run alone would never end in a sparkle.
        soapRun();
        washRun();
    }
};

TEST_F(CarWashCycleTest, TheFirstCarDrivesInForTwoSecondsAndItsDirtBecomesLayersAtTwoPointOne) {
    CarWashScene* s = startWash();
    EXPECT_EQ(played("garage2_enter_car.mp3"), 1u);
    EXPECT_GT(s->carLayer->getPositionX(), GameLayerPositionX) << "it comes from the right";
    EXPECT_TRUE(s->bottomDirtSprite->isVisible());
    EXPECT_TRUE(s->leftWheelDirt->isVisible());
    // Samples at 1.95, 2.05 and 2.15 s bracket the stop at 2 s and the layers at 2.1 s, each to
    // within 0.05 s.
    play(1.95);
    EXPECT_TRUE(carMoving());
    play(0.1);
    EXPECT_FALSE(carMoving());
    EXPECT_EQ(s->carLayer->getPosition(), Vec2(GameLayerPositionX, GameLayerPositionY));
    // Two full turns, negative because the car rolls to the left; the car from the left must show
    // +720.
    EXPECT_FLOAT_EQ(s->leftWheel->getRotation(), -720);
    EXPECT_EQ(s->bottomDirtLayer, nullptr) << "the layers come 0.1 s after the stop";
    play(0.1);
    ASSERT_NE(s->bottomDirtLayer, nullptr);
    ASSERT_NE(s->wholeDirtLayer, nullptr);
    EXPECT_EQ(s->oilDirtLayer, nullptr);
    EXPECT_FALSE(s->bottomDirtSprite->isVisible()) << "the sprites gave their dirt to the layers";
    EXPECT_FALSE(s->leftWheelDirt->isVisible());
    EXPECT_EQ(gone(s->bottomDirtLayer), 0);
    EXPECT_EQ(s->carBody->getColor(), kFirstCar);
}

TEST_F(CarWashCycleTest, ACarFromTheLeftTurnsItsWheelsTheOtherWay) {
    CarWashScene* s = startWash(false);
    EXPECT_LT(s->carLayer->getPositionX(), 0);
    play(kArrival);
    EXPECT_FLOAT_EQ(s->rightWheel->getRotation(), 720);
}

TEST_F(CarWashCycleTest, ACleanCarSparklesWaitsTenIdleSecondsStrictlyThenTheNextCarComesInANewColour) {
    CarWashScene* s = startWash();
    play(kArrival);
    cleanTheCar();
    ASSERT_EQ(played("garage2_blink.mp3"), 1u);
    EXPECT_EQ(s->carsWashed, 1);
    EXPECT_TRUE(s->carSparkle->isVisible());
    EXPECT_EQ(played("shaker high.mp3"), 1u);
    // The party: sparkles pop all over the car, the body hops on its wheels and toots.
    auto burst = [&] {
        // Stars that were removed and stars that were only hidden both count as gone.
        std::vector<Node*> stars;
        for (Node* n : s->carLayer->getChildren())
            if (n->getName() == "clean_sparkle" && n->isVisible()) stars.push_back(n);
        return stars;
    };
    const Rect car = s->carBody->getBoundingBox();
    // The rest height comes from the constant, not from the body, which may already be hopping
    // when washRun returns.
    const float restY = carwash::kCarPos.y, wheelY = s->leftWheel->getPositionY();
    // The checks below are timed from the blink, not from the end of washRun. If 0.2 s have
    // already passed, play(0.3 - 0.2) advances only 0.1 s.
    const double cleanAt = timeOf(events("effect.play", "garage2_blink.mp3").back());
    play(0.3 - (now() - cleanAt));
    EXPECT_GT(s->carBody->getPositionY(), restY + 10) << "the body is up";
    EXPECT_EQ(s->carDetails->getPositionY(), s->carBody->getPositionY()) << "its details with it";
    EXPECT_EQ(s->leftWheel->getPositionY(), wheelY) << "the wheels stay on the floor";
    play(1.2 - (now() - cleanAt));
    EXPECT_EQ(played("garage2_horn.mp3"), 1u) << "a toot at the top of the hop";
    const std::vector<Node*> stars = burst();
    ASSERT_GE(stars.size(), 8u) << "a burst, not one star";
    // The limits start beyond any position on the screen, so the first star replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (Node* n : stars) {
        x0 = std::min(x0, n->getPositionX()), x1 = std::max(x1, n->getPositionX());
        y0 = std::min(y0, n->getPositionY()), y1 = std::max(y1, n->getPositionY());
    }
    EXPECT_GT(x1 - x0, 0.8f * car.size.width) << "over the whole car";
    EXPECT_GT(y1 - y0, 0.6f * car.size.height);
    EXPECT_FLOAT_EQ(s->carBody->getPositionY(), restY) << "back at rest after two hops";
    EXPECT_EQ(played("shaker high.mp3"), 2u) << "the oil can wiggles twice";
    play(1.7 - (now() - cleanAt));
    EXPECT_FALSE(s->carSparkle->isVisible()) << "the sparkle ends after its 1.6 s";
    play(1.3);
    EXPECT_TRUE(burst().empty()) << "each star goes after its frames";

    // The last touch was the washer button: the wait counts from its wall-clock second.
    const int64_t lastTouch = s->lastTouchTime;
    // Both times are whole seconds, so the wait ends when the difference reaches 11. For a touch
    // in second 100 the car stays through second 110 and may leave once the clock reads 111, which
    // is 10 to 11 real seconds after the touch.
    while (wallNow() - lastTouch <= 10) {
        ASSERT_FALSE(carMoving()) << "up to 10 idle seconds the car waits";
        play(1.0 / 60);
    }
    play(0.1);
    ASSERT_TRUE(carMoving()) << "more than 10 idle seconds: it leaves within the 0.1 s check";
    EXPECT_EQ(played("garage2_horn.mp3"), 2u) << "a toot at the party, another as it leaves";
    EXPECT_EQ(played("garage2_enter_car.mp3"), 2u);
    // The same sound marks arrivals and departures: play 1 was the first car coming in, play 2 is
    // it leaving, play 3 will be the next car. The checks below count from play 2.
    const double leftAt = timeOf(events("effect.play", "garage2_enter_car.mp3").back());
    EXPECT_FALSE(s->bottomDirtLayer->isVisible()) << "the layers hide as the car leaves";
    auto sinceLeft = [&] { return now() - leftAt; };

    // The next car's colour (k = 5) and side (from the left) are drawn when it comes in.
    random_->push({5, QueuedRandom::fraction(0.9)});
    // 2.05 and 2.15 s bracket the removal of the layers at 2.1 s; until then they exist but are
    // hidden.
    play(2.05 - sinceLeft());
    EXPECT_EQ(s->carLayer->getPosition(), Vec2(-screenSize.width, GameLayerPositionY));
    EXPECT_NE(s->bottomDirtLayer, nullptr);
    play(2.15 - sinceLeft());
    EXPECT_EQ(s->bottomDirtLayer, nullptr) << "the layers go 2.1 s after the departure begins";
    play(3.15 - sinceLeft());
    ASSERT_EQ(played("garage2_enter_car.mp3"), 3u);
    EXPECT_NEAR(timeOf(events("effect.play", "garage2_enter_car.mp3").back()) - leftAt, 3.1, 0.02);
    // The pushed 5 gives 5 & 7 = 5, the sixth colour of the table.
    EXPECT_EQ(s->carBody->getColor(), Color3B(239, 227, 80));
    EXPECT_TRUE(s->wholeDirtSprite->isVisible()) << "the next car comes in dirty";
    play(kArrival);
    EXPECT_NE(s->bottomDirtLayer, nullptr);
    EXPECT_EQ(gone(s->bottomDirtLayer), 0);
}

TEST_F(CarWashCycleTest, TwoBlinksCloseTogetherLeaveTheOilCanUprightAtRest) {
    // A car found clean twice within a shake (the machine's run and a wiper's release) makes
    // two wiggles overlap; the can must still come to rest standing straight.
    CarWashScene* s = startWash();
    play(kArrival);
    s->animateCarBlink();
    play(0.2);
    // The second blink starts 0.2 s into the first wiggle, so it begins with the can already
    // tilted.
    s->animateCarBlink();
    play(3);
    // Without this check an angle of 0 could be a wiggle caught as it passes through the upright.
    EXPECT_EQ(s->oilCan->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(s->oilCan->getRotation(), 0);
}

TEST_F(CarWashCycleTest, EveryLaterCarTakesItsColourFromTheTableOfEight) {
    CarWashScene* s = startWash();
    // With one car counted as washed, the colour comes from the table instead of being the first
    // car's fixed one.
    s->carsWashed = 1;
    const Color3B table[8] = {{151, 82, 153}, {43, 137, 134}, {60, 175, 137}, {96, 191, 76},
                              {200, 224, 99}, {239, 227, 80}, {255, 133, 90}, {255, 110, 110}};
    for (uint32_t k = 0; k < 16; ++k) {
        // The product repeats k in all four bytes, and the low three bits choose the entry: k = 9
        // gives 0x09090909, and & 7 gives entry 1. Sixteen values go through the table twice.
        random_->push({k * 0x01010101u});
        s->setRandomCarColor();
        EXPECT_EQ(s->carBody->getColor(), table[k & 7]) << "k = " << k;
    }
}

TEST_F(CarWashCycleTest, TouchesWhileTheCarDrivesAreIgnoredButTheHomeButtonAnswers) {
    CarWashScene* s = startWash();
    play(0.5);
    tapSoap();
    tapNode(s->carBody);
    // Tag 1 is an idle button, tag 2 one whose run is going on.
    EXPECT_EQ(s->soapButton->getTag(), 1);
    EXPECT_EQ(played("garage2_car_squeak.mp3"), 0u);
    EXPECT_EQ(currentSceneName(), "CarWashScene");
    EXPECT_EQ(s->lastTouchTime, 0) << "a touch while driving is not a touch on the car";
    play(kArrival);
    tapSoap();
    EXPECT_EQ(s->soapButton->getTag(), 2) << "standing, the car takes touches again";

    // The next car drives in: the home button answers all the same.
    s = startWash();
    play(0.5);
    tapNode(s->homeButton);
    EXPECT_EQ(played("common_menu_click.mp3"), 1u);
    play(1.5);
    EXPECT_EQ(currentSceneName(), "MainScene");
}

TEST_F(CarWashCycleTest, ACleanCarStaysWhileARunGoesOnAndUntilItIsFoundCleanAgain) {
    startWash();
    play(kArrival);
    cleanTheCar();
    play(2);
    soapRun();                       // pressed during the idle wait: the wait stops
    // With the soaping run this is well over 10 s since the last tap, so a wait that was still
    // counting would have sent the car off.
    play(10);
    EXPECT_FALSE(carMoving()) << "after a soaping run the car waits to be washed again";
    washRun();
    EXPECT_EQ(played("garage2_blink.mp3"), 2u);
    // The washing run has already used about 6 s since its tap, so 5 more pass the limit.
    play(5);
    EXPECT_TRUE(carMoving()) << "found clean again, it leaves 10 s after the washer's tap";
}

TEST_F(CarWashCycleTest, AWallClockSetBackDoesNotKeepTheCleanCarInTheBay) {
    startWash();
    play(kArrival);
    cleanTheCar();
    // The stored touch now lies an hour ahead of the clock, so a plain difference would stay
    // negative for an hour.
    jumpWall(-3600);
    // Covers the 11 s that whole-second counting can take, plus the 0.1 s check.
    play(11.5);
    EXPECT_TRUE(carMoving()) << "the wait counts from the new time, not an hour";
    EXPECT_EQ(played("garage2_horn.mp3"), 2u) << "the party's toot and the departure's";
}

TEST_F(CarWashCycleTest, EachCloudCrossesAtItsOwnPaceAndRestartsWithItsScale) {
    CarWashScene* s = startWash();
    const double durations[4] = {17, 10, 19, 12};
    std::array<float, 4> scales{};
    // -1 means not restarted yet; a cloud that never restarts keeps it and fails the last check.
    std::array<double, 4> restartedAt{-1, -1, -1, -1};
    for (size_t i = 0; i < 4; ++i) {
        scales[i] = s->clouds[i]->getScale();
        EXPECT_GE(scales[i], 0.5f);
        EXPECT_LT(scales[i], 1.0f);
    }
    const double start = now();
    std::array<float, 4> lastX{};
    for (size_t i = 0; i < 4; ++i) lastX[i] = s->clouds[i]->getPositionX();
    // 20 s outlasts the slowest cloud, which takes 19.
    while (now() - start < 20) {
        play(1.0 / 60);
        for (size_t i = 0; i < 4; ++i) {
            const float x = s->clouds[i]->getPositionX();
            // Clouds move to the right, so a smaller x means a restart. Only the first one is
            // recorded, since the 10 s cloud may come round again near the end.
            if (x < lastX[i] && restartedAt[i] < 0) {
                restartedAt[i] = now() - start;
                EXPECT_NEAR(x, s->cloudStartPoints[i].x, 3) << "cloud " << i;
                EXPECT_FLOAT_EQ(s->clouds[i]->getPositionY(), s->cloudStartPoints[i].y);
                EXPECT_FLOAT_EQ(s->clouds[i]->getScale(), scales[i]);
            }
            lastX[i] = x;
        }
    }
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(restartedAt[i], durations[i], 0.05) << "cloud " << i;
}

TEST_F(CarWashCycleTest, HomeClicksLocksAndLeavesBackKeyLeavesWithoutAClickBothStopEveryEffect) {
    struct Case {
        bool home;
        size_t clicks;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        // The framework sets up once per test, so the second case needs its own teardown and setup
        // to start with a fresh scene and event log.
        GameHarness::TearDown();
        SetUp();
        CarWashScene* s = startWash();
        play(kArrival);
        tapSoap();
        play(2);
        // Drops the events of the arrival and the tap, so the counts below belong to the exit
        // alone.
        clearEvents();
        if (c.home) {
            // Only the press is sent: the lock, the click and the stopping of effects must not
            // wait for the lift.
            down(centreOf(s->homeButton));
            EXPECT_EQ(events("input", "false").size(), 1u) << "the home button locks input";
        } else {
            keyBack();
        }
        EXPECT_EQ(events("effect.stop_all").size(), 1u);
        EXPECT_EQ(played("common_menu_click.mp3"), c.clicks);
        EXPECT_EQ(s->nextLevel, -1);
        play(1.0);
        EXPECT_EQ(currentSceneName(), "MainScene");
        EXPECT_EQ(played("garage2_washer_out.mp3"), 0u) << "the run stops with the scene";
        keyBack();
        play(0.5);
        EXPECT_EQ(currentSceneName(), "MainScene");
    }
}

TEST_F(CarWashCycleTest, WithoutAnyPictureTheSceneStillCyclesTakesTouchesAndLeaves) {
    // Must come before startWash, so that the scene is built without its pictures.
    useEmptyAssets();
    CarWashScene* s = startWash();
    ASSERT_NE(s, nullptr);
    play(kArrival);
    touchAllOver();
    soapRun();
    washRun();
    // Long enough for an idle wait and a change of cars, should the scene get that far.
    play(15);
    keyBack();
    play(1);
    EXPECT_EQ(currentSceneName(), "MainScene");
}
