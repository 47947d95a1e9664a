// How SDL's software renderer reads an upright quad of one colour: as a copy of whole texels
// (the texture coordinates of its top-left and bottom-right corners times the texture's size,
// cut towards zero) to whole pixels (its corners cut towards zero, its sides likewise), or,
// untextured, as a fill. A copy of the same size is a plain blit, so any part of it on whole
// pixels, copied from the texels at the same offset, draws exactly as the whole does there. A
// scaled copy is the picture stretched to the copy's size (filtered within its texels only),
// then blended in: kept stretched, its parts are plain blits too.
#pragma once

#include "engine/render/CopyCuts.h"

namespace engine {

class SdlRenderBackend;

class SdlCopyCuts : public CopyCuts {
public:
    explicit SdlCopyCuts(SdlRenderBackend* backend) : backend_(backend) {}
    bool readCopy(const Vertex (&quad)[4], int texW, int texH, CopyRect& src, CopyRect& dst) const override;
    void makeQuad(const CopyRect& src, const CopyRect& dst, int texW, int texH, Color4B color,
                  Vertex (&quad)[4]) const override;
    void beginFrame() const override;
    bool scaledCopy(TextureHandle tex, const CopyRect& src, int w, int h, ScaledCopy& out) const override;

private:
    SdlRenderBackend* backend_;  // keeps the scaled copies
};

}  // namespace engine
