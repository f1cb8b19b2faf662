#include "kit/render/rendertarget.h"
#include "tests/support/processusage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace SOUI;

namespace {

SAutoRefPtr<IRenderTarget> MakeTarget(int w, int h) {
    SAutoRefPtr<IRenderTarget> rt;
    rt.Attach(new IRenderTarget(w, h));
    CRect all(0, 0, w, h);
    rt->ClearRect(&all, 0);
    return rt;
}

BYTE Alpha(DWORD px) {
    return static_cast<BYTE>(px >> 24);
}

// Two 8 by 8 frames side by side (straight BGRA), every pixel different, some translucent.
std::vector<BYTE> PatternPixels(int seed) {
    std::vector<BYTE> bgra(16 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            BYTE* px = &bgra[(y * 16 + x) * 4];
            px[0] = static_cast<BYTE>(x * 16 + seed);
            px[1] = static_cast<BYTE>(y * 32 + seed);
            px[2] = static_cast<BYTE>(x * 7 + y * 13 + seed);
            px[3] = (x + y) % 3 == 0 ? 96 : 255;
        }
    }
    return bgra;
}

SAutoRefPtr<IBitmap> MakePattern() {
    SAutoRefPtr<IBitmap> bmp;
    bmp.Attach(new IBitmap);
    bmp->InitFromStraightBGRA(16, 8, PatternPixels(0).data(), 16 * 4);
    return bmp;
}

// A tiling as a sum of its pieces: each drawn 1:1 from the rectangle's corner on, cut by it.
void DrawPieces(IRenderTarget* rt, const CRect& dst, IBitmap* bmp, const CRect& src, BYTE alpha) {
    rt->PushClipRect(&dst);
    for (int y = dst.top; y < dst.bottom; y += src.Height()) {
        for (int x = dst.left; x < dst.right; x += src.Width()) {
            CRect piece(x, y, x + src.Width(), y + src.Height());
            rt->DrawBitmapEx(&piece, bmp, &src, EM_NULL, alpha);
        }
    }
    rt->PopClip();
}

// The nine parts of a picture with margins: corners at their size, the rest tiled.
void DrawNinePatchPieces(IRenderTarget* rt, const CRect& dst, IBitmap* bmp, const CRect& src,
                         const CRect& margin, BYTE alpha) {
    const int xs[4] = {src.left, src.left + margin.left, src.right - margin.right, src.right};
    const int ys[4] = {src.top, src.top + margin.top, src.bottom - margin.bottom, src.bottom};
    const int xd[4] = {dst.left, dst.left + margin.left, dst.right - margin.right, dst.right};
    const int yd[4] = {dst.top, dst.top + margin.top, dst.bottom - margin.bottom, dst.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            DrawPieces(rt, CRect(xd[col], yd[row], xd[col + 1], yd[row + 1]), bmp,
                       CRect(xs[col], ys[row], xs[col + 1], ys[row + 1]), alpha);
        }
    }
}

// Repaints one rectangle as a host does: cleared to the background, then drawn within it.
void Repaint(IRenderTarget* rt, const CRect& rc, COLORREF background,
             const std::function<void(IRenderTarget*)>& draw) {
    rt->PushClipRect(&rc, RGN_COPY);
    rt->ClearRect(&rc, background);
    draw(rt);
    rt->PopClip();
}

// Where two surfaces differ: the count and the first pixel, or "" when they are the same.
std::string Difference(IRenderTarget* actual, IRenderTarget* expected) {
    const int w = actual->GetSize().cx, h = actual->GetSize().cy;
    const DWORD* a = actual->GetPixels();
    const DWORD* e = expected->GetPixels();
    int count = 0;
    std::string first;
    for (int i = 0; i < w * h; ++i) {
        if (a[i] == e[i])
            continue;
        if (count++ == 0) {
            char text[96];
            std::snprintf(text, sizeof(text), "first at (%d,%d): %08lX instead of %08lX", i % w,
                          i / w, static_cast<unsigned long>(a[i]),
                          static_cast<unsigned long>(e[i]));
            first = text;
        }
    }
    return count ? std::to_string(count) + " pixels differ, " + first : std::string();
}

// An 800 by 450 widget, off the surface's corner by amounts that are no multiple of the tile.
constexpr int kSurfaceW = 810, kSurfaceH = 460;
const CRect kWidget(3, 5, 803, 455);

} // namespace

TEST(RenderTargetTest, FillsBlendPremultiplied) {
    auto rt = MakeTarget(20, 20);
    CRect rc(0, 0, 10, 10);
    rt->FillSolidRect(&rc, RGBA(255, 0, 0, 255));
    EXPECT_EQ(0xFFFF0000u, rt->GetPixel(5, 5));
    rt->FillSolidRect(&rc, RGBA(0, 0, 255, 128));
    DWORD px = rt->GetPixel(5, 5); // half blue over red, still opaque
    EXPECT_EQ(255, Alpha(px));
    EXPECT_NEAR(127, static_cast<int>((px >> 16) & 0xFF), 2);
    EXPECT_NEAR(128, static_cast<int>(px & 0xFF), 2);
    CRect empty(10, 10, 20, 20);
    rt->FillSolidRect(&empty, RGBA(0, 0, 255, 128));
    EXPECT_EQ(0x80000080u, rt->GetPixel(15, 15));
    // A colour without alpha draws opaque, as GDI would.
    CRect corner(15, 0, 20, 5);
    rt->FillSolidRect(&corner, RGB(0, 255, 0));
    EXPECT_EQ(0xFF00FF00u, rt->GetPixel(17, 2));
}

TEST(RenderTargetTest, LinesAndTextAreOpaqueOnATransparentSurface) {
    auto rt = MakeTarget(60, 40);
    SAutoRefPtr<IPen> pen;
    rt->CreatePen(PS_SOLID, RGB(10, 20, 30), 1, &pen);
    SAutoRefPtr<IRenderObj> oldPen;
    rt->SelectObject(pen, &oldPen);
    POINT line[] = {{2, 2}, {12, 2}};
    rt->DrawLines(line, 2);
    rt->SelectObject(oldPen);
    EXPECT_EQ(0xFF0A141Eu, rt->GetPixel(2, 2));
    EXPECT_EQ(0xFF0A141Eu, rt->GetPixel(11, 2));
    EXPECT_EQ(0u, rt->GetPixel(12, 2)); // the last point is left out
    EXPECT_EQ(0u, rt->GetPixel(2, 3));

    rt->SetTextColor(RGBA(255, 255, 255, 255));
    CRect rcText(0, 10, 60, 40);
    rt->DrawText(L"WM", -1, &rcText, DT_LEFT | DT_TOP | DT_SINGLELINE);
    int opaque = 0, partial = 0;
    for (int y = 10; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            BYTE a = Alpha(rt->GetPixel(x, y));
            opaque += a == 255;
            partial += a != 0 && a != 255;
        }
    }
    EXPECT_GT(opaque, 10);
    EXPECT_EQ(0, partial);
}

TEST(RenderTargetTest, RawGdiThroughGetDcIsOpaqueAndClipped) {
    auto rt = MakeTarget(40, 40);
    CRect clip(0, 0, 20, 40);
    rt->PushClipRect(&clip);
    HDC hdc = rt->GetDC();
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    Ellipse(hdc, 5, 5, 35, 35);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
    rt->ReleaseDC(hdc);
    rt->PopClip();
    EXPECT_EQ(0xFFC80000u, rt->GetPixel(15, 20));
    EXPECT_EQ(0u, rt->GetPixel(25, 20)); // outside the clip
    EXPECT_EQ(0u, rt->GetPixel(1, 1));   // untouched stays transparent
}

TEST(RenderTargetTest, ViewportOffsetsDrawing) {
    auto rt = MakeTarget(20, 20);
    rt->SetViewportOrg({5, 5});
    CRect rc(0, 0, 2, 2);
    rt->FillSolidRect(&rc, RGBA(1, 2, 3, 255));
    rt->SetViewportOrg({0, 0});
    EXPECT_EQ(0u, rt->GetPixel(0, 0));
    EXPECT_EQ(0xFF010203u, rt->GetPixel(5, 5));
    EXPECT_EQ(0xFF010203u, rt->GetPixel(6, 6));
    EXPECT_EQ(0u, rt->GetPixel(7, 7));
}

// Whatever part of a tiled widget is repainted, it shows the same tiling: the one drawn piece
// by piece, anchored at the widget's corner, at any size and alpha, and as a 9-patch.
TEST(RenderTargetTest, TiledPicturesLookTheSameWhateverIsRepainted) {
    struct Row {
        const char* name;
        BYTE alpha;
        COLORREF background;
        bool ninePatch;
    };
    const Row rows[] = {
        {"OverNothing", 255, 0, false},
        {"TranslucentOverAColour", 160, RGBA(20, 90, 200, 255), false},
        {"NinePatch", 255, 0, true},
        {"NinePatchTranslucentOverAColour", 160, RGBA(200, 40, 10, 255), true},
    };
    const CRect repaints[] = {
        CRect(101, 37, 133, 62),               // a hover
        CRect(405, 225, 406, 226),             // one pixel
        CRect(0, 0, kSurfaceW, 3),             // a strip across the widget's top edge
        CRect(790, 441, kSurfaceW, kSurfaceH), // over its corner
        CRect(1, 1, 700, 400),                 // most of it
        CRect(0, 0, kSurfaceW, kSurfaceH),
    };
    auto pattern = MakePattern();
    const CRect frame(8, 0, 16, 8);
    const CRect margin(3, 2, 2, 3);
    const CRect all(0, 0, kSurfaceW, kSurfaceH);
    for (const Row& row : rows) {
        auto tiled = [&](IRenderTarget* rt) {
            if (row.ninePatch)
                rt->DrawBitmap9Patch(&kWidget, pattern, &frame, &margin, EM_TILE, row.alpha);
            else
                rt->DrawBitmapEx(&kWidget, pattern, &frame, EM_TILE, row.alpha);
        };
        auto expected = MakeTarget(kSurfaceW, kSurfaceH);
        Repaint(expected, all, row.background, [&](IRenderTarget* rt) {
            if (row.ninePatch)
                DrawNinePatchPieces(rt, kWidget, pattern, frame, margin, row.alpha);
            else
                DrawPieces(rt, kWidget, pattern, frame, row.alpha);
        });
        auto actual = MakeTarget(kSurfaceW, kSurfaceH);
        Repaint(actual, all, row.background, tiled);
        EXPECT_EQ("", Difference(actual, expected)) << row.name << ", painted whole";
        for (const CRect& rc : repaints) {
            Repaint(actual, rc, row.background, tiled);
            EXPECT_EQ("", Difference(actual, expected))
                << row.name << ", after repainting " << rc.left << "," << rc.top << "," << rc.right
                << "," << rc.bottom;
        }
    }
}

// The pieces above are the frame's pixels repeated from the widget's corner, and a picture
// given new pixels is drawn with them.
TEST(RenderTargetTest, TilingRepeatsTheFrameFromTheWidgetsCorner) {
    auto pattern = MakePattern();
    const CRect frame(8, 0, 16, 8);
    const CRect all(0, 0, kSurfaceW, kSurfaceH);
    auto rt = MakeTarget(kSurfaceW, kSurfaceH);
    for (int seed : {0, 77}) {
        if (seed != 0)
            pattern->InitFromStraightBGRA(16, 8, PatternPixels(seed).data(), 16 * 4);
        Repaint(rt, all, 0, [&](IRenderTarget* target) {
            target->DrawBitmapEx(&kWidget, pattern, &frame, EM_TILE);
        });
        int wrong = 0;
        for (int y = 0; y < kSurfaceH; ++y) {
            for (int x = 0; x < kSurfaceW; ++x) {
                const DWORD want =
                    kWidget.PtInRect(CPoint(x, y))
                        ? pattern->GetPixel(8 + (x - kWidget.left) % 8, (y - kWidget.top) % 8)
                        : 0;
                wrong += rt->GetPixel(x, y) != want;
            }
        }
        EXPECT_EQ(0, wrong) << "pattern " << seed;
    }
}

// Blocks of tiles are kept for later paints, but not one for every picture ever tiled, and
// none beyond the surface.
TEST(RenderTargetTest, KeptTilesAreBoundedAndGoWithTheSurface) {
    const CRect frame(8, 0, 16, 8);
    const CRect widget(0, 0, 300, 300);
    MakeTarget(300, 300); // the first surface leaves objects of the system's behind
    const DWORD before = zuvtest::GdiObjects();
    {
        auto rt = MakeTarget(300, 300);
        for (int i = 0; i < 200; ++i)
            rt->DrawBitmapEx(&widget, MakePattern(), &frame, EM_TILE);
        EXPECT_LT(zuvtest::GdiObjects(), before + 64);
    }
    EXPECT_LE(zuvtest::GdiObjects(), before + 2);
}
