/*
 * Drives the edit and the combo of a toolbar with simulated presses, keys and direct calls, and
 * checks what the items store, what their controls show and where the focus ends up. Text moves in
 * two stages: the inner edit window and the control's local index hold what the user is doing, and
 * the item's own text and index change only when the way of leaving the edit commits them. Most
 * tests therefore enter the edit with a press on its text part, act on the inner window, leave,
 * and then compare the item with the control. Painting is checked by drawing on memory surfaces or
 * by reading window pixels, sometimes with a recording painter put on the bar. Painters and
 * handlers that live in a test body are taken off again before it ends where the test still refers
 * to them.
 */
#include "bar_painter_test_support.h"
#include "edit_combo_fixture.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/hints/bar_hooks.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/combo_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/styles/styles.h"

#include <string>
#include <utility>
#include <vector>

namespace {
using namespace edit_testing;

// --- items ---

TEST_F(EditComboTest, FindMatchTakesTheLongestCommonPrefixIgnoringCase)
{
    // The result is the string sharing the most leading letters with the text, the first one on a
    // tie, and -1 when not even one letter is shared. "ap" fits Apple and Apricot equally and
    // gives 0; "apr" fits Apricot better and gives 1; "apx" falls back to the shared "ap" and
    // gives 0 again.
    const std::vector<std::pair<const char *, Integer>> cases
        = {{"ap", 0}, {"apr", 1}, {"apx", 0}, {"b", 2}, {"x", -1}, {"", -1}, {"APRICOT", 1}};
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(Combo->FindMatch(QString::fromLatin1(text)), expected) << text;
    }
}

TEST_F(EditComboTest, ItemIndexAndTextStayInStep)
{
    // The count of 1 below also shows that filling the combo in the fixture reported no change.
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Apricot"));
    EXPECT_EQ(Changes, 1);
    // An index beyond the strings chooses none: the text goes, one change.
    Combo->SetItemIndex(7);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Text(), QString());
    EXPECT_EQ(Changes, 2);
    // A text that is one of the strings chooses it; any other chooses none.
    Combo->SetText(QStringLiteral("banana"));
    // The lower-case "banana" finds "Banana", so the lookup ignores case.
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Combo->SetText(QStringLiteral("Cherry"));
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // Deleting the chosen string resets the index.
    Combo->SetItemIndex(2);
    // The deletion goes through the string list and not through the combo, so the combo has to
    // notice changes of its list by itself.
    Combo->Items()->Delete(2);
    EXPECT_EQ(Combo->ItemIndex(), -1);
}

TEST_F(EditComboTest, EditWidthAndLengthRefuseNonsense)
{
    // 100 is the width of an edit nobody has sized. Zero and negative widths are ignored and leave
    // it as it was, while a negative length limit reads back as 0.
    EXPECT_EQ(Edit->GetWidth(), 100);
    Edit->SetWidth(0);
    Edit->SetWidth(-5);
    EXPECT_EQ(Edit->GetWidth(), 100);
    Edit->SetMaxLength(-3);
    EXPECT_EQ(Edit->MaxLength(), 0);
}

// Asks two combos about the same keys: a bare one, which refuses only Tab, Enter and Escape here,
// and the string combo, which also refuses letters and Shift+Up and takes the plain movement keys.
TEST_F(EditComboTest, KeysForTheDropDownWindow)
{
    TCustomqxBarCombo plain(Form.get());
    struct Case
    {
        // Plain and Strings are the answers expected from the bare combo and from the string
        // combo.
        Word Key;
        TShiftState Shift;
        bool Plain;
        bool Strings;
    };
    const Case cases[] = {
        {VK_TAB, {}, false, false},
        {VK_RETURN, {}, false, false},
        {VK_ESCAPE, {}, false, false},
        {Word('A'), {}, true, false},
        {VK_DOWN, {}, true, true},
        {VK_NEXT, {}, true, true},
        {VK_UP, TShiftState{ssShift}, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plain.CheckKeyForDropDownWindow(c.Key, c.Shift), c.Plain) << c.Key;
        EXPECT_EQ(Combo->CheckKeyForDropDownWindow(c.Key, c.Shift), c.Strings) << c.Key;
    }
    // The handler has the last word: Tab, refused in the table above, is accepted once the handler
    // sets its flag.
    plain.OnCheckKeyForDropDownWindow
        = [](TObject *, Word, TShiftState, bool &AAccept) { AAccept = true; };
    EXPECT_TRUE(plain.CheckKeyForDropDownWindow(VK_TAB, {}));
}

// --- edit controls: when typed text is stored ---

TEST_F(EditComboTest, TypedTextIsStoredOnlyAsTheWayOfLeavingSays)
{
    // The ways of leaving the edit that the table below combines with the manager's always-save
    // setting.
    enum TLeave { lvEnter, lvTab, lvEscape, lvFocusLoss, lvF10 };
    struct Case
    {
        const char *Name;
        TLeave Leave;
        bool AlwaysSave;
        bool Stored;
    };
    // Enter and Tab commit even without always-save, and Escape discards even with it. Only the
    // click elsewhere and F10 depend on the setting, which is why each of those appears with both
    // values.
    const Case cases[] = {
        {"Enter", lvEnter, false, true},
        {"Tab", lvTab, false, true},
        {"Escape", lvEscape, false, false},
        {"Escape, always saving", lvEscape, true, false},
        {"click elsewhere", lvFocusLoss, false, false},
        {"click elsewhere, always saving", lvFocusLoss, true, true},
        {"F10", lvF10, false, false},
        {"F10, always saving", lvF10, true, true},
    };
    for (const Case &c : cases) {
        // A case that stores leaves "typed" in the item, so the text is put back first; otherwise
        // the next case could pass or fail on its predecessor's result.
        Edit->SetText(QStringLiteral("stored"));
        Manager->SetAlwaysSaveText(c.AlwaysSave);
        EnterAndType(QStringLiteral("typed"));
        TEdit *inner = EditControl()->InnerEdit();
        switch (c.Leave) {
        case lvEnter:
            Key(inner, VK_RETURN);
            break;
        case lvTab:
            Key(inner, VK_TAB);
            break;
        case lvEscape:
            Key(inner, VK_ESCAPE);
            break;
        case lvFocusLoss:
            // Closing the bar's chain directly stands in for the click elsewhere, so no second
            // window has to be pressed.
            Bar->Control()->HideAll();
            break;
        case lvF10:
            Key(inner, VK_F10);
            break;
        }
        // Each way of leaving ends the editing and hides the inner window; the cases differ only
        // in the text the item keeps afterwards.
        EXPECT_FALSE(EditControl()->Focused()) << c.Name;
        EXPECT_FALSE(EditControl()->InnerEdit()->Visible()) << c.Name;
        EXPECT_EQ(Edit->Text(), c.Stored ? QStringLiteral("typed") : QStringLiteral("stored"))
            << c.Name;
    }
}

TEST_F(EditComboTest, TheFocusMovingToAnotherWindowLeavesTheEditAndClosesTheToolbarsChain)
{
    // A real sibling window is needed as the target: it takes the focus through the system, not
    // through the bar's own code for leaving an edit.
    auto *field = new TEdit(Form.get());
    field->SetParent(Form.get());
    Integer entered = 0;
    Integer exited = 0;
    // Both handlers capture counters of this test body by reference, so they have to be removed
    // before the body ends, as the item lives on in the fixture.
    Edit->OnEnter = [&entered](TObject *) { ++entered; };
    Edit->OnExit = [&exited](TObject *) { ++exited; };
    struct Case
    {
        const char *Name;
        bool AlwaysSave;
        bool Stored;
    };
    for (const Case &c :
         {Case{"typed text dropped", false, false}, Case{"always saving", true, true}}) {
        SCOPED_TRACE(c.Name);
        Edit->SetText(QStringLiteral("stored"));
        Manager->SetAlwaysSaveText(c.AlwaysSave);
        // The counters start afresh for each case, so the expected 1 means one entry and one exit
        // per round, not a running total.
        entered = 0;
        exited = 0;
        EnterAndType(QStringLiteral("typed"));
        EXPECT_EQ(entered, 1);
        // There has to be an active bar before the focus moves, or the later check for none would
        // pass without anything having been closed.
        ASSERT_NE(GetActiveBarControl(), nullptr);
        // SetFocus sends the focus messages before it returns, so the results can be read on the
        // next lines without running a message loop.
        SetFocus(field->Handle());
        EXPECT_FALSE(EditControl()->Focused());
        EXPECT_FALSE(EditControl()->InnerEdit()->Visible());
        EXPECT_EQ(GetActiveBarControl(), nullptr);
        EXPECT_EQ(Edit->Text(), c.Stored ? QStringLiteral("typed") : QStringLiteral("stored"));
        EXPECT_EQ(exited, 1);
    }
    Edit->OnEnter = nullptr;
    Edit->OnExit = nullptr;
}

// The text is 1003 characters long and ends in "end", so a fixed buffer anywhere on the way would
// show as a lost tail. It is read once while editing, through the current text, and once after
// Enter has stored it.
TEST_F(EditComboTest, LongTypedTextIsKeptWhole)
{
    const QString text = QString(1000, u'x') + QStringLiteral("end");
    EnterAndType(text);
    EXPECT_EQ(Edit->GetCurrentText(), text);
    Key(EditControl()->InnerEdit(), VK_RETURN);
    EXPECT_EQ(Edit->Text(), text);
}

TEST_F(EditComboTest, EscapeLeavesTheEditButKeepsItSelected)
{
    EnterAndType(QStringLiteral("typed"));
    TqxBarEditControl *control = EditControl();
    Key(control->InnerEdit(), VK_ESCAPE);
    EXPECT_FALSE(control->Focused());
    EXPECT_FALSE(control->InnerEdit()->Visible());
    // The window selects the edit again, unfocused.
    EXPECT_EQ(Bar->Control()->GetSelectedControl(), control);
    EXPECT_EQ(Edit->Text(), QStringLiteral("stored"));
}

TEST_F(EditComboTest, EscapeInAMenusEditLeavesTheMenuOpenWithTheEditSelected)
{
    // The edit now has two links, one on the toolbar and one in the submenu, and each link has its
    // own control. The test has to take the control from the submenu's link, since EditControl()
    // would return the toolbar's.
    auto *more = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    more->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
    more->ItemLinks()->AddItem(Edit);
    Bar->ItemLinks()->AddItem(more);
    auto *opener = dynamic_cast<TqxBarSubItemControl *>(Bar->ItemLinks()->Links(2)->Control());
    ASSERT_NE(opener, nullptr);
    Press(opener, Centre(opener->GetItemRect()));
    TqxBarSubMenuControl *menu = opener->SubMenu();
    ASSERT_NE(menu, nullptr);
    auto *control = dynamic_cast<TqxBarEditControl *>(more->ItemLinks()->Links(1)->Control());
    ASSERT_NE(control, nullptr);
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    Key(control->InnerEdit(), VK_ESCAPE);
    EXPECT_FALSE(control->Focused());
    // The comparison comes first and stops the test on failure: were the submenu closed or
    // replaced, the pointer kept in menu might no longer be valid for the two checks after it.
    ASSERT_EQ(opener->SubMenu(), menu);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(menu->GetSelectedControl(), control);
}

TEST_F(EditComboTest, AnEditShowsItsIconOnlyWhereTheLookCentresItsCaptionBesideIt)
{
    auto *images = new TImageList(Form.get());
    images->SetSize(16, 16);
    TBitmap red;
    red.SetSize(16, 16);
    // A TColor keeps red in its lowest byte, so 0x0000FF is pure red and matches the RGB(255, 0,
    // 0) counted further down.
    red.Canvas()->Brush()->SetColor(TColor(0x0000FF));
    red.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images->Add(&red, nullptr);
    Manager->ImageOptions()->SetImages(images);
    Edit->SetImageIndex(0);
    auto *more = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    more->ItemLinks()->AddItem(Edit);
    Bar->ItemLinks()->AddItem(more);

    // The icon is expected in one combination only, the Office 2003 look inside a menu. The same
    // look on a toolbar and the standard look in a menu show that neither condition is enough
    // alone.
    struct TCase
    {
        const char *Name;
        TqxBarManagerStyle Style;
        bool InMenu;
        bool Icon;
    } cases[] = {
        {"standard toolbar", bmsStandard, false, false},
        {"standard menu", bmsStandard, true, false},
        {"Office 2003 toolbar", bmsOffice11, false, false},
        {"Office 2003 menu", bmsOffice11, true, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The control is looked up after the style is set, and the submenu's control only after
        // the submenu has been dropped down, so that a control from an earlier round is never
        // used.
        Manager->SetStyle(c.Style);
        TqxBarEditControl *control = EditControl();
        if (c.InMenu) {
            auto *opener
                = dynamic_cast<TqxBarSubItemControl *>(Bar->ItemLinks()->Links(2)->Control());
            ASSERT_NE(opener, nullptr);
            opener->DropDown(false);
            ASSERT_NE(opener->SubMenu(), nullptr);
            control = dynamic_cast<TqxBarEditControl *>(more->ItemLinks()->Links(0)->Control());
        }
        ASSERT_NE(control, nullptr);
        const TRect rect = control->GetItemRect();
        // The control draws at its place in the bar, so the surface reaches from the origin to
        // just beyond its right and bottom edges. It starts white, which keeps unpainted pixels
        // from counting as red.
        TTestSurface surface(rect.Right + 2, rect.Bottom + 2, 0xFFFFFF);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        control->DrawOnCanvas(&canvas, rect, c.InMenu ? ptMenu : ptHorz);
        // Parts and draw parameters are read after the drawing, so they describe the layout that
        // was just painted.
        const TRect icon = control->Parts()[epIcon];
        EXPECT_EQ((control->DrawParams()->ContentParts & qxContentIcon) != 0, c.Icon);
        // The icon is 16 pixels wide, so a column that holds it has to be wider than that, and the
        // caption starts where the column ends whether there is an icon or not.
        EXPECT_EQ(icon.Width() > 16, c.Icon);
        EXPECT_EQ(control->Parts()[epCaption].Left, icon.Right);
        // Counts red along the middle row of the control. An icon drawn at its full size crosses
        // that row with 16 red pixels; anything less counts as no icon.
        Integer redPixels = 0;
        for (Integer x = rect.Left; x < rect.Right; ++x) {
            redPixels += surface.Color(x, (rect.Top + rect.Bottom) / 2) == RGB(255, 0, 0);
        }
        EXPECT_EQ(redPixels >= 16, c.Icon) << redPixels;
        // Closes the submenu before the next round changes the style.
        Bar->Control()->HideAll();
    }
}

TEST_F(EditComboTest, AToolbarEditCentresItsOwnGlyphInTheIconColumn)
{
    struct TCase
    {
        // The left margin is half of what the glyph leaves free in a 23-pixel column, rounded
        // down: (23 - 16) / 2 = 3, (23 - 10) / 2 = 6 and (23 - 20) / 2 = 1.
        Integer Glyph; // 0: none, the manager's glyph size stands in
        Integer Left;
    } cases[] = {{0, (23 - 16) / 2}, {10, (23 - 10) / 2}, {20, (23 - 20) / 2}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Glyph);
        TOwnedPtr<TBitmap> glyph(new TBitmap);
        if (c.Glyph > 0) {
            glyph->SetSize(c.Glyph, c.Glyph);
        }
        Edit->SetGlyph(glyph.get());
        TqxBarEditControl *control = EditControl();
        ASSERT_NE(control, nullptr);
        // The parameters the painter reads are filled in by hand, which fixes the column at 23
        // pixels whatever the size of the real bar, and no painting is needed. The right margin
        // stays 4 for each glyph.
        TqxBarItemControlDrawParams &p = *control->DrawParams();
        p.PaintKind = ptHorz;
        p.ImageSizeKind = 0;
        p.ButtonSize = TSize{23, 22};
        const TRect margins = control->Painter()->GetEditPartMargins(p, epIcon);
        EXPECT_EQ(margins.Left, c.Left);
        EXPECT_EQ(margins.Right, 4);
    }
}

TEST_F(EditComboTest, ARightPressInTheEditIsTheBarWindows)
{
    EnterAndType(QStringLiteral("typed"));
    TqxBarEditControl *control = EditControl();
    TEdit *inner = control->InnerEdit();
    TCustomqxBarControl *bar = Bar->Control();
    std::vector<TPoint> barPresses;
    const TWndMethod barProc = bar->WindowProc();
    // The wrapper notes right presses and hands every message on to the old procedure, so the bar
    // still acts on them. It captures locals by reference and is therefore removed as soon as the
    // press is done.
    bar->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg == WM_RBUTTONDOWN) {
            barPresses.push_back(
                TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        }
        barProc(Message);
    });
    // The bar window's press opens its popup (emptied here, so that none shows).
    Integer popups = 0;
    Manager->OnShowToolbarsPopup = [&](TqxBarManager *, TqxBarItemLinks *ALinks) {
        ++popups;
        ALinks->Clear();
    };
    // The press goes to the inner window at its own point (3, 4). The result 0 says that it was
    // dealt with, and the bar has to receive it once, in the bar's coordinates.
    const LRESULT seen = inner->Perform(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4));
    bar->SetWindowProc(barProc);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(popups, 1);
    ASSERT_EQ(barPresses.size(), 1U);
    // The inner window's position is added to the point: for an inner window at (40, 3), the point
    // (3, 4) would reach the bar as (43, 7).
    EXPECT_EQ(barPresses[0], (TPoint{inner->Left() + 3, inner->Top() + 4}));
    // The edit is the bar window's selected control: the press leaves it editing.
    EXPECT_TRUE(control->Focused());
}

TEST_F(EditComboTest, ASizingFrameIsDrawnOverAControlAlreadyPainted)
{
    TqxBarEditControl *control = EditControl();
    HWND window = Bar->Control()->Handle();
    // Paints whatever is still outstanding first, so that an update region found later could only
    // come from starting to size.
    UpdateWindow(window);
    const TRect rect = control->GetItemRect();
    // The press point lies two pixels inside the right edge, halfway down.
    control->BeginSizing(TPoint{rect.Right - 2, (rect.Top + rect.Bottom) / 2});
    // The frame is inverted over what the window shows: no paint of it is still to come.
    TRect pending;
    // GetUpdateRect returns zero when nothing waits to be painted. A later paint would wipe out an
    // inverted frame, or leave it half inverted.
    EXPECT_FALSE(GetUpdateRect(window, &pending, 0));
    control->EndSizing(false);
}

TEST_F(EditComboTest, ShiftF10AndAltAreTheMenusNotTheEdits)
{
    // A main menu for Alt to start on.
    TqxBar *menu = AddBar(QStringLiteral("MainMenu"));
    menu->SetIsMainMenu(true);
    menu->ItemLinks()->AddItem(AddItem<TqxBarSubItem>(QStringLiteral("&File")));
    menu->Show();
    EnterAndType(QStringLiteral("typed"));
    TEdit *inner = EditControl()->InnerEdit();
    // Shift+F10 never reaches the edit; it closes the menu chain like F10.
    Byte keys[256] = {};
    // The high bit marks a key as held down. The key message itself says nothing about Shift, so
    // the thread's keyboard state has to say it while F10 is handled.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    EXPECT_EQ(Key(inner, VK_F10), 0);
    // Shift is let go again at once; otherwise the Alt keys below would be handled with Shift
    // still down.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_FALSE(EditControl()->Focused());

    // Alt used as a modifier: its release is swallowed and the edit stays.
    EnterAndType(QStringLiteral("typed"));
    inner = EditControl()->InnerEdit();
    // Alt goes down, B goes down and up, and Alt comes up. The key in between is what makes Alt a
    // modifier, so its release must not open the menu bar.
    Key(inner, VK_MENU, AltKeyData);
    Key(inner, Word('B'), AltKeyData);
    inner->Perform(WM_KEYUP, Word('B'), AltKeyData);
    inner->Perform(WM_KEYUP, VK_MENU, AltKeyData);
    EXPECT_TRUE(EditControl()->Focused());

    // Alt alone: pressed and released, it closes the edit for the menu bar, whose keyboard
    // navigation starts as after a bare Alt outside the edit.
    Key(inner, VK_MENU, AltKeyData);
    inner->Perform(WM_KEYUP, VK_MENU, AltKeyData);
    EXPECT_FALSE(EditControl()->Focused());
    EXPECT_EQ(Edit->Text(), QStringLiteral("stored"));
    EXPECT_TRUE(BarNavigationController()->InNavigationMode());
    // The navigation controller is reached through a global function and is not part of the
    // fixture, so the mode is ended here and does not carry over into later tests.
    BarNavigationController()->EndKeyboardNavigation();
}

TEST_F(EditComboTest, AClickOnTheCaptionDoesNotEnterTheEdit)
{
    Edit->SetShowCaption(true);
    TqxBarEditControl *control = EditControl();
    ASSERT_NE(control, nullptr);
    const TRect caption = control->GetPartRect(epCaption);
    // An empty caption would put the press on some other part of the control, and the test would
    // prove nothing about captions.
    ASSERT_FALSE(caption.IsEmpty());
    // The caption is the bar's to take hold of: the press drags the toolbar until the release,
    // which waits in the queue.
    HWND window = control->BarControl()->Handle();
    SimulateMouse(window, WM_MOUSEMOVE, Centre(caption));
    // The release has to be posted before the press is sent. The press returns only when the drag
    // has read the release from the queue, so a release placed after it would never be reached.
    SimulateMouse(window, WM_LBUTTONUP, Centre(caption), 0, TInputDelivery::Post);
    SimulateMouse(window, WM_LBUTTONDOWN, Centre(caption));
    // The drag rebuilt the toolbar's controls: the edit's is asked for again.
    control = EditControl();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->Focused());
    // The same kind of press on the text part does enter the edit, so it was the place of the
    // first press that made the difference.
    Press(control, Centre(control->GetPartRect(epText)));
    EXPECT_TRUE(control->Focused());
    // The edit is never narrower than its caption and the smallest box.
    EXPECT_EQ(control->GetMinWidth(), control->GetCaptionAreaWidth() + 20);
}

// --- combo controls ---

TEST_F(EditComboTest, TheButtonOpensOnPressAndClosesOnTheNextRelease)
{
    // Follows the list through four events: the first press opens it, its release and the second
    // press leave it open, and only the second release closes it. Press() is told to leave out the
    // release so that the state between the two can be checked.
    TqxBarComboControl *control = ComboControl();
    ASSERT_NE(control, nullptr);
    const TPoint button = Centre(control->GetPartRect(epDropDown));
    Press(control, button, false);
    EXPECT_TRUE(control->IsDroppedDown());
    EXPECT_TRUE(Combo->ListBox()->Visible());
    SimulateMouse(control->BarControl()->Handle(), WM_LBUTTONUP, button);
    EXPECT_TRUE(control->IsDroppedDown()) << "the release of the opening press keeps it open";
    Press(control, button, false);
    EXPECT_TRUE(control->IsDroppedDown()) << "a press on an open list waits for the release";
    SimulateMouse(control->BarControl()->Handle(), WM_LBUTTONUP, button);
    EXPECT_FALSE(control->IsDroppedDown());
    EXPECT_FALSE(Combo->ListBox()->Visible());
}

/// The plain look, noting how the painter is asked to select an edit's text.
class TSelectionLook : public TqxBarStandardPainter
{
    FW_CLASS(TSelectionLook, TqxBarStandardPainter)

public:
    TSelectionLook()
        : TqxBarStandardPainter(nullptr)
    {}
    void SelectEditText(TqxBarItemControl *AControl, HWND AWnd, bool ANotifyChange) const override
    {
        // Notes the request and then lets the standard painter carry it out, so the selection in
        // the edit is still really made.
        Calls.push_back({AWnd, ANotifyChange});
        TqxBarStandardPainter::SelectEditText(AControl, AWnd, ANotifyChange);
    }
    // Mutable because the painter's method is const and still has to record its calls.
    mutable std::vector<std::pair<HWND, bool>> Calls;
};

TEST_F(EditComboTest, TextSetWhileEditingIsReportedOnceAndSelectedWholeByTheLook)
{
    TSelectionLook look;
    // The look lives in this test body, so the bar must let go of it before the test ends; the
    // last line does that.
    Bar->Control()->SetOwnPainter(&look);
    Integer curChanges = 0;
    Edit->OnCurChange = [&curChanges](TObject *) { ++curChanges; };
    TqxBarEditControl *control = EditControl();
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    TEdit *inner = control->InnerEdit();
    // Entering the edit may already have asked for a selection, so the list is emptied to hold
    // only the requests made by the steps below.
    look.Calls.clear();
    // A new text is reported as one change of the current text; the same text is not.
    struct TStep
    {
        // Changes is a running total. Setting "replaced" again leaves it at 1, and the empty text
        // raises it to 2.
        const char *Text;
        Integer Changes;
    };
    for (const TStep &step : {TStep{"replaced", 1}, TStep{"replaced", 1}, TStep{"", 2}}) {
        // Moves the caret away from the start, so that a selection beginning at 0 afterwards must
        // have been made by setting the text.
        inner->SetSelStart(1);
        Edit->SetCurrentText(QString::fromLatin1(step.Text));
        EXPECT_EQ(inner->Text(), QString::fromLatin1(step.Text));
        EXPECT_EQ(curChanges, step.Changes) << step.Text;
        EXPECT_EQ(inner->SelStart(), 0) << step.Text;
        EXPECT_EQ(inner->SelLength(), inner->Text().size()) << step.Text;
    }
    // One request per step, also for the repeated text: its flag is false because nothing changed,
    // but the text is selected whole all the same.
    const std::vector<std::pair<HWND, bool>> asked{
        {inner->Handle(), true}, {inner->Handle(), false}, {inner->Handle(), true}};
    EXPECT_EQ(look.Calls, asked);
    Edit->OnCurChange = nullptr;
    Bar->Control()->SetOwnPainter(nullptr);
}

TEST_F(EditComboTest, ArrowsStepTheComboWithoutWrapping)
{
    // Starts on the first of three strings, so the list has an end close by in both directions.
    Combo->SetItemIndex(0);
    TqxBarComboControl *control = ComboControl();
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    TEdit *inner = control->InnerEdit();
    struct Step
    {
        Word Key;
        Integer Index;
    };
    // Up at index 0 stays at 0, two Downs reach 2, a third stays there, and the last Up gives 1.
    // Each step also writes the string into the inner edit.
    const Step steps[] = {{VK_UP, 0}, {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 2}, {VK_UP, 1}};
    for (const Step &s : steps) {
        // A result of 0 means that the combo used the key itself and did not leave it to the inner
        // edit.
        EXPECT_EQ(Key(inner, s.Key), 0);
        EXPECT_EQ(control->LocalItemIndex(), s.Index);
        EXPECT_EQ(inner->Text(), Combo->Items()->Strings(s.Index));
    }
    EXPECT_EQ(Combo->ItemIndex(), 0) << "stepping is local until Enter";
    // Enter hands the local index over to the item, which takes index 1 and its text together.
    Key(inner, VK_RETURN);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Apricot"));
}

TEST_F(EditComboTest, TheWheelStepsTheComboWithoutWrappingOrScrollsItsOpenList)
{
    Combo->SetItemIndex(0);
    TqxBarComboControl *control = ComboControl();
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    TEdit *inner = control->InnerEdit();
    // A wheel message carries the turn in the high word of its first parameter and a screen point
    // in the second, hence the conversion from the inner window's coordinates. Word(-120) keeps
    // the low 16 bits, 0xFF88, which read as a signed number are -120 again.
    const auto wheel = [inner](Integer ADelta) {
        const TPoint screen = inner->ClientToScreen(TPoint{2, 2});
        return inner->Perform(
            WM_MOUSEWHEEL, MAKEWPARAM(0, Word(ADelta)), MAKELPARAM(screen.X, screen.Y));
    };
    // Towards the user (or no turn) is down the list, away from the user up it.
    const struct
    {
        // From index 0 the turns give 1, 2, 2, 1, 0 and 0. The third and the last one push against
        // an end of the list and change nothing.
        Integer Delta;
        Integer Index;
    } steps[] = {{-120, 1}, {0, 2}, {-120, 2}, {120, 1}, {120, 0}, {120, 0}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Delta);
        EXPECT_EQ(wheel(step.Delta), 0);
        EXPECT_EQ(control->LocalItemIndex(), step.Index);
        EXPECT_EQ(inner->Text(), Combo->Items()->Strings(step.Index));
    }
    EXPECT_EQ(Combo->ItemIndex(), 0) << "stepping is local until Enter";

    // An open list scrolls instead.
    Key(inner, VK_F4);
    ASSERT_TRUE(control->IsDroppedDown());
    std::vector<WPARAM> scrolls;
    TWinControl *list = Combo->ListBox();
    const TWndMethod listProc = list->WindowProc();
    // Passes everything on and keeps only the scroll requests, which show that a turn reaches the
    // open list as a scroll and not as a new choice.
    list->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg == WM_VSCROLL) {
            scrolls.push_back(Message.WParam);
        }
        listProc(Message);
    });
    wheel(-120);
    wheel(120);
    list->SetWindowProc(listProc);
    // One notch is one line here, down for -120 and up for 120, and the local index is still 0
    // afterwards.
    EXPECT_EQ(scrolls, (std::vector<WPARAM>{SB_LINEDOWN, SB_LINEUP}));
    EXPECT_EQ(control->LocalItemIndex(), 0);
    // The list is closed again, so the next turn tests a read-only combo with a closed list, the
    // state in which a turn would otherwise step it.
    Key(inner, VK_F4);

    // A read-only combo takes no turn.
    Combo->SetReadOnly(true);
    wheel(-120);
    EXPECT_EQ(control->LocalItemIndex(), 0);
}

TEST_F(EditComboTest, AltDownAndF4ToggleTheList)
{
    TqxBarComboControl *control = ComboControl();
    Press(control, Centre(control->GetPartRect(epText)));
    TEdit *inner = control->InnerEdit();
    Key(inner, VK_F4);
    EXPECT_TRUE(control->IsDroppedDown());
    // The Alt bit in the key data sets this Down apart from the plain one, which would step to the
    // next string and leave the list open.
    Key(inner, VK_DOWN, AltKeyData);
    EXPECT_FALSE(control->IsDroppedDown());
    // Set while the list is closed, so F4 would have to open it.
    Combo->SetReadOnly(true);
    Key(inner, VK_F4);
    EXPECT_FALSE(control->IsDroppedDown()) << "a read-only combo never drops down";
}

// --- the drop-down list ---

TEST_F(EditComboTest, TheListShowsAtMostDropDownCountRows)
{
    TqxBarComboControl *control = ComboControl();
    Press(control, Centre(control->GetPartRect(epText)));
    const Integer row = Combo->GetItemHeightAt(0);
    ASSERT_GT(row, 0);
    struct Case
    {
        Integer Strings;
        Integer Rows;
        bool ScrollBar;
    };
    // Twenty strings are cut to eight rows and get a scroll bar; five fit whole without one.
    for (const Case c : {Case{20, 8, true}, Case{5, 5, false}}) {
        Combo->Items()->Clear();
        for (Integer i = 0; i < c.Strings; ++i) {
            Combo->Items()->Add(QStringLiteral("Entry %1").arg(i));
        }
        Combo->PrepareDropDownWindow();
        // The 4 is the border, two pixels above the rows and two below: eight rows of 15 pixels
        // would make 124.
        EXPECT_EQ(Combo->ListBox()->Height(), 4 + c.Rows * row) << c.Strings;
        // The room left for the rows inside a list as wide as the control, never below zero. For a
        // control 100 wide and a scroll bar of 17 it is 79, and adding the border and the bar back
        // gives 100. The check is a lower bound, so a wider list passes too.
        const Integer base = std::max(control->GetItemRect().Width() - 4
                                          - (c.ScrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0),
                                      0);
        EXPECT_GE(Combo->ListBox()->Width(),
                  base + 4 + (c.ScrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0))
            << c.Strings;
    }
}

TEST_F(EditComboTest, ListKeysAndReleaseChooseARow)
{
    TqxBarComboControl *control = ComboControl();
    Press(control, Centre(control->GetPartRect(epText)));
    control->SetDroppedDown(true);
    TqxBarDropDownListBox *list = Combo->ListBox();
    ASSERT_TRUE(list->Visible());
    // Takes the selection away so that the key below has no row to start from.
    list->SetItemIndex(-1);
    // A key on a list without a selected row starts at the top row.
    list->Perform(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_GE(list->ItemIndex(), 0);
    // The row chosen by key in the list is passed on to the control, but only as its local index.
    EXPECT_EQ(control->LocalItemIndex(), list->ItemIndex());
    list->SetItemIndex(2);
    // The point of the release is (0, 0), at the top row, and yet row 2 is taken: the selected row
    // decides, not the point. The release stores it in the item and closes the list.
    list->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Banana"));
    EXPECT_FALSE(control->IsDroppedDown());
}

TEST_F(EditComboTest, TheOpenListHasThePaintersBorderRoundItsRows)
{
    TqxBarComboControl *control = ComboControl();
    Press(control, Centre(control->GetPartRect(epText)));
    control->SetDroppedDown(true);
    TqxBarDropDownListBox *list = Combo->ListBox();
    ASSERT_TRUE(list->Visible());
    const Integer border = Manager->DefaultPainter()->GetListBoxBorderSize();
    ASSERT_GT(border, 0);
    // The border belongs to the list's non-client area and takes its size from each side, so the
    // client area holds exactly the three rows with no part of one cut off.
    EXPECT_EQ(list->ClientWidth(), list->Width() - 2 * border);
    EXPECT_EQ(list->ClientHeight(), list->Height() - 2 * border);
    EXPECT_EQ(list->ClientHeight(), 3 * Combo->GetItemHeightAt(0));
    // RDW_FRAME includes the border in the repaint and RDW_UPDATENOW finishes it before the call
    // returns; without them the pixels read below might be old.
    RedrawWindow(
        list->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    // The plain look's raised edge: dark on the right and bottom, light on the left and top.
    HDC dc = GetWindowDC(list->WindowHandle());
    const Integer middleY = list->Height() / 2;
    const Integer middleX = list->Width() / 2;
    EXPECT_EQ(GetPixel(dc, list->Width() - 1, middleY), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(GetPixel(dc, middleX, list->Height() - 1), GetSysColor(COLOR_3DDKSHADOW));
    // The light line is the second pixel from the left and top edges, whereas the dark one on the
    // other two sides is the outermost.
    EXPECT_EQ(GetPixel(dc, 1, middleY), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(GetPixel(dc, middleX, 1), GetSysColor(COLOR_3DHILIGHT));
    ReleaseDC(list->WindowHandle(), dc);
}

/// The flat look, noting the entries it is asked to draw with their top offsets.
class TEntryLook : public TqxBarFlatPainter
{
    FW_CLASS(TEntryLook, TqxBarFlatPainter)

public:
    TEntryLook()
        : TqxBarFlatPainter(nullptr)
    {}
    void DrawListEntry(TqxBarCustomCombo *AItem,
                       TCanvas *ACanvas,
                       const TRect &ARect,
                       Integer AIndex,
                       Integer ATopOffset) const override
    {
        // Noted before the flat painter draws the entry as usual.
        Entries.push_back({AIndex, ATopOffset});
        TqxBarFlatPainter::DrawListEntry(AItem, ACanvas, ARect, AIndex, ATopOffset);
    }
    mutable std::vector<std::pair<Integer, Integer>> Entries;
};

/// The first row of a picture that is not white, or -1.
Integer TopInkRow(const TTestSurface &ASurface)
{
    // Scans row by row from the top and stops at the first pixel that is not white, so the result
    // is the upper edge of the drawn text. An empty picture gives -1.
    for (Integer y = 0; y < ASurface.Height(); ++y) {
        for (Integer x = 0; x < ASurface.Width(); ++x) {
            if (ASurface.Color(x, y) != 0xFFFFFF) {
                return y;
            }
        }
    }
    return -1;
}

TEST_F(EditComboTest, TheFlatLooksWriteTheComboValueLowerThanTheListRows)
{
    Combo->SetItemIndex(2);
    const TqxBarStandardPainter plain(nullptr);
    const TqxBarFlatPainter flat(nullptr);
    const TqxBarXPPainter xp(nullptr);
    struct TCase
    {
        const TqxBarPainter *Look;
        // How many pixels lower an entry's text starts when it is drawn as the value (offset 1)
        // than when it is drawn as a list row (offset 0).
        Integer Shift;
    } cases[] = {{&plain, 0}, {&flat, 2}, {&xp, 2}};
    for (const TCase &c : cases) {
        std::vector<Integer> tops;
        // Row 0 as a list row and as the value, the value by -1 and by an index past the list.
        for (const auto &[index, offset] :
             {std::pair{0, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{99, 0}}) {
            // Each entry gets a fresh white surface, so ink from an earlier one cannot be taken
            // for its top. The entry's rectangle starts at row 2, which leaves room to notice text
            // drawn above it.
            TTestSurface surface(60, 24, 0xFFFFFF);
            TCanvas canvas;
            canvas.SetHandle(surface.Dc());
            canvas.Brush()->SetColor(clWhite);
            canvas.Font()->SetColor(clBlack);
            c.Look->DrawListEntry(Combo, &canvas, TRect{0, 2, 60, 22}, index, offset);
            tops.push_back(TopInkRow(surface));
        }
        // Also rules out the -1 of an empty picture, which would make the differences below
        // meaningless.
        ASSERT_GE(tops[0], 2) << c.Shift;
        EXPECT_EQ(tops[1] - tops[0], c.Shift);
        // -1 and an index past the list both write the combo's own text.
        EXPECT_EQ(tops[2], tops[3]) << c.Shift;
    }
    // The combo asks for its value with the offset.
    TEntryLook look;
    Bar->Control()->SetOwnPainter(&look);
    TqxBarComboControl *control = ComboControl();
    TTestSurface surface(Bar->Control()->Width(), Bar->Control()->Height());
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    control->DrawOnCanvas(&canvas, control->GetItemRect(), ptHorz);
    // Painting the control asks for one entry only: string 2, the chosen one, with offset 1, which
    // the flat look turns into the two pixels measured above.
    EXPECT_EQ(look.Entries, (std::vector<std::pair<Integer, Integer>>{{2, 1}}));
    Bar->Control()->SetOwnPainter(nullptr);
}

// --- painting in the plain look ---

TEST_F(EditComboTest, PlainEditAndComboPaintTheirBoxAndArrow)
{
    TCustomqxBarControl *window = Bar->Control();
    // The surface starts in a colour that is not the window's white, so the white pixels found
    // later must have been painted.
    TTestSurface surface(window->Width(), window->Height(), 0x204060);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    const COLORREF arrow = GetSysColor(COLOR_BTNTEXT);

    TqxBarEditControl *edit = EditControl();
    edit->DrawOnCanvas(&canvas, edit->GetItemRect(), ptHorz);
    TRect box;
    edit->GetEditRect(box);
    // Unselected, the frame rings are the bar's own background; the box inside is the window colour.
    EXPECT_EQ(GetPixel(surface.Dc(), box.Left + 2, box.Top + 2), white);
    EXPECT_EQ(GetPixel(surface.Dc(), box.Right - 3, box.Bottom - 3), white);
    // The outermost corner of the box belongs to the frame, two pixels outside the first white
    // pixel checked above, and must not have the window colour.
    EXPECT_NE(GetPixel(surface.Dc(), box.Left, box.Top), white);

    TqxBarComboControl *combo = ComboControl();
    combo->DrawOnCanvas(&canvas, combo->GetItemRect(), ptHorz);
    const TRect button = combo->GetPartRect(epDropDown);
    TRect text = combo->GetPartRect(epText);
    TRect comboBox;
    combo->GetEditRect(comboBox);
    // The button sits inside the 2-pixel borders; the text part ends one pixel before it.
    EXPECT_EQ(button.Right, comboBox.Right - 2);
    EXPECT_EQ(button.Top, comboBox.Top + 2);
    EXPECT_GT(button.Width(), 0);
    EXPECT_EQ(text.Right, button.Left - 1);
    // The arrow is centred in the button, so the middle pixel of the button is one of its own.
    const TPoint middle = Centre(button);
    EXPECT_EQ(GetPixel(surface.Dc(), middle.X, middle.Y), arrow);
}

TEST_F(EditComboTest, AnEditsColoursFollowItsStyleUnlessItIsDisabled)
{
    // The plain look: window text on the window colour, or the edit style's colours; disabled,
    // grey text on the colour of the bar's own background, whatever the style says.
    TqxBarPainter painter(nullptr);
    TqxBarEditControl *control = EditControl();
    ASSERT_NE(control, nullptr);
    // The colour comes from the brush the bar really paints its background with, so the disabled
    // case follows the bar's look and not a fixed system colour.
    const TColor barColour
        = TColor(bar_painter_tests::BrushColour(control->BarControl()->CurrentBackgroundBrush()));
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetColor(clYellow);
    style->SetTextColor(clMaroon);
    struct TCase
    {
        const char *Name;
        bool Styled;
        // The disabled case keeps the style assigned, which shows that being disabled outranks the
        // style.
        bool Enabled;
        TColor Text;
        TColor Back;
    } const cases[] = {
        {"plain",
         false,
         true,
         TColor(GetSysColor(COLOR_WINDOWTEXT)),
         TColor(GetSysColor(COLOR_WINDOW))},
        {"styled", true, true, clMaroon, clYellow},
        {"disabled", true, false, TColor(GetSysColor(COLOR_GRAYTEXT)), barColour},
    };
    for (const TCase &c : cases) {
        Edit->SetStyleEdit(c.Styled ? style.get() : nullptr);
        Edit->SetEnabled(c.Enabled);
        control = EditControl();
        ASSERT_NE(control, nullptr);
        // Both colours start as clNone, so one that the painter leaves unset cannot match by
        // accident.
        TColor text = clNone;
        TColor back = clNone;
        painter.GetEditColors(control, text, back);
        // Both sides are turned into plain RGB first, because a system colour and its actual value
        // are different numbers for the same colour.
        EXPECT_EQ(ColorToRGB(text), ColorToRGB(c.Text)) << c.Name;
        EXPECT_EQ(ColorToRGB(back), ColorToRGB(c.Back)) << c.Name;
    }
    // The style is freed with this test body, so the edit has to let go of it first.
    Edit->SetStyleEdit(nullptr);
}

TEST_F(EditComboTest, AKeyTipOfAnEditOrComboEndsTheNavigationInItsEdit)
{
    Edit->KeyTip = QStringLiteral("E");
    Combo->KeyTip = QStringLiteral("Z");
    TqxBarNavigationController *controller = BarNavigationController();
    ASSERT_NE(controller, nullptr);
    // Link 0 is the edit and link 1 the combo. The cast to the edit's control class works for
    // both, so the same checks serve the two of them.
    for (Integer index : {0, 1}) {
        SCOPED_TRACE(index);
        auto *control
            = dynamic_cast<TqxBarEditControl *>(Bar->ItemLinks()->Links(index)->Control());
        ASSERT_NE(control, nullptr);
        // If the control were already being edited, the focus after the key tip would prove
        // nothing.
        ASSERT_FALSE(control->Focused());
        controller->ShowKeyTips(GetBarObjectHelper(Bar->Control()), QString());
        ASSERT_TRUE(controller->AreKeyTipsShown());
        // The key typed is the tip of the item under test; it picks the item, takes the tips down
        // and ends the navigation in one go.
        controller->ProcessKey(index == 0 ? Word('E') : Word('Z'), 0, nullptr, nullptr);
        EXPECT_FALSE(controller->AreKeyTipsShown());
        EXPECT_FALSE(controller->InNavigationMode());
        EXPECT_TRUE(control->Focused());
        EXPECT_EQ(Bar->Control()->GetSelectedControl(), control);
        // While the edit edits, the arrows are its own, not the toolbar's.
        TqxBarAccessibilityHelper *window = GetBarObjectHelper(Bar->Control());
        EXPECT_FALSE(window->AllowsChildNavigation(VK_RIGHT));
        // Escape ends the editing, which gives the arrows back to the toolbar and lets the next
        // round start without a focused edit.
        control->InnerEdit()->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_FALSE(control->Focused());
        EXPECT_TRUE(window->AllowsChildNavigation(VK_RIGHT));
    }
}

} // namespace

TEST_F(EditComboTest, APressOnTheEditsFrameWhileEditingKeepsTheCaret)
{
    EnterAndType(QStringLiteral("typed"));
    TqxBarEditControl *control = EditControl();
    TEdit *inner = control->InnerEdit();
    // A caret after the second letter with nothing selected differs from what a fresh entry
    // leaves, a selection of the whole text, so a second entry would show.
    inner->SetSelStart(2);
    inner->SetSelLength(0);
    // The frame around the box is the control's, outside the inner window.
    const TRect box = control->GetPartRect(epText);
    // One pixel to the left of the text part. The check that follows makes sure the point hits no
    // part of the control, so the press really lands on the frame.
    const TPoint frame{box.Left - 1, (box.Top + box.Bottom) / 2};
    ASSERT_EQ(control->GetPartAtPos(frame), NoPartHit);
    Press(control, frame);
    EXPECT_TRUE(control->Focused());
    EXPECT_TRUE(inner->Visible());
    EXPECT_EQ(inner->SelStart(), 2);
    EXPECT_EQ(inner->SelLength(), 0) << "the press is no new entry that selects the whole text";
    EXPECT_EQ(inner->Text(), QStringLiteral("typed"));
}

TEST_F(EditComboTest, AnOpenListBelongsToItsCombo)
{
    TqxBarComboControl *control = ComboControl();
    ASSERT_NE(control, nullptr);
    // A full click on the button: its release belongs to the opening press, so the list is still
    // open afterwards.
    Press(control, Centre(control->GetPartRect(epDropDown)));
    ASSERT_TRUE(control->IsDroppedDown());
    HWND list = Combo->ListBox()->Handle();
    // So a press in it or the focus going to it is no press or focus outside the menus.
    EXPECT_TRUE(ItemControlOwnsWindow(control, list));
    EXPECT_TRUE(ItemControlOwnsWindow(control, control->InnerEdit()->Handle()));
    EXPECT_FALSE(ItemControlOwnsWindow(EditControl(), list));
    // The list counts as the combo's own only while it is dropped down; the same handle is refused
    // once it has closed.
    control->SetDroppedDown(false);
    EXPECT_FALSE(ItemControlOwnsWindow(control, list));
}

TEST_F(EditComboTest, AnEditCanShrinkToItsBoxAlone)
{
    Edit->SetShowCaption(true);
    TqxBarEditControl *control = EditControl();
    ASSERT_NE(control, nullptr);
    ASSERT_GT(control->GetCaptionAreaWidth(), 0);
    TqxBarItemControlViewInfo *info = control->ViewInfo();
    EXPECT_TRUE(info->GetAllowedViewLevels().Contains(ivlControlOnly));
    // The narrowest view drops the caption and keeps the extra area alone; the view with text is
    // wider by exactly the caption area. That area was checked to be above zero, so the two widths
    // differ.
    EXPECT_EQ(info->GetWidth(ivlControlOnly), control->GetExtraAreaWidth());
    EXPECT_EQ(info->GetWidth(ivlSmallIconWithText),
              control->GetCaptionAreaWidth() + control->GetExtraAreaWidth());
}

TEST_F(EditComboTest, LeavingAnEditWhileItsFormIsHiddenGivesTheFocusToTheWindowAfterTheForm)
{
    auto *field = new TEdit(Form.get());
    field->SetParent(Form.get());
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(500, 20, 200, 200);
    other->Show();
    // An undocked toolbar has a window of its own and stays visible when the form is hidden, so
    // its edit can still be entered.
    Bar->SetDockingStyle(dsNone);
    Form->Hide();
    ASSERT_TRUE(Bar->Control()->Visible());
    TqxBarEditControl *control = EditControl();
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    // The focus had come from a field of the form, hidden with it.
    Manager->RememberFocusedWindow(field);
    // GW_HWNDNEXT gives the window just below the form in the stacking order. It has to be the
    // second form, or the final check would wait for the focus on a window the test does not know.
    HWND next = GetWindow(Form->Handle(), GW_HWNDNEXT);
    ASSERT_EQ(next, other->Handle());
    Key(control->InnerEdit(), VK_RETURN);
    EXPECT_FALSE(control->Focused());
    EXPECT_EQ(GetFocus(), next) << "the focus went to nothing the user can see";
}

TEST_F(EditComboTest, AnEditWhoseWindowIsTakenBackTwiceStillTypesAndStores)
{
    auto *toolbar = dynamic_cast<TqxBarControl *>(Bar->Control());
    ASSERT_NE(toolbar, nullptr);
    // The move makes the controls anew in the window it swaps in.
    toolbar->SetMoving(true);
    toolbar->SetMoving(false);
    TqxBarEditControl *control = EditControl();
    ASSERT_NE(control, nullptr);
    // A window that takes its edits back twice leaves them hooked once.
    static_cast<TqxBarWinControl *>(control)->AttachInnerWindow();
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    TEdit *inner = control->InnerEdit();
    // Selects the stored text, so the typed letters replace it and do not join it.
    inner->SelectAll();
    // The characters pass through the inner window's procedure one at a time. Each has to arrive
    // once and in order, which gives "ab", and Enter then has to store it.
    for (const char key : {'a', 'b'}) {
        inner->Perform(WM_CHAR, WPARAM(key), 0);
    }
    EXPECT_EQ(inner->Text(), QStringLiteral("ab"));
    Key(inner, VK_RETURN);
    EXPECT_EQ(Edit->Text(), QStringLiteral("ab"));
}

TEST_F(EditComboTest, TheInnerWindowKeepsItsTextWhereTheLookPutsThePaintedValue)
{
    TqxBarEditControl *control = EditControl();
    Press(control, Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    TEdit *inner = control->InnerEdit();
    const TRect whole{0, 0, inner->Width(), inner->Height()};
    TRect expected = whole;
    // Narrows the rectangle in place, from the whole inner window to the part where the look
    // paints the text.
    control->Painter()->CalcEditTextRect(*control->DrawParams(), expected);
    // If the look kept no margin, an inner window with an untouched text rectangle would pass as
    // well.
    ASSERT_NE(expected, whole) << "the look keeps a margin";
    TRect actual{};
    // EM_GETRECT asks the edit window for the rectangle it lays its text out in, so the comparison
    // uses the window's real state and not the look's intention.
    inner->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&actual));
    EXPECT_EQ(actual, expected);
}

/// The plain look with a combo button drawn over the whole control.
class TWideButtonLook : public TqxBarStandardPainter
{
    FW_CLASS(TWideButtonLook, TqxBarStandardPainter)

public:
    TWideButtonLook()
        : TqxBarStandardPainter(nullptr)
    {}
    void DrawComboButton(const TqxBarItemControlDrawParams &AParams, const TRect &) const override
    {
        // The rectangle meant for the button is ignored and the whole control filled instead, so
        // whatever stays free of red was kept from the painter by the control.
        const TRect all = AParams.Control->GetItemRect();
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(AParams.TargetCanvas->Handle(), &all, red);
        DeleteObject(red);
    }
};

TEST_F(EditComboTest, WhatIsDrawnInsideAComboLeavesItsFrameAlone)
{
    TWideButtonLook look;
    Bar->Control()->SetOwnPainter(&look);
    TqxBarComboControl *control = ComboControl();
    const TPoint button = Centre(control->GetPartRect(epDropDown));
    TRect frame;
    control->GetEditRect(frame);
    // Turns the edit rectangle into the one the frame is drawn on, whose left and right sides are
    // looked at below.
    control->AdjustEditRect(frame);
    const Integer middle = (frame.Top + frame.Bottom) / 2;
    HWND window = Bar->Control()->Handle();
    // UpdateWindow paints the invalidated window before it returns, so the pixels read next were
    // drawn with the look set above.
    InvalidateRect(window, nullptr, 0);
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF red = RGB(255, 0, 0);
    // Red in the button proves that the look did the drawing; without it the two checks of the
    // frame would also pass if nothing had been painted.
    EXPECT_EQ(GetPixel(dc, button.X, button.Y), red) << "the button";
    EXPECT_NE(GetPixel(dc, frame.Left, middle), red) << "the frame's left side";
    // The right edge of a rectangle lies just outside it, so the frame's last column is one pixel
    // to the left.
    EXPECT_NE(GetPixel(dc, frame.Right - 1, middle), red) << "the frame's right side";
    ReleaseDC(window, dc);
    Bar->Control()->SetOwnPainter(nullptr);
}
