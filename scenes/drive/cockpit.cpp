// The cockpit: every sprite of the dashboard, doors and cabin, placed as fractions of its
// parent's size; the device animations; the pictures kept ready; the start positions.
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;
using namespace drive;

namespace {
// Builds the dashboard as a tree of sprites hung from one base, so that moving the base, as the
// engine's shudder does, carries the whole cabin along. buildCockpit makes the base and lets three
// builders hang doors, controls and cabin parts on it, leaving their pointers in the shared
// cockpit member. Recording start positions, loading the device pictures and computing the visor
// travel read those sprites, so they must run after the building and before anything is moved or
// given another picture.
constexpr const char* kCockpitImage = "kokpit-01-01.png";
const Vec2 kCockpitPos(568, 320);
constexpr float kCockpitScale = 0.9f;
// Above the 0 or -1 that the base's other children get here, so the bands also cover parts that
// stick out past the cockpit's edge.
constexpr int kSideBandZ = 5;
constexpr float kAnimationDelay = 0.1f;
constexpr float kLeftVisorTravel = 0.35f, kRightVisorTravel = 0.4f;
constexpr Color3B kIndicatorColour(254, 251, 0);
constexpr uint8_t kIndicatorOpacity = 100;
// The blinking glows stand behind the side windows, so the blink shows through the glass.
constexpr float kGlowX = 0.11f, kGlowY = 0.7f;
constexpr Color3B kSideGlassColour(254, 255, 255);

// A cockpit sprite at a fraction of its parent's content size.
Sprite* place(Node* parent, const char* image, float fx, float fy, Vec2 anchor = {0.5f, 0.5f}, int z = 0) {
    Sprite* s = Sprite::create(image);
    // 0.5 is the parent's middle, and values outside 0 to 1 lie beyond its edges: the left window
    // glass at 1.136 has its centre above the door's top.
    const Size ps = parent->getContentSize();
    s->setAnchorPoint(anchor);
    s->setPosition(fx * ps.width, fy * ps.height);
    parent->addChild(s, z);
    return s;
}

// Both ends are included, so 0 to 6 gives seven pictures. The pattern needs exactly one integer
// conversion for the picture's number. The result carries a retain made here, because it waits in
// a cockpit field between plays with no running action to hold it.
Animation* frames(const char* pattern, int first, int last) {
    Animation* a = Animation::create();
    for (int i = first; i <= last; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, i);
        a->addSpriteFrameWithFile(name);
    }
    a->setDelayPerUnit(kAnimationDelay);
    a->retain();
    return a;
}
}  // namespace

void TestDriveScene::createAllAnimation() {
    cockpit.duckAnimation = Animation::create();
    // Listed by hand because the 1,5 of the middle picture cannot come from the whole-number
    // counter in frames.
    for (const char* f : {"kaczuszka1.png", "kaczuszka1,5.png", "kaczuszka2.png"}) cockpit.duckAnimation->addSpriteFrameWithFile(f);
    cockpit.duckAnimation->setDelayPerUnit(kAnimationDelay);
    cockpit.duckAnimation->retain();
    cockpit.mirrorFoldAnimation = frames("lusterko%d.png", 0, 6);
    // These pictures count from 1 and the set above from 0, yet both have seven frames of 0.1 s,
    // so either fold lasts 0.7 s.
    cockpit.mirrorFoldOpenDoorAnimation = frames("lusterko_otwarte%d.png", 1, 7);
    cockpit.gloveBoxAnimation = frames("schowek_klapa%d.png", 0, 3);
}

// The base comes first because the other parts are placed by its size, and the windscreen precedes
// the dropping and the jets for the same reason. Scales multiply down the tree: the windscreen's
// 1.1 on the base's 0.9 comes out at 0.99.
void TestDriveScene::buildCockpit() {
    cockpit.cockpitBase = Sprite::create("kokpit_base.png");
    cockpit.cockpitBase->setPosition(kCockpitPos);
    cockpit.cockpitBase->setScale(kCockpitScale);
    gameLayer->addChild(cockpit.cockpitBase, kCockpitZ);

    cockpit.cockpitOverlay = place(cockpit.cockpitBase, kCockpitImage, 0.5f, 0.5f);
    // Black bands beyond the cockpit's edges for views wider than the design frame.
    place(cockpit.cockpitBase, "black_bg.png", 1.0f, 0.0f, {0, 0}, kSideBandZ);
    place(cockpit.cockpitBase, "black_bg.png", 0.0f, 0.0f, {1, 0}, kSideBandZ);

    cockpit.windscreen = place(cockpit.cockpitBase, "szyba_prz.png", 0.4984375f, 0.7f, {0.5f, 0.5f}, -1);
    cockpit.windscreen->setScale(1.1f);
    cockpit.birdDropping = place(cockpit.windscreen, "kupa.png", 0.714213f, 0.424885f, {0.5f, 0.5f}, -1);
    cockpit.birdDropping->setScale(1.1f);
    cockpit.birdDropping->setVisible(false);
    // Both jets are anchored at a bottom corner and start with no height, so raising the y scale
    // makes them grow upwards from a fixed foot. Showing one takes both steps, since setVisible
    // alone leaves a sprite of height 0.
    cockpit.leftWasherJet = place(cockpit.windscreen, "spryskiwacz.png", 0.46f, 0.116656f, {1, 0}, -1);
    cockpit.leftWasherJet->setScale(1, 0);
    cockpit.leftWasherJet->setVisible(false);
    cockpit.rightWasherJet = place(cockpit.windscreen, "spryskiwacz.png", 0.49f, 0.116656f, {0, 0}, -1);
    cockpit.rightWasherJet->setScale(1, 0);
    cockpit.rightWasherJet->setFlippedX(true);
    cockpit.rightWasherJet->setVisible(false);

    buildDoors();
    buildControls();
    buildCabinFront();
}

// Window, mirror, button, handle and lock are children of their door and move with it, while the
// indicator glows hang on the base and stay put when a door moves.
void TestDriveScene::buildDoors() {
    cockpit.leftIndicatorGlow = place(cockpit.cockpitBase, "szyba_glow.png", kGlowX, kGlowY, {0.5f, 0.5f}, -1);
    cockpit.leftIndicatorGlow->setOpacity(kIndicatorOpacity);
    cockpit.leftIndicatorGlow->setColor(kIndicatorColour);
    cockpit.leftIndicatorGlow->setFlippedX(true);
    cockpit.leftIndicatorGlow->setVisible(false);

    cockpit.leftDoor = place(cockpit.cockpitBase, "drzwi.png", 0.222f, 0.42f, {0.85f, 0.723881f});
    cockpit.leftMirror = place(cockpit.leftDoor, "lusterko0.png", 0.79f, 0.92f, {1, 0.2f}, -1);
    cockpit.leftMirror->setFlippedX(true);
    cockpit.leftWindowButton = place(cockpit.leftDoor, "przycisk_do_szyb1.png", 0.64f, 0.52f);
    cockpit.leftWindowGlass = place(cockpit.leftDoor, "szyba_lewa.png", 0.428f, 1.136f, {0.5f, 0.5f}, -1);
    cockpit.leftWindowGlass->setColor(kSideGlassColour);
    cockpit.leftDoorHandle = place(cockpit.leftDoor, "klamka_zamknieta.png", 0.75f, 0.77f, {1, 0.5f});
    cockpit.leftDoorLock = place(cockpit.leftDoor, "zamykanie_drzwi.png", 0.504835f, 0.685083f);
    cockpit.leftDoorLock->setVisible(false);

    cockpit.rightIndicatorGlow = place(cockpit.cockpitBase, "szyba_glow.png", 1 - kGlowX, kGlowY, {0.5f, 0.5f}, -1);
    cockpit.rightIndicatorGlow->setOpacity(kIndicatorOpacity);
    cockpit.rightIndicatorGlow->setColor(kIndicatorColour);
    cockpit.rightIndicatorGlow->setVisible(false);

    cockpit.rightDoor = place(cockpit.cockpitBase, "drzwi.png", 0.88f, 0.28f);
    cockpit.rightDoor->setScale(1.08f, 1);
    // Flipping mirrors the door's own picture but not the places of its children. The parts below
    // therefore have their own fractions, such as 0.21 for the mirror against 0.79 on the left,
    // and are flipped one by one where needed.
    cockpit.rightDoor->setFlippedX(true);
    cockpit.rightMirror = place(cockpit.rightDoor, "lusterko0.png", 0.21f, 0.92f, {0, 0.2f}, -1);
    cockpit.rightWindowButton = place(cockpit.rightDoor, "przycisk_do_szyb1.png", 0.35f, 0.52f);
    cockpit.rightWindowButton->setFlippedX(true);
    cockpit.rightWindowGlass = place(cockpit.rightDoor, "szyba_prawa.png", 0.585f, 1.132f, {0.5f, 0.5f}, -1);
    cockpit.rightWindowGlass->setColor(kSideGlassColour);
    cockpit.rightDoorHandle = place(cockpit.rightDoor, "klamka_zamknieta.png", 0.255889f, 0.783582f, {0.0555556f, 0.529412f});
    cockpit.rightDoorHandle->setFlippedX(true);
    cockpit.rightDoorLock = place(cockpit.rightDoor, "zamykanie_drzwi.png", 0.466183f, 0.671048f);
    cockpit.rightDoorLock->setFlippedX(true);
    cockpit.rightDoorLock->setVisible(false);
}

void TestDriveScene::buildControls() {
    cockpit.bonnetButton = place(cockpit.cockpitBase, "przycisk_klapy1.png", 0.247f, 0.179627f, {0.5f, 0.5f}, -1);
    cockpit.bonnetButton->setVisible(false);
    // The anchor is the point a needle turns about, so it has to match the hub in the picture;
    // changing it also moves the needle on the dial.
    cockpit.leftGaugeNeedle = place(cockpit.cockpitBase, "zegary_strzalka.png", 0.329f, 0.53f, {0.8f, 0.8f});
    cockpit.rightGaugeNeedle = place(cockpit.cockpitBase, "zegary_strzalka.png", 0.38f, 0.53f, {0.8f, 0.8f});
    cockpit.startButton = place(cockpit.cockpitBase, "przycisk_start1.png", 0.48f, 0.29f);
    cockpit.gearLever = place(cockpit.cockpitBase, "biegi0.png", 0.505f, 0.1f, {0.5f, 0});
    cockpit.airVent = place(cockpit.cockpitBase, "wentylacja_zamknieta.png", 0.508344f, 0.390976f);
    cockpit.airVentKnob = place(cockpit.airVent, "wentylacja_galka.png", 0.95f, 0.0f);

    cockpit.lightStalk = place(cockpit.cockpitBase, "drazek_swiatla.png", 0.3215625f, 0.4775f, {0.9f, 0.2f});
    cockpit.lightStalk->setScale(1.1f);
    cockpit.lightStalkHandle = place(cockpit.lightStalk, "drazek_swiatla_uchwyt.png", 0.215406f, 0.51f);
    cockpit.indicatorStalk = place(cockpit.cockpitBase, "drazek_kierunek.png", 0.3234375f, 0.42f, {0.9f, 0.2f});
    cockpit.indicatorStalk->setScale(1.1f);
    // Resting angle. recordStartPositions keeps positions but no angles, so code that tilts a
    // stalk must itself bring back this -30, or the 30 of the wiper stalk.
    cockpit.indicatorStalk->setRotation(-30);
    cockpit.indicatorStalkHandle = place(cockpit.indicatorStalk, "drazek_kierunek_uchwyt.png", 0.225f, 0.537f);
    cockpit.indicatorStalkHandle->setScale(1.1f);
    cockpit.wiperStalk = place(cockpit.cockpitBase, "drazek_wycieraczki.png", 0.36875f, 0.425f, {0.0725145f, 0.17069f});
    cockpit.wiperStalk->setScale(1.1f);
    cockpit.wiperStalk->setRotation(30);
    cockpit.wiperStalkHandle = place(cockpit.wiperStalk, "drazek_wycieraczki_uchwyt.png", 0.795f, 0.516f);
    cockpit.wiperStalkHandle->setScale(1.1f);

    // Both pedals are anchored at their foot, so the squeeze to 0.9 of their height on a press
    // lowers the top and leaves the foot in place.
    cockpit.brakePedal = place(cockpit.cockpitBase, "pedal_h1.png", 0.3109375f, 0.2175f, {0.5f, 0});
    cockpit.gasPedal = place(cockpit.cockpitBase, "pedalg1.png", 0.373125f, 0.211f, {0.5f, 0});
    // manuallyRotateCarSteering measures the touch angle from this sprite's position, which is the
    // middle of the wheel only because of the default centre anchor.
    cockpit.steeringWheel = place(cockpit.cockpitBase, "kierownica.png", 0.348177f, 0.459167f);
    cockpit.hornPad = place(cockpit.steeringWheel, "kierownica_klakson1.png", 0.509113f, 0.484f);
}

void TestDriveScene::buildCabinFront() {
    cockpit.rightSunVisor = place(cockpit.cockpitBase, "klapka_od_slonca.png", 0.67f, 0.87f);
    cockpit.rightSunVisor->setFlippedX(true);
    cockpit.visorMirrorCover = place(cockpit.rightSunVisor, "klapka_lusterko.png", 0.6f, 0.5f);
    cockpit.visorMirrorCover->setVisible(false);
    cockpit.leftSunVisor = place(cockpit.cockpitBase, "klapka_od_slonca.png", 0.31f, 0.87f);
    cockpit.hazardButton = place(cockpit.cockpitBase, "przycisk_awaryjne.png", 0.532494f, 0.29f);
    cockpit.radioPanel = place(cockpit.cockpitBase, "radio.png", 0.521875f, 0.507234f);
    cockpit.radioKnob = place(cockpit.radioPanel, "radio_pokretlo.png", 0.23f, 0.61f);
    cockpit.innerMirror = place(cockpit.cockpitBase, "lusterko_wewn.png", 0.5f, 0.785f);
    cockpit.cabinLamp = place(cockpit.cockpitBase, "swiatelko.png", 0.5f, 0.86f);
    cockpit.cabinLampGlow = place(cockpit.cabinLamp, "swiatelko_poswiata.png", 0.5f, 0.3f, {0.5f, 0.9f});
    cockpit.cabinLampGlow->setVisible(false);
    cockpit.bonnetFlap = place(cockpit.cockpitBase, "klapa.png", 0.4984375f, 0.5425f, {0.5f, 0}, -1);
    // Squeezed to a tenth of its height on a bottom anchor, so a larger y scale raises the flap
    // from its lower edge.
    cockpit.bonnetFlap->setScale(1, 0.1f);
    cockpit.leftWiper = place(cockpit.cockpitBase, "wycieraczka.png", 0.3228805f, 0.565f, {0, 0}, -1);
    cockpit.rightWiper = place(cockpit.cockpitBase, "wycieraczka.png", 0.533f, 0.5645833f, {0, 0}, -1);
    cockpit.sponge = place(cockpit.cockpitBase, "gabka.png", 0.6446875f, 0.3941668f);
    cockpit.duck = place(cockpit.cockpitBase, "kaczuszka1.png", 0.7025f, 0.42f);
    cockpit.gloveBoxLid = place(cockpit.cockpitBase, "schowek_klapa0.png", 0.6785f, 0.3257f, {0.5f, 0});
    cockpit.freshenerHook = place(cockpit.cockpitBase, "haczyk.png", 0.857344f, 0.909167f);
    cockpit.treeFreshener = place(cockpit.cockpitBase, "dorovixBaum2.png", 0.853141f, 0.89f, {0.498315f, 0.905016f});
    // The check keeps the modulo from dividing by zero; with an empty list the tree keeps its
    // picture's own colours. Otherwise a draw of 12 with five colours picks index 2.
    if (!cockpit.freshenerColours.empty())
        cockpit.treeFreshener->setColor(cockpit.freshenerColours[engine::arc4random() % cockpit.freshenerColours.size()]);
    cockpit.treeFreshenerLabel = place(cockpit.treeFreshener, "dorovixBaumNapis.png", 0.516141f, 0.372024f);
    cockpit.mirrorFoldButton = place(cockpit.cockpitBase, "przycisk_do_szyb_1.png", 0.667361f, 0.508396f);
    cockpit.mirrorFoldButton->setScale(0.8f);
    cockpit.seats = place(cockpit.cockpitBase, "fotele.png", 0.5f, 0.11f);
}

void TestDriveScene::randomizeCockpit() {
    cockpit.cockpitOverlay = place(cockpit.cockpitBase, kCockpitImage, 0.5f, 0.5f, {0.5f, 0.5f}, -1);
}

void TestDriveScene::setStartPositions() {}

// Needs the built cockpit and also headlightGlow, which the builders here do not make. Road and
// grass may be absent, and their fields then keep their old values. Positions are relative to the
// parent, so a window's holds wherever its door stands. shiftWorld measures roadOffset from the
// road position kept here.
void TestDriveScene::recordStartPositions() {
    cockpit.rightWindowGlassStartPosition = cockpit.rightWindowGlass->getPosition();
    cockpit.headlightGlowStartPosition = cockpit.headlightGlow->getPosition();
    if (road) cockpit.roadStartPosition = road->getPosition();
    cockpit.spongeStartPosition = cockpit.sponge->getPosition();
    cockpit.duckStartPosition = cockpit.duck->getPosition();
    cockpit.treeFreshenerStartPosition = cockpit.treeFreshener->getPosition();
    cockpit.leftDoorStartPosition = cockpit.leftDoor->getPosition();
    cockpit.leftDoorHandleStartPosition = cockpit.leftDoorHandle->getPosition();
    cockpit.leftWindowButtonStartPosition = cockpit.leftWindowButton->getPosition();
    cockpit.leftWindowGlassStartPosition = cockpit.leftWindowGlass->getPosition();
    cockpit.leftMirrorStartPosition = cockpit.leftMirror->getPosition();
    cockpit.rightDoorStartPosition = cockpit.rightDoor->getPosition();
    cockpit.rightDoorHandleStartPosition = cockpit.rightDoorHandle->getPosition();
    cockpit.rightWindowButtonStartPosition = cockpit.rightWindowButton->getPosition();
    cockpit.rightMirrorStartPosition = cockpit.rightMirror->getPosition();
    if (leftGrass) cockpit.leftGrassStartPosition = leftGrass->getPosition();
    if (rightGrass) cockpit.rightGrassStartPosition = rightGrass->getPosition();
}

void TestDriveScene::loadDeviceTextures() {
    TextureCache& cache = Director::getInstance().getTextureCache();
    cockpit.innerMirrorTexture2 = cache.addImage("lusterko_wewn2.png");
    cockpit.innerMirrorTexture1 = cache.addImage("lusterko_wewn1.png");
    cockpit.innerMirrorTexture23 = cache.addImage("lusterko_wewn23.png");
    cockpit.innerMirrorTexture4 = cache.addImage("lusterko_wewn4.png");
    // Read from the sprite and not loaded by name, so it is the start picture only while nothing
    // has swapped it yet.
    cockpit.innerMirrorStartTexture = cockpit.innerMirror->getTexture();
    cockpit.airVentClosedTexture = cockpit.airVent->getTexture();
    cockpit.airVentOpenTexture = cache.addImage("wentylacja_otwarta.png");
    // The retains keep the pictures alive while no sprite shows them, as happens to a start
    // picture once its sprite has swapped to another. A null texture is passed over.
    for (Texture* t : {cockpit.innerMirrorTexture2, cockpit.innerMirrorTexture1, cockpit.innerMirrorTexture23, cockpit.innerMirrorTexture4,
                       cockpit.innerMirrorStartTexture, cockpit.airVentClosedTexture, cockpit.airVentOpenTexture})
        if (t) t->retain();


}

// Both visors must exist. A visor 100 units high gives a travel of 35 on the left or 40 on the
// right.
void TestDriveScene::computeVisorTravel() {
    cockpit.leftVisorTravel = kLeftVisorTravel * cockpit.leftSunVisor->getContentSize().height;
    cockpit.rightVisorTravel = kRightVisorTravel * cockpit.rightSunVisor->getContentSize().height;
}
