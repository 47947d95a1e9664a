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
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveKit.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/LightsStalks.h"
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
    bool engineOn = false;
    bool leftDoorOpen = false, rightDoorOpen = false;
    bool leftWindowUp = true, rightWindowUp = true;
    bool leftVisorDown = false, rightVisorDown = false;
    bool visorMirrorOpen = false;
    bool mirrorsFolded = false;
    bool gloveBoxOpen = false;
    bool ventOpen = false;
    bool droppingOnScreen = false;
    // GL points of the touches that took hold of the drag devices.
    engine::Vec2 innerMirrorTouchStart;

    // --- Doors and windows (doors_windows.cpp) ----------------------------------------------
    // Touch routes: each is called once its row in the touch order has matched.
    void rightWindowButtonTouched();
    void leftWindowButtonTouched();
    // The handle is pulled: a moving window stops; a closed door's handle shows pulled and the
    // car runs down to a stop.
    void leftDoorHandleTouchBegan();
    void rightDoorHandleTouchBegan();
    // The finger lifted: the door toggles.
    void leftDoorHandleTouchEnded();
    void rightDoorHandleTouchEnded();
    // The hold ended otherwise (another finger): the handle goes back, the door stays.
    void leftDoorHandleTouchCancelled();
    void rightDoorHandleTouchCancelled();
    // A lock is taken: a moving window stops.
    void leftDoorLockTouchBegan();
    void rightDoorLockTouchBegan();
    // A lock slid far enough: the door toggles (and a closed one opening stops the car).
    void leftDoorLockSlid();
    void rightDoorLockSlid();
    // Toggle a door: every part of it takes its open or closed picture and place.
    void handleLeftDoorAction();
    void handleRightDoorAction();
    // The window motor's hum: (re)started by a window button, stopped once no glass moves.
    void playGlassSound();
    void stopGlassSound();
    void playDoorOpenSound();
    void playDoorCloseSound();
    // Whether a window is open: its glass is down or on its way down (a toy may be thrown out).
    bool isLeftWindowOpen() const;
    bool isRightWindowOpen() const;
    unsigned int glassSoundId = 0;
    // Where a glass sits when up while its door is open, in the door's space; set as it opens.
    engine::Vec2 leftGlassOpenDoorTop, rightGlassOpenDoorTop;

    // --- Mirrors, sun visors and the glove box (mirrors_visors.cpp) ---------------------------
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
    // The frames each side mirror was given at the last fold press (not owned).
    engine::Animation* leftMirrorFoldAnimation = nullptr;
    engine::Animation* rightMirrorFoldAnimation = nullptr;

    // --- Radio (Radio.cpp) ------------------------------------------------------------------
    Radio radio;

    // --- Lights, indicators, hazard, lamp (LightsStalks.cpp) ---------------------------------
    LightsStalks lights;

    // --- Wipers and washer (WipersWasher.cpp) --------------------------------------------------
    WipersWasher wipers;

    // --- Cabin toys and mess (cabin_toys.cpp) -------------------------------------------------
    void treeFreshenerTouchBegan(const engine::Vec2& gl);
    void treeFreshenerTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void treeFreshenerTouchEnded();
    void spongeTouchBegan();
    void spongeTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void spongeTouchEnded();
    void duckTouchBegan();
    void duckTouchMoved(const engine::Vec2& gl, const engine::Vec2& delta);
    void duckTouchEnded();
    // A held toy follows the finger, or flies out of an open window at a sideways flick.
    void dragToy(engine::Sprite* toy, const engine::Vec2& gl, const engine::Vec2& delta,
                 const engine::Vec2& leftTarget, const engine::Vec2& rightTarget);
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
    // x limits where a dropped toy may land, in the cockpit's space (see initSpongePoints).
    std::array<float, 6> spongeLandingBounds{};
    unsigned int airBlowerSoundId = 0;
    // The tree freshener has been pulled off its hook.
    bool treeDetached = false;
    // GL point where the finger took the tree.
    engine::Vec2 treeTouchStart;

    // --- Weather (Weather.cpp; its storm shade is built directly after the moon) -------------
    Weather weather;

    // --- Road events (RoadEvents.cpp) ----------------------------------------------------------
    RoadEvents roadEvents;

    // Car motion
    // Speed, lane strips, the road and the grass (car_motion.cpp).
    // Builds the grass strips, the road with its first lane strip and the road's lower edge
    // into gameLayer, in that order (called by initBackground after the storm shade).
    void initRoad();
    // One speed step, gas or brake, decided by heldObject.
    void velocityUpDown(float dt);
    void moveBackground();
    void stopCar();
    void restoreCar();
    void stopCarImmediately();
    void blockRide();
    void unblockRide();
    void emittRoadStrip(float dt);
    void roadStripAction(engine::Sprite* strip, float factor);
    float getSpeedForRoadstrip();
    float getSpeedForFields();
    float getSpeedForBgElement();
    void playCarBrakingSound(float dt);
    void removeSprite(engine::Node* sprite);
    // Music volume and both gauges for carSpeed (the needles turn in 0.28 s).
    void showSpeed();
    // Both needles to 0 at once.
    void setGaugesToZero();
    // Turns a gauge needle to an angle in 0.28 s, replacing a turn still under way.
    void turnNeedle(engine::Sprite* needle, float degrees);
    // Needle angles in degrees for a speed: 2 x speed, and (speed mod 30) + 2 x speed.
    static int speedNeedleFor(int speed);
    static int revolutionsFor(int speed);
    engine::Sprite* rightGrass = nullptr;
    engine::Sprite* leftGrass = nullptr;
    engine::Sprite* road = nullptr;
    engine::Sprite* initialRoadStrip = nullptr;
    engine::Sprite* roadBottom = nullptr;
    // Speed 0..100 in steps of 4.
    int carSpeed = 0;
    bool isCarMoving = false;
    bool isAccelerating = false;
    // Set by red lights and the level crossing: no gas, no ignition.
    bool isRideBlocked = false;
    bool isRoadBobbing = false;
    engine::WeakHandle<engine::Sprite> lastRoadStrip;
    engine::WeakHandle<engine::Sprite> currentRoadStrip;
    int64_t carStopTime = 0;
    int64_t carStopDuration = 0;
    // Base travel time of landscape elements, seconds.
    int elementBaseDuration = 4;
    unsigned int brakingSoundId = 0;
    // End of car motion

    // Driving controls
    // Ignition, pedals, wheel, horn, gear lever, gauges (driving_controls.cpp). Each
    // TouchBegan handler is called once its row in the touch order matched; it takes hold
    // (heldObject) where the device says so, speaks the name and flashes.
    void startButtonTouchBegan();
    void startButtonTouchEnded();
    void gasPedalTouchBegan();
    void gasPedalTouchEnded();
    void brakePedalTouchBegan();
    void brakePedalTouchEnded();
    void steeringWheelTouchBegan();
    // Every move while the wheel is held; the point is in the wheel's parent's space.
    void manuallyRotateCarSteering(const engine::Vec2& point);
    void steeringWheelTouchEnded();
    void hornTouchBegan();
    // Lets the horn go: at the touch's end (fade 0.1 s) or at once when the finger slid off.
    void releaseHorn(bool atOnce);
    void gearLeverTouchBegan();
    void gearLeverTouchMoved(const engine::Vec2& delta);
    void playStartEngineSound();
    void playCarEngineSound();
    void animateCarEngineStart();
    void dziuk();
    void stopCarEngine();
    void forceStopCarEngine();
    void playCarHornSound(float dt);
    void playSteeringSound();
    void releaseSteeringSound();
    // The start button while the engine runs: engine off, shaking stopped, run-down.
    void switchEngineOff();
    // Stops the shudder and the bumps and puts the cockpit back at rest.
    void stopEngineShake();
    // One run-down step: 4 less speed, needles turned; the revolutions needle's turn then
    // calls stopCarEngine, or forceStopCarEngine when forced.
    void runDownStep(bool forced);
    // The first gas press sends the road's first lane strip down to the lower edge.
    void sendFirstStripDown();
    // The sideways shift of road, grass, sun, moon and landscape while steering.
    void shiftWorld(float delta);
    // Stops the wheel's actions and undoes a flash stopped half-way.
    void stopWheelActions();
    // Where the engine's shaking returns the cockpit to.
    engine::Vec2 cockpitRestPosition;
    unsigned int engineSoundId = 0;
    unsigned int hornSoundId = 0;
    unsigned int steeringSoundId = 0;
    bool steeringSoundPlaying = false;
    // Steering travel each way; set to 210 by the scene's set-up.
    int steeringLimit = 210;
    int steeringAmount = 0;
    float lastSteeringAngle = 0;
    float steeringDelta = 0;
    int64_t roadOffset = 0;
    float revNeedleAngle = 0;
    // End of driving controls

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
    void hornTouchMoved(const engine::Vec2& gl);
    // A door lock's move: far enough, the door toggles and the lock is let go.
    void doorLockTouchMoved(bool farEnough, const std::function<void()>& toggleDoor);
    // Doors and windows (doors_windows.cpp): one door's parts, so both doors share the code.
    struct DoorSide;
    DoorSide leftSide();
    DoorSide rightSide();
    void doorHandleTouchBegan(const DoorSide& side);
    void doorHandleTouchCancelled(const DoorSide& side);
    void doorLockSlid(const DoorSide& side);
    // Stops the door's glass where it is; the motor too, unless the other glass moves.
    void freezeGlass(const DoorSide& side);
    void toggleDoor(const DoorSide& side);
    void openDoor(const DoorSide& side);
    void closeDoor(const DoorSide& side);
    // Seconds the glass needs for the distance it has left the way the button sends it.
    float windowTravelTime(const DoorSide& side) const;
    void moveWindow(const DoorSide& side);
    void glassArrived(bool left);
    // Mirrors (mirrors_visors.cpp): a fold under way stops (its door toggled), the button whitens.
    void stopMirrorFold(engine::Sprite* mirror);
    void visorAnswered(engine::Sprite* visor);
};
