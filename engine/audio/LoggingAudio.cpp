// The logging audio decorator: records each call, then hands it on.
#include "engine/audio/LoggingAudio.h"

#include "engine/core/EventLog.h"

namespace engine {

LoggingAudio::LoggingAudio(std::unique_ptr<AudioEngine> inner) : inner_(std::move(inner)) {}

void LoggingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (ended_) return;
    EventLog::instance().record("music.play", {EventLog::str("file", file), EventLog::boolean("loop", loop)});
    inner_->playBackgroundMusic(file, loop);
}
void LoggingAudio::stopBackgroundMusic() {
    if (ended_) return;
    EventLog::instance().record("music.stop");
    inner_->stopBackgroundMusic();
}
void LoggingAudio::pauseBackgroundMusic() {
    if (ended_) return;
    EventLog::instance().record("music.pause");
    inner_->pauseBackgroundMusic();
}
void LoggingAudio::resumeBackgroundMusic() {
    if (ended_) return;
    EventLog::instance().record("music.resume");
    inner_->resumeBackgroundMusic();
}
bool LoggingAudio::isBackgroundMusicPlaying() const { return inner_->isBackgroundMusicPlaying(); }
void LoggingAudio::setBackgroundMusicVolume(float volume) {
    if (ended_) return;
    EventLog::instance().record("music.volume", {EventLog::num("value", volume)});
    inner_->setBackgroundMusicVolume(volume);
}
float LoggingAudio::getBackgroundMusicVolume() const { return inner_->getBackgroundMusicVolume(); }

EffectId LoggingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (ended_) return 0;
    const EffectId id = inner_->playEffect(file, loop, pitch, pan, gain);
    EventLog::instance().record("effect.play", {EventLog::str("file", file), EventLog::integer("id", id),
                                                EventLog::boolean("loop", loop)});
    return id;
}
bool LoggingAudio::stopEffect(EffectId id) {
    if (ended_) return false;
    const bool stopped = inner_->stopEffect(id);
    EventLog::instance().record("effect.stop", {EventLog::integer("id", id), EventLog::boolean("stopped", stopped)});
    return stopped;
}
void LoggingAudio::stopAllEffects() {
    if (ended_) return;
    EventLog::instance().record("effect.stop_all");
    inner_->stopAllEffects();
}
void LoggingAudio::pauseAllEffects() {
    if (ended_) return;
    EventLog::instance().record("effect.pause_all");
    inner_->pauseAllEffects();
}
void LoggingAudio::resumeAllEffects() {
    if (ended_) return;
    EventLog::instance().record("effect.resume_all");
    inner_->resumeAllEffects();
}
void LoggingAudio::setEffectsVolume(float volume) {
    if (ended_) return;
    EventLog::instance().record("effects.volume", {EventLog::num("value", volume)});
    inner_->setEffectsVolume(volume);
}
float LoggingAudio::getEffectsVolume() const { return inner_->getEffectsVolume(); }
void LoggingAudio::preloadEffect(const std::string& file) {
    if (ended_) return;
    EventLog::instance().record("effect.preload", {EventLog::str("file", file)});
    inner_->preloadEffect(file);
}
void LoggingAudio::unloadEffect(const std::string& file) {
    if (ended_) return;
    EventLog::instance().record("effect.unload", {EventLog::str("file", file)});
    inner_->unloadEffect(file);
}
void LoggingAudio::end() {
    if (ended_) return;
    ended_ = true;
    inner_->end();
}

}  // namespace engine
