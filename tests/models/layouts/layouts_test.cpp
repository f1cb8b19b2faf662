// The model pages' layouts as the main window builds them: every page holds exactly the
// widgets the handlers look up, of the classes they cast to, and the pictures show them
// where the pages' backgrounds expect them.
#include "tests/controls/controlsapp.h"

#include "kit/host/shostwnd.h"
#include "kit/widgets/sbutton.h"
#include "kit/widgets/stabctrl.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace SOUI;

namespace {

using Widgets = std::map<std::wstring, std::wstring>; // name -> layout class

// A later add of the same name overwrites the class, so a page lists each name once.
void Add(Widgets& w, const std::wstring& name, const wchar_t* cls) {
    w[name] = cls;
}

// Each key has two imgbtn widgets: AddKeys(w, {3}) adds btn_Keymap_3 and btn_fireKey_3.
void AddKeys(Widgets& w, std::initializer_list<int> keys) {
    for (int k : keys) {
        Add(w, L"btn_Keymap_" + std::to_wstring(k), L"imgbtn");
        Add(w, L"btn_fireKey_" + std::to_wstring(k), L"imgbtn");
    }
}

void AddButtons(Widgets& w, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names)
        Add(w, name, L"imgbtn");
}

// X, Y and RZ each have a whole-axis button and two halves. The X and Y halves are the pairs whose
// positions a test measures.
const std::initializer_list<const wchar_t*> kSplitAxes = {
    L"btn_Aixymap_X",  L"btn_Aixymap_X_Left",  L"btn_Aixymap_X_Right",
    L"btn_Aixymap_Y",  L"btn_Aixymap_Y_Up",    L"btn_Aixymap_Y_Down",
    L"btn_Aixymap_RZ", L"btn_Aixymap_RZ_Left", L"btn_Aixymap_RZ_Right"};
// The bottom row shared by every key-map page. The setting page carries only default and apply.
const std::initializer_list<const wchar_t*> kBottom = {L"btn_loadcfg", L"btn_savecfg",
                                                       L"btn_default", L"btn_Applay"};
const std::initializer_list<const wchar_t*> kModes = {L"btn_mode0", L"btn_mode1", L"btn_mode2"};

// The single-mode key-map page, with the 16 keys 1 to 12 and 17 to 20, the split axes and Z.
Widgets SingleKeymapPage() {
    Widgets w;
    AddKeys(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20});
    AddButtons(w, kSplitAxes);
    AddButtons(w, {L"btn_Aixymap_Z"});
    AddButtons(w, kBottom);
    return w;
}

// The 8368 key map is split over two pages, with a button to go between them. Page A holds keys 1
// to 12 and 23 to 26, the split axes and the slider. Keys 21 and 22 appear on neither page.
Widgets KeymapPageA() {
    Widgets w;
    AddKeys(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 23, 24, 25, 26});
    AddButtons(w, kSplitAxes);
    AddButtons(w, {L"btn_Aixymap_Slider", L"btn_keymapAgotoB"});
    AddButtons(w, kModes);
    AddButtons(w, kBottom);
    return w;
}

// Page B holds keys 13 to 20 with Z, RX and RY, plus the same mode and bottom buttons as page A.
Widgets KeymapPageB() {
    Widgets w;
    AddKeys(w, {13, 14, 15, 16, 17, 18, 19, 20});
    AddButtons(w, {L"btn_Aixymap_Z", L"btn_Aixymap_RX", L"btn_Aixymap_RY", L"btn_keymapBgotoA"});
    AddButtons(w, kModes);
    AddButtons(w, kBottom);
    return w;
}

// Each row pairs a slider with its percent text. Single-mode pages have five rows, and 8368 adds
// four for RX, RY, the slider and the right motor.
Widgets SettingPage(bool threeMode) {
    Widgets w;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> rows = {
        {L"slider_Xaix", L"text_VP_pcent_value_X"},
        {L"slider_Yaix", L"text_VP_pcent_value_Y"},
        {L"slider_RZaix", L"text_VP_pcent_value_RZ"},
        {L"slider_Zaix", L"text_VP_pcent_value_Z"},
        {L"slider_md1", L"text_pcent_value_Lmotor"}};
    if (threeMode)
        rows.insert(rows.end(), {{L"slider_RXaix", L"text_VP_pcent_value_RX"},
                                 {L"slider_RYaix", L"text_VP_pcent_value_RY"},
                                 {L"slider_slider", L"text_VP_pcent_value_thrrot"},
                                 {L"slider_md2", L"text_pcent_value_Rmotor"}});
    for (const auto& row : rows) {
        Add(w, row.first, L"sliderbar");
        Add(w, row.second, L"text");
    }
    AddButtons(w, {L"btn_default", L"btn_Applay"});
    return w;
}

// Single-mode pages have twelve lamps and two vertical gauges. 8368 has sixteen lamps, three mode
// lamps, a second POV and five gauges, three of them of class progress.
Widgets TestPage(bool threeMode) {
    Widgets w;
    Add(w, L"AixctrXY", L"AixsCtrl");
    Add(w, L"PovEx1", L"PovCtrlEx2");
    Add(w, L"imgconnectStatus", L"img");
    for (int n = 1; n <= (threeMode ? 16 : 12); ++n)
        Add(w, L"lamp" + std::to_wstring(n), L"LampCtrl");
    if (threeMode) {
        Add(w, L"PovEx2", L"PovCtrlEx2");
        for (const wchar_t* mode : {L"mode1", L"mode2", L"mode3"})
            Add(w, mode, L"LampCtrl");
        Add(w, L"SliderRZ", L"progressExV");
        Add(w, L"SliderZ", L"progressExV");
        for (const wchar_t* gauge : {L"SliderRx", L"SliderRy", L"SliderSlider"})
            Add(w, gauge, L"progress");
    } else {
        Add(w, L"SliderThrottle", L"progressExV");
        Add(w, L"Twist", L"progressExV");
    }
    return w;
}

// Without the link, the map stays empty, so the about page may hold no named widget at all.
Widgets AboutPage(bool link) {
    Widgets w;
    if (link)
        Add(w, L"mylink", L"link2");
    return w;
}

struct Model {
    int number;
    // Models pairs 8368, 8342, 8329 and 8317 with device pages 0 to 3.
    int devicePage; // in tabctrl_devices
    // The function pages' expected widgets, in the order of tabctrl_funPages.
    std::vector<Widgets> pages;
};

// 8368 has five function pages and the others have four. Only the 8368 and 8342 about pages carry
// the link.
std::vector<Model> Models() {
    return {
        {8368,
         0,
         {KeymapPageA(), KeymapPageB(), SettingPage(true), TestPage(true), AboutPage(true)}},
        {8342, 1, {SingleKeymapPage(), SettingPage(false), TestPage(false), AboutPage(true)}},
        {8329, 2, {SingleKeymapPage(), SettingPage(false), TestPage(false), AboutPage(false)}},
        {8317, 3, {SingleKeymapPage(), SettingPage(false), TestPage(false), AboutPage(false)}},
    };
}

// Walks all descendants depth first. Unnamed widgets are skipped, but their children are still
// visited.
void CollectNamed(SWindow* wnd, Widgets& found) {
    for (SWindow* c = wnd->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        if (c->GetName() && *c->GetName())
            found[c->GetName()] = c->GetObjectClass();
        CollectNamed(c, found);
    }
}

class ModelLayoutsTest : public testing::Test {
protected:
    // Builds the main window from layouthost and shows it, so Show can lay pages out. A failed
    // ASSERT here ends SetUp, and the test body is then skipped.
    void SetUp() override {
        ctltest::App();
        m_host = std::make_unique<SHostWnd>(L"LAYOUT:layouthost");
        ASSERT_NE(m_host->CreateHost(), nullptr);
        m_host->ShowWindow(SW_SHOW);
        m_devices = m_host->GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
        ASSERT_NE(m_devices, nullptr);
    }
    void TearDown() override {
        if (m_host && m_host->IsWindow())
            m_host->DestroyWindow();
    }

    // Returns null when the device page is absent or holds no tabctrl_funPages.
    STabCtrl* FunctionPages(int devicePage) {
        SWindow* device = m_devices->GetPage(devicePage);
        return device ? device->FindChildByName2<STabCtrl>(L"tabctrl_funPages") : nullptr;
    }
    // Shows one function page of one device page and returns it.
    SWindow* Show(int devicePage, int functionPage) {
        // Selects the device page first, because the function tab sits inside it. UpdateWindow
        // comes before the page is returned, so its rectangles are laid out.
        m_devices->SelectPage(devicePage);
        STabCtrl* pages = FunctionPages(devicePage);
        if (!pages)
            return nullptr;
        pages->SelectPage(functionPage);
        m_host->UpdateWindow();
        return pages->GetPage(functionPage);
    }
    // Uses EXPECT rather than ASSERT, so a missing widget fails the test but yields an empty
    // rectangle and the comparisons go on.
    CRect RectOf(SWindow* page, const wchar_t* name) {
        SWindow* w = page->FindChildByName(name);
        EXPECT_NE(w, nullptr);
        return w ? w->GetWindowRect() : CRect();
    }

    std::unique_ptr<SHostWnd> m_host;
    STabCtrl* m_devices = nullptr;
};

} // namespace

// Exact map equality catches missing, extra and wrongly classed widgets.
TEST_F(ModelLayoutsTest, EveryPageHoldsExactlyItsWidgetsOfTheirClasses) {
    for (const Model& model : Models()) {
        STabCtrl* pages = FunctionPages(model.devicePage);
        ASSERT_NE(pages, nullptr) << model.number;
        ASSERT_EQ(static_cast<int>(model.pages.size()), pages->GetPageCount()) << model.number;
        for (size_t i = 0; i < model.pages.size(); ++i) {
            Widgets found;
            CollectNamed(pages->GetPage(static_cast<int>(i)), found);
            EXPECT_EQ(model.pages[i], found) << model.number << " page " << i;
        }
        // Nothing else on the device page carries a name.
        Widgets expected = {{L"tabctrl_funPages", L"tabctrl"}};
        // The device page should hold the union of its pages plus the function tab itself. A name
        // used on two pages collapses into one entry.
        for (const Widgets& page : model.pages)
            expected.insert(page.begin(), page.end());
        Widgets device;
        CollectNamed(m_devices->GetPage(model.devicePage), device);
        EXPECT_EQ(expected, device) << model.number;
    }
}

TEST_F(ModelLayoutsTest, TheIndicatorsCarryTheirExplicitIds) {
    for (const Model& model : Models()) {
        // The test page is function page 3 for 8368, after its two key-map pages, and page 2 for
        // the others.
        SWindow* test = FunctionPages(model.devicePage)->GetPage(model.number == 8368 ? 3 : 2);
        EXPECT_EQ(100, test->FindChildByName(L"AixctrXY")->GetID()) << model.number;
        EXPECT_EQ(101, test->FindChildByName(L"lamp1")->GetID()) << model.number;
    }
}

TEST_F(ModelLayoutsTest, SecondHalvesSitOnePixelRightOfTheirFirstHalves) {
    for (const Model& model : Models()) {
        SWindow* keymap = Show(model.devicePage, 0);
        for (auto pair : {std::make_pair(L"btn_Aixymap_X_Left", L"btn_Aixymap_X_Right"),
                          std::make_pair(L"btn_Aixymap_Y_Up", L"btn_Aixymap_Y_Down")}) {
            CRect first = RectOf(keymap, pair.first);
            CRect second = RectOf(keymap, pair.second);
            // A first half spanning x 594 to 674 puts the second half at 675 to 755, with the same
            // top and a height of 30.
            EXPECT_EQ(CRect(first.right + 1, first.top, first.right + 81, first.top + 30), second)
                << model.number;
            EXPECT_EQ(80, first.Width()) << model.number;
        }
    }
    // Arrangement B moves the X group up beside key 20, arrangement A has key 3 there.
    EXPECT_EQ(CPoint(594, 204), RectOf(Show(2, 0), L"btn_Aixymap_X_Left").TopLeft());
    EXPECT_EQ(CPoint(92, 142), RectOf(Show(2, 0), L"btn_Keymap_3").TopLeft());
    EXPECT_EQ(CPoint(594, 204), RectOf(Show(3, 0), L"btn_Keymap_3").TopLeft());
}

// Each button shows its name, so that a person can match the widgets against the picture; the
// page shows its own background, and every button's name is drawn over it.
TEST_F(ModelLayoutsTest, PagesLookRight) {
    struct Shot {
        int devicePage, functionPage;
        const char* file;
    } shots[] = {{1, 0, "layout_keymapPage8342"},
                 {2, 0, "layout_keymapPage8329"},
                 {0, 0, "layout_keymapPage8368"},
                 {0, 1, "layout_keymapPage8368B"},
                 {1, 1, "layout_joystickSetting8342"},
                 {0, 2, "layout_joystickSetting8368"},
                 {1, 2, "layout_functionTest8342"},
                 {0, 3, "layout_functionTest8368"},
                 {1, 3, "layout_about8342"}};
    for (const Shot& shot : shots) {
        SWindow* page = Show(shot.devicePage, shot.functionPage);
        ASSERT_NE(page, nullptr);
        Widgets named;
        CollectNamed(page, named);
        std::vector<SWindow*> labelled;
        for (const auto& w : named) {
            SWindow* button = page->FindChildByName2<SImageButton>(w.first.c_str());
            if (!button)
                continue;
            // The label is the text after the last underscore: btn_Aixymap_X_Left shows Left, and
            // btn_Keymap_3 shows 3.
            std::wstring label = w.first.substr(w.first.rfind(L'_') + 1);
            button->SetWindowText(label.c_str());
            labelled.push_back(button);
        }
        // Repaints, so the screenshot and the measurements see the labels.
        m_host->UpdateWindow();
        SaveScreenshot(m_host->GetRenderTarget(), shot.file);

        IRenderTarget* shown = m_host->GetRenderTarget();
        SWindow* background = BackgroundOf(page);
        ASSERT_NE(background, nullptr) << shot.file;
        ISkinObj* skin = background->GetBkgndSkin();
        const CRect rc = background->GetWindowRect();
        // Only printed; the limits below decide the result.
        double mostAlike = 0;
        for (SWindow* button : labelled)
            mostAlike = std::max(mostAlike, ShareDrawnAs(shown, button->GetWindowRect(), skin, rc));
        const double share = ShareDrawnAs(shown, rc, skin, rc);
        std::printf("%s: background %.3f, labelled buttons %zu, most alike %.3f\n", shot.file,
                    share, labelled.size(), mostAlike);
        // More than half the background must match its skin. Each labelled button must stay under
        // 0.99, so something distinct is drawn over it.
        EXPECT_GT(share, 0.5) << shot.file;
        for (SWindow* button : labelled)
            EXPECT_LT(ShareDrawnAs(shown, button->GetWindowRect(), skin, rc), 0.99)
                << shot.file << " " << std::wstring(button->GetName());
    }
}
