// What the main and the model language files share: where they live, how they are read, and
// lookups that ignore the case of element and attribute names (stock pugixml lookups do not).
#pragma once

#include "kit/core/sstring.h"

#include <pugixml.hpp>

#include <cstddef>

// ---- the language files' bounds ("mainlang.xml" and the model files) ----
// Past one, the file is not used and the built-in texts stay, with a line to the debugger.

// A language file's bytes, checked before it is read: a 1 GiB comment took 18.5 s and
// 1.06 GB. The sample files are 460 and 2,894 bytes.
constexpr size_t kMaxLangFileBytes = size_t{1} << 20;
// Elements of a language file: 10 million empty ones took 683 MB. A model file needs 59, the
// sample files hold 6 and 59.
constexpr int kMaxLangElements = 1024;
// Characters of one attribute value or text of a language file: every one may become a
// title, a menu entry or a message, and a 50 MB title ended the program (the X server
// refused it). The sample files reach 12.
constexpr int kMaxLangText = 1024;

// Folder of the running executable, with a trailing backslash.
SOUI::SStringW GetAppDir();

// First child element of parent whose name equals name without regard to ASCII case;
// a null node when there is none (or parent is null).
pugi::xml_node FindChildNoCase(const pugi::xml_node& parent, const char* name);

// First attribute of node whose name equals name without regard to ASCII case.
pugi::xml_attribute FindAttributeNoCase(const pugi::xml_node& node, const char* name);

// Parses the language file fileName (an ASCII name) of the program folder, in UTF-8 or UTF-16
// with a byte-order mark, read once through the folder's reader. False when there is no such
// file, it does not parse, or it is past the language files' bounds (above; a line
// to the debugger says which).
bool LoadLangFile(const char* fileName, pugi::xml_document& doc);

// The text of one key: attribute "name" of the child element key of root. Empty when root,
// the element or the attribute is missing.
SOUI::SStringW GetLangText(const pugi::xml_node& root, const char* key);

// The element "root" of a parsed language file (a null node when it has none).
pugi::xml_node GetLangRoot(const pugi::xml_document& doc);
