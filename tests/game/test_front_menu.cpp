// The main menu: which target a touch reaches (with and without the rate popup), the level
// pick with its delay and 1.5 s lock, the popup's own lock, the dog's peeking (and a tap on
// its sign while it is under the edge) and the blinking that repeats one drawn rhythm.
#include <cmath>
#include <functional>

#include "GameHarness.h"
#include "scenes/front/MainScene.h"

using namespace engine;

namespace {

enum class Outcome { Nothing, Settings, ParentsGate, StoreGate, PopupOpens, PopupCloses, Level1, Level2, Level3 };

struct HitCase {
    const char* name;
    bool popupOpen;
    std::function<Vec2(MainScene&)> where;
    Outcome expected;
};

class MenuTest : public GameHarness {
protected:
    MainScene& openMenu() {
        run(MainScene::createScene());
        clearEvents();
        return *layer<MainScene>();
    }
    static size_t clicks() { return events("effect.play", "common_menu_click.mp3").size(); }
    // A point on a level picture but away from its play sign.
    static Vec2 besideSign(MainScene& m, size_t i) { return centreOf(m.levelButtons[i]) + Vec2(-130, -70); }
};

TEST_F(MenuTest, EachTouchReachesTheFirstTargetInItsOrder) {
    using O = Outcome;
    const std::vector<HitCase> cases = {
        {"sound button", false, [](MainScene& m) { return centreOf(m.soundButton); }, O::Settings},
        {"parents' button", false, [](MainScene& m) { return centreOf(m.forParentsButton); }, O::ParentsGate},
        {"dog's sign", false, [](MainScene& m) { return centreOf(m.dogSign); }, O::PopupOpens},
        {"drive sign", false, [](MainScene& m) { return centreOf(m.playButtons[0]); }, O::Level1},
        {"garage sign", false, [](MainScene& m) { return centreOf(m.playButtons[1]); }, O::Level2},
        {"car wash sign", false, [](MainScene& m) { return centreOf(m.playButtons[2]); }, O::Level3},
        {"drive picture beside its sign", false, [](MainScene& m) { return besideSign(m, 0); }, O::Nothing},
        {"garage picture beside its sign", false, [](MainScene& m) { return besideSign(m, 1); }, O::Nothing},
        {"car wash picture beside its sign", false, [](MainScene& m) { return besideSign(m, 2); }, O::Nothing},
        {"puzzle piece", false, [](MainScene& m) { return centreOf(m.puzzleSprite); }, O::Nothing},
        {"open sky", false, [](MainScene&) { return Vec2(600, 610); }, O::Nothing},
        {"popup: yes", true, [](MainScene& m) { return centreOf(m.rateYesButton); }, O::StoreGate},
        {"popup: no", true, [](MainScene& m) { return centreOf(m.rateNoButton); }, O::PopupCloses},
        {"popup: close", true, [](MainScene& m) { return centreOf(m.rateCloseButton); }, O::PopupCloses},
        {"popup: panel", true, [](MainScene& m) { return centreOf(m.rateTitleLabel); }, O::Nothing},
        {"popup: sound button", true, [](MainScene& m) { return centreOf(m.soundButton); }, O::Nothing},
        {"popup: parents' button", true, [](MainScene& m) { return centreOf(m.forParentsButton); }, O::Nothing},
        {"popup: dog's sign", true, [](MainScene& m) { return centreOf(m.dogSign); }, O::Nothing},
        {"popup: garage sign", true, [](MainScene& m) { return centreOf(m.playButtons[1]); }, O::Nothing},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MainScene& m = openMenu();
        if (c.popupOpen) m.ratePopupLayer->setScale(1);
        const Vec2 p = c.where(m);

        down(p);
        frames(1);
        const bool gateShown = m.gate.isShown();
        const int holdAction = m.holdAction;
        const bool popupOpen = m.isRatePopupOpen();
        const int level = m.nextLevel;
        const size_t clickCount = clicks();
        up(p);
        frames(1);
        seconds(1);
        const std::string scene = currentSceneName();

        const bool expectGate = c.expected == O::ParentsGate || c.expected == O::StoreGate;
        EXPECT_EQ(gateShown, expectGate);
        EXPECT_EQ(holdAction, c.expected == O::ParentsGate ? 1 : c.expected == O::StoreGate ? 4 : 0);
        const bool expectPopup = c.expected == O::PopupOpens || (c.popupOpen && c.expected != O::PopupCloses);
        EXPECT_EQ(popupOpen, expectPopup);
        const int expectLevel = c.expected == O::Level1 ? 1 : c.expected == O::Level2 ? 2 : c.expected == O::Level3 ? 3 : 0;
        EXPECT_EQ(level, expectLevel);
        // Buttons click; the parents' button and the dog's sign do not, and the play signs
        // click without bouncing.
        const bool expectClick = c.expected == O::Settings || c.expected == O::StoreGate ||
                                 c.expected == O::PopupCloses || expectLevel != 0;
        EXPECT_EQ(clickCount, expectClick ? 1u : 0u);
        const char* expectScene = c.expected == O::Settings ? "SettingScene"
                                  : c.expected == O::Level1 ? "TestDriveScene"
                                  : c.expected == O::Level2 ? "GarageScene"
                                  : c.expected == O::Level3 ? "CarWashScene"
                                                            : "MainScene";
        EXPECT_EQ(scene, expectScene);
    }
}

// The puzzle piece leads nowhere but answers every tap at once: it swings with a pop and comes
// back to its place; a tap while it swings starts the swing and the sound again.
TEST_F(MenuTest, ThePuzzlePieceWigglesWithAPopOnEveryTap) {
    MainScene& m = openMenu();
    const float rest = m.puzzleSprite->getRotation();
    const auto pops = [&] { return events("effect.play", "bubbleSound2.mp3").size(); };
    for (const size_t tapNo : {1u, 2u}) {
        SCOPED_TRACE(tapNo);
        tap(centreOf(m.puzzleSprite));
        frames(3);
        EXPECT_EQ(pops(), tapNo);
        EXPECT_GT(std::abs(m.puzzleSprite->getRotation() - rest), 2.0f);
    }
    seconds(1);
    EXPECT_FLOAT_EQ(m.puzzleSprite->getRotation(), rest);
    EXPECT_FLOAT_EQ(m.puzzleSprite->getScale(), 1.0f);
    EXPECT_EQ(currentSceneName(), "MainScene");
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(MenuTest, APickedLevelOpensAfterThreeTenthsAndLocksEverythingMeanwhile) {
    MainScene& m = openMenu();
    const double tapped = now();
    tap(centreOf(m.playButtons[1]));
    EXPECT_FALSE(inputEnabled());
    EXPECT_EQ(m.playButtons[1]->getNumberOfRunningActions(), 1) << "the sign does not bounce";
    // A second sign, the sound button and the back key in the meantime reach nothing.
    tap(centreOf(m.playButtons[2]));
    tap(centreOf(m.soundButton));
    keyBack();
    frames(1);
    EXPECT_EQ(m.nextLevel, 2);
    EXPECT_EQ(clicks(), 1u);
    seconds(1);
    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_NE(scenes[0].find("GarageScene"), std::string::npos);
    EXPECT_NEAR(timeOf(scenes[0]) - tapped, 0.3, 2 * kFrame + 1e-3);
    // The garage's own set-up lifted the lock, long before the menu's 1.5 s ran out.
    EXPECT_TRUE(inputEnabled());
}

TEST_F(MenuTest, OpeningThePopupLocksForFourTenthsThenNoCloses) {
    MainScene& m = openMenu();
    tap(centreOf(m.dogSign));
    ASSERT_TRUE(m.isRatePopupOpen());
    tap(centreOf(m.rateNoButton));
    EXPECT_TRUE(m.isRatePopupOpen()) << "the popup's lock swallowed the tap";
    seconds(0.4);
    tap(centreOf(m.rateNoButton));
    EXPECT_FALSE(m.isRatePopupOpen());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(currentSceneName(), "MainScene");
}

TEST_F(MenuTest, TheGatePictureShowsAboveThePopupAndNextToTheYesButton) {
    MainScene& m = openMenu();
    m.ratePopupLayer->setScale(1);
    down(centreOf(m.rateYesButton));
    frames(1);
    ASSERT_TRUE(m.gate.isShown());
    EXPECT_GT(m.gate.holdHint->getLocalZOrder(), m.ratePopupLayer->getLocalZOrder());
    // The picture stands over the button, clear of it, and centred on it.
    const Rect yes = m.rateYesButton->getBoundingBox();
    const Vec2 yesWorld = m.ratePopupPanel->convertToWorldSpace(Vec2(yes.getMidX(), yes.getMaxY()));
    const Rect hint = m.gate.holdHint->getBoundingBox();
    EXPECT_GE(hint.getMinY(), yesWorld.y);
    EXPECT_NEAR(hint.getMidX(), yesWorld.x, 1);
    up(centreOf(m.rateYesButton));
    frames(1);
    EXPECT_FALSE(m.gate.isShown());
    EXPECT_TRUE(m.isRatePopupOpen());
}

TEST_F(MenuTest, TheBackKeyChangesNothing) {
    MainScene& m = openMenu();
    keyBack();
    seconds(1);
    EXPECT_EQ(currentSceneName(), "MainScene");
    EXPECT_EQ(m.nextLevel, -1);
    EXPECT_TRUE(events("scene").empty());
    EXPECT_TRUE(inputEnabled());
}

TEST_F(MenuTest, TheDogDucksUnderTheEdgeEverySixSeconds) {
    MainScene& m = openMenu();
    const double start = 0;  // the menu was built at engine time 0
    struct Moment {
        double at;
        float y;
    };
    // wait 4 s, down in 1 s, 0.2 s below, up in 0.8 s; then the same again
    const std::vector<Moment> moments = {{1, -5}, {3.95, -5}, {4.5, -102.5f}, {5.1, -200},
                                         {5.6, -102.5f}, {6.05, -5}, {11.1, -200}};
    for (const Moment& mo : moments) {
        seconds(mo.at - (now() - start));
        // within one frame's travel on the way up (195 units in 0.8 s)
        EXPECT_NEAR(m.dogBody->getPositionY(), mo.y, 4.1f) << "at " << mo.at << " s";
        EXPECT_FLOAT_EQ(m.dogBody->getPositionX(), 940);
    }
}

TEST_F(MenuTest, TheDogsSignIsMissedWhileTheDogIsUnderTheEdge) {
    MainScene& m = openMenu();
    const Vec2 signAtRest = centreOf(m.dogSign);
    seconds(5.1);
    ASSERT_NEAR(m.dogBody->getPositionY(), -200, 1);
    tap(signAtRest);
    EXPECT_FALSE(m.isRatePopupOpen());
    seconds(1);
    tap(centreOf(m.dogSign));
    EXPECT_TRUE(m.isRatePopupOpen());
}

TEST_F(MenuTest, TheEyesBlinkInOneRhythmDrawnAtTheStart) {
    MainScene& m = openMenu();
    // Times at which the eyes close and open again, over three cycles.
    std::vector<double> closes, opens;
    bool shown = m.dogEyes->isVisible();
    ASSERT_TRUE(shown);
    while (closes.size() < 4 && now() < 20) {
        frames(1);
        bool v = m.dogEyes->isVisible();
        if (v != shown) (v ? opens : closes).push_back(now());
        shown = v;
    }
    ASSERT_EQ(closes.size(), 4u);
    const double period = closes[1] - closes[0];
    const double closed = opens[0] - closes[0];
    EXPECT_GE(closed, 0.3 - kFrame);
    EXPECT_LT(closed, 0.6 + kFrame);
    // a + b + c with a and c in [0.5, 1.5) and b in [0.3, 0.6)
    EXPECT_GE(period, 1.3 - kFrame);
    EXPECT_LT(period, 3.6 + kFrame);
    for (size_t i = 1; i + 1 < closes.size(); ++i) {
        EXPECT_NEAR(closes[i + 1] - closes[i], period, kFrame + 1e-6);
        EXPECT_NEAR(opens[i] - closes[i], closed, kFrame + 1e-6);
    }
}

// On every screen shape the menu stretches over the view (view units) except the parents'
// button, which keeps 60 units from the left edge; the rate popup is centred in the view.
TEST_F(MenuTest, TheLayoutStretchesOverTheViewButTheParentsButtonKeepsToTheLeftEdge) {
    struct Shape {
        float w, h;
    };
    for (const Shape& shape : {Shape{1136, 640}, Shape{1280, 640}, Shape{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        TearDown();
        SetUp();
        adapt(shape.w, shape.h);
        MainScene& m = openMenu();
        const float sx = ViewResolutionSize.width / 1136, sy = ViewResolutionSize.height / 640;
        auto at = [](Node* n, const Vec2& expected) {
            EXPECT_NEAR(n->getPositionX(), expected.x, 1e-3f);
            EXPECT_NEAR(n->getPositionY(), expected.y, 1e-3f);
        };
        at(m.soundButton, Vec2(1081 * sx, 55 * sy));
        at(m.forParentsButton, Vec2(60, 590 * sy));
        at(m.playButtons[0], Vec2(842.568726f * sx, 463.361115f * sy));
        at(m.dogBody, Vec2(940 * sx, -5 * sy));
        at(m.ratePopupPanel, Vec2(ViewResolutionSize.width / 2, ViewResolutionSize.height / 2));
        EXPECT_EQ(m.ratePopupLayer->getLocalZOrder(), 10);
        EXPECT_EQ(m.gate.holdHint->getLocalZOrder(), 11);
    }
}

}  // namespace
