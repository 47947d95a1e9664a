// The scheduler: order, keys, rescheduling, repeat counts, delays, pausing; the manual wall
// clock that moves with the frames.
#include "EngineFixture.h"
#include "engine/core/Clock.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"

using namespace engine;

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, UpdatesRunBeforeTimersAndTimersInOrderOfScheduling) {
    std::vector<std::string> log;
    struct Updating : Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update"); }
    };
    auto* u = createNode<Updating>();
    u->log = &log;
    Node* n = Node::create();
    scene->addChild(n);
    scene->addChild(u);
    n->schedule([&](float) { log.push_back("b"); }, 0, "b");
    n->schedule([&](float) { log.push_back("a"); }, 0, "a");
    u->scheduleUpdate();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "b", "a"}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelayFireOnTheExpectedFrames) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<unsigned long long> at;
    auto& d = Director::getInstance();
    // First after 0.5 s, then every 0.3 s, 2 more times.
    n->schedule([&](float) { at.push_back(d.getTotalFrames()); }, 0.3f, 2, 0.5f, "k");
    frames(200);
    EXPECT_EQ(at, (std::vector<unsigned long long>{30, 48, 66}));
    EXPECT_FALSE(n->isScheduled("k"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItAndUnscheduleStopsIt) {
    Node* n = Node::create();
    scene->addChild(n);
    int a = 0, b = 0;
    n->schedule([&](float) { ++a; }, 0.1f, "k");
    frames(12);
    n->schedule([&](float) { ++b; }, 0.5f, "k");
    frames(60);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    n->unschedule("k");
    frames(60);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, OnceTimerCanRescheduleItselfFromItsCallback) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) n->scheduleOnce(again, 0.1f, "again");
    };
    n->scheduleOnce(again, 0.1f, "again");
    frames(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, PausedNodeTimersWaitAndContinueWithTimeLeft) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 1.0f, "once");
    frames(30);
    n->pause();
    frames(120);
    EXPECT_EQ(fired, 0);
    n->resume();
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CallbacksOfARemovedNodeDieWithIt) {
    int fired = 0;
    Node* n = Node::create();
    scene->addChild(n);
    n->schedule([&](float) { ++fired; }, 0.1f, "k");
    n->removeFromParent();
    frames(30);
    EXPECT_EQ(fired, 0);
}

// A node kept alive outside the tree (retained by its owner) must not run: its timers, its update
// and its actions stay still while it is out. Taken out with clean-up they are gone for good;
// without, they go on where they were once it is back in the tree.
TEST_F(SchedulerTest, ANodeKeptAliveOutsideTheTreeRunsNothing) {
    struct Case {
        const char* name;
        bool cleanup;
        bool runsAgainWhenBack;
    };
    for (const Case& c : {Case{"removed with clean-up", true, false}, Case{"removed without", false, true}}) {
        SCOPED_TRACE(c.name);
        int timers = 0, updates = 0, actions = 0;
        struct Counting : Node {
            int* updates = nullptr;
            void update(float) override { ++*updates; }
        };
        auto* n = new Counting();
        n->init();
        n->updates = &updates;
        scene->addChild(n);
        n->schedule([&](float) { ++timers; }, 0.1f, "k");
        n->scheduleUpdate();
        n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.05f),
                                                             CallFunc::create([&] { ++actions; })})));
        frames(12);
        ASSERT_GT(timers, 0);
        ASSERT_GT(updates, 0);
        ASSERT_GT(actions, 0);

        n->removeFromParentAndCleanup(c.cleanup);
        timers = updates = actions = 0;
        frames(30);
        EXPECT_EQ(timers, 0);
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(actions, 0);

        scene->addChild(n);
        frames(30);
        EXPECT_EQ(timers > 0, c.runsAgainWhenBack);
        EXPECT_EQ(updates > 0, c.runsAgainWhenBack);
        EXPECT_EQ(actions > 0, c.runsAgainWhenBack);
        n->removeFromParent();
        n->release();
    }
}

// Frames of 1/60 s add up to exact wall time: no frame is rounded to 17 ms on its own, so an
// area of 200 s lasts 200 s of play.
TEST(ManualWallClockTest, FramesAddUpToExactMilliseconds) {
    struct Case {
        long frames;
        int64_t ms;
    };
    const Case cases[] = {{1, 16}, {2, 33}, {3, 50}, {60, 1000}, {12000, 200000}, {60L * 86400, 86400000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        ManualWallClock wall(1000);
        for (long i = 0; i < c.frames; ++i) wall.advance(1.0 / 60.0);
        EXPECT_EQ(wall.milliseconds() - 1000, c.ms);
        EXPECT_EQ(wall.seconds(), (1000 + c.ms) / 1000);
    }
    // The runner's frame is a float: 200 s of them still read as 200 s.
    ManualWallClock wall(0);
    for (int i = 0; i < 12000; ++i) wall.advance(1.0f / 60.0f);
    EXPECT_EQ(wall.milliseconds(), 200000);
}
