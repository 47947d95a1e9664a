// The capped line log: it stays under its cap with the lines before in "<file>.1", the newest
// kept; on a full disk no half line is left and the loss is said once until a line is written.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/CappedLog.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class CappedLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/trb-log-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/analytics.jsonl";
        Log::clearCaptured();
        Log::setPrintLevel(LogLevel::Error);
    }
    void TearDown() override {
        if (mounted) ::umount(dir.c_str());
        fs::remove_all(dir);
    }
    static std::string readFile(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    static std::string line(int i) {
        std::string l = "{\"n\":" + std::to_string(i) + "}";
        return l + std::string(99 - l.size(), ' ') + "\n";  // 100 bytes
    }
    int lostLines() {
        int n = 0;
        for (auto& l : Log::captured())
            if (l.find("cannot write to " + path) != std::string::npos) ++n;
        return n;
    }
    std::string dir, path;
    bool mounted = false;
};

TEST_F(CappedLogTest, StaysUnderItsCapKeepingTheNewestLines) {
    constexpr size_t kCap = 1000;
    {
        std::ofstream(path) << std::string(kCap + 1, 'x');  // an older build's file past the cap
        CappedLog log(path, "analytics", kCap);
        for (int i = 0; i < 25; ++i) ASSERT_TRUE(log.append(line(i)));
        EXPECT_FALSE(log.append(std::string(kCap + 1, 'y')));
    }
    // Lines 20..24 in the file, 10..19 before them, every one whole and in order.
    std::string now = readFile(path), before = readFile(path + ".1");
    EXPECT_LE(now.size(), kCap);
    EXPECT_LE(before.size(), kCap);
    std::string expectNow, expectBefore;
    for (int i = 20; i < 25; ++i) expectNow += line(i);
    for (int i = 10; i < 20; ++i) expectBefore += line(i);
    EXPECT_EQ(now, expectNow);
    EXPECT_EQ(before, expectBefore);
    // Reopened, it goes on where it was.
    CappedLog again(path, "analytics", kCap);
    ASSERT_TRUE(again.append(line(25)));
    EXPECT_EQ(readFile(path), expectNow + line(25));
    EXPECT_EQ(lostLines(), 1);  // the line longer than the cap
}

TEST_F(CappedLogTest, AFullDiskLosesWholeLinesAndSaysSoOnce) {
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full disk is not tried";
    mounted = true;
    // Fill the disk but for less than two lines.
    {
        std::ofstream filler(dir + "/filler", std::ios::binary);
        filler << std::string(64 * 1024, 'f');
    }
    CappedLog log(path, "analytics");
    int written = 0;
    for (int i = 0; i < 200; ++i) written += log.append(line(i));
    EXPECT_LT(written, 200);
    EXPECT_EQ(lostLines(), 1);
    const std::string kept = readFile(path);
    ASSERT_EQ(kept.size() % 100, 0u) << "a half line was left";
    EXPECT_EQ(static_cast<int>(kept.size() / 100), written);

    // Room again: lines are written, and a new loss is said again.
    fs::remove(dir + "/filler");
    EXPECT_TRUE(log.append(line(1000)));
    EXPECT_EQ(readFile(path), kept + line(1000));
    {
        std::ofstream filler(dir + "/filler", std::ios::binary);
        filler << std::string(64 * 1024, 'f');
    }
    for (int i = 0; i < 200; ++i) log.append(line(i));
    EXPECT_EQ(lostLines(), 2);
}

}  // namespace
