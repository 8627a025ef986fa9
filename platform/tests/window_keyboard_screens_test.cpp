/*
 * Checks the keyboard translations between virtual keys, scan codes, characters and Qt's key
 * codes, and the monitor queries. The keyboard tests pass in all the state they need, so they use
 * no window. The screen tests run against a fixed layout of two monitors, installed by their
 * fixture for the length of each test, so the answers do not depend on the machine's own screens.
 */
#include "platform/win/gdi/system_tables.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/internal/qt_keys.h"
#include "platform/win/window/keyboard_layout.h"
#include "platform/win/window/screens.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowKeyboard, VirtualKeysScanCodesAndCharacters)
{
    EXPECT_EQ(MapVirtualKey('A', MAPVK_VK_TO_VSC), 0x1Eu);
    EXPECT_EQ(MapVirtualKey(VK_F10, MAPVK_VK_TO_VSC), 0x44u);
    // Home and the 7 of the number pad share this scan code; without further flags it maps to
    // VK_HOME. The plain mapping also gives Ctrl without a side, while the _EX form below tells
    // right Shift from left.
    EXPECT_EQ(MapVirtualKey(0x47, MAPVK_VSC_TO_VK), UINT(VK_HOME));
    EXPECT_EQ(MapVirtualKey(0x1D, MAPVK_VSC_TO_VK), UINT(VK_CONTROL));
    EXPECT_EQ(MapVirtualKey(0x36, MAPVK_VSC_TO_VK_EX), UINT(VK_RSHIFT));
    EXPECT_EQ(MapVirtualKey('A', MAPVK_VK_TO_CHAR), UINT('A'));
    EXPECT_EQ(MapVirtualKey(VK_OEM_2, MAPVK_VK_TO_CHAR), UINT('/'));
    EXPECT_EQ(MapVirtualKey(VK_F1, MAPVK_VK_TO_CHAR), 0u);

    // The low byte of the result is the virtual key, the high byte the modifiers: 1 for Shift, 2
    // for Ctrl. So '?' is Shift with the slash key and character 3 is Ctrl+C. A character the
    // layout cannot type gives -1.
    EXPECT_EQ(VkKeyScan(QLatin1Char('a')), 'A');
    EXPECT_EQ(VkKeyScan(QLatin1Char('A')), 0x0100 | 'A');
    EXPECT_EQ(VkKeyScan(QLatin1Char('?')), 0x0100 | VK_OEM_2);
    EXPECT_EQ(VkKeyScan(QLatin1Char('5')), '5');
    EXPECT_EQ(VkKeyScan(QChar(3)), 0x0200 | 'C');
    EXPECT_EQ(VkKeyScan(QChar(0x00E9)), -1);

    struct TCase
    {
        Word Key;
        std::vector<Word> Held;
        Integer Count;
        Word Character;
    };
    // Ctrl subtracts 0x40 from a letter or bracket: 'C' 0x43 gives 3, '[' 0x5B gives 0x1B. Ctrl
    // with a digit gives nothing, and a number pad digit needs Num Lock.
    const TCase cases[] = {
        {'A', {}, 1, 'a'},
        {'A', {VK_SHIFT}, 1, 'A'},
        {'A', {VK_CAPITAL}, 1, 'A'}, // Caps Lock toggled (toggle bit set below)
        {'1', {VK_SHIFT}, 1, '!'},
        {'C', {VK_CONTROL}, 1, 3},
        {VK_OEM_4, {VK_CONTROL}, 1, 0x1B},
        {VK_BACK, {VK_CONTROL}, 1, 0x7F},
        {'1', {VK_CONTROL}, 0, 0},
        {VK_F5, {}, 0, 0},
        {VK_DELETE, {}, 0, 0},
        {VK_NUMPAD7, {VK_NUMLOCK}, 1, '7'},
        {VK_NUMPAD7, {}, 0, 0},
    };
    for (const TCase &c : cases) {
        Byte state[256] = {};
        for (Word held : c.Held) {
            // Lock keys count by their toggle bit (0x01), other keys by their held bit (0x80);
            // 0x80 for Caps Lock would mean pressed, not switched on.
            state[held] = (held == VK_CAPITAL || held == VK_NUMLOCK) ? 0x01 : 0x80;
        }
        Word character = 0;
        EXPECT_EQ(ToAscii(c.Key, 0, state, &character, 0), c.Count) << c.Key;
        if (c.Count == 1) {
            EXPECT_EQ(character, c.Character) << c.Key;
        }
    }
    // The arrow and the number pad key share a scan code, and the extended flag tells them apart.
    EXPECT_TRUE(IsExtendedKey(VK_RIGHT));
    EXPECT_FALSE(IsExtendedKey(VK_NUMPAD6));
}

TEST(WindowKeyboard, QtKeysBecomeVirtualKeysAndBack)
{
    struct TCase
    {
        int Qt;
        Qt::KeyboardModifiers Modifiers;
        Word Key;
        // Kept apart from Qt because several Qt keys share one virtual key: Key_Question becomes
        // VK_OEM_2, which comes back as Key_Slash, and play and pause both come back as the toggle
        // key.
        int Back;
    };
    const TCase cases[] = {
        {Qt::Key_Q, {}, 'Q', Qt::Key_Q},
        {Qt::Key_7, Qt::KeypadModifier, VK_NUMPAD7, Qt::Key_7},
        {Qt::Key_F12, {}, VK_F12, Qt::Key_F12},
        {Qt::Key_Question, {}, VK_OEM_2, Qt::Key_Slash},
        {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD, Qt::Key_Plus},
        {Qt::Key_MediaTogglePlayPause, {}, VK_MEDIA_PLAY_PAUSE, Qt::Key_MediaTogglePlayPause},
        {Qt::Key_MediaPlay, {}, VK_MEDIA_PLAY_PAUSE, Qt::Key_MediaTogglePlayPause},
        {Qt::Key_MediaPause, {}, VK_MEDIA_PLAY_PAUSE, Qt::Key_MediaTogglePlayPause},
        {Qt::Key_MediaStop, {}, VK_MEDIA_STOP, Qt::Key_MediaStop},
        {Qt::Key_Launch0, {}, 0, 0},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(window_internal::VirtualKeyFromQt(c.Qt, c.Modifiers), c.Key) << c.Qt;
        // Zero means that there is no virtual key, so there is nothing to convert back.
        if (c.Key != 0) {
            EXPECT_EQ(window_internal::QtKeyFromVirtualKey(c.Key, nullptr), c.Back) << c.Qt;
        }
    }
}

// Two monitors side by side; the right one has a task bar at its bottom.
class WindowScreens : public ::testing::Test
{
protected:
    // Each entry is the monitor's rectangle, then its work area; the first is the primary. The
    // right one loses 1024 - 994 = 30 pixels to the task bar.
    TFixedScreenLayout FLayout{{{TRect{0, 0, 1280, 1024}, TRect{0, 0, 1280, 1024}},
                                {TRect{1280, 0, 2560, 1024}, TRect{1280, 0, 2560, 994}}}};
    // Declared after the layout it refers to, so it is destroyed first.
    TServiceScope<IScreenLayout> FInstalled{&SetScreenLayout, FLayout};
};

TEST_F(WindowScreens, MonitorsFromPointsRectsAndTheirInfo)
{
    HMONITOR left = MonitorFromPoint(TPoint{10, 10}, MONITOR_DEFAULTTONULL);
    HMONITOR right = MonitorFromPoint(TPoint{1300, 10}, MONITOR_DEFAULTTONULL);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NE(left, right);
    EXPECT_EQ(MonitorFromPoint(TPoint{-50, 10}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(TPoint{5000, 10}, MONITOR_DEFAULTTONEAREST), right);
    EXPECT_EQ(MonitorFromPoint(TPoint{5000, 10}, MONITOR_DEFAULTTOPRIMARY), left);
    // 80 pixels of the width lie left of x = 1280 and 120 right of it.
    const TRect straddling{1200, 0, 1400, 10}; // more on the right one
    EXPECT_EQ(MonitorFromRect(&straddling, MONITOR_DEFAULTTONULL), right);

    MONITORINFO info;
    // The structure arrives with its size filled in: two rectangles of 16 bytes and two fields of
    // 4.
    EXPECT_EQ(info.cbSize, 40u);
    ASSERT_TRUE(GetMonitorInfo(right, &info));
    EXPECT_EQ(info.rcMonitor, (TRect{1280, 0, 2560, 1024}));
    EXPECT_EQ(info.rcWork, (TRect{1280, 0, 2560, 994}));
    EXPECT_EQ(info.dwFlags, 0u);
    ASSERT_TRUE(GetMonitorInfo(left, &info));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    info.cbSize = 39;
    EXPECT_FALSE(GetMonitorInfo(left, &info));
    // The right size is restored so that the next two calls fail because of their handles.
    info.cbSize = sizeof(MONITORINFO);
    EXPECT_FALSE(GetMonitorInfo(nullptr, &info));
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(UINT_PTR(3)), &info));

    // The painting layer's screen answers follow the layout.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    TRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work, (TRect{0, 0, 1280, 1024}));
}

} // namespace
