// The landscape generator, a piece of the drive: the areas (meadow, town, forest, desert,
// snow...) in their lists, and the elements each launches into the world, travelling from the
// horizon past the windscreen. An area change also decides the train and the weather. It
// works on a DriveWorld, not on the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveKit.h"
#include "scenes/drive/DriveWorld.h"

class CarMotion;
class RoadEvents;
class Sky;
class Weather;

class Landscape {
public:
    // The piece's links: the world it launches into, the car whose speed and road it follows,
    // the weather and the road events it decides, the sky whose night it colours with.
    void create(const DriveKit& kit, const DriveWorld& world, CarMotion* motion, Weather* weather,
                RoadEvents* roadEvents, const Sky* sky);
    // Draws the list of areas the visit drives through (one random draw) and its first area.
    void pickAreaList();
    // The steering moved the world by dx: the backdrop, where elements are born, the elements.
    void shiftBy(float dx);
    // A road event launched a roadside element (a sign, a traffic light); the next house
    // waits for it.
    void roadsideLaunched(engine::Sprite* sprite);
    // The level crossing has left: the emitters resume.
    void trainGone();
    int elementZ() const { return st.elementZOrder; }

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
    void brightRoad();
    // Steps elementZOrder one band further back, wrapping from the bottom to the top.
    void updateOrder();
    void tintGrass(const engine::Color3B& colour);
    void tintGrassNow(const engine::Color3B& colour);

    // What the generator keeps between ticks.
    struct State {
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
        // The desert's next cactus or rock stands right of the road (else left); its elements
        // count 0, 1, 2 and the third is a rock.
        bool desertRightNext = false;
        int desertElementCounter = 0;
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
        // The desert's rocks, and what passes between the snowy meadow's mountains.
        std::vector<std::string> desertRockImages, snowyMeadowImages;
        engine::Vec2 leftEmitPoint, rightEmitPoint, mountainEmitPoint, leftFieldEmitPoint, rightFieldEmitPoint;
        // Design-unit y where houses, meadow elements and trees, mountains and fields end.
        float houseTargetY = 0, elementTargetY = 0, mountainTargetY = 0, fieldTargetY = 0;
        // The element each emitter launched last; the next launch waits for it.
        engine::WeakHandle<engine::Sprite> lastMeadowElement, lastRoadsideElement, lastDesertElement;
        engine::WeakHandle<engine::Sprite> lastLeftTree, lastRightTree, lastLeftField, lastRightField;
        engine::Sprite* farBackdrop = nullptr;
        // The picture farBackdrop shows or is fading over to.
        std::string farBackdropImage;
    };
    const State& state() const { return st; }
    // Tests: the generator's state set directly, for the area rules and the emitters' cases.
    State& stateForTest() { return st; }

private:
    DriveKit kit_;
    DriveWorld world_;
    CarMotion* motion_ = nullptr;
    Weather* weather_ = nullptr;
    RoadEvents* roadEvents_ = nullptr;
    const Sky* sky_ = nullptr;
    State st;
};
