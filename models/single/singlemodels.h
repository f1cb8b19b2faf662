// Per-model constants of the single-mode family; every model-specific piece of this family is
// one template over these traits, instantiated in the model's own namespace.
#pragma once

#include <cstdint>

struct SingleModel8317 {
    static constexpr uint16_t kModelNumber = 8317;
    static constexpr const wchar_t* kDataSubfolder = L"8317";
    static constexpr const wchar_t* kProfileName = L"ZUV8317Profile";
    static constexpr const char* kLanguageFile = "8317lang.xml";
};

struct SingleModel8329 {
    static constexpr uint16_t kModelNumber = 8329;
    static constexpr const wchar_t* kDataSubfolder = L"8329";
    static constexpr const wchar_t* kProfileName = L"ZUV8329Profile";
    static constexpr const char* kLanguageFile = "8329lang.xml";
};

struct SingleModel8342 {
    static constexpr uint16_t kModelNumber = 8342;
    static constexpr const wchar_t* kDataSubfolder = L"8342";
    static constexpr const wchar_t* kProfileName = L"ZUV8342Profile";
    static constexpr const char* kLanguageFile = "8342lang.xml";
};
