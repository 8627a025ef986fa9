#include "ui/skin/controls/skin_check_radio_box.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/skin/tests/skinned_form.h"

using skin_test::SkinnedForm;

namespace {

class SkinCheckRadioBoxTest : public SkinnedForm
{
protected:
    /// A box with the recording window's settings, its clicks written to Log as its letter.
    TqsSkinCheckRadioBox *Box(char Letter, Integer Top, bool Radio = false, Integer Group = 0)
    {
        auto *b = Add<TqsSkinCheckRadioBox>(10, Top, 153, 25, false);
        b->SetSkinDataName(QStringLiteral("checkradio"));
        b->SetCanFocused(false);
        b->SetRadio(Radio);
        b->SetGroupIndex(Group);
        b->SetCaption(QStringLiteral("Recording without silence"));
        b->SetSkinData(&Skin);
        b->OnClick = [this, Letter](TObject *) { Log += Letter; };
        return b;
    }
    void Click(TqsSkinCheckRadioBox *B)
    {
        ASSERT_TRUE(SimulateMouse(B->Handle(), WM_LBUTTONDOWN, TPoint{5, 5}));
        ASSERT_TRUE(SimulateMouse(B->Handle(), WM_LBUTTONUP, TPoint{5, 5}));
    }

    std::string Log;
};

} // namespace

TEST_F(SkinCheckRadioBoxTest, TheFlatLookPutsTheCheckPictureAndCaptionWhereTheSkinSays)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    EXPECT_EQ(b->ResizeKind(), -1);
    // Unchecked, checked, hot unchecked, hot checked: the four check cells of our skin.
    struct Case
    {
        bool Checked, Hot;
        Integer X, Y;
    };
    for (const Case c : {Case{false, false, 44, 62},
                         Case{true, false, 60, 62},
                         Case{false, true, 76, 62},
                         Case{true, true, 92, 62}}) {
        b->SetChecked(c.Checked);
        ASSERT_TRUE(SimulateMouse(b->Handle(), WM_MOUSEMOVE, TPoint{5, 5}));
        if (!c.Hot) {
            ASSERT_TRUE(SimulateMouseLeave(b->Handle()));
        }
        ASSERT_EQ(b->MouseIn(), c.Hot);
        const auto pixels = Painted(b);
        EXPECT_EQ(b->CheckImagePos(), (TPoint{3, 6}));
        EXPECT_EQ(b->CaptionRect().Left, 21);
        // The cell's inside (its border corner is the transparent colour).
        EXPECT_TRUE(ShowsSkin(pixels, 153, 3 + 3, 6 + 3, 8, 7, c.X + 3, 62 + 3))
            << c.Checked << c.Hot;
    }
}

TEST_F(SkinCheckRadioBoxTest, SetCheckedAndSetStateFireOnClick)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    b->SetChecked(true);
    b->SetChecked(true);
    EXPECT_EQ(Log, "aa");
    b->SetState(cbGrayed);
    EXPECT_FALSE(b->Checked());
    b->SetChecked(false);
    EXPECT_EQ(b->State(), cbGrayed);
    EXPECT_EQ(Log, "aaaa");
}

TEST_F(SkinCheckRadioBoxTest, RadioGroupsUncheckTheirCheckedSibling)
{
    TqsSkinCheckRadioBox *a = Box('a', 10, true, 1);
    TqsSkinCheckRadioBox *b = Box('b', 40, true, 1);
    TqsSkinCheckRadioBox *c = Box('c', 70, true, 0);
    c->SetChecked(true);
    a->SetChecked(true);
    Log.clear();
    Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(Log, "b");
    // Clicking a checked radio button does nothing.
    Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(Log, "b");
}

TEST_F(SkinCheckRadioBoxTest, AllowGrayedClicksCycleThroughThreeStates)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    b->SetAllowGrayed(true);
    std::vector<TCheckBoxState> states;
    for (int i = 0; i < 3; ++i) {
        Click(b);
        states.push_back(b->State());
    }
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(Log, "aaa");
}

TEST_F(SkinCheckRadioBoxTest, SpaceTogglesOnlyAFocusableBox)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    b->SetFocus();
    ASSERT_TRUE(SimulateKeyPress(b->Handle(), VK_SPACE));
    EXPECT_FALSE(b->Checked());
    b->SetCanFocused(true);
    b->SetFocus();
    ASSERT_TRUE(b->Focused());
    ASSERT_TRUE(SimulateKeyPress(b->Handle(), VK_SPACE));
    EXPECT_TRUE(b->Checked());
}

TEST_F(SkinCheckRadioBoxTest, ReleaseAwayFromTheBoxIsNoClick)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    ASSERT_TRUE(SimulateMouse(b->Handle(), WM_LBUTTONDOWN, TPoint{5, 5}));
    ASSERT_TRUE(SimulateMouse(b->Handle(), WM_LBUTTONUP, TPoint{300, 5}));
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(Log, "");
}
