// A progress timer: shows part of a sprite's picture, either a bar that grows from a
// midpoint or a clockwise sweep from 12 o'clock around the midpoint.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    using Node::init;  // keeps the plain init() beside this class's own
    enum class Type { Radial, Bar };

    // Shows `sprite`'s picture (the timer keeps a reference; the sprite is not a child).
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool init(Sprite* sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // The shown part, 0 (nothing) .. 100 (the whole picture); clamped.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    // Bar: the point the bar grows from; radial: the centre of the sweep. Fractions of the
    // picture, (0, 0) bottom-left .. (1, 1) top-right.
    void setMidpoint(const Vec2& m);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: how much each axis grows with the percentage (0: always full, 1: grows from
    // nothing). (1, 0) is a horizontal bar, (0, 1) a vertical one.
    void setBarChangeRate(const Vec2& r);
    const Vec2& getBarChangeRate() const { return changeRate_; }
    // Radial: sweeps anticlockwise instead. Bar: grows from the mirrored midpoint.
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }

    // Replaces the shown sprite; the content size follows it.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    std::string getImageName() const override;
    void draw(DrawContext& ctx, const Affine& toWorld) override;

    // The visible part as a polygon in the timer's space, drawn as a fan around its first
    // point (the centre of a radial sweep); empty when nothing shows.
    std::vector<Vec2> visiblePolygon() const;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
