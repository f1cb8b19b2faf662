#include "kit/render/tileblockcache.h"

#include <algorithm>
#include <cstring>

namespace SOUI {

namespace {

// A block of at least this side covers an 800 by 450 window in eight blends, and one of small
// tiles takes at most a megabyte.
constexpr int kBlockSide = 256;
// What the blocks of one surface hold together (16 MiB): the last few dozen tiles drawn.
constexpr int64_t kBudgetPixels = int64_t{2048} * 2048;
constexpr size_t kMaxBlocks = 32;

int TilesAlong(int tile, int extent) {
    const int want = std::min(extent, kBlockSide);
    return std::max(1, (want + tile - 1) / tile);
}

// The tile in the corner, then what is filled copied beside itself and then below itself,
// so the copies grow twice as large each time instead of one copy per tile.
void FillByDoubling(DWORD* bits, int w, int h, const IBitmap& bmp, const CRect& src) {
    const int tw = src.Width(), th = src.Height();
    for (int y = 0; y < th; ++y) {
        DWORD* row = bits + static_cast<ptrdiff_t>(y) * w;
        const DWORD* from =
            bmp.GetPixels() + static_cast<ptrdiff_t>(src.top + y) * bmp.Width() + src.left;
        std::memcpy(row, from, static_cast<size_t>(tw) * 4);
        for (int filled = tw; filled < w; filled *= 2)
            std::memcpy(row + filled, row, static_cast<size_t>(std::min(filled, w - filled)) * 4);
    }
    for (int filled = th; filled < h; filled *= 2) {
        std::memcpy(bits + static_cast<ptrdiff_t>(filled) * w, bits,
                    static_cast<size_t>(std::min(filled, h - filled)) * w * 4);
    }
}

} // namespace

CSize TileBlockCache::TilesPerBlock(SIZE tile, SIZE dst) {
    return CSize(TilesAlong(tile.cx, dst.cx), TilesAlong(tile.cy, dst.cy));
}

HBITMAP TileBlockCache::Get(const IBitmap& bmp, const CRect& src, SIZE tiles) {
    ++m_uses;
    for (Block& block : m_blocks) {
        if (block.contentId == bmp.ContentId() && block.src == src && block.tiles == tiles) {
            block.lastUse = m_uses;
            return block.hBmp;
        }
    }
    const int w = src.Width() * tiles.cx, h = src.Height() * tiles.cy;
    const int64_t pixels = int64_t{w} * h;
    MakeRoom(pixels);
    DWORD* bits = nullptr;
    ScopedBitmap hBmp(CreateDib32(w, h, &bits));
    if (!hBmp)
        return nullptr;
    FillByDoubling(bits, w, h, bmp, src);
    m_blocks.push_back({bmp.ContentId(), src, tiles, std::move(hBmp), pixels, m_uses});
    m_pixels += pixels;
    return m_blocks.back().hBmp;
}

void TileBlockCache::MakeRoom(int64_t pixels) {
    while (!m_blocks.empty() &&
           (m_pixels + pixels > kBudgetPixels || m_blocks.size() >= kMaxBlocks)) {
        auto oldest =
            std::min_element(m_blocks.begin(), m_blocks.end(),
                             [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
        m_pixels -= oldest->pixels;
        m_blocks.erase(oldest);
    }
}

} // namespace SOUI
