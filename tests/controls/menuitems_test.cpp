// Menus built from templates and by code, measured and searched without running them.
#include "tests/controls/controlsapp.h"

#include "controls/smenuex2.h"
#include "tests/kit/support/kittestapp.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SOUI;

namespace {

class MenuItemsTest : public testing::Test {
protected:
    void SetUp() override { ctltest::App(); }

    // Walks the root's children in order and collects their ids. A separator shows up as id 0.
    static std::vector<int> EntryIds(SMenuEx2& menu) {
        std::vector<int> ids;
        for (SWindow* c = menu.GetMenuRoot()->GetWindow(GSW_FIRSTCHILD); c;
             c = c->GetWindow(GSW_NEXTSIBLING))
            ids.push_back(c->GetID());
        return ids;
    }
};

TEST_F(MenuItemsTest, NestedMenuItemsBecomeASubMenuWithTheTemplatesLook) {
    SMenuEx2 menu;
    ASSERT_TRUE(menu.LoadMenu(L"SMENUEX:ctl_nested"));
    EXPECT_EQ(EntryIds(menu), (std::vector<int>{1, 0, 2})); // the unknown element is skipped
    // 1 border + 30 entry + 1 separator + 30 entry + 1 border.
    EXPECT_EQ(menu.GetMenuRoot()->CalcMenuSize().cy, 1 + 30 + 1 + 30 + 1);

    SMenuEx2* sub = menu.GetSubMenu(2);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->GetMenuRoot(), nullptr);
    EXPECT_EQ(EntryIds(*sub), (std::vector<int>{21, 22}));
    // The sub-menu's root took the template's item height and border, not its own text.
    EXPECT_EQ(sub->GetMenuRoot()->CalcMenuSize().cy, 1 + 30 + 30 + 1);
    EXPECT_TRUE(sub->GetMenuRoot()->GetWindowText().IsEmpty());
    // The popup entry keeps its own text. The sub-menu's root takes no text.
    EXPECT_STREQ(menu.FindItemByID(2)->GetWindowText().c_str(), L"Two");
}

TEST_F(MenuItemsTest, MinimumWidthWinsOverTheMaximum) {
    SMenuEx2 menu;
    ASSERT_TRUE(menu.LoadMenu(L"smenuex:ctl_minmax"));
    // The width comes out at 150, the template's minimum, even though the template's maximum is
    // lower.
    EXPECT_EQ(menu.GetMenuRoot()->CalcMenuSize().cx, 150);
}

TEST_F(MenuItemsTest, PopupEntryIsWiderByTheArrowAndSeparatorsNeverWiden) {
    SMenuEx2 menu;
    ASSERT_TRUE(menu.LoadMenu(L"ctl_nested")); // a name alone is of type SMENUEX
    ASSERT_TRUE(menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION, 31, L"Same text"));
    ASSERT_TRUE(menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION | MF_POPUP, 32, L"Same text"));
    // The limits are large enough that neither entry's desired size is cut down, so the two widths
    // differ only by the arrow.
    SIZE plain = menu.FindItemByID(31)->GetDesiredSize(10000, 10000);
    SIZE popup = menu.FindItemByID(32)->GetDesiredSize(10000, 10000);
    EXPECT_EQ(popup.cx - plain.cx, 16); // one frame of "menu_arrow"
    EXPECT_EQ(popup.cy, 30);

    SMenuEx2Root* root = menu.GetMenuRoot();
    SIZE before = root->CalcMenuSize();
    ASSERT_TRUE(menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    SIZE after = root->CalcMenuSize();
    EXPECT_EQ(after.cx, before.cx);
    // A separator adds exactly 1 pixel of height.
    EXPECT_EQ(after.cy, before.cy + 1);
}

TEST_F(MenuItemsTest, InsertByPositionOrBeforeAnId) {
    SMenuEx2 menu;
    ASSERT_TRUE(menu.LoadMenu(L"smenuex:ctl_minmax"));
    // The template holds one entry, id 1. Position 0 gives [7, 1]. MF_BYCOMMAND 1 inserts before
    // id 1, giving [7, 8, 1]. Position 99 lies past the end and appends, giving [7, 8, 1, 9].
    ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION, 7, L"first"));
    ASSERT_TRUE(menu.InsertMenu(1, MF_BYCOMMAND, 8, L"before one"));
    ASSERT_TRUE(menu.InsertMenu(99, MF_BYPOSITION, 9, L"appended"));
    EXPECT_FALSE(menu.InsertMenu(4242, MF_BYCOMMAND, 10, L"no such entry"));
    EXPECT_EQ(EntryIds(menu), (std::vector<int>{7, 8, 1, 9}));
    EXPECT_STREQ(menu.FindItemByID(8)->GetWindowText().c_str(), L"before one");
}

TEST_F(MenuItemsTest, KeyboardSearchSkipsDisabledEntriesAndWraps) {
    SMenuEx2 disabled;
    ASSERT_TRUE(disabled.LoadMenu(L"smenuex:ctl_disabled"));
    SMenuEx2Root* root = disabled.GetMenuRoot();
    // Every entry of ctl_disabled is disabled. The search finds nothing, whether it starts from
    // nullptr or from any entry, in either direction.
    EXPECT_EQ(root->FindNextItem(nullptr, TRUE, 0), nullptr);
    for (SWindow* c = root->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        EXPECT_EQ(root->FindNextItem(SObjectCast<SMenuEx2Item>(c), TRUE, 0), nullptr);
        EXPECT_EQ(root->FindNextItem(SObjectCast<SMenuEx2Item>(c), FALSE, 0), nullptr);
    }

    SMenuEx2 menu;
    ASSERT_TRUE(menu.LoadMenu(L"smenuex:ctl_nested"));
    SMenuEx2Item* one = menu.FindItemByID(1);
    SMenuEx2Item* two = menu.FindItemByID(2);
    SMenuEx2Root* r = menu.GetMenuRoot();
    // TRUE searches forward and FALSE backward. Only entries 1 and 2 can be chosen, so each
    // direction reaches the other one, wrapping at either end.
    EXPECT_EQ(r->FindNextItem(one, TRUE, 0), two);  // over the separator
    EXPECT_EQ(r->FindNextItem(two, TRUE, 0), one);  // wraps at the end
    EXPECT_EQ(r->FindNextItem(one, FALSE, 0), two); // and at the start
    // Searching backward from nothing starts at the end, so it finds the last entry.
    EXPECT_EQ(r->FindNextItem(nullptr, FALSE, 0), two);
}

TEST_F(MenuItemsTest, IconPosTakesOneOrTwoValues) {
    SMenuEx2 menu;
    ASSERT_TRUE(menu.LoadMenu(L"smenuex:ctl_minmax"));
    SMenuEx2Root* root = menu.GetMenuRoot();
    const struct {
        const wchar_t* value;
        HRESULT hr;
    } cases[] = {{L"5", S_OK},        {L"5,3", S_OK},           {L",5,", S_OK},
                 {L"", E_INVALIDARG}, {L"1,2,3", E_INVALIDARG}, {L",,", E_INVALIDARG}};
    for (const auto& c : cases)
        EXPECT_EQ(root->SetAttribute(L"iconPos", c.value), c.hr) << c.value;
    // The upper-case name with a dp value is expected to return S_FALSE, not S_OK.
    EXPECT_EQ(root->SetAttribute(L"ITEMHEIGHT", L"20dp"), S_FALSE);
}

TEST_F(MenuItemsTest, MissingOrBrokenTemplatesBuildNothing) {
    SMenuEx2 menu;
    // "::" is not a usable name, so LoadMenu fails.
    EXPECT_FALSE(menu.LoadMenu(L"::"));
    EXPECT_FALSE(menu.LoadMenu(L"smenuex:no_such_menu"));
    EXPECT_EQ(menu.GetMenuRoot(), nullptr);
    EXPECT_FALSE(menu.InsertMenu(0, MF_BYPOSITION, 1, L"x"));
    EXPECT_EQ(menu.FindItemByID(1), nullptr);
    // Failed loads leave the same object able to load a good template afterwards.
    EXPECT_TRUE(menu.LoadMenu(L"smenuex:menuex_Fun"));
}

// A skin folder's template of the mapping popups: one the menu cannot be built from, or
// one beyond the menus' bounds, gives way to the embedded template (item height 26, border 1)
// and the debugger hears why; a usable one is taken.
struct SkinTemplateCase {
    const char* name;
    // The file text that each case writes as fun.xml.
    std::string menu; // the folder's menuex_Fun
    // The height the one inserted entry gets: 40 from the usable template, or 26 from the embedded
    // one.
    int entryHeight;  // of one entry inserted by code
    bool rejected;
};

// Builds a root with itemHeight 26 and count entries, with ids 1 to count, each with the text x.
std::string ManyEntries(int count) {
    std::string xml = "<menuRoot itemHeight=\"26\">";
    for (int i = 0; i < count; ++i)
        xml += "<menuItem id=\"" + std::to_string(i + 1) + "\">x</menuItem>";
    return xml + "</menuRoot>";
}

TEST_F(MenuItemsTest, SkinTemplateTheMenuCannotUseGivesWayToTheEmbeddedOne) {
    const SkinTemplateCase cases[] = {
        {"usable", "<menuRoot itemHeight=\"40\" margin=\"1,1,1,1\"/>", 40, false},
        {"lower-case root", "<menuroot itemHeight=\"40\"/>", 26, true},
        {"100,000 entries", ManyEntries(100000), 26, true},
        {"negative item height", "<menuRoot itemHeight=\"-100000\"/>", 26, true},
        {"huge item height", "<menuRoot itemHeight=\"100000\"/>", 26, true},
    };
    // The index maps the SMENUEX resource menuex_Fun to fun.xml in the same folder.
    const std::wstring folder = testfiles::FreshTempFolder(L"zuv_menu_skin");
    const std::string index =
        "<resource><SMENUEX><file name=\"menuex_Fun\" path=\"fun.xml\"/></SMENUEX></resource>";
    testfiles::WriteAll(folder + L"\\uires.idx", testfiles::TextBytes(index));
    for (const SkinTemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Collects the debugger output of this case only, so the rejection message can be looked
        // for.
        LogCapture log;
        testfiles::WriteAll(folder + L"\\fun.xml", testfiles::TextBytes(c.menu));
        // A new file provider per case reads that case's fun.xml. It is removed after the case, so
        // the next case starts without it.
        SAutoRefPtr<IResProvider> skin;
        ASSERT_TRUE(CreateResProvider(RES_FILE, &skin));
        ASSERT_TRUE(skin->Init(reinterpret_cast<WPARAM>(folder.c_str()), 0));
        ctltest::App().AddResProvider(skin);
        {
            SMenuEx2 menu;
            ASSERT_TRUE(menu.LoadMenu(L"SMENUEX:menuex_Fun"));
            ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION, 7, L"entry"));
            // The usable case gives 1 + 40 + 1 = 42. A rejected case falls back to the embedded
            // template, giving 1 + 26 + 1 = 28.
            EXPECT_EQ(menu.GetMenuRoot()->CalcMenuSize().cy, 1 + c.entryHeight + 1);
        }
        ctltest::App().RemoveResProvider(skin);
        // The rejection message appears exactly when the case is marked rejected.
        EXPECT_EQ(log.Contains("[SMENUEX:menuex_Fun] is rejected"), c.rejected);
    }
    testfiles::RemoveTree(folder);
}

} // namespace
