/*
 * Feeds ini lines held in memory to the skin descriptors and checks the values they read, default
 * and write back. A factory for controls and another for window objects turn a keyword into a
 * descriptor, and LoadSection then fills it from the section bearing its name. Some classes keep
 * their values in named fields; table classes keep their own keys in Values, looked up by key name
 * and type. The last test sends sections through StoreSection and reads them again with fresh
 * descriptors.
 */
#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"
#include "ui/skin/data/skin_descriptor_table.h"

#include <gtest/gtest.h>

namespace {

// Parses the lines as the text of an ini file, so keys have to follow the header of their section.
void SetLines(TMemIniFile &Ini, std::initializer_list<const char *> Lines)
{
    TStringList list;
    for (const char *l : Lines) {
        list.Add(QString::fromLatin1(l));
    }
    Ini.SetStrings(&list);
}

// Section names both the descriptor and the section it reads, so it has to match the header in
// Lines; otherwise the test sees defaults. The result is null when the keyword names no control or
// the class made is not a T.
template<class T>
std::unique_ptr<T>
Load(const char *Keyword, const char *Section, std::initializer_list<const char *> Lines)
{
    // The braces matter: with parentheses around QString() this would declare a function.
    TMemIniFile ini{QString()};
    SetLines(ini, Lines);
    auto made = CreateControlDescriptor(QLatin1String(Keyword), QLatin1String(Section));
    if (made == nullptr) {
        return nullptr;
    }
    made->LoadSection(&ini);
    return std::unique_ptr<T>(dynamic_cast<T *>(made.release()));
}

// The object is named o, so Lines must start with "[o]" for its keys to be found. Keyword has to
// be one that the object factory knows.
std::unique_ptr<TqsTableSkinObject> LoadObject(const char *Keyword,
                                               std::initializer_list<const char *> Lines)
{
    TMemIniFile ini{QString()};
    SetLines(ini, Lines);
    auto made = CreateObjectDescriptor(QLatin1String(Keyword), QStringLiteral("o"));
    made->LoadSection(&ini);
    return std::unique_ptr<TqsTableSkinObject>(dynamic_cast<TqsTableSkinObject *>(made.release()));
}

} // namespace

// The two factories have separate keyword sets: one keyword can give a class in both, in one or in
// neither. A keyword must match whole and in case, so "Gauge", "button:button" and the empty
// string give nothing.
TEST(SkinDescriptors, KeywordsChooseTheClassInEachFamily)
{
    struct Case
    {
        const char *Keyword;
        const char *ControlClass; // null: no control of that keyword
        const char *ObjectClass;
    };
    const Case cases[] = {
        {"gauge", "TqsDataSkinGaugeControl", "TqsDataSkinGauge"},
        {"button", "TqsDataSkinButtonControl", "TqsDataSkinButton"},
        {"checkradio", "TqsDataSkinCheckRadioControl", nullptr},
        {"trackbar", "TqsDataSkinTrackBarControl", "TqsDataSkinTrackBar"},
        {"menubutton", "TqsDataSkinMenuButtonControl", nullptr},
        {"checklistbox", "TqsDataSkinCheckListBox", nullptr},
        {"frameregulator", "TqsDataSkinFrameRegulator", "TqsDataSkinFrameRegulatorObject"},
        {"userobject", nullptr, "TqsDataUserObject"},
        {"Gauge", nullptr, nullptr},
        {"button:button", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        auto control = CreateControlDescriptor(QLatin1String(c.Keyword), QStringLiteral("x"));
        auto object = CreateObjectDescriptor(QLatin1String(c.Keyword), QStringLiteral("x"));
        // No descriptor and a null class name both become an empty string, so one comparison
        // covers the expected absence too.
        EXPECT_EQ(control ? control->DescriptorClassName() : QString(),
                  c.ControlClass ? QLatin1String(c.ControlClass) : QString())
            << c.Keyword;
        EXPECT_EQ(object ? object->DescriptorClassName() : QString(),
                  c.ObjectClass ? QLatin1String(c.ObjectClass) : QString())
            << c.Keyword;
    }
    // The list box family keeps its parent's keys: a check list box is a custom control.
    auto checkList = CreateControlDescriptor(QStringLiteral("checklistbox"), QStringLiteral("x"));
    // The cast succeeds for a derived class, so this checks ancestry where the table above
    // compares exact class names.
    EXPECT_NE(dynamic_cast<TqsDataSkinCustomControl *>(checkList.get()), nullptr);
}

// Defaults come out the same way whether the section is there without keys or, as with the empty
// lists below, missing altogether.
TEST(SkinDescriptors, AnEmptySectionGivesTheDefaults)
{
    auto gauge = Load<TqsDataSkinGaugeControl>("gauge", "gauge", {"[gauge]"});
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->SectionName, QStringLiteral("gauge"));
    // Picture indexes count from 0, so -1 is what marks a missing picture.
    EXPECT_EQ(gauge->PictureIndex, -1);
    EXPECT_EQ(gauge->MaskPictureIndex, -1);
    EXPECT_EQ(gauge->CursorIndex, -1);
    EXPECT_EQ(gauge->SkinRect, TRect{});
    EXPECT_EQ(gauge->ProgressRect, TRect{});
    EXPECT_EQ(gauge->Font.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(gauge->Font.FontHeight, 14);
    EXPECT_EQ(gauge->StretchType, stFull);

    auto button = Load<TqsDataSkinButtonControl>("button", "b", {});
    EXPECT_EQ(button->AnimateInterval, 25);
    auto listBox = Load<TqsTableSkinCustomControl>("listbox", "l", {});
    // The scroll bar's name has a default too, which a list box without this key falls back on.
    EXPECT_EQ(listBox->Values.StrValue(QStringLiteral("vscrollbarname")),
              QStringLiteral("vscrollbar"));
    EXPECT_EQ(listBox->Values.IntValue(QStringLiteral("captionfontheight")), 14);
    EXPECT_EQ(listBox->Values.StrValue(QStringLiteral("captionfontname")), QStringLiteral("Arial"));
    auto label = Load<TqsTableSkinControl>("stdlabel", "l", {});
    // 16711680 is 0xFF0000, which is blue, since a TColor holds red in its lowest byte.
    EXPECT_EQ(label->Values.IntValue(QStringLiteral("activefontcolor")), 16711680);
}

// Covers each kind of value once or more: numbers, rectangles, points, flags, text and a named
// enum value.
TEST(SkinDescriptors, TheRecordingButtonSectionReadsEveryKey)
{
    auto button = Load<TqsDataSkinButtonControl>("button",
                                                 "button",
                                                 {"[button]",
                                                  "pictureindex=0",
                                                  "skinrect=44,78,93,107",
                                                  "lefttoppoint=3,5",
                                                  "righttoppoint=45,5",
                                                  "clientrect=3,5,46,25",
                                                  "stretcheffect=1",
                                                  "rightstretch=1",
                                                  "fontname=Tahoma",
                                                  "fontheight=13",
                                                  "disabledfontcolor=16776959",
                                                  "morphing=1",
                                                  "morphkind=mkleftslide",
                                                  "downskinrect=44,30,92,59",
                                                  "animateinterval=0"});
    EXPECT_EQ(button->PictureIndex, 0);
    EXPECT_EQ(button->SkinRect, (TRect{44, 78, 93, 107}));
    EXPECT_EQ(button->RTPoint, (TPoint{45, 5}));
    EXPECT_EQ(button->ClRect, (TRect{3, 5, 46, 25}));
    EXPECT_TRUE(button->StretchEffect);
    EXPECT_TRUE(button->RightStretch);
    // The section sets only the right stretch; a flag without a key reads as false.
    EXPECT_FALSE(button->LeftStretch);
    EXPECT_EQ(button->Font.FontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(button->Font.FontHeight, 13);
    EXPECT_EQ(button->DisabledFontColor, 16776959);
    EXPECT_TRUE(button->Morphing);
    // The name in the text is matched without regard to case and turned into the enum value.
    EXPECT_EQ(button->MorphKind, mkLeftSlide);
    EXPECT_EQ(button->DownSkinRect, (TRect{44, 30, 92, 59}));
    // A written 0 is kept. It is not taken as missing, which would give the default of 25.
    EXPECT_EQ(button->AnimateInterval, 0);
}

// Checks rules that some classes apply after or instead of the plain reading of keys.
TEST(SkinDescriptors, ClassRules)
{
    // A frame count below 1 reads as 1.
    for (const char *value : {"framescount=0", "framescount=-3"}) {
        auto animate = Load<TqsTableSkinControl>("animate", "a", {"[a]", value});
        EXPECT_EQ(animate->Values.IntValue(QStringLiteral("framescount")), 1) << value;
    }
    // Empty active pictures of a menu item take the plain ones.
    auto item
        = LoadObject("menuitem", {"[o]", "checkimagerect=1,2,3,4", "activearrowimagerect=5,6,7,8"});
    // The active check image is missing and takes the plain 1,2,3,4. The active arrow is given, so
    // it keeps 5,6,7,8 although there is no plain arrow.
    EXPECT_EQ(item->Values.RectValue(QStringLiteral("activecheckimagerect")), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(item->Values.RectValue(QStringLiteral("activearrowimagerect")), (TRect{5, 6, 7, 8}));
    // An up-down control never has a frame.
    auto upDown = Load<TqsTableSkinCustomControl>(
        "updown", "u", {"[u]", "lefttoppoint=3,4", "clientrect=1,2,3,4", "upbuttonrect=1,1,9,9"});
    // Both frame keys are in the section, yet they come out zero, while the control's own button
    // rectangle is read as usual.
    EXPECT_EQ(upDown->LTPoint, TPoint{});
    EXPECT_EQ(upDown->ClRect, TRect{});
    EXPECT_EQ(upDown->Values.RectValue(QStringLiteral("upbuttonrect")), (TRect{1, 1, 9, 9}));
    // Track bars, animations and bit labels of a window frame never morph.
    for (const char *keyword : {"trackbar", "animate", "bitlabel"}) {
        EXPECT_FALSE(LoadObject(keyword, {"[o]", "morphing=1"})->Morphing) << keyword;
    }
    // The same line works for a caption, so the false results above come from the classes and not
    // from an unread key.
    EXPECT_TRUE(LoadObject("caption", {"[o]", "morphing=1"})->Morphing);
    // A user object reads only three keys.
    auto user = LoadObject("userobject", {"[o]", "skinrect=1,2,3,4", "hint=h", "rollup=1"});
    EXPECT_EQ(user->SkinRect, (TRect{1, 2, 3, 4}));
    EXPECT_TRUE(user->RollUp);
    // The hint is in the section but is not one of the keys this class reads, so it stays empty.
    EXPECT_TRUE(user->Hint.isEmpty());
}

// Covers both ways of keeping values: the tab holds its keys in a table, the check control in
// fields.
TEST(SkinDescriptors, WrittenSectionsReadBackTheSameValues)
{
    TMemIniFile ini{QString()};
    SetLines(ini,
             {"[t]",
              "leftstretch=1",
              "rightstretch=1",
              "topstretch=1",
              "bottomstretch=1",
              "tabstretcheffect=1",
              "tabrect=1,2,3,4",
              "updown=spin",
              "stretchtype=stvert",
              "stale=1"});
    auto tab = CreateControlDescriptor(QStringLiteral("tab"), QStringLiteral("t"));
    tab->LoadSection(&ini);
    TMemIniFile written{QString()};
    tab->StoreSection(&written);
    // Storing writes the keys the descriptor knows and does not copy the section it was loaded
    // from, so a key foreign to it disappears.
    EXPECT_FALSE(written.ValueExists(QStringLiteral("t"), QStringLiteral("stale")));
    // A fresh descriptor under the same name, so its values can only come from the written
    // section.
    auto back = CreateControlDescriptor(QStringLiteral("tab"), QStringLiteral("t"));
    back->LoadSection(&written);
    // Points into back, which has to stay alive while the values are checked.
    auto *values = &dynamic_cast<TqsTableSkinControl *>(back.get())->Values;
    for (const char *flag :
         {"leftstretch", "rightstretch", "topstretch", "bottomstretch", "tabstretcheffect"}) {
        EXPECT_TRUE(values->BoolValue(QLatin1String(flag))) << flag;
    }
    EXPECT_EQ(values->RectValue(QStringLiteral("tabrect")), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(values->StrValue(QStringLiteral("updown")), QStringLiteral("spin"));
    // The table holds the enum value as a number, though the source line gives it by name.
    EXPECT_EQ(values->IntValue(QStringLiteral("stretchtype")), Integer(stVert));

    auto button = Load<TqsDataSkinCheckRadioControl>(
        "checkradio", "c", {"[c]", "checkimagerect=60,62,74,75", "fontstyle=fsbold"});
    TMemIniFile out{QString()};
    button->StoreSection(&out);
    // Built directly and not through the factory; the name still has to be c, the section just
    // stored.
    TqsDataSkinCheckRadioControl again(QStringLiteral("c"));
    again.LoadSection(&out);
    EXPECT_EQ(again.CheckImageRect, (TRect{60, 62, 74, 75}));
    EXPECT_EQ(again.Font.FontStyle, TFontStyles{fsBold});
    // The index was not in the source section, and storing it must not turn the default -1 into
    // something else.
    EXPECT_EQ(again.PictureIndex, -1);
}
