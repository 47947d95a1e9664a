// The car wash: a dirty toy car drives into the bay, the child soaps and washes it with the
// brush machine (and the hand tools on the shelf) until it sparkles and drives off, and the
// next car, in a new colour, comes in. One class; its methods live in one source file per
// subsystem:
//   CarWashScene.cpp   creation, the layout in its order, the exits
//   touch_routing.cpp  which object a touch reaches, the held tool
//   car_cycle.cpp      the car's colour, arrival, departure, the clean car's party, the clouds
//   dirt_layers.cpp    the erasable dirt pictures and the cleanliness count
//   foam_machine.cpp   the foam puffs and the brush machine's two runs
//   hand_tools.cpp     the sponge, the towel and the wiper in the hand, and the flight home
//   oil_and_bucket.cpp the oil can's tilt, throw and splash; the bucket's water and drops
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "scenes/common/BaseScene.h"
#include "scenes/common/DeviceRouter.h"
#include "scenes/common/HeldObject.h"

class CarWashScene : public BaseScene {
public:
    ~CarWashScene() override;
    // A new scene named "CarWashScene" with one CarWashScene as its only child.
    static engine::Scene* createScene();
    // Builds the layout in its order, brings in the first car and sends the entry event;
    // false only when the engine's layer cannot be set up.
    bool init() override;

    // Touch handlers: each uses the last touch of the list.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // --- Set-up and leaving (CarWashScene.cpp) ---------------------------------------------
    void createAnimations();
    void addScenery();
    void addTools();
    // A tool's home in the scene: its design place kept against the shelf.
    engine::Vec2 onShelf(const engine::Vec2& designPos) const;
    void addCar();
    void addBucket();
    void addMachine();
    // Where the window, the shelf and the machine's two stops stand for the window's shape.
    engine::Vec2 windowPlace() const;
    static engine::Vec2 shelfPlace();
    void washerStops();
    // Places everything for the new window shape: the car keeps its dirt, its foam and where it
    // is in its cycle; a tool held stays held, runs and flights go on.
    bool relayout() override;
    // Home button (with its click and a 1 s lock) or back key: every action and call-back of
    // the scene stops, every effect stops, and the menu fades in. Only the first call counts.
    void leaveScene(bool byHomeButton) override;
    // Hides the sprite (an end-of-action call-back).
    void hideSprite2(engine::Node* sprite);

    // --- Touch routing (touch_routing.cpp) -----------------------------------------------------
    // The rows in their order of priority: home, the two machine buttons, then the hand tools.
    std::vector<DeviceRow> touchRows();
    // A hand tool's row: takeable when it is idle and no machine runs. Taking it stops the idle
    // departure, raises it to z 10 and names it; every move first puts it under the finger
    // (point in the scene's space, movement since the last event); the lift lets it go and
    // clears its name. The three steps of the tool itself come after the common ones.
    DeviceRow toolRow(const char* rowName, engine::Sprite* tool, const char* nodeName,
                      std::function<void(const engine::Vec2& p)> take,
                      std::function<void(const engine::Vec2& p, const engine::Vec2& delta)> move,
                      std::function<void()> release);
    // Both machine buttons idle (tag 1): no run is going on, tools may be taken.
    bool machineIdle() const;
    // The tool the finger holds, or null (also once the tool has gone).
    engine::Sprite* liveHeldTool() const;
    // The point of a GL location in the scene layer's space.
    engine::Vec2 scenePoint(const engine::Vec2& gl) const;

    // --- The car's cycle (car_cycle.cpp) ------------------------------------------------------
    void setRandomCarColor();
    void enterWithCar();
    // Runs the car's drive, kept in carDrive.
    void keepCarDrive(engine::MoveTo* drive);
    void leaveWithCar();
    void enterNewCar();
    // The car was found clean: sparkle, the oil can's wiggle, the idle check every 0.1 s.
    void animateCarBlink();
    // Sparkles popping one after another over the whole car, each gone after its frames.
    void sparkleBurst();
    // The body hops twice on its wheels, and the car toots at the top of the first hop.
    void hopForJoy();
    // The idle check: a clean car leaves 10 s after the last touch (frame time ignored).
    void updateAfterCleaned(float dt);
    void startUpdateAfterCleaned();
    void stopUpdateAfterCleaned();
    // A short wiggle with the shaker sound.
    void shakeElement(engine::Node* sprite);
    void startCloud();
    void putCloudBack(int index);
    void driftCloud(int index);
    void playGarage2HornSound();
    void playShakerHighSound();
    // Plays an effect the scene's way and keeps its id in lastEffectId.
    unsigned int playSceneEffect(const std::string& file);

    // --- Dirt layers (dirt_layers.cpp) -------------------------------------------------------
    // A full-screen, empty dirt layer centred on the view, added at z 0 and held.
    engine::RenderTexture* newScratchLayer();
    void prepareScratchLayer();
    void makeCarDirty();
    void createScratchLayerOil();
    void removeScratchLayers();
    // Draws the eraser into every dirt layer it may clear (the bottom one only under foam).
    void erasingPass(engine::Sprite* eraser);
    // The washing run's pass every 0.05 s, then its foam test (frame time ignored).
    void updateScratch(float dt);
    // The cleanliness test: when the car is clean it sparkles and its foam goes.
    void countPercentageTransparent();
    // The car is clean: at least 98 % of the dirt it was given is gone (its opaque pixels,
    // over every layer) and what is left holds no patch bigger than 4 x 4 px at 1136 x 640.
    bool isCarClean() const;
    // The share (0 to 1) of the dirt given to the layers that still shows; 0 without dirt.
    double dirtLeft() const;
    // The layer's opaque pixels (0 for none).
    static size_t opaquePixels(const engine::RenderTexture* layer);
    // Draws a visible source sprite once into a cleared layer, then hides the sprite.
    static void fillLayer(engine::RenderTexture* layer, engine::Sprite* source);

    // --- Foam and the brush machine (foam_machine.cpp) --------------------------------------
    void populateBubble(const engine::Vec2& p);
    void populateExistingBubble(const engine::Vec2& p);
    // Whoever makes foam: reuses puffs past 120, else makes a new one.
    void addFoam(const engine::Vec2& p);
    bool isBubbleInTheCar(const engine::Vec2& p) const;
    void removeAllBubbles();
    void removeBubble(engine::Node* puff);
    // Pops every live, idle puff whose position lies in the box.
    void popBubblesIn(const engine::Rect& box);
    void checkBubblesCollisionWasher();
    void checkBubblesCollisionWiper();
    void startSoaping();
    void startUpdatingSoap();
    void stopUpdatingSoap();
    void updateSoaping(float dt);
    void startWasher();
    void setWasherButtonStartFrame();
    void setGarage2OilNotSpilled();
    void playGarage2WasherInSound();
    void playGarage2WasherSound();
    void playGarage2WasherOutSound();
    void playGarage2WasherSoapingSound();

    // --- Sponge, towel and wiper (hand_tools.cpp) -------------------------------------------
    // A car stands in the bay with its dirt layers showing: not driving in, out or away.
    bool carInBay() const;
    // The towel in the hand: its sound and picture, under the finger at once.
    void takeTowel(const engine::Vec2& p);
    // A sponge or towel moved to p: foam (wet) or a splash (dry) on the car, a dip in the bucket.
    void rubTool(engine::Sprite* tool, const engine::Vec2& p);
    // A sponge or towel let go: dry again, home on the curve; the towel hangs up again.
    void releaseTool(engine::Sprite* tool);
    // The flight home on its curve in 0.7 s with the turn given and the scale back to 1, then
    // the call-backs.
    void flyHome(engine::Sprite* tool, const engine::Vec2& home, engine::FiniteTimeAction* turn,
                 std::vector<engine::FiniteTimeAction*> then);
    void takeWiper();
    void moveWiper(const engine::Vec2& p, const engine::Vec2& delta);
    void releaseWiper();
    // The wiper's pass every frame while it is held (frame time ignored).
    void updateWiper(float dt);
    // The wiper's sound, at most once a wall-clock second and only over the car.
    void checkCanPlayWiperSound();

    // --- The oil can and the bucket (oil_and_bucket.cpp) ------------------------------------
    void takeOilCan(const engine::Vec2& p);
    // A move of dx units: a flick of more than 20 throws the can, a smaller one tilts it.
    void moveOilCan(const engine::Vec2& p, const engine::Vec2& delta);
    // The tilt for a move of dx units: 0 for a finger that stands (|dx| <= 1), else 15 to 60.
    static float oilCanTilt(float dx);
    void throwOilCan();
    void releaseOilCan();
    void spillTheOil();
    // The body squashes under the oil's hit and wobbles back.
    void squashCar();
    // A touch on the car's body: it bounces on its springs with a squeak.
    void bounceCar();
    // A touch or a drag on the bucket: it rocks and its water sloshes.
    void sloshBucket();
    bool bucketSloshing() const;
    void putOilBack();
    void hideOilColorLayer();
    void setGarage2OilSpilled();
    void playGarage2OilClickSound();
    void playGarage2OilSpillSound();
    // The water is full and still: a sponge or towel may be dipped.
    bool bucketTakesDip() const;
    // The tool swells wet, the water drops, drops fly and a puddle forms.
    void dipTool(engine::Sprite* tool);
    void animateBucketWaterDots(bool withPuddle);
    void cleanupAfterWater();

    // --- Scenery --------------------------------------------------------------------------------
    engine::Sprite* background = nullptr;
    engine::Sprite* windowBackground = nullptr;
    engine::Sprite* windowFrame = nullptr;
    std::array<engine::Sprite*, 4> clouds{};
    // Where each cloud starts its crossing, in the window background's space.
    std::array<engine::Vec2, 4> cloudStartPoints{};
    engine::Sprite* switchPanel = nullptr;
    // Tag 1 idle, 2 while its run goes on.
    engine::Sprite* soapButton = nullptr;
    engine::Sprite* washerButton = nullptr;
    engine::Sprite* shelf = nullptr;
    engine::Sprite* homeButton = nullptr;

    // --- Tools on the shelf and the bucket -------------------------------------------------------
    engine::Sprite* oilCan = nullptr;
    engine::Sprite* oilCanHandle = nullptr;
    engine::Sprite* wiper = nullptr;
    engine::Sprite* wiperEraser = nullptr;
    engine::Sprite* sponge = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* bucket = nullptr;
    // The water level, 100 % when full.
    engine::ProgressTimer* bucketWater = nullptr;
    engine::Sprite* puddle = nullptr;
    // The tools' places on the shelf, in the scene's space.
    engine::Vec2 oilCanHome, wiperHome, spongeHome, towelHome;

    // --- The car ------------------------------------------------------------------------------
    engine::Layer* carLayer = nullptr;
    // The car's drive in or out (retained while it may run): a new shape re-aims it.
    engine::MoveTo* carDrive = nullptr;
    // The shape the scene was laid out for: the frame's offset in the view and the view.
    engine::Vec2 laidOutCorner;
    engine::Size laidOutView;
    engine::Sprite* carBody = nullptr;
    engine::Sprite* carDetails = nullptr;
    engine::Sprite* carSparkle = nullptr;
    engine::Sprite* leftWheel = nullptr;
    engine::Sprite* rightWheel = nullptr;
    engine::Sprite* leftWheelDirt = nullptr;
    engine::Sprite* rightWheelDirt = nullptr;
    engine::Sprite* bottomDirtSprite = nullptr;
    engine::Sprite* wholeDirtSprite = nullptr;
    // Never seen (opacity 0): their boxes are the car's outline for every "on the car" test.
    std::array<engine::Sprite*, 4> carHitAreas{};
    // How many cars were found clean here; 0 gives the first car its fixed colour.
    int carsWashed = 0;

    // --- Dirt ---------------------------------------------------------------------------------
    // Held (an extra reference) from their creation until removeScratchLayers; null between.
    engine::RenderTexture* bottomDirtLayer = nullptr;
    engine::RenderTexture* wholeDirtLayer = nullptr;
    engine::RenderTexture* oilDirtLayer = nullptr;
    // The opaque pixels each layer got when it was filled: the dirt the car came in with.
    size_t bottomDirtStart = 0, wholeDirtStart = 0, oilDirtStart = 0;
    // Drawn into the oil layer; behind the background, never seen.
    engine::Sprite* oilDirtStamp = nullptr;
    // A screen-wide backdrop, kept hidden: the splash lands on the car and leaves the view as
    // it is.
    engine::LayerColor* oilBackdrop = nullptr;
    // Splats over the car's body and glass when the oil hits, then runs down into the oil layer.
    engine::Sprite* oilSplash = nullptr;
    // Oil lies on the car: a further spill neither refills the dirt nor makes a new oil layer.
    bool oilSpilled = false;

    // --- Foam and the machine ------------------------------------------------------------------
    engine::Sprite* washer = nullptr;
    // The machine's twin behind the background, stretched to 1.1 in height, that erases.
    engine::Sprite* washerEraser = nullptr;
    // The machine's two working stops, in the scene's space.
    engine::Vec2 washerLeftPoint, washerRightPoint;
    // "garaz2_m1..4.png", 0.1 s a frame; "blysk2_00..15.png", 0.1 s a frame. Held for the
    // scene's life.
    engine::Animation* brushAnimation = nullptr;
    engine::Animation* sparkleAnimation = nullptr;
    // Puffs made since the last clear, new or reused (goes on counting past 120).
    int bubbleCount = 0;
    // The puff sprites made since the last clear, in order (at most 120).
    std::vector<engine::Sprite*> bubbles;
    // Engine milliseconds when a hand tool last made foam.
    int64_t lastBubbleTime = 0;
    // Engine milliseconds when the bucket last splashed for a dry tool.
    int64_t lastDropsTime = 0;

    // --- Touch and time ---------------------------------------------------------------------------
    // The tool the finger holds (sponge, towel, wiper or oil can); only the router writes it.
    HeldObject heldTool;
    DeviceRouter router{heldTool, DeviceRouter::Holds::OneAtATime};
    // The id of the touch that took the held tool; only its moves move it.
    int holdingFinger = -1;
    // Wall-clock seconds of the last touch that began while the car stood, or of the last
    // wiper release.
    int64_t lastTouchTime = 0;
    // Seconds a clean car waits after the last touch before it leaves.
    int64_t idleLimit = 10;
    // Wall-clock second of the last wiper sound.
    int64_t lastWiperSoundTime = 0;
    // Id of the last effect this scene started.
    unsigned int lastEffectId = 0;
    // The scene is being left; later touches and keys are ignored.
    bool leaving = false;
    // The toys wait (the oil's splash runs); the home button and the back key still answer.
    bool toysLocked = false;
};
