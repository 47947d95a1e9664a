// Node geometry and order: bounding boxes of turned, scaled and flipped nodes, world/node
// conversion, drawing order with local and global z, the input lock.
#include "EngineFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

using namespace engine;

using NodeTest = EngineTest;

namespace {
Texture* solidTexture(int w, int h, Color4B c, const char* name) {
    return Texture::createWithImage(solidImage(w, h, c), name);
}
}  // namespace

TEST_F(NodeTest, BoundingBoxOfTurnedScaledAndFlippedSprites) {
    // The expected box is its lower left corner and its size. For the quarter turn the half sizes
    // 50 and 20 change places, so the box starts at 500 - 20 = 480 and 300 - 50 = 250 and measures
    // 40 x 100. Scaled by 2 and 0.5 it is 200 x 20 and starts at 400, 290.
    struct Case {
        const char* name;
        float rotation, sx, sy;
        bool flipX;
        Rect expected;
    };
    // A 100 x 40 sprite at (500, 300), anchor centre.
    const Case cases[] = {
        {"plain", 0, 1, 1, false, Rect(450, 280, 100, 40)},
        {"quarter turn", 90, 1, 1, false, Rect(480, 250, 40, 100)},
        {"scaled", 0, 2, 0.5f, false, Rect(400, 290, 200, 20)},
        {"negative scale mirrors in place", 0, -1, 1, false, Rect(450, 280, 100, 40)},
        {"flip does not move the box", 0, 1, 1, true, Rect(450, 280, 100, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::createWithTexture(solidTexture(100, 40, Color4B(255, 0, 0, 255), "red"));
        scene->addChild(s);
        s->setPosition(500, 300);
        s->setRotation(c.rotation);
        s->setScale(c.sx, c.sy);
        s->setFlippedX(c.flipX);
        Rect b = s->getBoundingBox();
        // The turned case goes through float sines and cosines, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(b.getMinX(), c.expected.getMinX(), 1e-3);
        EXPECT_NEAR(b.getMinY(), c.expected.getMinY(), 1e-3);
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(NodeTest, ClockwiseRotationAndNestedConversions) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(300, 200);
    parent->setRotation(90);  // clockwise: the parent's +x now points down
    scene->addChild(parent);
    Node* child = Node::create();
    child->setPosition(150, 50);  // 50 right of the parent's centre
    parent->addChild(child);
    // The parent's anchor, (100, 50) in its own units, sits at (300, 200). The child lies 50 along
    // +x from it, which after the clockwise turn is 50 down: (300, 150).
    Vec2 w = child->convertToWorldSpace(Vec2());
    EXPECT_NEAR(w.x, 300, 1e-3);
    EXPECT_NEAR(w.y, 150, 1e-3);
    // The way back must undo the same rotation, position and anchor, and so return the child's
    // position in the parent.
    Vec2 back = parent->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 150, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
}

TEST_F(NodeTest, DrawingOrderFollowsGlobalZThenTreeOrderWithLocalZ) {
    Node* a = Node::create();
    a->setName("a");
    Node* b = Node::create();
    b->setName("b");
    Node* below = Node::create();
    below->setName("below");
    Node* above = Node::create();
    above->setName("above");
    Node* top = Node::create();
    top->setName("top");
    Node* tie1 = Node::create();
    tie1->setName("tie1");
    Node* tie2 = Node::create();
    tie2->setName("tie2");
    // b is added before a but has the higher local z, so the result shows that z wins over the
    // order of adding.
    scene->addChild(b, 1);
    scene->addChild(a, 0);
    a->addChild(above, 0);
    a->addChild(below, -1);
    // Local z -5 alone would draw this node before a and b. The global z set next outranks it and
    // moves the node to the very end.
    scene->addChild(top, -5);
    top->setGlobalZOrder(3);
    // With equal z the order of adding decides, so tie1 must stay ahead of tie2; an unstable sort
    // could swap them.
    b->addChild(tie1, 2);
    b->addChild(tie2, 2);
    std::vector<std::string> names;
    for (auto& [n, m] : Director::getInstance().nodesInDrawOrder(true))
        if (!n->getName().empty()) names.push_back(n->getName());
    // A child with negative z comes before its own parent, the others after it: below, a, above.
    // Then follow b with its ties, and last the node with global z 3. Unnamed nodes, such as the
    // scene, were filtered out above.
    EXPECT_EQ(names, (std::vector<std::string>{"below", "a", "above", "b", "tie1", "tie2", "top"}));
}

// Most frames are walked straight into the list, sprites without their draw(); a frame with a
// second global z is sorted first and draws every node through draw(). Both must give the very
// same list: here the same nodes, with the last one drawn last once by tree order and once by
// its global z.
TEST_F(NodeTest, SortedAndUnsortedFramesGiveTheSameList) {
    // The textures are made once, outside buildTree, because the batches are compared by texture
    // pointer. A set for each tree would never match.
    Texture* red = solidTexture(64, 32, Color4B(255, 0, 0, 255), "red");
    Texture* glass = solidTexture(16, 16, Color4B(0, 0, 255, 120), "glass");
    // Builds the same tree for either path. Only the way the last sprite gets on top differs:
    // local z 10, or global z 1 with a local z of -10 that would otherwise put it first.
    auto buildTree = [&](Scene* s, bool lastFirstOnTop) {
        Node* group = Node::create();
        group->setPosition(200, 100);
        group->setRotation(30);
        group->setScale(0.9f);
        // With both cascades on, the group's opacity and tint have to reach the sprites below it,
        // so the two paths must also agree on inherited colour.
        group->setCascadeOpacityEnabled(true);
        group->setCascadeColorEnabled(true);
        group->setOpacity(128);
        group->setColor(Color3B(200, 100, 50));
        s->addChild(group);
        Sprite* parentSprite = Sprite::createWithTexture(red);
        parentSprite->setPosition(40, 20);
        group->addChild(parentSprite);
        Sprite* under = Sprite::createWithTexture(glass);
        parentSprite->addChild(under, -1);
        Sprite* flipped = Sprite::createWithTexture(red);
        flipped->setFlippedX(true);
        flipped->setFlippedY(true);
        flipped->setPosition(300, 400);
        parentSprite->addChild(flipped, 2);
        // This sprite and the next two have nothing to show: one is fully transparent, one
        // invisible, one without a picture. The two paths must treat them alike.
        Sprite* faded = Sprite::createWithTexture(red);
        faded->setOpacity(0);
        s->addChild(faded);
        Sprite* hidden = Sprite::createWithTexture(red);
        hidden->setVisible(false);
        s->addChild(hidden);
        Sprite* empty = Sprite::create();
        s->addChild(empty);
        LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 255), 500, 300);
        shade->setPosition(600, 200);
        s->addChild(shade);
        Sprite* top = Sprite::createWithTexture(glass);
        top->setPosition(700, 300);
        top->setRotation(-45);
        top->setScale(3, 2);
        if (lastFirstOnTop) {
            top->setGlobalZOrder(1);
            s->addChild(top, -10);
        } else {
            s->addChild(top, 10);
        }
    };
    auto& d = Director::getInstance();
    buildTree(scene, false);
    DrawList walked;
    // The list is taken before the next scene is run, since running it ends this one.
    d.buildDrawList(walked);

    Scene* sortedScene = Scene::create();
    d.runWithScene(sortedScene);
    buildTree(sortedScene, true);
    DrawList sorted;
    d.buildDrawList(sorted);

    // Five pictures are meant to show: under, parentSprite, flipped, shade and top. The check
    // keeps the comparison from passing on two nearly empty lists.
    ASSERT_GT(walked.items.size(), 4u);
    // Exact equality, without a tolerance: both paths must do the same float arithmetic in the
    // same order, not merely arrive close to each other.
    EXPECT_TRUE(walked.vertices == sorted.vertices);
    EXPECT_TRUE(walked.indices == sorted.indices);
    ASSERT_EQ(walked.batches.size(), sorted.batches.size());
    for (size_t i = 0; i < walked.batches.size(); ++i) {
        EXPECT_EQ(walked.batches[i].texture, sorted.batches[i].texture);
        EXPECT_EQ(walked.batches[i].indexCount, sorted.batches[i].indexCount);
    }
    ASSERT_EQ(walked.items.size(), sorted.items.size());
    // Equal vertices and indices are not enough, as each item also carries its own ranges,
    // coverage, texel mapping and blend flags. The trace names the first item that differs.
    for (size_t i = 0; i < walked.items.size(); ++i) {
        SCOPED_TRACE(i);
        const DrawItem &a = walked.items[i], &b = sorted.items[i];
        EXPECT_EQ(a.firstIndex, b.firstIndex);
        EXPECT_EQ(a.indexCount, b.indexCount);
        EXPECT_EQ(a.firstVertex, b.firstVertex);
        EXPECT_EQ(a.vertexCount, b.vertexCount);
        EXPECT_EQ(a.quads, b.quads);
        EXPECT_EQ(a.coverage, b.coverage);
        EXPECT_EQ(a.uToTexel, b.uToTexel);
        EXPECT_EQ(a.vToTexel, b.vToTexel);
        EXPECT_EQ(a.solidBlend, b.solidBlend);
        EXPECT_EQ(a.plain, b.plain);
    }
}

TEST_F(NodeTest, InvisibleBranchIsSkippedWhenDrawing) {
    Node* hidden = Node::create();
    hidden->setName("hidden");
    Node* kid = Node::create();
    kid->setName("kid");
    hidden->addChild(kid);
    scene->addChild(hidden);
    // Only the parent is hidden. The kid's own flag still says visible, so it is left out only if
    // the walk stops at the parent.
    hidden->setVisible(false);
    for (auto& [n, m] : Director::getInstance().nodesInDrawOrder(false)) EXPECT_NE(n->getName(), "kid");
}

TEST_F(NodeTest, DisabledDispatcherBlocksTouchesAndKeys) {
    auto& d = Director::getInstance();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int touches = 0, keys = 0;
    auto* tl = EventListenerTouchAllAtOnce::create();
    tl->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++touches; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(tl, layer);
    auto* kl = EventListenerKeyboard::create();
    // The comparison adds 1 for the Back key and 0 for any other.
    kl->onKeyReleased = [&](KeyCode k, Event*) { keys += k == KeyCode::Back; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(kl, layer);

    d.getEventDispatcher().setEnabled(false);
    // The fields are the event type, the finger's id and its place in frame pixels, with y counted
    // downwards.
    d.handleInput({InputEventType::TouchDown, 0, 10, 10});
    d.handleInput({InputEventType::TouchUp, 0, 10, 10});
    d.handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);
    // Input that came during the lock is dropped, not kept for later: after unlocking, one touch
    // and one key must bring each counter to exactly 1.
    d.getEventDispatcher().setEnabled(true);
    d.handleInput({InputEventType::TouchDown, 0, 10, 10});
    d.handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

// A scene that has asked to be replaced hears nothing more, whatever else comes in the same
// frame; the scene it asked for hears the first input after the switch.
TEST_F(NodeTest, ASceneBeingReplacedHearsNoInputOfTheSameFrame) {
    auto& d = Director::getInstance();
    // The counters are captured by reference through the parameters, so they must be locals of the
    // test that live as long as the listeners are called.
    auto listenOn = [&](Scene* s, int& touches, int& keys) {
        Layer* layer = Layer::create();
        s->addChild(layer);
        auto* tl = EventListenerTouchAllAtOnce::create();
        tl->onTouchesBegan = [&touches](const std::vector<Touch*>&, Event*) { ++touches; };
        d.getEventDispatcher().addEventListenerWithSceneGraphPriority(tl, layer);
        auto* kl = EventListenerKeyboard::create();
        kl->onKeyReleased = [&keys](KeyCode, Event*) { ++keys; };
        d.getEventDispatcher().addEventListenerWithSceneGraphPriority(kl, layer);
    };
    int oldTouches = 0, oldKeys = 0, newTouches = 0, newKeys = 0;
    listenOn(scene, oldTouches, oldKeys);
    Scene* next = Scene::create();
    // The next scene has its listeners before it is on screen, so the first check also proves that
    // a waiting scene hears nothing.
    listenOn(next, newTouches, newKeys);
    // This only notes the request. The switch itself happens in the frame run below, and the input
    // in between must reach neither scene.
    d.replaceScene(next);
    d.handleInput({InputEventType::TouchDown, 0, 10, 10});
    d.handleInput({InputEventType::TouchUp, 0, 10, 10});
    d.handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_EQ(oldTouches + oldKeys + newTouches + newKeys, 0);
    frames(1);
    d.handleInput({InputEventType::TouchDown, 0, 10, 10});
    d.handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_EQ(oldTouches + oldKeys, 0);
    EXPECT_EQ(newTouches, 1);
    EXPECT_EQ(newKeys, 1);
}

// While a fade shows the old scene, input reaches neither scene; what comes once it shows the new
// one (a tap, a finger put down and held, the back key) is answered by the new scene as soon as
// the fade is over, so a child who taps the home button as the scene appears still leaves it.
TEST_F(NodeTest, InputWhileAFadeShowsTheNewSceneIsAnsweredWhenItEnds) {
    auto& d = Director::getInstance();
    std::vector<std::string> heard;
    auto listenOn = [&](Scene* s, const std::string& who) {
        Layer* layer = Layer::create();
        s->addChild(layer);
        auto* tl = EventListenerTouchAllAtOnce::create();
        tl->onTouchesBegan = [&heard, who](const std::vector<Touch*>& t, Event*) {
            heard.push_back(who + " began " + std::to_string(int(t.back()->getLocation().x)));
        };
        tl->onTouchesEnded = [&heard, who](const std::vector<Touch*>& t, Event*) {
            heard.push_back(who + " ended " + std::to_string(int(t.back()->getLocation().x)));
        };
        d.getEventDispatcher().addEventListenerWithSceneGraphPriority(tl, layer);
        auto* kl = EventListenerKeyboard::create();
        kl->onKeyReleased = [&heard, who](KeyCode, Event*) { heard.push_back(who + " back"); };
        d.getEventDispatcher().addEventListenerWithSceneGraphPriority(kl, layer);
    };
    listenOn(scene, "old");
    Scene* next = Scene::create();
    listenOn(next, "new");
    d.replaceScene(TransitionFade::create(0.4f, next));
    frames(3);  // the old scene fading out
    d.handleInput({InputEventType::TouchDown, 0, 100, 10});
    d.handleInput({InputEventType::TouchUp, 0, 100, 10});
    d.handleInput({InputEventType::KeyBack, 0, 0, 0});
    frames(12);  // the new scene fading in
    d.handleInput({InputEventType::TouchDown, 0, 200, 10});
    d.handleInput({InputEventType::TouchUp, 0, 200, 10});
    d.handleInput({InputEventType::TouchDown, 1, 300, 10});  // held on
    d.handleInput({InputEventType::KeyBack, 0, 0, 0});
    EXPECT_TRUE(heard.empty());
    frames(20);
    ASSERT_EQ(d.getRunningScene(), next);
    EXPECT_EQ(heard, (std::vector<std::string>{"new began 200", "new ended 200", "new began 300", "new back"}));
    d.handleInput({InputEventType::TouchUp, 1, 300, 10});
    EXPECT_EQ(heard.back(), "new ended 300");
}

// Running a scene over a running one ends the old one at once: it hears no more input, a
// finger it held is cancelled rather than left hanging, its timers stop, and it is let go.
// Running the scene already on screen again changes nothing.
TEST_F(NodeTest, RunningASceneOverARunningOneEndsTheOldOne) {
    // The destructor reports through the pointer, which is how the test sees that the old tree was
    // really freed. The bool has to outlive the node.
    struct Watched : Node {
        bool* gone = nullptr;
        ~Watched() override {
            if (gone) *gone = true;
        }
    };
    auto& d = Director::getInstance();
    bool oldGone = false;
    int oldBegan = 0, oldCancelled = 0, oldKeys = 0, oldTicks = 0, newBegan = 0;
    auto* watched = createNode<Watched>();
    watched->gone = &oldGone;
    scene->addChild(watched);
    auto* tl = EventListenerTouchOneByOne::create();
    // The comma counts the touch and then returns true, which claims the finger. Only a claimed
    // touch is held, and so has to be cancelled when its scene ends.
    tl->onTouchBegan = [&](Touch*, Event*) { return ++oldBegan, true; };
    tl->onTouchCancelled = [&](Touch*, Event*) { ++oldCancelled; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(tl, watched);
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyReleased = [&](KeyCode, Event*) { ++oldKeys; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(kl, watched);
    watched->schedule([&](float) { ++oldTicks; }, "tick");
    d.handleInput({InputEventType::TouchDown, 0, 10, 10});  // held by the old scene
    frames(1);
    ASSERT_EQ(oldBegan, 1);
    // The frame above let the timer run first, so an unchanged count later means that the timer
    // stopped.
    const int ticksBefore = oldTicks;

    Scene* next = Scene::create();
    Layer* layer = Layer::create();
    next->addChild(layer);
    auto* nl = EventListenerTouchAllAtOnce::create();
    nl->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++newBegan; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(nl, layer);
    d.replaceScene(Scene::create());  // asked for, but overtaken by the scene run at once
    d.runWithScene(next);
    EXPECT_EQ(d.getRunningScene(), next);
    // The earlier request must be dropped too, or the next frame would replace the scene just
    // started.
    EXPECT_EQ(d.getPendingScene(), nullptr);
    // Checked before any further frame: the cancel has to come from within runWithScene itself.
    EXPECT_EQ(oldCancelled, 1);
    // This finger's touch was cancelled, so its release must reach nobody. The second finger then
    // makes a fresh touch, which only the new scene may hear.
    d.handleInput({InputEventType::TouchUp, 0, 10, 10});
    d.handleInput({InputEventType::TouchDown, 1, 20, 20});
    d.handleInput({InputEventType::TouchUp, 1, 20, 20});
    d.handleInput({InputEventType::KeyBack, 0, 0, 0});
    // The old scene has until the end of these frames to be freed; oldGone is looked at only
    // afterwards.
    frames(2);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_EQ(oldBegan, 1);
    EXPECT_EQ(oldKeys, 0);
    EXPECT_EQ(oldTicks, ticksBefore);
    EXPECT_EQ(newBegan, 1);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(d.activeTouchCount(), 0u);

    d.runWithScene(next);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    d.handleInput({InputEventType::TouchDown, 0, 10, 10});
    // A second count shows that the listener survived running the same scene again.
    EXPECT_EQ(newBegan, 2);
    // The old scene has been let go, so the fixture's pointer to it is cleared and not left
    // dangling.
    scene = nullptr;
}

// Asking for the scene already on screen keeps it running as it is (a switch to itself would
// clean it up: no listener, no timer), and drops a change asked for before.
TEST_F(NodeTest, ReplacingTheRunningSceneByItselfKeepsItAlive) {
    auto& d = Director::getInstance();
    int touches = 0, ticks = 0;
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* tl = EventListenerTouchAllAtOnce::create();
    tl->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++touches; };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(tl, layer);
    layer->schedule([&](float) { ++ticks; }, "tick");
    d.replaceScene(Scene::create());
    // The later request wins: asking for the scene already running leaves nothing pending, and the
    // scene asked for just above never appears.
    d.replaceScene(scene);
    frames(2);
    EXPECT_EQ(d.getRunningScene(), scene);
    EXPECT_EQ(d.getPendingScene(), nullptr);
    EXPECT_TRUE(scene->isRunning());
    // One tick for each of the two frames: the timer was neither lost nor scheduled twice.
    EXPECT_EQ(ticks, 2);
    d.handleInput({InputEventType::TouchDown, 0, 10, 10});
    EXPECT_EQ(touches, 1);
}

// A lock ends with the node that set it, unless someone else locked since; a lock without an
// owner, or one whose owner is only moved, stays.
TEST_F(NodeTest, ALockEndsWhenTheNodeThatSetItIsCleanedUp) {
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    struct Case {
        const char* name;
        bool lockAgainByOther;  // a second node locks after the first
        bool cleanup;           // the first node is removed with cleanup (else only detached)
        bool enabledAfter;
    };
    const Case cases[] = {
        {"owner cleaned up", false, true, true},
        {"a later lock by another node", true, true, false},
        {"owner detached without cleanup", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts unlocked, as the one before may have left the lock set.
        dispatcher.setEnabled(true);
        Node* owner = Node::create();
        Node* other = Node::create();
        scene->addChild(owner);
        scene->addChild(other);
        // Removal could otherwise free the node. Holding it through the check makes the result
        // depend on cleanup alone, not on the node's destruction.
        owner->retain();
        dispatcher.lockFor(owner);
        // The later lock takes over the ownership, so cleaning up the first node no longer ends
        // it.
        if (c.lockAgainByOther) dispatcher.lockFor(other);
        owner->removeFromParentAndCleanup(c.cleanup);
        EXPECT_EQ(dispatcher.isEnabled(), c.enabledAfter);
        owner->release();
        other->removeFromParentAndCleanup(false);
    }
    // setEnabled(false) locks without naming an owner, so no node's cleanup may lift it, as the
    // bystander's removal shows.
    dispatcher.setEnabled(false);
    Node* bystander = Node::create();
    scene->addChild(bystander);
    bystander->removeFromParentAndCleanup(true);
    EXPECT_FALSE(dispatcher.isEnabled());
}

TEST_F(NodeTest, TouchLocationsAreInDesignUnitsWithYUp) {
    auto& d = Director::getInstance();
    // The frame size is set before the design size in both tests that adapt the view.
    d.setFrameSize(2272, 1280);  // twice the design size
    d.setDesignResolutionSize(1136, 640, ResolutionPolicy::FixedWidth);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Vec2 loc, start;
    auto* tl = EventListenerTouchAllAtOnce::create();
    // The touches are copied into locals because the checks run after the handler has returned.
    tl->onTouchesMoved = [&](const std::vector<Touch*>& t, Event*) {
        loc = t.back()->getLocation();
        start = t.back()->getStartLocation();
    };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(tl, layer);
    d.handleInput({InputEventType::TouchDown, 0, 200, 1280});
    d.handleInput({InputEventType::TouchMove, 0, 400, 0});
    // Two frame pixels make one design unit and y is turned over: the press at (200, 1280) is on
    // the bottom edge, giving (100, 0). The move to (400, 0) is on the top edge, giving (200,
    // 640). The start stays where the finger went down.
    EXPECT_EQ(start, Vec2(100, 0));
    EXPECT_EQ(loc, Vec2(200, 640));
}

TEST_F(NodeTest, AdaptationPoliciesGiveTheVisibleSize) {
    auto& d = Director::getInstance();
    d.setFrameSize(1280, 640);
    d.setDesignResolutionSize(1136, 640, ResolutionPolicy::FixedHeight);
    // The height stays 640, so the scale is 640 / 640 = 1 and the width grows with the window to
    // 1280.
    EXPECT_EQ(d.getVisibleSize(), Size(1280, 640));
    d.setFrameSize(2048, 1536);
    d.setDesignResolutionSize(1136, 640, ResolutionPolicy::FixedWidth);
    // The width stays 1136 and the height follows the window's shape: 1136 * 1536 / 2048 = 852,
    // more than the 640 asked for.
    EXPECT_EQ(d.getVisibleSize(), Size(1136, 852));
}

// A replaced scene's actions and timers end when it is replaced, wherever the change is asked
// for (between frames, as a touch does, or inside a timer) and whatever the scene starts after
// asking; with a fade, the old scene stands still on screen. Called off, they go on.
TEST_F(NodeTest, AReplacedSceneRunsNothingAfterTheChange) {
    auto& d = Director::getInstance();
    struct Case {
        const char* name;
        bool fromTimer;  // asked for inside one of the scene's timers, else between frames
        bool fade;
    };
    for (const Case& c : {Case{"between frames", false, false}, Case{"inside a timer", true, false},
                          Case{"between frames, fading", false, true}, Case{"inside a timer, fading", true, true}}) {
        SCOPED_TRACE(c.name);
        Scene* old = Scene::create();
        d.runWithScene(old);
        Node* child = Node::create();
        old->addChild(child);
        int ticks = 0, calls = 0, late = 0;
        auto change = [&] {
            Scene* next = Scene::create();
            d.replaceScene(c.fade ? static_cast<Scene*>(TransitionFade::create(1.0f, next)) : next);
            // Started after asking: must not run either.
            child->runAction(CallFunc::create([&] { ++late; }));
            old->scheduleOnce([&](float) { ++late; }, 0, "late");
        };
        child->schedule([&](float) { ++ticks; }, "tick");
        child->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0), CallFunc::create([&] { ++calls; })})));
        if (c.fromTimer) old->scheduleOnce([&](float) { change(); }, 0, "change");
        frames(1);
        if (!c.fromTimer) change();
        const int ticksAt = ticks, callsAt = calls;
        frames(40);
        EXPECT_EQ(ticks, ticksAt);
        EXPECT_EQ(calls, callsAt);
        EXPECT_EQ(late, 0);
        EXPECT_NE(d.getRunningScene(), old);
    }

    // Called off by asking for the running scene again: its timer goes on.
    Scene* stays = Scene::create();
    d.runWithScene(stays);
    int ticks = 0;
    stays->schedule([&](float) { ++ticks; }, "tick");
    d.replaceScene(Scene::create());
    d.replaceScene(stays);
    frames(3);
    EXPECT_EQ(ticks, 3);
    scene = nullptr;
}
