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
        scene_->areaSequence = {0};
        scene_->currentArea = 0;
        scene_->areaStartTime = wallNow() + 100000;
    }

    void startEngine() {
        tapNode(scene_->startButton);
        ASSERT_TRUE(scene_->engineOn);
        drive(2.1);
    }
    void pressGas() { down(centreOf(scene_->gasPedal)); }
    void pressBrake() { down(centreOf(scene_->brakePedal)); }
    void lift() { up(Vec2(5, 5)); }
    // Engine on and the gas held until full speed; the gas stays held.
    void driveOffAtFullSpeed() {
        startEngine();
        pressGas();
        for (int i = 0; i < 1200 && scene_->carSpeed < 100; ++i) drive(kFrame);
        ASSERT_EQ(scene_->carSpeed, 100);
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
        for (Node* n : scene_->road->getChildren())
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
        EXPECT_EQ(scene_->lastRoadsideElement.get(), withImage(image).front());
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
    scene_->weather.isSnowing = true;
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
    EXPECT_FALSE(scene_->isRideBlocked);
    EXPECT_EQ(scene_->carSpeed, 100);
}

// The red phase: blocked at once, stopped by itself at e/2 though the gas is held, red and
// yellow 5 s later, green 2 s after that; the held gas then drives off and the light passes.
TEST_F(RoadEventsTest, TheRedPhaseRunsItsTimelineAndTheHeldGasDrivesOnAtGreen) {
    driveOffAtFullSpeed();
    const float e = scene_->getSpeedForBgElement();
    ASSERT_FLOAT_EQ(e, 4.0f);
    random_->push({0});
    scene_->roadEvents.emittTrafficLights(true);
    const double t0 = now();
    EXPECT_EQ(lamps(), "R");
    EXPECT_TRUE(scene_->isRideBlocked);
    EXPECT_EQ(scene_->carSpeed, 100) << "the car still rolls";
    const double stopped = until([&] { return scene_->carSpeed == 0; }, 10);
    EXPECT_NEAR(stopped, e / 2, 0.02);
    EXPECT_FALSE(scene_->isCarMoving);
    until([&] { return lamps() != "R"; }, 10);
    EXPECT_NEAR(now() - t0, e / 2 + 5, 0.02);
    EXPECT_EQ(lamps(), "RY");
    EXPECT_TRUE(scene_->isRideBlocked);
    until([&] { return lamps() != "RY"; }, 10);
    EXPECT_NEAR(now() - t0, e / 2 + 7, 0.02);
    EXPECT_EQ(lamps(), "G");
    EXPECT_FALSE(scene_->isRideBlocked);
    drive(0.5);
    EXPECT_GT(scene_->carSpeed, 0) << "the gas still held drives off at green";
    EXPECT_TRUE(scene_->isCarMoving);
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
    EXPECT_EQ(scene_->carSpeed, 0);
    // The repeat comes 20 s after green, at e/2 + 27 s.
    until([&] { return lamps() != "G"; }, 30);
    EXPECT_NEAR(now() - t0, 2 + 27, 0.05);
    EXPECT_EQ(lamps(), "R");
    EXPECT_TRUE(scene_->isRideBlocked);
    // While red, gas does nothing; the brake still answers.
    pressGas();
    drive(1);
    EXPECT_EQ(scene_->carSpeed, 0);
    lift();
    clearEvents();
    pressBrake();
    drive(0.3);
    EXPECT_EQ(scene_->heldObject.get(), scene_->brakePedal);
    lift();
    until([&] { return lamps() == "G"; }, 12);
    EXPECT_FALSE(scene_->isRideBlocked);
}

TEST_F(RoadEventsTest, BrakingWhileRedStopsTheCarAndThePhaseGoesOn) {
    driveOffAtFullSpeed();
    random_->push({0});
    scene_->roadEvents.emittTrafficLights(true);
    lift();
    pressBrake();
    until([&] { return scene_->carSpeed == 0; }, 5);
    EXPECT_LT(scene_->carSpeed, 100);
    lift();
    until([&] { return lamps() == "G"; }, 12);
    EXPECT_FALSE(scene_->isRideBlocked);
}

}  // namespace
