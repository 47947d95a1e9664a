// Every asset file the game names (assets/manifest.tsv) exists and decodes: pictures through
// the image loader at a sane size, sounds through the mixer at a sane length, the sprite
// sheet with all its frames, the font. Pictures not drawn yet are counted as pending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "EngineFixture.h"
#include "engine/backend/Backend.h"
#include "engine/core/Files.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {
// Reads the tab-separated manifest and puts the files it lists through the engine's own loaders,
// filtering by kind in each test. The manifest is parsed afresh wherever it is needed, so no list
// is carried from one test to the next. The size table test works the other way round: it starts
// from the PNG files on disk and compares them with sizes.tsv. Only the sheet and font test uses
// the engine fixture, because it asks the director's frame cache for its frames.
struct Entry {
    std::string kind, name;
};

// Splits at the first tab, so "image", a tab and "a.png" become {"image", "a.png"}. Blank lines, #
// lines and lines without a tab are skipped. A manifest that cannot be opened gives an empty list,
// which the loops below would pass over in silence; ListsEveryKindOfFile is what fails then.
std::vector<Entry> manifest() {
    std::vector<Entry> out;
    std::ifstream in(std::string(TRB_ASSET_DIR) + "/manifest.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

// Inclusive: a side of exactly 4096 pixels still passes.
constexpr int kMaxImageSide = 4096;
// Exclusive: a sound of exactly 180 seconds fails.
constexpr double kMaxSoundSeconds = 180;
}  // namespace

TEST(AssetManifest, ListsEveryKindOfFile) {
    auto m = manifest();
    ASSERT_FALSE(m.empty()) << "assets/manifest.tsv is missing or empty";
    std::map<std::string, int> kinds;
    for (auto& e : m) ++kinds[e.kind];
    // Indexing adds a zero count for a kind the manifest lacks, so a missing kind fails the check.
    EXPECT_GT(kinds["image"], 0);
    EXPECT_GT(kinds["sound"], 0);
    EXPECT_EQ(kinds["font"], 1);
    EXPECT_EQ(kinds["sheet-file"], 1);
}

TEST(AssetManifest, EverySoundExistsAndDecodesToASaneLength) {
    for (auto& e : manifest()) {
        if (e.kind != "sound") continue;
        SCOPED_TRACE(e.name);
        double seconds = 0;
        // A sound that fails to decode ends the whole test, while a bad length only marks it
        // failed and the loop goes on.
        ASSERT_TRUE(probeSoundFile(std::string(TRB_ASSET_DIR) + "/" + e.name, &seconds));
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, kMaxSoundSeconds);
    }
}

TEST(AssetManifest, EveryDrawnPictureDecodesAtASaneSize) {
    int pending = 0, drawn = 0;
    std::vector<std::string> pendingNames;
    for (auto& e : manifest()) {
        if (e.kind != "image") continue;
        std::string path = std::string(TRB_ASSET_DIR) + "/" + e.name;
        // Only an absent file counts as pending; one that is there but does not decode fails
        // below.
        if (!fileExists(path)) {
            ++pending;
            pendingNames.push_back(e.name);
            continue;
        }
        SCOPED_TRACE(e.name);
        Image img;
        ASSERT_TRUE(loadImageFile(path, img));
        EXPECT_GT(img.width, 0);
        EXPECT_GT(img.height, 0);
        EXPECT_LE(img.width, kMaxImageSide);
        EXPECT_LE(img.height, kMaxImageSide);
        ++drawn;
    }
    std::string list;
    // At most 12 names are printed, though the pending count still covers them all.
    for (size_t i = 0; i < pendingNames.size() && i < 12; ++i) list += " " + pendingNames[i];
    std::printf("pictures: %d drawn, %d pending%s%s\n", drawn, pending, pending ? ":" : "", list.c_str());
    // Without this, a folder with no pictures at all would pass as entirely pending.
    EXPECT_GT(drawn, 0);
}

// The size table a missing picture's stand-in is made from holds every picture at its size
// (tools/images/build.py writes it; a picture redrawn without it would leave a stale size).
TEST(AssetManifest, TheSizeTableHoldsEveryPictureAtItsSize) {
    std::map<std::string, std::pair<int, int>> table;
    std::ifstream in(std::string(TRB_ASSET_DIR) + "/sizes.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        int w = 0, h = 0;
        // The name runs to the first tab, and the numbers may follow with any white space between
        // them.
        ASSERT_TRUE(std::getline(fields, name, '\t') && fields >> w >> h) << line;
        table[name] = {w, h};
    }
    int pictures = 0;
    for (const auto& f : std::filesystem::directory_iterator(TRB_ASSET_DIR)) {
        const std::string name = f.path().filename().string();
        if (f.path().extension() != ".png") continue;
        SCOPED_TRACE(name);
        ++pictures;
        Image img;
        ASSERT_TRUE(loadImageFile(f.path().string(), img));
        // Must come before table[name], which would add a 0 by 0 entry for an unknown picture and
        // upset the count at the end.
        ASSERT_TRUE(table.count(name)) << "not in assets/sizes.tsv: run tools/images/build.py --sizes";
        EXPECT_EQ(table[name], std::make_pair(img.width, img.height)) << "run tools/images/build.py --sizes";
    }
    // Every picture found was in the table, so equal counts mean that no row is left over for a
    // picture that is gone.
    EXPECT_EQ(static_cast<int>(table.size()), pictures);
}

using AssetSheetTest = EngineTest;

TEST_F(AssetSheetTest, SpriteSheetHasEveryFrameAndTheFontRenders) {
    setAssetRoot(TRB_ASSET_DIR);
    auto& frames = Director::getInstance().getSpriteFrameCache();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("utils.plist"));
    for (auto& e : manifest()) {
        if (e.kind != "sheet") continue;
        SCOPED_TRACE(e.name);
        SpriteFrame* f = frames.getSpriteFrameByName(e.name);
        // Stops here on null, since the next check reads through the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_GT(f->getRect().size.width, 0);
    }
    for (auto& e : manifest()) {
        if (e.kind != "font") continue;
        TextStyle style;
        style.fontPath = std::string(TRB_ASSET_DIR) + "/" + e.name;
        style.pixelSize = 32;
        Image img;
        EXPECT_TRUE(renderTextImage("Tiny Road Buddy", style, img)) << e.name;
        EXPECT_GT(img.width, 100);
    }
}
