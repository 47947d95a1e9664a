// The cockpit as Cockpit.cpp builds it: every sprite of the car's inside, the animations and
// textures its devices swap in, and where each part starts. The scene owns one and hands each
// piece of the drive the parts it works (through DriveKit).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Texture;
}

struct Cockpit {
    // The set-up's steps, in the scene's order: the animations; the sprites into the world
    // layer (above the landscape and the weather); the start positions (the road's and the
    // grass's too); the visors' travel; the textures the devices swap in; the second copy of
    // the cockpit picture.
    void createAllAnimation();
    void build(engine::Layer* world);
    void recordStartPositions(engine::Sprite* road, engine::Sprite* leftGrass, engine::Sprite* rightGrass);
    void computeVisorTravel();
    void loadDeviceTextures();
    void randomizeCockpit();
    void setStartPositions();
    // Lets go of the animations and textures kept for the visit.
    void release();

    // --- Sprites ---------------------------------------------------------------------------
    engine::Sprite* headlightGlow = nullptr;
    engine::LayerColor* hazardFlashLayer = nullptr;
    engine::Sprite* cockpitBase = nullptr;
    // The first copy of the cockpit picture until randomizeCockpit adds the second.
    engine::Sprite* cockpitOverlay = nullptr;
    engine::Sprite* windscreen = nullptr;
    engine::Sprite* birdDropping = nullptr;
    engine::Sprite* leftWasherJet = nullptr;
    engine::Sprite* rightWasherJet = nullptr;
    engine::Sprite* leftIndicatorGlow = nullptr;
    engine::Sprite* leftDoor = nullptr;
    engine::Sprite* leftMirror = nullptr;
    engine::Sprite* leftWindowButton = nullptr;
    engine::Sprite* leftWindowGlass = nullptr;
    engine::Sprite* leftDoorHandle = nullptr;
    engine::Sprite* leftDoorLock = nullptr;
    engine::Sprite* rightIndicatorGlow = nullptr;
    engine::Sprite* rightDoor = nullptr;
    engine::Sprite* rightMirror = nullptr;
    engine::Sprite* rightWindowButton = nullptr;
    engine::Sprite* rightWindowGlass = nullptr;
    engine::Sprite* rightDoorHandle = nullptr;
    engine::Sprite* rightDoorLock = nullptr;
    engine::Sprite* bonnetButton = nullptr;
    engine::Sprite* leftGaugeNeedle = nullptr;
    engine::Sprite* rightGaugeNeedle = nullptr;
    engine::Sprite* startButton = nullptr;
    engine::Sprite* gearLever = nullptr;
    engine::Sprite* airVent = nullptr;
    engine::Sprite* airVentKnob = nullptr;
    engine::Sprite* lightStalk = nullptr;
    engine::Sprite* lightStalkHandle = nullptr;
    engine::Sprite* indicatorStalk = nullptr;
    engine::Sprite* indicatorStalkHandle = nullptr;
    engine::Sprite* wiperStalk = nullptr;
    engine::Sprite* wiperStalkHandle = nullptr;
    engine::Sprite* brakePedal = nullptr;
    engine::Sprite* gasPedal = nullptr;
    engine::Sprite* steeringWheel = nullptr;
    engine::Sprite* hornPad = nullptr;
    engine::Sprite* rightSunVisor = nullptr;
    engine::Sprite* visorMirrorCover = nullptr;
    engine::Sprite* leftSunVisor = nullptr;
    engine::Sprite* hazardButton = nullptr;
    engine::Sprite* radioPanel = nullptr;
    engine::Sprite* radioKnob = nullptr;
    engine::Sprite* innerMirror = nullptr;
    engine::Sprite* cabinLamp = nullptr;
    engine::Sprite* cabinLampGlow = nullptr;
    engine::Sprite* bonnetFlap = nullptr;
    engine::Sprite* leftWiper = nullptr;
    engine::Sprite* rightWiper = nullptr;
    // The toys can be thrown out of a window and removed, so these read as null then.
    engine::WeakHandle<engine::Sprite> sponge;
    engine::WeakHandle<engine::Sprite> duck;
    engine::Sprite* gloveBoxLid = nullptr;
    engine::Sprite* freshenerHook = nullptr;
    engine::Sprite* treeFreshener = nullptr;
    engine::Sprite* treeFreshenerLabel = nullptr;
    engine::Sprite* mirrorFoldButton = nullptr;
    engine::Sprite* seats = nullptr;

    // --- Cockpit animations and preloaded textures ---------------------------
    engine::Animation* duckAnimation = nullptr;
    engine::Animation* mirrorFoldAnimation = nullptr;
    engine::Animation* mirrorFoldOpenDoorAnimation = nullptr;
    engine::Animation* gloveBoxAnimation = nullptr;
    // Inner mirror pictures: "lusterko_wewn2/1/23/4.png" and its start picture.
    engine::Texture* innerMirrorTexture2 = nullptr;
    engine::Texture* innerMirrorTexture1 = nullptr;
    engine::Texture* innerMirrorTexture23 = nullptr;
    engine::Texture* innerMirrorTexture4 = nullptr;
    engine::Texture* innerMirrorStartTexture = nullptr;
    engine::Texture* airVentClosedTexture = nullptr;
    engine::Texture* airVentOpenTexture = nullptr;

    // --- Cockpit start positions, in each sprite's parent's space -----------
    engine::Vec2 rightWindowGlassStartPosition;
    engine::Vec2 headlightGlowStartPosition;
    engine::Vec2 roadStartPosition;
    engine::Vec2 spongeStartPosition;
    engine::Vec2 duckStartPosition;
    engine::Vec2 treeFreshenerStartPosition;
    engine::Vec2 leftDoorStartPosition;
    engine::Vec2 leftDoorHandleStartPosition;
    engine::Vec2 leftWindowButtonStartPosition;
    engine::Vec2 leftWindowGlassStartPosition;
    engine::Vec2 leftMirrorStartPosition;
    engine::Vec2 rightDoorStartPosition;
    engine::Vec2 rightDoorHandleStartPosition;
    engine::Vec2 rightWindowButtonStartPosition;
    engine::Vec2 rightMirrorStartPosition;
    engine::Vec2 leftGrassStartPosition;
    engine::Vec2 rightGrassStartPosition;

    // --- Set-up data -------------------------------------------------------------------------
    // The tree freshener's twelve colours, one drawn at set-up.
    std::vector<engine::Color3B> freshenerColours;
    // How far each sun visor moves, design units.
    float leftVisorTravel = 0, rightVisorTravel = 0;

private:
    void buildDoors();
    void buildControls();
    void buildCabinFront();
};
