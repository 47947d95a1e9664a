// Menu items with images.
#include "engine/nodes/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

// Shows one of two child sprites, normal or pressed, and runs a call-back on activation. The menu
// drives it through selected, unselected and activate, and hit-tests the area that init takes from
// the normal image's size.
MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    return createNode<MenuItemImage>(normalImage, selectedImage, callback);
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage, const Callback& callback) {
    anchor_ = Vec2(0.5f, 0.5f);
    callback_ = callback;
    normal_ = Sprite::create(normalImage);
    // Failing here makes createNode delete the item and return null; a pressed image that cannot
    // be created is tolerated.
    if (!normal_) return false;
    normal_->setAnchorPoint(Vec2(0, 0));
    addChild(normal_);
    setContentSize(normal_->getContentSize());
    if (!selectedImage.empty()) {
        pressed_ = Sprite::create(selectedImage);
        if (pressed_) {
            pressed_->setAnchorPoint(Vec2(0, 0));
            pressed_->setVisible(false);
            addChild(pressed_);
        }
    }
    return true;
}

void MenuItemImage::setEnabled(bool on) {
    enabled_ = on;
    // Disabling in mid-press also restores the normal image.
    if (!on) unselected();
}

void MenuItemImage::showPressed(bool pressed) {
    if (!pressed_) return;
    pressed_->setVisible(pressed);
    normal_->setVisible(!pressed);
}

void MenuItemImage::selected() {
    selected_ = true;
    showPressed(true);
}

void MenuItemImage::unselected() {
    selected_ = false;
    showPressed(false);
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove the item (or its whole scene); keep it alive until it returns.
    RefGuard keep(this);
    // Run from a copy, because the call-back may call setCallback and replace the function being
    // executed.
    Callback cb = callback_;
    cb(this);
}

}  // namespace engine
