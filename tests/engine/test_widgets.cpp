// Widgets: menu items activate only on a touch that began and ended on them; the slider's
// percent mapping, clamping and press zoom; progress timer geometry and progress actions.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/ProgressTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Slider.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// Files an opaque w x h picture under `name` in the texture cache.
void addPicture(const std::string& name, int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    // Four bytes a pixel, all 255, so a 100 x 50 picture takes 20000 bytes. The cast comes first
    // so that the product is worked out in size_t rather than int.
    img.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    // The pixels are moved out, so img is spent afterwards. Widgets name their pictures by this
    // key, which is why each SetUp adds the pictures before creating the widget.
    Director::getInstance().getTextureCache().addTexture(name, Texture::createWithImage(std::move(img), name));
}

// Touches in engine coordinates (y up); the fixture's window is 1136 x 640 at scale 1.
void touch(InputEventType type, float x, float y) {
    // handleInput takes window coordinates with y down, so y is flipped: engine y 344 goes in as
    // 296. The finger id is 0 for each touch, so down, move and up belong to one finger.
    Director::getInstance().handleInput(InputEvent{type, 0, x, 640 - y});
}
void down(Vec2 p) { touch(InputEventType::TouchDown, p.x, p.y); }
void move(Vec2 p) { touch(InputEventType::TouchMove, p.x, p.y); }
void up(Vec2 p) { touch(InputEventType::TouchUp, p.x, p.y); }

// Total area of the triangles of a draw list, in square window pixels.
float drawnArea(const DrawList& list) {
    float area = 0;
    // Testing i + 2 against the size, rather than i against size - 2, keeps an empty list from
    // wrapping the unsigned subtraction.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vertex& a = list.vertices[list.indices[i]];
        const Vertex& b = list.vertices[list.indices[i + 1]];
        const Vertex& c = list.vertices[list.indices[i + 2]];
        // Half the cross product of two edges. fabs makes the winding order irrelevant, but
        // overlapping triangles would count twice, so the sum equals the covered area only when
        // they do not overlap.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace

// --- menu ----------------------------------------------------------------------------

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addPicture("item.png", 100, 50);
        addPicture("item_pressed.png", 100, 50);
        // The callback notes the sender's tag, so a test can check both how often the item fired
        // and which item was passed in.
        item = MenuItemImage::create("item.png", "item_pressed.png", [this](Ref* r) {
            activated.push_back(static_cast<Node*>(r)->getTag());
        });
        item->setTag(7);
        menu = Menu::create({item});
        menu->setPosition(568, 320);  // the item spans x 518..618, y 295..345
        scene->addChild(menu);
        // Whatever the menu does not swallow reaches the scene.
        auto* below = EventListenerTouchAllAtOnce::create();
        // Counts beginnings only, so one whole tap that gets past the menu adds 1.
        below->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { ++sceneHeard; };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, scene);
        frames(1);
    }
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
    std::vector<int> activated;
    int sceneHeard = 0;
};

TEST_F(MenuTest, ItemActivatesOnlyWhenTheTouchBeganAndEndedOnIt) {
    // The item ends at x 618 and y 345, so `edge` lies one unit inside both limits, while `off` is
    // 82 units past the right side.
    const Vec2 on(568, 320), edge(617, 344), off(700, 320);
    // The first point of a path is the press, the last is the release, and those between are
    // moves.
    struct Case { const char* what; std::vector<Vec2> path; bool itemEnabled, menuEnabled; size_t calls; };
    const Case cases[] = {
        {"tap on it", {on, on}, true, true, 1},
        {"tap near its edge", {edge, edge}, true, true, 1},
        {"began on it, ended elsewhere", {on, off, off}, true, true, 0},
        {"began elsewhere, ended on it", {off, on, on}, true, true, 0},
        {"slid off and back on", {on, off, on, on}, true, true, 1},
        {"disabled item", {on, on}, false, true, 0},
        {"disabled menu", {on, on}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table shares one menu, so the record is emptied and both enabled flags are set
        // afresh for each case; otherwise a disabled item would carry over into the next one.
        activated.clear();
        item->setEnabled(c.itemEnabled);
        menu->setEnabled(c.menuEnabled);
        down(c.path.front());
        // Skips both ends of the path: {on, on} makes no move, {off, on, on} makes one.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        up(c.path.back());
        EXPECT_EQ(activated.size(), c.calls);
        if (c.calls) {
            EXPECT_EQ(activated.front(), 7);
        }
    }
}

// Selection follows the finger during the touch: sliding off swaps the normal image back in, and
// sliding back on selects the item again without a new press.
TEST_F(MenuTest, ShowsTheSelectedImageOnlyWhileTheTouchIsOnTheItem) {
    down({568, 320});
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    move({700, 320});
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    move({570, 322});
    EXPECT_TRUE(item->isSelected());
    up({570, 322});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

// The tap on the item must leave the scene's count at 0, which shows that the menu swallowed it.
// The tap at (100, 100) misses the item and must reach the listener below.
TEST_F(MenuTest, ClaimsOnlyTouchesThatBeginOnAnItem) {
    down({568, 320});
    up({568, 320});
    EXPECT_EQ(sceneHeard, 0);
    down({100, 100});
    up({100, 100});
    EXPECT_EQ(sceneHeard, 1);
}

TEST_F(MenuTest, ItemsOfAHiddenOrZeroScaledPageCannotBeHit) {
    Node* page = Node::create();
    scene->addChild(page);
    // Held across the change of parent, since removal drops the scene's reference and the menu
    // could be freed before the page takes it.
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    page->addChild(menu);
    menu->release();
    // The item lies on the menu's origin, where a singular transform would map any point.
    page->setScale(0);
    down({30, 30});
    up({30, 30});
    // The spot where the item shows at full scale; with the page scaled to 0 it must miss as well.
    down({568, 320});
    up({568, 320});
    // The scale is restored before the page is hidden, so the next tap can miss only because of
    // visibility.
    page->setScale(1);
    page->setVisible(false);
    down({568, 320});
    up({568, 320});
    EXPECT_TRUE(activated.empty());
    // The closing tap proves that the earlier misses came from the page's state and not from
    // moving the menu under a new parent.
    page->setVisible(true);
    down({568, 320});
    up({568, 320});
    EXPECT_EQ(activated.size(), 1u);
}

// The menu goes away while it is still handling the release that triggered the callback, so
// dispatch has to survive losing its target. The menu was the scene's only child, hence the count
// of 0.
TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    item->setCallback([this](Ref*) { menu->removeFromParent(); });
    down({568, 320});
    up({568, 320});
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AlignsItemsInARowAndAColumnAroundItsOrigin) {
    MenuItemImage* a = MenuItemImage::create("item.png", "");
    MenuItemImage* b = MenuItemImage::create("item.png", "");
    MenuItemImage* c = MenuItemImage::create("item.png", "");
    Menu* row = Menu::create({a, b, c});
    // Items are 100 wide, so a gap of 50 puts their centres 150 apart, with the middle one on the
    // menu's origin.
    row->alignItemsHorizontally(50);
    EXPECT_EQ(a->getPosition(), Vec2(-150, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(150, 0));
    // Height 50 plus a gap of 10 gives steps of 60, first item on top. Realigning the same menu
    // also has to bring x back to 0.
    row->alignItemsVertically(10);
    EXPECT_EQ(a->getPosition(), Vec2(0, 60));
    EXPECT_EQ(c->getPosition(), Vec2(0, -60));
}

// --- slider ------------------------------------------------------------------------------

class SliderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addPicture("bar.png", 200, 20);
        addPicture("knob.png", 30, 30);
        slider = Slider::create();
        slider->loadBarTexture("bar.png");
        slider->loadSlidBallTextures("knob.png");
        // With 8 steps over a bar 200 wide, one percent step is 25 units; the expected values in
        // these tests rest on that.
        slider->setMaxPercent(8);
        slider->setPosition(568, 320);  // the bar spans x 468..668, y 310..330
        slider->addEventListener([this](Slider* s, Slider::EventType e) {
            events.push_back(e);
            // The value is read inside the callback, so the slider must have stored the new
            // percent before it reports the change.
            if (e == Slider::EventType::PercentChanged) seen.push_back(s->getPercent());
        });
        scene->addChild(slider);
        frames(1);
    }
    // Turns a distance from the bar's left end into a point on its middle line; values below 0 or
    // above 200 lie beyond the ends.
    Vec2 atBar(float x) const { return {468 + x, 320}; }
    Slider* slider = nullptr;
    std::vector<Slider::EventType> events;
    std::vector<int> seen;
};

// Positions round to the nearest step of 25: 12.4 / 25 = 0.496 gives 0, 12.6 / 25 = 0.504 gives 1,
// and 187.6 / 25 = 7.504 gives 8.
TEST_F(SliderTest, DraggingMapsTheBarToWholePercentsUpToTheMaximum) {
    struct Case { float x; int percent; };
    const Case cases[] = {
        {0, 0}, {12.4f, 0}, {12.6f, 1}, {37.4f, 1}, {100, 4}, {187.6f, 8}, {200, 8},
        {260, 8},   // dragged past the right end
        {-90, 0},   // dragged past the left end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        // The press at 150 sets 6, which no case expects, so the result must come from the move.
        // It also starts on the bar, so the drag stays with the slider past either end.
        down(atBar(150));
        move(atBar(c.x));
        EXPECT_EQ(slider->getPercent(), c.percent);
        up(atBar(c.x));
        EXPECT_EQ(slider->getPercent(), c.percent);
    }
    // The knob overhangs the bar, yet the slider's size stays that of the bar picture.
    EXPECT_EQ(slider->getContentSize(), Size(200, 20));
}

TEST_F(SliderTest, SetPercentClampsAndPlacesTheKnob) {
    struct Case { int set, percent; float knobX; };
    const Case cases[] = {{3, 3, 75}, {8, 8, 200}, {11, 8, 200}, {-3, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        slider->setPercent(c.set);
        EXPECT_EQ(slider->getPercent(), c.percent) << "set " << c.set;
        // Takes the centre of the 30 x 30 knob to world space and back into the slider's, so the
        // check does not depend on the knob's anchor. Percent 3 gives 3 * 25 = 75, and y 10 is
        // half the bar's height.
        Vec2 knob = slider->convertToNodeSpace(slider->getSlidBallRenderer()->convertToWorldSpace({15, 15}));
        EXPECT_NEAR(knob.x, c.knobX, 1e-3f) << "set " << c.set;
        EXPECT_NEAR(knob.y, 10, 1e-3f);
    }
    // Setting the percent from code does not notify the listener; only touches do in these tests.
    EXPECT_TRUE(events.empty());
    slider->setMaxPercent(0);  // refused, keeps 8
    EXPECT_EQ(slider->getMaxPercent(), 8);
}

// The press is reported before the change it causes. 101 / 25 = 4.04 still rounds to 4 and stays
// silent, while 130 / 25 = 5.2 gives the second change.
TEST_F(SliderTest, ReportsDownChangesAndUpInOrder) {
    down(atBar(100));  // jumps to 4
    move(atBar(101));  // still 4: no event
    move(atBar(130));  // 5
    up(atBar(130));
    using E = Slider::EventType;
    EXPECT_EQ(events, (std::vector<E>{E::SlideBallDown, E::PercentChanged, E::PercentChanged, E::SlideBallUp}));
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
}

TEST_F(SliderTest, OnlyTouchesOnTheBarOrKnobTakeIt) {
    // Puts the knob's centre on the bar's right end, so it covers x 653..683 and y 305..335. The
    // point (682, 334) is then on the knob but outside the bar.
    slider->setPercent(8);
    down({700, 320});  // off the bar's right end, inside nothing
    up({700, 320});
    down({668 + 14, 334});  // on the knob's corner, just off the bar
    up({668 + 14, 334});
    // There is no PercentChanged among them, because the knob touch lies past the end and clamps
    // to the 8 already set.
    EXPECT_EQ(events.size(), 2u);  // down and up of the knob touch only
    slider->setEnabled(false);
    // On an enabled slider this press would give 0 (10 / 25 = 0.4), so a percent still at 8 shows
    // it was ignored.
    down(atBar(10));
    up(atBar(10));
    EXPECT_EQ(slider->getPercent(), 8);
}

TEST_F(SliderTest, KnobZoomsWhilePressedUnlessTheZoomIsOff) {
    Sprite* knob = slider->getSlidBallRenderer();
    knob->setScale(0.6f);
    // Reads the x scale from the world transform, which includes the press zoom however the slider
    // applies it. This equals the knob's scale only while nothing is rotated and the parents are
    // unscaled.
    auto shownScale = [&] { return knob->getNodeToWorldTransform().a; };
    down(atBar(100));
    // The zoom multiplies the knob's own scale, 0.6 * 1.1 = 0.66, instead of replacing it.
    EXPECT_NEAR(shownScale(), 0.6f * 1.1f, 1e-5f);
    up(atBar(100));
    EXPECT_NEAR(shownScale(), 0.6f, 1e-5f);
    slider->setZoomScale(0);
    down(atBar(100));
    EXPECT_NEAR(shownScale(), 0.6f, 1e-5f);
    up(atBar(100));
    EXPECT_FLOAT_EQ(knob->getScale(), 0.6f);
}

// --- progress timer ---------------------------------------------------------------------------

class ProgressTimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addPicture("water.png", 100, 50);
        timer = ProgressTimer::create(Sprite::create("water.png"));
        timer->setPosition(200, 100);  // spans x 150..250, y 75..125 (window y 515..565)
        scene->addChild(timer);
    }
    // Collects the draw list from the tree as it stands, without stepping a frame, so a changed
    // percentage can be checked at once.
    DrawList build() {
        DrawList list;
        Director::getInstance().buildDrawList(list);
        return list;
    }
    ProgressTimer* timer = nullptr;
};

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongTheChangeRate) {
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0.5f});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(50);
    DrawList list = build();
    ASSERT_EQ(list.vertices.size(), 4u);
    // The change rate {1, 0} lets only the width follow the percentage: 50 of 100 wide at the full
    // height of 50.
    EXPECT_FLOAT_EQ(drawnArea(list), 50 * 50);
    for (const Vertex& v : list.vertices) {
        EXPECT_TRUE(v.x == 150 || v.x == 200) << v.x;
        // The picture is cut rather than squeezed: at x 200 u must be 0.5, not 1.
        EXPECT_NEAR(v.u, (v.x - 150) / 100, 1e-6f);
    }
    // A bucket's water: a vertical bar from the bottom, 20 % full.
    timer->setMidpoint({0.5f, 0});
    timer->setBarChangeRate({0, 1});
    timer->setPercentage(20);
    list = build();
    // 20 % of the height 50 is 10, so the strip runs from window y 565 up to 555, where v is 1 -
    // 0.2 = 0.8.
    EXPECT_FLOAT_EQ(drawnArea(list), 100 * 10);
    for (const Vertex& v : list.vertices) {
        EXPECT_TRUE(v.y == 640 - 75 || v.y == 640 - 85) << v.y;
        EXPECT_NEAR(v.v, v.y == 640 - 75 ? 1 : 0.8f, 1e-6f);
    }
    timer->setPercentage(0);
    EXPECT_TRUE(build().vertices.empty());
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    timer->setType(ProgressTimer::Type::Radial);
    struct Case { float percent; bool reverse; float area; float minX, maxX, minY, maxY; };
    // Window coordinates: the centre is (200, 540); up is smaller y.
    const Case cases[] = {
        {25, false, 1250, 200, 250, 515, 540},   // top-right quarter
        {25, true, 1250, 150, 200, 515, 540},    // anticlockwise: top-left quarter
        {50, false, 2500, 200, 250, 515, 565},   // right half
        {100, false, 5000, 150, 250, 515, 565},  // everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% reverse " << c.reverse);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        DrawList list = build();
        ASSERT_FALSE(list.vertices.empty());
        // The area is checked together with the bounds below: the bounds say which part is shown,
        // the area that it is filled. A quarter is 50 x 25 = 1250.
        EXPECT_NEAR(drawnArea(list), c.area, 0.01f);
        for (const Vertex& v : list.vertices) {
            EXPECT_GE(v.x, c.minX - 1e-3f);
            EXPECT_LE(v.x, c.maxX + 1e-3f);
            EXPECT_GE(v.y, c.minY - 1e-3f);
            EXPECT_LE(v.y, c.maxY + 1e-3f);
            // Texture coordinates follow the picture: u left to right, v top to bottom.
            EXPECT_NEAR(v.u, (v.x - 150) / 100, 1e-5f);
            EXPECT_NEAR(v.v, (v.y - 515) / 50, 1e-5f);
        }
    }
    // An eighth ends on the ray to the top-right corner's direction at 45 degrees.
    timer->setReverseDirection(false);
    timer->setPercentage(12.5f);
    std::vector<Vec2> poly = timer->visiblePolygon();
    // Asserted because poly[2] is read next. From the centre (50, 25) a 45 degree ray meets the
    // top edge at (75, 50), not the corner (100, 50), so the percentage measures the true angle
    // and not a share of the area.
    ASSERT_EQ(poly.size(), 3u);
    EXPECT_NEAR(poly[2].x, 75, 1e-4f);
    EXPECT_NEAR(poly[2].y, 50, 1e-4f);
}

TEST_F(ProgressTimerTest, ProgressActionsEndExactlyOnTheirPercentage) {
    timer->setPercentage(100);
    timer->runAction(ProgressTo::create(1, 20));
    frames(30);
    // Halfway through the one-second action: 100 + (20 - 100) / 2 = 60.
    EXPECT_NEAR(timer->getPercentage(), 60, 1e-3f);
    frames(30);
    // Compared exactly, since the last step must land on the target without rounding residue, and
    // the finished action must be gone.
    EXPECT_EQ(timer->getPercentage(), 20);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    timer->runAction(ProgressFromTo::create(0.5f, 0, 100));
    frames(1);
    // The timer stood at 20, so a value below 10 shows that the action began from its own 0. One
    // frame of thirty gives about 3.3.
    EXPECT_LT(timer->getPercentage(), 10);
    frames(29);
    EXPECT_EQ(timer->getPercentage(), 100);
}

// A finger that lifts while input is locked (or a lost end) must not leave a widget waiting:
// the widget hears "cancelled", nothing activates, and the next touch works again.
TEST_F(MenuTest, AnEndSwallowedByTheLockCancelsThePressAndTheNextTapWorks) {
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    down({568, 320});
    EXPECT_TRUE(item->isSelected());
    dispatcher.setEnabled(false);
    up({568, 320});
    // Checked while the dispatcher is still locked: the press is dropped when the finger lifts,
    // not when input comes back.
    EXPECT_FALSE(item->isSelected());
    dispatcher.setEnabled(true);
    EXPECT_TRUE(activated.empty());
    down({568, 320});
    up({568, 320});
    // Exactly one entry: the cancelled press must not fire late along with the new tap.
    EXPECT_EQ(activated, std::vector<int>{7});
}

TEST_F(SliderTest, AnEndSwallowedByTheLockLetsTheKnobGo) {
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    // This press sets 4, so the 0 expected at the end can come only from the second drag, clamped
    // at the left end. A slider still waiting for the lost release would stay at 4.
    down(atBar(100));
    dispatcher.setEnabled(false);
    up(atBar(100));
    dispatcher.setEnabled(true);
    // A new drag is taken at once.
    down(atBar(100));
    move(atBar(-50));
    up(atBar(-50));
    EXPECT_EQ(slider->getPercent(), 0);
}
