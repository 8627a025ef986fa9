// Status-bar panel styles: their registry, content widths, the keyboard states polled on the
// clock, the hint panel, per-style colours and images; the visual-style painter and its
// fallback; the grip sizing the form. What panels take from the bar and from each other: the
// theme for the native style, the bar's font and reading order, a panel copied from another;
// where a point of the bar lies in its parents.

#include "platform/fw/actions/hint_action.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/statusbar/indicator_panel_style.h"
#include "ui/bars/statusbar/keyboard_panel_style.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

/// A form that records the sizing command instead of running the sizing loop.
class TSizeRecordingForm : public TForm
{
public:
    using TForm::TForm;
    // Stays 0 until a sizing command arrives, then holds its full value, low bits included.
    WPARAM SizeCommand = 0;

protected:
    void WndProc(TMessage &Message) override
    {
        // The low four bits of the command tell which edge or corner is dragged, so they are
        // masked off for the comparison: SC_SIZE | 8 still matches SC_SIZE. Other messages go on
        // to TForm.
        if (Message.Msg == WM_SYSCOMMAND && (Message.WParam & 0xFFF0) == SC_SIZE) {
            SizeCommand = Message.WParam;
            return;
        }
        TForm::WndProc(Message);
    }
};

class StatusPanelStyleTest : public ::testing::Test
{
protected:
    StatusPanelStyleTest()
    {
        Form.reset(new TSizeRecordingForm(nullptr));
        Form->SetBorderStyle(bsSizeable);
        Form->SetBounds(0, 0, 600, 200);
        Bar = new TqxStatusBar(Form.get());
        Bar->SetParent(Form.get());
    }
    ~StatusPanelStyleTest() override
    {
        Byte keys[256] = {};
        // Tests here toggle Caps Lock and Insert; clearing the table keeps that from showing up in
        // the next test.
        SetKeyboardState(keys);
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The class name replaces the text style a new panel starts with. An unknown name leaves
    // PanelStyle() null, so callers cast the result only for names that are registered.
    TqxStatusBarPanel *AddStyled(const char *AClassName)
    {
        TqxStatusBarPanel *panel = Bar->AddPanel();
        panel->SetPanelStyleClassName(QString::fromLatin1(AClassName));
        return panel;
    }

    /// Offers the application's hint to the bar as the hint route does.
    bool OfferHint(const QString &AHint)
    {
        THintAction action(nullptr);
        action.SetHint(AHint);
        // The result tells whether the bar took the hint itself. It is false when no panel has
        // AutoHint set, and also when the bar has an OnHint handler, even though that handler
        // runs.
        return Bar->ExecuteAction(&action);
    }

    // As a member it exists before the constructor's body makes the bar, and it goes only after
    // the destructor's body has freed the form, so whatever is timed by it never outlives it.
    testing_support::TFakeClock Clock;
    TOwnedPtr<TSizeRecordingForm> Form;
    TqxStatusBar *Bar = nullptr;
};

TEST_F(StatusPanelStyleTest, TheRegistryMakesEachStyleByName)
{
    // The registry is compared index by index, so the order of registration counts as well as the
    // names, and a newly registered style needs a row here.
    const std::vector<std::pair<const char *, const char *>> expected{
        {"TqxStatusBarTextPanelStyle", "Text Panel"},
        {"TqxStatusBarContainerPanelStyle", "Container Panel"},
        {"TqxStatusBarKeyboardStatePanelStyle", "Keyboard State Panel"},
        {"TqxStatusBarStateIndicatorPanelStyle", "State Indicator Panel"},
    };
    // This has to stop the test on failure, because the loop indexes the registry up to the size
    // of the expected list.
    ASSERT_EQ(GetPanelStyleRegistry().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(GetPanelStyleRegistry()[i].ClassName, QString::fromLatin1(expected[i].first));
        EXPECT_EQ(GetPanelStyleRegistry()[i].Description, QString::fromLatin1(expected[i].second));
        TqxStatusBarPanel *panel = AddStyled(expected[i].first);
        ASSERT_NE(panel->PanelStyle(), nullptr);
        EXPECT_EQ(panel->GetPanelStyleClassName(), QString::fromLatin1(expected[i].first));
    }
    // A panel that is given no class name has the text style.
    EXPECT_EQ(Bar->AddPanel()->GetPanelStyleClassName(),
              QStringLiteral("TqxStatusBarTextPanelStyle"));
    // An unknown name leaves the panel without style: an empty background, no bevel allowance.
    TqxStatusBarPanel *bare = AddStyled("TNoSuchStyle");
    EXPECT_EQ(bare->PanelStyle(), nullptr);
    EXPECT_EQ(bare->GetPanelStyleClassName(), QString());
    EXPECT_EQ(bare->GetLayoutWidth(), 50);
}

TEST_F(StatusPanelStyleTest, ContentSizedStylesGiveTheirWidthAndStayFixed)
{
    TqxStatusBarPanel *lamps = AddStyled("TqxStatusBarStateIndicatorPanelStyle");
    auto *indicators = static_cast<TqxStatusBarStateIndicatorPanelStyle *>(lamps->PanelStyle());
    // Without lamps the sum used below would give just 4; the width is 20 instead, which is also a
    // new panel's minimum width.
    EXPECT_EQ(lamps->Width(), 20) << "no lamps yet";
    indicators->Indicators()->Add()->SetIndicatorType(sitGreen);
    indicators->Indicators()->Add()->SetIndicatorType(sitRed);
    indicators->Indicators()->Add()->SetIndicatorType(sitBlue);
    indicators->Indicators()->Add()->SetVisible(false);
    // Neither of these two calls may have an effect: the style sizes the panel from its content
    // and keeps it fixed.
    lamps->SetFixed(false);
    lamps->SetWidth(300);
    // One spacing of 4 comes first, then 17 for each lamp and 4 after it: 4 + 3 * 21 = 67. The
    // fourth lamp is hidden and adds nothing.
    EXPECT_EQ(lamps->Width(), 4 + 3 * (17 + 4));
    EXPECT_TRUE(lamps->GetFixed());
    EXPECT_EQ(lamps->GetLayoutWidth(), 67 + 2);

    TqxStatusBarPanel *keys = AddStyled("TqxStatusBarKeyboardStatePanelStyle");
    auto *keyboard = static_cast<TqxStatusBarKeyboardStatePanelStyle *>(keys->PanelStyle());
    keys->SetFixed(false);
    // Each call sets both the keys and the rectangle flag before it reads the width, so the result
    // does not depend on earlier calls, nor on the order in which the operands of the subtractions
    // below are evaluated.
    const auto widthOf = [&](TqxStatusBarKeyboardStates AStates, bool AFullRect) {
        keyboard->SetKeyboardStates(AStates);
        keyboard->SetFullRect(AFullRect);
        return keys->Width();
    };
    const TqxStatusBarKeyboardStates all{qxksCapsLock, qxksNumLock, qxksScrollLock, qxksInsert};
    // Each key's box has a 2-pixel bevel unless the panel is one full rectangle, and one
    // separator stands between two boxes.
    EXPECT_EQ(widthOf(all, false) - widthOf(all, true), 4 * 2);
    // In one full rectangle the boxes have no bevels of their own, so two keys together exceed the
    // two measured alone by exactly the separator.
    EXPECT_EQ(widthOf({qxksCapsLock, qxksNumLock}, true) - widthOf({qxksCapsLock}, true)
                  - widthOf({qxksNumLock}, true),
              Bar->Painter()->GetSeparatorWidth(Bar));
    // Called for its effect: it puts back four separate boxes, the state the next checks are
    // about.
    widthOf(all, false);
    EXPECT_TRUE(keys->GetFixed());
    Bar->SetSizeGrip(false);
    EXPECT_EQ(keys->GetLayoutWidth(), keys->Width()) << "the keys draw their own borders";
    // With no keys to measure, the panel returns to a new panel's width of 50 and does not shrink
    // to nothing.
    keyboard->SetKeyboardStates({});
    EXPECT_EQ(keys->Width(), 50);
}

TEST_F(StatusPanelStyleTest, ToggledKeysRepaintWithinOnePollAndQuickDoubleTogglesDoNot)
{
    TqxStatusBarPanel *keys = AddStyled("TqxStatusBarKeyboardStatePanelStyle");
    auto *keyboard = static_cast<TqxStatusBarKeyboardStatePanelStyle *>(keys->PanelStyle());
    // One watched key for each of Caps Lock, Num Lock, Scroll Lock and Insert.
    EXPECT_EQ(keyboard->Notifier()->WatchedCount(), 4);
    EXPECT_EQ(keyboard->InsertKeyAppearance()->ActiveCaption(), QStringLiteral("OVR"));
    EXPECT_EQ(keyboard->InsertKeyAppearance()->InactiveCaption(), QStringLiteral("INS"));

    Byte state[256] = {};
    state[VK_CAPITAL] = 1;
    SetKeyboardState(state);
    // Advancing the fake clock lets the notifier's own timer poll. Poll() reports a change since
    // the previous poll, so the call made by hand then finds nothing new.
    Clock.Advance(100);
    EXPECT_FALSE(keyboard->Notifier()->Poll()) << "the timer has seen Caps Lock already";

    // Off and on again between two polls: no change to show.
    state[VK_CAPITAL] = 0;
    // The notifier compares with what the last poll saw, not with every state in between: Caps
    // Lock going from 1 to 0 and back to 1 reads as unchanged.
    SetKeyboardState(state);
    state[VK_CAPITAL] = 1;
    SetKeyboardState(state);
    EXPECT_FALSE(keyboard->Notifier()->Poll());
    // Caps Lock is still 1 in the table, so Insert is the only difference the next poll can find.
    state[VK_INSERT] = 1;
    SetKeyboardState(state);
    EXPECT_TRUE(keyboard->Notifier()->Poll());
}

TEST_F(StatusPanelStyleTest, OneTextPanelTakesTheHintsUnlessOnHintIsSet)
{
    TqxStatusBarPanel *first = Bar->AddPanel();
    TqxStatusBarPanel *second = Bar->AddPanel();
    auto *firstStyle = static_cast<TqxStatusBarTextPanelStyle *>(first->PanelStyle());
    auto *secondStyle = static_cast<TqxStatusBarTextPanelStyle *>(second->PanelStyle());
    EXPECT_FALSE(OfferHint(QStringLiteral("nobody shows it")));
    firstStyle->SetAutoHint(true);
    // Turning this on for the second panel turns it off for the first, so the bar's hints have one
    // place to go.
    secondStyle->SetAutoHint(true);
    EXPECT_FALSE(firstStyle->AutoHint());
    EXPECT_TRUE(OfferHint(QStringLiteral("Opens a file")));
    EXPECT_EQ(second->Text(), QStringLiteral("Opens a file"));
    EXPECT_EQ(first->Text(), QString());
    Integer fired = 0;
    // With a handler set, the bar calls it and reports the hint as not taken; the panel keeps the
    // text of the earlier hint.
    Bar->OnHint = [&](TObject *) { ++fired; };
    EXPECT_FALSE(OfferHint(QStringLiteral("Saves")));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(second->Text(), QStringLiteral("Opens a file"));
}

TEST_F(StatusPanelStyleTest, TheApplicationsHintUnderThePointerShowsInTheHintPanel)
{
    Form->Show();
    auto *button = new TButton(Form.get());
    button->SetParent(Form.get());
    button->SetBounds(10, 10, 75, 25);
    // The part before the bar character is the short hint, the part after it the long one, and it
    // is the long one that the panel must show.
    button->SetHint(QStringLiteral("Save|Saves the document"));
    TqxStatusBarPanel *status = Bar->AddPanel();
    TqxStatusBarPanel *hints = Bar->AddPanel();
    static_cast<TqxStatusBarTextPanelStyle *>(hints->PanelStyle())->SetAutoHint(true);
    status->SetText(QStringLiteral("Ready"));
    // The pointer comes to rest on the button, then on the bare form.
    const auto pointAt = [](TWinControl *AControl, TPoint APoint) {
        // The cursor is placed in screen coordinates while the message carries client ones, so
        // both must name the same point. The idle step then has to run before the hint's effect
        // can be checked.
        SetCursorPos(AControl->ClientOrigin().X + APoint.X, AControl->ClientOrigin().Y + APoint.Y);
        SimulateMouse(AControl->Handle(), WM_MOUSEMOVE, APoint);
        AppForms().Idle();
    };
    pointAt(button, TPoint{5, 5});
    EXPECT_EQ(hints->Text(), QStringLiteral("Saves the document"));
    EXPECT_EQ(status->Text(), QStringLiteral("Ready"));
    pointAt(Form.get(), TPoint{300, 60});
    // The bare form has no hint, so leaving the button empties the panel and does not keep the
    // last text.
    EXPECT_EQ(hints->Text(), QString());

    // A bar with its own OnHint is told instead.
    Integer barTold = 0;
    Bar->OnHint = [&](TObject *) { ++barTold; };
    pointAt(button, TPoint{5, 5});
    EXPECT_EQ(barTold, 1);
    EXPECT_EQ(hints->Text(), QString());
    // The handler goes before the pointer moves off, so the panel takes hints again. Leaving the
    // button also makes the next visit a fresh change of hint.
    Bar->OnHint = nullptr;
    pointAt(Form.get(), TPoint{300, 60});

    // The application's own handler takes the hint before any control.
    Integer appTold = 0;
    AppForms().OnHint = [&](TObject *) { ++appTold; };
    pointAt(button, TPoint{5, 5});
    EXPECT_EQ(appTold, 1);
    EXPECT_EQ(hints->Text(), QString());
    // AppForms() is shared with other tests and the handler refers to a local counter, so it has
    // to be removed before this test returns.
    AppForms().OnHint = nullptr;
    AppForms().CancelHint();
}

TEST_F(StatusPanelStyleTest, StylesPaintTheirOwnColourLampsAndKeyBoxes)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(120, 20, pf24bit));
    TqcCanvas canvas(bitmap->Canvas());
    Bar->SetColor(clWhite);
    const TqxStatusBarStandardPainter standard;

    TqxStatusBarPanel *text = Bar->AddPanel();
    text->PanelStyle()->SetColor(clYellow);
    // The text panel takes columns 0 to 39 of the bitmap and the lamps the rest, so the two
    // drawings do not overlap.
    standard.DrawPanel(Bar, text, TRect{0, 0, 40, 20}, &canvas);
    EXPECT_EQ(bitmap->Canvas()->Pixels(3, 3), clYellow) << "the style's own colour";

    TqxStatusBarPanel *lamps = AddStyled("TqxStatusBarStateIndicatorPanelStyle");
    auto *indicators = static_cast<TqxStatusBarStateIndicatorPanelStyle *>(lamps->PanelStyle());
    indicators->Indicators()->Add()->SetIndicatorType(sitRed);
    // A hidden lamp between the two visible ones: blue must follow red after a single spacing,
    // with no gap kept for this one.
    indicators->Indicators()->Add()->SetVisible(false);
    indicators->Indicators()->Add()->SetIndicatorType(sitBlue);
    standard.DrawPanel(Bar, lamps, TRect{40, 0, 120, 20}, &canvas);
    // Inside the 1-pixel bevel: spacing 4, a red lamp, spacing, then the blue one.
    EXPECT_EQ(bitmap->Canvas()->Pixels(41 + 4, 10), ColorToRGB(clRed));
    // The red lamp covers 17 columns, 45 to 61. The bar's white shows in the four columns from 62
    // to 65, and blue starts at 41 + 4 + 21 = 66.
    EXPECT_EQ(bitmap->Canvas()->Pixels(41 + 4 + 16, 10), ColorToRGB(clRed));
    EXPECT_EQ(bitmap->Canvas()->Pixels(41 + 4 + 17, 10), clWhite);
    EXPECT_EQ(bitmap->Canvas()->Pixels(41 + 4 + 21, 10), ColorToRGB(clBlue));

    // Keys draw each box's bevel themselves: the panel has none.
    TqxStatusBarPanel *keys = AddStyled("TqxStatusBarKeyboardStatePanelStyle");
    EXPECT_EQ(TqxStatusBarPainter::GetPanelBevel(keys), qxpbNone);
    // As one full rectangle the boxes lose their own bevels, so the panel gets the usual lowered
    // one instead.
    static_cast<TqxStatusBarKeyboardStatePanelStyle *>(keys->PanelStyle())->SetFullRect(true);
    EXPECT_EQ(TqxStatusBarPainter::GetPanelBevel(keys), qxpbLowered);
}

TEST_F(StatusPanelStyleTest, TheVisualStylePainterOnlyWhileTheThemeDrawsStatusBars)
{
    // The style is asked for while no theme draws status bars, so the bar must fall back to the
    // standard painter.
    Bar->SetPaintStyle(stpsXP);
    EXPECT_FALSE(Bar->ThemesAvailable());
    EXPECT_NE(dynamic_cast<const TqxStatusBarStandardPainter *>(Bar->Painter()), nullptr);

    // Declared before the scope that installs it, so the fake is still alive when the scope ends.
    TFakeStyles fake;
    fake.Classes.insert(QStringLiteral("STATUS"));
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, fake};
    // The bar chooses its painter again on this call, now that the fake knows the STATUS class.
    Bar->ThemeChanged();
    ASSERT_TRUE(Bar->ThemesAvailable());
    const auto *xp = dynamic_cast<const TqxStatusBarXPPainter *>(Bar->Painter());
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(xp->GetBorderMargins(Bar), (TRect{0, 2, 0, 0}));
    TOwnedPtr<TBitmap> bitmap(new TBitmap(40, 20, pf24bit));
    TqcCanvas canvas(bitmap->Canvas());
    TRect r{0, 0, 40, 20};
    // The rectangle is changed by the call: the top margin of 2 is taken off, so r.Top goes from 0
    // to 2 and the grip below is drawn in what remains.
    xp->DrawBorder(Bar, &canvas, r);
    xp->DrawSeparator(Bar, &canvas, TRect{10, 2, 12, 20});
    xp->DrawSizeGrip(Bar, &canvas, false, r);
    EXPECT_EQ(r.Top, 2);
    // One entry for each of the three calls above, in the order they were made: border, separator,
    // grip.
    EXPECT_EQ(fake.Drawn, (std::vector<std::pair<Integer, Integer>>{{0, 0}, {1, 0}, {3, 0}}));

    fake.Classes.erase(QStringLiteral("STATUS"));
    // Taking the class out of the fake is not enough while a handle opened for it is still held;
    // closing the handles makes the bar's next check ask again.
    CloseAllThemeHandles();
    Bar->ThemeChanged();
    EXPECT_NE(dynamic_cast<const TqxStatusBarStandardPainter *>(Bar->Painter()), nullptr);
}

TEST_F(StatusPanelStyleTest, TheGripAnswersTheHitTestAndSizesTheForm)
{
    Form->Show();
    // Without an alignment the bar keeps the bounds set below, which put it along the bottom edge
    // of the client area at a known height of 22.
    Bar->SetAlign(alNone);
    const Integer w = Form->ClientWidth();
    const Integer h = Form->ClientHeight();
    Bar->SetBounds(0, h - 22, w, 22);
    ASSERT_TRUE(Bar->IsSizeGripVisible());
    // The hit-test message carries screen coordinates, so a point of the bar is converted before
    // it is packed.
    const auto hitAt = [this](Integer x, Integer y) {
        const TPoint screen = Bar->ClientToScreen(TPoint{x, y});
        return SendMessage(Bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(screen.X, screen.Y));
    };
    // A grip of 16 pixels and its margin of 2 reach 18 pixels in from the corner: from column w -
    // 18 and, in a bar 22 high, from row 4. Column w - 19 is already plain client area.
    EXPECT_EQ(hitAt(w - 1, 21), HTBOTTOMRIGHT);
    EXPECT_EQ(hitAt(w - 18, 4), HTBOTTOMRIGHT) << "the 2-pixel margin counts";
    EXPECT_EQ(hitAt(w - 19, 21), HTCLIENT);
    EXPECT_EQ(hitAt(5, 5), HTCLIENT);

    // The press goes to the bar, but it is the form that gets the sizing command, with the
    // bottom-right corner in its low bits.
    SendMessage(Bar->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, 0);
    EXPECT_EQ(Form->SizeCommand, SC_SIZE | 8);

    Bar->SetSizeGrip(false);
    EXPECT_EQ(hitAt(w - 1, 21), HTCLIENT);
}

TEST_F(StatusPanelStyleTest, TheNativeStyleTakesTheThemeWhileItDrawsStatusBars)
{
    // With this paint style the bar follows its look and feel; the kind and the native flag set
    // next then decide between them.
    Bar->SetPaintStyle(stpsUseLookAndFeel);
    Bar->LookAndFeel()->SetKind(lfOffice11);
    Bar->LookAndFeel()->SetNativeStyle(true);
    // Without a theme for status bars the kind decides.
    EXPECT_EQ(Bar->GetEffectivePaintStyle(), stpsOffice11);

    TFakeStyles fake;
    fake.Classes.insert(QStringLiteral("STATUS"));
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, fake};
    Bar->ThemeChanged();
    EXPECT_EQ(Bar->GetEffectivePaintStyle(), stpsXP);
    EXPECT_NE(dynamic_cast<const TqxStatusBarXPPainter *>(Bar->Painter()), nullptr);
    // The theme still draws status bars here, so this shows that the flag alone switches the
    // painter, without another ThemeChanged().
    Bar->LookAndFeel()->SetNativeStyle(false);
    EXPECT_NE(dynamic_cast<const TqxStatusBarOffice11Painter *>(Bar->Painter()), nullptr);

    // Handles opened through the fake are closed while it is still installed, so none of them is
    // left for a later test.
    fake.Classes.erase(QStringLiteral("STATUS"));
    CloseAllThemeHandles();
    Bar->ThemeChanged();
}

TEST_F(StatusPanelStyleTest, StylesFollowTheBarsFontUntilTheyHaveTheirOwn)
{
    TqxStatusBarPanel *following = Bar->AddPanel();
    TqxStatusBarPanel *own = AddStyled("TqxStatusBarKeyboardStatePanelStyle");
    // Changing the style's own font is what ends following; ParentFont() turns false without being
    // set.
    own->PanelStyle()->Font()->SetSize(14);
    ASSERT_FALSE(own->PanelStyle()->ParentFont());
    // Taken before the bar's font changes, to show that a panel with its own font keeps its
    // measured width and later grows once it follows again.
    const Integer keysWidth = own->Width();

    Bar->Font()->SetName(QStringLiteral("Courier New"));
    Bar->Font()->SetSize(20);
    EXPECT_EQ(following->PanelStyle()->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(following->PanelStyle()->Font()->Size(), 20);
    EXPECT_TRUE(following->PanelStyle()->ParentFont());
    EXPECT_EQ(own->PanelStyle()->Font()->Size(), 14);
    EXPECT_EQ(own->Width(), keysWidth);

    // Following again takes the bar's font at once, and the content-sized panel grows with it.
    own->PanelStyle()->SetParentFont(true);
    EXPECT_EQ(own->PanelStyle()->Font()->Size(), 20);
    EXPECT_GT(own->Width(), keysWidth);
}

TEST_F(StatusPanelStyleTest, PanelsTakeTheBarsReadingOrderUntilTheySetTheirOwn)
{
    TqxStatusBarPanel *following = Bar->AddPanel();
    TqxStatusBarPanel *own = Bar->AddPanel();
    // Giving the panel a mode of its own also clears ParentBiDiMode, so the bar's later change
    // passes it by.
    own->SetBiDiMode(bdLeftToRight);
    EXPECT_FALSE(own->ParentBiDiMode());

    Bar->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(following->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(own->BiDiMode(), bdLeftToRight);
    // A panel made later starts with the bar's.
    EXPECT_EQ(Bar->AddPanel()->BiDiMode(), bdRightToLeft);
    // Following again takes over the bar's present mode at once; the bar need not change a second
    // time.
    own->SetParentBiDiMode(true);
    EXPECT_EQ(own->BiDiMode(), bdRightToLeft);
}

TEST_F(StatusPanelStyleTest, APanelCopiesAnotherWithItsStyleAndOnlyTheWidthsSetThere)
{
    TqxStatusBarPanel *source = AddStyled("TqxStatusBarStateIndicatorPanelStyle");
    auto *lamps = static_cast<TqxStatusBarStateIndicatorPanelStyle *>(source->PanelStyle());
    lamps->SetSpacing(6);
    lamps->Indicators()->Add()->SetIndicatorType(sitRed);
    lamps->SetColor(clYellow);
    source->SetText(QStringLiteral("Lamps"));
    source->SetBevel(qxpbRaised);
    source->SetFixed(false);
    source->SetBiDiMode(bdRightToLeft);
    Integer clicks = 0;
    source->OnClick = [&clicks](TObject *) { ++clicks; };

    TqxStatusBarPanel *copy = Bar->AddPanel();
    // These widths are set so that Assign has something to replace.
    copy->SetWidth(120);
    copy->SetMinWidth(30);
    copy->Assign(source);
    EXPECT_EQ(copy->GetPanelStyleClassName(),
              QStringLiteral("TqxStatusBarStateIndicatorPanelStyle"));
    // Fetched after Assign, which swaps the text style the panel started with for one of the
    // source's class.
    auto *copied = static_cast<TqxStatusBarStateIndicatorPanelStyle *>(copy->PanelStyle());
    EXPECT_EQ(copied->Spacing(), 6);
    EXPECT_EQ(copied->Indicators()->GetItem(0)->IndicatorType(), sitRed);
    EXPECT_EQ(copied->Color(), clYellow);
    EXPECT_EQ(copy->Text(), QStringLiteral("Lamps"));
    EXPECT_EQ(copy->Bevel(), qxpbRaised);
    EXPECT_EQ(copy->BiDiMode(), bdRightToLeft);
    EXPECT_FALSE(copy->ParentBiDiMode());
    ASSERT_TRUE(copy->OnClick.Assigned());
    // The click handler is copied too: calling the copy's raises the counter that the source's
    // handler refers to.
    copy->OnClick(Bar);
    EXPECT_EQ(clicks, 1);

    // The source never set its widths: the copy's go back to a new panel's.
    TqxStatusBarPanel *text = Bar->AddPanel();
    text->SetWidth(120);
    TqxStatusBarPanel *plain = Bar->AddPanel();
    text->Assign(plain);
    EXPECT_EQ(text->Width(), 50);
    EXPECT_EQ(text->MinWidth(), 20);
    EXPECT_FALSE(text->WidthAssigned());
    // Only the minimum is set. The source's width cannot stay at 50 below a minimum of 80, so the
    // copy ends up with 80 for both.
    plain->SetMinWidth(80);
    text->Assign(plain);
    EXPECT_EQ(text->Width(), 80);
    EXPECT_EQ(text->MinWidth(), 80);

    // A width of 50 is possible only if the minimum of 80 copied just before is reset as well.
    text->RestoreDefaults();
    EXPECT_EQ(text->Width(), 50);
    EXPECT_TRUE(text->GetFixed());
    EXPECT_EQ(text->Bevel(), qxpbLowered);
}

TEST_F(StatusPanelStyleTest, APointOfTheBarInItsParents)
{
    Bar->SetName(QStringLiteral("Status"));
    auto *panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(10, 20, 300, 100);
    Bar->SetAlign(alNone);
    Bar->SetParent(panel);
    Bar->SetBounds(5, 7, 200, 22);
    // Each parent adds its child's offset: (1, 2) + (5, 7) = (6, 9) in the panel, and adding the
    // panel's (10, 20) gives (16, 29) in the form.
    EXPECT_EQ(Bar->ClientToParentPoint(TPoint{1, 2}), (TPoint{6, 9}));
    EXPECT_EQ(Bar->ClientToParentPoint(TPoint{1, 2}, Form.get()), (TPoint{16, 29}));

    // This panel lies in the same form but beside the bar's parent, so it is not on the way up
    // from the bar and must be refused.
    auto *stranger = new TPanel(Form.get());
    stranger->SetParent(Form.get());
    try {
        Bar->ClientToParentPoint(TPoint{}, stranger);
        FAIL() << "no error";
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parent given is not a parent of 'Status'"));
    }
    // With no parent at all the error is a different one, even when no particular parent is asked
    // for. Both messages quote the name given to the bar at the start.
    Bar->SetParent(nullptr);
    try {
        Bar->ClientToParentPoint(TPoint{});
        FAIL() << "no error";
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Control 'Status' has no parent window"));
    }
}

} // namespace

TEST_F(StatusPanelStyleTest, TheClassicGripIsDrawnOverTheBarsColour)
{
    Bar->SetColor(clRed);
    const TqxStatusBarStandardPainter painter;
    // The surface starts in a third colour, neither the bar's red nor the grip's shadow, so pixels
    // the painter leaves alone can be told from those it fills.
    TTestSurface surface(40, 20, ColorToRGB(clHighlight));
    TCanvas target;
    target.SetHandle(surface.Dc());
    TqcCanvas canvas(&target);
    // The grip's square covers columns 40 - 1 - 16 = 23 to 38 and rows 20 - 1 - 16 = 3 to 18. The
    // point (24, 4) is therefore inside it and (1, 1) well outside.
    painter.DrawSizeGrip(Bar, &canvas, false, TRect{0, 0, 40, 20});
    // The 16-pixel grip sits one pixel inside the corner; away from its lines the bar's colour
    // shows, on them the grip's shadow.
    EXPECT_EQ(surface.Color(24, 4), COLORREF(ColorToRGB(clRed)));
    EXPECT_EQ(surface.Color(1, 1), COLORREF(ColorToRGB(clHighlight)));
    Integer shadow = 0;
    // Row 17 runs through the grip near its bottom, where its lines cross. Only their presence is
    // checked, not their exact columns.
    for (Integer x = 23; x < 39; ++x) {
        shadow += surface.Color(x, 17) == COLORREF(ColorToRGB(clBtnShadow)) ? 1 : 0;
    }
    EXPECT_GT(shadow, 0);
    target.SetHandle(nullptr);
}
