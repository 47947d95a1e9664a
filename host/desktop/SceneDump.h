// The scene tree as JSON for scripts and tests: every node in drawing order with its image,
// text, window-pixel box, transform, look, tag, z and running actions.
#pragma once

#include <string>

#include "engine/core/Types.h"

namespace engine {
class Node;
}

std::string dumpSceneJSON();

// The centre, in window pixels, of the Nth (from 1) visible node showing image; false if none.
bool findImageCentre(const std::string& image, int index, engine::Vec2& centre);
