// The occlusion pass: what solid pictures above hide, or what lies outside the window, is left
// out of the frame, and the frame shows exactly the same pixels as without the pass.
#include <functional>

#include "EngineFixture.h"
#include "engine/backend/Backend.h"
#include "engine/core/Files.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Pixels the list's triangles cover (overlaps counted twice).
double listArea(const DrawList& l) {
    double a = 0;
    for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        const Vertex &p = l.vertices[l.indices[i]], &q = l.vertices[l.indices[i + 1]], &r = l.vertices[l.indices[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// A solid w x h picture with a rounded outline (transparent corners) and, optionally, a
// transparent hole of hw x hh in its middle.
Texture* coverPicture(int w, int h, int hw = 0, int hh = 0) {
    Image img = solidImage(w, h, Color4B(90, 160, 60, 255));
    const int radius = 12;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = std::max({radius - x, x - (w - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (h - 1 - radius), 0});
            const bool corner = dx * dx + dy * dy > radius * radius;
            const bool hole = std::abs(2 * x - w) < hw && std::abs(2 * y - h) < hh;
            if (corner || hole) img.at(x, y)[3] = 0;
            // A soft shadow line across the picture keeps it solid.
            if (y == h / 3) img.at(x, y)[0] = 20;
        }
    return Texture::createWithImage(std::move(img), "cover");
}

class OcclusionTest : public RenderedEngineTest {
protected:
    // The frame with and without the pass: its quads, batches and pixels. Two frames are drawn
    // first, as the game draws one each 60th of a second (the software renderer keeps scaled
    // copies of what is drawn two frames running, and empties its full pages between frames).
    struct Frame {
        size_t quads, batches;
        double area;  // pixels the triangles cover
        Image pixels;
    };
    Frame draw(bool culling) {
        auto& d = Director::getInstance();
        d.setOcclusionCulling(culling);
        d.drawScene();
        d.drawScene();
        DrawList list;
        d.buildDrawList(list);
        Frame f{list.indices.size() / 6, list.batches.size(), 0, {}};
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const Vertex &a = list.vertices[list.indices[i]], &b = list.vertices[list.indices[i + 1]],
                         &c = list.vertices[list.indices[i + 2]];
            f.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        d.drawScene();
        EXPECT_TRUE(renderer->readPixels(f.pixels));
        return f;
    }
    Sprite* add(Texture* t, Vec2 at, float scale = 1, float rotation = 0) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(at);
        s->setScale(scale);
        s->setRotation(rotation);
        scene->addChild(s);
        return s;
    }
};

TEST_F(OcclusionTest, WhatSolidPicturesHideOrTheWindowCutsOffIsLeftOutWithTheSamePixels) {
    struct Case {
        const char* what;
        Vec2 at;
        float rotation;
        bool holed;   // the cover has a hole in its middle
        bool hidden;
    };
    const Case cases[] = {
        {"inside the cover", {560, 330}, 0, false, true},
        {"turned, inside the cover", {560, 330}, 30, false, true},
        {"reaching past the cover's edge", {740, 330}, 0, false, false},
        {"in the cover's rounded corner", {568 - 176, 320 + 126}, 0, false, false},
        {"under the cover's hole", {568, 320}, 0, true, false},
        {"outside the window", {1300, 320}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        Texture* under = Texture::createWithImage(solidImage(40, 40, Color4B(200, 40, 40, 160)), "under");
        add(under, c.at, 1, c.rotation);
        // 400 x 300 drawn at 0.9, as the cockpit is: 360 x 270 about the centre.
        add(coverPicture(400, 300, c.holed ? 120 : 0, c.holed ? 90 : 0), {568, 320}, 0.9f);
        const Frame with = draw(true), without = draw(false);
        EXPECT_EQ(without.quads, 2u);
        EXPECT_EQ(with.quads, c.hidden ? 1u : 2u);
        EXPECT_TRUE(with.pixels.pixels == without.pixels.pixels);
    }
}

// A w x h picture whose every texel differs from its neighbours (a little transparent unless
// asked), so a part copied from the wrong texels shows.
Texture* patternPicture(int w, int h, uint8_t alpha = 220) {
    Image img = solidImage(w, h, Color4B(0, 0, 0, alpha));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = static_cast<uint8_t>(x * 5 + y * 3);
            p[1] = static_cast<uint8_t>(x * 11);
            p[2] = static_cast<uint8_t>(y * 7);
        }
    return Texture::createWithImage(std::move(img), "pattern");
}

// On SDL's software renderer (this fixture's) a picture drawn at its own size is a plain copy:
// partly hidden, it is cut down to what shows on whole pixels. Scaled, it is cut as parts of a
// copy kept stretched (once drawn at that size two frames running). Turned or mirrored it stays
// whole, drawn from the kept copies' texture, except a mirrored one at its own size. Either way
// the frame is the same.
TEST_F(OcclusionTest, SoftwareRendererCutsOnlyWhatItCopiesTexelForPixel) {
    setAssetRoot(TRB_ASSET_DIR);
    struct Case {
        const char* what;
        const char* file;  // an asset (drawn from a page), or null: a 600 x 200 pattern
        Vec2 at;
        float scale, rotation;
        bool mirrored;
        uint8_t opacity;
        bool cut;
        bool sharesCopies;  // drawn from the kept copies' texture with the (scaled) cover
    };
    const Case cases[] = {
        {"on whole pixels, reaching past the window's edge", nullptr, {900, 320}, 1, 0, false, 255, true, false},
        {"at half a pixel", nullptr, {900.5f, 320.5f}, 1, 0, false, 255, true, false},
        {"at a third of a pixel, past the left edge", nullptr, {200.33f, 319.67f}, 1, 0, false, 255, true, false},
        {"faded", nullptr, {900.25f, 320}, 1, 0, false, 150, true, false},
        {"from a page", "kierownica.png", {1040.5f, 300}, 1, 0, false, 255, true, false},
        {"scaled", nullptr, {900.3f, 320.6f}, 0.9f, 0, false, 255, true, true},
        {"scaled, faded, past the left edge", nullptr, {150.5f, 320}, 0.93f, 0, false, 100, true, true},
        {"scaled up from a page", "kierownica.png", {1040.5f, 300}, 1.2f, 0, false, 255, true, true},
        {"turned a little", nullptr, {900, 320}, 1, 3, false, 255, false, true},
        {"turned and scaled, from a page", "kierownica.png", {1040.5f, 300}, 0.9f, 20, false, 255, false, true},
        {"mirrored, scaled", nullptr, {900, 320}, 0.9f, 0, true, 255, false, true},
        {"mirrored at its own size", nullptr, {900, 320}, 1, 0, true, 255, false, false},
        {"mirrored at its own size, from a page", "kierownica.png", {1040.5f, 300}, 1, 0, true, 255, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        // A renderer of its own, its pages of copies empty.
        Director::getInstance().setRenderBackend(nullptr);
        renderer = createOffscreenRenderer(1136, 640);
        Director::getInstance().setRenderBackend(renderer.get());
        Sprite* under = c.file ? Sprite::create(c.file) : Sprite::createWithTexture(patternPicture(600, 200));
        ASSERT_NE(under, nullptr);
        under->setPosition(c.at);
        under->setScale(c.scale);
        under->setRotation(c.rotation);
        under->setFlippedX(c.mirrored);
        under->setOpacity(c.opacity);
        scene->addChild(under);
        // 1000 x 400 drawn at 0.9, as the cockpit is: window x 118..1018, y 140..500.
        add(coverPicture(1000, 400), {568, 320}, 0.9f);
        const Frame with = draw(true), without = draw(false);
        EXPECT_EQ(without.quads, 2u);
        // Cut, it loses at least a quarter of its area (the part under the cover).
        const double area = under->getContentSize().width * under->getContentSize().height * c.scale * c.scale;
        if (c.cut) EXPECT_LT(with.area, without.area - area / 4);
        else EXPECT_EQ(with.area, without.area);
        EXPECT_EQ(with.batches, c.sharesCopies ? 1u : 2u);
        EXPECT_TRUE(with.pixels.pixels == without.pixels.pixels);
    }
    // A colour layer of fractional size and place, mostly under the cover, is cut as well.
    scene->removeAllChildren();
    LayerColor* shade = LayerColor::create(Color4B(20, 200, 90, 130), 700.5f, 300.25f);
    shade->setPosition({600.25f, 150.5f});
    scene->addChild(shade);
    add(coverPicture(1000, 400), {568, 320}, 0.9f);
    const Frame with = draw(true), without = draw(false);
    EXPECT_LT(with.area, without.area - 700.0 * 300 / 4);
    EXPECT_TRUE(with.pixels.pixels == without.pixels.pixels);
}

// A picture that grows every frame gets no scaled copy (it is drawn whole, still from the
// copies' texture); many big scaled pictures fill the copies' pages, which are emptied and
// filled afresh. Frame after frame, the pixels are those drawn without the pass.
TEST_F(OcclusionTest, SoftwareRendererScaledCopiesFollowSizeChangesAndFullPages) {
    add(coverPicture(1000, 400), {568, 320}, 0.9f);
    Sprite* growing = add(patternPicture(600, 200), {900, 320}, 0.9f);
    growing->setLocalZOrder(-1);
    auto& d = Director::getInstance();
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const float scale = 0.9f + 0.01f * static_cast<float>(frame);
        growing->setScale(scale);
        d.setOcclusionCulling(true);
        d.drawScene();
        Image with, without;
        ASSERT_TRUE(renderer->readPixels(with));
        d.setOcclusionCulling(false);
        d.drawScene();
        ASSERT_TRUE(renderer->readPixels(without));
        EXPECT_TRUE(with.pixels == without.pixels);
        // At a size not drawn the frame before, it is drawn whole.
        growing->setScale(scale + 0.005f);
        DrawList list, whole;
        d.buildDrawList(whole);
        d.setOcclusionCulling(true);
        d.buildDrawList(list);
        EXPECT_EQ(listArea(list), listArea(whole));
    }
    scene->removeAllChildren();
    // 40 pictures of 700 x 500 at as many sizes: more than two 2048-texel pages hold.
    for (int i = 0; i < 40; ++i)
        add(patternPicture(700, 500, 255), {static_cast<float>(25 * i), static_cast<float>(15 * i)}, 0.8f + 0.004f * static_cast<float>(i));
    // (The pages are emptied at most once a second of frames.)
    for (int frame = 0; frame < 70; frame += 7) {
        SCOPED_TRACE(frame);
        const Frame with = draw(true), without = draw(false);
        EXPECT_TRUE(with.pixels.pixels == without.pixels.pixels);
    }
}

// A scaled picture from a shared page keeps its kept copy while other pictures arrive on the
// page (only copies of the texels written are dropped): frame after frame, as new small
// pictures are packed beside it, the pixels are those drawn without the pass.
TEST_F(OcclusionTest, SoftwareRendererKeepsScaledCopiesWhilePicturesArriveOnTheirPage) {
    setAssetRoot(TRB_ASSET_DIR);
    add(coverPicture(1000, 400), {568, 320}, 0.9f);
    Sprite* wheel = Sprite::create("kierownica.png");
    ASSERT_NE(wheel, nullptr);
    wheel->setPosition({1040.5f, 300});
    wheel->setScale(1.2f);
    wheel->setLocalZOrder(-1);
    scene->addChild(wheel);
    const char* arriving[] = {"okruszek.png", "czasomierz_wypelnienie.png", "garaz2_car_touch2.png"};
    for (const char* file : arriving) {
        SCOPED_TRACE(file);
        Sprite* s = Sprite::create(file);
        ASSERT_NE(s, nullptr);
        s->setPosition({100, 600});
        scene->addChild(s);
        const Frame with = draw(true), without = draw(false);
        EXPECT_TRUE(with.pixels.pixels == without.pixels.pixels);
        EXPECT_LT(with.area, without.area);  // the wheel is still cut to what shows
    }
}

// The pass takes the last frame's decisions again for the items at the top that did not change:
// frame after frame, as the picture on top, one in the middle or one at the bottom moves,
// appears or goes, what it makes of a list is exactly what a pass that has seen no earlier
// frame makes of it (cut down on a GPU's terms, where parts are cut freely).
TEST_F(OcclusionTest, DecisionsTakenFromTheLastFrameAreThoseMadeAfresh) {
    Sprite* bottom = add(patternPicture(600, 200), {400, 300}, 1);
    add(coverPicture(1000, 400, 300, 120), {568, 320}, 0.9f);
    Sprite* middle = add(patternPicture(300, 100, 255), {300, 250}, 1);
    Sprite* top = add(coverPicture(400, 300), {900, 420}, 1);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changes", [] {}},
        {"nothing changes again", [] {}},
        {"the bottom moves", [&] { bottom->setPositionX(bottom->getPositionX() + 7.5f); }},
        {"the middle moves", [&] { middle->setPosition({520.25f, 330}); }},
        {"the top moves", [&] { top->setPosition({700, 400}); }},
        {"the top goes", [&] { top->setVisible(false); }},
        {"the top comes back", [&] { top->setVisible(true); }},
        {"the middle goes", [&] { middle->setVisible(false); }},
        {"nothing changes after", [] {}},
    };
    auto& d = Director::getInstance();
    d.setOcclusionCulling(false);
    OcclusionCuller kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        DrawList again, fresh;
        d.buildDrawList(again);
        fresh = again;
        kept.cull(again, 1136, 640, true);
        OcclusionCuller().cull(fresh, 1136, 640, true);
        EXPECT_TRUE(again.vertices == fresh.vertices);
        EXPECT_TRUE(again.indices == fresh.indices);
        ASSERT_EQ(again.batches.size(), fresh.batches.size());
        for (size_t i = 0; i < again.batches.size(); ++i) {
            EXPECT_EQ(again.batches[i].texture, fresh.batches[i].texture);
            EXPECT_EQ(again.batches[i].indexCount, fresh.batches[i].indexCount);
        }
    }
}

// Cutting quads freely is for GPUs: the pass is run by hand on a list built without it.
TEST_F(OcclusionTest, PartlyHiddenLayersAndPicturesAreCutToWhatShowsWithTheirOwnMapping) {
    // A night shade over the whole window and a picture the width of the window, each half
    // under a solid picture.
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 40, 120));
    scene->addChild(shade);
    Sprite* picture = add(coverPicture(1136, 300, 400, 100), {568, 320}, 1);
    picture->setFlippedX(true);
    add(coverPicture(1200, 400), {568, 100}, 1);
    auto& d = Director::getInstance();
    d.setOcclusionCulling(false);
    DrawList list;
    d.buildDrawList(list);
    ASSERT_EQ(list.items.size(), 3u);
    const Vertex whole[4] = {list.vertices[4], list.vertices[5], list.vertices[6], list.vertices[7]};
    const double before = listArea(list);
    OcclusionCuller culler;
    EXPECT_EQ(culler.cull(list, 1136, 640, true), 0u);
    EXPECT_EQ(culler.lastDecisions(), (std::vector<uint8_t>{2, 2, 1}));
    // The cover reaches window row 340: the shade keeps rows 0..340 less what the picture's
    // solid part hides; the picture keeps its part above row 340, less its hole.
    EXPECT_LT(listArea(list), before - 1136.0 * 300 * 2 * 0.9);
    EXPECT_EQ(list.batches.size(), 3u);
    // Every piece of the picture maps window to texture as the whole quad did.
    const float su = (whole[1].u - whole[0].u) / (whole[1].x - whole[0].x);
    const float sv = (whole[0].v - whole[3].v) / (whole[0].y - whole[3].y);
    const DrawBatch& pieces = list.batches[1];
    ASSERT_GT(pieces.indexCount, 6u);
    for (uint32_t i = pieces.firstIndex; i < pieces.firstIndex + pieces.indexCount; ++i) {
        const Vertex& v = list.vertices[list.indices[i]];
        EXPECT_NEAR(v.u, whole[0].u + (v.x - whole[0].x) * su, 1e-5f);
        EXPECT_NEAR(v.v, whole[3].v + (v.y - whole[3].y) * sv, 1e-5f);
        EXPECT_TRUE(v.y <= 340 + OcclusionCuller::kCell) << v.y;
    }
}

TEST_F(OcclusionTest, PictureEditedInPlaceOrFadedHidesNothing) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "edited in place" : "faded");
        scene->removeAllChildren();
        add(Texture::createWithImage(solidImage(40, 40, Color4B(200, 40, 40, 255)), "under"), {568, 320});
        Texture* cover = coverPicture(400, 300);
        Sprite* top = add(cover, {568, 320});
        if (variant == 0) cover->editImage();  // its pixels may change from frame to frame
        else top->setOpacity(254);
        EXPECT_EQ(draw(true).quads, 2u);
    }
}

}  // namespace
