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
    // The renderer reads a quad's texture coordinates as whole texels (times the texture's
    // size, cut towards zero), and draws from them alike wherever they sit in a texture: the
    // same texels at another place, at the same whole offsets, draw the same. Except a
    // mirrored copy at its own size, which it draws another way from a whole texture.
    bool moveQuad(TextureHandle tex, int texW, int texH, Vertex (&quad)[4], TextureHandle& to) const override;

private:
    // readCopy's reading, mirrored copies (negative source sides) included.
    static bool readRect(const Vertex (&quad)[4], int texW, int texH, CopyRect& src, CopyRect& dst);

    SdlRenderBackend* backend_;  // keeps the scaled copies
};

}  // namespace engine
