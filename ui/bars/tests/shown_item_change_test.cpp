// An item changed while it is shown: a new caption reaches every toolbar button showing it (but
// a link that has a caption of its own), and a new shortcut reaches a menu that is open.

#include "platform/fw/actions/shortcuts.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/tests/menu_fixture.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"

namespace {

// Measures what is on the screen through links and their controls, not through the item's own
// properties.
class ShownItemChangeTest : public TMenuFixture
{
protected:
    static Integer WidthOf(TqxBarItemLink *ALink)
    {
        const TRect r = ALink->ItemRect();
        return r.Right - r.Left;
    }
    // Reads the caption from the control's draw parameters, so a stale control shows up even if
    // the item already has the new text. A link without a control gives an empty string.
    static QString ShownCaption(TqxBarItemLink *ALink)
    {
        return ALink->Control() != nullptr ? ALink->Control()->DrawParams()->CaptionText
                                           : QString();
    }
};

TEST_F(ShownItemChangeTest, ANewCaptionResizesTheToolbarButtonsShowingIt)
{
    TqxBarButton *play = AddItem(QStringLiteral("Play"));
    // With the caption paint style the text is part of the button, so its length shows in the
    // width.
    play->SetPaintStyle(psCaption);
    TqxBar *bar = AddBar(QStringLiteral("Transport"));
    bar->SetDockingStyle(dsTop);
    TqxBarItemLink *own = bar->ItemLinks()->AddItem(play);
    TqxBarItemLink *renamed = bar->ItemLinks()->AddItem(play);
    // Both links show the same item, but this one has its own caption and serves as the control
    // case.
    renamed->SetUserCaption(QStringLiteral("Go"));
    bar->Show();
    ASSERT_EQ(ShownCaption(own), QStringLiteral("Play"));
    ASSERT_EQ(ShownCaption(renamed), QStringLiteral("Go"));
    const Integer before = WidthOf(own);
    const Integer renamedBefore = WidthOf(renamed);

    play->SetCaption(QStringLiteral("Play from the cursor"));
    // The checks follow the setter directly, with no message loop run in between, so the controls
    // and the layout must be up to date when SetCaption returns.
    EXPECT_EQ(ShownCaption(own), QStringLiteral("Play from the cursor"));
    EXPECT_GT(WidthOf(own), before);
    EXPECT_EQ(ShownCaption(renamed), QStringLiteral("Go"));
    EXPECT_EQ(WidthOf(renamed), renamedBefore);
    // The button after it moved along with the wider one.
    EXPECT_EQ(renamed->ItemRect().Left, own->ItemRect().Right);

    // A caption shorter than the first one must bring the width below its starting value, which
    // shows that the button shrinks as well as grows.
    play->SetCaption(QStringLiteral("P"));
    EXPECT_LT(WidthOf(own), before);
}

TEST_F(ShownItemChangeTest, ANewShortcutShowsInTheOpenMenuHoldingTheItem)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    TqxBarButton *open = AddItem(QStringLiteral("Open"));
    TqxBarButton *save = AddItem(QStringLiteral("Save"));
    popup->ItemLinks()->AddItem(open);
    popup->ItemLinks()->AddItem(save);
    TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    TqxBarItemLink *saveLink = popup->ItemLinks()->Links(1);
    ASSERT_NE(saveLink->Control(), nullptr);
    EXPECT_EQ(saveLink->Control()->DrawParams()->ShortCutText, QString());
    // Width of the menu while no item has a shortcut, the baseline for every step below.
    const Integer narrow = menu->Width();

    struct TCase
    {
        TShortCut ShortCut;
        const char *Shown;
    };
    // The steps build on each other in one open menu: a shortcut is set, replaced by a shorter
    // one, then cleared with 0, which must bring back exactly the baseline width.
    for (const TCase &c : {TCase{TShortCut(scCtrl | scShift | 'S'), "Shift+Ctrl+S"},
                           TCase{TShortCut(scCtrl | 'S'), "Ctrl+S"},
                           TCase{TShortCut(0), ""}}) {
        SCOPED_TRACE(c.Shown);
        save->SetShortCut(c.ShortCut);
        // The same control must still be there, because the width checks below go on using this
        // pointer.
        ASSERT_EQ(popup->GetBarControl(), menu) << "the menu stays open";
        ASSERT_NE(saveLink->Control(), nullptr);
        EXPECT_EQ(saveLink->Control()->DrawParams()->ShortCutText, QString::fromLatin1(c.Shown));
        if (c.ShortCut != 0) {
            EXPECT_GT(menu->Width(), narrow) << "the window widens for the shortcut";
        } else {
            EXPECT_EQ(menu->Width(), narrow);
        }
    }
    popup->ClosePopup();
}

} // namespace
