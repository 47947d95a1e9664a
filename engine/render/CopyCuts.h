// How a device that draws upright quads as copies of whole texels to whole pixels (SDL's
// software renderer) reads a quad, so that the occlusion pass can cut such a copy into parts
// that draw the very same pixels as the whole.
#pragma once

#include "engine/render/DrawList.h"

namespace engine {

// A rectangle of whole texels or pixels: [x, x + w) x [y, y + h).
struct CopyRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where a scaled copy's pixels are kept: texels (x, y) on of a texture of texW x texH.
struct ScaledCopy {
    TextureHandle texture = 0;
    int x = 0, y = 0, texW = 0, texH = 0;
};

class CopyCuts {
public:
    virtual ~CopyCuts() = default;
    // How the device draws a quad (corners as DrawList makes them) from a texture of texW x texH
    // texels (0 x 0: an untextured quad): false unless as one copy of `src` to the pixels
    // `dst`, or for an untextured quad as one fill of `dst`. A mirrored copy is not one.
    virtual bool readCopy(const Vertex (&quad)[4], int texW, int texH, CopyRect& src, CopyRect& dst) const = 0;
    // The corners of a quad the device draws as exactly the copy of `src` to `dst` (or, with
    // texW 0, the fill of `dst`), colour `color`.
    virtual void makeQuad(const CopyRect& src, const CopyRect& dst, int texW, int texH, Color4B color,
                          Vertex (&quad)[4]) const = 0;
    // A frame's list is being culled: what scaledCopy() gives is good until the next frame's.
    virtual void beginFrame() const {}
    // The w x h pixels the device makes of the texels `src` of texture `tex` when it copies
    // them scaled to that size, before blending them in, kept in a texture: copied from there
    // at their own size, any part draws exactly as the scaled copy does. False when there are
    // none to give (a copy is made once asked for two frames running, so pictures that change
    // size every frame get none).
    virtual bool scaledCopy(TextureHandle /*tex*/, const CopyRect& /*src*/, int /*w*/, int /*h*/,
                            ScaledCopy& /*out*/) const {
        return false;
    }
    // A quad drawn from texture `tex` (texW x texH texels), moved onto the texture where the
    // copies are kept: the same texels copied there, its corners mapped to them, so that it
    // draws exactly as before (and batches with the kept copies). False when it cannot be.
    virtual bool moveQuad(TextureHandle /*tex*/, int /*texW*/, int /*texH*/, Vertex (&/*quad*/)[4],
                          TextureHandle& /*to*/) const {
        return false;
    }
};

}  // namespace engine
