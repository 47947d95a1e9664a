/*
 * Plays a file once and remembers its id, replacing the previous one.
 */
#include "scenes/drive/DriveSound.h"

#include "engine/audio/AudioEngine.h"

unsigned int DriveSound::play(const char* file) {
    lastEffectId_ = engine::AudioEngine::get().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    return lastEffectId_;
}
