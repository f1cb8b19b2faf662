#include "device/mainlang.h"

SOUI::SStringW g_strTitle(L"飞行摇杆映射软件");
SOUI::SStringW g_strDeviceWarning(L"请检查设备连接是否正常!");
SOUI::SStringW g_strApplyOk(L"应用成功!");
SOUI::SStringW g_strRestoreAsk(L"是否恢复默认");
SOUI::SStringW g_strExit(L"Exit");

CMainLang g_mainLang;

void CMainLang::Load() {
    m_bLoaded = false;
    pugi::xml_document doc;
    if (!LoadLangFile("mainlang.xml", doc))
        return;
    m_bLoaded = true;

    // A file that parses is taken as a whole: a key it lacks leaves its text empty.
    pugi::xml_node root = GetLangRoot(doc);
    g_strTitle = GetLangText(root, "TilteName");
    g_strDeviceWarning = GetLangText(root, "deviceConnectWarring");
    g_strApplyOk = GetLangText(root, "applayOK");
    g_strRestoreAsk = GetLangText(root, "MsgboxRestore");
    g_strExit = GetLangText(root, "exit");
}
