// The logging decorator around any audio engine: every call is recorded in the EventLog
// ("effect.play" with its file, id and loop; "effect.stop" with the id and whether it stopped
// something; "effect.stop_all", "effects.volume", "music.*"...) and then handed to the engine
// inside, unchanged. The duck is logged as it starts and ends: "audio.duck" with "on", and on
// the way down the dB, whether music sounds and the ids of the effects ducked under the words
// (it is noticed after every call and in update(), once a frame). AudioEngine::install wraps every engine in one, so each call is logged
// exactly once whichever engine plays it.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/EventLog.h"

namespace engine {

class LoggingAudio : public AudioEngine {
public:
    explicit LoggingAudio(std::unique_ptr<AudioEngine> inner);

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    bool stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    EffectId playOverEffect(const std::string& file, float gain) override;
    void setDuckedPrefixes(std::vector<std::string> prefixes) override;
    bool isDucking() const override;
    std::vector<EffectId> duckedEffects() const override;
    void update() override;
    // Ends the engine inside; later calls are neither logged nor played.
    void end() override;

private:
    // Records the call unless the engine has ended; false when it has.
    bool logged(const char* type, std::vector<EventField> fields = {});
    // Logs the duck starting or ending since the last look.
    void noteDuck();

    std::unique_ptr<AudioEngine> inner_;
    bool ended_ = false;
    bool ducking_ = false;
};

}  // namespace engine
