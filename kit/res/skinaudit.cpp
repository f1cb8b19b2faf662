/*
 * Totals a skin folder's listed resources against skin-wide bounds. The bounds cover index
 * entries, bytes, decoded pixels, elements with includes, drawn characters, covered pixels,
 * longest text, font size and distinct fonts. WithinBudget resets the totals and reads each listed
 * resource through the manager. Pictures go to AuditPicture; anything else goes to AuditDocument.
 * AuditDocument loads the resource as a layout with its includes expanded, then runs AuditContent
 * and AuditDrawn on it. The first bound crossed ends the walk and leaves its reason in why.
 */
#include "kit/res/skinaudit.h"

#include "kit/core/fontdesc.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"
#include "kit/res/drawncost.h"
#include "kit/render/picturesize.h"
#include "kit/res/resproviderfiles.h"
#include "kit/res/resprovidermgr.h"
#include "kit/res/skinlimits.h"
#include "kit/res/xmlbounds.h"

#include <algorithm>

namespace SOUI {

namespace {

bool IsIconType(const SStringW& type) {
    return type.CompareNoCase(L"ICON") == 0 || type.CompareNoCase(L"CURSOR") == 0;
}

bool IsPictureType(const SStringW& type) {
    return type.CompareNoCase(L"IMG") == 0 || IsIconType(type);
}

// A picture by its type or, under any other, by its content: a skin may name any type as a
// picture's source, and the decoder takes it all the same.
bool IsPicture(const SStringW& type, const std::vector<BYTE>& bytes) {
    // The format is only an out parameter for RecognisePicture; its value is not used here.
    PictureFormat format = PictureFormat::Png;
    // IMG, ICON and CURSOR match by type alone. Other types are recognised by their bytes, so an
    // unread resource, with empty bytes, counts as a document.
    return IsPictureType(type) || RecognisePicture(bytes.data(), bytes.size(), format);
}

bool IsFontAttribute(const char* name) {
    return XmlNameIs(name, "font") || XmlNameIs(name, "fontHover") || XmlNameIs(name, "fontPush") ||
           XmlNameIs(name, "fontDisable");
}

} // namespace

bool MeasureSkinPicture(const SStringW& type, const std::vector<BYTE>& bytes, int64_t& pixels) {
    // ICON and CURSOR are checked under their own uses. Every other type, including content
    // recognised as a picture, is checked as a plain Picture.
    const PictureUse use = type.CompareNoCase(L"ICON") == 0     ? PictureUse::Icon
                           : type.CompareNoCase(L"CURSOR") == 0 ? PictureUse::Cursor
                                                                : PictureUse::Picture;
    PictureFacts facts;
    std::string why;
    // When the check fails, pixels is left unchanged.
    if (!PictureMayBeDecoded(bytes.data(), bytes.size(), use, facts, why))
        return false;
    pixels = facts.heldPixels;
    return true;
}

bool SSkinAudit::WithinBudget(std::string& why) {
    // The totals and the font set are reset, so a repeated call starts from zero.
    m_totals = SkinTotals();
    m_fonts.clear();
    m_totals.indexEntries = m_folder.EntryCount();
    // EntryCount is one past the bound when the index stopped early, so this comparison catches
    // exactly that case.
    if (m_totals.indexEntries > kMaxIndexEntries) {
        why = "uires.idx lists more than " + std::to_string(kMaxIndexEntries) + " entries";
        return false;
    }
    // The files first, each read once as every load will take it; a file past the folder's
    // total is not read, and the folder is passed over.
    if (!m_folder.ListedFilesWithinTotal()) {
        why = "its files hold more than " + std::to_string(kMaxSkinBytes) + " bytes";
        return false;
    }
    // Types and names come back in lower case.
    const std::vector<std::pair<SStringW, SStringW>> listed = m_folder.ListedResources();
    for (const auto& [type, name] : listed) {
        std::vector<BYTE> bytes;
        const bool read = m_mgr.GetRawBuffer(type, name, bytes);
        // A picture that was not read passes with nothing added. A document that was not read
        // still goes to AuditDocument, which tries to load it as a layout.
        const bool ok = !IsPicture(type, bytes) ? AuditDocument(type, name, read, bytes, why)
                                                : !read || AuditPicture(type, bytes, why);
        if (!ok)
            return false;
    }
    return true;
}

bool SSkinAudit::AddBytes(int64_t bytes, std::string& why) {
    // One running total covers every picture and document together.
    m_totals.bytes += bytes;
    if (m_totals.bytes <= kMaxSkinBytes)
        return true;
    why = "it holds more than " + std::to_string(kMaxSkinBytes) +
          " bytes, documents counted with their includes";
    return false;
}

bool SSkinAudit::AuditPicture(const SStringW& type, const std::vector<BYTE>& bytes,
                              std::string& why) {
    if (!AddBytes(static_cast<int64_t>(bytes.size()), why))
        return false;
    // A picture past its own bounds, or one not measured, is left to the check at its load.
    int64_t pixels = 0;
    if (!MeasureSkinPicture(type, bytes, pixels))
        return true;
    m_totals.pixels += pixels;
    if (m_totals.pixels <= kMaxSkinPixels)
        return true;
    why = "its pictures decode to more than " + std::to_string(kMaxSkinPixels) + " pixels";
    return false;
}

bool SSkinAudit::AuditDocument(const SStringW& type, const SStringW& name, bool read,
                               const std::vector<BYTE>& bytes, std::string& why) {
    // The id joins the lower-case type and name, as in "layout:main".
    const SStringW id = type + L":" + name;
    pugi::xml_document doc;
    // No copy the program would use: what it reads is still read.
    if (!m_mgr.LoadLayout(doc, id))
        return !read || AddBytes(static_cast<int64_t>(bytes.size()), why);
    // The measure covers the document with its includes expanded, so a file included by two
    // documents is counted in both.
    const XmlExtent extent = MeasureXml(doc.document_element());
    m_totals.elements += extent.elements;
    if (m_totals.elements > kMaxSkinElements) {
        why = "its documents hold more than " + std::to_string(kMaxSkinElements) +
              " elements with their includes";
        return false;
    }
    // These run in order and stop at the first failure: bytes, then content, then drawn cost.
    return AddBytes(extent.bytes, why) &&
           AuditContent(id, doc.document_element(), extent.elements, why) &&
           AuditDrawn(type, doc.document_element(), why);
}

bool SSkinAudit::AuditDrawn(const SStringW& type, pugi::xml_node root, std::string& why) {
    // Characters are counted in every document, but covered pixels only in layouts and menus.
    m_totals.charactersDrawn += TextCharactersOf(root);
    // Windows are built from layouts and menus; the elements of skin tables, strings and
    // translators cover nothing.
    if (type.CompareNoCase(L"LAYOUT") == 0 || type.CompareNoCase(L"SMENUEX") == 0)
        m_totals.pixelsDrawn += CoveredPixelsOf(root);
    if (m_totals.charactersDrawn > kMaxSkinCharactersDrawn) {
        why = "its texts hold more than " + std::to_string(kMaxSkinCharactersDrawn) +
              " characters in all";
        return false;
    }
    if (m_totals.pixelsDrawn > kMaxSkinPixelsDrawn) {
        why =
            "its widgets cover more than " + std::to_string(kMaxSkinPixelsDrawn) + " pixels in all";
        return false;
    }
    return true;
}

bool SSkinAudit::AuditContent(const SStringW& id, pugi::xml_node root, int elements,
                              std::string& why) {
    const std::string where = "[" + WideToUtf8(id.c_str()) + "]";
    // A menu builds every element its entries include before it shows.
    if (IsMenuRoot(root.name()) && elements - 1 > kMaxMenuElements) {
        why = "the menu " + where + " has more than " + std::to_string(kMaxMenuElements) +
              " elements with its includes";
        return false;
    }
    bool within = true;
    // within records a failure, because the result of the walk is not read here.
    WalkElements(root, [&](pugi::xml_node node, int) {
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            // Text and CDATA children, and attribute values below, are measured in UTF-8
            // characters. longestText is the longest found anywhere in the skin.
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                m_totals.longestText = std::max(m_totals.longestText, Utf8Length(c.value()));
        }
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            m_totals.longestText = std::max(m_totals.longestText, Utf8Length(a.value()));
            FontDesc font;
            // A font value that does not parse is skipped and not counted.
            if (!IsFontAttribute(a.name()) || !font.Parse(Utf8ToWide(a.value())))
                continue;
            if (font.size > kMaxFontSize) {
                why = "a font of " + where + " is " + std::to_string(font.size) +
                      " pixels, more than " + std::to_string(kMaxFontSize);
                return within = false;
            }
            // Fonts are counted by key, so the same font named in many places counts once.
            m_fonts.insert(font.Key(100));
        }
        // This is checked after each element, so the reason names the document that crossed the
        // bound.
        if (m_totals.longestText > kMaxSkinText) {
            why = "a text of " + where + " is longer than " + std::to_string(kMaxSkinText) +
                  " characters";
            return within = false;
        }
        return true;
    });
    if (!within)
        return false;
    // The set spans every document audited since WithinBudget reset it.
    m_totals.fonts = static_cast<int>(m_fonts.size());
    if (m_totals.fonts <= kMaxSkinFonts)
        return true;
    why = "its documents name more than " + std::to_string(kMaxSkinFonts) + " distinct fonts";
    return false;
}

} // namespace SOUI
