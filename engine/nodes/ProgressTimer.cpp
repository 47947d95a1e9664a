// Progress timers: the visible polygon of a bar or a radial sweep, drawn as a textured fan.
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
// Angles closer than this count as equal (a corner exactly on the start or end ray).
constexpr float kAngleEpsilon = 1e-5f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createNode<ProgressTimer>(sprite); }

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

// A null sprite is accepted: init still succeeds, with an empty content size, and visiblePolygon()
// and draw() then yield nothing.
bool ProgressTimer::init(Sprite* sprite) {
    anchor_ = Vec2(0.5f, 0.5f);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Passing the sprite already held changes nothing, so it does not refresh the content size
    // either.
    if (sprite == sprite_) return;
    // The new sprite is retained before the old one is released, so it survives even if the old
    // one held the last other reference to it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& m) { midpoint_ = Vec2(clamp01(m.x), clamp01(m.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& r) { changeRate_ = Vec2(clamp01(r.x), clamp01(r.y)); }

std::string ProgressTimer::getImageName() const { return sprite_ ? sprite_->getImageName() : ""; }

std::vector<Vec2> ProgressTimer::visiblePolygon() const {
    std::vector<Vec2> poly;
    if (!sprite_ || percent_ <= 0) return poly;
    Rect pic;
    float u0, v0, u1, v1;
    bool rotated;
    sprite_->getQuad(pic, u0, v0, u1, v1, rotated);
    float w = pic.size.width, h = pic.size.height;
    if (w <= 0 || h <= 0) return poly;
    float p = percent_ / 100.0f;

    // Each axis is worked out alone, in fractions of the picture. The rate splits the extent into
    // a fixed part and a growing part: at 25 percent, rate 1 gives 0.25, rate 0.5 gives 0.625 and
    // rate 0 gives 1.
    if (type_ == Type::Bar) {
        Vec2 m = reverse_ ? Vec2(1 - midpoint_.x, 1 - midpoint_.y) : midpoint_;
        float lo[2], hi[2];
        const float mid[2] = {m.x, m.y}, rate[2] = {changeRate_.x, changeRate_.y};
        for (int i = 0; i < 2; ++i) {
            float extent = (1 - rate[i]) + p * rate[i];
            if (extent <= 0) return poly;
            lo[i] = mid[i] - extent * 0.5f;
            hi[i] = mid[i] + extent * 0.5f;
            // Keep the bar inside the picture: a bar from an edge grows away from it.
            if (lo[i] < 0) { hi[i] -= lo[i]; lo[i] = 0; }
            // The overshoot moves to the other end, so the length is kept. With midpoint 1 and
            // extent 0.25 the range 0.875..1.125 becomes 0.75..1.
            if (hi[i] > 1) { lo[i] = std::max(0.0f, lo[i] - (hi[i] - 1)); hi[i] = 1; }
        }
        float x0 = pic.origin.x + lo[0] * w, x1 = pic.origin.x + hi[0] * w;
        float y0 = pic.origin.y + lo[1] * h, y1 = pic.origin.y + hi[1] * h;
        poly = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        return poly;
    }

    // Radial: angles run clockwise from straight up (anticlockwise when reversed).
    Vec2 c(pic.origin.x + midpoint_.x * w, pic.origin.y + midpoint_.y * h);
    // Half a turn over a centred square gives five points: the centre, the top middle, the two
    // right corners and the bottom middle.
    float sweep = p * kTwoPi;
    float side = reverse_ ? -1.0f : 1.0f;
    auto angleOf = [&](Vec2 q) {
        // The arguments are x then y, the swap of the usual order, which puts angle 0 straight up
        // and makes it grow clockwise. A side of -1 mirrors x and so turns the direction round;
        // edgePoint must use the same side.
        float a = std::atan2(side * (q.x - c.x), q.y - c.y);
        return a < 0 ? a + kTwoPi : a;
    };
    // Finds where the ray at this angle leaves the picture, as the nearest of the sides it heads
    // for. An axis the ray barely moves along is skipped to avoid dividing by almost zero; the
    // direction has length 1, so the other axis still gives a finite t.
    auto edgePoint = [&](float angle) {
        Vec2 d(side * std::sin(angle), std::cos(angle));
        float t = INFINITY;
        if (d.x > kAngleEpsilon) t = std::min(t, (pic.getMaxX() - c.x) / d.x);
        if (d.x < -kAngleEpsilon) t = std::min(t, (pic.getMinX() - c.x) / d.x);
        if (d.y > kAngleEpsilon) t = std::min(t, (pic.getMaxY() - c.y) / d.y);
        if (d.y < -kAngleEpsilon) t = std::min(t, (pic.getMinY() - c.y) / d.y);
        return c + d * std::max(t, 0.0f);
    };
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 q : {Vec2(pic.getMinX(), pic.getMaxY()), Vec2(pic.getMaxX(), pic.getMaxY()),
                   Vec2(pic.getMaxX(), pic.getMinY()), Vec2(pic.getMinX(), pic.getMinY())}) {
        // A midpoint in a corner puts the centre on that corner, where no angle is defined.
        if (q.distance(c) < kAngleEpsilon) continue;
        float a = angleOf(q);
        // Corners on the start or end ray are left out because edgePoint already supplies those
        // points.
        if (a > kAngleEpsilon && a < sweep - kAngleEpsilon) corners.push_back({a, q});
    }
    // The fan needs its rim in sweep order, while the loop starts at the top-left corner, which
    // comes last in a clockwise sweep about the middle.
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    poly.push_back(c);
    poly.push_back(edgePoint(0));
    for (auto& [a, q] : corners) poly.push_back(q);
    poly.push_back(edgePoint(sweep));
    return poly;
}

void ProgressTimer::draw(DrawContext& ctx, const Affine& toWorld) {
    if (!sprite_ || !sprite_->getTexture()) return;
    std::vector<Vec2> poly = visiblePolygon();
    // A fan needs three points for one triangle; an empty polygon ends here too.
    if (poly.size() < 3) return;
    // Both opacities multiply, rounded down: 128 and 128 give 64.
    uint8_t opacity = static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255);
    if (opacity == 0) return;
    Texture* picture = sprite_->getTexture();
    TextureHandle tex = ctx.handleOf(picture);
    if (!tex) return;

    Rect pic;
    float u0, v0, u1, v1;
    bool rotated;
    sprite_->getQuad(pic, u0, v0, u1, v1, rotated);
    Color3B mine = getDisplayedColor(), theirs = sprite_->getColor();
    Color4B color(static_cast<uint8_t>(mine.r * theirs.r / 255), static_cast<uint8_t>(mine.g * theirs.g / 255),
                  static_cast<uint8_t>(mine.b * theirs.b / 255), opacity);

    std::vector<Vertex> verts(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) {
        // Fractions across the picture, (0, 0) bottom-left; v0 is the picture's top row.
        float fx = (poly[i].x - pic.origin.x) / pic.size.width;
        float fy = (poly[i].y - pic.origin.y) / pic.size.height;
        Vertex& v = verts[i];
        ctx.toWindow(toWorld.apply(poly[i]), v.x, v.y);
        if (rotated) {
            // Stored turned a quarter anticlockwise in the sheet (as the sprite's own quad).
            v.u = u0 + (u1 - u0) * fy;
            v.v = v0 + (v1 - v0) * fx;
        } else {
            v.u = u0 + (u1 - u0) * fx;
            // fy grows upwards while v0 is the top row, so fy 0 must map to v1.
            v.v = v1 + (v0 - v1) * fy;
        }
        // The picture may sit on a shared page: its coordinates there.
        v.u = picture->drawnU(v.u);
        v.v = picture->drawnV(v.v);
        v.color = color;
    }
    // Every triangle shares point 0, which covers the shape because each rim point is visible from
    // it. Five points make (0,1,2), (0,2,3) and (0,3,4).
    std::vector<int> idx;
    idx.reserve((poly.size() - 2) * 3);
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    ctx.list().addTriangles(tex, sprite_->getBlendFunc(), verts.data(), verts.size(), idx.data(), idx.size());
}

}  // namespace engine
