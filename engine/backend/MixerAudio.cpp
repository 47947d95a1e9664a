// The SDL_mixer audio engine: one music track, effects on 64 channels with generation ids, and
// the duck: while words sound, the music's and the ducked channels' mixer volumes drop by
// kDuckDb; update() (once a frame) notices the words' end and sets them back.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <map>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Duck.h"
#include "engine/audio/EffectIds.h"
#include "engine/backend/Backend.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Plays music and effects through SDL_mixer once open() has succeeded; open_ guards the calls that
// reach the mixer. An effect's file is decoded into chunks_, put on the first idle channel and
// given an id from that channel's generation. Volumes are computed afresh from the stored settings
// and the duck flags, so lifting the duck means clearing the flags and applying the volumes again.
// playOverEffect() sets those flags and update() clears them when the words have ended. end()
// releases everything, and the destructor calls it too.
constexpr int kChannels = 64;
constexpr int kFrequency = 44100;
// SDL_mixer counts this in sample frames: 1024 at 44100 Hz is about 23 ms of sound per buffer.
constexpr int kChunkBytes = 1024;

// Clamps to 0..1 and scales to the mixer's 0..128, so 0.5 gives 64 and 1.7 gives 128. The lower
// clamp matters because SDL_mixer takes a negative volume as a question and changes nothing.
int mixVolume(float v) { return static_cast<int>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * MIX_MAX_VOLUME)); }

class MixerAudio : public AudioEngine {
public:
    explicit MixerAudio(std::string root) : root_(std::move(root)) {}
    ~MixerAudio() override { end(); }

    bool open(std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(error, "cannot start the audio system");
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
            // Balances the successful SDL_InitSubSystem above, since end() does nothing while
            // open_ is false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail(error, "cannot open the audio device");
        }
        Mix_AllocateChannels(kChannels);
        Mix_Volume(-1, MIX_MAX_VOLUME);
        Mix_VolumeMusic(MIX_MAX_VOLUME);
        // Set last, so an engine that failed to open has nothing to release in end().
        open_ = true;
        return true;
    }

    void playBackgroundMusic(const std::string& file, bool loop) override {
        if (!open_) return;
        // The old track goes before the new one loads, so a file that fails to load leaves
        // silence.
        stopMusicTrack();
        music_ = Mix_LoadMUS(resolve(file).c_str());
        if (!music_) {
            Log::warnOnce("sound:" + file, "audio", "cannot load music \"" + file + "\": " + Mix_GetError());
            return;
        }
        // Set before playing, so a track that starts under words is low from its first sample.
        Mix_VolumeMusic(mixVolume(musicVolume_ * musicDuck()));
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
            Log::warnOnce("sound:" + file, "audio", "cannot play music \"" + file + "\": " + Mix_GetError());
    }
    void stopBackgroundMusic() override {
        if (open_) stopMusicTrack();
    }
    void pauseBackgroundMusic() override {
        if (open_) Mix_PauseMusic();
    }
    void resumeBackgroundMusic() override {
        if (open_) Mix_ResumeMusic();
    }
    // SDL_mixer reports paused music as playing, hence the second test.
    bool isBackgroundMusicPlaying() const override { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }
    void setBackgroundMusicVolume(float volume) override {
        // Kept without the duck, so the getter returns what the caller set even while words sound.
        musicVolume_ = volume;
        if (open_) Mix_VolumeMusic(mixVolume(volume * musicDuck()));
    }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        return startEffect(file, loop, pitch, pan, gain);
    }
    bool stopEffect(EffectId id) override {
        const int ch = effect_ids::channelOf(id, kChannels);
        if (!open_ || ch < 0 || effect_ids::generationOf(id) != generation_[ch] || !Mix_Playing(ch)) return false;
        Mix_HaltChannel(ch);
        // If the words were stopped, the other volumes come back at once and not at the next
        // frame.
        update();
        return true;
    }
    void stopAllEffects() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
        update();
    }

    EffectId playOverEffect(const std::string& file, float gain) override {
        const EffectId id = startEffect(file, false, 1.0f, 0.0f, gain);
        if (id == 0) return 0;
        overId_ = id;
        const int over = effect_ids::channelOf(id, kChannels);
        // Channels already playing are chosen once, when the duck starts. Words that begin during
        // a duck keep that choice, and effects started later get their flag in startEffect().
        if (!ducked_) {
            ducked_ = true;
            for (int ch = 0; ch < kChannels; ++ch)
                duckedCh_[ch] = ch != over && Mix_Playing(ch) && duck::matches(prefixes_, file_[ch]);
        }
        // During a duck, startEffect() may have flagged this channel because its file matches a
        // prefix; the words must stay at full volume.
        duckedCh_[over] = false;
        applyVolumes();
        return id;
    }
    void setDuckedPrefixes(std::vector<std::string> prefixes) override { prefixes_ = std::move(prefixes); }
    bool isDucking() const override {
        const int ch = effect_ids::channelOf(overId_, kChannels);
        // A paused channel still counts as playing, so pauseAllEffects() during words keeps the
        // duck on.
        return open_ && ch >= 0 && effect_ids::generationOf(overId_) == generation_[ch] && Mix_Playing(ch);
    }
    std::vector<EffectId> duckedEffects() const override {
        std::vector<EffectId> out;
        if (!isDucking()) return out;
        // A flag can outlast its effect until the duck ends, so the channel must also be playing.
        for (int ch = 0; ch < kChannels; ++ch)
            if (duckedCh_[ch] && Mix_Playing(ch)) out.push_back(effect_ids::make(ch, generation_[ch]));
        return out;
    }
    void update() override {
        // Cheap to call at any time: it goes on only when a duck is set and its words have ended.
        if (!ducked_ || isDucking()) return;
        ducked_ = false;
        overId_ = 0;
        duckedCh_.fill(false);
        // Comes after the flags are cleared, because the volumes are computed from them.
        if (open_) applyVolumes();
    }
    void pauseAllEffects() override {
        if (open_) Mix_Pause(-1);
    }
    void resumeAllEffects() override {
        if (open_) Mix_Resume(-1);
    }
    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        if (open_) applyVolumes();
    }
    float getEffectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& file) override {
        if (open_) chunk(file);
    }
    void unloadEffect(const std::string& file) override {
        auto it = chunks_.find(file);
        if (!open_ || it == chunks_.end()) return;
        if (it->second) {
            // A chunk may not be freed while a channel plays it.
            for (int ch = 0; ch < kChannels; ++ch)
                if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
            Mix_FreeChunk(it->second);
        }
        // A remembered failure is dropped as well, so the next use tries the file again.
        chunks_.erase(it);
    }

    void end() override {
        if (!open_) return;
        // Channels are halted before their chunks are freed, and chunks and music are freed before
        // the device closes.
        Mix_HaltChannel(-1);
        ducked_ = false;
        overId_ = 0;
        duckedCh_.fill(false);
        stopMusicTrack();
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

private:
    static bool fail(std::string* error, const std::string& what) {
        std::string msg = what + ": " + SDL_GetError();
        if (error) *error = msg;
        Log::error("audio", msg);
        return false;
    }

    std::string resolve(const std::string& file) const {
        if (root_.empty() || file.empty() || file[0] == '/') return assetPath(file);
        return root_ + "/" + file;
    }

    // The decoded effect, loaded on first use; null (remembered) if missing or broken.
    Mix_Chunk* chunk(const std::string& file) {
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(resolve(file).c_str());
        if (!c) Log::warnOnce("sound:" + file, "audio", "cannot load sound \"" + file + "\": " + Mix_GetError());
        // Null is stored too, so a broken file is not read again on every play.
        chunks_[file] = c;
        return c;
    }

    EffectId startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
        if (!open_) return 0;
        Mix_Chunk* c = chunk(file);
        if (!c) return 0;
        if (pitch != 1.0f) Log::warnOnce("audio.pitch", "audio", "effect pitch other than 1 is not supported; ignored");
        int ch = 0;
        while (ch < kChannels && Mix_Playing(ch)) ++ch;
        // Unlike a looping search for the oldest, a full mixer drops the new effect and leaves the
        // playing ones alone.
        if (ch == kChannels) {
            Log::warn("audio", "all " + std::to_string(kChannels) + " channels busy; dropped \"" + file + "\"");
            return 0;
        }
        gain_[ch] = gain;
        file_[ch] = file;
        // An effect that starts while words sound is lowered from its beginning.
        duckedCh_[ch] = ducked_ && duck::matches(prefixes_, file);
        // Needs gain_ and duckedCh_ of this channel, so it follows them, and it precedes playing
        // so that the previous effect's volume is never heard.
        Mix_Volume(ch, mixVolume(channelVolume(ch)));
        float p = std::fmin(1.0f, std::fmax(-1.0f, pan));
        // Panning only lowers the far side: pan 0.5 gives left 128 and right 255. Pan 0 gives 255
        // on both, which makes SDL_mixer remove the panning left by an earlier effect.
        Mix_SetPanning(ch, static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f - p))),
                       static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f + p))));
        if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
            Log::warn("audio", "cannot play \"" + file + "\": " + Mix_GetError());
            return 0;
        }
        // Raised only after the channel really plays; a failed start returns 0 and uses up no
        // generation.
        generation_[ch] = effect_ids::nextGeneration(generation_[ch]);
        return effect_ids::make(ch, generation_[ch]);
    }

    float musicDuck() const { return ducked_ ? duck::factor() : 1.0f; }
    // With effects volume 0.5, gain 0.8 and no duck this is 0.4, which mixVolume() turns into 51.
    float channelVolume(int ch) const { return effectsVolume_ * gain_[ch] * (duckedCh_[ch] ? duck::factor() : 1.0f); }
    void applyVolumes() {
        for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, mixVolume(channelVolume(ch)));
        Mix_VolumeMusic(mixVolume(musicVolume_ * musicDuck()));
    }

    void stopMusicTrack() {
        if (!music_) return;
        // The music is halted before it is freed, and the null pointer keeps a second call from
        // freeing it again.
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    std::string root_;
    bool open_ = false;
    // Owns the chunks by file name as the caller gave it; null marks a file that failed to load.
    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::array<EffectId, kChannels> generation_{};
    std::array<float, kChannels> gain_{};
    std::array<std::string, kChannels> file_{};
    // The duck: on while words play; which channels are under them.
    std::vector<std::string> prefixes_;
    bool ducked_ = false;
    EffectId overId_ = 0;
    std::array<bool, kChannels> duckedCh_{};
    float effectsVolume_ = 1.0f, musicVolume_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioEngine> createMixerAudio(const std::string& assetRoot, std::string* error) {
    auto engine = std::make_unique<MixerAudio>(assetRoot);
    // The unopened engine is destroyed here; its end() returns at once.
    if (!engine->open(error)) return nullptr;
    return engine;
}

}  // namespace engine
