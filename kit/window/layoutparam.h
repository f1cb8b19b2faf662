// Where a window sits in its parent: "pos" ("x,y" or "l,t,r,b", where "-N" counts N
// pixels back from the right or bottom edge, so "-0" is the edge itself, and "[N" counts
// N pixels on from the previous sibling's right or bottom edge), "width" and
// "height" (a size, "full" to fill the parent, "wrap" for the content), "size" ("w,h").
// Without a size the window takes its content's size (GetDesiredSize).
#pragma once

#include "kit/core/slayoutsize.h"
#include "kit/core/sstring.h"

#include <windows.h>

namespace SOUI {

enum ORIENTATION { Horz = 0, Vert = 1, Any = 2, Both = 3 };

class SLayoutParam {
public:
    enum SizeMode { SIZE_UNSPEC = 0, SIZE_WRAP_CONTENT, SIZE_MATCH_PARENT, SIZE_SPEC };

    struct PosItem {
        SLayoutSize value;
        bool fromEnd = false;      // "-N": N back from the far edge
        bool fromPrevious = false; // "[N": N on from the previous sibling's far edge
    };

    // Handles "pos", "width", "height" and "size"; false for any other name.
    bool SetAttribute(const SStringW& strName, const SStringW& strValue, HRESULT& hr);

    bool IsMatchParent(ORIENTATION orientation) const;
    bool IsWrapContent(ORIENTATION orientation) const;
    bool IsSpecifiedSize(ORIENTATION orientation) const;
    SLayoutSize GetSpecifiedSize(ORIENTATION orientation) const;
    void SetWrapContent(ORIENTATION orientation);

    int PosCount() const { return m_nPosCount; }
    const PosItem& Pos(int i) const { return m_pos[i]; }
    bool SetPos(const SStringW& strValue);

private:
    bool ParseSize(const SStringW& strValue, SizeMode& mode, SLayoutSize& size) const;

    SizeMode m_mode[2] = {SIZE_UNSPEC, SIZE_UNSPEC};
    SLayoutSize m_size[2];
    int m_nPosCount = 0;
    PosItem m_pos[4];
};

} // namespace SOUI
