// How wide an entry of a menu is: the window's glyph column, the caption with its shortcut and
// margins, the room at the right end for a check or arrow, and what the look adds; a separator's
// caption keeps no glyph column, and an edit sizes itself by its caption, picture and box.

#include "menu_fixture.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/graphics/canvas.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/windows/edit_controls.h"

namespace {

class MenuEntryWidthTest : public TMenuFixture
{
protected:
    MenuEntryWidthTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        Open = AddItem(QStringLiteral("&Open"));
        SaveAs = AddItem(QStringLiteral("Save &As..."));
        SaveAs->SetShortCut(scCtrl | scShift | 'S');
        Recent = AddItem<TqxBarSubItem>(QStringLiteral("&Recent Files"));
        Recent->ItemLinks()->AddItem(AddItem(QStringLiteral("take.wav")));
        // A sub item may carry a shortcut too, though its entry draws none.
        Markers = AddItem<TqxBarSubItem>(QStringLiteral("&Markers"));
        Markers->SetShortCut(scCtrl | 'M');
        Markers->ItemLinks()->AddItem(AddItem(QStringLiteral("Start")));
        Section = new TqxBarSeparator(Form.get());
        Section->SetCaption(QStringLiteral("Tools"));
        Section->SetShowCaption(true);
        Find = AddItem<TqxBarEdit>(QStringLiteral("Find"));
        Find->SetWidth(90);
        for (TqxBarItem *item : {static_cast<TqxBarItem *>(Open),
                                 static_cast<TqxBarItem *>(SaveAs),
                                 static_cast<TqxBarItem *>(Recent),
                                 static_cast<TqxBarItem *>(Markers),
                                 static_cast<TqxBarItem *>(Section),
                                 static_cast<TqxBarItem *>(Find)}) {
            Popup->ItemLinks()->AddItem(item);
        }
    }

    TqxBarItemControl *ControlOf(TqxBarItem *AItem) const
    {
        TqxBarItemLinks *links = Popup->ItemLinks();
        for (Integer i = 0; i < links->Count(); ++i) {
            if (links->Links(i)->Item() == AItem) {
                return links->Links(i)->Control();
            }
        }
        return nullptr;
    }

    /// The width of a text in the window's font, bold or not.
    static Integer TextWidth(TCanvas *ACanvas, const QString &AText, bool ABold = false)
    {
        const TFontStyles style = ACanvas->Font()->Style();
        if (ABold) {
            ACanvas->Font()->SetStyle(style + TFontStyles{fsBold});
        }
        const Integer width = ACanvas->TextWidth(AText);
        ACanvas->Font()->SetStyle(style);
        return width;
    }

    TqxBarPopupMenu *Popup = nullptr;
    TqxBarButton *Open = nullptr;
    TqxBarButton *SaveAs = nullptr;
    TqxBarSubItem *Recent = nullptr;
    TqxBarSubItem *Markers = nullptr;
    TqxBarSeparator *Section = nullptr;
    TqxBarEdit *Find = nullptr;
};

TEST_F(MenuEntryWidthTest, AnEntryIsItsColumnsCaptionShortcutAndArrowRoomWidenedByTheLook)
{
    struct TLook
    {
        const char *Name;
        TqxBarManagerStyle Style;
        Integer Widening;
    };
    for (const TLook &look : {TLook{"standard", bmsStandard, 0},
                              TLook{"enhanced", bmsEnhanced, 0},
                              TLook{"flat", bmsFlat, 9},
                              TLook{"XP", bmsXP, 0},
                              TLook{"Office 2003", bmsOffice11, 9}}) {
        SCOPED_TRACE(look.Name);
        Manager->SetStyle(look.Style);
        TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        TqxBarPainter *painter = menu->GetPainter();
        TCanvas *canvas = menu->Canvas();
        const Integer text = menu->TextSize();
        const Integer column = painter->GetGlyphAreaWidth(menu);
        const TRect margins = painter->GetItemContentMargins();
        const Integer sides = margins.Left + margins.Right;
        const Integer shortcut = TextWidth(canvas, ShortCutToText(SaveAs->ShortCut())) + text - 6;
        const Integer sectionSides
            = painter->GetSeparatorMargins().Left + painter->GetSeparatorMargins().Right;

        struct TCase
        {
            const char *What;
            TqxBarItem *Item;
            Integer IconArea;
            Integer Width;
        };
        const TCase cases[] = {
            {"a command",
             Open,
             column,
             column + TextWidth(canvas, QStringLiteral("Open")) + sides + column},
            {"a command with its shortcut",
             SaveAs,
             column,
             column + TextWidth(canvas, QStringLiteral("Save As...")) + shortcut + sides + column},
            // The arrow's room after the caption, besides the right end's column.
            {"a sub item",
             Recent,
             column,
             column + TextWidth(canvas, QStringLiteral("Recent Files")) + sides + column
                 + text / 2},
            // Only the gap before the shortcut column: the entry draws no shortcut text.
            {"a sub item with a shortcut",
             Markers,
             column,
             column + TextWidth(canvas, QStringLiteral("Markers")) + (text - 6) + sides + column
                 + text / 2},
            // Its bold caption starts at the entry's left: no glyph column before it.
            {"a captioned separator",
             Section,
             0,
             TextWidth(canvas, QStringLiteral("Tools"), true) + sectionSides + column},
        };
        for (const TCase &c : cases) {
            SCOPED_TRACE(c.What);
            TqxBarItemControl *control = ControlOf(c.Item);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->GetIconAreaWidth(), c.IconArea);
            EXPECT_EQ(control->GetExtraAreaWidth(), 0);
            EXPECT_EQ(control->MeasureWidth(), c.Width + look.Widening);
        }

        // In the window as wide as its widest entry, the shortcut still ends clear of the
        // caption where the look draws the two.
        TqxBarItemControl *saveAs = ControlOf(SaveAs);
        ASSERT_NE(saveAs, nullptr);
        const TRect item{0, 0, saveAs->MeasureWidth(), menu->TextSize()};
        const TRect texts = painter->GetMenuItemTextRect(*saveAs->DrawParams(), item);
        const Integer captionEnd = texts.Left + TextWidth(canvas, QStringLiteral("Save As..."));
        const Integer shortcutStart
            = texts.Right - (text + 5) - TextWidth(canvas, ShortCutToText(SaveAs->ShortCut()));
        EXPECT_LT(captionEnd, shortcutStart);

        // A menu that hides its shortcuts keeps no room for them.
        Popup->ItemLinks()->ItemOptions()->SetShowShortCuts(false);
        EXPECT_EQ(ControlOf(SaveAs)->MeasureWidth(),
                  column + TextWidth(canvas, QStringLiteral("Save As...")) + sides + column
                      + look.Widening);
        Popup->ItemLinks()->ItemOptions()->SetShowShortCuts(true);
        Popup->ClosePopup();
    }
}

TEST_F(MenuEntryWidthTest, AnEditInAMenuKeepsItsOwnAreasAndItsBoxRightAfterItsCaption)
{
    for (TqxBarManagerStyle style : {bmsStandard, bmsOffice11}) {
        SCOPED_TRACE(int(style));
        Manager->SetStyle(style);
        TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        auto *edit = dynamic_cast<TqxBarEditControl *>(ControlOf(Find));
        ASSERT_NE(edit, nullptr);
        // Asked as any control, the edit answers with its own areas: a caption between the
        // look's caption margins, no glyph column, and its box.
        TqxBarItemControl *control = edit;
        const TRect captionMargins
            = menu->GetPainter()->GetEditPartMargins(*edit->DrawParams(), epCaption);
        const Integer caption = TextWidth(menu->Canvas(), QStringLiteral("Find"));
        EXPECT_EQ(control->GetCaptionAreaWidth(),
                  captionMargins.Left + caption + captionMargins.Right);
        EXPECT_EQ(control->GetIconAreaWidth(), 0) << "the edit shows no picture";
        EXPECT_EQ(control->GetExtraAreaWidth(), 90);
        // Neither the menu's glyph columns nor the look's widening: the entry is its areas.
        const Integer width = control->GetCaptionAreaWidth() + control->GetIconAreaWidth() + 90;
        EXPECT_EQ(control->GetNormalWidth(), width);
        EXPECT_EQ(control->MeasureWidth(), width);
        // The box starts where the caption and picture end.
        const TRect item = edit->GetItemRect();
        ASSERT_FALSE(item.IsEmpty());
        TRect box;
        edit->GetEditRect(box);
        EXPECT_EQ(box.Left, item.Left + control->GetCaptionAreaWidth());
        Popup->ClosePopup();
    }
}

} // namespace
