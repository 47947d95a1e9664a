// The garage: the toy car's engine bay swings in, a shelf with four refill bottles slides
// in beside it. The child raises and lowers the bonnet, pulls the dipstick, unscrews the
// four reservoir caps, pours each bottle into its own reservoir and screws the caps back.
// One class; its methods live in three source files:
//   GarageScene.cpp     creation, the layout, the arrival, leaving
//   garage_touches.cpp  the touch rows: which touch reaches what, and the held cap or bottle
//   garage_fluids.cpp   unscrewing, screwing, pouring, the pulses that say what comes next and
//                       the engine coming alive when all four fluids are topped up
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "scenes/common/BaseScene.h"
#include "scenes/common/DeviceRouter.h"
#include "scenes/common/HeldObject.h"

class GarageScene : public BaseScene {
public:
    // A new scene named "GarageScene" with one GarageScene as its only child.
    static engine::Scene* createScene();
    ~GarageScene() override;
    // Builds the bay, the shelf, the bottles and the home button and starts the arrival;
    // false only when the engine's layer cannot be set up.
    bool init() override;

    // Touch handlers: each hands the touches to the router, which uses the last one.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // With nextLevel -1: caps and bottles back to global z 0, every effect stops, and a 0.4 s
    // fade leads to the main menu.
    void goToLevel(float dt) override;
    // Places the bay, the shelf, the bottles and the caps off for the new window shape; caps
    // off stay off, a bottle held stays held, flights and pours go on.
    bool relayout() override;

    // A cap has flown off its reservoir onto the shelf: its bottle starts to pulse.
    void OpenBush(int index);
    // A bottle has finished pouring: its cap starts to pulse (the oil also fills the dipstick).
    void CompletePlyn(int index);
    // One of the two unscrewing sounds, at random.
    void playUnscrewCapSound();
    // A one-shot effect by file name, for call-back steps.
    void playSound(const std::string& file);
    // While a cap is off, something pulses to say what comes next: the cap once its fluid is
    // poured, else its bottle (one bottle at a time). Called whenever a cap or bottle comes to
    // rest (`landing`: a cap or bottle whose flight ends with this call, so it counts as
    // resting).
    void guideNext(engine::Node* landing = nullptr);
    // All four fluids topped up and every cap back on: the engine comes alive (its sound, a
    // shake, the fan spinning, stars over the bay), then the bay is ready for another round.
    void checkAllDone();
    void engineComesAlive();

    // --- the bay (in engineLayer) and the shelf ---------------------------------------------
    engine::Layer* engineLayer = nullptr;
    engine::Sprite* engineBay = nullptr;
    engine::Sprite* engineBlock = nullptr;
    engine::Sprite* radiatorFan = nullptr;
    engine::Sprite* dipstick = nullptr;
    engine::Sprite* openBonnet = nullptr;
    // Drawn over everything but a held cap; scale (1, 0) while the bonnet is open.
    engine::Sprite* closedBonnet = nullptr;
    engine::Sprite* bottleShelf = nullptr;
    engine::Sprite* homeButton = nullptr;
    // Index 0-3: oil, coolant, washer fluid, brake fluid.
    std::array<engine::Sprite*, 4> caps{};
    std::array<engine::Sprite*, 4> bottles{};
    // The stream hanging under each bottle, shown while it pours.
    std::array<engine::Sprite*, 4> pourStreams{};

    // --- fixed places -------------------------------------------------------------------------
    // Reservoir mouths and the caps' resting places, design units in engineLayer.
    std::array<engine::Vec2, 4> reservoirPoints{};
    std::array<engine::Vec2, 4> capShelfPoints{};
    // The bottles' places on the shelf, in the scene (view units, worked out at set-up).
    std::array<engine::Vec2, 4> bottleSlots{};

    // Where the bay rests in the scene (the frame's offset in the view).
    engine::Vec2 bayPlace;
    // The shelf's centre in the scene.
    engine::Vec2 shelfAt;
    engine::LayerColor* floor = nullptr;

    // --- animations, held for the scene's life ------------------------------------------------
    engine::Animation* dipstickLowAnimation = nullptr;
    engine::Animation* dipstickFullAnimation = nullptr;
    engine::Animation* pourAnimation = nullptr;
    // The bay's swing into place (retained): a new shape while it swings sends it to the new place.
    engine::MoveTo* bayArrival = nullptr;

    // --- state ----------------------------------------------------------------------------------
    // The cap or bottle the finger holds; written only by the router.
    HeldObject heldObject;
    int heldCapIndex = -1;
    int heldBottleIndex = -1;
    // The bottle that pulses to be poured next, or -1.
    int pulsingBottleIndex = -1;
    // Bottle 0 (the oil) has been poured: the dipstick reads full from then on.
    bool oilRefilled = false;
    // Fluid i has been poured since its cap came off (so the cap, not the bottle, is next).
    std::array<bool, 4> pouredSinceOff{};
    // Fluid i has been poured in this round; four of them and every cap on end the round.
    std::array<bool, 4> toppedUp{};
    // How many rounds have ended with the engine coming alive.
    int roundsDone = 0;
    bool bonnetOpen = true;
    // The scene is being left; later touches and keys are ignored.
    bool leaving = false;
    // The id of the finger that took hold of heldObject.
    int holdingFinger = -1;

    // Tags: a cap's state and a bottle's state.
    static constexpr int kCapOn = 1;       // screwed on its reservoir
    static constexpr int kCapOff = 2;      // off: on the shelf, flying or held
    static constexpr int kCapPulsing = 3;  // off and pulsing: its fluid has been poured
    static constexpr int kBottleIdle = 1;  // on the shelf, pulsing, held or flying home
    static constexpr int kBottlePouring = 2;

private:
    // --- set-up (GarageScene.cpp) ---
    void buildBay();
    void buildShelf();
    void createAnimations();
    void arrive();
    // The shelf's, the bottles' and the caps' resting places for the window's shape.
    void placeSlots();
    // Where the shelf stands in the scene: against the view's right edge.
    engine::Vec2 shelfPlace() const;
    // Home button (1 s lock and the click) or back key: everything stops, then the fade.
    void leaveScene(bool byHomeButton) override;

    // --- touches (garage_touches.cpp) ---
    std::vector<DeviceRow> touchRows();
    // Nothing new is taken while a cap or bottle is held, nor once the scene is being left.
    bool takesTouches() const;
    bool capCanUnscrew(int i, const engine::Vec2& gl) const;
    bool capCanBeTaken(int i, const engine::Vec2& gl) const;
    // Cap i takes the touch first when it is hit and the bonnet is open; only otherwise
    // may bottle i be taken.
    bool bottleCanBeTaken(int i, const engine::Vec2& gl) const;
    void closeBonnet();
    void raiseBonnet();
    void pullDipstick();
    void takeCap(int i);
    void takeBottle(int i);
    // The held sprite follows the finger (the point in its parent's space).
    void dragHeld(engine::Sprite* sprite, const engine::Vec2& gl);
    void capMoved(int i, const engine::Vec2& gl);
    void bottleMoved(int i, const engine::Vec2& gl);
    void capLifted(int i);
    void bottleLifted(int i);

    // --- fluids (garage_fluids.cpp) ---
    void unscrewCap(int i);
    void screwCap(int i);
    void pourBottle(int i);
    // The reservoir point of bottle i in the scene's space.
    engine::Vec2 reservoirInScene(int i) const;
    // The pulses, and the pulse that ends.
    void startBottlePulse(int i);
    void startCapPulse(int i);
    void stopBottlePulse(int i);

    DeviceRouter router{heldObject, DeviceRouter::Holds::OneAtATime};
};
