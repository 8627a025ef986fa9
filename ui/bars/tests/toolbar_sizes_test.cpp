// What a toolbar window answers the dock site about its sizes, and where its rows leave room for
// a drop, wherever the window is at the moment it is asked.

#include "dock_fixture.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/flat_painter.h"

using namespace dock_test;

namespace {

/// A look whose mark is wider than the smallest floating toolbar.
class TWideMarkPainter : public TqxBarFlatPainter
{
    FW_CLASS(TWideMarkPainter, TqxBarFlatPainter)

public:
    TWideMarkPainter()
        : TqxBarFlatPainter(nullptr)
    {}
    Integer GetMarkSize() const override { return 40; }
};

class ToolbarSizesTest : public DockFixture
{
protected:
    ToolbarSizesTest()
    {
        Form->SetClientWidth(400);
        Form->SetClientHeight(300);
        Bar = AddToolbar(QStringLiteral("Tools"), 0, {{23, 22}, {23, 22}});
        Bar->SetVisible(true);
        Application->ProcessMessages();
    }
    ~ToolbarSizesTest() override
    {
        if (Bar->Control() != nullptr) {
            Bar->Control()->SetOwnPainter(nullptr);
        }
    }

    TqxBarControl *Window() const { return Bar->Control(); }

    TqxBar *Bar = nullptr;
    TWideMarkPainter WideMark;
};

TEST_F(ToolbarSizesTest, AFloatingToolbarCountsItsMarkLikeADockedOne)
{
    Bar->SetAllowClose(true);
    Bar->SetDockingStyle(dsNone);
    ASSERT_NE(Window(), nullptr);
    ASSERT_FALSE(Window()->IsDocked());
    Window()->SetOwnPainter(&WideMark);
    Window()->CalcViewInfo();
    ASSERT_TRUE(Window()->IsMarkVisible());
    ASSERT_EQ(Window()->GetMarkSize(), 40);
    ASSERT_TRUE(Window()->HasCloseButton());

    // The caption holds the mark and the close button: the window is never narrower.
    EXPECT_EQ(Window()->GetMinWidth(dsNone), 40 + GetSystemMetrics(SM_CYSMCAPTION));
    // Asked for a docked size (a drag towards a site), the mark stands at the row's end.
    EXPECT_EQ(Window()->GetMaxWidth(dsTop), 23 + 23 + 40);
    EXPECT_EQ(Window()->GetMaxHeight(dsLeft), 22 + 22 + 40);
}

} // namespace
