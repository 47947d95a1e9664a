// The world behind the windscreen as the landscape and the road events see it, instead of the
// scene: the layer their elements are born into, the z band the next element takes, how long
// an element's travel takes at the car's speed, and how a travelled element is removed. The
// scene fills it in from the pieces that own these facts (the landscape, the car's motion).
#pragma once

#include <functional>

#include "engine/nodes/Layer.h"

struct DriveWorld {
    engine::Layer* layer = nullptr;
    // Local z of the next landscape element in the layer.
    std::function<int()> nextZ;
    // Travel times, seconds: of a roadside element, of a field, of a lane strip.
    std::function<float()> elementTravelTime;
    std::function<float()> fieldTravelTime;
    std::function<float()> roadStripTravelTime;
    // Removes a sprite whose travel ended.
    std::function<void(engine::Node*)> remove;
};
