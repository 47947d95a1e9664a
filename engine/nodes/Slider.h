// A horizontal slider: a bar image, an optional fill image and a draggable knob, with an
// integer percent from 0 to a maximum. The knob grows a little while it is held.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class ProgressTimer;
class Sprite;
class Touch;

class Slider : public Node {
public:
    enum class EventType { PercentChanged, SlideBallDown, SlideBallUp };
    using Listener = std::function<void(Slider*, EventType)>;

    static Slider* create();
    bool init() override;

    // The bar; the slider's content size becomes the bar image's size.
    void loadBarTexture(const std::string& file);
    // The knob while idle, while pressed and while disabled ("" reuses the normal image).
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    // A fill drawn over the bar from its left end up to the knob.
    void loadProgressBarTexture(const std::string& file);

    // The largest percent (at the bar's right end); at least 1.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }
    // Moves the knob (clamped to 0..max) without telling the listener.
    void setPercent(int percent);
    int getPercent() const { return percent_; }

    // The fraction the knob grows by while pressed; 0 turns the zoom off.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    // The knob's sprite: the game may scale or tint it (the press zoom acts on a holder
    // around it, so the two never fight).
    Sprite* getSlidBallRenderer() const { return knob_; }
    Sprite* getBarRenderer() const { return bar_; }

    // A disabled slider ignores touches and shows the disabled knob image.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }

    // Sets the one listener (replacing any earlier one). Dragging sends SlideBallDown when
    // a touch takes the slider, PercentChanged whenever the percent changes, SlideBallUp
    // when the touch ends.
    void addEventListener(const Listener& listener) { listener_ = listener; }

    // The percent a point at x (in the slider's space) stands for.
    int percentAt(float x) const;

    void onExit() override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void letGo();
    bool hits(const Vec2& worldPoint) const;
    void dragTo(const Vec2& worldPoint);
    void layoutParts();
    void showKnobImage();
    void notify(EventType type);

    Sprite* bar_ = nullptr;          // child
    ProgressTimer* fill_ = nullptr;  // child, or null
    Node* knobHolder_ = nullptr;     // child at the knob's place; zooms while pressed
    Sprite* knob_ = nullptr;         // child of knobHolder_
    std::string knobNormal_, knobPressed_, knobDisabled_;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    Listener listener_;
    int maxPercent_ = 100;
    int percent_ = 0;
    float zoomScale_ = 0.1f;
    bool enabled_ = true;
    bool pressed_ = false;
    int touchId_ = -1;
};

}  // namespace engine
