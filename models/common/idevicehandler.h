// The operations of a model's device handler that its page handlers and the main window call.
// The slot order is fixed; handlers are never destroyed through this interface.
#pragma once

class IDeviceHandler {
public:
    virtual void LoadProfileFromFile() = 0;
    virtual void SaveProfileToFile() = 0;
    virtual void ApplyKeymap() = 0;
    virtual void ApplyJoySetting() = 0;
    virtual void RestoreKeymapDefaults() = 0;
    virtual void SelectFunctionPage(int page) = 0;
    // x, y: the menu's top-left corner on the screen. The chosen mapping is stored through
    // pValue; nothing is stored when the popup ends without a choice.
    virtual void PopupKeyMenu(int x, int y, int* pValue, int defaultValue) = 0;
    virtual void PopupAxisMenu(int x, int y, int* pValue, int defaultValue,
                               bool bMouseButtonsOnly) = 0;
    virtual bool SaveAmplifyToRegistry() = 0;
    virtual bool WriteKeymapToDevice() = 0;
    virtual bool WriteJoySettingToDevice() = 0;

protected:
    IDeviceHandler() = default;
    IDeviceHandler(const IDeviceHandler&) = default;
    IDeviceHandler& operator=(const IDeviceHandler&) = default;
    ~IDeviceHandler() = default;
};
