// The intro: the timeline of jingle, music and hand-over, the letters' order, the shared data
// it fills, that it takes no input, and where the logo sits on a tall screen.
#include "GameHarness.h"
#include "app/GameConfig.h"
#include "scenes/front/LoadingScreen.h"
#include "scenes/front/MainScene.h"

using namespace engine;

namespace {

class IntroTest : public GameHarness {};

TEST_F(IntroTest, JingleAtSixtyFiveHundredthsMenuAndLoopedMusicAtFiveThirtyOne) {
    run(LoadingScreen::createScene());
    while (currentSceneName() == "LoadingScreen" && now() < 10) frames(1);
    ASSERT_EQ(currentSceneName(), "MainScene");

    auto jingle = events("effect.play", "dorovix_czolowka.mp3");
    ASSERT_EQ(jingle.size(), 1u);
    EXPECT_GE(timeOf(jingle[0]), 0.65 - 1e-3);
    EXPECT_LE(timeOf(jingle[0]), 0.65 + kFrame + 1e-3);

    auto music = events("music.play");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].find("garage2_music.mp3"), std::string::npos);
    EXPECT_NE(music[0].find("\"loop\":true"), std::string::npos);
    auto menu = events("scene", "MainScene");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_DOUBLE_EQ(timeOf(menu[0]), timeOf(music[0]));
    EXPECT_GE(timeOf(menu[0]), 5.31 - 1e-3);
    EXPECT_LE(timeOf(menu[0]), 5.31 + kFrame + 1e-3);
    // No fade into the menu: it is on screen at once.
    EXPECT_EQ(dynamic_cast<TransitionFade*>(Director::getInstance().getRunningScene()), nullptr);
}

TEST_F(IntroTest, TouchesAndTheBackKeyChangeNothingDuringTheIntro) {
    run(LoadingScreen::createScene());
    for (int i = 0; i < 50; ++i) {
        tap(Vec2(100.0f + 20 * i, 50.0f + 10 * i));
        keyBack();
        frames(4);
        ASSERT_EQ(currentSceneName(), "LoadingScreen") << "at " << now() << " s";
    }
    seconds(1);
    EXPECT_EQ(currentSceneName(), "MainScene");
    EXPECT_EQ(events("scene").size(), 2u);
    EXPECT_TRUE(events("effect.play", "common_menu_click.mp3").empty());
}

TEST_F(IntroTest, LettersPopInTheOrderTheBallVisitsThem) {
    run(LoadingScreen::createScene());
    auto* intro = layer<LoadingScreen>();
    ASSERT_NE(intro, nullptr);
    std::vector<int> order;
    while (order.size() < 7 && now() < 5) {
        for (int k = 1; k <= 7; ++k) {
            bool seen = std::find(order.begin(), order.end(), k) != order.end();
            if (!seen && intro->letters[static_cast<size_t>(k - 1)]->getScaleY() > 0) order.push_back(k);
        }
        frames(1);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 7, 2, 6, 5, 4, 3}));
    // The ball settles 0.8 s after the last letter pops; the spin ends 0.3 s later.
    seconds(1.2);
    EXPECT_FLOAT_EQ(intro->ball->getScale(), intro->ballFinalScale);
    for (Sprite* l : intro->letters) EXPECT_FLOAT_EQ(l->getScale(), 1.0f);
}

// Each letter pops when the ball reaches it: the R, third letter of the word, comes last at
// 2.21 s, so a picture at 2 s rightly shows the word without its R and the ball still small.
TEST_F(IntroTest, EachLetterPopsWhenTheBallReachesIt) {
    run(LoadingScreen::createScene());
    auto* intro = layer<LoadingScreen>();
    const std::vector<std::pair<int, double>> pops = {{1, 0.77}, {7, 1.04}, {2, 1.37}, {6, 1.57},
                                                      {5, 1.77}, {4, 2.07}, {3, 2.21}};
    std::vector<double> seen(8, -1);
    while (now() < 2.5) {
        frames(1);
        for (int k = 1; k <= 7; ++k)
            if (seen[static_cast<size_t>(k)] < 0 && intro->letters[static_cast<size_t>(k - 1)]->getScaleY() > 0)
                seen[static_cast<size_t>(k)] = now();
    }
    for (const auto& [k, at] : pops) EXPECT_NEAR(seen[static_cast<size_t>(k)], at, kFrame + 1e-3) << "letter " << k;
    // Until the R has popped the ball flies at a fifth of its size; then it grows.
    EXPECT_NEAR(intro->ball->getScaleX(), 0.2f + (0.9f - 0.2f) * (2.5f - 2.21f) / 0.8f, 0.02f);
}

TEST_F(IntroTest, FillsLanguageAndOtherGamesAtThreeAndAHalfSeconds) {
    SettingsStore::get().setStringForKey(kKeyLanguage, "polski");
    run(LoadingScreen::createScene());
    seconds(3.45);
    EXPECT_EQ(language, "english");
    EXPECT_TRUE(moreAppsDetails.empty());
    seconds(0.1);
    EXPECT_EQ(language, "polski");
    ASSERT_EQ(moreAppsDetails.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(moreAppsDetails[i].icon, "moreapps_icon" + std::to_string(i + 1) + ".png");
        EXPECT_TRUE(isOpenableURL(moreAppsDetails[i].link)) << moreAppsDetails[i].link;
        EXPECT_EQ(moreAppsDetails[i].link, GameConfig::get().otherGames[i].link);
    }
}

TEST_F(IntroTest, LogoSitsLowerByTheVerticalOffsetOnATallScreen) {
    adapt(2048, 1536);
    ASSERT_FLOAT_EQ(GameLayerPositionY, 106);
    run(LoadingScreen::createScene());
    auto* intro = layer<LoadingScreen>();
    EXPECT_FLOAT_EQ(intro->star->getPositionX(), 568);
    EXPECT_FLOAT_EQ(intro->star->getPositionY(), 852.0f * 400 / 640 - 106);
}

}  // namespace
