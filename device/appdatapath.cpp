/*
 * Builds paths below the common application-data folder: the shell's folder, then "ZUV", then the
 * optional model subfolder, creating the folder chain when it is missing. The shell lookup goes
 * through the data-file platform, so a bound test platform can make it fail.
 */
#include "device/appdatapath.h"

#include "device/datafileplatform.h"

#include <shlobj.h>
#include <shlwapi.h>

using SOUI::SStringW;

SStringW CAppDataPath::GetPath(SStringW strSubfolder) {
    wchar_t szFolder[MAX_PATH] = {};
    // A failed lookup yields the empty text, which GetAppDataFilePath passes on unchanged.
    if (FAILED(DataFilePlatform().SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr,
                                                   SHGFP_TYPE_CURRENT, szFolder)))
        return SStringW();
    SStringW strPath = szFolder;
    strPath += L"\\ZUV";
    if (!strSubfolder.IsEmpty())
        strPath += L"\\" + strSubfolder;
    // A folder that cannot be made shows up as a failure of the file operation that follows.
    if (!PathIsDirectoryW(strPath))
        SHCreateDirectory(nullptr, strPath);
    return strPath;
}

SStringW GetAppDataFilePath(SStringW strSubfolder, const wchar_t* pszFileName) {
    SStringW strFolder = CAppDataPath().GetPath(strSubfolder);
    if (strFolder.IsEmpty())
        return strFolder;
    return strFolder + L"\\" + pszFileName;
}
