// The whole program inside a test process: the test thread binds the simulated joystick,
// writes the files and runs the real start-up with its real window and loop; a person on a
// helper thread clicks and types with real input, drives the simulator and answers boxes.
// What the person reads of the window is read on the program's thread, through an errand
// window of the test's own, so it works inside the program's nested loops too.
#pragma once

#include "kit/core/scoped.h"
#include "tests/support/simjoystick.h"

#include <windows.h>

#include <functional>
#include <string>
#include <type_traits>

class CMainDlg;

namespace e2e {

// The simulated joystick of this process, bound before the first start and never unbound:
// the joystick stays open until the process ends.
zuvtest::SimJoystick& Sim();

// The program folder (this executable's) and a file or folder in it for one scenario.
std::wstring ProgramFolder();
class ProgramFile {
public:
    ProgramFile(const std::wstring& relPath, const std::string& bytes);
    ~ProgramFile();
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;

private:
    std::wstring m_path;
};

// The UTF-8 bytes of a text.
std::string Utf8(const std::wstring& text);

class Person {
public:
    Person(DWORD uiThread, HWND errand) : m_uiThread(uiThread), m_errand(errand) {}

    // Runs f on the program's thread and returns its result.
    template <class F> auto OnUi(F f) -> decltype(f()) {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            RunOnUi([&] { f(); });
        } else {
            R result{};
            RunOnUi([&] { result = f(); });
            return result;
        }
    }
    // Waits until the program's thread has handled every message posted to it so far (they
    // are handled in the order posted); false after timeoutMs.
    bool WaitPostedHandled(DWORD timeoutMs = 15000);
    // Runs f with the main window object on the program's thread; nothing when it is gone.
    void WithMainDlg(const std::function<void(CMainDlg&)>& f);

    // The main window, once it carries the instance property (and is visible, if asked).
    HWND WaitForMain(bool bVisible, DWORD timeoutMs = 10000);
    HWND Main() const { return m_hMain; }
    DWORD UiThread() const { return m_uiThread; }

    // Widget state by name; false and an empty rectangle for a widget the layout lacks.
    bool IsChecked(LPCWSTR name);
    bool IsVisible(LPCWSTR name);
    RECT ScreenRect(LPCWSTR name);
    int DevicePage();
    std::wstring Title();

    // Real input.
    void Click(LPCWSTR name);
    void Drag(POINT from, POINT to);
    void Key(WORD vk, bool bAlt = false);

    // What the shell and a second start would send.
    void Command(int id, int code = 0);
    HWND TrayWindow();
    void TrayNotify(UINT mouseMessage);
    bool TrayIconPresent(HWND trayWindow);

private:
    void RunOnUi(const std::function<void()>& f);

    DWORD m_uiThread;
    HWND m_errand;
    HWND m_hMain = nullptr;
};

struct RunResult {
    int exitCode = -1;
    bool endedByHarness = false; // the person left the program running
};

// A scenario still running after this long says where it stands on stderr, before ctest's
// timeout ends it silently.
constexpr DWORD kStallReportMs = 80000;

// Runs the program with cmdLine on this thread while person runs on a helper thread. A
// person that returns with the program still running has it ended with the exit command.
RunResult RunProgram(LPCWSTR cmdLine, const std::function<void(Person&)>& person,
                     DWORD stallReportMs = kStallReportMs);

// Waits on the person's thread until done() holds; false after timeoutMs.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Runs the built product with a command line and returns its exit code (-1: still running
// after timeoutMs, then it is left alone).
int RunProduct(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs = 20000);

// A run of the built product watched while it runs; left alone if it still runs at the end.
class ProductRun {
public:
    ProductRun(const std::wstring& exe, const std::wstring& args);

    // A message box of the product's once one shows; null when none came within timeoutMs
    // or the product ended first.
    HWND WaitForBox(DWORD timeoutMs);
    // The exit code (-1: still running after timeoutMs, -2: it did not start).
    int Wait(DWORD timeoutMs);

private:
    SOUI::ScopedHandle m_hProcess;
    DWORD m_pid = 0;
};

// The text of a message box, of any process.
std::wstring MessageBoxText(HWND box);

} // namespace e2e
