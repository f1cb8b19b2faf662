// The list of resource providers, searched from the one added last to the first, so a
// later provider overrides an earlier one for every resource it has.
#pragma once

#include "kit/core/ssingleton.h"
#include "kit/res/iresprovider.h"
#include "kit/res/simagedecodeahead.h"
#include "kit/res/xmlbounds.h"
#include "kit/render/renderfactory.h"

#include "kit/core/scoped.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

namespace SOUI {

// What the providers had of a document: a usable copy, none at all, or only copies rejected.
enum class XmlCopy { Loaded, Missing, Rejected };

class SResProviderMgr : public SSingleton<SResProviderMgr> {
public:
    SResProviderMgr() = default;
    ~SResProviderMgr() override;

    // Appends a provider (holding a reference). With a UI-definition id ("uidef:xml_init")
    // the definition is then loaded from the providers.
    BOOL AddResProvider(IResProvider* pResProvider, LPCWSTR pszUidef = nullptr);
    BOOL RemoveResProvider(IResProvider* pResProvider);
    void RemoveAllResProviders();
    IResProvider* GetMatchResProvider(LPCWSTR pszType, LPCWSTR pszResName) const;

    BOOL HasResource(LPCWSTR pszType, LPCWSTR pszResName) const;
    BOOL GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) const;
    // A decoded image (one reference for the caller), or null. A copy that does not decode,
    // or is larger than a picture may be, is logged and passed over for the next provider's.
    IBitmap* LoadImage(LPCWSTR pszType, LPCWSTR pszResName) const;
    IBitmap* LoadImageById(const SStringW& strResId) const;
    // Decodes these images ("IMG:name" ids) on a thread of its own, for their first
    // LoadImage. Changing the providers stops it.
    void DecodeAhead(const std::vector<SStringW>& resIds);
    // Drops the pictures decoded ahead that no load has taken: once the first frame is
    // painted, one it did not draw is not held for the rest of the run.
    void DropPicturesNotTaken() const { m_decodeAhead.DropUntaken(); }
    // The pictures still kept for their first load.
    size_t PicturesKeptAhead() const { return m_decodeAhead.Kept(); }
    // The size of a PNG image from its header, without decoding it; false when the image
    // is missing or not a PNG. A copy too large to decode is passed over, as LoadImage does.
    BOOL PeekImageSize(const SStringW& strResId, SIZE& sz) const;
    // "name" or "name:size" (a square size in pixels); null when no provider has it.
    HICON LoadIcon(LPCWSTR pszResName, int cx = 0, int cy = 0) const;
    HICON LoadIconById(const SStringW& strIconId) const;
    // System names ("arrow", "hand", "ibeam", "wait", "cross", "sizewe", "sizens",
    // "sizeall", "sizenwse", "sizenesw", "no", "help") or a cursor resource. A resource
    // cursor is loaded once and kept until the providers change: windows ask on every
    // mouse move.
    HCURSOR LoadCursor(LPCWSTR pszResName) const;
    // An XML resource parsed to its end. A copy that does not parse, or nests deeper or holds
    // more elements than a skin document may, is logged and passed over for the next
    // provider's; false, with an empty document, when none is usable.
    BOOL LoadXmlDocument(pugi::xml_document& xmlDoc, LPCWSTR pszName, LPCWSTR pszType) const;
    BOOL LoadXmlDocument(pugi::xml_document& xmlDoc, const SStringW& strResId) const;
    // A layout ("LAYOUT:name") with its includes expanded, every document of it within the
    // bounds of a layout (SLayoutLoader).
    BOOL LoadLayout(pugi::xml_document& xmlDoc, const SStringW& strResId) const;
    // The same, where a copy its reader cannot use with its includes expanded is passed over
    // too: what the reader builds is what was checked.
    BOOL LoadLayout(pugi::xml_document& xmlDoc, const SStringW& strResId,
                    const XmlUsable& usable) const;
    // The first provider's copy that parses and that usable accepts (it may change the
    // document, and says why it rejects one); each copy passed over is logged with the reason.
    XmlCopy LoadUsableXml(pugi::xml_document& xmlDoc, LPCWSTR pszName, LPCWSTR pszType,
                          const XmlUsable& usable) const;
    // LoadXmlDocument, where a copy its reader cannot use is passed over too.
    BOOL LoadXmlDocument(pugi::xml_document& xmlDoc, LPCWSTR pszName, LPCWSTR pszType,
                         const XmlUsable& usable) const;
    BOOL LoadXmlDocument(pugi::xml_document& xmlDoc, const SStringW& strResId,
                         const XmlUsable& usable) const;

    void SetRenderFactory(IRenderFactory* pFactory) { m_renderFactory = pFactory; }
    IRenderFactory* GetRenderFactory() const { return m_renderFactory; }

protected:
    // Loads a UI definition named by its id; the application fills its tables from it.
    virtual BOOL LoadUIDef(const SStringW& strUidef);

private:
    IBitmap* DecodeFromProviders(const SStringW& type, const SStringW& name) const;

    std::vector<IResProvider*> m_providers;
    mutable SImageDecodeAhead m_decodeAhead;
    mutable std::map<SStringW, ScopedCursor> m_cursors; // by lower-case name
    SAutoRefPtr<IRenderFactory> m_renderFactory;
};

} // namespace SOUI
