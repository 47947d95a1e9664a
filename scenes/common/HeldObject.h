// What the touches hold: the drive's and the garage's `heldObject`, the car wash's `heldTool`.
// A set of weak handles, one a finger, with a single writer: only the DeviceRouter it is given
// to sets or clears them; everyone else reads. A hold reads as none once its node has been freed
// or taken out of the tree, so a device removed while held (a toy thrown out of the window) is
// never reached through a stale pointer.
//
//     if (heldObject == gasPedal) ...     // some finger holds the gas pedal
//     if (!heldObject) ...                // no finger holds anything
//     auto* s = heldObject.as<engine::Sprite>();   // the hold taken last
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/nodes/Node.h"

class HeldObject {
public:
    // The node of the hold taken last that is still there, or null when nothing is held.
    engine::Node* get() const {
        const Hold* h = newest();
        return h ? live(*h) : nullptr;
    }
    // The held node as a T, or null (nothing held, or another kind of node).
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(get());
    }
    // True when some finger holds the node.
    bool holds(const engine::Node* node) const { return node && fingerOf(node) >= 0; }
    // The finger holding the node (the newest hold of it), or -1.
    int fingerOf(const engine::Node* node) const {
        const Hold* best = nullptr;
        for (const Hold& h : holds_)
            if (h.row != kNoRow && live(h) == node && (!best || h.order > best->order)) best = &h;
        return best ? best->finger : -1;
    }
    // What the finger holds, or null.
    engine::Node* heldBy(int finger) const {
        const Hold* h = find(finger);
        return h ? live(*h) : nullptr;
    }
    // Some finger holds the node; against a null node: nothing is held (as `!held`).
    bool operator==(const engine::Node* node) const { return node ? holds(node) : !get(); }
    bool operator==(std::nullptr_t) const { return !get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class DeviceRouter;
    static constexpr size_t kNoRow = static_cast<size_t>(-1);
    struct Hold {
        engine::WeakHandle<engine::Node> node;
        size_t row = kNoRow;  // the router's row that took hold
        int finger = 0;
        unsigned order = 0;  // when it was taken: the newest is the one get() answers
    };
    static engine::Node* live(const Hold& h) {
        engine::Node* n = h.node.get();
        return (n && n->getParent()) ? n : nullptr;
    }
    Hold* find(int finger) {
        for (Hold& h : holds_)
            if (h.row != kNoRow && h.finger == finger) return &h;
        return nullptr;
    }
    const Hold* find(int finger) const { return const_cast<HeldObject*>(this)->find(finger); }
    const Hold* newest() const {
        const Hold* best = nullptr;
        for (const Hold& h : holds_)
            if (h.row != kNoRow && live(h) && (!best || h.order > best->order)) best = &h;
        return best;
    }
    // Takes the finger's hold (replacing one it had); false when every slot is taken.
    bool set(engine::Node* node, size_t row, int finger) {
        Hold* slot = find(finger);
        for (Hold& h : holds_)
            if (!slot && h.row == kNoRow) slot = &h;
        if (!slot) return false;
        slot->node = node;
        slot->row = row;
        slot->finger = finger;
        slot->order = ++taken_;
        return true;
    }
    void clear(int finger) {
        if (Hold* h = find(finger)) *h = Hold{};
    }
    void clearAll() { holds_.fill(Hold{}); }

    // One slot a finger: the runner and the host know ten.
    std::array<Hold, 10> holds_{};
    unsigned taken_ = 0;
};
