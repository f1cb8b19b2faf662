// What a document asks of painting, measured on the document before any window is built: the
// characters of its texts and the pixels its widgets cover. The walks do not recurse.
#pragma once

#include <pugixml.hpp>

#include <cstdint>

namespace SOUI {

// Characters of every text: element texts and the "text", "title" and "value" attributes
// (a translator's sources and translations, a string table's strings).
int64_t TextCharactersOf(pugi::xml_node root);

// Pixels covered by the widgets, each counted on its own, so a widget inside another covers
// its pixels again. A widget's width and height are those its layout gives in pixels, within
// its parent's; one placed by a sibling or filling its parent is taken as large as its
// parent, one sized by its content as large as that content may be (a text's characters at
// the largest font size); a hidden one covers nothing. A document's root stands for where it
// is shown: a host's window size, a menu entry's largest size, or the largest host window.
int64_t CoveredPixelsOf(pugi::xml_node root);

} // namespace SOUI
