// Day and night: two-minute phases from the scene's start. The sun (by day) and the moon (by
// night) cross the sky on one arc, the sky's top colour moves through the phase, and a black
// shade over the fixed background thickens towards midnight.
#include "scenes/drive/Sky.h"

#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

// Each half of a phase (morning and afternoon, evening and small hours), seconds.
constexpr float kHalfPhase = 60.0f;
constexpr float kArcDuration = 2 * kHalfPhase;
constexpr Color4B kSkyColour{0, 252, 255, 255};
constexpr float kBodyScale = 0.6f;
// Where the sun and the moon wait before their first arc.
constexpr Vec2 kBodyRestingPlace{710, 307};
// Grey of landscape elements born by day, and at nightfall while the headlights are off.
constexpr int kDayLight = 255, kNightLight = 150;
// Sky tints and shade opacities at noon and dusk, midnight and dawn.
constexpr Color3B kNoonSky{155, 155, 255}, kDuskSky{200, 100, 150}, kMidnightSky{0, 0, 0}, kDawnSky{150, 100, 255};
constexpr uint8_t kNoonShade = 0, kTwilightShade = 100, kMidnightShade = 200;

// The cloud over a body stands fully in front of it once the body is half hidden; while it
// thickens it drifts in from the left by up to this share of its width, and out to the right
// while it thins. The moon's cloud is this much darker.
constexpr const char* kCloudImage = "chmura.png";
constexpr float kCloudDrift = 0.6f;
constexpr int kCloudZ = 1;
constexpr Color3B kNightCloud{130, 138, 160};
constexpr const char* kCloudKey = "followTheBodies";

// A cloud in front of the body, at its middle, not yet there.
Sprite* addCloud(Sprite* body, const Color3B& colour) {
    Sprite* cloud = Sprite::create(kCloudImage);
    const Size bs = body->getContentSize();
    cloud->setPosition(bs.width / 2, bs.height / 2);
    cloud->setOpacity(0);
    cloud->setColor(colour);
    body->addChild(cloud, kCloudZ);
    return cloud;
}

// Puts the body at the left edge, half way up, and sends it over the sky to the right edge.
void runArc(Sprite* body) {
    const float w = screenSize.width, h = screenSize.height;
    body->setPosition(0, h / 2);
    BezierConfig arc;
    arc.controlPoint_1 = Vec2(w / 4, h);
    arc.controlPoint_2 = Vec2(3 * w / 4, h);
    arc.endPosition = Vec2(w, 0);
    body->runAction(BezierBy::create(kArcDuration, arc));
}

}  // namespace

void Sky::initSky(Layer* world) {
    gameLayer = world;
    skyGradient = LayerGradient::create(kSkyColour, kSkyColour);
    skyGradient->setPosition(-GameLayerPositionX, -GameLayerPositionY);
    gameLayer->addChild(skyGradient, 0);

    sun = Sprite::create("sun.png");
    sun->setScale(kBodyScale);
    sun->setPosition(kBodyRestingPlace);
    gameLayer->addChild(sun, 0);

    moon = Sprite::create("moon.png");
    moon->setScale(kBodyScale);
    moon->setPosition(kBodyRestingPlace);
    gameLayer->addChild(moon, 0);

    sunCloud = addCloud(sun, Color3B::WHITE);
    moonCloud = addCloud(moon, kNightCloud);
    sunCloud->schedule([this](float) { followTheBodies(); }, kCloudKey);
}

void Sky::followTheBodies() {
    Sprite* bodies[2] = {sun, moon};
    Sprite* clouds[2] = {sunCloud, moonCloud};
    for (int i = 0; i < 2; ++i) {
        Sprite *body = bodies[i], *cloud = clouds[i];
        if (!body || !cloud) continue;
        const float hidden = 1 - body->getOpacity() / 255.0f;
        const float thick = std::min(1.0f, 2 * hidden);
        const float was = cloud->getOpacity() / 255.0f;
        // (by more than the opacity's rounding)
        if (thick > was + 0.5f / 255) cloudLeaving[i] = false;
        if (thick < was - 0.5f / 255) cloudLeaving[i] = true;
        cloud->setOpacity(static_cast<uint8_t>(std::lround(255 * thick)));
        const float drift = (1 - thick) * kCloudDrift * cloud->getContentSize().width;
        cloud->setPositionX(body->getContentSize().width / 2 + (cloudLeaving[i] ? drift : -drift));
    }
}

void Sky::initNightShade() {
    nightShadeLayer = LayerColor::create(Color4B(0, 0, 0, 0));
    nightShadeLayer->setPosition(-GameLayerPositionX, -GameLayerPositionY);
    gameLayer->addChild(nightShadeLayer, 0);
}

void Sky::animateDay() {
    lightLevel = kDayLight;
    runArc(sun);
    skyGradient->runAction(
        Sequence::create({TintTo::create(kHalfPhase, kNoonSky), TintTo::create(kHalfPhase, kDuskSky),
                          CallFunc::create([this] { switchNight(); }), CallFunc::create([this] { animateNight(); })}));
    nightShadeLayer->runAction(
        Sequence::create({FadeTo::create(kHalfPhase, kNoonShade), FadeTo::create(kHalfPhase, kTwilightShade)}));
}

void Sky::animateNight() {
    lightLevel = headlightsLightLevel ? headlightsLightLevel(kNightLight) : kNightLight;
    runArc(moon);
    skyGradient->runAction(
        Sequence::create({TintTo::create(kHalfPhase, kMidnightSky), TintTo::create(kHalfPhase, kDawnSky),
                          CallFunc::create([this] { switchNight(); }), CallFunc::create([this] { animateDay(); })}));
    nightShadeLayer->runAction(
        Sequence::create({FadeTo::create(kHalfPhase, kMidnightShade), FadeTo::create(kHalfPhase, kTwilightShade)}));
}

void Sky::switchNight() { isNight = !isNight; }

void Sky::setLightLevel(int level) { lightLevel = level; }
