// The cockpit: every sprite of the dashboard, doors and cabin, placed as fractions of its
// parent's size; the device animations; the pictures kept ready; the start positions.
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DriveConstants.h"

using namespace engine;
using namespace drive;

namespace {
// build() and randomizeCockpit() both centre this picture on cockpitBase, so a change here shows
// in both copies.
constexpr const char* kCockpitImage = "kokpit-01-01.png";
const Vec2 kCockpitPos(568, 320);
// Set on cockpitBase and so carried to its children: the windscreen's own scale of 1.1 comes out
// at 0.9 * 1.1 = 0.99 of the picture's size.
constexpr float kCockpitScale = 0.9f;
// Above everything else placed on cockpitBase, where z runs from -1 to 2, so the side pieces cover
// whatever reaches past the cockpit's edges.
constexpr int kSideBandZ = 5;
// The right side piece overlaps the base's last pixel or so, so no rounding of the two
// pictures' edges lets the sky through between them.
constexpr float kRightBandX = 0.999f;
// Seconds per picture: the seven pictures of a mirror fold take 0.7 s, the glove box's four take
// 0.4 s.
constexpr float kAnimationDelay = 0.1f;
// Fractions of each visor's own height, turned into distances by computeVisorTravel().
constexpr float kLeftVisorTravel = 0.35f, kRightVisorTravel = 0.4f;
constexpr Color3B kIndicatorColour(254, 251, 0);
constexpr uint8_t kIndicatorOpacity = 230;
// The dashboard's lamps stand on the dashboard's edge over the steering wheel, in front of it,
// greyed while off.
constexpr float kTelltaleY = 0.6f, kLeftArrowX = 0.295f, kHeadlightLampX = 0.348f, kRightArrowX = 0.401f;
constexpr int kTelltaleZ = 2;
constexpr Color3B kTelltaleOff(80, 86, 96);
// The blinking glows stand behind the side windows, so the blink shows through the glass.
constexpr float kGlowX = 0.11f, kGlowY = 0.7f;
constexpr Color3B kSideGlassColour(254, 255, 255);

// A cockpit sprite at a fraction of its parent's content size.
Sprite* place(Node* parent, const char* image, float fx, float fy, Vec2 anchor = {0.5f, 0.5f}, int z = 0) {
    Sprite* s = Sprite::create(image);
    // The content size leaves out the parent's own scale, and a child's position is in the
    // parent's space, so the fractions hold at any scale: 0.5 of a parent 1000 units wide is x =
    // 500, even under cockpitBase's 0.9. A fraction above 1 is allowed and puts the anchor outside
    // the parent, as for the side windows' glass at 1.136 and 1.132 of the door's height.
    const Size ps = parent->getContentSize();
    s->setAnchorPoint(anchor);
    s->setPosition(fx * ps.width, fy * ps.height);
    parent->addChild(s, z);
    return s;
}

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

void Cockpit::createAllAnimation() {
    // Put together by hand because the "1,5" of the middle picture does not fit the whole numbers
    // frames() counts through. It is retained here as frames() does for the others, so release()
    // can treat all four alike.
    duckAnimation = Animation::create();
    for (const char* f : {"kaczuszka1.png", "kaczuszka1,5.png", "kaczuszka2.png"})
        duckAnimation->addSpriteFrameWithFile(f);
    duckAnimation->setDelayPerUnit(kAnimationDelay);
    duckAnimation->retain();
    mirrorFoldAnimation = frames("lusterko%d.png", 0, 6);
    // With the door open, the unfolded mirror is the unnumbered lusterko_otwarte.png, so the fold
    // counts from 1 and ends on 7, the picture openDoor() shows for folded mirrors.
    mirrorFoldOpenDoorAnimation = frames("lusterko_otwarte%d.png", 1, 7);
    gloveBoxAnimation = frames("schowek_klapa%d.png", 0, 3);
}

// Parents come before their parts because place() measures the parent: cockpitBase first, then the
// windscreen, the doors and the rest. Run it before recordStartPositions(), computeVisorTravel()
// and loadDeviceTextures(), which read these sprites, and after freshenerColours is filled. A
// second call would add another whole cockpit to the layer.
void Cockpit::build(Layer* world) {
    cockpitBase = Sprite::create("kokpit_base.png");
    cockpitBase->setPosition(kCockpitPos);
    cockpitBase->setScale(kCockpitScale);
    world->addChild(cockpitBase, kCockpitZ);

    cockpitOverlay = place(cockpitBase, kCockpitImage, 0.5f, 0.5f);
    // The cabin beyond the cockpit's edges for views wider than the design frame, continuing
    // the doors and their windows; drawn for the left side, mirrored on the right.
    place(cockpitBase, "black_bg.png", kRightBandX, 0.0f, {0, 0}, kSideBandZ)->setFlippedX(true);
    // Anchored at its right edge, so it runs outward from x = 0; the one on the right is anchored
    // at its left edge for the same reason.
    place(cockpitBase, "black_bg.png", 0.0f, 0.0f, {1, 0}, kSideBandZ);

    windscreen = place(cockpitBase, "szyba_prz.png", 0.4984375f, 0.7f, {0.5f, 0.5f}, -1);
    windscreen->setScale(1.1f);
    birdDropping = place(windscreen, "kupa.png", 0.714213f, 0.424885f, {0.5f, 0.5f}, -1);
    birdDropping->setScale(1.1f);
    birdDropping->setVisible(false);
    leftWasherJet = place(windscreen, "spryskiwacz.png", 0.46f, 0.116656f, {1, 0}, -1);
    // The jet starts with no height. It is anchored at the bottom, so raising the y scale makes it
    // grow upward from its nozzle's place.
    leftWasherJet->setScale(1, 0);
    leftWasherJet->setVisible(false);
    rightWasherJet = place(windscreen, "spryskiwacz.png", 0.49f, 0.116656f, {0, 0}, -1);
    rightWasherJet->setScale(1, 0);
    rightWasherJet->setFlippedX(true);
    rightWasherJet->setVisible(false);

    buildDoors();
    buildControls();
    buildCabinFront();
}

void Cockpit::buildDoors() {
    leftIndicatorGlow = place(cockpitBase, "szyba_glow.png", kGlowX, kGlowY, {0.5f, 0.5f}, -1);
    leftIndicatorGlow->setOpacity(kIndicatorOpacity);
    leftIndicatorGlow->setColor(kIndicatorColour);
    leftIndicatorGlow->setFlippedX(true);
    leftIndicatorGlow->setVisible(false);

    // The anchor stays the same when DoorsWindows swaps the picture, so the closed place here and
    // the open place in kLeftLayout are both measured to this point, 85 per cent across and 72 per
    // cent up. Changing it shifts the door in both states.
    leftDoor = place(cockpitBase, "drzwi.png", 0.222f, 0.42f, {0.85f, 0.723881f});
    leftMirror = place(leftDoor, "lusterko0.png", 0.79f, 0.92f, {1, 0.2f}, -1);
    leftMirror->setFlippedX(true);
    leftWindowButton = place(leftDoor, "przycisk_do_szyb1.png", 0.64f, 0.52f);
    leftWindowGlass = place(leftDoor, "szyba_lewa.png", 0.428f, 1.136f, {0.5f, 0.5f}, -1);
    leftWindowGlass->setColor(kSideGlassColour);
    leftDoorHandle = place(leftDoor, "klamka_zamknieta.png", 0.75f, 0.77f, {1, 0.5f});
    leftDoorLock = place(leftDoor, "zamykanie_drzwi.png", 0.504835f, 0.685083f);
    // A closed door hides its lock; openDoor() places and shows it, closeDoor() hides it again.
    leftDoorLock->setVisible(false);

    rightIndicatorGlow = place(cockpitBase, "szyba_glow.png", 1 - kGlowX, kGlowY, {0.5f, 0.5f}, -1);
    rightIndicatorGlow->setOpacity(kIndicatorOpacity);
    rightIndicatorGlow->setColor(kIndicatorColour);
    rightIndicatorGlow->setVisible(false);

    rightDoor = place(cockpitBase, "drzwi.png", 0.88f, 0.28f);
    rightDoor->setScale(1.08f, 1);
    // Flipping mirrors the door's picture but not its children, so each part on this side has its
    // own place and flip. The outside mirror goes the other way round: it is flipped on the left
    // door and plain here.
    rightDoor->setFlippedX(true);
    rightMirror = place(rightDoor, "lusterko0.png", 0.21f, 0.92f, {0, 0.2f}, -1);
    rightWindowButton = place(rightDoor, "przycisk_do_szyb1.png", 0.35f, 0.52f);
    rightWindowButton->setFlippedX(true);
    rightWindowGlass = place(rightDoor, "szyba_prawa.png", 0.585f, 1.132f, {0.5f, 0.5f}, -1);
    rightWindowGlass->setColor(kSideGlassColour);
    rightDoorHandle = place(rightDoor, "klamka_zamknieta.png", 0.255889f, 0.783582f, {0.0555556f, 0.529412f});
    rightDoorHandle->setFlippedX(true);
    rightDoorLock = place(rightDoor, "zamykanie_drzwi.png", 0.466183f, 0.671048f);
    rightDoorLock->setFlippedX(true);
    rightDoorLock->setVisible(false);
}

void Cockpit::buildControls() {
    bonnetButton = place(cockpitBase, "przycisk_klapy1.png", 0.247f, 0.179627f, {0.5f, 0.5f}, -1);
    bonnetButton->setVisible(false);
    // A sprite turns about its anchor, so (0.8, 0.8) is the needle's pivot within its picture, and
    // the position says where that pivot stands on the dashboard.
    leftGaugeNeedle = place(cockpitBase, "zegary_strzalka.png", 0.329f, 0.53f, {0.8f, 0.8f});
    rightGaugeNeedle = place(cockpitBase, "zegary_strzalka.png", 0.38f, 0.53f, {0.8f, 0.8f});
    startButton = place(cockpitBase, "przycisk_start1.png", 0.48f, 0.29f);
    gearLever = place(cockpitBase, "biegi0.png", 0.505f, 0.1f, {0.5f, 0});
    airVent = place(cockpitBase, "wentylacja_zamknieta.png", 0.508344f, 0.390976f);
    airVentKnob = place(airVent, "wentylacja_galka.png", 0.95f, 0.0f);

    lightStalk = place(cockpitBase, "drazek_swiatla.png", 0.3215625f, 0.4775f, {0.9f, 0.2f});
    lightStalk->setScale(1.1f);
    lightStalkHandle = place(lightStalk, "drazek_swiatla_uchwyt.png", 0.215406f, 0.51f);
    indicatorStalk = place(cockpitBase, "drazek_kierunek.png", 0.3234375f, 0.42f, {0.9f, 0.2f});
    indicatorStalk->setScale(1.1f);
    indicatorStalk->setRotation(-30);
    indicatorStalkHandle = place(indicatorStalk, "drazek_kierunek_uchwyt.png", 0.225f, 0.537f);
    // The handle is the stalk's child, so it turns with it and the scales multiply: 1.1 * 1.1 =
    // 1.21, or about 1.09 after cockpitBase's 0.9.
    indicatorStalkHandle->setScale(1.1f);
    // Anchored near its left end, where the two stalks on the other side are anchored near their
    // right ends, so each swings from its inner end.
    wiperStalk = place(cockpitBase, "drazek_wycieraczki.png", 0.36875f, 0.425f, {0.0725145f, 0.17069f});
    wiperStalk->setScale(1.1f);
    wiperStalk->setRotation(30);
    wiperStalkHandle = place(wiperStalk, "drazek_wycieraczki_uchwyt.png", 0.795f, 0.516f);
    wiperStalkHandle->setScale(1.1f);

    // Both pedals are anchored at the bottom centre, so the lower edge keeps its place when the
    // picture is scaled or swapped.
    brakePedal = place(cockpitBase, "pedal_h1.png", 0.3109375f, 0.2175f, {0.5f, 0});
    gasPedal = place(cockpitBase, "pedalg1.png", 0.373125f, 0.211f, {0.5f, 0});
    steeringWheel = place(cockpitBase, "kierownica.png", 0.348177f, 0.459167f);
    hornPad = place(steeringWheel, "kierownica_klakson1.png", 0.509113f, 0.484f);
}

void Cockpit::buildCabinFront() {
    rightSunVisor = place(cockpitBase, "klapka_od_slonca.png", 0.67f, 0.87f);
    rightSunVisor->setFlippedX(true);
    visorMirrorCover = place(rightSunVisor, "klapka_lusterko.png", 0.6f, 0.5f);
    visorMirrorCover->setVisible(false);
    leftSunVisor = place(cockpitBase, "klapka_od_slonca.png", 0.31f, 0.87f);
    hazardButton = place(cockpitBase, "przycisk_awaryjne.png", 0.532494f, 0.29f);
    leftIndicatorLamp = place(cockpitBase, "kontrolka_kierunek.png", kLeftArrowX, kTelltaleY, {0.5f, 0.5f}, kTelltaleZ);
    leftIndicatorLamp->setFlippedX(true);
    headlightLamp = place(cockpitBase, "kontrolka_swiatla.png", kHeadlightLampX, kTelltaleY, {0.5f, 0.5f}, kTelltaleZ);
    rightIndicatorLamp =
        place(cockpitBase, "kontrolka_kierunek.png", kRightArrowX, kTelltaleY, {0.5f, 0.5f}, kTelltaleZ);
    // The list copies the three pointers as they are now, so this has to follow the creation of
    // the last lamp.
    for (Sprite* lamp : {leftIndicatorLamp, headlightLamp, rightIndicatorLamp}) lamp->setColor(kTelltaleOff);
    radioPanel = place(cockpitBase, "radio.png", 0.521875f, 0.507234f);
    radioKnob = place(radioPanel, "radio_pokretlo.png", 0.23f, 0.61f);
    innerMirror = place(cockpitBase, "lusterko_wewn.png", 0.5f, 0.785f);
    cabinLamp = place(cockpitBase, "swiatelko.png", 0.5f, 0.86f);
    cabinLampGlow = place(cabinLamp, "swiatelko_poswiata.png", 0.5f, 0.3f, {0.5f, 0.9f});
    cabinLampGlow->setVisible(false);
    bonnetFlap = place(cockpitBase, "klapa.png", 0.4984375f, 0.5425f, {0.5f, 0}, -1);
    // Squashed to a tenth of its height; the bottom anchor keeps the lower edge in place when the
    // y scale changes.
    bonnetFlap->setScale(1, 0.1f);
    leftWiper = place(cockpitBase, "wycieraczka.png", 0.3228805f, 0.565f, {0, 0}, -1);
    rightWiper = place(cockpitBase, "wycieraczka.png", 0.533f, 0.5645833f, {0, 0}, -1);
    sponge = place(cockpitBase, "gabka.png", 0.6446875f, 0.3941668f);
    duck = place(cockpitBase, "kaczuszka1.png", 0.7025f, 0.42f);
    gloveBoxLid = place(cockpitBase, "schowek_klapa0.png", 0.6785f, 0.3257f, {0.5f, 0});
    freshenerHook = place(cockpitBase, "haczyk.png", 0.857344f, 0.909167f);
    treeFreshener = place(cockpitBase, "dorovixBaum2.png", 0.853141f, 0.89f, {0.498315f, 0.905016f});
    // An empty list leaves the picture's own colour and avoids a remainder by zero. With twelve
    // colours, a draw of 29 gives 29 % 12 = 5, the sixth colour.
    if (!freshenerColours.empty())
        treeFreshener->setColor(freshenerColours[engine::arc4random() % freshenerColours.size()]);
    treeFreshenerLabel = place(treeFreshener, "dorovixBaumNapis.png", 0.516141f, 0.372024f);
    mirrorFoldButton = place(cockpitBase, "przycisk_do_szyb_1.png", 0.667361f, 0.508396f);
    mirrorFoldButton->setScale(0.8f);
    seats = place(cockpitBase, "fotele.png", 0.5f, 0.11f);
}

// Nothing is drawn by chance here. The second copy goes in at z -1, behind the first, and
// cockpitOverlay now points to it; the first copy stays on cockpitBase.
void Cockpit::randomizeCockpit() { cockpitOverlay = place(cockpitBase, kCockpitImage, 0.5f, 0.5f, {0.5f, 0.5f}, -1); }

void Cockpit::setStartPositions() {}

// Has to run after build() and before any part moves: closeDoor() puts the door's parts back at
// these places, and the windows take their glass's recorded place as the top of its travel.
void Cockpit::recordStartPositions(Sprite* road, Sprite* leftGrass, Sprite* rightGrass) {
    rightWindowGlassStartPosition = rightWindowGlass->getPosition();
    // build() does not create headlightGlow, so it must have been set before this call.
    headlightGlowStartPosition = headlightGlow->getPosition();
    if (road) roadStartPosition = road->getPosition();
    // The toys are held by weak handles and read without a null check, so both must still be in
    // the cockpit at this point.
    spongeStartPosition = sponge->getPosition();
    duckStartPosition = duck->getPosition();
    treeFreshenerStartPosition = treeFreshener->getPosition();
    leftDoorStartPosition = leftDoor->getPosition();
    leftDoorHandleStartPosition = leftDoorHandle->getPosition();
    leftWindowButtonStartPosition = leftWindowButton->getPosition();
    leftWindowGlassStartPosition = leftWindowGlass->getPosition();
    leftMirrorStartPosition = leftMirror->getPosition();
    rightDoorStartPosition = rightDoor->getPosition();
    rightDoorHandleStartPosition = rightDoorHandle->getPosition();
    rightWindowButtonStartPosition = rightWindowButton->getPosition();
    rightMirrorStartPosition = rightMirror->getPosition();
    if (leftGrass) leftGrassStartPosition = leftGrass->getPosition();
    if (rightGrass) rightGrassStartPosition = rightGrass->getPosition();
}

void Cockpit::loadDeviceTextures() {
    TextureCache& cache = Director::getInstance().getTextureCache();
    innerMirrorTexture2 = cache.addImage("lusterko_wewn2.png");
    innerMirrorTexture1 = cache.addImage("lusterko_wewn1.png");
    innerMirrorTexture23 = cache.addImage("lusterko_wewn23.png");
    innerMirrorTexture4 = cache.addImage("lusterko_wewn4.png");
    // Read from the sprite, so this has to happen before any device changes the picture, or the
    // changed one would be kept as the start. The same goes for the closed vent below.
    innerMirrorStartTexture = innerMirror->getTexture();
    airVentClosedTexture = airVent->getTexture();
    airVentOpenTexture = cache.addImage("wentylacja_otwarta.png");
    // The reference keeps a texture alive while no sprite shows it. Each run adds one per field
    // and release() gives back one, so the two calls must be paired.
    for (Texture* t : {innerMirrorTexture2, innerMirrorTexture1, innerMirrorTexture23, innerMirrorTexture4,
                       innerMirrorStartTexture, airVentClosedTexture, airVentOpenTexture})
        if (t) t->retain();
}

// The distances are in cockpitBase's space, before its scale: a visor 200 units high travels 70 on
// the left and 80 on the right, and the 70 shows as 63 in the world layer.
void Cockpit::computeVisorTravel() {
    leftVisorTravel = kLeftVisorTravel * leftSunVisor->getContentSize().height;
    rightVisorTravel = kRightVisorTravel * rightSunVisor->getContentSize().height;
}

void Cockpit::release() {
    // std::ref makes the loop work on the fields themselves, so setting null reaches them and a
    // second call finds nothing to release. Plain pointers in the list would be copies.
    for (Animation*& a : {std::ref(duckAnimation), std::ref(mirrorFoldAnimation), std::ref(mirrorFoldOpenDoorAnimation),
                          std::ref(gloveBoxAnimation)}) {
        if (a) a->release();
        a = nullptr;
    }
    for (Texture*& t : {std::ref(innerMirrorTexture2), std::ref(innerMirrorTexture1), std::ref(innerMirrorTexture23),
                        std::ref(innerMirrorTexture4), std::ref(innerMirrorStartTexture),
                        std::ref(airVentClosedTexture), std::ref(airVentOpenTexture)}) {
        if (t) t->release();
        t = nullptr;
    }
}
