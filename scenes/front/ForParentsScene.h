// The parents' pages: "Story", "How to play" and "Our other games", switched by three tabs,
// with the maker's social links, the rate button and the other games' store links.
#pragma once

#include <array>

#include "engine/nodes/Menu.h"
#include "scenes/common/BaseScene.h"

class ForParentsScene : public BaseScene {
public:
    static engine::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // -1: back to the main menu.
    void goToLevel(float dt) override;

    // Opens the social page (tags 1 to 3) or the game's store page (tag 4) of the item.
    void menuPage1Callback(engine::Ref* item);
    // Opens the store page of the other game whose index is the item's tag.
    void menuPage3Callback(engine::Ref* item);
    // Shows page k (1 to 3), hides the others and tints the background with its colour.
    void showPage(int k);
    // Built again for a new window shape, the page shown stays shown.
    bool stateToCarry(int& page) const override;
    void carryState(int page) override;

    engine::LayerColor* backgroundLayer = nullptr;
    std::array<engine::LayerColor*, 3> pageLayers{};
    std::array<engine::Sprite*, 3> tabButtons{};
    // The bar under the name of the tab whose page is shown (one per tab, only that one visible).
    std::array<engine::LayerColor*, 3> tabMarks{};
    engine::Menu* socialMenu = nullptr;
    engine::Menu* rateMenu = nullptr;
    engine::Menu* otherGamesMenu = nullptr;
    engine::Sprite* homeButton = nullptr;

private:
    engine::LayerColor* createPage(int k, bool shown);
    void buildStoryPage();
    void buildHowToPlayPage();
    void buildOtherGamesPage();
    void buildTabs();
    // Marks tab k (1 to 3) as the one shown: full size, its bar visible; the others smaller.
    void markTab(int k);
    // Ends a press on a menu item that is still in progress, without activating the item.
    void endMenuPresses();
};
