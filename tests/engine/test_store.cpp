// The settings store: values of every type surviving a write and a read, the atomic write past
// what may stand in its way, damaged files that keep what can be read (and a copy) with one log
// line and heal on the next flush, the size limits, writes only on change, and a folder that
// cannot be written reported once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>
#include <cmath>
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
    // Temporary files of the store's left in the folder.
    int temporaries() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("settings.xml.tmp-", 0) == 0) ++n;
        return n;
    }
    std::string dir, path;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAFlushAndARead) {
    // Holds the characters XML reserves, both kinds of quote, multi-byte letters, and a tab and a
    // newline, which an XML parser turns into spaces if they stand unescaped in an attribute.
    const std::string awkward = "a <b> & \"c\" 'd' zażółć\ttab\nnew line";
    // These are compared exactly after the read, so the text needs enough digits: 123456.789
    // written with six would come back as 123457. The negative one is the lowest finite float.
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
    // A stored empty string is a value of its own; the default is only for a key that is missing.
    EXPECT_EQ(r.getStringForKey("empty", "default"), "");
    EXPECT_EQ(storeLines("warn"), 0);
}

TEST_F(SettingsStoreTest, AskingForAnotherTypeGivesTheDefault) {
    SettingsStore s(path);
    s.setIntegerForKey("n", 3);
    s.setStringForKey("s", "1");
    s.setBoolForKey("b", true);
    EXPECT_TRUE(s.getBoolForKey("n", true));
    // From here each default differs from what a conversion would give: the int 3 would read as
    // 3.0 and not 2.5, the string "1" as 1 and not 7.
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

// Whatever the process's mask (the browser's file system masks every bit), the saved file stays
// readable and writable by its owner; root reads any file, so the bits themselves are checked.
TEST_F(SettingsStoreTest, TheSavedFileIsTheOwnersToReadWhateverTheMask) {
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(0777)}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        SettingsStore s(path);
        s.setFloatForKey("isSoundOn", mask / 1000.0f);
        const bool flushed = s.flush();
        ::umask(before);
        ASSERT_TRUE(flushed);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0600, 0600u);
        EXPECT_EQ(st.st_mode & 0777 & mask & 077, 0u) << "what the mask takes from others stays taken";
        EXPECT_EQ(SettingsStore(path).getFloatForKey("isSoundOn"), mask / 1000.0f);
    }
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFileIsIgnoredAndReplaced) {
    // What a crash between writing and renaming leaves behind.
    {
        SettingsStore s(path);
        s.setIntegerForKey("level", 4);
        ASSERT_TRUE(s.flush());
    }
    // Cut off inside an attribute and holding no level, so the 4 below can only come from the real
    // file.
    writeFile(path + ".tmp", "<settings><int key=\"level\" val");
    SettingsStore s(path);
    EXPECT_EQ(s.getIntegerForKey("level"), 4);
    // The value has to differ from the stored 4, or the flush would have nothing to write and the
    // leftover would stay.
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
    // A file size limit of a few bytes makes every write fail (as a full disk does), even as root.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    SettingsStore s(path);
    s.setStringForKey("language", "en");
    const bool wrote = s.flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(Log::contains("cannot write"));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(s.getStringForKey("language"), "en");
    EXPECT_EQ(temporaries(), 0);

    EXPECT_TRUE(s.flush());
    EXPECT_EQ(SettingsStore(path).getStringForKey("language"), "en");
}

// What stands in a save's way: a folder at the old temporary name, a symbolic link (the save
// goes to the file it names, which stays a link), and temporary files a kill left behind
// (removed at the next start).
TEST_F(SettingsStoreTest, SavesPastABlockedTemporaryNameThroughALinkAndClearsLeftovers) {
    enum class Setup { TmpFolder, TmpFolderWithFile, AbsoluteLink, RelativeLink, DanglingLink, StaleFiles };
    struct Case {
        const char* name;
        Setup setup;
    };
    const Case cases[] = {{"an empty folder named settings.xml.tmp", Setup::TmpFolder},
                          {"a folder named settings.xml.tmp with a file in it", Setup::TmpFolderWithFile},
                          {"a link by its whole path", Setup::AbsoluteLink},
                          {"a link relative to its folder", Setup::RelativeLink},
                          {"a link to a file not made yet", Setup::DanglingLink},
                          {"stale temporary files", Setup::StaleFiles}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        const std::string real = dir + "/real/settings-target.xml";
        fs::create_directories(dir + "/real");
        const bool linked = c.setup == Setup::AbsoluteLink || c.setup == Setup::RelativeLink || c.setup == Setup::DanglingLink;
        if (linked && c.setup != Setup::DanglingLink) writeFile(real, "<settings><float key=\"isMusicOn\" value=\"0.25\"/></settings>");
        switch (c.setup) {
            case Setup::TmpFolder: fs::create_directory(path + ".tmp"); break;
            case Setup::TmpFolderWithFile:
                fs::create_directory(path + ".tmp");
                writeFile(path + ".tmp/keep", "x");
                break;
            case Setup::AbsoluteLink:
            case Setup::DanglingLink: fs::create_symlink(real, path); break;
            case Setup::RelativeLink: fs::create_symlink("real/settings-target.xml", path); break;
            case Setup::StaleFiles:
                writeFile(path + ".tmp", "<settings><int key=\"level\" val");
                writeFile(path + ".tmp-a1B2c3", "<settings>");
                writeFile(path + ".tmpfile", "not ours");
                break;
        }
        Log::clearCaptured();
        SettingsStore s(path);
        EXPECT_EQ(storeLines("warn"), 0);
        if (c.setup == Setup::AbsoluteLink || c.setup == Setup::RelativeLink) {
            EXPECT_EQ(s.getFloatForKey("isMusicOn"), 0.25f);
        }
        if (c.setup == Setup::StaleFiles) {
            EXPECT_FALSE(fs::exists(path + ".tmp"));
            EXPECT_FALSE(fs::exists(path + ".tmp-a1B2c3"));
            EXPECT_TRUE(fs::exists(path + ".tmpfile"));
        }
        // Every launch saves: the first and a later one.
        for (float v : {0.5f, 0.75f}) {
            s.setFloatForKey("isMusicOn", v);
            ASSERT_TRUE(s.flush());
            EXPECT_EQ(SettingsStore(path).getFloatForKey("isMusicOn"), v);
        }
        EXPECT_EQ(storeLines("error"), 0);
        if (linked) {
            EXPECT_TRUE(fs::is_symlink(path));
            EXPECT_EQ(SettingsStore(real).getFloatForKey("isMusicOn"), 0.75f);
        }
        if (c.setup == Setup::TmpFolderWithFile) {
            EXPECT_TRUE(fs::exists(path + ".tmp/keep"));
        }
        EXPECT_EQ(temporaries(), 0);
    }
}

// A file cut at every byte (a kill or a full card mid-write) keeps only values that were
// whole: never the "0" of "0.65", so never a silent game unless it was stored silent. Each
// damaged cut is said once, with its copy.
TEST_F(SettingsStoreTest, AFileCutAtEveryByteKeepsOnlyWholeValues) {
    for (float effects : {0.65f, 0.0f}) {
        SCOPED_TRACE(effects);
        {
            SettingsStore s(path);
            s.setBoolForKey("isGameLaunchFirstTime", false);
            s.setFloatForKey("isMusicOn", 0.5f);
            s.setFloatForKey("isSoundOn", effects);
            s.setIntegerForKey("level", 12);
            s.setStringForKey("language", "english");
            ASSERT_TRUE(s.flush());
        }
        const std::string whole = readFile(path);
        const SettingsStore stored(path);
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            SCOPED_TRACE("cut at byte " + std::to_string(cut));
            fs::remove(path + ".bad");
            writeFile(path, whole.substr(0, cut));
            Log::clearCaptured();
            SettingsStore s(path);
            for (const char* key : {"isGameLaunchFirstTime", "isMusicOn", "isSoundOn", "level", "language"}) {
                if (!s.hasKey(key)) continue;
                EXPECT_EQ(s.getBoolForKey(key), stored.getBoolForKey(key)) << key;
                EXPECT_EQ(s.getFloatForKey(key, -1), stored.getFloatForKey(key, -1)) << key;
                EXPECT_EQ(s.getIntegerForKey(key, -1), stored.getIntegerForKey(key, -1)) << key;
                EXPECT_EQ(s.getStringForKey(key), stored.getStringForKey(key)) << key;
            }
            // Only the closing tag's last line break may go unnoticed.
            if (cut + 1 < whole.size()) {
                EXPECT_EQ(storeLines("warn"), 1);
                EXPECT_EQ(readFile(path + ".bad"), whole.substr(0, cut));
            }
        }
    }
}

// The store never writes what it would refuse: a compact file of exactly the size limit,
// stuffed with entries the game never wrote, is read (what is over the limits dropped as damage)
// and written back within the limit; a store filled by the game to every limit, with text that
// grows most when written, reads back whole; what is over the limits is refused when set.
TEST_F(SettingsStoreTest, AFileAtTheSizeLimitIsWrittenBackWithinIt) {
    std::string compact = "<settings><float key=\"isSoundOn\" value=\"0.65\"/><string key=\"language\" value=\"pl\"/>";
    const std::string close = "</settings>";
    for (int i = 0; compact.size() + close.size() < SettingsStore::kMaxFileBytes - 100; ++i)
        compact += "<int key=\"junk" + std::to_string(i) + "\" value=\"1\"/>";
    compact += "<string key=\"pad\" value=\"";
    compact += std::string(SettingsStore::kMaxFileBytes - compact.size() - close.size() - 3, 'x') + "\"/>" + close;
    ASSERT_EQ(compact.size(), SettingsStore::kMaxFileBytes);
    writeFile(path, compact);
    {
        SettingsStore s(path);
        EXPECT_EQ(storeLines("warn"), 1);
        EXPECT_EQ(s.getFloatForKey("isSoundOn"), 0.65f);
        EXPECT_EQ(s.getStringForKey("language"), "pl");
        EXPECT_FALSE(s.hasKey("pad"));
        ASSERT_TRUE(s.flush());
    }
    EXPECT_LE(fs::file_size(path), SettingsStore::kMaxFileBytes);
    Log::clearCaptured();
    {
        SettingsStore again(path);
        EXPECT_EQ(storeLines("warn"), 0);
        EXPECT_EQ(again.getFloatForKey("isSoundOn"), 0.65f);
        EXPECT_EQ(again.getStringForKey("language"), "pl");
    }

    fs::remove(path);
    SettingsStore full(path);
    const std::string text(SettingsStore::kMaxStringBytes, '"');
    auto keyOf = [](size_t i) {
        std::string k = std::to_string(i) + "\"";
        return k + std::string(SettingsStore::kMaxKeyBytes - k.size(), '&');
    };
    for (size_t i = 0; i < SettingsStore::kMaxEntries; ++i) full.setStringForKey(keyOf(i), text);
    full.setStringForKey("one too many", "x");
    full.setStringForKey(keyOf(0) + "&", "x");
    full.setStringForKey(keyOf(1), text + "x");
    ASSERT_TRUE(full.flush());
    EXPECT_LE(fs::file_size(path), SettingsStore::kMaxFileBytes);
    Log::clearCaptured();
    SettingsStore back(path);
    EXPECT_EQ(storeLines("warn"), 0);
    for (size_t i = 0; i < SettingsStore::kMaxEntries; ++i) EXPECT_EQ(back.getStringForKey(keyOf(i)), text) << i;
    EXPECT_FALSE(back.hasKey("one too many"));
}

TEST_F(SettingsStoreTest, DamagedFilesKeepEveryReadableValueACopyAndHealOnFlush) {
    const std::string good = "<float key=\"isMusicOn\" value=\"0\"/><string key=\"language\" value=\"pl\"/>";
    std::string oversized = "<settings>" + good;
    // The length grows with every entry, so using it in the key makes each key unique and no
    // duplicates blur the case.
    while (oversized.size() <= SettingsStore::kMaxFileBytes + 1000)
        oversized += "<int key=\"junk" + std::to_string(oversized.size()) + "\" value=\"1\"/>";
    // The last entry shows whether anything past the limit was read; the good ones at the front
    // must be missing too.
    oversized += "<bool key=\"late\" value=\"true\"/></settings>";
    enum class Kind { File, Folder, Pipe };
    struct Case {
        const char* name;
        Kind kind;
        std::string content;
        bool keepsGood;  // isMusicOn 0 and language "pl" come through
    };
    // In the duplicate case 0.5 comes first and 0 second, and 0 is expected, so the later entry
    // wins. The binary content is built with an explicit length because it starts with a zero
    // byte, which would otherwise end the string at once.
    const Case cases[] = {
        {"one unreadable entry among good ones", Kind::File,
         "<settings><float key=\"isSoundOn\" value=\"nan\"/>" + good + "</settings>", true},
        {"a bool that is not true or false", Kind::File, "<settings>" + good + "<bool key=\"a\" value=\"1\"/></settings>",
         true},
        {"an int out of range", Kind::File, "<settings><int key=\"a\" value=\"99999999999\"/>" + good + "</settings>",
         true},
        {"an unknown type", Kind::File, "<settings><double key=\"a\" value=\"1\"/>" + good + "</settings>", true},
        {"an entry without a key or a value", Kind::File,
         "<settings><bool value=\"true\"/>" + good + "<string key=\"a\"/></settings>", true},
        {"a duplicate key", Kind::File, "<settings><float key=\"isMusicOn\" value=\"0.5\"/>" + good + "</settings>", true},
        {"truncated", Kind::File, "<?xml version=\"1.0\"?>\n<settings>\n" + good + "<bool key=\"a\" value=\"tr", true},
        {"over 1 MB, refused whole", Kind::File, oversized, false},
        {"empty", Kind::File, "", false},
        {"only whitespace", Kind::File, "  \n\t\n", false},
        {"binary", Kind::File, std::string("\x00\xff\xfe\x13garbage\x89PNG", 14), false},
        {"plain text", Kind::File, "isMusicOn=1\n", false},
        {"another root", Kind::File, "<prefs>" + good + "</prefs>", false},
        {"a folder", Kind::Folder, "", false},
        {"a pipe", Kind::Pipe, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a file, a folder or a pipe here; remove_all handles each,
        // and clearing the copy ensures that the one checked below belongs to this case.
        fs::remove_all(path);
        fs::remove_all(path + ".bad");
        switch (c.kind) {
            case Kind::File: writeFile(path, c.content); break;
            case Kind::Folder: fs::create_directories(path + "/inside"); break;
            case Kind::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
        }
        Log::clearCaptured();

        SettingsStore s(path);  // a pipe must not be opened: it would wait for a writer for ever
        // One line per file, however many entries are bad: the case without a key or a value has
        // two.
        EXPECT_EQ(storeLines("warn"), 1);
        EXPECT_TRUE(Log::contains(".bad"));
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_FALSE(s.hasKey("late"));
        EXPECT_EQ(s.hasKey("isMusicOn"), c.keepsGood);
        if (c.keepsGood) {
            // The default 0.8 differs from the stored 0, so a lost value cannot pass as a read
            // one.
            EXPECT_EQ(s.getFloatForKey("isMusicOn", 0.8f), 0.0f);
            EXPECT_EQ(s.getStringForKey("language"), "pl");
        }
        // The damaged thing is kept as it was, once.
        switch (c.kind) {
            case Kind::File: EXPECT_EQ(readFile(path + ".bad"), c.content); break;
            // The inner folder proves that the contents went along with the folder.
            case Kind::Folder: EXPECT_TRUE(fs::is_directory(path + ".bad/inside")); break;
            case Kind::Pipe: EXPECT_TRUE(fs::is_fifo(path + ".bad")); break;
        }

        // The next flush writes a good file, without being asked to change anything.
        ASSERT_TRUE(s.flush());
        Log::clearCaptured();
        SettingsStore again(path);
        EXPECT_EQ(storeLines("warn"), 0);
        EXPECT_EQ(again.hasKey("isMusicOn"), c.keepsGood);
        EXPECT_EQ(again.getStringForKey("language", "none"), c.keepsGood ? "pl" : "none");
    }
}

TEST_F(SettingsStoreTest, AMissingFileIsAFirstLaunchNotDamage) {
    SettingsStore s(path);
    EXPECT_EQ(storeLines("warn"), 0);
    EXPECT_EQ(storeLines("info"), 1);
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST_F(SettingsStoreTest, TheFileIsWrittenOnlyWhenAValueChanged) {
    SettingsStore s(path);
    s.setFloatForKey("isMusicOn", 0.5f);
    ASSERT_TRUE(s.flush());
    // A marker shows whether a flush wrote the file again.
    writeFile(path, "marker");
    s.setFloatForKey("isMusicOn", 0.5f);
    // True also covers having nothing to write; the marker shows that the file was left alone.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(readFile(path), "marker");
    s.setFloatForKey("isMusicOn", 0.6f);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(SettingsStore(path).getFloatForKey("isMusicOn"), 0.6f);
    // A value that could not be read back is refused and the stored one stays.
    s.setFloatForKey("isMusicOn", std::nanf(""));
    EXPECT_EQ(s.getFloatForKey("isMusicOn"), 0.6f);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenIsReportedOnceUntilAWriteWorks) {
    // A file where the data folder should be: no write can succeed.
    writeFile(dir + "/data", "not a folder");
    SettingsStore s(dir + "/data/settings.xml");
    // A new value each time gives every flush something to write, so there are three real failures
    // behind the single error line.
    for (float v : {0.1f, 0.2f, 0.3f}) {
        s.setFloatForKey("isMusicOn", v);
        EXPECT_FALSE(s.flush());
    }
    EXPECT_EQ(storeLines("error"), 1);
    EXPECT_TRUE(Log::contains(dir + "/data"));
    EXPECT_EQ(s.getFloatForKey("isMusicOn"), 0.3f);
    fs::remove(dir + "/data");
    // The pending 0.3 goes out without another set, and the missing data folder is created on the
    // way.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(SettingsStore(dir + "/data/settings.xml").getFloatForKey("isMusicOn"), 0.3f);
}

TEST_F(SettingsStoreTest, AValueOfTheWrongTypeIsDroppedAsDamage) {
    writeFile(path, "<settings><string key=\"isMusicOn\" value=\"0.5\"/><float key=\"isSoundOn\" value=\"0.2\"/></settings>");
    SettingsStore s(path);
    // Reading accepts any well-formed entry, since the file does not say which type the caller
    // expects. The mismatch counts as damage only when dropUnlessOfType asks.
    EXPECT_EQ(storeLines("warn"), 0);
    EXPECT_FALSE(s.dropUnlessOfType<float>("isSoundOn"));
    // A missing key is not damage; true is returned only when an entry was dropped.
    EXPECT_FALSE(s.dropUnlessOfType<float>("absent"));
    EXPECT_TRUE(s.dropUnlessOfType<float>("isMusicOn"));
    EXPECT_FALSE(s.hasKey("isMusicOn"));
    EXPECT_EQ(storeLines("warn"), 1);
    EXPECT_TRUE(fs::exists(path + ".bad"));
    // Dropping counts as a change, so this flush writes the file without the bad entry though
    // nothing was set.
    ASSERT_TRUE(s.flush());
    SettingsStore again(path);
    EXPECT_FALSE(again.hasKey("isMusicOn"));
    EXPECT_EQ(again.getFloatForKey("isSoundOn"), 0.2f);
}

TEST_F(SettingsStoreTest, SetsAndFlushesAreRecorded) {
    SettingsStore s(path);
    s.setBoolForKey("isGameLaunchFirstTime", false);
    s.setIntegerForKey("SoundOn", 1);
    s.setFloatForKey("isSoundOn", 0.25f);
    s.setStringForKey("language", "en");
    s.flush();
    auto sets = EventLog::instance().linesOfType("settings.set");
    // Stops the test here on a wrong count, because the lines below index all four entries in the
    // order they were set.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_NE(sets[0].find("\"key\":\"isGameLaunchFirstTime\",\"value\":false"), std::string::npos) << sets[0];
    EXPECT_NE(sets[1].find("\"key\":\"SoundOn\",\"value\":1"), std::string::npos) << sets[1];
    EXPECT_NE(sets[2].find("\"key\":\"isSoundOn\",\"value\":0.25"), std::string::npos) << sets[2];
    EXPECT_NE(sets[3].find("\"key\":\"language\",\"value\":\"en\""), std::string::npos) << sets[3];
    EXPECT_EQ(EventLog::instance().linesOfType("settings.flush").size(), 1u);
}

}  // namespace
