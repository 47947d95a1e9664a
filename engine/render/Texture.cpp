// Textures.
#include "engine/render/Texture.h"

#include <unordered_set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/TextureCoverage.h"

namespace engine {

namespace {
// Every texture alive, for dropHandlesOf (main thread only, like all drawing).
std::unordered_set<Texture*>& liveTextures() {
    // The set is built on first use, so a texture constructed while another file's statics are
    // being set up still finds it ready. It holds plain pointers and keeps no texture alive.
    static std::unordered_set<Texture*> live;
    return live;
}
}  // namespace

Texture::Texture() { liveTextures().insert(this); }

Texture* Texture::createWithImage(Image&& image, const std::string& name) {
    auto* t = new Texture();
    t->image_ = std::move(image);
    t->name_ = name;
    // A caller that wants to keep the texture must retain it, as TextureCache::addImage does.
    t->autorelease();
    return t;
}

Texture::~Texture() {
    // Leaves the page while the object is still whole, since the page is handed this pointer; the
    // last step keeps dropHandlesOf from visiting a dead texture.
    unpack();
    dropHandle();
    liveTextures().erase(this);
}

void Texture::dropHandlesOf(const RenderBackend* backend) {
    if (!backend) return;
    for (Texture* t : liveTextures())
        if (t->backend_ == backend) t->dropHandle();
}

TextureHandle Texture::pageOrFreshHandle(RenderBackend& backend) {
    if (page_) return page_->handle(backend);
    return refreshHandle(backend);
}

void Texture::packInto(AtlasPage* page, int x, int y) {
    // The same page again is ignored even with another x and y, so moving a picture within its
    // page takes an unpack() first.
    if (page_ == page || !page) return;
    unpack();
    dropHandle();
    // Each packed texture holds its own reference, so the page outlives the cache's if need be.
    page->retain();
    page_ = page;
    pageX_ = x;
    pageY_ = y;
}

void Texture::unpack() {
    if (!page_) return;
    page_->remove(this);
    page_->release();
    page_ = nullptr;
    dirty_ = true;
}

float Texture::drawnU(float u) const {
    if (!page_) return u;
    // For example, a picture 100 texels wide starting at texel 50 of a page 1000 wide turns u =
    // 0.5 into (50 + 50) / 1000 = 0.1.
    return (static_cast<float>(pageX_) + u * static_cast<float>(image_.width)) / static_cast<float>(page_->width());
}

float Texture::drawnV(float v) const {
    if (!page_) return v;
    return (static_cast<float>(pageY_) + v * static_cast<float>(image_.height)) / static_cast<float>(page_->height());
}

void Texture::pixelsUploaded() {
    if (!reloadable_ || keepPixels_ || released_ || edited_ || (page_ && !settled_) || image_.empty()) return;
    // What the occlusion pass needs of the pixels is worked out while they are here.
    if (!coverage_) workOutCoverage();
    // Swapping with an empty vector gives the memory back, which clear() need not do. Width and
    // height stay, for layout and for the check in reloadPixels.
    std::vector<uint8_t>().swap(image_.pixels);
    released_ = true;
}

void Texture::reloadPixels(bool keep) const {
    released_ = false;
    if (keep) keepPixels_ = true;
    const int w = image_.width, h = image_.height;
    Image again;
    std::string why;
    if (loadImageFile(assetPath(name_), again, &why) && again.width == w && again.height == h) {
        image_ = std::move(again);
        return;
    }
    // The file changed or went since it was first read: clear pixels of the same size, so that
    // everything sized from the picture stays as it was.
    Log::warnOnce("reload:" + name_, "texture", "cannot read image \"" + name_ + "\" again: " +
                                                    (why.empty() ? "its size changed" : why));
    image_.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    keepPixels_ = true;
}

void Texture::setImage(Image&& image) {
    unpack();
    released_ = false;
    // The new pixels did not come from the file name_, so reading that file again would bring back
    // a different picture.
    reloadable_ = false;
    image_ = std::move(image);
    dirty_ = true;
    coverage_.reset();
    hasSolid_ = false;
}

const TextureCoverage* Texture::workOutCoverage() {
    coverage_ = std::make_unique<TextureCoverage>(TextureCoverage::of(image_));
    hasSolid_ = !coverage_->solid().empty();
    return coverage_.get();
}

TextureHandle Texture::refreshHandle(RenderBackend& backend) {
    if (image_.empty()) return 0;
    // Pixels let go are read back only when a create or an update is about to need them.
    if (released_ && (!handle_ || dirty_)) uploadPixels();
    if (backend_ && backend_ != &backend) dropHandle();
    if (handle_ && dirty_ && (handleW_ != image_.width || handleH_ != image_.height)) dropHandle();
    if (!handle_) {
        handle_ = backend.createTexture(image_);
        if (handle_ && filter_ != TextureFilter::Linear) backend.setTextureFilter(handle_, filter_);
        backend_ = &backend;
        handleW_ = image_.width;
        handleH_ = image_.height;
        // If the backend returned 0 the pixels are kept, and the zero handle makes the next call
        // try again.
        dirty_ = false;
        if (handle_) pixelsUploaded();
    } else if (dirty_) {
        backend.updateTexture(handle_, image_);
        dirty_ = false;
        pixelsUploaded();
    }
    return handle_;
}

void Texture::setFilter(TextureFilter filter) {
    if (filter == filter_) return;
    filter_ = filter;
    if (handle_ && backend_) backend_->setTextureFilter(handle_, filter_);
}

void Texture::dropHandle() {
    if (handle_ && backend_) backend_->destroyTexture(handle_);
    // Without a handle or backend the next draw creates a copy afresh, possibly in another
    // backend.
    handle_ = 0;
    backend_ = nullptr;
    dirty_ = true;
}

}  // namespace engine
