/*
 * Asks heldObject what the fingers hold, and answers null or false without one.
 */
#include "scenes/drive/DriveKit.h"

#include "scenes/common/HeldObject.h"

engine::Node* DriveKit::held() const { return heldObject ? heldObject->get() : nullptr; }

bool DriveKit::holds(const engine::Node* node) const { return heldObject && heldObject->holds(node); }
