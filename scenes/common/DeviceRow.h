// One touchable device of a scene, everything about it in one place: its hit test with its
// guards, whether it takes a hold, and what it does when the touch starts, moves and lifts.
// A scene lists its rows in a DeviceRouter in their order of priority; adding a device is one
// row and the device's own methods. Points are GL points (design units, origin bottom-left).
//
//     {.name = "dipstick",
//      .hit = [this](const Vec2& gl) { return hitAtGL(dipstick, gl) && isFree(dipstick); },
//      .holds = [this] { return dipstick; },
//      .start = [this](const Vec2& gl) { dipstickTouchBegan(gl); },
//      .move = [this](const Vec2& gl, const Vec2& delta) { dipstickTouchMoved(gl, delta); },
//      .lift = [this] { dipstickTouchEnded(); }},
#pragma once

#include <functional>

#include "engine/core/Types.h"
#include "engine/nodes/Node.h"

struct DeviceRow {
    using Point = engine::Vec2;

    // The device's name, unique in its table (for the log and for tests).
    const char* name = "";
    // True when a touch beginning at the point reaches this device: the hit test together with
    // the row's guards (the device is free, nothing is held, a flag of the scene...). Required.
    std::function<bool(const Point& gl)> hit{};
    // True while the device is busy (its answer still running): a touch its hit takes is then
    // kept by this row and goes no further, doing nothing, so that a quick second tap never
    // falls to the device beneath. Unset: never busy.
    std::function<bool()> busy{};
    // The node that the touch holds from then on; asked once the row matched, just before start.
    // Unset, or answering null, for a device that answers only the start (a button): such a row
    // leaves whatever is held alone.
    std::function<engine::Node*()> holds{};
    // The touch began on the device (the hold, if any, is already taken). Required.
    std::function<void(const Point& gl)> start{};
    // A move of the touch while this row holds: the point and the move's delta. Unset: moves
    // are ignored. May end the hold with DeviceRouter::letGo.
    std::function<void(const Point& gl, const Point& delta)> move{};
    // The finger that took hold lifted. Unset: nothing to do at the end.
    std::function<void()> lift{};
    // The hold ends without its finger lifting: another finger took hold of something else or
    // lifted elsewhere, or the scene let go. Undo the hold without doing what the lift does (a
    // door handle goes back without opening its door). Unset: the lift runs instead, which suits
    // a device whose lift only releases it (pedals, horn, wheel).
    std::function<void()> cancel{};
};
