/*
 * Drives a colour combo and a font-name combo on a shown toolbar, through their properties,
 * simulated mouse and key input, and the pixels they paint. The fixture puts a scripted service in
 * place of the colour and font dialogs, so a test sets the answer first, acts, then reads the
 * recorded start values. Controls are looked up through the toolbar's links, which depend on the
 * order in which the fixture adds the two combos. Tests that change the look, the width or the
 * custom-colour button look the control up again before measuring its parts. Drawing is checked
 * either on a memory surface or in the toolbar's own window.
 */
#include "bar_fixture.h"
#include "platform/fw/dialogs/choose_dialogs.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "testing/support/pixel_matcher.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/color_combo.h"
#include "ui/bars/model/font_name_combo.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/color_combo_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/object_links.h"

#include <QFontDatabase>

#include <algorithm>
#include <functional>

namespace {

// Gives the middle of a rectangle, rounded by integer division: a button from 10 to 25 is hit at
// 17. Both results stay inside any rectangle that is at least one pixel wide and high.
TPoint Centre(const TRect &R)
{
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

/// Answers colour and font dialogs from a script and records what they started with.
class TScriptedChoices final : public IChooseDialogService
{
public:
    // The start colour is recorded before anything else, so a cancelled dialog counts as asked
    // too. Color is overwritten only on acceptance, and a refusal leaves the caller's value as it
    // came in.
    bool ChooseColor(HWND, TColor &Color) override
    {
        StartColors.push_back(Color);
        // An empty std::function throws when called, and most tests set no hook.
        if (WhileOpen) {
            WhileOpen();
        }
        if (Accept) {
            Color = AnswerColor;
        }
        return Accept;
    }
    // Works as ChooseColor does, but without the WhileOpen hook, and only the name in the font
    // choice is recorded and answered.
    bool ChooseFont(HWND, TFontChoice &Font) override
    {
        StartFonts.push_back(Font.Name);
        if (Accept) {
            Font.Name = AnswerFont;
        }
        return Accept;
    }

    bool Accept = true;
    /// Runs while the colour dialog is open.
    std::function<void()> WhileOpen;
    // Deliberately distinct from the list's entries: once accepted, it leaves the combo with no
    // entry chosen (index -1).
    TColor AnswerColor = 0x00AA55;
    QString AnswerFont;
    std::vector<TColor> StartColors;
    QStringList StartFonts;
};

/// A toolbar with a colour combo and a font-name combo; dialogs answer from a script.
class ColorFontComboTest : public TBarFixture
{
protected:
    // Scope installs Choices as the dialog service before the body runs, so no item made here can
    // reach another one.
    ColorFontComboTest()
        : Scope(&SetChooseDialogService, Choices)
    {
        Form->Show();
        Manager->SetStyle(bmsStandard);
        Colors = AddItem<TqxBarColorCombo>(QStringLiteral("Colour"));
        Colors->SetWidth(150);
        // Counts every change notice of the colour combo, including those a test causes while
        // setting up, so a test that checks the count clears it first.
        Colors->OnChange = [this](TObject *) { ++Changes; };
        Fonts = AddItem<TqxBarFontNameCombo>(QStringLiteral("Font"));
        Bar = AddBar(QStringLiteral("Format"));
        // The order matters: the colour combo becomes link 0 and the font combo link 1, and
        // ColorControl and FontControl rely on those positions. A link that a test adds later is
        // number 2.
        Bar->ItemLinks()->AddItem(Colors);
        Bar->ItemLinks()->AddItem(Fonts);
        Bar->Show();
    }

    // Asks the link each time instead of keeping a pointer, since the control behind a link can
    // change during a test. The result is null if the link has no control or one of another class.
    TqxBarColorComboControl *ColorControl() const
    {
        return dynamic_cast<TqxBarColorComboControl *>(Bar->ItemLinks()->Links(0)->Control());
    }
    TqxBarComboControl *FontControl() const
    {
        return dynamic_cast<TqxBarComboControl *>(Bar->ItemLinks()->Links(1)->Control());
    }

    // Sends a full click at a point in the bar's client coordinates, the same ones GetPartRect
    // uses. The window handle is read before the first message, so AControl is not touched again
    // after the click has begun to take effect.
    static void Press(TqxBarItemControl *AControl, TPoint APoint)
    {
        HWND window = AControl->BarControl()->Handle();
        SimulateMouse(window, WM_MOUSEMOVE, APoint);
        SimulateMouse(window, WM_LBUTTONDOWN, APoint);
        SimulateMouse(window, WM_LBUTTONUP, APoint);
    }

    // Must stay declared before Scope: members are destroyed in reverse order, so the service is
    // put back while the scripted one still exists.
    TScriptedChoices Choices;
    TServiceScope<IChooseDialogService> Scope;
    TqxBarColorCombo *Colors = nullptr;
    TqxBarFontNameCombo *Fonts = nullptr;
    TqxBar *Bar = nullptr;
    Integer Changes = 0;
};

} // namespace

// The defaults follow from the list: 16 standard colours without an automatic entry, black first,
// and a drop-down count that equals the number of entries.
TEST_F(ColorFontComboTest, ANewColourComboListsTheColoursAndShowsBlack)
{
    EXPECT_EQ(Colors->GetItemControlClass(), TqxBarColorComboControl::StaticClass());
    EXPECT_EQ(Fonts->GetItemControlClass(), TqxBarComboControl::StaticClass());
    ASSERT_EQ(Colors->Items()->Count(), 16);
    EXPECT_EQ(Colors->Items()->Strings(9), QStringLiteral("Red"));
    EXPECT_EQ(Colors->ItemIndex(), 0);
    EXPECT_EQ(Colors->Color(), 0x000000);
    EXPECT_EQ(Colors->Text(), QStringLiteral("Black"));
    EXPECT_EQ(Colors->DropDownCount(), 16);
    EXPECT_FALSE(Colors->ShowEditor());
}

TEST_F(ColorFontComboTest, ColourAndEntryStayInStep)
{
    // The button face colour depends on the system's settings, so its place in the table is looked
    // up here. If the table lacks it, the expected index is -1, as for any custom colour.
    const auto *silver = std::find(TqxBarColorCombo::StandardColors.begin(),
                                   TqxBarColorCombo::StandardColors.end(),
                                   ColorToRGB(clBtnFace));
    const Integer faceIndex = silver == TqxBarColorCombo::StandardColors.end()
                                  ? -1
                                  : Integer(silver - TqxBarColorCombo::StandardColors.begin());
    struct Case
    {
        const char *Name;
        bool ShowAuto;
        TColor AutoColor;
        TColor Color;
        Integer WantIndex;
    };
    // Colours are written blue-green-red, so 0x0000FF is red. The automatic entry takes index 0
    // and moves the others by one, which turns red's 9 into 10. When black is both the automatic
    // and a standard colour, entries 0 and 1 both fit and the first one wins.
    const Case cases[] = {
        {"red by value", false, clWindowText, 0x0000FF, 9},
        {"red by name", false, clWindowText, clRed, 9},
        {"red after the automatic entry", true, clWindowText, 0x0000FF, 10},
        {"a colour outside the list", false, clWindowText, 0x123456, -1},
        {"a system colour by its value", false, clWindowText, clBtnFace, faceIndex},
        {"the automatic colour before its standard twin", true, 0x000000, 0x000000, 0},
    };
    for (const Case &c : cases) {
        // A fresh combo for each case keeps the automatic entry and the colour of one case out of
        // the next.
        TqxBarColorCombo combo(Form.get());
        combo.SetAutoColor(c.AutoColor);
        combo.SetShowAutoColor(c.ShowAuto);
        // Green differs from the colour in each case, so the next call is a real change even for
        // black, the colour a new combo starts with.
        combo.SetColor(0x00FF00);
        combo.SetColor(c.Color);
        EXPECT_EQ(combo.ItemIndex(), c.WantIndex) << c.Name;
        // Setting the colour never writes a different colour back from the entry.
        EXPECT_EQ(combo.Color(), c.Color) << c.Name;
    }
    // Choosing an entry writes the colour.
    Changes = 0;
    // Entry 12 is blue. Picking it sets the colour, and the two steps together give one notice,
    // not two.
    Colors->SetItemIndex(12);
    EXPECT_EQ(Colors->Color(), 0xFF0000);
    EXPECT_EQ(Changes, 1);
    // A new colour that keeps the entry (none for two custom colours) still tells the change.
    Colors->SetColor(0x123456);
    // The first custom colour moves the index from 12 to -1 and brings the count to 2. The second
    // leaves the index at -1, so its notice, the third, can come only from the colour itself.
    Colors->SetColor(0x654321);
    EXPECT_EQ(Colors->ItemIndex(), -1);
    EXPECT_EQ(Changes, 3);
}

// The chosen colour must survive the shift: red stays red while its index goes from 9 to 10 and
// back. The drop-down count goes along from 16 to 17 and back as long as nobody has set it.
TEST_F(ColorFontComboTest, TheAutomaticEntryShiftsTheListAndTheDefaultCount)
{
    Colors->SetColor(clRed);
    Colors->SetShowAutoColor(true);
    EXPECT_EQ(Colors->Items()->Count(), 17);
    EXPECT_EQ(Colors->Items()->Strings(0), QStringLiteral("(automatic)"));
    EXPECT_EQ(Colors->ItemIndex(), 10);
    EXPECT_EQ(Colors->Color(), clRed);
    EXPECT_EQ(Colors->DropDownCount(), 17);
    Colors->SetShowAutoColor(false);
    EXPECT_EQ(Colors->DropDownCount(), 16);
    EXPECT_EQ(Colors->ItemIndex(), 9);
    // A count of the user's own stays.
    Colors->SetDropDownCount(10);
    Colors->SetShowAutoColor(true);
    EXPECT_EQ(Colors->DropDownCount(), 10);
    EXPECT_TRUE(Colors->IsDropDownCountStored());
    // With the automatic entry shown, 17 is the default count again, so there is nothing to store,
    // although the value was set by hand.
    Colors->SetDropDownCount(17);
    EXPECT_FALSE(Colors->IsDropDownCountStored());
    Colors->SetAutoColorText(QStringLiteral("Default"));
    EXPECT_EQ(Colors->Items()->Strings(0), QStringLiteral("Default"));
}

// Start colours pile up over the whole test, so the checks index them by click: 0 is the cancelled
// one, 1 the accepted one, 2 and 3 the pair after SetDialogStartColor.
TEST_F(ColorFontComboTest, AClickOpensTheColourDialogUnlessHandledOrReadOnly)
{
    Colors->SetColor(0x123456);
    Choices.Accept = false;
    Colors->RunClick();
    ASSERT_EQ(Choices.StartColors.size(), 1u);
    EXPECT_EQ(Choices.StartColors[0], 0x123456);
    EXPECT_EQ(Colors->Color(), 0x123456);
    Choices.Accept = true;
    Colors->RunClick();
    EXPECT_EQ(Colors->Color(), 0x00AA55);
    EXPECT_EQ(Colors->ItemIndex(), -1);
    // The start colour the control gives serves one click only.
    Colors->SetDialogStartColor(0x0000FF);
    Colors->RunClick();
    Colors->RunClick();
    // The third dialog starts with the given red but answers 0x00AA55. The fourth has no given
    // start colour left and falls back to the combo's current colour.
    EXPECT_EQ(Choices.StartColors[2], 0x0000FF);
    EXPECT_EQ(Choices.StartColors[3], 0x00AA55);
    EXPECT_FALSE(Colors->HasDialogStartColor());
    const size_t asked = Choices.StartColors.size();
    // Read-only and a click handler are tried one after the other, each alone, so the unchanged
    // number of dialogs proves that either is enough to keep the dialog shut.
    Colors->SetReadOnly(true);
    Colors->RunClick();
    Colors->SetReadOnly(false);
    Integer clicks = 0;
    Colors->OnClick = [&clicks](TObject *) { ++clicks; };
    Colors->RunClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Choices.StartColors.size(), asked);
}

TEST_F(ColorFontComboTest, TheCustomColourButtonOpensTheDialogWithTheShownColour)
{
    TqxBarColorComboControl *control = ColorControl();
    // A button that is not shown has an empty part rectangle, so its width doubles as the test for
    // its presence.
    EXPECT_EQ(control->GetPartRect(epSecondButton).Width(), 0);
    Colors->SetShowCustomColorButton(true);
    control = ColorControl();
    const TRect button = control->GetPartRect(epSecondButton);
    const TRect dropDown = control->GetPartRect(epDropDown);
    ASSERT_GT(button.Width(), 0);
    EXPECT_LT(dropDown.Right, button.Left);
    EXPECT_EQ(button.Width(), control->Painter()->GetEllipsisButtonWidth(control->GetItemRect()));
    Colors->SetItemIndex(9);
    // Refusing the dialog keeps the combo on red.
    Choices.Accept = false;
    Press(control, Centre(button));
    ASSERT_EQ(Choices.StartColors.size(), 1u);
    EXPECT_EQ(Choices.StartColors[0], 0x0000FF);
    // The pressed state must be gone by the time the click is over, even though the dialog was
    // cancelled.
    EXPECT_FALSE(ColorControl()->Pressed());
    // Ctrl+Enter in the edit does the same.
    control = ColorControl();
    Press(control, Centre(control->GetPartRect(epText)));
    // The click on the text is there to give the combo the focus. The list is closed explicitly,
    // so the key meets a focused combo with no list open.
    control->SetDroppedDown(false);
    ASSERT_TRUE(control->Focused());
    Byte keys[256] = {};
    // A WM_KEYDOWN message does not carry the state of Ctrl, which is read from the thread's key
    // table. The high bit, 0x80, marks a key as down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    control->GetInnerWindow()->Perform(WM_KEYDOWN, VK_RETURN, 0);
    // Released again, because the key table belongs to the thread and would leave Ctrl down for
    // whatever runs next.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(Choices.StartColors.size(), 2u);
}

TEST_F(ColorFontComboTest, TheCustomColourButtonShowsPressedWhileItsDialogIsOpen)
{
    Colors->SetShowCustomColorButton(true);
    HWND window = Bar->Control()->Handle();
    // Whether the corner pixel of the first dot, moved by the offset, has the dots' colour.
    const auto dotAt = [this, window](Integer AOffset) {
        // Painting is forced at once, since the pixel is read straight from the window and an
        // invalid area would otherwise wait for a later paint message.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const TRect button = ColorControl()->GetPartRect(epSecondButton);
        // The button is seven dots wide: three dots and two gaps take five, and the rest is split
        // between the sides. A width of 14 gives a dot of 2 and a left edge 2 pixels in.
        const Integer dot = button.Width() / 7;
        const Integer left = button.Left + (button.Width() - 5 * dot) / 2;
        const Integer top = button.Bottom - dot - dot; // the plain look lifts them by a dot
        HDC dc = GetDC(window);
        const COLORREF pixel = GetPixel(dc, left + AOffset, top + AOffset);
        ReleaseDC(window, dc);
        return pixel == COLORREF(ColorToRGB(clBtnText));
    };
    // Below 7 pixels the division gives a dot of 0, and the sampled place would mean nothing.
    ASSERT_GT(ColorControl()->GetPartRect(epSecondButton).Width(), 6);
    EXPECT_TRUE(dotAt(0));
    // Each flag starts with the value the test rejects, so the test fails if the hook does not
    // run.
    bool pressed = false;
    bool sunk = false;
    bool stillUp = true;
    Choices.Accept = false;
    Choices.WhileOpen = [&] {
        pressed = ColorControl() != nullptr && ColorControl()->Pressed();
        // The plain look sinks a pressed button's dots by a pixel each way.
        sunk = dotAt(1);
        // With the dots moved right and down by one, the old corner pixel shows the button's face
        // again. This tells a moved dot from one that merely grew.
        stillUp = dotAt(0);
    };
    // The dialog runs inside this call, so the hook has filled the flags when it returns.
    Press(ColorControl(), Centre(ColorControl()->GetPartRect(epSecondButton)));
    ASSERT_EQ(Choices.StartColors.size(), 1u);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(sunk);
    EXPECT_FALSE(stillUp);
    EXPECT_TRUE(dotAt(0)) << "up again once the dialog has gone";
}

// Checks the width formula on a fixed 100 by 22 item, then finds the exact width at which the
// combo gives the button up.
TEST_F(ColorFontComboTest, EllipsisButtonSizeAndItsLimit)
{
    Colors->SetShowCustomColorButton(true);
    TqxBarColorComboControl *control = ColorControl();
    TqxBarPainter *painter = control->Painter();
    ASSERT_NE(painter, nullptr);
    const TRect margins = painter->GetEllipsisMargins();
    const TRect item{0, 0, 100, 22};
    const Integer width = painter->GetEllipsisButtonWidth(item);
    // (22 - 4) div 7 x 7 = 14, less the margins, + 4.
    EXPECT_EQ(width, 18 - margins.Left - margins.Right);
    const TRect button = painter->CalcEllipsisButtonRect(*control->DrawParams(), item, true);
    EXPECT_EQ(button.Right, 100 - margins.Right);
    EXPECT_EQ(button.Width(), width);
    // The same item with the last argument false gets an empty rectangle, so it takes no room from
    // the combo.
    EXPECT_EQ(painter->CalcEllipsisButtonRect(*control->DrawParams(), item, false).Width(), 0);
    // The limit is half of the control's own edit box: a combo whose box is exactly twice the
    // button with its margins loses the button, one pixel wider keeps it.
    TRect edit;
    control->GetEditRect(edit);
    // The part of the item's width that lies outside the edit box. Adding it to a wanted box width
    // gives the item width to set, and the assertion in the loop confirms that the box came out
    // right.
    const Integer extra = Colors->GetWidth() - edit.Width();
    const Integer whole = width + margins.Left + margins.Right;
    // If the button with its margins took 18 pixels, a box of 36 would lose it and a box of 37
    // would keep it.
    for (const Integer boxWidth : {2 * whole, 2 * whole + 1}) {
        Colors->SetWidth(boxWidth + extra);
        control = ColorControl();
        control->GetEditRect(edit);
        ASSERT_EQ(edit.Width(), boxWidth);
        EXPECT_EQ(painter->CalcEllipsisButtonRect(*control->DrawParams(), item, true).Width() > 0,
                  boxWidth > 2 * whole)
            << boxWidth;
    }
}

namespace {

/// The plain look with an edit frame that takes in the buttons at the edit's right.
class TEditButtonsLook : public TqxBarStandardPainter
{
    FW_CLASS(TEditButtonsLook, TqxBarStandardPainter)

public:
    TEditButtonsLook()
        : TqxBarStandardPainter(nullptr)
    {}
    // The only difference from the standard look, so any change in the layout between the two
    // cases below comes from this answer.
    bool HasEditButtons() const override { return true; }
};

} // namespace

// Runs the same measurements with the bar's usual painter and with the joined one. Expected
// positions are built from the painter's own margins and borders, not from fixed pixels.
TEST_F(ColorFontComboTest, ALookWithEditButtonsJoinsTheDropDownToTheCustomColourButton)
{
    Colors->SetShowCustomColorButton(true);
    TEditButtonsLook joined;
    struct TCase
    {
        TqxBarPainter *Look;
        bool Joined;
    } cases[] = {{nullptr, false}, {&joined, true}};
    for (const TCase &c : cases) {
        Bar->Control()->SetOwnPainter(c.Look);
        TqxBarColorComboControl *control = ColorControl();
        // The parts are calculated again after the painter is swapped, so the rectangles read
        // below belong to the look under test.
        control->CalcParts();
        TqxBarPainter *painter = control->Painter();
        const TRect margins = painter->GetEllipsisMargins();
        const TRect borders = painter->GetComboBorders();
        const TRect ellipsis = control->GetPartRect(epSecondButton);
        const TRect dropDown = control->GetPartRect(epDropDown);
        ASSERT_GT(ellipsis.Width(), 0) << c.Joined;
        // Without edit buttons a combo border stays between the two buttons.
        EXPECT_EQ(dropDown.Right, ellipsis.Left - margins.Left - (c.Joined ? 0 : borders.Right))
            << c.Joined;
        // The text ends before the drop-down button in both looks, so joining the buttons moves
        // the text's right end with the drop-down button.
        EXPECT_EQ(control->GetPartRect(epText).Right,
                  dropDown.Left - painter->GetComboButtonOffset(Bar->Control()))
            << c.Joined;
        // The edit frame ends after the drop-down button, or after the custom-colour button.
        TRect frame;
        // AdjustEditRect works in place: it takes the plain edit box and changes it to the frame
        // that is drawn.
        control->GetEditRect(frame);
        control->AdjustEditRect(frame);
        EXPECT_EQ(frame.Right,
                  c.Joined ? ellipsis.Right + margins.Right : dropDown.Right + borders.Right)
            << c.Joined;
    }
    // The joined painter is local to this test and the bar outlives it, so the bar must let go of
    // it here.
    Bar->Control()->SetOwnPainter(nullptr);
}

// Finds the dots in the window's back buffer for three looks. The third keeps the standard style
// but gives the bar an XP painter of its own, which lifts the dots by two dot heights instead of
// one.
TEST_F(ColorFontComboTest, EachLookDrawsTheCustomColourButtonItsOwnWay)
{
    Colors->SetShowCustomColorButton(true);
    TqxBarXPPainter xp(nullptr);
    struct TCase
    {
        TqxBarManagerStyle Style;
        TqxBarPainter *OwnPainter;
        /// How many dot heights the dots sit above the button's bottom.
        Integer Shift;
    } cases[] = {{bmsStandard, nullptr, 1}, {bmsOffice11, nullptr, 1}, {bmsStandard, &xp, 2}};
    for (const TCase &c : cases) {
        Manager->SetStyle(c.Style);
        Bar->Control()->SetOwnPainter(c.OwnPainter);
        Bar->Control()->RepaintBar();
        const TRect button = ColorControl()->GetPartRect(epSecondButton);
        ASSERT_GT(button.Width(), 6) << c.Style;
        const Integer dot = button.Width() / 7;
        HWND window = Bar->Control()->Handle();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const QImage image = framework_bridge::WindowBackBuffer(window);
        // The back buffer holds the whole window: the client area lies inside the frame.
        TRect bounds;
        GetWindowRect(window, &bounds);
        // Part rectangles count from the client area but the image counts from the window's
        // corner, so the distance between the two is added to each position.
        const TPoint client = Bar->Control()->ClientToScreen(TPoint{});
        const TPoint origin{client.X - bounds.Left, client.Y - bounds.Top};
        const Integer left = origin.X + button.Left + (button.Width() - 5 * dot) / 2;
        // This is the first row below the dots. With a dot of 2 and a shift of 1, a button ending
        // at 20 gives 18, and the dots' last row is 17.
        const Integer bottom = origin.Y + button.Bottom - c.Shift * dot;
        // The three dots in the button-text colour, two dots apart, their last row at bottom.
        const testing_support::TPixelLegend legend{{'K', testing_support::RgbOf(clBtnText)}};
        const std::string one = std::string(size_t(dot), 'K') + std::string(size_t(dot), '?');
        EXPECT_TRUE(testing_support::PixelsMatch(
            image, left, bottom - 1, {one + one + std::string(size_t(dot), 'K')}, legend))
            << c.Style << " " << c.Shift;
        // The row below must not have the dots' colour, which pins their lower edge instead of
        // just finding ink somewhere in the button.
        EXPECT_FALSE(testing_support::PixelsMatch(image, left, bottom, {"K"}, legend))
            << c.Style << " " << c.Shift;
        if (c.Style == bmsOffice11) {
            // The look's control face inside the button's frame.
            const testing_support::TPixelLegend face{
                {'F', testing_support::RgbOf(GetBarOffice11Colors().Office11ControlColor)}};
            EXPECT_TRUE(testing_support::PixelsMatch(
                image, origin.X + button.Left + 1, origin.Y + button.Top + 1, {"F"}, face));
        }
    }
    // The XP painter is local too, so the bar is detached before it goes.
    Bar->Control()->SetOwnPainter(nullptr);
}

// Draws entries straight onto a white surface and samples one pixel where the swatch would lie.
// Only red is in the list; the other colours are drawn as custom ones with index -1.
TEST_F(ColorFontComboTest, EntriesDrawASwatchExceptForSystemColoursWithoutOne)
{
    TTestSurface surface(120, 20, 0xFFFFFF);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    canvas.Brush()->SetColor(clWhite);
    struct Case
    {
        TColor Color;
        bool Swatch;
    };
    for (const Case &c : {Case{0x123456, true},
                          Case{clInfoBk, true},
                          Case{TColor(clSystemColor | COLOR_GRADIENTACTIVECAPTION), false},
                          Case{clRed, true}}) {
        Colors->SetColor(c.Color);
        ASSERT_EQ(Colors->ItemIndex() == -1, c.Color != clRed) << c.Color;
        const Integer index = Colors->ItemIndex();
        // Wipes the swatch of the case before, which would otherwise show through when an entry
        // draws none.
        canvas.FillRect(TRect{0, 0, 120, 20});
        Colors->DrawInterior(ColorControl(), &canvas, TRect{0, 0, 120, 20}, nullptr);
        const COLORREF inside = GetPixel(surface.Dc(), 10, 10);
        if (c.Swatch) {
            // Index -1 stands for the custom colour here, so the same lookup serves the listed red
            // and the unlisted colours.
            EXPECT_EQ(inside, COLORREF(ColorToRGB(Colors->GetColorByIndex(index)))) << c.Color;
        } else {
            EXPECT_EQ(inside, 0xFFFFFFu) << c.Color;
        }
    }
}

TEST_F(ColorFontComboTest, FontNamesAreTheSortedFamiliesWithTheirMarks)
{
    QStringList families = QFontDatabase::families();
    for (QString &family : families) {
        // A Windows font face name holds 32 characters with its terminator, so longer family names
        // are cut to 31. Cutting can make two names equal, which is why duplicates are removed
        // afterwards.
        family = family.left(31);
    }
    families.removeDuplicates();
    TStrings *items = Fonts->Items();
    EXPECT_EQ(items->Count(), families.size());
    for (Integer i = 1; i < items->Count(); ++i) {
        // Strictly less, so this rules out names that differ only in case as well as a wrong
        // order.
        EXPECT_LT(items->Strings(i - 1).compare(items->Strings(i), Qt::CaseInsensitive), 0);
    }
    for (Integer i = 0; i < items->Count(); ++i) {
        EXPECT_EQ(Fonts->IsTrueTypeFont(i), QFontDatabase::isSmoothlyScalable(items->Strings(i)))
            << items->Strings(i).toStdString();
    }
    EXPECT_EQ(Fonts->GetWidth(), 160);
    EXPECT_EQ(Fonts->DropDownCount(), 12);
}

// Uses two made-up fonts, so the result does not depend on how the machine's own fonts are marked.
TEST_F(ColorFontComboTest, AnEntryDrawsItsFamilysMarkThenItsNameTwoPixelsAfterTheMarksRoom)
{
    // The first column of a box of the surface that is not white, or -1.
    const auto firstInked
        = [](TTestSurface &ASurface, Integer AFromX, Integer ATop, Integer ABottom) {
              for (Integer x = AFromX; x < 120; ++x) {
                  for (Integer y = ATop; y < ABottom; ++y) {
                      if (GetPixel(ASurface.Dc(), x, y) != 0xFFFFFFu) {
                          return x;
                      }
                  }
              }
              return Integer(-1);
          };
    // Only the presence of an object counts: an entry with one is taken as an outline font, an
    // entry with null is not.
    TObject outline;
    Fonts->Items()->Clear();
    Fonts->Items()->AddObject(QStringLiteral("Outline Sans"), &outline);
    Fonts->Items()->AddObject(QStringLiteral("Pixel Mono"), nullptr);
    const Integer markWidth = TqxBarFontNameCombo::FontMark(true)->Width();
    // Both marks need the same width, or names would start in different columns depending on the
    // kind of font.
    ASSERT_EQ(TqxBarFontNameCombo::FontMark(false)->Width(), markWidth);
    struct Case
    {
        const char *Name;
        bool Marked;
    };
    for (const Case &c : {Case{"Outline Sans", true}, Case{"Pixel Mono", false}}) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromLatin1(c.Name);
        Fonts->SetItemIndex(Fonts->Items()->IndexOf(name));
        ASSERT_EQ(Fonts->IsTrueTypeFont(Fonts->ItemIndex()), c.Marked);
        // A green ground shows up any part the entry leaves unfilled, since the checks expect
        // white there.
        TTestSurface surface(120, 20, 0x00FF00);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        canvas.Brush()->SetColor(clWhite);
        Fonts->DrawInterior(FontControl(), &canvas, TRect{0, 0, 120, 20}, nullptr);
        // The mark, centred in the entry's height: a "T" for an outline font, blank room for
        // the others.
        const Integer top = (20 - TqxBarFontNameCombo::FontMark(true)->Height()) / 2;
        const COLORREF ink = c.Marked ? 0x404040u : 0xFFFFFFu;
        EXPECT_EQ(GetPixel(surface.Dc(), 3, top + 2), ink) << "the bar of the T";
        EXPECT_EQ(GetPixel(surface.Dc(), 5, top + 8), ink) << "the stem of the T";
        EXPECT_EQ(GetPixel(surface.Dc(), 0, 0), 0xFFFFFFu) << "the entry is filled first";
        if (!c.Marked) {
            // If the first ink from column 0 is the same as from the end of the mark's room, that
            // room is blank.
            EXPECT_EQ(firstInked(surface, 0, 0, 20), firstInked(surface, markWidth, 0, 20))
                << "nothing drawn in the mark's room";
        }
        // The name starts where the same text drawn at markWidth + 2 starts.
        TTestSurface alone(120, 20, 0xFFFFFF);
        TCanvas aloneCanvas;
        aloneCanvas.SetHandle(alone.Dc());
        aloneCanvas.Brush()->SetColor(clWhite);
        aloneCanvas.TextOut(markWidth + 2, 0, name);
        EXPECT_EQ(firstInked(surface, markWidth, 0, 20), firstInked(alone, 0, 0, 20));
        // The canvases release the surfaces' device contexts before the surfaces are destroyed.
        canvas.SetHandle(nullptr);
        aloneCanvas.SetHandle(nullptr);
    }
}

TEST_F(ColorFontComboTest, TypedFontNamesBecomeTheBestMatchOrAreIgnored)
{
    Fonts->Items()->Clear();
    for (const char *name : {"Mono Plain", "Serif Book", "Serif Display", "Sans Wide"}) {
        Fonts->Items()->Add(QString::fromLatin1(name));
    }
    // Typing needs the editor, so it is switched on before the control is looked up.
    Fonts->SetShowEditor(true);
    struct Case
    {
        const char *Typed;
        const char *Want;
    };
    Fonts->SetText(QStringLiteral("Mono Plain"));
    // The order counts, since each case starts from the result before it. "SERIF" fits two names
    // and takes Serif Book, and "sx" agrees with a name in its first letter only. "xyz" fits
    // nothing, so Sans Wide stays from the case before.
    for (const Case &c : {Case{"serif d", "Serif Display"},
                          Case{"SERIF", "Serif Book"},
                          Case{"sx", "Sans Wide"},
                          Case{"xyz", "Sans Wide"}}) {
        TqxBarComboControl *control = FontControl();
        Press(control, Centre(control->GetPartRect(epText)));
        ASSERT_TRUE(control->Focused()) << c.Typed;
        control->SetInnerText(QString::fromLatin1(c.Typed));
        // SetInnerText only fills the edit. Enter commits the text, and that is when it is matched
        // against the list.
        control->GetInnerWindow()->Perform(WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(Fonts->Text(), QString::fromLatin1(c.Want)) << c.Typed;
    }
    // Outside editing any text is taken as it is.
    Fonts->SetText(QStringLiteral("Unlisted"));
    EXPECT_EQ(Fonts->Text(), QStringLiteral("Unlisted"));
}

// The accepted answer becomes the text although it is not checked against the list here. An
// OnClick handler, even an empty one, replaces the dialog.
TEST_F(ColorFontComboTest, AClickOpensTheFontDialogWithTheText)
{
    Fonts->SetText(QStringLiteral("Serif Book"));
    Choices.AnswerFont = QStringLiteral("Sans Wide");
    Fonts->RunClick();
    ASSERT_EQ(Choices.StartFonts.size(), 1);
    EXPECT_EQ(Choices.StartFonts[0], QStringLiteral("Serif Book"));
    EXPECT_EQ(Fonts->Text(), QStringLiteral("Sans Wide"));
    Fonts->OnClick = [](TObject *) {};
    Fonts->RunClick();
    EXPECT_EQ(Choices.StartFonts.size(), 1);
}

// The colour combo has two links here, one on the toolbar and one in the inner menu, and so two
// controls. Only the menu's control is pressed.
TEST_F(ColorFontComboTest, InAMenuTheCustomColourButtonClosesTheWholeMenuChainBeforeItsDialog)
{
    // Toolbar > "Format" menu > "Colour" menu > the colour combo: two menus open in a chain.
    auto *format = AddItem<TqxBarSubItem>(QStringLiteral("Format"));
    auto *colour = AddItem<TqxBarSubItem>(QStringLiteral("Colour"));
    format->ItemLinks()->AddItem(colour);
    colour->ItemLinks()->AddItem(Colors);
    Bar->ItemLinks()->AddItem(format);
    Colors->SetShowCustomColorButton(true);
    // Opened by clicks, as a user does: the toolbar enters menu mode and each menu is a child.
    const auto open = [](TqxBarItemLink *ALink) {
        Press(ALink->Control(), Centre(ALink->ItemRect()));
        auto *control = dynamic_cast<TqxBarSubItemControl *>(ALink->Control());
        EXPECT_NE(control, nullptr);
        return control != nullptr ? control->SubMenu() : nullptr;
    };
    // The fixture's two combos hold links 0 and 1, so the new submenu item is link 2.
    TqxBarSubMenuControl *outer = open(Bar->ItemLinks()->Links(2));
    ASSERT_NE(outer, nullptr);
    TqxBarSubMenuControl *inner = open(format->ItemLinks()->Links(0));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->ParentBar(), outer);
    TqcObjectLinkScope outerAlive(outer);
    TqcObjectLinkScope innerAlive(inner);
    // Alive is asked first, so a menu that has been destroyed is not touched through its old
    // pointer. A destroyed menu and a hidden one both count as not shown.
    const auto shown = [](TqcObjectLinkScope &AAlive, TqxBarSubMenuControl *AMenu) {
        return AAlive.Alive() && AMenu->HandleAllocated() && IsWindowVisible(AMenu->Handle());
    };
    ASSERT_TRUE(shown(outerAlive, outer));
    ASSERT_TRUE(shown(innerAlive, inner));
    auto *control
        = dynamic_cast<TqxBarColorComboControl *>(colour->ItemLinks()->Links(0)->Control());
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->BarControl(), inner);
    const TRect button = control->GetPartRect(epSecondButton);
    ASSERT_GT(button.Width(), 0);

    Colors->SetItemIndex(9);
    // These start as if both menus were still open, so a hook that never ran would fail the
    // checks.
    bool outerShownInDialog = true;
    bool innerShownInDialog = true;
    TCustomqxBarControl *activeInDialog = inner;
    Choices.WhileOpen = [&] {
        outerShownInDialog = shown(outerAlive, outer);
        innerShownInDialog = shown(innerAlive, inner);
        activeInDialog = GetActiveBarControl();
    };
    HWND window = inner->Handle();
    SimulateMouse(window, WM_MOUSEMOVE, Centre(button));
    // Pressing the button down is enough to open the dialog. No button-up follows, since the menu
    // that owned this window has closed by then.
    SimulateMouse(window, WM_LBUTTONDOWN, Centre(button));
    ASSERT_EQ(Choices.StartColors.size(), 1u);
    EXPECT_EQ(Choices.StartColors[0], 0x0000FF) << "the dialog starts with the shown colour";
    EXPECT_FALSE(innerShownInDialog) << "the combo's own menu closes";
    EXPECT_FALSE(outerShownInDialog) << "and the menu it was opened from";
    EXPECT_EQ(activeInDialog, nullptr);
    EXPECT_EQ(Colors->Color(), 0x00AA55);
    // The toolbar's own control never showed pressed for a press made in the menu.
    EXPECT_FALSE(ColorControl()->Pressed());
}
