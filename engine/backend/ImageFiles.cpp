// Image files: decoding with SDL_image into RGBA bytes and writing PNG files.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Files.h"
#include "engine/render/Image.h"

namespace engine {

bool loadImageFile(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // RGBA32 is the byte order R, G, B, A in memory on every platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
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
