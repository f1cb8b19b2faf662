// The generated named-ID table as the kit uses it, and the registration of the own classes.
#include "app/namedids.h"
#include "app/registercontrols.h"
#include "kit/window/swindow.h"
#include "tests/kit/support/kittestapp.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

using namespace SOUI;

namespace {

// The table holds 246 names in strictly ascending wcscmp order, so capitals sort before the
// underscore and the underscore before lower case: "Z" (0x5A) comes before "_name_start" (0x5F),
// which comes before "altL" (0x61).
TEST(NamedIds, SortedByCodeUnitsAndFoundByTheKit) {
    ASSERT_EQ(g_namedIdCount, 246);
    for (int i = 1; i < g_namedIdCount; ++i)
        EXPECT_LT(std::wcscmp(g_namedIds[i - 1].strName, g_namedIds[i].strName), 0) << i;

    KitTestApp kit;
    ASSERT_TRUE(kit.app()->InitNamedIDs(g_namedIds, g_namedIdCount, TRUE));
    for (int i = 0; i < g_namedIdCount; ++i) {
        // g_widgetNames runs parallel to g_namedIds, so an index into the ID table, such as a wn::
        // value, names the same widget in both.
        EXPECT_EQ(g_widgetNames[i], g_namedIds[i].strName) << i;
        EXPECT_EQ(kit.app()->Name2ID(g_namedIds[i].strName), g_namedIds[i].nID)
            << std::wstring(g_namedIds[i].strName).size();
    }
    // A name absent from the table maps to ID 0.
    struct {
        const wchar_t* name;
        int id;
    } cases[] = {
        {L"A", 30},
        {L"_name_start", 65535},
        {L"tabctrl_devices", 65536},
        {L"btn_close", 65544},
        {L"btn_Applay", 65595},
        {L"msdlg_close", 65664},
        {L"btn_applay", 0}, // names are matched with their case
        {L"no_such_widget", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit.app()->Name2ID(c.name), c.id) << std::wstring(c.name).size();

    // "_name_start" sorts between "Z" and "altL".
    EXPECT_STREQ(g_widgetNames[wn::_name_start - 1], L"Z");
    EXPECT_STREQ(g_widgetNames[wn::_name_start + 1], L"altL");
    EXPECT_STREQ(g_widgetNames[wn::btn_keymapPage], L"btn_keymapPage");
    EXPECT_STREQ(g_widgetNames[0], L"A");
    EXPECT_STREQ(g_widgetNames[g_namedIdCount - 1], L"text_pcent_value_Rmotor");
}

// The kit makes every own class from its layout name.
TEST(RegisterControls, LayoutNamesCreateTheOwnClasses) {
    // Each of the nine own classes is created by its layout name and must report that name and the
    // Window type.
    KitTestApp kit;
    RegisterZuvControls(*kit.app());
    const wchar_t* const classes[] = {L"LampCtrl",    L"PovCtrl",         L"AixsCtrl",
                                      L"PovCtrlEx",   L"mybutton",        L"PovCtrlEx2",
                                      L"progressExV", L"shellnotifyicon", L"link2"};
    for (const wchar_t* cls : classes) {
        SObject* obj = kit.app()->CreateObject(SObjectInfo(cls, Window));
        ASSERT_NE(obj, nullptr) << std::wstring(cls).size();
        EXPECT_TRUE(obj->IsClass(cls));
        EXPECT_STREQ(obj->GetObjectClass(), cls);
        EXPECT_EQ(obj->GetObjectType(), static_cast<int>(Window));
        // Release balances the creation, so no object outlives the kit.
        static_cast<SWindow*>(obj)->Release();
    }
}

} // namespace
