// Pictures the tests write themselves, field by field: small JPEG, GIF, BMP, icon and cursor
// files whose structure (scans, frames, comments, entries) a test chooses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testpictures {

inline void Le16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Le32(std::string& s, uint32_t v) {
    Le16(s, v & 0xFFFF);
    Le16(s, v >> 16);
}
inline void Be16(std::string& s, uint32_t v) {
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}

// ---- JPEG ----

inline std::string Segment(uint8_t marker, const std::string& data) {
    std::string s("\xFF", 1);
    s += static_cast<char>(marker);
    Be16(s, static_cast<uint32_t>(data.size() + 2));
    return s + data;
}

// A progressive grey JPEG of 8 by 8: its tables, a DC scan, then AC scans each ending the
// band at once; strayBytes sit between the tables and the frame header.
inline std::string Jpeg(int scans, const std::string& strayBytes = "") {
    std::string jpeg("\xFF\xD8", 2);
    jpeg += Segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    jpeg += strayBytes;
    jpeg += Segment(0xC2, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
    // One code of length 1 for symbol 0 in the DC and the AC table.
    const std::string oneCode = std::string("\x01", 1) + std::string(15, '\0') + '\0';
    jpeg += Segment(0xC4, '\x00' + oneCode);
    jpeg += Segment(0xC4, '\x10' + oneCode);
    for (int i = 0; i < scans; ++i) {
        const std::string band = i == 0 ? std::string("\x00\x00\x00", 3) : "\x01\x3F\x00";
        jpeg += Segment(0xDA, std::string("\x01\x01\x00", 3) + band);
        jpeg += '\x7F';
    }
    return jpeg + "\xFF\xD9";
}

// ---- GIF ----

inline void SubBlocks(std::string& s, size_t bytes) {
    while (bytes > 0) {
        const size_t n = bytes < 255 ? bytes : 255;
        s += static_cast<char>(n);
        s += std::string(n, 'c');
        bytes -= n;
    }
    s += '\0';
}

// The header of a GIF on a screen of that size, with a table of two colours.
inline std::string GifHead(uint32_t screenWidth, uint32_t screenHeight) {
    std::string gif("GIF89a", 6);
    Le16(gif, screenWidth);
    Le16(gif, screenHeight);
    gif += std::string("\x80\x00\x00", 3) + std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    return gif;
}

// A 1 by 1 frame at that place.
inline void GifFrame(std::string& gif, uint32_t left, uint32_t top) {
    gif += '\x2C';
    Le16(gif, left);
    Le16(gif, top);
    Le16(gif, 1);
    Le16(gif, 1);
    gif += std::string("\x00\x02\x02\x44\x01\x00", 6); // no table; LZW: clear, 0, end
}

// A 1 by 1 GIF of two colours: its frames, and a comment of that many bytes.
inline std::string Gif(int frames, size_t commentBytes = 0) {
    std::string gif = GifHead(1, 1);
    if (commentBytes) {
        gif += "\x21\xFE";
        SubBlocks(gif, commentBytes);
    }
    for (int i = 0; i < frames; ++i)
        GifFrame(gif, 0, 0);
    return gif + "\x3B";
}

// An animated GIF of two colours on a screen of that size: a loop extension, then 1 by 1
// frames at these places, each behind its delay and transparency.
inline std::string AnimatedGif(uint32_t screenWidth, uint32_t screenHeight,
                               const std::vector<std::pair<uint32_t, uint32_t>>& frames) {
    std::string gif = GifHead(screenWidth, screenHeight);
    gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const auto& [left, top] : frames) {
        gif += std::string("\x21\xF9\x04\x05\x0A\x00\x01\x00", 8);
        GifFrame(gif, left, top);
    }
    return gif + "\x3B";
}

// ---- icon and cursor files ----

// A directory of type 1 (icon) or 2 (cursor) over these images; badOffset points the first
// entry past the end of the file.
inline std::string IconFile(int type, const std::vector<std::string>& images,
                            bool badOffset = false) {
    std::string ico;
    Le16(ico, 0);
    Le16(ico, static_cast<uint32_t>(type));
    Le16(ico, static_cast<uint32_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    std::string data;
    for (const std::string& image : images) {
        ico += std::string("\x10\x10\x00\x00", 4); // 16 by 16 in the directory, no palette
        Le16(ico, 1);
        Le16(ico, 32);
        Le32(ico, static_cast<uint32_t>(image.size()));
        Le32(ico, badOffset && data.empty() ? 0x7FFFFFF0 : offset);
        offset += static_cast<uint32_t>(image.size());
        data += image;
    }
    return ico + data;
}

// A 32-bit image of an icon: info header (its height counts the mask), colour rows, mask rows.
inline std::string DibImage(uint32_t side) {
    std::string dib;
    Le32(dib, 40);
    Le32(dib, side);
    Le32(dib, side * 2);
    Le16(dib, 1);
    Le16(dib, 32);
    dib += std::string(24, '\0');
    return dib + std::string(side * side * 4 + (side + 31) / 32 * 4 * side, '\0');
}

inline std::vector<std::string> Copies(const std::string& image, int n) {
    return std::vector<std::string>(static_cast<size_t>(n), image);
}

// A 32-bit BMP declaring that size, followed by that many bytes of pixels.
inline std::string Bmp(uint32_t width, uint32_t height, size_t pixelBytes) {
    std::string bmp("BM", 2);
    Le32(bmp, 0);
    Le32(bmp, 0);
    Le32(bmp, 54); // the pixels' offset
    Le32(bmp, 40);
    Le32(bmp, width);
    Le32(bmp, height);
    Le16(bmp, 1);
    Le16(bmp, 32);
    return bmp + std::string(24, '\0') + std::string(pixelBytes, '\0');
}

// A little-endian TIFF header whose first directory is empty.
inline std::string Tiff() {
    return std::string("II*\0\x08\0\0\0", 8) + std::string(200, '\0');
}

} // namespace testpictures
