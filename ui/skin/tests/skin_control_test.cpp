/*
 * These tests drive skinned controls on a real form and check what a user would see: sizes,
 * pixels, window regions, cursor, pending repaints and chosen font. A test typically creates a
 * control on the fixture's form, gives it an element name and then a skin, and compares the result
 * with literal values or with an earlier capture. Some use the fixture's recording skin, while
 * others build a tiny skin in memory from bitmaps and an ini-like text, so that the expected
 * geometry can be worked out by hand. The order of calls matters: the name is set before the skin
 * that is to be searched for it, and pending repaints are flushed before a change whose repaint is
 * being tested.
 */
#include "ui/skin/controls/skin_control.h"

#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_painting.h"
#include "ui/skin/controls/skin_button.h"
#include "ui/skin/controls/skin_check_radio_box.h"
#include "ui/skin/controls/skin_gauge.h"
#include "ui/skin/controls/skin_track_bar.h"
#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

#include <initializer_list>
#include <vector>

using skin_test::SkinnedForm;
using testing_support::RgbOf;

namespace {

// Separates painting from looking. Pending and Shown observe a window without causing a paint, so
// a test can tell whether the control itself asked for a repaint and what stale pixels it would
// otherwise leave.
class SkinControlTest : public SkinnedForm
{
protected:
    /// Whether the control's window waits for a repaint.
    static bool Pending(TWinControl *C)
    {
        TRect r;
        // The last argument 0 keeps GetUpdateRect from sending an erase message, so asking does
        // not change the state being asked about. The result is nonzero while the update region is
        // not empty.
        return GetUpdateRect(C->Handle(), &r, 0) != 0;
    }
    /// Paints what waits and leaves nothing pending.
    static void Settle(TWinControl *C)
    {
        // UpdateWindow sends WM_PAINT straight to the window, past the message queue, and does
        // nothing if the update region is empty. The assertion below leaves only this helper when
        // it fails; the calling test goes on.
        UpdateWindow(C->Handle());
        ASSERT_FALSE(Pending(C));
    }
    /// The control's pixels as its window holds them, without painting it first.
    static std::vector<std::uint32_t> Shown(TWinControl *C)
    {
        // The window's own DC gives what is on it at this moment. GetPixel reports CLR_INVALID for
        // points clipped away, so the control has to be visible and uncovered for the values to
        // mean anything.
        HDC dc = GetDC(C->Handle());
        std::vector<std::uint32_t> pixels;
        // Row by row from the top, so pixel (x, y) lands at index y * Width + x.
        for (Integer y = 0; y < C->Height(); ++y) {
            for (Integer x = 0; x < C->Width(); ++x) {
                pixels.push_back(skin_test::Rgb(GetPixel(dc, x, y)));
            }
        }
        ReleaseDC(C->Handle(), dc);
        return pixels;
    }
};

/// A skin of one 12 x 10 "trackbar" element with the points given, whose mask is black but for
/// its four corner pixels.
class TMaskedSkin
{
public:
    explicit TMaskedSkin(const std::vector<const char *> &Points)
    {
        TBitmap mask(12, 10, pf24bit);
        mask.Canvas()->Brush()->SetColor(clBlack);
        mask.Canvas()->FillRect(TRect{0, 0, 12, 10});
        // Black stays part of the window and white is cut out of it, so these four white pixels
        // become the holes that the region checks look for at the corners.
        for (const TPoint p : {TPoint{0, 0}, TPoint{11, 0}, TPoint{0, 9}, TPoint{11, 9}}) {
            mask.Canvas()->SetPixels(p.X, p.Y, clWhite);
        }
        TMemoryStream maskFile;
        mask.SaveToStream(&maskFile);
        // Picture indexes count from 0 in the list handed to RawSkin below: 0 is the 12 x 10
        // picture and 1 is the mask.
        std::vector<const char *> lines{"[SKINCONTROLS]",
                                        "count=1",
                                        "0=trackbar:trackbar",
                                        "[trackbar]",
                                        "pictureindex=0",
                                        "maskpictureindex=1",
                                        "skinrect=0,0,12,10",
                                        "clientrect=4,3,8,7"};
        // The points must come last: they are keys of the section opened by the last header,
        // [trackbar].
        lines.insert(lines.end(), Points.begin(), Points.end());
        QByteArray text;
        for (const char *l : lines) {
            text += QByteArray(l) + "\r\n";
        }
        Stored.SetCompressedData(skin_test::Compress(
            skin_test::RawSkin(0, {{}, {}}, {skin_test::BmpFile(12, 10), maskFile.Bytes()}, text)));
        // Data is pointed at Stored only once Stored holds its bytes. Filling it afterwards would
        // need Data to notice the change.
        Data.SetCompressedStoredSkin(&Stored);
    }
    // Declared before Data so that it is destroyed after it; Data refers to it for its whole life.
    TqsCompressedStoredSkin Stored{nullptr};
    TqsSkinData Data{nullptr};
};

} // namespace

// Pins the numbers the other tests build on: 0 for an element with no stretching points, 2 for one
// growing across, 3 for one growing down, and -1 for the check box's element. Kind 1, both ways,
// does not occur here and is tested with a built skin further down.
TEST_F(SkinControlTest, ResizeKindsOfTheRecordingSkin)
{
    struct Case
    {
        TqsSkinCustomControl *Control;
        const char *Name;
        Integer Kind;
    };
    const Case cases[] = {{Add<TqsSkinGauge>(0, 0, 19, 193), "gauge", 0},
                          {Add<TqsSkinButton>(0, 0, 87, 30), "button", 2},
                          {Add<TqsSkinTrackBar>(0, 0, 18, 193), "trackbar", 3},
                          {Add<TqsSkinCheckRadioBox>(0, 0, 153, 25), "checkradio", -1}};
    for (const Case &c : cases) {
        c.Control->SetSkinDataName(QLatin1String(c.Name));
        // The element name has just changed, and the kind is read after a repaint because painting
        // brings the control up to date with the new name.
        c.Control->Repaint();
        EXPECT_EQ(c.Control->ResizeKind(), c.Kind) << c.Name;
    }
}

TEST_F(SkinControlTest, SizesFollowTheResizeKindOnEveryResize)
{
    auto *bar = Add<TqsSkinTrackBar>(0, 0, 18, 193, false);
    bar->SetSkinDataName(QStringLiteral("trackbar"));
    bar->SetSkinData(&Skin);
    // Both sizes differ from the skin's 18 x 193, so the result shows each axis on its own: 40 is
    // refused and 120 is taken.
    bar->SetBounds(0, 0, 40, 120);
    EXPECT_EQ(bar->Width(), 18); // vertical only: the width stays the skin's
    EXPECT_EQ(bar->Height(), 120);

    auto *button = Add<TqsSkinButton>(0, 0, 87, 29);
    button->SetBounds(0, 0, 100, 50);
    EXPECT_EQ(button->Width(), 100); // horizontal only: the height stays the skin's
    EXPECT_EQ(button->Height(), 29);

    // A new element name alone resizes nothing.
    button->SetSkinDataName(QStringLiteral("gauge"));
    EXPECT_EQ(button->Width(), 100);
    // The repaint makes the control look up "gauge"; from then on it reports that element's kind 0
    // instead of the button's 2.
    button->Repaint();
    EXPECT_EQ(button->ResizeKind(), 0);
}

// Two track bars without a skin differ only in SetDrawDefault. With it on, the control draws a
// framed box; with it off, the parent's colour fills the whole control.
TEST_F(SkinControlTest, WithoutAnElementTheBuiltInLookOrTheBackgroundShows)
{
    auto *plain = Add<TqsSkinTrackBar>(10, 10, 40, 20, false);
    auto *bare = Add<TqsSkinTrackBar>(10, 40, 40, 20, false);
    bare->SetDrawDefault(false);
    const auto builtIn = Painted(plain);
    EXPECT_EQ(builtIn[0], RgbOf(clBtnShadow)); // the frame
    // The control is 40 wide, so index 41 is row 1, column 1, the first pixel inside a one-pixel
    // frame.
    EXPECT_EQ(builtIn[41], RgbOf(clBtnFace));  // inside it
    Form->SetColor(TColor(0x336699));
    const auto background = Painted(bare);
    for (std::uint32_t p : background) {
        // A TColor holds blue in its high byte and red in its low one, while the captured pixels
        // are red first. 0x336699 therefore reads back as 0x996633.
        ASSERT_EQ(p, 0x996633u);
    }
}

// Tests both ends of the blend range against known results: 255 must equal the unblended picture,
// and 0 must leave nothing but the form's black.
TEST_F(SkinControlTest, AlphaBlendingMixesWithTheParentsBackground)
{
    Form->SetColor(TColor(0x000000));
    auto *gauge = Add<TqsSkinGauge>(10, 10, 19, 193);
    gauge->SetValue(0);
    const auto opaque = Painted(gauge);
    gauge->SetAlphaBlend(true);
    gauge->SetAlphaBlendValue(255);
    EXPECT_EQ(Painted(gauge), opaque);
    gauge->SetAlphaBlendValue(0);
    for (std::uint32_t p : Painted(gauge)) {
        ASSERT_EQ(p, 0u);
    }
}

TEST_F(SkinControlTest, TheHintImageListIsForgottenWhenItGoes)
{
    auto *button = Add<TqsSkinButton>(0, 0, 87, 30);
    auto *kept = new TImageList(Form.get());
    auto *freed = new TImageList(Form.get());
    button->SetHintImageList(kept);
    // Replacing the first list must also end the button's interest in it. Otherwise deleting
    // `kept` would clear a reference that by now belongs to `freed`.
    button->SetHintImageList(freed);
    // Only the list the control refers to now clears the reference.
    delete kept;
    EXPECT_EQ(button->HintImageList(), freed);
    delete freed;
    EXPECT_EQ(button->HintImageList(), nullptr);
}

TEST_F(SkinControlTest, ASkinThatGoesIsForgottenAndTheBuiltInLookComesBack)
{
    // The skin lives on the heap so that it can be deleted while the bar is still using it.
    auto *stored = new TqsCompressedStoredSkin(Form.get());
    stored->SetCompressedData(RecordingSkinCompressedData());
    auto *skin = new TqsSkinData(Form.get());
    skin->SetCompressedStoredSkin(stored);
    auto *bar = Add<TqsSkinTrackBar>(10, 10, 18, 193, false);
    bar->SetSkinDataName(QStringLiteral("trackbar"));
    bar->SetSkinData(skin);
    // Makes sure the bar really had an element; without this the checks after the delete could
    // pass for a bar that was never skinned.
    ASSERT_NE(bar->DescriptorIndex(), -1);
    delete skin;
    EXPECT_EQ(bar->SkinData(), nullptr);
    EXPECT_EQ(Painted(bar)[0], RgbOf(clBtnShadow)); // the built-in frame
    EXPECT_EQ(bar->DescriptorIndex(), -1);
}

// Follows one gauge from a skin with a mask and a cursor to a skin with neither, then repeats the
// mask check for a control that gets its skin before it has a window. A window region can only be
// set on an existing window, so the two cases reach the shape at different moments.
TEST_F(SkinControlTest, TheSkinGivesTheCursorAndItsMaskShapesTheWindow)
{
    // A 10 x 6 element whose mask picture is black in its left four columns.
    TBitmap mask(10, 6, pf24bit);
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FillRect(TRect{0, 0, 10, 6});
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(TRect{0, 0, 4, 6});
    TMemoryStream maskFile;
    mask.SaveToStream(&maskFile);
    // Builds two skins that differ in nothing but the mask and cursor lines, so whatever changes
    // on the gauge comes from those. An index of -1 means none.
    const auto skin = [&](const char *MaskIndex, const char *CursorIndex) {
        return skin_test::Compress(skin_test::RawSkin(0,
                                                      {{}, {}},
                                                      {skin_test::BmpFile(10, 6), maskFile.Bytes()},
                                                      skin_test::Text({"[SKINCONTROLS]",
                                                                       "count=1",
                                                                       "0=gauge:gauge",
                                                                       "[gauge]",
                                                                       "pictureindex=0",
                                                                       MaskIndex,
                                                                       CursorIndex,
                                                                       "skinrect=0,0,10,6"})));
    };
    TqsCompressedStoredSkin shapedData(nullptr);
    shapedData.SetCompressedData(skin("maskpictureindex=1", "cursorindex=3"));
    TqsSkinData shaped(nullptr);
    shaped.SetCompressedStoredSkin(&shapedData);
    TqsCompressedStoredSkin plainData(nullptr);
    plainData.SetCompressedData(skin("maskpictureindex=-1", "cursorindex=-1"));
    TqsSkinData plain(nullptr);
    plain.SetCompressedStoredSkin(&plainData);

    auto *gauge = Add<TqsSkinGauge>(10, 10, 10, 6, false);
    // Forces the window into being before the skin arrives, so that setting the skin has a window
    // to shape.
    gauge->HandleNeeded();
    gauge->SetUseSkinCursor(true);
    gauge->SetSkinData(&shaped);
    EXPECT_EQ(gauge->Cursor(), TCursor(4)); // the skin's first cursor number, 1, plus 3
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // RGN_ERROR when the window has no region, which is how the missing mask shows up below.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(gauge->Handle(), region), RGN_ERROR);
    // The black columns are 0 to 3, so x = 3 is the last one inside and x = 4 the first one
    // outside.
    EXPECT_TRUE(PtInRegion(region, 3, 3));
    EXPECT_FALSE(PtInRegion(region, 4, 3));

    gauge->SetSkinData(&plain);
    EXPECT_EQ(gauge->Cursor(), crDefault);
    // Dropping the mask has to take the old region off the window. If it stayed, the right six
    // columns would remain cut off.
    EXPECT_EQ(GetWindowRgn(gauge->Handle(), region), RGN_ERROR);
    // Both skins are locals of this test and the gauge is not deleted here, so it lets go of them
    // first.
    gauge->SetSkinData(nullptr);

    // A form binds its controls before it shows: the window made then takes the shape.
    TOwnedPtr<TForm> later{new TForm(nullptr)};
    later->SetBounds(60, 60, 100, 80);
    auto *early = new TqsSkinGauge(later.get());
    early->SetParent(later.get());
    early->SetBounds(10, 10, 10, 6);
    early->SetSkinData(&shaped);
    // The case is only worth testing while no window exists yet; Show creates it.
    ASSERT_FALSE(early->HandleAllocated());
    later->Show();
    ASSERT_NE(GetWindowRgn(early->Handle(), region), RGN_ERROR);
    EXPECT_TRUE(PtInRegion(region, 3, 3));
    EXPECT_FALSE(PtInRegion(region, 4, 3));
    DeleteObject(region);
}

TEST_F(SkinControlTest, AMovedAlphaBlendedControlRepaintsOverItsNewBackground)
{
    // A fully see-through gauge over the black form, then moved over a green image.
    Form->SetColor(TColor(0x000000));
    // A TImage has no window and is painted by its parent, so its green belongs to the background
    // that the gauge blends with.
    auto *image = new TImage(Form.get());
    image->SetParent(Form.get());
    image->SetBounds(100, 10, 19, 193);
    image->Picture()->Bitmap()->SetSize(19, 193);
    image->Picture()->Bitmap()->Canvas()->Brush()->SetColor(TColor(0x00FF00));
    image->Picture()->Bitmap()->Canvas()->FillRect(TRect{0, 0, 19, 193});
    auto *gauge = Add<TqsSkinGauge>(10, 10, 19, 193);
    gauge->SetAlphaBlend(true);
    gauge->SetAlphaBlendValue(0);
    Settle(gauge);
    ASSERT_EQ(Shown(gauge)[0], 0u);

    // The size stays the same and only the position changes. Windows normally moves a window's
    // existing pixels along with it, which would carry the black blended at the old place over to
    // the new one, so the control has to invalidate itself.
    gauge->SetBounds(100, 10, 19, 193);
    EXPECT_TRUE(Pending(gauge));
    UpdateWindow(gauge->Handle());
    // Shown does not trigger painting, so green here comes from the repaint that the move left
    // pending. The value 0x00FF00 reads the same in either byte order.
    for (std::uint32_t p : Shown(gauge)) {
        ASSERT_EQ(p, 0x00FF00u);
    }
}

TEST_F(SkinControlTest, AnEraseRequestFromOutsideIsAnsweredByPaintingTheControl)
{
    // What a child painting its parent's background asks of a skinned parent: the track bar
    // and the box of the other look paint themselves, the flat box does not.
    auto *bar = Add<TqsSkinTrackBar>(10, 10, 18, 193, false);
    bar->SetSkinDataName(QStringLiteral("trackbar"));
    bar->SetSkinData(&Skin);
    auto *flat = Add<TqsSkinCheckRadioBox>(40, 10, 153, 25, false);
    flat->SetSkinDataName(QStringLiteral("checkradio"));
    flat->SetSkinData(&Skin);
    auto *other = Add<TqsSkinCheckRadioBox>(40, 40, 153, 25, false);
    other->SetFlat(false);
    struct Case
    {
        const char *Name;
        TWinControl *Control;
        bool Paints;
    };
    for (const Case &c : {Case{"track bar", bar, true},
                          Case{"flat box", flat, false},
                          Case{"box of the other look", other, true}}) {
        SCOPED_TRACE(c.Name);
        const auto painted = Painted(c.Control);
        TBitmap target(c.Control->Width(), c.Control->Height(), pf24bit);
        // Magenta marks pixels nobody has painted, and its value is the same whether red or blue
        // comes first.
        target.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
        target.Canvas()->FillRect(TRect{0, 0, c.Control->Width(), c.Control->Height()});
        // WPARAM carries the DC to erase, here a bitmap's and not the window's own, so the answer
        // must be drawn into the DC it is given. The result is 1 for the flat box too, although it
        // leaves the target untouched.
        EXPECT_EQ(c.Control->Perform(WM_ERASEBKGND, WPARAM(target.Canvas()->Handle()), 0), 1);
        std::vector<std::uint32_t> answered;
        for (Integer y = 0; y < c.Control->Height(); ++y) {
            for (Integer x = 0; x < c.Control->Width(); ++x) {
                answered.push_back(testing_support::RgbOf(target.Canvas()->Pixels(x, y)));
            }
        }
        if (c.Paints) {
            EXPECT_EQ(answered, painted);
        } else {
            for (std::uint32_t p : answered) {
                ASSERT_EQ(p, 0xFF00FFu);
            }
        }
    }
}

// The default size is stored at once but applied only when a skin change finds no element for the
// control's name.
TEST_F(SkinControlTest, ASkinWithoutTheElementGivesTheDefaultSize)
{
    auto *bar = Add<TqsSkinTrackBar>(10, 10, 18, 193, false);
    bar->SetSkinDataName(QStringLiteral("trackbar"));
    bar->SetSkinData(&Skin);
    // With its element the control keeps the skin's size.
    bar->SetDefaultWidth(40);
    bar->SetDefaultHeight(30);
    EXPECT_EQ(bar->Width(), 18);
    EXPECT_EQ(bar->Height(), 193);
    // At the skin change that leaves it without one, it takes the default size.
    bar->SetSkinDataName(QStringLiteral("slider"));
    // The same skin object is set again after the name change. This must count as a skin change
    // even though the pointer is equal; a setter that returned early would leave the bar at 18 x
    // 193.
    bar->SetSkinData(&Skin);
    EXPECT_EQ(bar->DescriptorIndex(), -1);
    EXPECT_EQ(bar->Width(), 40);
    EXPECT_EQ(bar->Height(), 30);
}

// A blended control's pixels depend on what lies behind it, so when the button stretches, the
// picture under the gauge changes without the gauge being touched. The repaint must pass down
// through the blended gauge to the box inside it, and skip the opaque gauge, which does not show
// the button.
TEST_F(SkinControlTest, AStretchingControlsNewSizeReachesItsBlendedChildren)
{
    // A button of the recording skin (its element stretches) holding a blended gauge that holds
    // a flat box, and a plain gauge beside the blended one.
    auto *button = Add<TqsSkinButton>(10, 10, 200, 29);
    auto *blended = new TqsSkinGauge(Form.get());
    blended->SetParent(button);
    blended->SetBounds(0, 0, 19, 20);
    blended->SetUseSkinSize(false);
    blended->SetAlphaBlend(true);
    auto *box = new TqsSkinCheckRadioBox(Form.get());
    box->SetParent(blended);
    box->SetBounds(0, 0, 10, 10);
    auto *plain = new TqsSkinGauge(Form.get());
    plain->SetParent(button);
    plain->SetBounds(50, 0, 19, 20);
    plain->SetUseSkinSize(false);
    // Clears the repaints left over from creation, so that what is pending after the resize was
    // caused by the resize alone.
    for (TWinControl *c : std::initializer_list<TWinControl *>{button, blended, box, plain}) {
        Settle(c);
    }

    button->SetBounds(10, 10, 220, 29);
    EXPECT_TRUE(Pending(blended));
    EXPECT_TRUE(Pending(box));
    EXPECT_FALSE(Pending(plain));
}

// The points present decide the kind: all four give 1, the two top ones give 2, and the two left
// ones give 3. Each skin is asked for 30 x 20 from 12 x 10, and an axis that cannot grow keeps the
// skin's size.
TEST_F(SkinControlTest, ResizeKindsOneToThreeGrowTheSkinAndItsMask)
{
    struct Case
    {
        const char *Name;
        std::vector<const char *> Points;
        Integer Kind;
        TSize Asked, Got;
        TRect Client;
    };
    // The client rectangle 4,3,8,7 keeps its distance to the edges on an axis that grows. Across,
    // its right edge stays 12 - 8 = 4 from the side, giving 30 - 4 = 26; down, its bottom stays 10
    // - 7 = 3 away, giving 20 - 3 = 17. On a fixed axis it remains 8 or 7.
    const Case cases[] = {
        {"both ways",
         {"lefttoppoint=4,3", "righttoppoint=8,3", "leftbottompoint=4,7", "rightbottompoint=8,7"},
         1,
         {30, 20},
         {30, 20},
         {4, 3, 26, 17}},
        {"across", {"lefttoppoint=4,3", "righttoppoint=8,3"}, 2, {30, 20}, {30, 10}, {4, 3, 26, 7}},
        {"down", {"lefttoppoint=4,3", "leftbottompoint=4,7"}, 3, {30, 20}, {12, 20}, {4, 3, 8, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMaskedSkin skin(c.Points);
        auto *bar = Add<TqsSkinTrackBar>(10, 10, 12, 10, false);
        bar->SetSkinDataName(QStringLiteral("trackbar"));
        bar->SetSkinData(&skin.Data);
        ASSERT_EQ(bar->ResizeKind(), c.Kind);
        bar->SetBounds(10, 10, c.Asked.cx, c.Asked.cy);
        EXPECT_EQ(bar->Width(), c.Got.cx);
        EXPECT_EQ(bar->Height(), c.Got.cy);
        EXPECT_EQ(bar->SizedClientRect(), c.Client);
        // The mask's cut corners move to the new corners; everything else is inside.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(bar->Handle(), region), RGN_ERROR);
        // The last column and row inside the new size: 29 and 19 for 30 x 20, 29 and 9 for 30 x
        // 10.
        const Integer r = c.Got.cx - 1;
        const Integer b = c.Got.cy - 1;
        for (const TPoint p : {TPoint{0, 0}, TPoint{r, 0}, TPoint{0, b}, TPoint{r, b}}) {
            EXPECT_FALSE(PtInRegion(region, p.X, p.Y)) << p.X << "," << p.Y;
        }
        // Direct neighbours of the corner pixels, plus the centre and the middles of two edges.
        // They prove that each hole is still one pixel and was not enlarged along with the
        // stretched parts.
        for (const TPoint p : {TPoint{1, 0},
                               TPoint{r - 1, 0},
                               TPoint{0, b - 1},
                               TPoint{r, b - 1},
                               TPoint{c.Got.cx / 2, c.Got.cy / 2},
                               TPoint{c.Got.cx / 2, 0},
                               TPoint{0, c.Got.cy / 2}}) {
            EXPECT_TRUE(PtInRegion(region, p.X, p.Y)) << p.X << "," << p.Y;
        }
        DeleteObject(region);
        // The bar goes before `skin`, which lives for this pass of the loop only.
        delete bar;
    }
}

// Each of the nine blocks has its own colour, so a single pixel tells which part of the picture
// was drawn there. At 30 x 20 the 4-pixel corners occupy columns 0-3 and 26-29 and rows 0-3 and
// 16-19; what lies between is edge or client.
TEST_F(SkinControlTest, ANineSliceElementKeepsItsCornersAndFillsItsEdgesAndClient)
{
    // Three by three blocks of 4 pixels: the corners, the edges between them and the client.
    TBitmap picture;
    skin_test::PaintBlocks(picture, 3, 3, 4);
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(skin_test::PictureSkin(picture,
                                                    skin_test::Text({"[SKINCONTROLS]",
                                                                     "count=1",
                                                                     "0=gauge:gauge",
                                                                     "[gauge]",
                                                                     "pictureindex=0",
                                                                     "skinrect=0,0,12,12",
                                                                     "clientrect=4,4,8,8",
                                                                     "lefttoppoint=4,4",
                                                                     "righttoppoint=8,4",
                                                                     "leftbottompoint=4,8",
                                                                     "rightbottompoint=8,8"})));
    TqsSkinData skin(nullptr);
    skin.SetCompressedStoredSkin(&stored);
    auto *gauge = Add<TqsSkinGauge>(10, 10, 12, 12, false);
    // With the value at 0, the client pixel checked below shows the element's own middle block.
    gauge->SetValue(0);
    gauge->SetSkinData(&skin);
    ASSERT_EQ(gauge->ResizeKind(), 1);
    gauge->SetBounds(10, 10, 30, 20);
    ASSERT_EQ(gauge->Width(), 30);
    ASSERT_EQ(gauge->Height(), 20);
    const auto pixels = Painted(gauge);
    // The factor 30 is the width asserted above; (15, 10) is index 315.
    const auto at = [&pixels](Integer X, Integer Y) { return pixels[std::size_t(Y * 30 + X)]; };
    struct
    {
        const char *Where;
        TPoint At;
        Integer Column, Row;
    } const cases[] = {
        {"top left", {0, 0}, 0, 0},
        {"top left corner's inner pixel", {3, 3}, 0, 0},
        {"top right", {29, 0}, 2, 0},
        {"top right corner's inner pixel", {26, 3}, 2, 0},
        {"bottom left", {0, 19}, 0, 2},
        {"bottom right", {29, 19}, 2, 2},
        {"top edge", {15, 1}, 1, 0},
        {"bottom edge", {15, 18}, 1, 2},
        {"left edge", {1, 10}, 0, 1},
        {"right edge", {28, 10}, 2, 1},
        {"client", {15, 10}, 1, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(at(c.At.X, c.At.Y), RgbOf(skin_test::BlockColor(c.Column, c.Row))) << c.Where;
    }
    // The skin is a local and goes when the test ends, so the gauge lets go of it now.
    gauge->SetSkinData(nullptr);
}

namespace {

/// A skinned control that shows which font its text would be drawn in.
class TFontProbe : public TqsSkinCustomControl
{
public:
    using TqsSkinCustomControl::TqsSkinCustomControl;
    /// The font chosen for the descriptor's font "Courier New", height 20.
    TFont *Chosen()
    {
        // The descriptor has to be current before the font is chosen, since the choice depends on
        // whether the control has an element and the test changes the name between calls.
        LoadSkinDescriptor();
        SelectSkinFont(FCanvas.Canvas(), QStringLiteral("Courier New"), 20, {}, clRed);
        // The font belongs to this probe's canvas, and the next call to Chosen changes it, so read
        // it before calling again.
        return FCanvas.Canvas()->Font();
    }

private:
    // Nothing is drawn on it; it exists to provide a canvas whose font can be set.
    TBitmap FCanvas{1, 1, pf24bit};
};

} // namespace

TEST_F(SkinControlTest, TextTakesTheSkinsFontOnlyWithAnElementAndUseSkinFont)
{
    auto *probe = Add<TFontProbe>(10, 10, 19, 193, false);
    probe->SetSkinDataName(QStringLiteral("gauge"));
    probe->SetSkinData(&Skin);
    ASSERT_NE(probe->DescriptorIndex(), -1);
    EXPECT_EQ(probe->DefaultFont()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(probe->DefaultFont()->Height(), 14);
    // The case without an element has to stay last: the repaint check after the loop relies on the
    // probe being left in that state.
    struct
    {
        const char *Name;
        const char *Element;
        bool UseSkinFont;
        const char *FontName;
        Integer Height;
    } const cases[] = {
        {"the skin's", "gauge", true, "Courier New", 20},
        {"UseSkinFont off", "gauge", false, "Arial", 14},
        {"no element", "none", true, "Arial", 14},
    };
    for (const auto &c : cases) {
        probe->SetSkinDataName(QLatin1String(c.Element));
        probe->SetUseSkinFont(c.UseSkinFont);
        const TFont *font = probe->Chosen();
        EXPECT_EQ(font->Name(), QLatin1String(c.FontName)) << c.Name;
        EXPECT_EQ(font->Height(), c.Height) << c.Name;
        // Red is expected in all three cases: the colour passed in applies even when name and
        // height come from the default font.
        EXPECT_EQ(font->Color(), clRed) << c.Name;
    }

    // Without an element the control's text is in the default font, so a change of it repaints.
    Settle(probe);
    probe->DefaultFont()->SetHeight(18);
    EXPECT_TRUE(Pending(probe));
    // The new height must also reach the next choice of font, which would still give 14 if the
    // default font had been copied once and kept.
    EXPECT_EQ(probe->Chosen()->Height(), 18);
    probe->SetSkinData(nullptr);
}
