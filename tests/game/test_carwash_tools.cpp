// The car wash's hand tools through real touches on the virtual clock: taking a tool and its
// flight home, wet and dry rubbing with the foam's throttle and its reuse past 120 puffs, the
// bucket's dip with its drops and its five seconds of recovery, the wiper's erasing, sound and
// clean check, the oil can's tilt, throw and splash, and touches that end a hold any other way.
#include <cmath>
#include <set>

#include "CarWashHarness.h"
#include "scenes/common/SceneTable.h"

using namespace engine;

class CarWashToolsTest : public CarWashHarness {
protected:
    void SetUp() override {
        CarWashHarness::SetUp();
        startWithCarIn();
    }
    // A point on the car's body, and one on the bare wall above it (neither car nor bucket).
    Vec2 onCar() const { return centreOf(scene_->carHitAreas[0]); }
    static Vec2 onWall() { return Vec2(560, 610); }
    // The finger goes down on the tool, moves, lifts; each followed by a frame (the wall clock
    // keeping pace).
    void step() { play(1.0 / 60); }
    void take(Node* tool) {
        at_ = centreOf(tool);
        down(at_);
        step();
    }
    void to(const Vec2& p) {
        at_ = p;
        move(p);
        step();
    }
    // The same in moves of at most 5 units (no flick).
    void walk(const Vec2& p) {
        const Vec2 from = at_;
        const int n = static_cast<int>(std::ceil(from.distance(p) / 5)) + 1;
        for (int i = 1; i <= n; ++i) to(from + (p - from) * (static_cast<float>(i) / n));
    }
    void lift() {
        up(at_);
        step();
    }
    // Seconds since the oil splashed (the touch lock).
    // Seconds since the oil last splashed, or -1: its sound comes at the splash's first step,
    // a frame after the spill.
    double sinceSpill() const {
        auto lines = events("effect.play", "garage2_oil_spill.mp3");
        return lines.empty() ? -1 : now() - timeOf(lines.back()) + kFrame;
    }
    void dipHeld() { to(centreOf(scene_->bucket)); }
    // A move over the car every frame for s seconds, to and fro.
    void rub(double s) {
        const int n = static_cast<int>(s * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            at_ = onCar() + Vec2(i % 2 ? 20.0f : -20.0f, 0);
            move(at_);
            step();
        }
    }
    void wetSponge() {
        take(scene_->sponge);
        dipHeld();
        play(1.1);
    }
    // The held wiper swept over the whole car (or the rows from y0 to y1) in rows, a frame
    // after every move.
    void sweep(float y0 = 60, float y1 = 620) {
        for (float y = y0; y <= y1; y += 20) {
            for (float x = 180; x <= 1160; x += 15) to(Vec2(x, y));
        }
    }
    // The held oil can moved by dx units in one event.
    void flick(float dx) { to(at_ + Vec2(dx, 0)); }
    // A car found clean by the sponge and the wiper.
    void cleanByHand() {
        wetSponge();
        rub(0.2);
        lift();
        play(kFlightTime + 0.1);
        take(scene_->wiper);
        sweep();
        lift();
    }
    size_t puffsShown() const {
        size_t n = 0;
        for (Node* c : scene_->getChildren()) n += c->getImageName().find("mycie_piana") != std::string::npos;
        return n;
    }
    std::vector<Sprite*> drops() const {
        std::vector<Sprite*> out;
        for (Node* c : scene_->bucket->getChildren())
            if (c->getImageName() == "garaz2_kropla.png") out.push_back(static_cast<Sprite*>(c));
        return out;
    }
    static constexpr double kFlightTime = 0.7;

    Vec2 at_;
};

TEST_F(CarWashToolsTest, EachToolIsTakenInItsOrderFollowsTheFingerAndFliesHomeUnchanged) {
    CarWashScene* s = scene_;
    struct Case {
        Sprite* tool;
        const char* name;
        float turnOnTheWay;  // degrees it has turned half way home
    };
    for (const Case& c : {Case{s->sponge, "sp_tool_punch", 180}, Case{s->towel, "sp_tool_towel", 180},
                          Case{s->wiper, "sp_tool_wiper", 0}, Case{s->oilCan, "sp_tool_oil", 180}}) {
        const Vec2 home = c.tool->getPosition();
        take(c.tool);
        ASSERT_EQ(s->liveHeldTool(), c.tool) << c.name;
        EXPECT_EQ(c.tool->getName(), c.name);
        EXPECT_EQ(c.tool->getLocalZOrder(), 10);
        // Small steps, because one long jump would throw the oil can, the last tool in the list.
        walk(onWall());
        EXPECT_LT(c.tool->getPosition().distance(onWall()), 0.01f) << c.name << " follows the finger";
        lift();
        EXPECT_EQ(s->liveHeldTool(), nullptr);
        EXPECT_EQ(c.tool->getName(), "");
        // The tool is one frame into its flight and the finger comes down right on it, so only the
        // flight can be the reason it isn't taken.
        take(c.tool);
        EXPECT_EQ(s->liveHeldTool(), nullptr) << c.name << " is not takeable on its way home";
        lift();
        // The lift, the try to take it and the second lift have used three frames, so this ends
        // about 0.4 s into the 0.7 s flight. That is why the angle below is allowed to be 45
        // degrees off.
        play(kFlightTime * 0.5);
        EXPECT_NE(c.tool->getPosition(), home);
        if (c.turnOnTheWay > 0) {
            EXPECT_NEAR(c.tool->getRotation(), c.turnOnTheWay, 45) << c.name << " spins on its way";
        }
        play(kFlightTime * 0.5 + 0.05);
        EXPECT_LT(c.tool->getPosition().distance(home), 0.01f) << c.name;
        EXPECT_FLOAT_EQ(c.tool->getScale(), 1);
        EXPECT_FLOAT_EQ(c.tool->getRotation(), 0) << c.name << " rests upright, its angle not growing";
        EXPECT_EQ(c.tool->getLocalZOrder(), 0);
    }
    EXPECT_EQ(s->towel->getImageName(), "garaz2_scierka_wiszaca.png") << "the towel hangs up again";
    EXPECT_FLOAT_EQ(s->oilCanHandle->getRotation(), 0) << "the handle stays up until the can is thrown";
}

TEST_F(CarWashToolsTest, TheTowelIsGrabbedWithItsSoundAndPictureRightUnderTheFinger) {
    CarWashScene* s = scene_;
    take(s->towel);
    EXPECT_EQ(played("garage2_cloth_bubble.mp3"), 1u);
    EXPECT_EQ(s->towel->getImageName(), "garaz2_scierka_chwycona.png");
    EXPECT_EQ(s->towel->getPosition(), at_);
    lift();
    EXPECT_EQ(s->towel->getImageName(), "garaz2_scierka_chwycona.png") << "held picture during the flight";
    play(kFlightTime + 0.05);
    EXPECT_EQ(s->towel->getImageName(), "garaz2_scierka_wiszaca.png");
}

TEST_F(CarWashToolsTest, NoToolIsTakenWhileAMachineRuns) {
    CarWashScene* s = scene_;
    tapSoap();
    // Four tries of two frames each take about 0.13 s, well within the run of about six seconds.
    for (Sprite* tool : {s->sponge, s->towel, s->wiper, s->oilCan}) {
        take(tool);
        EXPECT_EQ(s->liveHeldTool(), nullptr);
        lift();
    }
    play(kRunTime);
    take(s->sponge);
    EXPECT_EQ(s->liveHeldTool(), s->sponge) << "free again once the run is over";
}

TEST_F(CarWashToolsTest, ADrySpongeSplashesTheBucketInsteadOfFoamingOnEveryMoveButOneFrame) {
    CarWashScene* s = scene_;
    take(s->sponge);
    to(onCar());
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 1u);
    // Counted after the first splash alone, before later ones add their own drops.
    EXPECT_EQ(drops().size(), 10u) << "ten drops a splash";
    rub(0.5);
    EXPECT_EQ(s->bubbleCount, 0) << "no foam from a dry sponge";
    // One splash from the move onto the car and 30 from rub(0.5). Those moves are a frame apart,
    // nearly 17 ms, so none falls under the 3 ms limit.
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 31u) << "a splash for every move";
    EXPECT_FLOAT_EQ(s->bucketWater->getPercentage(), 100) << "a splash does not lower the water";
    EXPECT_FLOAT_EQ(s->puddle->getScale(), 0) << "nor make a puddle";
    // Two moves in the same frame: the second comes within 3 ms.
    clearEvents();
    move(onCar());
    move(onCar() + Vec2(30, 0));
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 1u);
}

TEST_F(CarWashToolsTest, AWetSpongeFoamsTheCarWithItsSoundAtMostEveryHundredMilliseconds) {
    CarWashScene* s = scene_;
    wetSponge();
    EXPECT_FLOAT_EQ(s->sponge->getScale(), 1.3f);
    clearEvents();
    const double t0 = now();
    rub(1.0);
    auto sounds = events("effect.play", "garage2_sponge_bubble.mp3");
    // A puff on the first move, then on the first frame more than 100 ms later (the 6th or
    // 7th, as the milliseconds fall).
    ASSERT_GE(sounds.size(), 9u);
    // Sixty moves hold 10 puffs when one comes every 6th frame and 9 when one comes every 7th.
    ASSERT_LE(sounds.size(), 10u);
    EXPECT_NEAR(timeOf(sounds[0]) - t0, 0, 0.02);
    for (size_t i = 1; i < sounds.size(); ++i) {
        // The lower bound sits just under 100 ms to leave room for rounding in the logged times;
        // the upper one allows 7 frames, about 117 ms.
        EXPECT_GT(timeOf(sounds[i]) - timeOf(sounds[i - 1]), 0.0995);
        EXPECT_LT(timeOf(sounds[i]) - timeOf(sounds[i - 1]), 0.12);
    }
    EXPECT_EQ(s->bubbleCount, static_cast<int>(sounds.size()));
    EXPECT_EQ(puffsShown(), sounds.size());
    const int foam = s->bubbleCount;
    for (Sprite* puff : s->bubbles)
        EXPECT_NEAR(std::abs(puff->getPositionX() - onCar().x), 20, 0.01) << "each puff comes where the sponge was";
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 0u) << "a wet sponge does not splash";
    lift();
    play(kFlightTime + 0.05);
    // Taken again without a dip, so the rub below is done with a dry sponge.
    take(s->sponge);
    rub(0.5);
    EXPECT_EQ(s->bubbleCount, foam) << "the release dried it";
}

TEST_F(CarWashToolsTest, TheHundredTwentyFirstFoamActionMovesTheFirstPuff) {
    CarWashScene* s = scene_;
    wetSponge();
    while (s->bubbleCount < 120) rub(1.0 / 60);
    ASSERT_EQ(s->bubbles.size(), 120u);
    Sprite* first = s->bubbles[0];
    const Vec2 firstAt = first->getPosition();
    // Lets the 100 ms throttle run out, so that the next single move is sure to foam. The wait
    // before the 122nd action does the same.
    play(0.2);
    clearEvents();
    // Well away from where rub() laid the puffs, so a moved puff can't be mistaken for one that
    // stayed.
    to(onCar() + Vec2(200, 40));
    EXPECT_EQ(s->bubbleCount, 121);
    EXPECT_EQ(s->bubbles.size(), 120u) << "no new puff";
    EXPECT_EQ(puffsShown(), 120u);
    EXPECT_NE(first->getPosition(), firstAt);
    EXPECT_EQ(first->getPosition(), s->sponge->getPosition()) << "puff 1 moved to the sponge";
    EXPECT_EQ(played("bubbleSound1.mp3") + played("bubbleSound2.mp3"), 1u);
    EXPECT_EQ(played("garage2_sponge_bubble.mp3"), 0u);
    play(0.2);
    to(onCar());
    EXPECT_EQ(s->bubbles[1]->getPosition(), s->sponge->getPosition()) << "the 122nd moves puff 2";
}

TEST_F(CarWashToolsTest, ADipWetsTheToolLowersTheWaterAndTenDropsLandOnTheBucketsBottomLine) {
    CarWashScene* s = scene_;
    // Each drop draws its side, then its reach: five left, five right, reaching up to nearly 2.
    const double sides[10] = {0.1, 0.6, 0.49, 0.5, 0.0, 0.99, 0.3, 0.7, 0.2, 0.8};
    const double reach[10] = {0.0, 0.999, 0.5, 0.25, 0.999, 0.1, 0.75, 0.6, 0.4, 0.9};
    // The numbers go in by pairs, side then reach, in the order the drops draw them. 0.49 and 0.5
    // test the split between left and right: 0.5 already counts as right.
    for (int i = 0; i < 10; ++i) random_->push({QueuedRandom::fraction(sides[i]), QueuedRandom::fraction(reach[i])});
    take(s->sponge);
    dipHeld();
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 1u);
    std::vector<Sprite*> flying = drops();
    ASSERT_EQ(flying.size(), 10u);
    for (Sprite* d : flying) {
        // A drop leaves its parent after 0.5 s. The extra reference keeps it alive, so its final
        // place can still be read, until the release below.
        d->retain();
        EXPECT_EQ(d->getLocalZOrder(), -2) << "behind the bucket";
    }
    play(0.55);
    for (int i = 0; i < 10; ++i) {
        Sprite* d = flying[i];
        const float side = sides[i] < 0.5 ? -1.0f : 1.0f;
        EXPECT_EQ(d->getParent(), nullptr) << "drop " << i << " is gone after 0.5 s";
        EXPECT_NEAR(d->getPositionY(), 0, 1e-3) << "drop " << i;
        // The drop lands 120 units times its reach to its side. Drop 1 draws 0.6 and 0.999, so it
        // goes right and ends at 119.88; drop 0 has no reach and ends at 0.
        EXPECT_NEAR(d->getPositionX(), side * 120 * reach[i], 1e-2) << "drop " << i;
        EXPECT_NEAR(d->getRotation(), -90 + side * 120, 1e-3);
        d->release();
    }
    // Together with the 0.55 s above this passes the 1 s mark; the next two waits pass 2 s and 5
    // s, where the puddle and the water reach their next state.
    play(0.5);
    EXPECT_FLOAT_EQ(s->sponge->getScale(), 1.3f);
    EXPECT_NEAR(s->bucketWater->getPercentage(), 20, 1e-3) << "the water drops to 20 % in 1 s";
    play(1.0);
    EXPECT_NEAR(s->puddle->getScale(), 1, 1e-3) << "the puddle has grown after 2 s";
    play(3.0);
    EXPECT_NEAR(s->bucketWater->getPercentage(), 100, 1e-3) << "refilled at 5 s";
    EXPECT_NEAR(s->puddle->getScale(), 0, 1e-3) << "and dry";
}

TEST_F(CarWashToolsTest, TheBucketRefusesADipForTheFiveSecondsOfItsRecovery) {
    CarWashScene* s = scene_;
    take(s->sponge);
    dipHeld();
    const double t0 = now();
    lift();
    play(kFlightTime + 0.05);
    // Another tool than the one that dipped, which shows that the recovery belongs to the bucket
    // and not to the sponge.
    take(s->towel);
    for (double at : {1.0, 3.0, 4.5, 4.9}) {
        // Waits only for what is left until the given time after the dip, since the flight and the
        // earlier tries have used up some of it.
        play(at - (now() - t0));
        // Takes the towel away from the bucket first, so that every try is a new entry.
        to(onWall());
        dipHeld();
        EXPECT_FLOAT_EQ(s->towel->getScale(), 1) << "refused at " << at << " s: the towel stays dry";
        EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 1u);
    }
    play(5.05 - (now() - t0));
    to(onWall());
    dipHeld();
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 2u) << "full and still again";
    play(0.1);
    EXPECT_GT(s->towel->getScale(), 1);
}

TEST_F(CarWashToolsTest, WipingWithoutFoamNeverCleansTheCarWithFoamItIsCleanOnRelease) {
    CarWashScene* s = scene_;
    const int bottomBefore = gone(s->bottomDirtLayer);
    take(s->wiper);
    play(0.3);
    EXPECT_FLOAT_EQ(s->wiper->getRotation(), 180);
    EXPECT_FLOAT_EQ(s->wiperEraser->getRotation(), 180) << "the eraser turns with it";
    sweep();
    EXPECT_GE(gone(s->wholeDirtLayer), 98) << "the dust comes off";
    EXPECT_EQ(gone(s->bottomDirtLayer), bottomBefore) << "the mud stays without foam";
    lift();
    EXPECT_EQ(played("garage2_blink.mp3"), 0u);
    play(kFlightTime + 0.05);
    EXPECT_EQ(s->wiperEraser->getPosition(), s->wiper->getPosition()) << "both twins back home";
    EXPECT_FLOAT_EQ(s->wiperEraser->getRotation(), 0);

    // One puff is enough: the mud is erasable while there is foam.
    wetSponge();
    rub(0.05);
    ASSERT_EQ(s->bubbleCount, 1);
    lift();
    play(kFlightTime + 0.05);
    take(s->wiper);
    sweep();
    EXPECT_EQ(played("garage2_blink.mp3"), 0u) << "not clean until the wiper is let go";
    EXPECT_EQ(s->bubbles[0]->getTag(), 1) << "the wiper pops the puff it passes";
    lift();
    EXPECT_EQ(played("garage2_blink.mp3"), 1u) << "clean on release";
    EXPECT_EQ(s->bubbleCount, 0);
}

// The wiper over the mud along the sills and doors only, foam on the car: the windows and the
// roof keep their dirt, so the release finds the car not clean; wiping them too does.
TEST_F(CarWashToolsTest, WipingOnlyTheLowerHalfLeavesTheCarNotCleanTheWholeCarIs) {
    CarWashScene* s = scene_;
    wetSponge();
    rub(0.2);
    lift();
    play(kFlightTime + 0.1);
    take(s->wiper);
    sweep(60, 300);
    EXPECT_GE(gone(s->bottomDirtLayer), 98) << "the mud is off";
    lift();
    EXPECT_EQ(played("garage2_blink.mp3"), 0u) << "the windows still show their dirt";
    EXPECT_GT(s->dirtLeft(), 0.1);
    play(kFlightTime + 0.1);
    take(s->wiper);
    sweep(300, 620);
    lift();
    EXPECT_EQ(played("garage2_blink.mp3"), 1u);
    EXPECT_LE(s->dirtLeft(), 0.02);
}

TEST_F(CarWashToolsTest, AfterAWiperReleaseTheCleanCarLeavesTenIdleSecondsLaterNotWhileTheWiperIsHeld) {
    CarWashScene* s = scene_;
    cleanByHand();
    ASSERT_EQ(played("garage2_blink.mp3"), 1u);
    const int64_t releasedAt = wallNow();
    EXPECT_EQ(s->lastTouchTime, releasedAt) << "the release renews the last touch";
    // Holding the wiper again stops the wait; the car stays however long it is held.
    play(2);
    // Two seconds into the ten-second wait, so the wait is still running when the wiper stops it.
    take(s->wiper);
    play(15);
    EXPECT_FALSE(carMoving());
    lift();
    EXPECT_EQ(played("garage2_blink.mp3"), 2u) << "the release finds it clean again";
    const int64_t secondRelease = wallNow();
    // The same strict wait in whole seconds as after a washing run, only counted from the wiper's
    // release.
    while (wallNow() - secondRelease <= 10) {
        ASSERT_FALSE(carMoving());
        play(1.0 / 60);
    }
    play(0.1);
    EXPECT_TRUE(carMoving()) << "more than 10 s after the release it leaves";
}

TEST_F(CarWashToolsTest, TheWiperSoundsAtMostOnceAWallSecondOnlyWhenMovingOverTheCar) {
    CarWashScene* s = scene_;
    take(s->wiper);
    // Two seconds of real movement, so the silence is due to the place and not to a still finger.
    for (int i = 0; i < 120; ++i) to(onWall() + Vec2(i % 2 ? 10.0f : -10.0f, 0));
    EXPECT_EQ(played("garage2_wiper1.mp3"), 0u) << "not over the wall";
    to(onCar());
    // Moves on to another wall second, so a sound from the jump onto the car can't hide one in the
    // loop below. The count is taken only after this, as the jump itself may have sounded.
    play(1.1);
    const size_t jumped = played("garage2_wiper1.mp3");
    // Shifts of 0.05 units a frame are too small to count as wiping, although they go on for 1.5
    // s.
    for (int i = 0; i < 90; ++i) to(onCar() + Vec2(0, i * 0.05f));
    EXPECT_EQ(played("garage2_wiper1.mp3"), jumped) << "not when held still over the car";
    // Three seconds of wiping over the car: one sound in each wall second it touches.
    std::set<int64_t> wallSeconds;
    for (int i = 0; i < 180; ++i) {
        to(onCar() + Vec2(i % 2 ? 10.0f : -10.0f, 0));
        wallSeconds.insert(wallNow());
    }
    EXPECT_EQ(played("garage2_wiper1.mp3") - jumped, wallSeconds.size());
    const size_t before = played("garage2_wiper1.mp3");
    // The wall clock set back an hour: the wiper is heard again within a second.
    jumpWall(-3600);
    for (int i = 0; i < 60; ++i) to(onCar() + Vec2(i % 2 ? 10.0f : -10.0f, 0));
    EXPECT_EQ(played("garage2_wiper1.mp3"), before + 1);
    EXPECT_EQ(s->liveHeldTool(), s->wiper);
}

TEST_F(CarWashToolsTest, TheOilCanTiltsByItsTableAndAFlickOfMoreThanTwentyThrowsIt) {
    CarWashScene* s = scene_;
    take(s->oilCan);
    EXPECT_EQ(s->oilCan->getAnchorPoint(), Vec2(0.5f, 1.5f)) << "it hangs below the finger";
    play(0.1);
    EXPECT_FLOAT_EQ(s->oilCanHandle->getRotation(), 0) << "the handle lifts";
    struct Case {
        float dx, angle;
    };
    // The pairs sit on both sides of each limit: up to 1 unit gives no tilt, up to 3 gives 15
    // degrees, up to 5 gives 30, up to 7 gives 45 and up to 20 gives 60. So 3 still means 15 and
    // 3.5 already means 30. The sign of the move gives the side.
    const Case cases[] = {{1, 0},     {1.5f, 15},  {3, 15},     {3.5f, 30},  {5, 30},   {5.5f, 45},   {7, 45},
                          {7.5f, 60}, {20, 60},    {-1, 0},     {-1.5f, -15}, {-3, -15}, {-3.5f, -30}, {-5, -30},
                          {-5.5f, -45}, {-7, -45}, {-7.5f, -60}, {-20, -60}};
    for (const Case& c : cases) {
        flick(c.dx);
        play(0.15);
        EXPECT_FLOAT_EQ(s->oilCan->getRotation(), c.angle) << "dx " << c.dx;
        EXPECT_EQ(s->liveHeldTool(), s->oilCan) << "dx " << c.dx << " does not throw";
        // A move event of no length. It's needed between the cases because a tilt under way isn't
        // changed by the next sway.
        flick(0);
        play(0.15);
        EXPECT_FLOAT_EQ(s->oilCan->getRotation(), 0) << "a standing finger straightens it";
    }
    // A tilt on its way is not turned aside by the next sway; a standing finger stops it.
    flick(8);
    // Alone this would mean 15 degrees, but the tilt to 60 started by the move of 8 has to run on.
    flick(2);
    play(0.15);
    EXPECT_FLOAT_EQ(s->oilCan->getRotation(), 60);
    EXPECT_EQ(played("garage2_oil_click.mp3"), 0u);

    // One unit past the limit, to either side; the table above showed that 20 still holds.
    for (float dx : {21.0f, -21.0f}) {
        flick(0);
        play(0.15);
        flick(dx);
        EXPECT_EQ(s->liveHeldTool(), nullptr) << "dx " << dx << " throws: the finger lets go";
        EXPECT_EQ(played("garage2_oil_click.mp3"), 1u);
        EXPECT_FLOAT_EQ(s->oilCanHandle->getRotation(), -145);
        lift();
        // The flight of 0.3 s and the lock of 2.8 s end at 3.1 s, so the can is back and touches
        // work again.
        play(3.2);
        EXPECT_TRUE(inputEnabled());
        EXPECT_EQ(s->oilCan->getPosition(), s->oilCanHome);
        clearEvents();
        // Puts the can in the hand for the next direction.
        take(s->oilCan);
    }
}

TEST_F(CarWashToolsTest, AThrowSplatsOnTheCarAndItsGlassSoilsItKeepsItsColourAndLocksTouchesWhileItSplashes) {
    CarWashScene* s = scene_;
    s->carsWashed = 1;  // a colour from the table
    take(s->wiper);
    sweep();  // the dust comes off, the mud stays without foam
    lift();
    play(kFlightTime + 0.05);
    ASSERT_GE(gone(s->wholeDirtLayer), 98);
    wetSponge();
    rub(0.2);
    lift();
    ASSERT_GT(s->bubbleCount, 0);
    play(kFlightTime + 0.05);
    clearEvents();

    take(s->oilCan);
    to(at_ + Vec2(-3, 0));
    const Color3B colour = s->carBody->getColor();
    flick(25);
    const Vec2 target(s->carBody->getPositionX() + GameLayerPositionX + 0.8f * s->oilCan->getContentSize().width,
                      s->carBody->getPositionY() + GameLayerPositionY + 0.8f * s->oilCan->getContentSize().height);
    play(0.25);
    EXPECT_FALSE(s->oilSplash->isVisible()) << "the can is still flying";
    EXPECT_EQ(s->oilCan->getLocalZOrder(), 10) << "in front of the car";
    play(0.05);
    EXPECT_EQ(s->oilCan->getPosition(), target) << "it flew to the car";
    EXPECT_TRUE(s->oilSplash->isVisible());
    EXPECT_EQ(played("garage2_oil_spill.mp3"), 1u);
    EXPECT_TRUE(s->toysLocked) << "the toys wait for the splash";
    EXPECT_TRUE(inputEnabled()) << "the home button and the back key do not";
    EXPECT_EQ(s->oilDirtLayer, nullptr) << "the oil lands after the splash has grown and stayed";
    play(0.3 - sinceSpill());
    EXPECT_LT(s->carBody->getScaleY(), 1) << "the body squashes under the hit";
    // The splash lies on the car and its windows; the screen stays readable.
    const Rect splash = s->oilSplash->getBoundingBox(), car = s->carHitAreas[0]->getBoundingBox();
    const Rect glass = s->carHitAreas[2]->getBoundingBox();
    EXPECT_TRUE(splash.intersectsRect(glass)) << "on the glass";
    EXPECT_GT(splash.getMinX(), car.getMinX() - 60);
    EXPECT_LT(splash.getMaxX(), car.getMaxX() + 60);
    EXPECT_LT(splash.size.width * splash.size.height, 0.4f * screenSize.width * screenSize.height)
        << "not a blot over the screen";
    EXPECT_FALSE(s->oilBackdrop->isVisible()) << "nothing washes the screen";
    play(0.62 - sinceSpill());
    EXPECT_EQ(s->bubbleCount, 0) << "the foam is gone";
    EXPECT_EQ(puffsShown(), 0u);
    ASSERT_NE(s->oilDirtLayer, nullptr);
    EXPECT_LT(gone(s->oilDirtLayer), 98);
    EXPECT_LT(gone(s->wholeDirtLayer), 98) << "the dirt is back";
    EXPECT_LT(gone(s->bottomDirtLayer), 98);
    EXPECT_TRUE(s->oilSpilled);
    EXPECT_EQ(s->oilCan->getPosition(), s->oilCanHome) << "the can is back on its shelf";
    EXPECT_FLOAT_EQ(s->oilCan->getRotation(), 0);
    EXPECT_EQ(s->oilCan->getLocalZOrder(), 0);
    play(0.9 - sinceSpill());
    EXPECT_TRUE(s->oilSplash->isVisible()) << "the splash runs down into the oil on the car";
    EXPECT_LT(s->oilSplash->getOpacity(), 255);
    EXPECT_TRUE(s->toysLocked);
    play(1.12 - sinceSpill());
    EXPECT_FALSE(s->oilSplash->isVisible());
    EXPECT_FALSE(s->toysLocked) << "the toys are back when the splash is gone";
    EXPECT_FLOAT_EQ(s->carBody->getScaleY(), 1);
    EXPECT_EQ(s->carBody->getColor(), colour) << "the car keeps its colour under the oil";
    EXPECT_EQ(played("garage2_blink.mp3"), 0u);
}

TEST_F(CarWashToolsTest, ASecondSpillWithOilAlreadyOnOnlySplashesAndClearsTheFoam) {
    CarWashScene* s = scene_;
    s->carsWashed = 1;
    take(s->oilCan);
    flick(30);
    play(3.2);
    RenderTexture* oil = s->oilDirtLayer;
    ASSERT_NE(oil, nullptr);
    // Wipe the oil and dust half away, and foam the car.
    take(s->wiper);
    sweep();
    lift();
    play(kFlightTime + 0.05);
    wetSponge();
    rub(0.3);
    lift();
    play(kFlightTime + 0.05);
    const int oilWiped = gone(oil), dustWiped = gone(s->wholeDirtLayer);
    ASSERT_GE(oilWiped, 98);
    ASSERT_GT(s->bubbleCount, 0);
    clearEvents();
    const Color3B colour = s->carBody->getColor();
    take(s->oilCan);
    flick(-30);
    play(1.1);
    EXPECT_EQ(played("garage2_oil_spill.mp3"), 1u);
    EXPECT_EQ(s->carBody->getColor(), colour) << "the same car, the same colour";
    EXPECT_EQ(s->bubbleCount, 0) << "the foam is cleared";
    EXPECT_EQ(s->oilDirtLayer, oil) << "no new oil layer";
    EXPECT_EQ(gone(oil), oilWiped) << "nor is the oil refilled";
    EXPECT_EQ(gone(s->wholeDirtLayer), dustWiped) << "nor the dust";
    play(2);
    EXPECT_TRUE(inputEnabled());
}

TEST_F(CarWashToolsTest, OilOnACleanCarWaitingToLeaveKeepsItInTheBayDirtyAgain) {
    CarWashScene* s = scene_;
    cleanByHand();
    ASSERT_EQ(played("garage2_blink.mp3"), 1u);
    ASSERT_GE(gone(s->bottomDirtLayer), 98);
    play(3);
    take(s->oilCan);
    flick(40);
    play(1.1);
    EXPECT_LT(gone(s->bottomDirtLayer), 98) << "dirty again";
    ASSERT_NE(s->oilDirtLayer, nullptr);
    play(20);
    EXPECT_FALSE(carMoving()) << "it must be cleaned again before it leaves";
    EXPECT_EQ(played("garage2_horn.mp3"), 1u) << "only the party's toot, no departure";
    cleanByHand();
    EXPECT_EQ(played("garage2_blink.mp3"), 2u);
    EXPECT_FALSE(s->oilSpilled);
    play(11);
    EXPECT_TRUE(carMoving());
}

TEST_F(CarWashToolsTest, NoFoamNoOilInAnEmptyBayTheNextCarStillComesInDirty) {
    CarWashScene* s = scene_;
    s->carsWashed = 1;
    s->leaveWithCar();
    play(2.05);
    ASSERT_FALSE(carMoving()) << "the bay stands empty for about a second";
    play(0.1);
    ASSERT_EQ(s->bottomDirtLayer, nullptr);
    // A wet sponge over where the car stood makes no puffs that would hang in the air.
    take(s->sponge);
    dipHeld();
    play(0.3);
    for (int i = 0; i < 10; ++i) to(onCar() + Vec2(i % 2 ? 20.0f : -20.0f, 0));
    EXPECT_EQ(s->bubbleCount, 0);
    lift();
    // The oil thrown into the empty bay only splashes; it lands as the next car drives in.
    take(s->oilCan);
    flick(30);
    play(1.2);
    EXPECT_EQ(played("garage2_oil_spill.mp3"), 1u);
    EXPECT_FALSE(s->oilSpilled);
    EXPECT_EQ(s->oilDirtLayer, nullptr);
    play(4);
    ASSERT_NE(s->bottomDirtLayer, nullptr);
    EXPECT_LT(gone(s->bottomDirtLayer), 98) << "the next car's dirt is laid";
    EXPECT_TRUE(inputEnabled());
}

// Holds that end without their finger lifting on the tool: another finger taking a tool, the back key, the
// home button, in the middle of a dip, a wipe or a throw. No tool may stay without a finger or
// off its shelf, the screen may not stay beige and touches may not stay locked.
TEST_F(CarWashToolsTest, ASecondFingerSendsTheFirstToolHomeAndOnlyItsOwnLiftEndsItsHold) {
    CarWashScene* s = scene_;
    take(s->sponge);
    dipHeld();
    finger(InputEventType::TouchDown, 1, centreOf(s->wiper));
    frames(1);
    EXPECT_EQ(s->liveHeldTool(), s->wiper) << "the second finger takes the wiper";
    play(kFlightTime + 0.05);
    EXPECT_EQ(s->sponge->getPosition(), s->spongeHome) << "the sponge went home mid-dip";
    EXPECT_FLOAT_EQ(s->sponge->getScale(), 1);
    EXPECT_EQ(s->sponge->getLocalZOrder(), 0);
    lift();  // the first finger, elsewhere
    EXPECT_EQ(s->liveHeldTool(), s->wiper) << "another finger's lift leaves the wiper in its hand";
    finger(InputEventType::TouchUp, 1, onWall());
    EXPECT_EQ(s->liveHeldTool(), nullptr) << "its own finger's lift ends the hold";
    play(kFlightTime + 0.05);
    EXPECT_EQ(s->wiper->getPosition(), s->wiperHome);
    EXPECT_FLOAT_EQ(s->wiper->getRotation(), 0);
    take(s->wiper);
    EXPECT_EQ(s->liveHeldTool(), s->wiper) << "takeable again";
}

TEST_F(CarWashToolsTest, TheHeldToolFollowsOnlyItsOwnFingerAndIsNotTakenAgainByAnother) {
    CarWashScene* s = scene_;
    take(s->sponge);
    to(onWall());
    // A second finger on the sponge in the hand, then sliding over the car.
    finger(InputEventType::TouchDown, 1, s->sponge->getPosition());
    step();
    EXPECT_EQ(s->liveHeldTool(), s->sponge);
    EXPECT_EQ(s->sponge->getNumberOfRunningActions(), 0u) << "not sent home and taken again";
    for (int i = 0; i < 10; ++i) {
        finger(InputEventType::TouchMove, 1, onCar() + Vec2(i * 10.0f, 0));
        step();
    }
    EXPECT_LT(s->sponge->getPosition().distance(onWall()), 0.01f) << "it stays with the finger that took it";
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 0u) << "nor does it rub the car";
    to(onWall() + Vec2(-30, 0));
    EXPECT_LT(s->sponge->getPosition().distance(onWall() + Vec2(-30, 0)), 0.01f);
    finger(InputEventType::TouchUp, 1, onCar());
    step();
    EXPECT_EQ(s->liveHeldTool(), s->sponge) << "the other finger's lift leaves it in the hand";
    lift();
    step();
    EXPECT_EQ(s->liveHeldTool(), nullptr);
}

TEST_F(CarWashToolsTest, AToolTakenWhileTheCanFliesGoesHomeBeforeTheSplashLocksTouches) {
    CarWashScene* s = scene_;
    take(s->oilCan);
    flick(30);
    finger(InputEventType::TouchDown, 1, centreOf(s->towel));
    frames(1);
    ASSERT_EQ(s->liveHeldTool(), s->towel);
    play(0.35);
    EXPECT_TRUE(s->toysLocked);
    EXPECT_EQ(s->liveHeldTool(), nullptr) << "let go as the toys lock";
    finger(InputEventType::TouchUp, 1, centreOf(s->towel));
    play(3);
    EXPECT_FALSE(s->toysLocked);
    EXPECT_EQ(s->towel->getPosition(), s->towelHome);
    EXPECT_EQ(s->towel->getImageName(), "garaz2_scierka_wiszaca.png");
    EXPECT_FALSE(s->oilBackdrop->isVisible());
}

TEST_F(CarWashToolsTest, TheBackKeyOrHomeDuringADipAWipeOrAThrowLeavesForAWorkingMenu) {
    enum class Mid { Dip, Wipe, Throw, Splash };
    for (bool home : {false, true}) {
        for (Mid mid : {Mid::Dip, Mid::Wipe, Mid::Throw, Mid::Splash}) {
            GameHarness::TearDown();
            SetUp();
            CarWashScene* s = scene_;
            if (mid == Mid::Dip) {
                take(s->sponge);
                dipHeld();
                play(0.3);
            } else if (mid == Mid::Wipe) {
                take(s->wiper);
                for (int i = 0; i < 20; ++i) to(onCar() + Vec2(i * 5.0f, 0));
            } else {
                take(s->oilCan);
                flick(30);
                play(mid == Mid::Throw ? 0.1 : 0.5);
            }
            // During the splash the toys wait, but the home button and the back key answer.
            EXPECT_EQ(s->toysLocked, mid == Mid::Splash);
            EXPECT_TRUE(inputEnabled());
            if (home) {
                finger(InputEventType::TouchDown, 1, centreOf(s->homeButton));
                frames(1);
                finger(InputEventType::TouchUp, 1, centreOf(s->homeButton));
            } else {
                keyBack();
            }
            play(1.5);
            ASSERT_EQ(currentSceneName(), "MainScene") << "home " << home << ", case " << static_cast<int>(mid);
            EXPECT_TRUE(inputEnabled()) << "home " << home << ", case " << static_cast<int>(mid);
        }
    }
}

// The wash turned mid-rub (a phone turned, a window resized): the same car keeps its dirt to
// the pixel, its foam stays on it, the finger still holds the wet sponge and foams on, and the
// sponge flies home to the shelf's new place.
TEST_F(CarWashToolsTest, ANewWindowShapeKeepsTheCarItsDirtItsFoamAndTheHeldSponge) {
    GameApp::sceneRelayouter() = [] { return relayoutShownScene(); };
    CarWashScene* s = scene_;
    const Color3B colour = s->carBody->getColor();
    wetSponge();
    rub(0.5);
    ASSERT_GT(s->bubbleCount, 0);
    for (const auto& [w, h] : {std::pair{2400.f, 1080.f}, std::pair{1024.f, 768.f}, std::pair{1136.f, 640.f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        const int foam = s->bubbleCount;
        const size_t dirt[] = {CarWashScene::opaquePixels(s->bottomDirtLayer), CarWashScene::opaquePixels(s->wholeDirtLayer)};
        gameMain()->applicationDidResize(w, h);
        step();
        ASSERT_EQ(layer<CarWashScene>(), s) << "the same wash";
        EXPECT_EQ(s->liveHeldTool(), s->sponge);
        EXPECT_EQ(Director::getInstance().activeTouchCount(), 1u);
        EXPECT_EQ(s->carBody->getColor(), colour);
        EXPECT_EQ(s->carLayer->getPosition(), Vec2(GameLayerPositionX, GameLayerPositionY));
        EXPECT_EQ(CarWashScene::opaquePixels(s->bottomDirtLayer), dirt[0]);
        EXPECT_EQ(CarWashScene::opaquePixels(s->wholeDirtLayer), dirt[1]);
        EXPECT_EQ(s->wholeDirtLayer->getPosition(), viewPoint(568, 320));
        EXPECT_EQ(s->bubbleCount, foam);
        for (Sprite* puff : s->bubbles) EXPECT_TRUE(s->isBubbleInTheCar(puff->getPosition())) << "foam stays on the car";
        rub(0.3);
        EXPECT_GT(s->bubbleCount, foam) << "the held sponge foams on";
    }
    lift();
    play(1);
    EXPECT_EQ(s->sponge->getPosition(), s->spongeHome);
    EXPECT_EQ(s->spongeHome, s->shelf->getPosition() + Vec2(391.153961f - 274.246948f, 475.3078f - 407.894287f));
    gameShutdown();
}

// Touches that are not a tool's still answer at once: the bucket sloshes at a tap and along a
// drag, the car's body bounces with a squeak, and the sponge squishes as it is taken.
TEST_F(CarWashToolsTest, TheBucketTheCarAndTheSpongeAnswerATouch) {
    CarWashScene* s = scene_;
    const Vec2 bucket = centreOf(s->bucket);
    tap(bucket);
    EXPECT_EQ(played("garage2_bucket_water_splash.mp3"), 1u);
    EXPECT_NE(s->bucket->getRotation(), 0.0f) << "it rocks";
    play(1);
    EXPECT_FLOAT_EQ(s->bucket->getRotation(), 0.0f);
    finger(InputEventType::TouchDown, 1, bucket);
    for (int i = 1; i <= 40; ++i) {
        finger(InputEventType::TouchMove, 1, bucket + Vec2((i % 10) * 2.0f, 0));
        step();
    }
    finger(InputEventType::TouchUp, 1, bucket);
    EXPECT_GE(played("garage2_bucket_water_splash.mp3"), 3u) << "a drag sloshes on and on";
    EXPECT_EQ(s->liveHeldTool(), nullptr);

    tap(onCar());
    EXPECT_EQ(played("garage2_car_squeak.mp3"), 1u);
    step();
    EXPECT_LT(s->carBody->getScaleY(), 1.0f) << "it bounces";
    play(1);
    EXPECT_FLOAT_EQ(s->carBody->getScaleY(), 1.0f);

    const size_t squishes = played("garage2_sponge_bubble.mp3");
    take(s->sponge);
    EXPECT_EQ(played("garage2_sponge_bubble.mp3"), squishes + 1) << "taken with a squish";
    lift();
}
