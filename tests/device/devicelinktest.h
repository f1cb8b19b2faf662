// The fixture of the device-link tests: a simulated joystick world bound as the platform and
// g_joystick as after start-up.
#pragma once

#include "buildsettings.h"
#include "device/deviceplatform.h"
#include "device/directinputjoystick.h"
#include "tests/support/simjoystick.h"
#include "tests/support/endrumble.h"

#include <gtest/gtest.h>

class DeviceLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_joystick.m_wVid = 0;
        g_joystick.m_wPid = 0;
        g_joystick.m_bConnected = false;
        g_joystick.m_joyState = {};
    }
    void TearDown() override {
        g_joystick.Close();
        EXPECT_TRUE(zuvtest::EndRumble());
    }

    // Makes a joystick whose DirectInput device has no HID interface path the open one.
    bool OpenPathless(uint16_t pid) {
        g_joystick.Close();
        zuvtest::SimController pathless = zuvtest::SimJoystick::Model(pid);
        pathless.hidPath.clear();
        sim.Attach(pathless);
        return g_joystick.Open(ZUV_VENDOR_ID, pid);
    }

    zuvtest::SimJoystick sim;
};
