// What a child reads from the driver's seat, measured on rendered frames at three window shapes:
// the traffic light that stops the car, night over falling snow, the storm, the blinkers and
// the hazard lights, the dipped headlights, the lowered window and untinted lanterns. With
// TRB_DRIVE_SHOTS set to a folder, every frame measured is also written there as a PNG.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "LandscapeHarness.h"
#include "engine/backend/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

struct Shape {
    int w, h;
};
constexpr Shape kShapes[] = {{1136, 640}, {2400, 1080}, {1024, 768}};

std::string shapeName(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

[[maybe_unused]] int lum(const uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

class ReadableDriveTest : public LandscapeHarness {
public:
    // A node's box in window pixels (top-left origin): x0, y0, x1, y1.
    struct Box {
        float x0, y0, x1, y1;
        float w() const { return x1 - x0; }
        float h() const { return y1 - y0; }
    };

protected:
    void TearDown() override {
        Director::getInstance().setRenderBackend(nullptr);
        renderer_.reset();
        LandscapeHarness::TearDown();
    }

    // The drive at this window shape, a dry meadow (or the given area) whose area never ends.
    void startAt(const Shape& s, int area = 0) {
        Director::getInstance().setRenderBackend(nullptr);
        renderer_.reset();
        Director::destroyInstance();
        AutoreleasePool::drain();
        adapt(static_cast<float>(s.w), static_cast<float>(s.h));
        spriteFrameCache = &Director::getInstance().getSpriteFrameCache();
        spriteFrameCache->addSpriteFramesWithFile("utils.plist");
        shape_ = s;
        startDrive();
        scene_->landscape.stateForTest().areaSequence = {area};
        scene_->landscape.stateForTest().currentArea = area;
        scene_->landscape.stateForTest().areaStartTime = wallNow() + 100000;
        renderer_ = createOffscreenRenderer(s.w, s.h);
        Director::getInstance().setRenderBackend(renderer_.get());
    }

    // The frame as the window shows it; written to TRB_DRIVE_SHOTS/<name>-<shape>.png when set.
    Image shot(const std::string& name) {
        Image img;
        Director::getInstance().drawScene();
        EXPECT_TRUE(renderer_->readPixels(img));
        if (const char* dir = std::getenv("TRB_DRIVE_SHOTS"))
            saveImagePNG(img, std::string(dir) + "/" + name + "-" + shapeName(shape_) + ".png");
        return img;
    }

    Box windowBox(Node* n) const {
        const Size cs = n->getContentSize();
        const Vec2 a = toWindow(n->convertToWorldSpace(Vec2(0, 0)));
        const Vec2 b = toWindow(n->convertToWorldSpace(Vec2(cs.width, cs.height)));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    // The dashboard's top edge in window pixels: where the windscreen's opening ends (452 of the
    // cabin picture's 800, from its foot).
    float dashboardTop() const {
        Sprite* base = scene_->cockpit.cockpitBase;
        return toWindow(base->convertToWorldSpace(Vec2(0, 452.0f / 800 * base->getContentSize().height))).y;
    }

    void startEngine() {
        tapNode(scene_->cockpit.startButton);
        drive(2.1);
    }
    void driveOffAtFullSpeed() {
        startEngine();
        down(centreOf(scene_->cockpit.gasPedal));
        for (int i = 0; i < 1200 && scene_->motion.speed() < 100; ++i) drive(kFrame);
        ASSERT_EQ(scene_->motion.speed(), 100);
    }

    // A finger drags a stalk's handle up (dy > 0) or down by dy design units, in small steps,
    // and lifts; the handle's press flash is let to end.
    void dragStalk(Sprite* handle, float dy) {
        const Vec2 start = centreOf(handle);
        fingerDown(1, start);
        drive(kFrame);
        for (float at = 0; std::abs(at) < std::abs(dy);) {
            at += dy > 0 ? 5 : -5;
            fingerMove(1, start + Vec2(0, at));
            drive(kFrame);
        }
        fingerUp(1, start + Vec2(0, dy));
        drive(1);
    }
    // The share of a region's pixels (every step-th of each row and column, clipped to the
    // frame) that differ by more than 30 levels in some channel; the whole frame by default.
    static double changedShare(const Image& a, const Image& b, Box r = {0, 0, 1e9f, 1e9f}, int step = 1) {
        size_t n = 0, all = 0;
        for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min<float>(r.y1, a.height); y += step)
            for (int x = std::max(0, static_cast<int>(r.x0)); x < std::min<float>(r.x1, a.width); x += step) {
                ++all;
                for (int k = 0; k < 3; ++k)
                    if (std::abs(a.at(x, y)[k] - b.at(x, y)[k]) > 30) {
                        ++n;
                        break;
                    }
            }
        return all ? static_cast<double>(n) / all : 0;
    }
    // Whether a dashboard lamp is lit: its middle drawn in full colour.
    bool lampLit(const Image& img, Sprite* lamp) const {
        const Box b = windowBox(lamp);
        const uint8_t* p = img.at(static_cast<int>((b.x0 + b.x1) / 2), static_cast<int>((b.y0 + b.y1) / 2));
        return p[1] > 150;
    }

    std::unique_ptr<RenderBackend> renderer_;
    Shape shape_{1136, 640};
};

// --- the traffic light ------------------------------------------------------------------------

// The light that stops the car: its housing and lamps inside the windscreen, under the sun
// visor, lamps at least 40 px on the 1136 x 640 scale, and the lit lamp as bright at night
// (housing greyed) as by day.
TEST_F(ReadableDriveTest, TheRedLightThatStopsTheCarStandsBigInTheWindscreenDayAndNight) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(shapeName(s));
        uint8_t lit[2][3] = {};
        for (bool night : {false, true}) {
            SCOPED_TRACE(night ? "night" : "day");
            startAt(s);
            if (night) {
                scene_->sky.switchNight();
                scene_->sky.setLightLevel(150);
            }
            driveOffAtFullSpeed();
            random_->push({0});
            scene_->roadEvents.emittTrafficLights(true);
            for (int i = 0; i < 600 && scene_->motion.speed() > 0; ++i) drive(kFrame);
            ASSERT_EQ(scene_->motion.speed(), 0);
            drive(1);
            Image img = shot(night ? "redlight-night" : "redlight");
            const Box glass = windowBox(scene_->cockpit.windscreen);
            const Box mirror = windowBox(scene_->cockpit.innerMirror);
            for (Sprite* lampOrCover : {scene_->roadEvents.redLamp.get(), scene_->roadEvents.greenLamp.get()}) {
                const Box lamp = windowBox(lampOrCover);
                EXPECT_GE(lamp.x0, std::max(glass.x0, mirror.x1));
                EXPECT_LE(lamp.x1, glass.x1);
                EXPECT_GE(lamp.y0, glass.y0);
                EXPECT_GE(std::min(lamp.w(), lamp.h()) / std::min(s.w / 1136.0f, s.h / 640.0f), 40.0f);
            }
            const Box body = windowBox(scene_->roadEvents.trafficLightBody.get());
            EXPECT_GE(body.y0, glass.y0 + 0.1f * glass.h()) << "the housing's top shows under the visor";
            // Its foot (at 0.23 of its picture's height, the picture is empty below) stands on
            // the ground above the dashboard, and the zebra crossing shows on the road ahead.
            const float dash = dashboardTop();
            EXPECT_LT(body.y1 - 0.23f * body.h(), dash - 2) << "the foot shows above the dashboard";
            EXPECT_LE(body.x1, glass.x1);
            Sprite* zebra = nullptr;
            for (Node* n : scene_->motion.roadSprite()->getChildren())
                if (auto* sp = dynamic_cast<Sprite*>(n); sp && sp->getImageName() == "pasy.png") zebra = sp;
            ASSERT_NE(zebra, nullptr);
            const Box stripes = windowBox(zebra);
            EXPECT_LT(stripes.y1, dash - 4) << "the crossing lies before the dashboard";
            EXPECT_GE(stripes.w(), 120 * std::min(s.w / 1136.0f, s.h / 640.0f)) << "across the road";
            int white = 0, all = 0;
            for (int y = static_cast<int>(stripes.y0); y < stripes.y1; ++y)
                for (int x = static_cast<int>(stripes.x0); x < stripes.x1; ++x, ++all) {
                    const uint8_t* p = img.at(x, y);
                    if (std::min({p[0], p[1], p[2]}) > 190) ++white;
                }
            EXPECT_GE(white, 0.1 * all) << "its white stripes show";
            const Box red = windowBox(scene_->roadEvents.redLamp.get());
            const uint8_t* c = img.at(static_cast<int>((red.x0 + red.x1) / 2), static_cast<int>((red.y0 + red.y1) / 2));
            for (int k = 0; k < 3; ++k) lit[night][k] = c[k];
            EXPECT_GT(c[0], c[1] + 60) << "red";
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(lit[1][k], lit[0][k], 4) << "the lit lamp is as bright at night";
    }
}

// --- weather and night ------------------------------------------------------------------------

// The mean brightness of the view outside, sampled over the windscreen's middle (under the
// visors and the mirror, above the dashboard).
double outsideBrightness(const Image& img, const ReadableDriveTest::Box& glass) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(glass.y0 + 0.45f * glass.h()); y < glass.y0 + 0.85f * glass.h(); y += 3)
        for (int x = static_cast<int>(glass.x0 + 0.15f * glass.w()); x < glass.x1 - 0.15f * glass.w(); x += 3) {
            sum += lum(img.at(x, y));
            ++n;
        }
    return n ? sum / n : 0;
}

// At midnight in falling snow the view outside is as dark as on a clear midnight, and the sun
// (or the moon) hides behind the clouds while it snows.
TEST_F(ReadableDriveTest, ASnowyMidnightIsAsDarkOutsideAsAClearOne) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(shapeName(s));
        double midnight[2] = {};
        for (bool snow : {false, true}) {
            startAt(s);
            drive(180);  // midnight
            ASSERT_TRUE(scene_->sky.night());
            if (snow) {
                scene_->weather.startSnow();
                scene_->weather.keepSnowing();
                drive(5);
                EXPECT_EQ(scene_->sky.moonSprite()->getOpacity(), 0) << "behind the clouds";
            }
            midnight[snow] = outsideBrightness(shot(snow ? "snowy-midnight" : "clear-midnight"),
                                               windowBox(scene_->cockpit.windscreen));
        }
        EXPECT_LT(midnight[1], midnight[0] * 1.25 + 5) << "snowy " << midnight[1] << ", clear " << midnight[0];
    }
}

// A storm darkens the whole view outside; each strike flashes it and shows a bright bolt inside
// the windscreen, whatever the draw puts it; the sun hides meanwhile.
TEST_F(ReadableDriveTest, TheStormDarkensTheViewAndItsBoltsStrikeInTheWindscreen) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(shapeName(s));
        startAt(s);
        drive(30);
        const Box glass = windowBox(scene_->cockpit.windscreen);
        scene_->weather.beginRain();
        drive(5);
        EXPECT_EQ(scene_->sky.sunSprite()->getOpacity(), 0) << "behind the clouds";
        const double rain = outsideBrightness(shot("rain"), glass);
        scene_->weather.beginStorm();
        scene_->unschedule("stormStorm");
        drive(5);
        const double dark = outsideBrightness(shot("storm-dark"), glass);
        EXPECT_LT(dark, rain * 0.8) << dark << " against " << rain;
        int inside = 0;
        const double draws[] = {0.0, 0.2, 0.5, 0.8, 0.999};
        for (double across : draws) {
            random_->push({0, fraction(0.99), fraction(across), 1});
            scene_->weather.stormStorm(0);
            drive(0.05);
            const double flash = outsideBrightness(shot("storm-flash"), glass);
            EXPECT_GT(flash, dark * 1.2) << "the strike lights the view";
            drive(0.15);
            Image img = shot("storm-bolt");
            Node* bolt = scene_->weather.stormShadeLayer->getChildren().back();
            const Box b = windowBox(bolt);
            // Bright yellow pixels of the bolt inside the windscreen's opening, under the visors.
            int bright = 0;
            for (int y = static_cast<int>(std::max(b.y0, glass.y0 + 0.15f * glass.h()));
                 y < std::min(b.y1, glass.y1 - 4); ++y)
                for (int x = static_cast<int>(std::max(b.x0, glass.x0)); x < std::min(b.x1, glass.x1); ++x) {
                    const uint8_t* p = img.at(x, y);
                    if (p[0] > 200 && p[1] > 160 && p[0] - p[2] > 100) ++bright;
                }
            if (bright > 0.001 * s.w * s.h) ++inside;
            drive(1);
        }
        EXPECT_EQ(inside, 5);
    }
}

// While it rains, a cloud drifts over the sun (here low in the left side window, early in the
// day) and hides it: where the sun shone yellow a grey cloud stands; once the rain has gone the
// sun shines there again.
TEST_F(ReadableDriveTest, ACloudHidesTheSunWhileItRains) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(shapeName(s));
        // The mean colour of the sun's face above its middle.
        struct Mean {
            double r = 0, g = 0, b = 0;
            double yellowness() const { return (r + g) / 2 - b; }
        };
        auto face = [&](const Image& img) {
            const Box box = windowBox(scene_->sky.sunSprite());
            Mean m;
            int n = 0;
            for (int y = static_cast<int>(box.y0 + 0.3f * box.h()); y < box.y0 + 0.5f * box.h(); y += 2)
                for (int x = static_cast<int>(box.x0 + 0.35f * box.w()); x < box.x0 + 0.65f * box.w(); x += 2) {
                    if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
                    const uint8_t* p = img.at(x, y);
                    m.r += p[0], m.g += p[1], m.b += p[2];
                    ++n;
                }
            if (n) m.r /= n, m.g /= n, m.b /= n;
            return m;
        };
        startAt(s);
        // A clear sky whatever the first area brought.
        if (scene_->weather.snowing()) scene_->weather.stopSnow();
        if (scene_->weather.raining()) scene_->weather.stopRain();
        scene_->weather.presetForTest(false, false, false);
        drive(7);
        EXPECT_GT(face(shot("sun-clear")).yellowness(), 50) << "the sun shines in the side window";
        scene_->weather.beginRain();
        drive(3.5);
        const Mean cloud = face(shot("sun-behind-cloud"));
        EXPECT_LT(cloud.yellowness(), 15) << "no yellow sun";
        EXPECT_GT(cloud.r, 170) << "a grey cloud, not the blue sky, stands there";
        scene_->weather.stopRain();
        drive(3.2);
        EXPECT_GT(face(shot("sun-after-rain")).yellowness(), 30) << "the sun is back (higher by now)";
    }
}

// --- the cabin's signals --------------------------------------------------------------------

// A blinker: its side's arrow on the dashboard and a glow blink together, at least 2 % of the
// frame changing between the two half seconds; the other arrow stays dark.
TEST_F(ReadableDriveTest, EachBlinkerBlinksItsArrowAndAGlowAChildNotices) {
    for (const Shape& s : kShapes) {
        for (bool left : {false, true}) {
            SCOPED_TRACE(shapeName(s) + (left ? " left" : " right"));
            startAt(s);
            drive(1);
            dragStalk(scene_->cockpit.indicatorStalkHandle, left ? -20 : 20);
            ASSERT_TRUE(scene_->isScheduled("indicate"));
            while (!scene_->lights.isIndicatorBlinkOn()) drive(kFrame);
            const std::string name = left ? "blinker-left" : "blinker-right";
            Image on = shot(name + "-on");
            drive(0.5);
            ASSERT_FALSE(scene_->lights.isIndicatorBlinkOn());
            Image off = shot(name + "-off");
            Sprite* mine = left ? scene_->cockpit.leftIndicatorLamp : scene_->cockpit.rightIndicatorLamp;
            Sprite* other = left ? scene_->cockpit.rightIndicatorLamp : scene_->cockpit.leftIndicatorLamp;
            EXPECT_TRUE(lampLit(on, mine));
            EXPECT_FALSE(lampLit(off, mine));
            EXPECT_FALSE(lampLit(on, other));
            EXPECT_GE(changedShare(on, off), 0.02);
        }
    }
}

// The hazard lights: both arrows, both glows and the button blink together; the rest of the
// view is left as it is (no wash over the screen).
TEST_F(ReadableDriveTest, TheHazardLightsBlinkBothArrowsAndTheButtonWithoutWashingTheView) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(shapeName(s));
        startAt(s);
        drive(1);
        Image before = shot("hazard-before");
        tapNode(scene_->cockpit.hazardButton);
        drive(0.1);
        ASSERT_TRUE(scene_->lights.isHazardLit());
        Image on = shot("hazard-on");
        drive(0.5);
        ASSERT_FALSE(scene_->lights.isHazardLit());
        Image off = shot("hazard-off");
        for (Sprite* lamp : {scene_->cockpit.leftIndicatorLamp, scene_->cockpit.rightIndicatorLamp}) {
            EXPECT_TRUE(lampLit(on, lamp));
            EXPECT_FALSE(lampLit(off, lamp));
        }
        EXPECT_GE(changedShare(on, off), 0.03);
        // The steering wheel's middle and the seats look the same lit or dark.
        for (Node* n : {static_cast<Node*>(scene_->cockpit.hornPad), static_cast<Node*>(scene_->cockpit.seats)}) {
            const Box b = windowBox(n);
            const int x = static_cast<int>((b.x0 + b.x1) / 2),
                      y = static_cast<int>(std::min<float>(b.y0 + 0.3f * b.h(), s.h - 1));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(on.at(x, y)[k], before.at(x, y)[k], 2);
        }
    }
}

// Dipped headlights by day: their lamp lights on the dashboard and a beam shows on the road.
TEST_F(ReadableDriveTest, DippedHeadlightsLightTheirLampAndABeamOnTheRoadByDay) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(shapeName(s));
        startAt(s);
        drive(30);
        Image off = shot("headlights-off");
        EXPECT_FALSE(lampLit(off, scene_->cockpit.headlightLamp));
        dragStalk(scene_->cockpit.lightStalkHandle, 20);
        ASSERT_EQ(static_cast<int>(std::lround(scene_->cockpit.lightStalk->getRotation())), 15);
        Image on = shot("headlights-dipped");
        EXPECT_TRUE(lampLit(on, scene_->cockpit.headlightLamp));
        // The beam: the road's pixels under the windscreen's lower part that change.
        const Box glass = windowBox(scene_->cockpit.windscreen);
        const Box road{glass.x0 + 0.3f * glass.w(), glass.y0 + 0.6f * glass.h(), glass.x1 - 0.3f * glass.w(),
                       glass.y1 - 0.08f * glass.h()};
        EXPECT_GE(changedShare(on, off, road), 0.12);
    }
}

// Lanterns shine with their own light: moving the light stalk at night leaves them as they are.
TEST_F(ReadableDriveTest, LanternsKeepTheirLightWhenTheLightStalkMovesAtNight) {
    startAt(kShapes[0]);
    drive(125);
    ASSERT_TRUE(scene_->sky.night());
    driveOffAtFullSpeed();
    scene_->roadEvents.emittLantern(0);
    WeakHandle<Sprite> kept = scene_->roadEvents.lastLantern;
    ASSERT_NE(kept.get(), nullptr);
    drive(1.5);
    // The gas let go and the car stopped, so the lantern stands where it is.
    up(centreOf(scene_->cockpit.gasPedal));
    scene_->motion.stopCarImmediately();
    Sprite* lantern = kept.get();
    const Box b = windowBox(lantern);
    const int x = static_cast<int>((b.x0 + b.x1) / 2), y = static_cast<int>(b.y0 + 0.5f * b.h());
    Image before = shot("lantern-before");
    for (float dy : {20.0f, -20.0f, -20.0f}) {
        dragStalk(scene_->cockpit.lightStalkHandle, dy);
        ASSERT_EQ(kept.get(), lantern);
        Image after = shot("lantern-after");
        EXPECT_EQ(lantern->getDisplayedColor(), Color3B::WHITE) << dy;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(after.at(x, y)[k], before.at(x, y)[k], 8) << dy;
    }
}

// An open window shows its glass lowered: the window's opening changes clearly between closed
// and open, and the glass's top edge still shows low in the opening.
TEST_F(ReadableDriveTest, AnOpenWindowShowsItsGlassLowered) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(shapeName(s));
        startAt(s);
        drive(1);
        Sprite* glass = scene_->cockpit.leftWindowGlass;
        const Box before = windowBox(glass);
        Image closed = shot("window-closed");
        tapNode(scene_->cockpit.leftWindowButton);
        drive(3.5);
        Image open = shot("window-open");
        // Inside the glass's closed box, above the door's sill: the share of pixels that changed.
        EXPECT_GE(changedShare(open, closed, before, 2), 0.15);
        // Lowered, the glass's top edge stands over the door's sill, where the child sees it.
        const Box lowered = windowBox(glass), door = windowBox(scene_->cockpit.leftDoor);
        EXPECT_GT(lowered.y0, before.y0 + 0.3f * before.h()) << "lowered";
        EXPECT_LT(lowered.y0 + 6, door.y0) << "its top edge shows";
    }
}

// --- the wide cabin ---------------------------------------------------------------------------

// On screens wider than the cockpit's picture the cabin runs on beyond both its edges as one
// car: along each edge, the picture just inside and the side piece just outside show the same
// from top to bottom (the window's top line, the sill, the bands, the door's speaker whole), at
// most a few anti-aliased rows apart, and no column between them lets the sky through.
TEST_F(ReadableDriveTest, TheWideCabinRunsOnPastTheCockpitWithNoSeam) {
    for (const Shape& s : {Shape{2340, 1080}, Shape{2400, 1080}, Shape{2592, 1080}}) {
        SCOPED_TRACE(shapeName(s));
        startAt(s);
        drive(1);
        Image img = shot("cabin");
        const Box base = windowBox(scene_->cockpit.cockpitBase);
        for (float edge : {base.x0, base.x1}) {
            const int inside = static_cast<int>(edge) + (edge < s.w / 2 ? 3 : -4);
            const int outside = static_cast<int>(edge) + (edge < s.w / 2 ? -4 : 3);
            ASSERT_TRUE(outside >= 0 && outside < s.w) << "the side piece shows";
            int differ = 0;
            for (int y = 0; y < s.h; ++y) {
                const uint8_t *a = img.at(inside, y), *b = img.at(outside, y);
                for (int k = 0; k < 3; ++k)
                    if (std::abs(a[k] - b[k]) > 40) {
                        ++differ;
                        break;
                    }
            }
            EXPECT_LE(differ, 0.01 * s.h) << "at x " << edge;
            // No column between the two lets the sky through the roof lining.
            const int roof = static_cast<int>(0.08f * s.h);
            for (int x = static_cast<int>(edge) - 4; x <= static_cast<int>(edge) + 4; ++x)
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(img.at(x, roof)[k], img.at(inside, roof)[k], 10) << "x " << x;
        }
    }
}

// --- passing scenery ------------------------------------------------------------------------

// Every area passes scenery often enough that a child mostly sees an element at least 60 px
// tall (window pixels, on every screen) inside the windscreen, beside the inner mirror: in at
// least 70 % of the moments of a minute's drive by day. The meadow, the thin forest, the desert
// and the snowy meadow are the sparse ones; the 4:3 screen, with the fewest pixels to a design
// unit, is the hardest.
TEST_F(ReadableDriveTest, EveryAreaPassesSceneryInTheWindscreen) {
    struct Area {
        int number;
        const char* name;
    };
    constexpr Area kAreas[] = {{0, "meadow"}, {3, "desert"}, {7, "thin forest"}, {8, "snowy meadow"}};
    for (const Shape& s : kShapes) {
        for (const Area& area : kAreas) {
            SCOPED_TRACE(shapeName(s) + " " + area.name);
            startAt(s, area.number);
            // Long after the last mountain, so the drive's own timing decides.
            scene_->landscape.stateForTest().lastMountainTime = wallNow();
            driveOffAtFullSpeed();
            drive(15);
            int seen = 0, moments = 0;
            for (int i = 0; i < 40; ++i, drive(1.5)) {
                ++moments;
                const Box glass = windowBox(scene_->cockpit.windscreen);
                const Box mirror = windowBox(scene_->cockpit.innerMirror);
                // The opening ends at the dashboard's top edge (452 of the cabin picture's 800).
                Sprite* base = scene_->cockpit.cockpitBase;
                const float dashY =
                    toWindow(base->convertToWorldSpace(Vec2(0, 452.0f / 800 * base->getContentSize().height))).y;
                float best = 0;
                for (Node* n : scene_->gameLayer->getChildren()) {
                    if (n->getTag() != 2 && n->getTag() != 9 && n->getTag() != 4) continue;
                    const Box b = windowBox(n);
                    const float x0 = std::max(b.x0, glass.x0), x1 = std::min(b.x1, glass.x1);
                    if (x1 - x0 < 4) continue;
                    // Beside the mirror, or under it.
                    const bool besideMirror = x1 < mirror.x0 || x0 > mirror.x1;
                    const float top = std::max(b.y0, besideMirror ? glass.y0 : mirror.y1);
                    best = std::max(best, std::min(b.y1, dashY) - top);
                }
                if (best >= 60) ++seen;
            }
            EXPECT_GE(seen, 0.7 * moments) << seen << " of " << moments;
        }
    }
}

}  // namespace
