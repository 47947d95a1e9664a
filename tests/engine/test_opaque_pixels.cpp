// What a picture still shows: the count of its opaque pixels against a pixel-by-pixel count,
// and the search for a connected patch too big for a box, over one picture or several.
#include <functional>

#include "EngineFixture.h"
#include "engine/render/OpaquePixels.h"

using namespace engine;

namespace {
Image alphaImage(int w, int h, const std::function<uint8_t(int x, int y)>& alpha) {
    return patternImage(w, h, [&](int x, int y) { return Color4B(90, 60, 30, alpha(x, y)); });
}
// Opaque where the picture of rows says '#', clear elsewhere.
Image drawn(const std::vector<std::string>& rows) {
    return alphaImage(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                      [&](int x, int y) { return rows[y][x] == '#' ? 255 : 0; });
}
}  // namespace

TEST(OpaquePixels, TheCountMatchesAPixelByPixelCountAtTheThreshold) {
    struct Case {
        int w, h;
        uint8_t minAlpha;
    };
    // Sizes that are and are not whole lanes, a picture past 255 rounds of lanes, and
    // thresholds at the ends.
    for (const Case c : {Case{3, 3, kOpaqueAlpha}, Case{16, 1, kOpaqueAlpha}, Case{17, 5, 1}, Case{1136, 640, kOpaqueAlpha},
                         Case{64, 70, 255}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " from " << int(c.minAlpha));
        const Image img = alphaImage(c.w, c.h, [](int x, int y) { return static_cast<uint8_t>((x * 37 + y * 11) % 256); });
        size_t naive = 0;
        for (size_t i = 3; i < img.pixels.size(); i += 4) naive += img.pixels[i] >= c.minAlpha;
        EXPECT_EQ(countOpaquePixels(img, c.minAlpha), naive);
    }
    EXPECT_EQ(countOpaquePixels(Image{}), 0u);
    // Colour bytes do not count, only alpha: a bright pixel without alpha is not there.
    EXPECT_EQ(countOpaquePixels(patternImage(8, 8, [](int, int) { return Color4B(255, 255, 255, kOpaqueAlpha - 1); })), 0u);
}

TEST(OpaquePixels, APatchIsTooBigWhenItsConnectedPixelsDoNotFitTheBox) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool tooBig;
    };
    const Case cases[] = {
        {"nothing", {"......", "......"}, false},
        {"a 4 x 4 square", {"####..", "####..", "####..", "####.."}, false},
        {"a line of five", {".#####", "......"}, true},
        {"a diagonal of five (corners touch)", {"#.....", ".#....", "..#...", "...#..", "....#."}, true},
        {"two squares a pixel apart", {"##.##.##", "##.##.##"}, false},
        {"an L five high", {"#...", "#...", "#...", "#...", "##.."}, true},
    };
    for (const Case& c : cases) {
        const Image picture = drawn(c.rows);
        EXPECT_EQ(hasOpaquePatchLargerThan({&picture}, 4, 4), c.tooBig) << c.what;
    }
}

TEST(OpaquePixels, PatchesJoinAcrossPicturesOfOneSizeOthersAreLeftOut) {
    // Each picture holds a small piece; laid over one another they make a line of six.
    const Image left = drawn({"###...", "......"}), right = drawn({"...###", "......"});
    EXPECT_FALSE(hasOpaquePatchLargerThan({&left}, 4, 4));
    EXPECT_TRUE(hasOpaquePatchLargerThan({&left, &right}, 4, 4));
    const Image other = drawn({"#######"});
    EXPECT_FALSE(hasOpaquePatchLargerThan({&left, &other}, 4, 4)) << "a picture of another size is skipped";
    EXPECT_FALSE(hasOpaquePatchLargerThan({}, 4, 4));
    // Faint pixels below the threshold make no patch.
    const Image faint = alphaImage(10, 10, [](int, int) { return static_cast<uint8_t>(kOpaqueAlpha - 1); });
    EXPECT_FALSE(hasOpaquePatchLargerThan({&faint}, 4, 4));
}
