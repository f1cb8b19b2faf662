#include "device/appdatafile.h"

#include "device/appdatapath.h"
#include "device/datafile.h"

bool ReadAppDataFile(const wchar_t* pszSubfolder, const wchar_t* pszFileName, uint8_t* pImage,
                     DWORD cbImage) {
    SOUI::SStringW strPath = GetAppDataFilePath(pszSubfolder, pszFileName);
    return !strPath.IsEmpty() && ReadDataFile(strPath, pImage, cbImage) == DataFileRead::Read;
}

bool WriteAppDataFile(const wchar_t* pszSubfolder, const wchar_t* pszFileName,
                      const uint8_t* pImage, DWORD cbImage) {
    SOUI::SStringW strPath = GetAppDataFilePath(pszSubfolder, pszFileName);
    return !strPath.IsEmpty() &&
           WriteDataFileAtomically(strPath, pImage, cbImage) == DataFileWrite::Written;
}
