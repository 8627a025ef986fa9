/*
 * Checks how typed values are read from and written to the sections of a skin description held in
 * memory. Numbers, points, rectangles, switches, keywords, font styles and lists each go through a
 * pair of key and section into their type, and many tests check three inputs apart: a good value,
 * a malformed or unknown one, and a key that is absent. Those last two often give different
 * results, and code that treats them alike would change how existing skins look. The later tests
 * write values and read them back, and check which sections a description must have.
 */
#include "ui/skin/data/skin_values.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"

#include <gtest/gtest.h>

namespace {

/// An in-memory description made of lines.
struct TIni
{
    explicit TIni(std::initializer_list<const char *> Lines)
    {
        TStringList list;
        for (const char *l : Lines) {
            list.Add(QString::fromLatin1(l));
        }
        Ini.SetStrings(&list);
    }
    TMemIniFile Ini{QString()};
};

// The section name that goes with the "[s]" line in the small descriptions below.
const QString S = QStringLiteral("s");

} // namespace

// Other characters are removed before the text is split at the commas, so digits they kept apart
// join up: "1 0" becomes 10, and "-5" becomes 5. The largest 32-bit number still fits.
TEST(SkinValues, PointsAndRectanglesDropEverythingButDigitsAndCommas)
{
    struct Case
    {
        const char *Text;
        TRect Expected;
    };
    const Case cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},
        {"-5,10,20,30", {5, 10, 20, 30}}, // a written minus sign does not read back
        {"4, 4, 100, 80", {4, 4, 100, 80}},
        {" 7 ,x8,9y,1 0", {7, 8, 9, 10}},
        {"0,0,2147483647,0", {0, 0, 2147483647, 0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParseRect(QString::fromLatin1(c.Text)), c.Expected) << c.Text;
    }
    EXPECT_EQ(ParsePoint(QStringLiteral("-5, 3")), (TPoint{5, 3}));
}

TEST(SkinValues, AnEmptyNumberOrTheWrongCountRaisesTheConversionError)
{
    // Covers an empty text, an empty field in the middle and at the end, three and five fields,
    // and 2147483648, one more than a 32-bit Integer holds. "1,2,3," has four fields but still
    // fails, as the last is empty.
    for (const char *text : {"", "1,,3,4", "1,2,3", "1,2,3,4,5", "1,2,3,", "0,0,2147483648,0"}) {
        EXPECT_THROW(ParseRect(QString::fromLatin1(text)), EConvertError) << text;
    }
    for (const char *text : {"5", "5,", ",5", "1,2,3"}) {
        EXPECT_THROW(ParsePoint(QString::fromLatin1(text)), EConvertError) << text;
    }
}

// An absent key gives all zeros without an exception, while "skinrect=" reaches the parser as an
// empty number and raises. Callers that read optional rectangles depend on the difference.
TEST(SkinValues, AMissingKeyIsEmptyButAPresentEmptyValueRaises)
{
    TIni ini({"[s]", "skinrect=", "clientrect=1, 2, 3, 4", "point=9,8"});
    EXPECT_EQ(ReadRect(&ini.Ini, S, QStringLiteral("missing")), TRect{});
    EXPECT_EQ(ReadPoint(&ini.Ini, S, QStringLiteral("missing")), TPoint{});
    EXPECT_THROW(ReadRect(&ini.Ini, S, QStringLiteral("skinrect")), EConvertError);
    // Key names are matched without regard to case, unlike the keywords used as values.
    EXPECT_EQ(ReadRect(&ini.Ini, S, QStringLiteral("ClientRect")), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(ReadPoint(&ini.Ini, S, QStringLiteral("point")), (TPoint{9, 8}));
}

// The value is read as a whole number and compared with 1, so the hexadecimal forms $1 and 0x1
// count as true, while 2 and the word yes do not.
TEST(SkinValues, BooleansAreExactlyOne)
{
    TIni ini({"[s]", "a=1", "b=2", "c=0", "d=yes", "e=$1", "f=0x1"});
    struct Case
    {
        const char *Key;
        bool Expected;
    };
    const Case cases[] = {{"a", true},
                          {"b", false},
                          {"c", false},
                          {"d", false},
                          {"e", true},
                          {"f", true},
                          {"zz", false}};
    for (const Case &c : cases) {
        EXPECT_EQ(ReadBoolean(&ini.Ini, S, QLatin1String(c.Key)), c.Expected) << c.Key;
    }
}

// Keywords are case-sensitive, and an unknown word need not give the same result as an absent key:
// STFULL reads as stHorz, an absent stretch type as stFull. The same split shows for the inactive
// effect (ieGrayScale against ieBrightness), the alignment (taRightJustify against taCenter) and
// the command (cmMinimizeToTray against cmDefault).
TEST(SkinValues, KeywordsMatchExactlyAndFallBackByType)
{
    TIni ini({"[s]",
              "st1=stfull",
              "st2=STFULL",
              "st3=stvert",
              "mk1=mkpush",
              "mk2=mkwhatever",
              "ie1=iedarkness",
              "ie2=iefancy",
              "al1=taleftjustify",
              "al2=tacenter",
              "al3=anything",
              "fp=fpvertical",
              "rk=rkhorizontal",
              "rk2=other",
              "gk=other",
              "cm1=cmclose",
              "cm2=other"});
    auto key = [](const char *K) { return QLatin1String(K); };
    EXPECT_EQ(ReadStretchType(&ini.Ini, S, key("st1")), stFull);
    EXPECT_EQ(ReadStretchType(&ini.Ini, S, key("st2")), stHorz);
    EXPECT_EQ(ReadStretchType(&ini.Ini, S, key("st3")), stVert);
    EXPECT_EQ(ReadStretchType(&ini.Ini, S, key("none")), stFull);
    EXPECT_EQ(ReadMorphKind(&ini.Ini, S, key("mk1")), mkPush);
    EXPECT_EQ(ReadMorphKind(&ini.Ini, S, key("mk2")), mkDefault);
    EXPECT_EQ(ReadInactiveEffect(&ini.Ini, S, key("ie1")), ieDarkness);
    EXPECT_EQ(ReadInactiveEffect(&ini.Ini, S, key("ie2")), ieGrayScale);
    EXPECT_EQ(ReadInactiveEffect(&ini.Ini, S, key("none")), ieBrightness);
    EXPECT_EQ(ReadAlignment(&ini.Ini, S, key("al1")), taLeftJustify);
    EXPECT_EQ(ReadAlignment(&ini.Ini, S, key("al2")), taCenter);
    EXPECT_EQ(ReadAlignment(&ini.Ini, S, key("al3")), taRightJustify);
    EXPECT_EQ(ReadAlignment(&ini.Ini, S, key("none")), taCenter);
    EXPECT_EQ(ReadFramesPlacement(&ini.Ini, S, key("fp")), fpVertical);
    EXPECT_EQ(ReadFramesPlacement(&ini.Ini, S, key("none")), fpHorizontal);
    EXPECT_EQ(ReadRegulatorKind(&ini.Ini, S, key("rk")), rkHorizontal);
    EXPECT_EQ(ReadRegulatorKind(&ini.Ini, S, key("rk2")), rkVertical);
    EXPECT_EQ(ReadGaugeKind(&ini.Ini, S, key("gk")), gkVertical);
    EXPECT_EQ(ReadCommand(&ini.Ini, S, key("cm1")), cmClose);
    EXPECT_EQ(ReadCommand(&ini.Ini, S, key("cm2")), cmMinimizeToTray);
    EXPECT_EQ(ReadCommand(&ini.Ini, S, key("none")), cmDefault);
}

TEST(SkinValues, FontStylesAreCaseSensitiveWordsAnywhere)
{
    // The style words are searched for within the text, so no separator is needed: "xfsitalicx"
    // still gives fsItalic. FSBOLD matches nothing and leaves the set empty.
    TIni ini({"[s]", "a=fsbold,fsunderline", "b=FSBOLD", "c=xfsitalicx fsstrikeout"});
    EXPECT_EQ(ReadFontStyle(&ini.Ini, S, QStringLiteral("a")), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(ReadFontStyle(&ini.Ini, S, QStringLiteral("b")), TFontStyles{});
    EXPECT_EQ(ReadFontStyle(&ini.Ini, S, QStringLiteral("c")),
              (TFontStyles{fsItalic, fsStrikeOut}));
    EXPECT_EQ(ReadFontStyle(&ini.Ini, S, QStringLiteral("none")), TFontStyles{});
}

TEST(SkinValues, WrittenValuesReadBack)
{
    TMemIniFile ini{QString()};
    WriteRect(&ini, S, QStringLiteral("r"), TRect{1, 2, 30, 40});
    // The stored text is checked as well as the value, since ReadRect would also accept spaces
    // that the writer must not add.
    EXPECT_EQ(ini.ReadString(S, QStringLiteral("r"), QString()), QStringLiteral("1,2,30,40"));
    WritePoint(&ini, S, QStringLiteral("p"), TPoint{7, 9});
    WriteFontStyle(&ini, S, QStringLiteral("f"), TFontStyles{fsUnderline, fsBold});
    // The words come out with bold before underline, although the set was given the other way
    // round.
    EXPECT_EQ(ini.ReadString(S, QStringLiteral("f"), QString()),
              QStringLiteral("fsbold,fsunderline"));
    WriteStretchType(&ini, S, QStringLiteral("st"), stVert);
    WriteCommand(&ini, S, QStringLiteral("cm"), cmMinimizeToTray);
    WriteAlignment(&ini, S, QStringLiteral("al"), taRightJustify);
    EXPECT_EQ(ReadPoint(&ini, S, QStringLiteral("p")), (TPoint{7, 9}));
    EXPECT_EQ(ReadStretchType(&ini, S, QStringLiteral("st")), stVert);
    EXPECT_EQ(ReadCommand(&ini, S, QStringLiteral("cm")), cmMinimizeToTray);
    EXPECT_EQ(ReadAlignment(&ini, S, QStringLiteral("al")), taRightJustify);

    TStringList lines;
    lines.Add(QStringLiteral("first"));
    lines.Add(QStringLiteral("second"));
    // A list is kept under one key name, and its lines must come back complete and in the same
    // order.
    WriteLineList(&ini, S, QStringLiteral("symbols"), &lines);
    TStringList back;
    ReadLineList(&ini, S, QStringLiteral("symbols"), &back);
    EXPECT_EQ(back.ToStringList(), lines.ToStringList());
}

// The name passed in gets "count" added to find the number of entries; the entries themselves are
// the keys 0, 1 and so on of the same section.
TEST(SkinValues, CountedListsReadTheNumberedKeysAndCapTheCount)
{
    TIni ini({"[PICTURES]",
              "activepicturescount=2",
              "0=a.bmp",
              "1=b.bmp",
              "[HUGE]",
              "itemscount=2000000000",
              "0=x"});
    TStringList list;
    ReadCountedList(&ini.Ini, QStringLiteral("PICTURES"), QStringLiteral("activepictures"), &list);
    EXPECT_EQ(list.ToStringList(), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}));
    TStringList huge;
    ReadCountedList(&ini.Ini, QStringLiteral("HUGE"), QStringLiteral("items"), &huge);
    // Of two billion announced entries just the key 0 exists. The list is still filled up to the
    // limit, so the announced count, once capped, decides the length, and a wrong count can't use
    // up the memory.
    EXPECT_EQ(huge.Count(), MaxSkinListEntries);
}

TEST(SkinValues, RequiredSectionsNeedAKeyEach)
{
    // Each of the five sections has a single key here. An empty value is enough, as "picture="
    // shows.
    const char *full[] = {"[VERSION]",
                          "ver=2",
                          "[PICTURES]",
                          "picture=",
                          "[FORMINFO]",
                          "clientrect=0,0,0,0",
                          "[SKINOBJECTS]",
                          "count=0",
                          "[SKINCONTROLS]",
                          "count=0"};
    TStringList lines;
    for (const char *l : full) {
        lines.Add(QString::fromLatin1(l));
    }
    TMemIniFile ini{QString()};
    ini.SetStrings(&lines);
    EXPECT_TRUE(HasRequiredSections(&ini));
    // Without SKINOBJECTS the check must fail, although the other four sections still have their
    // keys; PICTURES even gets a second one.
    ini.EraseSection(QStringLiteral("SKINOBJECTS"));
    ini.WriteString(QStringLiteral("PICTURES"), QStringLiteral("x"), QString());
    EXPECT_FALSE(HasRequiredSections(&ini));

    // Here SKINOBJECTS is present as a bare header, which counts the same as a section that is
    // absent.
    TIni headerOnly({"[VERSION]",
                     "ver=2",
                     "[PICTURES]",
                     "picture=",
                     "[FORMINFO]",
                     "a=1",
                     "[SKINOBJECTS]",
                     "[SKINCONTROLS]",
                     "count=0"});
    EXPECT_FALSE(HasRequiredSections(&headerOnly.Ini));
}
