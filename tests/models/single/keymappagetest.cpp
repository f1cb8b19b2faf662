/*
 * Drives model 8317's key-map page inside a real host window so tests can click it like a person.
 * SetUp builds a KeymapHost, selects the 8317 device tab, waits until the host is the foreground
 * window, then makes a TestOwner the page's owner and initialises the page on function page 0. The
 * owner counts each handler call and opens the real popups. A person works those popups on a
 * helper thread while the test thread dispatches messages (WhilePersonActs, RunPopup). Popup steps
 * find each menu or dialog by its client size and click at fixed client coordinates.
 * SaveScreenRect writes a bitmap of the screen when a popup goes missing or stays open.
 */
#include "tests/models/single/keymappagetest.h"

#include "kit/widgets/stabctrl.h"
#include "models/single/devicehandler.h"
#include "tests/controls/controlsapp.h"
#include "tests/controls/guidriver.h"
#include "tests/support/messagepump.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace SOUI;
using namespace ctltest;

namespace keymaptest {

namespace {

// The dialogs' client sizes, and where their buttons are (client coordinates).
const SIZE kKeyboardSize = {776, 344};
// Size is the only thing WaitDialog uses to tell the two dialogs apart. Each point is an offset
// plus a half size; for example, key "1" is clicked at (73, 116).
const SIZE kMouseSize = {319, 344};
const POINT kKeyboardKey1 = {57 + 16, 100 + 16};
const POINT kKeyboardClose = {722 + 14, 16 + 14};
const POINT kMouseXLeft = {41 + 29, 143 + 29};
const POINT kMouseMiddle = {131 + 29, 81 + 29};
const POINT kMouseClose = {267 + 14, 16 + 14};

const int kDeviceTab8317 = 3;
const int kDeviceTab8342 = 1;

// Click takes screen coordinates, so the client point is converted through hWnd first.
void ClickIn(HWND hWnd, POINT pt) {
    Click(ClientToScreenPoint(hWnd, pt.x, pt.y));
}

// The failure is non-fatal and null comes back, so each caller skips its click and the person
// keeps going.
HWND WaitDialog(DWORD thread, SIZE size) {
    HWND h = WaitForHostOfSize(thread, size.cx, size.cy);
    EXPECT_NE(h, nullptr) << "the dialog never showed";
    return h;
}

// Returns null if the device tab control, the page or its function-page tab is missing, rather
// than dereferencing null.
STabCtrl* FunctionPages(SHostWnd& host, int deviceTab) {
    auto* devices = host.GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
    SWindow* page = devices ? devices->GetPage(deviceTab) : nullptr;
    return page ? page->FindChildByName2<STabCtrl>(L"tabctrl_funPages") : nullptr;
}

// Writes the low byte first; for example, value 54 with 4 bytes appends 36 00 00 00 (hex).
void PutLE(std::vector<unsigned char>& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

// The counter is raised before onCall runs, so a hook already sees its own call counted.
void TestOwner::Count(int& counter) {
    ++counter;
    if (onCall)
        onCall();
}

// onCall is dropped too, so a hook set for one step cannot fire in a later one.
void TestOwner::Clear() {
    loads = saves = applies = restores = others = keyPopups = axisPopups = 0;
    lastButtonsOnly = false;
    onCall = nullptr;
}

// pValue and defaultValue go unchanged to model 8317's key popup, owned by hOwner.
void TestOwner::PopupKeyMenu(int x, int y, int* pValue, int defaultValue) {
    ++keyPopups;
    RunKeyMappingPopup(ZUV8317::CDeviceHandler8317::PopupModel(), hOwner, x, y, pValue,
                       defaultValue);
}

void TestOwner::PopupAxisMenu(int x, int y, int* pValue, int defaultValue, bool bMouseButtonsOnly) {
    ++axisPopups;
    // Stored before the popup runs, so a test can read it even while the popup is open.
    lastButtonsOnly = bMouseButtonsOnly;
    RunAxisMappingPopup(ZUV8317::CDeviceHandler8317::PopupModel(), hOwner, x, y, pValue,
                        defaultValue, bMouseButtonsOnly);
}

Popup& Popup::Entry(int index) {
    // The x coordinate is the menu's middle and the y coordinate is 1 plus index pitches plus 13;
    // for example, entry 1 of kKeyPopup is clicked at (50, 41).
    Click(ClientToScreenPoint(menu, shape.width / 2, 1 + index * shape.pitch + 13));
    return *this;
}

HWND Popup::WaitSubMenu() const {
    const HWND top = menu;
    return WaitForHost(thread, [top](HWND h) {
        RECT rc;
        ::GetClientRect(h, &rc);
        // The sub-menu is the thread's other host whose client width is 101, as wide as both popup
        // shapes. The top menu is excluded because it has the same width.
        return h != top && rc.right == 101;
    });
}

Popup& Popup::SubEntry(int index) {
    // The mouse only hovers entry 2, which is what makes the sub-menu open. A click is made only
    // once the sub-menu's window is found.
    MoveMouse(ClientToScreenPoint(menu, shape.width / 2, 1 + 2 * shape.pitch + 13));
    HWND sub = WaitSubMenu();
    EXPECT_NE(sub, nullptr) << "the sub-menu never opened";
    if (sub)
        Click(ClientToScreenPoint(sub, shape.width / 2, 1 + index * shape.subPitch + 13));
    return *this;
}

Popup& Popup::KeyboardKey1() {
    if (HWND h = WaitDialog(thread, kKeyboardSize))
        ClickIn(h, kKeyboardKey1);
    return *this;
}

Popup& Popup::CloseKeyboard() {
    if (HWND h = WaitDialog(thread, kKeyboardSize))
        ClickIn(h, kKeyboardClose);
    return *this;
}

Popup& Popup::MouseXLeft() {
    if (HWND h = WaitDialog(thread, kMouseSize))
        ClickIn(h, kMouseXLeft);
    return *this;
}

Popup& Popup::MouseMiddle() {
    if (HWND h = WaitDialog(thread, kMouseSize))
        ClickIn(h, kMouseMiddle);
    return *this;
}

Popup& Popup::CloseMouse() {
    if (HWND h = WaitDialog(thread, kMouseSize))
        ClickIn(h, kMouseClose);
    return *this;
}

KeymapHost::KeymapHost(CKeymapPageCore& page) : SHostWnd(L"LAYOUT:pagehost"), m_page(page) {}

// The page gets each event first, and the host's own handling runs only for events the page
// declines.
BOOL KeymapHost::HandleEvent(EventArgs* pEvt) {
    return m_page.HandleEvent(pEvt) ? TRUE : SHostWnd::HandleEvent(pEvt);
}

void KeymapPageTest::SetUp() {
    App();
    // The static initialiser runs once per process, because the names live in the global
    // g_mappingNames.
    static bool namesFilled = [] {
        ZUV8317::g_mappingNames.FillMouseNames();
        ZUV8317::g_mappingNames.FillJoyNames();
        return true;
    }();
    (void)namesFilled;
    // The profile is global, so it is reset for each test so that no earlier test's mappings show.
    ZUV8317::g_profile.ResetDefaults();

    m_host = std::make_unique<KeymapHost>(m_page);
    ASSERT_NE(nullptr, m_host->CreateHost(nullptr, 0, 0, 800, 450));
    m_host->GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices")->SelectPage(kDeviceTab8317);
    m_host->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_host->m_hWnd);
    // Real clicks need the host in front. SetUp stops if the host is not the foreground window
    // within 3000 ms.
    ASSERT_TRUE(
        zuvtest::PumpUntil([&] { return ::GetForegroundWindow() == m_host->m_hWnd; }, 3000));
    // The owner must be in place before Init runs, because the page reaches it through m_pOwner.
    m_owner.hOwner = m_host->m_hWnd;
    m_page.m_pOwner = &m_owner;
    m_page.Init(FunctionPage(0));
    m_host->UpdateWindow();
}

void KeymapPageTest::TearDown() {
    if (m_host && m_host->IsWindow())
        m_host->DestroyWindow();
    m_host.reset();
}

SWindow* KeymapPageTest::FunctionPage(int index) const {
    STabCtrl* pages = FunctionPages(*m_host, kDeviceTab8317);
    return pages ? pages->GetPage(index) : nullptr;
}

SWindow* KeymapPageTest::OtherModelKeymapPage() const {
    STabCtrl* pages = FunctionPages(*m_host, kDeviceTab8342);
    return pages ? pages->GetPage(0) : nullptr;
}

// Every lookup goes to function page 0, the key-map page. A missing widget fails the test
// non-fatally and yields null.
SWindow* KeymapPageTest::Widget(const wchar_t* name) const {
    SWindow* page = m_host ? FunctionPage(0) : nullptr;
    SWindow* w = page ? page->FindChildByName(name) : nullptr;
    EXPECT_NE(w, nullptr) << "no widget " << testing::PrintToString(std::wstring(name));
    return w;
}

SStringW KeymapPageTest::WidgetText(const wchar_t* name) const {
    SWindow* w = Widget(name);
    return w ? w->GetWindowText(TRUE) : SStringW();
}

bool KeymapPageTest::IsShown(const wchar_t* name) const {
    SWindow* w = Widget(name);
    return w && w->IsVisible(TRUE);
}

bool KeymapPageTest::IsChecked(const wchar_t* name) const {
    SWindow* w = Widget(name);
    return w && w->IsChecked();
}

POINT KeymapPageTest::WidgetCentre(const wchar_t* name) const {
    SWindow* w = Widget(name);
    const CRect rc = w ? w->GetWindowRect() : CRect();
    // A missing widget gives an empty rectangle, so the point is the host's client origin.
    return ClientToScreenPoint(m_host->m_hWnd, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

void KeymapPageTest::ClickWidget(const wchar_t* name) {
    const POINT pt = WidgetCentre(name);
    // The click comes from a helper thread while this thread dispatches it; the 150 ms pump lets
    // messages sent by the page's handling run.
    WhilePersonActs([&] { Click(pt); });
    zuvtest::PumpFor(150);
}

void KeymapPageTest::RunPopup(const wchar_t* name, const PopupShape& shape, const Person& person) {
    const POINT pt = WidgetCentre(name);
    // Thread and host are read here on the test thread, because inside the lambda the code runs on
    // the helper thread.
    const DWORD thread = ::GetCurrentThreadId();
    const HWND host = m_host->m_hWnd;
    WhilePersonActs([&] {
        Click(pt);
        Popup popup{WaitForHostOfSize(thread, shape.width, shape.height), thread, shape};
        EXPECT_NE(popup.menu, nullptr) << "the popup never showed";
        if (!popup.menu)
            SaveScreenRect({0, 0, 1280, 1024}, "keymap_popup_missing");
        if (popup.menu)
            person(popup);
        // Every menu and dialog gone: only the host is left.
        const ULONGLONG end = ::GetTickCount64() + 5000;
        bool gone = false;
        while (!gone && ::GetTickCount64() < end) {
            std::vector<HWND> hosts = VisibleHosts(thread);
            gone = hosts.size() == 1 && hosts[0] == host;
            if (!gone)
                ::Sleep(20);
        }
        if (!gone)
            SaveScreenRect({0, 0, 1280, 1024}, "keymap_popup_stuck");
        EXPECT_TRUE(gone) << "a popup or dialog stayed open";
    });
    zuvtest::PumpFor(50);
}

void KeymapPageTest::RunPopupByCommand(const wchar_t* name, const PopupShape& shape,
                                       const Person& person) {
    SWindow* sender = Widget(name);
    ASSERT_NE(sender, nullptr);
    // The command reaches the page directly, with no click, as in WhilePersonActs. One side runs
    // the page's handling while the other finds the popup by size and works it.
    EventCmd evt(sender);
    const DWORD thread = ::GetCurrentThreadId();
    WhileRunning(
        [&] { EXPECT_TRUE(m_page.HandleEvent(&evt)); },
        [&] {
            Popup popup{WaitForHostOfSize(thread, shape.width, shape.height), thread, shape};
            EXPECT_NE(popup.menu, nullptr) << "the popup never showed";
            if (popup.menu)
                person(popup);
        });
    zuvtest::PumpFor(50);
}

void WhilePersonActs(const std::function<void()>& person) {
    const DWORD thread = ::GetCurrentThreadId();
    // The flag is atomic because the helper thread sets it while the pump reads it.
    std::atomic<bool> done{false};
    // The pump gives up after 60000 ms, so a person who hangs cannot block the test forever.
    WhileRunning([&] { zuvtest::PumpUntil([&] { return done.load(); }, 60000); },
                 [&] {
                     person();
                     done = true;
                     // The pump may be waiting for a message.
                     ::PostThreadMessageW(thread, WM_NULL, 0, 0);
                 });
}

void SaveScreenRect(const RECT& rc, const char* name) {
    const char* dir = std::getenv("KIT_SCREENSHOT_DIR");
    // Without KIT_SCREENSHOT_DIR nothing is captured or written.
    if (!dir)
        return;
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = cy; // bottom-up, as the file stores it
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // The screen is copied into a 32-bit DIB section, so the pixels can be read from bits.
    HBITMAP bmp = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, cx, cy, screen, rc.left, rc.top, SRCCOPY);
    ::GdiFlush();
    // For example, the 1280 by 1024 captures used above give 5,242,880 pixel bytes and a file size
    // of 5,242,934.
    const unsigned imageBytes = static_cast<unsigned>(cx * cy * 4);
    std::vector<unsigned char> out = {'B', 'M'};
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, and the pixels start
    // right after them.
    PutLE(out, 54 + imageBytes, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<unsigned>(cx), 4);
    PutLE(out, static_cast<unsigned>(cy), 4);
    PutLE(out, 1, 2);
    PutLE(out, 32, 2);
    // These are the six remaining info-header fields; only the second one, the image size, is
    // non-zero.
    for (int i = 0; i < 6; ++i)
        PutLE(out, i == 1 ? imageBytes : 0, 4);
    const auto* p = static_cast<const unsigned char*>(bits);
    // The pixels are copied out before the bitmap that owns them is deleted.
    out.insert(out.end(), p, p + imageBytes);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    const std::string path = std::string(dir) + "\\" + name + ".bmp";
    // If the file cannot be opened, the capture is dropped silently.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
}

} // namespace keymaptest
