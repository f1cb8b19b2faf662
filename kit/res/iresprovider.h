// Where resources come from. A resource is named by a type and a name, both matched
// without regard to case; ids join them with a colon ("LAYOUT:XML_MAINWND").
#pragma once

#include "kit/core/sobjref.h"
#include "kit/core/sstring.h"
#include "kit/render/ibitmap.h"

#include <windows.h>

#include <vector>

namespace SOUI {

class IResProvider : public TObjRefImpl<IObjRef> {
public:
    // Kind-specific set-up: a module handle for the module provider, a folder path for
    // the folder provider.
    virtual BOOL Init(WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL HasResource(LPCWSTR pszType, LPCWSTR pszResName) = 0;
    // The bytes of a resource; false when this provider does not have it.
    virtual BOOL GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) = 0;
    // An icon resource at a size (0 = the system's default size), or null.
    virtual HICON LoadIcon(LPCWSTR pszResName, int cx, int cy) = 0;
    virtual HCURSOR LoadCursor(LPCWSTR pszResName) = 0;

protected:
    ~IResProvider() override = default;
};

enum BUILTIN_RESTYPE { RES_PE = 0, RES_FILE = 1 };

// A new provider of that kind (one reference for the caller), or false.
BOOL CreateResProvider(BUILTIN_RESTYPE resType, IResProvider** ppObj);

// "TYPE:name" split at the first colon; false when there is no colon.
bool SplitResId(const SStringW& strResId, SStringW& strType, SStringW& strName);
// The same, where a plain name is one of type pszDefType.
void SplitResId(const SStringW& strResId, LPCWSTR pszDefType, SStringW& strType, SStringW& strName);

} // namespace SOUI
