// Shared texture pages: small pictures are drawn from pages yet keep their names, sizes and
// look; room given back is used again; big or edited pictures keep textures of their own.
// (Drawn here on SDL's software renderer, which copies a page's part texel for texel as it
// would the picture's own texture.)
#include "EngineFixture.h"
#include "engine/backend/Backend.h"
#include "engine/core/Files.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/AtlasPage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

class AtlasTest : public RenderedEngineTest {
protected:
    void SetUp() override {
        RenderedEngineTest::SetUp();
        setAssetRoot(TRB_ASSET_DIR);
    }
    // Sprites of real pictures, scaled, turned and flipped as the cockpit draws them.
    Image drawPictures() {
        struct Placed {
            const char* file;
            Vec2 at;
            float scale, rotation;
            bool flip;
        };
        const Placed placed[] = {
            {"kokpit_base.png", {568, 320}, 0.9f, 0, false}, {"kierownica.png", {400, 300}, 0.9f, 0, false},
            {"kierownica.png", {700, 300}, 0.9f, 17, false}, {"drzwi.png", {1000, 280}, 0.9f, 0, true},
            {"btn_home.png", {40, 600}, 1, 0, false},         {"drazek_kierunek.png", {330, 260}, 0.99f, -30, false},
        };
        for (const Placed& p : placed) {
            Sprite* s = Sprite::create(p.file);
            s->setPosition(p.at);
            s->setScale(p.scale);
            s->setRotation(p.rotation);
            s->setFlippedX(p.flip);
            scene->addChild(s);
        }
        Director::getInstance().drawScene();
        Image out;
        EXPECT_TRUE(renderer->readPixels(out));
        return out;
    }
};

TEST_F(AtlasTest, SoftwareRendererAsksForPages) { EXPECT_TRUE(renderer->prefersSharedPages()); }

// One picture at a time, drawn from its own texture and from a page, over a patterned
// background so blending shows: the same pixels wherever and however it is drawn.
TEST_F(AtlasTest, PictureOnAPageDrawsAsFromItsOwnTexture) {
    struct Case {
        const char* what;
        const char* file;
        Vec2 at;
        float scale, rotation;
        bool flipX, flipY;
        uint8_t opacity;
    };
    const Case cases[] = {
        {"unscaled, on whole pixels", "kierownica.png", {400, 300}, 1, 0, false, false, 255},
        {"unscaled, half-pixel position", "kierownica.png", {400.5f, 300.5f}, 1, 0, false, false, 255},
        {"scaled", "kierownica.png", {400.3f, 300.7f}, 0.9f, 0, false, false, 255},
        {"scaled up", "btn_home.png", {600, 200}, 2.3f, 0, false, false, 255},
        {"faded", "drzwi.png", {600, 300}, 0.9f, 0, false, false, 140},
        {"crossing the left edge, unscaled", "drzwi.png", {30.5f, 300}, 1, 0, false, false, 255},
        {"crossing the left edge, scaled", "drzwi.png", {-46.02f + 172.8f, 478.35f}, 0.9f, 0, false, false, 255},
        {"crossing the right and bottom edges, scaled", "drzwi.png", {1100.4f, 600.2f}, 0.9f, 0, false, false, 255},
        {"crossing the top edge, scaled up", "drazek_kierunek.png", {300, 10}, 1.7f, 0, false, false, 255},
        {"flipped, unscaled", "drzwi.png", {500, 300}, 1, 0, true, false, 255},
        {"flipped, scaled, crossing the edge", "drzwi.png", {1005.76f, 478.4f}, 0.972f, 0, true, false, 255},
        {"flipped both ways", "drazek_kierunek.png", {300, 300}, 0.9f, 0, true, true, 255},
        {"turned", "drazek_kierunek.png", {330, 260}, 0.99f, -30, false, false, 255},
        {"turned, crossing the edge", "kierownica.png", {20, 630}, 0.9f, 17, false, false, 255},
    };
    auto& cache = Director::getInstance().getTextureCache();
    Image backdrop = solidImage(1136, 640, Color4B(0, 0, 0, 255));
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x) {
            uint8_t* p = backdrop.at(x, y);
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>((x ^ y) * 5);
            p[3] = 255;
        }
    Texture* back = Texture::createWithImage(std::move(backdrop), "backdrop");
    back->retain();  // kept while the pictures come and go
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto draw = [&](bool packed) {
            scene->removeAllChildren();
            AutoreleasePool::drain();
            cache.removeUnusedTextures();  // the picture is loaded afresh, packed or not
            cache.setPacking(packed);
            Sprite* b = Sprite::createWithTexture(back);
            b->setPosition({568, 320});
            scene->addChild(b);
            Sprite* s = Sprite::create(c.file);
            s->setPosition(c.at);
            s->setScale(c.scale);
            s->setRotation(c.rotation);
            s->setFlippedX(c.flipX);
            s->setFlippedY(c.flipY);
            s->setOpacity(c.opacity);
            scene->addChild(s);
            EXPECT_EQ(s->getTexture()->getPage() != nullptr, packed);
            Director::getInstance().drawScene();
            Image out;
            EXPECT_TRUE(renderer->readPixels(out));
            return out;
        };
        const Image alone = draw(false), packed = draw(true);
        EXPECT_TRUE(packed.pixels == alone.pixels);
    }
    scene->removeAllChildren();
    back->release();
}

// A picture shown in part by a progress timer (a bar, a sweep) is drawn from its page where it
// is on one: the same pixels as from its own texture.
TEST_F(AtlasTest, ProgressTimerOnAPageDrawsAsFromItsOwnTexture) {
    auto& cache = Director::getInstance().getTextureCache();
    for (ProgressTimer::Type type : {ProgressTimer::Type::Bar, ProgressTimer::Type::Radial}) {
        auto draw = [&](bool packed) {
            scene->removeAllChildren();
            AutoreleasePool::drain();
            cache.removeUnusedTextures();
            cache.setPacking(packed);
            ProgressTimer* timer = ProgressTimer::create(Sprite::create("kierownica.png"));
            timer->setType(type);
            timer->setMidpoint({0.5f, 0});
            timer->setBarChangeRate({0, 1});
            timer->setPercentage(60);
            timer->setPosition({400, 300});
            scene->addChild(timer);
            Director::getInstance().drawScene();
            Image out;
            EXPECT_TRUE(renderer->readPixels(out));
            return out;
        };
        const Image alone = draw(false), packed = draw(true);
        EXPECT_EQ(cache.pageCount(), 1u);
        EXPECT_TRUE(packed.pixels == alone.pixels);
    }
}

TEST_F(AtlasTest, PackedPicturesKeepTheirNamesSizesAndPixels) {
    auto& cache = Director::getInstance().getTextureCache();
    cache.setPacking(false);
    const Image alone = drawPictures();
    EXPECT_EQ(cache.pageCount(), 0u);
    scene->removeAllChildren();
    AutoreleasePool::drain();
    cache.removeUnusedTextures();
    ASSERT_EQ(cache.size(), 0u);

    cache.setPacking(true);
    const Image packed = drawPictures();
    EXPECT_EQ(cache.pageCount(), 1u);
    EXPECT_TRUE(packed.pixels == alone.pixels);
    for (Node* n : scene->getChildren()) {
        auto* s = static_cast<Sprite*>(n);
        SCOPED_TRACE(s->getImageName());
        EXPECT_EQ(s->getTexture()->getName(), s->getImageName());
        Image file;
        ASSERT_TRUE(loadImageFile(assetPath(s->getImageName()), file));
        EXPECT_EQ(s->getContentSize(), Size(static_cast<float>(file.width), static_cast<float>(file.height)));
        // Pictures over the packing limit keep a texture of their own.
        EXPECT_EQ(s->getTexture()->getPage() != nullptr, file.width <= TextureCache::kMaxPacked &&
                                                             file.height <= TextureCache::kMaxPacked);
    }
    // Packed afresh (as when a scene starts), the frame is still the same.
    cache.repack();
    Director::getInstance().drawScene();
    Image again;
    ASSERT_TRUE(renderer->readPixels(again));
    EXPECT_TRUE(again.pixels == alone.pixels);
}

TEST_F(AtlasTest, RoomGivenBackIsUsedAgainAndFullPagesRefuse) {
    AtlasPage* page = AtlasPage::create();
    Texture* a = Texture::createWithImage(solidImage(300, 200, Color4B(1, 2, 3, 255)), "a");
    Texture* b = Texture::createWithImage(solidImage(300, 200, Color4B(1, 2, 3, 255)), "b");
    int ax = 0, ay = 0, bx = 0, by = 0;
    ASSERT_TRUE(page->place(a, 300, 200, ax, ay));
    page->remove(a);
    ASSERT_TRUE(page->place(b, 290, 190, bx, by));
    EXPECT_EQ(bx, ax);
    EXPECT_EQ(by, ay);
    // A picture wider than the page with its border never fits.
    int x = 0, y = 0;
    EXPECT_FALSE(page->place(a, AtlasPage::kSize, 10, x, y));
    // Filling the page row by row ends in a refusal, not an overlap.
    int placed = 0;
    while (page->place(a, 500, 500, x, y) && placed < 100) ++placed;
    EXPECT_LT(placed, 100);
    EXPECT_LE(x + 500, AtlasPage::kSize);
    EXPECT_LE(y + 500, AtlasPage::kSize);
}

TEST_F(AtlasTest, PictureEditedInPlaceLeavesItsPage) {
    auto& cache = Director::getInstance().getTextureCache();
    cache.setPacking(true);
    Texture* t = cache.addImage("btn_home.png");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->getPage(), nullptr);
    t->editImage().pixels[3] = 0;
    EXPECT_EQ(t->getPage(), nullptr);
    EXPECT_NE(t->handle(*renderer), 0u);
}

// A page's device copy is only as large as what is placed on it (powers of two), and grows,
// taking every picture along, when one is placed beyond it.
TEST_F(AtlasTest, PageIsAsLargeAsItsPictures) {
    auto& cache = Director::getInstance().getTextureCache();
    cache.setPacking(true);
    Texture* small = cache.addImage("btn_home.png");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(small->getPage(), nullptr);
    AtlasPage* page = small->getPage();
    const int w = page->width(), h = page->height();
    EXPECT_LT(w * h, AtlasPage::kSize * AtlasPage::kSize / 4);
    EXPECT_GE(w, small->getPixelsWide() + 2 * AtlasPage::kBorder);
    EXPECT_GE(h, small->getPixelsHigh() + 2 * AtlasPage::kBorder);
    const Image before = drawPictures();
    Texture* other = Texture::createWithImage(Image{400, 400, std::vector<uint8_t>(400 * 400 * 4, 200)}, "grey");
    int x = 0, y = 0;
    ASSERT_TRUE(page->place(other, 400, 400, x, y));
    other->packInto(page, x, y);
    EXPECT_GT(page->width() * page->height(), w * h);
    // The pictures drawn before look the same from the larger copy.
    Director::getInstance().drawScene();
    Image after;
    ASSERT_TRUE(renderer->readPixels(after));
    EXPECT_EQ(after.pixels, before.pixels);
    other->unpack();
}

// A picture read from a file lets its pixels go once they are on a page placed for good, and
// reads them again, the same, when a caller in memory asks for them; a picture made in memory
// keeps its own.
TEST_F(AtlasTest, PixelsGoOnceOnTheDeviceAndComeBackWhenAskedFor) {
    auto& cache = Director::getInstance().getTextureCache();
    cache.setPacking(true);
    Texture* t = cache.addImage("btn_home.png");
    ASSERT_NE(t, nullptr);
    Image file;
    ASSERT_TRUE(loadImageFile(assetPath("btn_home.png"), file));
    cache.repack({t});
    ASSERT_NE(t->getPage(), nullptr);
    ASSERT_NE(t->handle(*renderer), 0u);
    EXPECT_FALSE(t->pixelsInMemory());
    EXPECT_EQ(t->getPixelsWide(), file.width);
    EXPECT_EQ(t->getPixelsHigh(), file.height);
    EXPECT_EQ(t->getImage().pixels, file.pixels);
    EXPECT_TRUE(t->pixelsInMemory());
    // Read for a caller in memory, they stay.
    cache.repack({t});
    ASSERT_NE(t->handle(*renderer), 0u);
    EXPECT_TRUE(t->pixelsInMemory());

    Texture* made = Texture::createWithImage(Image{8, 8, std::vector<uint8_t>(8 * 8 * 4, 90)}, "made");
    ASSERT_NE(made->handle(*renderer), 0u);
    EXPECT_TRUE(made->pixelsInMemory());
}

}  // namespace
