// The product itself, copied into a fresh program folder and watched from outside.
#include "app/dzw8368_8356_8317driv.h"
#include "tests/e2e/shellharness.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace e2e;

namespace {

// Test fixture. Each test gets a fresh temporary folder holding its own copy of the product, so no
// file carries over between tests. SetUp must have succeeded before any test starts the copy.
// TearDown runs the copy's "-x" first because Windows will not delete the image file of a running
// process, so the folder removal would fail while a copy still runs.
class Product : public testing::Test {
protected:
    // The ASSERT ends the test here if the copy fails; FALSE lets CopyFileW overwrite a file
    // already in the new folder. ZUV_PRODUCT_DIR sits between two wide literals and is joined to
    // L"ZuvJoystick.exe" at compile time, so it must itself be a wide string literal.
    void SetUp() override {
        m_folder = testfiles::FreshTempFolder(L"zuv-product");
        m_exe = m_folder + L"\\ZuvJoystick.exe";
        ASSERT_TRUE(::CopyFileW((ProgramFolder() + ZUV_PRODUCT_DIR L"ZuvJoystick.exe").c_str(),
                                m_exe.c_str(), FALSE));
    }
    // Runs after every test, including one that failed partway. "-x" is sent even when nothing was
    // started, which the first test shows ends with code 0.
    void TearDown() override {
        // Whatever still runs is asked to end before its folder goes.
        RunProduct(m_exe, L"-x");
        testfiles::RemoveTree(m_folder);
    }

    // Starts the product; the process handle, or null.
    HANDLE Start(const std::wstring& args) {
        // The quoted executable comes first, so the product takes everything after it as its
        // arguments; with empty args the line ends in a single blank.
        std::wstring cmd = L"\"" + m_exe + L"\" " + args;
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        // CreateProcessW may write into its command-line buffer, so it gets cmd.data() and not a
        // literal. No handles are inherited, and the new process starts in the test's own folder.
        if (!::CreateProcessW(m_exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              m_folder.c_str(), &si, &pi))
            return nullptr;
        ::CloseHandle(pi.hThread);
        // Kept so that WaitForMainWindow picks only windows of the process started last; each call
        // to Start replaces it.
        m_pid = pi.dwProcessId;
        // The caller owns this handle and hands it to ExitCodeOf, which closes it.
        return pi.hProcess;
    }

    // The top-level window of the started process that carries the instance property.
    HWND WaitForMainWindow() {
        // Stays null if no matching window shows within the 15000 ms wait, and the callers assert
        // on that.
        HWND found = nullptr;
        WaitUntil(
            [&] {
                // Walks every top-level window in z-order on each poll. found is overwritten on
                // each match, so several matches leave the last one walked.
                for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
                    DWORD pid = 0;
                    ::GetWindowThreadProcessId(h, &pid);
                    // All three must hold: the started process owns the window, it carries the
                    // kInstanceName property, and it is visible. A hidden window of the same
                    // process does not count.
                    if (pid == m_pid && ::GetPropW(h, kInstanceName) && ::IsWindowVisible(h))
                        found = h;
                }
                return found != nullptr;
            },
            15000);
        return found;
    }

    // Waits up to 15 s. If the process has not ended by then, code stays -1 and -1 is returned.
    // The handle is closed either way, so the caller must not use it again.
    static int ExitCodeOf(HANDLE process) {
        DWORD code = static_cast<DWORD>(-1);
        if (::WaitForSingleObject(process, 15000) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(process, &code);
        ::CloseHandle(process);
        return static_cast<int>(code);
    }

    // kInstanceName names both the single-instance mutex and the window property. The handle is
    // closed at once, so this probe never keeps the mutex alive itself.
    static bool MutexExists() {
        HANDLE h = ::OpenMutexW(SYNCHRONIZE, FALSE, kInstanceName);
        if (h)
            ::CloseHandle(h);
        return h != nullptr;
    }

    std::wstring m_folder, m_exe;
    DWORD m_pid = 0;
};

} // namespace

// With no copy running, "-x" ends with code 0 and leaves no mutex. A started copy must show an 800
// by 450 window centred on its monitor's work area. Sums are compared instead of centres, so the
// 2-pixel tolerance is one pixel of centre. For example, a work area of 0 to 1920 with a window
// from 560 to 1360 gives 1920 on both sides.
TEST_F(Product, StartsAloneOnTheJoystickPicture) {
    EXPECT_EQ(0, RunProduct(m_exe, L"-x")) << "-x with no copy running";
    EXPECT_FALSE(MutexExists());

    HANDLE process = Start(L"");
    ASSERT_TRUE(process);
    HWND main = WaitForMainWindow();
    ASSERT_TRUE(main);
    wchar_t cls[64] = {}, title[64] = {};
    ::GetClassNameW(main, cls, 64);
    ::GetWindowTextW(main, title, 64);
    EXPECT_STREQ(L"SOUIHOST", cls);
    EXPECT_STREQ(L"软件", title);
    EXPECT_EQ(reinterpret_cast<HANDLE>(1), ::GetPropW(main, kInstanceName));
    // Its picture is opaque: the kit shows it as an ordinary window, not a layered one.
    EXPECT_FALSE(::GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(MutexExists());

    RECT rc, work;
    ::GetWindowRect(main, &rc);
    EXPECT_EQ(800, rc.right - rc.left);
    EXPECT_EQ(450, rc.bottom - rc.top);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &mi);
    work = mi.rcWork;
    EXPECT_LE(std::abs((rc.left + rc.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((rc.top + rc.bottom) - (work.top + work.bottom)), 2);

    EXPECT_EQ(0, RunProduct(m_exe, L"-x"));
    EXPECT_EQ(1, ExitCodeOf(process));
    EXPECT_FALSE(::IsWindow(main));
}

// Only "-x" and "-boot" exactly are switches; anything like them starts normally.
TEST_F(Product, SwitchesAreComparedExactly) {
    // Three near-switches: upper case, another prefix character, and a trailing blank. Each must
    // still open the main window, and a real "-x" must then end it with code 1.
    for (const wchar_t* args : {L"-X", L"/x", L"-x "}) {
        HANDLE process = Start(args);
        ASSERT_TRUE(process);
        HWND main = WaitForMainWindow();
        EXPECT_TRUE(main) << "args: " << args;
        EXPECT_EQ(0, RunProduct(m_exe, L"-x"));
        EXPECT_EQ(1, ExitCodeOf(process)) << "args: " << args;
    }
}
