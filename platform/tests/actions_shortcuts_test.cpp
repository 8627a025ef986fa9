#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/exceptions.h"
#include "platform/win/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

struct TShortCutCase
{
    Word Key;
    TShiftState Shift;
    const char16_t *Text;
};

// Every named key, the modifier order and a few plain keys, written and read back.
const TShortCutCase kRoundTrips[] = {
    {'Z', {ssCtrl}, u"Ctrl+Z"},
    {'B', {ssShift, ssCtrl}, u"Shift+Ctrl+B"},
    {'X', {ssAlt, ssCtrl, ssShift}, u"Shift+Ctrl+Alt+X"},
    {'Q', {ssAlt}, u"Alt+Q"},
    {'1', {ssCtrl}, u"Ctrl+1"},
    {'0', {}, u"0"},
    {VK_F1, {}, u"F1"},
    {VK_F9, {ssShift}, u"Shift+F9"},
    {VK_F24, {ssAlt}, u"Alt+F24"},
    {VK_BACK, {}, u"BkSp"},
    {VK_TAB, {ssShift}, u"Shift+Tab"},
    {VK_RETURN, {}, u"Enter"},
    {VK_ESCAPE, {}, u"Esc"},
    {VK_SPACE, {}, u"Space"},
    {VK_PRIOR, {}, u"PgUp"},
    {VK_NEXT, {}, u"PgDn"},
    {VK_END, {ssShift}, u"Shift+End"},
    {VK_HOME, {ssShift}, u"Shift+Home"},
    {VK_LEFT, {}, u"Left"},
    {VK_UP, {}, u"Up"},
    {VK_RIGHT, {}, u"Right"},
    {VK_DOWN, {}, u"Down"},
    {VK_INSERT, {}, u"Ins"},
    {VK_DELETE, {}, u"Del"},
    {VK_ADD, {ssCtrl}, u"Ctrl+Num +"},
    {VK_SUBTRACT, {}, u"Num -"},
    {VK_DECIMAL, {}, u"Num Del"},
    {VK_OEM_PLUS, {ssCtrl}, u"Ctrl+="},
    {VK_OEM_COMMA, {}, u","},
};

TEST(ActionsShortCuts, TextsRoundTripForTheKeyTable)
{
    for (const auto &c : kRoundTrips) {
        const QString text = QString::fromUtf16(c.Text);
        const TShortCut shortCut = ShortCut(c.Key, c.Shift);
        EXPECT_EQ(ShortCutToText(shortCut), text) << c.Key;
        EXPECT_EQ(TextToShortCut(text), shortCut) << qPrintable(text);
        Word key = 0;
        TShiftState shift;
        ShortCutToKey(shortCut, key, shift);
        EXPECT_EQ(key, c.Key);
        EXPECT_EQ(shift, c.Shift);
    }
}

TEST(ActionsShortCuts, ParsingTakesPrefixesInAnyOrderAndLetterCase)
{
    const TShortCut ctrlShiftB = ShortCut('B', {ssShift, ssCtrl});
    EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+Shift+B")), ctrlShiftB);
    EXPECT_EQ(TextToShortCut(QStringLiteral("shift+ctrl+b")), ctrlShiftB);
    EXPECT_EQ(TextToShortCut(QStringLiteral("^Shift+B")), ctrlShiftB);
    EXPECT_EQ(TextToShortCut(QStringLiteral("^z")), ShortCut('Z', {ssCtrl}));
    EXPECT_EQ(TextToShortCut(QStringLiteral("ALT+CTRL+del")), ShortCut(VK_DELETE, {ssCtrl, ssAlt}));
    EXPECT_EQ(TextToShortCut(QStringLiteral("num +")), ShortCut(VK_ADD, {}));
}

TEST(ActionsShortCuts, KeypadDigitsReadBackAsDigitKeys)
{
    const TShortCut keypad = ShortCut(VK_NUMPAD5, {ssCtrl});
    EXPECT_EQ(ShortCutToText(keypad), QStringLiteral("Ctrl+5"));
    EXPECT_EQ(TextToShortCut(ShortCutToText(keypad)), ShortCut('5', {ssCtrl}));
}

TEST(ActionsShortCuts, KeysOutsideTheTableTakeTheLayoutsNames)
{
    const TShortCutCase cases[] = {
        {VK_VOLUME_UP, {ssCtrl}, u"Ctrl+Volume Up"},
        {VK_MEDIA_PLAY_PAUSE, {}, u"Toggle Media Play/Pause"},
        {VK_MEDIA_NEXT_TRACK, {ssShift}, u"Shift+Media Next"},
        {VK_BROWSER_BACK, {ssAlt}, u"Alt+Back"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TShortCut shortCut = ShortCut(c.Key, c.Shift);
        EXPECT_EQ(ShortCutToText(shortCut), text) << c.Key;
        EXPECT_EQ(TextToShortCut(text), shortCut) << qPrintable(text);
        EXPECT_EQ(TextToShortCut(text.toLower()), shortCut) << qPrintable(text);
    }
    // The extra key of European keyboards types what the backslash key types on this layout, so
    // it has that name, and its text reads back as the first key of that name.
    EXPECT_EQ(ShortCutToText(ShortCut(VK_OEM_102, {ssCtrl})), QStringLiteral("Ctrl+\\"));
    EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+\\")), ShortCut(VK_OEM_5, {ssCtrl}));
    // The modifier keys are never the key of a shortcut.
    for (Word key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RMENU, VK_RWIN}) {
        EXPECT_EQ(KeyName(key), QString()) << key;
    }
}

TEST(ActionsShortCuts, TextsThatDoNotParseAndKeysWithoutNamesGiveNothing)
{
    for (const char16_t *text : {u"",
                                 u"Ctrl+",
                                 u"Shift+Ctrl+",
                                 u"Ctrl+Foo",
                                 u"Hyper+A",
                                 u"Ctrl + A",
                                 u"Ctrl+AB",
                                 u"F25",
                                 u"Shift"}) {
        EXPECT_EQ(TextToShortCut(QString::fromUtf16(text)), 0)
            << QString::fromUtf16(text).toStdString();
    }
    EXPECT_EQ(ShortCutToText(0), QString());
    EXPECT_EQ(ShortCutToText(scCtrl), QString()); // modifiers without a key
    EXPECT_EQ(ShortCutToText(ShortCut(VK_LWIN, {ssCtrl})), QString());
    EXPECT_EQ(ShortCutToText(0x0141), QString()); // a key code beyond the low byte
    EXPECT_EQ(ShortCut(0x0141, {ssCtrl}), 0);
}

TEST(ActionsShortCuts, ShortCutListKeepsTextsAndFindsShortCuts)
{
    TShortCutList list;
    EXPECT_EQ(list.Add(QStringLiteral("Ctrl+Z")), 0);
    EXPECT_EQ(list.Add(QStringLiteral("nonsense")), 1);
    EXPECT_EQ(list.AddShortCut(ShortCut(VK_BACK, {ssAlt})), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ShortCuts(0), ShortCut('Z', {ssCtrl}));
    EXPECT_EQ(list.ShortCuts(1), 0);
    EXPECT_EQ(list.Strings(1), QStringLiteral("nonsense"));
    EXPECT_EQ(list.Strings(2), QStringLiteral("Alt+BkSp"));
    EXPECT_EQ(list.IndexOfShortCut(ShortCut(VK_BACK, {ssAlt})), 2);
    EXPECT_EQ(list.IndexOfShortCut(0), -1); // the unparsed entry is not "no shortcut"
    EXPECT_THROW(list.ShortCuts(3), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    list.Delete(0);
    EXPECT_EQ(list.IndexOfShortCut(ShortCut('Z', {ssCtrl})), -1);
}

} // namespace
