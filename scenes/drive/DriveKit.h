// What every piece of the drive is handed at set-up instead of the scene: the node its timers
// and call-backs run on (the scene's own layer, so they stop with it), the cockpit it works,
// the one play-sound helper, the touched device's feedback and what the current touch holds
// (read only: only the scene's router writes it).
#pragma once

#include "engine/nodes/Node.h"

struct Cockpit;
class DeviceFeedback;
class DriveSound;
class HeldObject;

struct DriveKit {
    engine::Node* host = nullptr;
    Cockpit* cockpit = nullptr;
    DriveSound* sound = nullptr;
    DeviceFeedback* feedback = nullptr;
    const HeldObject* heldObject = nullptr;
    // What the newest hold holds, or null.
    engine::Node* held() const;
    // True when some finger holds the node.
    bool holds(const engine::Node* node) const;
};
