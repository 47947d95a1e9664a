// A menu item shown by an image, with another image while it is pressed. It activates (its
// call-back runs) when a touch that began on it ends on it; the menu holding it decides that.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class Sprite;

class MenuItemImage : public Node {
public:
    using Node::init;  // keeps the plain init() beside this class's own
    // Receives the item that was activated.
    using Callback = std::function<void(Ref*)>;

    // `selectedImage` may be "" to keep the normal image while pressed. Missing images give
    // an empty item (logged by the texture cache).
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback = nullptr);
    bool init(const std::string& normalImage, const std::string& selectedImage, const Callback& callback);

    void setCallback(const Callback& callback) { callback_ = callback; }
    // A disabled item cannot be pressed.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Called by the menu: the press starts or returns (shows the selected image), leaves
    // the item, or completes (runs the call-back).
    virtual void selected();
    virtual void unselected();
    virtual void activate();
    bool isSelected() const { return selected_; }

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return pressed_; }

private:
    void showPressed(bool pressed);

    Sprite* normal_ = nullptr;   // child
    Sprite* pressed_ = nullptr;  // child, or null without a selected image
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
