/*
 * Test helpers that read a render target's pixels. SaveScreenshot writes them as a BMP file for a
 * person to look at. ShareDrawnAs draws a skin alone on a fresh target of the same size and
 * measures how many of its opaque pixels the real picture matches. BackgroundOf finds the window
 * whose skin would draw a page's background.
 */
#include "screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Writes the value lowest byte first, as BMP headers require: 54 in 4 bytes gives 54, 0, 0, 0.
void PutLE(std::vector<unsigned char>& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

void SaveScreenshot(SOUI::IRenderTarget* rt, const char* name) {
    const char* dir = std::getenv("KIT_SCREENSHOT_DIR");
    if (!dir || !rt)
        return;
    SIZE size = rt->GetSize();
    const DWORD* pixels = rt->GetPixels();
    // A 32-bit bottom-up BMP, pixels composed over a checkerboard so alpha shows.
    std::vector<unsigned char> out;
    // Four bytes per pixel, so rows never need padding: a 100 by 50 target gives 20000 bytes.
    unsigned imageBytes = static_cast<unsigned>(size.cx * size.cy * 4);
    out.push_back('B');
    out.push_back('M');
    // The 14-byte file header plus the 40-byte info header put the pixel data at offset 54.
    PutLE(out, 54 + imageBytes, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<unsigned>(size.cx), 4);
    // A positive height marks the rows as bottom-up, which is why the loop below writes the last
    // row first.
    PutLE(out, static_cast<unsigned>(size.cy), 4);
    PutLE(out, 1, 2);
    PutLE(out, 32, 2);
    PutLE(out, 0, 4);
    PutLE(out, imageBytes, 4);
    // 2835 pixels per metre, both horizontally and vertically.
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = size.cy - 1; y >= 0; --y) {
        for (int x = 0; x < size.cx; ++x) {
            DWORD px = pixels[y * size.cx + x];
            unsigned a = px >> 24;
            // An 8-by-8 checkerboard of two greys, so transparent areas show up in the image.
            unsigned bg = ((x / 8 + y / 8) % 2) ? 0xC0 : 0x80;
            for (int shift = 0; shift < 24; shift += 8) {
                unsigned c = (px >> shift) & 0xFF;
                // Channels are taken from the low byte up (blue, green, red) and composed as
                // premultiplied colour over the grey. With a = 0 and c = 0 the grey shows; with a
                // = 255 the channel stays as is.
                out.push_back(static_cast<unsigned char>(c + bg * (255 - a) / 255));
            }
            // Alpha is written as fully opaque, since the checkerboard has already been composed
            // in.
            out.push_back(255);
        }
    }
    std::string path = std::string(dir) + "/" + name + ".bmp";
    // If the file cannot be opened, the screenshot is skipped without any report.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
}

double ShareDrawnAs(SOUI::IRenderTarget* rt, const RECT& area, SOUI::ISkinObj* skin,
                    const RECT& skinRect, int state) {
    if (!rt || !skin)
        return 0;
    const SIZE size = rt->GetSize();
    SOUI::SAutoRefPtr<SOUI::IRenderTarget> alone;
    // The fresh target has the same size, so skinRect and area mean the same pixels in both
    // targets.
    alone.Attach(new SOUI::IRenderTarget(size.cx, size.cy));
    skin->Draw(alone, &skinRect, state);
    const DWORD* want = alone->GetPixels();
    const DWORD* have = rt->GetPixels();
    long opaque = 0, same = 0;
    for (LONG y = std::max(0L, area.top); y < std::min<LONG>(size.cy, area.bottom); ++y)
        for (LONG x = std::max(0L, area.left); x < std::min<LONG>(size.cx, area.right); ++x) {
            const DWORD px = want[y * size.cx + x];
            // Only pixels the skin draws fully opaque are counted, since semi-transparent ones
            // depend on what lay beneath them.
            if ((px >> 24) != 0xFF)
                continue;
            ++opaque;
            if (have[y * size.cx + x] == px)
                ++same;
        }
    // For example, 380 matching pixels out of 400 opaque ones gives 0.95. If area holds no opaque
    // skin pixel, the result is 0.
    return opaque ? static_cast<double>(same) / opaque : 0;
}

SOUI::SWindow* BackgroundOf(SOUI::SWindow* page) {
    // Only the chain of first children is followed; siblings are never looked at.
    for (SOUI::SWindow* w = page; w; w = w->GetWindow(SOUI::GSW_FIRSTCHILD))
        if (w->GetBkgndSkin())
            return w;
    return nullptr;
}
