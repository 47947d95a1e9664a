// The process-wide audio engine.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/LoggingAudio.h"

namespace engine {
namespace {
// Keeps the process's one engine in a static slot, which get() fills with a logged recording
// engine when empty.
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::get() {
    auto& e = current();
    if (!e) e = std::make_unique<LoggingAudio>(createRecordingAudio(""));
    return *e;
}

void AudioEngine::updateInstalled() {
    if (auto& e = current()) e->update();
}

// Replacing destroys the previous engine, so references from earlier get() calls dangle; null just
// empties the slot.
void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    current() = engine ? std::make_unique<LoggingAudio>(std::move(engine)) : nullptr;
}

}  // namespace engine
