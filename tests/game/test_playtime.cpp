// The daily play-time limit on the virtual clock: what counts (the three playing scenes on
// screen, not the menu, the settings, a fade or a hidden game), what a restart, midnight and a
// clock set back do to the count, damaged stored values, the warning and the end at their
// minute, the sleeping-car screen (soft answers, no way back into play, the gate to the
// parents' panel with its ten more minutes and its row) and the settings row through touches.
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "GameHarness.h"
#include "app/PlayTime.h"
#include "scenes/common/SceneTable.h"
#include "scenes/drive/TestDriveScene.h"
#include "scenes/front/MainScene.h"
#include "scenes/front/SettingScene.h"
#include "scenes/front/SleepScene.h"

using namespace engine;

namespace {

// Saturday 2 January 2027, 10:00:00 UTC.
constexpr int64_t kMorningMs = 1'798'884'000'000;
// The date is packed as year * 10000 + month * 100 + day, so 2 January 2027 is 20270102. Adding or
// taking 1 gives a neighbouring date only because the 2nd lies well inside its month.
constexpr int kMorningDay = 20270102;
constexpr int64_t kHourMs = 3'600'000, kDayMs = 24 * kHourMs;

// Fixture with two clocks: the helpers ending in WithWall move frames and the wall clock together,
// while wall_->advance() and wall_->set() move the wall clock alone, as if time went by outside
// the game. advance() takes seconds and set() takes milliseconds.
class PlayTimeTest : public GameHarness {
protected:
    // The zone is fixed before anything asks for the local date. PlayTime is one object shared by
    // the whole process, so load() comes last: it replaces what an earlier test left there with
    // what the fresh store and the manual clock say.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        // The text is copied because a later setenv() may invalidate the pointer getenv()
        // returned.
        if (tz) oldTz_ = tz;
        setZone("UTC0");
        GameHarness::SetUp();
        savedFactory_ = GameApp::firstSceneFactory();
        installManualWall(kMorningMs);
        PlayTime::get().load();
    }
    // Undoes SetUp with the game shut down first, while the test's zone and clock still hold. The
    // zone of the process is put back last, and a TZ that was not set is removed rather than set
    // to an empty string, which would mean something else.
    void TearDown() override {
        gameShutdown();
        GameApp::firstSceneFactory() = savedFactory_;
        GameHarness::TearDown();
        if (hadTz_) ::setenv("TZ", oldTz_.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    // tzset() makes the C library take up the new TZ at once; localtime_r() is not required to
    // look at the variable again by itself.
    static void setZone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    static PlayTime& playTime() { return PlayTime::get(); }
    // Seconds with their fraction kept, so 30100 ms reads as 30.1.
    static double counted() { return static_cast<double>(playTime().countedMs()) / 1000.0; }

    void startAtMenu() {
        run(makeScene(SceneId::MainMenu));
        clearEvents();
    }
    // Goes to a scene as the game does (a fade through black) and lets the fade end.
    void go(SceneId id) {
        fadeToScene(id);
        // The fade takes 0.4 s, so about 0.1 s of play is already counted when this returns from
        // entering a playing scene. The expected sums below include that tenth.
        secondsWithWall(0.5);
    }
    // Enters the drive from the menu by its play sign, as a child does.
    void tapDriveSign() {
        tap(centreOf(layer<MainScene>()->playButtons[0]));
        // With the fade of 0.4 s, about 0.6 s of play has been counted on return if a playing
        // scene was entered.
        secondsWithWall(1.0);
    }
    // The game is closed and opened again: a new application on the same settings file.
    void restart() {
        // The order matters: the old application ends first, then a new store is built on the same
        // path, so whatever the new application knows of the count, the limit and the extra
        // minutes has come through the file. The wall clock is not touched. The first-scene
        // factory set here is put back by TearDown.
        gameShutdown();
        restartDirector();
        SettingsStore::install(std::make_unique<SettingsStore>(dir_ + "/settings.xml"));
        GameApp::firstSceneFactory() = [] { return makeScene(SceneId::MainMenu); };
        gameMain()->applicationDidFinishLaunching();
        framesWithWall(1);
    }
    void holdFor(Node* n, double s) {
        down(centreOf(n));
        secondsWithWall(s);
        up(centreOf(n));
        framesWithWall(1);
    }
    // The first playtime event in the given state, or an empty string if none was logged since the
    // events were last cleared. Tests compare with the empty string to show that a warning or an
    // end has not come yet.
    static std::string playtimeLine(const std::string& state) {
        auto l = events("playtime", "\"state\":\"" + state + "\"");
        return l.empty() ? "" : l.front();
    }
    // When a scene's play began counting: its fade in (logged as its start) is not play.
    static double playStart(const std::string& name) {
        // The last matching event is used, so after several visits the time belongs to the latest
        // one; -1 means the scene was not entered.
        auto l = events("scene", "\"name\":\"" + name + "\"");
        return l.empty() ? -1 : timeOf(l.back()) + kSceneFade;
    }

    std::function<Scene*()> savedFactory_;
    // Kept apart from oldTz_ because an empty oldTz_ alone could not tell an unset TZ from an
    // empty one.
    bool hadTz_ = false;
    std::string oldTz_;
};

TEST_F(PlayTimeTest, OnlyThePlayingScenesOnScreenCount) {
    playTime().setLimitMinutes(60);
    startAtMenu();
    secondsWithWall(120);
    EXPECT_EQ(counted(), 0) << "the menu does not count";
    go(SceneId::Settings);
    secondsWithWall(60);
    go(SceneId::ForParents);
    secondsWithWall(60);
    EXPECT_EQ(counted(), 0) << "neither do the settings and the parents' pages";

    // Each playing scene counts what it is on screen, after its fade (0.4 s) has ended.
    double before = 0;
    // The count runs on from scene to scene, so each pass measures against the value left by the
    // pass before: 0.1 s from go() and the 30 s make 30.1.
    for (SceneId id : {SceneId::Drive, SceneId::Garage, SceneId::CarWash}) {
        go(SceneId::MainMenu);
        go(id);
        secondsWithWall(30);
        EXPECT_NEAR(counted() - before, 30.1, 0.15);
        before = counted();
    }
    go(SceneId::MainMenu);
    EXPECT_NEAR(counted() - before, 0.2, 0.25) << "half the fade away";
    before = counted();
    secondsWithWall(30);
    // Compared exactly: once the menu is up, not even one frame may be added.
    EXPECT_EQ(counted(), before);
}

TEST_F(PlayTimeTest, PlayWithTheLimitOffCountsTowardALimitSetLater) {
    startAtMenu();
    go(SceneId::Drive);
    secondsWithWall(300);
    EXPECT_EQ(lastStored(kKeyPlayTimeToday), "") << "no writes during play while there is no limit";
    go(SceneId::MainMenu);
    EXPECT_NE(lastStored(kKeyPlayTimeToday), "");
    // 300 s of driving plus the tenth from go() already exceed 5 min, so the limit is used up at
    // the moment it is set.
    playTime().setLimitMinutes(5);
    EXPECT_TRUE(playTime().isOver());
    tapDriveSign();
    EXPECT_EQ(currentSceneName(), "SleepScene");
}

TEST_F(PlayTimeTest, AHiddenGameDoesNotCountAndNoTimeAwayIsAddedOnShowing) {
    playTime().setLimitMinutes(60);
    startAtMenu();
    GameApp* app = gameMain();
    go(SceneId::Drive);
    secondsWithWall(10);
    const double shown = counted();
    app->applicationDidEnterBackground();
    // Whole seconds are stored, rounded up: about 10.1 s played is written as 11.
    EXPECT_EQ(lastStored(kKeyPlayTimeToday), std::to_string(static_cast<int>(std::ceil(shown))))
        << "the count is kept as the game goes";
    secondsWithWall(5);  // a host that still steps frames while hidden
    wall_->advance(600);
    app->applicationWillEnterForeground();
    // Exact equality covers both ways time can leak in: the 5 s of frames stepped while hidden,
    // and the 600 s that passed on the wall clock alone.
    EXPECT_EQ(counted(), shown);
    secondsWithWall(10);
    EXPECT_NEAR(counted() - shown, 10, 0.05);
}

TEST_F(PlayTimeTest, ARestartKeepsTodaysCount) {
    playTime().setLimitMinutes(30);
    startAtMenu();
    go(SceneId::Garage);
    // The half second leaves the count between two whole seconds, so the rounding at the restart
    // shows: about 125.6 s comes back as 126.
    secondsWithWall(125.5);
    // Were the game killed now, at most the last 10 s would be lost.
    EXPECT_GE(std::stod(lastStored(kKeyPlayTimeToday)), counted() - 10);
    go(SceneId::MainMenu);
    const double before = counted();
    restart();
    EXPECT_EQ(playTime().limitMinutes(), 30);
    // Whole seconds, rounded up: a restart never gives back part of a second.
    EXPECT_EQ(counted(), std::ceil(before));
    EXPECT_EQ(currentSceneName(), "MainScene");
    tapDriveSign();
    secondsWithWall(10);
    // tapDriveSign() leaves about 0.6 s of play after its fade, and 10 s follow; the tolerance
    // takes in the difference from 10.5.
    EXPECT_NEAR(counted(), std::ceil(before) + 10.5, 0.2);
}

TEST_F(PlayTimeTest, TheLocalMidnightStartsANewCount) {
    // 23:59 in a zone five hours behind: the local date turns an hour before UTC's would.
    setZone("EST5");
    // 10:00 UTC less five hours and a minute is 04:59 UTC on 2 January, which is 23:59 on 1
    // January in this zone. load() must follow, since the day read in SetUp was that of another
    // zone and hour.
    wall_->set(kMorningMs - 5 * kHourMs - 60'000);
    playTime().load();
    playTime().setLimitMinutes(10);
    startAtMenu();
    go(SceneId::CarWash);
    secondsWithWall(50);
    EXPECT_NEAR(counted(), 50, 0.1);
    secondsWithWall(130);
    // go() and the first stretch use 50.5 s of the last minute, leaving 9.5 s before midnight. Of
    // the 130 s here, 130 - 9.5 = 120.5 fall on the new day, and the 50 s from before are dropped.
    EXPECT_NEAR(counted(), 120.5, 0.2) << "only what was played after midnight";
    go(SceneId::MainMenu);
    EXPECT_EQ(lastStored(kKeyPlayTimeDay), std::to_string(kMorningDay));
}

TEST_F(PlayTimeTest, AClockSetBackGivesNoExtraTime) {
    playTime().setLimitMinutes(20);
    startAtMenu();
    go(SceneId::Drive);
    secondsWithWall(300);
    const double played = counted();
    // An hour back, then a whole day back (to yesterday): the count stays with today.
    wall_->set(wall_->milliseconds() - kHourMs);
    secondsWithWall(60);
    EXPECT_NEAR(counted(), played + 60, 0.05);
    // The wall clock now shows 1 January, a date before the one being counted. That must not start
    // a new day, or turning the clock back would hand out a fresh allowance.
    wall_->set(wall_->milliseconds() - kDayMs);
    secondsWithWall(60);
    EXPECT_NEAR(counted(), played + 120, 0.05);
    // A clock set forward while playing adds one step at most, not the jump.
    wall_->set(wall_->milliseconds() + 2 * kHourMs);
    // The moves add up to 23 hours back, so the clock still shows 1 January and no midnight is
    // crossed. The wider tolerance of 1.05 s leaves room for the single step the jump may add.
    secondsWithWall(60);
    EXPECT_NEAR(counted(), played + 180, 1.05);
    go(SceneId::MainMenu);
    EXPECT_EQ(lastStored(kKeyPlayTimeDay), std::to_string(kMorningDay));
}

TEST_F(PlayTimeTest, DamagedStoredValuesReadAsOffOrAsANewDay) {
    SettingsStore& store = SettingsStore::get();
    // Each case writes one raw value under the same key, overwriting the last, and load() then has
    // to make sense of it.
    struct Limit {
        const char* what;
        std::function<void()> put;
        int reads;
    };
    // Whole numbers from 1 to 600 are kept as they are; anything outside reads as 0, which means
    // no limit. The type counts too: 10 stored as a float or a string is off, although 10 as an
    // integer would be valid.
    const Limit limits[] = {
        {"1", [&] { store.setIntegerForKey(kKeyPlayTimeLimit, 1); }, 1},
        {"600", [&] { store.setIntegerForKey(kKeyPlayTimeLimit, 600); }, 600},
        {"45", [&] { store.setIntegerForKey(kKeyPlayTimeLimit, 45); }, 45},
        {"0", [&] { store.setIntegerForKey(kKeyPlayTimeLimit, 0); }, 0},
        {"negative", [&] { store.setIntegerForKey(kKeyPlayTimeLimit, -5); }, 0},
        {"601", [&] { store.setIntegerForKey(kKeyPlayTimeLimit, 601); }, 0},
        {"huge", [&] { store.setIntegerForKey(kKeyPlayTimeLimit, INT_MAX); }, 0},
        {"a float", [&] { store.setFloatForKey(kKeyPlayTimeLimit, 10.0f); }, 0},
        {"a string", [&] { store.setStringForKey(kKeyPlayTimeLimit, "10"); }, 0},
    };
    for (const Limit& c : limits) {
        c.put();
        playTime().load();
        EXPECT_EQ(playTime().limitMinutes(), c.reads) << c.what;
    }

    struct Count {
        const char* what;
        int day, seconds, extra;
        double reads;
        int extraReads;
    };
    // The count and the extra minutes hold only if the stored day equals today's exactly; an
    // earlier or later day drops both. On the right day a value out of range still reads as 0,
    // such as 90,000 s when a day has 86,400.
    const Count counts[] = {
        {"today's", kMorningDay, 300, 10, 300, 10},
        {"yesterday's", kMorningDay - 1, 300, 10, 0, 0},
        {"tomorrow's (a clock put right)", kMorningDay + 1, 300, 10, 0, 0},
        {"far in the future", 99991231, 300, 10, 0, 0},
        {"negative", kMorningDay, -20, -5, 0, 0},
        {"longer than a day", kMorningDay, 90'000, 100'000, 0, 0},
    };
    for (const Count& c : counts) {
        store.setIntegerForKey(kKeyPlayTimeDay, c.day);
        store.setIntegerForKey(kKeyPlayTimeToday, c.seconds);
        store.setIntegerForKey(kKeyPlayTimeExtra, c.extra);
        playTime().load();
        EXPECT_EQ(counted(), c.reads) << c.what;
        EXPECT_EQ(playTime().extraMinutes(), c.extraReads) << c.what;
    }

    // A settings file that is not one at all: no limit, and the game plays.
    store.flush();
    { std::ofstream(dir_ + "/settings.xml", std::ios::trunc) << "\x01\x02<int key=\"playTimeLimit\" value=\"zz"; }
    // The stream above lives in its own block, so the damaged text is written and the file closed
    // before this store reads it.
    SettingsStore::install(std::make_unique<SettingsStore>(dir_ + "/settings.xml"));
    playTime().load();
    EXPECT_EQ(playTime().limitMinutes(), 0);
    // The result is ignored, so it does not matter whether a file of this name was left behind.
    std::remove((dir_ + "/settings.xml.bad").c_str());
}

TEST_F(PlayTimeTest, TheCarYawnsAMinuteBeforeTheEndAndThePlayingSceneWindsDownAtIt) {
    struct Case {
        SceneId id;
        const char* name;
    };
    for (const Case c : {Case{SceneId::Drive, "TestDriveScene"}, Case{SceneId::Garage, "GarageScene"},
                         Case{SceneId::CarWash, "CarWashScene"}}) {
        SCOPED_TRACE(c.name);
        playTime().setLimitMinutes(10);
        startAtMenu();
        host_->calls.clear();
        go(c.id);
        const double start = playStart(c.name);
        // Counting the tenth from go(), this stops at about 539.1 s, just short of the warning at
        // 540. The next 1.2 s pass it, 59 s more reach about 599.3, and the last 1.2 s pass the
        // end at 600.
        secondsWithWall(539);
        EXPECT_EQ(playtimeLine("warning"), "");
        secondsWithWall(1.2);
        const std::string warning = playtimeLine("warning");
        ASSERT_NE(warning, "");
        EXPECT_NEAR(timeOf(warning) - start, 540, 0.05);
        EXPECT_NE(warning.find("\"minutes\":9,\"seconds\":540,\"limit\":10"), std::string::npos) << warning;
        EXPECT_EQ(played(kYawnSound), 1u);
        EXPECT_EQ(events("scene").size(), 1u) << "the yawn leaves the child playing";

        secondsWithWall(59);
        EXPECT_EQ(playtimeLine("over"), "");
        secondsWithWall(1.2);
        const std::string over = playtimeLine("over");
        ASSERT_NE(over, "");
        EXPECT_NEAR(timeOf(over) - start, 600, 0.05);
        EXPECT_NE(over.find("\"minutes\":10,\"seconds\":600"), std::string::npos) << over;
        EXPECT_EQ(played(kLullabySound), 1u);
        EXPECT_FALSE(inputEnabled()) << "nothing new is touched while the scene winds down";
        const auto analytics = analyticsEntries();
        ASSERT_FALSE(analytics.empty());
        EXPECT_EQ(analytics.back()[0], "PlayTime_over");
        EXPECT_EQ(analytics.back()[1], c.name);

        secondsWithWall(5.5);
        EXPECT_EQ(currentSceneName(), "SleepScene");
        EXPECT_TRUE(inputEnabled());
        // Exactly the limit, although the scene stayed on screen while it wound down: neither the
        // overshoot of the last step nor the winding down is added.
        EXPECT_EQ(playTime().countedMs(), 600'000) << "the count stops at the end";
        EXPECT_EQ(events("playtime").size(), 2u);

        // The next scene starts from a fresh day.
        wall_->advance(86'400);
        // tick() sees the new date without a frame being run and drops the used-up count;
        // otherwise the next pass would begin with its time already over.
        playTime().tick();
        clearEvents();
        restartDirector();
    }
}

TEST_F(PlayTimeTest, TheDriveWindsDownWithItsEngineAndTheFingersLetGo) {
    playTime().setLimitMinutes(1);
    startAtMenu();
    go(SceneId::Drive);
    auto* drive = layer<TestDriveScene>();
    ASSERT_NE(drive, nullptr);
    tapNode(drive->cockpit.startButton);
    secondsWithWall(2);
    ASSERT_TRUE(drive->motion.isEngineOn());
    down(centreOf(drive->cockpit.gasPedal));
    // The pedal stays pressed through the end of the minute: with the 2 s for the engine, about 62
    // s have been played, so the winding down began with the finger still on the glass.
    secondsWithWall(60);
    EXPECT_TRUE(drive->isWindingDown());
    EXPECT_FALSE(drive->motion.isEngineOn());
    EXPECT_EQ(drive->heldObject.get(), nullptr) << "the held pedal was let go";
    // The finger lifts only after the scene has dropped the pedal, so this late release must not
    // disturb the winding down.
    up(centreOf(drive->cockpit.gasPedal));
    secondsWithWall(5);
    EXPECT_EQ(currentSceneName(), "SleepScene");
}

TEST_F(PlayTimeTest, AResizeWhileTheSceneWindsDownGoesStraightToTheSleepingCar) {
    playTime().setLimitMinutes(1);
    startAtMenu();
    go(SceneId::Garage);
    // About 61.1 s played puts the scene a second into its winding down, still the garage and with
    // input locked.
    secondsWithWall(61);
    ASSERT_EQ(currentSceneName(), "GarageScene");
    const auto savedRebuilder = GameApp::sceneRebuilder();
    // The rebuilder is global to the application, so it is swapped only around the resize and put
    // back straight after.
    GameApp::sceneRebuilder() = [] { rebuildShownScene(); };
    gameMain()->applicationDidResize(1024, 768);
    GameApp::sceneRebuilder() = savedRebuilder;
    framesWithWall(2);
    // Two frames are far less than the winding down takes, so the change comes from the rebuild,
    // which must also release the input lock of the scene it replaces.
    EXPECT_EQ(currentSceneName(), "SleepScene");
    EXPECT_TRUE(inputEnabled());
}

// Starts from a day already spent, on the same manual clock and zone, so these tests need not play
// ten minutes first.
class SleepTest : public PlayTimeTest {
protected:
    // Today's time used up, the sleeping screen on.
    SleepScene& asleep() {
        playTime().setLimitMinutes(10);
        // The day must be stored along with the count, or load() would take the 600 s for another
        // day's and drop them. 600 s against 10 min is exactly the limit, and reaching it is
        // enough to be over.
        SettingsStore::get().setIntegerForKey(kKeyPlayTimeDay, kMorningDay);
        SettingsStore::get().setIntegerForKey(kKeyPlayTimeToday, 600);
        playTime().load();
        startAtMenu();
        tapDriveSign();
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // a reference.
        EXPECT_EQ(currentSceneName(), "SleepScene") << "a playing scene asked for once the time is up";
        clearEvents();
        return *layer<SleepScene>();
    }
};

TEST_F(SleepTest, EveryTouchIsAnsweredSoftlyAndNothingLeadsBackIntoPlay) {
    SleepScene& s = asleep();
    tapNode(s.car);
    EXPECT_EQ(played(kSnoreSound), 1u);
    EXPECT_GT(s.car->getNumberOfRunningActions(), 1u) << "the car breathes and snores";
    tap(Vec2(300, 300));
    EXPECT_EQ(played(kTwinkleSound), 1u);
    EXPECT_GT(s.moon->getNumberOfRunningActions(), 0u);
    tapNode(s.moon);
    EXPECT_EQ(played(kTwinkleSound), 2u);

    touchAllOver();
    keyBack();
    for (int finger = 1; finger <= 3; ++finger) fingerDown(finger, Vec2(200.0f * finger, 200));
    secondsWithWall(1);
    for (int finger = 1; finger <= 3; ++finger) fingerUp(finger, Vec2(200.0f * finger, 200));
    secondsWithWall(5);
    EXPECT_EQ(currentSceneName(), "SleepScene");
    EXPECT_TRUE(events("scene").empty());
    EXPECT_FALSE(s.isPanelOpen()) << "quick touches on the parents' button open nothing";
    EXPECT_GT(played(kSnoreSound) + played(kTwinkleSound), 20u);
    EXPECT_EQ(counted(), 600);
}

TEST_F(SleepTest, OnlyTheHeldGateOpensTheParentsPanel) {
    SleepScene& s = asleep();
    // The two holds bracket the time the gate asks for: 0.85 s is too short and 0.95 s is enough.
    holdFor(s.forParentsButton, 0.85);
    EXPECT_FALSE(s.isPanelOpen());
    holdFor(s.forParentsButton, 0.95);
    ASSERT_TRUE(s.isPanelOpen());
    EXPECT_EQ(s.panelCount->getString(), "Played today: 10 min  -  allowed: 10 min");
    // The panel closed again with the time still up: back to the sleeping car.
    tapNode(s.panelCloseButton);
    secondsWithWall(1);
    EXPECT_FALSE(s.isPanelOpen());
    EXPECT_EQ(currentSceneName(), "SleepScene");
}

TEST_F(SleepTest, TenMoreMinutesWakeTheCarAndEndTenMinutesLater) {
    SleepScene& s = asleep();
    holdFor(s.forParentsButton, 1);
    tapNode(s.moreTimeButton);
    secondsWithWall(1);
    EXPECT_EQ(currentSceneName(), "MainScene");
    EXPECT_EQ(lastStored(kKeyPlayTimeExtra), "10");
    EXPECT_EQ(analyticsEntries().back()[0], "PlayTime_extra");

    tapDriveSign();
    ASSERT_EQ(currentSceneName(), "TestDriveScene");
    const double start = playStart("TestDriveScene");
    // With 0.6 s from the tap this passes 600 s of new play. On top of the 600 s stored, the count
    // reaches 1200 s, the 10 min limit plus the 10 extra; the warning falls at 1140 s, 540 s after
    // this drive began.
    secondsWithWall(600);
    const std::string warning = playtimeLine("warning"), over = playtimeLine("over");
    EXPECT_NEAR(timeOf(warning) - start, 540, 0.05);
    EXPECT_NE(over.find("\"minutes\":20,\"seconds\":1200,\"limit\":20"), std::string::npos) << over;
    secondsWithWall(5);
    EXPECT_EQ(currentSceneName(), "SleepScene");

    // The extra minutes are today's: a restart keeps them, a new day drops them.
    restart();
    EXPECT_EQ(playTime().extraMinutes(), 10);
    EXPECT_TRUE(playTime().isOver());
    wall_->advance(86'400);
    // The extra minutes are stored beside the day they belong to, so loading on the next date
    // drops them along with the count, while the limit itself stays.
    restart();
    EXPECT_EQ(playTime().extraMinutes(), 0);
    EXPECT_FALSE(playTime().isOver());
}

TEST_F(SleepTest, ThePanelsRowChangesTheLimitAtOnce) {
    SleepScene& s = asleep();
    holdFor(s.forParentsButton, 1);
    tapNode(s.playTimeRow.buttons[2]);  // 20 min: applies at the tap, the gate was passed
    EXPECT_EQ(lastStored(kKeyPlayTimeLimit), "20");
    EXPECT_EQ(s.panelCount->getString(), "Played today: 10 min  -  allowed: 20 min");
    EXPECT_TRUE(s.isPanelOpen());
    tapNode(s.playTimeRow.buttons[0]);  // off
    EXPECT_EQ(lastStored(kKeyPlayTimeLimit), "0");
    // With the limit off the time is no longer up, so closing the panel leads to the menu instead
    // of back to the sleeping car.
    tapNode(s.panelCloseButton);
    secondsWithWall(1);
    EXPECT_EQ(currentSceneName(), "MainScene");
    tapDriveSign();
    EXPECT_EQ(currentSceneName(), "TestDriveScene");
}

TEST_F(SleepTest, ANewDayWakesTheCar) {
    asleep();
    wall_->advance(86'400);
    // No touch and no restart: the sleeping screen has to notice the new date by itself while its
    // frames run.
    secondsWithWall(1.5);
    EXPECT_EQ(currentSceneName(), "MainScene");
}

TEST_F(PlayTimeTest, TheSettingsRowStoresAChoiceOnlyThroughTheHeldGate) {
    run(SettingScene::createScene());
    SettingScene& s = *layer<SettingScene>();
    PlayTimeRow& row = s.playTimeRow;
    EXPECT_EQ(row.buttons[0]->getImageName(), kPlayTimeChoiceOnImage) << "off by default";
    clearEvents();

    tapNode(row.buttons[2]);
    EXPECT_TRUE(row.buttons[2]->getNumberOfRunningActions() > 0) << "the bounce";
    secondsWithWall(1);
    // An empty string means the key was not written at all, which differs from a stored 0 for off.
    EXPECT_EQ(lastStored(kKeyPlayTimeLimit), "") << "a quick tap opens nothing";
    EXPECT_FALSE(row.gate.isShown());

    holdFor(row.buttons[2], 0.95);
    EXPECT_EQ(lastStored(kKeyPlayTimeLimit), "20");
    EXPECT_EQ(playTime().limitMinutes(), 20);
    EXPECT_EQ(row.buttons[2]->getImageName(), kPlayTimeChoiceOnImage);
    EXPECT_EQ(row.buttons[0]->getImageName(), kPlayTimeChoiceImage);
    // One flush since the events were cleared, so the quick tap before it caused none.
    EXPECT_EQ(events("settings.flush").size(), 1u) << "stored at once";

    // A stored limit the row does not offer lights no choice.
    playTime().setLimitMinutes(90);
    // The limit was changed directly and not through the row, so the row is told to read it again.
    // 90 is a valid limit that none of its buttons stands for.
    row.refresh();
    for (Sprite* b : row.buttons) EXPECT_EQ(b->getImageName(), kPlayTimeChoiceImage);
    holdFor(row.buttons[0], 0.95);
    EXPECT_EQ(lastStored(kKeyPlayTimeLimit), "0");

    // A limit lowered below what was played ends today's play at once.
    playTime().setLimitMinutes(60);
    go(SceneId::Drive);
    secondsWithWall(15 * 60);
    go(SceneId::Settings);
    // The scene is looked up again because go() built a new one; s and row refer to the settings
    // scene that was left. The 15 min just played reach this button's limit, so the next drive
    // asked for gives the sleeping car.
    holdFor(layer<SettingScene>()->playTimeRow.buttons[1], 0.95);
    go(SceneId::MainMenu);
    tapDriveSign();
    EXPECT_EQ(currentSceneName(), "SleepScene");
}

}  // namespace
