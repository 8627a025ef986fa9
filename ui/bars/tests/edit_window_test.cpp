// The window side of the bar edits: the font and sizes a bar window gives its edits, where the
// typed text sits, the brush the inner window is filled with, and where the focus goes when an
// edit is left.

#include "edit_combo_fixture.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/text.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/styles/styles.h"

namespace {
using namespace edit_testing;

/// The width and height of "0" in a font, on the screen.
TSize DigitSize(TFont *AFont)
{
    // The text is measured on the screen's device context. The font that was selected before goes
    // back in before the context is released, so that the measured font is not left selected in
    // it.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, AFont->Handle());
    TSize size{};
    GetTextExtentPoint32(dc, QStringLiteral("0"), 1, &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size;
}

// The font is followed along two paths: from the toolbar to its own edits, and from the toolbar
// through an opened menu to an edit inside it.
TEST_F(EditComboTest, AToolbarWithItsOwnFontGivesItsEditsAndTheirMenusItsEditFont)
{
    // Giving the toolbar's font a height is enough to make the toolbar use its own font, as the
    // next line checks.
    Bar->Font()->SetHeight(-28);
    ASSERT_TRUE(Bar->UseOwnFont());
    TCustomqxBarControl *window = Bar->Control();
    TqxBarPainter *painter = window->GetPainter();
    ASSERT_EQ(window->GetEditFont(), Bar->EditFont());
    const TSize digit = DigitSize(Bar->EditFont());
    // The toolbar's digit must be taller than the manager's. With equal fonts the checks below
    // could not tell which of the two the edits had been given.
    ASSERT_GT(digit.cy, DigitSize(Manager->EditFont()).cy);
    // The text height and the arrow width both come from the painter, the first from the height of
    // a digit and the second from its width.
    EXPECT_EQ(window->EditTextSize(), painter->GetEditHeight(digit.cy));
    EXPECT_EQ(window->ComboBoxArrowWidth(), painter->GetComboArrowWidth(digit.cx));
    EXPECT_EQ(EditControl()->GetFont(), Bar->EditFont());

    // An edit in a menu opened from the toolbar writes as the toolbar's edits do.
    auto *file = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    auto *name = AddItem<TqxBarEdit>(QStringLiteral("Name"));
    file->ItemLinks()->AddItem(name);
    Bar->ItemLinks()->AddItem(file);
    // The fixture's edit and combo are links 0 and 1, so the menu just added is link 2.
    auto *opener = dynamic_cast<TqxBarSubItemControl *>(Bar->ItemLinks()->Links(2)->Control());
    ASSERT_NE(opener, nullptr);
    opener->DropDown(false);
    ASSERT_NE(opener->SubMenu(), nullptr);
    // The control of the edit is looked up after the menu has dropped down, and its font is
    // compared with the toolbar's, although the item itself was never put on the toolbar.
    auto *inMenu = dynamic_cast<TqxBarEditControl *>(file->ItemLinks()->Links(0)->Control());
    ASSERT_NE(inMenu, nullptr);
    EXPECT_EQ(opener->SubMenu()->GetEditFont(), Bar->EditFont());
    EXPECT_EQ(inMenu->GetFont(), Bar->EditFont()) << "the manager's edit font";
    opener->SubMenu()->HideAll();
}

TEST_F(EditComboTest, AComboButtonKeepsTheWindowsWidthWhateverFontTheEditStyleGives)
{
    // The width is taken from the window before any style is set. The same number must come back
    // from a combo whose own font has grown to a height of 40.
    const Integer width = Bar->Control()->ComboBoxArrowWidth();
    ASSERT_GT(width, 0);
    EXPECT_EQ(ComboControl()->GetPartRect(epDropDown).Width(), width);
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->Font()->SetHeight(-40);
    Combo->SetStyleEdit(style.get());
    // The style's change makes the controls anew.
    TqxBarComboControl *control = ComboControl();
    ASSERT_EQ(control->GetFont()->Height(), -40);
    EXPECT_EQ(control->GetPartRect(epDropDown).Width(), width);
    // The style belongs to this test, so the combo lets go of it before the owning pointer frees
    // it.
    Combo->SetStyleEdit(nullptr);
}

TEST_F(EditComboTest, TheTextFieldIsTheEditBoxOnlyWhileTheInnerWindowShowsTheText)
{
    auto *button = AddItem(QStringLiteral("Go"));
    Bar->ItemLinks()->AddItem(button);
    TqxBarItemControl *buttonControl = Bar->ItemLinks()->Links(2)->Control();
    ASSERT_NE(buttonControl, nullptr);
    // The rectangle starts out one pixel wide and high, so an empty result can only come from the
    // call having written it. The same start is used for the edit and the combo below.
    TRect rect{1, 1, 2, 2};
    buttonControl->GetTextFieldRect(rect);
    EXPECT_TRUE(buttonControl->HasNoInnerEdit());
    EXPECT_TRUE(rect.IsEmpty());

    TqxBarEditControl *edit = EditControl();
    EXPECT_FALSE(edit->HasNoInnerEdit());
    rect = TRect{1, 1, 2, 2};
    edit->GetTextFieldRect(rect);
    EXPECT_TRUE(rect.IsEmpty()) << "the painter writes the value";
    Press(edit, Centre(edit->GetPartRect(epText)));
    ASSERT_TRUE(edit->Focused());
    edit->GetTextFieldRect(rect);
    // Once the edit is entered, the inner window shows the text and the field is the whole text
    // part of the control.
    EXPECT_EQ(rect, edit->GetPartRect(epText));

    // A combo without an editor is painted even while it is entered.
    Combo->SetShowEditor(false);
    TqxBarComboControl *combo = ComboControl();
    // The combo is entered directly and not by a press, so the check depends on its focused state
    // alone.
    combo->SetFocused(true);
    ASSERT_TRUE(combo->Focused());
    rect = TRect{1, 1, 2, 2};
    combo->GetTextFieldRect(rect);
    EXPECT_TRUE(rect.IsEmpty());
}

TEST_F(EditComboTest, TheInnerWindowIsFilledWithTheControlsOwnBrushInTheEditBoxColour)
{
    TqxBarEditControl *control = EditControl();
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    HWND inner = control->InnerEdit()->Handle();
    HDC dc = GetDC(inner);
    // An edit window asks its parent for colours with WM_CTLCOLOREDIT, passing its device context
    // and its handle. Sending the message by hand gives the brush the toolbar's window answers
    // with, without waiting for a paint.
    auto colourMessage = [&] {
        return reinterpret_cast<HBRUSH>(SendMessage(Bar->Control()->Handle(),
                                                    WM_CTLCOLOREDIT,
                                                    reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(inner)));
    };
    HBRUSH brush = colourMessage();
    EXPECT_EQ(brush, control->GetEditBrushHandle());
    // The inner edit has a brush of its own as a control, and the answer must not be that one.
    EXPECT_NE(brush, control->InnerEdit()->Brush()->Handle());
    LOGBRUSH info{};
    // GetObject returns 0 when it cannot describe the brush, and the colour would then still be
    // the zero it started with.
    ASSERT_NE(GetObject(brush, &info), 0);
    EXPECT_EQ(info.lbColor, ColorToRGB(control->GetEditBackColor()));
    EXPECT_EQ(colourMessage(), brush) << "one brush, kept";
    ReleaseDC(inner, dc);
}

/// A field of the form that has the focus, and the times it got it since.
class FocusedField
{
public:
    // The hook is in place before the focus is set, so setting it is counted as well. The counter
    // is put back to 0 afterwards, and a later value of 1 means that the focus came back once.
    explicit FocusedField(TForm *AForm)
        : Edit(new TEdit(AForm))
    {
        Edit->SetParent(AForm);
        Edit->SetBounds(10, 200, 80, 20);
        FSavedProc = Edit->WindowProc();
        Edit->SetWindowProc([this](TMessage &Message) {
            if (Message.Msg == WM_SETFOCUS) {
                ++Entered;
            }
            FSavedProc(Message);
        });
        ::SetFocus(Edit->Handle());
        Entered = 0;
    }
    // The hook holds a pointer to this object, so it has to go first. The edit itself is owned by
    // the form and lives on. Copying is ruled out for the same reason: a hook would still point at
    // the object it was made in.
    ~FocusedField() { Edit->SetWindowProc(FSavedProc); }
    FocusedField(const FocusedField &) = delete;
    FocusedField &operator=(const FocusedField &) = delete;

    TEdit *Edit;
    Integer Entered = 0;

private:
    TWndMethod FSavedProc;
};

// Tab and Escape both leave an edit, but only Escape may hand the focus back to the remembered
// window. The field's counter tells them apart, since it also catches a visit that ends before
// GetFocus could show it.
TEST_F(EditComboTest, TabMovesTheSelectionOnWithoutTheFocusVisitingTheWindowItCameFrom)
{
    FocusedField field(Form.get());
    ASSERT_EQ(GetFocus(), field.Edit->Handle());
    TqxBarEditControl *edit = EditControl();
    // Entering the edit takes the focus from the field, which leaves its counter at 0.
    EnterAndType(QStringLiteral("typed"));
    // The focus had come from the field.
    Manager->RememberFocusedWindow(field.Edit);
    Key(edit->InnerEdit(), VK_TAB);
    TqxBarComboControl *combo = ComboControl();
    EXPECT_FALSE(edit->Focused());
    EXPECT_EQ(Edit->Text(), QStringLiteral("typed"));
    // Tab stores the typed text and selects the combo without entering it, so the next key has to
    // go to the toolbar's window.
    EXPECT_EQ(Bar->Control()->GetSelectedControl(), combo);
    EXPECT_FALSE(combo->Focused()) << "selected, not entered";
    EXPECT_EQ(field.Entered, 0) << "the focus went back to the field on the way";

    // Enter goes into the selected combo; leaving it gives the focus back to the field.
    SendMessage(Bar->Control()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Key(combo->InnerEdit(), VK_ESCAPE);
    EXPECT_EQ(GetFocus(), field.Edit->Handle());
    // One arrival in all: none during Tab, one when Escape leaves the combo.
    EXPECT_EQ(field.Entered, 1);
}

// Leaving an edit would normally return the focus to the remembered field. Here the edit is left
// from inside the event that reports a restored bar as visible, and the field must hear nothing.
TEST_F(EditComboTest, AnEditLeftWhileBarsAreShownAgainLeavesTheFocusAlone)
{
    FocusedField field(Form.get());
    TqxBar *later = AddBar(QStringLiteral("Later"));
    later->ItemLinks()->AddItem(AddItem(QStringLiteral("Go")));
    TqxBarEditControl *edit = EditControl();
    Press(edit, Centre(edit->GetPartRect(epText)));
    ASSERT_TRUE(edit->Focused());
    Manager->RememberFocusedWindow(field.Edit);
    // The bar is noted for restoring between this call and ShowBarsToRestore, which shows it again
    // and so raises the event below.
    Manager->BeginBarRestoring();
    ASSERT_TRUE(Manager->AddBarToRestore(later));
    bool showingAgain = false;
    Manager->OnBarVisibleChange = [&](TqxBarManager *, TqxBar *ABar) {
        if (ABar == later && later->Visible()) {
            // The manager's state is read inside the event, because it describes the restoring
            // that is under way at that moment.
            showingAgain = Manager->IsShowingRestoredBars();
            EditControl()->SetFocused(false);
        }
    };
    Manager->ShowBarsToRestore(later->GetEffectiveDockControl());
    // The handler refers to a local of this test and is taken off before that local is gone.
    Manager->OnBarVisibleChange = nullptr;
    // This also proves that the handler ran. Without it, a bar that was never shown would leave
    // the counter at 0 and the last check would pass for nothing.
    ASSERT_TRUE(showingAgain);
    EXPECT_FALSE(edit->Focused());
    EXPECT_EQ(field.Entered, 0);
}

/// The colour a solid brush paints.
COLORREF BrushColour(HBRUSH ABrush)
{
    // For a solid brush lbColor is the colour it paints with. The structure starts zeroed, so a
    // failed call reads as black.
    LOGBRUSH info{};
    GetObject(ABrush, &info);
    return info.lbColor;
}

TEST_F(EditComboTest, TheButtonOfAnOpenListIsDrawnPressed)
{
    TqxBarFlatPainter flat(nullptr);
    TCustomqxBarControl *window = Bar->Control();
    // The window is given a pointer to a painter on this test's stack, so the last line of the
    // test takes it away again.
    window->SetOwnPainter(&flat);
    TqxBarComboControl *control = ComboControl();
    const TRect button = control->GetPartRect(epDropDown);
    Press(control, Centre(button));
    ASSERT_TRUE(control->IsDroppedDown());
    // Draws the control as it is now onto an off-screen surface as large as the window, and
    // returns the pixel two in and two down from the corner of the drop-down button. Called once
    // with the list open and once with it closed.
    auto buttonFace = [&] {
        TTestSurface surface(window->Width(), window->Height());
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        control->DrawOnCanvas(&canvas, control->GetItemRect(), ptHorz);
        return surface.Color(button.Left + 2, button.Top + 2);
    };
    // The two brushes must differ in colour, or the same pixel would satisfy both checks.
    ASSERT_NE(BrushColour(flat.GetSelectedBrush(window)),
              BrushColour(flat.GetHighlightBrush(window)));
    EXPECT_EQ(buttonFace(), BrushColour(flat.GetSelectedBrush(window)));
    control->SetDroppedDown(false);
    // Closing the list leaves the control selected, so its button falls back to the highlight
    // colour and not to the plain one.
    ASSERT_TRUE(control->GetDrawSelected());
    EXPECT_EQ(buttonFace(), BrushColour(flat.GetHighlightBrush(window)));
    window->SetOwnPainter(nullptr);
}

TEST_F(EditComboTest, TheCaptionAreaIsMeasuredInTheItemsOwnFont)
{
    Edit->SetShowCaption(true);
    // The width is taken with the caption shown and before the style is set. The larger font must
    // then give a wider area.
    const Integer plain = EditControl()->GetCaptionAreaWidth();
    ASSERT_GT(plain, 0);
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->Font()->SetHeight(-30);
    Edit->SetStyle(style.get());
    // The style's change makes the controls anew.
    TqxBarEditControl *control = EditControl();
    EXPECT_GT(control->GetCaptionAreaWidth(), plain);
    // The item drops the style before the owning pointer frees it.
    Edit->SetStyle(nullptr);
}

TEST_F(EditComboTest, AnEditMadeWhileItsToolbarMovesGetsItsWindowWhenTheMoveEnds)
{
    auto *toolbar = dynamic_cast<TqxBarControl *>(Bar->Control());
    ASSERT_NE(toolbar, nullptr);
    // While the toolbar moves, its edit and combo have controls but no inner windows, so InnerEdit
    // is null until the move has ended.
    toolbar->SetMoving(true);
    // The move made the controls anew in the window it swapped in.
    ASSERT_NE(EditControl(), nullptr);
    EXPECT_EQ(EditControl()->InnerEdit(), nullptr);
    EXPECT_EQ(ComboControl()->InnerEdit(), nullptr);
    toolbar->SetMoving(false);
    // The control is looked up again after the move, then entered, typed into and stored from, to
    // show that the window it got late works like one made at once.
    TqxBarEditControl *control = EditControl();
    ASSERT_NE(control->InnerEdit(), nullptr);
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    control->InnerEdit()->SetText(QStringLiteral("moved"));
    Key(control->InnerEdit(), VK_RETURN);
    EXPECT_EQ(Edit->Text(), QStringLiteral("moved"));
}

// The items become buttons only when the bar stands on a side and is also set to rotate there. The
// table has both sides with rotation, the top with rotation and a side without it, so each
// condition is seen failing alone.
TEST_F(EditComboTest, OnAToolbarTurnedOnItsSideTheEditAndComboAreShownAsButtons)
{
    struct TCase
    {
        TqxBarDockingStyle Style;
        bool Rotate;
        bool Buttons;
    };
    for (const TCase c : {TCase{dsLeft, true, true},
                          TCase{dsTop, true, false},
                          TCase{dsRight, true, true},
                          TCase{dsLeft, false, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.Style) << " rotate " << c.Rotate);
        Bar->SetRotateWhenVertical(c.Rotate);
        Bar->SetDockingStyle(c.Style);
        ASSERT_NE(Bar->Control(), nullptr);
        ASSERT_EQ(Bar->Control()->IsRotated(), c.Buttons);
        // Links 0 and 1 are the edit and the combo. Their controls are read afresh in each case,
        // since a change of docking can replace them.
        for (Integer i = 0; i < 2; ++i) {
            TqxBarItemControl *control = Bar->ItemLinks()->Links(i)->Control();
            ASSERT_NE(control, nullptr) << i;
            // The class is compared exactly, so a class derived from the button control would not
            // pass, while the cast on the next line accepts the combo's control as a kind of edit
            // control.
            EXPECT_EQ(control->ClassType() == TqxBarButtonControl::StaticClass(), c.Buttons) << i;
            EXPECT_EQ(dynamic_cast<TqxBarEditControl *>(control) != nullptr, !c.Buttons) << i;
        }
    }
}

TEST_F(EditComboTest, TheListsRowsTakeTheHeightsTheComboMeasures)
{
    // The handler has to be set before the list drops down, as the window's height is worked out
    // from the rows it measures.
    Combo->OnMeasureItem
        = [](TqxBarCustomCombo *, Integer AIndex, Integer &AHeight) { AHeight = 12 + 4 * AIndex; };
    TqxBarDropDownListBox *list = DropComboList();
    ASSERT_NE(list, nullptr);
    // Apple 12, Apricot 16, Banana 20, in a window sized for them with its 4-pixel border.
    EXPECT_EQ(list->Height(), 4 + 12 + 16 + 20);
    // The rows must follow each other without gaps. From the top of row 0, row 1 starts 12 lower
    // and row 2 starts 28 lower, which is 12 + 16.
    Integer top = list->ItemRect(0).Top;
    for (Integer i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->ItemRect(i).Top, top);
        EXPECT_EQ(list->ItemRect(i).Height(), 12 + 4 * i);
        top += 12 + 4 * i;
    }
    ComboControl()->SetDroppedDown(false);
}

TEST_F(EditComboTest, ARealClickOnAnOpenListChoosesItsRow)
{
    TqxBarDropDownListBox *list = DropComboList();
    ASSERT_NE(list, nullptr);
    TqxBarComboControl *control = ComboControl();
    const TPoint row = Centre(list->ItemRect(2));
    HWND window = list->WindowHandle();
    // The focus is noted with the list already open, so the check after the press shows what the
    // press alone did.
    HWND focus = GetFocus();
    SimulateMouse(window, WM_MOUSEMOVE, row);
    SimulateMouse(window, WM_LBUTTONDOWN, row);
    // The press leaves the focus in the combo's edit, and the list open under it.
    EXPECT_EQ(GetFocus(), focus);
    EXPECT_TRUE(control->IsDroppedDown());
    SimulateMouse(window, WM_LBUTTONUP, row);
    // The row is chosen on the release: the press left the list open, and only now do the index
    // and text change and the list close.
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Banana"));
    EXPECT_FALSE(control->IsDroppedDown());
}

} // namespace

TEST_F(EditComboTest, AnEditFocusedByTheProgramIsEnteredAsByAClickOnItsBox)
{
    // The program puts the keyboard into the edit: the toolbar holds the keyboard for it, so
    // Tab goes on to the next item as after a click.
    Edit->FocusEditControl();
    TqxBarEditControl *edit = EditControl();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Focused());
    // The manager must name the toolbar as the bar that holds the keyboard. Having the inner
    // window focused would not be enough for Tab to move the selection.
    EXPECT_EQ(Manager->FocusedBarControl(), Bar->Control());
    edit->InnerEdit()->SetText(QStringLiteral("typed"));
    Key(edit->InnerEdit(), VK_TAB);
    EXPECT_FALSE(edit->Focused());
    EXPECT_EQ(Edit->Text(), QStringLiteral("typed"));
    // Tab stores the text, leaves the edit and selects the combo, with the toolbar still active.
    EXPECT_EQ(Bar->Control()->GetSelectedControl(), ComboControl());
    EXPECT_TRUE(Bar->Control()->IsActive());
}

namespace {

TEST_F(EditComboTest, APressAndReleaseBesideTheEditBeingTypedInBothReachItsInnerWindow)
{
    EnterAndType(QStringLiteral("typed"));
    TqxBarEditControl *edit = EditControl();
    const HWND inner = edit->InnerEdit()->Handle();
    // A point of the control outside its inner window: the press and the release land on the
    // toolbar's window, which hands both to the edit, so that the edit ends what it began.
    const TRect item = edit->GetItemRect();
    // One pixel in from the left edge of the item and halfway down. The next line makes sure that
    // this point lies outside the inner window, as otherwise the messages would reach it without
    // the toolbar's help.
    const TPoint beside{item.Left + 1, Centre(item).Y};
    ASSERT_FALSE(PointInRect(edit->GetWindowRectOrEmpty(), beside));
    // Only the left button's press and release that arrive at the inner window are kept, so mouse
    // moves and messages to the toolbar's own window do not disturb the comparison.
    const auto reached = MessagesDuring(
        [inner](HWND AWindow, UINT AMessage) {
            return AWindow == inner && (AMessage == WM_LBUTTONDOWN || AMessage == WM_LBUTTONUP);
        },
        [&] { Press(edit, beside); });
    // The whole list is compared, so a missing release, a doubled press or the wrong order would
    // each fail.
    EXPECT_EQ(reached,
              (std::vector<std::pair<HWND, UINT>>{{inner, WM_LBUTTONDOWN}, {inner, WM_LBUTTONUP}}));
    EXPECT_TRUE(edit->Focused());
}

} // namespace
