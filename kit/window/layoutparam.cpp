/*
 * Parses a window's placement attributes into two per-axis size modes with their sizes and up to
 * four position items, and answers queries about them. Index 0 of the mode and size arrays is
 * horizontal and 1 vertical, matching Horz and Vert. Any asks whether either axis matches, and
 * Both whether both do. Each attribute is checked in full before anything is stored, so a failed
 * one leaves the previous values.
 */
#include "kit/window/layoutparam.h"

#include "kit/core/strutil.h"

namespace SOUI {

namespace {

bool Has(ORIENTATION asked, int axis) {
    // Any and Both cover both axes, while Horz and Vert cover only their own.
    return asked == Both || asked == Any || static_cast<int>(asked) == axis;
}

} // namespace

bool SLayoutParam::IsMatchParent(ORIENTATION o) const {
    if (o == Any)
        return m_mode[0] == SIZE_MATCH_PARENT || m_mode[1] == SIZE_MATCH_PARENT;
    if (o == Both)
        return m_mode[0] == SIZE_MATCH_PARENT && m_mode[1] == SIZE_MATCH_PARENT;
    // Horz and Vert index the mode array directly.
    return m_mode[o] == SIZE_MATCH_PARENT;
}

bool SLayoutParam::IsWrapContent(ORIENTATION o) const {
    if (o == Any)
        return m_mode[0] == SIZE_WRAP_CONTENT || m_mode[1] == SIZE_WRAP_CONTENT;
    if (o == Both)
        return m_mode[0] == SIZE_WRAP_CONTENT && m_mode[1] == SIZE_WRAP_CONTENT;
    return m_mode[o] == SIZE_WRAP_CONTENT;
}

bool SLayoutParam::IsSpecifiedSize(ORIENTATION o) const {
    if (o == Any)
        return m_mode[0] == SIZE_SPEC || m_mode[1] == SIZE_SPEC;
    if (o == Both)
        return m_mode[0] == SIZE_SPEC && m_mode[1] == SIZE_SPEC;
    return m_mode[o] == SIZE_SPEC;
}

SLayoutSize SLayoutParam::GetSpecifiedSize(ORIENTATION o) const {
    // Any and Both read the width.
    return m_size[o == Vert ? 1 : 0];
}

void SLayoutParam::SetWrapContent(ORIENTATION o) {
    for (int axis = 0; axis < 2; ++axis)
        if (Has(o, axis))
            m_mode[axis] = SIZE_WRAP_CONTENT;
}

bool SLayoutParam::ParseSize(const SStringW& strValue, SizeMode& mode, SLayoutSize& size) const {
    SStringW v(strValue);
    v.Trim();
    // The match_parent forms are "full", "match_parent" (any case) or "-1". The size is left
    // untouched.
    if (v.CompareNoCase(L"full") == 0 || v.CompareNoCase(L"match_parent") == 0 || v == L"-1") {
        mode = SIZE_MATCH_PARENT;
        return true;
    }
    if (v.CompareNoCase(L"wrap") == 0 || v.CompareNoCase(L"wrap_content") == 0 || v == L"-2") {
        mode = SIZE_WRAP_CONTENT;
        return true;
    }
    // A negative or unparsable number fails, and the caller then keeps its old mode and size.
    if (!size.parseString(v) || size.fSize < 0)
        return false;
    mode = SIZE_SPEC;
    return true;
}

bool SLayoutParam::SetPos(const SStringW& strValue) {
    std::vector<SStringW> parts = SplitString(strValue, L',');
    // Two items give only the top-left corner, and four give all edges. Any other count fails with
    // nothing changed.
    if (parts.size() != 2 && parts.size() != 4)
        return false;
    PosItem items[4];
    for (size_t i = 0; i < parts.size(); ++i) {
        SStringW p = parts[i];
        p.Trim();
        // Only the first character is checked, so a part carries at most one of the two marks, and
        // it is stripped before the number is parsed.
        if (!p.IsEmpty() && p[0] == L'-') {
            items[i].fromEnd = true;
            p = p.Mid(1);
        } else if (!p.IsEmpty() && p[0] == L'[') {
            items[i].fromPrevious = true;
            p = p.Mid(1);
        }
        if (!items[i].value.parseString(p))
            return false;
    }
    // The items are stored only after every part has parsed.
    m_nPosCount = static_cast<int>(parts.size());
    for (int i = 0; i < m_nPosCount; ++i)
        m_pos[i] = items[i];
    return true;
}

bool SLayoutParam::SetAttribute(const SStringW& strName, const SStringW& strValue, HRESULT& hr) {
    if (EqualNoCase(strName, L"pos")) {
        hr = SetPos(strValue) ? S_OK : E_FAIL;
    } else if (EqualNoCase(strName, L"width") || EqualNoCase(strName, L"height")) {
        int axis = EqualNoCase(strName, L"width") ? 0 : 1;
        SizeMode mode;
        SLayoutSize size;
        hr = ParseSize(strValue, mode, size) ? S_OK : E_FAIL;
        if (hr == S_OK) {
            m_mode[axis] = mode;
            // A wrap or full mode keeps the axis's old size, which stays unused until a size is
            // specified again.
            if (mode == SIZE_SPEC)
                m_size[axis] = size;
        }
    } else if (EqualNoCase(strName, L"size")) {
        std::vector<SStringW> parts = SplitString(strValue, L',');
        hr = E_FAIL;
        if (parts.size() == 2) {
            SizeMode modes[2];
            SLayoutSize sizes[2];
            // Both halves must parse before either axis changes.
            if (ParseSize(parts[0], modes[0], sizes[0]) &&
                ParseSize(parts[1], modes[1], sizes[1])) {
                for (int axis = 0; axis < 2; ++axis) {
                    m_mode[axis] = modes[axis];
                    if (modes[axis] == SIZE_SPEC)
                        m_size[axis] = sizes[axis];
                }
                hr = S_OK;
            }
        }
    } else {
        // false tells SWindow to try its other handlers, with hr untouched.
        return false;
    }
    return true;
}

} // namespace SOUI
