// Decoding a sound file completely to check it and learn its length; works without a sound card.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/Files.h"

namespace engine {
namespace {

constexpr int kProbeFrequency = 44100;
constexpr int kProbeChunkBytes = 1024;

// Opens the mixer on SDL's silent "dummy" driver unless a device is open already;
// closes what it opened when it goes out of scope.
class ProbeDevice {
public:
    ProbeDevice() {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels)) {
            ready_ = true;
            return;
        }
        // Override, so that an SDL_AUDIODRIVER in the environment does not pick a real device.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
            if (Mix_OpenAudio(kProbeFrequency, MIX_DEFAULT_FORMAT, 2, kProbeChunkBytes) == 0) {
                ready_ = opened_ = true;
            } else {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    ~ProbeDevice() {
        if (!opened_) return;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    ProbeDevice(const ProbeDevice&) = delete;
    ProbeDevice& operator=(const ProbeDevice&) = delete;
    bool ready() const { return ready_; }

private:
    bool ready_ = false, opened_ = false;
};

int bytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

}  // namespace

bool probeSoundFile(const std::string& path, double* seconds) {
    if (!fileExists(path)) return false;
    ProbeDevice device;
    if (!device.ready()) return false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (Mix_Chunk* c = Mix_LoadWAV(path.c_str())) {
        const double frameBytes = static_cast<double>(bytesPerSample(format)) * channels;
        if (seconds) *seconds = (freq > 0 && frameBytes > 0) ? c->alen / (frameBytes * freq) : 0.0;
        Mix_FreeChunk(c);
        return true;
    }
    if (Mix_Music* m = Mix_LoadMUS(path.c_str())) {
        if (seconds) *seconds = Mix_MusicDuration(m);
        Mix_FreeMusic(m);
        return true;
    }
    return false;
}

}  // namespace engine
