// A rectangle of a texture shown as one picture, and the cache of frames read from sprite
// sheets ("name.plist": an XML property list of frames with rectangle, offset, rotation, size).
#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
public:
    // A frame covering rect (texture pixels, origin top-left) of texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    // A frame covering a whole image file.
    static SpriteFrame* createWithFile(const std::string& file);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    // The rectangle in the texture, in pixels, as the frame is shown (not turned).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Offset of the trimmed picture's centre from the untrimmed centre, in pixels (y up).
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

class SpriteFrameCache {
public:
    ~SpriteFrameCache();
    // Reads a sprite sheet; its picture is the plist's "textureFileName" (or the same name
    // with .png). Logs and returns false when the sheet or its picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Parses sheet text (for tests); picture is the image file the frames cut.
    bool addSpriteFramesWithData(const std::string& xml, const std::string& picture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
