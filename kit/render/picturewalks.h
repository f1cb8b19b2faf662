// The walkers of each picture format behind MeasurePicture, and the byte readers they share.
// Each is given a whole file (or an icon's image) and the count of bytes it may read.
#pragma once

#include "kit/render/picturewalk.h"

#include <cstdint>
#include <string>
#include <vector>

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

// Appends bytes to the parts the decoder is given, joined to the last part they follow.
inline void Give(std::vector<FilePart>& parts, size_t offset, size_t length) {
    if (!parts.empty() && parts.back().offset + parts.back().length == offset)
        parts.back().length += length;
    else
        parts.push_back({offset, length});
}

// Sets why; always false, so that a walker can return it.
bool Fail(std::string& why, const std::string& reason);
// A width and height the program can hold (1 to what a LONG holds each), or the reason.
bool StoreSize(uint64_t width, uint64_t height, const char* format, SIZE& sz, std::string& why);

// What a decoder reads as metadata (PNG ancillary chunks, JPEG application and comment
// segments, GIF comment, text and application extensions), bounded in parts and bytes.
class MetadataTally {
public:
    MetadataTally(const char* format, const char* parts) : m_format(format), m_parts(parts) {}
    // Counts one more part of that many bytes; false, with the reason, past either bound.
    bool Add(uint64_t bytes, std::string& why);

private:
    const char* m_format;
    const char* m_parts;
    int m_count = 0;
    uint64_t m_bytes = 0;
};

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
