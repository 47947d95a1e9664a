// The hold gate in every place it stands (the menu's parents' button and rate yes button,
// the settings' three link icons): the rings fill one by one, a hold of 0.9 s completes,
// any earlier release (on the button or anywhere else) cancels and leaves nothing shown,
// and the next press starts again from the first ring.
#include <functional>

#include "GameHarness.h"
#include "app/GameConfig.h"
#include "scenes/front/MainScene.h"
#include "scenes/front/SettingScene.h"

using namespace engine;

namespace {

// One button behind the gate: how to reach it and what its completion does.
struct GateSite {
    const char* name;
    std::function<Scene*()> create;
    std::function<void()> prepare;  // brings the button on screen
    std::function<Node*()> button;
    std::function<ParentalGate&()> gate;
    std::function<std::string()> completion;  // the scene entered or the address opened
};

// The layer of the scene on screen (or being faded to).
template <class T>
T* shown() {
    Scene* s = Director::getInstance().getRunningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(s)) s = fade->getInScene();
    return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren().front()) : nullptr;
}
MainScene* menu() { return shown<MainScene>(); }
SettingScene* settings() { return shown<SettingScene>(); }

std::vector<GateSite> sites() {
    auto inMenu = [] { return MainScene::createScene(); };
    auto inSettings = [] { return SettingScene::createScene(); };
    auto none = [] {};
    auto menuGate = []() -> ParentalGate& { return menu()->gate; };
    auto settingsGate = []() -> ParentalGate& { return settings()->gate; };
    return {
        {"menu, parents' button", inMenu, none, [] { return menu()->forParentsButton; }, menuGate,
         [] { return std::string("ForParentsScene"); }},
        {"menu, rate popup's yes", inMenu, [] { menu()->ratePopupLayer->setScale(1); },
         [] { return menu()->rateYesButton; }, menuGate, [] { return GameConfig::get().storePage; }},
        {"settings, social icon", inSettings, none, [] { return settings()->facebookIcon; }, settingsGate,
         [] { return GameConfig::get().facebookPage; }},
        {"settings, rate icon", inSettings, none, [] { return settings()->rateIcon; }, settingsGate,
         [] { return GameConfig::get().storePage; }},
        {"settings, short-message icon", inSettings, none, [] { return settings()->twitterIcon; }, settingsGate,
         [] { return GameConfig::get().twitterPage; }},
    };
}

class GateTest : public GameHarness {
protected:
    void open(const GateSite& site) {
        run(site.create());
        site.prepare();
        clearEvents();
    }
    static int fillsShown(ParentalGate& g) {
        int n = 0;
        for (Sprite* f : g.timerFills) n += f->isVisible() ? 1 : 0;
        return n;
    }
    static bool completed(const GateSite& site) {
        const std::string what = site.completion();
        if (what == "ForParentsScene") return currentSceneName() == what;
        auto urls = openedURLs();
        return std::find(urls.begin(), urls.end(), what) != urls.end();
    }
    // Starts every site in a fresh game.
    template <class F>
    void forEachSite(F body) {
        for (const GateSite& site : sites()) {
            SCOPED_TRACE(site.name);
            TearDown();
            SetUp();
            open(site);
            body(site);
        }
    }
};

TEST_F(GateTest, RingsFillEveryFifthOfASecondAndTheGateCompletesAtNineTenths) {
    struct Moment {
        int frame;  // frames after the press
        int fills;
        bool done;
    };
    const std::vector<Moment> timeline = {{1, 1, false},  {11, 1, false}, {13, 2, false}, {25, 3, false},
                                          {37, 4, false}, {49, 5, false}, {53, 5, false}, {55, 0, true}};
    forEachSite([&](const GateSite& site) {
        const Vec2 p = centreOf(site.button());
        down(p);
        int at = 0;
        for (const Moment& mo : timeline) {
            frames(mo.frame - at);
            at = mo.frame;
            SCOPED_TRACE("frame " + std::to_string(mo.frame));
            EXPECT_EQ(completed(site), mo.done);
            if (!mo.done) {
                EXPECT_TRUE(site.gate().isShown());
                EXPECT_EQ(fillsShown(site.gate()), mo.fills);
            }
        }
        up(p);
        frames(1);
        seconds(1);
        EXPECT_TRUE(completed(site));
        EXPECT_EQ(openedURLs().size(), currentSceneName() == "ForParentsScene" ? 0u : 1u);
    });
}

TEST_F(GateTest, AReleaseBeforeNineTenthsCancelsWhereverTheFingerLifts) {
    struct Release {
        const char* name;
        double after;
        bool onTheButton;
    };
    const std::vector<Release> releases = {
        {"at once", 0, true},
        {"after half a second", 0.5, true},
        {"after 0.85 s", 0.85, true},
        {"after 0.85 s far from the button", 0.85, false},
        {"after 0.3 s far from the button", 0.3, false},
    };
    for (const Release& r : releases) {
        SCOPED_TRACE(r.name);
        forEachSite([&](const GateSite& site) {
            const Vec2 p = centreOf(site.button());
            down(p);
            frames(static_cast<int>(r.after * 60 + 0.5));
            const Vec2 lift = r.onTheButton ? p : Vec2(1100, 600);
            move(lift);
            up(lift);
            frames(1);
            EXPECT_FALSE(site.gate().isShown());
            EXPECT_EQ(fillsShown(site.gate()), 0) << "no ring may stay filled";
            seconds(1.5);
            EXPECT_FALSE(completed(site));
            EXPECT_TRUE(openedURLs().empty());
        });
    }
}

TEST_F(GateTest, TheNextPressStartsAgainFromTheFirstRing) {
    forEachSite([&](const GateSite& site) {
        const Vec2 p = centreOf(site.button());
        down(p);
        seconds(0.7);
        ASSERT_EQ(fillsShown(site.gate()), 4);
        up(p);
        // Long enough for the settings icons' bounce to end, so they take the next press.
        seconds(0.5);
        down(p);
        frames(1);
        EXPECT_EQ(fillsShown(site.gate()), 1);
        // The second press needs its own full 0.9 s.
        frames(52);
        EXPECT_FALSE(completed(site));
        frames(3);
        EXPECT_TRUE(completed(site));
        up(p);
        frames(1);
    });
}

TEST_F(GateTest, AQuickTapGivesTheHintAndTheBounceButOpensNothing) {
    open(sites()[2]);
    SettingScene& s = *settings();
    const float scale = s.facebookIcon->getScale();
    down(centreOf(s.facebookIcon));
    frames(12);
    EXPECT_TRUE(s.gate.isShown());
    EXPECT_GT(s.facebookIcon->getScale(), scale);
    EXPECT_EQ(events("effect.play", "common_menu_click.mp3").size(), 1u);
    up(centreOf(s.facebookIcon));
    seconds(1.5);
    EXPECT_FALSE(s.gate.isShown());
    EXPECT_EQ(s.holdAction, 0);
    EXPECT_FLOAT_EQ(s.facebookIcon->getScale(), scale);
    EXPECT_TRUE(openedURLs().empty());
}

TEST_F(GateTest, TheRatePopupStaysOpenAfterTheStorePageWasAskedFor) {
    open(sites()[1]);
    MainScene& m = *menu();
    down(centreOf(m.rateYesButton));
    seconds(1);
    up(centreOf(m.rateYesButton));
    frames(1);
    EXPECT_EQ(openedURLs(), std::vector<std::string>{GameConfig::get().storePage});
    EXPECT_TRUE(m.isRatePopupOpen());
    EXPECT_FALSE(m.gate.isShown());
    EXPECT_EQ(currentSceneName(), "MainScene");
}

// A second finger on a button that locks input (or the back key) takes a running gate down:
// the lock would swallow the lift that cancels the hold, and the scene is on its way out, so
// the gate must not complete behind the other button's back.
TEST_F(GateTest, AButtonThatLocksInputDropsARunningGate) {
    auto secondFingerOn = [](std::function<Node*()> button) {
        return [button] {
            const Vec2 p = centreOf(button());
            finger(InputEventType::TouchDown, 1, p);
            frames(1);
            finger(InputEventType::TouchUp, 1, p);
        };
    };
    struct Case {
        const char* name;
        size_t site;  // index into sites()
        double held;  // how long the first finger has held when the other input comes
        std::function<void()> other;
        const char* scene;  // where the game ends up
    };
    const std::vector<Case> cases = {
        {"parents' button, then the dog's sign", 0, 0.1, secondFingerOn([] { return menu()->dogSign; }), "MainScene"},
        {"parents' button, then a play sign", 0, 0.65, secondFingerOn([] { return menu()->playButtons[1]; }),
         "GarageScene"},
        {"parents' button, then the sound button", 0, 0.75, secondFingerOn([] { return menu()->soundButton; }),
         "SettingScene"},
        {"rate yes, then no", 1, 0.1, secondFingerOn([] { return menu()->rateNoButton; }), "MainScene"},
        {"rate yes, then close", 1, 0.1, secondFingerOn([] { return menu()->rateCloseButton; }), "MainScene"},
        {"social icon, then home", 2, 0.75, secondFingerOn([] { return settings()->homeButton; }), "MainScene"},
        {"rate icon, then the back key", 3, 0.75, [] { keyBack(); }, "MainScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const GateSite site = sites()[c.site];
        open(site);
        const Vec2 p = centreOf(site.button());
        finger(InputEventType::TouchDown, 0, p);
        frames(static_cast<int>(c.held * 60 + 0.5));
        c.other();
        frames(1);
        finger(InputEventType::TouchUp, 0, p);
        seconds(1.5);
        EXPECT_EQ(currentSceneName(), c.scene);
        EXPECT_TRUE(events("scene", "ForParentsScene").empty());
        EXPECT_TRUE(openedURLs().empty());
    }
}

}  // namespace
