// The UI definition's tables of named strings and colours.
#pragma once

#include "kit/core/color.h"
#include "kit/core/sstring.h"

#include <pugixml.hpp>

#include <map>

namespace SOUI {

// Entries are read from a table element whose children each carry "name" and "value"
// (<string><item name="title" value="软件"/></string>).
class SNamedString {
public:
    void Load(pugi::xml_node xmlTable);
    void Set(const SStringW& name, const SStringW& value) { m_values[name] = value; }
    bool Find(const SStringW& name, SStringW& value) const;
    // "@string/name" or a plain value naming an entry stands for that entry; anything
    // else stands for itself.
    SStringW Get(const SStringW& value, bool bPlainKey = true) const;
    void Clear() { m_values.clear(); }

private:
    std::map<SStringW, SStringW> m_values;
};

class SNamedColor {
public:
    void Load(pugi::xml_node xmlTable);
    void Set(const SStringW& name, COLORREF cr) { m_values[name] = cr; }
    // A literal colour, "@color/name" or a plain name from the table.
    bool Parse(const SStringW& value, COLORREF& cr) const;
    // CR_INVALID when the value is no colour.
    COLORREF Get(const SStringW& value) const;
    void Clear() { m_values.clear(); }

private:
    std::map<SStringW, COLORREF> m_values;
};

} // namespace SOUI
