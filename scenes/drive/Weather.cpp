// The weather: the rain and snow curtains with their shiver, the patches on the windscreen
// and their wiping, the rain's sound and puddles, and the storm's shade, lightning and thunder.
#include "scenes/drive/Weather.h"

#include <algorithm>
#include <functional>

#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveSound.h"

using namespace engine;
using namespace drive;

namespace {

constexpr float kFadeIn = 4.0f, kFadeOut = 3.0f;
// The shiver: 10 jumps of 2 units there and back, 0.08 s apart (1.6 s a run).
constexpr float kShiverStep = 2, kShiverWait = 0.08f;
constexpr unsigned int kShiverJumps = 10;
constexpr float kPuddleInterval = 0.8f, kRainSoundInterval = 3.0f;
// Windscreen patches, as fractions of the windscreen's size, behind the glass picture.
constexpr int kPatchZ = -1;
constexpr const char* kRainPatch = "szyba_prz_okolo_deszcz.png";
constexpr const char* kRainPatchSmall = "szyba_prz_wycieraczki_deszcz.png";
constexpr const char* kSnowPatch = "szyba_prz_okolo.png";
constexpr const char* kSnowPatchSmall = "szyba_prz_wycieraczki.png";
constexpr Vec2 kRainStreakAt{0.51f, 0.52f}, kRainStreakSmallAt{0.51f, 0.4f};
constexpr Vec2 kSnowStreakAt{0.5f, 0.53f}, kSnowStreakSmallAt{0.4474f, 0.458f};
// The ticks of the curtains' shiver and of the storm's lightning, seconds.
constexpr float kRainShiverInterval = 0.8f, kSnowShiverInterval = 0.8f, kStormInterval = 1.3f;
// One half stroke of the wiper takes this much opacity off the inner patches.
constexpr uint8_t kWipeStep = 40;
// While it rains or snows, a wiped patch comes back by this much at each rain sound (3 s) or
// snow shiver (0.8 s): about 13 a second, a full patch in some 20 s, slower than any wiping.
constexpr int kRainRewet = 40, kSnowRewet = 10;
// The storm's shade and its fades.
constexpr uint8_t kStormShade = 100;
constexpr float kStormFade = 3.0f;
constexpr int kShadeFadeTag = 7301, kPatchFadeTag = 7302;
// The flash lies in the shade, under its bolts, so a strike's light never pales the bolt.
constexpr int kFlashZ = 1, kBoltZ = 2;
constexpr float kBoltMinScale = 0.5f;
// The shade, with the flash and the bolts in it, lies over the whole view outside: above the
// landscape and the curtains, under the cockpit.
constexpr int kStormShadeZ = kWeatherZ + 1;
// A bolt strikes inside the windscreen: across its middle 55 %, hanging from under the sun
// visors, a tenth of the glass's height below its top.
constexpr float kBoltSpan = 0.55f, kBoltHang = 0.1f;
// Each strike lights the whole view for a moment.
constexpr Color3B kFlashColour{255, 252, 225};
constexpr uint8_t kFlashOpacity = 150;
constexpr float kFlashFade = 0.3f;
// Rain and snow at night take the night's darkness: as the night shade darkens the road, the
// curtains' and the glass's grey falls by this share of its opacity.
constexpr float kCurtainNightShare = 0.9f;
// The sun and the moon hide behind the clouds while it rains, snows or storms, in this long.
constexpr float kOvercastFade = 3.0f;
constexpr const char* kWeatherLightKey = "weatherLight";

constexpr const char* kRainSound = "car_rain.mp3";

void fadeInFromNothing(Node* n) {
    n->setOpacity(0);
    Action* fade = FadeIn::create(kFadeIn);
    fade->setTag(kPatchFadeTag);
    n->runAction(fade);
}

}  // namespace

void Weather::create(Node* host, Layer* world, DriveSound* sound) {
    host_ = host;
    world_ = world;
    sound_ = sound;
    stormShadeLayer = LayerColor::create(Color4B(0, 0, 0, 0));
    stormShadeLayer->setPosition(-GameLayerPositionX, -GameLayerPositionY);
    // The flash and the bolts are drawn at their own strength over the shade.
    stormShadeLayer->setCascadeOpacityEnabled(false);
    stormShadeLayer->setCascadeColorEnabled(false);
    world->addChild(stormShadeLayer, kStormShadeZ);
    flashLayer = LayerColor::create(Color4B(kFlashColour, 0));
    stormShadeLayer->addChild(flashLayer, kFlashZ);
    if (host_) host_->schedule([this](float) { followTheLight(); }, kWeatherLightKey);
}

void Weather::followTheLight() {
    const uint8_t shade = nightShade_ ? nightShade_->getDisplayedOpacity() : 0;
    const auto grey = static_cast<uint8_t>(255 - kCurtainNightShare * shade);
    for (auto* tiles : {&rainTiles, &snowTiles})
        for (WeakHandle<Sprite>& handle : *tiles)
            if (Sprite* tile = handle.get()) tile->setColor({grey, grey, grey});
    // The rain and snow on the glass lie over the shade: they take the storm's darkness too.
    const uint8_t storm = stormShadeLayer ? stormShadeLayer->getOpacity() : 0;
    const auto glassGrey = static_cast<uint8_t>(std::min<int>(grey, 255 - storm));
    for (WeakHandle<Sprite>* patch : {&rainStreak, &rainStreakSmall, &snowStreak, &snowStreakSmall})
        if (Sprite* p = patch->get()) p->setColor({glassGrey, glassGrey, glassGrey});
    const bool overcast = isRaining || isSnowing || isStorm;
    if (overcast == overcast_) return;
    overcast_ = overcast;
    for (Sprite* body : heavenlyBodies_) {
        if (!body) continue;
        body->stopActionByTag(kShadeFadeTag);
        Action* fade = FadeTo::create(kOvercastFade, overcast ? 0 : 255);
        fade->setTag(kShadeFadeTag);
        body->runAction(fade);
    }
}

void Weather::setSky(LayerColor* nightShade, Sprite* sun, Sprite* moon) {
    nightShade_ = nightShade;
    heavenlyBodies_ = {sun, moon};
}

void Weather::setWindscreen(Sprite* glass) { windscreen_ = glass; }

void Weather::presetForTest(bool raining, bool snowing, bool storm) {
    isRaining = raining;
    isSnowing = snowing;
    isStorm = storm;
}

// --- curtains -----------------------------------------------------------------------------------

namespace {
// Tile i of a curtain over the view from `origin` (world units): its scale and its resting
// place. Four columns and two rows from the top-left corner, in the order of the fields. On the
// design frame the curtain is the tiles as they are; on a view wider or taller than it, the
// curtain starts at the view's top-left corner and grows alike both ways until it covers the
// whole view, the side windows too.
std::pair<float, Vec2> curtainTile(size_t i, const Size& s, const Vec2& origin, const Size& view) {
    static constexpr float kColumns[8] = {0.5f, 1.5f, 2.5f, 0.5f, 1.5f, 2.5f, 3.5f, 3.5f};
    static constexpr float kRows[8] = {0.5f, 0.5f, 0.5f, 1.5f, 1.5f, 1.5f, 0.5f, 1.5f};
    const float k = std::max({1.0f, view.width / (4 * s.width), view.height / (2 * s.height)});
    return {k, Vec2(origin.x + k * kColumns[i] * s.width, origin.y + view.height - k * kRows[i] * s.height)};
}
}  // namespace

void Weather::relayout(const Vec2& origin, const Size& view) {
    const Vec2 oldOrigin = stormShadeLayer->getPosition();
    const Size oldView = stormShadeLayer->getContentSize();
    stormShadeLayer->setPosition(origin);
    stormShadeLayer->setContentSize(view);
    if (flashLayer) flashLayer->setContentSize(view);
    // The curtains cover the new view; a tile's shiver goes on around its new place.
    for (auto* tiles : {&rainTiles, &snowTiles}) {
        for (size_t i = 0; i < tiles->size(); ++i) {
            Sprite* tile = (*tiles)[i].get();
            if (!tile) continue;
            const Size s = tile->getContentSize();
            const Vec2 oldAt = curtainTile(i, s, oldOrigin, oldView).second;
            const auto [scale, at] = curtainTile(i, s, origin, view);
            tile->setScale(scale);
            tile->shiftLayout(at - oldAt);
        }
    }
}

void Weather::putCurtain(std::array<WeakHandle<Sprite>, 8>& tiles, const char* image) {
    const Vec2 origin = stormShadeLayer->getPosition();
    const Size view = stormShadeLayer->getContentSize();
    for (size_t i = 0; i < tiles.size(); ++i) {
        Sprite* tile = Sprite::create(image);
        const auto [k, at] = curtainTile(i, tile->getContentSize(), origin, view);
        tile->setScale(k);
        tile->setPosition(at);
        world_->addChild(tile, kWeatherZ);
        fadeInFromNothing(tile);
        tiles[i] = tile;
    }
}

void Weather::fadeCurtain(std::array<WeakHandle<Sprite>, 8>& tiles, const std::function<void()>& last) {
    Sprite* lastTile = tiles.back().get();
    for (WeakHandle<Sprite>& handle : tiles) {
        Sprite* tile = handle.get();
        handle.reset();
        if (!tile) continue;
        tile->stopActionByTag(kPatchFadeTag);
        std::vector<FiniteTimeAction*> steps{FadeOut::create(kFadeOut)};
        if (tile == lastTile && last) steps.push_back(CallFunc::create(last));
        steps.push_back(RemoveSelf::create());
        tile->runAction(Sequence::create(steps));
    }
    // No curtain to wait for: what its end would do happens now.
    if (!lastTile && last) last();
}

void Weather::shiver(std::array<WeakHandle<Sprite>, 8>& tiles) {
    for (WeakHandle<Sprite>& handle : tiles) {
        Sprite* tile = handle.get();
        if (!tile) continue;
        auto* run =
            Sequence::create({MoveBy::create(0, Vec2(kShiverStep, kShiverStep)), DelayTime::create(kShiverWait),
                              MoveBy::create(0, Vec2(-kShiverStep, -kShiverStep)), DelayTime::create(kShiverWait)});
        tile->runAction(Repeat::create(run, kShiverJumps));
    }
}

// --- windscreen patches -------------------------------------------------------------------------

Sprite* Weather::putPatch(const char* image, float fx, float fy) {
    Sprite* glass = windscreen_;
    if (!glass) return nullptr;
    Sprite* patch = Sprite::create(image);
    const Size g = glass->getContentSize();
    patch->setPosition(fx * g.width, fy * g.height);
    glass->addChild(patch, kPatchZ);
    fadeInFromNothing(patch);
    return patch;
}

void Weather::fadePatch(WeakHandle<Sprite>& field) {
    Sprite* patch = field.get();
    if (!patch || patch->getOpacity() == 0 || patch->getActionByTag(kPatchFadeTag + 1)) return;
    patch->stopActionByTag(kPatchFadeTag);
    WeakHandle<Sprite>* slot = &field;
    Action* fade = Sequence::create({FadeOut::create(kFadeOut), CallFuncN::create([slot](Node* n) {
                                         if (slot->get() == n) slot->reset();
                                         n->removeFromParentAndCleanup(true);
                                     })});
    fade->setTag(kPatchFadeTag + 1);
    patch->runAction(fade);
}

void Weather::rewet(const WeakHandle<Sprite>& patch, int amount) {
    Sprite* p = patch.get();
    if (!p || p->getActionByTag(kPatchFadeTag) || p->getActionByTag(kPatchFadeTag + 1)) return;
    p->setOpacity(static_cast<uint8_t>(std::min(255, p->getOpacity() + amount)));
}

void Weather::wipeInnerStreaks() {
    for (WeakHandle<Sprite>* field : {&rainStreakSmall, &snowStreakSmall}) {
        Sprite* patch = field->get();
        if (!patch) continue;
        // A patch still fading in is wiped from where it stands.
        patch->stopActionByTag(kPatchFadeTag);
        const uint8_t o = patch->getOpacity();
        patch->setOpacity(o <= kWipeStep ? 0 : static_cast<uint8_t>(o - kWipeStep));
    }
}

void Weather::putPatches(WeakHandle<Sprite>& outer, WeakHandle<Sprite>& inner, const char* outerImage,
                         const Vec2& outerAt, const char* innerImage, const Vec2& innerAt) {
    removePatch(outer);
    removePatch(inner);
    outer = putPatch(outerImage, outerAt.x, outerAt.y);
    inner = putPatch(innerImage, innerAt.x, innerAt.y);
}

void Weather::removePatch(WeakHandle<Sprite>& field) {
    if (Sprite* p = field.get()) p->removeFromParentAndCleanup(true);
    field.reset();
}

// --- rain ---------------------------------------------------------------------------------------

void Weather::beginRain() {
    isRaining = true;
    startRain();
    rainRain(0);
    if (host_) host_->schedule([this](float dt) { rainRain(dt); }, kRainShiverInterval, kRainKey);
}

void Weather::startRain() {
    if (!host_) return;
    putCurtain(rainTiles, "deszcz.png");
    playRainSound(0);
    putRainStreak();
    host_->schedule(
        [this](float dt) {
            if (puddleTick) puddleTick(dt);
        },
        kPuddleInterval, kPuddleKey);
    host_->schedule([this](float dt) { playRainSound(dt); }, kRainSoundInterval, kRainSoundKey);
}

void Weather::rainRain(float) { shiver(rainTiles); }

void Weather::playRainSound(float) {
    if (!sound_) return;
    sound_->play(kRainSound);
    rewet(rainStreakSmall, kRainRewet);
}

void Weather::putRainStreak() {
    putPatches(rainStreak, rainStreakSmall, kRainPatch, kRainStreakAt, kRainPatchSmall, kRainStreakSmallAt);
}

void Weather::eraseRainStreak() {
    fadePatch(rainStreak);
    fadePatch(rainStreakSmall);
}

void Weather::removeRainStreak() { removePatch(rainStreak); }
void Weather::removeRainStreakSmall() { removePatch(rainStreakSmall); }

void Weather::stopRain() {
    eraseRainStreak();
    // The storm ends when the curtain has faded, unless new rain has begun meanwhile.
    fadeCurtain(rainTiles, [this] {
        if (isRaining) return;
        unscheduleRainRain();
        stopStorm();
    });
    if (host_) {
        host_->unschedule(kRainSoundKey);
        host_->unschedule(kPuddleKey);
    }
    isRaining = false;
}

void Weather::unscheduleRainRain() {
    if (host_) host_->unschedule(kRainKey);
}

// --- snow ---------------------------------------------------------------------------------------

void Weather::keepSnowing() {
    isSnowing = true;
    if (host_) host_->schedule([this](float dt) { snowSnow(dt); }, kSnowShiverInterval, kSnowKey);
}

void Weather::startSnow() {
    if (!host_) return;
    putCurtain(snowTiles, "snieg.png");
    putSnowStreak();
}

void Weather::snowSnow(float) {
    shiver(snowTiles);
    rewet(snowStreakSmall, kSnowRewet);
}

void Weather::putSnowStreak() {
    putPatches(snowStreak, snowStreakSmall, kSnowPatch, kSnowStreakAt, kSnowPatchSmall, kSnowStreakSmallAt);
}

void Weather::eraseSnowStreak() {
    fadePatch(snowStreak);
    fadePatch(snowStreakSmall);
}

void Weather::removeSnowStreak() { removePatch(snowStreak); }
void Weather::removeSnowStreakSmall() { removePatch(snowStreakSmall); }

void Weather::stopSnow() {
    isSnowing = false;
    eraseSnowStreak();
    fadeCurtain(snowTiles, [this] {
        if (!isSnowing) unscheduleSnowSnow();
    });
}

void Weather::unscheduleSnowSnow() {
    if (host_) host_->unschedule(kSnowKey);
}

// --- storm --------------------------------------------------------------------------------------

namespace {
void fadeShade(LayerColor* shade, uint8_t to) {
    if (!shade) return;
    shade->stopActionByTag(kShadeFadeTag);
    Action* fade = FadeTo::create(kStormFade, to);
    fade->setTag(kShadeFadeTag);
    shade->runAction(fade);
}
}  // namespace

void Weather::beginStorm() {
    isStorm = true;
    startStorm();
    if (host_) host_->schedule([this](float dt) { stormStorm(dt); }, kStormInterval, kStormKey);
}

void Weather::startStorm() { fadeShade(stormShadeLayer, kStormShade); }

void Weather::stopStorm() {
    fadeShade(stormShadeLayer, 0);
    if (host_) host_->unschedule(kStormKey);
    isStorm = false;
}

void Weather::stormStorm(float) {
    if (!stormShadeLayer || engine::arc4random() % 2 == 1) return;
    Sprite* bolt = Sprite::create("piorun.png");
    stormShadeLayer->addChild(bolt, kBoltZ);
    bolt->setScale(kBoltMinScale + (1 - kBoltMinScale) * static_cast<float>(engine::randomFraction()));
    bolt->setAnchorPoint({0.5f, 1});
    // The bolt hangs from under the sun visors somewhere across the windscreen, so it strikes
    // through the sky over the road where the child looks.
    const float across = static_cast<float>(engine::randomFraction());
    if (windscreen_) {
        const Size g = windscreen_->getContentSize();
        const float fx = 0.5f + kBoltSpan * (across - 0.5f);
        bolt->setPosition(stormShadeLayer->convertToNodeSpace(
            windscreen_->convertToWorldSpace(Vec2(fx * g.width, (1 - kBoltHang) * g.height))));
    } else {
        const Size layer = stormShadeLayer->getContentSize();
        bolt->setPosition(across * layer.width, layer.height);
    }
    bolt->setOpacity(0);
    if (flashLayer) {
        flashLayer->stopAllActions();
        flashLayer->setOpacity(kFlashOpacity);
        flashLayer->runAction(FadeTo::create(kFlashFade, 0));
    }
    auto flash = [](float in, float out) { return Sequence::create({FadeIn::create(in), FadeOut::create(out)}); };
    switch (engine::arc4random() % 3) {
        case 1:
            playThunder2Sound();
            bolt->runAction(Sequence::create({flash(0.2f, 0.2f), RemoveSelf::create()}));
            break;
        case 2:
            playThunder1Sound();
            bolt->runAction(
                Sequence::create({Repeat::create(flash(0.05f, 0.05f), 2), flash(0.05f, 1.0f), RemoveSelf::create()}));
            break;
        default:
            playThunder3Sound();
            bolt->runAction(Sequence::create({Repeat::create(flash(0.1f, 0.1f), 3), RemoveSelf::create()}));
            break;
    }
}

void Weather::playThunder(const char* file) {
    if (sound_) sound_->play(file);
}

void Weather::playThunder1Sound() { playThunder("car_thunder1.mp3"); }
void Weather::playThunder2Sound() { playThunder("car_thunder2.mp3"); }
void Weather::playThunder3Sound() { playThunder("car_thunder3.mp3"); }
