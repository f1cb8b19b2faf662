// A BMP file or an icon's image: the info header variants, the palette, and the pixels
// inside the bytes given.
#include "kit/render/picturewalks.h"

namespace SOUI {
namespace picturewalk {

namespace {

struct Dib {
    SIZE size = {0, 0};
    uint32_t bitCount = 0;
    bool compressed = false; // run-length coded: its length is not known from its size
    uint64_t tablesEnd = 0;  // the header, masks and palette
    uint64_t RowBytes(uint32_t bits) const { return (uint64_t(size.cx) * bits + 31) / 32 * 4; }
};

// Rows of that many bytes from offset "at" end within n bytes; divided, for the product of
// a width and a height near what a LONG holds does not fit 64 bits.
bool RowsFit(uint64_t rowBytes, LONG rows, uint64_t at, size_t n) {
    return at <= n && rowBytes <= (n - at) / uint64_t(rows);
}

bool ReadDib(const BYTE* p, size_t n, bool iconImage, Dib& dib, std::string& why) {
    if (n < 12)
        return Fail(why, "a BMP info header cut short");
    const uint32_t header = Le32(p);
    int64_t width = 0, height = 0;
    uint32_t planes = 0, compression = 0, colours = 0, entryBytes = 4;
    if (header == 12) { // the oldest form: 16-bit sizes, 3-byte palette entries
        width = Le16(p + 4);
        height = Le16(p + 6);
        planes = Le16(p + 8);
        dib.bitCount = Le16(p + 10);
        entryBytes = 3;
    } else if (header == 40 || header == 52 || header == 56 || header == 64 || header == 108 ||
               header == 124) {
        if (n < header)
            return Fail(why, "a BMP info header cut short");
        width = static_cast<int32_t>(Le32(p + 4));
        height = static_cast<int32_t>(Le32(p + 8));
        planes = Le16(p + 12);
        dib.bitCount = Le16(p + 14);
        compression = Le32(p + 16);
        colours = Le32(p + 32);
    } else {
        return Fail(why, "a BMP info header the program does not know");
    }
    const uint32_t bits = dib.bitCount;
    if (planes != 1 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(why, "a BMP of a pixel format the program does not know");
    uint64_t masks = 0;
    if (compression == 1 || compression == 2) { // RLE8, RLE4
        if (bits != (compression == 1 ? 8u : 4u) || height < 0)
            return Fail(why, "a BMP of a pixel format the program does not know");
        dib.compressed = true;
    } else if (compression == 3 || compression == 6) { // bit fields, with alpha for 6
        if (bits != 16 && bits != 32)
            return Fail(why, "a BMP of a pixel format the program does not know");
        masks = header == 40 ? (compression == 3 ? 12 : 16) : 0;
    } else if (compression != 0) {
        return Fail(why, "a BMP of a compression the program does not know");
    }
    if (bits <= 8 && colours == 0)
        colours = 1u << bits;
    if (colours > (bits <= 8 ? (1u << bits) : 256u))
        return Fail(why, "a BMP with a palette too large for its pixels");
    if (height < 0)
        height = -height; // top-down rows
    if (iconImage)
        height /= 2; // the mask's rows follow the colour's
    if (!StoreSize(uint64_t(width > 0 ? width : 0), uint64_t(height), "BMP", dib.size, why))
        return false;
    dib.tablesEnd = header + masks + uint64_t{colours} * entryBytes;
    return true;
}

} // namespace

bool WalkDib(const BYTE* p, size_t n, bool iconImage, SIZE& sz, std::string& why) {
    Dib dib;
    if (!ReadDib(p, n, iconImage, dib, why))
        return false;
    // An icon's image: its colour rows, then its 1-bit mask rows.
    if (dib.compressed ||
        !RowsFit(dib.RowBytes(dib.bitCount) + dib.RowBytes(1), dib.size.cy, dib.tablesEnd, n))
        return Fail(why, "an icon image whose pixels run past its end");
    sz = dib.size;
    return true;
}

bool WalkBmp(const BYTE* p, size_t n, PictureFacts& facts, std::string& why) {
    // The file header: "BM", the file's size, two reserved words, the pixels' offset.
    if (n < 14 || p[0] != 'B' || p[1] != 'M')
        return Fail(why, "a BMP without its file header");
    facts.format = PictureFormat::Bmp;
    facts.frames = 1;
    Dib dib;
    if (!ReadDib(p + 14, n - 14, false, dib, why))
        return false;
    const uint64_t pixelsAt = Le32(p + 10);
    if (pixelsAt >= n)
        return Fail(why, "a BMP whose pixels are not inside the file");
    if (!dib.compressed && !RowsFit(dib.RowBytes(dib.bitCount), dib.size.cy, pixelsAt, n))
        return Fail(why, "a BMP whose pixels run past the end of the file");
    facts.size = dib.size;
    return true;
}

} // namespace picturewalk
} // namespace SOUI
