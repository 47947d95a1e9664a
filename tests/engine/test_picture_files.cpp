// Picture files a disk or a bad copy can give: each is refused with why (a header claiming a
// huge size before any decoding), read once, and in the texture cache a plain stand-in of the
// size the asset build wrote down takes its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string bigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// (The checksum is left zero: the size is judged before any decoder reads a chunk.)
std::string chunk(const std::string& kind, const std::string& data) {
    return bigEndian(static_cast<uint32_t>(data.size())) + kind + data + bigEndian(0);
}
// A PNG whose header claims w x h pixels, with a few bytes of pixel data.
std::string pngClaiming(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", bigEndian(w) + bigEndian(h) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) + chunk("IEND", "");
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/trb-pictures-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        setAssetRoot(dir);
        Log::clearCaptured();
        Log::setPrintLevel(LogLevel::Error);
    }
    void TearDown() override {
        AutoreleasePool::drain();  // the textures made here, with no director to drain them
        setAssetRoot("assets");
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& bytes) { std::ofstream(dir + "/" + name, std::ios::binary) << bytes; }
    std::string dir;
};

TEST_F(PictureFileTest, DamagedFilesAreRefusedWithWhyAndGetAStandInOfTheirSize) {
    Image good;
    good.width = 4;
    good.height = 2;
    good.pixels.assign(4 * 2 * 4, 200);
    ASSERT_TRUE(saveImagePNG(good, dir + "/good.png"));
    std::ifstream in(dir + "/good.png", std::ios::binary);
    const std::string goodBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string random;
    for (int i = 0; i < 4000; ++i) random += static_cast<char>((i * 7919 + 13) % 251);

    enum class Kind { Bytes, Folder, Missing };
    struct Case {
        const char* name;
        Kind kind;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"a header claiming 60000 x 60000", Kind::Bytes, pngClaiming(60000, 60000), "claims 60000 x 60000"},
        {"a header claiming 4097 x 10", Kind::Bytes, pngClaiming(4097, 10), "over 4096"},
        {"a header claiming 0 x 0", Kind::Bytes, pngClaiming(0, 0), "claims 0 x 0"},
        {"a JPEG header claiming 5000 x 5000", Kind::Bytes,
         std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x13\x88\x13\x88\x03", 12), "claims 5000 x 5000"},
        {"cut short", Kind::Bytes, goodBytes.substr(0, goodBytes.size() / 2), "cannot be decoded"},
        {"cut inside the header", Kind::Bytes, goodBytes.substr(0, 12), "cut short"},
        {"zero bytes", Kind::Bytes, "", "empty"},
        {"random bytes", Kind::Bytes, random, "not a PNG or JPEG"},
        {"a folder in its place", Kind::Folder, "", "not a regular file"},
        {"missing", Kind::Missing, "", "cannot be opened"},
    };
    write(TextureCache::kSizeTable, "# name\twidth\theight\nbtn.png\t60\t40\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir + "/btn.png");
        if (c.kind == Kind::Bytes) write("btn.png", c.bytes);
        if (c.kind == Kind::Folder) fs::create_directory(dir + "/btn.png");
        Image out;
        std::string why;
        EXPECT_FALSE(loadImageFile(dir + "/btn.png", out, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;

        Log::clearCaptured();
        TextureCache cache;
        Texture* t = cache.addImage("btn.png");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelsWide(), 60);
        EXPECT_EQ(t->getPixelsHigh(), 40);
        // Plain and opaque: a dark frame around a light middle.
        EXPECT_EQ(t->getImage().at(0, 0)[3], 255);
        EXPECT_LT(t->getImage().at(0, 0)[0], 100);
        EXPECT_GT(t->getImage().at(30, 8)[0], 200);
        EXPECT_TRUE(Log::contains("cannot load image \"btn.png\""));
        EXPECT_TRUE(Log::contains(c.why));

        // Read once: a good file put there later is not looked at again, however often a
        // scene asks for the picture.
        fs::remove_all(dir + "/btn.png");
        write("btn.png", goodBytes);
        cache.removeUnusedTextures();
        Texture* again = cache.addImage("btn.png");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getPixelsWide(), 60);
    }
}

TEST_F(PictureFileTest, APictureTheSizeTableDoesNotKnowGivesNoTexture) {
    for (const char* table : {"", "btn.png\t0\t40\nbtn.png\tx\t40\n", "btn.png\t5000\t40\n"}) {
        SCOPED_TRACE(table);
        write(TextureCache::kSizeTable, table);
        TextureCache cache;
        EXPECT_EQ(cache.addImage("btn.png"), nullptr);
        EXPECT_TRUE(Log::contains("its size is not known"));
    }
}

}  // namespace
