#include "device/langfile.h"

#include "kit/core/folderreader.h"
#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/res/programfolderlimits.h"
#include "kit/res/xmlbounds.h"

#include <windows.h>

#include <string>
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

namespace {

// Characters of UTF-8 text: every byte but the continuation bytes.
int Utf8Length(const char* text) {
    int n = 0;
    for (const char* p = text; *p; ++p)
        n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return n;
}

// False, with the reason, for a parsed file past the language files' bounds.
bool LangFileWithinBounds(const pugi::xml_document& doc, std::string& why) {
    int elements = 0;
    bool within = true;
    SOUI::WalkElements(doc.document_element(), [&](pugi::xml_node node, int) {
        if (++elements > SOUI::kMaxLangElements) {
            why = "more than " + std::to_string(SOUI::kMaxLangElements) + " elements";
            return within = false;
        }
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (Utf8Length(a.value()) > SOUI::kMaxLangText) {
                why = "a text longer than " + std::to_string(SOUI::kMaxLangText) + " characters";
                return within = false;
            }
        }
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) &&
                Utf8Length(c.value()) > SOUI::kMaxLangText) {
                why = "a text longer than " + std::to_string(SOUI::kMaxLangText) + " characters";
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
    const SOUI::FolderRead read = folder.Read(name, SOUI::kMaxLangFileBytes, bytes, why);
    if (read == SOUI::FolderRead::Missing)
        return false;
    bool parsed = false;
    if (read == SOUI::FolderRead::Read) {
        parsed = static_cast<bool>(doc.load_buffer(bytes->data(), bytes->size(),
                                                   pugi::parse_default, pugi::encoding_auto));
        if (parsed && !LangFileWithinBounds(doc, why)) {
            doc.reset();
            SLOGFMTW(L"language file [%s] is not used: %s; the built-in texts stay", name.c_str(),
                     SOUI::Utf8ToWide(why.c_str()).c_str());
            return false;
        }
        return parsed;
    }
    SLOGFMTW(L"language file [%s] is not used: %s; the built-in texts stay", name.c_str(),
             SOUI::Utf8ToWide(why.c_str()).c_str());
    return false;
}

pugi::xml_node GetLangRoot(const pugi::xml_document& doc) {
    return FindChildNoCase(doc, "root");
}

SOUI::SStringW GetLangText(const pugi::xml_node& root, const char* key) {
    return Utf8ToWide(FindAttributeNoCase(FindChildNoCase(root, key), "name").as_string(""));
}
