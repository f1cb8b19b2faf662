// The UI definition ("uidef:xml_init"): named strings, colours, skins, style classes,
// per-class default attributes and the default font. Its XML, root "uidef":
//   <font value="face:微软雅黑,size:12"/>
//   <string src="values:string"/>   or the table inline: <string><item name=".."
//   value=".."/></string> <color src="values:color"/>     (items as for strings, values are
//   colours) <skin src="values:skin"/>       (children: one skin each, element = skin class) <style
//   src="values:style"/>     (children: <class name=".." attr=".."/>) <objattr> (children: element
//   = XML class, attributes = defaults)
#pragma once

#include "kit/core/fontdesc.h"
#include "kit/core/ssingleton.h"
#include "kit/res/namedvalues.h"
#include "kit/res/stylepool.h"

namespace SOUI {

class SResProviderMgr;
class SSkinPool;

class SUiDef : public SSingleton<SUiDef> {
public:
    SUiDef();

    // Reads a definition from the providers; its skins go into pSkinPool.
    BOOL Load(const SResProviderMgr& resMgr, const SStringW& strUidef, SSkinPool* pSkinPool);

    SNamedString& Strings() { return m_strings; }
    SNamedColor& Colors() { return m_colors; }
    SStylePool& Styles() { return m_styles; }
    SStylePool& ObjDefAttrs() { return m_objDefAttrs; }
    const FontDesc& DefaultFont() const { return m_defFont; }

private:
    SNamedString m_strings;
    SNamedColor m_colors;
    SStylePool m_styles;
    SStylePool m_objDefAttrs;
    FontDesc m_defFont;
};

// Lookups through the definition, or on the literal alone when there is none.
bool ParseColorValue(const SStringW& value, COLORREF& cr);
// With bPlainKey a plain value naming a string stands for it; "@string/name" always does.
SStringW GetStringValue(const SStringW& value, bool bPlainKey = true);

} // namespace SOUI
