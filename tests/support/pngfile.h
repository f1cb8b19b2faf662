// PNG files the tests write themselves, chunk by chunk: an RGBA picture around a zlib stream
// its caller makes, and the zlib streams.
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

// The signature and the header of an RGBA picture of 8 or 16 bits a channel.
inline std::string PngHead(uint32_t width, uint32_t height, int bitDepth = 8) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    Be32(ihdr, width);
    Be32(ihdr, height);
    ihdr += static_cast<char>(bitDepth);
    ihdr += std::string("\x06\x00\x00\x00", 4);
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

// The Adler-32 of the bytes added so far.
class Adler32Sum {
public:
    void Add(unsigned char c) {
        m_a = (m_a + c) % 65521;
        m_b = (m_b + m_a) % 65521;
    }
    // A zero leaves the first sum as it is and adds it to the second: a run costs no loop.
    void AddZeros(uint64_t count) {
        m_b = static_cast<uint32_t>((m_b + uint64_t{m_a} * (count % 65521)) % 65521);
    }
    uint32_t Value() const { return m_b << 16 | m_a; }

private:
    uint32_t m_a = 1, m_b = 0;
};

inline uint32_t Adler32(const std::string& data) {
    Adler32Sum sum;
    for (unsigned char c : data)
        sum.Add(c);
    return sum.Value();
}

// Up to 65,535 bytes as zlib, in one stored block.
inline std::string StoredZlib(const std::string& data) {
    std::string z("\x78\x01\x01", 3); // the last block, stored
    const uint32_t n = static_cast<uint32_t>(data.size());
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z += data;
    Be32(z, Adler32(data));
    return z;
}

// Deflate bits, least significant first; Huffman codes go most significant first.
class BitWriter {
public:
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    std::string Done() {
        if (m_used)
            m_out += static_cast<char>(m_byte);
        return m_out;
    }

private:
    void Bit(uint32_t b) {
        m_byte |= b << m_used;
        if (++m_used == 8) {
            m_out += static_cast<char>(m_byte);
            m_byte = 0;
            m_used = 0;
        }
    }
    std::string m_out;
    uint32_t m_byte = 0;
    int m_used = 0;
};

// That many zero bytes in fixed codes: one zero and then copies of 258 bytes, so even a few
// hundred MB are a few MB.
inline void ZeroRun(BitWriter& bits, uint64_t bytes) {
    if (bytes == 0)
        return;
    bits.Code(0x30, 8); // literal 0
    for (uint64_t i = 0; i < (bytes - 1) / 258; ++i) {
        bits.Code(0xC5, 8); // length 258
        bits.Code(0, 5);    // distance 1
    }
    for (uint64_t i = 0; i < (bytes - 1) % 258; ++i)
        bits.Code(0x30, 8);
}

// That many zero bytes as zlib.
inline std::string ZlibOfZeros(uint64_t bytes) {
    BitWriter bits;
    bits.Bits(1, 1); // last block
    bits.Bits(1, 2); // fixed codes
    ZeroRun(bits, bytes);
    bits.Code(0, 7); // end of block
    std::string z("\x78\x01", 2);
    z += bits.Done();
    Adler32Sum sum;
    sum.AddZeros(bytes);
    Be32(z, sum.Value());
    return z;
}

// A valid, fully transparent RGBA picture of any size: its rows are all zero bytes.
inline std::string BlankPng(uint32_t width, uint32_t height, int bitDepth = 8) {
    const uint64_t raw = uint64_t{height} * (1 + uint64_t{width} * 4 * (bitDepth / 8));
    std::string png = PngHead(width, height, bitDepth);
    Chunk(png, "IDAT", ZlibOfZeros(raw));
    Chunk(png, "IEND", "");
    return png;
}

// A valid, opaque RGBA picture of one colour and any size, compressed: each row is its first
// pixel behind the Sub filter and zeros after it (every pixel equal to the one before).
inline std::string SolidPng(uint32_t width, uint32_t height, uint32_t rgb) {
    const char pixel[4] = {static_cast<char>((rgb >> 16) & 0xFF),
                           static_cast<char>((rgb >> 8) & 0xFF), static_cast<char>(rgb & 0xFF),
                           '\xFF'};
    const uint64_t zerosARow = uint64_t{width - 1} * 4;
    BitWriter bits;
    bits.Bits(1, 1); // last block
    bits.Bits(1, 2); // fixed codes
    auto literal = [&bits](unsigned char c) {
        if (c < 144)
            bits.Code(0x30 + c, 8);
        else
            bits.Code(0x190 + (c - 144), 9);
    };
    Adler32Sum sum;
    for (uint32_t y = 0; y < height; ++y) {
        literal(1); // Sub
        sum.Add(1);
        for (char c : pixel) {
            literal(static_cast<unsigned char>(c));
            sum.Add(static_cast<unsigned char>(c));
        }
        ZeroRun(bits, zerosARow);
        sum.AddZeros(zerosARow);
    }
    bits.Code(0, 7); // end of block
    std::string z("\x78\x01", 2);
    z += bits.Done();
    Be32(z, sum.Value());
    return PngFile(width, height, z);
}

} // namespace testpng
