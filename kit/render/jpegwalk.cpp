// A JPEG marker by marker: SOI first, then segments with nothing but fill bytes between them,
// one frame header before the first scan, each scan's coded data passed over to the next
// marker, up to EOI.
#include "kit/render/picturewalks.h"
#include "kit/res/skinlimits.h"

#include <algorithm>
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

// SOF2, SOF6, SOF10, SOF14.
bool IsProgressive(BYTE marker) {
    return (marker & 0xF3) == 0xC2;
}

// Bytes of the coefficients a decoder keeps for the whole picture when it cannot finish a
// block in one scan: 64 of 2 bytes for every block of every component, the blocks counted
// in whole units of the largest sampling. The frame header's data: precision, height, width,
// components, then per component an id, its sampling and its table.
uint64_t CoefficientBytes(const BYTE* frame) {
    const uint64_t height = Be16(frame + 1), width = Be16(frame + 3);
    const int components = frame[5];
    uint64_t maxH = 1, maxV = 1;
    for (int i = 0; i < components; ++i) {
        maxH = std::max<uint64_t>(maxH, frame[7 + 3 * i] >> 4);
        maxV = std::max<uint64_t>(maxV, frame[7 + 3 * i] & 15);
    }
    const uint64_t unitsAcross = (width + 8 * maxH - 1) / (8 * maxH);
    const uint64_t unitsDown = (height + 8 * maxV - 1) / (8 * maxV);
    uint64_t blocks = 0;
    for (int i = 0; i < components; ++i)
        blocks += unitsAcross * (frame[7 + 3 * i] >> 4) * unitsDown * (frame[7 + 3 * i] & 15);
    return blocks * 64 * 2;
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
    bool frame = false, progressive = false;
    uint64_t coefficientBytes = 0;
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
            // A progressive picture, or one whose components come in scans of their own, is
            // held as coefficients until its last scan, besides its pixels.
            facts.heldPixels = int64_t{facts.size.cx} * facts.size.cy;
            if (progressive || scans > 1)
                facts.heldPixels += static_cast<int64_t>((coefficientBytes + 3) / 4);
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
            if (length < 8 || length < 8 + 3 * size_t{data[5]})
                return Fail(why, "a JPEG frame header cut short");
            // Precision, height, width.
            if (!StoreSize(Be16(data + 3), Be16(data + 1), "JPEG", facts.size, why))
                return false;
            frame = true;
            progressive = IsProgressive(marker);
            coefficientBytes = CoefficientBytes(data);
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
