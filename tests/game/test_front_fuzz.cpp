// Touches in any order on every front scene: several fingers going down, moving and
// lifting at random places (lifts without downs, downs twice), the back key in between.
// Whatever happens, nothing crashes and the game stays in one of its scenes.
#include <functional>
#include <random>
#include <set>

#include "GameHarness.h"
#include "app/GameConfig.h"
#include "scenes/front/ForParentsScene.h"
#include "scenes/front/LoadingScreen.h"
#include "scenes/front/MainScene.h"
#include "scenes/front/SettingScene.h"

using namespace engine;

namespace {

class FrontFuzzTest : public GameHarness {
protected:
    static void raw(InputEventType type, long long id, float x, float y) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.x = x;
        e.y = y;
        Director::getInstance().handleInput(e);
    }
};

TEST_F(FrontFuzzTest, RandomTouchesInAnyOrderNeverBreakAScene) {
    const std::vector<std::pair<const char*, std::function<Scene*()>>> starts = {
        {"intro", [] { return LoadingScreen::createScene(); }},
        {"menu", [] { return MainScene::createScene(); }},
        {"settings", [] { return SettingScene::createScene(); }},
        {"parents", [] { return ForParentsScene::createScene(); }},
    };
    const std::set<std::string> known = {"LoadingScreen", "MainScene",   "SettingScene", "ForParentsScene",
                                         "GarageScene",   "CarWashScene", "TestDriveScene"};
    for (const auto& [name, create] : starts) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            TearDown();
            SetUp();
            moreAppsDetails = GameConfig::get().otherGames;
            run(create());
            std::mt19937 rng(seed);
            std::uniform_real_distribution<float> x(-50, 1186), y(-50, 690);
            std::uniform_int_distribution<int> kind(0, 9), finger(0, 3), pause(0, 20);
            for (int step = 0; step < 300; ++step) {
                const int k = kind(rng);
                const long long id = finger(rng);
                if (k < 3) raw(InputEventType::TouchDown, id, x(rng), y(rng));
                else if (k < 6) raw(InputEventType::TouchMove, id, x(rng), y(rng));
                else if (k < 9) raw(InputEventType::TouchUp, id, x(rng), y(rng));
                else keyBack();
                frames(pause(rng));
                ASSERT_TRUE(known.count(currentSceneName())) << currentSceneName();
                // Leave the play scenes at once: they are not the front end's to test.
                const std::string now = currentSceneName();
                if (now == "GarageScene" || now == "CarWashScene" || now == "TestDriveScene") break;
            }
            for (long long id = 0; id <= 3; ++id) raw(InputEventType::TouchUp, id, 10, 10);
            frames(60);
        }
    }
}

}  // namespace
