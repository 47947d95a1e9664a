// The recording audio engine: plays nothing, keeps the volumes and the music's state, and hands
// out effect ids by the same channel-and-generation scheme as the real mixer, and keeps the
// duck: words over the rest last as long as their file's headers say, on engine time. The logging
// decorator records its calls.
#include <array>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Duck.h"
#include "engine/audio/EffectIds.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Imitates an audio engine with flags, volumes and 64 channel slots, without making a sound. An
// effect whose file exists goes through startEffect(), which fills a slot, raises its generation
// and packs both into the id that stopEffect() later checks. Words played over the rest also leave
// their id and end time, and isDucking() works the duck out from these, the slot and the engine
// clock whenever it is asked. Once ended_ is set, nothing more is started or stopped.
constexpr int kChannels = 64;

class RecordingAudio : public AudioEngine {
public:
    explicit RecordingAudio(std::string root) : root_(std::move(root)) {}

    void playBackgroundMusic(const std::string& file, bool) override {
        if (ended_) return;
        // A missing file leaves the music stopped, even if another track was playing. The loop
        // flag is ignored: a track counts as playing until it is stopped or replaced.
        musicPlaying_ = exists(file);
        musicPaused_ = false;
    }
    void stopBackgroundMusic() override {
        if (ended_) return;
        musicPlaying_ = musicPaused_ = false;
    }
    void pauseBackgroundMusic() override {
        if (ended_) return;
        // Pausing without music sets nothing.
        if (musicPlaying_) musicPaused_ = true;
    }
    void resumeBackgroundMusic() override {
        if (ended_) return;
        musicPaused_ = false;
    }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override {
        if (ended_) return;
        musicVolume_ = volume;
    }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    EffectId playEffect(const std::string& file, bool loop, float, float, float) override {
        if (ended_) return 0;
        return exists(file) ? startEffect(file, loop) : 0;
    }
    bool stopEffect(EffectId id) override {
        const int ch = effect_ids::channelOf(id, kChannels);
        // The range test comes first, so -1 never indexes the arrays. Id 773, for example, is 3 *
        // 256 + 5: channel 4, generation 3. It stops something only while channel 4 is active and
        // still at generation 3.
        if (ended_ || ch < 0 || effect_ids::generationOf(id) != generation_[ch] || !active_[ch]) return false;
        active_[ch] = looping_[ch] = false;
        return true;
    }
    void stopAllEffects() override {
        if (ended_) return;
        // Generations stay as they are, so the next effect on a channel gets a new id.
        active_.fill(false);
        looping_.fill(false);
    }

    EffectId playOverEffect(const std::string& file, float) override {
        if (ended_ || !exists(file)) return 0;
        const EffectId id = startEffect(file, false);
        // With no channel free, an earlier duck is left untouched.
        if (id == 0) return 0;
        overId_ = id;
        // Words of 2.5 seconds started at 12.0 duck until 14.5. A length of 0 starts no duck,
        // because isDucking() needs a time before overEnd_. Newer words replace both the id and
        // the end time of earlier ones.
        overEnd_ = Clocks::engineTime() + duck::clipSeconds(path(file));
        return id;
    }
    void setDuckedPrefixes(std::vector<std::string> prefixes) override { prefixes_ = std::move(prefixes); }
    bool isDucking() const override {
        const int ch = effect_ids::channelOf(overId_, kChannels);
        // The duck ends when the words are stopped, when their channel is taken again or when
        // their time is up, whichever comes first.
        return !ended_ && ch >= 0 && active_[ch] && effect_ids::generationOf(overId_) == generation_[ch] &&
               Clocks::engineTime() < overEnd_;
    }
    std::vector<EffectId> duckedEffects() const override {
        std::vector<EffectId> out;
        if (!isDucking()) return out;
        // The channel of the words is left out even if its file matches a prefix.
        for (int ch = 0; ch < kChannels; ++ch)
            if (active_[ch] && ch != effect_ids::channelOf(overId_, kChannels) && duck::matches(prefixes_, file_[ch]))
                out.push_back(effect_ids::make(ch, generation_[ch]));
        return out;
    }
    // Nothing to do per frame, since isDucking() reads the clock itself.
    void update() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float volume) override {
        if (ended_) return;
        effectsVolume_ = volume;
    }
    float getEffectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& file) override {
        if (ended_) return;
        // Called for its warning about a missing file; the result is not needed.
        exists(file);
    }
    void unloadEffect(const std::string&) override {}
    void end() override { ended_ = true; }

private:
    std::string path(const std::string& file) const {
        return (root_.empty() || file.empty() || file[0] == '/') ? assetPath(file) : root_ + "/" + file;
    }
    bool exists(const std::string& file) const {
        if (fileExists(path(file))) return true;
        Log::warnOnce("sound:" + file, "audio", "missing sound \"" + file + "\"");
        return false;
    }

    // Channels are taken in turn; a looping effect holds its channel until stopped, a one-shot
    // effect counts as playing until its channel is taken again.
    EffectId startEffect(const std::string& file, bool loop) {
        for (int n = 0; n < kChannels; ++n) {
            // With nextChannel_ at 63 and a loop on channel 63, the search wraps to channel 0 and
            // leaves nextChannel_ at 1.
            int ch = (nextChannel_ + n) % kChannels;
            if (active_[ch] && looping_[ch]) continue;
            nextChannel_ = (ch + 1) % kChannels;
            active_[ch] = true;
            looping_[ch] = loop;
            file_[ch] = file;
            // Makes ids of the channel's previous effect stale. The first effect on channel 0 gets
            // generation 1 and so id 257; even after a wrap to generation 0 the id is not 0, as
            // its low bits hold channel + 1.
            generation_[ch] = effect_ids::nextGeneration(generation_[ch]);
            return effect_ids::make(ch, generation_[ch]);
        }
        // Reached only when all channels hold looping effects.
        Log::warn("audio", "all " + std::to_string(kChannels) + " channels busy; dropped \"" + file + "\"");
        return 0;
    }

    std::string root_;
    bool ended_ = false;
    bool musicPlaying_ = false, musicPaused_ = false;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    std::array<EffectId, kChannels> generation_{};
    std::array<bool, kChannels> active_{}, looping_{};
    std::array<std::string, kChannels> file_{};
    int nextChannel_ = 0;
    std::vector<std::string> prefixes_;
    EffectId overId_ = 0;
    double overEnd_ = 0;
};

}  // namespace

std::unique_ptr<AudioEngine> createRecordingAudio(const std::string& assetRoot) {
    return std::make_unique<RecordingAudio>(assetRoot);
}

}  // namespace engine
