#include "kit/render/rendertarget.h"

#include <gtest/gtest.h>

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
