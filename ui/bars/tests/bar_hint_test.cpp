// The shared bar hint: the show delay, the auto-hide, the short re-show window, disabled items
// and shortcuts, the manager that asks for none, and how the hint window measures and switches
// modes.

#include "platform/fw/application.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/fake_clock.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/hints/bar_hint_window.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

/// An object under the mouse with a hint, a shortcut text and an enabled state.
class TFakeHintSource
    : public TObject
    , public IqxBarItemHintProvider
{
public:
    QString Hint = QStringLiteral("Open a file");
    // The space and brackets belong to the text itself. Hint and shortcut are expected simply
    // joined, as in "Open a file (Ctrl+O)", with nothing put between them.
    QString ShortCut = QStringLiteral(" (Ctrl+O)");
    bool Enabled = true;
    // Chooses what CreateHintViewInfo gives: a TFakeScreenTipView when set, null otherwise. With
    // null the plain text view is expected to be used.
    bool ScreenTip = false;

    // Never vetoes and always reports a hint, so whether one shows depends on the timing, the
    // manager's options, Enabled and an empty Hint alone.
    bool GetHintInfo(bool &AVetoed, QString &AHint, QString &AShortCut) override
    {
        AVetoed = false;
        AHint = Hint;
        AShortCut = ShortCut;
        return true;
    }
    bool GetEnabled() const override { return Enabled; }
    // Defined below the class because it creates a TFakeScreenTipView, which is declared later.
    TqxBarCustomHintViewInfo *CreateHintViewInfo(TqxBarManager *AManager,
                                                 const QString &AHint,
                                                 const QString &AShort) override;
    TPoint CalcHintPosition(TPoint ACursor, TSize) override { return ACursor; }
};

/// A screen tip as the painters would bring one: a fixed box.
class TFakeScreenTipView : public TqxBarCustomHintViewInfo
{
public:
    using TqxBarCustomHintViewInfo::TqxBarCustomHintViewInfo;
    // The box does not depend on the canvas or a font, so screen tip tests need no text measuring.
    void Calculate(TCanvas *) override { FBounds = TRect{0, 0, 200, 80}; }
    bool IsScreenTip() const override { return true; }
    void Paint(TCanvas *) override {}
};

TqxBarCustomHintViewInfo *
TFakeHintSource::CreateHintViewInfo(TqxBarManager *AManager, const QString &, const QString &)
{
    // The source keeps no pointer to the view it creates; freeing it is up to the receiver.
    return ScreenTip ? new TFakeScreenTipView(AManager) : nullptr;
}

class BarHintTest : public TBarFixture
{
protected:
    BarHintTest()
    {
        // The form's bounds start at (20, 20) and are 400 by 300, so this point lies over it. The
        // views built by hand below use the same point.
        SetCursorPos(100, 100);
        Form->Show();
    }

    // May be null once a manager has gone, so the test that destroys one checks for that before
    // using the window.
    TqxBarHintWindow *Window() const { return BarHintWindow(); }
    // Gives an empty text when the window has no view or shows a screen tip, because the cast then
    // yields null. The window itself must exist.
    QString ShownText() const
    {
        auto *view = dynamic_cast<TqxBarHintViewInfo *>(Window()->ViewInfo());
        return view != nullptr ? view->Text() : QString();
    }

    // As members of the derived class, the clock and the source are destroyed before the base
    // destructor frees the form with its manager.
    testing_support::TFakeClock Clock;
    TFakeHintSource Source;
};

TEST_F(BarHintTest, AHintWaitsForTheDelayAndHidesItselfAfterTenSeconds)
{
    // With a provider the text argument stays empty and the hint comes from GetHintInfo. Without
    // one, as with "Save" below, the argument is the hint.
    Manager->ShowItemHint(true, QString(), &Source);
    // The two steps pin the delay to the millisecond: nothing at 999, shown at 1000.
    Clock.Advance(999);
    EXPECT_FALSE(Manager->IsHintShowing());
    Clock.Advance(1);
    ASSERT_TRUE(Manager->IsHintShowing());
    EXPECT_EQ(ShownText(), QStringLiteral("Open a file")) << "no shortcut unless asked for";
    // The ten seconds count from the moment the hint appears, not from the request: it is still
    // there after 9999 ms and gone one later, 11000 ms after ShowItemHint.
    Clock.Advance(9999);
    EXPECT_TRUE(Manager->IsHintShowing());
    Clock.Advance(1);
    EXPECT_FALSE(Manager->IsHintShowing());
}

TEST_F(BarHintTest, TheNextHintFollowsAtOnceWhileOneShowsOrJustHid)
{
    Manager->ShowItemHint(true, QString(), &Source);
    Clock.Advance(1000);
    ASSERT_TRUE(Manager->IsHintShowing());
    // Straight onto the next button.
    Manager->ShowItemHint(true, QStringLiteral("Save"), nullptr);
    EXPECT_TRUE(Manager->IsHintShowing());
    EXPECT_EQ(ShownText(), QStringLiteral("Save"));
    // Across a spot without hint and on within 400 ms.
    Manager->ShowItemHint(true, QString(), nullptr);
    EXPECT_FALSE(Manager->IsHintShowing());
    // The last millisecond inside the re-show window. The next hint must appear without the clock
    // moving again.
    Clock.Advance(399);
    Manager->ShowItemHint(true, QStringLiteral("Print"), nullptr);
    EXPECT_TRUE(Manager->IsHintShowing());
    // After a longer pause the full delay applies again.
    Manager->ShowItemHint(true, QString(), nullptr);
    // Exactly 400 ms is already too late, so "Close" has to wait its full 1000 ms.
    Clock.Advance(400);
    Manager->ShowItemHint(true, QStringLiteral("Close"), nullptr);
    EXPECT_FALSE(Manager->IsHintShowing());
    Clock.Advance(1000);
    EXPECT_TRUE(Manager->IsHintShowing());
    // A plain hide request does not open the re-show window.
    Manager->HideHint();
    EXPECT_FALSE(Manager->IsHintShowing());
    // The clock has not moved since HideHint, so an open re-show window would make this hint
    // appear at once.
    Manager->ShowItemHint(true, QStringLiteral("Again"), nullptr);
    EXPECT_FALSE(Manager->IsHintShowing());
}

TEST_F(BarHintTest, AManagerThatGoesTakesItsWaitingOrShownHintWithIt)
{
    // A second window with bars of its own, closed within the hint delay or while its hint shows.
    for (const Cardinal waited : {Cardinal(500), Cardinal(1000)}) {
        SCOPED_TRACE(waited);
        TOwnedPtr<TForm> other(new TForm(nullptr));
        other->SetBounds(300, 200, 200, 150);
        other->Show();
        auto *manager = new TqxBarManager(other.get());
        manager->ShowItemHint(true, QStringLiteral("Close"), nullptr);
        Clock.Advance(waited);
        EXPECT_EQ(manager->IsHintShowing(), waited >= 1000);
        // The second manager belongs to this form and goes with it.
        other.reset();
        // Either outcome is fine here: no hint window at all, or one that is hidden.
        EXPECT_FALSE(Window() != nullptr && Window()->Visible());
        // The delay running out later finds nothing to show.
        Clock.Advance(2000);
        EXPECT_FALSE(Window() != nullptr && Window()->Visible());
        EXPECT_FALSE(Manager->IsHintShowing());
    }
    // The window that stays still shows its hints.
    Manager->ShowItemHint(true, QString(), &Source);
    Clock.Advance(1000);
    EXPECT_TRUE(Manager->IsHintShowing());
}

TEST_F(BarHintTest, DisabledItemsAndShortcutsFollowTheManagerOptions)
{
    // One combination of options and its result. Text is compared only when Shown is set.
    struct Case
    {
        bool Enabled;
        bool ForDisabled;
        bool WithShortCut;
        bool ProgramShortCuts;
        bool Shown;
        const char *Text;
    };
    // The manager's option and the program's are alternatives: in the third row the shortcut shows
    // although WithShortCut is off. The last two rows differ for a disabled item by ForDisabled,
    // which alone decides whether its hint shows.
    const Case cases[] = {
        {true, true, true, false, true, "Open a file (Ctrl+O)"},
        {true, true, false, false, true, "Open a file"},
        {true, true, false, true, true, "Open a file (Ctrl+O)"},
        {false, true, false, false, true, "Open a file"},
        {false, false, true, false, false, ""},
    };
    ASSERT_NE(Application, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        Source.Enabled = c.Enabled;
        Manager->SetShowHintForDisabledItems(c.ForDisabled);
        Manager->SetShowShortCutInHint(c.WithShortCut);
        Application->SetHintShortCuts(c.ProgramShortCuts);
        Manager->ShowItemHint(true, QString(), &Source);
        Clock.Advance(1000);
        EXPECT_EQ(Manager->IsHintShowing(), c.Shown);
        if (c.Shown) {
            EXPECT_EQ(ShownText(), QString::fromLatin1(c.Text));
        }
        // HideHint opens no re-show window, so the next case starts with the full delay again
        // instead of showing at once.
        Manager->HideHint();
        Clock.Advance(1000);
    }
    // The option belongs to the program, not to this fixture's manager, so it has to be put back
    // for the tests that follow.
    Application->SetHintShortCuts(false);
    // An empty hint with a shortcut shows nothing at all.
    Source.Enabled = true;
    // The last case left the manager's shortcut option on, so a shortcut is available and wanted
    // here; it must still not make a hint by itself.
    Source.Hint.clear();
    Manager->ShowItemHint(true, QString(), &Source);
    Clock.Advance(1000);
    EXPECT_FALSE(Manager->IsHintShowing());
}

TEST_F(BarHintTest, AManagerWithHintsOffOrBeingCustomizedOrDesignedAsksForNoHint)
{
    // Every hint of the bars (items, marks, caption buttons, detach bars) comes through the
    // manager, so this one gate keeps them all away.
    struct TCase
    {
        const char *Name;
        // Called with true to enter the state that suppresses hints and with false to leave it.
        // The first case negates its argument because SetShowHint works the other way round.
        std::function<void(bool)> Set;
    };
    const TCase cases[] = {
        {"hints off", [this](bool AOn) { Manager->SetShowHint(!AOn); }},
        {"customizing", [this](bool AOn) { Manager->SetIsCustomizing(AOn); }},
        {"designing", [this](bool AOn) { Manager->SetDesigning(AOn, false); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Set(true);
        Manager->ShowItemHint(true, QString(), &Source);
        // Twice the show delay, so a hint that was merely waiting would have appeared by now.
        Clock.Advance(2000);
        EXPECT_FALSE(Manager->IsHintShowing());
        Manager->ShowItemHint(true, QStringLiteral("Save"), nullptr);
        EXPECT_FALSE(Manager->IsHintShowing());
        Clock.Advance(2000);
        EXPECT_FALSE(Manager->IsHintShowing());
        // Leaving the state must bring hints back; otherwise a manager that never shows any would
        // pass too.
        c.Set(false);
        Manager->ShowItemHint(true, QString(), &Source);
        Clock.Advance(1000);
        EXPECT_EQ(ShownText(), QStringLiteral("Open a file"));
        Manager->HideHint();
        Clock.Advance(1000);
    }
}

TEST_F(BarHintTest, TheWindowMeasuresTheTextAndWrapsAtTheWorkArea)
{
    TqxBarHintViewInfo empty(Manager, QString(), QStringLiteral(" (Ctrl+O)"), TPoint{100, 100});
    EXPECT_EQ(empty.Text(), QString());
    // Canvas() is used for measuring next, so the window gets its handle first.
    Window()->HandleNeeded();
    empty.Calculate(Window()->Canvas());
    EXPECT_TRUE(empty.Bounds().IsEmpty());

    TqxBarHintViewInfo shortView(Manager, QStringLiteral("Open"), QString(), TPoint{100, 100});
    // InitWindow gives the window the hint's font, so it comes before Calculate, which measures on
    // that window's canvas.
    shortView.InitWindow(Window());
    shortView.Calculate(Window()->Canvas());
    TqxBarHintViewInfo longerView(
        Manager, QStringLiteral("Open"), QStringLiteral(" (Ctrl+O)"), TPoint{100, 100});
    longerView.InitWindow(Window());
    longerView.Calculate(Window()->Canvas());
    EXPECT_EQ(longerView.Text(), QStringLiteral("Open (Ctrl+O)"));
    EXPECT_GT(shortView.Bounds().Right, 6);
    EXPECT_GT(longerView.Bounds().Right, shortView.Bounds().Right);
    EXPECT_EQ(longerView.Bounds().Bottom, shortView.Bounds().Bottom) << "one line";
    // The bounds are 6 pixels larger than the text in each direction; taking them off leaves the
    // size of one line, used below to count lines.
    const TSize text{shortView.Bounds().Right - 6, shortView.Bounds().Bottom - 6};

    const TRect work = GetWorkAreaAtPoint(TPoint{100, 100});
    TqxBarHintViewInfo longView(
        Manager, QStringLiteral("word ").repeated(2000), QString(), TPoint{100, 100});
    longView.InitWindow(Window());
    longView.Calculate(Window()->Canvas());
    // The text may be as wide as the work area, and the 6 pixels of edge come on top of that.
    EXPECT_LE(longView.Bounds().Right, work.Right - work.Left + 6);
    EXPECT_GT(longView.Bounds().Bottom, 3 * text.cy) << "the text wraps onto several lines";
}

TEST_F(BarHintTest, APlainHintDrawsARaisedBoxWithItsTextInsideTheEdge)
{
    const COLORREF fill = 0x00C0E0F0;
    // The raised outer edge's two colours.
    const auto light = COLORREF(GetSysColor(COLOR_3DLIGHT));
    const auto dark = COLORREF(GetSysColor(COLOR_3DDKSHADOW));
    for (const char *text : {"Open", "Open the file\nfrom the disk"}) {
        SCOPED_TRACE(text);
        TqxBarHintViewInfo view(Manager, QString::fromLatin1(text), QString(), TPoint{100, 100});
        view.InitWindow(Window());
        view.Calculate(Window()->Canvas());
        const Integer width = view.Bounds().Width();
        const Integer height = view.Bounds().Height();
        ASSERT_GT(width, 6);
        ASSERT_GT(height, 6);
        // The surface starts in one known colour, so each pixel that differs from it afterwards
        // was drawn by Paint.
        TTestSurface surface(width, height, fill);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        // Must be the font Calculate measured with, or the text would not fit the box.
        canvas.SetFont(Window()->Font());
        view.Paint(&canvas);
        // Takes the surface's device context away from the canvas before either of them is
        // destroyed.
        canvas.SetHandle(nullptr);
        // Light along the top and left, dark along the bottom and right.
        EXPECT_EQ(surface.Color(0, 0), light);
        EXPECT_EQ(surface.Color(width / 2, 0), light);
        EXPECT_EQ(surface.Color(0, height / 2), light);
        EXPECT_EQ(surface.Color(width - 1, height / 2), dark);
        EXPECT_EQ(surface.Color(width / 2, height - 1), dark);
        EXPECT_EQ(surface.Color(width - 1, height - 1), dark);
        // The text's ink lies inside the edge, from 3 pixels in at the left and top.
        TRect ink{width, height, 0, 0};
        // Leaves out the outermost ring of pixels, where the raised edge is drawn.
        for (Integer y = 1; y < height - 1; ++y) {
            for (Integer x = 1; x < width - 1; ++x) {
                if (surface.Color(x, y) != fill) {
                    ink = TRect{std::min(ink.Left, x),
                                std::min(ink.Top, y),
                                std::max(ink.Right, x + 1),
                                std::max(ink.Bottom, y + 1)};
                }
            }
        }
        ASSERT_FALSE(ink.IsEmpty()) << "no text was drawn";
        EXPECT_GE(ink.Left, 3);
        EXPECT_GE(ink.Top, 3);
        EXPECT_LE(ink.Right, width - 1);
        EXPECT_LE(ink.Bottom, height - 1);
        EXPECT_GT(ink.Height(), (height - 6) / 2) << "every line drawn";
    }
}

TEST_F(BarHintTest, TheHintTakesTheStatusFontOrTheManagersAndTheHintColours)
{
    // A status font of its own, so that the system's choice shows.
    NONCLIENTMETRICS metrics;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    metrics.lfStatusFont.lfHeight = -17;
    SetLogFontFaceName(metrics.lfStatusFont, QStringLiteral("Courier New"));
    ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    const TColor hintColor = AppForms().HintColor();
    const TColor hintFontColor = Screen->HintFont()->Color();
    AppForms().SetHintColor(TColor(0x00C0E0F0));
    Screen->HintFont()->SetColor(TColor(0x00102030));
    // Runs on each way out from here, a failed assertion included. The system parameters, the hint
    // colour and the hint font are shared, so later tests would see the changes.
    TFinallyScope restore([&] {
        ResetSystemParameters();
        AppForms().SetHintColor(hintColor);
        Screen->HintFont()->SetColor(hintFontColor);
    });
    Manager->SetScaled(false);
    TFont own;
    own.SetName(QStringLiteral("Tahoma"));
    own.SetHeight(-19);

    struct Case
    {
        const char *Name;
        bool WithManager;
        bool UseSystemFont;
        const char *Face;
        Integer Height;
    };
    const Case cases[] = {
        {"no manager", false, true, "Courier New", -17},
        {"the manager uses the system's font", true, true, "Courier New", -17},
        {"the manager's own font", true, false, "Tahoma", -19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The font is set in all three cases, so the second shows that UseSystemFont overrides a
        // font the manager has.
        Manager->SetFont(&own);
        Manager->SetUseSystemFont(c.UseSystemFont);
        TqxBarHintViewInfo view(
            c.WithManager ? Manager : nullptr, QStringLiteral("Trim"), QString(), TPoint{100, 100});
        view.InitWindow(Window());
        EXPECT_EQ(Window()->Caption(), QStringLiteral("Trim"));
        EXPECT_EQ(Window()->Font()->Name(), QString::fromLatin1(c.Face));
        EXPECT_EQ(Window()->Font()->Height(), c.Height);
        // The colours come from the program's hint settings in each case, even where the font's
        // face and height are the manager's.
        EXPECT_EQ(Window()->Font()->Color(), TColor(0x00102030));
        EXPECT_EQ(Window()->Color(), TColor(0x00C0E0F0));
    }
}

TEST_F(BarHintTest, SwitchingToAScreenTipRecreatesTheWindowOnceAndHidingFreesTheView)
{
    Source.ScreenTip = true;
    // Counted from here because the shared window may have been recreated before; only the
    // difference matters.
    const Integer before = Window()->RecreateCount();
    Manager->ShowItemHint(true, QString(), &Source);
    Clock.Advance(1000);
    ASSERT_TRUE(Manager->IsHintShowing());
    EXPECT_TRUE(Window()->ScreenTipMode());
    EXPECT_EQ(Window()->GetHidePause(), 200000);
    // The change from plain to screen tip mode costs one recreation. The second request below
    // finds the mode already right and must add none.
    EXPECT_EQ(Window()->RecreateCount(), before + 1);
    Manager->ShowItemHint(true, QString(), &Source);
    Clock.Advance(900);
    EXPECT_EQ(Window()->RecreateCount(), before + 1);
    // A screen tip stays for its hide pause of 200000 ms instead of a plain hint's ten seconds.
    Clock.Advance(200000);
    EXPECT_FALSE(Manager->IsHintShowing());
    EXPECT_EQ(Window()->ViewInfo(), nullptr);
}

TEST_F(BarHintTest, AScreenTipHasARoundedRegionTheSizeOfItsWindowAndAPlainHintNone)
{
    // GetWindowRgn copies into a region that already exists, so an empty one is created first and
    // deleted after use. It returns RGN_ERROR when the window has no region.
    const auto region = [this](TRect &ABox) {
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        const Integer kind = GetWindowRgn(Window()->WindowHandle(), rgn);
        GetRgnBox(rgn, &ABox);
        const bool inside = PtInRegion(rgn, 1, 1) != 0;
        DeleteObject(rgn);
        return std::pair<Integer, bool>{kind, inside};
    };
    Source.ScreenTip = true;
    Manager->ShowItemHint(true, QString(), &Source);
    Clock.Advance(1000);
    ASSERT_TRUE(Manager->IsHintShowing());
    TRect box;
    const auto [kind, inside] = region(box);
    EXPECT_NE(kind, RGN_ERROR);
    // The rounding may cut only the very corner: the pixel at (1, 1) still belongs to the window.
    EXPECT_TRUE(inside);
    EXPECT_EQ(box.Right, Window()->Width());
    EXPECT_EQ(box.Bottom, Window()->Height());

    Manager->HideHint();
    // The same source now returns no view of its own, so the shared window has to go back to plain
    // mode and drop its region.
    Source.ScreenTip = false;
    Manager->ShowItemHint(true, QStringLiteral("Plain"), &Source);
    Clock.Advance(1000);
    ASSERT_TRUE(Manager->IsHintShowing());
    ASSERT_FALSE(Window()->ScreenTipMode());
    EXPECT_EQ(region(box).first, RGN_ERROR);
}

} // namespace
