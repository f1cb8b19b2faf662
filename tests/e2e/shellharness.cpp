/*
 * Runs the real program on the test thread while a person callback runs on a helper thread, and
 * lets that person read the program's widgets on the program's own thread. A read goes through an
 * errand: RunOnUi sends a heap pointer to a shared Errand to a message-only window created on the
 * program's thread. That window's procedure runs the work and marks it Done, and a caller whose
 * send timed out marks a still-queued errand Abandoned, so a late delivery does nothing.
 * RunProgram fixes the order: create the errand window, start a stall watchdog and the person, run
 * the program, then pump until the person is done.
 */
#include "tests/e2e/shellharness.h"

#include "app/dzw8368_8356_8317driv.h"
#include "app/maindlg.h"
#include "app/trayicon/sshellnotifyicon.h"
#include "kit/widgets/stabctrl.h"
#include "tests/support/messagepump.h"
#include "tests/support/mouseinput.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

using namespace SOUI;

namespace e2e {

namespace {

// lParam of WM_ERRAND is a heap-allocated shared_ptr<Errand> whose ownership passes to ErrandProc.
constexpr UINT WM_ERRAND = WM_APP + 77;
constexpr UINT WM_POSTED_MARK = WM_APP + 78; // lParam: the event to set
// Both RunOnUi and Command give up after this long.
constexpr DWORD kErrandTimeoutMs = 15000;
const wchar_t kErrandClass[] = L"ZuvE2eErrand";

// What the person did last, told when a scenario stalls.
std::atomic<const char*> g_lastStep{"starting"};

// An errand the person's thread hands to the program's thread. A person that gave up waiting
// leaves it queued there: it is dropped then, since what it refers to is gone.
struct Errand {
    explicit Errand(const std::function<void()>& work) : f(work) {}
    // Queued to Running to Done happens on the program's thread; Queued to Abandoned happens only
    // when a caller timed out first.
    enum class State { Queued, Running, Done, Abandoned };
    // A reference to the caller's function, valid only while RunOnUi waits, which is why an
    // abandoned errand must never run.
    const std::function<void()>& f;
    std::mutex lock;
    std::condition_variable changed;
    State state = State::Queued;
};

// Leaving Queued under the lock settles the race with an abandoning caller: whichever side changes
// the state first wins.
void RunErrand(Errand& errand) {
    {
        std::lock_guard<std::mutex> hold(errand.lock);
        if (errand.state != Errand::State::Queued)
            return;
        errand.state = Errand::State::Running;
    }
    // f runs without the lock, so a caller that times out meanwhile can still see Running and
    // wait.
    errand.f();
    std::lock_guard<std::mutex> hold(errand.lock);
    errand.state = Errand::State::Done;
    // Wakes a caller that timed out while f was running.
    errand.changed.notify_all();
}

LRESULT CALLBACK ErrandProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_ERRAND) {
        // Deletes the heap copy of the shared_ptr however RunErrand returns; the Errand itself
        // lives while the caller still holds its own copy.
        std::unique_ptr<std::shared_ptr<Errand>> errand(
            reinterpret_cast<std::shared_ptr<Errand>*>(lParam));
        RunErrand(**errand);
        return 1;
    }
    // Posted messages to this window come out in posting order, so setting the event here means
    // every earlier post has been handled.
    if (uMsg == WM_POSTED_MARK) {
        ::SetEvent(reinterpret_cast<HANDLE>(lParam));
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// A message-only window of the test on the program's thread: no top-level walk sees it.
HWND MakeErrandWindow() {
    // Registers the class once per process; later calls only create a window.
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ErrandProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kErrandClass;
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    // HWND_MESSAGE makes a message-only window bound to the calling thread, so this must be called
    // on the thread that runs the program.
    return ::CreateWindowExW(0, kErrandClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// The kit keeps a native window's object in the window's first extra slot.
CMainDlg* MainDlgOf(HWND hWnd) {
    if (!::IsWindow(hWnd))
        return nullptr;
    auto* wnd = reinterpret_cast<CSimpleWnd*>(::GetWindowLongPtrW(hWnd, 0));
    // Yields null when the slot holds another kind of window object.
    return dynamic_cast<CMainDlg*>(wnd);
}

HWND FindInstanceWindow() {
    // Walks top-level windows in z-order and keeps the first one of this process that carries the
    // instance property.
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid == ::GetCurrentProcessId() && ::GetPropW(h, kInstanceName))
            return h;
    }
    return nullptr;
}

// Each event with time for the window under the mouse to see it.
void SendMouse(DWORD flags, POINT pt) {
    zuvtest::SendMouse(flags, pt, 60);
}

} // namespace

zuvtest::SimJoystick& Sim() {
    // Never deleted, so no destructor at exit touches the simulator.
    static auto* sim = new zuvtest::SimJoystick();
    return *sim;
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // Keeps the trailing backslash, e.g. "C:\bin\run.exe" gives "C:\bin\"; with no backslash
    // npos+1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

ProgramFile::ProgramFile(const std::wstring& relPath, const std::string& bytes)
    : m_path(ProgramFolder() + relPath) {
    // Creates only the immediate parent folder, e.g. "cfg\a.xml" creates "cfg"; a deeper missing
    // folder makes the write fail.
    const size_t slash = relPath.find_last_of(L'\\');
    if (slash != std::wstring::npos)
        ::CreateDirectoryW((ProgramFolder() + relPath.substr(0, slash)).c_str(), nullptr);
    HANDLE h = ::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok =
        h != INVALID_HANDLE_VALUE &&
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    if (!ok)
        ADD_FAILURE() << "cannot write the program file";
}

ProgramFile::~ProgramFile() {
    ::DeleteFileW(m_path.c_str());
    const size_t slash = m_path.find_last_of(L'\\');
    const std::wstring folder = m_path.substr(0, slash);
    // "C:\bin\cfg\a.xml" gives "C:\bin\cfg", which differs from "C:\bin\" and is removed;
    // "C:\bin\a.xml" gives "C:\bin", which matches and is kept.
    if (folder + L"\\" != ProgramFolder())
        ::RemoveDirectoryW(folder.c_str()); // only once empty
}

std::string Utf8(const std::wstring& text) {
    // The first call with no buffer returns the byte count; the second fills a string of exactly
    // that size.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                          nullptr, nullptr);
    return out;
}

void Person::RunOnUi(const std::function<void()>& f) {
    auto errand = std::make_shared<Errand>(f);
    // The program's thread owns the copy once the message reaches it.
    auto* shared = new std::shared_ptr<Errand>(errand);
    DWORD_PTR result = 0;
    // A nonzero return means ErrandProc returned in time, so f has finished.
    if (::SendMessageTimeoutW(m_errand, WM_ERRAND, 0, reinterpret_cast<LPARAM>(shared), SMTO_NORMAL,
                              kErrandTimeoutMs, &result))
        return;
    ADD_FAILURE() << "the program's thread did not take the errand";
    // On timeout: a still-queued errand is marked so a late delivery skips it; one already Running
    // or Done is waited for, and the wait ends at once when it is Done.
    std::unique_lock<std::mutex> hold(errand->lock);
    if (errand->state == Errand::State::Queued)
        errand->state = Errand::State::Abandoned;
    else // begun: it works on what this caller holds, so it must end first
        errand->changed.wait(hold, [&] { return errand->state == Errand::State::Done; });
}

bool Person::WaitPostedHandled(DWORD timeoutMs) {
    const HANDLE handled = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!handled ||
        !::PostMessageW(m_errand, WM_POSTED_MARK, 0, reinterpret_cast<LPARAM>(handled))) {
        if (handled)
            ::CloseHandle(handled);
        return false;
    }
    // On timeout the event is left open, so the queued mark can still set it.
    if (::WaitForSingleObject(handled, timeoutMs) != WAIT_OBJECT_0)
        return false; // the mark is still queued: its event must stay valid
    ::CloseHandle(handled);
    return true;
}

void Person::WithMainDlg(const std::function<void(CMainDlg&)>& f) {
    const HWND hMain = m_hMain;
    // Capturing by reference holds because RunOnUi returns only once the work is finished or will
    // never run.
    RunOnUi([&] {
        if (CMainDlg* dlg = MainDlgOf(hMain))
            f(*dlg);
    });
}

HWND Person::WaitForMain(bool bVisible, DWORD timeoutMs) {
    g_lastStep = "waiting for the main window";
    // Each poll looks up the window on the program's thread; m_hMain is never cleared, so once
    // set, later calls succeed on their first poll.
    WaitUntil(
        [&] {
            HWND h = OnUi([] { return FindInstanceWindow(); });
            if (h && (!bVisible || ::IsWindowVisible(h)))
                m_hMain = h;
            return m_hMain != nullptr;
        },
        timeoutMs);
    if (bVisible && m_hMain)
        ::Sleep(300); // its first picture
    return m_hMain;
}

bool Person::IsChecked(LPCWSTR name) {
    bool checked = false;
    WithMainDlg([&](CMainDlg& dlg) {
        if (SWindow* w = dlg.GetRoot()->FindChildByName(name))
            checked = w->IsChecked() != FALSE;
    });
    return checked;
}

bool Person::IsVisible(LPCWSTR name) {
    bool visible = false;
    WithMainDlg([&](CMainDlg& dlg) {
        if (SWindow* w = dlg.GetRoot()->FindChildByName(name))
            visible = w->IsVisible(TRUE) != FALSE;
    });
    return visible;
}

RECT Person::ScreenRect(LPCWSTR name) {
    RECT rc = {};
    WithMainDlg([&](CMainDlg& dlg) {
        if (SWindow* w = dlg.GetRoot()->FindChildByName(name)) {
            // Lays out first so pending changes are reflected; the rectangle is in host client
            // coordinates, and MapWindowPoints converts both corners to screen coordinates.
            dlg.UpdateLayoutNow();
            rc = w->GetWindowRect();
            ::MapWindowPoints(dlg.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        }
    });
    return rc;
}

int Person::DevicePage() {
    // Stays -1 when no tab control by that name exists.
    int page = -1;
    WithMainDlg([&](CMainDlg& dlg) {
        if (auto* tab = dlg.GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices"))
            page = tab->GetCurSel();
    });
    return page;
}

std::wstring Person::Title() {
    wchar_t text[256] = {};
    ::GetWindowTextW(m_hMain, text, 256);
    return text;
}

void Person::Click(LPCWSTR name) {
    g_lastStep = "clicking a widget";
    const RECT rc = ScreenRect(name);
    // An empty rectangle (0,0,0,0 for a missing widget) ends Click here without pressing anything.
    ASSERT_LT(rc.left, rc.right) << "no widget to click";
    // The centre, e.g. rectangle 10,20,110,60 gives 60,40.
    const POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    // A plain move first lets the widget see the hover before the press.
    SendMouse(0, pt);
    SendMouse(MOUSEEVENTF_LEFTDOWN, pt);
    SendMouse(MOUSEEVENTF_LEFTUP, pt);
}

void Person::Drag(POINT from, POINT to) {
    g_lastStep = "dragging";
    SendMouse(0, from);
    SendMouse(MOUSEEVENTF_LEFTDOWN, from);
    // Five steps, the last landing on to; from 0,0 to 100,50 goes 20,10, then 40,20, up to 100,50,
    // truncated by integer division.
    for (int i = 1; i <= 5; ++i)
        SendMouse(0, {from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5});
    SendMouse(MOUSEEVENTF_LEFTUP, to);
}

void Person::Key(WORD vk, bool bAlt) {
    g_lastStep = "pressing a key";
    // At most four events: Alt down, key down, key up, Alt up.
    INPUT in[4] = {};
    int n = 0;
    auto key = [&](WORD k, DWORD flags) {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = k;
        in[n].ki.dwFlags = flags;
        ++n;
    };
    if (bAlt)
        key(VK_MENU, 0);
    key(vk, 0);
    key(vk, KEYEVENTF_KEYUP);
    if (bAlt)
        key(VK_MENU, KEYEVENTF_KEYUP);
    ::SendInput(n, in, sizeof(INPUT));
    ::Sleep(150);
}

// Blocks until the main window has handled the command or the errand timeout passes; the result is
// ignored.
void Person::Command(int id, int code) {
    g_lastStep = "sending a command";
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(m_hMain, WM_COMMAND, MAKEWPARAM(id, code), 0, SMTO_NORMAL,
                          kErrandTimeoutMs, &result);
}

HWND Person::TrayWindow() {
    // Matches by window title across all top-level windows and keeps the first owned by this
    // process.
    for (HWND h = ::FindWindowExW(nullptr, nullptr, nullptr, L"shell_nofity_msg_windows"); h;
         h = ::FindWindowExW(nullptr, h, nullptr, L"shell_nofity_msg_windows")) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid == ::GetCurrentProcessId())
            return h;
    }
    return nullptr;
}

// The shell would post it; a sent one returns once the program has acted.
void Person::TrayNotify(UINT mouseMessage) {
    // Uses icon id 100, the same id TrayIconPresent asks about.
    g_lastStep = "notifying the tray window";
    ::PostMessageW(TrayWindow(), WM_TRAY_NOTIFY, 100, mouseMessage);
    ::Sleep(200);
}

bool Person::TrayIconPresent(HWND trayWindow) {
    NOTIFYICONDATAW nid = {};
    nid.cbSize = NOTIFYICONDATAW_V3_SIZE;
    nid.hWnd = trayWindow;
    nid.uID = 100;
    // NIM_MODIFY with no flags changes nothing and succeeds only while an icon with this window
    // and id exists.
    return ::Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    // done is checked before the clock, so a true condition returns at once even with a zero
    // timeout.
    while (!done()) {
        if (::GetTickCount64() >= end)
            return false;
        ::Sleep(20);
    }
    return true;
}

RunResult RunProgram(LPCWSTR cmdLine, const std::function<void(Person&)>& person,
                     DWORD stallReportMs) {
    // Called first so the simulator exists before the program starts.
    Sim();
    RunResult result;
    // Created here because this thread then runs the program, so errands are served inside all its
    // message loops, nested ones included.
    HWND errand = MakeErrandWindow();
    Person who(::GetCurrentThreadId(), errand);
    std::atomic<bool> personDone{false};
    std::atomic<bool> programDone{false};
    HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Reports once if the run has not finished within stallReportMs; setting finished ends it
    // early.
    std::thread watchdog([&] {
        if (::WaitForSingleObject(finished, stallReportMs) == WAIT_OBJECT_0)
            return;
        const HWND main = who.Main();
        std::fprintf(stderr,
                     "scenario stalled: person %s, program %s, main window %s, last step: %s\n",
                     personDone ? "done" : "busy", programDone ? "ended" : "running",
                     !main                     ? "never found"
                     : !::IsWindow(main)       ? "gone"
                     : ::IsWindowVisible(main) ? "shown"
                                               : "hidden",
                     g_lastStep.load());
        std::fflush(stderr);
    });
    std::thread helper([&] {
        g_lastStep = "starting";
        person(who);
        g_lastStep = "waiting for the program to end";
        // An exit the person asked for ends the loop a moment later.
        const bool ended = WaitUntil([&] { return programDone.load(); }, 5000);
        personDone = true;
        // The program's thread may be waiting for a message in its pump below.
        ::PostMessageW(errand, WM_NULL, 0, 0);
        // Left running: end it the way the tray menu would.
        if (!ended && who.Main() && ::IsWindow(who.Main())) {
            result.endedByHarness = true;
            // Blocks until the program handles the exit or the errand timeout passes.
            who.Command(ID_CMD_EXIT);
        }
    });
    result.exitCode = RunZuvJoystick(::GetModuleHandleW(nullptr), cmdLine, SW_SHOWNORMAL);
    programDone = true;
    // The person may still read what is left; serve its errands until it is done.
    zuvtest::PumpUntil([&] { return personDone.load(); }, 60000);
    helper.join();
    ::SetEvent(finished);
    watchdog.join();
    ::CloseHandle(finished);
    ::DestroyWindow(errand);
    return result;
}

int RunProduct(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs) {
    return ProductRun(exe, args).Wait(timeoutMs);
}

ProductRun::ProductRun(const std::wstring& exe, const std::wstring& args) {
    g_lastStep = "running the product";
    // The path is quoted so one with spaces stays a single first argument.
    std::wstring cmd = L"\"" + exe + L"\"";
    if (!args.empty())
        cmd += L" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // On failure the handle stays empty and m_pid stays 0, which Wait reports as -2.
    if (!::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &si, &pi))
        return;
    ::CloseHandle(pi.hThread);
    m_hProcess.Reset(pi.hProcess);
    m_pid = pi.dwProcessId;
}

HWND ProductRun::WaitForBox(DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            // Standard message boxes use the dialog class "#32770"; polling stops once a visible
            // one of this process is found, the process has ended, or it never started.
            for (HWND h = ::FindWindowW(L"#32770", nullptr); h && !found;
                 h = ::FindWindowExW(nullptr, h, L"#32770", nullptr)) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(h, &pid);
                if (pid == m_pid && ::IsWindowVisible(h))
                    found = h;
            }
            return found || !m_hProcess || ::WaitForSingleObject(m_hProcess, 0) == WAIT_OBJECT_0;
        },
        timeoutMs);
    return found;
}

int ProductRun::Wait(DWORD timeoutMs) {
    if (!m_hProcess)
        return -2;
    // Stays -1 when the wait times out.
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(m_hProcess, timeoutMs) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(m_hProcess, &code);
    return static_cast<int>(code);
}

std::wstring MessageBoxText(HWND box) {
    wchar_t text[512] = L"";
    ::GetDlgItemTextW(box, 0xFFFF, text, 512); // the box's static text
    return text;
}

} // namespace e2e
