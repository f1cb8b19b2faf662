// An object that keeps itself in a file of its model's data folder.
#pragma once

class ISettingFileForAppPath {
public:
    virtual void LoadFromAppPath() = 0;
    virtual void SaveToAppPath() = 0;

protected:
    // The objects are globals that are never destroyed through this interface.
    ~ISettingFileForAppPath() = default;
};
