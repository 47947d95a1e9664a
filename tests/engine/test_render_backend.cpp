// The off-screen renderer: a tinted, turned quad lands where expected with the right colours,
// blend functions, texture updates, PNG round trip and text images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/backend/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 200, kHeight = 100;
constexpr int kTolerance = 3;

Image solid(int w, int h, Color4B c) { return solidImage(w, h, c); }

// A quad of w x h pixels centred on (cx, cy), turned clockwise on screen by degrees.
void addTurnedQuad(DrawList& list, TextureHandle tex, BlendFunc blend, float cx, float cy, float w, float h,
                   float degrees, Color4B tint) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    // Bottom-left, bottom-right, top-right, top-left, in window pixels (y down).
    const float corners[4][4] = {{-w / 2, h / 2, 0, 1}, {w / 2, h / 2, 1, 1}, {w / 2, -h / 2, 1, 0},
                                 {-w / 2, -h / 2, 0, 0}};
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0], y = corners[i][1];
        q[i] = Vertex{cx + x * c - y * s, cy + x * s + y * c, tint, corners[i][2], corners[i][3]};
    }
    list.addQuad(tex, blend, q);
}

::testing::AssertionResult pixelIs(const Image& img, int x, int y, Color4B want) {
    const uint8_t* p = img.at(x, y);
    if (std::abs(p[0] - want.r) <= kTolerance && std::abs(p[1] - want.g) <= kTolerance &&
        std::abs(p[2] - want.b) <= kTolerance && std::abs(p[3] - want.a) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << int(p[0]) << "," << int(p[1])
                                         << "," << int(p[2]) << "," << int(p[3]) << "), expected (" << int(want.r)
                                         << "," << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

class RenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = createOffscreenRenderer(kWidth, kHeight);
        ASSERT_TRUE(renderer);
    }
    Image frame(Color4B clear = kClear) {
        renderer->render(list, clear);
        Image out;
        EXPECT_TRUE(renderer->readPixels(out));
        EXPECT_EQ(out.width, kWidth);
        EXPECT_EQ(out.height, kHeight);
        return out;
    }
    static constexpr Color4B kClear{40, 60, 80, 255};
    std::unique_ptr<RenderBackend> renderer;
    DrawList list;
};

TEST_F(RenderBackendTest, TintedTurnedQuadLandsWhereExpected) {
    // Left half white, right half brown; tinted, so white shows the tint itself.
    Image img = solid(20, 10, Color4B(255, 255, 255, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = 200;
            p[1] = 100;
            p[2] = 50;
        }
    TextureHandle tex = renderer->createTexture(img);
    ASSERT_NE(tex, 0u);
    // 80 x 40 centred on (100, 50), turned a quarter clockwise: it stands 40 wide, 80 high,
    // with the image's left (white) half on top.
    const Color4B tint(255, 200, 100, 255);
    addTurnedQuad(list, tex, BlendFunc::ALPHA, 100, 50, 80, 40, 90, tint);
    Image out = frame();

    const Color4B tintedWhite(255, 200, 100, 255), tintedBrown(200, 78, 20, 255);
    EXPECT_TRUE(pixelIs(out, 100, 30, tintedWhite));
    EXPECT_TRUE(pixelIs(out, 90, 20, tintedWhite));
    EXPECT_TRUE(pixelIs(out, 100, 70, tintedBrown));
    EXPECT_TRUE(pixelIs(out, 110, 80, tintedBrown));
    // Inside the unturned quad, outside the turned one.
    EXPECT_TRUE(pixelIs(out, 65, 50, kClear));
    EXPECT_TRUE(pixelIs(out, 135, 50, kClear));
    // Beyond the turned quad's top and bottom.
    EXPECT_TRUE(pixelIs(out, 100, 5, kClear));
    EXPECT_TRUE(pixelIs(out, 100, 95, kClear));
    EXPECT_TRUE(pixelIs(out, 0, 0, kClear));

    // Written as a PNG and read back, the screenshot is the same picture.
    const std::string png = ::testing::TempDir() + "trb-screenshot.png";
    ASSERT_TRUE(saveImagePNG(out, png));
    Image back;
    ASSERT_TRUE(loadImageFile(png, back));
    EXPECT_EQ(back.width, out.width);
    EXPECT_EQ(back.height, out.height);
    EXPECT_EQ(back.pixels, out.pixels);
    fs::remove(png);
}

TEST_F(RenderBackendTest, BlendFunctionsAndPlainShapes) {
    struct Case {
        const char* name;
        BlendFunc blend;
        bool textured;
        Color4B colour;  // of the texture, or of the shape when untextured
        Color4B expected;
    };
    const Case cases[] = {
        {"alpha, half transparent", BlendFunc::ALPHA, true, {255, 0, 0, 128}, {148, 30, 40, 255}},
        {"additive", BlendFunc::ADDITIVE, true, {0, 0, 100, 255}, {40, 60, 180, 255}},
        {"untextured alpha", BlendFunc::ALPHA, false, {0, 255, 0, 255}, {0, 255, 0, 255}},
        {"untextured additive", BlendFunc::ADDITIVE, false, {100, 0, 0, 255}, {140, 60, 80, 255}},
        // The software renderer refuses the erasing blend; the batch is left out, not drawn wrongly.
        {"erase", BlendFunc::ERASE, true, {255, 255, 255, 255}, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        TextureHandle tex = 0;
        if (c.textured) tex = renderer->createTexture(solid(4, 4, c.colour));
        addTurnedQuad(list, tex, c.blend, 50, 50, 40, 40, 0,
                      c.textured ? Color4B(255, 255, 255, 255) : c.colour);
        Image out = frame();
        EXPECT_TRUE(pixelIs(out, 50, 50, c.expected));
        EXPECT_TRUE(pixelIs(out, 150, 50, kClear));
        if (tex) renderer->destroyTexture(tex);
    }
}

// An upright picture, stretched or at its own size, shows every part of it where it belongs:
// the quad's two triangles must not tear (the software renderer copies recognised rectangles).
TEST_F(RenderBackendTest, UprightPicturesShowEveryQuarterInPlace) {
    // Four quarters: red top-left, green top-right, blue bottom-left, white bottom-right; as
    // large as a background picture.
    const int W = 1136, H = 640;
    Image img = solid(W, H, Color4B(255, 255, 255, 255));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = img.pixels.data() + (static_cast<size_t>(y) * W + x) * 4;
            Color4B c = y < H / 2 ? (x < W / 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255))
                                  : (x < W / 2 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255));
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    auto big = createOffscreenRenderer(1136, 640);
    ASSERT_TRUE(big);
    TextureHandle tex = big->createTexture(img);
    struct Case {
        const char* name;
        float cx, cy, w, h;
    };
    const Case cases[] = {{"own size", 100, 50, 8, 8},
                          {"stretched", 100, 50, 160, 80},
                          {"most of the screen", 568, 320, 1000, 600},
                          {"whole screen", 568, 320, 1136, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        addTurnedQuad(list, tex, BlendFunc::ALPHA, c.cx, c.cy, c.w, c.h, 0, Color4B(255, 255, 255, 255));
        big->render(list, kClear);
        Image out;
        ASSERT_TRUE(big->readPixels(out));
        const int x = static_cast<int>(c.cx), y = static_cast<int>(c.cy);
        const int dx = static_cast<int>(c.w / 4), dy = static_cast<int>(c.h / 4);
        EXPECT_TRUE(pixelIs(out, x - dx, y - dy, Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(pixelIs(out, x + dx, y - dy, Color4B(0, 255, 0, 255)));
        EXPECT_TRUE(pixelIs(out, x - dx, y + dy, Color4B(0, 0, 255, 255)));
        EXPECT_TRUE(pixelIs(out, x + dx, y + dy, Color4B(255, 255, 255, 255)));
    }
    big->destroyTexture(tex);
}

TEST_F(RenderBackendTest, UpdatedTextureShowsAndDestroyedTextureIsSkipped) {
    TextureHandle tex = renderer->createTexture(solid(8, 8, Color4B(255, 0, 0, 255)));
    addTurnedQuad(list, tex, BlendFunc::ALPHA, 50, 50, 40, 40, 0, Color4B(255, 255, 255, 255));
    EXPECT_TRUE(pixelIs(frame(), 50, 50, Color4B(255, 0, 0, 255)));

    renderer->updateTexture(tex, solid(8, 8, Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(pixelIs(frame(), 50, 50, Color4B(0, 0, 255, 255)));

    // An image of another size is not forced into the texture.
    renderer->updateTexture(tex, solid(4, 4, Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(pixelIs(frame(), 50, 50, Color4B(0, 0, 255, 255)));

    renderer->destroyTexture(tex);
    EXPECT_TRUE(pixelIs(frame(), 50, 50, kClear));
    EXPECT_EQ(renderer->createTexture(Image{}), 0u);
}

TEST_F(RenderBackendTest, ManyBatchesKeepTheirOwnTexturesAndOrder) {
    // Alternating textures make one batch per quad; later quads cover earlier ones.
    TextureHandle red = renderer->createTexture(solid(2, 2, Color4B(255, 0, 0, 255)));
    TextureHandle blue = renderer->createTexture(solid(2, 2, Color4B(0, 0, 255, 255)));
    for (int i = 0; i < 10; ++i)
        addTurnedQuad(list, i % 2 ? blue : red, BlendFunc::ALPHA, 10.0f + i * 10, 50, 20, 20, 0,
                      Color4B(255, 255, 255, 255));
    ASSERT_EQ(list.batches.size(), 10u);
    Image out = frame();
    // Quad i alone is on top in [10i, 10i + 10).
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(pixelIs(out, i * 10 + 5, 50, i % 2 ? Color4B(0, 0, 255, 255) : Color4B(255, 0, 0, 255)))
            << "quad " << i;
}

TEST(ImageFileTest, KeepsStraightAlphaAndRefusesBadFiles) {
    Image img = solid(3, 2, Color4B(200, 100, 50, 128));
    img.at(2, 1)[3] = 0;
    const std::string dir = ::testing::TempDir();
    ASSERT_TRUE(saveImagePNG(img, dir + "trb-alpha.png"));
    Image back;
    ASSERT_TRUE(loadImageFile(dir + "trb-alpha.png", back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    const uint8_t* p = back.at(0, 0);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{200, 100, 50, 128}));
    EXPECT_EQ(back.at(2, 1)[3], 0);

    std::ofstream(dir + "trb-broken.png") << "\x89PNG not really";
    EXPECT_FALSE(loadImageFile(dir + "trb-broken.png", back));
    EXPECT_FALSE(loadImageFile(dir + "trb-missing.png", back));
    EXPECT_FALSE(saveImagePNG(Image{}, dir + "trb-empty.png"));
    fs::remove(dir + "trb-alpha.png");
    fs::remove(dir + "trb-broken.png");
}

class TextImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        style.fontPath = std::string(TRB_ASSET_DIR) + "/Righteous-Regular.ttf";
        if (!fs::exists(style.fontPath)) GTEST_SKIP() << "no font at " << style.fontPath;
        style.pixelSize = 32;
    }
    Image render(const std::string& text) {
        Image img;
        EXPECT_TRUE(renderTextImage(text, style, img));
        return img;
    }
    // Leftmost and rightmost columns with ink in rows [y0, y1).
    static std::pair<int, int> inkColumns(const Image& img, int y0, int y1) {
        int lo = img.width, hi = -1;
        for (int y = y0; y < y1 && y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.at(x, y)[3] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
    TextStyle style;
};

TEST_F(TextImageTest, WhiteTextWithCoverageInAlpha) {
    Image img = render("Tiny Road Buddy");
    ASSERT_FALSE(img.empty());
    EXPECT_GE(img.height, 28);
    EXPECT_LE(img.height, 60);
    int opaque = 0, clear = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            EXPECT_EQ(p[0] & p[1] & p[2], 255) << "text must be white; colour comes from the tint";
            if (p[3] == 255) ++opaque;
            if (p[3] == 0) ++clear;
        }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
}

TEST_F(TextImageTest, LineBreaksAndWrappingAddLines) {
    const Image one = render("road buddy car");
    const Image broken = render("road\nbuddy car");
    EXPECT_GT(broken.height, one.height * 3 / 2);
    EXPECT_LT(broken.width, one.width);

    style.wrapWidth = one.width * 2 / 3;
    const Image wrapped = render("road buddy car");
    EXPECT_EQ(wrapped.width, style.wrapWidth);
    EXPECT_GT(wrapped.height, one.height * 3 / 2);

    // A word longer than the wrap width is split rather than overflowing.
    style.wrapWidth = one.width / 4;
    const Image split = render("roadbuddycar");
    EXPECT_EQ(split.width, style.wrapWidth);
    EXPECT_GT(split.height, one.height * 3 / 2);
}

TEST_F(TextImageTest, EachLineIsAlignedInTheWrapWidth) {
    const int line = render("i").height;
    style.wrapWidth = 300;
    struct Case {
        TextAlign align;
        const char* name;
    };
    for (Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "centre"}, Case{TextAlign::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        style.align = c.align;
        Image img = render("i\nWWWWWW");
        ASSERT_EQ(img.width, 300);
        auto [lo, hi] = inkColumns(img, line / 4, line / 2);  // the short first line
        ASSERT_LE(lo, hi);
        const int mid = (lo + hi) / 2;
        switch (c.align) {
            case TextAlign::Left: EXPECT_LT(hi, 30); break;
            case TextAlign::Center: EXPECT_NEAR(mid, 150, 6); break;
            case TextAlign::Right: EXPECT_GT(lo, 270); break;
        }
    }
}

TEST_F(TextImageTest, MissingFontIsRefused) {
    style.fontPath = "/nonexistent/font.ttf";
    Image img;
    EXPECT_FALSE(renderTextImage("hello", style, img));
}

}  // namespace

// A big turned picture, as the garage swings in: SDL's software renderer works out its texels
// with a product that overflows a 32-bit int for such triangles, and read far outside the
// texture. Each quarter of the picture must still show its own colour.
TEST(SoftwareRendererTest, BigTurnedPictureShowsItsOwnTexels) {
    constexpr int kW = 1136, kH = 640, kTexW = 1136, kTexH = 860;
    auto renderer = createOffscreenRenderer(kW, kH);
    ASSERT_TRUE(renderer);
    const Color4B quarters[4] = {{220, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 220, 255}, {230, 200, 30, 255}};
    const TextureHandle tex = renderer->createTexture(
        patternImage(kTexW, kTexH, [&](int x, int y) { return quarters[(y >= kTexH / 2) * 2 + (x >= kTexW / 2)]; }));
    ASSERT_NE(tex, 0u);
    for (float degrees : {20.0f, -35.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        DrawList list;
        addTurnedQuad(list, tex, BlendFunc::ALPHA, kW / 2.0f, kH / 2.0f, kTexW, kTexH, degrees, Color4B());
        renderer->render(list, Color4B(0, 0, 0, 255));
        Image out;
        ASSERT_TRUE(renderer->readPixels(out));
        // A point a quarter of the picture in from the centre along each of its diagonals.
        const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
        for (int q = 0; q < 4; ++q) {
            const float lx = (q % 2 ? 1 : -1) * kTexW / 4.0f, ly = (q / 2 ? 1 : -1) * kTexH / 8.0f;
            const int x = static_cast<int>(kW / 2.0f + lx * c - ly * s), y = static_cast<int>(kH / 2.0f + lx * s + ly * c);
            if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
            EXPECT_TRUE(pixelIs(out, x, y, quarters[q])) << "quarter " << q;
        }
    }
    renderer->destroyTexture(tex);
}
