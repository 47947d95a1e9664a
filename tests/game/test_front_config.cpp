// The configured addresses: only http and https addresses are taken, other-games records
// need a title, a plain icon file name and such an address, at most four are kept, and a
// missing or broken file falls back to the built-in values. The shipped file is complete.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/GameConfig.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

// Gives each test its own temporary directory, made in SetUp and deleted in TearDown, so a test
// can write a config.xml and read it back through the real GameConfig::load.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setPrintLevel(LogLevel::Error);
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/trb-config-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
    }
    void TearDown() override {
        // The file goes first because rmdir only removes an empty directory; a test that writes
        // another file there must delete it itself. Where a test wrote no config.xml, remove just
        // fails and the result is ignored.
        std::remove(file().c_str());
        ::rmdir(dir_.c_str());
    }
    std::string file() const { return dir_ + "/config.xml"; }
    GameConfig loadText(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load reads it. Opening truncates, so a later call in the same test replaces the earlier
        // text.
        std::ofstream(file()) << text;
        return GameConfig::load(file());
    }
    // The address goes into the attribute unescaped, so callers must pass text that is already
    // valid XML.
    static std::string withStore(const std::string& url) {
        return "<config><store url=\"" + url + "\"/></config>";
    }
    std::string dir_;
};

TEST_F(ConfigTest, OnlyHttpAndHttpsAddressesAreTaken) {
    const std::string builtIn = GameConfig::defaults().storePage;
    struct Case {
        const char* url;
        bool taken;
    };
    // "&#10;" is a character reference: the parser turns it into a real line feed inside the
    // address, whereas a literal line break in an attribute would be normalised to a space.
    const std::vector<Case> cases = {
        {"https://store.example/app?id=1", true},
        {"http://store.example/app", true},
        {"HTTPS://STORE.EXAMPLE/APP", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://store.example/app", false},
        {"store.example/app", false},
        {"https://", false},
        {"https://store.example/a b", false},
        {"https://store.example/a&#10;b", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        GameConfig config = loadText(withStore(c.url));
        if (c.taken) EXPECT_NE(config.storePage, builtIn);
        else EXPECT_EQ(config.storePage, builtIn);
        // For a refused address this checks the built-in store page itself.
        EXPECT_TRUE(isOpenableURL(config.storePage));
    }
}

TEST_F(ConfigTest, OtherGamesNeedATitleAPlainIconAndAnOpenableAddress) {
    // Four of the six records break one rule each: empty title, folder in the icon, leading dot,
    // script address. The good ones stand first and last, so a bad record must be skipped without
    // ending the list.
    GameConfig c = loadText(
        "<config><games>"
        "<game title=\"Good\" icon=\"moreapps_icon1.png\" url=\"https://a.example/1\"/>"
        "<game title=\"\" icon=\"moreapps_icon2.png\" url=\"https://a.example/2\"/>"
        "<game title=\"Folder\" icon=\"../secret.png\" url=\"https://a.example/3\"/>"
        "<game title=\"Hidden\" icon=\".hidden.png\" url=\"https://a.example/4\"/>"
        "<game title=\"Script\" icon=\"moreapps_icon3.png\" url=\"javascript:x\"/>"
        "<game title=\"Also good\" icon=\"moreapps_icon4.png\" url=\"http://a.example/5\"/>"
        "</games></config>");
    ASSERT_EQ(c.otherGames.size(), 2u);
    EXPECT_EQ(c.otherGames[0].title, "Good");
    EXPECT_EQ(c.otherGames[1].title, "Also good");
    EXPECT_EQ(c.otherGames[1].link, "http://a.example/5");
}

TEST_F(ConfigTest, AtMostFourOtherGamesAreKeptInTheirOrder) {
    std::string games;
    for (int i = 1; i <= 6; ++i)
        games += "<game title=\"G" + std::to_string(i) + "\" icon=\"moreapps_icon1.png\" url=\"https://a.example/" +
                 std::to_string(i) + "\"/>";
    GameConfig c = loadText("<config><games>" + games + "</games></config>");
    ASSERT_EQ(c.otherGames.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c.otherGames[i].title, "G" + std::to_string(i + 1));
}

TEST_F(ConfigTest, AMissingOrBrokenFileGivesTheBuiltInValues) {
    const GameConfig builtIn = GameConfig::defaults();
    // Only the number of other games is compared, not their contents.
    auto same = [&](const GameConfig& c) {
        EXPECT_EQ(c.storePage, builtIn.storePage);
        EXPECT_EQ(c.facebookPage, builtIn.facebookPage);
        EXPECT_EQ(c.twitterPage, builtIn.twitterPage);
        EXPECT_EQ(c.instagramPage, builtIn.instagramPage);
        EXPECT_EQ(c.otherGames.size(), builtIn.otherGames.size());
    };
    same(GameConfig::load(dir_ + "/no-such-file.xml"));
    same(loadText(""));
    // The text stops inside the store tag, so its address must not be taken even though it is
    // complete.
    same(loadText("<config><store url=\"https://x.example\""));
    // Well-formed, but the root element is not config.
    same(loadText("<settings><store url=\"https://x.example\"/></settings>"));
    // The only record is refused for the slash in its icon, and a list left empty this way falls
    // back too.
    same(loadText("<config><games><game title=\"Bad\" icon=\"a/b.png\" url=\"https://x.example\"/></games></config>"));
}

TEST_F(ConfigTest, TheShippedFileNamesEveryAddressAndFourGamesWithTheirIcons) {
    const GameConfig c = GameConfig::load(std::string(TRB_ASSET_DIR) + "/config.xml");
    for (const std::string* url : {&c.storePage, &c.facebookPage, &c.twitterPage, &c.instagramPage})
        EXPECT_TRUE(isOpenableURL(*url)) << *url;
    ASSERT_EQ(c.otherGames.size(), 4u);
    for (const MoreApps& app : c.otherGames) {
        EXPECT_TRUE(isOpenableURL(app.link)) << app.link;
        EXPECT_TRUE(std::ifstream(std::string(TRB_ASSET_DIR) + "/" + app.icon).good()) << app.icon;
    }
}

}  // namespace
