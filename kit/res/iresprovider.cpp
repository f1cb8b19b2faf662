/*
 * Makes a built-in resource provider of the kind asked for, and splits resource ids. The overload
 * with a default type uses the plain split's false result to treat the whole id as a name.
 */
#include "kit/res/iresprovider.h"

#include "kit/res/resproviderfiles.h"
#include "kit/res/resproviderpe.h"

namespace SOUI {

BOOL CreateResProvider(BUILTIN_RESTYPE resType, IResProvider** ppObj) {
    if (!ppObj)
        return FALSE;
    *ppObj = nullptr;
    if (resType == RES_PE)
        *ppObj = new SResProviderPE();
    else if (resType == RES_FILE)
        *ppObj = new SResProviderFiles();
    // An unknown kind leaves the pointer null, so the result is false.
    return *ppObj != nullptr;
}

bool SplitResId(const SStringW& strResId, SStringW& strType, SStringW& strName) {
    int colon = strResId.Find(L':');
    if (colon < 0)
        return false;
    strType = strResId.Left(colon);
    strName = strResId.Mid(colon + 1);
    return true;
}

void SplitResId(const SStringW& strResId, LPCWSTR pszDefType, SStringW& strType,
                SStringW& strName) {
    if (!SplitResId(strResId, strType, strName)) {
        strType = pszDefType;
        strName = strResId;
    }
}

} // namespace SOUI
