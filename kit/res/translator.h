// Text translation by context. A translator file:
//   <language name="cn">
//     <context name="dlg_main">
//       <message><source>Exit</source><translation>退出</translation></message>
//     </context>
//   </language>
// A text with no entry stays as it is.
#pragma once

#include "kit/core/sobjref.h"
#include "kit/core/sstring.h"

#include <windows.h>
#include <pugixml.hpp>

#include <map>
#include <vector>

namespace SOUI {

enum { LD_XML = 1 }; // ITranslator::Load: pData is a pugi::xml_node*

class ITranslator : public TObjRefImpl<IObjRef> {
public:
    BOOL Load(void* pData, UINT uType);
    // The "language" element (itself, or the document's child of that name).
    BOOL Load(pugi::xml_node xmlLang);
    const SStringW& Name() const { return m_strName; }
    BOOL Translate(const SStringW& strSrc, const SStringW& strCtx, SStringW& strOut) const;

private:
    SStringW m_strName;
    std::map<SStringW, std::map<SStringW, SStringW>> m_contexts; // context -> source -> text
};

class ITranslatorMgr : public TObjRefImpl<IObjRef> {
public:
    BOOL CreateTranslator(ITranslator** ppTranslator);
    // The last translator installed is asked first; one of the same name is replaced.
    BOOL InstallTranslator(ITranslator* pTranslator);
    BOOL UninstallTranslator(const SStringW& strName);
    SStringW tr(const SStringW& strSrc, const SStringW& strCtx) const;
    size_t GetCount() const { return m_translators.size(); }

private:
    std::vector<SAutoRefPtr<ITranslator>> m_translators;
};

} // namespace SOUI
