/*
 * Builds the byte images of controller profiles and joystick settings, and the feature-report
 * streams the program is expected to send for them. It also drives the running program's UI for
 * end-to-end scenarios. Profile builders write little-endian mapping words at fixed offsets and
 * then seal the image with an 8-bit sum. The stream builders read those same words back, in report
 * order. UI helpers run their lookups on the program's UI thread through Person::WithMainDlg or
 * OnUi, then click at screen coordinates. DialogWatch and FirstShowWatch install thread hooks that
 * record into file-scope globals, so only one watch of each kind may be alive at a time.
 */
#include "tests/e2e/programdriver.h"

#include "app/maindlg.h"
#include "buildsettings.h"
#include "controls/skeyboad.h"
#include "controls/smenuex2.h"
#include "controls/smousedialog.h"
#include "device/directinputjoystick.h"
#include "kit/widgets/stabctrl.h"
#include "tests/controls/guidriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <atomic>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

using namespace SOUI;

namespace e2e {

namespace {

// Profile images: header word, check byte, name, identifiers, records, mode index, trailer.
constexpr size_t kCheckByte = 4;
constexpr size_t kName = 8;
constexpr size_t kVendor = 108;
constexpr size_t kProduct = 110;
constexpr size_t kRecords = 112;
constexpr size_t kSingleSize = 388, kSingleDataEnd = 380;
constexpr size_t kThreeSize = 864, kThreeDataEnd = 856;
constexpr size_t kModeRecordSize = 248;

// Sums bytes in [from, to) modulo 256; for example bytes 200 and 100 give 44.
uint8_t Sum8(const Bytes& b, size_t from, size_t to) {
    uint8_t sum = 0;
    for (size_t i = from; i < to; ++i)
        sum = static_cast<uint8_t>(sum + b[i]);
    return sum;
}

// Writes each character as two bytes, low byte first, with no terminator; the zero-filled image
// supplies the end. The 100 bytes between kName and kVendor hold at most 50 characters.
void PutName(Bytes& b, const wchar_t* name) {
    for (size_t i = 0; name[i]; ++i) {
        b[kName + 2 * i] = static_cast<uint8_t>(name[i] & 0xFF);
        b[kName + 2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
}

// Both identifiers are stored little-endian; for example model 8368 (0x20B0) is written as B0 20.
void PutIds(Bytes& b, uint16_t model) {
    const uint16_t vid = static_cast<uint16_t>(ZUV_VENDOR_ID);
    b[kVendor] = static_cast<uint8_t>(vid & 0xFF);
    b[kVendor + 1] = static_cast<uint8_t>(vid >> 8);
    b[kProduct] = static_cast<uint8_t>(model & 0xFF);
    b[kProduct + 1] = static_cast<uint8_t>(model >> 8);
}

constexpr uint8_t kKeyMarker = 0xF1, kAxisMarker = 0xF3;

// Each model has its own subfolder, named by the model number in decimal.
std::wstring ModelFolder(uint16_t model) {
    return testfiles::ZuvDataFolder() + L"\\" + std::to_wstring(model);
}

// Keys sent in a key-map batch: all but 21 and 22.
bool SentKey(int key) {
    return key != 21 && key != 22;
}

// A stored word of zero counts as unset and is reported as key marker, type 1, code 0. Only the
// type byte (bits 8 to 15) and the code byte are sent, never the marker; for example 0xF10005
// gives param 0 and code 5.
Bytes KeymapReport(uint32_t stored, uint8_t mode, int key) {
    if (stored == 0)
        stored = Mapping(kKeyMarker, 1, 0);
    return Report(0xF1, mode, static_cast<uint8_t>(key), static_cast<uint8_t>(stored >> 8),
                  static_cast<uint8_t>(stored));
}

// An unset axis word becomes axis marker, type 0, code 0, so it is sent with param 0 and code 0.
Bytes AxisReport(uint32_t stored, uint8_t mode, uint8_t code) {
    if (stored == 0)
        stored = Mapping(kAxisMarker, 0, 0);
    return Report(0xF3, mode, code, static_cast<uint8_t>(stored >> 8),
                  static_cast<uint8_t>(stored));
}

// Reads the object pointer kept in the window's first extra slot; dynamic_cast yields null when
// that object is not a CMainDlg.
CMainDlg* MainOf(HWND hWnd) {
    if (!::IsWindow(hWnd))
        return nullptr;
    return dynamic_cast<CMainDlg*>(reinterpret_cast<CSimpleWnd*>(::GetWindowLongPtrW(hWnd, 0)));
}

SHostWnd* HostOf(HWND hWnd) {
    if (!::IsWindow(hWnd))
        return nullptr;
    return dynamic_cast<SHostWnd*>(reinterpret_cast<CSimpleWnd*>(::GetWindowLongPtrW(hWnd, 0)));
}

// Depth-first, pre-order search that includes the starting window itself and returns the first
// match.
SWindow* FindIn(SWindow* w, const std::function<bool(SWindow*)>& match) {
    if (match(w))
        return w;
    for (SWindow* c = w->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING))
        if (SWindow* hit = FindIn(c, match))
            return hit;
    return nullptr;
}

// Class names longer than 63 characters are cut off.
std::wstring ClassOf(HWND h) {
    wchar_t cls[64] = {};
    ::GetClassNameW(h, cls, 64);
    return cls;
}

// Uses a 5-second timeout so that a hung window cannot stall the test. Text is capped at 1023
// characters.
std::wstring TextOf(HWND h) {
    wchar_t text[1024] = {};
    ::SendMessageTimeoutW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000,
                          nullptr);
    return text;
}

// Shared by the thread-window and child-window enumerations; it collects every handle and never
// stops early.
BOOL CALLBACK CollectThreadWindow(HWND h, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
    return TRUE;
}

// A visible dialog-class window that owns a control with ID 0xFFFF is taken as a message box.
// AnswerBox reads that control as the box text.
HWND VisibleBox(DWORD thread) {
    std::vector<HWND> windows;
    ::EnumThreadWindows(thread, CollectThreadWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND h : windows)
        if (::IsWindowVisible(h) && ClassOf(h) == L"#32770" && ::GetDlgItem(h, 0xFFFF))
            return h;
    return nullptr;
}

// LoadIconW with a null instance returns the shared system icon handle, so a Static control
// showing that icon reports the identical handle.
bool ShowsIcon(HWND box, LPCWSTR id) {
    const HICON icon = ::LoadIconW(nullptr, id);
    std::vector<HWND> children;
    ::EnumChildWindows(box, CollectThreadWindow, reinterpret_cast<LPARAM>(&children));
    for (HWND h : children)
        if (ClassOf(h) == L"Static" &&
            reinterpret_cast<HICON>(::SendMessageW(h, STM_GETICON, 0, 0)) == icon)
            return true;
    return false;
}

// Hooks of the program's thread; one of each kind at a time.
std::atomic<int> g_dialogsCreated{0};
// CbtProc needs this handle for CallNextHookEx.
HHOOK g_cbtHook = nullptr;

// Counts the dialog-class windows created on the hooked thread. Every hook call is passed on down
// the chain.
LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        const LPCWSTR cls = create->lpcs->lpszClass;
        // The dialog class is the atom 32770.
        if (IS_INTRESOURCE(cls) ? reinterpret_cast<ULONG_PTR>(cls) == 32770
                                : wcscmp(cls, L"#32770") == 0)
            ++g_dialogsCreated;
    }
    return ::CallNextHookEx(g_cbtHook, code, wParam, lParam);
}

// -1 means no show has been seen yet, -2 means the main dialog showed without a device tab
// control, and any other value is the selected device tab.
std::atomic<int> g_pageAtFirstShow{-1};
std::atomic<bool> g_onlyKeymapChecked{false};
HHOOK g_showHook = nullptr;

// Only the first show is recorded, because later calls fail the < 0 test. A WM_SHOWWINDOW with a
// true wParam and a WM_WINDOWPOSCHANGING carrying SWP_SHOWWINDOW both count, whichever arrives
// first.
LRESULT CALLBACK ShowProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_pageAtFirstShow < 0 &&
        ((msg->message == WM_SHOWWINDOW && msg->wParam) ||
         (msg->message == WM_WINDOWPOSCHANGING &&
          (reinterpret_cast<const WINDOWPOS*>(msg->lParam)->flags & SWP_SHOWWINDOW)))) {
        if (CMainDlg* dlg = MainOf(msg->hwnd)) {
            auto* tab = dlg->GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
            g_pageAtFirstShow = tab ? tab->GetCurSel() : -2;
            // Stays true only if all four buttons exist, btn_keymapPage is checked and the other
            // three are unchecked.
            bool only = true;
            for (LPCWSTR name :
                 {L"btn_keymapPage", L"btn_joystickSetting", L"btn_functionTest", L"btn_about"}) {
                SWindow* w = dlg->GetRoot()->FindChildByName(name);
                only = only && w &&
                       (w->IsChecked() != FALSE) == (wcscmp(name, L"btn_keymapPage") == 0);
            }
            g_onlyKeymapChecked = only;
        }
    }
    return ::CallNextHookEx(g_showHook, code, wParam, lParam);
}

} // namespace

// Each scenario starts from an empty data folder and no registry values, and leaves them so.
class EmptyDataFolder : public testing::Environment {
public:
    // As a global environment, Clean runs once before the first test and once after the last.
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
};
testing::Environment* const g_emptyDataFolder =
    testing::AddGlobalTestEnvironment(new EmptyDataFolder);

// The top byte is widened before the shift so that it never shifts into the sign bit of an int.
uint32_t Le32(const Bytes& b, size_t offset) {
    return b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) |
           (static_cast<uint32_t>(b[offset + 3]) << 24);
}

void PutLe32(Bytes& b, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        b[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Packs the marker into bits 16 to 23, the type into bits 8 to 15 and the code into bits 0 to 7;
// for example Mapping(0xF3, 0, 33) is 0xF30021.
uint32_t Mapping(uint8_t marker, uint8_t type, uint8_t code) {
    return code | (type << 8) | (marker << 16);
}

// Keys are 1-based and take 4 bytes each: key 1 is at 112 and key 26 at 212.
size_t SingleKey(int key) {
    return kRecords + 4 * (key - 1);
}
// The fire table follows the 104-byte key table, so key 1's fire word sits at 216.
size_t SingleFire(int key) {
    return kRecords + 104 + 4 * (key - 1);
}
// The 8 reserved words fill 320 to 351; slot 6 sits at 376 and ends at 380, which is
// kSingleDataEnd.
size_t SingleAxis(int slot) {
    return kRecords + 240 + 4 * slot; // after 8 reserved words
}
// Each mode record is 248 bytes; for example mode 2, key 1 is at 112 + 496 = 608.
size_t ModeKey(int mode, int key) {
    return kRecords + kModeRecordSize * mode + 4 * (key - 1);
}
size_t ModeFire(int mode, int key) {
    return ModeKey(mode, key) + 104;
}
// Axes start 208 bytes into a mode record; mode 2, slot 9 is at 852 and ends at 856, which is
// kThreeDataEnd.
size_t ModeAxis(int mode, int slot) {
    return kRecords + kModeRecordSize * mode + 208 + 4 * slot;
}

// For example model 1234 is named "ZUV1234Profile". Every key maps to itself with type 0, and the
// fire bytes stay zero. Sealing comes last, because the check byte covers all the data written
// before it.
Bytes DefaultSingleProfile(uint16_t model) {
    Bytes b(kSingleSize, 0);
    const std::wstring name = L"ZUV" + std::to_wstring(model) + L"Profile";
    PutName(b, name.c_str());
    PutIds(b, model);
    for (int k = 1; k <= 26; ++k)
        PutLe32(b, SingleKey(k), Mapping(kKeyMarker, 0, static_cast<uint8_t>(k)));
    const uint8_t axes[] = {33, 33, 35, 35, 38, 38, 37};
    for (int s = 0; s < 7; ++s)
        PutLe32(b, SingleAxis(s), Mapping(kAxisMarker, 0, axes[s]));
    SealSingleProfile(b);
    return b;
}

// Always uses model 8368 and a fixed name, and writes the same defaults into all three modes.
Bytes DefaultThreeModeProfile() {
    Bytes b(kThreeSize, 0);
    PutName(b, L"ZUV836Profile");
    PutIds(b, 8368);
    const uint8_t axes[] = {33, 33, 35, 35, 38, 38, 40, 41, 37, 42};
    for (int m = 0; m < 3; ++m) {
        for (int k = 1; k <= 26; ++k)
            PutLe32(b, ModeKey(m, k), Mapping(kKeyMarker, 0, static_cast<uint8_t>(k)));
        for (int s = 0; s < 10; ++s)
            PutLe32(b, ModeAxis(m, s), Mapping(kAxisMarker, 0, axes[s]));
    }
    SealThreeModeProfile(b);
    return b;
}

// The check byte at 4 is the sum of bytes 8 up to the data end. Bytes 0 to 7 and everything after
// the data end are excluded. Any edit to a sealed image needs a fresh seal.
void SealSingleProfile(Bytes& image) {
    image[kCheckByte] = Sum8(image, kName, kSingleDataEnd);
}

void SealThreeModeProfile(Bytes& image) {
    image[kCheckByte] = Sum8(image, kName, kThreeDataEnd);
}

// Also requires the exact single-mode size, so a three-mode image never passes.
bool SingleProfileSealed(const Bytes& image) {
    return image.size() == kSingleSize && image[kCheckByte] == Sum8(image, kName, kSingleDataEnd);
}

// A 24-byte image: check byte 0 sums bytes 4 to 23, bytes 1 to 3 stay zero, and the five values
// are stored at offsets 4 to 20. Negative values are stored in two's complement.
Bytes SingleJoySetting(int32_t x, int32_t y, int32_t z, int32_t rz, int32_t amplify) {
    Bytes b(24, 0);
    const int32_t values[] = {x, y, z, rz, amplify};
    for (int i = 0; i < 5; ++i)
        PutLe32(b, 4 + 4 * i, static_cast<uint32_t>(values[i]));
    b[0] = Sum8(b, 4, 24);
    return b;
}

// A 44-byte image: nine values are stored from offset 8, and the check byte at 4 sums bytes 8 to
// 43. Bytes 0 to 3 and 5 to 7 stay zero.
Bytes ThreeModeJoySetting(const int32_t (&values)[9]) {
    Bytes b(44, 0);
    for (int i = 0; i < 9; ++i)
        PutLe32(b, 8 + 4 * i, static_cast<uint32_t>(values[i]));
    b[4] = Sum8(b, 8, 44);
    return b;
}

std::wstring DataFile(uint16_t model, const wchar_t* name) {
    return ModelFolder(model) + L"\\" + name;
}

// Creates the model folder first so that the write has a place to go.
void Store(uint16_t model, const wchar_t* name, const Bytes& bytes) {
    testfiles::MakeFolder(ModelFolder(model));
    testfiles::WriteAll(DataFile(model, name), bytes);
}

Bytes Stored(uint16_t model, const wchar_t* name) {
    return testfiles::ReadAll(DataFile(model, name));
}

void Clean() {
    testfiles::RemoveTree(testfiles::ZuvDataFolder());
    ForgetAmplify();
}

// A missing key is skipped silently; only the two amplify values are removed, and the key itself
// stays.
void ForgetAmplify() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", 0, KEY_SET_VALUE, &key) ==
        ERROR_SUCCESS) {
        ::RegDeleteValueW(key, L"LeftAmplify");
        ::RegDeleteValueW(key, L"RightAmplify");
        ::RegCloseKey(key);
    }
}

// Returns empty when the value is missing, is not binary, or is longer than 16 bytes. Otherwise it
// is trimmed to the size actually read.
Bytes AmplifyValue(const wchar_t* name) {
    Bytes value(16, 0);
    DWORD size = static_cast<DWORD>(value.size()), type = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", name, RRF_RT_REG_BINARY, &type,
                       value.data(), &size) != ERROR_SUCCESS)
        return {};
    value.resize(size);
    return value;
}

// A 64-byte report with fields at bytes 1 to 5; byte 0 and bytes 6 to 63 stay zero.
Bytes Report(uint8_t command, uint8_t mode, uint8_t index, uint8_t param, uint8_t code) {
    Bytes r(64, 0);
    r[1] = command;
    r[2] = mode;
    r[3] = index;
    r[4] = param;
    r[5] = code;
    return r;
}

// Sends 24 key reports (keys 21 and 22 skipped), then 7 axis reports with codes 33 to 39, then 26
// fire reports that do include keys 21 and 22. That makes 57 reports, and only the low byte of
// each fire word is sent.
Stream SingleKeymapStream(const Bytes& profile) {
    Stream s;
    for (int k = 1; k <= 26; ++k)
        if (SentKey(k))
            s.push_back(KeymapReport(Le32(profile, SingleKey(k)), 0, k));
    // Axis codes rise; the throttle is stored last and sent fifth.
    const int slots[] = {0, 1, 2, 3, 6, 4, 5};
    for (int i = 0; i < 7; ++i)
        s.push_back(
            AxisReport(Le32(profile, SingleAxis(slots[i])), 0, static_cast<uint8_t>(33 + i)));
    for (int k = 1; k <= 26; ++k)
        s.push_back(Report(0xF2, 0, static_cast<uint8_t>(k), profile[SingleFire(k)], 0));
    return s;
}

// Sends 72 key reports, then 30 axis reports, then 72 fire reports, each group in mode order. Here
// the fire reports also skip keys 21 and 22, for 174 reports in all. Slot 8 goes fifth with code
// 37.
Stream ThreeModeKeymapStream(const Bytes& profile) {
    Stream s;
    for (uint8_t m = 0; m < 3; ++m)
        for (int k = 1; k <= 26; ++k)
            if (SentKey(k))
                s.push_back(KeymapReport(Le32(profile, ModeKey(m, k)), m, k));
    const int slots[] = {0, 1, 2, 3, 8, 4, 5, 6, 7, 9};
    for (uint8_t m = 0; m < 3; ++m)
        for (int i = 0; i < 10; ++i)
            s.push_back(
                AxisReport(Le32(profile, ModeAxis(m, slots[i])), m, static_cast<uint8_t>(33 + i)));
    for (uint8_t m = 0; m < 3; ++m)
        for (int k = 1; k <= 26; ++k)
            if (SentKey(k))
                s.push_back(Report(0xF2, m, static_cast<uint8_t>(k), profile[ModeFire(m, k)], 0));
    return s;
}

// Sends the low byte of X, Y, Z and RZ with codes 33, 35, 37 and 38. The amplify value at offset
// 20 is not sent.
Stream SingleDeadZoneStream(const Bytes& setting) {
    return {Report(0xF4, 0, 33, setting[4], 0), Report(0xF4, 0, 35, setting[8], 0),
            Report(0xF4, 0, 37, setting[12], 0), Report(0xF4, 0, 38, setting[16], 0)};
}

// Sends 7 reports for each mode, 21 in all. The values stored at offsets 36 and 40 are never sent.
Stream ThreeModeDeadZoneStream(const Bytes& setting) {
    // Axis code and offset of X, Y, Z, RZ, RX, RY, slider.
    const std::pair<uint8_t, size_t> rows[] = {{33, 8},  {35, 12}, {37, 16}, {38, 28},
                                               {40, 20}, {41, 24}, {42, 32}};
    Stream s;
    for (uint8_t m = 0; m < 3; ++m)
        for (const auto& [code, offset] : rows)
            s.push_back(Report(0xF4, m, code, setting[offset], 0));
    return s;
}

// Concatenates the parts in the order given.
Stream Join(std::initializer_list<Stream> parts) {
    Stream all;
    for (const Stream& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

namespace {
// Trims trailing zero bytes but always keeps the first 8. For example, a 64-byte report whose last
// nonzero byte is byte 5 prints 8 bytes followed by "+ zeros (64 bytes)". The 4-byte buffer fits
// "XX " plus its terminator.
std::string Hex(const Bytes& r) {
    std::string s;
    char b[4];
    size_t last = r.size();
    while (last > 8 && r[last - 1] == 0)
        --last;
    for (size_t i = 0; i < last; ++i) {
        std::snprintf(b, sizeof(b), "%02X ", r[i]);
        s += b;
    }
    return s + (last < r.size() ? "+ zeros (" + std::to_string(r.size()) + " bytes)" : "");
}
} // namespace

// On a mismatch, reports both counts and only the first differing index. A report missing on one
// side is printed as empty.
testing::AssertionResult SameStream(const Stream& expected, const Stream& actual) {
    if (expected == actual)
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    failure << expected.size() << " reports expected, " << actual.size() << " sent";
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const Bytes none;
        const Bytes& e = i < expected.size() ? expected[i] : none;
        const Bytes& a = i < actual.size() ? actual[i] : none;
        if (e != a) {
            failure << "; first difference at report " << i << ": expected " << Hex(e) << ", sent "
                    << Hex(a);
            break;
        }
    }
    return failure;
}

// `from` indexes the full list of reports the simulator has recorded, usually a value taken
// earlier from SentCount. An empty path accepts reports sent to any device.
Stream SentSince(size_t from, const std::wstring& path) {
    Stream s;
    const auto reports = Sim().FeatureReports();
    for (size_t i = from; i < reports.size(); ++i)
        if (path.empty() || reports[i].path == path)
            s.push_back(reports[i].bytes);
    return s;
}

size_t SentCount() {
    return Sim().FeatureReports().size();
}

// Follows the device tab, then its function tab, then the named child. Returns null if any step is
// missing.
SWindow* PageWidget(CMainDlg& dlg, int device, int fun, const wchar_t* name) {
    auto* devices = dlg.GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
    SWindow* page = devices ? devices->GetPage(device) : nullptr;
    auto* funPages = page ? page->FindChildByName2<STabCtrl>(L"tabctrl_funPages") : nullptr;
    SWindow* funPage = funPages ? funPages->GetPage(fun) : nullptr;
    return funPage ? funPage->FindChildByName(name) : nullptr;
}

// Layout is refreshed before the rectangle is read, so that it is current. The rectangle is then
// mapped from dialog to screen coordinates. It stays empty when the widget is missing, which
// ClickWidget asserts against.
RECT WidgetScreenRect(Person& p, int device, int fun, const wchar_t* name) {
    RECT rc = {};
    p.WithMainDlg([&](CMainDlg& dlg) {
        dlg.UpdateLayoutNow();
        if (SWindow* w = PageWidget(dlg, device, fun, name)) {
            rc = w->GetWindowRect();
            ::MapWindowPoints(dlg.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        }
    });
    return rc;
}

std::wstring WidgetText(Person& p, int device, int fun, const wchar_t* name) {
    std::wstring text = L"<missing>";
    p.WithMainDlg([&](CMainDlg& dlg) {
        if (SWindow* w = PageWidget(dlg, device, fun, name))
            text = w->GetWindowText().c_str();
    });
    return text;
}

bool WidgetChecked(Person& p, int device, int fun, const wchar_t* name) {
    bool checked = false;
    p.WithMainDlg([&](CMainDlg& dlg) {
        if (SWindow* w = PageWidget(dlg, device, fun, name))
            checked = w->IsChecked() != FALSE;
    });
    return checked;
}

// Returns -1 when either tab control is missing.
int FunctionPage(Person& p, int device) {
    int sel = -1;
    p.WithMainDlg([&](CMainDlg& dlg) {
        auto* devices = dlg.GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
        SWindow* page = devices ? devices->GetPage(device) : nullptr;
        if (auto* fun = page ? page->FindChildByName2<STabCtrl>(L"tabctrl_funPages") : nullptr)
            sel = fun->GetCurSel();
    });
    return sel;
}

// Clicks the centre of the rectangle; for example (10,20)-(30,40) is clicked at (20,30).
void ClickAt(const RECT& rc) {
    ctltest::Click({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// ASSERT_LT returns from this void function, so a missing widget is never clicked.
void ClickWidget(Person& p, int device, int fun, const wchar_t* name) {
    const RECT rc = WidgetScreenRect(p, device, fun, name);
    ASSERT_LT(rc.left, rc.right) << "no widget " << testing::PrintToString(std::wstring(name));
    ClickAt(rc);
}

// The type test runs through OnUi, on the program's UI thread, for each host window the wait
// inspects.
HWND WaitForHostKind(Person& p, HostKind kind, DWORD timeoutMs) {
    return ctltest::WaitForHost(
        p.UiThread(),
        [&](HWND h) {
            return p.OnUi([&] {
                CSimpleWnd* wnd = HostOf(h);
                switch (kind) {
                case HostKind::Menu:
                    return dynamic_cast<SMenuEx2*>(wnd) != nullptr;
                case HostKind::Keyboard:
                    return dynamic_cast<SKeyboad*>(wnd) != nullptr;
                case HostKind::Mouse:
                    return dynamic_cast<SMouseDialog*>(wnd) != nullptr;
                }
                return false;
            });
        },
        timeoutMs);
}

// Returns an empty rectangle when the host is not an SHostWnd or no widget matches.
RECT HostWidgetRect(Person& p, HWND host, const std::function<bool(SWindow*)>& match) {
    return p.OnUi([&] {
        RECT rc = {};
        SHostWnd* wnd = HostOf(host);
        if (!wnd)
            return rc;
        wnd->UpdateLayoutNow();
        if (SWindow* hit = FindIn(wnd->GetRoot(), match)) {
            rc = hit->GetWindowRect();
            ::MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        }
        return rc;
    });
}

// Separators are skipped even when their ID matches.
RECT MenuItemRect(Person& p, HWND menu, int id) {
    return HostWidgetRect(p, menu, [id](SWindow* w) {
        return dynamic_cast<SMenuEx2Item*>(w) && !dynamic_cast<SMenuEx2Sep*>(w) && w->GetID() == id;
    });
}

RECT HostNamedRect(Person& p, HWND host, const wchar_t* name) {
    return HostWidgetRect(p, host, [name](SWindow* w) { return wcscmp(w->GetName(), name) == 0; });
}

bool HostNamedVisible(Person& p, HWND host, const wchar_t* name) {
    return p.OnUi([&] {
        SHostWnd* wnd = HostOf(host);
        SWindow* w = wnd ? wnd->GetRoot()->FindChildByName(name) : nullptr;
        return w && w->IsVisible(TRUE);
    });
}

// Returns found = false if no box shows within the timeout. When the requested button exists it is
// clicked directly; otherwise a WM_COMMAND is posted as if that button had been clicked. The call
// then waits until the box is destroyed or hidden.
Box AnswerBox(Person& p, int buttonId, DWORD timeoutMs) {
    Box box;
    HWND h = nullptr;
    if (!WaitUntil([&] { return (h = VisibleBox(p.UiThread())) != nullptr; }, timeoutMs))
        return box;
    ::Sleep(100);
    box.found = true;
    box.text = TextOf(::GetDlgItem(h, 0xFFFF));
    box.caption = TextOf(h);
    box.errorIcon = ShowsIcon(h, IDI_HAND);
    box.infoIcon = ShowsIcon(h, IDI_ASTERISK);
    HWND button = ::GetDlgItem(h, buttonId);
    if (button)
        ::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_BLOCK, 5000, nullptr);
    else
        ::PostMessageW(h, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
    WaitUntil([&] { return !::IsWindow(h) || !::IsWindowVisible(h); });
    return box;
}

bool BoxShown(Person& p) {
    return VisibleBox(p.UiThread()) != nullptr;
}

// The count restarts at zero. The hook sees only the constructing thread, so only dialogs created
// on that thread are counted.
DialogWatch::DialogWatch() {
    g_dialogsCreated = 0;
    g_cbtHook = ::SetWindowsHookExW(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
    EXPECT_TRUE(g_cbtHook);
}

// Clears the handle after unhooking so that the next watch starts fresh.
DialogWatch::~DialogWatch() {
    ::UnhookWindowsHookEx(g_cbtHook);
    g_cbtHook = nullptr;
}

int DialogWatch::Created() const {
    return g_dialogsCreated;
}

// Resets the recorded page to -1. The hook sees only windows on the constructing thread.
FirstShowWatch::FirstShowWatch() {
    g_pageAtFirstShow = -1;
    g_showHook = ::SetWindowsHookExW(WH_CALLWNDPROC, ShowProc, nullptr, ::GetCurrentThreadId());
    EXPECT_TRUE(g_showHook);
}

FirstShowWatch::~FirstShowWatch() {
    ::UnhookWindowsHookEx(g_showHook);
    g_showHook = nullptr;
}

int FirstShowWatch::PageAtFirstShow() const {
    return g_pageAtFirstShow;
}

// Meaningful only after the first show has been recorded.
bool FirstShowWatch::KeymapButtonOnlyCheckedAtFirstShow() const {
    return g_onlyKeymapChecked;
}

// Reads the connection flag on the UI thread each time it polls.
bool WaitConnected(Person& p, DWORD timeoutMs) {
    return WaitUntil([&] { return p.OnUi([] { return g_joystick.m_bConnected; }); }, timeoutMs);
}

// Detaches the device, waits noticeAfterMs, then waits for the program to notice the loss through
// its own polling, and only then broadcasts the removal. Returns whether the flag dropped before
// the broadcast.
bool PullOutWithLateNotice(Person& p, int id, const std::wstring& path, DWORD noticeAfterMs) {
    Sim().Detach(id);
    ::Sleep(noticeAfterMs);
    const bool pollFailed =
        WaitUntil([&] { return !p.OnUi([] { return g_joystick.m_bConnected; }); });
    Sim().BroadcastInterface(DBT_DEVICEREMOVECOMPLETE, path);
    return pollFailed;
}

} // namespace e2e
