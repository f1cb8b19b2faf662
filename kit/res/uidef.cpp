/*
 * Loads the UI definition document section by section: strings, colours, styles and per-class
 * defaults into the singleton's tables, skins into the caller's pool, and the default font. A
 * section's table is either inline or loaded from the resource its "src" names. The free functions
 * resolve colour and string values through the definition when one exists.
 */
#include "kit/res/uidef.h"

#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/res/resprovidermgr.h"
#include "kit/res/skinpool.h"
#include "kit/core/xmlutil.h"

namespace SOUI {

namespace {

// A section either carries its table inline or names a resource holding it ("src"); the
// resource's document element is the table.
pugi::xml_node SectionTable(const SResProviderMgr& resMgr, pugi::xml_node section,
                            pugi::xml_document& holder) {
    pugi::xml_attribute src = section.attribute("src");
    if (!src)
        return section;
    // A failed load is logged and the section skipped; Load goes on with the other sections.
    if (!resMgr.LoadXmlDocument(holder, Utf8ToWide(src.value()))) {
        SLOGFMTW(L"ui definition part [%s] not loaded", Utf8ToWide(src.value()).c_str());
        return pugi::xml_node();
    }
    return holder.document_element();
}

} // namespace

SUiDef::SUiDef() {
    m_defFont.face = L"微软雅黑";
    m_defFont.size = 12;
    m_defFont.weight = FW_NORMAL;
    m_defFont.italic = 0;
    m_defFont.underline = 0;
    m_defFont.strike = 0;
}

BOOL SUiDef::Load(const SResProviderMgr& resMgr, const SStringW& strUidef, SSkinPool* pSkinPool) {
    pugi::xml_document doc;
    // Only an unreadable definition gives FALSE; failed or unknown sections are skipped.
    if (!resMgr.LoadXmlDocument(doc, strUidef))
        return FALSE;
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node section = root.first_child(); section; section = section.next_sibling()) {
        if (section.type() != pugi::node_element)
            continue;
        // holder owns a table loaded from "src", so that table is valid only during this pass of
        // the loop.
        pugi::xml_document holder;
        const char* name = section.name();
        // The font is read from its own "value" attribute and never through "src"; a value that
        // fails to parse keeps the previous font, a parsed one is combined with it through Over.
        if (XmlNameIs(name, "font")) {
            FontDesc desc;
            if (desc.Parse(Utf8ToWide(section.attribute("value").value())))
                m_defFont = desc.Over(m_defFont);
            continue;
        }
        pugi::xml_node table = SectionTable(resMgr, section, holder);
        if (!table)
            continue;
        if (XmlNameIs(name, "string"))
            m_strings.Load(table);
        else if (XmlNameIs(name, "color"))
            m_colors.Load(table);
        else if (XmlNameIs(name, "skin")) {
            if (pSkinPool) {
                // LoadSkins wants the "skin" element itself; a resource may name its root
                // anything, so wrap the children when it is not "skin".
                if (XmlNameIs(table.name(), "skin")) {
                    pSkinPool->LoadSkins(table);
                } else {
                    // wrap lives until LoadSkins returns, which is as long as the copied children
                    // are used here.
                    pugi::xml_document wrap;
                    pugi::xml_node skins = wrap.append_child("skin");
                    for (pugi::xml_node c = table.first_child(); c; c = c.next_sibling())
                        skins.append_copy(c);
                    pSkinPool->LoadSkins(skins);
                }
            }
        } else if (XmlNameIs(name, "style"))
            m_styles.Load(table);
        else if (XmlNameIs(name, "objattr"))
            m_objDefAttrs.Load(table, true);
    }
    return TRUE;
}

bool ParseColorValue(const SStringW& value, COLORREF& cr) {
    if (SUiDef* def = SUiDef::getSingletonPtr())
        return def->Colors().Parse(value, cr);
    // Without a definition singleton only literal colours parse.
    return ParseColorLiteral(value, cr);
}

SStringW GetStringValue(const SStringW& value, bool bPlainKey) {
    if (SUiDef* def = SUiDef::getSingletonPtr())
        return def->Strings().Get(value, bPlainKey);
    return value;
}

} // namespace SOUI
