// The spoken device names in the child's language: the languages the game speaks, which clip
// of a name the stored `language` chooses, and the one call that speaks a name over the rest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct SpokenLanguage {
    const char* key;     // the stored value: the language's English name in lower case
    const char* label;   // the name a parent reads, in the language itself
    const char* folder;  // where its clips live under the assets ("" for English, the game's own)
};

// Every language the names are spoken in, English first.
const std::vector<SpokenLanguage>& spokenLanguages();

// The language the stored value names, or English for an unknown or empty value.
const SpokenLanguage& spokenLanguage(const std::string& stored);

// The clip of a name (an English file name, as the game plays it) in the language: the
// language's own, or the English one when that language lacks it (said once a clip in the log).
std::string spokenClip(const std::string& name, const std::string& stored);

// A host that fetches a language's clips only when it is wanted (the browser) sets a loader;
// prepareLanguage hands it each language other than English once, when the language is read
// from the settings or chosen. Until the clips are there, names are spoken in English.
void setLanguageLoader(std::function<void(const SpokenLanguage&)> loader);
void prepareLanguage(const std::string& stored);

// Speaks the name in the current `language` over the radio and the music (they duck while it
// sounds) and logs "name.spoken" with the name, the clip played and the language.
engine::EffectId speakName(const std::string& name);
