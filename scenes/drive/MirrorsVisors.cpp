// The side mirrors and their fold button, the inner mirror tilted by dragging, the two sun
// visors with the right one's sliding mirror cover, and the glove box.
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Texture.h"
#include "scenes/common/BaseScene.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DoorsWindows.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/MirrorsVisors.h"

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

void MirrorsVisors::create(const DriveKit& kit, DoorsWindows* doors) {
    kit_ = kit;
    doors_ = doors;
}

// --- the side mirrors --------------------------------------------------------------------------

void MirrorsVisors::mirrorFoldButtonTouched() {
    // Each mirror folds with the frames of its door's state at the press.
    leftMirrorFoldAnimation =
        doors_->isLeftDoorOpen() ? kit_.cockpit->mirrorFoldOpenDoorAnimation : kit_.cockpit->mirrorFoldAnimation;
    rightMirrorFoldAnimation =
        doors_->isRightDoorOpen() ? kit_.cockpit->mirrorFoldOpenDoorAnimation : kit_.cockpit->mirrorFoldAnimation;
    if (!BaseScene::isFree(kit_.cockpit->rightMirror)) return;
    auto fold = [this](Animation* a) -> FiniteTimeAction* {
        Animate* forward = Animate::create(a);
        return mirrorsFolded ? static_cast<FiniteTimeAction*>(forward->reverse()) : forward;
    };
    auto tintButton = [this](uint8_t grey) {
        return CallFunc::create([this, grey] {
            kit_.cockpit->mirrorFoldButton->runAction(TintTo::create(kFoldButtonTint, grey, grey, grey));
        });
    };
    kit_.cockpit->rightMirror->runAction(
        tagged(Sequence::create({tintButton(kFoldButtonPressed), DelayTime::create(kFoldButtonTint),
                                 fold(rightMirrorFoldAnimation), tintButton(255), DelayTime::create(kFoldButtonTint)}),
               kMirrorFoldTag));
    kit_.cockpit->leftMirror->runAction(tagged(fold(leftMirrorFoldAnimation), kMirrorFoldTag));
    mirrorsFolded = !mirrorsFolded;
    playMirrorsFoldingSound();
}

void MirrorsVisors::stopMirrorFold(Sprite* mirror) {
    if (!mirror->getActionByTag(kMirrorFoldTag)) return;
    while (mirror->getActionByTag(kMirrorFoldTag)) mirror->stopActionByTag(kMirrorFoldTag);
    // The right mirror's fold also greys the button and brings it back at its end.
    if (mirror == kit_.cockpit->rightMirror) {
        kit_.cockpit->mirrorFoldButton->stopAllActions();
        kit_.cockpit->mirrorFoldButton->setColor(Color3B::WHITE);
    }
}

void MirrorsVisors::playMirrorsFoldingSound() {
    kit_.sound->play(kMirrorRightSound);
    kit_.sound->play(kMirrorsSound);
}

// --- the inner mirror ------------------------------------------------------------------------------

void MirrorsVisors::innerMirrorTouchBegan(const Vec2& gl) {
    innerMirrorTouchStart = gl;
    kit_.feedback->playObjectNameSound(kInnerMirrorName1, kInnerMirrorName2);
    kit_.feedback->TinedEffect(kit_.cockpit->innerMirror);
}

void MirrorsVisors::innerMirrorTouchMoved(const Vec2& gl, const Vec2& delta) {
    const bool down = delta.y < 0 && gl.y - innerMirrorTouchStart.y < -kMirrorDragStep;
    const bool up = delta.y > 0 && gl.y - innerMirrorTouchStart.y > kMirrorDragStep;
    if (!down && !up) return;
    const float x = BaseScene::pointIn(kit_.cockpit->innerMirror->getParent(), gl).x;
    const float mx = kit_.cockpit->innerMirror->getPositionX(), w = kit_.cockpit->innerMirror->getContentSize().width;
    // For each third, the picture a downward drag tilts the straight mirror to, and the one it
    // tilts back to straight; an upward drag swaps the two.
    Texture* tilt = nullptr;
    Texture* back = nullptr;
    if (x > mx + w / 6 && x < mx + w / 2) {
        tilt = kit_.cockpit->innerMirrorTexture1;
        back = kit_.cockpit->innerMirrorTexture2;
    } else if (x > mx - w / 2 && x < mx - w / 6) {
        tilt = kit_.cockpit->innerMirrorTexture2;
        back = kit_.cockpit->innerMirrorTexture1;
    } else if (x > mx - w / 6 && x < mx + w / 6) {
        tilt = kit_.cockpit->innerMirrorTexture23;
        back = kit_.cockpit->innerMirrorTexture4;
    } else {
        return;
    }
    if (up) std::swap(tilt, back);
    Texture* now = kit_.cockpit->innerMirror->getTexture();
    Texture* next = now == kit_.cockpit->innerMirrorStartTexture ? tilt
        : now == back                                            ? kit_.cockpit->innerMirrorStartTexture
                                                                 : nullptr;
    if (next) {
        kit_.cockpit->innerMirror->setTexture(next);
        playCenterMirrorSound();
    }
    innerMirrorTouchStart = gl;
}

void MirrorsVisors::playCenterMirrorSound() { kit_.sound->play(kCenterMirrorSound); }

// --- the sun visors --------------------------------------------------------------------------------

void MirrorsVisors::leftSunVisorTouched() {
    if (leftVisorDown) {
        kit_.cockpit->leftSunVisor->setTexture(kVisorUp);
        kit_.cockpit->leftSunVisor->setPositionY(kit_.cockpit->leftSunVisor->getPositionY() +
                                                 kit_.cockpit->leftVisorTravel);
    } else {
        kit_.cockpit->leftSunVisor->setTexture(kLeftVisorDown);
        kit_.cockpit->leftSunVisor->setPositionY(kit_.cockpit->leftSunVisor->getPositionY() -
                                                 kit_.cockpit->leftVisorTravel);
    }
    leftVisorDown = !leftVisorDown;
    visorAnswered(kit_.cockpit->leftSunVisor);
}

void MirrorsVisors::rightSunVisorTouched() {
    if (rightVisorDown) {
        kit_.cockpit->rightSunVisor->setTexture(kVisorUp);
        kit_.cockpit->rightSunVisor->setPositionY(kit_.cockpit->rightSunVisor->getPositionY() +
                                                  kit_.cockpit->rightVisorTravel);
        kit_.cockpit->rightSunVisor->setFlippedX(true);
        kit_.cockpit->visorMirrorCover->setVisible(false);
    } else {
        kit_.cockpit->rightSunVisor->setTexture(kRightVisorDown);
        kit_.cockpit->rightSunVisor->setPositionY(kit_.cockpit->rightSunVisor->getPositionY() -
                                                  kit_.cockpit->rightVisorTravel);
        kit_.cockpit->rightSunVisor->setFlippedX(false);
        kit_.cockpit->visorMirrorCover->setVisible(true);
    }
    rightVisorDown = !rightVisorDown;
    visorAnswered(kit_.cockpit->rightSunVisor);
}

void MirrorsVisors::visorAnswered(Sprite* visor) {
    playSunVisorSound();
    kit_.feedback->playObjectNameSound(kVisorName);
    kit_.feedback->TinedEffect(visor);
}

void MirrorsVisors::visorMirrorCoverTouched() {
    playRightFlapMirrorSound();
    visorMirrorOpen = !visorMirrorOpen;
    // Opening slides it left, closing slides it back. The slides add up, so taps quicker than a
    // slide still leave the cover where its flag says.
    const float dx =
        kCoverSlide * kit_.cockpit->visorMirrorCover->getContentSize().width * (visorMirrorOpen ? -1.0f : 1.0f);
    kit_.cockpit->visorMirrorCover->runAction(MoveBy::create(kCoverSlideTime, Vec2(dx, 0)));
}

void MirrorsVisors::playSunVisorSound() { kit_.sound->play(kSunVisorSound); }

void MirrorsVisors::playRightFlapMirrorSound() { kit_.sound->play(kFlapMirrorSound); }

// --- the glove box -----------------------------------------------------------------------------------

void MirrorsVisors::gloveBoxTouched() {
    Animate* lid = Animate::create(kit_.cockpit->gloveBoxAnimation);
    kit_.cockpit->gloveBoxLid->runAction(gloveBoxOpen ? static_cast<Action*>(lid->reverse()) : lid);
    gloveBoxOpen = !gloveBoxOpen;
    playGloveBoxSound();
    kit_.feedback->playObjectNameSound(kGloveBoxName1, kGloveBoxName2);
    kit_.feedback->TinedEffect(kit_.cockpit->gloveBoxLid);
}

bool MirrorsVisors::isGloveBoxOpen() const { return gloveBoxOpen; }

void MirrorsVisors::playGloveBoxSound() { kit_.sound->play(kGloveBoxSound); }
