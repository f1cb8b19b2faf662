/*
 * Handles the commands of a key-map page and redraws its buttons from the current mode's record.
 * HandleEvent takes every command from inside the page. It sends the four bottom buttons and the
 * goto button to the owning device handler, and passes any other name to OnMapButtonClick, which
 * tries key, axis, mode and turbo buttons in that order. Each edit writes straight into the slots
 * CurrentSlots returns, and then Refresh redraws every group from those slots. Init must run
 * first, because the handlers and the Refresh helpers use m_pRoot.
 */
#include "models/common/keymappagecore.h"

#include "device/mappingvalue.h"
#include "kit/widgets/sbutton.h"
#include "kit/window/swindow.h"
#include "models/common/pageevent.h"
#include "models/common/recordfields.h"

#include <iterator>

using namespace SOUI;

namespace {

const wchar_t kLoadCfg[] = L"btn_loadcfg";
const wchar_t kSaveCfg[] = L"btn_savecfg";
const wchar_t kApply[] = L"btn_Applay";
const wchar_t kDefault[] = L"btn_default";

// Names carry the key number from 1: key 3 is "btn_Keymap_3" and edits slot index 2.
SStringW KeyButtonName(int k) {
    return SStringW::Formatted(L"btn_Keymap_%d", k);
}

SStringW FireKeyName(int k) {
    return SStringW::Formatted(L"btn_fireKey_%d", k);
}

SStringW ModeButtonName(int mode) {
    return SStringW::Formatted(L"btn_mode%d", mode);
}

// A joystick-axis entry for the given code, used as the default a popup offers.
int AxisValue(uint8_t code) {
    return static_cast<int>(MakeMappingValue(MAPPING_MARKER_AXIS, MAPPING_TYPE_JOYSTICK, code));
}

bool IsJoystickAxis(int32_t value) {
    return IsJoystickAxisMapping(static_cast<MappingValue>(value));
}

} // namespace

// Each entry's slots index axisMap; the default each popup offers is the negative half of that
// axis.
const SplitAxisButtons kSplitAxesXYRZ[3] = {
    {L"btn_Aixymap_X", L"btn_Aixymap_X_Left", L"btn_Aixymap_X_Right", SPLIT_X_LEFT, SPLIT_X_RIGHT,
     AXIS_CODE_X_NEG},
    {L"btn_Aixymap_Y", L"btn_Aixymap_Y_Up", L"btn_Aixymap_Y_Down", SPLIT_Y_UP, SPLIT_Y_DOWN,
     AXIS_CODE_Y_NEG},
    {L"btn_Aixymap_RZ", L"btn_Aixymap_RZ_Left", L"btn_Aixymap_RZ_Right", SPLIT_RZ_LEFT,
     SPLIT_RZ_RIGHT, AXIS_CODE_RZ_NEG},
};

CKeymapPageCore::CKeymapPageCore(const KeymapPageLayout& layout, const CMappingNames& names)
    : m_layout(layout), m_names(names) {}

void CKeymapPageCore::Init(SWindow* pRoot) {
    CMyHandlerBase::Init(pRoot);
    Refresh();
}

bool CKeymapPageCore::HandleEvent(EventArgs* pEvt) {
    // The setting page has a btn_Applay and a btn_default of its own.
    if (!IsEventForPage(m_pRoot, pEvt) || pEvt->GetID() != EVT_CMD)
        return false;
    // Cleared here, so the return is true unless a handler sets bubbleUp again: every command from
    // inside the page is taken, even one whose name nothing matches.
    pEvt->bubbleUp = FALSE;
    // A null nameFrom becomes an empty name, which OnMapButtonClick ignores.
    const SStringW name = pEvt->nameFrom ? pEvt->nameFrom : L"";
    // The goto button is tested only when the layout names one, so a null gotoButton is never
    // compared.
    if (m_layout.gotoButton && name == m_layout.gotoButton)
        OnGoto();
    else if (name == kLoadCfg)
        OnLoadCfg();
    else if (name == kSaveCfg)
        OnSaveCfg();
    else if (name == kApply)
        OnApply();
    else if (name == kDefault)
        OnDefault();
    else
        OnMapButtonClick(pEvt);
    return !pEvt->bubbleUp;
}

void CKeymapPageCore::OnLoadCfg() {
    if (m_pOwner)
        m_pOwner->LoadProfileFromFile();
    // A load replaces the record the page shows, so it is redrawn; a save or apply changes nothing
    // shown.
    Refresh();
}

void CKeymapPageCore::OnSaveCfg() {
    if (m_pOwner)
        m_pOwner->SaveProfileToFile();
}

void CKeymapPageCore::OnApply() {
    if (m_pOwner)
        m_pOwner->ApplyKeymap();
}

void CKeymapPageCore::OnDefault() {
    if (m_pOwner)
        m_pOwner->RestoreKeymapDefaults();
    Refresh();
}

void CKeymapPageCore::OnGoto() {
    if (m_pOwner)
        m_pOwner->SelectFunctionPage(m_layout.gotoPage);
}

void CKeymapPageCore::OnMapButtonClick(EventArgs* pEvt) {
    const SStringW name = pEvt->nameFrom ? pEvt->nameFrom : L"";
    if (name.IsEmpty())
        return;
    // A layout from a skin folder may lack the widget the name stands for.
    SWindow* button = m_pRoot->FindChildByName(name.c_str(), -1);
    if (!button)
        return;
    // The menu opens over the lowest 4 pixels of the button, at its left edge.
    const CRect rc = button->GetClientRect();
    // With a client rect whose left is 10 and bottom is 40, the point is (10, 36) before it
    // becomes screen coordinates through the host window.
    POINT pt = {rc.left, rc.bottom - 4};
    ::ClientToScreen(button->GetHostHwnd(), &pt);
    // The first matcher that recognises the name handles it; a name no matcher knows is dropped
    // without effect.
    if (OnKeyButtonClick(name, pt))
        return;
    if (OnAxisButtonClick(name, pt))
        return;
    if (OnModeButtonClick(name))
        return;
    OnFireKeyClick(name);
}

bool CKeymapPageCore::OnKeyButtonClick(const SStringW& name, POINT pt) {
    for (int k = 1; k <= KEY_COUNT; ++k) {
        if (name != KeyButtonName(k))
            continue;
        if (m_pOwner) {
            const int def = static_cast<int>(MakeMappingValue(
                MAPPING_MARKER_KEY, MAPPING_TYPE_JOYSTICK, static_cast<uint8_t>(k)));
            // The popup stores the choice straight into slot k-1; the default is the joystick key
            // with the same number, so key 5 defaults to joystick key 5. Refresh runs even without
            // an owner.
            m_pOwner->PopupKeyMenu(pt.x, pt.y, &CurrentSlots().keyMap[k - 1], def);
        }
        Refresh();
        return true;
    }
    return false;
}

bool CKeymapPageCore::OnAxisButtonClick(const SStringW& name, POINT pt) {
    // Split axes are tried before whole axes.
    for (size_t i = 0; i < m_layout.splitAxisCount; ++i) {
        if (OnSplitAxisClick(m_layout.splitAxes[i], name, pt))
            return true;
    }
    for (size_t i = 0; i < m_layout.wholeAxisCount; ++i) {
        const WholeAxisButton& axis = m_layout.wholeAxes[i];
        if (name != axis.name)
            continue;
        if (m_pOwner)
            m_pOwner->PopupAxisMenu(pt.x, pt.y, &CurrentSlots().axisMap[axis.slot],
                                    AxisValue(axis.defaultCode), true);
        Refresh();
        return true;
    }
    return false;
}

bool CKeymapPageCore::OnSplitAxisClick(const SplitAxisButtons& axis, const SStringW& name,
                                       POINT pt) {
    const int def = AxisValue(axis.defaultCode);
    // Split axes open the full menu (mouse buttons only is false), unlike whole axes.
    auto popup = [&](int32_t* pValue) {
        if (m_pOwner)
            m_pOwner->PopupAxisMenu(pt.x, pt.y, pValue, def, false);
    };
    // The rule runs whether or not the popup stored anything.
    int32_t* axes = CurrentSlots().axisMap;
    int32_t& first = axes[axis.firstSlot];
    int32_t& second = axes[axis.secondSlot];
    // After any click here, either both halves hold the same joystick axis or neither holds one. A
    // whole-axis pick copies a joystick axis to both halves; any other pick, such as a keyboard
    // key, leaves it in the first half and zeroes the second.
    if (name == axis.whole) {
        popup(&first);
        second = IsJoystickAxis(first) ? first : 0;
    } else if (name == axis.firstHalf) {
        // A joystick axis picked for one half fills both. Any other pick keeps the other half
        // unless that half held a joystick axis, which is zeroed so the pair no longer shows as
        // whole.
        popup(&first);
        if (IsJoystickAxis(first))
            second = first;
        else if (IsJoystickAxis(second))
            second = 0;
    } else if (name == axis.secondHalf) {
        popup(&second);
        if (IsJoystickAxis(second))
            first = second;
        else if (IsJoystickAxis(first))
            first = 0;
    } else {
        return false;
    }
    Refresh();
    return true;
}

bool CKeymapPageCore::OnModeButtonClick(const SStringW& name) {
    // A model without modes does not treat mode button names as mode buttons; such a name falls
    // through to the turbo check.
    if (CurrentMode() < 0)
        return false;
    for (int mode = 0; mode < MODE_COUNT; ++mode) {
        if (name == ModeButtonName(mode)) {
            SelectMode(mode);
            Refresh();
            return true;
        }
    }
    return false;
}

bool CKeymapPageCore::OnFireKeyClick(const SStringW& name) {
    for (int k = 1; k <= KEY_COUNT; ++k) {
        if (name != FireKeyName(k))
            continue;
        // The page offers off and the fastest speed the device takes.
        int32_t& speed = CurrentSlots().fireSpeed[k - 1];
        // A toggle: any non-zero speed, including one loaded from a file, turns off, and zero
        // becomes TURBO_SPEED (20).
        speed = speed != 0 ? 0 : TURBO_SPEED;
        Refresh();
        return true;
    }
    return false;
}

void CKeymapPageCore::Refresh() {
    // Before Init there is no root, and nothing is drawn.
    if (!m_pRoot)
        return;
    RefreshKeys();
    RefreshAxisButtons();
    RefreshModeButtons();
    RefreshFireKeys();
}

void CKeymapPageCore::RefreshKeys() {
    const KeymapSlots slots = CurrentSlots();
    for (int k = 1; k <= KEY_COUNT; ++k) {
        // Halves true: a key mapped to a joystick axis half shows that half's own name rather than
        // the whole axis.
        if (auto* button = m_pRoot->FindChildByName2<SButton>(KeyButtonName(k).c_str()))
            button->SetWindowText(
                m_names.GetMappingText(static_cast<MappingValue>(slots.keyMap[k - 1]), true)
                    .c_str());
    }
}

void CKeymapPageCore::RefreshAxisButtons() {
    const int32_t* axes = CurrentSlots().axisMap;
    for (size_t i = 0; i < m_layout.splitAxisCount; ++i) {
        const SplitAxisButtons& axis = m_layout.splitAxes[i];
        ShowAxisPair(axis.whole, axis.firstHalf, axis.secondHalf, axes[axis.firstSlot],
                     axes[axis.secondSlot]);
    }
    for (size_t i = 0; i < m_layout.wholeAxisCount; ++i) {
        const WholeAxisButton& axis = m_layout.wholeAxes[i];
        // Halves false: a joystick axis half stored here shows its whole axis name.
        if (auto* button = m_pRoot->FindChildByName2<SButton>(axis.name))
            button->SetWindowText(
                m_names.GetMappingText(static_cast<MappingValue>(axes[axis.slot]), false).c_str());
    }
}

void CKeymapPageCore::RefreshModeButtons() {
    const int current = CurrentMode();
    // Without modes the mode buttons are left as the layout made them.
    if (current < 0)
        return;
    for (int mode = 0; mode < MODE_COUNT; ++mode) {
        if (auto* button = m_pRoot->FindChildByName(ModeButtonName(mode).c_str()))
            button->SetChecked(mode == current);
    }
}

void CKeymapPageCore::RefreshFireKeys() {
    const int32_t* speeds = CurrentSlots().fireSpeed;
    for (int k = 1; k <= KEY_COUNT; ++k) {
        if (auto* button = m_pRoot->FindChildByName2<SImageButton>(FireKeyName(k).c_str()))
            button->SetChecked(speeds[k - 1] != 0);
    }
}

void CKeymapPageCore::ShowAxisPair(const wchar_t* whole, const wchar_t* firstHalf,
                                   const wchar_t* secondHalf, int32_t first, int32_t second) {
    // The pair shows as whole when either half holds a joystick axis. The whole button takes its
    // text from the first half, so a first half of X negative shows the X axis name.
    const bool isWhole = IsJoystickAxis(first) || IsJoystickAxis(second);
    const auto a = static_cast<MappingValue>(first);
    const auto b = static_cast<MappingValue>(second);
    // Each widget on its own: a layout from a skin folder may lack any of them.
    if (auto* button = m_pRoot->FindChildByName2<SButton>(whole)) {
        button->SetVisible(isWhole, TRUE);
        button->SetWindowText(m_names.GetMappingText(a, false).c_str());
    }
    if (auto* button = m_pRoot->FindChildByName2<SButton>(firstHalf)) {
        button->SetVisible(!isWhole, TRUE);
        button->SetWindowText(m_names.GetMappingText(a, true).c_str());
    }
    if (auto* button = m_pRoot->FindChildByName2<SButton>(secondHalf)) {
        button->SetVisible(!isWhole, TRUE);
        button->SetWindowText(m_names.GetMappingText(b, true).c_str());
    }
}
