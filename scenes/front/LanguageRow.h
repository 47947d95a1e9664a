// The row of spoken languages on the settings page: one name a language, in the language itself,
// the chosen one bright. The page holds a name behind the hold gate; once the gate completes the
// choice is stored at once and a name is said in the new language.
#pragma once

#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"

class LanguageRow {
public:
    // Builds the row on the layer, centred at design height y.
    void create(engine::Node* layer, float y);
    // Places the row again at design height y (a new window shape).
    void place(float y);
    // The entry under a point in the layer's space, or -1.
    int entryAt(const engine::Vec2& point) const;
    engine::Node* entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    // Makes language i the spoken one: the `language` value and the stored setting, at once.
    void choose(int i);
    // Brightens the entry of the current language.
    void showChoice();

    // The entry the running gate would choose, or -1.
    int pending = -1;

private:
    std::vector<engine::LayerColor*> entries_;
    std::vector<engine::Label*> labels_;
};
