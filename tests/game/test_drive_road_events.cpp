// The road events on a driving car: the town signs and the light behind the entering one, the
// red phase as a timeline, lanterns along a town, puddles while it rains, the level crossing
// with its train and its sounds, and what a standing car launches (nothing).
#include <string>

#include "LandscapeHarness.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

class RoadEventsTest : public LandscapeHarness {
protected:
    void SetUp() override {
        LandscapeHarness::SetUp();
        startDrive();
        ASSERT_NE(scene_, nullptr);
        // A dry meadow, so the drive's own weather and towns stay out of the way.
        scene_->landscape.stateForTest().areaSequence = {0};
        scene_->landscape.stateForTest().currentArea = 0;
        scene_->landscape.stateForTest().areaStartTime = wallNow() + 100000;
    }

    void startEngine() {
        tapNode(scene_->cockpit.startButton);
        ASSERT_TRUE(scene_->motion.isEngineOn());
        drive(2.1);
    }
    void pressGas() { down(centreOf(scene_->cockpit.gasPedal)); }
    void pressBrake() { down(centreOf(scene_->cockpit.brakePedal)); }
    void lift() { up(Vec2(5, 5)); }
    // Engine on and the gas held until full speed; the gas stays held.
    void driveOffAtFullSpeed() {
        startEngine();
        pressGas();
        for (int i = 0; i < 1200 && scene_->motion.speed() < 100; ++i) drive(kFrame);
        ASSERT_EQ(scene_->motion.speed(), 100);
    }
    template <class F>
    double until(F done, double limit) {
        const double t0 = now();
        while (!done() && now() - t0 < limit) drive(kFrame);
        return now() - t0;
    }
    // Which lamps show (a lamp shows while its cover is hidden): "R", "RY", "G" or "".
    std::string lamps() const {
        RoadEvents& r = scene_->roadEvents;
        if (!r.trafficLightBody.get()) return "gone";
        std::string out;
        if (!r.redLampCover->isVisible()) out += "R";
        if (!r.yellowLampCover->isVisible()) out += "Y";
        if (!r.greenLampCover->isVisible()) out += "G";
        return out;
    }
    int plays(const std::string& file) const { return static_cast<int>(events("effect.play", file).size()); }
    std::vector<Sprite*> onRoad(int tag) const {
        std::vector<Sprite*> out;
        for (Node* n : scene_->motion.roadSprite()->getChildren())
            if (n->getTag() == tag)
                if (auto* s = dynamic_cast<Sprite*>(n)) out.push_back(s);
        return out;
    }
    std::vector<Sprite*> withImage(const std::string& image) const {
        std::vector<Sprite*> out;
        for (Node* n : scene_->gameLayer->getChildren())
            if (n->getImageName() == image)
                if (auto* s = dynamic_cast<Sprite*>(n)) out.push_back(s);
        return out;
    }
};

// --- town signs and traffic lights --------------------------------------------------------------

TEST_F(RoadEventsTest, AnEnteringSignIsFollowedByALightAndAnEndSignByNothing) {
    driveOffAtFullSpeed();
    for (bool entering : {true, false}) {
        SCOPED_TRACE(entering ? "entering" : "leaving");
        scene_->roadEvents.emittRoadSign(0, entering);
        const char* image = entering ? "tlo-znak1.png" : "tlo-znak2.png";
        ASSERT_EQ(withImage(image).size(), 1u);
        EXPECT_EQ(scene_->landscape.state().lastRoadsideElement.get(), withImage(image).front());
        // Odd: green, the car may pass.
        random_->push({1});
        until([&] { return withImage(image).empty(); }, 10);
        EXPECT_EQ(withImage("sygnalizator-korpus.png").size(), entering ? 1u : 0u);
        EXPECT_EQ(onRoad(7).size() > 0 && onRoad(7).back()->getImageName() == "pasy.png", entering)
            << "the zebra crossing comes with the light";
        random_->clear();
        until([&] { return withImage("sygnalizator-korpus.png").empty(); }, 10);
    }
}

TEST_F(RoadEventsTest, TheSignWearsSnowWhileItSnows) {
    driveOffAtFullSpeed();
    scene_->weather.presetForTest(scene_->weather.raining(), true, scene_->weather.stormy());
    scene_->roadEvents.emittRoadSign(0, false);
    Sprite* sign = withImage("tlo-znak2.png").front();
    ASSERT_EQ(sign->getChildren().size(), 1u);
    EXPECT_EQ(sign->getChildren().front()->getImageName(), "tlo-znak1s.png");
}

TEST_F(RoadEventsTest, AGreenLightLetsTheCarPass) {
    driveOffAtFullSpeed();
    random_->push({1});
    scene_->roadEvents.emittTrafficLights(true);
    EXPECT_EQ(lamps(), "G");
    drive(3);
    EXPECT_FALSE(scene_->motion.rideBlocked());
    EXPECT_EQ(scene_->motion.speed(), 100);
}

// The red phase: blocked at once, stopped by itself at e/2 though the gas is held, red and
// yellow 5 s later, green 2 s after that; the held gas then drives off and the light passes.
TEST_F(RoadEventsTest, TheRedPhaseRunsItsTimelineAndTheHeldGasDrivesOnAtGreen) {
    driveOffAtFullSpeed();
    const float e = scene_->motion.getSpeedForBgElement();
    ASSERT_FLOAT_EQ(e, 4.0f);
    random_->push({0});
    scene_->roadEvents.emittTrafficLights(true);
    const double t0 = now();
    EXPECT_EQ(lamps(), "R");
    EXPECT_TRUE(scene_->motion.rideBlocked());
    EXPECT_EQ(scene_->motion.speed(), 100) << "the car still rolls";
    const double stopped = until([&] { return scene_->motion.speed() == 0; }, 10);
    EXPECT_NEAR(stopped, e / 2, 0.02);
    EXPECT_FALSE(scene_->motion.moving());
    until([&] { return lamps() != "R"; }, 10);
    EXPECT_NEAR(now() - t0, e / 2 + 5, 0.02);
    EXPECT_EQ(lamps(), "RY");
    EXPECT_TRUE(scene_->motion.rideBlocked());
    until([&] { return lamps() != "RY"; }, 10);
    EXPECT_NEAR(now() - t0, e / 2 + 7, 0.02);
    EXPECT_EQ(lamps(), "G");
    EXPECT_FALSE(scene_->motion.rideBlocked());
    drive(0.5);
    EXPECT_GT(scene_->motion.speed(), 0) << "the gas still held drives off at green";
    EXPECT_TRUE(scene_->motion.moving());
    until([&] { return lamps() == "gone"; }, 10);
    EXPECT_EQ(lamps(), "gone") << "the light goes its way";
}

TEST_F(RoadEventsTest, ACarStillStandingTwentySecondsAfterGreenGetsRedAgain) {
    driveOffAtFullSpeed();
    random_->push({0});
    scene_->roadEvents.emittTrafficLights(true);
    lift();
    const double t0 = now();
    until([&] { return lamps() == "G"; }, 12);
    ASSERT_EQ(lamps(), "G");
    EXPECT_EQ(scene_->motion.speed(), 0);
    // The repeat comes 20 s after green, at e/2 + 27 s.
    until([&] { return lamps() != "G"; }, 30);
    EXPECT_NEAR(now() - t0, 2 + 27, 0.05);
    EXPECT_EQ(lamps(), "R");
    EXPECT_TRUE(scene_->motion.rideBlocked());
    // While red, gas does nothing; the brake still answers.
    pressGas();
    drive(1);
    EXPECT_EQ(scene_->motion.speed(), 0);
    lift();
    clearEvents();
    pressBrake();
    drive(0.3);
    EXPECT_EQ(scene_->heldObject.get(), scene_->cockpit.brakePedal);
    lift();
    until([&] { return lamps() == "G"; }, 12);
    EXPECT_FALSE(scene_->motion.rideBlocked());
}

TEST_F(RoadEventsTest, BrakingWhileRedStopsTheCarAndThePhaseGoesOn) {
    driveOffAtFullSpeed();
    random_->push({0});
    scene_->roadEvents.emittTrafficLights(true);
    lift();
    pressBrake();
    until([&] { return scene_->motion.speed() == 0; }, 5);
    EXPECT_LT(scene_->motion.speed(), 100);
    lift();
    until([&] { return lamps() == "G"; }, 12);
    EXPECT_FALSE(scene_->motion.rideBlocked());
}

// --- lanterns and puddles -------------------------------------------------------------------------

TEST_F(RoadEventsTest, LanternsComeOneAGapWithTheirGlowAtNight) {
    driveOffAtFullSpeed();
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        if (scene_->sky.night() != (night)) scene_->sky.switchNight();
        scene_->roadEvents.lastLantern.reset();
        scene_->roadEvents.emittLantern(0);
        scene_->roadEvents.emittLantern(0);
        std::vector<Sprite*> lanterns = tagged(6);
        ASSERT_EQ(lanterns.size(), 1u) << "the second waits for the first to sink below the line";
        EXPECT_EQ(lanterns.front()->getChildren().size(), night ? 1u : 0u);
        EXPECT_EQ(lanterns.front()->getColor(), Color3B(255, 255, 255)) << "lanterns are never dimmed";
        // The road bobs, so the line moves with it.
        until([&] {
            const float line = scene_->motion.roadSprite()->getPositionY() + 0.44f * scene_->motion.roadSprite()->getContentSize().height;
            return lanterns.front()->getPositionY() < line - 1;
        }, 5);
        scene_->roadEvents.emittLantern(0);
        EXPECT_EQ(tagged(6).size(), 2u) << "once it has sunk, the next one comes";
        until([&] { return tagged(6).empty(); }, 10);
    }
}

// A puddle is born just below the line its gate waits for, so each rain tick (0.8 s) brings one.
TEST_F(RoadEventsTest, PuddlesTakeEitherPictureAndSide) {
    driveOffAtFullSpeed();
    const Size rs = scene_->motion.roadSprite()->getContentSize();
    struct Case {
        uint32_t kind, side;
        const char* image;
        bool flipped;
        float startX;
    } cases[] = {{0, 0, "kaluza1.png", false, 0.5f}, {1, 1, "kaluza2.png", true, 0.52f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        random_->push({c.kind, c.side});
        scene_->roadEvents.emittPuddle(0);
        std::vector<Sprite*> puddles = onRoad(10);
        ASSERT_EQ(puddles.size(), 1u);
        EXPECT_EQ(puddles.front()->getImageName(), c.image);
        EXPECT_EQ(puddles.front()->isFlippedX(), c.flipped);
        EXPECT_FLOAT_EQ(puddles.front()->getPositionX(), c.startX * rs.width);
        EXPECT_EQ(scene_->roadEvents.lastPuddle.get(), puddles.front());
        until([&] { return onRoad(10).empty(); }, 5);
        EXPECT_EQ(scene_->roadEvents.lastPuddle.get(), nullptr) << "cleared when it removed itself";
    }
}

TEST_F(RoadEventsTest, AStandingCarLaunchesNoSignLightLanternPuddleOrCrossing) {
    RoadEvents& r = scene_->roadEvents;
    const size_t before = scene_->gameLayer->getChildrenCount(), onTheRoad = scene_->motion.roadSprite()->getChildrenCount();
    r.emittRoadSign(0, true);
    r.emittTrafficLights(true);
    r.emittLantern(0);
    r.emittPuddle(0);
    scene_->landscape.stateForTest().isTrainComing = true;
    r.emittTrain();
    EXPECT_EQ(scene_->gameLayer->getChildrenCount(), before);
    EXPECT_EQ(scene_->motion.roadSprite()->getChildrenCount(), onTheRoad);
    EXPECT_FALSE(scene_->landscape.state().isTrainComing) << "no crossing comes, so the landscape goes on";
    EXPECT_FALSE(scene_->motion.rideBlocked());
}

// --- the level crossing -----------------------------------------------------------------------------

// Closed barriers at full speed (e = 4 s): blocked at once, stopped after e/2 + 1.5 s, the
// train 2 s later with its whistle and one sound per wagon but two, the barriers up 1 s after
// the train's n + 1 s, the ride free 2 s later; the landscape waits until the rails have left.
TEST_F(RoadEventsTest, TheCrossingsTimelineAndItsWagonSounds) {
    driveOffAtFullSpeed();
    for (int wagons : {3, 14}) {
        SCOPED_TRACE(testing::Message() << wagons << " wagons");
        clearEvents();
        scene_->landscape.stateForTest().isTrainComing = true;
        random_->push({static_cast<uint32_t>(wagons - 3), 0});
        scene_->roadEvents.emittTrain();
        const double t0 = now();
        RoadEvents& r = scene_->roadEvents;
        ASSERT_EQ(r.wagonCount, wagons);
        Sprite* engineCar = r.locomotive.get();
        ASSERT_NE(engineCar, nullptr);
        EXPECT_EQ(engineCar->getChildren().size(), static_cast<size_t>(wagons + 1)) << "wagons and the last car";
        EXPECT_TRUE(scene_->motion.rideBlocked());
        EXPECT_FLOAT_EQ(r.nearBarrierArm->getRotation(), 0);
        until([&] { return scene_->motion.speed() == 0; }, 10);
        EXPECT_NEAR(now() - t0, 2 + 1.5, 0.02);
        until([&] { return plays("train_ciuchcia.mp3") > 0; }, 10);
        EXPECT_NEAR(now() - t0, 5.5, 0.02);
        const float startX = 0.9f * engineCar->getParent()->getContentSize().width;
        until([&] { return !scene_->motion.rideBlocked(); }, 30);
        EXPECT_NEAR(now() - t0, 5.5 + wagons + 1 + 1 + 2, 0.05);
        EXPECT_EQ(plays("train_wagon.mp3"), wagons - 2);
        EXPECT_EQ(plays("train_ciuchcia.mp3"), 1);
        EXPECT_NEAR(r.nearBarrierArm->getRotation(), -80, 0.01);
        EXPECT_NEAR(r.farBarrierArm->getRotation(), 80, 0.01);
        EXPECT_NEAR(engineCar->getPositionX(), startX - r.trainTravel(), 0.5);
        EXPECT_TRUE(scene_->landscape.state().isTrainComing) << "the crossing is still in front of the car";
        // The held gas drives on; the crossing travels on and is gone with the rails.
        until([&] { return !scene_->landscape.state().isTrainComing; }, 10);
        EXPECT_FALSE(scene_->landscape.state().isTrainComing);
        EXPECT_GT(scene_->motion.speed(), 0);
        EXPECT_EQ(r.locomotive.get(), nullptr);
        for (int i = 0; i < 600 && scene_->motion.speed() < 100; ++i) drive(kFrame);
    }
}

TEST_F(RoadEventsTest, TheWholeTrainLeavesTheRoadWhateverItsLength) {
    driveOffAtFullSpeed();
    for (int wagons : {3, 14}) {
        SCOPED_TRACE(testing::Message() << wagons << " wagons");
        random_->push({static_cast<uint32_t>(wagons - 3), 0});
        scene_->roadEvents.emittTrain();
        RoadEvents& r = scene_->roadEvents;
        Sprite* engineCar = r.locomotive.get();
        // The last car meets the last wagon.
        Node* lastCar = engineCar->getChildren().back();
        Sprite* wagon = r.lastWagon.get();
        EXPECT_FLOAT_EQ(lastCar->getPositionX(), wagon->getPositionX() + wagon->getContentSize().width);
        // Where the train stops, its tail is as far off the left of the rails as its nose was
        // off the right: it never stands on the road.
        const float railsW = engineCar->getParent()->getContentSize().width;
        const float tailAtEnd = engineCar->getPositionX() - r.trainTravel() + lastCar->getPositionX() +
                                lastCar->getContentSize().width;
        EXPECT_LE(tailAtEnd, railsW - engineCar->getPositionX() + 0.5f);
        until([&] { return !scene_->landscape.state().isTrainComing; }, 40);
        for (int i = 0; i < 600 && scene_->motion.speed() < 100; ++i) drive(kFrame);
    }
}

TEST_F(RoadEventsTest, OpenBarriersNeverBlockTheRide) {
    driveOffAtFullSpeed();
    clearEvents();
    scene_->landscape.stateForTest().isTrainComing = true;
    random_->push({5, 1});
    scene_->roadEvents.emittTrain();
    RoadEvents& r = scene_->roadEvents;
    EXPECT_FLOAT_EQ(r.nearBarrierArm->getRotation(), -80);
    EXPECT_FLOAT_EQ(r.farBarrierArm->getRotation(), 80);
    bool everBlocked = false;
    const double took = until([&] {
        everBlocked |= scene_->motion.rideBlocked();
        return !scene_->landscape.state().isTrainComing;
    }, 20);
    EXPECT_FALSE(everBlocked);
    EXPECT_EQ(scene_->motion.speed(), 100);
    EXPECT_NEAR(took, 4 + 2, 0.05) << "the crossing passes with the car, e + 2 s";
    EXPECT_EQ(plays("train_ciuchcia.mp3"), 0);
}

TEST_F(RoadEventsTest, TheGasDoesNothingWhileTheTrainPassesAndTheBrakeStillAnswers) {
    driveOffAtFullSpeed();
    random_->push({0, 0});
    scene_->roadEvents.emittTrain();
    lift();
    until([&] { return scene_->motion.speed() == 0; }, 10);
    const int pedalSounds = plays("car_pedal.mp3");
    pressGas();
    drive(1);
    EXPECT_EQ(scene_->motion.speed(), 0);
    EXPECT_EQ(scene_->heldObject.get(), scene_->cockpit.gasPedal) << "the pedal answers, the car stays";
    EXPECT_EQ(plays("car_pedal.mp3"), pedalSounds + 1);
    lift();
    pressBrake();
    drive(0.2);
    EXPECT_EQ(scene_->heldObject.get(), scene_->cockpit.brakePedal);
    lift();
}

// --- leaving in the middle of things ------------------------------------------------------------

TEST_F(RoadEventsTest, LeavingMidRedTrainOrStormLeavesNothingBehind) {
    driveOffAtFullSpeed();
    random_->push({0});
    scene_->roadEvents.emittTrafficLights(true);
    random_->push({11, 0});
    scene_->roadEvents.emittTrain();
    scene_->weather.presetForTest(true, scene_->weather.snowing(), scene_->weather.stormy());
    scene_->weather.startRain();
    scene_->weather.beginStorm();
    drive(6.0);
    ASSERT_GT(plays("train_ciuchcia.mp3"), 0) << "the train is passing";
    keyBack();
    frames(1);
    clearEvents();
    drive(40);
    EXPECT_EQ(currentSceneName(), "MainScene");
    for (const std::string& l : events("effect.play")) ADD_FAILURE() << "a sound after leaving: " << l;
}

}  // namespace
