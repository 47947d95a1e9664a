// Window shapes: a portrait window shows the landscape frame whole, letterboxed; a resize
// leaves every scene laid out exactly as a fresh start at the new size (one that keeps its
// state through it, as that start would be at the same moment); backgrounds cover
// unusual shapes with one scale for both axes.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <typeinfo>

#include "GameHarness.h"
#include "scenes/front/ForParentsScene.h"
#include "app/GameConfig.h"
#include "scenes/common/SceneTable.h"
#include "scenes/drive/TestDriveScene.h"
#include "scenes/front/MainScene.h"
#include "scenes/front/SettingScene.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;

namespace {

struct Shape {
    float w, h;
};

class WindowShapeTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        moreAppsDetails = GameConfig::get().otherGames;
        GameApp::sceneRebuilder() = [] { rebuildShownScene(); };
        GameApp::sceneRelayouter() = [] { return relayoutShownScene(); };
    }

    // Every node of the scene on screen: its kind, picture or text, and its box in window pixels
    // (rounded to a tenth of a pixel), one line each, in drawing order.
    static std::string layout() {
        Director& d = Director::getInstance();
        std::ostringstream out;
        for (auto& [n, m] : d.nodesInDrawOrder(true)) {
            const Size cs = n->getContentSize();
            const Rect world = m.applyToRect(Rect(0, 0, cs.width, cs.height));
            const Vec2 tl = d.viewToWindow(d.convertToUI(Vec2(world.getMinX(), world.getMaxY())));
            const Vec2 br = d.viewToWindow(d.convertToUI(Vec2(world.getMaxX(), world.getMinY())));
            auto r = [](float v) { return std::round(v * 10) / 10; };
            std::string text = n->hasLabel() ? n->getLabelText() : "";
            for (char& ch : text)
                if (ch == '\n' || ch == ' ') ch = '_';
            out << typeid(*n).name() << " " << n->getImageName() << " " << text
                << " " << r(tl.x) << "," << r(tl.y) << " " << r(br.x) << "," << r(br.y) << " "
                << (n->isVisible() ? "shown" : "hidden") << "\n";
        }
        return out.str();
    }

    // A fresh start of the scene at the shape, one frame in; or, given framesBefore, that many
    // frames more, the random source started again and two frames more (as a resize test's run).
    std::string freshLayout(SceneId id, Shape s, int framesBefore = -1) {
        TearDown();
        SetUp();
        adapt(s.w, s.h);
        run(makeScene(id));
        if (framesBefore >= 0) {
            frames(framesBefore);
            Clocks::setRandom(std::make_unique<SeededRandom>(7));
            frames(2);
        }
        return layout();
    }
};

const std::pair<const char*, SceneId> kScenes[] = {
    {"intro", SceneId::Intro},       {"menu", SceneId::MainMenu}, {"settings", SceneId::Settings},
    {"parents", SceneId::ForParents}, {"drive", SceneId::Drive},  {"garage", SceneId::Garage},
    {"car wash", SceneId::CarWash},  {"sleeping car", SceneId::Sleep},
};

// The scenes that lay themselves out again on a new shape, keeping their state; the others
// are built again.
bool keepsItsState(SceneId id) { return id == SceneId::Intro || id == SceneId::Settings || id == SceneId::Garage ||
                                     id == SceneId::CarWash || id == SceneId::Drive; }

TEST_F(WindowShapeTest, AResizeLaysEachSceneOutAsAFreshStartAtTheNewSize) {
    const std::pair<Shape, Shape> resizes[] = {
        {{1136, 640}, {1024, 768}}, {{1136, 640}, {2400, 1080}}, {{1024, 768}, {1280, 1024}},
        {{1136, 640}, {640, 1136}}, {{640, 1136}, {1136, 640}},
    };
    constexpr int kFramesBefore = 30;
    for (const auto& [name, id] : kScenes) {
        for (const auto& [from, to] : resizes) {
            SCOPED_TRACE(std::string(name) + ": " + std::to_string(int(from.w)) + "x" + std::to_string(int(from.h)) +
                         " resized to " + std::to_string(int(to.w)) + "x" + std::to_string(int(to.h)));
            TearDown();
            SetUp();
            adapt(from.w, from.h);
            run(makeScene(id));
            frames(kFramesBefore);
            // The same random draws as the fresh start (the dog's blinks, the landscape).
            Clocks::setRandom(std::make_unique<SeededRandom>(7));
            Scene* shown = Director::getInstance().getRunningScene();
            gameMain()->applicationDidResize(to.w, to.h);
            frames(2);  // a scene built again takes over at the end of the first
            const bool kept = Director::getInstance().getRunningScene() == shown;
            const std::string resized = layout();
            EXPECT_TRUE(inputEnabled());
            gameShutdown();
            EXPECT_EQ(kept, keepsItsState(id));
            // A scene that kept its state goes on where it was: it looks as one started at the
            // new size does at the same moment. One built again looks as a fresh start.
            EXPECT_EQ(resized, kept ? freshLayout(id, to, kFramesBefore) : freshLayout(id, to));
        }
    }
}

TEST_F(WindowShapeTest, APortraitWindowShowsTheWholeLandscapeFrameLetterboxed) {
    // The same layout as at the design size, scaled to the window's width and moved down by the
    // bar above it: nothing falls outside the window.
    const float w = 640, h = 1136, scale = w / 1136, bar = (h - 640 * scale) / 2;
    for (const auto& [name, id] : kScenes) {
        SCOPED_TRACE(name);
        std::string design = freshLayout(id, {1136, 640});
        adapt(w, h);
        EXPECT_NEAR(Director::getInstance().getViewScale(), scale, 1e-6);
        EXPECT_NEAR(Director::getInstance().viewToWindow({0, 0}).y, bar, 1e-3);
        EXPECT_NEAR(Director::getInstance().viewToWindow({1136, 640}).y, h - bar, 1e-3);
        TearDown();
        SetUp();
        adapt(w, h);
        run(makeScene(id));
        // Every box of the portrait run maps back onto the design run's.
        std::istringstream a(design), b(layout());
        std::string la, lb;
        int lines = 0;
        while (std::getline(a, la) && std::getline(b, lb)) {
            ++lines;
            std::istringstream pa(la), pb(lb);
            std::string kindA, kindB;
            pa >> kindA;
            pb >> kindB;
            EXPECT_EQ(kindA, kindB);
            // The last three fields: top-left, bottom-right, shown.
            auto corners = [](const std::string& line) {
                std::vector<std::string> f;
                std::istringstream in(line);
                for (std::string t; in >> t;) f.push_back(t);
                float x0, y0, x1, y1;
                std::sscanf(f[f.size() - 3].c_str(), "%f,%f", &x0, &y0);
                std::sscanf(f[f.size() - 2].c_str(), "%f,%f", &x1, &y1);
                return std::array<float, 4>{x0, y0, x1, y1};
            };
            const auto ca = corners(la), cb = corners(lb);
            EXPECT_NEAR(cb[0], ca[0] * scale, 0.2f) << lb;
            EXPECT_NEAR(cb[1], ca[1] * scale + bar, 0.2f) << lb;
            EXPECT_NEAR(cb[2], ca[2] * scale, 0.2f) << lb;
            EXPECT_NEAR(cb[3], ca[3] * scale + bar, 0.2f) << lb;
        }
        EXPECT_GT(lines, 0);
    }
    // The menu's buttons and the dog's sign lie inside the window and answer a touch there.
    TearDown();
    SetUp();
    adapt(w, h);
    run(makeScene(SceneId::MainMenu));
    auto* menu = layer<MainScene>();
    for (Node* n : {static_cast<Node*>(menu->soundButton), static_cast<Node*>(menu->dogSign),
                    static_cast<Node*>(menu->forParentsButton), static_cast<Node*>(menu->playButtons[0])}) {
        const Vec2 c = toWindow(centreOf(n));
        EXPECT_TRUE(c.x > 0 && c.x < w && c.y > bar && c.y < h - bar) << n->getImageName();
    }
    tapNode(menu->soundButton);
    seconds(1);
    EXPECT_EQ(currentSceneName(), "SettingScene");
}

TEST_F(WindowShapeTest, BackgroundsCoverUnusualShapesWithOneScale) {
    const Shape shapes[] = {{1280, 1024}, {1024, 768}, {2400, 1080}, {3000, 1000}, {800, 800}, {1136, 640}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)));
        for (SceneId id : {SceneId::MainMenu, SceneId::Settings}) {
            TearDown();
            SetUp();
            adapt(s.w, s.h);
            run(makeScene(id));
            Sprite* bg = id == SceneId::MainMenu ? layer<MainScene>()->background : layer<SettingScene>()->background;
            EXPECT_EQ(bg->getScaleX(), bg->getScaleY());
            const Rect box = bg->getBoundingBox();
            const Size view = Director::getInstance().getVisibleSize();
            EXPECT_LE(box.getMinX(), 0.01f);
            EXPECT_LE(box.getMinY(), 0.01f);
            EXPECT_GE(box.getMaxX(), view.width - 0.01f);
            EXPECT_GE(box.getMaxY(), view.height - 0.01f);
        }
    }
}

// A resize at any frame of the wait for the engine's loop (due 1.5 s after the start button)
// keeps the drive: the loop starts once, as it does without a resize, and nothing plays twice.
TEST_F(WindowShapeTest, AResizeMidStartStartsTheEnginesLoopOnce) {
    auto loopsPlayed = [this](int resizeAt) {
        TearDown();
        SetUp();
        run(makeScene(SceneId::Drive));
        auto* drive = layer<TestDriveScene>();
        tapNode(drive->cockpit.startButton);
        clearEvents();
        if (resizeAt > 0) {
            frames(resizeAt - 2);
            gameMain()->applicationDidResize(1024, 768);
            EXPECT_EQ(layer<TestDriveScene>(), drive) << "the same drive";
            frames(120 - resizeAt + 2);
        } else {
            frames(120);
        }
        std::vector<std::string> loops;
        for (const std::string& l : events("effect.play", "\"loop\":true")) loops.push_back(l.substr(l.find("\"file\"")));
        gameShutdown();
        return loops;
    };
    const std::vector<std::string> alone = loopsPlayed(0);
    ASSERT_FALSE(alone.empty());
    for (int frame = 80; frame <= 95; ++frame) {
        SCOPED_TRACE("resized " + std::to_string(frame) + " frames after the start button");
        EXPECT_EQ(loopsPlayed(frame), alone);
    }
}

const Shape kTurns[] = {{2400, 1080}, {1024, 768}, {1136, 640}, {640, 1136}};

// The front scenes are built again for a new shape, and take over what a child or a parent was
// looking at: the parents' page shown, the menu's rate popup open.
TEST_F(WindowShapeTest, AResizeKeepsTheParentsPageAndTheMenusPopup) {
    for (const Shape& to : kTurns) {
        SCOPED_TRACE(std::to_string(int(to.w)) + "x" + std::to_string(int(to.h)));
        run(makeScene(SceneId::ForParents));
        auto* before = layer<ForParentsScene>();
        before->showPage(3);
        gameMain()->applicationDidResize(to.w, to.h);
        frames(2);
        auto* parents = layer<ForParentsScene>();
        ASSERT_NE(parents, nullptr);
        ASSERT_NE(parents, before) << "built again";
        EXPECT_EQ(parents->pageLayers[2]->getScale(), 1.0f);
        EXPECT_EQ(parents->pageLayers[0]->getScale(), 0.0f);

        run(makeScene(SceneId::MainMenu));
        layer<MainScene>()->ratePopupLayer->setScale(1);
        gameMain()->applicationDidResize(to.h, to.w);
        frames(2);
        ASSERT_NE(layer<MainScene>(), nullptr);
        EXPECT_TRUE(layer<MainScene>()->isRatePopupOpen());
    }
    gameShutdown();
}

// The garage turned with two caps off and a bottle held: the caps stay off on the shelf's new
// place, the finger still holds the bottle and pours it, and it comes home to its new slot.
TEST_F(WindowShapeTest, AResizeKeepsTheGaragesCapsOffAndTheBottleHeld) {
    for (const Shape& to : kTurns) {
        SCOPED_TRACE(std::to_string(int(to.w)) + "x" + std::to_string(int(to.h)));
        TearDown();
        SetUp();
        run(makeScene(SceneId::Garage));
        seconds(2);
        auto* g = layer<GarageScene>();
        ASSERT_NE(g, nullptr);
        for (int i : {0, 2}) {
            tapNode(g->caps[i]);
            seconds(2.1);
        }
        fingerDown(1, centreOf(g->bottles[0]));
        fingerMove(1, centreOf(g->bottles[0]) + Vec2(-20, 0));
        frames(1);
        ASSERT_EQ(g->heldObject, g->bottles[0]);
        gameMain()->applicationDidResize(to.w, to.h);
        frames(2);
        ASSERT_EQ(layer<GarageScene>(), g) << "the same garage";
        EXPECT_EQ(g->heldObject, g->bottles[0]);
        EXPECT_EQ(Director::getInstance().activeTouchCount(), 1u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(g->caps[i]->getTag(), i == 0 || i == 2 ? GarageScene::kCapOff : GarageScene::kCapOn) << i;
            if (i != 0) {
                EXPECT_LT(g->bottles[i]->getPosition().distance(g->bottleSlots[i]), 0.5f) << i;
            }
        }
        EXPECT_LT(g->caps[0]->getPosition().distance(g->capShelfPoints[0]), 0.5f);
        EXPECT_EQ(g->engineLayer->getPosition(), Vec2(GameLayerPositionX, GameLayerPositionY));
        const Vec2 reservoir = g->engineLayer->convertToWorldSpace(g->reservoirPoints[0]);
        for (int k = 1; k <= 4; ++k) {
            fingerMove(1, centreOf(g->bottles[0]) + (reservoir - centreOf(g->bottles[0])) * (k / 4.0f));
            frames(1);
        }
        EXPECT_EQ(g->bottles[0]->getTag(), GarageScene::kBottlePouring);
        fingerUp(1, reservoir);
        seconds(5);
        EXPECT_TRUE(g->toppedUp[0]);
        EXPECT_LT(g->bottles[0]->getPosition().distance(g->bottleSlots[0]), 0.5f);
        gameShutdown();
    }
}

// The drive turned with the engine running, the gas held, the hazard lights on and rain
// falling: the same drive goes on, the finger still on the gas speeds it up, the time of day
// is the one it was, and the frame and its shades cover the new view.
TEST_F(WindowShapeTest, AResizeKeepsTheDriveGoingWithTheGasHeld) {
    for (const Shape& to : kTurns) {
        SCOPED_TRACE(std::to_string(int(to.w)) + "x" + std::to_string(int(to.h)));
        TearDown();
        SetUp();
        run(makeScene(SceneId::Drive));
        auto* d = layer<TestDriveScene>();
        ASSERT_NE(d, nullptr);
        tapNode(d->cockpit.startButton);
        seconds(2.1);
        ASSERT_TRUE(d->motion.isEngineOn());
        tapNode(d->cockpit.hazardButton);
        d->weather.beginRain();
        seconds(2);  // the first rain drops fall, and the sun has moved
        fingerDown(1, centreOf(d->cockpit.gasPedal));
        seconds(0.5);
        const int speed = d->motion.speed();
        ASSERT_GT(speed, 0);
        ASSERT_TRUE(d->weather.raining());
        const Vec2 sun = d->sky.sunSprite()->getPosition();
        const int light = d->sky.light();
        gameMain()->applicationDidResize(to.w, to.h);
        frames(1);
        ASSERT_EQ(layer<TestDriveScene>(), d) << "the same drive";
        EXPECT_TRUE(d->motion.isEngineOn());
        EXPECT_GE(d->motion.speed(), speed);
        EXPECT_TRUE(d->lights.isHazardOn());
        EXPECT_TRUE(d->weather.raining());
        EXPECT_EQ(d->sky.light(), light);
        EXPECT_LT(d->sky.sunSprite()->getPosition().distance(sun), 0.5f) << "the sun goes on from where it was";
        EXPECT_EQ(d->heldObject, d->cockpit.gasPedal);
        EXPECT_EQ(Director::getInstance().activeTouchCount(), 1u);
        EXPECT_EQ(d->gameLayer->getPosition(), Vec2(GameLayerPositionX, GameLayerPositionY));
        const Rect shade = d->sky.nightShade()->getBoundingBox();
        const Size view = Director::getInstance().getVisibleSize();
        EXPECT_NEAR(shade.getMinX() + GameLayerPositionX, 0, 0.01f);
        EXPECT_NEAR(shade.getMinY() + GameLayerPositionY, 0, 0.01f);
        EXPECT_GE(shade.size.width, view.width - 0.01f);
        EXPECT_GE(shade.size.height, view.height - 0.01f);
        seconds(1);
        EXPECT_GT(d->motion.speed(), speed) << "the held gas speeds the car up on";
        fingerUp(1, centreOf(d->cockpit.gasPedal));
        frames(1);
        EXPECT_EQ(d->heldObject, nullptr);
        gameShutdown();
    }
}

}  // namespace

// The intro turned mid-way goes on: its jingle plays once, and the menu follows on time.
TEST_F(WindowShapeTest, AResizeMidIntroPlaysTheJingleOnceAndReachesTheMenu) {
    run(makeScene(SceneId::Intro));
    seconds(1.5);
    ASSERT_EQ(played("dorovix_czolowka.mp3"), 1u);
    gameMain()->applicationDidResize(844, 390);
    seconds(1);
    gameMain()->applicationDidResize(390, 844);
    seconds(4);
    EXPECT_EQ(played("dorovix_czolowka.mp3"), 1u);
    EXPECT_EQ(Director::getInstance().getRunningScene()->getName(), "MainScene");
    gameShutdown();
}
