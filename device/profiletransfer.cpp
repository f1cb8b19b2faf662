/*
 * Exports and imports raw profile images through one shared open or save dialog that filters on
 * "*.vyf". Export writes the chosen file and import reads exactly cbImage bytes. Each failure
 * shows its own error box.
 */
#include "device/profiletransfer.h"

#include "device/datafile.h"
#include "device/errorbox.h"
#include "device/filedlg.h"

#include <shlobj.h>

#include <vector>

namespace {

// The dialog of both directions starts in the user's documents folder when the shell knows it.
bool RunProfileDialog(int bOpen, wchar_t (&szPath)[260]) {
    // bOpen picks the open or the save dialog; the overwrite prompt only matters when saving.
    CFileDlg dlg(bOpen, L"vyf", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                 L"vyf files(*.vyf)\0*.vyf\0\0", nullptr);
    wchar_t szDocuments[MAX_PATH] = {};
    if (SUCCEEDED(
            SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, szDocuments)))
        dlg.m_openFileName.lpstrInitialDir = szDocuments;
    // Any result other than 1, such as a cancel, ends without a message.
    if (dlg.DoModal(GetActiveWindow()) != 1)
        return false;
    // szPath has the same 260 characters as MAX_PATH.
    wcscpy(szPath, dlg.m_szFileName);
    return true;
}

} // namespace

void ExportProfileImage(const uint8_t* pImage, DWORD cbImage) {
    wchar_t szPath[260];
    if (!RunProfileDialog(FALSE, szPath))
        return;
    switch (WriteDataFileAtomically(szPath, pImage, cbImage)) {
    case DataFileWrite::Written:
        break;
    case DataFileWrite::CreateFailed:
        ShowErrorBox(L"Create Profile error");
        break;
    case DataFileWrite::WriteFailed:
        ShowErrorBox(L"WriteProfile error");
        break;
    }
}

void ImportProfileImage(DWORD cbImage, const std::function<bool(const uint8_t*)>& takeIfValid) {
    wchar_t szPath[260];
    if (!RunProfileDialog(TRUE, szPath))
        return;
    // The buffer is exactly cbImage bytes, and takeIfValid sees it only after a Read result.
    std::vector<uint8_t> image(cbImage);
    switch (ReadDataFile(szPath, image.data(), cbImage)) {
    case DataFileRead::Read:
        if (!takeIfValid(image.data()))
            ShowErrorBox(L"Profile does not match current device");
        break;
    case DataFileRead::OpenFailed:
        ShowErrorBox(L"CreateFile error");
        break;
    case DataFileRead::ReadFailed:
        ShowErrorBox(L"Readproile error");
        break;
    case DataFileRead::WrongSize:
        ShowErrorBox(L"File invalid");
        break;
    }
}
