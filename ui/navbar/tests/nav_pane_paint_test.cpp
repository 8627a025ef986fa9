/*
 * Paints the navigation pane into an image and samples pixels, so that layout, colours and state
 * are judged by what is drawn. A test typically sets options on the bar, calls Paint(), and takes
 * its sampling points from the rectangles of the view info behind Pane(). Hot and pressed parts
 * are set on PaneController() and need another painting before they show. Solid colours are
 * compared exactly, while a gradient is judged by which of its two end colours a pixel is nearer
 * to. Customize menu items are drawn into a bitmap instead, and the colour table and chevron tests
 * need no bar.
 */
#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "testing/support/pixel_matcher.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/tests/nav_pane_fixture.h"
#include "ui/navbar/views/nav_pane_accessibility.h"
#include "ui/navbar/views/nav_pane_painter.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using navbar_test::NavPaneFixture;
using navbar_test::SolidImages;
using testing_support::RgbOf;

// Adds the pixel helpers to the fixture. The image list tests derive from it as well, so a change
// to a helper's tolerance affects both groups of tests.
class NavPanePaint : public NavPaneFixture
{
protected:
    // Drops the alpha byte that QImage::pixel() returns, so an opaque 0xFF962D00 becomes 0x962D00
    // and can equal a value from RgbOf(). P must lie inside the image, because QImage gives no
    // meaningful pixel outside it.
    static QRgb At(const QImage &AImage, TPoint P) { return AImage.pixel(P.X, P.Y) & 0xFFFFFF; }
    // Sums the differences of the three channels, from 0 for equal colours to 765 for black
    // against white. For example, 0x102030 and 0x405060 differ by 48 in each channel and are 144
    // apart.
    static Integer Distance(QRgb A, QRgb B)
    {
        return std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B))
               + std::abs(qBlue(A) - qBlue(B));
    }
    /// The pixel is nearer the first colour than the second.
    static bool Nearer(QRgb APixel, TColor AColor, TColor AOther)
    {
        // The comparison is strict: a pixel exactly halfway between the colours, or two equal
        // colours, gives false. A false result therefore does not prove that the pixel is nearer
        // the second colour.
        return Distance(APixel, RgbOf(AColor)) < Distance(APixel, RgbOf(AOther));
    }
};

// Hides the header and the overflow panel, so that the sample at (1, 1) meets the content area and
// the group buttons are the parts left to check below it.
TEST_F(NavPanePaint, AFramedPaneOfButtonsPartedBySingleLines)
{
    Bar->OptionsView()->SetShowHeader(false);
    Bar->OptionsView()->SetShowOverflowPanel(false);
    AddGroups(2);
    const QImage image = Paint();
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    const TqxNavPaneColors colors = NavPaneColors();
    // The last column is w - 1 and the last row h - 1. The six points built from them touch all
    // four sides of the frame.
    const Integer w = pane->GetClientWidth();
    const Integer h = pane->GetClientHeight();
    const QRgb border = RgbOf(colors.Border);
    // The one-pixel frame round the whole pane.
    for (const TPoint &p : {TPoint{0, 0},
                            TPoint{w - 1, 0},
                            TPoint{0, h - 1},
                            TPoint{w - 1, h / 2},
                            TPoint{w / 2, 0},
                            TPoint{w / 2, h - 1}}) {
        EXPECT_EQ(At(image, p), border) << p.X << "," << p.Y;
    }
    // Inside it the content area's white background.
    EXPECT_EQ(At(image, {1, 1}), RgbOf(clWindow));
    // Each button starts with a border line, then runs from its first to its second colour:
    // the active group checked, the other one plain.
    const TRect active = pane->Button(0)->CaptionBounds;
    const TRect other = pane->Button(1)->CaptionBounds;
    EXPECT_EQ(At(image, {active.Left + 2, active.Top}), border);
    EXPECT_EQ(At(image, {other.Left + 2, other.Top}), border);
    // Top itself holds the border line, so Top + 1 is the first gradient row. Sampling near the
    // right end keeps clear of the image and the caption text at the left.
    EXPECT_TRUE(
        Nearer(At(image, {active.Right - 3, active.Top + 1}), colors.Checked1, colors.Checked2));
    // Bottom is exclusive, so Bottom - 1 is the button's last row, where the gradient has come
    // closest to its second colour. Checking both ends proves the direction of the gradient too.
    EXPECT_TRUE(
        Nearer(At(image, {active.Right - 3, active.Bottom - 1}), colors.Checked2, colors.Checked1));
    EXPECT_TRUE(
        Nearer(At(image, {other.Right - 3, other.Top + 1}), colors.Button1, colors.Button2));
    // The caption text, at its indent after the image column.
    const TRect text = pane->Button(1)->CaptionTextBounds;
    EXPECT_EQ(text.Left, pane->Button(1)->ImageBounds.Right + 4);
    bool dark = false;
    // One purely black pixel in the first 20 columns of the text is enough, which keeps the check
    // independent of the exact glyph shapes.
    for (Integer x = text.Left; x < text.Left + 20; ++x) {
        for (Integer y = text.Top; y < text.Bottom; ++y) {
            dark = dark || At(image, {x, y}) == RgbOf(clBlack);
        }
    }
    EXPECT_TRUE(dark);
}

TEST_F(NavPanePaint, TheHeaderShowsTheActiveCaptionWithoutAcceleratorsOnItsGradient)
{
    AddGroupWithLinks(QStringLiteral("&Mail"), {"a"});
    const QImage image = Paint();
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    const TqxNavPaneColors colors = NavPaneColors();
    const TRect header = pane->HeaderRect;
    EXPECT_TRUE(
        Nearer(At(image, {header.Right - 3, header.Top + 1}), colors.Header1, colors.Header2));
    EXPECT_TRUE(
        Nearer(At(image, {header.Right - 3, header.Bottom - 1}), colors.Header2, colors.Header1));
    // Counts pixels of exactly the header's font colour in the 36 columns starting 4 pixels in.
    // Requiring more than 10 shows that text was written without tying the test to one font's
    // shapes.
    Integer white = 0;
    for (Integer x = header.Left + 4; x < header.Left + 40; ++x) {
        for (Integer y = header.Top; y < header.Bottom; ++y) {
            white += At(image, {x, y}) == RgbOf(colors.HeaderFont) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 10);
}

// Compares three paintings of the same header area instead of reading glyphs. The second
// comparison matters as much as the first: if the header drew no text at all, "Mail&" and "Mail_"
// would match, but then "Mail" would match as well.
TEST_F(NavPanePaint, AHeaderCaptionEndingInAnAmpersandShowsItAsAnUnderscore)
{
    // A lone "&" at the end marks nothing, so the header keeps it visible as "_".
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("Mail&"), {"a"});
    const QImage first = Paint();
    // Copied by value and used for all three paintings, which relies on a caption change leaving
    // the header where it is. An empty rectangle would make all the copies equal, hence the
    // assertion.
    const TRect header = Pane()->HeaderRect;
    ASSERT_FALSE(header.IsEmpty());
    const QRect area(header.Left, header.Top, header.Width(), header.Height());
    const QImage trailing = first.copy(area);
    group->SetCaption(QStringLiteral("Mail_"));
    const QImage underscore = Paint().copy(area);
    group->SetCaption(QStringLiteral("Mail"));
    const QImage plain = Paint().copy(area);
    EXPECT_EQ(trailing, underscore);
    EXPECT_NE(trailing, plain);
}

TEST_F(NavPanePaint, AHandledHeaderEventSuppressesTheWholeHeader)
{
    AddGroups(2);
    // A collapsible pane has a sign in its header, so the scan below can show that a handled event
    // leaves out the sign together with the gradient.
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Integer calls = 0;
    Bar->OnCustomDraw()->NavigationPaneHeader
        = [&](TObject *, TqcCanvas *, TqxNavBarViewInfo *, bool &AHandled) {
              ++calls;
              AHandled = true;
          };
    const QImage image = Paint();
    EXPECT_EQ(calls, 1);
    // The sign keeps its place in the layout although nothing is drawn there. Its middle row is
    // scanned from side to side because a chevron would have to cross it.
    const TRect sign = Pane()->HeaderSignRect;
    // Neither gradient nor sign: the background shows through.
    for (Integer x = sign.Left; x < sign.Right; ++x) {
        EXPECT_EQ(At(image, {x, sign.Top + sign.Height() / 2}), RgbOf(clWindow)) << x;
    }
}

// The first painting sets the baseline of one call for each event. After the panel is switched off
// the counters must still read 1, which shows that the second painting raised neither event.
TEST_F(NavPanePaint, WithoutTheOverflowPanelNoSplitterIsDrawnOrAsked)
{
    AddGroups(2);
    Integer splitterCalls = 0;
    Integer overflowCalls = 0;
    // The handlers count and leave the bool parameter untouched, so the pane still does its own
    // drawing. The check of the splitter's white top line depends on that.
    Bar->OnCustomDraw()->NavigationPaneSplitter
        = [&](TObject *, TqcCanvas *, TqxNavBarViewInfo *, bool &) { ++splitterCalls; };
    Bar->OnCustomDraw()->NavigationPaneOverflowPanel
        = [&](TObject *, TqcCanvas *, TqxNavBarViewInfo *, bool &) { ++overflowCalls; };
    QImage image = Paint();
    EXPECT_EQ(splitterCalls, 1);
    EXPECT_EQ(overflowCalls, 1);
    const TRect splitter = Pane()->SplitterRect;
    // The splitter's top line is white, its body the splitter gradient.
    EXPECT_EQ(At(image, {splitter.Left + 2, splitter.Top}), RgbOf(clWhite));

    Bar->OptionsView()->SetShowOverflowPanel(false);
    image = Paint();
    EXPECT_EQ(splitterCalls, 1);
    EXPECT_EQ(overflowCalls, 1);
    EXPECT_TRUE(Pane()->SplitterRect.IsEmpty());
}

TEST_F(NavPanePaint, UnderAColourSchemeTheSplitterTakesTheHeadersColours)
{
    // The splitter follows the header's colours when a colour scheme is active, so the test stops
    // here if there is none.
    ASSERT_NE(GetOffice11Scheme(), osNone);
    AddGroups(2);
    TqxNavBarDefaultStyle *header = Bar->GetDefaultStyles()->GetStyle(nbsNavigationPaneHeader);
    // With both ends red the gradient becomes one solid colour, which allows an exact comparison
    // in the splitter instead of a nearness check.
    header->SetBackColor(clRed);
    header->SetBackColor2(clRed);
    QImage image = Paint();
    const TRect splitter = Pane()->SplitterRect;
    // Halfway down the splitter, clear of the white line at its top.
    const TPoint body{splitter.Left + 2, splitter.Top + splitter.Height() / 2};
    EXPECT_EQ(At(image, body), RgbOf(clRed));

    // Left default-coloured, the header and the splitter share the header gradient.
    header->SetBackColor(clNone);
    image = Paint();
    // BackColor2 still holds red at this point. Resetting the first colour alone must be enough to
    // take the splitter off solid red.
    EXPECT_NE(At(image, body), RgbOf(clRed));
}

// Each part of the pane takes its own colour of the blue scheme ($BBGGRR).
TEST(NavPaneColours, EachPartTakesItsColourOfTheScheme)
{
    // The expected values below belong to the blue scheme, so under another scheme the test stops
    // here instead of reporting fourteen wrong colours.
    ASSERT_EQ(GetOffice11Scheme(), osBlue);
    const TqxNavPaneColors c = NavPaneColors();
    // A TColor keeps red in its lowest byte: 0x962D00 means red 0x00, green 0x2D and blue 0x96.
    // The splitter rows repeat the two header values, so a change to the header gradient has to be
    // made in both places.
    const struct
    {
        const char *Role;
        TColor Actual;
        TColor Blue;
    } rows[] = {
        {"border", c.Border, 0x962D00},
        {"button 1", c.Button1, 0xFBE5D3},
        {"button 2", c.Button2, 0xE4AE88},
        {"hot 1", c.Hot1, 0xDCFFFF},
        {"hot 2", c.Hot2, 0x5BC0F7},
        {"checked 1", c.Checked1, 0x94E6FB},
        {"checked 2", c.Checked2, 0x1595EE},
        {"pressed 1", c.Pressed1, 0x087FE8},
        {"pressed 2", c.Pressed2, 0x7CDAF7},
        {"header 1", c.Header1, 0xD68759},
        {"header 2", c.Header2, 0x933803},
        {"header text", c.HeaderFont, 0xFFFFFF},
        {"splitter 1", c.Splitter1, 0xD68759},
        {"splitter 2", c.Splitter2, 0x933803},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(row.Actual, row.Blue) << row.Role;
    }
}

TEST_F(NavPanePaint, AnOverflowGroupWithoutAnImageShowsTheDefaultPicture)
{
    AddGroups(2);
    // Allowing no visible group buttons moves both groups into the overflow panel. Neither has an
    // image, so either entry would show the default picture.
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    const QImage image = Paint();
    TqxNavBarOverflowPanelViewInfo *panel = Pane()->OverflowPanel();
    ASSERT_EQ(panel->VisibleItemCount, 2);
    TBitmap *picture = NavBarNavPaneBitmap(npbDefaultSmall);
    ASSERT_NE(picture, nullptr);
    const TRect r = panel->Items(1).ImageRect;
    // The picture's opaque pixels land on the image rectangle unchanged.
    const TColor key = picture->Canvas()->Pixels(0, picture->Height() - 1);
    Integer same = 0;
    Integer opaque = 0;
    for (Integer y = 0; y < picture->Height(); ++y) {
        for (Integer x = 0; x < picture->Width(); ++x) {
            const TColor pixel = picture->Canvas()->Pixels(x, y);
            // The bottom left pixel supplies the transparent colour, as is usual for such bitmaps.
            // Pixels of that colour are skipped because the panel's background shows through them
            // and would not match.
            if (pixel == key) {
                continue;
            }
            ++opaque;
            same += At(image, {r.Left + x, r.Top + y}) == RgbOf(pixel) ? 1 : 0;
        }
    }
    // Without this check a picture made up of the transparent colour alone would pass, as 0
    // matching pixels out of 0.
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(same, opaque);
}

// The bar's image lists: small squares of two colours and large squares of two others, for
// groups G0 (small 1, large 0), G1 (none) and G2 (small 0, large 1).
class NavPaneImages : public NavPanePaint
{
protected:
    // Small and Large are declared further down but can be used here, because members are
    // initialised before the constructor's body runs. The groups must be added before SetImages()
    // looks them up by index.
    NavPaneImages()
    {
        Bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Small,
                                       SolidImages(Form.get(), 16, {Small[0], Small[1]}));
        Bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Large,
                                       SolidImages(Form.get(), 24, {Large[0], Large[1]}));
        AddGroups(3);
        // The indexes are crossed on purpose: group 0 takes small image 1 and large image 0, group
        // 2 the reverse. A mix-up of lists or of indexes then gives a wrong colour. Group 1 is
        // left without an image.
        SetImages(0, 1, 0);
        SetImages(2, 0, 1);
    }
    // ASmall and ALarge are positions in the two lists set by the constructor, and AGroup must be
    // the index of an existing group.
    void SetImages(Integer AGroup, Integer ASmall, Integer ALarge)
    {
        Bar->Groups()->Items(AGroup)->SetSmallImageIndex(ASmall);
        Bar->Groups()->Items(AGroup)->SetLargeImageIndex(ALarge);
    }
    // The four colours are all different, so one pixel tells both the list and the index that it
    // came from.
    const TColor Small[2] = {TColor(0x102030), TColor(0x405060)};
    const TColor Large[2] = {TColor(0x708090), TColor(0x203040)};
};

TEST_F(NavPaneImages, OverflowEntriesShowTheirGroupsImageFromTheListTheOptionNames)
{
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    // The bar has to be wide enough for three entries even with the 24 pixel images; the assertion
    // on VisibleItemCount in the loop guards this.
    Bar->SetBounds(0, 0, 200, 300);
    // The expected colours follow from the crossed indexes. From the small list G0 shows Small[1]
    // and G2 shows Small[0]; from the large list they show Large[0] and Large[1].
    const struct
    {
        bool UseSmall;
        QRgb G0, G2;
    } cases[]
        = {{true, RgbOf(Small[1]), RgbOf(Small[0])}, {false, RgbOf(Large[0]), RgbOf(Large[1])}};
    for (const auto &c : cases) {
        Bar->OptionsView()->SetOverflowPanelUseSmallImages(c.UseSmall);
        const QImage image = Paint();
        TqxNavBarOverflowPanelViewInfo *panel = Pane()->OverflowPanel();
        ASSERT_EQ(panel->VisibleItemCount, 3) << c.UseSmall;
        // Each list image is one solid square, so its centre has the image's colour and no edge
        // pixels come into play.
        EXPECT_EQ(At(image, Center(panel->Items(0).ImageRect)), c.G0) << c.UseSmall;
        EXPECT_EQ(At(image, Center(panel->Items(2).ImageRect)), c.G2) << c.UseSmall;
        // A group without an image keeps the default picture, in no colour of the lists.
        const QRgb g1 = At(image, Center(panel->Items(1).ImageRect));
        for (TColor color : {Small[0], Small[1], Large[0], Large[1]}) {
            EXPECT_NE(g1, RgbOf(color)) << c.UseSmall;
        }
    }
}

TEST_F(NavPaneImages, GroupButtonsShowTheirImagesExpandedAndCollapsed)
{
    Bar->OptionsView()->SetMaxVisibleGroups(3);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    for (bool collapsed : {false, true}) {
        Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(collapsed);
        // The image of this first painting is dropped. It lets the pane lay itself out for the new
        // collapsed state before the painting that is sampled.
        Paint();
        const QImage image = Paint();
        TqxNavBarNavigationPaneViewInfo *pane = Pane();
        ASSERT_EQ(pane->ButtonCount(), 3) << collapsed;
        for (Integer i : {0, 2}) {
            ASSERT_TRUE(pane->Button(i)->IsCaptionImageVisible()) << collapsed << i;
            const QRgb pixel = At(image, Center(pane->Button(i)->ImageBounds));
            // The buttons take their images from the small list in both states, so group 0 shows
            // Small[1] and group 2 shows Small[0] whether the pane is expanded or collapsed.
            EXPECT_EQ(pixel, RgbOf(i == 0 ? Small[1] : Small[0])) << collapsed << i;
        }
    }
}

TEST_F(NavPanePaint, ACollapsedPaneDrawsNoCaptionTextsButItsStrip)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"a"});
    AddGroupWithLinks(QStringLiteral("Notes"), {"b"});
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Paint();
    const QImage image = Paint();
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    // The collapsed pane is 26 pixels wide, and the painted image has shrunk with it.
    EXPECT_EQ(image.width(), 26);
    // The buttons carry no text: every pixel of a row through a button's caption is gradient.
    const TRect caption = pane->Button(1)->CaptionBounds;
    for (Integer x = caption.Left; x < caption.Right; ++x) {
        EXPECT_NE(At(image, {x, (caption.Top + caption.Bottom) / 2}), RgbOf(clBlack)) << x;
    }
    // The collapse bar's caption reads upwards in the border colour.
    const TRect bar = pane->ItemPanel()->CollapseBarRect;
    // Counts pixels of exactly the border colour inside the bar. The direction of the text is not
    // examined, just that enough of it is there.
    Integer text = 0;
    for (Integer y = bar.Top; y < bar.Bottom; ++y) {
        for (Integer x = bar.Left; x < bar.Right; ++x) {
            text += At(image, {x, y}) == RgbOf(NavPaneColors().Border) ? 1 : 0;
        }
    }
    EXPECT_GT(text, 20);
    // Each entry ends with a black line.
    const TRect entry = pane->ItemPanel()->Items(0).ItemRect;
    // The bottom edge is exclusive, so Bottom - 1 is the last row that belongs to the entry.
    EXPECT_EQ(At(image, {entry.Left + 3, entry.Bottom - 1}), RgbOf(clBlack));
}

TEST_F(NavPanePaint, TheCollapsedStripFramesTheFocusedEntryOrCollapseBarInDots)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"a", "b"});
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    // Only a focused bar shows its focused object.
    Show();
    // The bar has to be visible and able to take the focus before SetFocus() can succeed. If the
    // focus did not arrive, no frame would be drawn, so the assertion stops the test early.
    Bar->SetTabStop(true);
    Bar->SetFocus();
    ASSERT_TRUE(Bar->Focused());
    TqxNavBarItemPanelViewInfo *panel = Pane()->ItemPanel();
    ASSERT_EQ(panel->Count(), 2);
    const QRgb ink = RgbOf(Pane()->HeaderFontColor());
    // Whether every other pixel of the frame's top row, one pixel in from the rectangle shrunk
    // by one at the left, right and bottom, is inked.
    const auto framed = [&](const QImage &AImage, const TRect &R) {
        // For a rectangle starting at (0, 0) the row is y = 1 and the scan starts at x = 2.
        const Integer y = R.Top + 1;
        for (Integer x = R.Left + 2; x < R.Right - 2; ++x) {
            // A dotted focus frame inks the pixels whose x + y is odd. On row 1 these are x = 2,
            // 4, 6 and so on; the pixels between them are not examined. One missing dot is enough
            // to reject the frame.
            if (((x + y) & 1) != 0 && At(AImage, {x, y}) != ink) {
                return false;
            }
        }
        return true;
    };
    struct TCase
    {
        const char *Name;
        // A function instead of a stored pointer, because the helper has to be looked up late. The
        // lambdas capture panel by reference and so see the value that the loop has just
        // refreshed.
        std::function<TqxNavBarCustomAccessibilityHelper *()> Focus;
        bool Entry0, Entry1, CollapseBar;
    };
    // The last case clears the focused object while the bar itself keeps the focus, which shows
    // that the frame from the case before disappears.
    const TCase cases[] = {
        {"the first entry",
         [&] { return panel->AccessibilityHelper()->ItemHelper(0); },
         true,
         false,
         false},
        {"the collapse bar",
         [&] { return panel->AccessibilityHelper()->CollapseBarHelper(); },
         false,
         false,
         true},
        {"nothing", [] { return nullptr; }, false, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Paint();
        // Has to be refreshed before c.Focus() runs, since that call reads this variable through
        // its capture.
        panel = Pane()->ItemPanel();
        Bar->SetFocusedAccessibleObject(c.Focus());
        const QImage image = Paint();
        // Fetched again after the painting, so the rectangles below come from the layout that was
        // just drawn.
        panel = Pane()->ItemPanel();
        EXPECT_EQ(framed(image, panel->Items(0).ItemRect), c.Entry0);
        EXPECT_EQ(framed(image, panel->Items(1).ItemRect), c.Entry1);
        EXPECT_EQ(framed(image, panel->CollapseBarRect), c.CollapseBar);
    }
}

TEST_F(NavPanePaint, ThePanesOwnPartsShowTheirStateInTheirGradients)
{
    AddGroups(4);
    // One group button stays visible, which leaves groups 1, 2 and 3 to the overflow panel.
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Bar->SetActiveGroupIndex(2);
    TqxNavBarNavigationPaneViewInfo *pane = Pane();
    const TqxNavBarOverflowPanelViewInfo *overflow = pane->OverflowPanel();
    ASSERT_EQ(overflow->Count(), 3);
    // The overflow entries are groups 1, 2 and 3; group 2 is the active one.
    ASSERT_EQ(overflow->Items(1).Group, Bar->GetActiveGroup());
    const TqxNavPaneColors colors = NavPaneColors();
    // The minor index is -1 for a part that exists once. For an overflow entry it counts within
    // the panel, so 1 means group 2, the active one.
    const TqxNavBarPartCode sign{nppOverflowPanelSign, -1};
    const TqxNavBarPartCode other{nppOverflowPanelItem, 0};
    const TqxNavBarPartCode active{nppOverflowPanelItem, 1};
    struct TCase
    {
        const char *Name;
        TqxNavBarPartCode Part;
        TqxNavBarPartCode Hot;
        TqxNavBarPartCode Pressed;
        TColor Top; // the gradient's first colour, at the part's top
        TColor Bottom;
    };
    // Part is the one sampled, while Hot and Pressed go to the controller, with {} for none. Note
    // the last row: a hot button of the active group takes the pressed colours, not the hot ones.
    const TCase cases[] = {
        {"a hot customize button", sign, sign, {}, colors.Hot1, colors.Hot2},
        {"a pressed customize button", sign, sign, sign, colors.Pressed1, colors.Pressed2},
        {"a hot overflow button", other, other, {}, colors.Hot1, colors.Hot2},
        {"the active group's overflow button", active, {}, {}, colors.Checked1, colors.Checked2},
        {"the active group's button, hot", active, active, {}, colors.Pressed1, colors.Pressed2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both parts are set in every pass, even to an empty part, so no state carries over from
        // the case before.
        PaneController()->SetHotPart(c.Hot);
        PaneController()->SetPressedPart(c.Pressed);
        const QImage image = Paint();
        const TRect r = c.Part == sign ? overflow->SignRect
                                       : overflow->Items(c.Part.MinorPartIndex).ButtonRect;
        EXPECT_TRUE(Nearer(At(image, {r.Left + 1, r.Top + 1}), c.Top, c.Bottom));
        EXPECT_TRUE(Nearer(At(image, {r.Left + 1, r.Bottom - 2}), c.Bottom, c.Top));
        // The two checks above compare the state's own colours with each other. This one also
        // requires the top to be nearer the state's colour than the plain button's, so that an
        // ordinary gradient does not pass.
        EXPECT_TRUE(Nearer(At(image, {r.Left + 1, r.Top + 1}), c.Top, colors.Button1));
    }
}

TEST_F(NavPanePaint, CustomizeMenuItemsShowTheirCheckedSelectedAndDisabledStates)
{
    AddGroups(2);
    Layout();
    // The cast is unchecked, so the fixture's bar must be using a view with a navigation pane
    // painter. Items are drawn by calling this painter directly, without opening a menu.
    auto *painter = static_cast<TqxNavBarNavigationPanePainter *>(Bar->Painter());
    const TqxNavPaneColors colors = NavPaneColors();
    // Overrides the button face colour with white, which is what switches the selected item to the
    // highlight text colour in the last case.
    TEditedSystemColorTable whiteFace{{COLOR_BTNFACE, RGB(255, 255, 255)}};
    // The image column is 2 x 3 + 16 wide; inside its one-pixel inset the checked looks are
    // framed buttons. No image is drawn (index -1), so the column's middle shows the look.
    const Integer w = 120;
    const Integer h = 22;
    struct TCase
    {
        const char *Name;
        Integer Flags;
        bool WhiteFace;
        TColor Column;  // at the column's middle, near this colour rather than Button1
        Integer FrameX; // where a frame in the border colour crosses the middle row, or -1
        TColor Caption;
    };
    const TCase cases[] = {
        {"plain", 0, false, colors.Button1, -1, clMenuText},
        {"checked", nmiChecked, false, colors.Hot1, 1, clMenuText},
        {"selected and checked", nmiSelected | nmiChecked, false, colors.Checked1, 1, clMenuText},
        {"disabled", nmiDisabled, false, colors.Button1, -1, clGrayText},
        // Selected alone, the whole item is the hot button.
        {"selected on a white face", nmiSelected, true, colors.Hot1, 0, clHighlightText},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Lives for one pass of the loop and must be in place before the item is drawn, so that
        // each case is painted with its own colour table.
        TServiceScope<ISystemColorTable> scope(SetSystemColorTable,
                                               c.WhiteFace ? whiteFace : SystemColorTable());
        TBitmap bitmap(w, h, pf24bit);
        painter->DrawCustomizeMenuItem(
            bitmap.Canvas(), {0, 0, w, h}, c.Flags, QStringLiteral("Mail"), -1, nullptr);
        const auto at
            = [&bitmap](Integer X, Integer Y) { return RgbOf(bitmap.Canvas()->Pixels(X, Y)); };
        // The image column is 22 pixels wide, which makes x = 11 its middle.
        const QRgb column = at(11, 6);
        // Where no frame is expected, the pixel at which one would stand must be plain background.
        // Otherwise the border crosses the middle row, y = 11, at x = 1 for a button inset in the
        // column or at x = 0 when the whole item is the button.
        if (c.FrameX < 0) {
            EXPECT_TRUE(Nearer(at(1, h / 2), colors.Button1, colors.Hot1));
            EXPECT_NE(at(1, h / 2), RgbOf(colors.Border));
        } else {
            EXPECT_TRUE(Nearer(column, c.Column, colors.Button1));
            EXPECT_EQ(at(c.FrameX, h / 2), RgbOf(colors.Border));
        }
        // The caption, past the column and its indent, is written in its colour only.
        Integer inCaption = 0;
        // The caption starts after the 22 pixel column and an indent of 4, hence x = 26.
        for (Integer y = 0; y < h; ++y) {
            for (Integer x = 26; x < w; ++x) {
                inCaption += at(x, y) == RgbOf(c.Caption) ? 1 : 0;
            }
        }
        EXPECT_GT(inCaption, 10);
    }
}

// A hot sign sits on the hot gradient and is inked black; a plain one takes the header's text
// colour over the header.
TEST_F(NavPanePaint, TheHeaderSignPointsLeftWhileExpandedAndRightWhileCollapsed)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"a"});
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    const TqxNavPaneColors colors = NavPaneColors();
    for (const bool collapsed : {false, true}) {
        for (const bool hot : {false, true}) {
            SCOPED_TRACE(std::string(collapsed ? "collapsed" : "expanded") + (hot ? ", hot" : ""));
            Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(collapsed);
            // Lets the pane take up its new collapsed state before the hot part is set and the
            // sampled painting is made.
            Paint();
            PaneController()->SetHotPart(hot ? TqxNavBarPartCode{nppHeaderSign, -1}
                                             : TqxNavBarPartCode{});
            const QImage image = Paint();
            const TRect r = Pane()->HeaderSignRect;
            ASSERT_FALSE(r.IsEmpty());
            if (hot) {
                EXPECT_TRUE(Nearer(At(image, {r.Left + 1, r.Top + 1}), colors.Hot1, colors.Hot2));
            }
            const QRgb ink = hot ? RgbOf(clBlack) : RgbOf(Pane()->HeaderFontColor());
            // The leftmost inked pixel of each row of the sign.
            std::vector<std::pair<Integer, Integer>> rows; // (y, leftmost x)
            // Keeps one entry for each row that has ink, and none for the others. The list
            // therefore covers just the height of the drawn chevrons, not that of the whole sign.
            for (Integer y = r.Top; y < r.Bottom; ++y) {
                for (Integer x = r.Left; x < r.Right; ++x) {
                    if (At(image, {x, y}) == ink) {
                        rows.emplace_back(y, x);
                        break;
                    }
                }
            }
            // With fewer than three inked rows, the first and the middle row could not tell a tip
            // from an arm.
            ASSERT_GE(rows.size(), 3U);
            // The chevrons' tips are in the middle row, their arms' ends in the first.
            const Integer tip = rows[rows.size() / 2].second;
            const Integer armEnd = rows.front().second;
            // The two lines together also reject a tip level with the arms: an expanded pane would
            // then fail the first, a collapsed one the second.
            EXPECT_EQ(tip < armEnd, !collapsed) << tip << " " << armEnd;
            EXPECT_EQ(tip > armEnd, collapsed) << tip << " " << armEnd;
        }
    }
}

TEST_F(NavPanePaint, AHotHeaderSignIsInkedInTheHighlightTextColourOnAWhiteFace)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"a"});
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    TEditedSystemColorTable whiteFace{{COLOR_BTNFACE, RGB(255, 255, 255)}};
    for (const bool white : {false, true}) {
        SCOPED_TRACE(white ? "white face" : "classic face");
        // Held for one pass, so both the layout and the hot painting below use the same face
        // colour.
        TServiceScope<ISystemColorTable> scope(SetSystemColorTable,
                                               white ? whiteFace : SystemColorTable());
        Paint();
        PaneController()->SetHotPart({nppHeaderSign, -1});
        const QImage image = Paint();
        const TRect r = Pane()->HeaderSignRect;
        const QRgb ink = RgbOf(white ? clHighlightText : clBlack);
        // The colour that belongs to the other face must not occur in the sign at all, so ink is
        // counted in both colours.
        const QRgb other = RgbOf(white ? clBlack : clHighlightText);
        Integer inked = 0;
        Integer wrong = 0;
        for (Integer y = r.Top; y < r.Bottom; ++y) {
            for (Integer x = r.Left; x < r.Right; ++x) {
                inked += At(image, {x, y}) == ink ? 1 : 0;
                wrong += At(image, {x, y}) == other ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 6);
        EXPECT_EQ(wrong, 0);
        // Clears the hot part, so that the next pass begins with a plain sign.
        PaneController()->SetHotPart({});
    }
}

TEST(NavPaneHeaderSign, ChevronsPointLeftWhileExpandedAndRightWhileCollapsed)
{
    const TRect r{0, 0, 16, 16};
    // The second argument tells whether the pane is expanded. The corners are compared with one
    // another instead of with fixed positions, so the chevron's size may change without breaking
    // the test.
    const std::array<TPoint, 3> expanded = NavigationPaneHeaderChevron(r, true);
    const std::array<TPoint, 3> collapsed = NavigationPaneHeaderChevron(r, false);
    // The tip (the middle corner) lies left of both ends, or right of them.
    EXPECT_LT(expanded[1].X, expanded[0].X);
    EXPECT_LT(expanded[1].X, expanded[2].X);
    EXPECT_GT(collapsed[1].X, collapsed[0].X);
    EXPECT_GT(collapsed[1].X, collapsed[2].X);
}

} // namespace
