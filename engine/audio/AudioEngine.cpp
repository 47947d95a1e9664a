// The process-wide audio engine.
#include "engine/audio/AudioEngine.h"

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::get() {
    auto& e = current();
    if (!e) e = createRecordingAudio("");
    return *e;
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) { current() = std::move(engine); }

}  // namespace engine
