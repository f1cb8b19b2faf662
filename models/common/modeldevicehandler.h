// The device handler of every model, written once over the model's traits; a model gives its
// constants, tables and pages, nothing else.
//
// Traits:
//   using Model;        the model's constants (kLanguageFile ...)
//   using Pages;        the page handlers the handler owns, below
//   using SettingPage;  the setting page's description: the joystick-setting record and motors
//   static auto& Profile();
//   static constexpr uint8_t kKeymapKeys[], kFireKeys[];  the keys each sequence sends
//   static constexpr CFeatureUploads::AxisSend kAxisMaps[];
//   static constexpr CFeatureUploads::DeadZoneSend<Record> kDeadZones[];
//   static constexpr int kPopupJoyButtons;                 the key popup's joystick buttons
//   static constexpr AxisMenuEntry kPopupAxes[];           the axis popup's joystick axes
//
// Pages holds the page handlers by value, each under its own name, and offers:
//   void SetOwner(IDeviceHandler*);      the owner of the pages that call back
//   void InitPages(SOUI::STabCtrl&);     each page handler its function page
//   bool OfferEvent(SOUI::EventArgs*);   to the page handlers in turn; true when one took it
//   void RefreshPages();                 the pages that show the profile and the setting
//   int FunctionPageOfCaption(int) const; -1 for a caption page it does not know
//   void OnPageSelected(int page);       what follows a selection besides the refresh
#pragma once

#include "device/amplifyregistry.h"
#include "kit/widgets/stabctrl.h"
#include "kit/window/swindow.h"
#include "models/common/devicehandlerbase.h"
#include "models/common/textmodule.h"

#include <cstdint>
#include <iterator>

template <class Traits>
class TModelDeviceHandler : public CDeviceHandlerBase, public Traits::Pages {
    using Pages = typename Traits::Pages;
    using SettingPage = typename Traits::SettingPage;

public:
    TModelDeviceHandler() { Pages::SetOwner(this); }

    void Init(SOUI::SWindow* pRoot) override {
        CMyHandlerBase::Init(pRoot);
        if (SOUI::STabCtrl* pPages = FunctionPages())
            Pages::InitPages(*pPages);
        SelectFunctionPage(0);
    }

    void OnCaptionPage(int caption) override {
        if (!m_pRoot)
            return;
        const int page = Pages::FunctionPageOfCaption(caption);
        if (page >= 0)
            SelectFunctionPage(page);
    }

    bool HandleEvent(SOUI::EventArgs* pEvt) override {
        return Pages::OfferEvent(pEvt) || TakeCommandFromPage(pEvt);
    }

    // IDeviceHandler
    void LoadProfileFromFile() override {
        Traits::Profile().ImportFromFile();
        Pages::RefreshPages();
    }
    void SaveProfileToFile() override { Traits::Profile().ExportToFile(); }
    void ApplyKeymap() override {
        ApplyKeymapAndSave([] { return Traits::Profile().WriteToAppPath(); });
    }
    void ApplyJoySetting() override {
        ApplyJoySettingAndSave([] { return SettingPage::GetRecord().WriteToAppPath(); });
    }
    // Every mode goes back to its defaults; the current mode stays. Neither saved nor sent
    // here: that waits for the next apply or device check.
    void RestoreKeymapDefaults() override {
        RestoreDefaultsIfConfirmed([this] {
            Traits::Profile().ResetDefaults();
            Pages::RefreshPages();
        });
    }
    // The tab control does nothing for the page already shown; what follows the selection
    // and the refresh come with every call.
    void SelectFunctionPage(int page) override {
        if (SOUI::STabCtrl* pPages = FunctionPages())
            pPages->SelectPage(page);
        Pages::OnPageSelected(page);
        Pages::RefreshPages();
    }
    bool SaveAmplifyToRegistry() override {
        const auto& setting = SettingPage::GetRecord();
        WriteAmplifyToRegistry(setting.*SettingPage::kLeftMotor, setting.*SettingPage::kRightMotor);
        return true;
    }

    // Every sequence sends all of mode 0, then the next mode, whatever mode the pages show;
    // the first failure ends it.
    bool WriteKeymaps(HANDLE hHid) override {
        return InEveryMode([hHid](uint8_t mode, const auto& record) {
            return SendKeymaps(hHid, mode, record.keyMap, Traits::kKeymapKeys);
        });
    }
    bool WriteAxisMaps(HANDLE hHid) override {
        return InEveryMode([hHid](uint8_t mode, const auto& record) {
            return SendAxisMaps(hHid, mode, record.axisMap, Traits::kAxisMaps);
        });
    }
    bool WriteFireSpeeds(HANDLE hHid) override {
        return InEveryMode([hHid](uint8_t mode, const auto& record) {
            return SendFireSpeeds(hHid, mode, record.fireSpeed, Traits::kFireKeys);
        });
    }
    // The dead zones are not kept per mode: every mode gets the same.
    bool WriteVirtualPos(HANDLE hHid) override {
        return InEveryMode([hHid](uint8_t mode, const auto&) {
            return SendVirtualPos(hHid, mode, SettingPage::GetRecord(), Traits::kDeadZones);
        });
    }

    // What the model's mapping popups list, in its own texts.
    static MappingPopupModel PopupModel() {
        using Texts = TModelTextModule<typename Traits::Model>;
        return {&Texts::s_menuTexts, &Texts::s_mappingNames, Traits::kPopupJoyButtons,
                Traits::kPopupAxes, std::size(Traits::kPopupAxes)};
    }

private:
    MappingPopupModel Popups() const override { return PopupModel(); }

    // The mode is the outer loop of every sequence.
    template <class SendMode> static bool InEveryMode(SendMode sendMode) {
        auto& profile = Traits::Profile();
        for (int mode = 0; mode < static_cast<int>(std::size(profile.m_modes)); ++mode)
            if (!sendMode(static_cast<uint8_t>(mode), profile.m_modes[mode]))
                return false;
        return true;
    }
};
