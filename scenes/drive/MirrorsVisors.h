// The side mirrors and their fold, the inner mirror, the sun visors with the mirror cover and
// the glove box, a piece of the drive.
#pragma once

#include "engine/core/Types.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/DriveKit.h"

class DoorsWindows;

class MirrorsVisors {
public:
    // The piece's links: each side mirror folds with the frames of its door's state.
    void create(const DriveKit& kit, DoorsWindows* doors);

    void leftSunVisorTouched();
    void rightSunVisorTouched();
    // Only while the right visor is down and shows it.
    void visorMirrorCoverTouched();
    // Folds or unfolds both side mirrors; nothing while the right mirror still moves.
    void mirrorFoldButtonTouched();
    void gloveBoxTouched();
    void innerMirrorTouchBegan(const engine::Vec2& gl);
    // Tilts the inner mirror by the third of it under the finger and the drag's direction.
    void innerMirrorTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    // Whether the glove box is open: the duck and the sponge can be taken out or put back.
    bool isGloveBoxOpen() const;
    void playSunVisorSound();
    void playRightFlapMirrorSound();
    void playMirrorsFoldingSound();
    void playCenterMirrorSound();
    void playGloveBoxSound();
    // A fold under way stops (its door toggled), the button whitens.
    void stopMirrorFold(engine::Sprite* mirror);
    bool areMirrorsFolded() const { return mirrorsFolded; }
    bool isLeftVisorDown() const { return leftVisorDown; }
    bool isRightVisorDown() const { return rightVisorDown; }
    bool isVisorMirrorOpen() const { return visorMirrorOpen; }
    // Tests: the glove box's flag alone (no lid animation, no sound), for the toys' rules.
    void setGloveBoxOpenForTest(bool open) { gloveBoxOpen = open; }

private:
    DriveKit kit_;
    DoorsWindows* doors_ = nullptr;
    bool leftVisorDown = false, rightVisorDown = false;
    bool visorMirrorOpen = false;
    bool mirrorsFolded = false;
    bool gloveBoxOpen = false;
    // GL point where the finger took the inner mirror.
    engine::Vec2 innerMirrorTouchStart;
    // The frames each side mirror was given at the last fold press (not owned).
    engine::Animation* leftMirrorFoldAnimation = nullptr;
    engine::Animation* rightMirrorFoldAnimation = nullptr;
    void visorAnswered(engine::Sprite* visor);
};
