// The drive: the child's cockpit in front, the generated world behind the windscreen. The
// scene is a thin sector: its set-up order, entering and leaving (TestDriveScene.cpp), the row
// table of the cockpit's devices (touch_routing.cpp), and the wiring between the pieces. Each
// piece is its own class with its private state and its own files:
//   Cockpit          every sprite, animation, texture and start position of the car's inside
//   DeviceFeedback   a touched device's flash and spoken name
//   DoorsWindows     doors with their handles and locks, side windows and the window motor
//   MirrorsVisors    side and inner mirrors, sun visors with the mirror cover, glove box
//   LightsStalks     light and indicator stalks, hazard lights, cabin lamp
//   WipersWasher     wiper stalk, wipers and the washer spray
//   CabinToys        duck, sponge, tree freshener, air vent and its crumbs, bird dropping
//   DrivingControls  ignition, pedals, wheel, horn, gear lever
//   CarMotion        speed, engine on, ride blocked, lane strips, road, grass and gauges
//   Landscape        the landscape generator (areas, elements, the weather's decisions)
//   RoadEvents       town signs, traffic lights, lanterns, puddles, the level crossing
//   Weather          rain, snow and storms; Sky: sun, moon, night and the light level
//   Radio            the car radio
// Each piece gets a DriveKit (the scene as timer host, the cockpit, the one play-sound helper
// DriveSound, the feedback, the held device) and links to the pieces it reads; the landscape
// and the road events get a DriveWorld instead of the scene. DriveConstants.h names the
// constants several of these files share.
//
// Glossary of fixed names whose meaning is not obvious:
//   TinedEffect          a touched device's flash (grey and back three times, 1.8 s); "tinted"
//   emitt...             launches something into the world (emittRoadStrip, emittMeadowArea...)
//   isMusicOn, isSoundOn the music and effects volumes, 0 to 1, not switches
//   heldObject           what the current touch holds (HeldObject: read-only, the router writes it)
//   setTrueObjectNameSound  clears DeviceFeedback's objectNameBusy, so the next name may sound
//   spriteContainsPointWithAP050 / _S  the plain box test / the steering wheel's box
//   velocityUpDown       one speed step, up while the gas is held, down while the brake is
//   dziuk                one bump of the cockpit while the car moves
//   shitDraw             the bird dropping's tick on the windscreen
//   BuildUp              a built-up stretch (town) of the landscape
//   odblokujSzlaban      raises the level crossing's barriers ("unlock the barrier")
//   playCiuchciaSound    the train's choo-choo ("ciuchcia")
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "scenes/common/BaseScene.h"
#include "scenes/common/DeviceRouter.h"
#include "scenes/drive/CabinToys.h"
#include "scenes/drive/CarMotion.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DoorsWindows.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveKit.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/DrivingControls.h"
#include "scenes/drive/Landscape.h"
#include "scenes/drive/LightsStalks.h"
#include "scenes/drive/MirrorsVisors.h"
#include "scenes/drive/Radio.h"
#include "scenes/drive/RoadEvents.h"
#include "scenes/drive/Sky.h"
#include "scenes/drive/Weather.h"
#include "scenes/drive/WipersWasher.h"

namespace engine {
class Texture;
}

class TestDriveScene : public BaseScene {
public:
    ~TestDriveScene() override;
    // A new scene named "TestDriveScene" with one TestDriveScene as its only child.
    static engine::Scene* createScene();
    // Builds the whole scene (see TestDriveScene.cpp for the order); false only when the
    // engine's layer cannot be set up.
    bool init() override;

    // Touch handlers: each uses the last touch of the list.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // The day's play time is up: the engine stops with everything else.
    void windDownPlay() override;
    // Places the frame for the new window shape. Everything of the drive lives in the frame's
    // own units (the layer gameLayer), so the engine, the speed, the devices, the weather, the
    // time of day, the landscape and a finger held all go on as they were; only the layer, the
    // screen-wide shades under it and the home button move.
    bool relayout() override;

    // --- Scene set-up and leaving (TestDriveScene.cpp) ---------------------
    void initBackground();
    // Home button and back key: stop every effect, resume the menu music, fade to the menu.
    // The home button also locks input for 1 s and bounces with its click.
    void leaveScene(bool byHomeButton) override;
    // Stops every action and call-back of the scene's tree and lets go of the held device.
    void freezeDrive();
    // The scene is being left; later touches and keys are ignored.
    bool leaving = false;
    void buttonSelectAction(engine::Node* sprite);

    // --- Touch routing (touch_routing.cpp) -----------------------------------------------
    // Box test in the sprite's parent's space; the margin is not used.
    static bool spriteContainsPointWithAP050(engine::Node* sprite, const engine::Vec2& gl, float margin);
    // The steering wheel's box: centred on the position in x, from it upward by the drawn
    // height, together with the drawn box around the anchor.
    static bool spriteContainsPointWithAP_S(engine::Node* sprite, const engine::Vec2& gl, float margin);
    // The touched device's flash and spoken name (DeviceFeedback.cpp).
    DeviceFeedback feedback;
    // What each piece of the drive is handed of the scene.
    DriveKit kit();
    // The world the landscape and the road events launch into.
    DriveWorld world();
    // The cockpit sprite the current touch holds, or none; written only by `devices`.
    HeldObject heldObject;
    // Every cockpit device as one row, in the order a beginning touch tries them
    // (touch_routing.cpp); the moves and the lift reach the held device through its row.
    DeviceRouter devices{heldObject};

    // --- The world layer and the home button (TestDriveScene.cpp) -------------------------
    engine::Layer* gameLayer = nullptr;
    engine::Sprite* homeButton = nullptr;
    // --- The cockpit: its sprites, animations, textures and start positions ---
    Cockpit cockpit;

    // Every one-shot effect of the drive starts here; it keeps the last one's id.
    DriveSound sound;

    // --- Doors and windows (DoorsWindows.cpp) ----------------------------------------------
    DoorsWindows doors;
    // --- Mirrors, sun visors and the glove box (MirrorsVisors.cpp) ---------------------------
    MirrorsVisors mirrors;

    // --- Radio (Radio.cpp) ------------------------------------------------------------------
    Radio radio;

    // --- Lights, indicators, hazard, lamp (LightsStalks.cpp) ---------------------------------
    LightsStalks lights;

    // --- Wipers and washer (WipersWasher.cpp) --------------------------------------------------
    WipersWasher wipers;

    // --- Cabin toys and mess (CabinToys.cpp) -------------------------------------------------
    CabinToys toys;

    // --- Weather (Weather.cpp; its storm shade is built directly after the moon) -------------
    Weather weather;

    // --- Road events (RoadEvents.cpp) ----------------------------------------------------------
    RoadEvents roadEvents;

    // Speed, lane strips, the road and the grass; engine on and the ride blocked (CarMotion.cpp).
    CarMotion motion;

    // Ignition, pedals, wheel, horn, gear lever, gauges (DrivingControls.cpp).
    DrivingControls controls;

    // The landscape generator (Landscape.cpp).
    Landscape landscape;

    // Sky, sun, moon and the night shade; night and the light level (Sky.cpp).
    Sky sky;

private:
    // Touch routing (touch_routing.cpp): the rows and the guards they share.
    std::vector<DeviceRow> deviceRows();
    static bool hitFree(engine::Node* sprite, const engine::Vec2& gl);
    // A toy may be taken once the glove box is open or it has left its place there.
    bool toyReady(engine::Sprite* toy, const engine::Vec2& start) const;
    // A touch on a toy: in the open glove box only on its drawn picture (a finger's width
    // around it), so the lid around the toys closes the box; elsewhere its whole box.
    bool toyHit(engine::Sprite* toy, const engine::Vec2& start, const engine::Vec2& gl) const;
    // A touch on a small device's box, grown about its centre to a child's fingertip each way.
    static bool hitAtLeast(engine::Node* node, const engine::Vec2& gl);
    // A touch on the glove box lid; open, the lid hanging under the toys takes touches a
    // finger's height below its picture too, so that closing it is easy.
    bool gloveBoxLidHit(const engine::Vec2& gl) const;
    // The point lies on a drawn (not see-through) pixel of the sprite's picture, or near one.
    static bool pictureAt(engine::Sprite* sprite, const engine::Vec2& gl);
    void hornTouchMoved(const engine::Vec2& gl);
    // A door lock's move: far enough, the door toggles and the lock is let go.
    void doorLockTouchMoved(bool farEnough, const std::function<void()>& toggleDoor);
};
