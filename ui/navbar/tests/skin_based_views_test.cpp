/*
 * Exercises the navigation bar views that draw from skins, from the packed skin resources and the
 * element drawing functions up to painted bars. The painted tests mostly share one pattern: switch
 * the bar to a view by its numeric id, paint it to an image, take a rectangle from the layout, and
 * compare one pixel with the same skin element drawn alone by ElementPixel. Colour scheme, visual
 * styles and availability of GDI+ reach beyond a single bar, so guard objects or a closing reset
 * to "Blue" put them back. Guards stand before the view or helper they are to affect.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdiplus.h"
#include "platform/win/gdi/stand_ins.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/themes.h"
#include "ui/navbar/control/nav_pane_popup.h"
#include "ui/navbar/skins/nav_bar_skin.h"
#include "ui/navbar/tests/skin_view_fixture.h"
#include "ui/navbar/views/nav_pane_painter.h"
#include "ui/navbar/views/office12_views.h"
#include "ui/navbar/views/skin_based_nav_pane.h"
#include "ui/navbar/views/view_registry.h"
#include "ui/navbar/views/vista_view.h"

namespace {

using navbar_test::At;
using navbar_test::ElementPixel;
using navbar_test::SkinBasedView;
using navbar_test::TWithoutGdiPlus;
using testing_support::RgbOf;

// Holds the visual styles switch at a given value for one scope. The destructor turns the styles
// on rather than back to an earlier value, so guards do not nest: an inner one that ends would
// enable the styles inside an outer scope that had them off.
class TWithVisualStyles
{
public:
    explicit TWithVisualStyles(bool AEnabled) { Apply(AEnabled); }
    ~TWithVisualStyles() { Apply(true); }

private:
    static void Apply(bool AEnabled)
    {
        // The flag and the library are set together on entry and on exit, so neither a disabled
        // flag nor a library chosen inside the scope carries over into the next test.
        SetVisualStylesEnabled(AEnabled);
        SetVisualStylesLibrary(nullptr);
    }
};

TEST(BuiltInSkins, EachReadsBackWithItsGroupsAndIsFoundWithoutRegardToCase)
{
    // Resource is the spelling asked for and Name the one the loaded skin reports. "OFFICE12_BLUE"
    // must come back as "Office12_Blue", which shows that the lookup ignores case and that the
    // name is not just an echo of the argument.
    const struct
    {
        const char *Resource;
        const char *Name;
        bool HasDropMark;
    } cases[] = {{"OFFICE12_BLUE", "Office12_Blue", true},
                 {"office12_black", "Office12_Black", true},
                 {"Office12_Silver", "Office12_Silver", true},
                 {"vista", "Vista", false}};
    for (const auto &c : cases) {
        TqxNavBarSkin skin(QString::fromLatin1(c.Resource), true);
        EXPECT_EQ(skin.Name(), QString::fromLatin1(c.Name)) << c.Resource;
        TqxSkinControlGroup *navPane = skin.GetGroupByName(QStringLiteral("NavPane"));
        ASSERT_NE(navPane, nullptr) << c.Resource;
        EXPECT_EQ(navPane->Count(), 15) << c.Resource;
        TqxSkinElement *caption = navPane->GetElementByName(QStringLiteral("Caption"));
        ASSERT_NE(caption, nullptr);
        // Gives -1 both for an absent property and for one of another type, so either case fails
        // as a plain mismatch with 11 or 28 instead of dereferencing null.
        auto integer = [caption](const char *AName) {
            auto *property = dynamic_cast<TqxSkinIntegerProperty *>(
                caption->GetPropertyByName(QString::fromLatin1(AName)));
            return property != nullptr ? property->Value() : -1;
        };
        EXPECT_EQ(integer("FontSize"), 11);
        EXPECT_EQ(integer("Height"), 28);
        TqxSkinControlGroup *navBar = skin.GetGroupByName(QStringLiteral("NavBar"));
        ASSERT_NE(navBar, nullptr);
        // The two counts belong to the flag: 8 elements where the skin has a drop mark and 6 where
        // it has not. Separator is among the elements that the smaller set lacks.
        EXPECT_EQ(navBar->Count(), c.HasDropMark ? 8 : 6) << c.Resource;
        EXPECT_EQ(navBar->GetElementByName(QStringLiteral("Separator")) != nullptr, c.HasDropMark);
        EXPECT_NE(skin.GetGroupByName(QStringLiteral("Bars")), nullptr);
        // Every picture the description names was packed.
        TqxSkinElement *button = navPane->GetElementByName(QStringLiteral("GroupButton"));
        EXPECT_EQ(button->Image()->FrameCount(), 3);
        EXPECT_EQ(button->Image()->FrameSize(), (TSize{8, 30}));
    }
    // The same unknown name is asked for in two ways: ResourceExists answers false without an
    // exception, while constructing the skin throws EqxSkin. Code that accepts free names has to
    // ask first or catch.
    EXPECT_FALSE(TqxNavBarSkin::ResourceExists(QStringLiteral("Office12_Purple")));
    EXPECT_THROW(TqxNavBarSkin(QStringLiteral("Office12_Purple"), true), EqxSkin);
}

TEST(SkinBasedViews, AreRegisteredUnderTheirNamesAndTheLastIsTheFallback)
{
    navbar_test::EnsureLibrary();
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    const struct
    {
        Integer ID;
        const char *Name;
    } cases[] = {{17, "Office12NavigationPaneView"},
                 {18, "Office12ExplorerBarView"},
                 {19, "VistaExplorerBarView"}};
    for (const auto &c : cases) {
        const Integer index = registry->IndexOfID(c.ID);
        // An index of -1 means that the id is not registered. The assertion stops the test there,
        // so GetName is not called with -1.
        ASSERT_NE(index, -1) << c.ID;
        EXPECT_EQ(registry->GetName(index), QString::fromLatin1(c.Name));
    }
    // Depends on registration order: a view registered after 19 would take the last place and
    // change which view is the fallback.
    EXPECT_EQ(registry->GetID(registry->GetCount() - 1), 19);
}

TEST(SkinElementDrawing, StateMapsAndNullElements)
{
    // Bar states are bit flags, so several can be set at once and the map has to choose one.
    // Pressed wins over hot, and hot over disabled: sHot | sPressed | sDisabled gives esPressed,
    // and without sPressed it gives esHot. Selected has no skin state of its own, so alone it maps
    // to esNormal.
    const struct
    {
        TqxNavBarObjectStates State;
        TqxSkinElementState Expected;
    } barStates[] = {{0, esNormal},
                     {sHot | sPressed | sDisabled, esPressed},
                     {sHot | sDisabled, esHot},
                     {sDisabled | sSelected, esDisabled},
                     {sSelected, esNormal}};
    for (const auto &c : barStates) {
        EXPECT_EQ(NavBarStateToSkinState(c.State), c.Expected) << c.State;
    }
    // Part states of the pane are plain numbers, not flags. The position in this array is the part
    // state, so the order matters: 3 gives esChecked and 5 gives esDroppedDown.
    const TqxSkinElementState partStates[]
        = {esNormal, esHot, esPressed, esChecked, esHotCheck, esDroppedDown};
    for (Integer i = 0; i < 6; ++i) {
        EXPECT_EQ(NavPanePartStateToSkinState(i), partStates[i]) << i;
    }
    // A number beyond the six known states falls back to esNormal.
    EXPECT_EQ(NavPanePartStateToSkinState(9), esNormal);
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    TqcCanvas canvas(bitmap.Canvas());
    // The painter helper hands out null for elements a skin does not have, so null is an ordinary
    // argument here. The false result tells the caller that the element was not drawn.
    EXPECT_FALSE(DrawSkinElement(nullptr, &canvas, {0, 0, 4, 4}));
}

TEST(SkinElementDrawing, OffsetsGrowTheElementAndTheClipHidesItsEdge)
{
    TqxSkin skin;
    TqxSkinElement *element = skin.AddGroup(QStringLiteral("G"))->AddElement(QStringLiteral("E"));
    element->SetColor(clBlue);
    element->Borders()->Left()->SetColor(clRed);
    element->Borders()->Left()->SetThin(2);
    element->Borders()->Top()->SetColor(clRed);
    element->Borders()->Top()->SetThin(1);
    // Right and bottom get a width of 0 while left has 2 and top has 1, so a result with its sides
    // swapped would not equal {2, 1, 0, 0}.
    element->Borders()->Right()->SetThin(0);
    element->Borders()->Bottom()->SetThin(0);
    // Without content offsets the border widths are the offsets.
    EXPECT_EQ(SkinElementOffsets(element), (TRect{2, 1, 0, 0}));
    TBitmap bitmap;
    bitmap.SetSize(12, 12);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(TRect{0, 0, 12, 12});
    TqcCanvas canvas(bitmap.Canvas());
    // The last argument asks for growth by the offsets: {4, 4, 8, 8} becomes {2, 3, 8, 8}. The red
    // left border then covers columns 2 and 3 and the red top border row 3, all outside the
    // original rectangle, to which drawing is clipped. Pixel (4, 4) is therefore already the blue
    // interior.
    ASSERT_TRUE(DrawSkinElement(element, &canvas, {4, 4, 8, 8}, true));
    // The borders fall outside the rectangle and are cut away; nothing is drawn outside it.
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 4), clBlue);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 4), ColorToRGB(clWhite));
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 3), ColorToRGB(clWhite));
    // Content offsets replace the border widths and are not added to them: the result is {1, 1, 1,
    // 1}, not {3, 2, 1, 1}.
    element->SetContentOffset(TRect{1, 1, 1, 1});
    EXPECT_EQ(SkinElementOffsets(element), (TRect{1, 1, 1, 1}));
}

TEST(SkinPainterHelper, LoadsOnFirstNeedAndReloadsOnlyForANewName)
{
    TqxNavBarSkinBasedPainterHelper helper(QStringLiteral("Vista"));
    Integer changes = 0;
    // Counts the notifications, so the checks below can tell a real change of name from a repeated
    // one.
    helper.OnChanged = TNotifyEvent([&changes](TObject *) { ++changes; });
    TqxNavBarSkinInfo *info = helper.GetSkinInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_NE(helper.NavPaneCaption(), nullptr);
    EXPECT_EQ(helper.NavPaneCaptionHeight()->Value(), 28);
    // Setting the name already in use must neither notify nor reload. The unchanged info pointer
    // shows that the loaded skin was kept.
    helper.SetSkinName(QStringLiteral("Vista"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(helper.GetSkinInfo(), info);
    // A name without a skin: no error, every element absent, the views draw from styles.
    helper.SetSkinName(QStringLiteral("Nothing"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(helper.IsSkinAvailable());
    EXPECT_EQ(helper.NavBarGroupHeader(), nullptr);
    EXPECT_EQ(helper.NavPaneCaptionFontSize(), nullptr);
    // Going from a name without a skin back to a valid one counts as a change too, so the counter
    // moves from 1 to 2. The name is found despite its lower case, and the skin reports its own
    // spelling.
    helper.SetSkinName(QStringLiteral("office12_blue"));
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(helper.IsSkinAvailable());
    TqxSkin *skin = helper.GetSkinInfo()->Skin();
    EXPECT_EQ(skin->Name(), QStringLiteral("Office12_Blue"));
    // The pane's group client is the skin's own element; the size grip, which no built-in skin
    // holds, is the placeholder binding made (usage mark 2), not a missing element.
    TqxSkinControlGroup *navPane = skin->GetGroupByName(QStringLiteral("NavPane"));
    ASSERT_NE(helper.NavPaneGroupClient(), nullptr);
    EXPECT_EQ(helper.NavPaneGroupClient(),
              navPane->GetElementByName(QStringLiteral("GroupClient")));
    // Both the NavPane and the NavBar group supply a group client. The two must stay distinct, or
    // the pane would be drawn with the explorer bar's element.
    EXPECT_NE(helper.NavPaneGroupClient(), helper.NavBarGroupClient());
    ASSERT_NE(helper.NavPanePopupSizeGrip(), nullptr);
    EXPECT_EQ(helper.NavPanePopupSizeGrip(),
              navPane->GetElementByName(QStringLiteral("PopupSizeGrip")));
    EXPECT_EQ(helper.NavPanePopupSizeGrip()->UsageMark(), 2);
}

TEST(SkinPainterHelper, WithoutTheSecondGraphicsLibraryNothingIsLoaded)
{
    // Declared before the helper, so it is in force when the helper first looks for its skin and
    // is released after the helper is gone. The valid name "Vista" then behaves like an unknown
    // one: no skin is available and the elements asked for are null.
    TWithoutGdiPlus off;
    TqxNavBarSkinBasedPainterHelper helper(QStringLiteral("Vista"));
    EXPECT_FALSE(helper.IsSkinAvailable());
    EXPECT_EQ(helper.NavBarBackground(), nullptr);
    EXPECT_EQ(helper.ScrollBarPart(sbkVertical, 3), nullptr);
    EXPECT_EQ(helper.NavPaneGroupClient(), nullptr);
    EXPECT_EQ(helper.NavPanePopupSizeGrip(), nullptr);
}

TEST_F(SkinBasedView, PaneHeaderTakesTheSkinsCaptionHeightAndFontSize)
{
    Bar->SetView(17);
    auto *info = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    // The skin's caption height of 28 is a lower bound here, not an exact height, hence the
    // comparison with "at least".
    EXPECT_GE(info->HeaderRect.Height(), 28);
    // The skin's font size arrives through the bar's default header style, so code that reads the
    // style sees 11 without asking the skin.
    EXPECT_EQ(Bar->GetDefaultStyles()->GetStyle(nbsNavigationPaneHeader)->Font()->Size(), 11);
    // With a skin the indent is 8. The test without the second graphics library expects 4 for the
    // same view, so this value also tells which of the two paths was taken.
    EXPECT_EQ(info->GetHeaderTextIndent(), 8);
    EXPECT_EQ(info->GetGroupsOrigin(), (TPoint{0, 0}));
    EXPECT_EQ(info->HeaderFontColor(), Helper()->NavPaneCaption()->TextColor());
    EXPECT_EQ(info->GetBorderColor(), Helper()->NavBarBackground()->Borders()->Left()->Color());
    // A hidden header stays hidden.
    Bar->OptionsView()->SetShowHeader(false);
    // The layout is asked for again so that the height is measured with the changed option. The
    // hidden header must win over the skin's minimum of 28.
    EXPECT_EQ(static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout())->GetHeaderHeight(), 0);
}

TEST_F(SkinBasedView, WithoutTheSecondGraphicsLibraryThePaneLaysOutAsItsParentView)
{
    // Covers both view switches below, so that view 13 and view 17 are measured under the same
    // conditions.
    TWithoutGdiPlus off;
    Bar->SetView(13);
    auto *plain = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    // The parent view's measurements are copied by value, because plain belongs to the layout of
    // view 13 and must not be read after the switch to view 17.
    const TRect header = plain->HeaderRect;
    const Integer border = plain->GetBorderWidth();
    const TRect offsets = plain->GetGroupBorderOffsets();
    Bar->SetView(17);
    auto *skinned = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    EXPECT_FALSE(Helper()->IsSkinAvailable());
    EXPECT_EQ(skinned->HeaderRect, header);
    EXPECT_EQ(skinned->GetHeaderTextIndent(), 4);
    // Only the group frame offsets differ: the border width on the left and the right.
    EXPECT_EQ(skinned->GetGroupBorderOffsets(),
              (TRect{offsets.Left + border, offsets.Top, offsets.Right + border, offsets.Bottom}));
}

TEST_F(SkinBasedView, PaneDrawsTheActiveGroupButtonAndHeaderFromTheSkin)
{
    Bar->SetView(17);
    Bar->OptionsView()->SetShowOverflowPanel(false);
    const QImage image = Paint();
    // The content area first, then the group buttons; the active group's is the first button.
    auto *info = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    TqxNavBarGroupViewInfo *active = info->GetActiveGroupButton();
    ASSERT_NE(active, nullptr);
    TqxNavBarGroupViewInfo *other = info->Button(1);
    // Draws the element alone into the same rectangle and compares a single point. The rectangle
    // has to be exactly the painter's own, since a different size can stretch the element's image
    // differently and shift the expected colour.
    auto expect = [&image](TqxSkinElement *AElement, TRect R, TPoint P) {
        EXPECT_EQ(At(image, P), ElementPixel(AElement, R, P)) << P.X << "," << P.Y;
    };
    TRect button = active->CaptionBounds;
    // The painter starts a button one line above its caption bounds, so that the bottom line of
    // one button and the top line of the next coincide. The expected rectangle has to grow in the
    // same way.
    --button.Top; // stacked buttons share their lines
    const TPoint inside{button.Left + 3, button.Top + button.Height() / 2};
    // Element 1 is the button of the active group and element 0, used below, that of an ordinary
    // one.
    expect(Helper()->NavPaneGroupButton(1), button, inside);
    TRect otherButton = other->CaptionBounds;
    --otherButton.Top;
    expect(Helper()->NavPaneGroupButton(0),
           otherButton,
           {otherButton.Left + 3, otherButton.Top + otherButton.Height() / 2});
    // Without this check the two comparisons above would also pass for a painter that ignores the
    // active state, if the skin drew both buttons alike at this point.
    EXPECT_NE(At(image, inside),
              At(image, {otherButton.Left + 3, otherButton.Top + otherButton.Height() / 2}));
    const TRect &header = info->HeaderRect;
    expect(Helper()->NavPaneCaption(), header, {header.Left + 2, header.Top + 3});
}

TEST_F(SkinBasedView, ExplorerBarCaptionsComeFromTheSkinAndLinksHaveNoSelection)
{
    Bar->SetView(18);
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    // A first paint gives the links their bounds, from which the pointer position is worked out.
    // The groups and links are then fetched again after the second paint.
    Paint();
    const TRect linkBounds = Group(0)->GetLink(1)->Bounds;
    // Hover over a link: it shows no background.
    const TPoint overLink{linkBounds.Right - 4, linkBounds.Top + linkBounds.Height() / 2};
    Mouse(WM_MOUSEMOVE, overLink);
    const QImage image = Paint();
    TqxNavBarGroupViewInfo *first = Group(0);
    TqxNavBarGroupViewInfo *second = Group(1);
    TqxNavBarLinkViewInfo *link = first->GetLink(1);
    // The link must really be hot. Otherwise the absence of a selection background would prove
    // nothing.
    ASSERT_NE(link->GetState() & sHot, 0);
    const TRect &client = first->ItemsBounds;
    // Under the hot link the pixel is still that of the group's client element, drawn over the
    // whole items area.
    EXPECT_EQ(At(image, overLink), ElementPixel(Helper()->NavBarGroupClient(), client, overLink));
    // Captions: the header element in its normal state, the first one grown by its offsets.
    const TRect caption = second->CaptionBounds;
    const TPoint p{caption.Left + 2, caption.Top + caption.Height() / 2};
    EXPECT_EQ(At(image, p), ElementPixel(Helper()->NavBarGroupHeader(), caption, p));
    EXPECT_EQ(first->GetCaptionFontColor(), Helper()->NavBarGroupHeader()->TextColor());
    // The link is hot at this moment, as asserted above, and is still written in the item's
    // ordinary text colour.
    EXPECT_EQ(link->GetCaptionFontColor(), Helper()->NavBarItem()->TextColor());
    EXPECT_EQ(Layout()->GetGroupBorderOffsets(), SkinElementOffsets(Helper()->NavBarGroupClient()));
}

// The first caption's header is drawn grown by the element's offsets, so its frame lies outside
// the caption at the bar's edge; the others are drawn over their caption as it is.
TEST_F(SkinBasedView, ExplorerBarDrawsTheFirstCaptionGrownByTheHeadersOffsets)
{
    Bar->SetView(18);
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    const QImage image = Paint();
    TqxSkinElement *header = Helper()->NavBarGroupHeader();
    const TRect offsets = SkinElementOffsets(header);
    const TRect caption = Group(0)->CaptionBounds;
    // The offsets are added outwards on each side. With offsets {2, 1, 0, 0}, for instance, a
    // caption {10, 10, 110, 30} would grow to {8, 9, 110, 30}.
    const TRect grown{caption.Left - offsets.Left,
                      caption.Top - offsets.Top,
                      caption.Right + offsets.Right,
                      caption.Bottom + offsets.Bottom};
    // If the header had no offsets, both rectangles would be equal and the test could not tell the
    // two ways of drawing apart.
    ASSERT_NE(grown, caption);
    // A point of the caption's top left corner where the two drawings differ.
    TPoint p{-1, -1};
    // Tries points along two short runs, one row below the top edge and one column right of the
    // left edge, for i from 0 to 3. The break leaves just the inner loop; the outer one ends
    // because p.X is no longer negative.
    for (Integer i = 0; i < 4 && p.X < 0; ++i) {
        for (const TPoint q : {TPoint{caption.Left + i, caption.Top + 1},
                               TPoint{caption.Left + 1, caption.Top + i}}) {
            if (ElementPixel(header, caption, q) != ElementPixel(header, grown, q)) {
                p = q;
                break;
            }
        }
    }
    // Still -1 means that the two drawings agree at the points tried, so a pixel comparison would
    // decide nothing.
    ASSERT_GE(p.X, 0);
    EXPECT_EQ(At(image, p), ElementPixel(header, grown, p));
}

TEST_F(SkinBasedView, OfficeSchemesFollowTheLastChoiceAndLoadTheirSkin)
{
    Bar->SetView(18);
    // Relies on no earlier test leaving another scheme behind, as the last choice is kept outside
    // the single bar. That is why the tests that change it set "Blue" again at their end.
    EXPECT_EQ(SchemeData()->GetColorSchemeName(), QStringLiteral("Blue"));
    IqxNavBarColorSchemes *schemes = nullptr;
    ASSERT_TRUE(SchemeData()->GetSkinPainterData(schemes));
    ASSERT_EQ(schemes->GetSchemeCount(), 3);
    EXPECT_EQ(schemes->GetSchemeName(2), QStringLiteral("Silver"));
    // Three schemes have the indexes 0 to 2. The index one past the last gives an empty name
    // rather than an error.
    EXPECT_EQ(schemes->GetSchemeName(3), QString());
    SchemeData()->SetColorSchemeName(QStringLiteral("Silver"));
    // A bar switched to the view afterwards starts with that scheme.
    auto *other = new TqxNavBar(Form.get());
    // The form is both owner and parent of the second bar, so the test does not delete it.
    other->SetParent(Form.get());
    other->SetView(18);
    auto *data = dynamic_cast<TqxNavBarSkinBasedPainterData *>(other->Painter());
    EXPECT_EQ(data->GetColorSchemeName(), QStringLiteral("Silver"));
    ASSERT_TRUE(data->IsSkinAvailable());
    EXPECT_EQ(data->PainterHelper()->GetSkinInfo()->Skin()->Name(),
              QStringLiteral("Office12_Silver"));
    // Assigning from a painter of another view leaves the scheme as it is.
    other->SetView(17);
    auto *pane = dynamic_cast<TqxNavBarOffice12NavPanePainter *>(other->Painter());
    ASSERT_NE(pane, nullptr);
    // Changes the first bar to a scheme that differs from the second bar's, so that a wrongly
    // copied scheme would show. The second bar exists already and keeps "Silver": the last choice
    // is a starting value for a view, not a live link between bars.
    SchemeData()->SetColorSchemeName(QStringLiteral("Black"));
    pane->Assign(Bar->Painter());
    EXPECT_EQ(pane->GetColorSchemeName(), QStringLiteral("Silver"));
    // Now both bars use view 17. This bar's new painter starts with the last choice, "Black", and
    // because both painters belong to the same view, Assign copies the scheme.
    Bar->SetView(17);
    pane->Assign(Bar->Painter());
    EXPECT_EQ(pane->GetColorSchemeName(), QStringLiteral("Black"));
    // Puts back the shared last choice for the tests that expect "Blue" to begin with.
    SchemeData()->SetColorSchemeName(QStringLiteral("Blue"));
}

TEST_F(SkinBasedView, ChangingTheSchemeRedrawsTheBarFromScratch)
{
    Bar->SetView(18);
    Layout();
    TqxNavBarSkinInfo *info = Helper()->GetSkinInfo();
    // "Blue" is already the current scheme, so neither a rebuild is requested nor the skin loaded
    // again.
    SchemeData()->SetColorSchemeName(QStringLiteral("Blue"));
    EXPECT_FALSE(Bar->Painter()->NeedRecreate());
    EXPECT_EQ(Helper()->GetSkinInfo(), info);
    // A different scheme has two effects that belong together: the painter asks to be recreated,
    // and the helper already serves the new skin when it is next asked.
    SchemeData()->SetColorSchemeName(QStringLiteral("Black"));
    EXPECT_TRUE(Bar->Painter()->NeedRecreate());
    EXPECT_EQ(Helper()->GetSkinInfo()->Skin()->Name(), QStringLiteral("Office12_Black"));
    SchemeData()->SetColorSchemeName(QStringLiteral("Blue"));
}

TEST_F(SkinBasedView, DesktopExplorerBarWithoutVisualStylesPaintsFlatSystemColours)
{
    // Turned off before the view is chosen, so the layout and the first paint already happen
    // without visual styles.
    TWithVisualStyles classic(false);
    Bar->SetView(19);
    Paint();
    TqxNavBarViewInfo *info = Layout();
    EXPECT_EQ(info->GetGroupsOrigin(), (TPoint{0, 0}));
    // Without visual styles this view withholds the skin's elements, and the null header is what
    // leads to the flat colours checked below.
    EXPECT_EQ(Helper()->NavBarGroupHeader(), nullptr);
    EXPECT_EQ(
        Bar->GetDefaultStyles()->GetStyle(nbsItemHotTracked)->Font()->Style().Contains(fsUnderline),
        false);
    const TRect caption = Group(1)->CaptionBounds;
    // One pixel in from the corner, where the caption's fill is sampled. The same point is read in
    // three states: window colour when normal, active caption colour when hot and hot light colour
    // when pressed.
    const TPoint edge{caption.Left + 1, caption.Top + 1};
    EXPECT_EQ(At(Paint(), edge), RgbOf(clWindow));
    Mouse(WM_MOUSEMOVE, Center(caption));
    EXPECT_EQ(At(Paint(), edge), RgbOf(clActiveCaption));
    EXPECT_EQ(Layout()->GetGroupViewInfo(1)->GetCaptionFontColor(), clHighlightText);
    Mouse(WM_LBUTTONDOWN, Center(caption));
    EXPECT_EQ(At(Paint(), edge), RgbOf(clHotLight));
    // Releases the button away from the caption, so that the press does not stay pending when the
    // test ends.
    Mouse(WM_LBUTTONUP, {0, 0});
}

TEST_F(SkinBasedView, DesktopExplorerBarMeasuresAndWritesInTheDesktopsFont)
{
    Bar->SetView(19);
    TqxNavBarViewInfo *info = Layout();
    // These are the measurements particular to this view. The group frame takes no room, so the
    // border offsets are zero on the four sides.
    EXPECT_EQ(info->GetGroupBorderOffsets(), TRect{});
    EXPECT_EQ(info->GetGroupCaptionHeightAddon(), 9);
    EXPECT_EQ(info->GetGroupCaptionImageIndent(), 2);
    EXPECT_EQ(info->GetDefaultSpaceBetweenGroups(), 0);
    EXPECT_EQ(static_cast<TqxNavBarExplorerBarViewInfo *>(info)->GetBaseLinkEdges(),
              (TRect{7, 4, 9, 4}));
    EXPECT_TRUE(info->IsWholeLinkHitArea());
    // The header style is bold; the captions drop it.
    ASSERT_TRUE(
        Bar->GetDefaultStyles()->GetStyle(nbsGroupHeader)->Font()->Style().Contains(fsBold));
    const TFont *caption = Group(0)->GetCaptionFont();
    EXPECT_FALSE(caption->Style().Contains(fsBold));
    EXPECT_EQ(caption->Name(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(Group(0)->GetLink(0)->GetCaptionFont()->Name(), QStringLiteral("Segoe UI"));
}

// Without visual styles a link under the pointer is filled with the active caption colour inside
// its selection frame, and written in the highlight text colour.
TEST_F(SkinBasedView, DesktopExplorerBarWithoutVisualStylesFillsTheHotLink)
{
    TWithVisualStyles classic(false);
    Bar->SetView(19);
    Paint();
    TqxNavBarLinkViewInfo *link = Group(0)->GetLink(1);
    EXPECT_EQ(link->GetCaptionFontColor(), clWindowText);
    const TRect frame = link->GetSelectionRect();
    // The two points separate the fill from the frame: one pixel inside must show the fill, while
    // the corner itself must not, which shows that a frame is drawn around it.
    const TPoint inside{frame.Left + 1, frame.Top + 1};
    const TPoint edge{frame.Left, frame.Top};
    Mouse(WM_MOUSEMOVE, {frame.Right - 3, frame.Top + frame.Height() / 2});
    const QImage image = Paint();
    // Fetched again after the paint rather than reusing the pointer taken before the mouse moved.
    link = Group(0)->GetLink(1);
    ASSERT_NE(link->GetState() & sHot, 0);
    EXPECT_EQ(At(image, inside), RgbOf(clActiveCaption));
    EXPECT_NE(At(image, edge), RgbOf(clActiveCaption));
    EXPECT_EQ(link->GetCaptionFontColor(), clHighlightText);
    // Leaving the bar must end the hot state, so after another paint the link is back in the
    // window text colour.
    SimulateMouseLeave(Bar->Handle());
    Paint();
    EXPECT_EQ(Group(0)->GetLink(1)->GetCaptionFontColor(), clWindowText);
}

// With visual styles the bar's ground and a hot link's selection come from the skin.
TEST_F(SkinBasedView, DesktopExplorerBarWithVisualStylesDrawsItsGroundAndLinksFromTheSkin)
{
    TWithVisualStyles styled(true);
    Bar->SetView(19);
    Paint();
    // A present item element shows that the skin is in use. Were it null, the view would draw its
    // flat colours and the expected pixels could not be computed.
    ASSERT_NE(Helper()->NavBarItem(), nullptr);
    const TRect frame = Group(0)->GetLink(1)->GetSelectionRect();
    const TPoint over{frame.Right - 3, frame.Top + frame.Height() / 2};
    Mouse(WM_MOUSEMOVE, over);
    const QImage image = Paint();
    ASSERT_NE(Group(0)->GetLink(1)->GetState() & sHot, 0);
    const TPoint inside{frame.Left + 2, frame.Top + 2};
    EXPECT_EQ(At(image, inside), ElementPixel(Helper()->NavBarItem(), frame, inside, esHot));
    // Below the last group, where only the ground shows.
    const TRect client = Bar->ClientRect();
    const TPoint ground{client.Width() / 2, client.Bottom - 3};
    // Makes sure that the sampled point, three pixels above the bottom edge, lies below the second
    // group. On a taller layout it would hit a group instead of the ground.
    ASSERT_GT(ground.Y, Group(1)->Bounds.Bottom);
    EXPECT_EQ(At(image, ground), ElementPixel(Helper()->NavBarBackground(), client, ground));
    // Moves the pointer off the link so that its hot state does not remain after the test.
    Mouse(WM_MOUSEMOVE, {0, client.Bottom - 1});
}

TEST_F(SkinBasedView, DesktopExplorerBarWithVisualStylesDrawsTheSkin)
{
    TWithVisualStyles styled(true);
    Bar->SetView(19);
    const QImage image = Paint();
    TqxNavBarViewInfo *info = Layout();
    // Confirms that the guard reached the theme query; the skin checks below depend on it.
    ASSERT_NE(UxIsThemeActive(), 0);
    // With visual styles the groups start one pixel in from the top left; without them the same
    // view starts at {0, 0}.
    EXPECT_EQ(info->GetGroupsOrigin(), (TPoint{1, 1}));
    ASSERT_NE(Helper()->NavBarGroupHeader(), nullptr);
    // Drop marks and separators are never taken from the skin in this view.
    EXPECT_EQ(Helper()->NavBarSeparator(), nullptr);
    EXPECT_EQ(Helper()->NavBarDragDropItemTarget(), nullptr);
    const TRect caption = Group(1)->CaptionBounds;
    const TPoint p{caption.Left + 2, caption.Top + caption.Height() / 2};
    EXPECT_EQ(At(image, p), ElementPixel(Helper()->NavBarGroupHeader(), caption, p));
}

TEST_F(SkinBasedView, DesktopExplorerBarSplitterIsFourRowsOfHighlightAndFace)
{
    Bar->SetView(19);
    Paint();
    TqxNavBarViewInfo *info = Layout();
    auto *group = static_cast<TqxNavBarExplorerBarGroupViewInfo *>(info->GetGroupViewInfo(0));
    EXPECT_EQ(group->GetControlSplitterHeight(), 4);
    // A made-up rectangle, four rows high to match the splitter height. It is set on the view info
    // directly, so the test does not need a group that really has a splitter.
    group->SplitterRect = {10, 20, 60, 24};
    auto *painter = static_cast<TqxNavBarVistaExplorerBarPainter *>(Bar->Painter());
    painter->DrawGroupControlSplitter(group);
    // Reads from the painter's own buffer, since the splitter was drawn by a direct call after the
    // paint and is not part of a painted image.
    TCanvas *canvas = painter->GetqcCanvas()->Canvas();
    const TColor rows[] = {clBtnHighlight, clBtnFace, clBtnFace, clBtnHighlight};
    for (Integer i = 0; i < 4; ++i) {
        // Column 30 lies well inside 10 to 60, and i runs over the rows 20 to 23. Both sides go
        // through RgbOf because system colours such as clBtnFace are symbolic values that first
        // have to be resolved.
        EXPECT_EQ(RgbOf(canvas->Pixels(30, 20 + i)), RgbOf(rows[i])) << i;
    }
}

} // namespace

namespace {

TEST_F(SkinBasedView, TheActiveGroupsOverflowEntryShowsTheSkinsSecondImage)
{
    Bar->SetView(17);
    // With no group allowed as a button, both groups move into the overflow panel, which gives the
    // two items expected below.
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    Bar->SetActiveGroupIndex(1);
    const QImage image = Paint();
    auto *info = static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    TqxNavBarOverflowPanelViewInfo *panel = info->OverflowPanel();
    ASSERT_EQ(panel->VisibleItemCount, 2);
    // The panel's sign is as wide as the skin's sign frame, its content inside the skin's offsets.
    EXPECT_EQ(panel->GetSignWidth(),
              Helper()->NavPaneOverflowPanelExpandItem()->Image()->FrameSize().cx);
    EXPECT_EQ(panel->SignRect.Width(), 16);
    EXPECT_EQ(panel->GetContentOffsets(), Helper()->NavPaneOverflowPanel()->ContentOffset());
    TqxSkinElement *element = Helper()->NavPaneOverflowPanelItem();
    ASSERT_NE(element, nullptr);
    for (Integer i = 0; i < 2; ++i) {
        const TqxNavBarOverflowPanelViewInfoItem &item = panel->Items(i);
        // The active entry is found by its group and not by its index, so the test does not depend
        // on the order of the panel's items.
        const bool active = item.Group == Bar->GetActiveGroup();
        const TRect &r = item.ButtonRect;
        // Beside the group's image: the entry's own frame, image 1 for the active group.
        const TPoint p{r.Left + 1, r.Top + r.Height() / 2};
        if (active) {
            EXPECT_EQ(At(image, p), ElementPixel(element, r, p, esNormal, 1)) << i;
        } else {
            // An ordinary entry shows nothing of its own while normal: the panel shows through.
            EXPECT_EQ(At(image, p), ElementPixel(Helper()->NavPaneOverflowPanel(), panel->Rect, p))
                << i;
        }
    }
}

} // namespace

namespace {

TEST_F(SkinBasedView, ThePanesPopupIsFramedByTheSkinsPopupBorder)
{
    Form->SetBounds(0, 0, 400, 320);
    Bar->SetView(17);
    Bar->OptionsView()->SetShowOverflowPanel(false);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->SetOriginalWidth(150);
    Show();
    // Collapsed after the form is shown and the pane made collapsible, and before the popup is
    // asked for, since the popup belongs to the collapsed pane.
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Layout();
    auto *controller = dynamic_cast<TqxNavBarNavigationPaneController *>(Bar->Controller());
    ASSERT_NE(controller, nullptr);
    controller->ShowPopup();
    TqxNavBarPopupControl *popup = controller->PopupControl();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShown());
    TqxSkinElement *border = Helper()->PopupControlBorder();
    ASSERT_NE(border, nullptr);
    // The type of the view info shows that the skin view supplied its own popup layout; the
    // offsets alone might match by chance.
    EXPECT_NE(dynamic_cast<TqxNavBarSkinBasedPopupControlViewInfo *>(popup->PopupViewInfo()),
              nullptr);
    EXPECT_EQ(popup->PopupViewInfo()->GetBorderOffsets(), border->ContentOffset());
    // The inner bar has to fill the content rectangle exactly, or it would cover the skin's border
    // or leave a gap beside it.
    EXPECT_EQ(popup->InnerBar()->BoundsRect(), popup->PopupViewInfo()->ContentRect());
    // Closed while the form and the bar still exist.
    popup->ClosePopup();
}

} // namespace

namespace {

TEST_F(SkinBasedView, TheSkinsDropMarkLiesUnderTheLinkAboveOrOverTheLinkBelow)
{
    Bar->SetView(18);
    Paint();
    TqxNavBarGroupViewInfo *group = Group(0);
    TqxNavBarLinkViewInfo *first = group->GetLink(0);
    TqxNavBarLinkViewInfo *second = group->GetLink(1);
    TqxSkinElement *mark = Helper()->NavBarDragDropItemTarget();
    ASSERT_NE(mark, nullptr);
    const Integer height = mark->Image()->FrameSize().cy;
    ASSERT_GT(height, 0);
    const TRect a = first->Bounds;
    const TRect b = second->Bounds;
    // When both links are given, the one above decides: the mark covers its lowest rows. With a
    // bottom of 40 and a mark 6 high, that is rows 34 to 39.
    EXPECT_EQ(SkinDropMarkRect(mark, first, second),
              (TRect{a.Left, a.Bottom - height, a.Right, a.Bottom}));
    // Without a link above, the mark covers the top rows of the link below: with a top of 20 and a
    // height of 6, rows 20 to 25.
    EXPECT_EQ(SkinDropMarkRect(mark, nullptr, second),
              (TRect{b.Left, b.Top, b.Right, b.Top + height}));
    // With no link on either side there is no place for the mark, and with a null element there is
    // nothing to measure. Both give an empty rectangle instead of failing.
    EXPECT_TRUE(SkinDropMarkRect(mark, nullptr, nullptr).IsEmpty());
    EXPECT_TRUE(SkinDropMarkRect(nullptr, first, nullptr).IsEmpty());
    // Drawn into the bar's buffer at that band.
    auto *painter = static_cast<TqxNavBarSkinBasedExplorerBarPainter *>(Bar->Painter());
    // Called directly instead of through a drag. It draws over the buffer left by the paint above,
    // so the result is read from that buffer.
    painter->DrawDropTargetLinkMark(group, first, second);
    TCanvas *canvas = painter->GetqcCanvas()->Canvas();
    const TPoint p{a.Left + a.Width() / 2, a.Bottom - height / 2};
    EXPECT_EQ(RgbOf(canvas->Pixels(p.X, p.Y)),
              ElementPixel(mark, {a.Left, a.Bottom - height, a.Right, a.Bottom}, p));
}

TEST_F(SkinBasedView, CustomizeMenuItemsAreComposedFromTheSkinsMenuParts)
{
    Bar->SetView(17);
    Layout();
    auto *painter = static_cast<TqxNavBarSkinBasedNavPanePainter *>(Bar->Painter());
    TqxNavBarSkinBasedPainterHelper *helper = Helper();
    ASSERT_NE(helper->PopupMenu(), nullptr);
    const Integer w = 120;
    const Integer h = 22;
    // Comes to 22. The positions checked below follow from it: the side strip is c + 2 = 24 wide,
    // and the separator line starts at c + 4 = 26.
    const Integer c = 16 + 2 * 3; // no small images: the default image width and the indents
    TqxSkinElement *menu = helper->PopupMenu();
    // The menu element is drawn larger than the item by its own border widths, so its frame falls
    // outside the item and just the face shows. With borders one pixel thick this would be {-1,
    // -1, 121, 23}.
    const TRect grown{-menu->Borders()->Left()->Thin(),
                      -menu->Borders()->Top()->Thin(),
                      w + menu->Borders()->Right()->Thin(),
                      h + menu->Borders()->Bottom()->Thin()};
    const auto menuAt = [&](TPoint P) {
        // ElementPixel draws from (0, 0): shift the grown rectangle inside it.
        const TPoint shift{-grown.Left, -grown.Top};
        // With one-pixel borders the rectangle becomes {0, 0, 122, 24}, and the item's point (119,
        // 2) is looked up at (120, 3).
        return ElementPixel(
            menu, {0, 0, grown.Width(), grown.Height()}, {P.X + shift.X, P.Y + shift.Y});
    };
    {
        // A separator: the menu's face without its frame, the side strip and a one-pixel line.
        TBitmap bitmap(w, h, pf24bit);
        // The caption "-" is what makes the item a separator. The -1 and the null stand for an
        // item without an image.
        painter->DrawCustomizeMenuItem(
            bitmap.Canvas(), {0, 0, w, h}, 0, QStringLiteral("-"), -1, nullptr);
        TCanvas *pixels = bitmap.Canvas();
        const auto at = [&](TPoint P) { return RgbOf(pixels->Pixels(P.X, P.Y)); };
        EXPECT_EQ(at({w - 1, 2}), menuAt({w - 1, 2}));
        EXPECT_EQ(at({w / 2, 0}), menuAt({w / 2, 0}));
        // The strip covers columns 0 to 23. Row 11 - 3 = 8 is used to stay clear of the
        // separator's row.
        EXPECT_EQ(at({2, h / 2 - 3}),
                  ElementPixel(helper->PopupMenuSideStrip(), {0, 0, c + 2, h}, {2, h / 2 - 3}));
        // The line is the single row 11 from column 26 to the item's right edge, sampled here at
        // (115, 11).
        EXPECT_EQ(at({w - 5, h / 2}),
                  ElementPixel(
                      helper->PopupMenuSeparator(), {c + 4, h / 2, w, h / 2 + 1}, {w - 5, h / 2}));
        // Column 25 lies between the end of the strip at 24 and the start of the line at 26, so
        // the menu's face must show through.
        EXPECT_EQ(at({c + 3, h / 2}), menuAt({c + 3, h / 2}));
    }
    {
        // A selected item: the selected band over the whole item, drawn where the item lies.
        TBitmap bitmap(w + 10, h + 10, pf24bit);
        // A colour filled in beforehand, on a bitmap ten pixels larger than the item each way,
        // reveals drawing outside the item.
        bitmap.Canvas()->Brush()->SetColor(clLime);
        bitmap.Canvas()->FillRect(TRect{0, 0, w + 10, h + 10});
        painter->DrawCustomizeMenuItem(bitmap.Canvas(),
                                       {5, 5, 5 + w, 5 + h},
                                       nmiSelected,
                                       QStringLiteral("Show"),
                                       -1,
                                       nullptr);
        TCanvas *pixels = bitmap.Canvas();
        // The pixel diagonally next to the item's corner at (5, 5) must keep the fill.
        EXPECT_EQ(RgbOf(pixels->Pixels(4, 4)), RgbOf(clLime));
        // The item is offset by 5 in the bitmap while the expected element is drawn from the
        // origin: bitmap point (121, 16) corresponds to element point (116, 11). A painter that
        // ignored the item's position would fail here.
        EXPECT_EQ(RgbOf(pixels->Pixels(5 + w - 4, 5 + h / 2)),
                  ElementPixel(helper->PopupMenuLinkSelected(), {0, 0, w, h}, {w - 4, h / 2}));
    }
}

} // namespace

namespace {

// The skin part each drawn piece takes follows the piece's state: the explorer bar's group sign
// by the group's expansion (none without an expand button), the pane's header sign by its
// collapse, a link's band by its selection.
TEST_F(SkinBasedView, ExplorerBarSignsFollowTheGroupsExpansion)
{
    Bar->SetView(18);
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    TqxNavBarGroup *files = Bar->Groups()->Items(0);
    struct TCase
    {
        const char *Name;
        bool Expanded;
        bool ExpandButton;
    };
    // The cases run one after another on the same bar, so each sets both properties and does not
    // rely on what the previous one left.
    for (const TCase c : {TCase{"expanded", true, true},
                          TCase{"collapsed", false, true},
                          TCase{"without an expand button", true, false}}) {
        SCOPED_TRACE(c.Name);
        files->SetExpanded(c.Expanded);
        files->SetShowExpandButton(c.ExpandButton);
        const QImage image = Paint();
        TqxNavBarGroupViewInfo *group = Group(0);
        const TRect sign = group->SignBounds;
        const TPoint p = Center(sign);
        // The sign shows what a click would do, not the current state: element 0 opens and belongs
        // to a collapsed group, element 1 closes and belongs to an expanded one.
        const QRgb open = ElementPixel(Helper()->NavBarGroupSign(0), sign, p);
        const QRgb close = ElementPixel(Helper()->NavBarGroupSign(1), sign, p);
        // The centre pixel must tell the two signs apart, or the checks below would pass with
        // either sign drawn.
        ASSERT_NE(open, close);
        if (!c.ExpandButton) {
            // Without an expand button neither sign may appear, although the group still reports
            // bounds for it.
            EXPECT_NE(At(image, p), open);
            EXPECT_NE(At(image, p), close);
        } else {
            EXPECT_EQ(At(image, p), c.Expanded ? close : open);
        }
    }
}

TEST_F(SkinBasedView, ThePanesHeaderSignAndLinkBandsFollowTheirState)
{
    Bar->SetView(17);
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    // Collapsible, with the width it returns to when expanded again.
    Form->SetBounds(0, 0, 400, 320);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->SetOriginalWidth(150);
    // Asks for the layout at each use, so a rectangle is taken from the current state and not from
    // before a collapse or a repaint.
    const auto pane = [this] { return static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout()); };
    for (const bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
        Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(collapsed);
        Paint(); // the width changes with the first paint
        const QImage image = Paint();
        const TRect sign = pane()->HeaderSignRect;
        ASSERT_FALSE(sign.IsEmpty());
        // A sign drawn over the header as the header shows at that pixel; a pixel where the
        // collapse and expand signs differ.
        const TRect header = pane()->HeaderRect;
        // The sign can let the header show through, so the expected colour depends on what lies
        // beneath. The caption element is evaluated at the same point first and its colour passed
        // on as the ground for drawing the sign.
        const auto over = [&](bool ACollapse, TPoint P) {
            // The mask drops the alpha byte that Qt keeps in the top eight bits, leaving red,
            // green and blue.
            const TColor ground = static_cast<TColor>(
                QColor(ElementPixel(Helper()->NavPaneCaption(), header, P)).rgb() & 0xFFFFFF);
            // Qt keeps red in the high byte of the three and a Windows colour keeps it in the low
            // one, so the parts are put together again through RGB: 0x112233 becomes 0x332211.
            return ElementPixel(Helper()->NavPaneHeaderSign(ACollapse),
                                sign,
                                P,
                                esNormal,
                                0,
                                TColor(RGB(qRed(ground), qGreen(ground), qBlue(ground))));
        };
        TPoint p{-1, -1};
        // Goes through the sign row by row and stops both loops at the first point where the signs
        // differ, because p.X is then no longer negative.
        for (Integer y = sign.Top; y < sign.Bottom && p.X < 0; ++y) {
            for (Integer x = sign.Left; x < sign.Right && p.X < 0; ++x) {
                if (over(true, {x, y}) != over(false, {x, y})) {
                    p = {x, y};
                }
            }
        }
        ASSERT_GE(p.X, 0);
        // An expanded pane shows the collapse sign and a collapsed one the expand sign, hence the
        // negation.
        EXPECT_EQ(At(image, p), over(!collapsed, p))
            << image.width() << " " << sign.Left << "," << sign.Top << " " << p.X << "," << p.Y;
    }
    // The link checks below need the expanded pane, as the loop ends with it collapsed.
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
    Paint(); // back at its width

    // A selected link takes the selected band; the same link under the pointer the hot item.
    Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
    Bar->Groups()->Items(0)->SetSelectedLinkIndex(0);
    TqxNavBarLinkViewInfo *link = pane()->GetGroupViewInfo(0)->GetLink(0);
    const TRect band = link->GetSelectionRect();
    // The band is the link's bounds drawn in by two pixels on the left and right and unchanged in
    // height: a link from 0 to 150 would have a band from 2 to 148.
    EXPECT_EQ(
        band,
        (TRect{
            link->Bounds.Left + 2, link->Bounds.Top, link->Bounds.Right - 2, link->Bounds.Bottom}));
    const TPoint q{band.Right - 3, band.Top + band.Height() / 2};
    EXPECT_EQ(At(Paint(), q), ElementPixel(Helper()->NavPaneItem(true), band, q));
    // The pointer moves to the very point that was sampled, so the same pixel of the still
    // selected link shows that hot takes precedence over selected.
    Mouse(WM_MOUSEMOVE, q);
    EXPECT_EQ(At(Paint(), q), ElementPixel(Helper()->NavPaneItem(false), band, q, esHot));
    // Enabled links are written in the item's text colour, disabled ones keep the style's.
    EXPECT_EQ(link->GetCaptionFontColor(), Helper()->NavPaneItem(false)->TextColor());
    Bar->Groups()->Items(0)->Link(1)->Item()->SetEnabled(false);
    // The link is fetched through a new layout after its item was disabled, so the colour is asked
    // of the current view info.
    EXPECT_NE(pane()->GetGroupViewInfo(0)->GetLink(1)->GetCaptionFontColor(),
              Helper()->NavPaneItem(false)->TextColor());
}

} // namespace
