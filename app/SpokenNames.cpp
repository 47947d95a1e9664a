// The spoken names in the child's language.
#include "app/SpokenNames.h"

#include "app/Globals.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

using namespace engine;

const std::vector<SpokenLanguage>& spokenLanguages() {
    static const std::vector<SpokenLanguage> all = {
        {"english", "English", ""},
        {"italian", "Italiano", "voices/italian/"},
        {"czech", "Čeština", "voices/czech/"},
        {"finnish", "Suomi", "voices/finnish/"},
        {"catalan", "Català", "voices/catalan/"},
    };
    return all;
}

// The match is exact and case-sensitive, so "Czech" falls through to the front entry; English must
// therefore stay first in the table.
const SpokenLanguage& spokenLanguage(const std::string& stored) {
    for (const auto& l : spokenLanguages())
        if (stored == l.key) return l;
    return spokenLanguages().front();
}

namespace {
std::function<void(const SpokenLanguage&)>& loader() {
    static std::function<void(const SpokenLanguage&)> f;
    return f;
}
}  // namespace

void setLanguageLoader(std::function<void(const SpokenLanguage&)> f) { loader() = std::move(f); }

void prepareLanguage(const std::string& stored) {
    // Kept for the whole process and not cleared when another loader is set, so a language already
    // handed over is not handed over again.
    static std::vector<std::string> asked;
    const SpokenLanguage& lang = spokenLanguage(stored);
    // Leaving before the language is noted means a call made with no loader set does not use up
    // its one request.
    if (!*lang.folder || !loader()) return;
    for (const auto& a : asked)
        if (a == lang.key) return;
    // Noted before the loader runs, so a loader that calls back in here for the same language
    // returns at once.
    asked.push_back(lang.key);
    loader()(lang);
}

std::string spokenClip(const std::string& name, const std::string& stored) {
    const SpokenLanguage& lang = spokenLanguage(stored);
    if (!*lang.folder) return name;
    const std::string clip = lang.folder + name;
    // Looked up on every call, so clips that arrive later are used from the next call on. For
    // "czech", "a.mp3" is sought as "voices/czech/a.mp3".
    if (fileExists(assetPath(clip))) return clip;
    Log::warnOnce("voice:" + clip, "audio",
                  "no \"" + name + "\" in " + lang.key + " (" + lang.folder + "); English is spoken instead");
    return name;
}

EffectId speakName(const std::string& name) {
    const std::string clip = spokenClip(name, language);
    EventLog::instance().record("name.spoken", {EventLog::str("file", name), EventLog::str("clip", clip),
                                                EventLog::str("language", spokenLanguage(language).key)});
    // The radio's clips duck under the name (set on each call: an engine may be installed anew).
    AudioEngine::get().setDuckedPrefixes({"car_radio_"});
    return AudioEngine::get().playOverEffect(clip);
}
