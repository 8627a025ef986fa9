// The windows that show key tips: placed from the base point and alignment codes, shown
// together when the navigation controller applies a refresh, narrowed by typing, freed when the
// tips go, and painted with a frame, the text, and grey text for a disabled command.

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/accessibility/key_tip_windows.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_registry.h"

#include <gtest/gtest.h>

namespace {

/// A command or a container of commands at a place on the screen; the container offers the
/// real key-tip windows.
class TTipHelper : public TqxBarAccessibilityHelper
{
public:
    TTipHelper(QString AKeyTip, TRect ARect, TTipHelper *AParent)
        : TqxBarAccessibilityHelper(nullptr)
        , KeyTip(std::move(AKeyTip))
        , Rect(ARect)
        , Parent(AParent)
    {
        // The creator's reference is taken here and given back by Release in the fixture's
        // destructor. Parent and Children are plain pointers and hold no reference.
        AddRef();
        // A child appends itself, so the order in which the fixture makes the commands is the
        // order of their child indexes: Open is 0 and Hidden is 3.
        if (AParent != nullptr) {
            AParent->Children.push_back(this);
        }
    }

    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override
    {
        // An index outside 0 to size - 1 gives null, and a negative one is tested before the cast
        // to size_t would turn it into a huge number.
        return AIndex >= 0 && AIndex < Integer(Children.size()) ? Children[size_t(AIndex)]
                                                                : nullptr;
    }
    Integer GetChildHelperCount() override { return Integer(Children.size()); }
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override
    {
        // A helper that is not a direct child of this one gives -1.
        auto found = std::find(Children.begin(), Children.end(), AChild);
        return found != Children.end() ? Integer(found - Children.begin()) : -1;
    }
    TqcAccessibilityHelper *GetParentHelper() override { return Parent; }
    TRect GetScreenRect(Integer) override { return Rect; }
    // Visible is read at call time, so a test or the fixture can hide a command after making it.
    Cardinal GetStateFlags(Integer) override { return Visible ? 0 : STATE_SYSTEM_INVISIBLE; }
    // A helper without a parent is the bar itself, which is a container and no command to select.
    bool IsSelectable() override { return Parent != nullptr && Visible; }
    TqxBarManager *GetOwnerBarManager() override { return nullptr; }
    bool SupportsKeyTips(IqxBarKeyTipWindowsManager *&AManager) override
    {
        // Windows is set for the bar alone, so a command answers false with a null manager and the
        // bar offers the windows for the commands below it.
        AManager = Windows;
        return Windows != nullptr;
    }
    QString GetAssignedKeyTip() override { return KeyTip; }
    void GetKeyTipInfo(TqxBarKeyTipInfo &AInfo) override
    {
        // The base fills the whole record first; the lines below replace only place, alignment and
        // state, so calling it later would overwrite them. For Open, whose rectangle runs from 100
        // to 150 and ends at 130, the base point becomes (125, 130).
        TqxBarAccessibilityHelper::GetKeyTipInfo(AInfo);
        // Centred under the command, as toolbar buttons place theirs.
        AInfo.BasePoint = TPoint{(Rect.Left + Rect.Right) / 2, Rect.Bottom};
        AInfo.HorzAlign = ktaCenter;
        AInfo.VertAlign = ktaStart;
        AInfo.Enabled = Enabled;
    }
    // Counts the calls and does nothing else, so a test can tell which command a typed tip reached
    // and how often.
    void PlaceKeyTip() override { ++Placed; }

    QString KeyTip;
    TRect Rect;
    TTipHelper *Parent;
    std::vector<TTipHelper *> Children;
    bool Visible = true;
    bool Enabled = true;
    Integer Placed = 0;
    IqxBarKeyTipWindowsManager *Windows = nullptr;
};

// One bar with three visible commands and one hidden one, laid side by side in screen coordinates.
// Two tips share the first letter F, which lets the tests narrow the set by typing and then
// complete one tip.
class KeyTipWindowTest : public ::testing::Test
{
protected:
    KeyTipWindowTest()
    {
        // Runs before the first helper is made and is matched by FinalizeBarUnit in the
        // destructor.
        InitializeBarUnit();
        Bar = Make(QString(), TRect{100, 100, 400, 130}, nullptr);
        Bar->Windows = &Windows;
        Open = Make(QStringLiteral("FO"), TRect{100, 100, 150, 130}, Bar);
        Save = Make(QStringLiteral("FS"), TRect{150, 100, 200, 130}, Bar);
        Play = Make(QStringLiteral("P"), TRect{200, 100, 250, 130}, Bar);
        Hidden = Make(QStringLiteral("H"), TRect{250, 100, 300, 130}, Bar);
        Hidden->Visible = false;
    }
    ~KeyTipWindowTest() override
    {
        // The navigation controller is not a member here, so it can still refer to these tips.
        // Navigation ends first, while the helpers and the window manager are alive.
        BarNavigationController()->EndKeyboardNavigation();
        FinalizeBarUnit();
        // Released in reverse order of creation, so each command goes before the bar its Parent
        // points to.
        for (auto it = Helpers.rbegin(); it != Helpers.rend(); ++it) {
            (*it)->Release();
        }
    }

    // Helpers records each new helper together with the reference its constructor took; the
    // destructor releases exactly what is listed here.
    TTipHelper *Make(const QString &AKeyTip, TRect ARect, TTipHelper *AParent)
    {
        Helpers.push_back(new TTipHelper(AKeyTip, ARect, AParent));
        return Helpers.back();
    }
    TqxBarNavigationController &Nav() { return *BarNavigationController(); }
    /// The window of the shown tip with the text, or null.
    TqxBarKeyTipWindow *WindowOfTip(const char *AText)
    {
        // An unset tip list and a text that no tip has both give null, so null means that no such
        // tip is shown.
        const auto &tips = Nav().KeyTipsState().Tips;
        if (!tips) {
            return nullptr;
        }
        for (const auto &tip : *tips) {
            if (tip->Info.Text == QLatin1String(AText)) {
                return Windows.WindowOf(tip.get());
            }
        }
        return nullptr;
    }
    // The rectangle is in screen coordinates, like Rect of the helpers, so the two can be compared
    // directly.
    static TRect ScreenRectOf(TqxBarKeyTipWindow *AWindow)
    {
        TRect rect;
        GetWindowRect(AWindow->Handle(), &rect);
        return rect;
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the fake clock is in place before InitializeBarUnit and outlives FinalizeBarUnit.
    testing_support::TFakeClock Clock;
    std::vector<TTipHelper *> Helpers;
    TTipHelper *Bar, *Open, *Save, *Play, *Hidden;
    TqxBarKeyTipWindowsManager Windows;
};

// Each axis follows its own code. End puts the far edge on the base point (100 - 20 = 80, 50 - 10
// = 40), center puts half the size on either side (90 to 110, 45 to 55), and start runs from the
// point onwards (100 to 120, 50 to 60). The mixed last case is the pair that TTipHelper asks for.
TEST_F(KeyTipWindowTest, AlignmentCodesPlaceTheTipAgainstItsBasePoint)
{
    struct Case
    {
        Byte Horz, Vert;
        TRect Expected;
    };
    // A 20 x 10 tip at (100, 50).
    const Case cases[] = {
        {ktaEnd, ktaEnd, TRect{80, 40, 100, 50}},
        {ktaCenter, ktaCenter, TRect{90, 45, 110, 55}},
        {ktaStart, ktaStart, TRect{100, 50, 120, 60}},
        {ktaCenter, ktaStart, TRect{90, 50, 110, 60}},
    };
    for (const Case &c : cases) {
        const TRect placed
            = TqxBarKeyTipWindow::PlaceTip(TPoint{100, 50}, TSize{20, 10}, c.Horz, c.Vert);
        EXPECT_EQ(placed, c.Expected) << int(c.Horz) << "," << int(c.Vert);
    }
}

TEST_F(KeyTipWindowTest, AWindowAppearsOnlyWhenTheRefreshIsApplied)
{
    TqxBarKeyTipInfo info;
    info.Text = QStringLiteral("x");
    info.BasePoint = TPoint{300, 300};
    TqxBarKeyTipData tip(info);
    // Show makes the window but leaves it hidden; Apply below is what puts it on the screen.
    Windows.Show(&tip);
    TqxBarKeyTipWindow *window = Windows.WindowOf(&tip);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Text(), QStringLiteral("X")) << "tips show in upper case";
    EXPECT_FALSE(IsWindowVisible(window->Handle()));
    Windows.Show(&tip);
    EXPECT_EQ(Windows.WindowCount(), 1) << "a tip with a window keeps it";
    Windows.Apply();
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    // The window manager belongs to the fixture and outlives this local tip, so the tip gives up
    // its window before it goes. Both sides are checked: the manager's count and the tip's own
    // pointer.
    tip.HideKeyTipWindow(&Windows);
    EXPECT_EQ(Windows.WindowCount(), 0);
    EXPECT_EQ(tip.Window, nullptr);
}

TEST_F(KeyTipWindowTest, ShowingTipsMakesAWindowPerVisibleTipPlacedUnderItsCommand)
{
    Nav().ShowKeyTips(Bar, QString());
    ASSERT_EQ(Windows.WindowCount(), 3) << "the hidden command shows no tip";
    for (TTipHelper *command : {Open, Save, Play}) {
        TqxBarKeyTipWindow *window = WindowOfTip(command->KeyTip.toLatin1().constData());
        ASSERT_NE(window, nullptr) << command->KeyTip.toStdString();
        EXPECT_TRUE(IsWindowVisible(window->Handle()));
        EXPECT_EQ(window->Text(), command->KeyTip);
        const TRect rect = ScreenRectOf(window);
        EXPECT_EQ(rect.Top, command->Rect.Bottom);
        // Doubled centres are compared, which avoids halving. A tip with an odd width cannot sit
        // exactly in the middle: one from 118 to 133 adds up to 251 against 250 for Open, hence
        // the tolerance of 1.
        EXPECT_NEAR(rect.Left + rect.Right, command->Rect.Left + command->Rect.Right, 1)
            << "centred under the command";
        EXPECT_GE(rect.Right - rect.Left, rect.Bottom - rect.Top) << "never narrower than high";
    }
    // Typing narrows: the tips that cannot match go, the others keep their windows.
    TqxBarKeyTipWindow *open = WindowOfTip("FO");
    // The lower-case letter matches FO and FS, so matching ignores case. Comparing with the
    // pointer taken before shows that the window of FO was kept and not made anew.
    Nav().ShowKeyTips(Bar, QStringLiteral("f"));
    EXPECT_EQ(Windows.WindowCount(), 2);
    EXPECT_EQ(WindowOfTip("P"), nullptr);
    EXPECT_EQ(WindowOfTip("FO"), open);
    // Leaving key-tip mode frees every window.
    Nav().HideKeyTips();
    EXPECT_EQ(Windows.WindowCount(), 0);
    EXPECT_FALSE(Nav().AreKeyTipsShown());
}

TEST_F(KeyTipWindowTest, TypingATipRunsItAndEscapeStepsOutOfTheTips)
{
    Nav().ShowKeyTips(Bar, QString());
    // F leaves FO and FS, hence two windows; S then completes FS and reaches Save alone.
    Nav().ProcessKey('F', 0, nullptr, nullptr);
    EXPECT_EQ(Windows.WindowCount(), 2);
    Nav().ProcessKey('S', 0, nullptr, nullptr);
    EXPECT_EQ(Save->Placed, 1);
    EXPECT_EQ(Open->Placed, 0);
    // Hiding and showing again starts with nothing typed, so all three tips are back.
    Nav().HideKeyTips();
    Nav().ShowKeyTips(Bar, QString());
    EXPECT_EQ(Windows.WindowCount(), 3);
    // The bar has no key-tip parent: Escape ends navigation and the windows go with it.
    Nav().ProcessKey(VK_ESCAPE, 0, nullptr, nullptr);
    EXPECT_FALSE(Nav().AreKeyTipsShown());
    EXPECT_EQ(Windows.WindowCount(), 0);
}

TEST_F(KeyTipWindowTest, ATipPaintsItsFrameAndGreysTheTextOfADisabledCommand)
{
    // GetKeyTipInfo copies the flag into the tip's record, so it has to be set before the tips are
    // shown.
    Play->Enabled = false;
    Nav().ShowKeyTips(Bar, QString());
    struct Case
    {
        const char *Text;
        TColor TextColor;
    };
    for (const Case &c : {Case{"FO", clInfoText}, Case{"P", clGrayText}}) {
        SCOPED_TRACE(c.Text);
        TqxBarKeyTipWindow *window = WindowOfTip(c.Text);
        ASSERT_NE(window, nullptr);
        // The expected state follows from the colour in the case: clInfoText stands for an enabled
        // command, clGrayText for a disabled one.
        EXPECT_EQ(window->TipEnabled(), c.TextColor == clInfoText);
        HWND handle = window->Handle();
        // RDW_UPDATENOW paints before the call returns, so the pixels read below are already
        // drawn.
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        TRect client;
        GetClientRect(handle, &client);
        HDC dc = GetDC(handle);
        EXPECT_EQ(GetPixel(dc, 0, 0), ColorToRGB(clBtnShadow)) << "frame";
        // Right and Bottom lie just outside the client area, so the last frame pixel is one less
        // on each axis.
        EXPECT_EQ(GetPixel(dc, client.Right - 1, client.Bottom - 1), ColorToRGB(clBtnShadow));
        EXPECT_EQ(GetPixel(dc, 1, 1), ColorToRGB(clInfoBk)) << "background";
        // The loops leave out the frame, which is one pixel wide. Each pixel inside must have
        // exactly the text colour or the background colour, so blended edges around the letters
        // would count as other pixels and fail the test.
        Integer textPixels = 0;
        Integer otherPixels = 0;
        for (Integer y = 1; y < client.Bottom - 1; ++y) {
            for (Integer x = 1; x < client.Right - 1; ++x) {
                const TColor pixel = GetPixel(dc, x, y);
                if (pixel == ColorToRGB(c.TextColor)) {
                    ++textPixels;
                } else if (pixel != ColorToRGB(clInfoBk)) {
                    ++otherPixels;
                }
            }
        }
        // The checks that could leave the loop body early come before GetDC, so the device context
        // is given back on every path.
        ReleaseDC(handle, dc);
        EXPECT_GT(textPixels, 4) << "the letters in the text colour";
        EXPECT_EQ(otherPixels, 0);
    }
}

} // namespace
