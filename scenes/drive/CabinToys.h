// The cabin's toys and mess, a piece of the drive: the duck and the sponge (taken from the
// glove box, dropped to the floor or thrown out of an open window), the tree freshener on its
// hook, the air vent with its crumbs, and the bird's dropping on the windscreen.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Types.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/DriveKit.h"

class DoorsWindows;
class MirrorsVisors;

class CabinToys {
public:
    // The piece's links: the crumbs fly in the world layer, a toy is thrown out of an open
    // window and goes home into an open glove box.
    void create(const DriveKit& kit, engine::Layer* world, const DoorsWindows* doors, const MirrorsVisors* mirrors);
    // Lets go of the held device (a thrown toy, a tree put back); the scene's router does it.
    std::function<void()> letGo;

    // A touch on the freshener swings it on its string with a swish (again at each tap); a pull
    // takes it off the hook.
    void treeFreshenerTouchBegan(const engine::Vec2& gl);
    // The freshener is in its swing (a touch may start it again).
    bool treeSwinging() const;
    void treeFreshenerTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void treeFreshenerTouchEnded();
    // The sponge taken: it grows in the hand with a squish.
    void spongeTouchBegan();
    void spongeTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void spongeTouchEnded();
    void duckTouchBegan();
    void duckTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void duckTouchEnded();
    // A held toy follows the finger, or flies out of an open window at a sideways flick.
    void dragToy(engine::Sprite* toy, const engine::Vec2& gl, const engine::Vec2& delta, const engine::Vec2& leftTarget,
                 const engine::Vec2& rightTarget);
    // A let-go toy goes home into the open glove box, or falls to the floor.
    void dropToy(engine::Sprite* toy, const engine::Vec2& home);
    // Where on the floor a toy of that half width dropped above x lands (wholly inside one of
    // the gaps of spongeLandingBounds, the nearest).
    float landingX(float x, float halfWidth) const;
    // A thrown toy is gone for the rest of the visit.
    void removeSponge();
    void removeDuck();
    void playCarDuckSound();
    void playDorovixBaumOffSound();
    void airVentKnobTouched();
    // The vent's picture after the knob's travel; while open, the blower and the crumbs run.
    void changeAirTexture();
    // One crumb from the vent into the cabin (every 0.1 s while open).
    void pushCrumb(float dt);
    void playAirBlowerSound(float dt);
    void removeCrumb(engine::Node* crumb);
    // The bird's chance (every 3 s): one in a hundred, at most one dropping a visit.
    void shitDraw(float dt);
    void playShitSplashSound();
    void initSpongePoints();
    bool isVentOpen() const { return ventOpen; }
    bool isDroppingOnScreen() const { return droppingOnScreen; }
    bool isTreeDetached() const { return treeDetached; }
    const std::array<float, 6>& landingBounds() const { return spongeLandingBounds; }
    // Tests: the dropping's flag alone (the bird's chance is one in a hundred every 3 s), and
    // the tree's, to start a case afresh.
    void setDroppingOnScreenForTest(bool on) { droppingOnScreen = on; }
    void setTreeDetachedForTest(bool detached) { treeDetached = detached; }

private:
    DriveKit kit_;
    engine::Layer* world_ = nullptr;
    const DoorsWindows* doors_ = nullptr;
    const MirrorsVisors* mirrors_ = nullptr;
    bool ventOpen = false;
    bool droppingOnScreen = false;
    // x limits where a dropped toy may land, in the cockpit's space (see initSpongePoints).
    std::array<float, 6> spongeLandingBounds{};
    unsigned int airBlowerSoundId = 0;
    // The tree freshener has been pulled off its hook.
    bool treeDetached = false;
    // GL point where the finger took the tree.
    engine::Vec2 treeTouchStart;
};
