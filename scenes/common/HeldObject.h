// The object the current touch holds: the drive's and the garage's `heldObject`, the car
// wash's `heldTool`. A weak handle with a single writer: only the DeviceRouter it is given to
// sets or clears it; everyone else reads. It reads as none once its node has been freed or taken
// out of the tree, so a device removed while held (a toy thrown out of the window) is never
// reached through a stale pointer.
//
//     if (heldObject == gasPedal) ...     // compares with any node pointer
//     if (!heldObject) ...                // nothing held
//     auto* s = heldObject.as<engine::Sprite>();
#pragma once

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/nodes/Node.h"

class HeldObject {
public:
    // The held node, or null when nothing is held or it is gone.
    engine::Node* get() const {
        engine::Node* n = node_.get();
        return (n && n->getParent()) ? n : nullptr;
    }
    operator engine::Node*() const { return get(); }  // NOLINT: reads like the plain field it replaces
    // The held node as a T, or null (nothing held, or another kind of node).
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(get());
    }

private:
    friend class DeviceRouter;
    static constexpr size_t kNoRow = static_cast<size_t>(-1);
    void set(engine::Node* node, size_t row, int finger) {
        node_ = node;
        row_ = node ? row : kNoRow;
        finger_ = finger;
    }
    void clear() { set(nullptr, kNoRow, 0); }

    engine::WeakHandle<engine::Node> node_;
    // The router's row that took hold, and the id of the finger holding it.
    size_t row_ = kNoRow;
    int finger_ = 0;
};
