/*
 * Checks how a navigation bar's layout is written to an INI file and read back into a bar. One bar
 * is filled and saved, or the keys are written by hand, and a second bar on another form loads
 * them. The in-memory file is the sole link between the two, so what the second bar shows after
 * loading came through the keys or was there before. The second argument of saving and loading
 * says whether styles take part. The later tests cover the edges: foreign sections, indexes out of
 * range, unknown picture classes, the search by name or caption, and counts too large to believe.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"
#include "ui/common/core/core_services.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

#include <gtest/gtest.h>

namespace {

using navbar_test::NavBarFixture;

// Two bars on two forms share one INI file. The loading bar has its own form, so a component name
// such as OpenItem can be set again there while the saving bar's item still bears it.
class IniLayout : public NavBarFixture
{
protected:
    // Other starts without items, groups or styles, so the tests can compare exact counts after a
    // load. It is created with OtherForm as owner, which is why nothing here deletes it.
    IniLayout()
    {
        Other = new TqxNavBar(OtherForm.get());
        Other->SetParent(OtherForm.get());
        Other->SetBounds(0, 0, 150, 300);
    }

    // Copies the section names into a Qt list, whose contains() compares case-sensitively by
    // default. The erase test depends on that to keep "grouping" apart from names with a capital
    // G.
    QStringList Sections()
    {
        TStringList list;
        Ini.ReadSections(&list);
        QStringList names;
        for (Integer i = 0; i < list.Count(); ++i) {
            names << list.Strings(i);
        }
        return names;
    }

    /// A bar with two style items, three items and two groups, styles assigned at every level.
    void BuildSample()
    {
        // A bar that has loaded nothing has view 0, so 1 shows that the value really came from the
        // file.
        Bar->SetView(1);
        TqxNavBarStyleRepository *repository = Bar->OptionsStyle()->CustomStyleRepository();
        TqxNavBarStyleItem *first = repository->Add();
        // The values set on this style are picked to be recognisable after reading. What is left
        // unset matters too, because the set of assigned values is compared as a whole later.
        first->Style()->SetBackColor(0x00102030);
        first->Style()->SetAlphaBlending2(90);
        first->Style()->SetGradientMode(gmVertical);
        first->Style()->Font()->SetName(QStringLiteral("Arial"));
        first->Style()->Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
        first->Style()->SetHAlignment(haCenter);
        first->Style()->SetAlphaBlending(120);
        first->Style()->Font()->SetColor(clMaroon);
        first->Style()->Font()->SetSize(13);
        first->Style()->Font()->SetPitch(fpFixed);
        first->Style()->Font()->SetCharset(TFontCharset(2));
        first->SetTag(41);
        TqxNavBarStyleItem *second = repository->Add();
        second->Style()->SetBackColor2(clRed);
        second->Style()->SetVAlignment(vaBottom);
        // Width and height differ, so a picture read back with the two swapped would be noticed.
        TBitmap picture(3, 2, pf24bit);
        picture.Canvas()->Brush()->SetColor(clBlue);
        picture.Canvas()->FillRect(TRect{0, 0, 3, 2});
        second->Style()->Image()->SetGraphic(&picture);

        TqxNavBarItem *open = AddItem(QStringLiteral("Open"));
        open->SetName(QStringLiteral("OpenItem"));
        open->SetHint(QStringLiteral("Opens a file"));
        open->SetLargeImageIndex(4);
        open->SetSmallImageIndex(2);
        open->SetTag(7);
        // The second style sits at repository index 1. Using it here and the first one elsewhere
        // shows a reader that mixes up the indexes.
        open->CustomStyles()->SetStyle(nicsItemHotTracked, second);
        TqxNavBarItem *save = AddItem(QStringLiteral("Save"));
        save->SetEnabled(false);
        TqxNavBarItem *hidden = AddItem(QStringLiteral("Hidden"));
        hidden->SetVisible(false);

        TqxNavBarGroup *files = AddGroup(QStringLiteral("Files"));
        files->SetName(QStringLiteral("FilesGroup"));
        files->CreateLink(open);
        files->CreateLink(save);
        // The same item is linked twice, giving the item indexes 0, 1, 0. A reader that made one
        // item for each link, or dropped repeated ones, would fail the link checks.
        files->CreateLink(open);
        // Both bars let links be selected: the selection is the bar's to allow, not the file's.
        Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
        Other->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
        files->SetSelectedLinkIndex(1);
        files->SetTopVisibleLinkIndex(2);
        files->SetLargeImageIndex(5);
        files->SetSmallImageIndex(6);
        files->SetVisible(false);
        files->SetExpanded(false);
        files->SetShowAsIconView(true);
        files->SetShowExpandButton(false);
        files->SetLinksUseSmallImages(false);
        files->CustomStyles()->SetStyle(ngcsHeader, first);
        files->CustomStyles()->SetStyle(ngcsControl, second); // not stored
        // This group differs from the first one in nearly every flag, so settings of one group
        // that leak into the other become visible.
        TqxNavBarGroup *tools = AddGroup(QStringLiteral("Tools"));
        tools->CreateLink(hidden);
        tools->SetHint(QStringLiteral("More"));
        tools->SetTag(-3);
        tools->SetUseSmallImages(false);

        Bar->OptionsStyle()->CustomStyles()->SetStyle(nbcsHint, second);
        Bar->OptionsStyle()->CustomStyles()->SetStyle(nbcsBackground, first);
        // The second group is active although the first was added earlier, so a loader that just
        // activates the first group is caught.
        Bar->SetActiveGroupIndex(1);
        Bar->OptionsView()->SetMaxVisibleGroups(3);
    }

    // Declared with its initialiser, so the form exists before the constructor body creates the
    // bar on it.
    TOwnedPtr<TForm> OtherForm{new TForm(nullptr)};
    TqxNavBar *Other;
    TMemIniFile Ini{QString()};
};

// Makes the full round trip with styles: fill one bar, save, load into the empty one, then compare
// property by property. References to styles and items are compared by pointer with the second
// bar's own objects, which proves that indexes were turned back into objects of the loading bar.
TEST_F(IniLayout, WholeLayoutReadsBackIntoAnotherBar)
{
    BuildSample();
    // The stored picture is created again from its class name, so the class has to be registered
    // before loading. Without this the second style would come back without a graphic.
    RegisterClass(TBitmap::StaticClass());
    Bar->SaveToIniFile(&Ini, true);
    Other->LoadFromIniFile(&Ini, true);

    EXPECT_EQ(Other->View(), 1);
    TqxNavBarStyleRepository *repository = Other->OptionsStyle()->CustomStyleRepository();
    ASSERT_EQ(repository->GetCount(), 2);
    TqxNavBarStyle *first = repository->Items(0)->Style();
    EXPECT_EQ(first->BackColor(), TColor(0x00102030));
    EXPECT_EQ(first->AlphaBlending2(), 90);
    EXPECT_EQ(first->AlphaBlending(), 120);
    EXPECT_EQ(first->Font()->Color(), clMaroon);
    EXPECT_EQ(first->Font()->Size(), 13);
    EXPECT_EQ(first->Font()->Pitch(), fpFixed);
    EXPECT_EQ(first->Font()->Charset(), TFontCharset(2));
    EXPECT_EQ(first->GradientMode(), gmVertical);
    EXPECT_EQ(first->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(first->Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(first->HAlignment(), haCenter);
    // Comparing the whole set also catches a value that comes back marked as assigned although the
    // saved style never set it.
    EXPECT_EQ(first->AssignedValues(),
              Bar->OptionsStyle()->CustomStyleRepository()->Items(0)->Style()->AssignedValues());
    EXPECT_EQ(repository->Items(0)->Tag(), 41);
    TqxNavBarStyle *second = repository->Items(1)->Style();
    EXPECT_EQ(second->BackColor2(), clRed);
    EXPECT_EQ(second->VAlignment(), vaBottom);
    ASSERT_NE(second->Image()->Graphic(), nullptr);
    EXPECT_EQ(second->Image()->Width(), 3);
    EXPECT_EQ(second->Image()->Height(), 2);

    ASSERT_EQ(Other->Items()->Count(), 3);
    TqxNavBarItem *open = Other->Items()->Items(0);
    EXPECT_EQ(open->Name(), QStringLiteral("OpenItem"));
    EXPECT_EQ(open->Caption(), QStringLiteral("Open"));
    EXPECT_EQ(open->Hint(), QStringLiteral("Opens a file"));
    EXPECT_EQ(open->LargeImageIndex(), 4);
    EXPECT_EQ(open->SmallImageIndex(), 2);
    EXPECT_EQ(open->Tag(), 7);
    // The file holds a position in the repository: index 1 becomes the second style of this bar's
    // repository, not the style object of the bar that was saved. A slot that had no style stays
    // null.
    EXPECT_EQ(open->CustomStyles()->GetStyle(nicsItemHotTracked), repository->Items(1));
    EXPECT_EQ(open->CustomStyles()->GetStyle(nicsItem), nullptr);
    EXPECT_FALSE(Other->Items()->Items(1)->Enabled());
    EXPECT_FALSE(Other->Items()->Items(2)->Visible());

    ASSERT_EQ(Other->Groups()->Count(), 2);
    TqxNavBarGroup *files = Other->Groups()->Items(0);
    EXPECT_EQ(files->Name(), QStringLiteral("FilesGroup"));
    ASSERT_EQ(files->LinkCount(), 3);
    // Links 0 and 2 give the very same item object, so the repeated index 0 was resolved twice
    // rather than made into two items.
    EXPECT_EQ(files->Link(0)->Item(), open);
    EXPECT_EQ(files->Link(1)->Item(), Other->Items()->Items(1));
    EXPECT_EQ(files->Link(2)->Item(), open);
    // The link indexes are read once the links are there to point at.
    EXPECT_EQ(files->SelectedLinkIndex(), 1);
    EXPECT_EQ(files->TopVisibleLinkIndex(), 2);
    EXPECT_EQ(files->LargeImageIndex(), 5);
    EXPECT_EQ(files->SmallImageIndex(), 6);
    EXPECT_FALSE(files->Visible());
    EXPECT_FALSE(files->Expanded());
    EXPECT_TRUE(files->ShowAsIconView());
    EXPECT_FALSE(files->ShowExpandButton());
    EXPECT_FALSE(files->LinksUseSmallImages());
    EXPECT_EQ(files->CustomStyles()->GetStyle(ngcsHeader), repository->Items(0));
    // The control slot was given a style before saving, and null here confirms that it does not
    // travel with the layout.
    EXPECT_EQ(files->CustomStyles()->GetStyle(ngcsControl), nullptr);
    TqxNavBarGroup *tools = Other->Groups()->Items(1);
    EXPECT_EQ(tools->Caption(), QStringLiteral("Tools"));
    EXPECT_EQ(tools->Hint(), QStringLiteral("More"));
    EXPECT_EQ(tools->Tag(), -3);
    EXPECT_FALSE(tools->UseSmallImages());
    // The first group was saved with both of these flags off, so true here shows that each group
    // reads its own section.
    EXPECT_TRUE(tools->Visible());
    EXPECT_TRUE(tools->ShowExpandButton());
    ASSERT_EQ(tools->LinkCount(), 1);
    EXPECT_EQ(tools->Link(0)->Item(), Other->Items()->Items(2));

    EXPECT_EQ(Other->OptionsStyle()->CustomStyles()->GetStyle(nbcsHint), repository->Items(1));
    EXPECT_EQ(Other->OptionsStyle()->CustomStyles()->GetStyle(nbcsBackground),
              repository->Items(0));
    EXPECT_EQ(Other->GetActiveGroupIndex(), 1);
    EXPECT_EQ(Other->OptionsView()->MaxVisibleGroups(), 3);

    // Loading the same layout again finds what the first load made instead of adding more.
    Other->LoadFromIniFile(&Ini, true);
    // A second load that added instead of matching would give 6 items and 4 groups.
    EXPECT_EQ(Other->Items()->Count(), 3);
    EXPECT_EQ(Other->Groups()->Count(), 2);
    // The class registry is shared by the tests of the program, and the test with the unregistered
    // picture class asserts that TBitmap is unknown. Leaving it registered would break that test
    // when it runs afterwards.
    UnRegisterClass(TBitmap::StaticClass());
}

// Fixes the numbers used in the file for both alignments, independent of how the enumerations are
// ordered. Writing and reading are checked apart, because a round trip alone would also pass if
// both sides shared the same wrong numbering.
TEST_F(IniLayout, AlignmentsAreNumberedLeftCentreRightAndTopCentreBottom)
{
    const struct
    {
        TqxBarStyleHAlignment H;
        TqxBarStyleVAlignment V;
        Integer Number;
    } cases[] = {{haLeft, vaTop, 0}, {haCenter, vaCenter, 1}, {haRight, vaBottom, 2}};
    // Written: each style's numbers.
    TqxNavBarStyleRepository *repository = Bar->OptionsStyle()->CustomStyleRepository();
    for (const auto &c : cases) {
        TqxNavBarStyle *style = repository->Add()->Style();
        style->SetHAlignment(c.H);
        style->SetVAlignment(c.V);
        // Marks both alignments as assigned outright. haLeft and vaCenter are what a new style has
        // anyway, and the test needs a number in the file for them as well.
        style->SetAssignedValues(TqxBarStyleAssignedValues{savHAlignment, savVAlignment});
    }
    Bar->SaveToIniFile(&Ini, true);
    for (Integer i = 0; i < 3; ++i) {
        const QString section = QStringLiteral("Style%1").arg(i);
        // The fallback of -1 tells a missing key from a stored 0, which is the valid number for
        // left and top.
        EXPECT_EQ(Ini.ReadInteger(section, QStringLiteral("HAlignment"), -1), cases[i].Number);
        EXPECT_EQ(Ini.ReadInteger(section, QStringLiteral("VAlignment"), -1), cases[i].Number);
    }
    // Read: a file written by hand in the same numbering, crossed so that every pair differs
    // from the file's own order of the other; a number outside it leaves the new style as made.
    TMemIniFile file{QString()};
    file.WriteInteger(QStringLiteral("Layout"), QStringLiteral("StyleCount"), 4);
    // The pairs are horizontal, then vertical: {1, 2} must read as centre and bottom, {2, 1} as
    // right and centre. In the last pair 3 is one above the range and -1 one below it, so that
    // style keeps the left and centre of a new style.
    const Integer crossed[][2] = {{1, 2}, {2, 1}, {0, 0}, {3, -1}};
    for (Integer i = 0; i < 4; ++i) {
        const QString section = QStringLiteral("Style%1").arg(i);
        file.WriteInteger(section, QStringLiteral("HAlignment"), crossed[i][0]);
        file.WriteInteger(section, QStringLiteral("VAlignment"), crossed[i][1]);
    }
    Other->LoadFromIniFile(&file, true);
    TqxNavBarStyleRepository *read = Other->OptionsStyle()->CustomStyleRepository();
    ASSERT_EQ(read->GetCount(), 4);
    const std::pair<TqxBarStyleHAlignment, TqxBarStyleVAlignment> expected[]
        = {{haCenter, vaBottom}, {haRight, vaCenter}, {haLeft, vaTop}, {haLeft, vaCenter}};
    for (Integer i = 0; i < 4; ++i) {
        EXPECT_EQ(read->Items(i)->Style()->HAlignment(), expected[i].first) << i;
        EXPECT_EQ(read->Items(i)->Style()->VAlignment(), expected[i].second) << i;
    }
}

// With the style argument false, the style sections and the style index keys of items are left out
// on saving, and the repository is left alone on loading. Items are still read as usual.
TEST_F(IniLayout, WithoutStylesNoStyleIsWrittenOrRead)
{
    BuildSample();
    Bar->SaveToIniFile(&Ini, false);
    EXPECT_FALSE(Sections().contains(QStringLiteral("Style0")));
    // The sample gives its first item a hot-tracked style, so this key would be there had styles
    // been saved.
    EXPECT_FALSE(
        Ini.ValueExists(QStringLiteral("Item0"), QStringLiteral("StyleHotTrackedStyleIndex")));
    // One style of its own lets the test tell "left alone" (1) from "cleared" (0) and from "sample
    // styles added" (3).
    Other->OptionsStyle()->CustomStyleRepository()->Add();
    Other->LoadFromIniFile(&Ini, false);
    EXPECT_EQ(Other->OptionsStyle()->CustomStyleRepository()->GetCount(), 1);
    EXPECT_EQ(Other->Items()->Count(), 3);
}

// Saving first removes sections whose name contains Layout, Style, Item or Group, then writes its
// own. This keeps sections of an earlier, larger layout from lingering, but it reaches a program's
// own sections too: MyItems goes because it contains Item.
TEST_F(IniLayout, SavingErasesEverySectionNamedLikeALayoutSection)
{
    const QStringList foreign = {QStringLiteral("MyItems"),
                                 QStringLiteral("OldLayouts"),
                                 QStringLiteral("Styles2"),
                                 QStringLiteral("GroupBox"),
                                 QStringLiteral("Item7"),
                                 QStringLiteral("grouping"),
                                 QStringLiteral("Window")};
    for (const QString &section : foreign) {
        Ini.WriteString(section, QStringLiteral("Key"), QStringLiteral("value"));
    }
    // The bar has a group but no items or styles, so Item7 and Styles2 can vanish only by the
    // erasing. Group0 shows that the new sections are written after it.
    AddGroup(QStringLiteral("Only"));
    Bar->SaveToIniFile(&Ini, true);
    const QStringList sections = Sections();
    // The test is a case-sensitive substring test; other sections stay.
    EXPECT_TRUE(sections.contains(QStringLiteral("grouping")));
    EXPECT_TRUE(sections.contains(QStringLiteral("Window")));
    for (const QString &gone : {QStringLiteral("MyItems"),
                                QStringLiteral("OldLayouts"),
                                QStringLiteral("Styles2"),
                                QStringLiteral("GroupBox"),
                                QStringLiteral("Item7")}) {
        EXPECT_FALSE(sections.contains(gone)) << gone.toStdString();
    }
    EXPECT_TRUE(sections.contains(QStringLiteral("Group0")));
}

// The repository holds one style, so 0 is the sole valid index. The values 99, 1 and -1 stand for
// far beyond, one past the end and below the start.
TEST_F(IniLayout, StyleIndexesOutsideTheRepositoryAreIgnored)
{
    TqxNavBarStyleItem *kept = Other->OptionsStyle()->CustomStyleRepository()->Add();
    Other->OptionsStyle()->CustomStyles()->SetStyle(nbcsHint, kept);
    const QString layout = QStringLiteral("Layout");
    // There is no StyleCount key, and the repository keeps the style it already has, which the
    // valid index 0 then finds.
    Ini.WriteInteger(layout, QStringLiteral("ItemCount"), 1);
    Ini.WriteString(QStringLiteral("Item0"), QStringLiteral("Caption"), QStringLiteral("A"));
    Ini.WriteInteger(QStringLiteral("Item0"), QStringLiteral("StyleStyleIndex"), 99);
    Ini.WriteInteger(QStringLiteral("Item0"), QStringLiteral("StylePressedStyleIndex"), 0);
    Ini.WriteInteger(layout, QStringLiteral("StyleHintStyleIndex"), 1);
    Ini.WriteInteger(layout, QStringLiteral("StyleButtonStyleIndex"), -1);
    Other->LoadFromIniFile(&Ini, true);
    // An index out of range leaves the slot as it was. It does not clear it, so the style set
    // before loading is still there.
    EXPECT_EQ(Other->OptionsStyle()->CustomStyles()->GetStyle(nbcsHint), kept);
    EXPECT_EQ(Other->OptionsStyle()->CustomStyles()->GetStyle(nbcsButton), nullptr);
    TqxNavBarItem *item = Other->Items()->Items(0);
    EXPECT_EQ(item->CustomStyles()->GetStyle(nicsItem), nullptr);
    EXPECT_EQ(item->CustomStyles()->GetStyle(nicsItemPressed), kept);
}

TEST_F(IniLayout, APictureOfAClassNotRegisteredIsSkippedSilently)
{
    // The layout's one picture is stored with its class, which this program has not
    // registered; nor does it know a made-up one.
    BuildSample();
    Bar->SaveToIniFile(&Ini, true);
    // Looks the section up by its Image key, so the test does not depend on the number the style
    // gets. The sample has one style with a picture, so there is one match.
    QString pictured;
    TStringList sections;
    Ini.ReadSections(&sections);
    for (Integer i = 0; i < sections.Count(); ++i) {
        if (Ini.ValueExists(sections.Strings(i), QStringLiteral("Image"))) {
            pictured = sections.Strings(i);
        }
    }
    ASSERT_FALSE(pictured.isEmpty());
    for (const QString &className : {QStringLiteral("TBitmap"), QStringLiteral("TNoSuchGraphic")}) {
        SCOPED_TRACE(className.toStdString());
        Ini.WriteString(pictured, QStringLiteral("ImageClass"), className);
        // A precondition: were the class registered, the load would create the graphic and the
        // null check below would mean nothing.
        ASSERT_EQ(GetClass(className), nullptr);
        Other->LoadFromIniFile(&Ini, true);
        TqxNavBarStyleRepository *repository = Other->OptionsStyle()->CustomStyleRepository();
        // The second round loads into a bar that already has the two styles, and the count must
        // still be 2 rather than 4.
        ASSERT_EQ(repository->GetCount(), 2);
        TqxNavBarStyle *second = repository->Items(1)->Style();
        EXPECT_EQ(second->Image()->Graphic(), nullptr);
        // The rest of the style, and of the layout, is read as stored.
        EXPECT_EQ(second->BackColor2(), clRed);
        EXPECT_EQ(Other->Groups()->Count(), 2);
    }
}

// A section with a name is matched by that name alone, and the caption counts only when no name is
// stored. Item0 therefore adds an item and Item1 finds the old one.
TEST_F(IniLayout, SectionsAddressObjectsByNameThenCaption)
{
    TqxNavBarItem *byCaption = Other->Items()->Add();
    byCaption->SetCaption(QStringLiteral("Print"));
    TqxNavBarGroup *group = Other->Groups()->Add();
    group->SetCaption(QStringLiteral("Files"));
    group->CreateLink(byCaption);
    const QString layout = QStringLiteral("Layout");
    Ini.WriteInteger(layout, QStringLiteral("ItemCount"), 2);
    // Named, and the name is unknown: a new item, although the caption exists.
    Ini.WriteString(QStringLiteral("Item0"), QStringLiteral("Name"), QStringLiteral("PrintItem"));
    Ini.WriteString(QStringLiteral("Item0"), QStringLiteral("Caption"), QStringLiteral("Print"));
    // Not named: found by caption.
    Ini.WriteString(QStringLiteral("Item1"), QStringLiteral("Caption"), QStringLiteral("Print"));
    Ini.WriteString(QStringLiteral("Item1"), QStringLiteral("Hint"), QStringLiteral("found"));
    Other->LoadFromIniFile(&Ini, true);
    // One item existed and one was added. Both now bear the caption Print, and the hint went to
    // the one that was there first.
    ASSERT_EQ(Other->Items()->Count(), 2);
    EXPECT_EQ(byCaption->Hint(), QStringLiteral("found"));
    EXPECT_EQ(Other->Items()->Items(1)->Name(), QStringLiteral("PrintItem"));
    // Without a group count, groups and their links stay as they are.
    ASSERT_EQ(Other->Groups()->Count(), 1);
    ASSERT_EQ(group->LinkCount(), 1);
    EXPECT_EQ(group->Link(0)->Item(), byCaption);
}

// With one item, index 0 is the sole valid target. Of the four stored links 0, 1, -2, 0 the middle
// two are dropped and the outer two stay, so the group ends with 2 links, both to the same item.
TEST_F(IniLayout, LinksToItemsThatDoNotExistAreSkipped)
{
    const QString layout = QStringLiteral("Layout");
    Ini.WriteInteger(layout, QStringLiteral("ItemCount"), 1);
    Ini.WriteString(QStringLiteral("Item0"), QStringLiteral("Caption"), QStringLiteral("A"));
    Ini.WriteInteger(layout, QStringLiteral("GroupCount"), 1);
    Ini.WriteInteger(QStringLiteral("Group0"), QStringLiteral("LinkCount"), 4);
    Ini.WriteInteger(QStringLiteral("Group0"), QStringLiteral("Link0ItemIndex"), 0);
    Ini.WriteInteger(QStringLiteral("Group0"), QStringLiteral("Link1ItemIndex"), 1);
    Ini.WriteInteger(QStringLiteral("Group0"), QStringLiteral("Link2ItemIndex"), -2);
    Ini.WriteInteger(QStringLiteral("Group0"), QStringLiteral("Link3ItemIndex"), 0);
    Other->LoadFromIniFile(&Ini, true);
    ASSERT_EQ(Other->Groups()->Count(), 1);
    EXPECT_EQ(Other->Groups()->Items(0)->LinkCount(), 2);
}

// Each case plants one huge count in an otherwise plausible file. The load must throw before it
// touches the bar, so a damaged file cannot leave it half loaded.
TEST_F(IniLayout, ImplausibleCountsAreRefusedBeforeAnythingChanges)
{
    const QString layout = QStringLiteral("Layout");
    struct
    {
        const char *Section;
        const char *Key;
    } const cases[] = {{"Layout", "StyleCount"},
                       {"Layout", "ItemCount"},
                       {"Layout", "GroupCount"},
                       {"Group0", "LinkCount"}};
    for (const auto &c : cases) {
        // Without clearing, the huge count of the case before would still be there and cause the
        // exception in place of the one under test.
        Ini.Clear();
        // The view and the single group are valid values that a loader would apply if it checked
        // counts as it went. View 0 and no groups afterwards show that the checks come first. The
        // GroupCount of 1 is also what makes Group0 and its LinkCount count.
        Ini.WriteInteger(layout, QStringLiteral("View"), 1);
        Ini.WriteInteger(layout, QStringLiteral("GroupCount"), 1);
        Ini.WriteInteger(QString::fromLatin1(c.Section), QString::fromLatin1(c.Key), 0x7FFFFFFF);
        EXPECT_THROW(Other->LoadFromIniFile(&Ini, true), EqxException) << c.Key;
        EXPECT_EQ(Other->View(), 0) << c.Key;
        EXPECT_EQ(Other->Groups()->Count(), 0) << c.Key;
    }
}

} // namespace
