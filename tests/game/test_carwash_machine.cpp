// The car wash's brush machine and dirt through real touches on the virtual clock: the two
// runs' timelines and locks, foam and its reuse past 120 puffs, erasing with and without foam,
// and the cleanliness threshold on a small fixture layer.
#include <algorithm>
#include <functional>

#include "CarWashHarness.h"
#include "engine/render/Texture.h"

using namespace engine;

class CarWashMachineTest : public CarWashHarness {
protected:
    void SetUp() override {
        CarWashHarness::SetUp();
        startWithCarIn();
    }
    // Engine time of the nth play of a sound (0-based), or -1.
    double playedAt(const std::string& file, size_t nth = 0) const {
        auto lines = events("effect.play", "\"" + file + "\"");
        return nth < lines.size() ? timeOf(lines[nth]) : -1;
    }
};

TEST_F(CarWashMachineTest, TheSoapingRunFoamsTheCarLeftToRightInSixSecondsAndLocksTheOtherButton) {
    CarWashScene* s = scene_;
    const int bottomBefore = gone(s->bottomDirtLayer), wholeBefore = gone(s->wholeDirtLayer);
    const double t0 = now();
    tapSoap();
    EXPECT_EQ(s->soapButton->getTag(), 2);
    EXPECT_EQ(s->soapButton->getImageName(), "garaz2_button1_on.png");
    EXPECT_NEAR(playedAt("garage2_washer_in.mp3") - t0, 0, 0.05);
    play(0.9);
    EXPECT_EQ(s->bubbleCount, 0) << "no foam while the machine comes down";
    EXPECT_NEAR(s->washer->getPositionX(), s->washerLeftPoint.x, 0.01);
    tapWasher();
    EXPECT_EQ(s->washerButton->getTag(), 1) << "the other button is locked during a run";
    EXPECT_EQ(played("garage2_washer.mp3"), 0u);
    tapSoap();
    EXPECT_EQ(played("garage2_washer_in.mp3"), 1u) << "a second tap on the running button does nothing";
    play(1.1);
    EXPECT_NEAR(playedAt("garage2_washer_soaping.mp3") - t0, 1, 0.05);
    EXPECT_GT(s->bubbleCount, 0);
    EXPECT_GT(s->washer->getPositionX(), s->washerLeftPoint.x) << "it sweeps to the right";
    play(3.1);
    EXPECT_NEAR(playedAt("garage2_washer_out.mp3") - t0, 5, 0.05);
    EXPECT_NEAR(s->washer->getPositionX(), s->washerRightPoint.x, 0.01);
    const int foam = s->bubbleCount;
    EXPECT_GT(foam, 40);
    EXPECT_LE(foam, 81) << "one puff every 0.05 s at most";
    play(1.1);
    EXPECT_EQ(s->soapButton->getTag(), 1);
    EXPECT_EQ(s->soapButton->getImageName(), "garaz2_button1_off.png");
    EXPECT_GT(s->washer->getPositionY(), s->washerRightPoint.y + 799) << "parked above the screen";
    EXPECT_EQ(s->bubbleCount, foam) << "no foam after the sweep";
    EXPECT_EQ(gone(s->bottomDirtLayer), bottomBefore) << "soaping erases nothing";
    EXPECT_EQ(gone(s->wholeDirtLayer), wholeBefore);
    EXPECT_EQ(played("garage2_sponge_bubble.mp3"), 0u) << "the machine's foam is silent";
    EXPECT_EQ(played("garage2_blink.mp3"), 0u) << "no clean check after soaping";
    tapWasher();
    EXPECT_EQ(s->washerButton->getTag(), 2) << "idle again, the other button works";
}

TEST_F(CarWashMachineTest, AWashingRunWithoutFoamClearsOnlyTheWholeDirtAndNeverFindsTheCarClean) {
    CarWashScene* s = scene_;
    const int bottomBefore = gone(s->bottomDirtLayer);
    ASSERT_LT(gone(s->wholeDirtLayer), 98);
    const double t0 = now();
    tapWasher();
    EXPECT_EQ(s->washerButton->getImageName(), "garaz2_button2_on.png");
    tapSoap();
    EXPECT_EQ(s->soapButton->getTag(), 1) << "the soap button is locked during the wash";
    play(3);
    EXPECT_LT(s->washer->getPositionX(), s->washerRightPoint.x) << "it sweeps to the left";
    play(3.2);
    EXPECT_NEAR(playedAt("garage2_washer_in.mp3") - t0, 0, 0.05);
    EXPECT_NEAR(playedAt("garage2_washer.mp3") - t0, 1, 0.05);
    EXPECT_NEAR(playedAt("garage2_washer_out.mp3") - t0, 5, 0.05);
    EXPECT_EQ(s->washerButton->getTag(), 1);
    EXPECT_EQ(s->washerButton->getImageName(), "garaz2_button2_off.png");
    EXPECT_GE(gone(s->wholeDirtLayer), 98) << "the brush takes the dust off the whole car";
    EXPECT_EQ(gone(s->bottomDirtLayer), bottomBefore) << "without foam the mud stays";
    EXPECT_EQ(played("garage2_blink.mp3"), 0u);
    washRun();
    EXPECT_EQ(played("garage2_blink.mp3"), 0u) << "however often it is washed";
}

TEST_F(CarWashMachineTest, SoapThenWashMakesTheCarSparkleAndClearsTheFoam) {
    CarWashScene* s = scene_;
    soapRun();
    const int foam = s->bubbleCount;
    ASSERT_GT(foam, 0);
    tapWasher();
    play(3);
    size_t popped = 0;
    for (Sprite* puff : s->bubbles) popped += puff->getTag() == 1;
    EXPECT_GT(popped, 0u) << "the brush pops the puffs it passes";
    EXPECT_EQ(s->bubbleCount, foam) << "popping does not uncount the foam";
    play(3.2);
    EXPECT_GE(gone(s->bottomDirtLayer), 98);
    EXPECT_EQ(played("garage2_blink.mp3"), 1u);
    EXPECT_EQ(s->bubbleCount, 0);
    EXPECT_TRUE(s->bubbles.empty());
    EXPECT_FALSE(s->oilSpilled);
}

TEST_F(CarWashMachineTest, PastOneHundredTwentyPuffsTheFoamMovesTheOldPuffsWithTheirSound) {
    CarWashScene* s = scene_;
    soapRun();
    soapRun();
    ASSERT_GT(s->bubbleCount, 120);
    EXPECT_EQ(s->bubbles.size(), 120u) << "no new sprite past 120";
    const size_t reused = played("bubbleSound1.mp3") + played("bubbleSound2.mp3");
    EXPECT_EQ(reused, static_cast<size_t>(s->bubbleCount - 120));
    size_t puffs = 0;
    for (Node* n : s->getChildren()) puffs += n->getImageName().find("mycie_piana") != std::string::npos;
    EXPECT_EQ(puffs, 120u);
}

// The clean rule on the real car's dirt: what is left of each layer is kept (everything else
// erased) and the count that ends a washing run or a wiper's release runs. Clean means at
// least 98 % of the dirt the car came in with gone, and no patch left bigger than 4 x 4 px.
TEST_F(CarWashMachineTest, TheCarIsCleanOnlyWhenItsOwnDirtIsGoneWithNoPatchBiggerThanFourPixels) {
    CarWashScene* s = scene_;
    const Image& dust = s->wholeDirtLayer->getImage();
    const int w = dust.width, h = dust.height;
    // The windows' band (the third hit piece) in the layer's rows, top-down.
    const Rect band = s->carHitAreas[2]->getBoundingBox();
    const int bx0 = static_cast<int>(band.getMinX() - GameLayerPositionX), bx1 = static_cast<int>(band.getMaxX() - GameLayerPositionX);
    const int by0 = h - static_cast<int>(band.getMaxY() - GameLayerPositionY), by1 = h - static_cast<int>(band.getMinY() - GameLayerPositionY);
    auto inWindows = [&](int x, int y) { return x >= bx0 && x < bx1 && y >= by0 && y < by1; };
    // Specks of k x k px on a grid of `step` px over the whole picture.
    auto specks = [](int k, int step) { return [k, step](int x, int y) { return x % step < k && y % step < k; }; };
    struct Case {
        const char* left;
        std::function<bool(int, int)> keepDust, keepMud;
        bool clean;
    };
    auto none = [](int, int) { return false; };
    const Case cases[] = {
        {"nothing", none, none, true},
        {"the dust on the windows", inWindows, none, false},
        {"mud specks of 4 x 4 px every 60 px", none, specks(4, 60), true},
        {"dust specks of 3 x 3 px every 40 px", specks(3, 40), none, true},
        {"one patch of 5 x 5 px", [](int x, int y) { return x >= 500 && x < 505 && y >= 300 && y < 305; }, none, false},
        {"a thin stripe across the windows", [&](int x, int y) { return inWindows(x, y) && y == (by0 + by1) / 2; }, none, false},
        {"specks of 2 x 2 px every 8 px (over 2 % of the dirt)", specks(2, 8), specks(2, 8), false},
    };
    // Keeps the layer's pixels where keep says so (its dirt count from the arrival stays).
    auto leave = [&](RenderTexture* layer, const std::function<bool(int, int)>& keep, const Image& original) {
        Image kept = original;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!keep(x, y)) std::fill_n(kept.at(x, y), 4, 0);
        Sprite* picture = Sprite::createWithTexture(Texture::createWithImage(std::move(kept), "<left>"));
        picture->setPosition(w / 2.0f, h / 2.0f);
        CarWashScene::fillLayer(layer, picture);
    };
    const Image dustAtStart = s->wholeDirtLayer->newImage(), mudAtStart = s->bottomDirtLayer->newImage();
    for (const Case& c : cases) {
        leave(s->wholeDirtLayer, c.keepDust, dustAtStart);
        leave(s->bottomDirtLayer, c.keepMud, mudAtStart);
        const size_t blinks = played("garage2_blink.mp3");
        s->countPercentageTransparent();
        EXPECT_EQ(played("garage2_blink.mp3") - blinks, c.clean ? 1u : 0u) << c.left << ": " << 100 * s->dirtLeft() << " % left";
        EXPECT_EQ(s->isCarClean(), c.clean) << c.left;
    }
}

// The oil layer: made on demand over the car, cleared by the washing run with or without
// foam, and made afresh in place of an old one once the oil has been washed off.
TEST_F(CarWashMachineTest, TheOilLayerComesOffInTheWashAndAFreshOneReplacesTheOld) {
    CarWashScene* s = scene_;
    s->createScratchLayerOil();
    RenderTexture* first = s->oilDirtLayer;
    ASSERT_NE(first, nullptr);
    EXPECT_LT(gone(first), 98) << "the oil lies on the car";
    s->oilSpilled = true;
    s->createScratchLayerOil();
    EXPECT_EQ(s->oilDirtLayer, first) << "while oil lies on the car, no second layer";
    washRun();
    EXPECT_GE(gone(s->oilDirtLayer), 98) << "the brush takes the oil off without foam";
    EXPECT_FALSE(s->oilSpilled) << "the washing run ends with the oil gone";
    size_t layers = 0;
    for (Node* n : s->getChildren()) layers += dynamic_cast<RenderTexture*>(n) != nullptr;
    s->createScratchLayerOil();
    size_t after = 0;
    for (Node* n : s->getChildren()) after += dynamic_cast<RenderTexture*>(n) != nullptr;
    EXPECT_EQ(after, layers) << "the old oil layer leaves the screen";
    EXPECT_LT(gone(s->oilDirtLayer), 98);
}

// On wide and tall screens the car layer and the dirt layers sit off the view's corner; the
// washing run must still take the dirt off right under the brush, and finish the job.
TEST_F(CarWashMachineTest, OnWideAndTallScreensTheDirtComesOffUnderTheBrush) {
    for (const Vec2 window : {Vec2(2400, 1080), Vec2(1024, 768)}) {
        GameHarness::TearDown();
        CarWashHarness::SetUp();
        adapt(window.x, window.y);
        CarWashScene* s = startWash();
        play(kArrival);
        tapWasher();
        play(3);
        // The layer pixel under the brush's centre, at the height of the car's doors.
        const Image& dust = s->wholeDirtLayer->getImage();
        const Vec2 brush = s->washer->getPosition();
        const Vec2 layerPoint(brush.x - GameLayerPositionX, 300);
        const int col = static_cast<int>(layerPoint.x), row = dust.height - 1 - static_cast<int>(layerPoint.y);
        ASSERT_TRUE(col > 0 && col < dust.width) << window.x;
        EXPECT_EQ(dust.at(col, row)[3], 0) << "erased under the brush at " << window.x << " x " << window.y;
        EXPECT_GT(dust.at(col - 150, row)[3], 0) << "still dusty ahead of the brush";
        play(3.2);
        EXPECT_GE(gone(s->wholeDirtLayer), 98) << window.x << " x " << window.y;
    }
}
