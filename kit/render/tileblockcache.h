// Blocks of many tiles of a picture, so that a tiled picture is drawn with a few blends
// whatever the number of its pieces. A block is built once, by doubling, and kept for later
// paints; past a budget the least recently used blocks are given up, the rest go with the
// cache.
#pragma once

#include "kit/core/scoped.h"
#include "kit/core/srect.h"
#include "kit/render/ibitmap.h"

#include <cstdint>
#include <vector>

namespace SOUI {

class TileBlockCache {
public:
    // Tiles a block holds each way, for tiles of that size over a rectangle of that size:
    // enough to cover the rectangle or a few hundred pixels, whichever is less.
    static CSize TilesPerBlock(SIZE tile, SIZE dst);

    // The part src of the picture repeated tiles.cx times across and tiles.cy times down
    // (a 32-bit premultiplied DIB section, owned by the cache), or null when it cannot be
    // made. It stays valid until the next call.
    HBITMAP Get(const IBitmap& bmp, const CRect& src, SIZE tiles);

private:
    struct Block {
        uint64_t contentId;
        CRect src;
        CSize tiles;
        ScopedBitmap hBmp;
        int64_t pixels;
        uint64_t lastUse;
    };

    // Drops least recently used blocks until one of that many pixels fits.
    void MakeRoom(int64_t pixels);

    std::vector<Block> m_blocks;
    int64_t m_pixels = 0;
    uint64_t m_uses = 0;
};

} // namespace SOUI
