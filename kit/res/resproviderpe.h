// Resources of an executable module, as windres compiled them. Types and names are
// listed once at Init so that lookups ignore case.
#pragma once

#include "kit/res/iresprovider.h"

#include <map>

namespace SOUI {

class SResProviderPE : public IResProvider {
public:
    // wParam: the module handle.
    BOOL Init(WPARAM wParam, LPARAM lParam) override;
    BOOL Init(HINSTANCE hInst) { return Init(reinterpret_cast<WPARAM>(hInst), 0); }
    BOOL HasResource(LPCWSTR pszType, LPCWSTR pszResName) override;
    BOOL GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) override;
    HICON LoadIcon(LPCWSTR pszResName, int cx, int cy) override;
    HCURSOR LoadCursor(LPCWSTR pszResName) override;

private:
    HRSRC Find(LPCWSTR pszType, LPCWSTR pszResName);

    HINSTANCE m_hInst = nullptr;
    // lower-case type -> lower-case name -> the module's own spelling of type and name
    std::map<SStringW, std::map<SStringW, std::pair<SStringW, SStringW>>> m_index;
};

} // namespace SOUI
