// The audio engine: one background track and sound effects with ids.
// Backends: the SDL_mixer one (real sound) and the recording one (logs every call, for tests
// and the headless runner). Both log a missing or broken file once and carry on.
#pragma once

#include <memory>
#include <string>

namespace engine {

// An effect id: low 8 bits the mixer channel + 1, the rest a generation, so an id that
// has ended or whose channel was reused never stops another effect. 0 is "no effect".
using EffectId = unsigned int;

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Background music. Only one track; playing a new one replaces the old.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Volume 0..1, applied unchanged (0 is silence).
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // Effects. Returns 0 when the file is missing or every channel is busy (logged).
    virtual EffectId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // Stopping 0, an ended id or a stale id does nothing.
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Releases the device; later calls are ignored.
    virtual void end() = 0;

    // The process-wide engine. Defaults to a recording engine until one is installed.
    static AudioEngine& get();
    static void install(std::unique_ptr<AudioEngine> engine);
};

// Creates the recording engine: it plays nothing and records every call in the EventLog
// ("effect.play", "effect.stop", "effect.stop_all", "effects.volume", "music.*").
std::unique_ptr<AudioEngine> createRecordingAudio(const std::string& assetRoot);

}  // namespace engine
