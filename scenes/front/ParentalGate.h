// The hold gate in front of everything that leaves the child's part of the game: a picture
// with five timer rings that fill while a finger stays down; lifting early cancels.
#pragma once

#include <array>
#include <functional>

#include "engine/nodes/Sprite.h"

class ParentalGate {
public:
    // Builds the hidden picture and its rings on layer at the given z-order; onComplete runs
    // when the fifth ring has filled.
    void create(engine::Node* layer, int zOrder, std::function<void()> onComplete);
    // Shows the picture and runs the timer again from now (fills still shown stay shown).
    void start();
    // Cancels the timer and hides the picture and every fill.
    void stop();
    // The end of the timer: hides everything, then runs the completion.
    void complete();
    bool isShown() const { return holdHint && holdHint->isVisible(); }
    // Puts the hold picture under the parents' button (two of its heights below it).
    void placeHintUnder(const engine::Node* button);

    // The "for parents" button near the top left corner, kept 60 design units from the left
    // edge on every screen (anchored at its left middle), added to parent at z 0.
    static engine::Sprite* addParentsButton(engine::Node* parent);

    engine::Sprite* holdHint = nullptr;
    std::array<engine::Sprite*, 5> timerRims{};
    std::array<engine::Sprite*, 5> timerFills{};

private:
    void hideAll();
    std::function<void()> onComplete_;
};
