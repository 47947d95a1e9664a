// Counting what a picture still shows: its opaque pixels, and whether any connected patch of
// them is bigger than a given box. Used to judge how much of a layer's paint (dirt, say) is
// left after erasing, on what the eye sees rather than on raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// A pixel counts as opaque from this alpha up (about a tenth: what still shows as a stain).
inline constexpr uint8_t kOpaqueAlpha = 24;

// How many pixels have an alpha of at least minAlpha, at memory speed (one compare a pixel,
// in fixed lanes the compiler turns into vector compares).
size_t countOpaquePixels(const Image& image, uint8_t minAlpha = kOpaqueAlpha);

// Whether the opaque pixels of the pictures taken together (a pixel is opaque when it is in
// any of them; the pictures must have the same size, others are skipped) hold a connected
// patch (8 neighbours) that does not fit in a box of maxW x maxH pixels. Rows without an
// opaque pixel are passed over at memory speed; only the opaque pixels are walked, and the
// search stops at the first patch too big.
bool hasOpaquePatchLargerThan(const std::vector<const Image*>& images, int maxW, int maxH,
                              uint8_t minAlpha = kOpaqueAlpha);

}  // namespace engine
