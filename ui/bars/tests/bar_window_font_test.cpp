// The font a bar window shows in: a toolbar window takes its bar's font when its window is made,
// whoever made it and whenever the bar got that font, and measures itself in it; a menu opened
// from it shows and measures itself in the same font from its first placement on.

#include "menu_fixture.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

class BarWindowFontTest : public TMenuFixture
{
protected:
    BarWindowFontTest()
    {
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&New")));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&Quit")));
        Bar = AddBar(QStringLiteral("Standard"));
        Bar->ItemLinks()->AddItem(File);
        ManagerSize = Manager->Font()->Size();
    }
    ~BarWindowFontTest() override
    {
        CloseActiveBarControl();
        FreeWindow();
    }

    /// A toolbar window made for the bar by a class of the program's own rather than by the
    /// bar, so that nobody hands it the bar's font: it starts in the manager's.
    TqxBarControl *MakeWindow()
    {
        Window = new TqxBarControl(Manager, Bar);
        Window->SetItemLinks(Bar->ItemLinks());
        Bar->ItemLinks()->SetBarControl(Window);
        Window->SetBounds(100, 100, 200, 40);
        return Window;
    }
    void FreeWindow()
    {
        TqxBarControl *window = Window;
        Window = nullptr;
        if (window != nullptr) {
            Bar->ItemLinks()->SetBarControl(nullptr);
            window->Free();
        }
    }

    /// The line height of a window made for the bar while the bar has the manager's font.
    Integer ManagerTextSize()
    {
        TqxBarControl *window = MakeWindow();
        window->HandleNeeded();
        const Integer size = window->TextSize();
        FreeWindow();
        return size;
    }

    TqxBarSubItem *File = nullptr;
    TqxBar *Bar = nullptr;
    TqxBarControl *Window = nullptr;
    Integer ManagerSize = 0;
};

} // namespace

TEST_F(BarWindowFontTest, AToolbarWindowShowsInItsBarsFontOnceItsWindowExists)
{
    const Integer managerTextSize = ManagerTextSize();
    ASSERT_GT(managerTextSize, 0);
    for (const bool fontFirst : {true, false}) {
        SCOPED_TRACE(fontFirst
                         ? "the bar had its font before the window was made"
                         : "the bar took its font after the window object, before its window");
        Bar->SetUseOwnFont(false);
        if (fontFirst) {
            Bar->Font()->SetSize(ManagerSize + 8);
        }
        TqxBarControl *window = MakeWindow();
        EXPECT_EQ(window->Font()->Size(), ManagerSize) << "nothing handed it the bar's font";
        if (!fontFirst) {
            Bar->Font()->SetSize(ManagerSize + 8);
        }
        ASSERT_TRUE(Bar->UseOwnFont());
        window->HandleNeeded();
        EXPECT_EQ(window->Font()->Size(), ManagerSize + 8);
        EXPECT_GT(window->TextSize(), managerTextSize) << "measured in the bar's font";
        FreeWindow();
    }
}

TEST_F(BarWindowFontTest, AMenuOpenedFromTheToolbarShowsAndIsPlacedInTheToolbarsFont)
{
    // The same menu opened from a toolbar in the manager's font, for its height.
    TqxBarControl *plain = MakeWindow();
    plain->SetVisible(true);
    plain->CalcLayout();
    ClickLink(Bar->ItemLinks()->Links(0));
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    const Integer plainHeight = menu->Height();
    CloseActiveBarControl();
    FreeWindow();

    Bar->Font()->SetSize(ManagerSize + 8);
    TqxBarControl *window = MakeWindow();
    window->SetVisible(true);
    window->CalcLayout();
    ClickLink(Bar->ItemLinks()->Links(0));
    menu = dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ParentBar(), window);
    EXPECT_EQ(menu->Font()->Size(), ManagerSize + 8);
    // Measured in that font by the look's menu measure: one more than a toolbar's here.
    EXPECT_EQ(menu->TextSize(), window->TextSize() + 1);
    // Its first placement measured its entries in that font: it came out taller.
    EXPECT_GT(menu->Height(), plainHeight);
}

TEST_F(BarWindowFontTest, AMenusLinesAreMeasuredByTheLooksMenuTextHeight)
{
    // The flat looks (the program's own among them) give a menu's lines one pixel more than a
    // toolbar's in the same font; the others measure both alike.
    struct
    {
        TqxBarManagerStyle Style;
        const char *Name;
        Integer MoreThanTheToolbar;
    } const looks[] = {
        {bmsStandard, "standard", 0},
        {bmsEnhanced, "enhanced", 0},
        {bmsFlat, "flat", 1},
        {bmsXP, "XP", 0},
        {bmsOffice11, "Office 2003", 1},
    };
    for (const auto &look : looks) {
        SCOPED_TRACE(look.Name);
        Manager->SetStyle(look.Style);
        TqxBarControl *window = MakeWindow();
        window->SetVisible(true);
        window->CalcLayout();
        ClickLink(Bar->ItemLinks()->Links(0));
        auto *menu = dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
        ASSERT_NE(menu, nullptr);
        ASSERT_GT(window->TextSize(), 0);
        EXPECT_EQ(menu->TextSize(), window->TextSize() + look.MoreThanTheToolbar);
        CloseActiveBarControl();
        FreeWindow();
    }
}
