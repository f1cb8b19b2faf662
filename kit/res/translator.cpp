/*
 * Reads translator XML into a map of context, source text and translation, and answers lookups
 * through a manager that asks its installed translators newest first. Installing replaces a
 * translator of the same name, so each name is held at most once; tr falls back to the source text
 * when no translator has an entry.
 */
#include "kit/res/translator.h"

#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/res/skinlimits.h"

#include <cstring>

namespace SOUI {

namespace {

// Characters of a text: every UTF-16 unit but the second of a pair.
int Characters(const SStringW& text) {
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] < 0xDC00 || text[i] > 0xDFFF;
    return n;
}

} // namespace

BOOL ITranslator::Load(void* pData, UINT uType) {
    if (uType != LD_XML || !pData)
        return FALSE;
    return Load(*static_cast<pugi::xml_node*>(pData));
}

BOOL ITranslator::Load(pugi::xml_node xmlLang) {
    // A node not named "language", such as the document, is taken as a parent, and its child of
    // that name is used.
    if (xmlLang && strcmp(xmlLang.name(), "language") != 0)
        xmlLang = xmlLang.child("language");
    if (!xmlLang)
        return FALSE;
    m_strName = Utf8ToWide(xmlLang.attribute("name").value());
    // Reloading replaces every earlier entry rather than merging.
    m_contexts.clear();
    for (pugi::xml_node ctx = xmlLang.child("context"); ctx; ctx = ctx.next_sibling("context")) {
        auto& entries = m_contexts[Utf8ToWide(ctx.attribute("name").value())];
        for (pugi::xml_node msg = ctx.child("message"); msg; msg = msg.next_sibling("message")) {
            SStringW src = Utf8ToWide(msg.child("source").text().get());
            pugi::xml_node dst = msg.child("translation");
            // Messages without a source text or a translation element are skipped; an empty
            // translation element still maps its source to an empty text.
            if (src.IsEmpty() || !dst)
                continue;
            // A translation is a text the program shows: within the bound of a skin's text.
            SStringW text = Utf8ToWide(dst.text().get());
            const int length = Characters(text);
            // An over-long translation is left out, so tr returns the source text for it.
            if (length > kMaxSkinText) {
                SLOGFMTW(L"a translation of %d characters is longer than %d characters; the text "
                         L"is used as written",
                         length, kMaxSkinText);
                continue;
            }
            entries[src] = text;
        }
    }
    return TRUE;
}

BOOL ITranslator::Translate(const SStringW& strSrc, const SStringW& strCtx,
                            SStringW& strOut) const {
    auto ctx = m_contexts.find(strCtx);
    if (ctx == m_contexts.end())
        return FALSE;
    auto entry = ctx->second.find(strSrc);
    if (entry == ctx->second.end())
        return FALSE;
    strOut = entry->second;
    return TRUE;
}

BOOL ITranslatorMgr::CreateTranslator(ITranslator** ppTranslator) {
    if (!ppTranslator)
        return FALSE;
    *ppTranslator = new ITranslator();
    return TRUE;
}

BOOL ITranslatorMgr::InstallTranslator(ITranslator* pTranslator) {
    if (!pTranslator)
        return FALSE;
    UninstallTranslator(pTranslator->Name());
    m_translators.push_back(pTranslator);
    return TRUE;
}

BOOL ITranslatorMgr::UninstallTranslator(const SStringW& strName) {
    for (auto it = m_translators.begin(); it != m_translators.end(); ++it) {
        if ((*it)->Name() == strName) {
            m_translators.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

SStringW ITranslatorMgr::tr(const SStringW& strSrc, const SStringW& strCtx) const {
    SStringW out;
    // Reverse order makes the last installed translator win when several have the entry.
    for (auto it = m_translators.rbegin(); it != m_translators.rend(); ++it) {
        if ((*it)->Translate(strSrc, strCtx, out))
            return out;
    }
    return strSrc;
}

} // namespace SOUI
