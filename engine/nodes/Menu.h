// A menu: a layer of image items. It claims a touch that begins on an enabled, visible item
// and activates that item when the touch ends on it.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/nodes/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItemImage;
class Touch;

class Menu : public Layer {
public:
    // The items become children of the menu, in this order. The menu's origin is its
    // position (like a layer's), so items are placed around (0, 0) of the menu.
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* createWithArray(const std::vector<MenuItemImage*>& items);
    bool init() override;
    bool init(const std::vector<MenuItemImage*>& items);

    void addItem(MenuItemImage* item);
    // A disabled menu ignores touches (a press in progress ends without activating).
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Puts the items in a column (first on top) or a row (first on the left) centred on the
    // menu's origin, `padding` design units between neighbours.
    void alignItemsVertically(float padding = kDefaultPadding);
    void alignItemsHorizontally(float padding = kDefaultPadding);
    static constexpr float kDefaultPadding = 5;

    // The enabled, visible item under a point in engine coordinates (top-most first), or null.
    MenuItemImage* itemAt(const Vec2& worldPoint) const;

    void onExit() override;

private:
    std::vector<MenuItemImage*> items() const;
    bool shownOnScreen() const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();

    EventListenerTouchOneByOne* listener_ = nullptr;
    WeakHandle<MenuItemImage> pressed_;  // the item the current touch began on
    bool tracking_ = false;
    int touchId_ = -1;  // the touch being tracked
    bool enabled_ = true;
};

}  // namespace engine
