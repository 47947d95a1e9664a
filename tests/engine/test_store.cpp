// The settings store: values of every type surviving a write and a read, the atomic write,
// and damaged files that must read as "no values" with one log line and heal on the next flush.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/trb-store-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/settings.xml";
        Log::clearCaptured();
        Log::setPrintLevel(LogLevel::Error);
        EventLog::instance().clear();
        EventLog::instance().setEnabled(true);
    }
    void TearDown() override {
        EventLog::instance().setEnabled(false);
        EventLog::instance().clear();
        fs::remove_all(dir);
    }
    void writeFile(const std::string& p, const std::string& content) {
        std::ofstream f(p, std::ios::binary);
        f << content;
    }
    std::string readFile(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Captured lines from the store at the given level ("warn", "info").
    int storeLines(const std::string& level) {
        int n = 0;
        for (auto& l : Log::captured())
            if (l.rfind(level + " settings:", 0) == 0) ++n;
        return n;
    }
    std::string dir, path;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAFlushAndARead) {
    const std::string awkward = "a <b> & \"c\" 'd' zażółć\ttab\nnew line";
    const float floats[] = {0.1f, 1e-7f, 123456.789f, -3.4028235e38f, 0.001f};
    {
        SettingsStore s(path);
        s.setBoolForKey("yes", true);
        s.setBoolForKey("no", false);
        s.setIntegerForKey("max", INT_MAX);
        s.setIntegerForKey("min", INT_MIN);
        for (size_t i = 0; i < std::size(floats); ++i) s.setFloatForKey("f" + std::to_string(i), floats[i]);
        s.setStringForKey("awkward", awkward);
        s.setStringForKey("empty", "");
        ASSERT_TRUE(s.flush());
    }
    SettingsStore r(path);
    EXPECT_TRUE(r.getBoolForKey("yes", false));
    EXPECT_FALSE(r.getBoolForKey("no", true));
    EXPECT_EQ(r.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(r.getIntegerForKey("min"), INT_MIN);
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(r.getFloatForKey("f" + std::to_string(i)), floats[i]) << "float " << i;
    EXPECT_EQ(r.getStringForKey("awkward"), awkward);
    EXPECT_TRUE(r.hasKey("empty"));
    EXPECT_EQ(r.getStringForKey("empty", "default"), "");
    EXPECT_EQ(storeLines("warn"), 0);
}

TEST_F(SettingsStoreTest, AskingForAnotherTypeGivesTheDefault) {
    SettingsStore s(path);
    s.setIntegerForKey("n", 3);
    s.setStringForKey("s", "1");
    s.setBoolForKey("b", true);
    EXPECT_TRUE(s.getBoolForKey("n", true));
    EXPECT_EQ(s.getFloatForKey("n", 2.5f), 2.5f);
    EXPECT_EQ(s.getStringForKey("n", "d"), "d");
    EXPECT_EQ(s.getIntegerForKey("s", 7), 7);
    EXPECT_EQ(s.getIntegerForKey("b", 7), 7);
    EXPECT_EQ(s.getIntegerForKey("absent", 9), 9);
}

TEST_F(SettingsStoreTest, FlushCreatesMissingFoldersAndLeavesNoTemporaryFile) {
    const std::string nested = dir + "/a/b/c/settings.xml";
    SettingsStore s(nested);
    s.setFloatForKey("isMusicOn", 0.5f);
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_FALSE(fs::exists(nested + ".tmp"));
    EXPECT_EQ(SettingsStore(nested).getFloatForKey("isMusicOn"), 0.5f);
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFileIsIgnoredAndReplaced) {
    // What a crash between writing and renaming leaves behind.
    {
        SettingsStore s(path);
        s.setIntegerForKey("level", 4);
        ASSERT_TRUE(s.flush());
    }
    writeFile(path + ".tmp", "<settings><int key=\"level\" val");
    SettingsStore s(path);
    EXPECT_EQ(s.getIntegerForKey("level"), 4);
    s.setIntegerForKey("level", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("level"), 5);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileWholeAndTheNewValuesInMemory) {
    {
        SettingsStore s(path);
        s.setStringForKey("language", "pl");
        ASSERT_TRUE(s.flush());
    }
    const std::string before = readFile(path);
    // A folder where the temporary file should go makes the write fail.
    fs::create_directory(path + ".tmp");
    SettingsStore s(path);
    s.setStringForKey("language", "en");
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(Log::contains("cannot write"));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(s.getStringForKey("language"), "en");

    fs::remove(path + ".tmp");
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(SettingsStore(path).getStringForKey("language"), "en");
}

TEST_F(SettingsStoreTest, DamagedFilesReadAsNoValuesWithOneLineAndHealOnFlush) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file at all
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"only whitespace", "  \n\t\n"},
        {"truncated", "<?xml version=\"1.0\"?>\n<settings>\n  <bool key=\"a\" value=\"tr"},
        {"truncated after an element", "<settings><bool key=\"a\" value=\"true\"/>"},
        {"garbage bytes", std::string("\x00\xff\xfe\x13garbage\x89PNG", 14)},
        {"plain text", "isMusicOn=1\n"},
        {"wrong root", "<prefs><bool key=\"a\" value=\"true\"/></prefs>"},
        {"bool that is not true or false", "<settings><bool key=\"a\" value=\"1\"/></settings>"},
        {"int that is not a number", "<settings><int key=\"a\" value=\"abc\"/></settings>"},
        {"int out of range", "<settings><int key=\"a\" value=\"99999999999\"/></settings>"},
        {"float that is not finite", "<settings><float key=\"a\" value=\"nan\"/></settings>"},
        {"unknown type", "<settings><double key=\"a\" value=\"1\"/></settings>"},
        {"entry without a key", "<settings><bool value=\"true\"/></settings>"},
        {"entry without a value", "<settings><string key=\"a\"/></settings>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        if (c.content) writeFile(path, *c.content);
        Log::clearCaptured();

        SettingsStore s(path);
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_TRUE(s.getBoolForKey("a", true));
        EXPECT_EQ(storeLines("warn") + storeLines("info"), 1);
        EXPECT_EQ(storeLines("warn"), c.content ? 1 : 0);

        s.setBoolForKey("healed", true);
        ASSERT_TRUE(s.flush());
        Log::clearCaptured();
        SettingsStore again(path);
        EXPECT_TRUE(again.getBoolForKey("healed"));
        EXPECT_EQ(storeLines("warn"), 0);
    }
}

TEST_F(SettingsStoreTest, SetsAndFlushesAreRecorded) {
    SettingsStore s(path);
    s.setBoolForKey("isGameLaunchFirstTime", false);
    s.setIntegerForKey("SoundOn", 1);
    s.setFloatForKey("isSoundOn", 0.25f);
    s.setStringForKey("language", "en");
    s.flush();
    auto sets = EventLog::instance().linesOfType("settings.set");
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_NE(sets[0].find("\"key\":\"isGameLaunchFirstTime\",\"value\":false"), std::string::npos) << sets[0];
    EXPECT_NE(sets[1].find("\"key\":\"SoundOn\",\"value\":1"), std::string::npos) << sets[1];
    EXPECT_NE(sets[2].find("\"key\":\"isSoundOn\",\"value\":0.25"), std::string::npos) << sets[2];
    EXPECT_NE(sets[3].find("\"key\":\"language\",\"value\":\"en\""), std::string::npos) << sets[3];
    EXPECT_EQ(EventLog::instance().linesOfType("settings.flush").size(), 1u);
}

}  // namespace
