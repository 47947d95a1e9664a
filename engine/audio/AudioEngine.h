// The audio engine: one background track and sound effects with ids.
// Backends: the SDL_mixer one (real sound) and the recording one (silent, for tests and the
// headless runner). Both log a missing or broken file once and carry on. Neither writes the
// EventLog: the one LoggingAudio decorator that install() puts around every engine does.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// An effect id (see EffectIds.h): an id that has ended or whose channel was reused never
// stops another effect. 0 is "no effect".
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
    // Stops the effect the id names; true when it was still playing. Stopping 0, an ended
    // id or a stale id does nothing and answers false.
    virtual bool stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Words over the rest (the duck). An effect played by playOverEffect is a one-shot; while
    // it sounds, the music and every effect whose file starts with one of the ducked prefixes
    // play kDuckDb lower, by the mixer's volumes (the files and the stored volumes are
    // untouched). They come back when it ends or is stopped; a second over effect takes the
    // place of the first. Returns 0 as playEffect does (and then nothing ducks).
    static constexpr float kDuckDb = -10.0f;
    virtual EffectId playOverEffect(const std::string& file, float gain = 1.0f) = 0;
    // The file-name starts of the effects that duck (the radio's clips); the music always does.
    virtual void setDuckedPrefixes(std::vector<std::string> prefixes) = 0;
    // True while an over effect sounds.
    virtual bool isDucking() const = 0;
    // The effects ducked under it now (none when nothing ducks).
    virtual std::vector<EffectId> duckedEffects() const = 0;
    // Once a frame (the director calls it): notices an over effect that has ended and brings
    // the others back.
    virtual void update() = 0;
    // The installed engine's update, when one is installed (creates none).
    static void updateInstalled();

    // Releases the device; later calls are ignored.
    virtual void end() = 0;

    // The process-wide engine. Defaults to a recording engine until one is installed.
    static AudioEngine& get();
    // Makes the engine the process-wide one, inside the logging decorator (LoggingAudio.h).
    static void install(std::unique_ptr<AudioEngine> engine);
};

// Creates the recording engine: it plays nothing, hands out ids as the mixer does and keeps
// the volumes. Installed (or wrapped in a LoggingAudio) it records every call in the EventLog.
std::unique_ptr<AudioEngine> createRecordingAudio(const std::string& assetRoot);

}  // namespace engine
