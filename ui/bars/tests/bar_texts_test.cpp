// The texts the bar library shows are read through the resource-string repository: a program
// that replaces them by name (a translation) sees its own texts in the Customize dialog, the
// link popup, the toolbar mark's menu, the small dialogs and the date items.

#include "customize_fixture.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/item_add_dialog.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/toolbars/toolbar_mark.h"

namespace {

using namespace customize_testing;

// The replacement is state shared by the whole program, not by one test. Each test installs it
// with Replace before creating what it inspects, and the destructor removes it even when an ASSERT
// ends the test early, so later tests read the original texts.
class BarTextsTest : public CustomizeTest
{
protected:
    ~BarTextsTest() override { SetResStringReplacement(rrmNone, {}, {}, {}); }

    /// Each string is replaced by its own text in brackets.
    static void Replace(const std::vector<const TqxResourceString *> &AStrings)
    {
        QStringList texts;
        // Entry i of the texts belongs to entry i of AStrings. Bracketed drops the current
        // replacement on each pass, which does no harm because the new one is installed only after
        // the loop.
        for (const TqxResourceString *text : AStrings) {
            texts << Bracketed(text);
        }
        SetResStringReplacement(rrmByRecord, {}, AStrings, texts);
    }
    // Switches the replacement off before reading, so the brackets go around the original text:
    // "Customize" gives "[Customize]", where reading through an active replacement would give
    // "[[Customize]]". The replacement stays off afterwards, so a caller that still needs it must
    // install it again.
    static QString Bracketed(const TqxResourceString *AString)
    {
        SetResStringReplacement(rrmNone, {}, {}, {});
        return u'[' + GetLocalizedResString(AString) + u']';
    }
};

TEST_F(BarTextsTest, TheCustomizeDialogTakesItsCaptionButtonsAndPagesFromTheRepository)
{
    const std::vector<const TqxResourceString *> strings = {&qxSBAR_CAPTION,
                                                            &qxSBAR_TNEW,
                                                            &qxSBAR_TRENAME,
                                                            &qxSBAR_TDELETE,
                                                            &qxSBAR_TRESET,
                                                            &qxSBAR_CLOSE,
                                                            &qxSBAR_TOOLBARS,
                                                            &qxSBAR_TABSHEET1,
                                                            &qxSBAR_TABSHEET2,
                                                            &qxSBAR_TABSHEET3};
    Replace(strings);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    // The captions are copied into the array before the loop runs, while the replacement is still
    // in force. The first call of Bracketed in the loop removes it.
    const std::pair<QString, const TqxResourceString *> shown[] = {
        {form->Caption(), &qxSBAR_CAPTION},
        {form->BBarNew->Caption(), &qxSBAR_TNEW},
        {form->BBarRename->Caption(), &qxSBAR_TRENAME},
        {form->BBarDelete->Caption(), &qxSBAR_TDELETE},
        {form->BBarReset->Caption(), &qxSBAR_TRESET},
        {form->BClose->Caption(), &qxSBAR_CLOSE},
        {form->LabelToobars->Caption(), &qxSBAR_TOOLBARS},
        {form->tsToolbars->Caption(), &qxSBAR_TABSHEET1},
        {form->tsItems->Caption(), &qxSBAR_TABSHEET2},
        {form->tsOptions->Caption(), &qxSBAR_TABSHEET3},
    };
    for (const auto &[text, string] : shown) {
        EXPECT_EQ(text, Bracketed(string));
    }
    // Compared with a literal, so an error in Bracketed itself cannot hide by appearing on both
    // sides.
    EXPECT_EQ(form->Caption(), QStringLiteral("[Customize]"));
    // The longer Close keeps its text whole and stays at the right margin.
    EXPECT_EQ(form->BClose->Left() + form->BClose->Width(), form->Panel1->ClientWidth() - 6);
}

TEST_F(BarTextsTest, MenusAndSmallDialogsOfTheBarsTakeTheirTextsFromTheRepository)
{
    // Bracketed is not called again after this, so the replacement lasts through the whole test.
    // That is why the expected texts below are written out as literals.
    Replace({&qxSBAR_CP_DEFAULTSTYLE,
             &qxSBAR_CP_TEXTONLYALWAYS,
             &qxSBAR_CP_TEXTONLYINMENUS,
             &qxSBAR_CP_IMAGEANDTEXT,
             &qxSBAR_CP_BEGINAGROUP,
             &qxSBAR_ADDREMOVEBUTTONS,
             &qxSBAR_RESETTOOLBAR,
             &qxSBAR_DATETODAY,
             &qxSBAR_DATECLEAR,
             &qxSBAR_OK,
             &qxSBAR_CANCEL});
    TqxBarPopupMenu *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    TqxLinkCustomizingPopup menu(EffectBar->ItemLinks()->Links(1), bckToolbar);
    menu.Fill(popup->ItemLinks());
    // The first three entries are skipped; the five that follow must match the first five replaced
    // strings in order. The ampersands that mark the access keys stay where they were inside the
    // brackets.
    EXPECT_EQ(EntryCaptions(popup->ItemLinks()).mid(3),
              List({"[Defa&ult style]",
                    "[&Text Only (Always)]",
                    "[Text &Only (in Menus)]",
                    "[Image &and Text]",
                    "[Begin a &Group]"}));
    EXPECT_EQ(QuickAddRemoveButtonsCaption(), QStringLiteral("[&Add or Remove Buttons]"));
    EXPECT_EQ(QuickResetToolbarCaption(), QStringLiteral("[&Reset Toolbar]"));
    EXPECT_EQ(TqxBarDateNavigator::GetTodayCaption(), QStringLiteral("[Today]"));
    EXPECT_EQ(TqxBarDateNavigator::GetClearCaption(), QStringLiteral("[Clear]"));
    TOwnedPtr<TqxBarItemAddEditor> dialog(new TqxBarItemAddEditor(nullptr));
    // The dialog is never shown, so its buttons must have their captions as soon as it is
    // constructed.
    EXPECT_EQ(dialog->BOk->Caption(), QStringLiteral("[OK]"));
    EXPECT_EQ(dialog->BCancel->Caption(), QStringLiteral("[Cancel]"));
}

} // namespace
