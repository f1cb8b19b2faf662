#include "app/dzw8368_8356_8317driv.h"

#include "app/maindlg.h"
#include "app/namedids.h"
#include "app/registercontrols.h"
#include "app/sskinloader.h"
#include "device/langfile.h"
#include "kit/application/sapp.h"
#include "kit/application/scomponentmgr.h"
#include "kit/core/scoped.h"
#include "kit/core/slog.h"
#include "kit/res/resproviderpe.h"

#include <ole2.h>

#include <memory>

using namespace SOUI;

const wchar_t kInstanceName[] =
    L"VYDZW836883568317Driv-Mutex{3D7A1C52-9E04-4B6F-8D21-6C0F5E9B7A13}";

namespace {

const wchar_t kNoMainWindowText[] =
    L"The main window could not be created from its layout \"XML_MAINWND\".\n"
    L"Remove or repair the \"skin\" folder beside the program, then start it again.";
const wchar_t kCopyUnreachableText[] =
    L"The program is already running, but it could not be brought up.\n"
    L"Wait a moment, then start it again.";

// A copy that is still shutting down keeps its window for a moment after the command.
constexpr int kMaxExitSends = 20;
constexpr DWORD kExitWaitMs = 100;
// How long a second start waits for a starting copy's main window, or an ending copy's exit.
constexpr DWORD kCopyWindowWaitMs = 5000;

// The mark of the running copy, held until the copy has shut down.
SOUI::ScopedHandle g_instanceMutex;

// Gives the mark up when the start-up returns, after everything it made is released.
struct InstanceMutexRelease {
    InstanceMutexRelease() = default;
    InstanceMutexRelease(const InstanceMutexRelease&) = delete;
    InstanceMutexRelease& operator=(const InstanceMutexRelease&) = delete;
    ~InstanceMutexRelease() { g_instanceMutex.Reset(); }
};

template <class Visit> void ForEachInstanceWindow(Visit visit) {
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); ::IsWindow(h);
         h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetPropW(h, kInstanceName) && !visit(h))
            return;
    }
}

// The instance mutex exists: a copy runs, or is still starting, or is still ending. Opening
// it does not make it.
bool CopyRuns() {
    HANDLE h = ::OpenMutexW(SYNCHRONIZE, FALSE, kInstanceName);
    if (!h)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    ::CloseHandle(h);
    return true;
}

// A copy takes the mutex long before its main window carries the property, and keeps it
// for a moment after the window gave the property up: a second start waits for that window
// while the mutex stands, so that its command is not lost. False: no window came.
bool WaitForInstanceWindow(ULONGLONG end) {
    for (;;) {
        bool found = false;
        ForEachInstanceWindow([&found](HWND) {
            found = true;
            return false;
        });
        if (found)
            return true;
        if (!CopyRuns() || ::GetTickCount64() >= end)
            return false;
        ::Sleep(20);
    }
}

// Shows the running copy. False when no copy took the command: the one found was ending, or
// runs with rights that keep this start's messages out.
bool ShowRunningCopy() {
    bool shown = false;
    ForEachInstanceWindow([&shown](HWND h) {
        ::SetLastError(ERROR_SUCCESS);
        if (!::SendMessageW(h, WM_COMMAND, MAKEWPARAM(ID_CMD_SHOW, 0), 0) &&
            ::GetLastError() == ERROR_ACCESS_DENIED)
            return true;
        // A copy that took the exit first gave the property up before the show came.
        if (::GetPropW(h, kInstanceName)) {
            ::SetForegroundWindow(h);
            shown = true;
        }
        return true;
    });
    return shown;
}

bool WaitUntilGone(HWND h, DWORD ms) {
    const ULONGLONG end = ::GetTickCount64() + ms;
    while (::IsWindow(h)) {
        if (::GetTickCount64() >= end)
            return false;
        ::Sleep(5);
    }
    return true;
}

// Only the library's resources are used: it is mapped as data, so nothing of it runs.
void LoadSystemResourceLibrary(SApplication& app) {
    const SStringW path = GetAppDir() + L"soui-sys-resource.dll";
    HMODULE hMod = ::LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!hMod) {
        SASSERT(0);
        return;
    }
    SAutoRefPtr<IResProvider> sysRes;
    if (CreateResProvider(RES_PE, &sysRes) && sysRes->Init(reinterpret_cast<WPARAM>(hMod), 0))
        app.LoadSystemResources(sysRes);
    ::FreeLibrary(hMod);
}

void InstallTranslator(SApplication& app, ITranslatorMgr* trMgr) {
    app.SetTranslator(trMgr);
    // Through the loader the skin folder's audit measured it with: a copy it rejected is
    // not used either.
    pugi::xml_document doc;
    if (!app.LoadLayout(doc, L"translator:lang_cn"))
        return;
    SAutoRefPtr<ITranslator> tr;
    if (trMgr->CreateTranslator(&tr) && tr->Load(doc.child("language")))
        trMgr->InstallTranslator(tr);
}

struct OleSession {
    OleSession() {
        HRESULT hRes = ::OleInitialize(nullptr);
        SASSERT((((HRESULT)(hRes)) >= 0));
    }
    ~OleSession() { ::OleUninitialize(); }
};

// After the loop the main window may still stand (the exit command leaves it for after every
// nested loop); it goes before the object, and what its destruction posts is served here.
void DestroyMainWindow(CMainDlg& dlg) {
    if (dlg.IsWindow())
        dlg.DestroyWindow();
    MSG msg;
    for (int i = 0; i < 64 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void DropQueuedQuit() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// The loop ends for the exit command only: a quit from anything else (posted before the loop,
// by a window of a skin's layout that calls itself the main one, or from outside) would end
// the program without a word while its window still stands.
int RunUntilExit(SApplication& app, CMainDlg& dlg) {
    for (;;) {
        const int code = app.RunMain(dlg.m_hWnd);
        if (dlg.m_bExitPending || !dlg.IsWindow())
            return code;
        SLOG("a quit without the exit command is passed over");
    }
}

} // namespace

int isMYMutex(SStringW strCmdLine) {
    if (strCmdLine.Compare(L"-x") == 0) {
        SLOG("strCmdLine.Compare - x");
        // At once when no copy runs.
        WaitForInstanceWindow(::GetTickCount64() + kCopyWindowWaitMs);
        ForEachInstanceWindow([](HWND h) {
            for (int sent = 0; sent < kMaxExitSends && ::IsWindow(h); ++sent) {
                ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(ID_CMD_EXIT, 0), 0);
                if (WaitUntilGone(h, kExitWaitMs))
                    break;
            }
            return false;
        });
        return 1;
    }
    const ULONGLONG end = ::GetTickCount64() + kCopyWindowWaitMs;
    for (bool logged = false;; logged = true) {
        HANDLE hMutex = ::CreateMutexW(nullptr, FALSE, kInstanceName);
        const DWORD error = ::GetLastError();
        // A copy that runs with other rights (started elevated) holds a mutex this start may
        // not open: a copy runs all the same.
        if (error != ERROR_ALREADY_EXISTS && (hMutex || error != ERROR_ACCESS_DENIED)) {
            g_instanceMutex.Reset(hMutex);
            break;
        }
        if (!logged)
            SLOG("GetLastError() == ERROR_ALREADY_EXISTS");
        if (hMutex)
            ::CloseHandle(hMutex);
        if (WaitForInstanceWindow(end) && ShowRunningCopy())
            return 1;
        // No copy took the show: the one that holds the mutex is ending. Once it is gone this
        // start becomes the running copy, so that it is not lost.
        while (CopyRuns()) {
            if (::GetTickCount64() >= end)
                return 3; // stalled in its start-up or its end, or out of reach
            ::Sleep(20);
        }
    }
    if (strCmdLine.Compare(L"-boot") == 0) {
        SLOG("strCmdLine.Compare - boot");
        return 2;
    }
    return 0;
}

int RunZuvJoystick(HINSTANCE hInst, LPCWSTR cmdLine, int /*nCmdShow*/) {
    const int instance = isMYMutex(SStringW(cmdLine ? cmdLine : L""));
    if (instance == 1)
        return 0;
    if (instance == 3) {
        // Never a second copy, and never a start that vanishes unseen.
        ::MessageBoxW(nullptr, kCopyUnreachableText, nullptr, MB_ICONWARNING);
        return kExitCopyUnreachable;
    }
    const bool bHidden = instance == 2;
    const InstanceMutexRelease releaseLast;

    // Declared in the reverse of the order they are released in.
    OleSession ole;
    auto compMgr = std::make_unique<SComponentMgr>(nullptr);
    ::SetCurrentDirectoryW(GetAppDir().c_str());
    SAutoRefPtr<IImgDecoderFactory> imgDecoder;
    SAutoRefPtr<IRenderFactory> renderFactory;
    BOOL bLoaded = compMgr->CreateRenderFactoryGdi(&renderFactory);
    SASSERT_FMTW(bLoaded, L"load interface [%s] failed!", L"render");
    bLoaded = compMgr->CreateImageDecoderFactory(&imgDecoder);
    SASSERT_FMTW(bLoaded, L"load interface [%s] failed!", L"imgdecoder");
    if (renderFactory && imgDecoder)
        renderFactory->SetImgDecoderFactory(imgDecoder);

    SAutoRefPtr<IResProvider> resProvider;
    SAutoRefPtr<ITranslatorMgr> trMgr;
    std::unique_ptr<SSkinLoader> skinLoader;
    auto app = std::make_unique<SApplication>(renderFactory, hInst, L"SOUIHOST");
    RegisterZuvControls(*app);
    LoadSystemResourceLibrary(*app);

    CreateResProvider(RES_PE, &resProvider);
    bLoaded = resProvider && resProvider->Init(reinterpret_cast<WPARAM>(hInst), 0);
    SASSERT(bLoaded);
    app->InitNamedIDs(g_namedIds, g_namedIdCount, TRUE);
    if (resProvider)
        app->AddResProvider(resProvider, L"uidef:xml_init");

    skinLoader = std::make_unique<SSkinLoader>(app.get());
    skinLoader->LoadSkin(L"skin", L"LoadSkinXml");
    // The pictures every first frame without a joystick shows, decoded while the windows are
    // built; the large one also readies the codecs for a model's page.
    app->DecodeAhead({L"IMG:Noinserted_png", L"IMG:x_png", L"IMG:mini_png"});

    bLoaded = compMgr->CreateTranslatorMgr(&trMgr);
    SASSERT_FMTW(bLoaded, L"load interface [%s] failed!", L"translator");
    if (trMgr)
        InstallTranslator(*app, trMgr);

    int nRet = kExitNoMainWindow;
    {
        auto dlg = std::make_unique<CMainDlg>();
        if (!dlg->CreateHost()) {
            // Without a window the program could only sit unseen on the instance mutex. A quit
            // already queued would end the box's loop before it showed.
            DropQueuedQuit();
            ::MessageBoxW(nullptr, kNoMainWindowText, nullptr, MB_ICONERROR);
            return nRet;
        }
        dlg->SendMessage(WM_INITDIALOG, 0, 0);
        dlg->CenterWindow(dlg->m_hWnd);
        dlg->ShowWindow(bHidden ? SW_HIDE : SW_SHOWNORMAL);
        // Only now may a second start reach it: a show or an exit it sends is not undone or
        // run ahead by the rest of the start-up.
        dlg->TakeCommands();
        nRet = RunUntilExit(*app, *dlg);
        DestroyMainWindow(*dlg);
    }
    app.reset();
    skinLoader.reset();
    trMgr = nullptr;
    resProvider = nullptr;
    renderFactory = nullptr;
    imgDecoder = nullptr;
    compMgr.reset();
    return nRet;
}
