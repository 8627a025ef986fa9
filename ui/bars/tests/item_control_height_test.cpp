// How thick a control is on a bar and how high an entry is in a menu: from what the control shows
// (its caption's text line, its picture's button) and the menu's text line as the look adjusts it;
// separators keep their own heights. Also which clicks in a menu sound.

#include "menu_fixture.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/stand_ins.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"

namespace {

class ItemControlHeightTest : public TMenuFixture
{
protected:
    ItemControlHeightTest()
    {
        // The look adds to its rows' item height, so a control sized from the window's row
        // height is told apart from one sized from what it shows.
        Manager->SetStyle(bmsFlat);
        Glyph->SetSize(16, 16);
    }

    TqxBarItemControl *ControlOf(TqxBarItem *AItem, TqxBarItemLinks *ALinks) const
    {
        for (Integer i = 0; i < ALinks->Count(); ++i) {
            if (ALinks->Links(i)->Item() == AItem) {
                return ALinks->Links(i)->Control();
            }
        }
        return nullptr;
    }
    TqxBarSeparator *Separator(const char *ACaption, bool AShowCaption)
    {
        auto *separator = new TqxBarSeparator(Form.get());
        separator->SetCaption(QString::fromLatin1(ACaption));
        separator->SetShowCaption(AShowCaption);
        return separator;
    }

    /// A control's measured height, and what it shows that sets it.
    struct THeightCase
    {
        const char *What;
        TqxBarItem *Item;
        Integer Height;
    };
    void ExpectHeights(TqxBarItemLinks *ALinks, std::initializer_list<THeightCase> ACases) const
    {
        for (const THeightCase &c : ACases) {
            SCOPED_TRACE(c.What);
            TqxBarItemControl *control = ControlOf(c.Item, ALinks);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->MeasureHeight(), c.Height);
        }
    }

    TOwnedPtr<TBitmap> Glyph{new TBitmap};
};

TEST_F(ItemControlHeightTest, OnABarAControlIsAsThickAsItsCaptionLineOrItsPicturesButton)
{
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    auto *label = AddItem<TqxBarLabel>(QStringLiteral("Level"));
    auto *sub = AddItem<TqxBarSubItem>(QStringLiteral("Effects"));
    auto *captionButton = AddItem(QStringLiteral("Normalize"));
    auto *pictureButton = AddItem(QStringLiteral("Play"));
    pictureButton->SetGlyph(Glyph.get());
    auto *pictureLabel = AddItem<TqxBarLabel>(QStringLiteral("Input"));
    pictureLabel->SetGlyph(Glyph.get());
    auto *empty = AddItem<TqxBarLabel>(QString());
    empty->SetShowCaption(false);
    for (TqxBarItem *item : {static_cast<TqxBarItem *>(label),
                             static_cast<TqxBarItem *>(sub),
                             static_cast<TqxBarItem *>(captionButton),
                             static_cast<TqxBarItem *>(pictureButton),
                             static_cast<TqxBarItem *>(pictureLabel),
                             static_cast<TqxBarItem *>(empty)}) {
        bar->ItemLinks()->AddItem(item);
    }
    // A larger font keeps the row item height (the text line and what the look adds) apart
    // from the button for a picture.
    bar->Font()->SetSize(12);
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    TCustomqxBarControl *window = bar->Control();
    ASSERT_NE(window, nullptr);
    const Integer text = window->TextSize();
    const Integer button = ControlOf(label, bar->ItemLinks())->DrawParams()->ButtonSize.cy;
    ASSERT_NE(text, button) << "the two would not be told apart";
    ASSERT_NE(window->BarItemHeight(), std::max(text, button)) << "nor the row's height";

    ExpectHeights(bar->ItemLinks(),
                  {
                      {"a label's caption", label, text},
                      {"a sub item's caption", sub, text},
                      // A caption-only button stands as thick as the buttons with pictures.
                      {"a button's caption", captionButton, std::max(text, button)},
                      {"a button's picture", pictureButton, button},
                      {"a label's picture and caption", pictureLabel, std::max(text, button)},
                      {"a label showing nothing", empty, 0},
                  });
    // Showing nothing it still keeps a pixel along the bar.
    ASSERT_NE(ControlOf(empty, bar->ItemLinks()), nullptr);
    EXPECT_EQ(ControlOf(empty, bar->ItemLinks())->MeasureWidth(), 1);
}

TEST_F(ItemControlHeightTest, AMenuEntryIsTheMenusTextLineAsTheLookAdjustsItAndSeparatorsKeepTheirs)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    TqxBarItemLinks *links = popup->ItemLinks();
    auto *titled = Separator("Recent", true);
    auto *open = AddItem(QStringLiteral("Open"));
    auto *plain = Separator("Unseen", false);
    auto *save = AddItem(QStringLiteral("Save"));
    auto *later = Separator("Leaving", true);
    auto *exit = AddItem(QStringLiteral("Exit"));
    // An entry whose style gives it a font twice the menu's.
    auto *large = AddItem(QStringLiteral("Large"));
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->Font()->SetHeight(2 * Manager->Font()->Height());
    large->SetStyle(style.get());
    for (TqxBarItem *item : {static_cast<TqxBarItem *>(titled),
                             static_cast<TqxBarItem *>(open),
                             static_cast<TqxBarItem *>(plain),
                             static_cast<TqxBarItem *>(save),
                             static_cast<TqxBarItem *>(later),
                             static_cast<TqxBarItem *>(exit),
                             static_cast<TqxBarItem *>(large)}) {
        links->AddItem(item);
    }
    TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    TqxBarPainter *painter = menu->GetPainter();
    Integer row = menu->TextSize();
    painter->AdjustItemHeight(row);
    ASSERT_GT(row, menu->TextSize());
    ASSERT_NE(row, painter->GetMinSubMenuItemHeight()) << "the look's least height would hide it";
    const Integer line = painter->GetSeparatorLineSize();

    ExpectHeights(links,
                  {
                      {"a command", open, row},
                      // A caption between its lines: only the one below for the first entry.
                      {"the first entry's captioned separator", titled, row + line},
                      {"a later captioned separator", later, row + 2 * line},
                      {"a separator without its caption", plain, painter->GetMenuSeparatorHeight()},
                  });
    // The entry with a font of its own is its own text line high, as the look adjusts it.
    TqxBarItemControl *largeControl = ControlOf(large, links);
    ASSERT_NE(largeControl, nullptr);
    ASSERT_GT(largeControl->GetTextSize(), menu->TextSize());
    Integer largeRow = largeControl->GetTextSize();
    painter->AdjustItemHeight(largeRow);
    EXPECT_EQ(largeControl->MeasureHeight(), largeRow);
    popup->ClosePopup();
    large->SetStyle(nullptr);
}

TEST_F(ItemControlHeightTest, AMenuEntryWithAFontOfItsOwnIsMeasuredAsTheMenuMeasuresItsLines)
{
    // The flat looks give a menu's lines one pixel more than a toolbar's: an entry whose own
    // font is the menu's must take that pixel too.
    for (const TqxBarManagerStyle look : {bmsStandard, bmsFlat}) {
        SCOPED_TRACE(look == bmsFlat ? "flat" : "standard");
        Manager->SetStyle(look);
        auto *popup = new TqxBarPopupMenu(Form.get());
        auto *plain = AddItem(QStringLiteral("Plain"));
        auto *styled = AddItem(QStringLiteral("Styled"));
        TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
        style->Font()->Assign(Manager->Font());
        styled->SetStyle(style.get());
        popup->ItemLinks()->AddItem(plain);
        popup->ItemLinks()->AddItem(styled);
        popup->ItemLinks()->AddItem(AddItem(QStringLiteral("After")));
        TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        TqxBarItemControl *styledControl = ControlOf(styled, popup->ItemLinks());
        ASSERT_NE(styledControl, nullptr);
        EXPECT_EQ(styledControl->GetTextSize(), menu->TextSize());
        EXPECT_EQ(styledControl->MeasureHeight(),
                  ControlOf(plain, popup->ItemLinks())->MeasureHeight());
        const TRect plainRect = popup->ItemLinks()->Links(0)->ItemRect();
        const TRect styledRect = popup->ItemLinks()->Links(1)->ItemRect();
        EXPECT_EQ(styledRect.Height(), plainRect.Height());
        popup->ClosePopup();
        styled->SetStyle(nullptr);
    }
}

TEST_F(ItemControlHeightTest, InAMenuOfLargeItemsEditsAndCombosAreAsHighAsTheOtherRows)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    TqxBarItemLinks *links = popup->ItemLinks();
    auto *open = AddItem(QStringLiteral("Open"));
    open->SetDescription(QStringLiteral("Opens a sound file from the disk"));
    auto *name = AddItem<TqxBarEdit>(QStringLiteral("Name"));
    auto *kind = AddItem<TqxBarCombo>(QStringLiteral("Kind"));
    for (TqxBarItem *item : {static_cast<TqxBarItem *>(open),
                             static_cast<TqxBarItem *>(name),
                             static_cast<TqxBarItem *>(kind)}) {
        links->AddItem(item);
    }
    links->ItemOptions()->SetSize(misLarge);
    for (const bool descriptions : {false, true}) {
        SCOPED_TRACE(descriptions);
        links->ItemOptions()->SetShowDescriptions(descriptions);
        TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        const Integer text = menu->TextSize();
        const Integer large = descriptions ? Integer(RoundBankers(text * 2.5)) : 2 * text;
        for (TqxBarItem *item :
             {static_cast<TqxBarItem *>(name), static_cast<TqxBarItem *>(kind)}) {
            SCOPED_TRACE(item->Caption().toStdString());
            TqxBarItemControl *control = ControlOf(item, links);
            ASSERT_NE(control, nullptr);
            ASSERT_EQ(menu->GetItemTextSize(control), large);
            EXPECT_EQ(control->MeasureHeight(), large);
        }
        popup->ClosePopup();
    }
}

TEST_F(ItemControlHeightTest, InAMenuOnlyAButtonsClickSounds)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    auto *command = Command(QStringLiteral("Normalize"));
    auto *note = AddItem<TqxBarStatic>(QStringLiteral("Peak -3 dB"));
    note->SetAllowClick(true);
    popup->ItemLinks()->AddItem(command);
    popup->ItemLinks()->AddItem(note);
    struct TCase
    {
        const char *What;
        TqxBarItem *Item;
        bool Sounds;
    };
    for (const TCase &c :
         {TCase{"a button", command, true}, TCase{"a clickable label", note, false}}) {
        SCOPED_TRACE(c.What);
        TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        TqxBarItemControl *control = ControlOf(c.Item, popup->ItemLinks());
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsClickable());
        const Integer before = PlaySoundCount();
        control->ClickControl(true);
        EXPECT_EQ(PlaySoundCount() - before, c.Sounds ? 1 : 0);
        if (c.Sounds) {
            EXPECT_EQ(LastPlaySound(), QStringLiteral("MenuCommand"));
        }
        popup->ClosePopup();
    }
}

} // namespace
