/*
 * Draws one frame of a strip image that is loaded from "src" only when first drawn. Until then,
 * size queries are answered from the picture's header. GetImage loads the picture once, ImageSize
 * prefers the header size before that load, GetSkinSize divides the size by the state count along
 * the strip, and FrameRect gives the frame's source rectangle. SSkinImgFrame adds a margin that
 * draws as a nine-patch.
 */
#include "kit/res/skinimglist.h"

#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/res/resprovidermgr.h"

namespace SOUI {

IBitmap* SSkinImgList::GetImage() const {
    // m_bTriedLoad makes a failed load be tried and logged only once per "src"; setting "src"
    // again clears it.
    if (!m_pImg && !m_bTriedLoad && !m_strSrc.IsEmpty()) {
        m_bTriedLoad = true;
        if (SResProviderMgr* mgr = SResProviderMgr::getSingletonPtr())
            m_pImg.Attach(mgr->LoadImageById(m_strSrc));
        if (!m_pImg)
            SLOGFMTW(L"skin [%s]: image [%s] not loaded", m_strName.c_str(), m_strSrc.c_str());
    }
    return m_pImg;
}

SIZE SSkinImgList::ImageSize() const {
    // The header is read at most once per "src". It is skipped once the image is loaded or a load
    // has been tried, since the image then answers.
    if (!m_pImg && !m_bTriedLoad && !m_bSizePeeked) {
        m_bSizePeeked = true;
        SResProviderMgr* mgr = SResProviderMgr::getSingletonPtr();
        m_bHeaderSize = mgr && !m_strSrc.IsEmpty() && mgr->PeekImageSize(m_strSrc, m_szHeader);
    }
    if (!m_pImg && !m_bTriedLoad && m_bHeaderSize)
        return m_szHeader;
    // When the header could not be read, the size comes from loading the image itself.
    IBitmap* img = GetImage();
    return img ? SIZE{img->Width(), img->Height()} : SIZE{0, 0};
}

SIZE SSkinImgList::GetSkinSize() const {
    const SIZE img = ImageSize();
    // Integer division: a strip 100 wide with 3 states gives frames 33 wide, and its last pixel
    // column is never drawn. m_nStates stays at least 1 through SetAttribute.
    if (m_bVertical)
        return {img.cx, img.cy / m_nStates};
    return {img.cx / m_nStates, img.cy};
}

CRect SSkinImgList::FrameRect(int iState) const {
    SIZE sz = GetSkinSize();
    if (m_bVertical)
        return CRect(0, sz.cy * iState, sz.cx, sz.cy * (iState + 1));
    return CRect(sz.cx * iState, 0, sz.cx * (iState + 1), sz.cy);
}

void SSkinImgList::_Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) {
    IBitmap* img = GetImage();
    if (!img)
        return;
    CRect src = FrameRect(iState);
    pRT->DrawBitmapEx(rcDraw, img, &src, m_bTile ? EM_TILE : EM_STRETCH, byAlpha);
}

HRESULT SSkinImgList::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
    HRESULT hr = S_FALSE;
    if (EqualNoCase(strAttribName, L"src")) {
        m_strSrc = strValue;
        // Dropping the image and both flags makes the next use peek or load the new source.
        m_pImg = nullptr;
        m_bTriedLoad = false;
        m_bSizePeeked = false;
    } else if (EqualNoCase(strAttribName, L"states")) {
        int states = 0;
        // A count below 1 is rejected and the earlier one kept, so GetSkinSize never divides by
        // zero.
        if (!ParseInt(strValue, states) || states < 1)
            hr = E_FAIL;
        else
            m_nStates = states;
    } else if (EqualNoCase(strAttribName, L"vertical")) {
        m_bVertical = ToBool(strValue);
    } else if (EqualNoCase(strAttribName, L"tile")) {
        m_bTile = ToBool(strValue);
    } else {
        return ISkinObj::SetAttribute(strAttribName, strValue, bLoading);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

HRESULT SSkinImgFrame::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                    BOOL bLoading) {
    if (!EqualNoCase(strAttribName, L"margin"))
        return SSkinImgList::SetAttribute(strAttribName, strValue, bLoading);
    HRESULT hr = ParseMargin(strValue, m_rcMargin) ? S_FALSE : E_FAIL;
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

void SSkinImgFrame::_Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) {
    // An all-zero margin draws exactly as an imglist.
    if (m_rcMargin.IsRectNull()) {
        SSkinImgList::_Draw(pRT, rcDraw, iState, byAlpha);
        return;
    }
    IBitmap* img = GetImage();
    if (!img)
        return;
    CRect src = FrameRect(iState);
    pRT->DrawBitmap9Patch(rcDraw, img, &src, &m_rcMargin, m_bTile ? EM_TILE : EM_STRETCH, byAlpha);
}

} // namespace SOUI
