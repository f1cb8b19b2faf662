// Windows refuses to delete a pen or font that is still selected into a DC, and the handle
// then leaks for good. Whatever order a caller selects and releases objects in, the render
// target must take an object out of its DC before the object's last reference goes.
#include "support/gdideletewatch.h"
#include "kit/render/rendertarget.h"

#include <gtest/gtest.h>

using namespace SOUI;

namespace {

SAutoRefPtr<IFont> MakeFont(int height) {
    LOGFONTW lf = {};
    lf.lfHeight = -height;
    wcscpy(lf.lfFaceName, L"Tahoma");
    SAutoRefPtr<IFont> font;
    font.Attach(new IFont(lf));
    return font;
}

SAutoRefPtr<IPen> MakePen(IRenderTarget* rt, COLORREF cr) {
    SAutoRefPtr<IPen> pen;
    rt->CreatePen(PS_SOLID, cr, 1, &pen);
    return pen;
}

} // namespace

TEST(GdiSelectionTest, NoPenOrFontIsDeletedWhileTheTargetStillHasItSelected) {
    GdiDeleteWatch watch;
    ASSERT_TRUE(watch.Installed()) << "DeleteObject is not imported by this executable";
    {
        SAutoRefPtr<IRenderTarget> rt;
        rt.Attach(new IRenderTarget(40, 40));
        watch.WatchDC(rt->GetSurfaceDC());
        POINT line[] = {{1, 1}, {30, 1}};

        // The pattern of a control drawing lines in several colours: each temporary pen is
        // held only by the target once the caller lets it go, so selecting the next one
        // ends it.
        for (int i = 0; i < 6; ++i) {
            rt->SelectObject(MakePen(rt, RGB(10 * i, 0, 0)));
            rt->DrawLines(line, 2);
        }
        // The same for fonts, and a pen handed back from the caller's saved slot.
        SAutoRefPtr<IRenderObj> savedPen;
        rt->SelectObject(MakePen(rt, RGB(0, 0, 255)), &savedPen);
        for (int i = 0; i < 4; ++i) {
            rt->SelectObject(MakeFont(12 + i));
            CRect rc(0, 0, 40, 40);
            rt->DrawText(L"Ab", -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
        }
        rt->SelectObject(savedPen);
        savedPen = nullptr;
        rt->SelectObject(MakePen(rt, RGB(0, 255, 0)));
        EXPECT_GE(watch.PensAndFontsDeleted(), 9);
        EXPECT_EQ(0, watch.DeletedWhileSelected());
    }
    EXPECT_EQ(0, watch.DeletedWhileSelected()) << "destroying the target";
}
