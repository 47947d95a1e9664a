// The drive scene's structure: its node tree and z bands, the cockpit's sprites in their
// drawing order, the two cockpit pictures whatever the random draws, and entering and
// leaving (music paused and resumed, every effect stopped, nothing of the drive left
// playing afterwards).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/TestDriveScene.h"
#include "scenes/front/MainScene.h"

using namespace engine;

namespace {

// Each test builds a fresh drive scene and reads its parts (sky, motion, cockpit, weather and so
// on) directly, so moving a node to another part or renaming a field means changing these tests
// too.
class DriveCockpitTest : public GameHarness {
protected:
    // The pointer is borrowed: the tests never delete it, and they stop using it once the scene
    // has been left or the director restarted.
    TestDriveScene* enter() {
        return startScene<TestDriveScene>();
    }
    // Gives v.size() when n is not in v, because find then returns the end. In a list of three a
    // missing node gives 3, so a caller has to compare the result with the size before trusting it
    // as an index.
    static size_t indexOf(const std::vector<Node*>& v, const Node* n) {
        return static_cast<size_t>(std::find(v.begin(), v.end(), n) - v.begin());
    }
};

TEST_F(DriveCockpitTest, SceneLayerHoldsTheWorldBelowTheHomeButton) {
    TestDriveScene* d = enter();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(currentSceneName(), "TestDriveScene");
    // The count is exact: a node added straight to the scene fails here, while one added to
    // gameLayer does not.
    ASSERT_EQ(d->getChildrenCount(), 2u);
    EXPECT_EQ(d->gameLayer->getParent(), d);
    EXPECT_EQ(d->gameLayer->getLocalZOrder(), 0);
    EXPECT_EQ(d->gameLayer->getPosition(), Vec2(GameLayerPositionX, GameLayerPositionY));
    EXPECT_EQ(d->homeButton->getParent(), d);
    EXPECT_EQ(d->homeButton->getLocalZOrder(), 10);
    EXPECT_EQ(d->homeButton->getImageName(), "btn_home.png");
    // Near the left edge, and whole inside it.
    EXPECT_NEAR(d->homeButton->getPositionX(), LongdeviceScaleXDiff + 37, 8);
    // The tolerance of 8 above would also accept a button slightly cut off by the edge, so the
    // left side of its box is checked separately.
    EXPECT_GE(d->homeButton->getBoundingBox().getMinX(), 0);
    EXPECT_FLOAT_EQ(d->homeButton->getPositionY(), 600);

    // The fixed background in its order, the cockpit last in the band at 800.
    const std::vector<Node*>& kids = d->gameLayer->getChildren();
    // The list gives the relative order, not the full child list. Other children may stand between
    // two neighbours here without failing the test.
    const std::vector<Node*> order = {d->sky.gradient(), d->sky.sunSprite(), d->sky.moonSprite(), d->motion.rightGrassSprite(),
                                      d->motion.leftGrassSprite(), d->motion.roadSprite(), d->motion.roadBottomSprite(), d->sky.nightShade(),
                                      d->cockpit.headlightGlow, d->cockpit.cockpitBase};
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(order[i], nullptr) << i;
        // This has to come before the order comparison: a missing node would get the index
        // kids.size(), which is larger than any real one, and would pass as coming after its
        // predecessor.
        ASSERT_LT(indexOf(kids, order[i]), kids.size()) << i;
        if (i > 0) {
            EXPECT_LT(indexOf(kids, order[i - 1]), indexOf(kids, order[i])) << i;
        }
        // The nodes before the cockpit share z 0, so z does not separate them and their place
        // among the children decides which covers which. The cockpit alone is lifted to 800.
        EXPECT_EQ(order[i]->getLocalZOrder(), order[i] == d->cockpit.cockpitBase ? 800 : 0) << i;
    }
    // The storm's shade lies over the landscape's band and the curtains, under the cockpit; its
    // flash lies in it, under the bolts.
    EXPECT_GT(d->weather.stormShadeLayer->getLocalZOrder(), 791);
    // Together with the check before it and the cockpit's 800, this leaves z 792 to 799 for the
    // shade.
    EXPECT_LT(d->weather.stormShadeLayer->getLocalZOrder(), d->cockpit.cockpitBase->getLocalZOrder());
    EXPECT_EQ(d->weather.flashLayer->getParent(), d->weather.stormShadeLayer);
    // This z counts inside stormShadeLayer, so it orders the flash against its siblings there and
    // says nothing about the bands of gameLayer.
    EXPECT_LT(d->weather.flashLayer->getLocalZOrder(), 2);
    // With z 0 and first place among the children, the gradient is drawn before its siblings at
    // the same z and so lies behind them.
    EXPECT_EQ(d->sky.gradient(), kids.front());
    EXPECT_EQ(d->motion.firstRoadStrip()->getParent(), d->motion.roadSprite());
    EXPECT_EQ(d->motion.firstRoadStrip()->getLocalZOrder(), 10);
    EXPECT_FALSE(d->cockpit.headlightGlow->isVisible());
    EXPECT_EQ(d->cockpit.headlightGlow->getPosition(), Vec2(568, 224));
    EXPECT_EQ(d->cockpit.cockpitBase->getPosition(), Vec2(568, 320));
    EXPECT_FLOAT_EQ(d->cockpit.cockpitBase->getScale(), 0.9f);

    // On screen: the world, then the cockpit, then the home button on top of everything.
    const auto drawn = Director::getInstance().nodesInDrawOrder(true);
    // Position of a node in the drawn list, where a larger number means drawn later and so on top.
    // A node that is not in the list gets drawn.size().
    auto at = [&](const Node* n) {
        return std::find_if(drawn.begin(), drawn.end(), [&](auto& p) { return p.first == n; }) - drawn.begin();
    };
    EXPECT_LT(at(d->motion.roadSprite()), at(d->cockpit.cockpitBase));
    EXPECT_LT(at(d->sky.nightShade()), at(d->cockpit.windscreen));
    EXPECT_LT(at(d->cockpit.seats), at(d->homeButton));
    // The last valid index is size - 1, so this proves two things at once: the button is drawn,
    // and nothing comes after it. A button missing from the list would give size and fail.
    EXPECT_EQ(at(d->homeButton), static_cast<long>(drawn.size()) - 1);
}

// Each cockpit sprite: image, parent, position as a fraction of the parent's size, anchor,
// scale, flip, z and visibility at start. The rows are in the order the sprites are added.
TEST_F(DriveCockpitTest, CockpitSpritesSitWhereTheLayoutPutsThem) {
    TestDriveScene* d = enter();
    ASSERT_NE(d, nullptr);
    // fx and fy are fractions of the parent's content size, ax and ay the anchor point, sx and sy
    // the two scales. The initialisers below are positional, so a field added or moved here shifts
    // the values of each row.
    struct Row {
        Sprite* sprite;
        const char* image;
        Node* parent;
        float fx, fy, ax, ay, sx, sy;
        bool flip;
        int z;
        bool visible;
    };
    Sprite* base = d->cockpit.cockpitBase;
    // The first cockpit picture and the two side bands have no fields: the base's first three
    // children.
    ASSERT_GE(base->getChildren().size(), 3u);
    // The cast gives null for a child that is not a Sprite, and the null check in the loop below
    // then reports it. The index itself is unchecked, which is why the size is asserted first.
    auto child = [&](size_t i) { return dynamic_cast<Sprite*>(base->getChildren()[i]); };
    // A row with another sprite as parent is measured in that sprite's size: leftMirror sits at
    // 0.79 of the door's width. Fractions may pass 1, as with leftWindowGlass at 1.136 of the
    // door's height, which puts its centre above the door's top. The washer jets start both hidden
    // and flat, with a vertical scale of 0. A new row whose parent is base must go at the place
    // where its sprite is added.
    const Row rows[] = {
        {child(0), "kokpit-01-01.png", base, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {child(1), "black_bg.png", base, 0.999f, 0.0f, 0, 0, 1, 1, true, 5, true},
        {child(2), "black_bg.png", base, 0.0f, 0.0f, 1, 0, 1, 1, false, 5, true},
        {d->cockpit.windscreen, "szyba_prz.png", base, 0.4984375f, 0.7f, 0.5f, 0.5f, 1.1f, 1.1f, false, -1, true},
        {d->cockpit.birdDropping, "kupa.png", d->cockpit.windscreen, 0.714213f, 0.424885f, 0.5f, 0.5f, 1.1f, 1.1f, false, -1, false},
        {d->cockpit.leftWasherJet, "spryskiwacz.png", d->cockpit.windscreen, 0.46f, 0.116656f, 1, 0, 1, 0, false, -1, false},
        {d->cockpit.rightWasherJet, "spryskiwacz.png", d->cockpit.windscreen, 0.49f, 0.116656f, 0, 0, 1, 0, true, -1, false},
        {d->cockpit.leftIndicatorGlow, "szyba_glow.png", base, 0.11f, 0.7f, 0.5f, 0.5f, 1, 1, true, -1, false},
        {d->cockpit.leftDoor, "drzwi.png", base, 0.222f, 0.42f, 0.85f, 0.723881f, 1, 1, false, 0, true},
        {d->cockpit.leftMirror, "lusterko0.png", d->cockpit.leftDoor, 0.79f, 0.92f, 1, 0.2f, 1, 1, true, -1, true},
        {d->cockpit.leftWindowButton, "przycisk_do_szyb1.png", d->cockpit.leftDoor, 0.64f, 0.52f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.leftWindowGlass, "szyba_lewa.png", d->cockpit.leftDoor, 0.428f, 1.136f, 0.5f, 0.5f, 1, 1, false, -1, true},
        {d->cockpit.leftDoorHandle, "klamka_zamknieta.png", d->cockpit.leftDoor, 0.75f, 0.77f, 1, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.leftDoorLock, "zamykanie_drzwi.png", d->cockpit.leftDoor, 0.504835f, 0.685083f, 0.5f, 0.5f, 1, 1, false, 0, false},
        {d->cockpit.rightIndicatorGlow, "szyba_glow.png", base, 0.89f, 0.7f, 0.5f, 0.5f, 1, 1, false, -1, false},
        {d->cockpit.rightDoor, "drzwi.png", base, 0.88f, 0.28f, 0.5f, 0.5f, 1.08f, 1, true, 0, true},
        {d->cockpit.rightMirror, "lusterko0.png", d->cockpit.rightDoor, 0.21f, 0.92f, 0, 0.2f, 1, 1, false, -1, true},
        {d->cockpit.rightWindowButton, "przycisk_do_szyb1.png", d->cockpit.rightDoor, 0.35f, 0.52f, 0.5f, 0.5f, 1, 1, true, 0, true},
        {d->cockpit.rightWindowGlass, "szyba_prawa.png", d->cockpit.rightDoor, 0.585f, 1.132f, 0.5f, 0.5f, 1, 1, false, -1, true},
        {d->cockpit.rightDoorHandle, "klamka_zamknieta.png", d->cockpit.rightDoor, 0.255889f, 0.783582f, 0.0555556f, 0.529412f, 1, 1,
         true, 0, true},
        {d->cockpit.rightDoorLock, "zamykanie_drzwi.png", d->cockpit.rightDoor, 0.466183f, 0.671048f, 0.5f, 0.5f, 1, 1, true, 0, false},
        {d->cockpit.bonnetButton, "przycisk_klapy1.png", base, 0.247f, 0.179627f, 0.5f, 0.5f, 1, 1, false, -1, false},
        {d->cockpit.leftGaugeNeedle, "zegary_strzalka.png", base, 0.329f, 0.53f, 0.8f, 0.8f, 1, 1, false, 0, true},
        {d->cockpit.rightGaugeNeedle, "zegary_strzalka.png", base, 0.38f, 0.53f, 0.8f, 0.8f, 1, 1, false, 0, true},
        {d->cockpit.startButton, "przycisk_start1.png", base, 0.48f, 0.29f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.gearLever, "biegi0.png", base, 0.505f, 0.1f, 0.5f, 0, 1, 1, false, 0, true},
        {d->cockpit.airVent, "wentylacja_zamknieta.png", base, 0.508344f, 0.390976f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.airVentKnob, "wentylacja_galka.png", d->cockpit.airVent, 0.95f, 0, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.lightStalk, "drazek_swiatla.png", base, 0.3215625f, 0.4775f, 0.9f, 0.2f, 1.1f, 1.1f, false, 0, true},
        {d->cockpit.lightStalkHandle, "drazek_swiatla_uchwyt.png", d->cockpit.lightStalk, 0.215406f, 0.51f, 0.5f, 0.5f, 1, 1, false, 0,
         true},
        {d->cockpit.indicatorStalk, "drazek_kierunek.png", base, 0.3234375f, 0.42f, 0.9f, 0.2f, 1.1f, 1.1f, false, 0, true},
        {d->cockpit.indicatorStalkHandle, "drazek_kierunek_uchwyt.png", d->cockpit.indicatorStalk, 0.225f, 0.537f, 0.5f, 0.5f, 1.1f,
         1.1f, false, 0, true},
        {d->cockpit.wiperStalk, "drazek_wycieraczki.png", base, 0.36875f, 0.425f, 0.0725145f, 0.17069f, 1.1f, 1.1f, false, 0,
         true},
        {d->cockpit.wiperStalkHandle, "drazek_wycieraczki_uchwyt.png", d->cockpit.wiperStalk, 0.795f, 0.516f, 0.5f, 0.5f, 1.1f, 1.1f,
         false, 0, true},
        {d->cockpit.brakePedal, "pedal_h1.png", base, 0.3109375f, 0.2175f, 0.5f, 0, 1, 1, false, 0, true},
        {d->cockpit.gasPedal, "pedalg1.png", base, 0.373125f, 0.211f, 0.5f, 0, 1, 1, false, 0, true},
        {d->cockpit.steeringWheel, "kierownica.png", base, 0.348177f, 0.459167f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.hornPad, "kierownica_klakson1.png", d->cockpit.steeringWheel, 0.509113f, 0.484f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.rightSunVisor, "klapka_od_slonca.png", base, 0.67f, 0.87f, 0.5f, 0.5f, 1, 1, true, 0, true},
        {d->cockpit.visorMirrorCover, "klapka_lusterko.png", d->cockpit.rightSunVisor, 0.6f, 0.5f, 0.5f, 0.5f, 1, 1, false, 0, false},
        {d->cockpit.leftSunVisor, "klapka_od_slonca.png", base, 0.31f, 0.87f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.hazardButton, "przycisk_awaryjne.png", base, 0.532494f, 0.29f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.radioPanel, "radio.png", base, 0.521875f, 0.507234f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.radioKnob, "radio_pokretlo.png", d->cockpit.radioPanel, 0.23f, 0.61f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.innerMirror, "lusterko_wewn.png", base, 0.5f, 0.785f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.cabinLamp, "swiatelko.png", base, 0.5f, 0.86f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.cabinLampGlow, "swiatelko_poswiata.png", d->cockpit.cabinLamp, 0.5f, 0.3f, 0.5f, 0.9f, 1, 1, false, 0, false},
        {d->cockpit.bonnetFlap, "klapa.png", base, 0.4984375f, 0.5425f, 0.5f, 0, 1, 0.1f, false, -1, true},
        {d->cockpit.leftWiper, "wycieraczka.png", base, 0.3228805f, 0.565f, 0, 0, 1, 1, false, -1, true},
        {d->cockpit.rightWiper, "wycieraczka.png", base, 0.533f, 0.5645833f, 0, 0, 1, 1, false, -1, true},
        {d->cockpit.sponge.get(), "gabka.png", base, 0.6446875f, 0.3941668f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.duck.get(), "kaczuszka1.png", base, 0.7025f, 0.42f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.gloveBoxLid, "schowek_klapa0.png", base, 0.6785f, 0.3257f, 0.5f, 0, 1, 1, false, 0, true},
        {d->cockpit.freshenerHook, "haczyk.png", base, 0.857344f, 0.909167f, 0.5f, 0.5f, 1, 1, false, 0, true},
        {d->cockpit.treeFreshener, "dorovixBaum2.png", base, 0.853141f, 0.89f, 0.498315f, 0.905016f, 1, 1, false, 0, true},
        {d->cockpit.treeFreshenerLabel, "dorovixBaumNapis.png", d->cockpit.treeFreshener, 0.516141f, 0.372024f, 0.5f, 0.5f, 1, 1,
         false, 0, true},
        {d->cockpit.mirrorFoldButton, "przycisk_do_szyb_1.png", base, 0.667361f, 0.508396f, 0.5f, 0.5f, 0.8f, 0.8f, false, 0,
         true},
        {d->cockpit.seats, "fotele.png", base, 0.5f, 0.11f, 0.5f, 0.5f, 1, 1, false, 0, true},
    };
    size_t lastIndex = 0;
    // The first base row has index 0, which is not greater than the starting lastIndex of 0. The
    // flag skips the comparison for that row.
    bool anyBaseRow = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_EQ(r.sprite->getImageName(), r.image);
        // Stops the test on a wrong parent, since the fractions below would be multiplied by the
        // wrong size and the position errors would mislead.
        ASSERT_EQ(r.sprite->getParent(), r.parent);
        const Size ps = r.parent->getContentSize();
        // For a parent 1000 wide, fx 0.11 expects x = 110. The tolerance of 0.01 takes up the
        // float rounding of the multiplication.
        EXPECT_NEAR(r.sprite->getPositionX(), r.fx * ps.width, 0.01f);
        EXPECT_NEAR(r.sprite->getPositionY(), r.fy * ps.height, 0.01f);
        EXPECT_NEAR(r.sprite->getAnchorPoint().x, r.ax, 1e-6f);
        EXPECT_NEAR(r.sprite->getAnchorPoint().y, r.ay, 1e-6f);
        EXPECT_FLOAT_EQ(r.sprite->getScaleX(), r.sx);
        EXPECT_FLOAT_EQ(r.sprite->getScaleY(), r.sy);
        EXPECT_EQ(r.sprite->isFlippedX(), r.flip);
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(r.sprite->isVisible(), r.visible);
        // Siblings are added in the order of the rows (it decides the drawing order at equal z).
        if (r.parent == base) {
            // The rows mix z 5, -1 and 0 and their indices must still rise, so the check relies on
            // the child list being in the order of adding and not sorted by z. Sprites with other
            // parents are left out of this comparison.
            const size_t i = indexOf(base->getChildren(), r.sprite);
            if (anyBaseRow) {
                EXPECT_GT(i, lastIndex);
            }
            lastIndex = i;
            anyBaseRow = true;
        }
    }
    // Rotation has no column in the table, so the two stalks that start turned are checked here,
    // by equal angles in opposite directions.
    EXPECT_FLOAT_EQ(d->cockpit.indicatorStalk->getRotation(), -30);
    EXPECT_FLOAT_EQ(d->cockpit.wiperStalk->getRotation(), 30);
    for (Sprite* glow : {d->cockpit.leftIndicatorGlow, d->cockpit.rightIndicatorGlow}) {
        EXPECT_EQ(glow->getOpacity(), 230);
        EXPECT_EQ(glow->getColor(), Color3B(254, 251, 0));
    }
    EXPECT_EQ(d->cockpit.leftWindowGlass->getColor(), Color3B(254, 255, 255));
    EXPECT_EQ(d->cockpit.rightWindowGlass->getColor(), Color3B(254, 255, 255));
    // The side bands beyond both edges, above the cockpit's own pictures.
    int bands = 0;
    // The bands have no fields of their own, so they are found by image name. The exact count of
    // two afterwards also catches an extra band that the table would not notice.
    for (Node* c : base->getChildren())
        if (c->getImageName() == "black_bg.png") {
            ++bands;
            EXPECT_EQ(c->getLocalZOrder(), 5);
        }
    EXPECT_EQ(bands, 2);
}

TEST_F(DriveCockpitTest, TwoCockpitPicturesAndATreeColourWhateverTheDraws) {
    // The tree's colour has to be one of these. The whole list is also compared with
    // freshenerColours further down, so its order and length matter as well.
    const std::vector<Color3B> colours = {{247, 207, 13}, {247, 147, 30}, {206, 52, 32},  {212, 20, 90},
                                          {237, 164, 227}, {177, 132, 183}, {20, 105, 175}, {14, 204, 229},
                                          {47, 209, 70},  {85, 155, 53},  {178, 255, 191}, {48, 214, 185}};
    // The landscape's area sequence must match one of these in full, length and order included.
    // The position in this list is used below: index 1 is the desert sequence.
    const std::vector<std::vector<int>> sequences = {{0, 1, 2, 6}, {3, 0, 7, 6}, {8, 4, 5, 0, 1, 2}};
    std::vector<bool> sequenceSeen(3, false);
    // The seeds are fixed, so each run of the test sees the same 24 scenes and a failure can be
    // repeated from the seed in the trace.
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        // The generator has to be in place before enter(), because the scene makes its draws while
        // it is being set up.
        Clocks::setRandom(std::make_unique<SeededRandom>(seed));
        TestDriveScene* d = enter();
        ASSERT_NE(d, nullptr);
        std::vector<Node*> copies;
        for (Node* c : d->cockpit.cockpitBase->getChildren())
            if (c->getImageName() == "kokpit-01-01.png") copies.push_back(c);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_EQ(copies[0]->getLocalZOrder(), 0);
        // The two copies share image and position and differ in z: the second goes to -1, behind
        // the first, and is the one that cockpitOverlay points to.
        EXPECT_EQ(copies[1]->getLocalZOrder(), -1);
        EXPECT_EQ(d->cockpit.cockpitOverlay, copies[1]);
        for (Node* c : copies) {
            const Size bs = d->cockpit.cockpitBase->getContentSize();
            EXPECT_EQ(c->getPosition(), Vec2(0.5f * bs.width, 0.5f * bs.height));
        }
        EXPECT_NE(std::find(colours.begin(), colours.end(), d->cockpit.treeFreshener->getColor()), colours.end());
        // An unknown sequence gives the end iterator. The assertion after this must stop the test
        // then, or the index taken from s would run past sequenceSeen.
        const auto s = std::find(sequences.begin(), sequences.end(), d->landscape.state().areaSequence);
        ASSERT_NE(s, sequences.end());
        sequenceSeen[s - sequences.begin()] = true;
        // For {3, 0, 7, 6} the index is 1, so the desert flag must be true and the current area 3.
        // For {0, 1, 2, 6} the index is 0, the flag must be false and the area 0.
        EXPECT_EQ(d->landscape.state().isDesertSequence, s - sequences.begin() == 1);
        EXPECT_EQ(d->landscape.state().currentArea, d->landscape.state().areaSequence.front());
        EXPECT_EQ(d->cockpit.freshenerColours, colours);
        // Clears this seed's scene away so that the next one starts from a new director. d and
        // copies must not be used after this.
        restartDirector();
    }
    // All three sequences have to turn up within the 24 seeds. Changing how many random numbers
    // are drawn before the sequence can change which seeds give which, and so affect this check.
    EXPECT_EQ(sequenceSeen, std::vector<bool>(3, true));
}

TEST_F(DriveCockpitTest, StartValuesOfTheSetUp) {
    TestDriveScene* d = enter();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->controls.steeringTravel(), 210);
    EXPECT_EQ(d->landscape.state().mountainBaseDuration, 20);
    EXPECT_EQ(d->motion.baseDuration(), 4);
    EXPECT_FLOAT_EQ(d->landscape.state().mountainInterval, 6000);
    EXPECT_EQ(d->sky.light(), 255);
    EXPECT_EQ(d->landscape.state().elementZOrder, 790);
    // Both windows are tested in one expression, so a failure here does not tell which of them is
    // down.
    EXPECT_TRUE(d->doors.isLeftWindowUp() && d->doors.isRightWindowUp());
    EXPECT_FALSE(d->motion.isEngineOn() || d->doors.isLeftDoorOpen() || d->doors.isRightDoorOpen() || d->mirrors.isGloveBoxOpen() || d->radio.radioOn);
    EXPECT_EQ(d->heldObject, nullptr);
    // The travel follows the picture's height: a visor 100 high would move 35 on the left and,
    // with the factor 0.4 below, 40 on the right. Replacing the picture therefore changes the
    // travel.
    EXPECT_FLOAT_EQ(d->cockpit.leftVisorTravel, 0.35f * d->cockpit.leftSunVisor->getContentSize().height);
    EXPECT_FLOAT_EQ(d->cockpit.rightVisorTravel, 0.4f * d->cockpit.rightSunVisor->getContentSize().height);
    // The start positions must be recorded after the sprites are placed. They are compared with
    // the current positions before the test lets any time pass or touches anything.
    EXPECT_EQ(d->cockpit.spongeStartPosition, d->cockpit.sponge->getPosition());
    EXPECT_EQ(d->cockpit.duckStartPosition, d->cockpit.duck->getPosition());
    EXPECT_EQ(d->cockpit.leftDoorStartPosition, d->cockpit.leftDoor->getPosition());
    EXPECT_EQ(d->cockpit.rightDoorHandleStartPosition, d->cockpit.rightDoorHandle->getPosition());
    EXPECT_EQ(d->cockpit.roadStartPosition, d->motion.roadSprite()->getPosition());
    // An assertion and not an expectation, because the next line reads through the pointer.
    ASSERT_NE(d->cockpit.duckAnimation, nullptr);
    EXPECT_EQ(d->cockpit.duckAnimation->getFrames().size(), 3u);
    EXPECT_EQ(d->cockpit.mirrorFoldAnimation->getFrames().size(), 7u);
    EXPECT_EQ(d->cockpit.mirrorFoldOpenDoorAnimation->getFrames().size(), 7u);
    EXPECT_EQ(d->cockpit.gloveBoxAnimation->getFrames().size(), 4u);
    // At one unit per frame this makes 0.3 s for the duck's 3 frames, 0.7 s for the 7 frames of
    // each mirror fold and 0.4 s for the glove box.
    for (Animation* a : {d->cockpit.duckAnimation, d->cockpit.mirrorFoldAnimation, d->cockpit.mirrorFoldOpenDoorAnimation, d->cockpit.gloveBoxAnimation})
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.1f);
    EXPECT_NE(d->cockpit.airVentOpenTexture, nullptr);
    EXPECT_NE(d->cockpit.innerMirrorTexture23, nullptr);
    // The start texture must be the one the mirror is showing now, not merely some loaded texture.
    EXPECT_EQ(d->cockpit.innerMirrorStartTexture, d->cockpit.innerMirror->getTexture());
    // The radio's start is waiting on the cockpit; the dropping chance is scheduled.
    EXPECT_EQ(d->cockpit.cockpitBase->getNumberOfRunningActions(), 1u);
    // The schedule is looked up by this exact key, here and in the leaving test below, so renaming
    // it in the scene means changing both.
    EXPECT_TRUE(d->isScheduled("shitDraw"));
    // Compares the whole list, so a second report or an extra entry from the set-up fails as well.
    EXPECT_EQ(analyticsEntries(),
              (std::vector<std::vector<std::string>>{{"DriveScene_appears", "DriveScene", "User play the Drive Scene"}}));
}

// Leaving, by each way out and at each moment: the music comes back, every effect stops, and
// nothing of the drive plays afterwards (the radio that starts itself after 2 s included).
TEST_F(DriveCockpitTest, LeavingResumesMusicAndSilencesTheDrive) {
    // after is the time in seconds spent in the drive before leaving; home chooses the home
    // button, and false means the back key.
    struct Case {
        const char* name;
        double after;
        bool home;
    };
    // The radio starts at 2 s. Leaving at 1.95 or 1.9 puts that moment inside the 3 s watched
    // afterwards (1.95 + 3.0 = 4.95), so a start that was not cancelled would be heard. At 5.0 s
    // the moment has already passed.
    const Case cases[] = {{"back at once", 0.1, false}, {"back just before the radio", 1.95, false},
                          {"back later", 5.0, false},   {"home at once", 0.1, true},
                          {"home just before the radio", 1.9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDriveScene* d = enter();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(events("music.pause").size(), 1u);
        seconds(c.after);
        // Drops what the drive itself logged, such as the pause and any effects played so far, so
        // that the counts below cover the leaving alone.
        clearEvents();
        if (c.home) down(centreOf(d->homeButton));
        else keyBack();
        // Nothing of the drive is left to start a sound while the fade runs.
        EXPECT_EQ(d->cockpit.cockpitBase->getNumberOfRunningActions(), 0u);
        // The start-value test shows one running action and this schedule after set-up. Both must
        // be gone straight after the press, before another frame runs.
        EXPECT_FALSE(d->isScheduled("shitDraw"));
        EXPECT_EQ(d->heldObject, nullptr);
        // The finger is lifted after the checks above, which shows that the press alone already
        // stops the drive. This is also the last use of d, since the menu replaces the scene in
        // the seconds that follow.
        if (c.home) up(centreOf(d->homeButton));
        frames(1);
        const auto stopAll = events("effect.stop_all");
        // Guards stopAll[0] below and also requires a single stop, so a second one from another
        // step of leaving fails.
        ASSERT_EQ(stopAll.size(), 1u);
        ASSERT_EQ(events("music.resume").size(), 1u);
        const double leftAt = timeOf(stopAll[0]);
        seconds(3.0);
        EXPECT_EQ(currentSceneName(), "MainScene");
        // Only the home button's click may sound after the drive was silenced.
        for (const auto& l : events("effect.play")) {
            // For the back key c.home is false, so any effect at all fails here. For the home
            // button the click is allowed, but not before the time of the stop, or the stop would
            // have cut it off.
            EXPECT_TRUE(c.home && l.find("common_menu_click.mp3") != std::string::npos) << l;
            EXPECT_GE(timeOf(l), leftAt);
        }
        // The loop above also passes when nothing was played. The count makes the home click
        // compulsory: one for the button, none for the key.
        EXPECT_EQ(events("effect.play").size(), c.home ? 1u : 0u);
        EXPECT_TRUE(inputEnabled());
        // The next case needs a drive that has just started, with its own 2 s to the radio and its
        // own single pause.
        restartDirector();
        clearEvents();
    }
}

// The back key and the home button in the same moment leave once: one stop, one resume, one
// menu.
TEST_F(DriveCockpitTest, BackKeyAndHomeButtonTogetherLeaveOnce) {
    TestDriveScene* d = enter();
    ASSERT_NE(d, nullptr);
    seconds(0.5);
    clearEvents();
    // No time passes between these four inputs, so the button is still there to be touched after
    // the key has begun the leaving. The second key press checks that the end of the touch does
    // not open the way for another exit.
    keyBack();
    down(centreOf(d->homeButton));
    up(centreOf(d->homeButton));
    keyBack();
    seconds(2.0);
    EXPECT_EQ(currentSceneName(), "MainScene");
    EXPECT_EQ(events("effect.stop_all").size(), 1u);
    EXPECT_EQ(events("music.resume").size(), 1u);
    EXPECT_EQ(events("scene").size(), 1u);
    // The key came first, so the touch on the button must be ignored entirely, including the click
    // it makes when it is the one to leave.
    EXPECT_TRUE(events("effect.play").empty());
}

// Without a single picture or sound the drive still builds, runs, takes touches and leaves.
TEST_F(DriveCockpitTest, DriveWithoutAssetsNeitherCrashesNorSticks) {
    // Must come before enter(), so that the scene is already built without assets and not merely
    // run without them.
    useEmptyAssets();
    TestDriveScene* d = enter();
    ASSERT_NE(d, nullptr);
    // Four seconds go past the radio's own start at 2 s, so that step is also run without its
    // sound.
    seconds(4.0);
    touchAllOver();
    // Gives whatever the touches set going time to run before the check that no object is still
    // held.
    seconds(4.0);
    EXPECT_EQ(d->heldObject, nullptr);
    keyBack();
    seconds(1.0);
    EXPECT_EQ(currentSceneName(), "MainScene");
}

TEST_F(DriveCockpitTest, ReenteringPausesTheMusicAgain) {
    // Goes through the real menu instead of startScene, so that the tap on a play button and the
    // return are part of what is tested.
    run(MainScene::createScene());
    auto* menu = layer<MainScene>();
    ASSERT_NE(menu, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Clearing in each round keeps the expected counts at one. Without it the second round
        // would find two pauses.
        clearEvents();
        tapNode(menu->playButtons[0]);
        seconds(1.0);
        ASSERT_EQ(currentSceneName(), "TestDriveScene");
        EXPECT_EQ(events("music.pause").size(), 1u);
        EXPECT_TRUE(events("music.resume").empty());
        seconds(1.0);
        keyBack();
        seconds(1.0);
        ASSERT_EQ(currentSceneName(), "MainScene");
        EXPECT_EQ(events("music.resume").size(), 1u);
        // Leaving the drive brings up a menu scene again, so the layer is fetched anew. The
        // pointer from before the drive belongs to the earlier menu, and the next round taps
        // through this one.
        menu = layer<MainScene>();
        ASSERT_NE(menu, nullptr);
        seconds(1.0);
    }
}

TEST_F(DriveCockpitTest, HomeButtonLocksInputUntilTheMenuIsMade) {
    TestDriveScene* d = enter();
    ASSERT_NE(d, nullptr);
    seconds(0.5);
    // Leaves the press as the first source of input events, so that front() below is the lock and
    // not something from the set-up.
    clearEvents();
    down(centreOf(d->homeButton));
    // The lock came first and the menu's set-up lifted it.
    const auto inputs = events("input");
    // The log may hold more than two entries: the first must switch input off and the last switch
    // it on, and what lies between is left open.
    ASSERT_GE(inputs.size(), 2u);
    EXPECT_NE(inputs.front().find("false"), std::string::npos);
    EXPECT_NE(inputs.back().find("true"), std::string::npos);
    // Read with no frame run since the press, so the button's action must have been started by the
    // press itself.
    EXPECT_EQ(d->homeButton->getNumberOfRunningActions(), 1u);
    up(centreOf(d->homeButton));
    seconds(1.0);
    EXPECT_EQ(currentSceneName(), "MainScene");
    // Input must still be on after the release and the change of scene, or the menu would take no
    // touches.
    EXPECT_TRUE(inputEnabled());
}

}  // namespace
