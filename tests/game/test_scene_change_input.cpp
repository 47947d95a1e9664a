// Two inputs in the same frame across every scene: a press that leaves the scene (or locks
// input) followed by any other press or the back key, before the frame ends. Whatever the
// pair, the game never ends up deaf: once things settle input is enabled and the scene on
// screen answers a touch.
#include <functional>
#include <map>

#include "GameHarness.h"
#include "app/GameConfig.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/drive/TestDriveScene.h"
#include "scenes/front/ForParentsScene.h"
#include "scenes/front/MainScene.h"
#include "scenes/front/SettingScene.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;

namespace {

// One input that takes no frame: a press and lift at a point, or the back key.
using Input = std::function<void()>;

class SameFrameInputTest : public GameHarness {
protected:
    static Input press(Node* n) {
        const Vec2 p = centreOf(n);
        return [p] {
            down(p);
            up(p);
        };
    }
    static Input back() { return [] { keyBack(); }; }

    struct Start {
        const char* name;
        std::function<Scene*()> create;
        // The scene's inputs by name, their points taken while the scene is fresh.
        std::function<std::map<std::string, Input>()> inputs;
    };

    static std::vector<Start> starts() {
        return {
            {"menu", [] { return MainScene::createScene(); },
             [] {
                 auto* m = layer<MainScene>();
                 return std::map<std::string, Input>{{"sound", press(m->soundButton)},
                                                     {"drive sign", press(m->playButtons[0])},
                                                     {"garage sign", press(m->playButtons[1])},
                                                     {"dog's sign", press(m->dogSign)},
                                                     {"parents", press(m->forParentsButton)},
                                                     {"back", back()}};
             }},
            {"settings", [] { return SettingScene::createScene(); },
             [] {
                 auto* s = layer<SettingScene>();
                 return std::map<std::string, Input>{{"home", press(s->homeButton)},
                                                     {"facebook", press(s->facebookIcon)},
                                                     {"slider", press(s->effectsSlider)},
                                                     {"back", back()}};
             }},
            {"parents", [] { return ForParentsScene::createScene(); },
             [] {
                 auto* p = layer<ForParentsScene>();
                 return std::map<std::string, Input>{{"home", press(p->homeButton)},
                                                     {"tab 1", press(p->tabButtons[0])},
                                                     {"tab 2", press(p->tabButtons[1])},
                                                     {"tab 3", press(p->tabButtons[2])},
                                                     {"game", press(p->otherGamesMenu->getChildren().at(0))},
                                                     {"back", back()}};
             }},
            {"drive", [] { return TestDriveScene::createScene(); },
             [] {
                 auto* t = layer<TestDriveScene>();
                 return std::map<std::string, Input>{{"home", press(t->homeButton)},
                                                     {"horn", press(t->cockpit.hornPad)},
                                                     {"back", back()}};
             }},
            {"garage", [] { return GarageScene::createScene(); },
             [] {
                 auto* g = layer<GarageScene>();
                 return std::map<std::string, Input>{{"home", press(g->homeButton)},
                                                     {"bonnet", press(g->openBonnet)},
                                                     {"back", back()}};
             }},
            {"car wash", [] { return CarWashScene::createScene(); },
             [] {
                 auto* c = layer<CarWashScene>();
                 return std::map<std::string, Input>{{"home", press(c->homeButton)},
                                                     {"soap", press(c->soapButton)},
                                                     {"back", back()}};
             }},
        };
    }

    // Taps the scene's way out (the menu's sound button, everywhere else home) and says whether
    // the scene changed: the proof that the scene on screen answers a touch. An open rate
    // popup answers by closing.
    static bool answersATouch() {
        const std::string before = currentSceneName();
        if (auto* m = layer<MainScene>(); m && m->isRatePopupOpen()) {
            tapNode(m->rateCloseButton);
            seconds(1);
            return !m->isRatePopupOpen();
        }
        Node* target = nullptr;
        if (auto* m = layer<MainScene>()) target = m->soundButton;
        else if (auto* s = layer<SettingScene>()) target = s->homeButton;
        else if (auto* p = layer<ForParentsScene>()) target = p->homeButton;
        else if (auto* t = layer<TestDriveScene>()) target = t->homeButton;
        else if (auto* g = layer<GarageScene>()) target = g->homeButton;
        else if (auto* c = layer<CarWashScene>()) target = c->homeButton;
        if (!target) return false;
        tapNode(target);
        seconds(1);
        return currentSceneName() != before;
    }
};

TEST_F(SameFrameInputTest, AnyTwoInputsOfOneFrameLeaveTheNextSceneAnsweringATouch) {
    for (const Start& start : starts()) {
        // The inputs' names first, from one fresh scene.
        TearDown();
        SetUp();
        moreAppsDetails = GameConfig::get().otherGames;
        run(start.create());
        std::vector<std::string> names;
        for (auto& [name, input] : start.inputs()) names.push_back(name);
        for (const std::string& first : names) {
            for (const std::string& second : names) {
                SCOPED_TRACE(std::string(start.name) + ": " + first + ", then " + second + " in the same frame");
                TearDown();
                SetUp();
                moreAppsDetails = GameConfig::get().otherGames;
                run(start.create());
                auto inputs = start.inputs();
                inputs[first]();
                inputs[second]();
                seconds(3);
                EXPECT_TRUE(inputEnabled()) << "in " << currentSceneName();
                EXPECT_TRUE(answersATouch()) << "in " << currentSceneName();
                EXPECT_TRUE(inputEnabled()) << "after the probe, in " << currentSceneName();
            }
        }
    }
}

// The two paths of the fault, each on its own: a lock set by the scene being left in the same
// frame as its change, and a lock whose release dies with its scene.
TEST_F(SameFrameInputTest, TheSceneBeingLeftTakesNoSecondPressAndItsLockEndsWithIt) {
    run(MainScene::createScene());
    MainScene* menu = layer<MainScene>();
    press(menu->soundButton)();
    press(menu->dogSign)();
    EXPECT_EQ(menu->ratePopupLayer->getScale(), 0) << "the menu was already leaving";
    seconds(1);
    EXPECT_EQ(currentSceneName(), "SettingScene");
    EXPECT_TRUE(inputEnabled());

    // A lock without a timed release, set just after the menu asked to be replaced (without a
    // fade): it ends when the menu is cleaned up.
    TearDown();
    SetUp();
    run(MainScene::createScene());
    layer<MainScene>()->setToucheOff(0);
    Director::getInstance().replaceScene(SettingScene::createScene());
    layer<MainScene>()->setToucheOff(0);
    frames(1);
    EXPECT_EQ(currentSceneName(), "SettingScene");
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(answersATouch());
}

}  // namespace
