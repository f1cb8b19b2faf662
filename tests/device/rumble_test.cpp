#include "device/rumble.h"

#include "device/featurecommand.h"
#include "tests/device/devicelinktest.h"
#include "tests/device/slowthreadstart.h"
#include "tests/support/processusage.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using zuvtest::SimJoystick;
using zuvtest::SimOutputReport;

namespace {

std::vector<uint8_t> RumbleBytes(uint8_t left, uint8_t right) {
    return {0x00, 0x05, 0x01, left, right, 0x00, 0x00, 0x00};
}

struct LibraryLoad {
    const wchar_t* name = nullptr;
    HMODULE module = nullptr;
};

DWORD WINAPI LoadLibraryThread(void* pLoad) {
    auto* load = static_cast<LibraryLoad*>(pLoad);
    load->module = ::LoadLibraryW(load->name);
    return 0;
}

template <class Pred> bool WaitUntil(Pred done, DWORD timeoutMs) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() > end)
            return false;
        ::Sleep(1);
    }
    return true;
}

class RumbleTest : public DeviceLinkTest {
protected:
    void SetUp() override {
        DeviceLinkTest::SetUp();
        m_id = sim.Attach(SimJoystick::Model(8342));
        ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));
    }

    // Waits for the last started thread to end by itself.
    bool WaitRumbleEnd(DWORD timeoutMs) {
        return g_joystick.RumbleThread() &&
               ::WaitForSingleObject(g_joystick.RumbleThread(), timeoutMs) == WAIT_OBJECT_0;
    }

    bool WaitWrites(int count, DWORD timeoutMs) {
        return WaitUntil([&] { return sim.WritesStarted() >= count; }, timeoutMs);
    }

    std::vector<SimOutputReport> ReportsOf(int open) {
        std::vector<SimOutputReport> out;
        for (const SimOutputReport& r : sim.OutputReports())
            if (r.open == open)
                out.push_back(r);
        return out;
    }

    int m_id = 0;
};

} // namespace

TEST_F(RumbleTest, RunsForItsDurationThenSendsOneOffReportAndClosesTheHandle) {
    ASSERT_EQ(0, g_joystick.StartRumble(300, 255, 500)); // 300 goes out as its low byte
    ASSERT_NE(nullptr, g_joystick.RumbleThread());
    ASSERT_TRUE(WaitRumbleEnd(5000));

    std::vector<SimOutputReport> reports = sim.OutputReports();
    ASSERT_GE(reports.size(), 3u);
    for (size_t i = 0; i + 1 < reports.size(); ++i)
        ASSERT_EQ(RumbleBytes(44, 255), reports[i].bytes) << "report " << i;
    EXPECT_EQ(RumbleBytes(0, 0), reports.back().bytes);
    EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0), reports.back().path);
    // A little over the duration, never much less; a loaded machine may stretch it.
    ULONGLONG span = reports.back().tickMs - reports.front().tickMs;
    EXPECT_GE(span, 450u);
    EXPECT_LT(span, 3000u);
    EXPECT_EQ(reports.front().open, reports.back().open);
    EXPECT_EQ(0, sim.OpenHandles());
}

TEST_F(RumbleTest, ANewRumbleEndsTheOldOneWithoutAnOffReport) {
    g_joystick.StartRumble(50, 60, 500);
    ASSERT_TRUE(WaitWrites(3, 5000));
    g_joystick.StartRumble(70, 80, 500);
    ASSERT_TRUE(WaitRumbleEnd(5000));

    std::vector<SimOutputReport> reports = sim.OutputReports();
    ASSERT_FALSE(reports.empty());
    const int firstOpen = reports.front().open;
    std::vector<SimOutputReport> first = ReportsOf(firstOpen);
    for (const SimOutputReport& r : first)
        EXPECT_EQ(RumbleBytes(50, 60), r.bytes);
    std::vector<SimOutputReport> second;
    for (const SimOutputReport& r : reports)
        if (r.open != firstOpen)
            second.push_back(r);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(RumbleBytes(70, 80), second.front().bytes);
    EXPECT_EQ(RumbleBytes(0, 0), second.back().bytes);
    EXPECT_GT(second.front().tickMs + 1, first.back().tickMs); // no overlap
    EXPECT_EQ(0, sim.OpenHandles());
}

TEST_F(RumbleTest, WithNoJoystickOpenTheRunningRumbleOnlyStopsWithItsMotorsOff) {
    g_joystick.StartRumble(10, 10, 500);
    ASSERT_TRUE(WaitWrites(3, 5000));
    g_joystick.Close();
    g_joystick.StartRumble(20, 20, 500);
    EXPECT_EQ(nullptr, g_joystick.RumbleThread());
    ::Sleep(50);
    std::vector<SimOutputReport> reports = sim.OutputReports();
    ASSERT_GE(reports.size(), 2u);
    for (size_t i = 0; i + 1 < reports.size(); ++i)
        EXPECT_EQ(RumbleBytes(10, 10), reports[i].bytes);
    EXPECT_EQ(RumbleBytes(0, 0), reports.back().bytes) << "no rumble follows: the motors stop";
    EXPECT_EQ(0, sim.OpenHandles());

    // And again, with nothing left to wait for.
    g_joystick.StartRumble(30, 30, 500);
    EXPECT_EQ(nullptr, g_joystick.RumbleThread());
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));
    g_joystick.StartRumble(40, 40, 100);
    ASSERT_TRUE(WaitRumbleEnd(5000));
    EXPECT_EQ(RumbleBytes(40, 40), ReportsOf(sim.OutputReports().back().open).front().bytes);
}

// A device write that nothing cancels: its thread is left to end by itself. Until it has, the
// calls start no rumble and none waits for it again; once its write returns it sends the off
// report, since no rumble took over, and nothing of it stays open.
TEST_F(RumbleTest, AWriteThatIgnoresTheCancelKeepsOnlyItsOwnThreadAlive) {
    g_joystick.StartRumble(0, 0, 0);
    ASSERT_TRUE(WaitRumbleEnd(5000));
    const DWORD handlesBefore = zuvtest::OpenHandles(); // an ended rumble held, as at the end
    sim.ClearReports();
    sim.IgnoreWriteCancel(true);
    sim.SetWriteDelay(3000);
    const int writesBefore = sim.WritesStarted();
    g_joystick.StartRumble(11, 22, 500);
    ASSERT_TRUE(WaitWrites(writesBefore + 1, 5000));
    const HANDLE stuck = g_joystick.RumbleThread();
    sim.SetWriteDelay(4);

    const ULONGLONG t0 = ::GetTickCount64();
    g_joystick.StartRumble(33, 44, 500);
    const ULONGLONG waited = ::GetTickCount64() - t0;
    EXPECT_GE(waited, 250u);
    EXPECT_LT(waited, 1500u);
    // Button 1 held: tick after tick, nothing starts and nothing waits.
    ULONGLONG longest = 0;
    for (int i = 0; i < 20; ++i) {
        const ULONGLONG t = ::GetTickCount64();
        g_joystick.StartRumble(55, 66, 500);
        longest = std::max(longest, ::GetTickCount64() - t);
        EXPECT_EQ(stuck, g_joystick.RumbleThread());
        ::Sleep(10);
    }
    EXPECT_LT(longest, 250u);
    EXPECT_EQ(writesBefore + 1, sim.WritesStarted()) << "no rumble behind it";

    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(stuck, 5000));
    EXPECT_EQ(0, sim.OpenHandles());
    std::vector<SimOutputReport> reports = sim.OutputReports();
    ASSERT_EQ(2u, reports.size());
    EXPECT_EQ(RumbleBytes(11, 22), reports[0].bytes); // the write it was stuck in
    EXPECT_EQ(RumbleBytes(0, 0), reports[1].bytes);

    // The next tick rumbles again.
    sim.ClearReports();
    g_joystick.StartRumble(77, 88, 100);
    ASSERT_TRUE(WaitRumbleEnd(5000));
    reports = sim.OutputReports();
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(RumbleBytes(77, 88), reports.front().bytes);
    EXPECT_EQ(RumbleBytes(0, 0), reports.back().bytes);
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_LE(zuvtest::OpenHandles(), handlesBefore);
}

// A write that hangs is cancelled by the stop: every restart returns at once and nothing is
// left open.
TEST_F(RumbleTest, RestartsOverHungWritesReturnAtOnceAndLeakNoHandle) {
    g_joystick.StartRumble(0, 0, 0);
    ASSERT_TRUE(WaitRumbleEnd(5000));
    const DWORD handlesBefore = zuvtest::OpenHandles(); // an ended rumble held
    sim.ClearReports();
    const int writesBefore = sim.WritesStarted();
    sim.SetWriteDelay(60000);
    ULONGLONG longest = 0, total = 0;
    for (int i = 0; i < 100; ++i) {
        // From the second on, the rumble started before hangs in its first write.
        ASSERT_TRUE(WaitWrites(writesBefore + i, 5000)) << "restart " << i;
        const ULONGLONG t0 = ::GetTickCount64();
        g_joystick.StartRumble(i, i, 500);
        const ULONGLONG took = ::GetTickCount64() - t0;
        longest = std::max(longest, took);
        total += took;
    }
    ASSERT_TRUE(WaitWrites(writesBefore + 100, 5000));
    sim.SetWriteDelay(4); // the device answers again, in time for the off report
    g_joystick.Close();
    EXPECT_TRUE(zuvtest::EndRumble());
    std::printf("100 restarts over a hung write: %llu ms in all, longest %llu ms\n", total,
                longest);
    // A stop that is not heard gives up only after 300 ms; a loaded machine may delay a
    // restart a little.
    EXPECT_LT(longest, 250u);
    EXPECT_LT(total, 100u * 100);
    EXPECT_EQ(100, sim.WritesCancelled());
    // Each rumble handed the motors to the next without a report getting through; the last
    // one's off report ends them all.
    ASSERT_EQ(1u, sim.OutputReports().size());
    EXPECT_EQ(RumbleBytes(0, 0), sim.OutputReports()[0].bytes);
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_LE(zuvtest::OpenHandles(), handlesBefore);
}

// A rumble thread still in its start when the next rumble stops it holds the loader lock:
// the stop must leave it to finish, so that the program still loads libraries and rumbles.
TEST_F(RumbleTest, AThreadSlowToStartLeavesTheLoaderAndTheRumbleWorking) {
    const wchar_t* const kLibrary = L"cabinet.dll";
    ASSERT_EQ(nullptr, ::GetModuleHandleW(kLibrary)) << "a library not loaded yet";
    {
        zuvtest::SlowThreadStart slow(1000);
        const int before = zuvtest::SlowThreadStart::Started();
        g_joystick.StartRumble(10, 10, 500);
        ASSERT_TRUE(WaitUntil([&] { return zuvtest::SlowThreadStart::Started() > before; }, 5000));
        const ULONGLONG t0 = ::GetTickCount64();
        g_joystick.StartRumble(20, 20, 500);
        EXPECT_LT(::GetTickCount64() - t0, 1500u);
    }

    // Loaded on a thread of its own, so that a load that never returns fails the test; static,
    // since that thread would outlive it.
    static LibraryLoad load;
    load.name = kLibrary;
    SOUI::ScopedThread loader(::CreateThread(nullptr, 0, &LoadLibraryThread, &load, 0, nullptr));
    ASSERT_TRUE(loader.IsValid());
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(loader, 10000)) << "the loader is held";
    EXPECT_NE(nullptr, load.module);
    if (load.module)
        ::FreeLibrary(load.module);

    // Button 1 held: a rumble on one of the next ticks.
    const bool rumbled = WaitUntil(
        [&] {
            g_joystick.StartRumble(30, 30, 500);
            for (const SimOutputReport& r : sim.OutputReports())
                if (r.bytes == RumbleBytes(30, 30))
                    return true;
            ::Sleep(33);
            return false;
        },
        5000);
    EXPECT_TRUE(rumbled);
    for (const SimOutputReport& r : sim.OutputReports()) {
        EXPECT_NE(RumbleBytes(10, 10), r.bytes) << "the stopped thread writes no strength";
        EXPECT_NE(RumbleBytes(20, 20), r.bytes) << "no rumble while it was still starting";
    }
}

TEST_F(RumbleTest, AnInterfaceThatCannotBeOpenedGetsNoReportButTheThreadEnds) {
    sim.RemoveHidInterface(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0));
    const ULONGLONG t0 = ::GetTickCount64();
    g_joystick.StartRumble(100, 100, 200);
    ASSERT_TRUE(WaitRumbleEnd(5000));
    EXPECT_GE(::GetTickCount64() - t0, 150u); // kept trying for its duration
    EXPECT_TRUE(sim.OutputReports().empty());
    EXPECT_EQ(0, sim.OpenHandles());
}

TEST_F(RumbleTest, ADeviceWithoutHidPathEndsTheThreadAtOnce) {
    ASSERT_TRUE(OpenPathless(8317));
    g_joystick.StartRumble(100, 100, 5000);
    ASSERT_TRUE(WaitRumbleEnd(1000));
    EXPECT_TRUE(sim.OutputReports().empty());
}

TEST_F(RumbleTest, WriteRumbleReportReportsTheWriteOrItsFailure) {
    SOUI::ComPtr<RumbleParams> params;
    params.Attach(RumbleParams::Create(1, 2, 500, OpenHidDevice(g_joystick.m_pDevice)));
    std::vector<uint8_t> report = RumbleBytes(1, 2);
    DWORD written = 99;
    EXPECT_TRUE(WriteRumbleReport(*params, report.data(), 8, &written, 300));
    EXPECT_EQ(8u, written);
    // The interface takes reports of its output length only.
    written = 99;
    EXPECT_FALSE(WriteRumbleReport(*params, report.data(), 7, &written, 300));
    EXPECT_EQ(0u, written);
    params.Reset();
    EXPECT_EQ(0, sim.OpenHandles()) << "the last release closes the HID handle";
    params.Attach(RumbleParams::Create(1, 2, 500, INVALID_HANDLE_VALUE));
    EXPECT_FALSE(WriteRumbleReport(*params, report.data(), 8, nullptr, 300));
    ASSERT_EQ(1u, sim.OutputReports().size());
    EXPECT_EQ(report, sim.OutputReports()[0].bytes);
}

// Whatever ends a rumble, the joystick it wrote to is left with its motors off: each row ends
// the program's rumbling in its own way, waits for every rumble thread to end by itself and
// then looks at the last report each interface received, before anything else is stopped.
struct MotorsOffRow {
    const char* name;
    void (*run)(zuvtest::SimJoystick& sim);
};

class RumbleEndTest : public RumbleTest, public testing::WithParamInterface<MotorsOffRow> {};

namespace {

// Waits until the device has seen that many more writes begin.
void WaitMoreWrites(zuvtest::SimJoystick& sim, int writes) {
    const int target = sim.WritesStarted() + writes;
    WaitUntil([&] { return sim.WritesStarted() >= target; }, 5000);
}

const MotorsOffRow kMotorsOffRows[] = {
    {"ExitDuringARumble",
     [](zuvtest::SimJoystick& sim) {
         g_joystick.StartRumble(200, 200, 500);
         WaitMoreWrites(sim, 2);
         g_joystick.StopRumble(); // what the exit does before the main loop ends
         EXPECT_EQ(nullptr, g_joystick.RumbleThread()) << "ended within the stop's wait";
         const std::vector<SimOutputReport> reports = sim.OutputReports();
         ASSERT_FALSE(reports.empty());
         EXPECT_EQ(RumbleBytes(0, 0), reports.back().bytes) << "the process may end here";
     }},
    {"TheNextRumblesInterfaceWillNotOpen",
     [](zuvtest::SimJoystick& sim) {
         g_joystick.StartRumble(100, 100, 500);
         WaitMoreWrites(sim, 2);
         sim.RefuseOpen(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0), true);
         g_joystick.StartRumble(100, 100, 200);
     }},
    {"TheOpenJoystickChangesToAnotherModel",
     [](zuvtest::SimJoystick& sim) {
         sim.Attach(SimJoystick::Model(8368));
         g_joystick.StartRumble(100, 100, 500);
         WaitMoreWrites(sim, 2);
         ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8368));
         g_joystick.StartRumble(50, 50, 200);
     }},
    // The stopped rumble's write hears the cancel only 240 ms into the stop; its duration is
    // over by then, so it sends its off report, and closing its handle takes it past the
    // stop's 300 ms: no rumble takes over, and the off report must not be cancelled.
    {"AnOffReportStartedJustBeforeTheStopGivesUp",
     [](zuvtest::SimJoystick& sim) {
         g_joystick.StartRumble(100, 100, 100);
         WaitMoreWrites(sim, 2);
         sim.SetWriteDelay(5000);
         sim.SetWriteCancelDelay(240);
         WaitMoreWrites(sim, 1);
         sim.SetWriteDelay(50);
         sim.SetWriteCancelDelay(0);
         sim.SetCloseDelay(200);
         g_joystick.StartRumble(60, 60, 500);
     }},
    {"AnOffReportTheDeviceRefusesIsWrittenAgain",
     [](zuvtest::SimJoystick& sim) {
         sim.FailWritesOf(RumbleBytes(0, 0), 3);
         g_joystick.StartRumble(100, 100, 100);
     }},
    {"AnOffReportRefusedAtTheExitIsWrittenAgainWithinTheWait",
     [](zuvtest::SimJoystick& sim) {
         g_joystick.StartRumble(200, 200, 500);
         WaitMoreWrites(sim, 2);
         sim.FailWritesOf(RumbleBytes(0, 0), 3);
         const ULONGLONG t0 = ::GetTickCount64();
         g_joystick.StopRumble();
         EXPECT_LT(::GetTickCount64() - t0, 1000u) << "the exit waits no longer for it";
         const std::vector<SimOutputReport> reports = sim.OutputReports();
         ASSERT_FALSE(reports.empty());
         EXPECT_EQ(RumbleBytes(0, 0), reports.back().bytes) << "the process may end here";
     }},
    // The next rumble cannot write there itself, so it takes over the off report the device
    // still refuses, and gets it through.
    {"ARefusedOffReportPassesToTheNextRumble",
     [](zuvtest::SimJoystick& sim) {
         sim.FailWritesOf(RumbleBytes(0, 0), -1);
         g_joystick.StartRumble(100, 100, 100);
         ASSERT_TRUE(WaitUntil([&] { return sim.WritesFailed() > 0; }, 5000));
         sim.RefuseOpen(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0), true);
         sim.FailWritesOf(RumbleBytes(0, 0), 2);
         g_joystick.StartRumble(100, 100, 200);
     }},
    // The stopped thread reads that no rumble follows and sends its off report, but closing
    // its handle outlasts the stop's wait: it stays the rumble left to end, and no rumble runs
    // beside it until it has ended.
    {"AThreadLeftToEndIsKeptUntilItEnds",
     [](zuvtest::SimJoystick& sim) {
         g_joystick.StartRumble(100, 100, 500);
         WaitMoreWrites(sim, 2);
         const DWORD stopped = ::GetThreadId(g_joystick.RumbleThread());
         sim.SetCloseDelay(1000);
         g_joystick.StopRumble();
         ASSERT_NE(nullptr, g_joystick.RumbleThread()) << "the thread left to end was forgotten";
         EXPECT_EQ(stopped, ::GetThreadId(g_joystick.RumbleThread()));
         g_joystick.StartRumble(60, 60, 200);
         EXPECT_EQ(stopped, ::GetThreadId(g_joystick.RumbleThread()))
             << "a rumble runs beside the one still ending";
         ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(g_joystick.RumbleThread(), 5000));
         for (const SimOutputReport& r : sim.OutputReports())
             EXPECT_NE(RumbleBytes(60, 60), r.bytes) << "written while the stopped one ended";
     }},
};

} // namespace

TEST_P(RumbleEndTest, LeavesEveryJoystickItWroteToWithItsMotorsOff) {
    g_joystick.StartRumble(0, 0, 0);
    ASSERT_TRUE(WaitRumbleEnd(5000));
    const DWORD handlesBefore = zuvtest::OpenHandles(); // an ended rumble held, as at the end
    sim.ClearReports();
    const int writesBefore = sim.WritesStarted();

    GetParam().run(sim);
    // Every rumble left ends by itself: its duration, or the stop it outlived.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return !g_joystick.RumbleThread() ||
                   ::WaitForSingleObject(g_joystick.RumbleThread(), 0) == WAIT_OBJECT_0;
        },
        10000));
    ::Sleep(50); // a thread's last steps after the handle is signalled are none; a margin

    EXPECT_GT(sim.WritesStarted(), writesBefore);
    std::map<std::wstring, std::vector<uint8_t>> last;
    for (const SimOutputReport& r : sim.OutputReports())
        last[r.path] = r.bytes;
    ASSERT_FALSE(last.empty());
    for (const auto& device : last)
        EXPECT_EQ(RumbleBytes(0, 0), device.second)
            << "motors left running on " << std::string(device.first.begin(), device.first.end());

    sim.SetCloseDelay(0);
    g_joystick.Close();
    ASSERT_TRUE(zuvtest::EndRumble());
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_LE(zuvtest::OpenHandles(), handlesBefore);
}

// An off report the joystick keeps refusing is tried again for as long as the joystick is
// there, and no longer.
TEST_F(RumbleTest, AnOffReportKeepsBeingTriedUntilTheJoystickIsGone) {
    sim.FailWritesOf(RumbleBytes(0, 0), -1);
    g_joystick.StartRumble(100, 100, 100);
    ASSERT_TRUE(WaitUntil([&] { return sim.WritesFailed() > 0; }, 5000));
    ::Sleep(300);
    const HANDLE thread = g_joystick.RumbleThread();
    ASSERT_TRUE(thread);
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(thread, 0))
        << "the refused off report was given up";
    EXPECT_GT(sim.WritesFailed(), 1);
    sim.Detach(m_id);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 2000));
    EXPECT_EQ(0, sim.OpenHandles());
}

INSTANTIATE_TEST_SUITE_P(Rumble, RumbleEndTest, testing::ValuesIn(kMotorsOffRows),
                         [](const testing::TestParamInfo<MotorsOffRow>& info) {
                             return std::string(info.param.name);
                         });
