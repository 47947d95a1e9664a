// Opening addresses: only http and https without spaces or control characters; every request
// recorded; the opener gets the address as one argument, never through a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks openURL and isOpenableURL through the return value, the event log and the text log, then
// checks userDataFolder against a temporary XDG_DATA_HOME. The fixture clears both logs and turns
// dry run on before each of its tests. The address table runs in that mode, while the two opener
// tests switch it off after pointing PATH at a folder they control. PATH is process-wide state, so
// both put the old value back right after the call.
class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clearCaptured();
        Log::setPrintLevel(LogLevel::Error);
        EventLog::instance().clear();
        EventLog::instance().setEnabled(true);
        setOpenURLDryRun(true);
    }
    void TearDown() override {
        setOpenURLDryRun(false);
        EventLog::instance().setEnabled(false);
        EventLog::instance().clear();
    }
};

TEST_F(OpenURLTest, OnlyPlainHttpAndHttpsAddressesAreAccepted) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/app?id=1&x=%20y#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://x/$(touch${IFS}pwned);`id`", true},  // harmless: no shell ever sees it
        {"", false},
        {"http://", false},
        {"https://", false},
        {"http:example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:a@example.com", false},
        {"-hx", false},
        {"--help", false},
        {" http://example.com", false},
        {"http://x y", false},
        {"http://x\ty", false},
        {"http://x\ny", false},
        {std::string("http://x\0y", 10), false},
        {"http://x\x7f", false},
        {"http://x\x1b[2J", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EventLog::quote(c.url));
        EXPECT_EQ(isOpenableURL(c.url), c.accepted);
        // Emptied for each case so that exactly one url.open line can be expected below, for
        // refused addresses too.
        EventLog::instance().clear();
        EXPECT_EQ(openURL(c.url), c.accepted);
        auto lines = EventLog::instance().linesOfType("url.open");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"url\":" + EventLog::quote(c.url)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.accepted ? "\"accepted\":true" : "\"accepted\":false"), std::string::npos);
    }
}

TEST_F(OpenURLTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener first on PATH writes its arguments, one per line.
    char tmpl[] = "/tmp/trb-open-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    // The script writes to args.part and renames it, so once args exists its content is complete
    // and the polling loop cannot read half of it.
    const std::string dir = tmpl, out = dir + "/args", fake = dir + "/xdg-open";
    {
        std::ofstream f(fake);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out << ".part\nmv " << out
          << ".part " << out << "\n";
    }
    ::chmod(fake.c_str(), 0755);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    setOpenURLDryRun(false);

    // If a shell expanded this, touch would create the file pwned. ${IFS} stands in for the space,
    // which openURL would refuse.
    const std::string url = "https://x/$(touch${IFS}" + dir + "/pwned);`id`";
    EXPECT_TRUE(openURL(url));
    ::setenv("PATH", oldPath.c_str(), 1);

    // The opener runs on its own; wait for its output (it only has to start a shell script).
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream f(out);
    std::stringstream ss;
    ss << f.rdbuf();
    // One trailing newline means one argument; an address split in two would give an extra line.
    EXPECT_EQ(ss.str(), url + "\n");
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
    fs::remove_all(dir);
}

TEST_F(OpenURLTest, MissingOpenerIsLoggedAndReportedAsFailure) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent-trb", 1);
    setOpenURLDryRun(false);
    // EXPECT rather than ASSERT, so a failure still reaches the line that restores PATH.
    EXPECT_FALSE(openURL("https://example.com"));
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(Log::contains("cannot start xdg-open"));
}

TEST(UserDataFolderTest, IsTheGamesFolderInTheXdgDataHomeAndExists) {
    // A writable array, since mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/trb-data-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    ::setenv("XDG_DATA_HOME", tmpl, 1);
    const std::string folder = userDataFolder();
    EXPECT_EQ(folder, std::string(tmpl) + "/tiny-road-buddy/");
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(tmpl);
}

}  // namespace
