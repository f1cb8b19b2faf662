#include "kit/render/picturesize.h"

#include "kit/res/skinlimits.h"

#include <cstdint>
#include <cstring>

namespace SOUI {

namespace {

uint32_t Be16(const BYTE* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}
uint32_t Be32(const BYTE* p) {
    return (Be16(p) << 16) | Be16(p + 2);
}
uint32_t Le16(const BYTE* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
uint32_t Le32(const BYTE* p) {
    return Le16(p) | (Le16(p + 2) << 16);
}

// Sizes are kept as the header gives them, up to what a LONG holds.
bool Store(uint64_t w, uint64_t h, SIZE& sz) {
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    sz = {static_cast<LONG>(w), static_cast<LONG>(h)};
    return true;
}

// The info header of a BMP file or of an icon image: width, then height (an icon's counts
// its mask too, so it is twice the image's).
bool DibSize(const BYTE* p, size_t n, bool iconImage, SIZE& sz) {
    if (n < 12)
        return false;
    const uint32_t header = Le32(p);
    int64_t w = 0, h = 0;
    if (header == 12) {
        w = Le16(p + 4);
        h = Le16(p + 6);
    } else if (header >= 40 && n >= 12) {
        w = static_cast<int32_t>(Le32(p + 4));
        h = static_cast<int32_t>(Le32(p + 8));
    } else {
        return false;
    }
    if (h < 0)
        h = -h; // top-down
    if (iconImage)
        h /= 2;
    return w > 0 && Store(static_cast<uint64_t>(w), static_cast<uint64_t>(h), sz);
}

bool BmpSize(const BYTE* p, size_t n, SIZE& sz) {
    return n >= 26 && p[0] == 'B' && p[1] == 'M' && DibSize(p + 14, n - 14, false, sz);
}

bool GifSize(const BYTE* p, size_t n, SIZE& sz) {
    return n >= 10 && std::memcmp(p, "GIF8", 4) == 0 && Store(Le16(p + 6), Le16(p + 8), sz);
}

// The frame header (SOF0 to SOF15, but not DHT, JPG and DAC) among the segments.
bool JpegSize(const BYTE* p, size_t n, SIZE& sz) {
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= n) {
        if (p[at] != 0xFF)
            return false;
        const BYTE marker = p[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        const size_t length = Be16(p + at + 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            if (at + 9 > n)
                return false;
            return Store(Be16(p + at + 7), Be16(p + at + 5), sz);
        }
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

bool Within(const SIZE& sz, int64_t side, int64_t pixels, const char* what, std::string& why) {
    if (sz.cx <= side && sz.cy <= side && int64_t{sz.cx} * sz.cy <= pixels)
        return true;
    why = std::string(what) + " of " + std::to_string(sz.cx) + "x" + std::to_string(sz.cy) +
          " pixels is over the bound of " + std::to_string(side) + " a side and " +
          std::to_string(pixels) + " pixels";
    return false;
}

} // namespace

bool PeekPngSize(const void* pBuf, size_t size, SIZE& sz) {
    // The signature, then the IHDR chunk: length, type, width, height.
    static const BYTE kSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    const auto* p = static_cast<const BYTE*>(pBuf);
    if (!p || size < 24 || std::memcmp(p, kSignature, 8) != 0 ||
        std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    return Store(Be32(p + 16), Be32(p + 20), sz);
}

bool PeekPictureSize(const void* pBuf, size_t size, SIZE& sz) {
    const auto* p = static_cast<const BYTE*>(pBuf);
    if (!p)
        return false;
    return PeekPngSize(p, size, sz) || BmpSize(p, size, sz) || GifSize(p, size, sz) ||
           JpegSize(p, size, sz);
}

bool PeekIconSize(const void* pBuf, size_t size, SIZE& sz) {
    // ICONDIR: reserved 0, type 1, count; then 16-byte entries with the image's length at
    // 8 and its offset at 12.
    const auto* p = static_cast<const BYTE*>(pBuf);
    if (!p || size < 6 || Le16(p) != 0 || Le16(p + 2) != 1)
        return false;
    const uint32_t count = Le16(p + 4);
    if (count == 0 || 6 + size_t{count} * 16 > size)
        return false;
    SIZE largest = {0, 0};
    for (uint32_t i = 0; i < count; ++i) {
        const BYTE* entry = p + 6 + i * 16;
        const size_t length = Le32(entry + 8), offset = Le32(entry + 12);
        if (offset >= size || length > size - offset)
            return false;
        SIZE image = {entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256};
        if (!PeekPngSize(p + offset, length, image) && !DibSize(p + offset, length, true, image))
            return false;
        largest.cx = image.cx > largest.cx ? image.cx : largest.cx;
        largest.cy = image.cy > largest.cy ? image.cy : largest.cy;
    }
    sz = largest;
    return true;
}

bool PictureWithinBounds(const SIZE& sz, std::string& why) {
    return Within(sz, kMaxPictureSide, kMaxPicturePixels, "a picture", why);
}

bool IconWithinBounds(const SIZE& sz, std::string& why) {
    return Within(sz, kMaxIconSide, int64_t{kMaxIconSide} * kMaxIconSide, "an icon", why);
}

} // namespace SOUI
