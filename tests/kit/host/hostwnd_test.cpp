/*
 * Tests the window host SHostWnd: its rendering, how input and events flow through it, its life
 * cycle, scaling, cursors, the caption move and resource leaks. Most tests build a RecordingHost
 * from a named layout, create it, then either read pixels from its render target or send mouse
 * messages and count the events its sink recorded. A translucent host is a layered window only
 * while its picture has a pixel that is not opaque; the pixel tests compare the render target with
 * the screen whenever it is an ordinary window. Leak tests use resource counts before and after
 * many hosts, and a host that leaks pens proves the count can see a leak.
 */
#include "kit/host/shostwnd.h"
#include "support/kittestapp.h"
#include "support/recordinghost.h"
#include "support/resourcecounts.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace SOUI;

namespace {

// Render target pixels keep alpha in the top byte.
BYTE Alpha(DWORD px) {
    return static_cast<BYTE>(px >> 24);
}

// A pen made at every redraw and never deleted: the leak a leak check must catch.
class LeakingHost : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    // When leakPens is set, each redraw makes one pen that is never deleted, so the count of pens
    // tracks the count of redraws.
    void OnRedraw(const CRect& rc) override {
        if (leakPens)
            leaked.push_back(::CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
        RecordingHost::OnRedraw(rc);
    }
    // Static, so the capture-less lambda in the leak test can switch it on and the test can free
    // the pens at the end.
    static inline bool leakPens = false;
    static inline std::vector<HPEN> leaked;
};

} // namespace

TEST(HostRenderTest, TranslucentHostHasTheRightColoursAndAlpha) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:render_test");
    // The render_test layout makes a translucent host, which is layered.
    ASSERT_NE(nullptr, host.CreateHost());
    EXPECT_TRUE(host.GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(host.GetExStyle() & WS_EX_TOOLWINDOW);
    RECT rc;
    host.GetClientRect(&rc);
    EXPECT_EQ(200, rc.right);
    EXPECT_EQ(150, rc.bottom);
    wchar_t title[32] = {};
    GetWindowTextW(host.m_hWnd, title, 32);
    // The title names a string in the resources and the host shows that string's text.
    EXPECT_STREQ(L"软件", title); // a title naming a string takes the string
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateWindow();
    IRenderTarget* rt = host.GetRenderTarget();
    SaveScreenshot(rt, "render_test");
    // With the variable set, the window stays up long enough to capture the real screen.
    if (getenv("KIT_SCREENSHOT_DIR"))
        PumpFor(4000); // time for a screenshot of the real screen

    struct Probe {
        int x, y;
        DWORD pixel;
        const char* what;
    } probes[] = {
        {50, 25, 0x80000080u, "half-transparent blue panel"},
        {190, 5, 0x00000000u, "nothing drawn: transparent"},
        {112, 5, 0xFFFF0000u, "opaque half of the image"},
        {125, 5, 0x80000080u, "the image's own alpha"},
        {110, 20, 0xFFFF0000u, "border in colorBorder"},
        {130, 30, 0xFF00FF00u, "client in colorBkgnd"},
        {10, 140, 0xFF404040u, "opaque window"},
    };
    // Each probe reads one pixel as 0xAARRGGBB and checks colour and alpha together.
    for (const Probe& p : probes)
        EXPECT_EQ(p.pixel, rt->GetPixel(p.x, p.y)) << p.what;

    // Text on a transparent area: every pixel it touches is opaque.
    int opaque = 0, partial = 0;
    // The region holds text drawn over transparency; any alpha strictly between 0 and 255 would
    // show partial coverage.
    for (int y = 60; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            BYTE a = Alpha(rt->GetPixel(x, y));
            opaque += a == 255;
            partial += a != 0 && a != 255;
        }
    }
    EXPECT_GT(opaque, 50);
    EXPECT_EQ(0, partial);
}

TEST(HostRenderTest, OnlyTheInvalidatedWindowIsRepainted) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:render_test");
    ASSERT_NE(nullptr, host.CreateHost());
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateWindow();
    IRenderTarget* rt = host.GetRenderTarget();
    // Scribble where nothing should be repainted, then change one window.
    CRect mark(190, 140, 200, 150);
    rt->FillSolidRect(&mark, RGBA(9, 9, 9, 255));
    SWindow* panel = host.GetRoot()->FindChildByName(L"panel");
    panel->SetAttribute(L"colorBkgnd", L"#00ff00");
    host.UpdateWindow();
    // The panel is repainted in its new colour while the mark survives: only the changed window's
    // area was drawn again.
    EXPECT_EQ(0xFF00FF00u, rt->GetPixel(50, 25));
    EXPECT_EQ(0xFF090909u, rt->GetPixel(195, 145));
}

// Wine pushes a layered window whole on every update: a translucent host whose picture is
// opaque shows as an ordinary window, and turns layered again when a pixel is not opaque.
TEST(HostRenderTest, ATranslucentHostIsLayeredOnlyWhileItsPictureIsNotOpaque) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:render_test");
    ASSERT_NE(nullptr, host.CreateHost());
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateWindow();
    SWindow* root = host.GetRoot();
    SWindow* panel = root->FindChildByName(L"panel");
    IRenderTarget* rt = host.GetRenderTarget();

    const struct {
        const char* what;
        SWindow* wnd;
        const wchar_t* colour;
        bool layered;
    } steps[] = {
        {"transparent where nothing is drawn", nullptr, nullptr, true},
        {"an opaque background under everything", root, L"#102030", false},
        {"a half-transparent panel on it", panel, L"rgba(0,255,0,100)", false},
        {"a half-transparent background", root, L"rgba(16,32,48,128)", true},
        {"the background opaque again", root, L"#203040", false},
    };
    // Each step changes one background, redraws, and checks the layered flag kept by the host
    // against the window's real style.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.wnd)
            step.wnd->SetAttribute(L"colorBkgnd", step.colour, FALSE);
        host.UpdateWindow();
        EXPECT_TRUE(host.IsTranslucent());
        EXPECT_EQ(step.layered, host.IsLayered() != FALSE);
        // The host's own flag and the window's extended style must agree.
        EXPECT_EQ(step.layered, (host.GetExStyle() & WS_EX_LAYERED) != 0);
        if (step.layered)
            continue;
        // An ordinary window shows the surface, also where the last redraw did not reach.
        PumpFor(50);
        // The window DC gives what is on screen, for comparison with the render target.
        ScopedWindowDC dc(host.m_hWnd);
        for (POINT pt : {POINT{50, 25}, POINT{190, 5}, POINT{10, 140}}) {
            const DWORD px = rt->GetPixel(pt.x, pt.y);
            // The render target keeps blue in the low byte while COLORREF keeps red there, so the
            // channels are reordered before comparing.
            EXPECT_EQ(RGB(px >> 16 & 0xFF, px >> 8 & 0xFF, px & 0xFF), ::GetPixel(dc, pt.x, pt.y))
                << pt.x << "," << pt.y;
        }
    }
}

// The loop would serve the input that showing brings before WM_PAINT: an ordinary window
// shows its picture by the time the call that brings it into sight returns, before any
// message is served; when first shown, and when restored from minimised.
TEST(HostRenderTest, AnOrdinaryHostShowsItsPictureWhenItComesIntoSight) {
    KitTestApp kit;
    const struct {
        const char* how;
        void (*bring)(RecordingHost& host);
    } rows[] = {
        {"shown", [](RecordingHost& host) { host.ShowWindow(SW_SHOWNOACTIVATE); }},
        {"restored from minimised",
         [](RecordingHost& host) {
             // The window is shown and settled first, so the restore is a true return from the
             // minimised state.
             host.ShowWindow(SW_SHOWNOACTIVATE);
             PumpFor(100);
             host.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
             PumpFor(100);
             ASSERT_TRUE(::IsIconic(host.m_hWnd));
             host.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        RecordingHost host(L"LAYOUT:input_test");
        ASSERT_NE(nullptr, host.CreateHost());
        ASSERT_FALSE(host.GetExStyle() & WS_EX_LAYERED);
        // Nothing is pumped after the bring call, so the pixels must already be on screen when it
        // returns.
        row.bring(host);
        ASSERT_FALSE(::IsIconic(host.m_hWnd));
        IRenderTarget* rt = host.GetRenderTarget();
        ScopedWindowDC dc(host.m_hWnd);
        // The points cover three different parts of the input_test layout.
        for (POINT pt : {POINT{290, 190}, POINT{30, 20}, POINT{20, 125}}) {
            const DWORD px = rt->GetPixel(pt.x, pt.y);
            EXPECT_EQ(RGB(px >> 16 & 0xFF, px >> 8 & 0xFF, px & 0xFF), ::GetPixel(dc, pt.x, pt.y))
                << pt.x << "," << pt.y;
        }
    }
}

// Walks a button through hover, press and release and checks the state flags and the events the
// sink records.
TEST(HostEventTest, ClickReachesTheSinkAsACommandWithTheSenderName) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:input_test");
    ASSERT_NE(nullptr, host.CreateHost());
    EXPECT_FALSE(host.GetExStyle() & WS_EX_LAYERED);
    host.UpdateWindow();
    SWindow* ok = host.GetRoot()->FindChildByName(L"btn_ok");
    ASSERT_NE(nullptr, ok);

    // A move over the button sets the hover state and fires a hover event.
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 20, 20);
    EXPECT_TRUE(ok->GetState() & WndState_Hover);
    EXPECT_EQ(1, host.Count(EVT_MOUSE_HOVER, L"btn_ok")); // it tracks mouse events
    SendMouse(host.m_hWnd, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    EXPECT_TRUE(ok->GetState() & WndState_PushDown);
    SendMouse(host.m_hWnd, WM_LBUTTONUP, 20, 20);
    EXPECT_FALSE(ok->GetState() & WndState_PushDown);
    // Exactly one command arrives for the whole press and release.
    ASSERT_EQ(1, host.Count(EVT_CMD));
    EXPECT_EQ(1, host.Count(EVT_CMD, L"btn_ok"));
    EXPECT_EQ(1, host.Count(EVT_LBUTTONDOWN, L"btn_ok"));
    EXPECT_EQ(1, host.Count(EVT_LBUTTONUP, L"btn_ok"));

    // The move to a point away from the button clears hover and fires a leave event.
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 250, 180);
    EXPECT_FALSE(ok->GetState() & WndState_Hover);
    EXPECT_EQ(1, host.Count(EVT_MOUSE_LEAVE, L"btn_ok"));

    // Pressed inside, released outside: no command.
    SendMouse(host.m_hWnd, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    SendMouse(host.m_hWnd, WM_LBUTTONUP, 250, 180);
    EXPECT_EQ(1, host.Count(EVT_CMD));
    // A later sibling lies above an earlier one and takes its clicks.
    Click(host.m_hWnd, 25, 75);
    EXPECT_EQ(1, host.Count(EVT_CMD, L"btn_under_is_covered"));
    EXPECT_EQ(0, host.Count(EVT_CMD, L"btn_over"));
    // A disabled button takes nothing.
    Click(host.m_hWnd, 160, 65);
    EXPECT_EQ(0, host.Count(EVT_CMD, L"btn_disabled"));
}

// The sink decides whether an event is taken; FireEvent reports its answer and fills in who sent
// it.
TEST(HostEventTest, PropagateFlagAndHandledResult) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:input_test");
    ASSERT_NE(nullptr, host.CreateHost());
    SWindow* ok = host.GetRoot()->FindChildByName(L"btn_ok");
    EventCmd evt(ok);
    EXPECT_EQ(0, evt.idFrom);
    // With the sink not taking events, FireEvent returns false and bubbleUp stays set, so the
    // event may go on to parents.
    EXPECT_FALSE(ok->FireEvent(evt));
    EXPECT_TRUE(evt.bubbleUp);
    host.takeEvents = true;
    EventCmd taken(ok);
    // A taken event clears bubbleUp, counts one handler and carries the sender's name and pointer.
    EXPECT_TRUE(ok->FireEvent(taken));
    EXPECT_FALSE(taken.bubbleUp);
    EXPECT_EQ(1u, taken.handled);
    EXPECT_STREQ(L"btn_ok", taken.nameFrom);
    EXPECT_EQ(ok, taken.sender);
}

TEST(HostMessageTest, UnknownMessagesStayUnhandledAndMenuEventsReachTheSink) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:input_test");
    ASSERT_NE(nullptr, host.CreateHost());
    LRESULT result = 7;
    // A message the host does not know is left unhandled so default processing can still run.
    EXPECT_FALSE(host.ProcessHostMessage(host.m_hWnd, WM_USER + 1111, 0, 0, result));
    EXPECT_FALSE(host.ProcessHostMessage(host.m_hWnd, WM_TIMER, 100, 0, result));
    EXPECT_FALSE(host.ProcessHostMessage(host.m_hWnd, WM_COMMAND, 9999, 0, result));

    EventCmd evt(host.GetRoot());
    host.takeEvents = true;
    // The lParam carries a pointer to the event; the result is 1 when the sink takes it and 0 when
    // it does not.
    EXPECT_EQ(1, SendMessageW(host.m_hWnd, UM_MENUEVENT, 0, reinterpret_cast<LPARAM>(&evt)));
    host.takeEvents = false;
    EXPECT_EQ(0, SendMessageW(host.m_hWnd, UM_MENUEVENT, 0, reinterpret_cast<LPARAM>(&evt)));
    // Both sends reach the sink, whether it took the event or not.
    EXPECT_EQ(2, host.Count(EVT_CMD));
}

TEST(HostLifecycleTest, AppMainEndsTheLoopWithOneAndTheTreeIsReleased) {
    KitTestApp kit;
    // Static, so the local class can count without a capture.
    static int releases = 0;
    class Tracked : public SWindow {
    public:
        void OnFinalRelease() override {
            ++releases;
            SWindow::OnFinalRelease();
        }
    };
    RecordingHost host(L"LAYOUT:main_test");
    ASSERT_NE(nullptr, host.CreateHost());
    // The child joins the host's tree, so its release is counted when the tree is released.
    host.GetRoot()->InsertChild(new Tracked());
    // The translated text of the host's context.
    SAutoRefPtr<ITranslatorMgr> trMgr;
    trMgr.Attach(new ITranslatorMgr());
    kit.app()->SetTranslator(trMgr);
    pugi::xml_document doc;
    ASSERT_TRUE(kit.app()->LoadXmlDocument(doc, L"lang_test", L"translator"));
    SAutoRefPtr<ITranslator> tr;
    tr.Attach(new ITranslator());
    tr->Load(doc.child("language"));
    trMgr->InstallTranslator(tr);
    SWindow* text = host.GetRoot()->FindChildByName(L"exit_text");
    // With no argument the text comes through the installed translator; with TRUE it is the
    // untranslated text.
    EXPECT_EQ(SStringW(L"退出"), text->GetWindowText());
    EXPECT_EQ(SStringW(L"Exit"), text->GetWindowText(TRUE));

    struct Closer {
        // Destroying the main window from a timer ends the loop from inside it.
        static void CALLBACK Proc(HWND hWnd, UINT, UINT_PTR id, DWORD) {
            KillTimer(hWnd, id);
            DestroyWindow(hWnd);
        }
    };
    SetTimer(host.m_hWnd, 2, 50, &Closer::Proc);
    // The loop ends with 1 once the main window is destroyed.
    EXPECT_EQ(1, kit.app()->RunMain(host.m_hWnd));
    // The extra child was released exactly once with the tree.
    EXPECT_EQ(1, releases);
    EXPECT_EQ(nullptr, host.m_hWnd);
}

TEST(HostLeakTest, ThousandHostsLeaveNoGdiOrUserObjects) {
    KitTestApp kit;
    // Each pass creates, shows, paints and destroys a host, touching every resource a full run
    // uses.
    auto once = [] {
        LeakingHost host(L"LAYOUT:render_test");
        host.CreateHost();
        host.ShowWindow(SW_SHOWNOACTIVATE);
        host.UpdateWindow();
        host.DestroyWindow();
    };
    for (int i = 0; i < 20; ++i)
        once(); // caches (fonts, images) fill up first
    ResourceCounts before = ResourceCounts::Take();
    for (int i = 0; i < 1000; ++i)
        once();
    // The pump lets work that follows the destruction finish before counting.
    PumpFor(50);
    EXPECT_EQ("", Leaks(before, ResourceCounts::Take()));

    LeakingHost::leakPens = true;
    before = ResourceCounts::Take();
    for (int i = 0; i < 100; ++i)
        once();
    PumpFor(50);
    const std::string leaks = Leaks(before, ResourceCounts::Take());
    // At least one redraw a pass, so at least 100 pens were leaked.
    EXPECT_GE(LeakingHost::leaked.size(), 100u) << "a redraw each";
    EXPECT_NE(std::string::npos, leaks.find("GDI objects")) << leaks;
    // The test deletes its own leaked pens so later counts are not affected.
    for (HPEN pen : LeakingHost::leaked)
        ::DeleteObject(pen);
}

// With the overridden GetScale the host reports any scale the test sets.
TEST(HostScaleTest, TheScaleMessageReachesEveryWindowAndSizesFollow) {
    KitTestApp kit;
    class ScaledHost : public RecordingHost {
    public:
        using RecordingHost::RecordingHost;
        int GetScale() const override { return scale; }
        int scale = 100;
    } host(L"LAYOUT:input_test");
    ASSERT_NE(nullptr, host.CreateHost());
    host.UpdateWindow();
    SWindow* scaled = host.GetRoot()->FindChildByName(L"scaled");
    EXPECT_EQ(20, scaled->GetWindowRect().Width());
    host.scale = 150;
    // Broadcast so every window in the tree learns the new scale before the next layout.
    host.GetRoot()->BroadcastMessage(UM_SETSCALE, 150);
    host.UpdateWindow();
    // 20 dp at scale 150 gives 20 * 150 / 100 = 30.
    EXPECT_EQ(30, scaled->GetWindowRect().Width());  // dp follows the scale
    EXPECT_EQ(10, scaled->GetWindowRect().Height()); // px does not
    EXPECT_EQ(150, scaled->GetScale());
}

TEST(HostInputTest, CursorComesFromTheWindowUnderTheMouseElseTheArrow) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:input_test");
    // The host sits at screen (50, 50), so a client point is that point plus 50 on each axis.
    ASSERT_NE(nullptr, host.CreateHost(nullptr, 50, 50));
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateWindow();
    // Client (205, 105) lies over "scaled".
    SetCursorPos(50 + 205, 50 + 105); // over "scaled", cursor "hand"
    // HTCLIENT in the low word asks for the cursor of the client area under the mouse.
    SendMessageW(host.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(host.m_hWnd),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), GetCursor());
    // Client (280, 180) has no window with a cursor of its own, so the arrow is used.
    SetCursorPos(50 + 280, 50 + 180); // nothing with a cursor of its own
    SendMessageW(host.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(host.m_hWnd),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
}

TEST(HostInputTest, APressOnTheCaptionStartsTheSystemMoveAndItsButtonStillClicks) {
    KitTestApp kit;
    // The system's move loop itself is the platform's; the host must start it.
    class MoveRecorder : public RecordingHost {
    public:
        using RecordingHost::RecordingHost;
        // Catching SC_MOVE here keeps the system's move loop from running, which would block the
        // test.
        BOOL ProcessHostMessage(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
            if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_MOVE) {
                moves.push_back(w);
                return TRUE;
            }
            return RecordingHost::ProcessHostMessage(h, m, w, l, r);
        }
        std::vector<WPARAM> moves;
    } host(L"LAYOUT:input_test");
    ASSERT_NE(nullptr, host.CreateHost());
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 200, 20);
    SendMouse(host.m_hWnd, WM_LBUTTONDOWN, 200, 20, MK_LBUTTON);
    ASSERT_EQ(1u, host.moves.size());
    // The command carries HTCAPTION in its low bits, marking a move started from the caption.
    EXPECT_EQ(static_cast<WPARAM>(SC_MOVE | HTCAPTION), host.moves[0]);
    // The host does not hold the mouse capture, leaving the mouse to the system's move.
    EXPECT_EQ(nullptr, host.GetCapture());
    SendMouse(host.m_hWnd, WM_LBUTTONUP, 200, 20);
    // A press that started a move gives no command to the caption when released.
    EXPECT_EQ(0, host.Count(EVT_CMD, L"cap"));
    Click(host.m_hWnd, 20, 20);
    // A button inside the caption area still clicks, and starts no move.
    EXPECT_EQ(1, host.Count(EVT_CMD, L"btn_ok"));
    EXPECT_EQ(1u, host.moves.size());
}

// The mouse resting on a window the size of the host must not draw the whole host again
// unless the window looks different under it: with thousands of such windows one frame takes
// seconds.
TEST(HostRenderTest, TheMouseComingAndGoingRedrawsOnlyWhatItChanges) {
    KitTestApp kit;
    const struct {
        const char* what;
        const char* widget;
        bool redraws;
    } rows[] = {
        {"a background colour", R"(<window colorBkgnd="#102030"/>)", false},
        {"a text", R"(<text colorText="#FFFFFF">text</text>)", false},
        {"a picture of one frame", R"(<window skin="skin_half"/>)", false},
        {"frames that map hover to normal", R"(<window skin="skin_switch"/>)", false},
        {"a hover background", R"(<window colorBkgnd="#102030" colorBkgndHover="#203040"/>)", true},
        {"a hover text colour", R"(<text colorTextHover="#FF0000">text</text>)", true},
        {"a hover font", R"(<text fontHover="size:20">text</text>)", true},
        {"a frame for hover", R"(<window skin="skin_frames"/>)", true},
        {"a button", R"(<button/>)", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // TRedrawLog records each rectangle the host redraws, so a whole-host redraw can be found
        // in it.
        TRedrawLog<RecordingHost> host(L"LAYOUT:render_test");
        ASSERT_NE(nullptr, host.CreateHost());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(row.widget));
        // The pos "0,0,-0,-0" stretches the widget from edge to edge, so it covers the whole host.
        doc.first_child().append_attribute("pos") = "0,0,-0,-0";
        doc.first_child().append_attribute("name") = "over_all";
        host.GetRoot()->CreateChildren(doc);
        host.ShowWindow(SW_SHOWNOACTIVATE);
        host.UpdateWindow();
        PumpFor(50);
        // Away from wherever the real pointer left it.
        host.SendMessage(WM_MOUSELEAVE);
        host.UpdateWindow();
        SWindow* over = host.GetRoot()->FindChildByName(L"over_all");
        ASSERT_NE(nullptr, over);

        const CRect whole(0, 0, 200, 150);
        // Each row is checked as the mouse comes and as it goes, starting from an empty log each
        // time.
        for (bool comes : {true, false}) {
            SCOPED_TRACE(comes ? "comes" : "goes");
            host.redrawn.clear();
            if (comes)
                SendMouse(host.m_hWnd, WM_MOUSEMOVE, 100, 75);
            else
                host.SendMessage(WM_MOUSELEAVE);
            // A redraw of the whole 200 by 150 host counts only if that exact rectangle is in the
            // log.
            const bool drawnAgain = std::count(host.redrawn.begin(), host.redrawn.end(), whole) > 0;
            EXPECT_EQ(row.redraws, drawnAgain);
        }
        // After the leave the widget is no longer in the hover state.
        EXPECT_EQ(0u, over->GetState() & WndState_Hover);
    }
}
