// Prints the medians of the kit's hot paths: building a translucent 800 by 450 host of 60
// widgets from its layout, its first full paint, and repainting one small widget (what the
// function-test page does every 33 ms); and an 8 by 8 picture tiled over a whole surface of
// that size.
#include "kit/host/shostwnd.h"
#include "support/kittestapp.h"
#include "tests/support/benchstats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace SOUI;
using zuvtest::Now;
using zuvtest::UpperMedian;

namespace {

// Paints the tree where rc lies, as the host does for one dirty rectangle.
void PaintRegion(SHostWnd& host, const CRect& rc) {
    IRenderTarget* rt = host.GetRenderTarget();
    rt->PushClipRect(&rc, RGN_COPY);
    rt->ClearRect(&rc, 0);
    host.GetRoot()->PaintTree(rt, rc);
    rt->PopClip();
}

// Paints an 8 by 8 picture tiled over an 800 by 450 surface: the first time (its tiles not yet
// kept), again, and in a 25 by 25 part.
void BenchTiledPaint() {
    std::vector<BYTE> bgra(8 * 8 * 4);
    for (size_t i = 0; i < bgra.size(); ++i)
        bgra[i] = static_cast<BYTE>(i % 4 == 3 ? 255 : i * 37);
    SAutoRefPtr<IRenderTarget> rt;
    rt.Attach(new IRenderTarget(800, 450));
    const CRect all(0, 0, 800, 450), part(400, 200, 425, 225);
    auto paint = [&](IBitmap* pattern, const CRect& rc) {
        rt->PushClipRect(&rc, RGN_COPY);
        rt->ClearRect(&rc, 0);
        rt->DrawBitmapEx(&all, pattern, nullptr, EM_TILE);
        rt->PopClip();
    };
    std::vector<double> first, full, partial;
    for (int round = 0; round < 30; ++round) {
        SAutoRefPtr<IBitmap> pattern;
        pattern.Attach(new IBitmap);
        pattern->InitFromStraightBGRA(8, 8, bgra.data(), 8 * 4);
        double t0 = Now();
        paint(pattern, all);
        first.push_back(Now() - t0);
        for (int i = 0; i < 20; ++i) {
            double t1 = Now();
            paint(pattern, all);
            double t2 = Now();
            paint(pattern, part);
            double t3 = Now();
            full.push_back(t2 - t1);
            partial.push_back(t3 - t2);
        }
    }
    std::printf("  8x8 picture tiled over 800x450, first paint:     %8.3f\n", UpperMedian(first));
    std::printf("  the same, later full paint:                      %8.3f\n", UpperMedian(full));
    std::printf("  the same, repaint of a 25x25 part:               %8.3f\n", UpperMedian(partial));
}

} // namespace

int main() {
    KitTestApp kit;
    std::vector<double> build, firstPaint, fullPaint, fullUpdate, partialPaint, partialUpdate;
    for (int round = 0; round < 30; ++round) {
        SHostWnd host(L"LAYOUT:bench_host");
        double t0 = Now();
        host.CreateHost();
        host.GetRoot()->UpdateLayout();
        double t1 = Now();
        CRect all(0, 0, 800, 450);
        PaintRegion(host, all);
        double t2 = Now();
        build.push_back(t1 - t0);
        firstPaint.push_back(t2 - t1);
        host.ShowWindow(SW_SHOWNOACTIVATE);
        host.UpdateWindow();
        SWindow* lamp = host.GetRoot()->FindChildByName(L"lamp3");
        CRect rcLamp = lamp->GetWindowRect();
        for (int i = 0; i < 20; ++i) {
            double t3 = Now();
            PaintRegion(host, all);
            double t4 = Now();
            host.GetRoot()->Invalidate();
            host.UpdateWindow();
            double t5 = Now();
            PaintRegion(host, rcLamp);
            double t6 = Now();
            lamp->SetChecked(i % 2);
            host.UpdateWindow();
            double t7 = Now();
            fullPaint.push_back(t4 - t3);
            fullUpdate.push_back(t5 - t4);
            partialPaint.push_back(t6 - t5);
            partialUpdate.push_back(t7 - t6);
        }
        host.DestroyWindow();
    }
    std::printf("kit_bench (medians, ms)\n");
    std::printf("  build an 800x450 translucent host of 60 widgets: %8.3f\n", UpperMedian(build));
    std::printf("  first full paint into the surface:               %8.3f\n",
                UpperMedian(firstPaint));
    std::printf("  later full paint into the surface:               %8.3f\n",
                UpperMedian(fullPaint));
    std::printf("  full repaint pushed to the screen:               %8.3f\n",
                UpperMedian(fullUpdate));
    std::printf("  repaint of one 25x25 widget into the surface:    %8.3f\n",
                UpperMedian(partialPaint));
    std::printf("  the same pushed to the screen:                   %8.3f\n",
                UpperMedian(partialUpdate));
    BenchTiledPaint();
    return 0;
}
