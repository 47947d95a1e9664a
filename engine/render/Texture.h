// A picture the engine can draw: its pixels in memory and, once drawn, its backend texture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

class AtlasPage;
class TextureCoverage;

class Texture : public Ref {
public:
    // Takes the image's pixels.
    static Texture* createWithImage(Image&& image, const std::string& name);
    ~Texture() override;

    const std::string& getName() const { return name_; }
    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // The pixels in memory; a picture read from a file whose pixels were let go once on the
    // device reads them again, and keeps them from then on (a caller drawing it in memory).
    const Image& getImage() const {
        if (released_) reloadPixels(true);
        return image_;
    }
    // A picture read from the file NAME under the assets (the cache's) may let its pixels go
    // once they are on the device, and read them again when they are needed.
    void setReloadable(bool on) { reloadable_ = on; }
    // For a device copy: the pixels, read again if they were let go; pixelsUploaded() says they
    // are on the device now (so that they may go again).
    const Image& uploadPixels() {
        if (released_) reloadPixels(false);
        return image_;
    }
    void pixelsUploaded();
    // Whether the pixels are in memory now (false once let go, until they are read again).
    bool pixelsInMemory() const { return !released_; }
    // A packed picture lets its pixels go only once it is placed for good (the cache's repack
    // at a scene change), so that the packing as a scene loads does not read files twice.
    void setSettled(bool on) { settled_ = on; }
    // Replaces the pixels (same or new size); the backend copy is refreshed at the next draw.
    void setImage(Image&& image);
    // Pixels changed in place from frame to frame: such a texture never hides what is under it
    // (and has a device texture of its own).
    Image& editImage() {
        if (released_) reloadPixels(true);
        if (page_) unpack();
        dirty_ = true;
        edited_ = true;
        return image_;
    }
    // Where the picture is solid and where it shows (worked out on first use); null for a
    // picture edited in place. Asked for every drawn picture each frame, so the worked-out
    // case is inline.
    const TextureCoverage* coverage() {
        if (edited_) return nullptr;
        return coverage_ ? coverage_.get() : workOutCoverage();
    }

    // Whether the coverage, once worked out, has any solid part.
    bool hasSolidParts() const { return hasSolid_; }

    // How the picture is sampled when drawn (Linear unless asked otherwise).
    void setFilter(TextureFilter filter);
    TextureFilter getFilter() const { return filter_; }

    // The backend texture, created or refreshed on demand; 0 if none can be made.
    // Inline for the common case of a picture drawn as it was last frame.
    TextureHandle handle(RenderBackend& backend) {
        if (!page_ && handle_ && !dirty_ && backend_ == &backend) return handle_;
        return pageOrFreshHandle(backend);
    }
    // Forgets the backend copy (the backend is going away).
    void dropHandle();
    // Every live texture forgets its copy in this backend, cached or not (a render texture's, a
    // label's), so none reaches the backend once it has gone.
    static void dropHandlesOf(const RenderBackend* backend);

    // Drawn from a shared page (texels x, y there) instead of a device texture of its own.
    void packInto(AtlasPage* page, int x, int y);
    void unpack();
    AtlasPage* getPage() const { return page_; }
    int getPageX() const { return pageX_; }
    int getPageY() const { return pageY_; }
    // A texture coordinate of this picture (0..1 across it) as one of the texture drawn.
    float drawnU(float u) const;
    float drawnV(float v) const;

private:
    Texture();
    TextureHandle refreshHandle(RenderBackend& backend);
    TextureHandle pageOrFreshHandle(RenderBackend& backend);
    const TextureCoverage* workOutCoverage();
    void reloadPixels(bool keep) const;

    std::string name_;
    mutable Image image_;
    bool reloadable_ = false;         // read from the file name_, which can be read again
    bool settled_ = false;            // see setSettled()
    mutable bool released_ = false;   // the pixels were let go (the size is kept)
    mutable bool keepPixels_ = false; // read again for a caller in memory: never let go again
    RenderBackend* backend_ = nullptr;
    TextureHandle handle_ = 0;
    int handleW_ = 0, handleH_ = 0;
    bool dirty_ = true;
    TextureFilter filter_ = TextureFilter::Linear;
    std::unique_ptr<TextureCoverage> coverage_;
    bool edited_ = false;
    bool hasSolid_ = false;  // the coverage has a solid part
    AtlasPage* page_ = nullptr;
    int pageX_ = 0, pageY_ = 0;  // texels of the page where the picture starts
};

}  // namespace engine
