// The pictures as the pages show them: every page finds a background of the page's size,
// the key and axis boxes and turbo switches take sizes that keep them apart, and every page
// is saved as a screenshot (KIT_SCREENSHOT_DIR) with sample texts for a person to look at.
#include "tests/controls/controlsapp.h"

#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "kit/host/shostwnd.h"
#include "kit/res/skinpool.h"
#include "kit/widgets/sprogress.h"
#include "kit/widgets/stabctrl.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace SOUI;

namespace {

// Ties one page to the model it belongs to and to the way it is reached: a tab in the device
// control, then a tab in that device's function control, with the caption button that is checked
// for it.
struct Page {
    int model;
    int devicePage;   // in tabctrl_devices
    int functionPage; // in tabctrl_funPages
    int captionPage;  // the caption button that shows it
    const wchar_t* background;
    const char* shot;
};

// Model 8368 has five function pages, and both of its key-map pages sit under caption button 0.
// The other models have four pages each, so their function page and caption button are the same
// number.
const Page kPages[] = {
    {8368, 0, 0, 0, L"skin_keymapPageABK_png8368", "pictures_keymapPage8368"},
    {8368, 0, 1, 0, L"skin_keymapPageBBK_png8368", "pictures_keymapPage8368B"},
    {8368, 0, 2, 1, L"skin_joySettingB_png8368K", "pictures_joystickSetting8368"},
    {8368, 0, 3, 2, L"skin_joytestBK_8368", "pictures_functionTestSetting8368"},
    {8368, 0, 4, 3, L"skin_aboutUs_png8368", "pictures_aboutpage8368"},
    {8342, 1, 0, 0, L"skin_keymapPageABK_png8342", "pictures_keymapPage8342"},
    {8342, 1, 1, 1, L"skin_joySettingBK_png8342", "pictures_joystickSetting8342"},
    {8342, 1, 2, 2, L"skin_joytestBK_8342", "pictures_functionTestSetting8342"},
    {8342, 1, 3, 3, L"skin_aboutUs_png8342", "pictures_aboutpage8342"},
    {8329, 2, 0, 0, L"skin_keymapPageABK_png8329", "pictures_keymapPage8329"},
    {8329, 2, 1, 1, L"skin_joySettingBK_png8329", "pictures_joystickSetting8329"},
    {8329, 2, 2, 2, L"skin_joytestBK_8329", "pictures_functionTestSetting8329"},
    {8329, 2, 3, 3, L"skin_aboutUs_png8329", "pictures_aboutpage8329"},
    {8317, 3, 0, 0, L"skin_keymapPageABK_png8317", "pictures_keymapPage8317"},
    {8317, 3, 1, 1, L"skin_joySettingBK_png8317", "pictures_joystickSetting8317"},
    {8317, 3, 2, 2, L"skin_joytestBK_8317", "pictures_functionTestSetting8317"},
    {8317, 3, 3, 3, L"skin_aboutUs_png8317", "pictures_aboutpage8317"},
};

// Walks depth-first in pre-order, with each child followed at once by all its descendants, so
// callers see every widget of a page however deeply it is nested.
std::vector<SWindow*> Children(SWindow* wnd) {
    std::vector<SWindow*> out;
    for (SWindow* c = wnd->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        out.push_back(c);
        for (SWindow* d : Children(c))
            out.push_back(d);
    }
    return out;
}

std::wstring NameOf(SWindow* w) {
    // Unnamed windows give an empty string, so the prefix checks below simply fail for them.
    return w->GetName() ? w->GetName() : L"";
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) {
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    return s.rfind(prefix, 0) == 0;
}

// The buttons of one axis share their place: the whole axis or its two halves show.
std::wstring AxisOf(const std::wstring& name) {
    // Any name without the axis prefix gives an empty axis.
    if (!StartsWith(name, L"btn_Aixymap_"))
        return L"";
    // Skips the 12-character prefix and keeps the text up to the next underscore. For example,
    // "btn_Aixymap_X_Left" gives "X", and "btn_Aixymap_Z" gives "Z".
    std::wstring axis = name.substr(12);
    return axis.substr(0, axis.find(L'_'));
}

class PicturesTest : public testing::Test {
protected:
    void SetUp() override {
        ctltest::App();
        m_host = std::make_unique<SHostWnd>(L"LAYOUT:pictureshost");
        ASSERT_NE(m_host->CreateHost(), nullptr);
        m_host->ShowWindow(SW_SHOW);
        m_devices = m_host->GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
        ASSERT_NE(m_devices, nullptr);
    }
    void TearDown() override {
        if (m_host && m_host->IsWindow())
            m_host->DestroyWindow();
    }

    // Gives null when the device tab or its function tab control is missing, and the tests assert
    // on that. Otherwise it gives the function page that was shown.
    SWindow* Show(const Page& page) {
        m_devices->SelectPage(page.devicePage);
        SWindow* device = m_devices->GetPage(page.devicePage);
        STabCtrl* pages =
            device ? device->FindChildByName2<STabCtrl>(L"tabctrl_funPages") : nullptr;
        if (!pages)
            return nullptr;
        pages->SelectPage(page.functionPage);
        // Checks only the caption button that matches the page and clears the other three, the way
        // a click would. Buttons that are absent are skipped.
        for (int i = 0; i < 4; ++i) {
            std::wstring name = L"btn_page" + std::to_wstring(i);
            if (SWindow* b = m_host->GetRoot()->FindChildByName(name.c_str()))
                b->SetCheck(i == page.captionPage);
        }
        return pages->GetPage(page.functionPage);
    }

    DWORD PixelAt(int x, int y) {
        IRenderTarget* rt = m_host->GetRenderTarget();
        // The pixels are read row-major with the render target's width as the stride. Callers take
        // the top byte as alpha.
        return rt->GetPixels()[y * rt->GetSize().cx + x];
    }

    std::unique_ptr<SHostWnd> m_host;
    STabCtrl* m_devices = nullptr;
};

// What the pages show in use: mapping texts, some turbo switches on, sliders and gauges off
// their ends, a few lamps lit.
void FillSampleState(SWindow* page) {
    int n = 0;
    for (SWindow* w : Children(page)) {
        std::wstring name = NameOf(w);
        if (StartsWith(name, L"btn_Keymap_")) {
            // "btn_Keymap_" is 11 characters long, so the rest of the name is the key number. Keys
            // up to 16 show a numbered text, later keys show a POV text, and key 2 shows a short
            // letter.
            int key = std::stoi(name.substr(11));
            std::wstring text = key <= 16 ? std::to_wstring(key) + L"号键" : L"POV-上";
            if (key == 2)
                text = L"A ";
            w->SetWindowText(text.c_str());
        } else if (StartsWith(name, L"btn_fireKey_")) {
            // Turns on every third turbo switch in tree order: the 3rd, the 6th and so on.
            w->SetCheck(++n % 3 == 0);
        } else if (StartsWith(name, L"btn_Aixymap_")) {
            std::wstring axis = AxisOf(name);
            // The half name starts after the axis and its underscore. For "btn_Aixymap_X_Left",
            // the axis is "X" and the half starts at index 14, which gives "Left" and the text
            // "-X".
            std::wstring half =
                name.size() > 12 + axis.size() ? name.substr(13 + axis.size()) : L"";
            std::wstring text = half.empty()
                                    ? axis + L" axes"
                                    : (half == L"Left" || half == L"Up" ? L"-" : L"+") + axis;
            w->SetWindowText(text.c_str());
            // The X halves show split, the other axes whole.
            bool split = axis == L"X";
            // For X, the halves show and the whole button is hidden. For every other axis, only
            // the whole button shows.
            w->SetVisible(half.empty() != split);
        } else if (name == L"btn_mode1") {
            w->SetCheck(TRUE);
        } else if (StartsWith(name, L"slider_") || StartsWith(name, L"Slider") ||
                   name == L"Twist") {
            // Only the two motor sliders are set near their top end. The rest are set to 40,
            // matching the percentage texts set below.
            static_cast<SProgress*>(w)->SetValue(
                name == L"slider_md1" || name == L"slider_md2" ? 95 : 40);
        } else if (StartsWith(name, L"text_")) {
            w->SetWindowText(name.find(L"motor") != std::wstring::npos ? L"95%" : L"40%");
        } else if (StartsWith(name, L"lamp")) {
            SLampCtrl* lamp = static_cast<SLampCtrl*>(w);
            lamp->m_strText = name.substr(4).c_str();
            lamp->SetState(name == L"lamp1" || name == L"lamp5");
        } else if (name == L"AixctrXY") {
            static_cast<SAixsCtrl*>(w)->SetValue(40000, 20000);
        }
    }
}

} // namespace

TEST_F(PicturesTest, EveryPageShowsABackgroundOfThePageSize) {
    for (const Page& page : kPages) {
        // Every page background must exist and be 800 by 450 pixels, the size used for the box
        // bounds in the next test.
        ISkinObj* skin = GETSKIN(page.background, 100);
        ASSERT_NE(skin, nullptr) << page.shot;
        SIZE size = skin->GetSkinSize();
        EXPECT_EQ(800, size.cx) << page.shot;
        EXPECT_EQ(450, size.cy) << page.shot;

        SWindow* shown = Show(page);
        ASSERT_NE(shown, nullptr) << page.shot;
        FillSampleState(shown);
        m_host->UpdateWindow();
        // The screenshot is saved before the alpha check, so a failing page can still be looked
        // at.
        SaveScreenshot(m_host->GetRenderTarget(), page.shot);
        // Below the caption strip, left of every widget: the picture, opaque.
        EXPECT_EQ(0xFFu, PixelAt(6, 400) >> 24) << page.shot;
    }
}

// A key box or switch picture too big for the rows, 28 pixels apart at the closest, would
// cover its neighbour.
TEST_F(PicturesTest, KeyBoxesAndSwitchesKeepApart) {
    for (const Page& page : kPages) {
        // Only key-map pages are checked here: function pages 0 and 1 for model 8368, and only
        // page 0 for the other models.
        if (page.functionPage > (page.model == 8368 ? 1 : 0))
            continue;
        SWindow* shown = Show(page);
        ASSERT_NE(shown, nullptr) << page.shot;
        std::vector<SWindow*> boxes;
        for (SWindow* w : Children(shown)) {
            std::wstring name = NameOf(w);
            // The axis halves are sized by the layout ("80,30"), the rest by their pictures.
            bool half =
                StartsWith(name, L"btn_Aixymap_") && name.find(L'_', 12) != std::wstring::npos;
            if ((StartsWith(name, L"btn_Keymap_") || StartsWith(name, L"btn_fireKey_") ||
                 StartsWith(name, L"btn_Aixymap_") || StartsWith(name, L"btn_mode") ||
                 StartsWith(name, L"btn_keymap")) &&
                !half)
                boxes.push_back(w);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            CRect a = boxes[i]->GetWindowRect();
            EXPECT_FALSE(a.IsRectEmpty()) << NameOf(boxes[i]) << " on " << page.shot;
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 800 && a.bottom <= 450)
                << NameOf(boxes[i]) << " on " << page.shot;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                CRect b = boxes[j]->GetWindowRect(), both;
                // IntersectRect is true when the two rectangles overlap. Each pair is compared
                // once, because j starts after i.
                EXPECT_FALSE(both.IntersectRect(a, b))
                    << NameOf(boxes[i]) << " and " << NameOf(boxes[j]) << " on " << page.shot;
            }
        }
    }
}

TEST_F(PicturesTest, TheNoJoystickPageSharesTheCaptionStrip) {
    // Device tab 4 is the no-joystick page. Its caption strip colour at (700, 20) becomes the
    // reference for a model page.
    m_devices->SelectPage(4);
    m_host->UpdateWindow();
    SaveScreenshot(m_host->GetRenderTarget(), "pictures_noinserted");
    DWORD empty = PixelAt(700, 20);
    Show(kPages[5]);
    m_host->UpdateWindow();
    // Right of the page buttons the strip is the same colour on a model page.
    EXPECT_EQ(empty, PixelAt(700, 20));
    EXPECT_EQ(0xFFu, empty >> 24);
}

// The about pages' link shows its whole address: what it draws ends before its right edge,
// where a cut text would run into it.
TEST_F(PicturesTest, AboutLinkShowsItsWholeAddress) {
    int links = 0;
    for (const Page& page : kPages) {
        // Only about pages are checked, the ones reached with caption button 3.
        if (page.captionPage != 3)
            continue;
        SWindow* shown = Show(page);
        ASSERT_NE(shown, nullptr) << page.shot;
        SWindow* link = shown->FindChildByName(L"mylink");
        if (!link)
            continue;
        ++links;
        m_host->UpdateWindow();
        const CRect rc = link->GetWindowRect();
        std::vector<DWORD> drawn;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                drawn.push_back(PixelAt(x, y));
        link->SetVisible(FALSE);
        m_host->UpdateWindow();
        // Compares the drawing with and without the link, so `last` becomes the rightmost column
        // the link changed. It stays -1 if the link drew nothing.
        int last = -1;
        size_t i = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (drawn[i++] != PixelAt(x, y))
                    last = std::max(last, x);
        link->SetVisible(TRUE);
        EXPECT_GE(last, rc.left) << page.shot << ": the link drew nothing";
        // At least two columns at the right edge must stay untouched. For a link spanning columns
        // 100 to 299, drawing must end by column 297.
        EXPECT_LT(last, rc.right - 2) << page.shot << ": the address is cut at the link's edge";
    }
    // Exactly two of the checked about pages have a widget named "mylink".
    EXPECT_EQ(2, links) << "8342 and 8368 carry the link";
}

// A picture carries no metadata: every decode would read it, under Wine at the cost of a
// search of the registry for a reader.
namespace {

// `pictures` counts the PNG resources found, and `extra` collects the type of every chunk outside
// the five kinds listed below.
struct PictureChunks {
    int pictures = 0;
    std::vector<std::string> extra;
};

BOOL CALLBACK CollectMetadataChunks(HMODULE hMod, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    auto& found = *reinterpret_cast<PictureChunks*>(param);
    HRSRC res = ::FindResourceW(hMod, name, type);
    const auto* data = static_cast<const unsigned char*>(::LockResource(::LoadResource(hMod, res)));
    const DWORD size = ::SizeofResource(hMod, res);
    // Resources that are not PNG are skipped, and returning TRUE keeps the enumeration going.
    if (!data || size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return TRUE;
    ++found.pictures;
    // Each chunk starts with a 4-byte big-endian length and a 4-byte type. The walk stops once
    // fewer than 8 bytes remain for that header.
    for (DWORD pos = 8; pos + 8 <= size;) {
        const DWORD length = (DWORD(data[pos]) << 24) | (DWORD(data[pos + 1]) << 16) |
                             (DWORD(data[pos + 2]) << 8) | data[pos + 3];
        const std::string kind(reinterpret_cast<const char*>(data + pos + 4), 4);
        if (kind != "IHDR" && kind != "PLTE" && kind != "tRNS" && kind != "IDAT" && kind != "IEND")
            found.extra.push_back(kind);
        // The 12 covers the length, type and trailing CRC fields. For example, an IHDR chunk at 8
        // with length 13 puts the next chunk at 33.
        pos += 12 + length;
    }
    return TRUE;
}

} // namespace

TEST(PictureFilesTest, EveryPictureHoldsOnlyWhatDecodingNeeds) {
    PictureChunks found;
    ::EnumResourceNamesW(::GetModuleHandleW(nullptr), L"IMG", &CollectMetadataChunks,
                         reinterpret_cast<LONG_PTR>(&found));
    // A floor on the count keeps the test from passing when the enumeration finds no pictures at
    // all.
    EXPECT_GT(found.pictures, 200);
    EXPECT_TRUE(found.extra.empty())
        << found.extra.size() << " metadata chunks, the first " << found.extra.front();
}
