// The parents' pages: layout, tabs, menus and their addresses.
#include "scenes/front/ForParentsScene.h"

#include "app/GameConfig.h"
#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {
// Builds the three pages once and switches between them by scale: the page shown has scale 1, the
// others 0. init adds the background, the pages, the tabs and the home button in that order. A
// touch on a tab goes through onTouchesBegan to showPage, which rescales the pages, tints the
// background and has markTab resize the tabs. The menus' items report to two callbacks, which pick
// an address by the item's tag. Page numbers run from 1 to 3 while the arrays start at 0, so the
// code converts between the two.
constexpr const char* kFont = "Righteous-Regular.ttf";
const std::array<Color3B, 3> kPageColors = {Color3B(76, 181, 178), Color3B(237, 109, 102), Color3B(246, 207, 73)};
constexpr uint8_t kVeilOpacity = 10;
constexpr float kTitleSize = 32, kTabLabelSize = 36;
constexpr float kTextWidth = 1100;
// A little lower than the tabs' old place left room for: the titles sit just below the tabs.
constexpr float kTitleY = 546;
constexpr float kMenuPadding = 50;
// Indexed by page, not by place on screen: page 3 stands leftmost at 189, page 1 in the middle at
// 568 and page 2 on the right at 947. kTabImages and kTabTexts follow the same page order.
constexpr std::array<float, 3> kTabX = {568, 947, 189};
// The tabs hang whole from the top edge (their pictures have a flat top); the one shown is full
// size with a cream bar under its name, the others smaller. Names sit a little above
// the middle, clear of the bar.
constexpr float kTabShownScale = 0.9f, kTabIdleScale = 0.78f;
constexpr float kTabLabelY = 0.56f;
constexpr float kTabMarkWidth = 0.6f, kTabMarkHeight = 5, kTabMarkY = 10;
const Color4B kTabMarkColor(0xFF, 0xF4, 0xE0, 255);
// Every text on these pages, readable (at least 4.5 : 1) on each page colour and each tab.
const Color3B kTextColor(0x1E, 0x1F, 0x2E);
constexpr std::array<const char*, 3> kTabImages = {"parents1.png", "parents2.png", "parents3.png"};
constexpr std::array<const char*, 3> kTabTexts = {"Story", "How to play", "Our other games"};
constexpr float kHomeInset = 40;
constexpr int kHomeZ = 10;
// Has to agree with the shown flags the build methods pass to createPage: only page 3 gets true,
// and init takes the first background colour and the first marked tab from here.
constexpr int kFirstPage = 3;
// One set of tags serves both the social row and the rate button, because the two menus share
// menuPage1Callback. The values must stay distinct.
enum LinkTag { kFacebookTag = 1, kTwitterTag = 2, kInstagramTag = 3, kRateTag = 4 };

const char* kStoryTitle = "Dear Parent! Thank you for downloading our app :)";
const char* kStoryText1 =
    "Kids love to play inside a real car and discover inside devices. Using their natural curiosity, intrigued by "
    "cause-and-effect phenomena they are actually learning :)";
const char* kStoryText2 =
    "In our app we connect the driving experience with a role play of a driver, who cares for his/her vehicle. "
    "There are no levels or limits and a lot to discover, enjoy!";
const char* kPlayTitle = "Playing Tiny Road Buddy.";
const char* kPlayText =
    "Let\u2019s start the adventure by choosing to drive! Grab the car keys and go for a Test Ride. Start the engine "
    "and put the pedal to the metal to have a lot of fun while driving. You can turn the lights on, use the "
    "indicators, honk the horn, open the windows and more - just like a real driver! There is a lot to discover and "
    "learn. \n\nPlaying this game our little driver needs to take care of his/her car. Let\u2019s take a look under "
    "the hood and fill up all the liquids needed to have a smooth ride, and then let\u2019s go to the car wash and "
    "give the car a good valet:)! \n\nBe sure to listen to the stories created in your child's imagination during "
    "his/her play!\n\nIf you like our game please rate us :)";
const char* kGamesTitle = "Natural kids, curiosity matters. Let\u2019s develop it the right way!";

Label* addText(Node* page, const char* text, float size, float y, bool wrapped) {
    // The height of 0 leaves the number of lines open, so wrapped text takes as many lines as it
    // needs at kTextWidth.
    Label* l = wrapped ? Label::createWithTTF(text, kFont, size, Size(kTextWidth, 0), TextAlign::Center)
                       : Label::createWithTTF(text, kFont, size);
    l->setPosition(designX(568), designY(y));
    l->setColor(kTextColor);
    page->addChild(l);
    return l;
}
}  // namespace

Scene* ForParentsScene::createScene() { return createSceneWith<ForParentsScene>("ForParentsScene"); }

// k runs from 1 to 3 and is not checked, as it indexes the colours and pageLayers directly. The
// page is added to the scene here, so the builders only fill it.
LayerColor* ForParentsScene::createPage(int k, bool shown) {
    const Color3B c = kPageColors[static_cast<size_t>(k - 1)];
    LayerColor* page = LayerColor::create(Color4B(c.r, c.g, c.b, 255));
    // The page's own fill is fully transparent; the colour seen behind the texts is
    // backgroundLayer's, which showPage changes.
    page->setOpacity(0);
    page->setScale(shown ? 1 : 0);
    page->setPosition(GameLayerPositionX, GameLayerPositionY);
    addChild(page);
    pageLayers[static_cast<size_t>(k - 1)] = page;
    return page;
}

bool ForParentsScene::init() {
    // When this fails nothing has been built, and the node pointers stay null.
    if (!initWithInput()) return false;
    setColor(Color3B::WHITE);

    const Color3B first = kPageColors[kFirstPage - 1];
    backgroundLayer = LayerColor::create(Color4B(first.r, first.g, first.b, 255));
    backgroundLayer->setPosition(0, 0);
    // A black veil at 10 of 255, about 4 percent, darkens whichever page colour lies under it. As
    // a child of the background it stays in place when showPage recolours its parent.
    backgroundLayer->addChild(LayerColor::create(Color4B(0, 0, 0, kVeilOpacity)));
    addChild(backgroundLayer);

    buildStoryPage();
    buildHowToPlayPage();
    buildOtherGamesPage();
    buildTabs();

    homeButton = Sprite::create("popup_close.png");
    homeButton->setPosition(viewPoint(kHomeInset, 0).x + LongdeviceScaleXDiff, viewPoint(0, kHomeInset).y);
    addChild(homeButton, kHomeZ);

    HelperClass::getInstance()->addAnalyticsData1("ParentsScene_appears", "ParentsScene", "User In For Parents Scene");
    return true;
}

void ForParentsScene::buildStoryPage() {
    LayerColor* page = createPage(1, false);
    addText(page, kStoryTitle, kTitleSize, kTitleY, false);
    addText(page, kStoryText1, 29, 451, true);
    addText(page, kStoryText2, 26, 351, true);
    // The same picture serves for the normal and the pressed state. The tag is what tells the
    // items apart in the callback.
    auto item = [this](const char* image, int tag) {
        MenuItemImage* it = MenuItemImage::create(image, image, [this](Ref* r) { menuPage1Callback(r); });
        it->setTag(tag);
        return it;
    };
    socialMenu = Menu::create({item("parents_fb.png", kFacebookTag), item("parents_twitter.png", kTwitterTag),
                               item("parents_insta.png", kInstagramTag)});
    socialMenu->alignItemsHorizontally(kMenuPadding);
    socialMenu->setPosition(designX(568), designY(160));
    page->addChild(socialMenu);
}

void ForParentsScene::buildHowToPlayPage() {
    LayerColor* page = createPage(2, false);
    addText(page, kPlayTitle, kTitleSize, kTitleY, false);
    addText(page, kPlayText, 26, 320, true);
    MenuItemImage* rate = MenuItemImage::create("rateus1.png", "rateus1.png", [this](Ref* r) { menuPage1Callback(r); });
    rate->setTag(kRateTag);
    rateMenu = Menu::create({rate});
    rateMenu->setPosition(designX(1017), designY(49));
    page->addChild(rateMenu);
}

void ForParentsScene::buildOtherGamesPage() {
    LayerColor* page = createPage(3, true);
    addText(page, kGamesTitle, kTitleSize, kTitleY, false);
    std::vector<MenuItemImage*> items;
    for (size_t i = 0; i < moreAppsDetails.size(); ++i) {
        const std::string& icon = moreAppsDetails[i].icon;
        MenuItemImage* it = MenuItemImage::create(icon, icon, [this](Ref* r) { menuPage3Callback(r); });
        // The tag is the index into moreAppsDetails, which menuPage3Callback looks up again at the
        // tap, so the list must keep its order while the page lives.
        it->setTag(static_cast<int>(i));
        items.push_back(it);
    }
    otherGamesMenu = Menu::createWithArray(items);
    otherGamesMenu->alignItemsHorizontally(kMenuPadding);
    otherGamesMenu->setPosition(designX(568), designY(320));
    page->addChild(otherGamesMenu);
}

void ForParentsScene::buildTabs() {
    for (size_t k = 0; k < tabButtons.size(); ++k) {
        Sprite* tab = Sprite::create(kTabImages[k]);
        // The height is only a placeholder: markTab sets the real one, since it depends on the
        // tab's scale.
        tab->setPosition(viewPoint(kTabX[k], 0).x, 0);
        addChild(tab);
        const Size size = tab->getContentSize();
        Label* label = Label::createWithTTF(kTabTexts[k], kFont, kTabLabelSize);
        label->setPosition(size.width / 2, size.height * kTabLabelY);
        label->setColor(kTextColor);
        tab->addChild(label);
        LayerColor* mark = LayerColor::create(kTabMarkColor, size.width * kTabMarkWidth, kTabMarkHeight);
        // Centres the bar by its left edge: at 0.6 of the width, 0.2 remains on each side, so on a
        // tab 200 wide the bar is 120 wide and starts at 40.
        mark->setPosition(size.width * (1 - kTabMarkWidth) / 2, kTabMarkY);
        tab->addChild(mark);
        tabButtons[k] = tab;
        tabMarks[k] = mark;
    }
    markTab(kFirstPage);
}

// Needs every tab and bar to exist already, so buildTabs calls it only after its loop.
void ForParentsScene::markTab(int k) {
    const float top = ViewResolutionSize.height;
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        const bool shown = static_cast<int>(i) + 1 == k;
        Sprite* tab = tabButtons[i];
        tab->setScale(shown ? kTabShownScale : kTabIdleScale);
        // Keeps the top edge flush with the screen at either scale, so the scale must be set
        // first. A tab 100 high has its centre 45 below the top when shown and 39 below when idle.
        tab->setPositionY(top - tab->getContentSize().height * tab->getScaleY() / 2);
        tabMarks[i]->setVisible(shown);
    }
}

// Reads the page back from the scales, so no separate field has to be kept in step. The null test
// covers a scene whose pages are not built; page then keeps the value it came with.
bool ForParentsScene::stateToCarry(int& page) const {
    for (size_t i = 0; i < pageLayers.size(); ++i)
        if (pageLayers[i] && pageLayers[i]->getScale() > 0) page = static_cast<int>(i) + 1;
    return page > 0;
}

void ForParentsScene::carryState(int page) {
    // showPage does not check its argument, and a page of 0 would index before the first colour.
    if (page >= 1 && page <= static_cast<int>(pageLayers.size())) showPage(page);
}

void ForParentsScene::showPage(int k) {
    for (size_t i = 0; i < pageLayers.size(); ++i) pageLayers[i]->setScale(static_cast<int>(i) + 1 == k ? 1 : 0);
    backgroundLayer->setColor(kPageColors[static_cast<size_t>(k - 1)]);
    markTab(k);
}

void ForParentsScene::menuPage1Callback(Ref* item) {
    const GameConfig& config = GameConfig::get();
    switch (static_cast<Node*>(item)->getTag()) {
        case kFacebookTag: openURL(config.facebookPage); break;
        case kTwitterTag: openURL(config.twitterPage); break;
        case kInstagramTag: openURL(config.instagramPage); break;
        case kRateTag: openURL(config.storePage); break;
        default: break;
    }
}

void ForParentsScene::menuPage3Callback(Ref* item) {
    // The tag is checked against the list before it is used as an index, so an item without a
    // matching entry opens nothing.
    const int tag = static_cast<Node*>(item)->getTag();
    if (tag >= 0 && static_cast<size_t>(tag) < moreAppsDetails.size()) openURL(moreAppsDetails[static_cast<size_t>(tag)].link);
}

// A tab's lock swallows every lift, so a finger still on a menu item would never be lifted
// as far as its menu knows, and the menu would answer no other touch for the rest of the
// visit; the press ends here instead (the tab changes the page under it anyway).
void ForParentsScene::endMenuPresses() {
    for (Menu* menu : {socialMenu, rateMenu, otherGamesMenu}) {
        menu->setEnabled(false);
        menu->setEnabled(true);
    }
}

void ForParentsScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    const Vec2 p = layerPoint(touches.back());
    // A sprite with an action still running counts as not hit, so a button in the middle of its
    // animation cannot fire again.
    auto hitIdle = [&p](Sprite* s) { return isTouchObject(s, p) && s->getNumberOfRunningActions() == 0; };
    // The home button is tested before the tabs and returns, so one touch never both leaves the
    // scene and changes the page.
    if (hitIdle(homeButton)) {
        setToucheOff(kButtonLock);
        buttonClickAction(homeButton);
        backToMenu();
        return;
    }
    for (size_t k = 0; k < tabButtons.size(); ++k) {
        if (hitIdle(tabButtons[k])) {
            // Must come before the lock and the page change, while the menus can still be told to
            // let go.
            endMenuPresses();
            setToucheOff(kButtonLock);
            showPage(static_cast<int>(k) + 1);
            return;
        }
    }
}

void ForParentsScene::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::Back) return;
    // goToLevel acts only on -1, so this has to be set before the call.
    nextLevel = -1;
    goToLevel(0);
}

void ForParentsScene::goToLevel(float) {
    if (nextLevel != -1) return;
    setToucheOff(kButtonLock);
    backToMenu();
}
