// The texts shown for mapping values: code-to-text maps filled from a model's menu texts.
#pragma once

#include "device/mappingvalue.h"
#include "kit/core/sstring.h"
#include "models/common/modeltext.h"

#include <cstdint>
#include <map>

class CMappingNames {
public:
    explicit CMappingNames(const MenuTextArray& texts) : m_texts(texts) {}

    // Each map entry keeps its own copy of the text it is filled from.
    void FillMouseNames();
    void FillJoyNames();

    // The text of a code; empty for a code the map does not hold.
    SOUI::SStringW GetMouseName(uint8_t code) const;
    SOUI::SStringW GetJoyName(uint8_t code) const;

    // The text shown for a mapping. With halves false a joystick axis half shows the name of
    // its whole axis; a value without a known marker, type or code shows an empty text.
    SOUI::SStringW GetMappingText(MappingValue value, bool halves) const;

    std::map<int, SOUI::SStringW> m_mapMouseNames;
    std::map<int, SOUI::SStringW> m_mapJoyNames;

private:
    const MenuTextArray& m_texts;
};
