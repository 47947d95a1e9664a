// The scene-graph node: a transform, a look (visibility, opacity, colour), children with
// local z, a global z, actions and scheduled call-backs. Every visible thing derives from it.
#pragma once

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class DrawContext;

// The fields are ordered so that what the frame's walk reads of a sprite (transform, look,
// children, the rotation cache, then Sprite's picture) lies together, about 160 bytes: what
// the walk never reads comes first.
class Node : public Ref {
    // Rarely read: identity and bookkeeping.
    unsigned long long arrival_ = 0;
    int tag_ = -1;
    bool reorderDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool isLabel_ = false;
    std::string name_;

public:
    static Node* create();
    ~Node() override;

    // Set-up run by create(); false means the node could not be built.
    virtual bool init();

    // --- tree -------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes the child; with cleanup its actions and call-backs stop for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- order ------------------------------------------------------------
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Same as setLocalZOrder (the common name in game code).
    void setZOrder(int z) { setLocalZOrder(z); }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    void reorderChild(Node* child, int localZOrder);
    unsigned long long getOrderOfArrival() const { return arrival_; }

    // --- transform (design units; rotation in degrees, clockwise positive) --
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Anchor as a fraction of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    // When true, position places the bottom-left corner (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale (the common scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // The transform from this node's space into its parent's.
    // Inline: asked for every drawn node each frame.
    Affine getNodeToParentTransform() const {
        Vec2 ap = getAnchorPointInPoints();
        Vec2 pos = position_;
        if (ignoreAnchorForPosition_) pos += ap;
        // Clockwise rotation in a y-up frame.
        if (rotation_ != cachedRotation_) cacheRotation();
        const float cr = cos_, sr = sin_;
        Affine t;
        t.a = cr * scaleX_;
        t.b = sr * scaleX_;
        t.c = -sr * scaleY_;
        t.d = cr * scaleY_;
        t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
        t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
        return t;
    }
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
    // The content rectangle with every transform of this node applied, in the parent's space.
    Rect getBoundingBox() const;

    // --- look -------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    // Whether this node passes its opacity / colour down to its children (off by default).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity and colour as drawn, after what the ancestors cascade (inline for the common
    // case of a parent that cascades nothing, which every drawn node asks each frame).
    uint8_t getDisplayedOpacity() const {
        return !parent_ || !parent_->cascadeOpacity_ ? opacity_ : cascadedOpacity();
    }
    Color3B getDisplayedColor() const { return !parent_ || !parent_->cascadeColor_ ? color_ : cascadedColor(); }

    // --- identity -----------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    // The image file or sprite-sheet frame this node shows, or "" (for dumps and scripts).
    virtual std::string getImageName() const { return ""; }
    // The text this node shows (labels), or "".
    virtual std::string getLabelText() const { return ""; }
    bool hasLabel() const { return isLabel_; }
    bool isSprite() const { return isSprite_; }

    // --- actions ------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Moves the node by d together with every point its actions name (where a motion heads,
    // the path it follows), as when its layout moves: a motion under way goes on, shifted.
    void shiftLayout(const Vec2& d);

    // --- call-backs -----------------------------------------------------------
    using SchedulerFunc = std::function<void(float)>;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Called every frame after scheduleUpdate(); dt in seconds.
    virtual void update(float dt);
    // Calls f every `interval` seconds (0: every frame), `repeat` more times after the first
    // (kRepeatForever for ever), first after `delay` seconds. The same key replaces the old one.
    void schedule(const SchedulerFunc& f, float interval, unsigned int repeat, float delay, const std::string& key);
    void schedule(const SchedulerFunc& f, float interval, const std::string& key);
    void schedule(const SchedulerFunc& f, const std::string& key);
    void scheduleOnce(const SchedulerFunc& f, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    static constexpr unsigned int kRepeatForever = 0xffffffffu - 1;

    // Pauses this node's actions and call-backs (not its children's); resume continues them
    // with the time they had left.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- life cycle -----------------------------------------------------------
    // Called when the node joins a running scene.
    virtual void onEnter();
    // Called when the transition into the node's scene has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when a transition away from the node's scene starts.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves a running scene.
    virtual void onExit();
    // Stops actions and call-backs for good and removes its input listeners, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ---------------------------------------------------------------
    // Adds this node's own geometry (not its children's) to the frame. `toWorld` is its
    // node-to-world transform. Nodes that show nothing do nothing.
    virtual void draw(DrawContext& ctx, const Affine& toWorld);

    // Visits this subtree in drawing order (children below 0, self, the rest), skipping
    // invisible branches; fn gets each node and its node-to-world transform.
    void visitInTreeOrder(const std::function<void(Node*, const Affine&)>& fn, const Affine& parentToWorld,
                          bool includeInvisible = false);
    // The same walk, appending each node and its transform to `out` (no call per node).
    void appendInTreeOrder(std::vector<std::pair<Node*, Affine>>& out, const Affine& parentToWorld,
                           bool includeInvisible = false);
    // Adds this subtree to the frame in drawing order, each node's share as one item (sprites
    // without a virtual call). Every node drawn must be on global z `*globalZ` (the first
    // node's when it is NaN); when one is not, it stops and returns false: such a frame is
    // sorted by global z first (Director::buildDrawList).
    bool addTreeToFrame(DrawContext& ctx, const Affine& parentToWorld, float* globalZ);
    // Sorts children by local z, then order of adding, if anything changed.
    void sortAllChildren();

    Node();

protected:
    void markLabel() { isLabel_ = true; }
    void markSprite() { isSprite_ = true; }

    // Fields stay simple so subclasses can read them.
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;

private:
    void cacheRotation() const;
    // Whether the node is on the frame's global z (taking it when it is still NaN).
    bool onFrameZ(float* globalZ) const;
    // Adds child c's subtree to the frame, a childless sprite without a call of its own.
    static bool addChildToFrame(Node* c, DrawContext& ctx, const Affine& parentToWorld, bool parentIsIdentity,
                                bool plainLook, float* globalZ, size_t room);
    // parentToWorld * getNodeToParentTransform(), the product skipped under an identity parent
    // (which gives the same numbers, up to the sign of a zero).
    Affine toWorldUnder(const Affine& parentToWorld, bool parentIsIdentity) const {
        return parentIsIdentity ? getNodeToParentTransform() : parentToWorld * getNodeToParentTransform();
    }
    uint8_t cascadedOpacity() const;
    Color3B cascadedColor() const;
    void setParent(Node* p) { parent_ = p; }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int localZ_ = 0;
    float globalZ_ = 0;
    bool ignoreAnchorForPosition_ = false;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool isSprite_ = false;  // a Sprite (drawn by the frame's walk without a virtual call)
    // The last rotation's cosine and sine, so unturned frames skip the trigonometry.
    mutable float cachedRotation_ = 0, cos_ = 1, sin_ = 0;
};

// Helper used by every create(): builds T, runs init(), and autoreleases it (null on failure).
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* n = new (std::nothrow) T();
    if (n && n->init(std::forward<Args>(args)...)) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

}  // namespace engine
