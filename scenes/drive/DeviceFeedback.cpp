/*
 * Flashes a touched sprite and speaks its name, holding back further names with a flag that a
 * timer on the host node clears. Names need create() to have supplied a host first, while the
 * flash is static and needs no set-up.
 */
#include "scenes/drive/DeviceFeedback.h"

#include "app/SpokenNames.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace {
constexpr const char* kNameGuardKey = "setTrueObjectNameSound";
constexpr float kNameGuard = 3.0f;
constexpr uint8_t kFlashGrey = 170;
constexpr float kFlashHalf = 0.3f;
constexpr unsigned int kFlashTimes = 3;
}  // namespace

void DeviceFeedback::create(Node* host) { host_ = host; }

void DeviceFeedback::TinedEffect(Node* sprite) {
    if (!sprite) return;
    sprite->runAction(Repeat::create(Sequence::create({TintTo::create(kFlashHalf, kFlashGrey, kFlashGrey, kFlashGrey),
                                                       TintTo::create(kFlashHalf, 255, 255, 255)}),
                                     kFlashTimes));
}

void DeviceFeedback::playObjectNameSound(const std::string& clip) {
    // A name asked for too soon is dropped, not queued.
    if (objectNameBusy || !host_) return;
    speakName(clip);
    objectNameBusy = true;
    host_->unschedule(kNameGuardKey);
    // The callback captures this, so the object must outlive the pending timer or the timer must
    // be cancelled first.
    host_->scheduleOnce([this](float dt) { setTrueObjectNameSound(dt); }, kNameGuard, kNameGuardKey);
}

void DeviceFeedback::playObjectNameSound(const std::string& first, const std::string& second) {
    // Drawn even when a name was spoken just now, so the draws do not depend on the guard.
    playObjectNameSound(engine::arc4random() % 3 == 2 ? second : first);
}

void DeviceFeedback::setTrueObjectNameSound(float) { objectNameBusy = false; }
