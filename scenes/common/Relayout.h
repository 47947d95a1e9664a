// What a scene's layer offers when the window takes a new shape (a phone turned, a window
// resized): to lay itself out again instead of being built anew.
#pragma once

class Relayout {
public:
    virtual ~Relayout() = default;
    // The globals are adapted to the new shape already. A scene that can places its nodes for
    // it, keeping its state (what is held, what runs), and returns true; one that returns false
    // is built again as a fresh start at the new size.
    virtual bool relayout() { return false; }
    // For a scene built again instead: a small piece of its state the new one takes over (the
    // parents' page shown, the menu's popup open), or false when it has none.
    virtual bool stateToCarry(int& /*state*/) const { return false; }
    virtual void carryState(int /*state*/) {}
};
