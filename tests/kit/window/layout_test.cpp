/*
 * Layout tests over the layout_test resource in a RecordingHost. The fixture maps two names to
 * ids, creates the host and paints it once so the layout has run, and captures the kit's log. The
 * tests cover rectangles from pos, size and skin, positions relative to siblings, windows hidden
 * and shown, lookups by name, id and class, style classes and fonts, and editing the tree from
 * code.
 */
#include "kit/widgets/sbutton.h"
#include "support/kittestapp.h"
#include "support/recordinghost.h"

#include <gtest/gtest.h>

using namespace SOUI;

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name lookup is case-sensitive: btn_Applay gets 65595 while btn_applay keeps id 0.
        static const SNamedID ids[] = {{L"btn_Applay", 65595}, {L"strip", 65536}};
        kit.app()->InitNamedIDs(ids, 2, TRUE);
        ASSERT_NE(nullptr, host.CreateHost());
        // Painting once before any test runs makes every window rectangle hold its laid-out value.
        host.UpdateWindow();
        root = host.GetRoot();
    }
    CRect RectOf(const wchar_t* name) {
        SWindow* w = root->FindChildByName(name);
        EXPECT_NE(nullptr, w) << SStringW(name).c_str();
        // On a miss the failure is recorded and an empty rectangle comes back, so the remaining
        // rows still run.
        return w ? w->GetWindowRect() : CRect();
    }

    KitTestApp kit;
    // Members are built in order, so the capture is already live while the host is constructed and
    // created; this lets the unknown-class line reach it.
    LogCapture log;
    RecordingHost host{L"LAYOUT:layout_test"};
    SWindow* root = nullptr;
};

} // namespace

TEST_F(LayoutTest, PositionsFromPosSizeAndSkin) {
    struct Row {
        const wchar_t* name;
        CRect rc;
    } rows[] = {
        {L"fill", CRect(0, 0, 400, 300)},
        {L"strip", CRect(0, 0, 400, 44)},
        {L"inset", CRect(10, 20, 370, 260)},
        {L"sized_by_skin", CRect(50, 60, 60, 70)},
        {L"sized", CRect(5, 6, 75, 86)},
        {L"sized_by_size", CRect(5, 6, 16, 18)},
        {L"column", CRect(200, 10, 250, 25)},
        {L"row1", CRect(200, 10, 250, 20)},
        {L"row3", CRect(200, 20, 250, 25)},
        {L"margined", CRect(300, 10, 360, 50)},
        {L"holder", CRect(0, 200, 400, 300)},
        {L"included", CRect(1, 202, 3, 204)},
        {L"included_button", CRect(10, 210, 15, 215)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.rc, RectOf(row.name)) << SStringW(row.name).c_str();
    // The client rectangle lies inside the window rectangle by 1 on the left, 2 at the top, 3 on
    // the right and 4 at the bottom.
    EXPECT_EQ(CRect(301, 12, 357, 46), root->FindChildByName(L"margined")->GetClientRect());
    // A window sized by its text is as large as the text.
    CRect styled = RectOf(L"styled");
    EXPECT_GT(styled.Width(), 10);
    // Only bounds are checked, because the text's measured size depends on the font in use.
    EXPECT_GE(styled.Height(), 18);
    EXPECT_LE(styled.Height(), 40);
}

TEST_F(LayoutTest, SiblingRelativePositionsFollowThePreviousSibling) {
    EXPECT_EQ(CRect(20, 120, 50, 130), RectOf(L"half_first"));
    EXPECT_EQ(CRect(51, 120, 81, 130), RectOf(L"half_second"));
    EXPECT_EQ(CRect(71, 132, 76, 137), RectOf(L"below_second"));

    // Moving the first moves the ones placed after it, hidden or not.
    SWindow* first = root->FindChildByName(L"half_first");
    first->SetVisible(FALSE, TRUE);
    EXPECT_EQ(S_OK, first->SetAttribute(L"pos", L"200,140"));
    root->UpdateLayout();
    // Both followers move right by the first's 180-pixel shift (20 to 200), yet their tops stay at
    // 120 and 132, although the first now sits at y 140.
    EXPECT_EQ(CRect(231, 120, 261, 130), RectOf(L"half_second"));
    EXPECT_EQ(CRect(251, 132, 256, 137), RectOf(L"below_second"));
}

TEST_F(LayoutTest, AnImageButtonTakesTheSizeOfOneFrameWhateverItsText) {
    // 10 by 10 is one frame of the skin, and it holds whatever the text.
    EXPECT_EQ(CRect(100, 120, 110, 130), RectOf(L"framed"));
    root->FindChildByName(L"framed")->SetWindowText(L"An even longer text than the one before");
    host.UpdateWindow();
    EXPECT_EQ(CRect(100, 120, 110, 130), RectOf(L"framed"));
}

TEST_F(LayoutTest, AWindowHiddenAtLayoutShowsWithItsSize) {
    SWindow* framed = root->FindChildByName(L"framed");
    framed->SetVisible(FALSE, TRUE);
    root->UpdateLayout();
    framed->SetVisible(TRUE, TRUE);
    host.UpdateWindow();
    // Being hidden when the layout ran does not leave the window with an empty size once it is
    // shown.
    EXPECT_EQ(CRect(100, 120, 110, 130), RectOf(L"framed"));
}

TEST_F(LayoutTest, HidingAVboxRowClosesTheGap) {
    SWindow* row1 = root->FindChildByName(L"row1");
    row1->SetVisible(FALSE, TRUE);
    root->FindChildByName(L"row2")->SetVisible(TRUE, TRUE);
    host.UpdateWindow();
    // row2 takes row1's place at y 10, 15 high, and row3 follows it at y 25.
    EXPECT_EQ(CRect(200, 10, 250, 25), RectOf(L"row2"));
    EXPECT_EQ(CRect(200, 25, 250, 30), RectOf(L"row3"));
}

TEST_F(LayoutTest, NamesIdsAndTypedFinds) {
    EXPECT_EQ(65595, root->FindChildByName(L"btn_Applay")->GetID());
    EXPECT_EQ(0, root->FindChildByName(L"btn_applay")->GetID());
    EXPECT_EQ(65536, root->FindChildByName(L"strip")->GetID());
    EXPECT_EQ(16, root->FindChildByName(L"explicit_id")->GetID());
    EXPECT_EQ(nullptr, root->FindChildByName(L"unknown"));
    // Asking for a class name that does not exist writes this line to the log; the window under it
    // is not created, which is why unknown is missing.
    EXPECT_TRUE(log.Contains("window class [nosuchclass] is unknown"));

    // Typed finds look at every depth and check the class through the base chain.
    SButton* button = root->FindChildByName2<SButton>(L"included_button");
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->IsDescendant(root));
    EXPECT_TRUE(button->IsDescendant(root->FindChildByName(L"holder")));
    EXPECT_FALSE(button->IsDescendant(root->FindChildByName(L"fill")->FindChildByName(L"strip")));
    // A window is not its own descendant.
    EXPECT_FALSE(root->IsDescendant(root));
    EXPECT_EQ(nullptr, root->FindChildByName2<SButton>(L"inset"));
    EXPECT_NE(nullptr, root->FindChildByName2<SWindow>(L"inset"));
    // included_button lies deeper than two levels under root, so a search limited to two levels
    // misses it.
    EXPECT_EQ(nullptr, root->FindChildByName(L"included_button", 2)); // deeper than 2 levels
    // explicit_id has id 16 but is not a button, so the typed find fails and logs the line checked
    // below.
    EXPECT_EQ(nullptr, root->FindChildByID2<SButton>(16));
    // By class alone: the nearest level's first, an image button being a button too.
    EXPECT_EQ(root->FindChildByName(L"half_first"), root->FindChildByClass2<SButton>());
    EXPECT_EQ(button, root->FindChildByName(L"holder")->FindChildByClass2<SButton>());
    // With the search limited to one level there is no button among root's direct children.
    EXPECT_EQ(nullptr, root->FindChildByClass2<SButton>(1));
    EXPECT_EQ(root->FindChildByName(L"styled"), root->FindChildByClass(L"text"));
    EXPECT_TRUE(log.Contains("FindChildByID2 Failed, no window of class [button] with id of [16] "
                             "was found within [-1] levels"));
    EXPECT_EQ(root, root->FindChildByName(L"strip")->GetTopLevelParent());
    EXPECT_EQ(host.m_hWnd, root->FindChildByName(L"strip")->GetHostContainer()->GetHostHwnd());
}

TEST_F(LayoutTest, StyleClassesAndInheritedFonts) {
    SWindow* styled = root->FindChildByName(L"styled");
    EXPECT_EQ(RGBA(255, 0, 0, 255), styled->GetStateTextColor());
    // styled takes red, 20 and Tahoma from its style class; inset, with no class, inherits size
    // 12.
    EXPECT_EQ(20, styled->GetStateFont()->TextSize());
    EXPECT_EQ(SStringW(L"Tahoma"), styled->GetStateFont()->LogFont().lfFaceName);
    EXPECT_EQ(12, root->FindChildByName(L"inset")->GetStateFont()->TextSize());
}

TEST_F(LayoutTest, TreeEditingAndAttributesFromCode) {
    SWindow* column = root->FindChildByName(L"column");
    auto* first = new SWindow();
    first->SetName(L"new_first");
    first->SetAttribute(L"height", L"7");
    first->SetAttribute(L"width", L"full");
    // ICWND_FIRST puts the new window ahead of row1. Passing a sibling instead inserts the window
    // right after that sibling.
    column->InsertChild(first, ICWND_FIRST);
    auto* after = new SWindow();
    after->SetName(L"after_row1");
    column->InsertChild(after, column->FindChildByName(L"row1"));
    EXPECT_EQ(first, column->GetWindow(GSW_FIRSTCHILD));
    EXPECT_EQ(after, column->FindChildByName(L"row1")->GetWindow(GSW_NEXTSIBLING));
    // The column held row1, row2 and row3; the two insertions make 5.
    EXPECT_EQ(5u, column->GetChildrenCount());
    host.UpdateWindow();
    // The new 7-pixel first row pushes row1 down from y 10 to 17.
    EXPECT_EQ(CRect(200, 17, 250, 27), RectOf(L"row1"));

    // "ID" set from code (not loading) makes the command id.
    EXPECT_EQ(S_FALSE, after->SetAttribute(L"ID", L"42"));
    EXPECT_EQ(42, after->GetID());
    // Three numbers are rejected as a position. An attribute the window does not know returns
    // E_NOTIMPL.
    EXPECT_EQ(E_FAIL, after->SetAttribute(L"pos", L"1,2,3"));
    EXPECT_EQ(E_NOTIMPL, after->SetAttribute(L"iconSize", L"0"));
    // Destroying the child removes it from the column, bringing the count back to 4.
    EXPECT_TRUE(column->DestroyChild(after));
    EXPECT_EQ(4u, column->GetChildrenCount());
}
