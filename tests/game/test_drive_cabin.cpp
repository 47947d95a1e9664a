// The cabin's doors, windows, mirrors, sun visors and glove box, through real touches on the
// drive: the pictures each combination of states shows, the window's time for the distance it
// has left, the motor's hum against the glass's travel with two fingers, the mirror fold's
// refusals, the inner mirror's thirds at their edges, the visors with the mirror cover, and the
// glove box.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {

constexpr const char* kMotor = "car_electric_windnshield.mp3";

class DriveCabinTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        enter();
    }
    void enter() {
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
    }
    // A fresh drive for the next case of a table.
    void restart() {
        restartDirector();
        clearEvents();
        enter();
    }
    // A tap on a device, then long enough for its flash to end so it answers again.
    static void tapAndSettle(Node* n) {
        tapNode(n);
        seconds(1.9);
    }
    // Drags a door's lock sideways by more than the 5 units that toggle the door.
    static void slideLock(Sprite* lock, float dx) {
        const Vec2 p = centreOf(lock);
        fingerDown(3, p);
        fingerMove(3, p + Vec2(dx, 0));
        fingerUp(3, p + Vec2(dx, 0));
        frames(1);
    }
    // The window motor is humming: its last start has not been stopped since.
    static bool motorOn() {
        std::string id;
        for (const auto& l : EventLog::instance().lines()) {
            if (l.find("\"effect.play\"") != std::string::npos && l.find(kMotor) != std::string::npos) {
                id = l.substr(l.find("\"id\":") + 5);
                id = id.substr(0, id.find_first_of(",}"));
            } else if (!id.empty() && ((l.find("\"effect.stop\"") != std::string::npos &&
                                        l.find("\"id\":" + id + ",") != std::string::npos) ||
                                       l.find("effect.stop_all") != std::string::npos)) {
                id.clear();
            }
        }
        return !id.empty();
    }
    static bool travelling(Node* glass) { return glass->getNumberOfRunningActions() > 0; }
    // The cockpit is at rest when no glass moves and the motor is silent, or some glass moves
    // and the motor hums.
    void expectMotorMatchesGlass(const std::string& when) {
        EXPECT_EQ(motorOn(), travelling(d->cockpit.leftWindowGlass) || travelling(d->cockpit.rightWindowGlass)) << when;
    }
    static Vec2 at(Node* n, float fx, float fy) { return Vec2(fx * n->getContentSize().width, fy * n->getContentSize().height); }
    TestDriveScene* d = nullptr;
};

// One door's pictures, places and flips for its state.
struct DoorPictures {
    bool left;
    bool open, windowDown, folded;
};

void expectDoor(TestDriveScene* d, const DoorPictures& s) {
    auto at = [](Node* n, float fx, float fy) {
        return Vec2(fx * n->getContentSize().width, fy * n->getContentSize().height);
    };
    Sprite* door = s.left ? d->cockpit.leftDoor : d->cockpit.rightDoor;
    Sprite* handle = s.left ? d->cockpit.leftDoorHandle : d->cockpit.rightDoorHandle;
    Sprite* glass = s.left ? d->cockpit.leftWindowGlass : d->cockpit.rightWindowGlass;
    Sprite* mirror = s.left ? d->cockpit.leftMirror : d->cockpit.rightMirror;
    Sprite* button = s.left ? d->cockpit.leftWindowButton : d->cockpit.rightWindowButton;
    Sprite* lock = s.left ? d->cockpit.leftDoorLock : d->cockpit.rightDoorLock;
    EXPECT_EQ(s.left ? d->doors.isLeftDoorOpen() : d->doors.isRightDoorOpen(), s.open);
    EXPECT_EQ(s.left ? d->doors.isLeftWindowUp() : d->doors.isRightWindowUp(), !s.windowDown);
    EXPECT_EQ(d->mirrors.areMirrorsFolded(), s.folded);
    const float drop = s.windowDown ? 0.8f * glass->getContentSize().height : 0;
    if (s.open) {
        EXPECT_EQ(door->getImageName(), s.left ? "drzwi_otwarte.png" : "drzwi_otwarte_prawe.png");
        EXPECT_EQ(door->getPosition(), s.left ? at(d->cockpit.cockpitBase, 0.215f, 0.625f) : at(d->cockpit.cockpitBase, 0.936f, 0.432f));
        EXPECT_FALSE(door->isFlippedX());
        EXPECT_EQ(handle->getImageName(), "klamka.png");
        EXPECT_EQ(handle->getPosition(), s.left ? at(door, 0.78f, 0.54f) : at(door, 0.2f, 0.545f));
        EXPECT_EQ(handle->isFlippedX(), s.left);
        EXPECT_EQ(glass->getImageName(), "szyba_boczna2.png");
        const Vec2 top = at(door, s.left ? 0.493f : 0.517f, 0.72f);
        EXPECT_EQ(s.left ? d->doors.leftGlassTopInOpenDoor() : d->doors.rightGlassTopInOpenDoor(), top);
        EXPECT_NEAR(glass->getPositionX(), top.x, 0.01f);
        EXPECT_NEAR(glass->getPositionY(), top.y - drop, 0.01f);
        EXPECT_EQ(glass->isFlippedX(), s.left);
        EXPECT_EQ(mirror->getImageName(), s.folded ? "lusterko_otwarte7.png" : "lusterko_otwarte.png");
        EXPECT_EQ(mirror->getPosition(), at(door, s.left ? 0.8f : 0.2f, 0.612f));
        EXPECT_EQ(button->getImageName(), s.windowDown ? "przycisk_do_szyb2.0.png" : "przycisk_do_szyb2.1.png");
        EXPECT_EQ(button->getPosition(), s.left ? at(door, 0.7f, 0.4f) : at(door, 0.3f, 0.39f));
        EXPECT_EQ(button->isFlippedX(), s.left);
        EXPECT_TRUE(lock->isVisible());
        EXPECT_EQ(lock->getPosition(), at(door, 0.52f, s.left ? 0.448f : 0.445f));
    } else {
        EXPECT_EQ(door->getImageName(), "drzwi.png");
        EXPECT_EQ(door->getPosition(), s.left ? d->cockpit.leftDoorStartPosition : d->cockpit.rightDoorStartPosition);
        EXPECT_EQ(door->isFlippedX(), !s.left);
        EXPECT_EQ(handle->getImageName(), "klamka_zamknieta.png");
        EXPECT_EQ(handle->getPosition(), s.left ? d->cockpit.leftDoorHandleStartPosition : d->cockpit.rightDoorHandleStartPosition);
        EXPECT_EQ(handle->isFlippedX(), !s.left);
        EXPECT_EQ(glass->getImageName(), s.left ? "szyba_lewa.png" : "szyba_prawa.png");
        const Vec2 top = s.left ? d->cockpit.leftWindowGlassStartPosition : d->cockpit.rightWindowGlassStartPosition;
        EXPECT_NEAR(glass->getPositionX(), top.x, 0.01f);
        EXPECT_NEAR(glass->getPositionY(), top.y - drop, 0.01f);
        EXPECT_FALSE(glass->isFlippedX());
        EXPECT_EQ(mirror->getImageName(), s.folded ? "lusterko6.png" : "lusterko0.png");
        EXPECT_EQ(mirror->getPosition(), s.left ? d->cockpit.leftMirrorStartPosition : d->cockpit.rightMirrorStartPosition);
        EXPECT_EQ(button->getImageName(), s.windowDown ? "przycisk_do_szyb.png" : "przycisk_do_szyb1.png");
        EXPECT_EQ(button->getPosition(), s.left ? d->cockpit.leftWindowButtonStartPosition : d->cockpit.rightWindowButtonStartPosition);
        EXPECT_EQ(button->isFlippedX(), !s.left);
        EXPECT_FALSE(lock->isVisible());
    }
    // The side mirrors keep their own flips whatever the door does.
    EXPECT_EQ(mirror->isFlippedX(), s.left);
}

// Every combination of door open or closed, window up or down and mirrors folded or not, on
// both doors, reached by real taps in two orders: the window and the mirrors before the door
// opens, and after.
TEST_F(DriveCabinTest, EachCombinationOfStatesShowsItsPictures) {
    for (int bits = 0; bits < 32; ++bits) {
        const bool leftOpen = bits & 1, rightOpen = bits & 2, leftDown = bits & 4, rightDown = bits & 8;
        const bool folded = bits & 16;
        for (bool doorsFirst : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + (doorsFirst ? " doors first" : " doors last"));
            restart();
            auto doors = [&] {
                if (leftOpen) tapAndSettle(d->cockpit.leftDoorHandle);
                if (rightOpen) tapAndSettle(d->cockpit.rightDoorHandle);
            };
            if (doorsFirst) doors();
            if (leftDown) tapNode(d->cockpit.leftWindowButton);
            if (rightDown) tapNode(d->cockpit.rightWindowButton);
            if (folded) tapNode(d->cockpit.mirrorFoldButton);
            seconds(3.2);
            if (!doorsFirst) doors();
            expectDoor(d, {true, leftOpen, leftDown, folded});
            expectDoor(d, {false, rightOpen, rightDown, folded});
            EXPECT_FALSE(motorOn());
            if (HasFailure()) return;
        }
    }
}

// Closing an open door brings every part back to its closed picture and place.
TEST_F(DriveCabinTest, ClosingTheDoorsAgainRestoresTheirClosedPictures) {
    for (Sprite* handle : {d->cockpit.leftDoorHandle, d->cockpit.rightDoorHandle}) tapAndSettle(handle);
    tapNode(d->cockpit.leftWindowButton);
    tapNode(d->cockpit.mirrorFoldButton);
    seconds(3.2);
    for (Sprite* handle : {d->cockpit.leftDoorHandle, d->cockpit.rightDoorHandle}) tapAndSettle(handle);
    expectDoor(d, {true, false, true, true});
    expectDoor(d, {false, false, false, true});
}

// A press sends the glass the other way for the distance it has left: a full travel takes 3 s
// and a glass stopped part way finishes in proportion.
TEST_F(DriveCabinTest, TheWindowTakesTheTimeOfTheDistanceItHasLeft) {
    struct Case {
        const char* name;
        std::vector<double> pressesAfter;  // seconds between the presses
        bool freezeBeforeLast;             // a touch on the lock stops the glass before the last press
        double expectedLast;               // seconds the last travel takes
        bool endsUp;
    };
    const Case cases[] = {
        {"a full travel down", {}, false, 3.0, false},
        {"back up after 1 s", {1.0}, false, 1.0, true},
        {"back up after 2.25 s", {2.25}, false, 2.25, true},
        {"back up after arriving", {3.5}, false, 3.0, true},
        {"down 1 s, up 0.5 s, down again", {1.0, 0.5}, false, 2.5, false},
        {"stopped half way by the lock, then up", {1.5}, true, 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        Sprite* glass = d->cockpit.leftWindowGlass;
        const float top = d->cockpit.leftWindowGlassStartPosition.y;
        const float bottom = top - 0.8f * glass->getContentSize().height;
        tapNode(d->cockpit.leftWindowButton);
        for (double wait : c.pressesAfter) {
            seconds(wait);
            if (c.freezeBeforeLast && wait == c.pressesAfter.back()) {
                fingerDown(2, centreOf(d->cockpit.leftDoorLock));
                fingerUp(2, centreOf(d->cockpit.leftDoorLock));
                EXPECT_FALSE(travelling(glass));
                EXPECT_FALSE(motorOn()) << "the motor stops with the glass";
                const float y = glass->getPositionY();
                seconds(0.5);
                EXPECT_FLOAT_EQ(glass->getPositionY(), y) << "the glass stays where it stopped";
            }
            tapNode(d->cockpit.leftWindowButton);
        }
        // Just before the expected time the glass still moves and hums; just after, it is home.
        seconds(c.expectedLast - 0.1);
        EXPECT_TRUE(travelling(glass));
        EXPECT_TRUE(motorOn());
        seconds(0.15);
        EXPECT_FALSE(travelling(glass));
        EXPECT_FALSE(motorOn());
        EXPECT_NEAR(glass->getPositionY(), c.endsUp ? top : bottom, 0.01f);
        EXPECT_EQ(d->doors.isLeftWindowUp(), c.endsUp);
        EXPECT_EQ(d->cockpit.leftWindowButton->getImageName(), c.endsUp ? "przycisk_do_szyb1.png" : "przycisk_do_szyb.png");
    }
}

// With the door open the glass travels from the open door's top, and the button shows the open
// door's pictures; the window button has no name and no flash.
TEST_F(DriveCabinTest, AnOpenDoorsWindowTravelsFromItsOwnTop) {
    tapAndSettle(d->cockpit.rightDoorHandle);
    clearEvents();
    tapNode(d->cockpit.rightWindowButton);
    EXPECT_EQ(d->cockpit.rightWindowButton->getImageName(), "przycisk_do_szyb2.0.png");
    EXPECT_TRUE(TestDriveScene::isFree(d->cockpit.rightWindowButton));
    seconds(3.1);
    EXPECT_NEAR(d->cockpit.rightWindowGlass->getPositionY(),
                d->doors.rightGlassTopInOpenDoor().y - 0.8f * d->cockpit.rightWindowGlass->getContentSize().height, 0.01f);
    EXPECT_TRUE(d->doors.isRightWindowOpen());
    EXPECT_FALSE(d->doors.isLeftWindowOpen());
    tapNode(d->cockpit.rightWindowButton);
    EXPECT_EQ(d->cockpit.rightWindowButton->getImageName(), "przycisk_do_szyb2.1.png");
    EXPECT_FALSE(d->doors.isRightWindowOpen()) << "a glass on its way up counts as shut";
    seconds(3.1);
    EXPECT_NEAR(d->cockpit.rightWindowGlass->getPositionY(), d->doors.rightGlassTopInOpenDoor().y, 0.01f);
    for (const auto& l : events("effect.play")) EXPECT_EQ(l.find("Gain_"), std::string::npos) << l;
}

// Two fingers on two doors, a door and its window, or a handle and a lock: the motor hums
// exactly while some glass moves, and each door shows the pictures of its flag.
TEST_F(DriveCabinTest, TwoFingersNeverPartTheMotorFromTheGlass) {
    // The right window moves while the left door opens and closes: it goes on humming.
    tapNode(d->cockpit.rightWindowButton);
    seconds(0.5);
    fingerDown(1, centreOf(d->cockpit.leftDoorHandle));
    expectMotorMatchesGlass("left handle pulled while the right glass moves");
    fingerUp(1, centreOf(d->cockpit.leftDoorHandle));
    frames(1);
    EXPECT_TRUE(d->doors.isLeftDoorOpen());
    EXPECT_TRUE(travelling(d->cockpit.rightWindowGlass));
    expectMotorMatchesGlass("left door opened while the right glass moves");
    seconds(3.0);
    expectMotorMatchesGlass("the right glass arrived");
    EXPECT_FALSE(motorOn());

    // Both windows move; the first to arrive leaves the motor to the other.
    tapNode(d->cockpit.leftWindowButton);
    seconds(1.0);
    tapNode(d->cockpit.rightWindowButton);
    seconds(2.2);
    EXPECT_FALSE(travelling(d->cockpit.leftWindowGlass));
    EXPECT_TRUE(travelling(d->cockpit.rightWindowGlass));
    expectMotorMatchesGlass("one of two glasses arrived");
    seconds(1.0);
    expectMotorMatchesGlass("both arrived");

    // A handle held while another finger lifts: the handle stays held and the door shut, the
    // frozen glass and the motor agree; the handle's own lift then opens the door.
    restart();
    tapNode(d->cockpit.leftWindowButton);
    seconds(1.0);
    fingerDown(1, centreOf(d->cockpit.leftDoorHandle));
    EXPECT_EQ(d->cockpit.leftDoorHandle->getImageName(), "klamka_otwarta.png");
    fingerDown(2, Vec2(568, 420));
    fingerUp(2, Vec2(568, 420));
    EXPECT_EQ(d->heldObject, d->cockpit.leftDoorHandle);
    EXPECT_FALSE(d->doors.isLeftDoorOpen());
    EXPECT_EQ(d->cockpit.leftDoor->getImageName(), "drzwi.png");
    EXPECT_EQ(d->cockpit.leftDoorHandle->getImageName(), "klamka_otwarta.png");
    expectMotorMatchesGlass("handle held through another finger's lift");
    fingerUp(1, centreOf(d->cockpit.leftDoorHandle));
    frames(1);
    EXPECT_TRUE(d->doors.isLeftDoorOpen()) << "the handle's own lift opens the door";
    expectMotorMatchesGlass("door opened");

    // A handle held: the lock, the window button and the other handle answer the other hand.
    seconds(1.9);
    for (Sprite* other : {d->cockpit.leftDoorLock, d->cockpit.leftWindowButton, d->cockpit.rightDoorHandle, d->cockpit.rightWindowButton}) {
        fingerDown(1, centreOf(d->cockpit.leftDoorHandle));
        fingerDown(2, centreOf(other));
        EXPECT_EQ(d->devices.lastStarted() != nullptr, true) << "the other hand is answered";
        fingerMove(2, centreOf(other) + Vec2(20, 0));
        fingerUp(2, centreOf(other) + Vec2(20, 0));
        fingerUp(1, centreOf(d->cockpit.leftDoorHandle));
        seconds(1.9);
        expectMotorMatchesGlass("after two hands on the doors");
    }
    EXPECT_TRUE(d->doors.isRightDoorOpen()) << "the other hand's handle opened its door";
    EXPECT_EQ(d->heldObject, nullptr);
}

// Fingers landing, sliding and lifting at random over the doors, handles, locks, window buttons
// and the mirror fold button never leave a door's picture apart from its flag, or the motor
// apart from the glass.
TEST_F(DriveCabinTest, RandomFingersOnTheDoorsKeepPicturesAndMotorTrue) {
    const std::vector<Sprite*> targets = {d->cockpit.leftDoorHandle,  d->cockpit.rightDoorHandle,  d->cockpit.leftDoorLock,
                                          d->cockpit.rightDoorLock,   d->cockpit.leftWindowButton, d->cockpit.rightWindowButton,
                                          d->cockpit.mirrorFoldButton};
    std::mt19937 rng(12);
    std::vector<Vec2> where(4);
    std::vector<bool> isDown(4, false);
    for (int step = 0; step < 1500; ++step) {
        const long long id = rng() % 4;
        const Vec2 p = centreOf(targets[rng() % targets.size()]) + Vec2(static_cast<float>(rng() % 17) - 8, 0);
        switch (rng() % 3) {
            case 0: fingerDown(id, p); isDown[id] = true; where[id] = p; break;
            case 1: fingerMove(id, p); where[id] = p; break;
            default: fingerUp(id, p); isDown[id] = false; break;
        }
        frames(1 + rng() % 30);
        SCOPED_TRACE(step);
        expectMotorMatchesGlass("step");
        for (bool left : {true, false}) {
            const bool open = left ? d->doors.isLeftDoorOpen() : d->doors.isRightDoorOpen();
            Sprite* door = left ? d->cockpit.leftDoor : d->cockpit.rightDoor;
            EXPECT_EQ(door->getImageName() != "drzwi.png", open);
            EXPECT_EQ((left ? d->cockpit.leftDoorLock : d->cockpit.rightDoorLock)->isVisible(), open);
            const std::string glass = (left ? d->cockpit.leftWindowGlass : d->cockpit.rightWindowGlass)->getImageName();
            EXPECT_EQ(glass == "szyba_boczna2.png", open);
            const std::string mirror = (left ? d->cockpit.leftMirror : d->cockpit.rightMirror)->getImageName();
            if (TestDriveScene::isFree(left ? d->cockpit.leftMirror : d->cockpit.rightMirror)) {
                EXPECT_EQ(mirror.find("otwarte") != std::string::npos, open) << mirror;
            }
        }
        if (HasFailure()) return;
    }
    for (long long id = 0; id < 4; ++id)
        if (isDown[id]) fingerUp(id, where[id]);
    seconds(3.5);
    EXPECT_FALSE(motorOn());
    EXPECT_EQ(d->cockpit.mirrorFoldButton->getColor(), Color3B::WHITE);
}

TEST_F(DriveCabinTest, PullingAClosedDoorsHandleStopsTheCarAndTheLiftOpensIt) {
    tapNode(d->cockpit.startButton);
    seconds(2.0);
    fingerDown(1, centreOf(d->cockpit.gasPedal));
    seconds(1.0);
    fingerUp(1, centreOf(d->cockpit.gasPedal));
    ASSERT_GT(d->motion.speed(), 8);
    // The gas pedal's name has had its 3 s.
    seconds(3.1);
    clearEvents();
    fingerDown(0, centreOf(d->cockpit.leftDoorHandle));
    EXPECT_EQ(d->heldObject, d->cockpit.leftDoorHandle);
    EXPECT_EQ(d->cockpit.leftDoorHandle->getImageName(), "klamka_otwarta.png");
    EXPECT_FALSE(d->doors.isLeftDoorOpen()) << "the door opens on the lift";
    EXPECT_EQ(events("effect.play", "door handle-Gain_139-05.mp3").size(), 1u);
    EXPECT_FALSE(TestDriveScene::isFree(d->cockpit.leftDoorHandle)) << "the handle flashes";
    frames(2);
    fingerUp(0, centreOf(d->cockpit.leftDoorHandle));
    EXPECT_TRUE(d->doors.isLeftDoorOpen());
    EXPECT_EQ(events("effect.play", "car_door_open.mp3").size(), 1u);
    seconds(0.28 * d->motion.speed() / 4 + 0.5);
    EXPECT_EQ(d->motion.speed(), 0);
    EXPECT_TRUE(d->motion.isEngineOn()) << "the engine keeps running";
    // Closing the open door stops nothing and shows no pulled handle.
    seconds(1.9);
    fingerDown(0, centreOf(d->cockpit.leftDoorHandle));
    EXPECT_EQ(d->cockpit.leftDoorHandle->getImageName(), "klamka.png");
    fingerUp(0, centreOf(d->cockpit.leftDoorHandle));
    EXPECT_FALSE(d->doors.isLeftDoorOpen());
    EXPECT_EQ(events("effect.play", "car_door_close.mp3").size(), 1u);
}

// A lock dragged more than 5 units toggles its door whether the door is open or shut (the lock
// is hidden on a shut door but still answers), and a door opened by its lock stops the car too.
TEST_F(DriveCabinTest, TheLocksToggleTheirDoorsInEveryState) {
    struct Case {
        const char* name;
        bool left;
        float dx;
        bool toggles;
    };
    const Case cases[] = {
        {"left, 6 right", true, 6, true},   {"left, 6 left", true, -6, false},   {"left, 5 right", true, 5, false},
        {"right, 6 left", false, -6, true}, {"right, 6 right", false, 6, true}, {"right, 5 left", false, -5, false},
    };
    for (const Case& c : cases) {
        for (bool openFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (openFirst ? ", open door" : ", shut door"));
            restart();
            auto open = [&] { return c.left ? d->doors.isLeftDoorOpen() : d->doors.isRightDoorOpen(); };
            if (openFirst) tapAndSettle(c.left ? d->cockpit.leftDoorHandle : d->cockpit.rightDoorHandle);
            ASSERT_EQ(open(), openFirst);
            slideLock(c.left ? d->cockpit.leftDoorLock : d->cockpit.rightDoorLock, c.dx);
            EXPECT_EQ(open(), openFirst != c.toggles);
            expectDoor(d, {c.left, open(), false, false});
        }
    }
    restart();
    tapNode(d->cockpit.startButton);
    seconds(2.0);
    fingerDown(1, centreOf(d->cockpit.gasPedal));
    seconds(1.0);
    fingerUp(1, centreOf(d->cockpit.gasPedal));
    ASSERT_GT(d->motion.speed(), 0);
    slideLock(d->cockpit.rightDoorLock, 8);
    ASSERT_TRUE(d->doors.isRightDoorOpen());
    seconds(0.28 * d->motion.speed() / 4 + 0.5);
    EXPECT_EQ(d->motion.speed(), 0);
}

// --- mirrors ---------------------------------------------------------------------------------------

TEST_F(DriveCabinTest, TheFoldButtonGreysWhileTheMirrorsFoldAndIsRefusedUntilTheRightOneRests) {
    clearEvents();
    tapNode(d->cockpit.mirrorFoldButton);
    EXPECT_TRUE(d->mirrors.areMirrorsFolded());
    EXPECT_EQ(events("effect.play", "car_mirror_right.mp3").size(), 1u);
    EXPECT_EQ(events("effect.play", "car_mirrors.mp3").size(), 1u);
    seconds(0.2);
    EXPECT_NEAR(d->cockpit.mirrorFoldButton->getColor().r, 150, 3);
    // At 0.75 s the left mirror has folded, the right one still moves (and the button rests
    // between its two tints): a press is refused.
    seconds(0.5);
    EXPECT_TRUE(TestDriveScene::isFree(d->cockpit.mirrorFoldButton));
    EXPECT_TRUE(TestDriveScene::isFree(d->cockpit.leftMirror));
    EXPECT_EQ(d->cockpit.leftMirror->getImageName(), "lusterko6.png");
    ASSERT_FALSE(TestDriveScene::isFree(d->cockpit.rightMirror));
    tapNode(d->cockpit.mirrorFoldButton);
    EXPECT_TRUE(d->mirrors.areMirrorsFolded());
    EXPECT_EQ(events("effect.play", "car_mirrors.mp3").size(), 1u);
    seconds(0.3);
    EXPECT_TRUE(TestDriveScene::isFree(d->cockpit.rightMirror));
    EXPECT_EQ(d->cockpit.rightMirror->getImageName(), "lusterko6.png");
    EXPECT_EQ(d->cockpit.mirrorFoldButton->getColor(), Color3B::WHITE);
    // Unfolding plays the frames back.
    tapNode(d->cockpit.mirrorFoldButton);
    EXPECT_FALSE(d->mirrors.areMirrorsFolded());
    seconds(0.4);
    EXPECT_NE(d->cockpit.rightMirror->getImageName(), "lusterko6.png");
    seconds(0.7);
    EXPECT_EQ(d->cockpit.rightMirror->getImageName(), "lusterko0.png");
    EXPECT_EQ(d->cockpit.leftMirror->getImageName(), "lusterko0.png");
}

TEST_F(DriveCabinTest, AMirrorFoldsWithTheFramesOfItsDoorAtThePress) {
    tapAndSettle(d->cockpit.leftDoorHandle);
    tapNode(d->cockpit.mirrorFoldButton);
    seconds(0.4);
    EXPECT_NE(d->cockpit.leftMirror->getImageName().find("lusterko_otwarte"), std::string::npos);
    EXPECT_EQ(d->cockpit.rightMirror->getImageName().find("lusterko_otwarte"), std::string::npos);
    seconds(0.8);
    EXPECT_EQ(d->cockpit.leftMirror->getImageName(), "lusterko_otwarte7.png");
    EXPECT_EQ(d->cockpit.rightMirror->getImageName(), "lusterko6.png");
    tapAndSettle(d->cockpit.leftDoorHandle);
    EXPECT_EQ(d->cockpit.leftMirror->getImageName(), "lusterko6.png");

    // A door that toggles while its mirror folds shows its own pictures, not the fold's frames.
    restart();
    tapNode(d->cockpit.mirrorFoldButton);
    seconds(0.3);
    tapNode(d->cockpit.rightDoorHandle);
    EXPECT_TRUE(d->doors.isRightDoorOpen());
    seconds(1.0);
    EXPECT_EQ(d->cockpit.rightMirror->getImageName(), "lusterko_otwarte7.png");
    EXPECT_EQ(d->cockpit.leftMirror->getImageName(), "lusterko6.png");
    EXPECT_EQ(d->cockpit.mirrorFoldButton->getColor(), Color3B::WHITE);
}

// The inner mirror is cut in thirds; a drag counts once it has gone more than 10 units up or
// down from where the last counted drag left it.
TEST_F(DriveCabinTest, TheInnerMirrorTiltsByTheThirdUnderTheFinger) {
    Sprite* m = d->cockpit.innerMirror;
    const float w = m->getContentSize().width;
    // A GL point at x = mirror x + f * its width (parent space), level with its centre.
    auto across = [&](float f, float nudge) {
        return m->getParent()->convertToWorldSpace(Vec2(m->getPositionX() + f * w + nudge, m->getPositionY()));
    };
    Texture* straight = d->cockpit.innerMirrorStartTexture;
    struct Case {
        const char* name;
        float f, nudge, dy;
        Texture* Cockpit::*from;  // null: straight
        Texture* Cockpit::*to;    // null: straight
        bool plays;
    };
    using T = Cockpit;
    const Case cases[] = {
        {"right third, down", 1.0f / 6, 1, -11, nullptr, &T::innerMirrorTexture1, true},
        {"right third, up", 1.0f / 6, 1, 11, nullptr, &T::innerMirrorTexture2, true},
        {"right third, down from 2", 0.5f, -1, -11, &T::innerMirrorTexture2, nullptr, true},
        {"right third, up from 1", 0.5f, -1, 11, &T::innerMirrorTexture1, nullptr, true},
        {"left third, down", -1.0f / 6, -1, -11, nullptr, &T::innerMirrorTexture2, true},
        {"left third, up", -0.5f, 1, 11, nullptr, &T::innerMirrorTexture1, true},
        {"left third, down from 1", -0.5f, 1, -11, &T::innerMirrorTexture1, nullptr, true},
        {"centre, down", 1.0f / 6, -1, -11, nullptr, &T::innerMirrorTexture23, true},
        {"centre, up", -1.0f / 6, 1, 11, nullptr, &T::innerMirrorTexture4, true},
        {"centre, up from 23", 0, 0, 11, &T::innerMirrorTexture23, nullptr, true},
        {"centre, down from 4", 0, 0, -11, &T::innerMirrorTexture4, nullptr, true},
        {"centre, down from 23 stays", 0, 0, -11, &T::innerMirrorTexture23, &T::innerMirrorTexture23, false},
        {"right third, down from 1 stays", 0.3f, 0, -11, &T::innerMirrorTexture1, &T::innerMirrorTexture1, false},
        {"beyond the right edge", 0.5f, 1, -11, nullptr, nullptr, false},
        {"only 10 down", 0, 0, -10, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture* from = c.from ? d->cockpit.*c.from : straight;
        Texture* to = c.to ? d->cockpit.*c.to : straight;
        m->setTexture(from);
        seconds(1.9);
        clearEvents();
        const Vec2 start = centreOf(m);
        fingerDown(0, start);
        ASSERT_EQ(d->heldObject, m);
        // Across to the third without moving up or down, then the drag.
        const Vec2 p = across(c.f, c.nudge);
        fingerMove(0, Vec2(p.x, start.y));
        fingerMove(0, Vec2(p.x, start.y + c.dy));
        EXPECT_EQ(m->getTexture(), to);
        EXPECT_EQ(events("effect.play", "car_inside_mirror.mp3").size(), c.plays ? 1u : 0u);
        fingerUp(0, p);
    }
    // A counted drag moves the start: the next one needs 10 more units.
    m->setTexture(straight);
    seconds(1.9);
    Vec2 p = centreOf(m);
    fingerDown(0, p);
    fingerMove(0, p + Vec2(0, -11));
    EXPECT_EQ(m->getTexture(), d->cockpit.innerMirrorTexture23);
    fingerMove(0, p + Vec2(0, -5));
    fingerMove(0, p + Vec2(0, -1));
    EXPECT_EQ(m->getTexture(), d->cockpit.innerMirrorTexture23) << "only 10 up from the last counted drag";
    fingerMove(0, p);
    EXPECT_EQ(m->getTexture(), straight) << "11 up from the last counted drag";
    fingerUp(0, p);
}

// --- visors and the glove box ----------------------------------------------------------------------

TEST_F(DriveCabinTest, TheVisorsFoldDownAndUpAndTheRightOneShowsItsMirrorCover) {
    const float leftY = d->cockpit.leftSunVisor->getPositionY(), rightY = d->cockpit.rightSunVisor->getPositionY();
    clearEvents();
    tapNode(d->cockpit.leftSunVisor);
    tapNode(d->cockpit.rightSunVisor);
    EXPECT_TRUE(d->mirrors.isLeftVisorDown() && d->mirrors.isRightVisorDown());
    EXPECT_EQ(d->cockpit.leftSunVisor->getImageName(), "klapka_od_slonca_zam_lewa.png");
    EXPECT_EQ(d->cockpit.rightSunVisor->getImageName(), "klapka_od_slonca_zam_prawa.png");
    EXPECT_FLOAT_EQ(d->cockpit.leftSunVisor->getPositionY(), leftY - 0.35f * d->cockpit.leftSunVisor->getContentSize().height);
    EXPECT_FLOAT_EQ(d->cockpit.rightSunVisor->getPositionY(), rightY - 0.4f * d->cockpit.rightSunVisor->getContentSize().height);
    EXPECT_FALSE(d->cockpit.rightSunVisor->isFlippedX());
    EXPECT_TRUE(d->cockpit.visorMirrorCover->isVisible());
    EXPECT_EQ(events("effect.play", "car_sun_visor.mp3").size(), 2u);
    EXPECT_EQ(events("effect.play", "sunvisor-Gain_211-04.mp3").size(), 1u) << "the second name waits 3 s";
    // During the flash the visor ignores taps.
    tapNode(d->cockpit.leftSunVisor);
    EXPECT_TRUE(d->mirrors.isLeftVisorDown());

    // The cover slides left by 0.7 of its width in 0.2 s, and back.
    const float coverX = d->cockpit.visorMirrorCover->getPositionX();
    const float slide = 0.7f * d->cockpit.visorMirrorCover->getContentSize().width;
    tapNode(d->cockpit.visorMirrorCover);
    EXPECT_TRUE(d->mirrors.isVisorMirrorOpen());
    EXPECT_EQ(events("effect.play", "rightFlapMirror.mp3").size(), 1u);
    seconds(0.2);
    EXPECT_NEAR(d->cockpit.visorMirrorCover->getPositionX(), coverX - slide, 0.01f);
    // Two quick taps leave it where its flag says.
    tapNode(d->cockpit.visorMirrorCover);
    tapNode(d->cockpit.visorMirrorCover);
    seconds(0.3);
    EXPECT_TRUE(d->mirrors.isVisorMirrorOpen());
    EXPECT_NEAR(d->cockpit.visorMirrorCover->getPositionX(), coverX - slide, 0.01f);
    tapNode(d->cockpit.visorMirrorCover);
    seconds(0.3);
    EXPECT_FALSE(d->mirrors.isVisorMirrorOpen());
    EXPECT_NEAR(d->cockpit.visorMirrorCover->getPositionX(), coverX, 0.01f);

    // Up again: the right one mirrored, its cover hidden and no longer touchable.
    seconds(1.5);
    tapNode(d->cockpit.leftSunVisor);
    fingerDown(0, centreOf(d->cockpit.rightSunVisor) + Vec2(-60, 0));
    fingerUp(0, centreOf(d->cockpit.rightSunVisor));
    EXPECT_FALSE(d->mirrors.isLeftVisorDown() || d->mirrors.isRightVisorDown());
    EXPECT_EQ(d->cockpit.leftSunVisor->getImageName(), "klapka_od_slonca.png");
    EXPECT_EQ(d->cockpit.rightSunVisor->getImageName(), "klapka_od_slonca.png");
    EXPECT_FLOAT_EQ(d->cockpit.leftSunVisor->getPositionY(), leftY);
    EXPECT_FLOAT_EQ(d->cockpit.rightSunVisor->getPositionY(), rightY);
    EXPECT_TRUE(d->cockpit.rightSunVisor->isFlippedX());
    EXPECT_FALSE(d->cockpit.visorMirrorCover->isVisible());
    seconds(1.9);
    fingerDown(0, centreOf(d->cockpit.visorMirrorCover));
    EXPECT_STREQ(d->devices.lastStarted(), "rightSunVisor");
    fingerUp(0, centreOf(d->cockpit.visorMirrorCover));
    EXPECT_FALSE(d->mirrors.isVisorMirrorOpen());
}

TEST_F(DriveCabinTest, TheGloveBoxOpensItsLidAndLetsTheToysOut) {
    clearEvents();
    fingerDown(0, centreOf(d->cockpit.duck.get()));
    EXPECT_STREQ(d->devices.lastStarted(), "gloveBoxLid") << "the shut box keeps the duck in";
    fingerUp(0, centreOf(d->cockpit.duck.get()));
    EXPECT_TRUE(d->mirrors.isGloveBoxOpen());
    EXPECT_TRUE(d->mirrors.isGloveBoxOpen());
    EXPECT_EQ(events("effect.play", "car_glovebox.mp3").size(), 1u);
    EXPECT_EQ(events("effect.play", "glovebox-Gain_").size(), 1u);
    seconds(0.15);
    EXPECT_EQ(d->cockpit.gloveBoxLid->getImageName(), "schowek_klapa1.png");
    seconds(0.3);
    EXPECT_EQ(d->cockpit.gloveBoxLid->getImageName(), "schowek_klapa3.png");
    // The lid is busy while it flashes; meanwhile the toys can be taken.
    fingerDown(0, centreOf(d->cockpit.duck.get()));
    EXPECT_EQ(d->heldObject, d->cockpit.duck.get());
    fingerUp(0, centreOf(d->cockpit.duck.get()));
    // The open lid hangs below the toys: a tap on it shuts the box.
    seconds(1.5);
    const Size lid = d->cockpit.gloveBoxLid->getContentSize();
    tap(d->cockpit.gloveBoxLid->convertToWorldSpace(Vec2(0.5f * lid.width, 0.15f * lid.height)));
    EXPECT_FALSE(d->mirrors.isGloveBoxOpen());
    seconds(0.15);
    EXPECT_EQ(d->cockpit.gloveBoxLid->getImageName(), "schowek_klapa2.png");
    seconds(0.3);
    EXPECT_EQ(d->cockpit.gloveBoxLid->getImageName(), "schowek_klapa0.png");
    EXPECT_EQ(events("effect.play", "car_glovebox.mp3").size(), 2u);
}

}  // namespace
