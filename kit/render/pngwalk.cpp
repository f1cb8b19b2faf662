// A PNG chunk by chunk: the header first, every chunk inside the file, up to the end chunk.
// Checksums are the decoder's business; what is counted here is what it would be kept busy by,
// and the decoder is given the chunks of the pixels only.
#include "kit/render/picturewalks.h"
#include "kit/res/skinlimits.h"

#include <cstring>

namespace SOUI {
namespace picturewalk {

namespace {

bool Is(const BYTE* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

bool Letters(const BYTE* type) {
    for (int i = 0; i < 4; ++i) {
        const BYTE c = type[i] & ~0x20;
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// Ancillary chunks that say how the pixels come out, each a few bytes the decoder takes as
// they are. The decoder is given no other: text and colour profiles are inflated, a profile's
// own header declares what is allocated for it, and a background colour is only looked up.
bool ShapesThePixels(const BYTE* type) {
    return Is(type, "tRNS") || Is(type, "gAMA") || Is(type, "cHRM") || Is(type, "sRGB") ||
           Is(type, "sBIT");
}

} // namespace

bool IsPng(const BYTE* p, size_t n) {
    static const BYTE kSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return n >= 8 && std::memcmp(p, kSignature, 8) == 0;
}

bool WalkPng(const BYTE* p, size_t n, PictureFacts& facts, std::string& why) {
    if (!IsPng(p, n))
        return Fail(why, "a PNG without its signature");
    facts.format = PictureFormat::Png;
    facts.frames = 1;
    Give(facts.decoderParts, 0, 8);
    size_t at = 8;
    int chunks = 0;
    MetadataTally metadata("PNG", "ancillary chunks");
    bool pixels = false;
    for (;;) {
        // Length, type, data, checksum.
        if (n - at < 12)
            return Fail(why, "a PNG that ends before its IEND chunk");
        const size_t length = Be32(p + at);
        const BYTE* type = p + at + 4;
        if (length > 0x7FFFFFFF || length > n - at - 12)
            return Fail(why, "a PNG chunk that runs past the end of the file");
        if (!Letters(type))
            return Fail(why, "a PNG chunk whose type is not four letters");
        if (++chunks > kMaxPictureParts)
            return Fail(why, "a PNG of more than " + std::to_string(kMaxPictureParts) + " chunks");
        const BYTE* data = type + 4;
        if (chunks == 1) {
            if (!Is(type, "IHDR") || length != 13)
                return Fail(why, "a PNG that does not begin with its IHDR chunk");
            if (!StoreSize(Be32(data), Be32(data + 4), "PNG", facts.size, why))
                return false;
            // 16 bits a channel are decoded to 8 bytes a pixel.
            const int64_t area = int64_t{facts.size.cx} * facts.size.cy;
            facts.heldPixels = data[8] == 16 ? 2 * area : area;
        } else if (Is(type, "IHDR")) {
            return Fail(why, "a PNG with a second IHDR chunk");
        } else if (Is(type, "IDAT")) {
            pixels = true;
        } else if (Is(type, "IEND")) {
            if (!pixels)
                return Fail(why, "a PNG without an IDAT chunk");
            Give(facts.decoderParts, at, 12);
            return true;
        } else if (type[0] & 0x20) { // ancillary: a decoder may skip it, but keeps most
            if (!metadata.Add(length, why))
                return false;
        } else if (!Is(type, "PLTE")) {
            return Fail(why, "a PNG with a critical chunk the program does not know");
        }
        if (!(type[0] & 0x20) || ShapesThePixels(type))
            Give(facts.decoderParts, at, 12 + length);
        at += 12 + length;
    }
}

} // namespace picturewalk
} // namespace SOUI
