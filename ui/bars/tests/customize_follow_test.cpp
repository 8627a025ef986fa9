// The open Customize dialog follows its manager and the manager's form: the lists' colours under
// the look-and-feel style, the entries' look after a style change, the manager selected by a
// click that leaves a list without a chosen row, the dialog shown and hidden with its form, and
// the commands list's colour below its entries.

#include "customize_fixture.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/lookandfeel/look_and_feel.h"
#include "ui/common/painters/painter_resources.h"

#include <QImage>
#include <QWidget>

namespace {

using namespace customize_testing;

/// A skin whose content has colours of its own.
class TContentColoursPainter : public TqcCustomLookAndFeelPainter
{
public:
    TColor GetIndexedContentBackColor(Integer) const override { return clYellow; }
    TColor GetIndexedContentTextColor(Integer) const override { return clNavy; }
};

TEST_F(CustomizeTest, UnderTheLookAndFeelStyleTheListsTakeItsContentColours)
{
    static const TContentColoursPainter skin;
    TqcExtendedStylePainters *skins = GetExtendedStylePainters();
    ASSERT_NE(skins, nullptr);
    skins->Register(QStringLiteral("Content colours"), &skin);
    const struct
    {
        const char *What;
        TqxBarManagerStyle Style;
        const char *Skin;
        TColor Color;
        TColor FontColor;
    } cases[] = {
        {"a look of the bars' own", bmsOffice11, "Content colours", clWindow, clWindowText},
        {"a look and feel with content colours",
         bmsUseLookAndFeel,
         "Content colours",
         clYellow,
         clNavy},
        {"a look and feel without them", bmsUseLookAndFeel, "", clWindow, clWindowText},
    };
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Manager->LookAndFeel()->SetSkinName(QString::fromLatin1(c.Skin));
        Manager->SetStyle(c.Style);
        form->RefreshAll();
        for (TCustomListBox *list : {form->lbBarsList, form->lbCategories}) {
            EXPECT_EQ(list->Color(), c.Color);
            EXPECT_EQ(list->Font()->Color(), c.FontColor);
        }
    }
    Manager->SetIsCustomizing(false);
    Manager->LookAndFeel()->SetSkinName(QString());
    skins->Unregister(QStringLiteral("Content colours"));
}

TEST_F(CustomizeTest, TheEntriesTakeTheLookTheManagerChangesToWhileTheDialogIsOpen)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    const struct
    {
        TqxBarManagerStyle Style;
        TColor Entry;
    } cases[] = {
        {bmsFlat, clWindow},
        {bmsStandard, clBtnFace},
        {bmsOffice11, Office11Colors().Office11MenuColor},
    };
    for (const auto &c : cases) {
        Manager->SetStyle(c.Style);
        ASSERT_NE(form->ListPainter(), nullptr);
        EXPECT_EQ(form->ListPainter()->GetEntryBackColor(false, nullptr), c.Entry) << int(c.Style);
    }
}

TEST_F(CustomizeTest, AClickThatLeavesNoCommandChosenSelectsTheManagerInstead)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowCommandsPage();
    form->lbCategories->SetItemIndex(Rows(form->lbCategories).indexOf(QStringLiteral("Effects")));
    form->SynchronizeList(form->lbItems, nullptr, 1);
    ASSERT_GT(form->lbItems->Count(), 0);
    TqxBarRunTimeSelectionController *selection = form->SelectionController();
    ASSERT_NE(selection, nullptr);
    form->lbItems->SetItemIndex(0);
    form->SelectionFromList(form->lbItems);
    ASSERT_NE(selection->SelectedItem(), nullptr);
    TqxBar *bar = selection->SelectedBar();

    form->lbItems->SetItemIndex(-1);
    form->SelectionFromList(form->lbItems);
    EXPECT_EQ(selection->SelectedItem(), nullptr);
    EXPECT_TRUE(selection->IsObjectSelected(Manager));
    // The toolbar stays selected beside it.
    EXPECT_EQ(selection->SelectedBar(), bar);
}

TEST_F(CustomizeTest, TheDialogHidesAndShowsWithItsForm)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(IsWindowVisible(form->Handle()));
    Form->Hide();
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    Form->Show();
    Application->ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

} // namespace

TEST_F(CustomizeTest, BelowItsLastEntryTheCommandsListShowsTheEntriesBackground)
{
    // In the Office 2003 look the entries stand on the menus' colour, the list itself on the
    // button face: below the last entry the list goes on in the entries' colour.
    TqxBarCustomizationForm *form = OpenOnCommandsPage(false);
    ASSERT_NE(form, nullptr);
    TListBox *list = form->lbItems;
    form->lbCategories->SetItemIndex(
        form->lbCategories->Items()->IndexOf(QStringLiteral("Effects")));
    form->SynchronizeList(list, nullptr, 1);
    ASSERT_GT(list->Count(), 0);
    const TRect last = list->ItemRect(list->Count() - 1);
    ASSERT_LT(last.Bottom + 4, list->ClientHeight());
    ASSERT_EQ(list->Color(), clBtnFace);
    const TColor entry = ColorToRGB(form->ListPainter()->GetEntryBackColor(false, nullptr));
    ASSERT_NE(entry, ColorToRGB(clBtnFace));
    const QImage picture = list->Widget()->grab().toImage();
    for (const Integer y : {last.Bottom + 1, list->ClientHeight() - 4}) {
        EXPECT_EQ(picture.pixelColor(last.Left + 40, y),
                  QColor(entry & 0xFF, (entry >> 8) & 0xFF, (entry >> 16) & 0xFF))
            << y;
    }
}
