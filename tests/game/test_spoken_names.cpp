// The spoken names in the child's language, through real touches: the stored language picks the
// clip set (English when nothing or something unknown is stored, or a clip is missing), a name
// ducks the radio under it and lets it come back, and the settings page's row stores a choice
// once the hold gate completes.
#include <filesystem>

#include "GameHarness.h"
#include "app/SpokenNames.h"
#include "scenes/drive/TestDriveScene.h"
#include "scenes/front/LoadingScreen.h"
#include "scenes/front/SettingScene.h"

using namespace engine;

namespace {

constexpr const char* kHornName = "horn-Gain_196-04.mp3";

class SpokenNamesTest : public GameHarness {
protected:
    // The stored value as the intro reads it, then the drive.
    TestDriveScene* driveWithStored(const char* stored) {
        if (stored) SettingsStore::get().setStringForKey(kKeyLanguage, stored);
        run(LoadingScreen::createScene());
        seconds(3.6);
        TestDriveScene* d = startScene<TestDriveScene>();
        clearEvents();
        return d;
    }
    static std::string field(const std::string& line, const std::string& key) {
        const std::string k = "\"" + key + "\":";
        auto at = line.find(k);
        if (at == std::string::npos) return "";
        at += k.size();
        if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
        return line.substr(at + 1, line.find('"', at + 1) - at - 1);
    }
};

TEST_F(SpokenNamesTest, TheStoredLanguagePicksTheClipSet) {
    struct Case { const char* stored; const char* clip; const char* language; };
    const Case cases[] = {
        {nullptr, kHornName, "english"},
        {"english", kHornName, "english"},
        {"italian", "voices/italian/horn-Gain_196-04.mp3", "italian"},
        {"finnish", "voices/finnish/horn-Gain_196-04.mp3", "finnish"},
        {"klingon", kHornName, "english"},
        {"", kHornName, "english"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(nothing stored)");
        TestDriveScene* d = driveWithStored(c.stored);
        ASSERT_NE(d, nullptr);
        tapNode(d->cockpit.hornPad);
        auto spoken = events("name.spoken");
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(field(spoken[0], "file"), kHornName);
        EXPECT_EQ(field(spoken[0], "clip"), c.clip);
        EXPECT_EQ(field(spoken[0], "language"), c.language);
        auto played = events("effect.play", "\"file\":\"" + std::string(c.clip) + "\"");
        ASSERT_EQ(played.size(), 1u);
        EXPECT_NE(field(played[0], "id"), "0") << "the clip is missing from the assets";
        restartDirector();
    }
}

// A clip a language lacks is spoken in English, and the log names it once however often.
TEST_F(SpokenNamesTest, AMissingClipFallsBackToEnglishNamedOnce) {
    Log::clearCaptured();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(spokenClip("car_horn1.mp3", "czech"), "car_horn1.mp3");
    EXPECT_EQ(spokenClip(kHornName, "czech"), "voices/czech/horn-Gain_196-04.mp3");
    size_t said = 0;
    for (const auto& l : Log::captured())
        if (l.find("car_horn1.mp3") != std::string::npos && l.find("czech") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u);
}

// Every offered language has every name the drive speaks (the English "...-Gain_..." files),
// under English's file names.
TEST_F(SpokenNamesTest, EveryLanguageHasEveryName) {
    const auto& all = spokenLanguages();
    ASSERT_GE(all.size(), 5u);
    EXPECT_STREQ(all.front().key, "english");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(TRB_ASSET_DIR)) {
        const std::string n = e.path().filename().string();
        if (n.find("-Gain_") != std::string::npos && n.size() > 4 && n.compare(n.size() - 4, 4, ".mp3") == 0)
            names.push_back(n);
    }
    EXPECT_EQ(names.size(), 20u);
    for (const auto& name : names)
        for (const auto& l : all) EXPECT_EQ(spokenClip(name, l.key), std::string(l.folder) + name) << l.key;
}

// The radio on, a name: the radio's clip is ducked for as long as the name sounds, then comes
// back without having been stopped.
TEST_F(SpokenNamesTest, ANameDucksTheRadioAndLetsItBack) {
    TestDriveScene* d = driveWithStored("catalan");
    ASSERT_NE(d, nullptr);
    seconds(2.5);
    ASSERT_TRUE(d->radio.radioOn);
    const unsigned radio = d->radio.radioPartSoundId;
    ASSERT_NE(radio, 0u);
    clearEvents();
    tapNode(d->cockpit.hornPad);
    auto duck = events("audio.duck");
    ASSERT_EQ(duck.size(), 1u);
    EXPECT_EQ(field(duck[0], "on"), "true");
    EXPECT_EQ(field(duck[0], "db"), "-10");
    EXPECT_NE(duck[0].find("\"effects\":[" + std::to_string(radio) + "]"), std::string::npos) << duck[0];
    EXPECT_TRUE(AudioEngine::get().isDucking());
    const double started = timeOf(duck[0]);
    seconds(2.5);
    duck = events("audio.duck");
    ASSERT_EQ(duck.size(), 2u);
    EXPECT_EQ(field(duck[1], "on"), "false");
    // As long as the clip: Catalan's "Clàxon!" lasts about 0.6 s.
    EXPECT_GT(timeOf(duck[1]) - started, 0.3);
    EXPECT_LT(timeOf(duck[1]) - started, 1.2);
    EXPECT_TRUE(events("effect.stop", "\"id\":" + std::to_string(radio) + ",").empty());
    EXPECT_FALSE(AudioEngine::get().isDucking());
}

// The row through real touches: holding a language's name until the gate completes stores it at
// once (and says a name in it); a tap too short for the gate stores nothing; the page opens again
// with the stored language bright.
TEST_F(SpokenNamesTest, TheSettingsRowStoresTheChoiceBehindTheGate) {
    SettingScene* s = startScene<SettingScene>();
    ASSERT_NE(s, nullptr);
    const auto& all = spokenLanguages();
    auto index = [&](const char* key) {
        for (size_t i = 0; i < all.size(); ++i)
            if (std::string(all[i].key) == key) return static_cast<int>(i);
        return -1;
    };
    clearEvents();
    tapNode(s->languages.entry(index("czech")));
    seconds(3);
    EXPECT_TRUE(events("settings.set", "\"language\"").empty()) << "a tap got through the gate";
    EXPECT_EQ(language, "english");

    const Vec2 at = centreOf(s->languages.entry(index("italian")));
    down(at);
    seconds(3);
    up(at);
    frames(1);
    EXPECT_EQ(lastStored(kKeyLanguage), "\"italian\"");
    EXPECT_EQ(language, "italian");
    EXPECT_FALSE(events("settings.flush").empty());
    auto spoken = events("name.spoken");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(field(spoken[0], "language"), "italian");

    restartDirector();
    s = startScene<SettingScene>();
    ASSERT_NE(s, nullptr);
    // The chosen name on yellow, the others not.
    const Color3B chosen = s->languages.entry(index("italian"))->getColor();
    EXPECT_EQ(chosen, Color3B(255, 214, 72));
    EXPECT_NE(s->languages.entry(index("english"))->getColor(), chosen);
}

}  // namespace
