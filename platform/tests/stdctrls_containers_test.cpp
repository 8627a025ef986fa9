// Containers: radio buttons and radio groups, panels and group boxes laying out their children,
// the page control with hidden tabs, and the form's focus notice reaching what they hold.

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/virtual_keys.h"

namespace {

using stdctrls_test::StdCtrls;

/// A control of class T that notes the control named by every focus notice it hears.
template<class T>
class TFocusNoticeRecorder : public T
{
public:
    using T::T;
    std::vector<TControl *> Heard;

    void Dispatch(TMessage &Message) override
    {
        if (Message.Msg == CM_FOCUSCHANGED) {
            Heard.push_back(reinterpret_cast<TControl *>(Message.LParam));
        }
        T::Dispatch(Message);
    }
};

TEST_F(StdCtrls, RadioButtonsOfOneParentAreCheckedOneAtATime)
{
    auto *panel = Add<TPanel>(10, 10, 200, 100);
    auto *first = new TRadioButton(Form.get());
    first->SetParent(panel);
    auto *second = new TRadioButton(Form.get());
    second->SetParent(panel);
    second->SetTop(30);
    auto *elsewhere = Add<TRadioButton>(10, 150, 100, 17);
    first->OnClick = Record("first");
    second->OnClick = Record("second");
    elsewhere->SetChecked(true);
    first->SetChecked(true);
    Click(second, TPoint{5, 5});
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
    EXPECT_TRUE(elsewhere->Checked()); // another parent, another group
    // Unchecking clicks nothing; a click on a checked button keeps it checked.
    Click(second, TPoint{5, 5});
    EXPECT_TRUE(second->Checked());
    EXPECT_EQ(Events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StdCtrls, CheckBoxClicksToggleAndSettingFromCodeClicks)
{
    auto *box = Add<TCheckBox>(10, 10, 120, 17);
    box->OnClick = [&](TObject *) { Events.push_back(box->Checked() ? "on" : "off"); };
    box->SetChecked(true);
    Click(box, TPoint{5, 5});
    box->SetFocus();
    Press(box, VK_SPACE);
    EXPECT_EQ(Events, (std::vector<std::string>{"on", "off", "on"}));
    box->SetAllowGrayed(true);
    box->SetState(cbUnchecked);
    Click(box, TPoint{5, 5});
    EXPECT_EQ(box->State(), cbGrayed);
}

TEST_F(StdCtrls, RadioGroupItemIndexClicksTheGroup)
{
    auto *group = Add<TRadioGroup>(10, 10, 150, 80);
    group->SetCaption(QStringLiteral("Channels"));
    group->Items()->Add(QStringLiteral("Mono"));
    group->Items()->Add(QStringLiteral("Stereo"));
    group->OnClick = [&](TObject *) { Events.push_back(std::to_string(group->ItemIndex())); };
    group->SetItemIndex(1);
    EXPECT_TRUE(group->Buttons(1)->Checked());
    EXPECT_EQ(group->Buttons(0)->Caption(), QStringLiteral("Mono"));
    Click(group->Buttons(0), TPoint{3, 3});
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_FALSE(group->Buttons(1)->Checked());
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(Events, (std::vector<std::string>{"1", "0"}));
    // The buttons lie below the caption, one under the other.
    EXPECT_GT(group->Buttons(0)->Top(), 5);
    EXPECT_GT(group->Buttons(1)->Top(), group->Buttons(0)->Top());
}

TEST_F(StdCtrls, PanelsAndGroupBoxesAlignChildrenInsideTheirFrame)
{
    auto *panel = Add<TPanel>(10, 10, 200, 100);
    panel->SetBevelOuter(bvLowered);
    panel->SetBorderWidth(3);
    auto *inner = new TPanel(Form.get());
    inner->SetParent(panel);
    inner->SetAlign(alClient);
    EXPECT_EQ(inner->BoundsRect(), Rect(4, 4, 196, 96));

    auto *box = Add<TGroupBox>(10, 120, 200, 100);
    box->SetCaption(QStringLiteral("&Group"));
    auto *edit = new TPanel(Form.get());
    edit->SetParent(box);
    edit->SetAlign(alTop);
    EXPECT_GT(edit->Top(), 8); // below the caption line
    EXPECT_EQ(edit->Width(), 196);
}

TEST_F(StdCtrls, PageControlWithHiddenTabsShowsOneSheet)
{
    auto *pages = Add<TPageControl>(10, 10, 300, 200);
    std::vector<TTabSheet *> sheets;
    for (int i = 0; i < 3; ++i) {
        auto *sheet = new TTabSheet(Form.get());
        sheet->SetPageControl(pages);
        sheet->SetCaption(QStringLiteral("Step %1").arg(i + 1));
        sheet->SetTabVisible(false);
        sheets.push_back(sheet);
    }
    ASSERT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // Without visible tabs the sheets take the whole inside of the frame.
    EXPECT_EQ(sheets[1]->BoundsRect(), Rect(2, 2, 298, 198));
    pages->OnChange = Record("Change");
    pages->SetActivePageIndex(2);
    EXPECT_TRUE(sheets[2]->Visible());
    EXPECT_FALSE(sheets[0]->Visible());
    EXPECT_TRUE(Events.empty()); // the program's choice fires nothing
    EXPECT_EQ(pages->FindNextPage(sheets[2], true, false), sheets[0]);
    EXPECT_EQ(pages->FindNextPage(sheets[2], true, true), nullptr);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
}

TEST_F(StdCtrls, ClickingATabAsksOnChangingThenChanges)
{
    auto *pages = Add<TPageControl>(10, 10, 300, 200);
    std::vector<TTabSheet *> sheets;
    for (const char *caption : {"Files", "Commands"}) {
        auto *sheet = new TTabSheet(Form.get());
        sheet->SetPageControl(pages);
        sheet->SetCaption(QString::fromLatin1(caption));
        sheets.push_back(sheet);
    }
    bool allow = false;
    pages->OnChanging = [&](TObject *, bool &AllowChange) {
        Events.push_back("Changing");
        AllowChange = allow;
    };
    pages->OnChange = Record("Change");
    Integer x = 0;
    while (x < 300 && pages->IndexOfTabAt(x, 5) != 1) {
        ++x;
    }
    ASSERT_LT(x, 300);
    Click(pages, TPoint{x + 2, 5});
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    allow = true;
    Click(pages, TPoint{x + 2, 5});
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(Events, (std::vector<std::string>{"Changing", "Changing", "Change"}));
    EXPECT_GT(sheets[1]->Top(), 10); // below the tab row
}

TEST_F(StdCtrls, AFormsFocusNoticeReachesEveryControlUnderIt)
{
    auto *panel = Add<TPanel>(10, 10, 200, 100);
    auto *windowed = new TFocusNoticeRecorder<TCustomControl>(Form.get());
    windowed->SetParent(panel);
    auto *graphic = new TFocusNoticeRecorder<TGraphicControl>(Form.get());
    graphic->SetParent(panel);
    auto *edit = Add<TEdit>(10, 150, 100, 21);
    auto *other = Add<TEdit>(10, 180, 100, 21);
    other->SetFocus();
    ASSERT_EQ(windowed->Heard, (std::vector<TControl *>{other}));
    windowed->Heard.clear();
    graphic->Heard.clear();

    // Sent by anyone to the form, as a button that becomes the default sends it.
    Form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(windowed->Heard, (std::vector<TControl *>{edit}));
    EXPECT_EQ(graphic->Heard, (std::vector<TControl *>{edit}));

    // A real focus change tells each control once.
    windowed->Heard.clear();
    graphic->Heard.clear();
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());
    EXPECT_EQ(windowed->Heard, (std::vector<TControl *>{edit}));
    EXPECT_EQ(graphic->Heard, (std::vector<TControl *>{edit}));
}

} // namespace
