/*
 * Registers nine control classes with the application. The start-up calls it right after the
 * application object is made, before the system resources, the skin folder and the main window's
 * layout are loaded.
 */
#include "app/registercontrols.h"

#include "app/trayicon/sshellnotifyicon.h"
#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "controls/slink2.h"
#include "controls/smybutton.h"
#include "controls/spovctrl.h"
#include "controls/spovctrlex.h"
#include "controls/spovctrlex2.h"
#include "controls/sprogressexv.h"

// A class already registered keeps its first factory; nothing here depends on the results.
void RegisterZuvControls(SOUI::SApplication& app) {
    app.RegisterControlClass<SOUI::SLampCtrl>();
    app.RegisterControlClass<SOUI::SPovCtrl>();
    app.RegisterControlClass<SOUI::SAixsCtrl>();
    app.RegisterControlClass<SOUI::SPovCtrlEx>();
    app.RegisterControlClass<SmyButton>();
    app.RegisterControlClass<SPovCtrlEx2>();
    app.RegisterControlClass<SProgressExV>();
    // The tray icon that KeepReachable copies from the program's own layout, when a skin's layout
    // has none, is built through this class.
    app.RegisterControlClass<SOUI::SShellNotifyIcon>();
    app.RegisterControlClass<SLink2>();
}
