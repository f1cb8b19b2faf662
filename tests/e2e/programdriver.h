// What the end-to-end scenarios of the whole program share: the stored files written byte by
// byte as the program keeps them, the report streams a joystick must receive built from those
// bytes, the widgets of one model's page in the real main window, the popups and dialogs the
// program opens, and the message boxes it shows.
#pragma once

#include "tests/e2e/shellharness.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMainDlg;
namespace SOUI {
class SWindow;
}

namespace e2e {

using Bytes = std::vector<uint8_t>;
using Stream = std::vector<Bytes>;

// ---- Stored files, as the program's data folder holds them ----

uint32_t Le32(const Bytes& b, size_t offset);
void PutLe32(Bytes& b, size_t offset, uint32_t value);
// A mapping value as stored: code, type, marker, zero.
uint32_t Mapping(uint8_t marker, uint8_t type, uint8_t code);

// Offsets of a single-mode profile (388 bytes) and of model 8368's (864 bytes, three modes).
size_t SingleKey(int key);   // keyMap[key - 1]
size_t SingleFire(int key);  // fireSpeed[key - 1]
size_t SingleAxis(int slot); // X_Left, X_Right, Y_Up, Y_Down, RZ_Left, RZ_Right, Z
size_t ModeKey(int mode, int key);
size_t ModeFire(int mode, int key);
size_t ModeAxis(int mode, int slot); // ... RZ_Right, RX, RY, Z, Slider

// A fresh profile of the model with its defaults, sealed.
Bytes DefaultSingleProfile(uint16_t model);
Bytes DefaultThreeModeProfile();
// Puts the check byte over the data bytes.
void SealSingleProfile(Bytes& image);
void SealThreeModeProfile(Bytes& image);
bool SingleProfileSealed(const Bytes& image);

// Joystick-setting files: 24 bytes (X, Y, Z, RZ, strength) and 44 bytes (X, Y, Z, RX, RY, RZ,
// slider, left, right), sealed.
Bytes SingleJoySetting(int32_t x, int32_t y, int32_t z, int32_t rz, int32_t amplify);
Bytes ThreeModeJoySetting(const int32_t (&values)[9]);

// The data folder of a model and its files; Clean() empties the whole data folder and the
// registry values, so that each scenario starts from what it writes itself.
std::wstring DataFile(uint16_t model, const wchar_t* name);
void Store(uint16_t model, const wchar_t* name, const Bytes& bytes);
Bytes Stored(uint16_t model, const wchar_t* name);
void Clean();
// "LeftAmplify"/"RightAmplify" as stored; empty when missing.
Bytes AmplifyValue(const wchar_t* name);
// Removes both values, so that a scenario sees who writes them next.
void ForgetAmplify();

// ---- Report streams a joystick must receive, built from stored bytes ----

Bytes Report(uint8_t command, uint8_t mode, uint8_t index, uint8_t param, uint8_t code);
Stream SingleKeymapStream(const Bytes& profile);
Stream ThreeModeKeymapStream(const Bytes& profile);
Stream SingleDeadZoneStream(const Bytes& setting);
Stream ThreeModeDeadZoneStream(const Bytes& setting);
Stream Join(std::initializer_list<Stream> parts);
// Equal streams, or the counts and the first report that differs, in hex.
testing::AssertionResult SameStream(const Stream& expected, const Stream& actual);

// The feature reports the simulated joystick received since `from` (an index), optionally
// only those on one interface path.
Stream SentSince(size_t from, const std::wstring& path = L"");
size_t SentCount();

// ---- The main window, one model's page at a time ----

enum DevicePage { PAGE_8368, PAGE_8342, PAGE_8329, PAGE_8317, PAGE_NO_JOYSTICK };

// A widget of function page `fun` of device page `device`; null when missing. UI thread.
SOUI::SWindow* PageWidget(CMainDlg& dlg, int device, int fun, const wchar_t* name);
RECT WidgetScreenRect(Person& p, int device, int fun, const wchar_t* name);
std::wstring WidgetText(Person& p, int device, int fun, const wchar_t* name);
bool WidgetChecked(Person& p, int device, int fun, const wchar_t* name);
int FunctionPage(Person& p, int device);
// A real click in the middle of the widget.
void ClickWidget(Person& p, int device, int fun, const wchar_t* name);
void ClickAt(const RECT& rc);

// ---- Popups and dialogs of the program (kit hosts besides the main window) ----

enum class HostKind { Menu, Keyboard, Mouse };
HWND WaitForHostKind(Person& p, HostKind kind, DWORD timeoutMs = 5000);
// The screen rectangle of the first window of the host's tree that matches; empty if none.
RECT HostWidgetRect(Person& p, HWND host, const std::function<bool(SOUI::SWindow*)>& match);
RECT MenuItemRect(Person& p, HWND menu, int id);
RECT HostNamedRect(Person& p, HWND host, const wchar_t* name);
bool HostNamedVisible(Person& p, HWND host, const wchar_t* name);

// ---- Message boxes ----

struct Box {
    bool found = false;
    std::wstring text;
    std::wstring caption;
    bool errorIcon = false;
    bool infoIcon = false;
};
// Waits for a message box of the program's thread, reads it and presses its button.
Box AnswerBox(Person& p, int buttonId = IDOK, DWORD timeoutMs = 10000);
// Whether a message box of the program's thread is on screen now.
bool BoxShown(Person& p);

// Counts every dialog window (message boxes included) created on this thread from now on,
// until destroyed. Install on the program's thread before it starts.
class DialogWatch {
public:
    DialogWatch();
    ~DialogWatch();
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;
    int Created() const;
};

// Calls seen(devicePage) with the page of tabctrl_devices the moment the main window is first
// shown. Install on the program's thread before it starts.
class FirstShowWatch {
public:
    FirstShowWatch();
    ~FirstShowWatch();
    FirstShowWatch(const FirstShowWatch&) = delete;
    FirstShowWatch& operator=(const FirstShowWatch&) = delete;
    int PageAtFirstShow() const; // -1: not shown yet
    bool KeymapButtonOnlyCheckedAtFirstShow() const;
};

// The joystick counts as connected (two ticks after it was opened).
bool WaitConnected(Person& p, DWORD timeoutMs = 5000);

// A pull as a real system reports it: the joystick is gone at once, and its removal notice
// (interface `path`) comes noticeAfterMs later and only once a poll of the gone joystick has
// failed. False when no poll failed within the wait; the notice is sent all the same.
bool PullOutWithLateNotice(Person& p, int id, const std::wstring& path, DWORD noticeAfterMs);

} // namespace e2e
