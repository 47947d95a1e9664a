// The recording audio engine: plays nothing, records every call in the EventLog, and hands out
// effect ids by the same channel-and-generation scheme as the real mixer.
#include <array>

#include "engine/audio/AudioEngine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 64;
constexpr unsigned kGenerationMask = 0xFFFFFFu;

class RecordingAudio : public AudioEngine {
public:
    explicit RecordingAudio(std::string root) : root_(std::move(root)) {}

    void playBackgroundMusic(const std::string& file, bool loop) override {
        if (ended_) return;
        EventLog::instance().record("music.play", {EventLog::str("file", file), EventLog::boolean("loop", loop)});
        musicPlaying_ = exists(file);
        musicPaused_ = false;
    }
    void stopBackgroundMusic() override {
        if (ended_) return;
        EventLog::instance().record("music.stop");
        musicPlaying_ = musicPaused_ = false;
    }
    void pauseBackgroundMusic() override {
        if (ended_) return;
        EventLog::instance().record("music.pause");
        if (musicPlaying_) musicPaused_ = true;
    }
    void resumeBackgroundMusic() override {
        if (ended_) return;
        EventLog::instance().record("music.resume");
        musicPaused_ = false;
    }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override {
        if (ended_) return;
        EventLog::instance().record("music.volume", {EventLog::num("value", volume)});
        musicVolume_ = volume;
    }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    EffectId playEffect(const std::string& file, bool loop, float, float, float) override {
        if (ended_) return 0;
        EffectId id = exists(file) ? startEffect(file, loop) : 0;
        EventLog::instance().record("effect.play", {EventLog::str("file", file),
                                                    EventLog::integer("id", id), EventLog::boolean("loop", loop)});
        return id;
    }
    void stopEffect(EffectId id) override {
        if (ended_) return;
        bool stopped = false;
        int ch = static_cast<int>(id & 0xFF) - 1;
        if (id != 0 && ch >= 0 && ch < kChannels && (id >> 8) == generation_[ch] && active_[ch]) {
            active_[ch] = looping_[ch] = false;
            stopped = true;
        }
        EventLog::instance().record("effect.stop", {EventLog::integer("id", id), EventLog::boolean("stopped", stopped)});
    }
    void stopAllEffects() override {
        if (ended_) return;
        EventLog::instance().record("effect.stop_all");
        active_.fill(false);
        looping_.fill(false);
    }
    void pauseAllEffects() override {
        if (!ended_) EventLog::instance().record("effect.pause_all");
    }
    void resumeAllEffects() override {
        if (!ended_) EventLog::instance().record("effect.resume_all");
    }
    void setEffectsVolume(float volume) override {
        if (ended_) return;
        EventLog::instance().record("effects.volume", {EventLog::num("value", volume)});
        effectsVolume_ = volume;
    }
    float getEffectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& file) override {
        if (ended_) return;
        EventLog::instance().record("effect.preload", {EventLog::str("file", file)});
        exists(file);
    }
    void unloadEffect(const std::string& file) override {
        if (!ended_) EventLog::instance().record("effect.unload", {EventLog::str("file", file)});
    }
    void end() override { ended_ = true; }

private:
    bool exists(const std::string& file) const {
        std::string path = (root_.empty() || file.empty() || file[0] == '/') ? assetPath(file) : root_ + "/" + file;
        if (fileExists(path)) return true;
        Log::warnOnce("sound:" + file, "audio", "missing sound \"" + file + "\"");
        return false;
    }

    // Channels are taken in turn; a looping effect holds its channel until stopped, a one-shot
    // effect counts as playing until its channel is taken again.
    EffectId startEffect(const std::string& file, bool loop) {
        for (int n = 0; n < kChannels; ++n) {
            int ch = (nextChannel_ + n) % kChannels;
            if (active_[ch] && looping_[ch]) continue;
            nextChannel_ = (ch + 1) % kChannels;
            active_[ch] = true;
            looping_[ch] = loop;
            generation_[ch] = (generation_[ch] + 1) & kGenerationMask;
            return (generation_[ch] << 8) | static_cast<EffectId>(ch + 1);
        }
        Log::warn("audio", "all " + std::to_string(kChannels) + " channels busy; dropped \"" + file + "\"");
        return 0;
    }

    std::string root_;
    bool ended_ = false;
    bool musicPlaying_ = false, musicPaused_ = false;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    std::array<EffectId, kChannels> generation_{};
    std::array<bool, kChannels> active_{}, looping_{};
    int nextChannel_ = 0;
};

}  // namespace

std::unique_ptr<AudioEngine> createRecordingAudio(const std::string& assetRoot) {
    return std::make_unique<RecordingAudio>(assetRoot);
}

}  // namespace engine
