// The drive scene's creation, its set-up order, and entering and leaving it.
#include "scenes/drive/TestDriveScene.h"

#include "scenes/drive/DriveConstants.h"

#include <functional>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
constexpr float kDroppingInterval = 3.0f;
constexpr float kRadioStartDelay = 2.0f;
constexpr const char* kDroppingKey = "shitDraw";
const Vec2 kHeadlightGlowPos(568, 224);
// The hazard flash covers the whole view: the landscape, the weather and the cockpit (only the
// home button stays above it), so the trees and houses flash with the sky.
}  // namespace

TestDriveScene::~TestDriveScene() { cockpit.release(); }

Scene* TestDriveScene::createScene() { return createSceneWith<TestDriveScene>("TestDriveScene"); }

// Hands out pointers into the scene's own members, so the pieces share one cockpit, sound,
// feedback and held object; a kit is valid only as long as this scene.
DriveKit TestDriveScene::kit() {
    return {.host = this, .cockpit = &cockpit, .sound = &sound, .feedback = &feedback, .heldObject = &heldObject};
}

// The layer pointer is copied at the call, so gameLayer must exist by then. The travel times are
// asked of motion each time they are needed, which lets the landscape receive its world before
// motion is created.
DriveWorld TestDriveScene::world() {
    return {.layer = gameLayer,
            .nextZ = [this] { return landscape.elementZ(); },
            .elementTravelTime = [this] { return motion.getSpeedForBgElement(); },
            .fieldTravelTime = [this] { return motion.getSpeedForFields(); },
            .roadStripTravelTime = [this] { return motion.getSpeedForRoadstrip(); },
            .remove = [this](Node* n) { motion.removeSprite(n); }};
}

bool TestDriveScene::init() {
    // A failed input set-up ends here, before the music is paused or a sprite is built.
    if (!initWithInput()) return false;
    feedback.create(this);
    setColor(Color3B::WHITE);

    // Start values of the world.

    cockpit.freshenerColours = {{247, 207, 13},  {247, 147, 30},  {206, 52, 32},   {212, 20, 90},
                                {237, 164, 227}, {177, 132, 183}, {20, 105, 175},  {14, 204, 229},
                                {47, 209, 70},   {85, 155, 53},   {178, 255, 191}, {48, 214, 185}};

    landscape.pickAreaList();

    // The drive plays its own sounds; the menu's music waits until the drive is left.
    AudioEngine::get().pauseBackgroundMusic();

    cockpit.createAllAnimation();
    initBackground();

    homeButton = addHomeButton();

    schedule([this](float dt) { toys.shitDraw(dt); }, kDroppingInterval, kDroppingKey);

    HelperClass::getInstance()->addAnalyticsData1("DriveScene_appears", "DriveScene", "User play the Drive Scene");
    return true;
}

void TestDriveScene::initBackground() {
    gameLayer = Layer::create();
    gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    addChild(gameLayer, 0);

    // Nodes at the same z draw in the order they were added, so the gradient must come first or it
    // would cover what else lies at z 0.
    sky.initSky(gameLayer);
    // Takes the addresses of motion, weather and roadEvents, which are themselves created only
    // further down.
    landscape.create(kit(), world(), &motion, &weather, &roadEvents, &sky);
    landscape.initFarBackdrop();
    weather.create(this, gameLayer, &sound);
    motion.create(kit(), gameLayer);
    motion.landscapeTick = [this](float dt) { landscape.emittBackgroundElements(dt); };
    motion.initRoad();
    // Added at z 0 after the sky, so the shade darkens it; the headlight glow, added later at the
    // same z, stays above the shade.
    sky.initNightShade();

    cockpit.headlightGlow = Sprite::create("swiatla_poswiata.png");
    cockpit.headlightGlow->setPosition(kHeadlightGlowPos);
    cockpit.headlightGlow->setVisible(false);
    gameLayer->addChild(cockpit.headlightGlow, 0);


    cockpit.build(gameLayer);
    lights.create(kit(), gameLayer, &sky);
    controls.create(kit(), &motion, &sky);
    controls.isLeaving = [this] { return nextLevel == -1; };
    controls.shiftLandscape = [this](float dx) { landscape.shiftBy(dx); };
    wipers.create(kit(), &weather);
    // Doors and mirrors point at each other, so one of them has to be given the other before it is
    // created.
    doors.create(kit(), &mirrors);
    doors.stopEngine = [this] { controls.forceStopCarEngine(); };
    mirrors.create(kit(), &doors);
    toys.create(kit(), gameLayer, &doors, &mirrors);
    toys.letGo = [this] { devices.letGo(); };
    wipers.droppingShown = [this] { return toys.isDroppingOnScreen(); };
    radio.create(cockpit.radioPanel, cockpit.radioKnob);
    roadEvents.create(kit(), world(), &motion, &landscape, &weather, &sky);
    // Worked out at each call from the road's present x plus the steering shift: x 500 with a
    // shift of 20 gives 520.
    roadEvents.roadRestX = [this] {
        return motion.roadSprite()->getPositionX() + static_cast<float>(controls.roadShift());
    };
    // Without the glass the weather puts no rain or snow patches, and bolts spread over the whole
    // storm shade instead of the windscreen.
    weather.setWindscreen(cockpit.windscreen);
    // The weather keeps these three pointers, so the sky and its night shade must be built before
    // this line.
    weather.setSky(sky.nightShade(), sky.sunSprite(), sky.moonSprite());
    weather.puddleTick = [this](float dt) { roadEvents.emittPuddle(dt); };
    devices.setRows(deviceRows());

    cockpit.visorMirrorCover->setVisible(false);
    landscape.clearWorldObjects();
    cockpit.recordStartPositions(motion.roadSprite(), motion.leftGrassSprite(), motion.rightGrassSprite());
    cockpit.cabinLampGlow->setVisible(false);
    cockpit.headlightGlow->setVisible(false);
    cockpit.computeVisorTravel();
    cockpit.loadDeviceTextures();
    cockpit.randomizeCockpit();
    cockpit.bonnetFlap->setScaleY(0.1f);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (Node* n : {static_cast<Node*>(cockpit.leftIndicatorGlow), static_cast<Node*>(cockpit.rightIndicatorGlow),
                    static_cast<Node*>(cockpit.birdDropping), static_cast<Node*>(cockpit.leftWasherJet),
                    static_cast<Node*>(cockpit.rightWasherJet), static_cast<Node*>(cockpit.leftDoorLock),
                    static_cast<Node*>(cockpit.rightDoorLock)})
        n->setVisible(false);
    landscape.initLandscapeImages();
    landscape.initBackgroundPoints();
    toys.initSpongePoints();
    // Asked when night falls, 120 s after animateDay starts; left unset, the night would take the
    // plain unlit grey of 150.
    sky.headlightsLightLevel = [this](int unlit) { return lights.headlightsLightLevel(unlit); };
    // Starts the endless cycle: 60 s to noon, 60 s to dusk, then night, which starts the day
    // again. It runs actions on the sun, the gradient and the night shade, so all three must
    // exist.
    sky.animateDay();
    landscape.prepareTerrain();
    // The delay is an action on a node of the scene's tree, so leaving within the first 2 s
    // cancels the radio's start.
    cockpit.cockpitBase->runAction(Sequence::create(
        {DelayTime::create(kRadioStartDelay), CallFunc::create([this] { radio.playRadioAfterEnterTheGame(); })}));
    cockpit.bonnetButton->setVisible(false);
}

bool TestDriveScene::relayout() {
    const Size win = Director::getInstance().getWinSize();
    gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    gameLayer->setContentSize(win);
    // The shades span the window from its corner, as when they were made.
    weather.relayout(Vec2(-GameLayerPositionX, -GameLayerPositionY), win);
    // Both are children of gameLayer, so the negated offset cancels the layer's own: with the
    // layer at x 100, a shade at x -100 begins at the window's edge.
    for (Node* shade : {static_cast<Node*>(sky.gradient()), static_cast<Node*>(sky.nightShade())}) {
        if (!shade) continue;
        shade->setPosition(-GameLayerPositionX, -GameLayerPositionY);
        shade->setContentSize(win);
    }
    placeHomeButton(homeButton);
    return true;
}

void TestDriveScene::buttonSelectAction(Node* sprite) { buttonClickAction(sprite); }

void TestDriveScene::freezeDrive() {
    // Letting go comes before stopTree, so that an action the release starts in the tree is
    // stopped too.
    devices.letGo();
    // Nothing of the drive may start a sound once it is being left (the radio's start,
    // the horn's repeat, the speed steps): every action and call-back of the tree stops.
    stopTree(this);
}

void TestDriveScene::leaveScene(bool byHomeButton) {
    // A second press, or the back key after the home button, must not start the way out again.
    if (leaving) return;
    leaving = true;
    freezeDrive();
    // Comes after the freeze, which would also stop an action started on the home button.
    silenceForLeaving(homeButton, byHomeButton);
    // The speed steps set the music's volume for the drive; the menu's music comes back at
    // the player's own.
    AudioEngine::get().setBackgroundMusicVolume(isMusicOn);
    // Pairs with the pause in init.
    AudioEngine::get().resumeBackgroundMusic();
    backToMenu();
}

void TestDriveScene::windDownPlay() {
    if (motion.isEngineOn()) controls.switchEngineOff();
}
