// The row of choices for the daily play-time limit: off, 10, 20, 30, 45 and 60 minutes, the
// one in force lit. On the settings page a choice waits behind the hold gate; on the parents'
// panel of the sleeping screen (reached through the gate already) it applies at the tap.
// Either way the choice is stored at once and counts from then on.
#pragma once

#include <array>
#include <functional>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "scenes/common/BaseScene.h"
#include "scenes/front/ParentalGate.h"

class PlayTimeRow {
public:
    // The limits offered, in minutes (0 = off).
    static constexpr std::array<int, 6> kChoices = {0, 10, 20, 30, 45, 60};

    // Builds the row's icon and choices on parent (the scene's layer or a panel in it),
    // centred on `centre` (parent space) at local z; owner gives the buttons' feedback.
    // Gated: a press starts the hold gate, whose completion applies the choice.
    void create(BaseScene* owner, engine::Node* parent, const engine::Vec2& centre, int z, bool gated);
    // Moves the row to a new centre (a new window shape); a gate filling goes on, its hint
    // moving with its choice.
    void place(const engine::Vec2& centre);
    // A touch began at a point of the parent's space: true when it was the row's (it took the
    // touch).
    bool touchBegan(const engine::Vec2& point);
    // A touch ended: a gate still filling stops, and nothing is applied.
    void touchEnded();
    // Lights the choice that matches the limit in force (none for another stored limit).
    void refresh();
    bool isGateRunning() const { return pending_ >= 0; }

    // After a choice has been applied.
    std::function<void()> onChanged;

    engine::Sprite* icon = nullptr;
    // "Play time a day", above the choices.
    engine::Label* title = nullptr;
    std::array<engine::Sprite*, kChoices.size()> buttons{};
    std::array<engine::Label*, kChoices.size()> labels{};
    ParentalGate gate;

private:
    void apply(int index);
    // The gate's hint beside the choice it stands for.
    void placeHint(engine::Sprite* button);

    BaseScene* layer_ = nullptr;
    bool gated_ = false;
    // The choice whose gate is filling; -1 when none.
    int pending_ = -1;
};

inline constexpr const char* kPlayTimeChoiceImage = "playtime_choice.png";
inline constexpr const char* kPlayTimeChoiceOnImage = "playtime_choice_on.png";
