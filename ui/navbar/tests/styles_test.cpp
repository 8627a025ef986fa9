/*
 * Exercises the bar's style system and the services around it: per-view default styles, custom
 * style items, view registry, replaceable texts, cursor names, option objects, image lists and the
 * scroll bar. Style values are resolved in layers: a view writes the defaults, a custom style item
 * overrides the values it has assigned, and a group or link view info, fetched through Layout(),
 * returns the result used for drawing. The tests therefore set something on the bar, group or
 * item, and then read it back from the view info. Registry and text tests run without the fixture
 * and prepare the library themselves when they need it. Text replacements are global state, so the
 * test that installs one also removes it.
 */
#include "platform/fw/exceptions.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/views/base_views.h"
#include "ui/navbar/views/view_registry.h"

#include <map>

namespace {

using navbar_test::NavBarFixture;

class NavBarStyles : public NavBarFixture
{};

// Reads the styles before any SetView call, so these are the values of the view a new bar starts
// with. An index past the last style raises EListError instead of returning null.
TEST_F(NavBarStyles, ANewBarHoldsTheBaseViewDefaults)
{
    TqxNavBarDefaultStyles *styles = Bar->GetDefaultStyles();
    EXPECT_EQ(styles->GetStyle(nbsBackground)->BackColor(), clAppWorkSpace);
    EXPECT_EQ(styles->GetStyle(nbsBackground)->HAlignment(), haLeft);
    EXPECT_EQ(styles->GetStyle(nbsItem)->HAlignment(), haCenter);
    EXPECT_EQ(styles->GetStyle(nbsItemDisabled)->Font()->Color(), clBtnText);
    EXPECT_EQ(styles->GetStyle(nbsDropTargetGroup)->AlphaBlending(), 60);
    // DefaultValues() is true as long as nobody has assigned anything to the style; changing just
    // the font name turns it false, as the view change test below shows.
    EXPECT_TRUE(styles->GetStyle(nbsGroupHeader)->DefaultValues());
    EXPECT_THROW(styles->GetStyle(20), EListError);
}

// The defaults each view writes for the styles in which views differ: back colour, text colour,
// alignment and weight, per view and style.
TEST_F(NavBarStyles, EachViewWritesItsOwnDefaults)
{
    // One expected style after switching to a view. Back stands for both background colours,
    // because the loop compares BackColor2 with it too; a view that gives one of these styles a
    // real gradient by default would need a second colour here.
    struct Row
    {
        Integer View;
        Integer Style;
        TColor Back;
        TColor Text;
        TqxBarStyleHAlignment Align;
        bool Bold;
        // Left out of a row it stays 0 and the font size is skipped; only the two view 12 headers
        // give one, 10.
        Integer Size = 0; // 0: not checked
    };
    const Row rows[] = {
        {2, nbsGroupBackground, clBtnFace, clWindowText, haLeft, false},
        {2, nbsGroupHeader, clBtnFace, clBtnText, haCenter, false},
        {2, nbsItemDisabled, clWhite, clBtnShadow, haCenter, false},
        {5, nbsGroupHeader, clBtnFace, clBtnText, haLeft, false},
        {5, nbsItem, clWhite, clBtnText, haCenter, false},
        {6, nbsBackground, clAppWorkSpace, clWindowText, haLeft, false},
        {6, nbsGroupBackground, clNone, clWindowText, haLeft, false},
        {6, nbsGroupHeader, clNone, clCaptionText, haCenter, false},
        {6, nbsHint, clInfoBk, clInfoText, haCenter, false},
        {8, nbsGroupHeader, clBtnFace, clBtnText, haLeft, true},
        {8, nbsGroupHeaderActive, clActiveCaption, clCaptionText, haLeft, true},
        {8, nbsItemDisabled, clWhite, clGrayText, haCenter, false},
        {10, nbsGroupHeaderActive, clNone, clNone, haLeft, true},
        {10, nbsItemDisabled, clWhite, clNone, haCenter, false},
        {12, nbsGroupHeader, clNone, clNone, haLeft, true, 10},
        {12, nbsGroupHeaderActive, clNone, clNone, haLeft, true, 10},
        {12, nbsItemDisabled, clWhite, clGrayText, haCenter, false},
        {13, nbsButtonPressed, clNone, clWindowText, haLeft, false},
        {13, nbsGroupHeader, clNone, clWindowText, haLeft, true},
        {13, nbsGroupControl, clNone, clWindowText, haLeft, false},
        {13, nbsItemDisabled, clWhite, clGrayText, haCenter, false},
        {13, nbsNavigationPaneHeader, clNone, clNone, haLeft, true},
        {16, nbsButton, clNone, clWindowText, haLeft, false},
        {16, nbsNavigationPaneHeader, clNone, clNone, haLeft, true},
        {16, nbsItemHotTracked, clWhite, clWindowText, haCenter, false},
    };
    // The rows share one bar, so a view must overwrite whatever the view before it left behind.
    // For example, the bold header of view 8 must not leak into a later view's plain styles.
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "view " << row.View << ", style " << row.Style);
        Bar->SetView(row.View);
        const TqxNavBarDefaultStyle *style = Bar->GetDefaultStyles()->GetStyle(row.Style);
        EXPECT_EQ(style->BackColor(), row.Back);
        EXPECT_EQ(style->BackColor2(), row.Back);
        EXPECT_EQ(style->Font()->Color(), row.Text);
        EXPECT_EQ(style->HAlignment(), row.Align);
        EXPECT_EQ(style->Font()->Style().Contains(fsBold), row.Bold);
        // Checked on each row, not just on the underlined one: the hot-tracked item of view 16
        // must have the underline and the other listed styles must not.
        EXPECT_EQ(style->Font()->Style().Contains(fsUnderline),
                  row.View == 16 && row.Style == nbsItemHotTracked);
        if (row.Size != 0) {
            EXPECT_EQ(style->Font()->Size(), row.Size);
        }
    }
}

// Uses styles that belong to no bar, so the counter sees nothing but the setters' own
// notifications. A setter has two effects, marking the value as assigned and calling OnChange, and
// both depend on the value really changing.
TEST_F(NavBarStyles, SettersRecordAssignedValuesAndReportRealChangesOnly)
{
    TqxNavBarStyle style;
    Integer changes = 0;
    style.OnChange = [&](TObject *, Integer) { ++changes; };
    // White is already the initial back colour, so the call is dropped entirely: no notification
    // and no savBackColor bit. Code that wants to pin a value equal to the current one cannot do
    // so through the setter.
    style.SetBackColor(clWhite); // the current value
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(style.AssignedValues() == TqxBarStyleAssignedValues{});
    style.SetBackColor(clRed);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(style.AssignedValues() == TqxBarStyleAssignedValues{savBackColor});

    // Assign copies the assigned set exactly, without the font bit the copy passed on the way.
    TqxNavBarStyle copy;
    // Gives the target an assigned value that the source lacks. After Assign the alignment must be
    // back to haLeft and its bit gone, which shows that Assign replaces the target's state and
    // does not merge into it.
    copy.SetHAlignment(haRight);
    copy.Assign(&style);
    EXPECT_TRUE(copy.AssignedValues() == TqxBarStyleAssignedValues{savBackColor});
    EXPECT_EQ(copy.BackColor(), clRed);
    EXPECT_EQ(copy.HAlignment(), haLeft);
}

TEST_F(NavBarStyles, TheImageIsAnAssignedValueThatAssignCopiesAndResetEmpties)
{
    TqxNavBarStyle style;
    Integer changes = 0;
    style.OnChange = [&](TObject *, Integer) { ++changes; };
    TBitmap tile;
    tile.SetSize(3, 2);
    TPicture picture;
    picture.SetGraphic(&tile);
    style.SetImage(&picture);
    // Only a lower bound, because the number of notifications one SetImage causes is not part of
    // the rule; at least one has to arrive so that the owner can redraw.
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(style.AssignedValues() == TqxBarStyleAssignedValues{savImage});
    ASSERT_NE(style.Image()->Graphic(), nullptr);

    TqxNavBarStyle copy;
    copy.Assign(&style);
    ASSERT_NE(copy.Image()->Graphic(), nullptr);
    EXPECT_EQ(copy.Image()->Width(), 3);
    // The two styles must hold separate graphic objects. If Assign shared the pointer, resetting
    // or freeing one style would affect the image of the other.
    EXPECT_NE(copy.Image()->Graphic(), style.Image()->Graphic());

    changes = 0;
    // ResetValues empties the image and the assigned set without calling OnChange, so a caller
    // that needs a repaint after a reset cannot rely on the style to announce it.
    style.ResetValues();
    EXPECT_EQ(style.Image()->Graphic(), nullptr);
    EXPECT_TRUE(style.AssignedValues() == TqxBarStyleAssignedValues{});
    EXPECT_EQ(changes, 0);
}

// Follows one caption through the layers. The custom item assigns only BackColor, so Color becomes
// clRed, while Color2 and the font colour still come from the bar's default header style.
TEST_F(NavBarStyles, ACustomStyleOverridesOnlyTheValuesItAssigns)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a"});
    TqxNavBarStyleItem *item = Bar->OptionsStyle()->CustomStyleRepository()->Add();
    item->Style()->SetBackColor(clRed);
    // The active header slot is the one that matters here: the bar's only group is drawn as
    // active, so its caption values are taken from ngcsHeaderActive.
    group->CustomStyles()->SetStyle(ngcsHeaderActive, item);
    TqxNavBarGroupViewInfo *info = Layout()->GetGroupViewInfo(0);
    const TqxNavBarStyleValues values = info->GetCaptionValues();
    EXPECT_EQ(values.Color, clRed);
    EXPECT_EQ(values.Color2, clBtnFace); // from the default style
    EXPECT_EQ(info->GetCaptionFontColor(), clBtnText);

    // Freeing the item clears the reference.
    item->Free();
    // The group holds a plain pointer to the repository item, so freeing the item must reset the
    // slot to null. The caption then falls back to the default clBtnFace.
    EXPECT_EQ(group->CustomStyles()->GetStyle(ngcsHeaderActive), nullptr);
    EXPECT_EQ(Layout()->GetGroupViewInfo(0)->GetCaptionValues().Color, clBtnFace);
}

// Covers a group with both a control and a background style. The control style assigns an image
// and an alpha but no colour, and that absence makes the colour part switch to the background
// style.
TEST_F(NavBarStyles, AControlStyleWithoutColoursTakesTheBackgroundsColoursButKeepsItsImage)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a"});
    TBitmap tile;
    tile.SetSize(3, 2);
    TPicture picture;
    picture.SetGraphic(&tile);
    TqxNavBarStyleItem *control = Bar->OptionsStyle()->CustomStyleRepository()->Add();
    control->Style()->SetImage(&picture);
    // This 90 must not show up in the result. Since the colour part is taken from the background
    // style, which assigns no alpha, the expected value is 255.
    control->Style()->SetAlphaBlending(90);
    TqxNavBarStyleItem *background = Bar->OptionsStyle()->CustomStyleRepository()->Add();
    background->Style()->SetBackColor(clRed);
    background->Style()->SetBackColor2(clLime);
    group->CustomStyles()->SetStyle(ngcsControl, control);
    group->CustomStyles()->SetStyle(ngcsBackground, background);
    const TqxNavBarStyleValues values = Layout()->GetGroupViewInfo(0)->GetControlValues();
    // Colours, alphas and gradient come from the background as a whole, the alpha included.
    EXPECT_EQ(values.Color, clRed);
    EXPECT_EQ(values.Color2, clLime);
    EXPECT_EQ(values.Alpha, 255);
    ASSERT_NE(values.Image, nullptr);
    // Compares pointers: the resolved values refer to the style's own picture and hold no copy, so
    // they are usable only while the style item lives.
    EXPECT_EQ(values.Image, control->Style()->Image());
}

// One item can fill several slots of the same style set. The set must go on listening to the item
// until the last slot is released, so dropping the subscription at the first release would lose
// changes that still affect drawing.
TEST_F(NavBarStyles, AnItemReferencedTwiceKeepsReportingUntilItsLastReferenceGoes)
{
    TqxNavBarStyleItem *item = Bar->OptionsStyle()->CustomStyleRepository()->Add();
    // Stands apart from the bar, with its own counter on OnChange, so reactions of the bar's own
    // style sets do not disturb the counts.
    TqxNavBarBaseCustomStyles styles(nullptr, 8);
    Integer changes = 0;
    styles.OnChange = [&](TObject *, Integer) { ++changes; };
    styles.SetStyle(ngcsHeader, item);
    styles.SetStyle(ngcsHeaderActive, item);

    // The header lets go; the active header still draws with the item.
    styles.SetStyle(ngcsHeader, nullptr);
    // SetStyle can report a change itself, so the counter is cleared after the release. What
    // remains is the item's own colour change, which must arrive exactly once.
    changes = 0;
    item->Style()->SetBackColor(clRed);
    EXPECT_EQ(changes, 1);

    styles.SetStyle(ngcsHeaderActive, nullptr);
    changes = 0;
    item->Style()->SetBackColor(clBlue);
    EXPECT_EQ(changes, 0);

    // Freeing an item still referenced from two places clears both.
    styles.SetStyle(ngcsHeader, item);
    styles.SetStyle(ngcsHeaderPressed, item);
    styles.SetStyle(ngcsHeader, nullptr);
    // The header slot has already let go, so the pressed header holds the remaining reference. It
    // must still be cleared by the free, otherwise GetStyle would return a dangling pointer.
    item->Free();
    EXPECT_EQ(styles.GetStyle(ngcsHeaderPressed), nullptr);
}

// IsStyleStored tells whether a style differs from what the view would write, and so has to be
// saved with the form. A view change outside loading discards such edits and makes the style
// unstored again. The header pointer is fetched once and used throughout, so the style objects are
// reset in place and not replaced.
TEST_F(NavBarStyles, AViewChangeResetsStylesWhileLoadingKeepsTheFormsValues)
{
    TqxNavBarDefaultStyle *header = Bar->GetDefaultStyles()->GetStyle(nbsGroupHeader);
    header->Font()->SetName(QStringLiteral("Tahoma"));
    EXPECT_FALSE(header->DefaultValues());
    EXPECT_TRUE(Bar->GetDefaultStyles()->IsStyleStored(nbsGroupHeader));
    Bar->SetView(1);
    EXPECT_NE(header->Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_FALSE(Bar->GetDefaultStyles()->IsStyleStored(nbsGroupHeader));

    // Values set between BeginLoad and EndLoad stand for those read from a form. EndLoad must not
    // write the view's defaults over them, or saved styles would be lost on every load.
    Bar->BeginLoad();
    header->Font()->SetName(QStringLiteral("Tahoma"));
    Bar->EndLoad();
    EXPECT_EQ(header->Font()->Name(), QStringLiteral("Tahoma"));
}

// Asking for an unregistered id is not an error: the bar takes the last registry entry, which has
// the highest id because the entries are sorted. View() then reports that id and not the requested
// one.
TEST(NavBarViewRegistry, UnknownViewsFallBackToTheHighestRegisteredOne)
{
    navbar_test::EnsureLibrary();
    TForm form(nullptr);
    // The form owns the bar and frees it, so there is no delete here.
    auto *bar = new TqxNavBar(&form);
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    const Integer highest = registry->GetID(registry->GetCount() - 1);
    for (Integer id : {14, 15, 100, -1}) {
        // The registry is shared and filled by whichever views are linked in, so an id that turns
        // out to be registered is skipped; it would not fall back.
        if (registry->IsViewRegistered(id)) {
            continue;
        }
        // Returns to a known view before each id. Without this the fallback from the previous
        // round would still be in place and the check would pass even if SetView ignored the
        // unknown id.
        bar->SetView(0);
        bar->SetView(id);
        EXPECT_EQ(bar->View(), highest) << id;
        EXPECT_EQ(bar->Painter()->ClassType(),
                  TClass(registry->GetPainterClass(registry->GetCount() - 1)))
            << id;
    }
}

// Works on a registry of its own, so the shared one is untouched. The ids are registered out of
// order, 16, 0, 5, 13, and must read back by index as 0, 5, 13 once 16 is removed.
TEST(NavBarViewRegistry, KeepsOneSortedEntryPerID)
{
    TqxNavBarViewsFactory registry;
    const auto painter = TqxNavBarPainterClass::Of<TqxNavBarBasePainter>();
    for (Integer id : {16, 0, 5, 13}) {
        registry.RegisterView(id, QStringLiteral("V%1").arg(id), painter);
    }
    // A duplicate id raises and leaves the first entry in place: after the failed call, id 5 is
    // still named V5 and not "again".
    try {
        registry.RegisterView(5, QStringLiteral("again"), painter);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ID of view = 5 is already exists."));
    }
    EXPECT_EQ(registry.GetName(registry.IndexOfID(5)), QStringLiteral("V5"));
    registry.UnregisterView(16);
    registry.UnregisterView(99); // not registered: ignored
    EXPECT_EQ(registry.IndexOfID(16), -1);
    EXPECT_EQ((std::vector<Integer>{registry.GetID(0), registry.GetID(1), registry.GetID(2)}),
              (std::vector<Integer>{0, 5, 13}));
    // Indexes just outside the list, on both sides, give -1 from GetID and an empty class
    // reference from GetPainterClass instead of raising. Callers must test the result before using
    // it.
    EXPECT_EQ(registry.GetID(-1), -1);
    EXPECT_EQ(registry.GetID(registry.GetCount()), -1);
    EXPECT_FALSE(registry.GetPainterClass(registry.GetCount()));
}

TEST(NavBarTexts, ARegisteredReplacementIsUsed)
{
    navbar_test::EnsureLibrary();
    TqxResourceStringsRepository *repository = GetResourceStringsRepository();
    const Integer index = repository->IndexOfProduct(NavBarTextsProductName());
    ASSERT_NE(index, -1);
    EXPECT_EQ(NavBarText(sqxNavigationPaneCollapseBar), QStringLiteral("Navigation Pane"));

    // Every text a translation may replace is listed under its own name with its own record;
    // the cross-bar link error is not among them.
    const std::map<QString, const TqxResourceString *> expected{
        {QStringLiteral("sqxNavigationPaneOverflowPanelCustomizeHint"),
         &sqxNavigationPaneOverflowPanelCustomizeHint},
        {QStringLiteral("sqxNavigationPaneMinimizeNavPaneSignHint"),
         &sqxNavigationPaneMinimizeNavPaneSignHint},
        {QStringLiteral("sqxNavigationPaneExpandNavPaneSignHint"),
         &sqxNavigationPaneExpandNavPaneSignHint},
        {QStringLiteral("sqxNavigationPaneCollapseBarHint"), &sqxNavigationPaneCollapseBarHint},
        {QStringLiteral("sqxNavigationPaneCollapseBar"), &sqxNavigationPaneCollapseBar},
        {QStringLiteral("sqxInvalideGroupControl"), &sqxInvalideGroupControl},
        {QStringLiteral("sqxCannotFindView"), &sqxCannotFindView},
        {QStringLiteral("sqxViewAlreadyExists"), &sqxViewAlreadyExists},
        {QStringLiteral("sqxNavBarOffice11ShowMoreButtons"), &sqxNavBarOffice11ShowMoreButtons},
        {QStringLiteral("sqxNavBarOffice11ShowFewerButtons"), &sqxNavBarOffice11ShowFewerButtons},
        {QStringLiteral("sqxNavBarOffice11AddRemoveButtons"), &sqxNavBarOffice11AddRemoveButtons},
    };
    TqxProductResourceStrings *product = repository->GetProduct(index);
    std::map<QString, const TqxResourceString *> registered;
    for (Integer i = 0; i < product->StringCount(); ++i) {
        registered[product->StringName(i)] = product->StringRecord(i);
    }
    // Comparing whole maps catches a missing text, an extra one and a name tied to the wrong
    // record. A newly registered text therefore has to be added to the expected list too.
    EXPECT_EQ(registered, expected);

    // A replacement found through the registered name reaches the text where the library raises
    // it.
    const TqxResourceString *record = registered[QStringLiteral("sqxViewAlreadyExists")];
    // operator[] on the map inserts a null record for an unknown name, so a lost registration
    // would show up here as null and must not reach the replacement call.
    ASSERT_NE(record, nullptr);
    // The replacement is keyed by the record's address, so it works only if the registered record
    // is the very object the library raises its error with. The %1 is still filled in: registering
    // id 3 twice gives "View 3 twice".
    SetResStringReplacement(rrmByRecord, {}, {record}, {QStringLiteral("View %1 twice")});
    TqxNavBarViewsFactory registry;
    const auto painter = TqxNavBarPainterClass::Of<TqxNavBarBasePainter>();
    registry.RegisterView(3, QStringLiteral("V3"), painter);
    // Stays empty if no exception comes, so the comparison below also fails when the duplicate is
    // accepted.
    QString message;
    try {
        registry.RegisterView(3, QStringLiteral("again"), painter);
    } catch (const Exception &e) {
        message = e.Message();
    }
    // Removed before the results are checked, because the last check needs the original text back
    // and the replacement would otherwise carry over into later tests.
    SetResStringReplacement(rrmNone, {}, {}, {});
    EXPECT_EQ(message, QStringLiteral("View 3 twice"));
    EXPECT_EQ(NavBarText(sqxViewAlreadyExists),
              QStringLiteral("ID of view = %1 is already exists."));
}

// Checks both directions of the cursor table. The name is looked up in upper case, so finding it
// shows that the search ignores case.
TEST(NavBarTexts, TheCursorsAreNamedByTheirIdentifiers)
{
    const struct
    {
        Integer Cursor;
        const char *Ident;
    } cases[] = {{-1120, "qxcrDrag"}, {-1119, "qxcrDragCopy"}, {-1118, "qxcrLinks"}};
    for (const auto &c : cases) {
        QString ident;
        ASSERT_TRUE(NavBarCursorToIdent(c.Cursor, ident)) << c.Cursor;
        EXPECT_EQ(ident, QString::fromLatin1(c.Ident));
        Integer cursor = 0;
        ASSERT_TRUE(NavBarIdentToCursor(QString::fromLatin1(c.Ident).toUpper(), cursor));
        EXPECT_EQ(cursor, c.Cursor);
    }
    // Start values that a failed lookup must leave alone: both functions report failure through
    // their result and write the output argument only on success.
    QString ident = QStringLiteral("kept");
    Integer cursor = 7;
    EXPECT_FALSE(NavBarCursorToIdent(-1117, ident));
    EXPECT_FALSE(NavBarIdentToCursor(QStringLiteral("qxcrDragMove"), cursor));
    EXPECT_EQ(ident, QStringLiteral("kept"));
    EXPECT_EQ(cursor, 7);
}

class NavBarOptions : public NavBarFixture
{};

// Out-of-range numbers are moved to the nearest allowed value without an error: -5 becomes 0 for
// the spacing and -7 becomes -1 for the group count. Collapsing is ignored because the pane was
// not made collapsible first.
TEST_F(NavBarOptions, ValuesAreClampedAndCollapsingNeedsACollapsiblePane)
{
    TqxNavBarViewOptions *view = Bar->OptionsView();
    view->SetSpaceBetweenGroups(-5);
    EXPECT_EQ(view->SpaceBetweenGroups(), 0);
    view->SetMaxVisibleGroups(-7);
    EXPECT_EQ(view->MaxVisibleGroups(), -1);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    EXPECT_FALSE(Bar->OptionsBehavior()->NavigationPane()->Collapsed());
}

TEST_F(NavBarOptions, AssigningACollapsedPanesOptionsCollapsesOnlyANarrowPane)
{
    Bar->SetView(13);
    TqxNavBarNavigationPaneBehaviorOptions *source = Bar->OptionsBehavior()->NavigationPane();
    // Collapsible has to be set before collapsed, since a pane that is not collapsible ignores the
    // second call.
    source->SetCollapsible(true);
    source->SetCollapsed(true);
    ASSERT_TRUE(source->Collapsed());
    // One width on each side of the smallest expanded width. The target's bounds are set before
    // Assign because Assign looks at the current width: at 30 the collapsed state is taken over,
    // at 150 the pane stays expanded. Collapsible is copied in both cases.
    for (const Integer width : {30, 150}) {
        auto *target = new TqxNavBar(Form.get());
        target->SetParent(Form.get());
        target->SetView(13);
        target->SetBounds(0, 0, width, 300);
        const bool narrow = width < target->ViewInfo()->GetNavigationPaneMinExpandedWidth();
        ASSERT_EQ(narrow, width == 30);
        TqxNavBarNavigationPaneBehaviorOptions *options
            = target->OptionsBehavior()->NavigationPane();
        options->Assign(source);
        EXPECT_TRUE(options->Collapsible()) << width;
        EXPECT_EQ(options->Collapsed(), narrow) << width;
    }
}

// The same list sits in two image slots. When it is freed ahead of its form, both slots must
// become null, since a slot left behind would point to freed memory, and the painter must be
// marked for recreation.
TEST_F(NavBarOptions, FreeingAnImageListClearsEveryPropertyThatUsesIt)
{
    auto *list = new TCustomImageList(16, 16, Form.get());
    TqxNavBarImageOptions *images = Bar->OptionsImage();
    images->SetImages(TqxNavBarImageOptions::Small, list);
    images->SetImages(TqxNavBarImageOptions::HotSmall, list);
    Layout();
    list->Free();
    EXPECT_EQ(images->SmallImages(), nullptr);
    EXPECT_EQ(images->Images(TqxNavBarImageOptions::HotSmall), nullptr);
    EXPECT_TRUE(Bar->Painter()->NeedRecreate());
}

// The largest position is the maximum less the page size, here 100 - 30 = 70, so the requested 90
// is cut to 70.
TEST(NavBarScrollBar, KeepsItsRangeAndPosition)
{
    TqxNavBarScrollBar bar;
    // No line step until a view gives one.
    Integer line = 0;
    bar.Scroll(scLineDown, line);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetScrollParams(0, 100, true, 30, 90);
    EXPECT_EQ(bar.Position(), 70);
    // A page of 30 does not fit a range of 0 to 20. The call raises before it stores anything, so
    // the maximum is still 100 afterwards.
    EXPECT_THROW(bar.SetScrollParams(0, 20, true, 30, 0), EInvalidOperation);
    EXPECT_EQ(bar.GetMax(), 100);

    const Integer applied = bar.ApplyCount();
    // Repeats the values already in force, including the clamped position 70, so nothing must be
    // applied again.
    bar.SetScrollParams(0, 100, true, 30, 70);
    EXPECT_EQ(bar.ApplyCount(), applied);

    Integer asked = -1;
    bar.OnScroll = [&](TObject *, TScrollCode, Integer &P) { asked = P; };
    bar.SetPosition(0);
    Integer p = 0;
    bar.Scroll(scPageDown, p);
    EXPECT_EQ(bar.Position(), 30);
    // The handler is asked with the raw end of the range, 100, and the position is clamped to 70
    // only afterwards. A handler must therefore expect values beyond the last reachable position.
    bar.Scroll(scBottom, p);
    EXPECT_EQ(asked, 100);
    EXPECT_EQ(bar.Position(), 70);
    // The end of a scroll stays where the scroll left it, whatever position comes with it.
    Integer end = 0;
    bar.Scroll(scEndScroll, end);
    EXPECT_EQ(bar.Position(), 70);
    EXPECT_EQ(asked, 70);
}

// A link's text colour follows its state: disabled wins over everything, pressed needs the
// pointer still on the link, and a selected link off the pointer keeps the pressed look in the
// bar's styles while its item's own normal style still applies.
TEST_F(NavBarStyles, ALinkIsWrittenInTheStyleOfItsState)
{
    Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b"});
    TqxNavBarItemLink *link = group->Link(0);
    TqxNavBarItemLink *other = group->Link(1);
    TqxNavBarItem *item = link->Item();
    Layout();

    // One colour per bar style (normal, disabled, hot, pressed) and per item style.
    const TColor bar[] = {clRed, clLime, clBlue, clYellow};
    const TColor own[] = {clMaroon, clOlive, clNavy, clPurple};
    const Integer barIndex[] = {nbsItem, nbsItemDisabled, nbsItemHotTracked, nbsItemPressed};
    const Integer ownIndex[] = {nicsItem, nicsItemDisabled, nicsItemHotTracked, nicsItemPressed};
    for (int i = 0; i < 4; ++i) {
        Bar->GetDefaultStyles()->GetStyle(barIndex[i])->Font()->SetColor(bar[i]);
    }
    TqxNavBarStyleItem *styles[4] = {};
    for (int i = 0; i < 4; ++i) {
        styles[i] = Bar->OptionsStyle()->CustomStyleRepository()->Add();
        styles[i]->Style()->Font()->SetColor(own[i]);
    }

    // Indexes into the colour and style arrays above, so the order here must match theirs.
    enum { Normal, Disabled, Hot, Pressed };
    struct Case
    {
        const char *Name;
        bool Enabled;
        TqxNavBarItemLink *HotLink;
        TqxNavBarItemLink *PressedLink;
        bool Selected;
        // Kept apart from OwnStyle because the two layers disagree in one case: a selected link
        // off the pointer uses the pressed bar style, clYellow, but the item's normal style,
        // clMaroon.
        int BarStyle;
        int OwnStyle;
    };
    const Case cases[] = {
        {"normal", true, nullptr, nullptr, false, Normal, Normal},
        {"hot", true, link, nullptr, false, Hot, Hot},
        {"pressed", true, link, link, false, Pressed, Pressed},
        {"pressed, pointer moved off", true, nullptr, link, false, Normal, Normal},
        {"pressed, pointer on another link", true, other, link, false, Normal, Normal},
        {"selected", true, nullptr, nullptr, true, Pressed, Normal},
        {"selected and hot", true, link, nullptr, true, Hot, Hot},
        {"selected and pressed", true, link, link, true, Pressed, Pressed},
        {"disabled", false, nullptr, nullptr, false, Disabled, Disabled},
        {"disabled, hot and pressed", false, link, link, false, Disabled, Disabled},
        {"disabled and selected", false, nullptr, nullptr, true, Disabled, Disabled},
    };
    // The first pass clears the item's slots with null so that the bar's styles show through; the
    // second fills all four, and the item's colours must then win in each state.
    for (const bool withOwnStyles : {false, true}) {
        for (int i = 0; i < 4; ++i) {
            item->CustomStyles()->SetStyle(ownIndex[i], withOwnStyles ? styles[i] : nullptr);
        }
        for (const Case &c : cases) {
            item->SetEnabled(c.Enabled);
            group->SetSelectedLinkIndex(c.Selected ? 0 : -1);
            // The pointer state is written straight into the bar instead of being sent as mouse
            // input, so each case sets both links, null included, and nothing is left over from
            // the previous case.
            Bar->HotLink = c.HotLink;
            Bar->PressedLink = c.PressedLink;
            const TColor expected = withOwnStyles ? own[c.OwnStyle] : bar[c.BarStyle];
            EXPECT_EQ(Layout()->GetGroupViewInfo(0)->GetLink(0)->GetCaptionFontColor(), expected)
                << c.Name << (withOwnStyles ? " (item styles)" : " (bar styles)");
        }
    }
    Bar->HotLink = nullptr;
    Bar->PressedLink = nullptr;
}

} // namespace
