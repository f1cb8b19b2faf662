// A JPEG marker by marker: SOI first, then segments with nothing but fill bytes between them,
// one frame header before the first scan, each scan's coded data passed over to the next
// marker, up to EOI.
#include "kit/render/picturewalks.h"
#include "kit/res/skinlimits.h"

#include <cstring>

namespace SOUI {
namespace picturewalk {

namespace {

// SOF0 to SOF15, but not DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(BYTE marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsRestart(BYTE marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// The offset of the marker that ends a scan's coded data: 0xFF followed by anything but a
// stuffed zero or a restart marker (fill bytes may come before it). n when there is none.
size_t EndOfCodedData(const BYTE* p, size_t at, size_t n) {
    while (at < n) {
        const void* ff = std::memchr(p + at, 0xFF, n - at);
        if (!ff)
            return n;
        at = static_cast<size_t>(static_cast<const BYTE*>(ff) - p);
        if (at + 1 >= n)
            return n;
        const BYTE next = p[at + 1];
        if (next == 0xFF)
            ++at;
        else if (next == 0x00 || IsRestart(next))
            at += 2;
        else
            return at;
    }
    return n;
}

} // namespace

bool WalkJpeg(const BYTE* p, size_t n, PictureFacts& facts, std::string& why) {
    if (n < 2 || p[0] != 0xFF || p[1] != 0xD8)
        return Fail(why, "a JPEG that does not begin with SOI");
    facts.format = PictureFormat::Jpeg;
    facts.frames = 1;
    size_t at = 2;
    int segments = 0, scans = 0;
    MetadataTally metadata("JPEG", "application and comment segments");
    bool frame = false;
    for (;;) {
        if (at >= n)
            return Fail(why, "a JPEG that ends before its EOI marker");
        if (p[at] != 0xFF)
            return Fail(why, "a JPEG with stray bytes between its segments");
        while (at < n && p[at] == 0xFF)
            ++at; // fill bytes
        if (at >= n)
            return Fail(why, "a JPEG that ends before its EOI marker");
        const BYTE marker = p[at++];
        if (marker == 0xD9) {
            if (!frame || scans == 0)
                return Fail(why, "a JPEG without a frame header and a scan");
            return true;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || IsRestart(marker))
            return Fail(why, "a JPEG with a marker out of place");
        if (++segments > kMaxPictureParts)
            return Fail(why,
                        "a JPEG of more than " + std::to_string(kMaxPictureParts) + " segments");
        if (n - at < 2)
            return Fail(why, "a JPEG segment that runs past the end of the file");
        const size_t length = Be16(p + at);
        if (length < 2 || length > n - at)
            return Fail(why, "a JPEG segment that runs past the end of the file");
        const BYTE* data = p + at + 2;
        if (IsFrameHeader(marker)) {
            if (frame)
                return Fail(why, "a JPEG with a second frame header");
            if (length < 8)
                return Fail(why, "a JPEG frame header cut short");
            // Precision, height, width.
            if (!StoreSize(Be16(data + 3), Be16(data + 1), "JPEG", facts.size, why))
                return false;
            frame = true;
        } else if (marker == 0xDA) {
            if (!frame)
                return Fail(why, "a JPEG scan before its frame header");
            if (++scans > kMaxJpegScans)
                return Fail(why, "a JPEG of more than " + std::to_string(kMaxJpegScans) + " scans");
            at = EndOfCodedData(p, at + length, n);
            continue;
        } else if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE) { // APPn, COM
            if (!metadata.Add(length - 2, why))
                return false;
        }
        at += length;
    }
}

} // namespace picturewalk
} // namespace SOUI
