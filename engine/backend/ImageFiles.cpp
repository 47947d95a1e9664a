// Image files: decoding with SDL_image into RGBA bytes and writing PNG files.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/Files.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
// No picture of the game is larger: a header that claims more is damage, refused before a
// decoder would ask for its pixels.
constexpr int kMaxImageSide = 4096;
constexpr size_t kMaxImageFileBytes = 64u << 20;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t bigEndian16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | p[1]; }

// The size a PNG or JPEG header claims; false with why when the bytes are neither.
bool claimedSize(const std::string& bytes, uint32_t& w, uint32_t& h, std::string& why) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n >= 8 && std::memcmp(b, kPng, 8) == 0) {
        if (n < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return why = "its PNG header is cut short or damaged", false;
        w = bigEndian32(b + 16);
        h = bigEndian32(b + 20);
        return true;
    }
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        // The first start-of-frame segment holds the size.
        for (size_t i = 2; i + 9 <= n;) {
            if (b[i] != 0xFF) break;
            const unsigned char m = b[i + 1];
            if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
                h = bigEndian16(b + i + 5);
                w = bigEndian16(b + i + 7);
                return true;
            }
            i += 2 + bigEndian16(b + i + 2);
        }
        return why = "its JPEG header is cut short or damaged", false;
    }
    why = n == 0 ? "the file is empty" : "it is not a PNG or JPEG picture";
    return false;
}

// The whole file, when it is a regular file of a sane size.
bool readImageBytes(const std::string& path, std::string& bytes, std::string& why) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return why = std::string("it cannot be opened: ") + std::strerror(errno), false;
    if (!S_ISREG(st.st_mode)) return why = "it is not a regular file", false;
    if (static_cast<unsigned long long>(st.st_size) > kMaxImageFileBytes) return why = "it is larger than 64 MB", false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return why = std::string("it cannot be opened: ") + std::strerror(errno), false;
    bytes.resize(static_cast<size_t>(st.st_size));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return true;
}
}  // namespace

bool loadImageFile(const std::string& path, Image& out, std::string* whyNot) {
    std::string why, bytes;
    auto fail = [&](const std::string& w) {
        if (whyNot) *whyNot = w;
        return false;
    };
    uint32_t w = 0, h = 0;
    if (!readImageBytes(path, bytes, why) || !claimedSize(bytes, w, h, why)) return fail(why);
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide)
        return fail("its header claims " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels (no picture of the game is over " + std::to_string(kMaxImageSide) + " a side)");
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) return fail(std::string("it cannot be decoded: ") + IMG_GetError());
    // RGBA32 is the byte order R, G, B, A in memory on every platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(std::string("it cannot be converted: ") + SDL_GetError());
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

namespace {
// A write-only stream into memory, so that the PNG reaches its file through a write whose
// every failure is seen (SDL_image does not report a failed write or close).
Sint64 memSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only asking where the end is makes sense for an append-only stream.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return memSize(rw);
    return -1;
}
size_t memRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t memWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
int memClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

bool saveImagePNG(const Image& image, const std::string& path) {
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (ok) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &png;
        rw->size = memSize;
        rw->seek = memSeek;
        rw->read = memRead;
        rw->write = memWrite;
        rw->close = memClose;
        ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    }
    SDL_FreeSurface(s);
    return ok && !png.empty() && writeWholeFile(path, png);
}

}  // namespace engine
