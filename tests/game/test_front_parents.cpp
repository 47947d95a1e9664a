// The parents' pages: the scene opens on "Our other games" in yellow (and tells analytics), each tab shows its
// page and colour (and locks input for 0.4 s), every menu item opens its configured
// address and items of hidden pages cannot be hit, the pages stay a centred block on a wide
// screen, and home and the back key lead to the menu.
#include <algorithm>
#include <cmath>
#include <functional>

#include "GameHarness.h"
#include "app/GameConfig.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/render/Image.h"
#include "scenes/front/ForParentsScene.h"

using namespace engine;

namespace {

// The colours of pages 1, 2 and 3 in that order; the tab test pairs each with its page number.
const Color3B kTeal(76, 181, 178), kRed(237, 109, 102), kYellow(246, 207, 73);

// The tests name pages 1 to 3, while pageLayers, tabButtons and tabMarks count from 0, hence the k
// - 1 in the indices below. Tests that loop over situations call TearDown and SetUp themselves, so
// each situation starts from a newly opened scene.
class ParentsTest : public GameHarness {
protected:
    ForParentsScene& openParents() {
        // Filled before createScene, so that anything the scene takes from this list while it is
        // built is already the configured one.
        moreAppsDetails = GameConfig::get().otherGames;
        run(ForParentsScene::createScene());
        return *layer<ForParentsScene>();
    }
    // A page counts as shown when its scale is above 0. The first such page sets its number; a
    // further one turns the result into -1, which stays because it is not zero either. Pages 1 and
    // 3 together give 1, then -1; no page at all gives 0.
    static int pageShown(ForParentsScene& p) {
        int shown = 0;
        for (size_t i = 0; i < p.pageLayers.size(); ++i)
            if (p.pageLayers[i]->getScale() > 0) shown = shown ? -1 : static_cast<int>(i) + 1;
        return shown;  // -1 when more than one page shows
    }
    // The name is the first Label among the tab's direct children; a tab without one gives an
    // empty string, which fails the comparison instead of crashing.
    static std::string tabText(Sprite* tab) {
        for (Node* n : tab->getChildren())
            if (auto* l = dynamic_cast<Label*>(n)) return l->getString();
        return "";
    }
    // Items are found by their place among the menu's children, so a new child put before them
    // shifts every index used here. The cast gives null when that child is not a MenuItemImage.
    static MenuItemImage* item(Menu* m, size_t i) { return dynamic_cast<MenuItemImage*>(m->getChildren().at(i)); }
    static bool sameColor(const Color3B& a, const Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

TEST_F(ParentsTest, OpensOnTheOtherGamesInYellowAndSaysSoToAnalytics) {
    ForParentsScene& p = openParents();
    EXPECT_EQ(pageShown(p), 3);
    EXPECT_TRUE(sameColor(p.backgroundLayer->getColor(), kYellow));
    EXPECT_EQ(tabText(p.tabButtons[0]), "Story");
    EXPECT_EQ(tabText(p.tabButtons[1]), "How to play");
    EXPECT_EQ(tabText(p.tabButtons[2]), "Our other games");
    // Exactly one host call may have been made by now. This has to be an ASSERT, because the next
    // lines read calls[0].
    ASSERT_EQ(host_->calls.size(), 1u);
    EXPECT_EQ(host_->calls[0].method, "addAnalyticsData1");
    EXPECT_EQ(host_->calls[0].args,
              (std::vector<std::string>{"ParentsScene_appears", "ParentsScene", "User In For Parents Scene"}));
}

TEST_F(ParentsTest, EachTabShowsItsPageAndColourSilently) {
    ForParentsScene& p = openParents();
    // Tab 1 comes twice to cover a tap on the page already shown, and tab 2 twice to reach it from
    // page 1 and from page 3.
    const std::vector<std::pair<int, Color3B>> taps = {{1, kTeal}, {1, kTeal}, {2, kRed}, {3, kYellow}, {2, kRed}};
    for (const auto& [k, colour] : taps) {
        SCOPED_TRACE("tab " + std::to_string(k));
        tapNode(p.tabButtons[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(pageShown(p), k);
        EXPECT_TRUE(sameColor(p.backgroundLayer->getColor(), colour));
        // Waits out the lock set by this tap; without it the next tap in the table would be
        // ignored.
        seconds(0.4);
    }
    EXPECT_TRUE(events("effect.play").empty());
    EXPECT_EQ(p.tabButtons[0]->getNumberOfRunningActions(), 0) << "tabs do not bounce";
}

// The second tab is tried right after the first and again after 0.3 s, both inside the lock, and
// the page must stay 1. The waits then add up to 0.4 s and input is back, which also shows that
// the ignored taps did not prolong the lock.
TEST_F(ParentsTest, ASecondTabWithinFourTenthsIsIgnored) {
    ForParentsScene& p = openParents();
    tapNode(p.tabButtons[0]);
    EXPECT_FALSE(inputEnabled());
    tapNode(p.tabButtons[1]);
    seconds(0.3);
    tapNode(p.tabButtons[1]);
    EXPECT_EQ(pageShown(p), 1);
    seconds(0.1);
    EXPECT_TRUE(inputEnabled());
    tapNode(p.tabButtons[1]);
    EXPECT_EQ(pageShown(p), 2);
}

TEST_F(ParentsTest, EveryItemOpensItsConfiguredAddress) {
    const GameConfig& config = GameConfig::get();
    struct Case {
        const char* name;
        int page;
        // A function and not a Menu pointer: the table is built before any scene is open, and each
        // case opens a scene of its own, so the menu can only be looked up then.
        std::function<Menu*(ForParentsScene&)> menu;
        size_t index;
        std::string url;
    };
    std::vector<Case> cases = {
        {"social network", 1, [](ForParentsScene& p) { return p.socialMenu; }, 0, config.facebookPage},
        {"short messages", 1, [](ForParentsScene& p) { return p.socialMenu; }, 1, config.twitterPage},
        {"photos", 1, [](ForParentsScene& p) { return p.socialMenu; }, 2, config.instagramPage},
        {"rate us", 2, [](ForParentsScene& p) { return p.rateMenu; }, 0, config.storePage},
    };
    for (size_t i = 0; i < config.otherGames.size(); ++i)
        cases.push_back({"other game", 3, [](ForParentsScene& p) { return p.otherGamesMenu; }, i,
                         config.otherGames[i].link});
    // Four fixed items plus four configured games. A change in the number of games stops the test
    // here, and the table then needs another look; the wide screen test also takes item 3 as the
    // last game.
    ASSERT_EQ(cases.size(), 8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        TearDown();
        SetUp();
        ForParentsScene& p = openParents();
        // The scene opens on page 3, so only the items of pages 1 and 2 need a tab first. The wait
        // after it outlasts the 0.4 s lock.
        if (c.page != 3) tapNode(p.tabButtons[static_cast<size_t>(c.page - 1)]);
        seconds(0.5);
        clearEvents();
        tapNode(item(c.menu(p), c.index));
        // Comparing the whole list demands exactly one opened address, so a second one fails as
        // well.
        EXPECT_EQ(openedURLs(), std::vector<std::string>{c.url});
        EXPECT_TRUE(isOpenableURL(c.url));
    }
}

TEST_F(ParentsTest, ItemsOfHiddenPagesCannotBeHit) {
    ForParentsScene& p = openParents();
    // Where each page's first item sits while its page shows.
    const Vec2 game = centreOf(item(p.otherGamesMenu, 0));
    // A hidden page is scaled to 0, so its items have no useful position. Each page is therefore
    // brought up once to note the point, and the walk ends on page 1 for the first check.
    tapNode(p.tabButtons[1]);
    seconds(0.5);
    const Vec2 rate = centreOf(item(p.rateMenu, 0));
    tapNode(p.tabButtons[0]);
    seconds(0.5);
    const Vec2 social = centreOf(item(p.socialMenu, 0));
    clearEvents();
    tap(game);
    tap(rate);
    EXPECT_TRUE(openedURLs().empty()) << "page 1 shows: the games and the rate button are hidden";
    tapNode(p.tabButtons[2]);
    seconds(0.5);
    tap(social);
    tap(rate);
    EXPECT_TRUE(openedURLs().empty()) << "page 3 shows: the social icons and the rate button are hidden";
    // The same point now opens an address, which proves that the empty results above came from the
    // hidden page and not from a badly measured point.
    tap(game);
    EXPECT_EQ(openedURLs().size(), 1u);
}

TEST_F(ParentsTest, OnAWideScreenThePagesStayACentredBlockAndTheTabsSpread) {
    adapt(1280, 640);
    // 72 is half of what the view has beyond the 1136 wide design: (1280 - 1136) / 2.
    ASSERT_FLOAT_EQ(GameLayerPositionX, 72);
    ForParentsScene& p = openParents();
    for (LayerColor* page : p.pageLayers) EXPECT_EQ(page->getPosition(), Vec2(72, 0));
    // About 1.127. The tabs' centres spread with it: 568 becomes 640, the middle of the view, 947
    // about 1067 and 189 about 213. The home button stretches only its 40 and keeps a fixed 35,
    // which gives about 80.
    const float stretch = 1280.0f / 1136.0f;
    EXPECT_FLOAT_EQ(p.tabButtons[0]->getPositionX(), 568 * stretch);
    EXPECT_FLOAT_EQ(p.tabButtons[1]->getPositionX(), 947 * stretch);
    EXPECT_FLOAT_EQ(p.tabButtons[2]->getPositionX(), 189 * stretch);
    EXPECT_FLOAT_EQ(p.homeButton->getPositionX(), 40 * stretch + 35);
    // The games' row is centred in the view.
    const Rect first = item(p.otherGamesMenu, 0)->getBoundingBox();
    const Rect last = item(p.otherGamesMenu, 3)->getBoundingBox();
    // Item boxes are in the menu's own coordinates, so both ends are converted before their middle
    // is compared with 640, half the view's width.
    const Vec2 left = p.otherGamesMenu->convertToWorldSpace(Vec2(first.getMinX(), 0));
    const Vec2 right = p.otherGamesMenu->convertToWorldSpace(Vec2(last.getMaxX(), 0));
    EXPECT_NEAR((left.x + right.x) / 2, 640, 1);
}

TEST_F(ParentsTest, HomeAndTheBackKeyLeadToTheMenu) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "home button");
        TearDown();
        SetUp();
        ForParentsScene& p = openParents();
        tapNode(p.tabButtons[1]);
        seconds(0.5);
        // Drops the lock event of the tab just tapped; otherwise the check for a lock below would
        // pass without the way home setting one.
        clearEvents();
        if (byKey) keyBack();
        else tapNode(p.homeButton);
        EXPECT_NE(events("input", "\"enabled\":false").size(), 0u);
        seconds(0.5);
        EXPECT_EQ(currentSceneName(), "MainScene");
        EXPECT_EQ(events("effect.play", "common_menu_click.mp3").size(), byKey ? 0u : 1u);
        EXPECT_TRUE(openedURLs().empty());
    }
}

// A finger on an item while another finger taps a tab: the tab's lock swallows the first
// finger's lift, and the item's menu must still answer the next tap.
TEST_F(ParentsTest, AMenuPressCutShortByATabsLockLeavesTheMenuWorking) {
    struct Case {
        const char* name;
        size_t tab;  // the tab the second finger taps (the first page shown is 3)
    };
    for (const Case& c : {Case{"the tab of the page shown", 2}, Case{"another tab and back", 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ForParentsScene& p = openParents();
        const Vec2 game = centreOf(item(p.otherGamesMenu, 0));
        finger(InputEventType::TouchDown, 0, game);
        frames(1);
        const Vec2 tab = centreOf(p.tabButtons[c.tab]);
        finger(InputEventType::TouchDown, 1, tab);
        frames(1);
        finger(InputEventType::TouchUp, 1, tab);
        // Finger 0 lifts after the tab has been tapped and before any time passes, so its lift
        // falls inside the lock.
        finger(InputEventType::TouchUp, 0, game);
        seconds(0.5);
        // Tab 0 has led to page 1, so page 3 must be brought back before its game can be tapped.
        // With tab 2 the page never changed.
        if (c.tab != 2) {
            tapNode(p.tabButtons[2]);
            seconds(0.5);
        }
        ASSERT_EQ(pageShown(p), 3);
        clearEvents();
        tap(game);
        EXPECT_EQ(openedURLs(), std::vector<std::string>{GameConfig::get().otherGames[0].link});
    }
}

}  // namespace

namespace {

// The tabs hang whole inside the view on every shape, and only the tab of the page shown
// is marked: full size with its bar, the others smaller and without.
TEST_F(ParentsTest, TheTabsAreWholeAndOnlyTheOneShownIsMarked) {
    const std::pair<float, float> shapes[] = {{1136, 640}, {2400, 1080}, {1024, 768}, {1280, 1024}};
    for (const auto& [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        TearDown();
        SetUp();
        // The shape is set before the scene opens, so the layout is built for it.
        adapt(w, h);
        ForParentsScene& p = openParents();
        const Size view = Director::getInstance().getVisibleSize();
        // 3 is the page the scene opens on and is not tapped, so it has to stay first in this
        // list. The second 2 taps the tab already marked, which must keep its mark and size.
        for (int shown : {3, 1, 2, 2}) {
            if (shown != 3) {
                tapNode(p.tabButtons[static_cast<size_t>(shown - 1)]);
                seconds(0.5);
            }
            for (size_t k = 0; k < 3; ++k) {
                const Rect box = p.tabButtons[k]->getBoundingBox();
                EXPECT_LE(box.getMaxY(), view.height + 0.01f) << "tab " << k + 1;
                EXPECT_GE(box.getMaxY(), view.height - 1) << "tab " << k + 1 << " hangs from the top edge";
                EXPECT_GE(box.getMinX(), 0);
                EXPECT_LE(box.getMaxX(), view.width);
                // A child's target stays at least 48 pixels high at 1024 x 768.
                EXPECT_GE(box.size.height * Director::getInstance().getViewScale(), 48);
                const bool marked = static_cast<int>(k) + 1 == shown;
                EXPECT_EQ(p.tabMarks[k]->isVisible(), marked) << "tab " << k + 1;
                for (size_t other = 0; other < 3; ++other) {
                    if (other != k && marked) {
                        EXPECT_GT(p.tabButtons[k]->getScale(), p.tabButtons[other]->getScale()) << "tab " << k + 1;
                    }
                }
            }
            // Every text of the page lies below the tabs.
            for (Node* n : p.pageLayers[static_cast<size_t>(shown - 1)]->getChildren()) {
                auto* l = dynamic_cast<Label*>(n);
                if (!l) continue;
                // The label's box is in its page's coordinates, so the page's height is added
                // before comparing with the tabs. It is read from the first page, which relies on
                // all pages standing at the same height.
                const float top = l->getBoundingBox().getMaxY() + p.pageLayers[0]->getPositionY();
                for (Sprite* tab : p.tabButtons) EXPECT_LE(top, tab->getBoundingBox().getMinY()) << l->getString();
            }
        }
    }
}

// Relative luminance as WCAG defines it: 0 for black, 1 for white.
double luminance(const Color3B& c) {
    auto lin = [](double v) {
        v /= 255;
        // Channels up to 10 fall on the straight part (10 / 255 is about 0.0392), and from 11 on
        // the power curve applies.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black and white give 1.05 / 0.05 = 21.
double contrast(const Color3B& a, const Color3B& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text reads at least 4.5 : 1 against what lies behind it: the page's colour (under the
// faint veil) for the pages' texts, the tab's picture for the tabs' names.
TEST_F(ParentsTest, EveryTextReadsAtLeastFourAndAHalfToOne) {
    ForParentsScene& p = openParents();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        // Called directly and not through a tap, so the loop does not have to wait for the tabs'
        // lock.
        p.showPage(k);
        const Color3B bg = p.backgroundLayer->getColor();
        const float keep = 1 - 10.0f / 255;  // the veil darkens by its opacity
        // The casts cut off fractions: with keep at about 0.961, yellow (246, 207, 73) becomes
        // (236, 198, 70).
        const Color3B behind(static_cast<uint8_t>(bg.r * keep), static_cast<uint8_t>(bg.g * keep),
                             static_cast<uint8_t>(bg.b * keep));
        int texts = 0;
        for (Node* n : p.pageLayers[static_cast<size_t>(k - 1)]->getChildren()) {
            auto* l = dynamic_cast<Label*>(n);
            if (!l) continue;
            ++texts;
            EXPECT_GE(contrast(l->getColor(), behind), 4.5) << l->getString();
        }
        // A page without any direct Label child would otherwise pass with nothing checked.
        EXPECT_GE(texts, 1);
    }
    for (Sprite* tab : p.tabButtons) {
        Image picture;
        ASSERT_TRUE(loadImageFile(assetPath(tab->getImageName()), picture));
        for (Node* n : tab->getChildren()) {
            auto* l = dynamic_cast<Label*>(n);
            if (!l) continue;
            // The picture's colour under the middle of the name.
            const int x = static_cast<int>(l->getPositionX()), y = picture.height - 1 - static_cast<int>(l->getPositionY());
            // Four bytes per pixel, row after row from the top, which is why y was flipped above.
            // The label's position serves as a pixel position, so the tab's own coordinates must
            // match the picture's size.
            const uint8_t* px = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
            EXPECT_GE(contrast(l->getColor(), Color3B(px[0], px[1], px[2])), 4.5) << l->getString();
        }
    }
}

}  // namespace
