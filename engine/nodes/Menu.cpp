// Menus: touch tracking of image items.
#include "engine/nodes/Menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/MenuItemImage.h"

namespace engine {
namespace {
// A transform this close to singular shows nothing (a page scaled to 0, say).
constexpr float kMinDeterminant = 1e-9f;
}  // namespace

// Turns touches into item presses. init registers a touch listener bound to the menu; onTouchBegan
// finds the item under the touch and stores it with the touch's id, onTouchMoved switches its
// pressed look as the finger leaves and returns, and onTouchEnded activates it if the touch is
// still over it. The handlers share this tracking state, and disabling the menu or leaving the
// scene clears it through onTouchCancelled.
Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    return createWithArray(std::vector<MenuItemImage*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItemImage*>& items) { return createNode<Menu>(items); }

bool Menu::init() { return init({}); }

bool Menu::init(const std::vector<MenuItemImage*>& items) {
    Layer::init();
    for (MenuItemImage* item : items) addItem(item);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    // The callbacks capture a raw this, so the listener is tied to this node: Node's cleanup and
    // destructor remove listeners by target.
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::addItem(MenuItemImage* item) {
    if (item) addChild(item);
}

void Menu::setEnabled(bool on) {
    enabled_ = on;
    if (!on) onTouchCancelled();
}

std::vector<MenuItemImage*> Menu::items() const {
    std::vector<MenuItemImage*> out;
    for (Node* c : getChildren())
        if (auto* item = dynamic_cast<MenuItemImage*>(c)) out.push_back(item);
    return out;
}

// Hidden and disabled items take up room too. Heights 40 and 20 with padding 5 give a total of 65,
// so top starts at 32.5 and the centres land at 12.5 and -22.5.
void Menu::alignItemsVertically(float padding) {
    std::vector<MenuItemImage*> all = items();
    if (all.empty()) return;
    float total = padding * static_cast<float>(all.size() - 1);
    // A mirrored item has a negative scale but still takes up a positive height.
    for (MenuItemImage* item : all) total += item->getContentSize().height * std::fabs(item->getScaleY());
    float top = total / 2;
    for (MenuItemImage* item : all) {
        float h = item->getContentSize().height * std::fabs(item->getScaleY());
        item->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<MenuItemImage*> all = items();
    if (all.empty()) return;
    float total = padding * static_cast<float>(all.size() - 1);
    for (MenuItemImage* item : all) total += item->getContentSize().width * std::fabs(item->getScaleX());
    float left = -total / 2;
    for (MenuItemImage* item : all) {
        float w = item->getContentSize().width * std::fabs(item->getScaleX());
        item->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

// A hidden ancestor hides the menu as well. The determinant test also keeps itemAt from inverting
// a collapsed transform: a uniform scale of 0.00003 gives 9e-10, which counts as not shown.
bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Affine m = getNodeToWorldTransform();
    return std::fabs(m.a * m.d - m.b * m.c) > kMinDeterminant;
}

MenuItemImage* Menu::itemAt(const Vec2& worldPoint) const {
    if (!shownOnScreen()) return nullptr;
    Vec2 local = convertToNodeSpace(worldPoint);
    std::vector<MenuItemImage*> all = items();
    // Children are kept in drawing order, so the last one is on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItemImage* item = *it;
        if (!item->isVisible() || !item->isEnabled()) continue;
        Rect box = item->getBoundingBox();
        if (box.size.width <= 0 || box.size.height <= 0) continue;
        if (box.containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One touch is tracked at a time; a second finger is refused until the first ends or is
    // cancelled.
    if (!enabled_ || tracking_) return false;
    // itemAt is const and relies on drawing order, so a pending reorder has to be applied here
    // first.
    sortAllChildren();
    MenuItemImage* item = itemAt(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    tracking_ = true;
    touchId_ = touch->getID();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItemImage* item = pressed_.get();
    if (!tracking_ || !item || touch->getID() != touchId_) return;
    // Compared with the pressed item itself, so sliding onto a neighbour does not press the
    // neighbour.
    bool over = enabled_ && itemAt(touch->getLocation()) == item;
    if (over && !item->isSelected()) item->selected();
    if (!over && item->isSelected()) item->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getID() != touchId_) return;
    MenuItemImage* item = pressed_.get();
    // Decided before the state is cleared. If the item was destroyed meanwhile the handle is null,
    // yet tracking still ends so that new touches are accepted.
    bool activate = item && enabled_ && itemAt(touch->getLocation()) == item;
    tracking_ = false;
    pressed_.reset();
    if (!item) return;
    item->unselected();
    if (activate) {
        // The item's call-back may remove this menu, so it is held until activate returns.
        RefGuard keepMenu(this);
        item->activate();
    }
}

void Menu::onTouchCancelled() {
    if (MenuItemImage* item = pressed_.get()) item->unselected();
    tracking_ = false;
    pressed_.reset();
}

void Menu::onExit() {
    onTouchCancelled();
    Layer::onExit();
}

}  // namespace engine
