// What a menu window does with the window system's messages: the font it shows in and a change
// of it, printing its picture into another device context, and the focus it never keeps.

#include "menu_fixture.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/shadow.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives menu windows through paint, focus and font changes, update blocks and customizing popups,
// and reads the result back from the window, its device context and its shadow. The constructor
// builds a main menu whose first link opens a two-entry File menu, and a separate two-entry popup;
// a test opens one of them through OpenFile or OpenAt. Links are then picked by position, so an
// entry added to the constructor shifts the indices the tests use. Switches that a test turns on,
// such as designing, are turned off again at its end.
class MenuMessagesTest : public TMenuFixture
{
protected:
    MenuMessagesTest()
    {
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&New")));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&Quit")));
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->Show();
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Cut")));
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("C&opy")));
    }
    // Runs before the base fixture is destroyed, so a menu that a test left open is closed while
    // the form and manager it belongs to still exist.
    ~MenuMessagesTest() override { CloseActiveBarControl(); }

    // Clicks the title as a user would, then asks the links for their window. The result is null
    // when no window opened or it is of another type, hence the assertion in the caller.
    TqxBarSubMenuControl *OpenFile()
    {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        return dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    }

    TqxBarSubItem *File = nullptr;
    TqxBar *MainMenu = nullptr;
    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(MenuMessagesTest, AMenuShowsInTheFontOfTheBarItOpensFromAndMeasuresAFontChangeAnew)
{
    const Integer managerSize = Manager->Font()->Size();
    // Six sizes away from the manager's font, so a menu that fell back to the manager's font could
    // not pass by chance.
    MainMenu->Font()->SetSize(managerSize + 6);
    ASSERT_TRUE(MainMenu->UseOwnFont());
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Font()->Size(), managerSize + 6) << "not the manager's font";
    const Integer textSize = menu->TextSize();

    // The open menu takes a new font: its line height follows.
    menu->Font()->SetSize(managerSize + 16);
    EXPECT_GT(menu->TextSize(), textSize);
}

TEST_F(MenuMessagesTest, PrintingPaintsTheWholeMenuBorderIncludedIntoTheGivenContext)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    const Integer width = menu->Width();
    const Integer height = menu->Height();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, not from dc: a new memory context holds a monochrome bitmap,
    // and one compatible with it would be monochrome as well.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF sentinel = RGB(1, 2, 3);
    HBRUSH fill = CreateSolidBrush(sentinel);
    const TRect whole{0, 0, width, height};

    for (const UINT message : {WM_PRINT, WM_PRINTCLIENT}) {
        SCOPED_TRACE(message);
        // Filled again for each message; otherwise the picture left by WM_PRINT would satisfy the
        // probes for WM_PRINTCLIENT.
        FillRect(dc, &whole, fill);
        // The context travels in the first parameter. The second, the drawing options, stays 0,
        // and the border is still expected to be painted.
        menu->Perform(message, WPARAM(dc), 0);
        // The corners are the border's, the middle an entry's or the background's.
        const TPoint probes[]
            = {{0, 0}, {width - 1, height - 1}, {width / 2, height / 2}, {2, height / 2}};
        for (const TPoint p : probes) {
            EXPECT_NE(GetPixel(dc, p.X, p.Y), sentinel) << p.X << "," << p.Y;
        }
    }
    DeleteObject(fill);
    // A bitmap cannot be deleted while it is selected into a context, so the earlier one goes back
    // in first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(MenuMessagesTest, FocusGivenToAPopupsWindowGoesBackToTheFormThatOwnsIt)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ParentWnd(), Form->Handle());
    SetFocus(menu->Handle());
    // The form hands it on to its own focused control.
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == Form->Handle() || IsChild(Form->Handle(), focus));
    EXPECT_EQ(Popup->GetBarControl(), menu) << "the menu stays open";
}

TEST_F(MenuMessagesTest, WhileTheFormIsDesignedTheSideBarIsAGradientNotTheOwnersPainting)
{
    Popup->SetBarSize(24);
    bool ownerPainted = false;
    Popup->OnPaintBar
        = [&ownerPainted](TObject *, TCanvas *, const TRect &) { ownerPainted = true; };
    // Both the manager and the popup are switched before the menu opens, so its first painting
    // already happens in the designing state.
    Manager->SetDesigning(true, false);
    Popup->SetDesigning(true, false);
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    menu->Repaint();
    const TRect bar = menu->GetBarRect();
    ASSERT_EQ(bar.Width(), 24);
    HDC dc = GetDC(menu->Handle());
    // Twelve pixels in is the middle of the 24 pixel strip. Bottom lies just past the strip, so
    // its last row is Bottom - 1.
    const COLORREF top = GetPixel(dc, bar.Left + 12, bar.Top);
    const COLORREF bottom = GetPixel(dc, bar.Left + 12, bar.Bottom - 1);
    ReleaseDC(menu->Handle(), dc);
    Popup->ClosePopup();
    Popup->SetDesigning(false, false);
    Manager->SetDesigning(false, false);

    EXPECT_FALSE(ownerPainted);
    // Black at the top, blue at the bottom.
    EXPECT_LT(GetRValue(top) + GetGValue(top) + GetBValue(top), 30);
    EXPECT_GT(GetBValue(bottom), 200);
    EXPECT_LT(GetRValue(bottom) + GetGValue(bottom), 30);
}

TEST_F(MenuMessagesTest, AnOpenMenuThatGrowsOrShrinksTakesItsShadowToItsNewEdges)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Shadow(), nullptr);
    ASSERT_TRUE(menu->Shadow()->Visible());
    // The shadow is made of several parts, so its reach is the largest bottom and right edge among
    // them. For a menu from 100 to 160 with a shadow size of 4, the lowest part must end at 164.
    // The two maxima may start at 0 because the menu opens at 100, 100.
    const auto expectShadowAtTheEdges = [menu](const char *AWhen) {
        SCOPED_TRACE(AWhen);
        TqxBarShadow *shadow = menu->Shadow();
        ASSERT_TRUE(shadow->Visible());
        ASSERT_GT(shadow->PartCount(), 0);
        const Integer bottom = menu->Top() + menu->Height();
        const Integer right = menu->Left() + menu->Width();
        Integer lowest = 0;
        Integer rightmost = 0;
        for (Integer i = 0; i < shadow->PartCount(); ++i) {
            lowest = std::max(lowest, shadow->Part(i)->Top() + shadow->Part(i)->Height());
            rightmost = std::max(rightmost, shadow->Part(i)->Left() + shadow->Part(i)->Width());
        }
        EXPECT_EQ(lowest, bottom + shadow->GetShadowSize());
        EXPECT_EQ(rightmost, right + shadow->GetShadowSize());
    };
    expectShadowAtTheEdges("opened");
    const Integer height = menu->Height();
    Manager->BeginUpdate();
    // The extra row moves the bottom edge, and a caption this long is there to move the right edge
    // too.
    Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Paste special from the clipboard")));
    Manager->EndUpdate();
    ASSERT_GT(menu->Height(), height);
    expectShadowAtTheEdges("grown");
    Manager->BeginUpdate();
    // Index 2 is the entry just added behind Cut and Copy; without it the height must return
    // exactly to the one first measured.
    Popup->ItemLinks()->Links(2)->Free();
    Manager->EndUpdate();
    ASSERT_EQ(menu->Height(), height);
    expectShadowAtTheEdges("shrunk");
}

TEST_F(MenuMessagesTest, AnEntryAddedToAnOpenMenuInsideAnUpdateBlockShowsAtItsEnd)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    const Integer height = menu->Height();
    Manager->BeginUpdate();
    Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Paste")));
    // Layout waits for EndUpdate, so several changes in one block cost a single new layout.
    EXPECT_EQ(menu->Height(), height) << "nothing changes inside the block";
    Manager->EndUpdate();

    TqxBarItemLink *paste = Popup->ItemLinks()->Links(2);
    ASSERT_NE(paste->Control(), nullptr);
    EXPECT_FALSE(paste->ItemRect().IsEmpty());
    EXPECT_GT(menu->Height(), height);
    EXPECT_EQ(Manager->ChangedSubMenu(), nullptr);
}

TEST_F(MenuMessagesTest, AtRunTimeARightClickedEntryGetsThePopupOfItsOwnLink)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(Manager->IsCustomizingOrDesigning());
    std::vector<std::string> entries;
    TqxBarItemLink *customized = nullptr;
    // Called with the popup's links before they are shown. The captions are copied out here
    // because the list is emptied before the handler returns.
    Manager->OnShowCustomizingPopup = [&](TqxBarManager *, TqxBarItemLinks *ALinks) {
        customized = BarDesignController()->CustomizingLink();
        for (Integer i = 0; i < ALinks->Count(); ++i) {
            entries.push_back(ALinks->Links(i)->Item()->Caption().toStdString());
        }
        // Emptied, the popup is not shown: the test needs no loop of its own.
        ALinks->Clear();
    };
    // The second entry is used, so an answer that simply took the first link would be noticed.
    TqxBarItemLink *copy = Popup->ItemLinks()->Links(1);
    menu->ShowCustomizingPopup(copy->Control());

    EXPECT_EQ(customized, copy);
    // What a link allows at run time, in the order of the actions.
    EXPECT_EQ(entries, (std::vector<std::string>{"&Reset", "&Delete", "&Name:", "Begin a &Group"}));
    EXPECT_EQ(Popup->GetBarControl(), menu) << "the menu stays open";
}

TEST_F(MenuMessagesTest, WhileDesignedAnEmptyMenusPopupIsThatOfTheEntryThatOpenedIt)
{
    auto *tools = AddItem<TqxBarSubItem>(QStringLiteral("&Tools"));
    MainMenu->ItemLinks()->AddItem(tools);
    Manager->SetDesigning(true, false);
    TqxBarItemLink *entry = MainMenu->ItemLinks()->Links(1);
    ClickLink(entry);
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(tools->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    // The opening entry must still be selected in its bar: the empty menu offers no entry of its
    // own to name.
    ASSERT_EQ(entry->BarControl()->GetSelectedControl(), entry->Control());
    TqxBarItemLink *customized = nullptr;
    Manager->OnShowCustomizingPopup = [&](TqxBarManager *, TqxBarItemLinks *ALinks) {
        customized = BarDesignController()->CustomizingLink();
        ALinks->Clear();
    };
    // A right click on the empty menu: nothing in it has a link.
    menu->ShowCustomizingPopup(nullptr);
    CloseActiveBarControl();
    Manager->SetDesigning(false, false);
    EXPECT_EQ(customized, entry);
}

} // namespace
