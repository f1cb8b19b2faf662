// PNG files the tests write themselves, chunk by chunk: an 8-bit RGBA picture around a zlib
// stream its caller makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testpng {

inline void Be32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline uint32_t Crc32(const std::string& data) {
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFF;
    for (unsigned char b : data)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFF;
}

// One chunk appended: length, type, data, checksum.
inline void Chunk(std::string& png, const char* type, const std::string& data) {
    Be32(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    Be32(png, Crc32(body));
}

// The signature and the header of an 8-bit RGBA picture.
inline std::string PngHead(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    Be32(ihdr, width);
    Be32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(png, "IHDR", ihdr);
    return png;
}

// The signature, the header of an 8-bit RGBA picture, one data chunk holding zlib (the rows,
// each behind its filter byte, compressed) and the end.
inline std::string PngFile(uint32_t width, uint32_t height, const std::string& zlib) {
    std::string png = PngHead(width, height);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", "");
    return png;
}

} // namespace testpng
