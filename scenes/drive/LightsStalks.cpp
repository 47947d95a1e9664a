// The light stalk, the indicator stalk, the hazard button and the cabin lamp. The stalks are
// dragged: every vertical drag of more than 15 units from where the current notch was taken
// moves the stalk one notch of 15 degrees.
#include <cmath>
#include <cstdint>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "scenes/common/BaseScene.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/LightsStalks.h"
#include "scenes/drive/Sky.h"

using namespace engine;
using namespace drive;

namespace {
constexpr const char* kLightName = "full beam (headlights)-Gain_156-04.mp3";
constexpr const char* kIndicatorName = "indicator-Gain_197-03.mp3";
constexpr const char* kHazardName = "hazard lights-Gain_195-02.mp3";
constexpr const char* kLightsShortSound = "car_lights_short.mp3";
constexpr const char* kLightsLongSound = "car_lights_long.mp3";
constexpr const char* kLightSwitchSound = "car_light_switch.mp3";
constexpr const char* kHazardOffPicture = "przycisk_awaryjne.png";
constexpr const char* kHazardOnPicture = "przycisk_awaryjne1.png";
constexpr const char* kLampOffPicture = "swiatelko.png";
constexpr const char* kLampOnPicture = "swiatelko_wlaczone.png";
constexpr const char* kIndicateKey = "indicate";
constexpr const char* kHazardKey = "indicateEmergencyLights";

// Glow opacity and how far it rises (fraction of its height) for dipped and full beam.
constexpr uint8_t kDippedGlowOpacity = 150, kFullGlowOpacity = 255;
constexpr float kDippedGlowRise = 0.35f, kFullGlowRise = 0.5f;
// Light levels the landscape is tinted with at night: dipped, full beam, lights off.
constexpr int kDippedLight = 185, kFullLight = 255, kLightsOffLight = 120;
// Light-stalk notches, degrees.
constexpr int kLightDipped = 15, kLightOff = 0, kLightFull = -15;
// Indicator-stalk notches, degrees.
constexpr int kIndicatorRight = -15, kIndicatorOff = -30, kIndicatorLeft = -45;
constexpr uint8_t kIndicatorGlowOpacity = 100;
constexpr uint8_t kHazardFlashOpacity = 100;
// Tags of the world's sprites the headlights light at night: trees, meadow mountains, meadow
// elements, houses, deserts, lane strips and cacti (not fields or puddles).
constexpr int kLitTags[] = {2, 3, 4, 5, 6, 7, 9};

int notchOf(Node* stalk) { return static_cast<int>(std::lround(stalk->getRotation())); }

// The notch a stalk's drag takes, both stalks alike: +1 when the finger moves up, is more than
// a notch's drag above where the current notch was taken and the stalk is below `highest`; -1
// the same downward above `lowest`; 0 otherwise.
int notchDrag(const Vec2& gl, const Vec2& notchTakenAt, const Vec2& delta, int notch, int lowest, int highest) {
    const float dy = gl.y - notchTakenAt.y;
    if (delta.y > 0 && notch < highest && dy > kStalkNotchDrag) return 1;
    if (delta.y < 0 && notch > lowest && dy < -kStalkNotchDrag) return -1;
    return 0;
}
}  // namespace

void LightsStalks::create(const DriveKit& kit, Layer* world, Sky* sky) {
    kit_ = kit;
    world_ = world;
    sky_ = sky;
}

// --- sounds -----------------------------------------------------------------------------------

void LightsStalks::playCarIndicatorSound() {
    indicatorSoundId = AudioEngine::get().playEffect(kClickSound, false, 1.0f, 0.0f, 1.0f);
}
void LightsStalks::playCarChangeIndicatorSound() { playCarIndicatorSound(); }
void LightsStalks::playCarLightsShortSound() { kit_.sound->play(kLightsShortSound); }
void LightsStalks::playCarLightsLongSound() { kit_.sound->play(kLightsLongSound); }
void LightsStalks::playLightSwitchSound() { kit_.sound->play(kLightSwitchSound); }

// --- light stalk ----------------------------------------------------------------------------------

void LightsStalks::lightStalkTouchBegan(const Vec2& gl) {
    lightTouchStart = gl;
    kit_.feedback->playObjectNameSound(kLightName);
    kit_.feedback->TinedEffect(kit_.cockpit->lightStalk);
    kit_.feedback->TinedEffect(kit_.cockpit->lightStalkHandle);
}

void LightsStalks::lightStalkTouchMoved(const Vec2& gl, const Vec2& delta) {
    const int notch = notchOf(kit_.cockpit->lightStalk);
    const int step = notchDrag(gl, lightTouchStart, delta, notch, kLightFull, kLightDipped);
    const float glowHeight = kit_.cockpit->headlightGlow->getContentSize().height;
    if (step > 0) {
        playCarLightsShortSound();
        kit_.cockpit->lightStalk->setRotation(static_cast<float>(notch + kStalkNotch));
        lightTouchStart = gl;
        kit_.cockpit->headlightGlow->setOpacity(kDippedGlowOpacity);
        kit_.cockpit->headlightGlow->setVisible(true);
        kit_.cockpit->headlightGlow->setPosition(kit_.cockpit->headlightGlowStartPosition +
                                                 Vec2(0, kDippedGlowRise * glowHeight));
        sky_->setLightLevel(kDippedLight);
    } else if (step < 0) {
        playCarLightsLongSound();
        kit_.cockpit->lightStalk->setRotation(static_cast<float>(notch - kStalkNotch));
        lightTouchStart = gl;
        kit_.cockpit->headlightGlow->setVisible(true);
        kit_.cockpit->headlightGlow->setPosition(kit_.cockpit->headlightGlowStartPosition +
                                                 Vec2(0, kFullGlowRise * glowHeight));
        kit_.cockpit->headlightGlow->setOpacity(kFullGlowOpacity);
        sky_->setLightLevel(kFullLight);
    }
    if (notchOf(kit_.cockpit->lightStalk) == kLightOff) {
        // The indicator glows belong to the indicator stalk: they go out here only when it is
        // at rest, so a blinking indicator never loses its glow.
        if (notchOf(kit_.cockpit->indicatorStalk) == kIndicatorOff) {
            kit_.cockpit->leftIndicatorGlow->setVisible(false);
            kit_.cockpit->rightIndicatorGlow->setVisible(false);
        }
        kit_.cockpit->headlightGlow->setVisible(false);
        kit_.cockpit->headlightGlow->setPosition(kit_.cockpit->headlightGlowStartPosition);
        sky_->setLightLevel(kLightsOffLight);
    }
    if (sky_->night()) tintLandscapeForLights();
}

void LightsStalks::tintLandscapeForLights() {
    const uint8_t level = static_cast<uint8_t>(sky_->light());
    for (Node* child : world_->getChildren()) {
        for (int tag : kLitTags)
            if (child->getTag() == tag) child->setColor({level, level, level});
    }
}

int LightsStalks::headlightsLightLevel(int unlit) const {
    switch (notchOf(kit_.cockpit->lightStalk)) {
        case kLightDipped: return kDippedLight;
        case kLightFull: return kFullLight;
        default: return unlit;
    }
}

// --- indicator stalk ---------------------------------------------------------------------------------

void LightsStalks::indicatorStalkTouchBegan(const Vec2& gl) {
    indicatorTouchStart = gl;
    kit_.feedback->playObjectNameSound(kIndicatorName);
    kit_.feedback->TinedEffect(kit_.cockpit->indicatorStalk);
    kit_.feedback->TinedEffect(kit_.cockpit->indicatorStalkHandle);
}

void LightsStalks::indicatorStalkTouchMoved(const Vec2& gl, const Vec2& delta) {
    const int notch = notchOf(kit_.cockpit->indicatorStalk);
    const int step = notchDrag(gl, indicatorTouchStart, delta, notch, kIndicatorLeft, kIndicatorRight);
    // Only a notch taken changes the blinking; other moves leave its rhythm alone.
    if (step == 0) return;
    kit_.cockpit->indicatorStalk->setRotation(static_cast<float>(notch + step * kStalkNotch));
    (step > 0 ? kit_.cockpit->rightIndicatorGlow : kit_.cockpit->leftIndicatorGlow)->setVisible(true);
    indicatorTouchStart = gl;
    if (notchOf(kit_.cockpit->indicatorStalk) == kIndicatorOff) {
        kit_.host->unschedule(kIndicateKey);
        // The last blink's click stops; the click of the stalk going off is still heard.
        AudioEngine::get().stopEffect(indicatorSoundId);
        playCarChangeIndicatorSound();
        for (Sprite* glow : {kit_.cockpit->leftIndicatorGlow, kit_.cockpit->rightIndicatorGlow}) {
            glow->setVisible(false);
            glow->setOpacity(kIndicatorGlowOpacity);
        }
        indicatorBlinkOn = false;
    } else {
        playCarChangeIndicatorSound();
        indicatorBlinkOn = true;
        kit_.host->unschedule(kIndicateKey);
        kit_.host->schedule([this](float dt) { indicate(dt); }, kBlinkInterval, kIndicateKey);
    }
}

void LightsStalks::indicate(float) {
    playCarIndicatorSound();
    Sprite* glow = notchOf(kit_.cockpit->indicatorStalk) < kIndicatorOff ? kit_.cockpit->leftIndicatorGlow
                                                                         : kit_.cockpit->rightIndicatorGlow;
    glow->setOpacity(indicatorBlinkOn ? 0 : kIndicatorGlowOpacity);
    indicatorBlinkOn = !indicatorBlinkOn;
}

// --- hazard lights -----------------------------------------------------------------------------------

void LightsStalks::hazardButtonTouched() {
    if (hazardOn) {
        kit_.host->unschedule(kHazardKey);
        kit_.cockpit->hazardFlashLayer->setVisible(false);
        kit_.cockpit->hazardFlashLayer->setOpacity(0);
        kit_.cockpit->hazardButton->setTexture(kHazardOffPicture);
        // Its own tick, switching off as on, whether or not the name may be spoken.
        playCarIndicatorSound();
    } else {
        kit_.cockpit->hazardFlashLayer->setVisible(true);
        indicateEmergencyLights(0);
        kit_.host->schedule([this](float dt) { indicateEmergencyLights(dt); }, kBlinkInterval, kHazardKey);
    }
    hazardOn = !hazardOn;
    kit_.feedback->playObjectNameSound(kHazardName);
    kit_.feedback->TinedEffect(kit_.cockpit->hazardButton);
}

void LightsStalks::indicateEmergencyLights(float) {
    playCarIndicatorSound();
    if (kit_.cockpit->hazardFlashLayer->getOpacity() != 0) {
        kit_.cockpit->hazardFlashLayer->setOpacity(0);
        kit_.cockpit->hazardButton->setTexture(kHazardOffPicture);
    } else {
        kit_.cockpit->hazardFlashLayer->setOpacity(kHazardFlashOpacity);
        kit_.cockpit->hazardButton->setTexture(kHazardOnPicture);
    }
}

// --- cabin lamp -------------------------------------------------------------------------------------------

void LightsStalks::cabinLampTouched() {
    playLightSwitchSound();
    kit_.cockpit->cabinLamp->setTexture(cabinLampOn ? kLampOffPicture : kLampOnPicture);
    cabinLampOn = !cabinLampOn;
    kit_.cockpit->cabinLampGlow->setVisible(cabinLampOn);
}
