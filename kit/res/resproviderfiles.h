// Resources in a folder, listed by the folder's "uires.idx": root "resource", one child
// element per type named after it, each with "file" children carrying "name" and "path"
// (relative to the folder).
#pragma once

#include "kit/res/iresprovider.h"

#include <map>

namespace SOUI {

class SResProviderFiles : public IResProvider {
public:
    // wParam: the folder path (LPCWSTR), relative to the current folder or absolute.
    BOOL Init(WPARAM wParam, LPARAM lParam) override;
    BOOL Init(LPCWSTR pszFolder) { return Init(reinterpret_cast<WPARAM>(pszFolder), 0); }
    BOOL HasResource(LPCWSTR pszType, LPCWSTR pszResName) override;
    BOOL GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) override;
    HICON LoadIcon(LPCWSTR pszResName, int cx, int cy) override;
    HCURSOR LoadCursor(LPCWSTR pszResName) override;
    const SStringW& GetFolder() const { return m_strFolder; }
    // The file of a resource, or empty.
    SStringW GetResPath(LPCWSTR pszType, LPCWSTR pszResName) const;

private:
    SStringW m_strFolder;
    std::map<SStringW, std::map<SStringW, SStringW>> m_index; // lower type -> lower name -> path
};

} // namespace SOUI
