// What every key-map page shares: the event map with its four bottom buttons, the popup
// point, the key and turbo loops over keys 1 to 26, the split axes with their pair rule, the
// whole axes, a button that shows another function page, and the mode buttons of a model
// with modes. A page is this core with its widgets as data and the record it edits.
#pragma once

#include "kit/core/sstring.h"
#include "models/common/idevicehandler.h"
#include "models/common/mappingnames.h"
#include "models/common/myhandlerbase.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace SOUI {
class SWindow;
class EventArgs;
} // namespace SOUI

// An axis mapped by halves: the whole-axis button over both halves shows while a half holds
// a joystick axis, the two half buttons otherwise.
struct SplitAxisButtons {
    const wchar_t* whole;
    const wchar_t* firstHalf;
    const wchar_t* secondHalf;
    int firstSlot; // indices into the record's axis map
    int secondSlot;
    uint8_t defaultCode; // the joystick axis the default entry gives
};

// An axis mapped as a whole; its popup offers mouse buttons only.
struct WholeAxisButton {
    const wchar_t* name;
    int slot;
    uint8_t defaultCode;
};

// The widgets of one key-map page besides its key and turbo buttons.
struct KeymapPageLayout {
    const SplitAxisButtons* splitAxes;
    size_t splitAxisCount;
    const WholeAxisButton* wholeAxes;
    size_t wholeAxisCount;
    const wchar_t* gotoButton; // null when the page has none
    int gotoPage;              // the function page it shows
};

// The current mode's record as the page edits it.
struct KeymapSlots {
    int32_t* keyMap;    // key k at k-1
    int32_t* fireSpeed; // key k at k-1
    int32_t* axisMap;
};

// X, Y and twist by halves, in the first six axis slots of every model's record.
extern const SplitAxisButtons kSplitAxesXYRZ[3];

class CKeymapPageCore : public CMyHandlerBase {
public:
    enum { KEY_COUNT = 26, TURBO_SPEED = 20, MODE_COUNT = 3 };

    // Keeps the page and shows the profile.
    void Init(SOUI::SWindow* pRoot) override;
    // Takes every command from inside the page once Init has run.
    virtual bool HandleEvent(SOUI::EventArgs* pEvt);
    // Shows the current record; widgets missing from the layout are skipped.
    virtual void Refresh();

    // The device handler that owns the page; it sets this.
    IDeviceHandler* m_pOwner = nullptr;

protected:
    CKeymapPageCore(const KeymapPageLayout& layout, const CMappingNames& names);

    virtual KeymapSlots CurrentSlots() = 0;
    // A model with modes gives the current one (0 to 2) and changes it; -1: no modes.
    virtual int CurrentMode() const { return -1; }
    virtual void SelectMode(int) {}

    void OnLoadCfg();
    void OnSaveCfg();
    void OnApply();
    void OnDefault();
    void OnGoto();
    void OnMapButtonClick(SOUI::EventArgs* pEvt);
    bool OnKeyButtonClick(const SOUI::SStringW& name, POINT pt);
    bool OnAxisButtonClick(const SOUI::SStringW& name, POINT pt);
    // The popup on one half, or on the whole axis, then the pair rule.
    bool OnSplitAxisClick(const SplitAxisButtons& axis, const SOUI::SStringW& name, POINT pt);
    bool OnModeButtonClick(const SOUI::SStringW& name);
    bool OnFireKeyClick(const SOUI::SStringW& name);

    void RefreshKeys();
    void RefreshAxisButtons();
    void RefreshModeButtons();
    void RefreshFireKeys();
    void ShowAxisPair(const wchar_t* whole, const wchar_t* firstHalf, const wchar_t* secondHalf,
                      int32_t first, int32_t second);

    const KeymapPageLayout& m_layout;
    const CMappingNames& m_names;
};
