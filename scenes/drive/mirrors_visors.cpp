// The side mirrors and their fold button, the inner mirror tilted by dragging, the two sun
// visors with the right one's sliding mirror cover, and the glove box.
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Texture.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {
constexpr const char* kVisorName = "sunvisor-Gain_211-04.mp3";
constexpr const char* kGloveBoxName1 = "glovebox-Gain_160-03.mp3";
constexpr const char* kGloveBoxName2 = "glovebox-Gain_159-04.mp3";
constexpr const char* kInnerMirrorName1 = "rear view mirror-Gain_204-04.mp3";
constexpr const char* kInnerMirrorName2 = "rear view mirror-Gain_203-04.mp3";
constexpr const char* kSunVisorSound = "car_sun_visor.mp3";
constexpr const char* kFlapMirrorSound = "rightFlapMirror.mp3";
constexpr const char* kMirrorRightSound = "car_mirror_right.mp3";
constexpr const char* kMirrorsSound = "car_mirrors.mp3";
constexpr const char* kCenterMirrorSound = "car_inside_mirror.mp3";
constexpr const char* kGloveBoxSound = "car_glovebox.mp3";

constexpr const char* kVisorUp = "klapka_od_slonca.png";
constexpr const char* kLeftVisorDown = "klapka_od_slonca_zam_lewa.png";
constexpr const char* kRightVisorDown = "klapka_od_slonca_zam_prawa.png";

// The fold button greys while the right mirror folds.
constexpr uint8_t kFoldButtonPressed = 150;
constexpr float kFoldButtonTint = 0.1f;
constexpr int kMirrorFoldTag = 6311;

// The visor's mirror cover slides this fraction of its width in kCoverSlideTime seconds.
constexpr float kCoverSlide = 0.7f;
constexpr float kCoverSlideTime = 0.2f;

// The inner mirror: a drag counts once the finger has gone this far up or down (design units)
// from where the last counted drag left it. Its width is cut in thirds: left, centre, right.
constexpr float kMirrorDragStep = 10;

Action* tagged(Action* a, int tag) {
    a->setTag(tag);
    return a;
}
}  // namespace

// --- the side mirrors --------------------------------------------------------------------------

void TestDriveScene::mirrorFoldButtonTouched() {
    // Each mirror folds with the frames of its door's state at the press.
    leftMirrorFoldAnimation = leftDoorOpen ? cockpit.mirrorFoldOpenDoorAnimation : cockpit.mirrorFoldAnimation;
    rightMirrorFoldAnimation = rightDoorOpen ? cockpit.mirrorFoldOpenDoorAnimation : cockpit.mirrorFoldAnimation;
    if (!isFree(cockpit.rightMirror)) return;
    auto fold = [this](Animation* a) -> FiniteTimeAction* {
        Animate* forward = Animate::create(a);
        return mirrorsFolded ? static_cast<FiniteTimeAction*>(forward->reverse()) : forward;
    };
    auto tintButton = [this](uint8_t grey) {
        return CallFunc::create([this, grey] { cockpit.mirrorFoldButton->runAction(TintTo::create(kFoldButtonTint, grey, grey, grey)); });
    };
    cockpit.rightMirror->runAction(tagged(Sequence::create({tintButton(kFoldButtonPressed), DelayTime::create(kFoldButtonTint),
                                                    fold(rightMirrorFoldAnimation), tintButton(255),
                                                    DelayTime::create(kFoldButtonTint)}),
                                  kMirrorFoldTag));
    cockpit.leftMirror->runAction(tagged(fold(leftMirrorFoldAnimation), kMirrorFoldTag));
    mirrorsFolded = !mirrorsFolded;
    playMirrorsFoldingSound();
}

void TestDriveScene::stopMirrorFold(Sprite* mirror) {
    if (!mirror->getActionByTag(kMirrorFoldTag)) return;
    while (mirror->getActionByTag(kMirrorFoldTag)) mirror->stopActionByTag(kMirrorFoldTag);
    // The right mirror's fold also greys the button and brings it back at its end.
    if (mirror == cockpit.rightMirror) {
        cockpit.mirrorFoldButton->stopAllActions();
        cockpit.mirrorFoldButton->setColor(Color3B::WHITE);
    }
}

void TestDriveScene::playMirrorsFoldingSound() {
    sound.play(kMirrorRightSound);
    sound.play(kMirrorsSound);
}

// --- the inner mirror ------------------------------------------------------------------------------

void TestDriveScene::innerMirrorTouchBegan(const Vec2& gl) {
    innerMirrorTouchStart = gl;
    playObjectNameSound(kInnerMirrorName1, kInnerMirrorName2);
    TinedEffect(cockpit.innerMirror);
}

void TestDriveScene::innerMirrorTouchMoved(const Vec2& gl, const Vec2& delta) {
    const bool down = delta.y < 0 && gl.y - innerMirrorTouchStart.y < -kMirrorDragStep;
    const bool up = delta.y > 0 && gl.y - innerMirrorTouchStart.y > kMirrorDragStep;
    if (!down && !up) return;
    const float x = pointIn(cockpit.innerMirror->getParent(), gl).x;
    const float mx = cockpit.innerMirror->getPositionX(), w = cockpit.innerMirror->getContentSize().width;
    // For each third, the picture a downward drag tilts the straight mirror to, and the one it
    // tilts back to straight; an upward drag swaps the two.
    Texture* tilt = nullptr;
    Texture* back = nullptr;
    if (x > mx + w / 6 && x < mx + w / 2) {
        tilt = cockpit.innerMirrorTexture1;
        back = cockpit.innerMirrorTexture2;
    } else if (x > mx - w / 2 && x < mx - w / 6) {
        tilt = cockpit.innerMirrorTexture2;
        back = cockpit.innerMirrorTexture1;
    } else if (x > mx - w / 6 && x < mx + w / 6) {
        tilt = cockpit.innerMirrorTexture23;
        back = cockpit.innerMirrorTexture4;
    } else {
        return;
    }
    if (up) std::swap(tilt, back);
    Texture* now = cockpit.innerMirror->getTexture();
    Texture* next = now == cockpit.innerMirrorStartTexture ? tilt : now == back ? cockpit.innerMirrorStartTexture : nullptr;
    if (next) {
        cockpit.innerMirror->setTexture(next);
        playCenterMirrorSound();
    }
    innerMirrorTouchStart = gl;
}

void TestDriveScene::playCenterMirrorSound() {
    sound.play(kCenterMirrorSound);
}

// --- the sun visors --------------------------------------------------------------------------------

void TestDriveScene::leftSunVisorTouched() {
    if (leftVisorDown) {
        cockpit.leftSunVisor->setTexture(kVisorUp);
        cockpit.leftSunVisor->setPositionY(cockpit.leftSunVisor->getPositionY() + cockpit.leftVisorTravel);
    } else {
        cockpit.leftSunVisor->setTexture(kLeftVisorDown);
        cockpit.leftSunVisor->setPositionY(cockpit.leftSunVisor->getPositionY() - cockpit.leftVisorTravel);
    }
    leftVisorDown = !leftVisorDown;
    visorAnswered(cockpit.leftSunVisor);
}

void TestDriveScene::rightSunVisorTouched() {
    if (rightVisorDown) {
        cockpit.rightSunVisor->setTexture(kVisorUp);
        cockpit.rightSunVisor->setPositionY(cockpit.rightSunVisor->getPositionY() + cockpit.rightVisorTravel);
        cockpit.rightSunVisor->setFlippedX(true);
        cockpit.visorMirrorCover->setVisible(false);
    } else {
        cockpit.rightSunVisor->setTexture(kRightVisorDown);
        cockpit.rightSunVisor->setPositionY(cockpit.rightSunVisor->getPositionY() - cockpit.rightVisorTravel);
        cockpit.rightSunVisor->setFlippedX(false);
        cockpit.visorMirrorCover->setVisible(true);
    }
    rightVisorDown = !rightVisorDown;
    visorAnswered(cockpit.rightSunVisor);
}

void TestDriveScene::visorAnswered(Sprite* visor) {
    playSunVisorSound();
    playObjectNameSound(kVisorName);
    TinedEffect(visor);
}

void TestDriveScene::visorMirrorCoverTouched() {
    playRightFlapMirrorSound();
    visorMirrorOpen = !visorMirrorOpen;
    // Opening slides it left, closing slides it back. The slides add up, so taps quicker than a
    // slide still leave the cover where its flag says.
    const float dx = kCoverSlide * cockpit.visorMirrorCover->getContentSize().width * (visorMirrorOpen ? -1.0f : 1.0f);
    cockpit.visorMirrorCover->runAction(MoveBy::create(kCoverSlideTime, Vec2(dx, 0)));
}

void TestDriveScene::playSunVisorSound() { sound.play(kSunVisorSound); }

void TestDriveScene::playRightFlapMirrorSound() {
    sound.play(kFlapMirrorSound);
}

// --- the glove box -----------------------------------------------------------------------------------

void TestDriveScene::gloveBoxTouched() {
    Animate* lid = Animate::create(cockpit.gloveBoxAnimation);
    cockpit.gloveBoxLid->runAction(gloveBoxOpen ? static_cast<Action*>(lid->reverse()) : lid);
    gloveBoxOpen = !gloveBoxOpen;
    playGloveBoxSound();
    playObjectNameSound(kGloveBoxName1, kGloveBoxName2);
    TinedEffect(cockpit.gloveBoxLid);
}

bool TestDriveScene::isGloveBoxOpen() const { return gloveBoxOpen; }

void TestDriveScene::playGloveBoxSound() { sound.play(kGloveBoxSound); }
