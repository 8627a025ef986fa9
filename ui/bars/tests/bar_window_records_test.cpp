// The layout record every bar window owns: of the kind the window's class names (a toolbar's, a
// menu's, or that of a window class derived from them, as a dock site or a sub item may make),
// filled by the window's own layout, and left by a control that goes before the next layout.

#include "menu_fixture.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/bars/windows/menu_view_info.h"

#include <string>

namespace {

/// Records of their own kinds that count how often the window's layout fills them.
class TCountingToolbarRecord : public TqxBarControlViewInfo
{
    FW_CLASS(TCountingToolbarRecord, TqxBarControlViewInfo)

public:
    using TqxBarControlViewInfo::TqxBarControlViewInfo;
    void Calculate() override
    {
        ++Fillings;
        TqxBarControlViewInfo::Calculate();
    }
    Integer Fillings = 0;
};

class TCountingMenuRecord : public TqxBarSubMenuControlViewInfo
{
    FW_CLASS(TCountingMenuRecord, TqxBarSubMenuControlViewInfo)

public:
    using TqxBarSubMenuControlViewInfo::TqxBarSubMenuControlViewInfo;
    void Calculate() override
    {
        ++Fillings;
        TqxBarSubMenuControlViewInfo::Calculate();
    }
    Integer Fillings = 0;
};

class TCountingToolbar : public TqxBarControl
{
    FW_CLASS(TCountingToolbar, TqxBarControl)

public:
    using TqxBarControl::TqxBarControl;

protected:
    TqxBarControlViewInfoClass GetViewInfoClass() const override
    {
        return TqxBarControlViewInfoClass::Of<TCountingToolbarRecord>();
    }
};

class TCountingMenu : public TqxBarSubMenuControl
{
public:
    using TqxBarSubMenuControl::TqxBarSubMenuControl;

protected:
    TqxBarControlViewInfoClass GetViewInfoClass() const override
    {
        return TqxBarControlViewInfoClass::Of<TCountingMenuRecord>();
    }
};

/// A site whose toolbars show in counting windows.
class TCountingDock : public TqxBarDockControl
{
    FW_CLASS(TCountingDock, TqxBarDockControl)

public:
    using TqxBarDockControl::TqxBarDockControl;
    TClassOf<TqxBarControl> GetBarControlClass() const override
    {
        return TClassOf<TqxBarControl>::Of<TCountingToolbar>();
    }
};

/// A sub item whose menus are counting windows.
class TCountingSubItem : public TqxBarSubItem
{
    FW_CLASS(TCountingSubItem, TqxBarSubItem)

public:
    using TqxBarSubItem::TqxBarSubItem;
    TqxBarSubMenuControl *CreateSubMenuControl() override
    {
        return new TCountingMenu(GetBarManager());
    }
};

class BarWindowRecordsTest : public TMenuFixture
{
protected:
    /// A plain sub item and a counting one, each with two entries.
    BarWindowRecordsTest()
    {
        RegisterBarItem(
            TCountingSubItem::StaticClass(), TqxBarSubItemControl::StaticClass(), false);
        Plain = AddItem<TqxBarSubItem>(QStringLiteral("&Edit"));
        Counting = AddItem<TCountingSubItem>(QStringLiteral("&Tools"));
        for (TqxBarSubItem *sub : {Plain, static_cast<TqxBarSubItem *>(Counting)}) {
            sub->ItemLinks()->AddItem(Command(QStringLiteral("&Undo")));
            sub->ItemLinks()->AddItem(Command(QStringLiteral("&Redo")));
        }
    }
    ~BarWindowRecordsTest() override
    {
        CloseActiveBarControl();
        UnregisterBarItem(TCountingSubItem::StaticClass());
    }

    /// A toolbar showing both sub items, docked in the given site or the form's top one.
    TqxBar *AddToolbar(const QString &AName, TqxDockControl *ADock)
    {
        TqxBar *bar = AddBar(AName);
        bar->ItemLinks()->AddItem(Plain);
        bar->ItemLinks()->AddItem(Counting);
        if (ADock != nullptr) {
            bar->DockTo(dsTop, ADock);
        }
        bar->Show();
        return bar;
    }

    /// Opens the menu of the bar's sub item (the plain one is the first link).
    TCustomqxBarControl *Open(TqxBarSubItem *ASub, TqxBar *ABar)
    {
        ClickLink(ABar->ItemLinks()->Links(ASub == Plain ? 0 : 1));
        return ASub->ItemLinks()->BarControl();
    }

    TqxBarSubItem *Plain = nullptr;
    TCountingSubItem *Counting = nullptr;
};

std::string KindOf(const TCustomqxBarControl *AWindow)
{
    return AWindow != nullptr ? AWindow->ViewInfo()->ClassName().toStdString() : "no window";
}

} // namespace

TEST_F(BarWindowRecordsTest, EachWindowKeepsTheRecordItsClassNamesAndItsLayoutFillsIt)
{
    auto *dock = new TCountingDock(Form.get());
    dock->SetDockAlign(dalBottom);
    dock->SetBarManager(Manager);
    dock->SetParent(Form.get());
    TqxBar *plainBar = AddToolbar(QStringLiteral("Standard"), nullptr);
    TqxBar *countingBar = AddToolbar(QStringLiteral("Tools"), dock);
    ASSERT_NE(plainBar->Control(), nullptr);
    ASSERT_NE(countingBar->Control(), nullptr);
    EXPECT_EQ(KindOf(plainBar->Control()), "TqxBarControlViewInfo");
    EXPECT_EQ(KindOf(countingBar->Control()), "TCountingToolbarRecord");
    // The toolbar's layout fills the record of the class's kind with its controls.
    const auto *toolbarRecord
        = dynamic_cast<const TCountingToolbarRecord *>(countingBar->Control()->ViewInfo());
    ASSERT_NE(toolbarRecord, nullptr);
    EXPECT_GT(toolbarRecord->Fillings, 0);
    EXPECT_EQ(toolbarRecord->GetItemControlCount(), 2);

    struct Case
    {
        const char *Name;
        TqxBarSubItem *Sub;
        TqxBar *Bar;
        const char *Kind;
    };
    const Case cases[] = {
        {"a menu", Plain, plainBar, "TqxBarSubMenuControlViewInfo"},
        {"a menu whose class names its own record", Counting, plainBar, "TCountingMenuRecord"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TCustomqxBarControl *menu = Open(c.Sub, c.Bar);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(KindOf(menu), c.Kind);
        EXPECT_EQ(menu->ViewInfo()->GetItemControlCount(), 2) << "filled by the menu's layout";
        CloseActiveBarControl();
    }
}

TEST_F(BarWindowRecordsTest, AControlFreedBeforeTheNextLayoutLeavesItsWindowsRecord)
{
    TqxBar *bar = AddToolbar(QStringLiteral("Standard"), nullptr);
    TCustomqxBarControl *menu = Open(Counting, bar);
    ASSERT_NE(menu, nullptr);
    for (TCustomqxBarControl *window : {static_cast<TCustomqxBarControl *>(bar->Control()), menu}) {
        SCOPED_TRACE(KindOf(window));
        TqxBarItemLink *first = window->ItemLinks()->Links(0);
        const TPoint inside = Centre(first->ItemRect());
        ASSERT_EQ(window->GetControlAtPos(inside), first->Control());
        const Integer count = window->ViewInfo()->GetItemControlCount();
        first->FreeControl();
        EXPECT_EQ(window->ViewInfo()->GetItemControlCount(), count - 1);
        EXPECT_EQ(window->GetControlAtPos(inside), nullptr);
    }
}
