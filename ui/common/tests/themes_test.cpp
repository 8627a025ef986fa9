/*
 * Checks the cache of theme handles kept per themed type, the listeners told of theme changes, the
 * binding of the composition library and the two pattern brushes. The theme cases put a fake
 * library behind the global functions and then read its Opened and Closed records to see which
 * calls reached it. A theme change is played by sending WM_THEMECHANGED to the receiver window.
 * The composition cases work on state shared by the whole process, so they put the switch and the
 * binding back before they end.
 */
#include "ui/common/graphics/themes.h"

#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window_core.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/composition.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class ThemeManager : public testing::Test
{
protected:
    TFakeStyles Fake;
    // Declared after Fake on purpose: members are destroyed in reverse order, so the scope ends
    // while the fake it was given still exists.
    TServiceScope<IqxVisualStylesLibrary> Scope{&SetVisualStylesLibrary, Fake};
};

TEST_F(ThemeManager, WithoutTheLibraryNothingOpensAndNobodyListens)
{
    Fake.IsLoaded = false;
    EXPECT_FALSE(CanUseVisualStyles(0));
    EXPECT_FALSE(CanUseVisualStyles(ThemedTypeBit(totButton)));
    EXPECT_EQ(OpenThemeForType(totButton), nullptr);
    EXPECT_EQ(UxIsThemeActive(), 0);
    TqxThemeChangedNotificator listener;
    EXPECT_EQ(ThemeChangedListenerCount(), 0);
    EXPECT_EQ(ThemeChangeReceiverWindow(), nullptr);
    EXPECT_TRUE(Fake.Opened.empty());
}

TEST_F(ThemeManager, ClassicDisplayOpensNothing)
{
    Fake.Active = false;
    EXPECT_FALSE(ThemeActive());
    EXPECT_EQ(OpenThemeForType(totButton), nullptr);
    EXPECT_FALSE(CanUseVisualStyleOf(totScrollBar));
    // On a classic display the close answers 1; on a themed one it answers 0 both for an open type
    // and for one already closed.
    EXPECT_EQ(CloseThemeForType(totButton), 1);
    EXPECT_TRUE(Fake.Opened.empty());
}

TEST_F(ThemeManager, HandlesAreCachedPerTypeAndReopenedForAnotherClassList)
{
    HTHEME first = OpenThemeForType(totButton);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OpenThemeForType(totButton), first);
    EXPECT_EQ(OpenThemeForType(totButton, QStringLiteral("button")), first); // same list, any case
    // Three requests reach the library as one open, made with the type's default class list.
    EXPECT_EQ(Fake.Opened, (std::vector<QString>{QStringLiteral("Button")}));

    // Each type holds one handle, so asking with another class list closes the cached one, which
    // is the single close counted, and remembers the new list.
    HTHEME other = OpenThemeForType(totButton, QStringLiteral("Toolbar"));
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(Fake.Closed, 1);
    EXPECT_EQ(ThemeClassListOf(totButton), QStringLiteral("Toolbar"));

    // A class the theme lacks: no handle, and a set holding it cannot be used.
    EXPECT_EQ(OpenThemeForType(totHeader), nullptr);
    // A failed open leaves no class list behind for the type.
    EXPECT_TRUE(ThemeClassListOf(totHeader).isEmpty());
    EXPECT_TRUE(CanUseVisualStyles(ThemedTypeBit(totScrollBar) | ThemedTypeBit(totRebar)));
    EXPECT_FALSE(CanUseVisualStyles(ThemedTypeBit(totScrollBar) | ThemedTypeBit(totHeader)));

    EXPECT_EQ(CloseThemeForType(totScrollBar), S_OK);
    EXPECT_EQ(CloseThemeForType(totScrollBar), 0);
}

TEST_F(ThemeManager, ThemeChangeClosesEverythingAndTellsListenersInOrder)
{
    OpenThemeForType(totButton, QStringLiteral("Toolbar"));
    OpenThemeForType(totScrollBar);
    std::vector<int> calls;
    // Made on the heap so that it can be deleted halfway, while the other two listeners stay
    // registered.
    auto *first = new TqxThemeChangedNotificator;
    TqxThemeChangedNotificator second;
    TqxThemeChangedNotificator silent; // no handler: skipped
    first->OnThemeChanged = [&] { calls.push_back(1); };
    second.OnThemeChanged = [&] { calls.push_back(2); };
    // The listener without a handler is still counted; it is only passed over when the calls are
    // made.
    EXPECT_EQ(ThemeChangedListenerCount(), 3);

    Fake.Opened.clear();
    // SendMessage returns after the window has handled the message, so the results can be checked
    // at once. The two closes are the button and scroll bar handles opened above.
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(Fake.Closed, 2);
    EXPECT_TRUE(ThemeActive());
    // The next use reopens each type with its last class list.
    EXPECT_NE(OpenThemeForType(totButton), nullptr);
    EXPECT_EQ(Fake.Opened, (std::vector<QString>{QStringLiteral("Toolbar")}));

    delete first;
    calls.clear();
    Fake.Active = false; // the user switched to the classic look
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    // The deleted listener is no longer called, and a switch to the classic look is announced like
    // any other change.
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_FALSE(ThemeActive());
}

// A plain TEST without the fixture, so no fake is installed here and the library bound by default
// answers: loaded and active, but with no class that opens.
TEST(ThemeStandIn, AnswersActiveWithNoPartsOpen)
{
    EXPECT_TRUE(UxThemeLibraryLoaded());
    EXPECT_TRUE(CanUseVisualStyles(0));
    EXPECT_FALSE(CanUseVisualStyleOf(totButton));
    EXPECT_EQ(ThemedObjectClassName(totTrayNotify), QStringLiteral("TrayNotify"));
}

// The desktop's composition switch is the stand-in's; each case binds the library as a
// platform of that version would.
TEST(Composition, AnsweredOnlyFromVersionSixThroughTheBoundQuery)
{
    InitializeCompositionUnit();
    struct TCase
    {
        DWORD MajorVersion;
        bool Composited;
        bool Loaded;
        bool Answer;
    };
    // Loaded is what the bind must answer and Answer what the composition query must. Version 5
    // with composition on still answers false because nothing was bound; version 6 with it off
    // binds but answers false.
    const TCase cases[] = {
        {5, true, false, false},
        {5, false, false, false},
        {6, false, true, false},
        {6, true, true, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.MajorVersion << " " << c.Composited);
        SetDesktopCompositionEnabled(c.Composited);
        EXPECT_EQ(BindDwm(c.MajorVersion), c.Loaded);
        EXPECT_EQ(DwmLoaded(), c.Loaded);
        EXPECT_EQ(IsDwmCompositionEnabled(), c.Answer);
        // Only the entry points the library has are bound; the others stay empty.
        EXPECT_EQ(DwmEntryPoint(dwmIsCompositionEnabled) != nullptr, c.Loaded);
        EXPECT_EQ(DwmEntryPoint(dwmExtendFrameIntoClientArea), nullptr);
    }
    SetDesktopCompositionEnabled(false);
    BindDwm(Win32MajorVersion());
}

TEST(PatternBrushes, CheckerAndPlainPatterns)
{
    TTestSurface surface(8, 2);
    // A monochrome pattern brush takes its two colours from the device context, so both are set
    // before filling. In the checker a pixel has the text colour when x + y is even: (0, 0) is
    // black, (0, 1) white.
    SetTextColor(surface.Dc(), RGB(0, 0, 0));
    SetBkColor(surface.Dc(), RGB(255, 255, 255));
    const TRect top{0, 0, 8, 2};
    FillRect(surface.Dc(), &top, QcCheckerBrush());
    EXPECT_TRUE(surface.Matches({{0x000000, '#'}, {0xFFFFFF, '.'}}, {"#.#.#.#.", ".#.#.#.#"}));
    FillRect(surface.Dc(), &top, QcPlainBrush());
    EXPECT_TRUE(surface.Matches({{0x000000, '#'}, {0xFFFFFF, '.'}}, {"########", "########"}));
}

TEST(CompositionUnit, TheBrushesAndTheLibraryLiveFromTheUnitsStartToItsEnd)
{
    InitializeCompositionUnit();
    // The handle is kept so that the brush object itself can be asked about after the unit has
    // ended.
    HBRUSH checker = QcCheckerBrush();
    ASSERT_NE(checker, nullptr);
    ASSERT_NE(QcPlainBrush(), nullptr);
    EXPECT_EQ(GetObjectType(checker), DWORD(OBJ_BRUSH));
    // Composition is switched on first, so that the false expected after the end comes from the
    // dropped library and not from the desktop.
    SetDesktopCompositionEnabled(true);
    EXPECT_TRUE(IsDwmCompositionEnabled());

    FinalizeCompositionUnit();
    // The brushes are deleted and nothing is made or asked again on use.
    EXPECT_EQ(GetObjectType(checker), DWORD(0));
    EXPECT_EQ(QcCheckerBrush(), nullptr);
    EXPECT_EQ(QcPlainBrush(), nullptr);
    EXPECT_FALSE(DwmLoaded());
    EXPECT_FALSE(IsDwmCompositionEnabled());
    SetDesktopCompositionEnabled(false);

    // Starting again makes new brushes and binds the library without a separate BindDwm call, and
    // leaves the unit running for later tests.
    InitializeCompositionUnit();
    EXPECT_NE(QcCheckerBrush(), nullptr);
    EXPECT_TRUE(DwmLoaded());
}

} // namespace
