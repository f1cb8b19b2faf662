// A GIF block by block: the header and logical screen, then images and extensions, each
// a chain of sub-blocks, up to the trailer. The program shows the first frame only, so the
// decoder is given that frame alone: it would otherwise hold every frame.
#include "kit/render/picturewalks.h"
#include "kit/res/skinlimits.h"

#include <algorithm>
#include <cstring>

namespace SOUI {
namespace picturewalk {

namespace {

// Passes over a chain of sub-blocks (a length byte, then that many bytes) up to its empty
// one; adds the bytes to *bytes.
bool SkipSubBlocks(const BYTE* p, size_t n, size_t& at, size_t& bytes) {
    for (;;) {
        if (at >= n)
            return false;
        const size_t length = p[at++];
        if (length == 0)
            return true;
        if (length > n - at)
            return false;
        at += length;
        bytes += length;
    }
}

// A colour table follows when the flag's top bit is set: 2^(size + 1) entries of 3 bytes.
size_t ColourTableBytes(BYTE flags) {
    return (flags & 0x80) ? size_t{3} << ((flags & 7) + 1) : 0;
}

} // namespace

bool WalkGif(const BYTE* p, size_t n, PictureFacts& facts, std::string& why) {
    if (n < 13 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return Fail(why, "a GIF without its header");
    facts.format = PictureFormat::Gif;
    uint64_t width = Le16(p + 6), height = Le16(p + 8);
    size_t at = 13 + ColourTableBytes(p[10]);
    // The header, screen and global colour table; the first frame's delay and transparency,
    // and its image; the trailer.
    Give(facts.decoderParts, 0, at);
    FilePart control;
    int blocks = 0;
    MetadataTally metadata("GIF", "comment, text and application extensions");
    for (;;) {
        if (at >= n)
            return Fail(why, "a GIF that ends before its trailer");
        const BYTE introducer = p[at++];
        if (introducer == 0x3B) {
            if (facts.frames == 0)
                return Fail(why, "a GIF without an image");
            Give(facts.decoderParts, at - 1, 1);
            return StoreSize(width, height, "GIF", facts.size, why);
        }
        if (++blocks > kMaxPictureParts)
            return Fail(why, "a GIF of more than " + std::to_string(kMaxPictureParts) + " blocks");
        const size_t start = at - 1;
        if (introducer == 0x2C) {
            // Left, top, width, height, flags; a local colour table; the LZW code size.
            if (n - at < 10)
                return Fail(why, "a GIF image cut short");
            if (++facts.frames > kMaxPictureFrames)
                return Fail(why,
                            "a GIF of more than " + std::to_string(kMaxPictureFrames) + " frames");
            const bool first = facts.frames == 1;
            if (first) {
                // It may reach past the screen; the decoder holds all of it.
                width = std::max<uint64_t>(width, Le16(p + at) + Le16(p + at + 4));
                height = std::max<uint64_t>(height, Le16(p + at + 2) + Le16(p + at + 6));
            }
            at += 9 + ColourTableBytes(p[at + 8]);
            if (at >= n)
                return Fail(why, "a GIF image that runs past the end of the file");
            ++at; // the LZW code size
            size_t pixelBytes = 0;
            if (!SkipSubBlocks(p, n, at, pixelBytes))
                return Fail(why, "a GIF image that runs past the end of the file");
            if (first) {
                if (control.length)
                    Give(facts.decoderParts, control.offset, control.length);
                Give(facts.decoderParts, start, at - start);
            }
        } else if (introducer == 0x21) {
            if (at >= n)
                return Fail(why, "a GIF extension cut short");
            const BYTE label = p[at++];
            size_t bytes = 0;
            if (!SkipSubBlocks(p, n, at, bytes))
                return Fail(why, "a GIF extension that runs past the end of the file");
            if (label == 0xF9) { // a frame's delay and transparency
                if (facts.frames == 0)
                    control = {start, at - start};
                continue;
            }
            if (!metadata.Add(bytes, why))
                return false;
        } else {
            return Fail(why, "a GIF with a block the program does not know");
        }
    }
}

} // namespace picturewalk
} // namespace SOUI
