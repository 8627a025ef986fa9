// The wheel over a bar whose scroll bar shows: one line a notch (a page with Ctrl), and a
// scrolling control under the pointer has the turn first.

#include "platform/fw/application.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

namespace {

using navbar_test::NavBarFixture;

/// A list box whose window procedure answers the wheel as it is told, and counts the turns.
class TAnsweringListBox : public TListBox
{
public:
    using TListBox::TListBox;
    void DefaultHandler(TMessage &Message) override
    {
        TListBox::DefaultHandler(Message);
        if (Message.Msg == WM_MOUSEWHEEL) {
            Turns.push_back(Message.WParam);
            Message.Result = Answer;
        }
    }
    LRESULT Answer = 0;
    std::vector<WPARAM> Turns;
};

class NavBarWheel : public NavBarFixture
{
protected:
    NavBarWheel()
    {
        Bar->SetView(16);
        QStringList links;
        for (int i = 0; i < 30; ++i) {
            links << QStringLiteral("Link %1").arg(i);
        }
        AddGroupWithLinks(QStringLiteral("Files"), links);
        // The wheel turns for the focus window, which passes on what it does not use.
        Bar->SetTabStop(true);
        Show();
        Bar->SetFocus();
        Layout();
    }
    Integer Position() const { return Bar->ScrollBar()->Position(); }
    /// As the scroll bar's own end key does: the content follows at the next layout.
    void ScrollToEnd()
    {
        Layout();
        Integer position = 0;
        Bar->ScrollBar()->Scroll(scBottom, position);
        Layout();
    }
    void Wheel(TPoint P, Integer ADelta, WPARAM AKeys = 0)
    {
        SimulateMouseWheel(Bar->WindowHandle(), P, ADelta, AKeys);
    }
};

TEST_F(NavBarWheel, EachNotchScrollsOneLineAndAPageWithCtrl)
{
    TqxNavBarScrollBar *scrollBar = Bar->ScrollBar();
    ASSERT_TRUE(scrollBar->Visible());
    const Integer line = scrollBar->SmallChange();
    const Integer page = scrollBar->GetPageSize();
    ASSERT_GT(line, 0);
    const TPoint inside{40, 100};
    Wheel(inside, -WHEEL_DELTA);
    EXPECT_EQ(Position(), line);
    Wheel(inside, -WHEEL_DELTA);
    EXPECT_EQ(Position(), 2 * line);
    Wheel(inside, -WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(Position(), 2 * line + page);
    Wheel(inside, WHEEL_DELTA);
    EXPECT_EQ(Position(), line + page);
    Wheel(inside, WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(Position(), line);
    // The layout follows at once: the first link moved up with the content.
    EXPECT_EQ(Bar->ViewInfo()->GetGroupViewInfo(0)->Bounds.Top, -line);
}

TEST_F(NavBarWheel, AScrollingControlUnderThePointerHasTheTurnFirst)
{
    TqxNavBarGroup *group = AddGroup(QStringLiteral("Quick"));
    group->SetUseControl(true);
    group->Control()->SetOriginalHeight(60);
    auto *list = new TAnsweringListBox(Form.get());
    list->SetParent(group->Control());
    list->SetBounds(0, 0, 100, 50);
    ScrollToEnd();
    const struct
    {
        Integer Items;
        LRESULT Answer;
        size_t Turns;
        bool BarScrolls;
    } cases[] = {
        {40, 1, 1, false}, // it scrolled and said so: the bar stays
        {40, 0, 1, true},  // any other answer: the bar scrolls as well
        {1, 1, 0, true},   // nothing to scroll: the bar alone
    };
    for (const auto &c : cases) {
        list->Clear();
        for (Integer i = 0; i < c.Items; ++i) {
            list->Items()->Add(QStringLiteral("Entry %1").arg(i));
        }
        list->Answer = c.Answer;
        list->Turns.clear();
        Application->ProcessMessages(); // the list lays its entries out
        const Integer before = Position();
        ASSERT_GT(before, 0);
        SimulateMouseWheel(list->WindowHandle(), {10, 10}, WHEEL_DELTA, MK_SHIFT);
        ASSERT_EQ(list->Turns.size(), c.Turns) << c.Items << " " << c.Answer;
        if (c.Turns > 0) {
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(list->Turns[0]), WHEEL_DELTA);
            EXPECT_EQ(GET_KEYSTATE_WPARAM(list->Turns[0]), MK_SHIFT);
        }
        EXPECT_EQ(Position(), c.BarScrolls ? before - Bar->ScrollBar()->SmallChange() : before)
            << c.Items << " " << c.Answer;
        ScrollToEnd();
    }
}

} // namespace
