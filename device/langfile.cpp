#include "device/langfile.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (AsciiLower(*a) != AsciiLower(*b))
            return false;
    }
    return *a == *b;
}

SOUI::SStringW Utf8ToWide(const char* text) {
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 1)
        return SOUI::SStringW();
    std::vector<wchar_t> buffer(static_cast<size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, text, -1, buffer.data(), length);
    return SOUI::SStringW(buffer.data(), length - 1);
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
        if (length < size)
            break;
        path.assign(path.size() * 2, L'\0');
    }
    SOUI::SStringW dir(path.data());
    return dir.Left(dir.ReverseFind(L'\\') + 1);
}

pugi::xml_node FindChildNoCase(const pugi::xml_node& parent, const char* name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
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

bool LoadLangFile(const char* fileName, pugi::xml_document& doc) {
    SOUI::SStringW path = GetAppDir();
    for (const char* c = fileName; *c; ++c)
        path += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    if (!PathFileExistsW(path))
        return false;
    return static_cast<bool>(doc.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto));
}

pugi::xml_node GetLangRoot(const pugi::xml_document& doc) {
    return FindChildNoCase(doc, "root");
}

SOUI::SStringW GetLangText(const pugi::xml_node& root, const char* key) {
    return Utf8ToWide(FindAttributeNoCase(FindChildNoCase(root, key), "name").as_string(""));
}
