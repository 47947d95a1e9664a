// Actions on the manual clock: timing, end states, easing, composites, pause and resume.
#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

using ActionTest = EngineTest;

// The clock makes 60 frames a second, so each 0.2 s scale takes 12 frames: the peak falls on frame
// 12, the action still runs on frame 23 and is gone on 24. The last check is exact because a
// bounce that ended slightly off would shift the node's size a little more with each repeat.
TEST_F(ActionTest, BounceOfTwoScalesEndsAfter24FramesExactlyAtTheStartScale) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setScale(0.7f);
    n->runAction(Sequence::create({ScaleTo::create(0.2f, 0.77f), ScaleTo::create(0.2f, 0.7f)}));
    frames(12);
    EXPECT_FLOAT_EQ(n->getScale(), 0.77f);
    frames(11);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getScale(), 0.7f);
}

TEST_F(ActionTest, IntervalActionsLandExactlyOnTheirEndState) {
    Node* n = Node::create();
    // The longest part, the 0.5 s turn, needs 30 frames, so 31 leaves one to spare. The others end
    // inside the same Spawn at different times and must hold their end values until it is over.
    // The rotation stays 725 and is not reduced to 5.
    scene->addChild(n);
    n->setPosition(3, 4);
    n->runAction(Spawn::create({MoveTo::create(0.33f, Vec2(100.5f, -7)), RotateBy::create(0.5f, 725),
                                FadeTo::create(0.1f, 13), TintTo::create(0.27f, 10, 20, 30)}));
    frames(31);
    EXPECT_EQ(n->getPosition(), Vec2(100.5f, -7));
    EXPECT_EQ(n->getRotation(), 725.0f);
    EXPECT_EQ(n->getOpacity(), 13);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RotateToTakesTheShorterWayRound) {
    Node* n = Node::create();
    scene->addChild(n);
    // From 350 to 10 is either 340 degrees down or 20 up. The action takes the 20 and ends at 370,
    // without folding the angle back to 10. The 0.1 s are 6 frames, checked halfway and at the
    // end.
    n->setRotation(350);
    n->runAction(RotateTo::create(0.1f, 10));
    frames(3);
    EXPECT_GT(n->getRotation(), 350.0f);  // moving up through 360, not down
    frames(3);
    EXPECT_FLOAT_EQ(n->getRotation(), 370.0f);
}

TEST_F(ActionTest, SequenceRunsCallbacksOnceAtTheirMoment) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<int> calls;
    n->runAction(Sequence::create({CallFunc::create([&] { calls.push_back(0); }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { calls.push_back(1); }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { calls.push_back(2); })}));
    // The leading callback needs one frame to run. The next is due after 0.1 s, on frame 6, which
    // is 1 + 5, and the last on frame 12. Comparing the whole list checks both the order and that
    // no callback ran twice; the 10 further frames would show a late repeat.
    frames(1);
    EXPECT_EQ(calls, std::vector<int>({0}));
    frames(5);
    EXPECT_EQ(calls, std::vector<int>({0, 1}));
    frames(6);
    EXPECT_EQ(calls, std::vector<int>({0, 1, 2}));
    frames(10);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ActionTest, RepeatCountsRoundsAndRepeatForeverCarriesLeftoverTime) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int rounds = 0;
    // Three rounds of 0.1 s are over after about 18 frames, so the rest of the 60 show that a
    // finished Repeat starts no fourth round.
    a->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })}), 3));
    int forever = 0;
    b->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++forever; })})));
    frames(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(forever, 4);  // 1 s of 0.25 s rounds, no drift from frame rounding
    // Ten seconds in all make 40 rounds of 15 frames. If each round lost its leftover time and
    // took 16 frames, 600 frames would hold only 37.
    frames(60 * 9);
    EXPECT_EQ(forever, 40);
}

TEST_F(ActionTest, PausedNodeKeepsTheTimeItHadLeft) {
    Node* n = Node::create();
    scene->addChild(n);
    // 60 units in 1 s is one unit a frame, so the position reads as the number of frames played.
    // The 100 paused frames must not count: the move ends on the 60th unpaused frame, 29 + 1 after
    // the resume.
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->pause();
    frames(100);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->resume();
    frames(29);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

struct EaseCase {
    const char* name;
    // Wraps a plain move in the ease under test, so one loop can drive all the cases.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float atQuarter;  // eased fraction at t = 0.25
};

TEST_F(ActionTest, EasesReshapeTimeAndEndExactly) {
    // At t = 0.25 the expected fractions are 0.25 squared = 0.0625, the square root of 0.25 = 0.5,
    // and half of 0.5 squared = 0.125. The elastic sine is taken at 210 degrees, giving 1 - 0.5 *
    // 0.177, about 0.912.
    const EaseCase cases[] = {
        {"in rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f},
        {"out rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f},
        {"in-out rate 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f},
        {"elastic out 0.3", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); },
         static_cast<float>(std::pow(2.0, -2.5) * std::sin((0.25 - 0.075) * 2 * M_PI / 0.3) + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(c.wrap(MoveTo::create(1.0f, Vec2(100, 0))));
        // 15 of the 60 frames bring the move to t = 0.25. The other 45 finish it, and there the
        // end must be exact whatever the curve did on the way.
        frames(15);
        EXPECT_NEAR(n->getPositionX(), 100 * c.atQuarter, 0.05);
        frames(45);
        EXPECT_EQ(n->getPositionX(), 100.0f);
    }
}

TEST_F(ActionTest, RemoveSelfInsideSequenceFreesTheNodeAndWeakHandleReadsNone) {
    // The handle is declared outside the inner block so that it outlives the raw pointer and can
    // tell whether the node still exists. The 0.05 s delay is 3 frames: the node is alive after 2
    // and must be gone after 4.
    WeakHandle<Node> weak;
    {
        Node* n = Node::create();
        scene->addChild(n);
        weak = n;
        n->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create()}));
    }
    frames(2);
    EXPECT_TRUE(weak);
    frames(2);
    EXPECT_FALSE(weak);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, BezierAndJumpEndOnTheirTargets) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(10, 10);
    // The first point is the end, the other two are control points. Halfway, y is (10 + 3 * 300 +
    // 3 * 300 + 50) / 8, about 232, where a straight line would be at 30. The jump then adds 10 to
    // x and lands at the height it started from.
    BezierConfig c{Vec2(200, 50), Vec2(50, 300), Vec2(150, 300)};
    n->runAction(Sequence::create({BezierTo::create(0.5f, c), JumpBy::create(0.5f, Vec2(10, 0), 40, 2)}));
    frames(15);
    EXPECT_GT(n->getPositionY(), 100);  // bowed up towards the control points
    frames(45);
    EXPECT_EQ(n->getPosition(), Vec2(210, 50));
}

// A move made from outside while a motion action runs (a sideways shift of the world, a second
// move action) is carried along to the end instead of being undone on the next frame.
TEST_F(ActionTest, MotionActionsKeepMovesMadeWhileTheyRun) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        Vec2 end;  // where the action alone ends, starting at (10, 10)
    };
    BezierConfig curve{Vec2(200, 50), Vec2(50, 300), Vec2(150, 300)};
    const Case cases[] = {
        {"move to", [] { return MoveTo::create(0.5f, Vec2(100, 40)); }, Vec2(100, 40)},
        {"move by", [] { return MoveBy::create(0.5f, Vec2(-30, 5)); }, Vec2(-20, 15)},
        {"jump by", [] { return JumpBy::create(0.5f, Vec2(10, 0), 40, 2); }, Vec2(20, 10)},
        {"bezier to", [&] { return BezierTo::create(0.5f, curve); }, Vec2(200, 50)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(10, 10);
        n->runAction(k.make());
        // The shift comes 10 frames into a 30-frame motion, and 25 more frames see it through. The
        // "move to" case must then end at (93, 43); an action that worked its position out from
        // its own start alone would return to (100, 40).
        frames(10);
        n->setPosition(n->getPosition() + Vec2(-7, 3));  // shifted from outside
        frames(25);
        EXPECT_NEAR(n->getPositionX(), k.end.x - 7, 1e-3);
        EXPECT_NEAR(n->getPositionY(), k.end.y + 3, 1e-3);
    }
    // Two moves at once add up.
    Node* n = Node::create();
    scene->addChild(n);
    // Both moves write the same position, so each has to add its own step to what it finds. The
    // shorter one ends after 15 frames, and its 50 units must survive the other's remaining 15.
    n->runAction(Spawn::create({MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 50))}));
    frames(30);
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
}

// A layout moved (a new window shape) moves a node with every point its actions name: a motion
// still waiting in a sequence, and one under way, end shifted by the same amount.
TEST_F(ActionTest, ShiftingTheLayoutMovesWhereWaitingAndRunningMotionsEnd) {
    BezierConfig curve{Vec2(200, 50), Vec2(50, 300), Vec2(150, 300)};
    // After 5 frames the node is still in its 12-frame wait, so every motion is yet to start;
    // after 20 the eased move is 8 frames under way. Both must end alike.
    for (int framesBefore : {5, 20}) {
        SCOPED_TRACE(framesBefore);
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(10, 10);
        // The chain puts a move inside an ease, a curve, a placing and a jump one after another,
        // since each keeps its target in its own way and all of them have to be shifted.
        n->runAction(Sequence::create({DelayTime::create(0.2f), EaseOut::create(MoveTo::create(0.5f, Vec2(100, 40)), 2),
                                       BezierTo::create(0.2f, curve), Place::create(Vec2(5, 5)),
                                       JumpTo::create(0.2f, Vec2(30, 30), 10, 1)}));
        frames(framesBefore);
        n->shiftLayout(Vec2(-7, 3));
        frames(42 - framesBefore);  // the wait and the move
        EXPECT_NEAR(n->getPositionX(), 93, 1e-3);
        EXPECT_NEAR(n->getPositionY(), 43, 1e-3);
        // The curve takes all 12 frames and Place acts in the frame that ends it, so the node is
        // already at (5, 5) shifted by (-7, 3).
        frames(12);  // the curve, then the place
        EXPECT_NEAR(n->getPositionX(), -2, 1e-3);
        EXPECT_NEAR(n->getPositionY(), 8, 1e-3);
        // The jump needs 12 frames, with one to spare, and ends at (30, 30) shifted to (23, 33).
        frames(13);
        EXPECT_EQ(n->getPosition(), Vec2(23, 33));
    }
}
