/*
 * Language-file support: it finds the program folder, reads and parses a named XML file from
 * there, and rejects files past size, element and text bounds. It also offers element and
 * attribute lookups that ignore ASCII case. LoadLangFile yields the document, GetLangRoot its
 * "root" element, and GetLangText one key's "name" attribute. A null node or attribute at any step
 * ends in an empty text.
 */
#include "device/langfile.h"

#include "kit/core/folderreader.h"
#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/res/xmlbounds.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

char AsciiLower(char c) {
    // Only A to Z change, so UTF-8 multi-byte sequences compare byte for byte and the current
    // locale plays no part.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (AsciiLower(*a) != AsciiLower(*b))
            return false;
    }
    // Equal only when both strings end together: "Root" matches "root", but "roots" does not.
    return *a == *b;
}

} // namespace

SOUI::SStringW GetAppDir() {
    // Grow past 520 characters rather than cut a long module path.
    std::vector<wchar_t> path(520, L'\0');
    for (;;) {
        DWORD size = static_cast<DWORD>(path.size());
        DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0)
            return SOUI::SStringW();
        // A result equal to the buffer size means truncation, so the buffer doubles, 520 to 1040
        // to 2080, until the path and its terminator fit.
        if (length < size)
            break;
        path.assign(path.size() * 2, L'\0');
    }
    SOUI::SStringW dir(path.data());
    // For "C:\app\x.exe" this keeps "C:\app\"; with no backslash, ReverseFind gives -1 and the
    // result is empty.
    return dir.Left(dir.ReverseFind(L'\\') + 1);
}

pugi::xml_node FindChildNoCase(const pugi::xml_node& parent, const char* name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        // The type check skips comments, text and other non-element nodes whose names could
        // otherwise match.
        if (child.type() == pugi::node_element && EqualsNoCase(child.name(), name))
            return child;
    }
    return pugi::xml_node();
}

pugi::xml_attribute FindAttributeNoCase(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
        if (EqualsNoCase(attr.name(), name))
            return attr;
    }
    return pugi::xml_attribute();
}

namespace {

// False, with the reason, for a parsed file past the language files' bounds.
bool LangFileWithinBounds(const pugi::xml_document& doc, std::string& why) {
    int elements = 0;
    bool within = true;
    SOUI::WalkElements(doc.document_element(), [&](pugi::xml_node node, int) {
        // The root element counts too, so the 1025th element visited fails the check.
        if (++elements > kMaxLangElements) {
            why = "more than " + std::to_string(kMaxLangElements) + " elements";
            return within = false;
        }
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (SOUI::Utf8Length(a.value()) > kMaxLangText) {
                why = "a text longer than " + std::to_string(kMaxLangText) + " characters";
                return within = false;
            }
        }
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            // Text and CDATA children are measured the same way as attribute values.
            if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) &&
                SOUI::Utf8Length(c.value()) > kMaxLangText) {
                why = "a text longer than " + std::to_string(kMaxLangText) + " characters";
                return within = false;
            }
        }
        return true;
    });
    return within;
}

} // namespace

bool LoadLangFile(const char* fileName, pugi::xml_document& doc) {
    doc.reset();
    SOUI::SStringW name;
    for (const char* c = fileName; *c; ++c)
        name += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    SOUI::SFolderReader folder;
    if (!folder.Open(GetAppDir()))
        return false;
    SOUI::FileBytesPtr bytes;
    std::string why;
    const SOUI::FolderRead read = folder.Read(name, kMaxLangFileBytes, bytes, why);
    // A missing file fails quietly, with no debugger line.
    if (read == SOUI::FolderRead::Missing)
        return false;
    // Any other reader result falls through to the log line with the reader's reason.
    if (read == SOUI::FolderRead::Read) {
        if (!doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default,
                             pugi::encoding_auto))
            return false;
        if (LangFileWithinBounds(doc, why))
            return true;
        // Cleared so that a caller never keeps a document that broke a bound.
        doc.reset();
    }
    SLOGFMTW(L"language file [%s] is not used: %s; the built-in texts stay", name.c_str(),
             SOUI::Utf8ToWide(why.c_str()).c_str());
    return false;
}

pugi::xml_node GetLangRoot(const pugi::xml_document& doc) {
    return FindChildNoCase(doc, "root");
}

SOUI::SStringW GetLangText(const pugi::xml_node& root, const char* key) {
    // A missing element gives a null node, whose attribute lookup gives a null attribute, and
    // as_string("") then returns the empty default.
    return SOUI::Utf8ToWide(FindAttributeNoCase(FindChildNoCase(root, key), "name").as_string(""));
}
