// Render textures: the erasing blend, placement by the sprite's own transform, the other
// blends, the zero-byte count, and refreshing the shown texture only after a change.
#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

Texture* makeTexture(int w, int h, const std::function<Color4B(int x, int y)>& pixel) {
    return Texture::createWithImage(patternImage(w, h, pixel), "test");
}

Sprite* solidSprite(int w, int h, Color4B c) {
    return Sprite::createWithTexture(makeTexture(w, h, [c](int, int) { return c; }));
}

// The stored pixel under layer point (x, y) (y up).
const uint8_t* layerPixel(const RenderTexture* rt, int x, int y) {
    return rt->getImage().at(x, rt->getPixelsHigh() - 1 - y);
}

size_t naiveZeroCount(const Image& img) {
    size_t n = 0;
    for (uint8_t b : img.pixels) n += b == 0;
    return n;
}

// A backend that only counts texture uploads.
class CountingBackend : public RenderBackend {
public:
    TextureHandle createTexture(const Image&) override { ++creates; return ++next; }
    void updateTexture(TextureHandle, const Image& image) override { ++updates; lastUpload = image; }
    void destroyTexture(TextureHandle) override { ++destroys; }
    void render(const DrawList&, Color4B) override {}
    bool readPixels(Image&) override { return false; }
    int width() const override { return 1136; }
    int height() const override { return 640; }
    int creates = 0, updates = 0, destroys = 0;
    TextureHandle next = 0;
    Image lastUpload;
};

}  // namespace

class RenderTextureTest : public EngineTest {
protected:
    static constexpr int kW = 64, kH = 32;
    void SetUp() override {
        EngineTest::SetUp();
        layer = RenderTexture::create(kW, kH);
        layer->retain();
    }
    void TearDown() override {
        layer->release();
        EngineTest::TearDown();
    }
    // Fills the whole layer with one straight colour drawn through the normal blend.
    void fillWithDirt(Color4B c) {
        Sprite* dirt = solidSprite(kW, kH, c);
        dirt->setPosition(kW / 2.0f, kH / 2.0f);
        layer->beginWithClear(0, 0, 0, 0);
        layer->drawNode(dirt);
        layer->end();
    }
    // An eraser covering layer x 4..11, y 4..11.
    Sprite* squareEraser(uint8_t alpha) {
        Sprite* e = solidSprite(8, 8, Color4B(255, 255, 255, alpha));
        e->setAnchorPoint(Vec2(0, 0));
        e->setPosition(4, 4);
        e->setBlendFunc(BlendFunc::ERASE);
        return e;
    }
    RenderTexture* layer = nullptr;
    CountingBackend backend;  // outlives the layer, whose shown texture it may hold
};

TEST_F(RenderTextureTest, EraserScalesEveryChannelByOneMinusItsAlpha) {
    struct Case { Color4B dirt; uint8_t eraserAlpha; };
    const Case cases[] = {
        {{200, 100, 60, 255}, 255},  // opaque eraser: zero bytes
        {{200, 100, 60, 255}, 128},  // half-transparent: halves
        {{200, 100, 60, 255}, 0},    // invisible eraser: nothing
        {{240, 120, 30, 200}, 128},  // translucent dirt, stored premultiplied: still halves
        {{255, 255, 255, 255}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dirt alpha " << int(c.dirt.a) << ", eraser alpha " << int(c.eraserAlpha));
        fillWithDirt(c.dirt);
        Image before = layer->newImage();
        layer->begin();
        layer->drawNode(squareEraser(c.eraserAlpha));
        layer->end();
        Image after = layer->newImage();
        float keep = 1.0f - c.eraserAlpha / 255.0f;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool under = x >= 4 && x < 12 && y >= 4 && y < 12;
                const uint8_t* b = before.at(x, kH - 1 - y);
                const uint8_t* a = after.at(x, kH - 1 - y);
                for (int ch = 0; ch < 4; ++ch) {
                    float want = under ? b[ch] * keep : b[ch];
                    ASSERT_NEAR(a[ch], want, 0.51f) << "pixel " << x << "," << y << " channel " << ch;
                }
            }
    }
}

TEST_F(RenderTextureTest, HalfTransparentEraserHalvesTheStoredBytes) {
    fillWithDirt(Color4B(200, 100, 60, 255));
    layer->drawNode(squareEraser(128));
    const uint8_t* p = layerPixel(layer, 5, 5);
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 50);
    EXPECT_EQ(p[2], 30);
    EXPECT_EQ(p[3], 127);
}

TEST_F(RenderTextureTest, RotatedScaledEraserLandsWhereItsTransformPutsIt) {
    // 4 x 2 eraser: the left half opaque, the right half clear. Scaled 2 x 3 it is 8 x 6;
    // turned 90 degrees clockwise around its centre at (30, 16) it stands 6 wide, 8 tall,
    // and its left (opaque) half points up: x 27..32, y 16..19.
    Texture* t = makeTexture(4, 2, [](int x, int) { return Color4B(0, 0, 0, x < 2 ? 255 : 0); });
    Sprite* eraser = Sprite::createWithTexture(t);
    eraser->setBlendFunc(BlendFunc::ERASE);
    eraser->setPosition(30, 16);
    eraser->setScale(2, 3);
    eraser->setRotation(90);
    fillWithDirt(Color4B(10, 20, 30, 255));
    layer->drawNode(eraser);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool erased = x >= 27 && x < 33 && y >= 16 && y < 20;
            EXPECT_EQ(layerPixel(layer, x, y)[3], erased ? 0 : 255) << "pixel " << x << "," << y;
        }
}

TEST_F(RenderTextureTest, PlacementIgnoresTheTransformsOfTheSpritesParents) {
    Node* parent = Node::create();
    parent->setPosition(300, -50);
    parent->setScale(3);
    parent->setRotation(33);
    scene->addChild(parent);
    Sprite* eraser = squareEraser(255);
    parent->addChild(eraser);
    fillWithDirt(Color4B(10, 20, 30, 255));
    layer->drawNode(eraser);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool erased = x >= 4 && x < 12 && y >= 4 && y < 12;
            EXPECT_EQ(layerPixel(layer, x, y)[3], erased ? 0 : 255) << "pixel " << x << "," << y;
        }
}

TEST_F(RenderTextureTest, HiddenSpritesDrawNothing) {
    fillWithDirt(Color4B(10, 20, 30, 255));
    Sprite* eraser = squareEraser(255);
    eraser->setVisible(false);
    layer->drawNode(eraser);
    EXPECT_EQ(layer->countZeroBytes(), 0u);
}

TEST_F(RenderTextureTest, EraserPartlyOffTheLayerIsClipped) {
    fillWithDirt(Color4B(10, 20, 30, 255));
    Sprite* eraser = solidSprite(20, 20, Color4B(0, 0, 0, 255));
    eraser->setBlendFunc(BlendFunc::ERASE);
    eraser->setPosition(kW, kH);  // centred on the top-right corner: a 10 x 10 corner goes
    layer->drawNode(eraser);
    EXPECT_EQ(layer->countZeroBytes(), 10u * 10u * 4u);
}

TEST_F(RenderTextureTest, NormalAndAdditiveBlendsStorePremultipliedColour) {
    Sprite* red = solidSprite(kW, kH, Color4B(255, 0, 0, 128));
    red->setPosition(kW / 2.0f, kH / 2.0f);
    layer->drawNode(red);
    const uint8_t* p = layerPixel(layer, 1, 1);
    EXPECT_EQ(p[0], 128);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 128);

    Sprite* green = solidSprite(kW, kH, Color4B(0, 255, 0, 255));
    green->setPosition(kW / 2.0f, kH / 2.0f);
    green->setOpacity(64);
    green->setBlendFunc(BlendFunc::ADDITIVE);
    layer->drawNode(green);
    p = layerPixel(layer, 1, 1);
    EXPECT_EQ(p[0], 128);
    EXPECT_EQ(p[1], 64);
    EXPECT_EQ(p[3], 192);

    // Over an opaque pixel, half-transparent white tinted blue lands half way.
    layer->clear(0, 0, 0, 1);
    Sprite* white = solidSprite(kW, kH, Color4B(255, 255, 255, 255));
    white->setPosition(kW / 2.0f, kH / 2.0f);
    white->setColor(Color3B(0, 0, 255));
    white->setOpacity(128);
    layer->drawNode(white);
    p = layerPixel(layer, 1, 1);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 128);
    EXPECT_EQ(p[3], 255);
}

TEST_F(RenderTextureTest, ZeroCountMatchesAByteByByteCount) {
    struct Case { int w, h; float r, g, b, a; };
    const Case cases[] = {
        {64, 32, 0, 0, 0, 0},  // all zero
        {64, 32, 1, 0, 0, 1},  // green and blue zero
        {3, 3, 1, 1, 1, 1},    // no zero; 36 bytes, not a multiple of 8
        {5, 1, 0, 1, 0, 1},
        {1136, 640, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        RenderTexture* rt = RenderTexture::create(c.w, c.h);
        rt->clear(c.r, c.g, c.b, c.a);
        Image img = rt->newImage();
        ASSERT_EQ(img.pixels.size(), static_cast<size_t>(c.w) * c.h * 4);
        EXPECT_EQ(rt->countZeroBytes(), naiveZeroCount(img));
    }
    // A layer of scattered values, to catch neighbouring bytes leaking into one another.
    fillWithDirt(Color4B(0, 1, 128, 255));
    Sprite* stripes = Sprite::createWithTexture(
        makeTexture(kW, kH, [](int x, int y) { return Color4B(0, 0, 0, static_cast<uint8_t>((x * 37 + y * 11) % 256)); }));
    stripes->setPosition(kW / 2.0f, kH / 2.0f);
    stripes->setBlendFunc(BlendFunc::ERASE);
    layer->drawNode(stripes);
    EXPECT_EQ(layer->countZeroBytes(), naiveZeroCount(layer->newImage()));
}

TEST_F(RenderTextureTest, FullScreenLayerCountsAsAllZeroUntilDrawnInto) {
    RenderTexture* rt = RenderTexture::create(1136, 640);
    EXPECT_EQ(rt->countZeroBytes(), 2908160u);
    Sprite* dot = solidSprite(1, 1, Color4B(9, 9, 9, 255));
    dot->setPosition(0.5f, 0.5f);
    rt->drawNode(dot);
    EXPECT_EQ(rt->countZeroBytes(), 2908160u - 4u);
}

TEST_F(RenderTextureTest, RefusesABadSize) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_TRUE(Log::contains("render texture"));
}

TEST_F(RenderTextureTest, ShowsItselfCentredAndUploadsOnlyAfterAChange) {
    Director::getInstance().setRenderBackend(&backend);
    layer->setPosition(100, 50);
    scene->addChild(layer);
    DrawList list;
    Director::getInstance().buildDrawList(list);
    ASSERT_EQ(list.vertices.size(), 4u);
    // Anchor in the middle: the quad spans x 68..132, y 34..66 (window y 574..606).
    EXPECT_FLOAT_EQ(list.vertices[0].x, 68);
    EXPECT_FLOAT_EQ(list.vertices[0].y, 640 - 34);
    EXPECT_FLOAT_EQ(list.vertices[2].x, 132);
    EXPECT_FLOAT_EQ(list.vertices[2].y, 640 - 66);
    EXPECT_EQ(backend.creates, 1);

    Director::getInstance().buildDrawList(list);
    EXPECT_EQ(backend.updates, 0);

    Sprite* red = solidSprite(kW, kH, Color4B(255, 0, 0, 128));
    red->setPosition(kW / 2.0f, kH / 2.0f);
    layer->drawNode(red);
    Director::getInstance().buildDrawList(list);
    Director::getInstance().buildDrawList(list);
    EXPECT_EQ(backend.updates, 1);
    // The screen blend is straight alpha: the upload is un-premultiplied.
    const uint8_t* p = backend.lastUpload.at(0, 0);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[3], 128);
    Director::getInstance().setRenderBackend(nullptr);
}

// A screenshot backend taken away before the scene ends (the headless runner's end): the
// layer's picture, which no cache holds, lets go of its copy while the backend is still there,
// so its own end later asks nothing of a backend that has gone.
TEST_F(RenderTextureTest, ItsPictureLetsGoOfABackendTakenAway) {
    CountingBackend screenshots;
    Director::getInstance().setRenderBackend(&screenshots);
    scene->addChild(layer);
    DrawList list;
    Director::getInstance().buildDrawList(list);
    ASSERT_EQ(screenshots.creates, 1);
    Director::getInstance().setRenderBackend(nullptr);
    EXPECT_EQ(screenshots.destroys, 1);
    layer->removeFromParent();
    EXPECT_EQ(screenshots.destroys, 1) << "nothing more once it was let go";
}

// An upright eraser is erased by runs (wholly erased spans cleared at once): the bytes are the
// very ones the general per-pixel loop gives, at fractional places and scales, faded, flipped,
// reaching past the layer's edges, with a picture of opaque, half and clear texels.
TEST_F(RenderTextureTest, UprightEraserByRunsGivesTheGeneralLoopsBytes) {
    Texture* picture = makeTexture(12, 9, [](int x, int y) {
        return Color4B(255, 255, 255, static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : (x * y) % 4 == 1 ? 90 : 255));
    });
    struct Case {
        const char* what;
        Vec2 at;
        float sx, sy;
        uint8_t opacity;
        bool flipped;
    };
    const Case cases[] = {
        {"at its own size", {20, 12}, 1, 1, 255, false},
        {"stretched up, at a fraction", {30.4f, 15.7f}, 1, 2.3f, 255, false},
        {"shrunk, faded", {10.25f, 8.5f}, 0.7f, 0.6f, 140, false},
        {"flipped, past the edges", {60.5f, 30.1f}, 3.1f, 2.2f, 255, true},
        {"mirrored by its scale", {33, 16}, -1.5f, 1.25f, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image by[2], dirt;
        for (int runs = 0; runs < 2; ++runs) {
            fillWithDirt(Color4B(200, 150, 90, 230));
            dirt = layer->newImage();
            Sprite* e = Sprite::createWithTexture(picture);
            e->setPosition(c.at);
            e->setScale(c.sx, c.sy);
            e->setOpacity(c.opacity);
            e->setFlippedY(c.flipped);
            e->setBlendFunc(BlendFunc::ERASE);
            RenderTexture::setEraseByRuns(runs == 1);
            layer->drawNode(e);
            by[runs] = layer->newImage();
        }
        RenderTexture::setEraseByRuns(true);
        EXPECT_TRUE(by[0].pixels == by[1].pixels);
        EXPECT_FALSE(by[1].pixels == dirt.pixels);  // something was erased
    }
}
