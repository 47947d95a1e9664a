// The logging audio decorator: records each call, then hands it on.
#include "engine/audio/LoggingAudio.h"

#include "engine/core/EventLog.h"

namespace engine {

// Records calls in the event log and passes them to the engine in inner_. Calls whose result
// belongs in the record run the engine first; the others go through logged(), which also tells
// them to stop once ended_ is set. Calls that can start or end the duck finish with noteDuck(),
// which compares the engine's present answer with ducking_ and writes an event on a change.
// update() catches the words that run out by themselves.
bool LoggingAudio::logged(const char* type, std::vector<EventField> fields) {
    if (ended_) return false;
    EventLog::instance().record(type, std::move(fields));
    return true;
}

void LoggingAudio::noteDuck() {
    const bool now = !ended_ && inner_->isDucking();
    // Only a change is logged: new words that begin while the duck is already on add no second
    // "audio.duck" event.
    if (now == ducking_) return;
    ducking_ = now;
    if (!now) {
        EventLog::instance().record("audio.duck", {EventLog::boolean("on", false)});
        return;
    }
    std::string ids = "[";
    // A size above 1 means an id already follows the bracket, so ids 257 and 514 give "[257,514"
    // and the closing bracket is added below. With nothing ducked the list is "[]".
    for (EffectId id : inner_->duckedEffects()) ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
    EventLog::instance().record("audio.duck", {EventLog::boolean("on", true), EventLog::num("db", kDuckDb),
                                               EventLog::boolean("music", inner_->isBackgroundMusicPlaying()),
                                               EventField{"effects", ids + "]"}});
}

LoggingAudio::LoggingAudio(std::unique_ptr<AudioEngine> inner) : inner_(std::move(inner)) {}

void LoggingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!logged("music.play", {EventLog::str("file", file), EventLog::boolean("loop", loop)})) return;
    inner_->playBackgroundMusic(file, loop);
}
void LoggingAudio::stopBackgroundMusic() {
    if (!logged("music.stop")) return;
    inner_->stopBackgroundMusic();
}
void LoggingAudio::pauseBackgroundMusic() {
    if (!logged("music.pause")) return;
    inner_->pauseBackgroundMusic();
}
void LoggingAudio::resumeBackgroundMusic() {
    if (!logged("music.resume")) return;
    inner_->resumeBackgroundMusic();
}
bool LoggingAudio::isBackgroundMusicPlaying() const { return inner_->isBackgroundMusicPlaying(); }
void LoggingAudio::setBackgroundMusicVolume(float volume) {
    if (!logged("music.volume", {EventLog::num("value", volume)})) return;
    inner_->setBackgroundMusicVolume(volume);
}
float LoggingAudio::getBackgroundMusicVolume() const { return inner_->getBackgroundMusicVolume(); }

EffectId LoggingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (ended_) return 0;
    // The engine runs first because the id exists only afterwards. An effect it could not start is
    // still recorded, with id 0.
    const EffectId id = inner_->playEffect(file, loop, pitch, pan, gain);
    EventLog::instance().record("effect.play", {EventLog::str("file", file), EventLog::integer("id", id),
                                                EventLog::boolean("loop", loop)});
    return id;
}
bool LoggingAudio::stopEffect(EffectId id) {
    if (ended_) return false;
    // An id that no longer matches a playing effect is logged too, with "stopped" false.
    const bool stopped = inner_->stopEffect(id);
    EventLog::instance().record("effect.stop", {EventLog::integer("id", id), EventLog::boolean("stopped", stopped)});
    // The stopped effect may have been the words themselves, so the duck's end is logged right
    // after the stop.
    noteDuck();
    return stopped;
}
void LoggingAudio::stopAllEffects() {
    if (!logged("effect.stop_all")) return;
    inner_->stopAllEffects();
    noteDuck();
}
EffectId LoggingAudio::playOverEffect(const std::string& file, float gain) {
    if (ended_) return 0;
    const EffectId id = inner_->playOverEffect(file, gain);
    EventLog::instance().record("effect.play", {EventLog::str("file", file), EventLog::integer("id", id),
                                                EventLog::boolean("loop", false), EventLog::boolean("over", true)});
    noteDuck();
    return id;
}
void LoggingAudio::setDuckedPrefixes(std::vector<std::string> prefixes) {
    // Handed on without a record of its own.
    if (!ended_) inner_->setDuckedPrefixes(std::move(prefixes));
}
bool LoggingAudio::isDucking() const { return !ended_ && inner_->isDucking(); }
std::vector<EffectId> LoggingAudio::duckedEffects() const {
    return ended_ ? std::vector<EffectId>{} : inner_->duckedEffects();
}
void LoggingAudio::update() {
    if (ended_) return;
    // The engine updates before noteDuck() looks, so the log shows the state after this frame's
    // step.
    inner_->update();
    noteDuck();
}
void LoggingAudio::pauseAllEffects() {
    if (!logged("effect.pause_all")) return;
    inner_->pauseAllEffects();
}
void LoggingAudio::resumeAllEffects() {
    if (!logged("effect.resume_all")) return;
    inner_->resumeAllEffects();
}
void LoggingAudio::setEffectsVolume(float volume) {
    if (!logged("effects.volume", {EventLog::num("value", volume)})) return;
    inner_->setEffectsVolume(volume);
}
float LoggingAudio::getEffectsVolume() const { return inner_->getEffectsVolume(); }
void LoggingAudio::preloadEffect(const std::string& file) {
    if (!logged("effect.preload", {EventLog::str("file", file)})) return;
    inner_->preloadEffect(file);
}
void LoggingAudio::unloadEffect(const std::string& file) {
    if (!logged("effect.unload", {EventLog::str("file", file)})) return;
    inner_->unloadEffect(file);
}
void LoggingAudio::end() {
    if (ended_) return;
    inner_->end();
    // Must come between the two lines around it: the ended engine reports no duck, so a duck still
    // on gets its closing event, and once ended_ is set no call reaches noteDuck() again.
    noteDuck();
    ended_ = true;
}

}  // namespace engine
