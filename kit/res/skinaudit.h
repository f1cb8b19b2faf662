// What a whole skin folder asks of the program, summed before any window is built: each of
// its items may be within its own bound and the folder still too much in all. Everything is
// measured as the program will take it: documents as the providers load them (a copy past
// its bounds gives way to the next provider's), with their includes expanded, and pictures
// by their measured size without decoding them.
#pragma once

#include "kit/core/sstring.h"

#include <pugixml.hpp>

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace SOUI {

class SResProviderMgr;
class SResProviderFiles;

// The folder's totals, each against its budget in skinlimits.h.
struct SkinTotals {
    int indexEntries = 0;
    int64_t bytes = 0;  // listed files, and documents again with their includes expanded
    int64_t pixels = 0; // of 4 bytes, held by decoding the listed pictures and icons
    int elements = 0;   // of the listed documents, includes expanded
    int fonts = 0;      // distinct fonts
    int64_t longestText = 0;
    int64_t charactersDrawn = 0; // of the listed documents' texts, translations included
    int64_t pixelsDrawn = 0;     // covered by the listed documents' widgets, with their nesting
};

// The pixels of 4 bytes a picture resource of this type holds while it is decoded, measured
// without decoding it; false when it cannot be measured or is past its own bounds. The
// audit's one call into the picture walk.
bool MeasureSkinPicture(const SStringW& type, const std::vector<BYTE>& bytes, int64_t& pixels);

class SSkinAudit {
public:
    // mgr holds the folder's provider first; what it loads is what windows would get.
    SSkinAudit(const SResProviderMgr& mgr, SResProviderFiles& folder)
        : m_mgr(mgr), m_folder(folder) {}

    // False, with the reason, once a total passes its budget; the walk stops there.
    bool WithinBudget(std::string& why);
    const SkinTotals& Totals() const { return m_totals; }

private:
    bool AddBytes(int64_t bytes, std::string& why);
    bool AuditPicture(const SStringW& type, const std::vector<BYTE>& bytes, std::string& why);
    // read and bytes: what the providers give for the resource, counted when no copy loads.
    bool AuditDocument(const SStringW& type, const SStringW& name, bool read,
                       const std::vector<BYTE>& bytes, std::string& why);
    // Strings, fonts and menus of a loaded document, includes expanded.
    // elements: of the document under root, includes expanded.
    bool AuditContent(const SStringW& id, pugi::xml_node root, int elements, std::string& why);
    // The texts a loaded document draws, includes expanded, and the area when windows are
    // built from it.
    bool AuditDrawn(const SStringW& type, pugi::xml_node root, std::string& why);

    const SResProviderMgr& m_mgr;
    SResProviderFiles& m_folder; // its total is bounded by the audit
    SkinTotals m_totals;
    std::set<SStringW> m_fonts;
};

} // namespace SOUI
