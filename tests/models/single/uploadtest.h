// The fixture of the upload and device-handler tests: a simulated joystick of one model open
// as after start-up, the models' profiles and setting records at their defaults, and no
// registry values.
#pragma once

#include "buildsettings.h"
#include "device/directinputjoystick.h"
#include "device/featurecommand.h"
#include "models/single/joysetting.h"
#include "models/single/profile.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/simjoystick.h"
#include "tests/support/endrumble.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace uploadtest {

using Bytes = std::vector<uint8_t>;

// What a person sees of one message box.
struct Box {
    std::wstring text;
    std::wstring caption;
    bool errorIcon;
    bool operator==(const Box& o) const {
        return text == o.text && caption == o.caption && errorIcon == o.errorIcon;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Box& box) {
    return os << "{" << testing::PrintToString(box.text) << ", "
              << testing::PrintToString(box.caption) << ", " << box.errorIcon << "}";
}

// The box of a save that failed: what failed, the file and the system's words for the error,
// each on a line, with the system's default title and the error icon.
inline Box SaveError(const wchar_t* what, const std::wstring& file, DWORD error) {
    wchar_t reason[512] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   reason, 512, nullptr);
    std::wstring words = reason;
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r'))
        words.pop_back();
    EXPECT_FALSE(words.empty());
    return {std::wstring(what) + L"\n" + file + L"\n" + words, L"Error", true};
}

// The 64 bytes of one report.
inline Bytes Report(uint8_t command, uint8_t mode, uint8_t index, uint8_t param, uint8_t code) {
    Bytes bytes(64, 0);
    bytes[1] = command;
    bytes[2] = mode;
    bytes[3] = index;
    bytes[4] = param;
    bytes[5] = code;
    return bytes;
}

// The 57 reports of a default key map, in sending order.
inline std::vector<Bytes> DefaultKeymapBatch() {
    std::vector<Bytes> batch;
    for (int k = 1; k <= 26; ++k)
        if (k != 21 && k != 22)
            batch.push_back(Report(0xF1, 0, static_cast<uint8_t>(k), 0, static_cast<uint8_t>(k)));
    const uint8_t axisDefaults[][2] = {{33, 33}, {34, 33}, {35, 35}, {36, 35},
                                       {37, 37}, {38, 38}, {39, 38}};
    for (const auto& axis : axisDefaults)
        batch.push_back(Report(0xF3, 0, axis[0], 0, axis[1]));
    for (int k = 1; k <= 26; ++k)
        batch.push_back(Report(0xF2, 0, static_cast<uint8_t>(k), 0, 0));
    return batch;
}

inline std::vector<Bytes> BytesOf(const std::vector<zuvtest::SimFeatureReport>& reports) {
    std::vector<Bytes> bytes;
    for (const auto& report : reports)
        bytes.push_back(report.bytes);
    return bytes;
}

// A registry value under HKEY_CURRENT_USER "SOFTWARE\ZUV"; empty when missing.
inline Bytes ZuvRegistryValue(const wchar_t* pszName) {
    BYTE data[16] = {};
    DWORD cb = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", pszName, RRF_RT_REG_BINARY, nullptr, data,
                     &cb) != ERROR_SUCCESS)
        return Bytes();
    return Bytes(data, data + cb);
}

inline void RemoveZuvRegistryValues() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", L"LeftAmplify");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", L"RightAmplify");
}

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_quiet = false;
        ResetModels();
        RemoveZuvRegistryValues();
        g_joystick.m_bConnected = false;
        OpenModel(8342);
    }
    void TearDown() override {
        g_quiet = false;
        g_joystick.Close();
        g_joystick.m_bConnected = false;
        zuvtest::EndRumble();
        ResetModels();
    }

    // Makes a joystick of the model the only one attached and opens it, as the HID window
    // does; it is not yet polled.
    void OpenModel(uint16_t pid) { OpenOnly(zuvtest::SimJoystick::Model(pid)); }
    void OpenOnly(const zuvtest::SimController& controller) {
        g_joystick.Close();
        if (m_joystickId)
            sim.Detach(m_joystickId);
        m_joystickId = sim.Attach(controller);
        ASSERT_TRUE(g_joystick.Open(controller.vid, controller.pid));
    }

    static void ResetModels() {
        ZUV8317::g_profile.ResetDefaults();
        ZUV8329::g_profile.ResetDefaults();
        ZUV8342::g_profile.ResetDefaults();
        ZUV8317::g_joySetting.ResetDefaults();
        ZUV8329::g_joySetting.ResetDefaults();
        ZUV8342::g_joySetting.ResetDefaults();
    }

    // Runs call while a person reads every box and presses OK; returns the texts in order.
    // Every box an upload shows reports a failure, so each must carry the error icon.
    std::vector<std::wstring> AnswerBoxes(const std::function<void()>& call, size_t boxes) {
        std::vector<std::wstring> texts;
        bool bAllErrors = true;
        EXPECT_TRUE(dialogdriver::WhileModal(call, [&] {
            for (size_t i = 0; i < boxes; ++i) {
                dialogdriver::MessageBoxInfo box = dialogdriver::AnswerMessageBox(IDOK);
                if (!box.found)
                    return;
                texts.push_back(box.text);
                bAllErrors = bAllErrors && box.errorIcon;
            }
        })) << "a box nobody expected stayed open";
        EXPECT_TRUE(bAllErrors);
        return texts;
    }

    // Runs call while a person answers up to `answers.size()` boxes in turn.
    std::vector<Box> WithBoxes(const std::function<void()>& call, std::vector<int> answers) {
        std::vector<Box> boxes;
        EXPECT_TRUE(dialogdriver::WhileModal(call, [&] {
            for (int answer : answers) {
                dialogdriver::MessageBoxInfo info = dialogdriver::AnswerMessageBox(answer);
                if (!info.found)
                    return;
                boxes.push_back({info.text, info.caption, info.errorIcon});
            }
        })) << "a box nobody expected stayed open";
        return boxes;
    }

    zuvtest::SimJoystick sim;
    int m_joystickId = 0;
};

} // namespace uploadtest
