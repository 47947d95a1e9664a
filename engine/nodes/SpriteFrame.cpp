// Sprite frames and sprite sheets.
#include "engine/nodes/SpriteFrame.h"

#include <cstdio>
#include <pugixml.hpp>

#include "engine/core/Director.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Makes frames from texture rectangles and fills a cache, keyed by name, from property-list
// sheets. addSpriteFramesWithFile reads the whole file and passes its text to
// addSpriteFramesWithData, which loads the picture and makes a frame for each usable entry. A
// frame retains its texture, and the cache retains a frame until another takes its name or the
// cache is emptied. Newly created frames are autoreleased, so a caller that keeps one must retain
// it.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    if (texture) texture->retain();
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // A size with a zero side means none was given, as for a sheet entry without "sourceSize"; the
    // frame then counts as untrimmed and takes the rectangle's size.
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWithFile(const std::string& file) {
    Texture* t = Director::getInstance().getTextureCache().addImage(file);
    if (!t) return nullptr;
    auto* f = create(t, Rect(0, 0, static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh())));
    f->setName(file);
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

namespace {
// "{{x,y},{w,h}}" / "{x,y}" : pulls out the numbers in order.
int parseNumbers(const char* s, float* out, int max) {
    int n = 0;
    // Stopping at max keeps the writes inside the caller's array. Braces, commas and spaces are
    // skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50 and returns 4.
    while (*s && n < max) {
        char* end = nullptr;
        if ((*s >= '0' && *s <= '9') || *s == '-' || *s == '+' || *s == '.') {
            out[n++] = std::strtof(s, &end);
            s = end;
        } else {
            ++s;
        }
    }
    return n;
}

// The value node that follows <key>name</key> inside a <dict>.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* key) {
    // Keys and values alternate as siblings, and pugixml by default drops text that is only
    // whitespace, so the next sibling is the value itself. Without a match the result is an empty
    // node, which tests false.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling();
    return {};
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string path = assetPath(plist);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log::warnOnce("sheet:" + plist, "sprites", "cannot read sprite sheet \"" + plist + "\"");
        return false;
    }
    std::string data;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    std::fclose(f);
    // The fallback picture: "ui/a.plist" gives "ui/a.png". A "textureFileName" in the sheet's
    // metadata overrides it.
    std::string picture = plist.substr(0, plist.rfind('.')) + ".png";
    return addSpriteFramesWithData(data, picture);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& xml, const std::string& defaultPicture) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        Log::warn("sprites", "sprite sheet \"" + defaultPicture + "\" is not a property list");
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    if (!root || !frames) {
        Log::warn("sprites", "sprite sheet for \"" + defaultPicture + "\" has no frames");
        return false;
    }
    std::string picture = defaultPicture;
    if (pugi::xml_node meta = valueOf(root, "metadata"))
        if (pugi::xml_node tf = valueOf(meta, "textureFileName")) picture = tf.text().get();
    Texture* tex = Director::getInstance().getTextureCache().addImage(picture);
    // The picture is loaded before any frame is made, so a failure here leaves the cache as it
    // was.
    if (!tex) return false;
    int added = 0;
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        if (!d) continue;
        float r[4] = {0, 0, 0, 0}, off[2] = {0, 0}, src[2] = {0, 0};
        pugi::xml_node frameNode = valueOf(d, "frame");
        if (!frameNode) frameNode = valueOf(d, "textureRect");
        // An entry without four rectangle numbers is skipped and the rest of the sheet still
        // loads; offset and sourceSize are optional and stay zero.
        if (!frameNode || parseNumbers(frameNode.text().get(), r, 4) != 4) continue;
        if (pugi::xml_node o = valueOf(d, "offset")) parseNumbers(o.text().get(), off, 2);
        if (pugi::xml_node s = valueOf(d, "sourceSize")) parseNumbers(s.text().get(), src, 2);
        bool rotated = false;
        // A property list writes booleans as empty elements, <true/> or <false/>, so the value is
        // the element's name and not its text.
        if (pugi::xml_node rn = valueOf(d, "rotated")) rotated = std::string(rn.name()) == "true";
        // A turned frame occupies h x w pixels in the texture.
        Rect rect(r[0], r[1], r[2], r[3]);
        auto* frame = SpriteFrame::create(tex, rect, rotated, Vec2(off[0], off[1]), Size(src[0], src[1]));
        std::string name = k.text().get();
        frame->setName(name);
        addSpriteFrame(frame, name);
        ++added;
    }
    // A sheet with no usable entry counts as a failure even though it parsed.
    return added > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot destroy it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) it->second->release();
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The caller gets no reference of its own and must retain the frame to keep it beyond its time
    // in the cache.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [n, f] : frames_) f->release();
    frames_.clear();
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

}  // namespace engine
