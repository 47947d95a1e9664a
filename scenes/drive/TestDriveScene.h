// The drive: the child's cockpit in front, the generated world behind the windscreen.
// One class; its methods live in several source files, one per subsystem:
//   TestDriveScene.cpp   creation, set-up order, entering and leaving
//   cockpit.cpp          the cockpit's sprites, animations and start positions
//   touch_routing.cpp    which touch reaches which device, the flash and the name voice
//   doors_windows.cpp    doors with their handles and locks, side windows
//   mirrors_visors.cpp   side and inner mirrors, sun visors, glove box
//   lights_stalks.cpp    light and indicator stalks, hazard lights, cabin lamp
//   wipers_washer.cpp    wiper stalk, wipers and the washer spray
//   cabin_toys.cpp       duck, sponge, tree freshener, air vent and its crumbs, bird dropping
//   driving_controls.cpp ignition, pedals, wheel, horn, gear lever, gauges
//   car_motion.cpp       speed, lane strips, the road and the grass
//   landscape.cpp        the landscape generator
//   time_of_day.cpp      sky, sun, moon and the night shade
// and helper objects it owns, each with its own state and file: Radio, Weather, RoadEvents.
// DriveConstants.h names the constants several of these files share.
//
// Glossary of fixed names whose meaning is not obvious:
//   TinedEffect          a touched device's flash (grey and back three times, 1.8 s); "tinted"
//   emitt...             launches something into the world (emittRoadStrip, emittMeadowArea...)
//   isMusicOn, isSoundOn the music and effects volumes, 0 to 1, not switches
//   heldObject           what the current touch holds (HeldObject: read-only, the router writes it)
//   setTrueObjectNameSound  clears objectNameBusy, so the next device may speak its name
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
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DoorsWindows.h"
#include "scenes/drive/DriveKit.h"
#include "scenes/drive/DrivingControls.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/LightsStalks.h"
#include "scenes/drive/MirrorsVisors.h"
#include "scenes/drive/Radio.h"
#include "scenes/drive/Sky.h"
#include "scenes/drive/RoadEvents.h"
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

    // --- Scene set-up and leaving (TestDriveScene.cpp, cockpit.cpp) ---------------------
    void createAllAnimation();
    void initBackground();
    void randomizeCockpit();
    void setStartPositions();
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
    void TinedEffect(engine::Node* sprite) { feedback.TinedEffect(sprite); }
    void playObjectNameSound(const std::string& clip) { feedback.playObjectNameSound(clip); }
    void playObjectNameSound(const std::string& first, const std::string& second) {
        feedback.playObjectNameSound(first, second);
    }
    // The cockpit sprite the current touch holds, or none; written only by `devices`.
    HeldObject heldObject;
    // Every cockpit device as one row, in the order a beginning touch tries them
    // (touch_routing.cpp); the moves and the lift reach the held device through its row.
    DeviceRouter devices{heldObject};

    // --- The world layer and the home button (TestDriveScene.cpp) -------------------------
    engine::Layer* gameLayer = nullptr;
    engine::Sprite* homeButton = nullptr;
    // --- The cockpit: its sprites, animations, textures and start positions (cockpit.cpp) ---
    Cockpit cockpit;

    // --- Cockpit state -------------------------------------------------------------------
    // Every one-shot effect of the drive starts here; it keeps the last one's id.
    DriveSound sound;
    // GL points of the touches that took hold of the drag devices.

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

    // Landscape
    // The landscape generator (landscape.cpp).
    // Empties the lists of launched landscape elements.
    void clearWorldObjects();
    // Fills the image-name lists of houses, meadows, trees, fields and the desert.
    void initLandscapeImages();
    // Where new elements are born and where they travel to, from the road's place now.
    void initBackgroundPoints();
    // Colours grass and road for currentArea, ends a built-up stretch, starts snow.
    void prepareTerrain();
    // The far backdrop on the horizon (hills, mesas or snowy peaks): built behind the grass,
    // and faded over to the current area's picture at an area change.
    void initFarBackdrop();
    void showFarBackdrop();
    // The landscape tick, every 0.3 s while the car moves: area changes, then the emitter.
    void emittBackgroundElements(float dt);
    // Steps of an area change: whether the drawn area may follow the current one, the
    // change itself, and the train and weather decisions taken at it.
    bool isAreaChangeRefused(int area) const;
    void changeArea(int64_t now);
    void decideTrain();
    void decideWeather();
    void tryStorm();
    // Snow in a snowy area: stops the rain, starts the snowfall once, keeps it shivering.
    void startSnowfall();
    // Calls the emitter of currentArea.
    void emittCurrentArea();
    // The area emitters; each launches at most one element (or one pair) per tick.
    void emittMeadowArea();
    void emittBuildUpArea();
    void emittForestArea();
    void emittDesertArea();
    void emittSnowyArea();
    void emittSnowyForestArea();
    void emittFieldsArea();
    void emittThinForestArea();
    void emittSnowyMeadowArea();
    // Houses beside a built-up stretch; the flag changes nothing.
    void emittBuildings(bool snowy);
    // Pairs of trees, one each side; snowy trees carry caps, thin forests wait longer.
    void emittForest(bool snowy, bool thin);
    // Travels of the elements (a side that is neither left nor right launches nothing).
    // Each grows from the horizon to the screen's edge, eased in, then removes the sprite.
    void bgMeadowAction(engine::Sprite* sprite, float unused, drive::Side side, float off);
    void bgMountainAction(engine::Sprite* sprite, float factor, drive::Side side);
    void bgHouseAction(engine::Sprite* sprite, float factor, drive::Side side);
    void bgTreeAction(engine::Sprite* sprite, drive::Side side, float off, float bonus, float factor);
    void bgDesertAction(engine::Sprite* sprite, drive::Side side, float off, float factor);
    void bgFieldAction(engine::Sprite* sprite, float factor, drive::Side side);
    // Night colours given at birth: lightLevel grey for elements, (100, 100, 100) for fields.
    void colourElementIfNight(engine::Sprite* sprite);
    void colourFieldIfNight(engine::Sprite* sprite);
    void colourElement(engine::Sprite* sprite, int r, int g, int b);
    // Ground tints: grass in 5 s (only while the car moves), instant ones in 1 s, road in 5 s.
    void setBackgroundGreen();
    void setBackgroundYellow();
    void setBackgroundBrown();
    void setBackgroundWhite();
    void setBackgroundInstantWhite();
    void setBackgroundInstantYellow();
    void darkRoad();
    void tintGrass(const engine::Color3B& colour);
    void tintGrassNow(const engine::Color3B& colour);
    void brightRoad();
    // Steps elementZOrder one band further back, wrapping from the bottom to the top.
    void updateOrder();
    std::vector<std::vector<int>> areaSequences;
    std::vector<int> areaSequence;
    // The second list (with the desert) is driven: it never rains.
    bool isDesertSequence = false;
    int currentArea = 0;
    int previousArea = 0;
    int nextArea = 0;
    // Wall-clock seconds of the last area change.
    int64_t areaStartTime = 0;
    // Seconds an area waits before its emitter runs (10 once a meadow emitter ran).
    int areaEmitDelay = 5;
    int meadowElementCounter = 0;
    // Seconds between two mountains, and the wall-clock second of the last one (whole
    // seconds since the epoch do not fit a float).
    int64_t mountainInterval = 6000;
    int64_t lastMountainTime = 0;
    // Base travel time of a mountain, seconds.
    int mountainBaseDuration = 20;
    // Local z of the next element in gameLayer, from kLandscapeTopZ down to kLandscapeBottomZ.
    int elementZOrder = drive::kLandscapeTopZ;
    bool isTrainComing = false;
    bool areLanternsOn = false;
    std::vector<std::string> houseImages, meadowImages, treeImages, fieldImages, desertImages;
    engine::Vec2 leftEmitPoint, rightEmitPoint, mountainEmitPoint, leftFieldEmitPoint, rightFieldEmitPoint;
    // Design-unit y where houses, meadow elements and trees, mountains and fields end.
    float houseTargetY = 0, elementTargetY = 0, mountainTargetY = 0, fieldTargetY = 0;
    // The element each emitter launched last; the next launch waits for it.
    engine::WeakHandle<engine::Sprite> lastMeadowElement, lastRoadsideElement, lastDesertElement;
    engine::WeakHandle<engine::Sprite> lastLeftTree, lastRightTree, lastLeftField, lastRightField;
    engine::Sprite* farBackdrop = nullptr;
    // The picture farBackdrop shows or is fading over to.
    std::string farBackdropImage;
    // End of landscape

    // Sky, sun, moon and the night shade; night and the light level (Sky.cpp).
    Sky sky;

private:
    // Cockpit building blocks (cockpit.cpp).
    void buildCockpit();
    void buildDoors();
    void buildControls();
    void buildCabinFront();
    void recordStartPositions();
    void loadDeviceTextures();
    void computeVisorTravel();
    void releaseDeviceResources();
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
