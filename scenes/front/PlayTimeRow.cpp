// The play-time row: its layout, the gate in front of a choice and the choice applied.
#include "scenes/front/PlayTimeRow.h"

#include <string>

#include "app/PlayTime.h"

using namespace engine;

namespace {
constexpr const char* kIconImage = "playtime_icon.png";
constexpr const char* kFont = "Righteous-Regular.ttf";
constexpr float kLabelSize = 24;
const Color3B kLabelColour(43, 45, 66);
// Distance between the centres of two choices, and from the icon to the first choice, in
// layer units.
constexpr float kStep = 110, kIconGap = 90;
// The title's size and its height above the choices' centre line.
constexpr float kTitleSize = 22, kTitleRise = 46;

std::string labelOf(int minutes) { return minutes == 0 ? "Off" : std::to_string(minutes) + " min"; }
}  // namespace

void PlayTimeRow::create(BaseScene* owner, Node* parent, const Vec2& centre, int z, bool gated) {
    layer_ = owner;
    gated_ = gated;
    icon = Sprite::create(kIconImage);
    parent->addChild(icon, z);
    title = Label::createWithTTF("Play time a day", kFont, kTitleSize);
    title->setColor(kLabelColour);
    parent->addChild(title, z);
    for (size_t i = 0; i < kChoices.size(); ++i) {
        buttons[i] = Sprite::create(kPlayTimeChoiceImage);
        parent->addChild(buttons[i], z);
        const Size s = buttons[i]->getContentSize();
        labels[i] = Label::createWithTTF(labelOf(kChoices[i]), kFont, kLabelSize);
        labels[i]->setColor(kLabelColour);
        labels[i]->setPosition(s.width / 2, s.height / 2);
        buttons[i]->addChild(labels[i]);
    }
    // The callback reads pending_ when the hold completes, not now. Without gating the gate is
    // never built and its holdHint stays null, so the code that uses it has to be kept behind
    // gated_ or pending_.
    if (gated) gate.create(parent, z + 1, [this] { apply(pending_); });
    place(centre);
    refresh();
}

void PlayTimeRow::place(const Vec2& centre) {
    // Centres the choices, not the icon, on the given point. Four choices around x 568 would start
    // at 403 and end at 733, with the icon at 313.
    const float first = centre.x - kStep * static_cast<float>(kChoices.size() - 1) / 2;
    icon->setPosition(first - kIconGap, centre.y);
    title->setPosition(centre.x, centre.y + kTitleRise);
    for (size_t i = 0; i < kChoices.size(); ++i) buttons[i]->setPosition(first + kStep * static_cast<float>(i), centre.y);
    // If the row is placed again during a hold, the hint follows the button being held.
    if (pending_ >= 0) placeHint(buttons[static_cast<size_t>(pending_)]);
}

void PlayTimeRow::placeHint(Sprite* button) {
    // The hint's lower left corner goes to the button's top edge, right of its middle: (433, 130)
    // for a button of 100 by 60 at (403, 100).
    const Size s = button->getContentSize();
    gate.holdHint->setPosition(button->getPositionX() + s.width * 0.3f, button->getPositionY() + s.height * 0.5f);
}

void PlayTimeRow::refresh() {
    // A stored limit that is not among the choices leaves them all unlit.
    const int limit = PlayTime::get().limitMinutes();
    for (size_t i = 0; i < kChoices.size(); ++i)
        buttons[i]->setTexture(kChoices[i] == limit ? kPlayTimeChoiceOnImage : kPlayTimeChoiceImage);
}

bool PlayTimeRow::touchBegan(const Vec2& point) {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        Sprite* b = buttons[i];
        if (!BaseScene::isTouchObject(b, point)) continue;
        // A button still animating ignores the press but counts as hit, so the caller does not
        // pass the touch on.
        if (b->getNumberOfRunningActions() > 0) return true;
        layer_->buttonClickAction(b);
        if (!gated_) {
            apply(static_cast<int>(i));
            return true;
        }
        placeHint(b);
        // Set before the timer starts, because the completion and touchEnded both rely on it.
        pending_ = static_cast<int>(i);
        gate.start();
        return true;
    }
    return false;
}

void PlayTimeRow::touchEnded() {
    // Covers lifts with no hold running, including those on an ungated row, which has no gate to
    // stop.
    if (pending_ < 0) return;
    pending_ = -1;
    gate.stop();
}

void PlayTimeRow::apply(int index) {
    // The index came in by value, so clearing pending_ here does not lose the choice, and the lift
    // that follows finds nothing to cancel.
    pending_ = -1;
    if (index < 0 || index >= static_cast<int>(kChoices.size())) return;
    PlayTime::get().setLimitMinutes(kChoices[static_cast<size_t>(index)]);
    refresh();
    if (onChanged) onChanged();
}
