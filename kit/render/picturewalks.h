// The walkers of each picture format behind MeasurePicture, and the byte readers they share.
// Each is given a whole file (or an icon's image) and the count of bytes it may read.
#pragma once

#include "kit/render/picturewalk.h"

#include <cstdint>

namespace SOUI {
namespace picturewalk {

inline uint32_t Be16(const BYTE* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}
inline uint32_t Be32(const BYTE* p) {
    return (Be16(p) << 16) | Be16(p + 2);
}
inline uint32_t Le16(const BYTE* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
inline uint32_t Le32(const BYTE* p) {
    return Le16(p) | (Le16(p + 2) << 16);
}

// Sets why; always false, so that a walker can return it.
bool Fail(std::string& why, const std::string& reason);
// A width and height the program can hold (1 to what a LONG holds each), or the reason.
bool StoreSize(uint64_t width, uint64_t height, const char* format, SIZE& sz, std::string& why);

bool IsPng(const BYTE* p, size_t n);
bool WalkPng(const BYTE* p, size_t n, PictureFacts& facts, std::string& why);
bool WalkJpeg(const BYTE* p, size_t n, PictureFacts& facts, std::string& why);
bool WalkGif(const BYTE* p, size_t n, PictureFacts& facts, std::string& why);
bool WalkBmp(const BYTE* p, size_t n, PictureFacts& facts, std::string& why);
// The info header, palette and pixels of a BMP file (after its file header) or of an icon's
// image (whose height counts its mask too).
bool WalkDib(const BYTE* p, size_t n, bool iconImage, SIZE& sz, std::string& why);
bool WalkIcon(const BYTE* p, size_t n, PictureFacts& facts, std::string& why);

} // namespace picturewalk
} // namespace SOUI
