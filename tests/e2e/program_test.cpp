// The whole program as a person and a joystick meet it: stored files in the data folder, real
// plug-ins and removals, real clicks on the main window's pages, popups and dialogs, and the
// reports, files, registry values and boxes that come out of it. The expected reports are
// built from the bytes the scenario stored, never from the program's own records.
#include "app/dzw8368_8356_8317driv.h"
#include "app/maindlg.h"
#include "buildsettings.h"
#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "kit/widgets/sprogress.h"
#include "device/directinputjoystick.h"
#include "models/single/profile.h"
#include "models/threemode/profile8368.h"
#include "tests/e2e/programdriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <ostream>
#include <thread>

using namespace e2e;
using zuvtest::SimController;
using zuvtest::SimHidInterface;
using zuvtest::SimJoystick;

namespace {

// The path of interface 0 of each model, as the simulator reports it. Streams and output reports
// are filtered by these paths.
const std::wstring kPath8342 = SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0);
const std::wstring kPath8368 = SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8368, 0);
// The caption and texts the message boxes of the program are compared against.
const wchar_t kTitle[] = L"飞行摇杆映射软件";
const wchar_t kApplied[] = L"应用成功!";
const wchar_t kDeviceWarning[] = L"请检查设备连接是否正常!";

// The page buttons that show only while a known joystick is open and hide on the picture that asks
// for one.
const wchar_t* const kPageButtons[] = {L"btn_keymapPage", L"btn_joystickSetting",
                                       L"btn_functionTest", L"btn_about"};

// True when every feature report from index from onward was accepted; an empty range also counts
// as true.
bool AllAccepted(size_t from) {
    const auto reports = Sim().FeatureReports();
    for (size_t i = from; i < reports.size(); ++i)
        if (!reports[i].accepted)
            return false;
    return true;
}

// Key 5 through its popup and the on-screen keyboard: the popup opens over the button's lowest
// four pixels at its left edge.
void ChooseKeyOnKeyboard(Person& p, int device, const wchar_t* button, const wchar_t* key) {
    // Each ASSERT here returns only from this helper, so a caller goes on after a failed one.
    const RECT btn = WidgetScreenRect(p, device, 0, button);
    ClickAt(btn);
    HWND menu = WaitForHostKind(p, HostKind::Menu);
    ASSERT_TRUE(menu) << "no popup";
    RECT at = {};
    ::GetWindowRect(menu, &at);
    // The popup must open at the button's left edge and 4 pixels above its bottom.
    EXPECT_EQ(btn.left, at.left);
    EXPECT_EQ(btn.bottom - 4, at.top);
    // Menu item 1 opens the on-screen keyboard; clicking a key there must close it.
    ClickAt(MenuItemRect(p, menu, 1));
    HWND keyboard = WaitForHostKind(p, HostKind::Keyboard);
    ASSERT_TRUE(keyboard) << "no keyboard";
    ClickAt(HostNamedRect(p, keyboard, key));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(keyboard); }));
}

// The 8368's default profile with key 4 of mode 1 mapped to a key and a fire rate in mode 2.
Bytes Edited8368Profile() {
    // Sealed last, after both edits, as every profile built in this file is.
    Bytes profile = DefaultThreeModeProfile();
    PutLe32(profile, ModeKey(1, 4), Mapping(0xF1, 1, 0x1D));
    profile[ModeFire(2, 26)] = 20;
    SealThreeModeProfile(profile);
    return profile;
}

} // namespace

// A joystick attached at start gets the stored key map and joystick settings, silently,
// before anything else.
TEST(Program, StartsOnTheJoysticksPageAndSendsTheStoredSettingsQuietly) {
    Clean();
    // Key 7 is cleared, key 1 and axis 6 are remapped and fire 3 is set, and all of it is sealed
    // before it is stored.
    Bytes profile = DefaultSingleProfile(8342);
    PutLe32(profile, SingleKey(7), 0); // unset: goes out as the keyboard's code 0
    PutLe32(profile, SingleKey(1), Mapping(0xF1, 1, 0x2C));
    PutLe32(profile, SingleAxis(6), Mapping(0xF3, 0, 37));
    profile[SingleFire(3)] = 20;
    SealSingleProfile(profile);
    Store(8342, L"Profile.vyj", profile);
    const Bytes setting = SingleJoySetting(10, 20, 30, 40, 50);
    Store(8342, L"JoySetting.vyj", setting);
    // Attached before the run, so the program finds the joystick at start. ClearReports makes
    // index 0 the program's first report.
    Sim().Attach(SimJoystick::Model(8342));
    Sim().ClearReports();

    // Both watches exist before RunProgram, so they see the first show and every dialog from the
    // beginning.
    FirstShowWatch firstShow;
    DialogWatch dialogs;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        EXPECT_EQ(PAGE_8342, firstShow.PageAtFirstShow());
        EXPECT_TRUE(firstShow.KeymapButtonOnlyCheckedAtFirstShow());
        EXPECT_TRUE(WaitConnected(p));
        ::Sleep(200); // ticks go on; nothing else may follow

        const Stream sent = SentSince(0, kPath8342);
        // 57 key-map reports and then 4 dead-zone reports.
        EXPECT_EQ(57u + 4u, sent.size());
        EXPECT_TRUE(
            SameStream(Join({SingleKeymapStream(profile), SingleDeadZoneStream(setting)}), sent));
        // The total count equals the count on 8342's path, so nothing went anywhere else.
        EXPECT_EQ(sent.size(), SentCount());
        EXPECT_TRUE(AllAccepted(0));
        // Guards the two indexed reads below, the highest of which is 28.
        ASSERT_GE(sent.size(), 29u);
        // Key n goes out at index n minus 1, so key 7, stored as 0, is at index 6.
        EXPECT_EQ(Report(0xF1, 0, 7, 1, 0), sent[6]);
        // The stream position the test expects for the axis stored at SingleAxis(6).
        EXPECT_EQ(Report(0xF3, 0, 37, 0, 37), sent[24 + 4]);
        // The last value of SingleJoySetting, 50 (0x32), becomes both motor strengths in the
        // registry.
        EXPECT_EQ(Bytes({0x32, 0, 0, 0}), AmplifyValue(L"LeftAmplify"));
        EXPECT_EQ(Bytes({0x32, 0, 0, 0}), AmplifyValue(L"RightAmplify"));
        EXPECT_EQ(0, dialogs.Created());
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    // Checked after the run as well: the program ended with no simulated handle left open.
    EXPECT_EQ(0, Sim().OpenHandles());
}

// No joystick: the picture that asks for one and nothing sent; model 8368 plugged in then
// gets its whole key map and its dead zones, though it has not been polled yet.
TEST(Program, PictureUntilModel8368ArrivesThenItsWholeKeyMapAndDeadZones) {
    Clean();
    Sim().ClearReports();
    DialogWatch dialogs;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        // With no joystick, the page buttons and the logo are hidden while minimise and close
        // stay.
        EXPECT_EQ(PAGE_NO_JOYSTICK, p.DevicePage());
        for (const wchar_t* name : kPageButtons)
            EXPECT_FALSE(p.IsVisible(name)) << testing::PrintToString(std::wstring(name));
        EXPECT_FALSE(p.IsVisible(L"img_logo"));
        EXPECT_TRUE(p.IsVisible(L"btn_min"));
        EXPECT_TRUE(p.IsVisible(L"btn_close"));
        ::Sleep(200);
        // After 200 ms with nothing attached, no report has been attempted.
        EXPECT_EQ(0u, SentCount());

        // This 8368 has not been polled before its settings arrive, so the sending does not wait
        // for a first poll.
        Sim().PlugIn(SimJoystick::Model(8368));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_8368; }));
        for (const wchar_t* name : kPageButtons)
            EXPECT_TRUE(p.IsVisible(name)) << testing::PrintToString(std::wstring(name));
        EXPECT_TRUE(p.IsVisible(L"img_logo"));
        EXPECT_TRUE(WaitConnected(p));
        const Stream sent = SentSince(0, kPath8368);
        // 174 key-map reports and 21 dead-zone reports, all built from the defaults.
        EXPECT_EQ(174u + 21u, sent.size());
        EXPECT_TRUE(SameStream(
            Join({ThreeModeKeymapStream(DefaultThreeModeProfile()),
                  ThreeModeDeadZoneStream(ThreeModeJoySetting({0, 0, 0, 0, 0, 0, 0, 95, 95}))}),
            sent));
        EXPECT_EQ(sent.size(), SentCount());
        // The default setting's last two values, 95 and 95, become the left and right strengths.
        EXPECT_EQ(Bytes({95, 0, 0, 0}), AmplifyValue(L"LeftAmplify"));
        EXPECT_EQ(Bytes({95, 0, 0, 0}), AmplifyValue(L"RightAmplify"));
        EXPECT_EQ(0, dialogs.Created());
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(0, Sim().OpenHandles());
}

// Hot-plugs: each check sends the model that is open now its key map and joystick settings,
// wherever the last poll of the joystick before landed; removals leave no handle open and the
// function page chosen last stays.
TEST(Program, HotPlugsSendTheOpenModelsOwnSettings) {
    Clean();
    // The two models get different edits, so a stream sent to the wrong model would not match.
    Bytes profile8342 = DefaultSingleProfile(8342);
    PutLe32(profile8342, SingleKey(2), Mapping(0xF1, 2, 3));
    SealSingleProfile(profile8342);
    const Bytes setting8342 = SingleJoySetting(5, 6, 7, 8, 30);
    const Bytes profile8368 = Edited8368Profile();
    const Bytes setting8368 = ThreeModeJoySetting({1, 2, 3, 4, 5, 6, 7, 100, 40});
    Store(8342, L"Profile.vyj", profile8342);
    Store(8342, L"JoySetting.vyj", setting8342);
    Store(8368, L"Profile.vyj", profile8368);
    Store(8368, L"JoySetting.vyj", setting8368);
    // The first joystick is present at start; the second comes during the run.
    const int first = Sim().Attach(SimJoystick::Model(8342));
    Sim().ClearReports();

    DialogWatch dialogs;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_EQ(PAGE_8342, p.DevicePage());
        // The joystick-settings page is chosen before any hot-plug, so the later checks can see it
        // kept.
        p.Click(L"btn_joystickSetting");
        EXPECT_TRUE(WaitUntil([&] { return p.IsChecked(L"btn_joystickSetting"); }));

        size_t mark = SentCount();
        // The joystick plugged in last becomes the open one, and its own files are sent to its own
        // path.
        const int second = Sim().PlugIn(SimJoystick::Model(8368));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_8368; }));
        EXPECT_TRUE(SameStream(
            Join({ThreeModeKeymapStream(profile8368), ThreeModeDeadZoneStream(setting8368)}),
            SentSince(mark, kPath8368)));
        EXPECT_EQ(174u + 21u, SentCount() - mark);
        // The three-mode setting's last two values give the strengths: left 100 (0x64) and right
        // 40 (0x28).
        EXPECT_EQ(Bytes({0x64, 0, 0, 0}), AmplifyValue(L"LeftAmplify"));
        EXPECT_EQ(Bytes({0x28, 0, 0, 0}), AmplifyValue(L"RightAmplify"));
        // The same settings page is index 2 on 8368 but index 1 on 8342, since 8368 has an extra
        // key-map page before it.
        EXPECT_EQ(2, FunctionPage(p, PAGE_8368));
        // No simulated handle stays open between reports, even with two joysticks attached.
        EXPECT_EQ(0, Sim().OpenHandles());

        // The joystick goes before its notice comes, so a poll may fail in between.
        mark = SentCount();
        Sim().PullOut(second);
        // With 8368 gone, the program falls back to the 8342 still attached and sends 8342's files
        // again.
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_8342; }));
        EXPECT_TRUE(
            SameStream(Join({SingleKeymapStream(profile8342), SingleDeadZoneStream(setting8342)}),
                       SentSince(mark, kPath8342)));
        EXPECT_EQ(57u + 4u, SentCount() - mark);
        // 8342's setting ends in 30 (0x1E), which becomes both strengths.
        EXPECT_EQ(Bytes({0x1E, 0, 0, 0}), AmplifyValue(L"LeftAmplify"));
        EXPECT_EQ(Bytes({0x1E, 0, 0, 0}), AmplifyValue(L"RightAmplify"));
        EXPECT_EQ(1, FunctionPage(p, PAGE_8342));

        // The registry values are cleared first, so that the replug further down has to write them
        // again.
        ForgetAmplify();
        mark = SentCount();
        Sim().PullOut(first);
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_NO_JOYSTICK; }));
        EXPECT_FALSE(p.IsVisible(L"btn_joystickSetting"));
        ::Sleep(200);
        // Removing the last joystick sends nothing.
        EXPECT_EQ(mark, SentCount());
        EXPECT_EQ(0, Sim().OpenHandles());
        // Read on the UI thread: the program's joystick object holds no device any more.
        EXPECT_FALSE(p.OnUi([] { return g_joystick.m_pDevice != nullptr; }));
        EXPECT_EQ(0, Sim().LiveDevices());
        // At most one DirectInput object may still be alive.
        EXPECT_LE(Sim().LiveDirectInputs(), 1) << "only the last search's";

        // No device was polled since the last one left.
        Sim().PlugIn(SimJoystick::Model(8342));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_8342; }));
        EXPECT_EQ(1, FunctionPage(p, PAGE_8342));
        EXPECT_TRUE(p.IsChecked(L"btn_joystickSetting"));
        // No path filter here: everything since mark has to be the 8342 stream and nothing else.
        EXPECT_TRUE(
            SameStream(Join({SingleKeymapStream(profile8342), SingleDeadZoneStream(setting8342)}),
                       SentSince(mark)));
        EXPECT_EQ(Bytes({0x1E, 0, 0, 0}), AmplifyValue(L"LeftAmplify"));
        // Every feature report of the whole run, from index 0, must have been accepted.
        EXPECT_TRUE(AllAccepted(0));
        EXPECT_EQ(0, dialogs.Created());
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(0, Sim().OpenHandles());
}

// Key 5 of model 8342 becomes the keyboard's "A" through the popup and the on-screen keyboard,
// and apply sends it among the whole key map and keeps it in the data folder.
TEST(Program, KeyChosenOnTheKeyboardIsAppliedAndKept) {
    Clean();
    Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_TRUE(WaitConnected(p));
        ChooseKeyOnKeyboard(p, PAGE_8342, L"btn_Keymap_5", L"A");
        EXPECT_TRUE(
            WaitUntil([&] { return WidgetText(p, PAGE_8342, 0, L"btn_Keymap_5") == L"A "; }));

        const size_t mark = SentCount();
        ClickWidget(p, PAGE_8342, 0, L"btn_Applay");
        const Box box = AnswerBox(p);
        EXPECT_TRUE(box.found);
        EXPECT_EQ(kApplied, box.text);
        EXPECT_EQ(kTitle, box.caption);
        EXPECT_TRUE(box.infoIcon);
        EXPECT_FALSE(box.errorIcon);

        Bytes expected = DefaultSingleProfile(8342);
        PutLe32(expected, SingleKey(5), Mapping(0xF1, 1, 0x04));
        SealSingleProfile(expected);
        const Stream sent = SentSince(mark, kPath8342);
        EXPECT_TRUE(SameStream(SingleKeymapStream(expected), sent));
        ASSERT_EQ(57u, sent.size());
        // 0x04 is the HID usage code of A; key 5 sits at index 4.
        EXPECT_EQ(Report(0xF1, 0, 5, 1, 0x04), sent[4]);
        const Bytes file = Stored(8342, L"Profile.vyj");
        // The first and last 8 bytes are left out of the byte comparison; SingleProfileSealed
        // checks the whole file instead.
        EXPECT_EQ(388u, file.size());
        EXPECT_TRUE(SingleProfileSealed(file));
        ASSERT_EQ(expected.size(), file.size());
        EXPECT_EQ(Bytes(expected.begin() + 8, expected.begin() + 380),
                  Bytes(file.begin() + 8, file.begin() + 380));
        // Apply writes only the open model's folder; the other models get no profile file.
        for (uint16_t other : {8368, 8329, 8317})
            EXPECT_FALSE(testfiles::Exists(DataFile(other, L"Profile.vyj"))) << other;
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

// Model 8368 in mode 2: the throttle slider through the mouse dialog, which offers the mouse
// buttons only; apply sends it with mode byte 2 and leaves modes 0 and 1 as they were.
TEST(Program, Mode2SliderTakesAMouseButton) {
    Clean();
    Sim().Attach(SimJoystick::Model(8368));
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_EQ(PAGE_8368, p.DevicePage());
        ASSERT_TRUE(WaitConnected(p));
        // Switching to mode 2 must uncheck mode 0.
        ClickWidget(p, PAGE_8368, 0, L"btn_mode2");
        EXPECT_TRUE(WaitUntil([&] { return WidgetChecked(p, PAGE_8368, 0, L"btn_mode2"); }));
        EXPECT_FALSE(WidgetChecked(p, PAGE_8368, 0, L"btn_mode0"));

        ClickWidget(p, PAGE_8368, 0, L"btn_Aixymap_Slider");
        HWND menu = WaitForHostKind(p, HostKind::Menu);
        ASSERT_TRUE(menu);
        // Menu item 2 opens the mouse dialog.
        ClickAt(MenuItemRect(p, menu, 2));
        HWND mouse = WaitForHostKind(p, HostKind::Mouse);
        ASSERT_TRUE(mouse);
        // For the slider, every direction and the wheel are hidden and only the buttons are
        // offered.
        for (const wchar_t* direction : {L"msdlg_x_left", L"msdlg_x_right", L"msdlg_y_up",
                                         L"msdlg_y_down", L"msdlg_wheelup", L"msdlg_wheeldown"})
            EXPECT_FALSE(HostNamedVisible(p, mouse, direction))
                << testing::PrintToString(std::wstring(direction));
        EXPECT_TRUE(HostNamedVisible(p, mouse, L"msdlg_rightkey"));
        ClickAt(HostNamedRect(p, mouse, L"msdlg_rightkey"));
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(mouse); }));

        const size_t mark = SentCount();
        ClickWidget(p, PAGE_8368, 0, L"btn_Applay");
        const Box box = AnswerBox(p);
        EXPECT_EQ(kApplied, box.text);

        Bytes expected = DefaultThreeModeProfile();
        // Only mode 2's slider (axis 9) changes in the expected profile.
        PutLe32(expected, ModeAxis(2, 9), Mapping(0xF3, 2, 2));
        SealThreeModeProfile(expected);
        const Stream sent = SentSince(mark, kPath8368);
        EXPECT_TRUE(SameStream(ThreeModeKeymapStream(expected), sent));
        ASSERT_EQ(174u, sent.size());
        // Mode 2's axis 9 is at offset 72 + 20 + 9 and carries the new mapping. Mode 0's at 72 + 9
        // keeps its default, which shows the other modes were left as they were.
        EXPECT_EQ(Report(0xF3, 2, 42, 2, 2), sent[72 + 20 + 9]);
        EXPECT_EQ(Report(0xF3, 0, 42, 0, 42), sent[72 + 9]);
        const Bytes file = Stored(8368, L"Profile.vyj");
        // A three-mode file is 864 bytes, and its bytes 8 to 856 must equal the expected profile.
        ASSERT_EQ(864u, file.size());
        EXPECT_EQ(Bytes(expected.begin() + 8, expected.begin() + 856),
                  Bytes(file.begin() + 8, file.begin() + 856));
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

// A report the joystick refuses during apply: the builder's own text, then the warning, and
// the file stays as stored. The edit stays unapplied; a replug sends it without a word, and
// the file still keeps the old map.
TEST(Program, RefusedApplyWarnsAndAReplugSendsTheEditSilently) {
    Clean();
    Bytes stored = DefaultSingleProfile(8342);
    // Key 9 is remapped in the stored profile, so the unchanged file can be told apart from the
    // defaults.
    PutLe32(stored, SingleKey(9), Mapping(0xF1, 1, 0x29));
    SealSingleProfile(stored);
    Store(8342, L"Profile.vyj", stored);
    const int id = Sim().Attach(SimJoystick::Model(8342));
    DialogWatch dialogs;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_TRUE(WaitConnected(p));
        // The unapplied edit is fire key 2, set to 20 in the expected profile further down.
        ClickWidget(p, PAGE_8342, 0, L"btn_fireKey_2");
        EXPECT_TRUE(WaitUntil([&] { return WidgetChecked(p, PAGE_8342, 0, L"btn_fireKey_2"); }));

        size_t mark = SentCount();
        // Refuses the fifth feature report from here on.
        Sim().RefuseFeatureReport(4); // key 5's
        ClickWidget(p, PAGE_8342, 0, L"btn_Applay");
        const Box builder = AnswerBox(p);
        EXPECT_EQ(L"下发按键5映射指令失败,请检查设备连接是否正常!", builder.text);
        EXPECT_TRUE(builder.errorIcon);
        const Box warning = AnswerBox(p);
        EXPECT_EQ(kDeviceWarning, warning.text);
        EXPECT_EQ(kTitle, warning.caption);
        EXPECT_TRUE(warning.errorIcon);
        // No third box may appear within 500 ms.
        EXPECT_FALSE(WaitUntil([&] { return BoxShown(p); }, 500)) << "a third box";
        // Reports 0 to 4 were attempted, the fifth refused, and nothing more was sent.
        EXPECT_EQ(5u, SentCount() - mark);
        EXPECT_EQ(stored, Stored(8342, L"Profile.vyj"));
        EXPECT_EQ(0, Sim().OpenHandles());

        // The count of boxes taken before the replug; the check at 945 proves the replug opened
        // none.
        const int boxes = dialogs.Created();
        mark = SentCount();
        Sim().PullOut(id);
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_NO_JOYSTICK; }));
        Sim().PlugIn(SimJoystick::Model(8342));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_8342; }));
        Bytes edited = stored;
        edited[SingleFire(2)] = 20;
        SealSingleProfile(edited);
        // The replug sends the edit along with the default joystick setting, whose last value is
        // 95.
        EXPECT_TRUE(SameStream(Join({SingleKeymapStream(edited),
                                     SingleDeadZoneStream(SingleJoySetting(0, 0, 0, 0, 95))}),
                               SentSince(mark)));
        ::Sleep(300);
        EXPECT_EQ(boxes, dialogs.Created());
        EXPECT_FALSE(BoxShown(p));
        // The failed apply never wrote the file, and the replug does not write it either.
        EXPECT_EQ(stored, Stored(8342, L"Profile.vyj"));
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

namespace {

// What the 8342 test page shows, read through the indicators' own classes.
struct StickProbe : SOUI::SAixsCtrl {
    static POINT Of(SOUI::SAixsCtrl* w) {
        return {w->*(&StickProbe::m_nX), w->*(&StickProbe::m_nY)};
    }
};
// Same reading trick for the lamp's lit flag.
struct LampProbe : SOUI::SLampCtrl {
    static int Lit(SOUI::SLampCtrl* w) { return w->*(&LampProbe::m_bLit); }
};

// A twist of -1 or an empty status means the widget was not found or had no skin.
struct TestView {
    std::wstring status;
    POINT stick = {};
    std::wstring litLamps;
    int twist = -1;
    // Used by EXPECT_EQ and by the WaitUntil conditions.
    bool operator==(const TestView& o) const {
        return status == o.status && stick.x == o.stick.x && stick.y == o.stick.y &&
               litLamps == o.litLamps && twist == o.twist;
    }
};

// Lets gtest print a TestView readably when a comparison fails.
void PrintTo(const TestView& v, std::ostream* os) {
    *os << testing::PrintToString(v.status) << " stick " << v.stick.x << "," << v.stick.y
        << " lamps " << testing::PrintToString(v.litLamps) << " twist " << v.twist;
}

// Reads the widgets through WithMainDlg on the UI thread; page index 2 is the test page. Any
// widget that is missing leaves its default in the view.
TestView ShownOn8342TestPage(Person& p) {
    TestView v;
    p.WithMainDlg([&](CMainDlg& dlg) {
        auto widget = [&](const wchar_t* name) { return PageWidget(dlg, PAGE_8342, 2, name); };
        if (SOUI::SWindow* status = widget(L"imgconnectStatus"))
            v.status = status->GetBkgndSkin() ? status->GetBkgndSkin()->GetName() : L"";
        if (auto* stick = SOUI::sobj_cast<SOUI::SAixsCtrl>(widget(L"AixctrXY")))
            v.stick = StickProbe::Of(stick);
        // Lit lamps are listed in order as "n,": lamps 1 and 5 lit give "1,5,".
        for (int n = 1; n <= 12; ++n) {
            auto* lamp =
                SOUI::sobj_cast<SOUI::SLampCtrl>(widget((L"lamp" + std::to_wstring(n)).c_str()));
            if (lamp && LampProbe::Lit(lamp))
                v.litLamps += std::to_wstring(n) + L",";
        }
        if (auto* twist = SOUI::sobj_cast<SOUI::SProgress>(widget(L"Twist")))
            v.twist = twist->GetValue();
    });
    return v;
}

// A window of the test's own in front of the program, on a thread that serves it.
class WindowInFront {
public:
    // The window has its own thread that pumps its messages, so it keeps the foreground while the
    // test thread waits. It is topmost and 1280 by 1024 from the origin.
    WindowInFront() {
        m_thread = std::thread([this] {
            m_hWnd = ::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"in front", WS_POPUP | WS_VISIBLE,
                                       0, 0, 1280, 1024, nullptr, nullptr, nullptr, nullptr);
            ::SetForegroundWindow(m_hWnd);
            m_ready = true;
            MSG msg;
            while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
                ::DispatchMessageW(&msg);
            ::DestroyWindow(m_hWnd);
        });
        // The result of the wait is ignored, so after a timeout the constructor returns anyway.
        WaitUntil([&] { return m_ready.load() && ::GetForegroundWindow() == m_hWnd; });
    }
    // WM_QUIT makes GetMessageW return 0. The window is then destroyed on the thread that created
    // it, as Windows requires, before join.
    ~WindowInFront() {
        ::PostThreadMessageW(::GetWindowThreadProcessId(m_hWnd, nullptr), WM_QUIT, 0, 0);
        m_thread.join();
    }
    HWND hwnd() const { return m_hWnd; }

private:
    std::thread m_thread;
    // Atomic because the window's thread sets it while the constructor polls it.
    std::atomic<bool> m_ready{false};
    HWND m_hWnd = nullptr;
};

} // namespace

// The function-test page through the main window's poll ticks: stick, lamps, gauge and the
// connect picture follow the joystick, and button 1 with the stick deflected rumbles by the
// stored strength; hidden or behind another window the page stays as it was and asks nothing
// of the motors.
TEST(Program, TestPageFollowsTheJoystickOnlyWhileInFront) {
    Clean();
    Store(8342, L"JoySetting.vyj", SingleJoySetting(0, 0, 0, 0, 95));
    const int id = Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        HWND main = p.WaitForMain(true);
        ASSERT_TRUE(main);
        ASSERT_TRUE(WaitConnected(p));
        p.Click(L"btn_functionTest");
        EXPECT_TRUE(WaitUntil([&] { return FunctionPage(p, PAGE_8342) == 2; }));

        // X full left: 10000 of deflection; Y at 40960: 2500, just out of the dead band.
        DIJOYSTATE2 state = Sim().GetState(id);
        // The page shows the raw values: the stick as {0, 40960} and Rz 65535 as a twist of 255.
        state.lX = 0;
        state.lY = 40960;
        state.lRz = 65535;
        // rgbButtons[0] is button 1, which with the stick deflected starts the rumble.
        // rgbButtons[4] is button 5, so lamps 1 and 5 light.
        state.rgbButtons[0] = state.rgbButtons[4] = 0x80;
        Sim().SetState(id, state);
        TestView expected{L"skin_connectStatus_connected_png", {0, 40960}, L"1,5,", 255};
        EXPECT_TRUE(WaitUntil([&] { return ShownOn8342TestPage(p) == expected; }))
            << testing::PrintToString(ShownOn8342TestPage(p));
        // The exact output report expected for this deflection and the stored strength. It must
        // also arrive on 8342's path.
        const Bytes rumble = {0x00, 0x05, 0x01, 242, 60, 0, 0, 0};
        auto rumbled = [&] {
            for (const auto& r : Sim().OutputReports())
                if (r.bytes == rumble && r.path == kPath8342)
                    return true;
            return false;
        };
        EXPECT_TRUE(WaitUntil(rumbled));
        Sim().PressButton(id, 1, false);
        ::Sleep(800); // the last rumble runs out

        // Three ways to leave the page out of sight: closing hides the window, minimising makes it
        // iconic, and the empty one leaves it for the window in front.
        const std::function<void()> away[] = {
            [&] {
                p.Click(L"btn_close");
                ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main); }));
            },
            [&] {
                p.Click(L"btn_min");
                ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(main) != FALSE; }));
            },
            [] {}, // behind the window in front
        };
        for (const auto& leave : away) {
            // Whatever the page shows before leaving is what it must still show out of sight.
            expected = ShownOn8342TestPage(p);
            {
                std::unique_ptr<WindowInFront> front;
                leave();
                // True only in the third case, since the other two have already hidden or
                // minimised the window.
                if (::IsWindowVisible(main) && !::IsIconic(main))
                    front = std::make_unique<WindowInFront>();
                // Cleared so that any output report from here on counts as a rumble out of sight.
                Sim().ClearReports();
                Sim().MoveStick(id, 65535, 65535);
                Sim().PressButton(id, 1, true);
                Sim().PressButton(id, 5, false);
                ::Sleep(400);
                EXPECT_EQ(expected, ShownOn8342TestPage(p)) << "nothing changes out of sight";
                EXPECT_TRUE(Sim().OutputReports().empty()) << "no rumble out of sight";
                // Released inside the scope; the window in front goes away at its closing brace.
                Sim().PressButton(id, 1, false);
                ::Sleep(100);
            }
            p.Command(ID_CMD_SHOW);
            ASSERT_TRUE(WaitUntil(
                [&] { return ::IsWindowVisible(main) && ::GetForegroundWindow() == main; }));
            // Back in front, the page has to catch up with the stick moved out of sight.
            EXPECT_TRUE(WaitUntil([&] { return ShownOn8342TestPage(p).stick.x == 65535; }));
            // Puts back the stick and button 5 so that the next round starts from the view it
            // first checked.
            Sim().MoveStick(id, 0, 40960);
            Sim().PressButton(id, 5, true);
            ::Sleep(800);
        }
        Sim().PressButton(id, 1, true);
        EXPECT_TRUE(WaitUntil(rumbled)) << "in front again, the motors follow button 1";
        Sim().PressButton(id, 1, false);
        ::Sleep(800);
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

// Ended while button 1 holds the motors running: the exit sends the off report before the
// main loop ends, since the process ends with it and a joystick keeps the last strengths.
TEST(Program, ExitDuringARumbleLeavesTheMotorsOff) {
    Clean();
    Store(8342, L"JoySetting.vyj", SingleJoySetting(0, 0, 0, 0, 95));
    const int id = Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_TRUE(WaitConnected(p));
        p.Click(L"btn_functionTest");
        ASSERT_TRUE(WaitUntil([&] { return FunctionPage(p, PAGE_8342) == 2; }));
        Sim().MoveStick(id, 0, 32767);
        Sim().PressButton(id, 1, true);
        const Bytes off = {0x00, 0x05, 0x01, 0, 0, 0, 0, 0};
        // Waits until the latest output report is something other than the off report, so a rumble
        // is running at the exit.
        ASSERT_TRUE(WaitUntil([&] {
            const auto reports = Sim().OutputReports();
            return !reports.empty() && reports.back().bytes != off;
        }));
        p.Command(ID_CMD_EXIT);
        // Read right after the exit command. The last report must be the off report, on this
        // joystick's path.
        const auto reports = Sim().OutputReports();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(off, reports.back().bytes) << "the motors keep running after the exit";
        EXPECT_EQ(kPath8342, reports.back().path);
    });
    EXPECT_EQ(1, run.exitCode);
}

// The joystick leaves while its keyboard dialog is open: the picture that asks for a joystick
// shows beneath, the key chosen lands in that model's profile, and the replug shows and sends it.
TEST(Program, UnplugUnderTheKeyboardKeepsTheKeyForTheReplug) {
    Clean();
    const int id = Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_TRUE(WaitConnected(p));
        ClickWidget(p, PAGE_8342, 0, L"btn_Keymap_3");
        HWND menu = WaitForHostKind(p, HostKind::Menu);
        ASSERT_TRUE(menu);
        // Menu item 1 opens the keyboard, which stays open through the removal.
        ClickAt(MenuItemRect(p, menu, 1));
        HWND keyboard = WaitForHostKind(p, HostKind::Keyboard);
        ASSERT_TRUE(keyboard);

        Sim().PullOut(id);
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_NO_JOYSTICK; }));
        EXPECT_TRUE(::IsWindowVisible(keyboard));
        // 0x05 is the HID usage code of B.
        ClickAt(HostNamedRect(p, keyboard, L"B"));
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(keyboard); }));
        // keyMap[2] holds key 3. The choice made with no joystick open lands in 8342's profile,
        // while 8368's keeps its default for key 3.
        EXPECT_EQ(static_cast<int32_t>(Mapping(0xF1, 1, 0x05)),
                  p.OnUi([] { return ZUV8342::g_profile.m_modes[0].keyMap[2]; }));
        EXPECT_EQ(static_cast<int32_t>(Mapping(0xF1, 0, 3)),
                  p.OnUi([] { return ZUV8368::g_profile.m_modes[0].keyMap[2]; }));
        EXPECT_EQ(0, Sim().OpenHandles());

        const size_t mark = SentCount();
        Sim().PlugIn(SimJoystick::Model(8342));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_8342; }));
        EXPECT_EQ(L"B ", WidgetText(p, PAGE_8342, 0, L"btn_Keymap_3"))
            << "key names end in a blank";
        Bytes expected = DefaultSingleProfile(8342);
        PutLe32(expected, SingleKey(3), Mapping(0xF1, 1, 0x05));
        SealSingleProfile(expected);
        EXPECT_TRUE(SameStream(Join({SingleKeymapStream(expected),
                                     SingleDeadZoneStream(SingleJoySetting(0, 0, 0, 0, 95))}),
                               SentSince(mark, kPath8342)));
        // Only apply writes the file; the replug sends the key from memory.
        EXPECT_FALSE(testfiles::Exists(DataFile(8342, L"Profile.vyj"))) << "kept only by apply";
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

namespace {

// What one model's stored files make the program hold, and what a joystick of that model must
// receive of it: the key map, then the dead zones, then the motor strengths in the registry.
struct HeldSettings {
    // The page the model opens on, its expected stream of key map then dead zones, and the
    // expected registry strengths.
    int page;
    Stream sent;
    Bytes left, right;
};

HeldSettings StoreSettingsOf(uint16_t model) {
    // Any model other than 8368 takes the 8342 branch below.
    if (model == 8368) {
        const Bytes profile = Edited8368Profile();
        const Bytes setting = ThreeModeJoySetting({11, 12, 13, 14, 15, 16, 17, 70, 20});
        Store(8368, L"Profile.vyj", profile);
        Store(8368, L"JoySetting.vyj", setting);
        // The setting's last two values, 70 (0x46) and 20 (0x14), become the left and right
        // strengths.
        return {PAGE_8368,
                Join({ThreeModeKeymapStream(profile), ThreeModeDeadZoneStream(setting)}),
                {0x46, 0, 0, 0},
                {0x14, 0, 0, 0}};
    }
    Bytes profile = DefaultSingleProfile(8342);
    PutLe32(profile, SingleKey(4), Mapping(0xF1, 1, 0x1D));
    profile[SingleFire(26)] = 20;
    SealSingleProfile(profile);
    const Bytes setting = SingleJoySetting(11, 12, 13, 14, 60);
    Store(8342, L"Profile.vyj", profile);
    Store(8342, L"JoySetting.vyj", setting);
    // 8342's setting ends in 60 (0x3C), which becomes both strengths.
    return {PAGE_8342,
            Join({SingleKeymapStream(profile), SingleDeadZoneStream(setting)}),
            {0x3C, 0, 0, 0},
            {0x3C, 0, 0, 0}};
}

} // namespace

struct LateRemovalCase {
    const char* name;
    uint16_t model;
    DWORD noticeAfterMs;
    size_t reports; // key map and dead zones
};

// Lets gtest print a case by its name.
void PrintTo(const LateRemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class LateRemoval : public testing::TestWithParam<LateRemovalCase> {};

// A real system tells of a removal 100 to 300 ms after the joystick is gone, and the polls in
// between fail. Whatever they left behind, the replugged joystick receives all the program
// holds, as the joystick present at start did.
TEST_P(LateRemoval, ReplugReceivesTheKeyMapAndTheJoystickSettings) {
    const LateRemovalCase& c = GetParam();
    Clean();
    const HeldSettings held = StoreSettingsOf(c.model);
    // Checks the case table against what StoreSettingsOf actually stored.
    ASSERT_EQ(c.reports, held.sent.size());
    const SimController joystick = SimJoystick::Model(c.model);
    const int id = Sim().Attach(joystick);
    Sim().ClearReports();

    DialogWatch dialogs;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_EQ(held.page, p.DevicePage());
        EXPECT_TRUE(SameStream(held.sent, SentSince(0, joystick.hidPath))) << "at start";
        EXPECT_EQ(held.left, AmplifyValue(L"LeftAmplify")) << "at start";
        EXPECT_EQ(held.right, AmplifyValue(L"RightAmplify")) << "at start";
        ASSERT_TRUE(WaitConnected(p));

        // Cleared so that the replug has to write the strengths again.
        ForgetAmplify();
        const size_t mark = SentCount();
        EXPECT_TRUE(PullOutWithLateNotice(p, id, joystick.hidPath, c.noticeAfterMs))
            << "no poll failed before the notice";
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == PAGE_NO_JOYSTICK; }));
        // Nothing may be sent between the removal and the notice, nor after it.
        EXPECT_EQ(mark, SentCount());

        Sim().PlugIn(joystick);
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == held.page; }));
        EXPECT_TRUE(SameStream(held.sent, SentSince(mark, joystick.hidPath))) << "at the replug";
        EXPECT_EQ(c.reports, SentCount() - mark);
        // Every report of the replug must be accepted, even though the failed polls came before
        // it.
        EXPECT_TRUE(AllAccepted(mark));
        EXPECT_EQ(held.left, AmplifyValue(L"LeftAmplify")) << "at the replug";
        EXPECT_EQ(held.right, AmplifyValue(L"RightAmplify")) << "at the replug";
        EXPECT_EQ(0, Sim().OpenHandles());
        EXPECT_EQ(0, dialogs.Created());
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(0, Sim().OpenHandles());
}

// Two models, each with the notice 100 ms and 300 ms after the removal.
INSTANTIATE_TEST_SUITE_P(
    Program, LateRemoval,
    testing::Values(LateRemovalCase{"Model8342After100ms", 8342, 100, 57 + 4},
                    LateRemovalCase{"Model8342After300ms", 8342, 300, 57 + 4},
                    LateRemovalCase{"Model8368After100ms", 8368, 100, 174 + 21},
                    LateRemovalCase{"Model8368After300ms", 8368, 300, 174 + 21}),
    [](const testing::TestParamInfo<LateRemovalCase>& info) { return info.param.name; });

// Stored files cut short: rejected silently at start, the defaults go out, and the first apply
// of each keeps the user's file beside the new one under a free name, never over an earlier one.
struct RejectedCase {
    const char* name;
    uint16_t model;
    // When set, the new copy has to take the next free name, ".rejected.2".
    bool earlierKept; // a ".rejected" of an earlier run is there already
};

class RejectedFiles : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedFiles, AreKeptBesideBeforeTheFirstWriteOverThem) {
    const uint16_t model = GetParam().model;
    const bool threeMode = model == 8368;
    // Any model that is none of 8368, 8342 or 8329 is expected on PAGE_8317.
    const int page = threeMode       ? PAGE_8368
                     : model == 8342 ? PAGE_8342
                     : model == 8329 ? PAGE_8329
                                     : PAGE_8317;
    const std::wstring path = SimJoystick::InterfacePath(ZUV_VENDOR_ID, model, 0);
    Clean();
    Bytes profile = threeMode ? DefaultThreeModeProfile() : DefaultSingleProfile(model);
    // Key 2 is edited and sealed before the truncation, so the file is rejected for its length
    // alone.
    PutLe32(profile, threeMode ? ModeKey(0, 2) : SingleKey(2), Mapping(0xF1, 1, 0x1D));
    if (threeMode)
        SealThreeModeProfile(profile);
    else
        SealSingleProfile(profile);
    profile.resize(200);
    Bytes setting = threeMode ? ThreeModeJoySetting({1, 2, 3, 4, 5, 6, 7, 80, 40})
                              : SingleJoySetting(10, 20, 30, 40, 50);
    // The setting is cut to half its length, which also gets it rejected.
    setting.resize(setting.size() / 2);
    Store(model, L"Profile.vyj", profile);
    Store(model, L"JoySetting.vyj", setting);
    // Content that differs from every file the program writes, so an overwrite would show.
    const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    const wchar_t* kept = L".rejected";
    if (GetParam().earlierKept) {
        Store(model, L"Profile.vyj.rejected", earlier);
        Store(model, L"JoySetting.vyj.rejected", earlier);
        kept = L".rejected.2";
    }
    const std::wstring keptProfile = std::wstring(L"Profile.vyj") + kept;
    const std::wstring keptSetting = std::wstring(L"JoySetting.vyj") + kept;
    Sim().Attach(SimJoystick::Model(model));
    Sim().ClearReports();

    DialogWatch dialogs;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_EQ(page, p.DevicePage());
        ASSERT_TRUE(WaitConnected(p));
        ::Sleep(200);
        EXPECT_EQ(0, dialogs.Created()) << "the start stays silent";
        EXPECT_TRUE(SameStream(threeMode
                                   ? Join({ThreeModeKeymapStream(DefaultThreeModeProfile()),
                                           ThreeModeDeadZoneStream(
                                               ThreeModeJoySetting({0, 0, 0, 0, 0, 0, 0, 95, 95}))})
                                   : Join({SingleKeymapStream(DefaultSingleProfile(model)),
                                           SingleDeadZoneStream(SingleJoySetting(0, 0, 0, 0, 95))}),
                               SentSince(0, path)))
            << "the defaults go out";
        // Rejecting at start leaves the stored file as it was and keeps no copy yet.
        EXPECT_EQ(profile, Stored(model, L"Profile.vyj"));
        EXPECT_FALSE(testfiles::Exists(DataFile(model, keptProfile.c_str())));

        ClickWidget(p, page, 0, L"btn_Applay");
        EXPECT_EQ(kApplied, AnswerBox(p).text);
        // The first apply keeps the user's cut file under the free name before writing the new
        // one.
        EXPECT_EQ(profile, Stored(model, keptProfile.c_str()));
        const Bytes saved = Stored(model, L"Profile.vyj");
        // The three-mode check is the 864-byte length; the single-profile check is the seal.
        EXPECT_TRUE(threeMode ? saved.size() == 864 : SingleProfileSealed(saved));

        // The joystick-settings page is index 2 on 8368 and index 1 on the others.
        const int settingPage = threeMode ? 2 : 1; // after model 8368's key map B
        p.Click(L"btn_joystickSetting");
        ASSERT_TRUE(WaitUntil([&] { return FunctionPage(p, page) == settingPage; }));
        // Applied twice; the second apply must not add another kept copy, as the file list at 1373
        // proves.
        for (int apply = 0; apply < 2; ++apply) {
            ClickWidget(p, page, settingPage, L"btn_Applay");
            EXPECT_EQ(kApplied, AnswerBox(p).text);
        }
        EXPECT_EQ(setting, Stored(model, keptSetting.c_str()));
        // The sizes a freshly written setting file is expected to have: 44 bytes for three-mode
        // and 24 for the others.
        EXPECT_EQ(threeMode ? 44u : 24u, Stored(model, L"JoySetting.vyj").size());
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    // Exactly these files, plus the earlier copies when they were stored.
    std::vector<std::wstring> expected = {L"JoySetting.vyj", keptSetting, L"Profile.vyj",
                                          keptProfile};
    if (GetParam().earlierKept) {
        expected.push_back(L"JoySetting.vyj.rejected");
        expected.push_back(L"Profile.vyj.rejected");
        EXPECT_EQ(earlier, Stored(model, L"Profile.vyj.rejected"));
        EXPECT_EQ(earlier, Stored(model, L"JoySetting.vyj.rejected"));
    }
    std::vector<std::wstring> files =
        testfiles::FilesIn(testfiles::ZuvDataFolder() + L"\\" + std::to_wstring(model));
    // Both lists are sorted, so the order of the folder listing does not matter.
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, files) << "one copy each, however often applied";
}

// Only the 8329 case has an earlier kept copy.
INSTANTIATE_TEST_SUITE_P(
    Program, RejectedFiles,
    testing::Values(RejectedCase{"Model8368", 8368, false}, RejectedCase{"Model8342", 8342, false},
                    RejectedCase{"Model8329", 8329, true}, RejectedCase{"Model8317", 8317, false}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

// What the program leaves alone, and a joystick that refuses its first report.
struct ArrivalCase {
    const char* name;
    // Runs on the test thread while the program is up, with no joystick attached before it.
    std::function<void()> arrive;
    int page;
    // Feature reports attempted, counted from the ClearReports before the run.
    size_t reports; // attempted
    bool opened;
};

class Arrival : public testing::TestWithParam<ArrivalCase> {};

TEST_P(Arrival, ChangesOnlyWhatAKnownJoystickAsks) {
    Clean();
    Sim().ClearReports();
    DialogWatch dialogs;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_EQ(PAGE_NO_JOYSTICK, p.DevicePage());
        GetParam().arrive();
        // For the cases that expect no joystick this is true at once; the 300 ms sleep and the
        // second check catch a later switch.
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == GetParam().page; }, 2000));
        ::Sleep(300);
        EXPECT_EQ(GetParam().page, p.DevicePage());
        EXPECT_EQ(GetParam().reports, SentCount());
        // Whether the program's joystick object ended up holding a device.
        EXPECT_EQ(GetParam().opened, p.OnUi([] { return g_joystick.m_pDevice != nullptr; }));
        EXPECT_EQ(0, dialogs.Created());
        EXPECT_EQ(0, Sim().OpenHandles());
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

// A foreign vendor ID with the product ID of a known model; the case expects it to open nothing.
SimController OtherVendor() {
    SimController c;
    c.vid = 0x046D;
    c.pid = 8342;
    c.hidPath = SimJoystick::InterfacePath(c.vid, c.pid, 0);
    return c;
}

// The joystick is attached without the PlugIn used elsewhere for arrivals, and only interface 1's
// arrival is broadcast. The case expects that notice alone to open nothing.
void InterfaceOneArrives() {
    Sim().Attach(SimJoystick::Model(8342));
    SimHidInterface second;
    second.path = SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 1);
    second.vid = ZUV_VENDOR_ID;
    second.pid = 8342;
    Sim().AddHidInterface(second);
    Sim().BroadcastInterface(DBT_DEVICEARRIVAL, second.path);
}

INSTANTIATE_TEST_SUITE_P(
    Program, Arrival,
    testing::Values(ArrivalCase{"OtherVendor", [] { Sim().PlugIn(OtherVendor()); },
                                PAGE_NO_JOYSTICK, 0, false},
                    ArrivalCase{"UnknownProduct", [] { Sim().PlugIn(SimJoystick::Model(8300)); },
                                PAGE_NO_JOYSTICK, 0, false},
                    ArrivalCase{"InterfaceOne", InterfaceOneArrives, PAGE_NO_JOYSTICK, 0, false},
                    // The key map stops at its first report; the dead zones go all the same.
                    ArrivalCase{"RefusedFirstReport",
                                [] {
                                    // Refusing report 0 stops the key map after one attempt, while
                                    // the 4 dead-zone reports are still attempted, giving 1 + 4.
                                    Sim().RefuseFeatureReport(0);
                                    Sim().PlugIn(SimJoystick::Model(8342));
                                },
                                PAGE_8342, 1 + 4, true}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return info.param.name; });
