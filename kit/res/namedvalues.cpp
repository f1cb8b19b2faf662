/*
 * Fills and reads the named string and colour tables. Load adds to existing entries, and a later
 * name overwrites an earlier one. Lookups accept an "@string/" or "@color/" prefix in any case.
 */
#include "kit/res/namedvalues.h"

#include "kit/core/strconv.h"

namespace SOUI {

namespace {

// Empty when the prefix is missing or is the whole value, so "@string/" alone counts as a plain
// value.
SStringW StripPrefix(const SStringW& value, const wchar_t* prefix) {
    SStringW p(prefix);
    if (value.GetLength() > p.GetLength() && value.Left(p.GetLength()).CompareNoCase(p) == 0)
        return value.Mid(p.GetLength());
    return SStringW();
}

} // namespace

void SNamedString::Load(pugi::xml_node xmlTable) {
    for (pugi::xml_node item = xmlTable.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        SStringW name = Utf8ToWide(item.attribute("name").value());
        if (name.IsEmpty())
            continue;
        pugi::xml_attribute value = item.attribute("value");
        // The value attribute wins; otherwise the element's text is used, e.g. <item
        // name="a">Hi</item> gives "Hi".
        m_values[name] = Utf8ToWide(value ? value.value() : item.text().get());
    }
}

bool SNamedString::Find(const SStringW& name, SStringW& value) const {
    auto it = m_values.find(name);
    if (it == m_values.end())
        return false;
    value = it->second;
    return true;
}

SStringW SNamedString::Get(const SStringW& value, bool bPlainKey) const {
    SStringW key = StripPrefix(value, L"@string/");
    SStringW found;
    // An unknown prefixed key returns the value as written, prefix included; bPlainKey only
    // governs unprefixed values.
    if (!key.IsEmpty())
        return Find(key, found) ? found : value;
    return bPlainKey && Find(value, found) ? found : value;
}

void SNamedColor::Load(pugi::xml_node xmlTable) {
    for (pugi::xml_node item = xmlTable.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        SStringW name = Utf8ToWide(item.attribute("name").value());
        COLORREF cr;
        // Entries whose value is not a colour literal are skipped, so entries cannot name other
        // entries.
        if (!name.IsEmpty() && ParseColorLiteral(Utf8ToWide(item.attribute("value").value()), cr))
            m_values[name] = cr;
    }
}

bool SNamedColor::Parse(const SStringW& value, COLORREF& cr) const {
    // Literals are tried before the table.
    if (ParseColorLiteral(value, cr))
        return true;
    SStringW key = StripPrefix(value, L"@color/");
    auto it = m_values.find(key.IsEmpty() ? value : key);
    if (it == m_values.end())
        return false;
    cr = it->second;
    return true;
}

COLORREF SNamedColor::Get(const SStringW& value) const {
    COLORREF cr = CR_INVALID;
    return Parse(value, cr) ? cr : CR_INVALID;
}

} // namespace SOUI
