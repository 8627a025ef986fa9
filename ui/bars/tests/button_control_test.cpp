// Buttons on bars: where the painter offers fading, a button cross-fades between its normal and
// hot pictures; their parts and sizes come from the painter (arrow part, arrow space, the extra
// room of a Lowered button); a large button shows its hot picture while hot and, with a fixed
// size, only repaints when its picture changes.

#include "fading_look.h"
#include "menu_fixture.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/pixel_matcher.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/fading/fader.h"

#include <QImage>

namespace {

using testing_support::PixelsMatch;

/// The Enhanced look splitting a drop-down button with a 3-pixel gap before its arrow.
class TGapPainter : public TqxBarEnhancedPainter
{
    FW_CLASS(TGapPainter, TqxBarEnhancedPainter)

public:
    using TqxBarEnhancedPainter::TqxBarEnhancedPainter;
    static constexpr Integer Gap = 3;
    // The base adds its own arrow room first and the gap goes on top, so a length the base brings
    // to 52 ends as 55. This has to agree with CalcButtonParts, which gives the same 3 pixels to
    // the arrow part.
    void AddArrowSpace(const TqxBarItemControlDrawParams &AParams, Integer &ALength) const override
    {
        TqxBarEnhancedPainter::AddArrowSpace(AParams, ALength);
        // A control without a drop-down, or one drawn with paint kind 1, keeps the length the base
        // worked out.
        if (AParams.HasDropDown && AParams.PaintKind != 1) {
            ALength += Gap;
        }
    }
    void CalcButtonParts(const TqxBarItemControlDrawParams &AParams,
                         TRect &AMain,
                         TRect &AArrow) const override
    {
        TqxBarEnhancedPainter::CalcButtonParts(AParams, AMain, AArrow);
        // Only the left edge moves, so the arrow part grows by the gap and still ends where the
        // base put it. The main part is then cut back to the same edge so that the two neither
        // overlap nor leave a hole: an arrow part of 40 to 52 becomes 37 to 52, and the main part
        // ends at 37.
        AArrow.Left -= Gap;
        AMain.Right = AArrow.Left;
    }
};

/// The Enhanced look counting how often a bar window lays itself out.
class TCountingPainter : public TqxBarEnhancedPainter
{
    FW_CLASS(TCountingPainter, TqxBarEnhancedPainter)

public:
    using TqxBarEnhancedPainter::TqxBarEnhancedPainter;
    // Static because a look is chosen by its class and the tests never hold the painter object.
    // The count outlives a test, so it has to be set to zero just before the step being measured.
    static inline Integer Layouts = 0;
    // The height query stands for a layout. The tests only tell zero from more than zero, so it
    // does not matter how often a single layout asks.
    Integer GetBarItemHeight(TCustomqxBarControl *ABarControl) const override
    {
        ++Layouts;
        return TqxBarEnhancedPainter::GetBarItemHeight(ABarControl);
    }
};

/// The Enhanced look answering whether an open button repaints as the test says; asked, it
/// first clears what the toolbar had still to paint, so that what is pending afterwards was asked
/// for after the menu opened.
class TDropDownRepaintPainter : public TqxBarEnhancedPainter
{
    FW_CLASS(TDropDownRepaintPainter, TqxBarEnhancedPainter)

public:
    using TqxBarEnhancedPainter::TqxBarEnhancedPainter;
    static inline bool Repaints = false;
    // While this is null nothing is cleared. The test sets it once the toolbar has a handle and
    // resets it at the end, so no later call works on the handle of a window that is gone.
    static inline HWND Toolbar = nullptr;
    static inline Integer Asked = 0;
    bool RepaintsAfterDropDown() const override
    {
        ++Asked;
        if (Toolbar != nullptr) {
            // A null rectangle validates the whole client area, so damage caused by opening the
            // menu cannot be mistaken for the repaint that a true answer leads to.
            ValidateRect(Toolbar, nullptr);
        }
        return Repaints;
    }
};

/// The Enhanced look noting, for the watched button, the rectangle it drew in and where it
/// put the content, the glyph and the caption.
class TContentSpyPainter : public TqxBarEnhancedPainter
{
    FW_CLASS(TContentSpyPainter, TqxBarEnhancedPainter)

public:
    using TqxBarEnhancedPainter::TqxBarEnhancedPainter;
    // Compared by address only and never dereferenced here. The rectangles below keep their last
    // values until the watched control is painted again.
    static inline const TqxBarItemControl *Watched = nullptr;
    static inline TRect Drawn;
    static inline TRect Content;
    static inline TRect Image;
    static inline TRect Text;
    void DrawButtonContent(const TqxBarItemControlDrawParams &AParams,
                           const TRect &ARect) const override
    {
        // The other buttons on the bar are painted through the same method; without this check the
        // last one painted would overwrite the result.
        if (AParams.Control == Watched) {
            Drawn = ARect;
        }
        TqxBarEnhancedPainter::DrawButtonContent(AParams, ARect);
    }
    void DrawGlyph(TqxBarItemControl *AControl,
                   HDC DC,
                   const TRect &AContentRect,
                   const TRect &ABackgroundRect,
                   TRect &AImageRect,
                   Integer APaintKind,
                   Byte AContentParts,
                   Integer AImageSizeKind,
                   TqxGlyphState &AState) const override
    {
        // The base runs first because AImageRect is passed by reference and may be changed by it;
        // read earlier, it might not be the place where the glyph ends up.
        TqxBarEnhancedPainter::DrawGlyph(AControl,
                                         DC,
                                         AContentRect,
                                         ABackgroundRect,
                                         AImageRect,
                                         APaintKind,
                                         AContentParts,
                                         AImageSizeKind,
                                         AState);
        if (AControl == Watched) {
            Content = AContentRect;
            Image = AImageRect;
        }
    }
    void CalcButtonCaptionRect(const TqxBarItemControlDrawParams &AParams,
                               TRect &ATextRect,
                               Integer &AAlignment,
                               const TRect &AGlyphRect) const override
    {
        // The text rectangle is an in-out argument too, so it is recorded only after the base has
        // worked on it.
        TqxBarEnhancedPainter::CalcButtonCaptionRect(AParams, ATextRect, AAlignment, AGlyphRect);
        if (AParams.Control == Watched) {
            Text = ATextRect;
        }
    }
};

// Manager, Form, Bar and Clock come from the two bases. The helpers create items with the form as
// constructor argument and leave them there; they do not delete what they return.
class ButtonControls
    : public TMenuEnvironment
    , public TFadingBarFixture
{
protected:
    // Passes the painter's class, not an object, which is why the painters above report through
    // static fields. Tests look their controls up again after a change of look instead of keeping
    // an earlier pointer.
    template<class TPainter>
    void UseLook()
    {
        Manager->UseLook(TqxBarPainterClass::Of<TPainter>());
    }

    /// The normal and hot pictures the control gives the fader.
    static std::pair<TOwnedPtr<TBitmap>, TOwnedPtr<TBitmap>> FadePictures(IqxFadingObject *AObject)
    {
        // Both start as null so that a control which hands out no pictures yields two empty
        // owners; the menu test relies on that.
        TBitmap *normal = nullptr;
        TBitmap *hot = nullptr;
        Integer delay = 0;
        // The four delays all land in one variable because no test reads them. The bitmaps belong
        // to the caller from here on, so they go straight into owning pointers.
        AObject->GetFadeImages(normal, hot, delay, delay, delay, delay);
        return {TOwnedPtr<TBitmap>(normal), TOwnedPtr<TBitmap>(hot)};
    }

    // The caption is set before the item joins the bar. AddItem gives the item the link through
    // which ControlOf finds its control.
    template<class T = TqxBarButton>
    T *AddButton(const QString &ACaption)
    {
        auto *button = new T(Form.get());
        button->SetCaption(ACaption);
        Bar->ItemLinks()->AddItem(button);
        return button;
    }

    /// A drop-down button on the bar whose menu holds one entry.
    template<class T = TqxBarButton>
    TqxBarButton *AddSplitButton(const QString &ACaption)
    {
        auto *popup = new TqxBarPopupMenu(Form.get());
        auto *entry = new TqxBarButton(Form.get());
        entry->SetCaption(QStringLiteral("Entry"));
        popup->ItemLinks()->AddItem(entry);
        // The result is handled as a plain TqxBarButton even when T is the large button, so a test
        // can run both kinds through one loop.
        TqxBarButton *split = AddButton<T>(ACaption);
        split->SetButtonStyle(bsDropDown);
        split->SetDropDownMenu(popup);
        return split;
    }

    // Looks at the first link only, which is enough because these tests put each item in one
    // place. An item without links, or a link without a control, gives null.
    static TqxBarItemControl *ControlOf(TqxBarItem *AItem)
    {
        TqxBarItemLink *link = AItem->GetLinkCount() > 0 ? AItem->GetLink(0) : nullptr;
        return link != nullptr ? link->Control() : nullptr;
    }

    static TBitmap *SolidBitmap(TBitmap *ABitmap, TColor AColor)
    {
        // The size comes first because the canvas can only paint on pixels the bitmap already has.
        // The fill rectangle excludes its right and bottom edges, so 0 to 32 covers pixels 0 to
        // 31.
        ABitmap->SetSize(32, 32);
        ABitmap->Canvas()->Brush()->SetColor(AColor);
        ABitmap->Canvas()->FillRect(TRect{0, 0, 32, 32});
        // The left-bottom pixel gives a picture's transparent colour: the rest is drawn.
        ABitmap->Canvas()->SetPixels(0, 31, clWhite);
        return ABitmap;
    }

    // Integer division drops the half: edges at 10 and 33 give 21, which is still inside the
    // rectangle.
    static TPoint Centre(const TRect &R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    QImage Picture() const
    {
        // Repainting first brings the back buffer up to date, so the picture shows the state at
        // the time of the call, including how far a fade has come.
        Bar->Control()->Repaint();
        return framework_bridge::WindowBackBuffer(Bar->Control()->Handle());
    }

    void Hover(TqxBarItemControl *AControl)
    {
        // The message goes to the toolbar's window at a point inside the item, so the toolbar
        // itself finds the control under the mouse. The button stays hot afterwards, as no later
        // message moves the mouse away.
        SimulateMouse(Bar->Control()->Handle(), WM_MOUSEMOVE, Centre(AControl->GetItemRect()));
    }
};

TEST_F(ButtonControls, OnABarAButtonFadesBetweenThePicturesItsLookPaints)
{
    UseLook<TPlainFadingPainter>();
    TqxBarButton *button = AddButton(QStringLiteral("Go"));
    TqxBarItemControl *control = ControlOf(button);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->CanFade());

    // The two owners live to the end of the test, so the bitmap handles read below stay valid.
    const auto [normal, hot] = FadePictures(control);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(hot, nullptr);
    const TRect item = control->GetItemRect();
    EXPECT_EQ(normal->Width(), item.Width());
    EXPECT_EQ(hot->Height(), item.Height());
    const testing_support::TPixelLegend legend{{'R', 0xFF0000}, {'B', 0x0000FF}};
    // The look paints the background ring; the button's face and caption lie inside it.
    const auto ring = [&](char AColour) {
        const std::string edge(size_t(item.Width()), AColour);
        std::vector<std::string> rows(
            size_t(item.Height()), AColour + std::string(size_t(item.Width() - 2), '?') + AColour);
        rows.front() = edge;
        rows.back() = edge;
        return rows;
    };
    const QImage normalImage = framework_bridge::BitmapToImage(normal->Handle());
    const QImage hotImage = framework_bridge::BitmapToImage(hot->Handle());
    EXPECT_TRUE(PixelsMatch(normalImage, 0, 0, ring('R'), legend));
    EXPECT_TRUE(PixelsMatch(hotImage, 0, 0, ring('B'), legend));

    // Hovering starts the fade; halfway the bar shows a blend of the two pictures.
    Hover(control);
    ASSERT_EQ(GetFader()->ElementCount(), 1);
    // Two delays in, the corner pixel, which lies on the ring, must hold both colours: the pure
    // normal picture has no blue there and the pure hot one no red, so each channel above 40
    // proves a blend. Ten more delays take the clock past the end, and the fader must have dropped
    // the element.
    Clock.Advance(2 * qxFadeInDelay);
    const QRgb halfway = Picture().pixel(item.Left, item.Top);
    EXPECT_GT(qRed(halfway), 40);
    EXPECT_GT(qBlue(halfway), 40);
    Clock.Advance(10 * qxFadeInDelay);
    EXPECT_EQ(GetFader()->ElementCount(), 0);
}

TEST_F(ButtonControls, TheLibrarysLooksMenusAndOpenButtonsSwitchAtOnce)
{
    TqxBarButton *plain = AddButton(QStringLiteral("Plain"));
    // The library's own look cannot fade.
    EXPECT_FALSE(ControlOf(plain)->CanFade());
    Hover(ControlOf(plain));
    EXPECT_EQ(GetFader()->ElementCount(), 0);

    // From here the look itself can fade, so the refusals below come from the state of the control
    // and not from its painter.
    UseLook<TPlainFadingPainter>();
    // A button whose menu is open does not fade.
    TqxBarButton *split = AddSplitButton(QStringLiteral("Split"));
    TqxBarPopupMenu *popup = split->DropDownMenu();
    auto *open = static_cast<TqxBarButtonControl *>(ControlOf(split));
    open->DropDown(false);
    ASSERT_TRUE(open->IsDroppedDown());
    EXPECT_FALSE(open->CanFade());

    // In a menu a button gives no pictures, so the fader starts nothing.
    TqxBarItemControl *entry = popup->ItemLinks()->Links(0)->Control();
    ASSERT_NE(entry, nullptr);
    const auto [normal, hot] = FadePictures(entry);
    EXPECT_EQ(normal, nullptr);
    EXPECT_EQ(hot, nullptr);
    // The fader is called directly, past any check made on hovering, to show that it registers no
    // element when the pictures are null.
    GetFader()->FadeIn(entry);
    EXPECT_EQ(GetFader()->ElementCount(), 0);
    open->CloseUp(true);
}

TEST_F(ButtonControls, AnEntryUsedFromADropDownMenuCountsAsAUseOfItsButtonToo)
{
    Manager->SetStyle(bmsOffice11);
    TqxBarButton *split = AddSplitButton(QStringLiteral("Split"));
    TqxBarButton *other = AddButton(QStringLiteral("Other"));
    TqxBarItemLink *splitLink = split->GetLink(0);
    // The button added last stands first among the recent links, so the split button's link can
    // only get to index 0 by being used.
    ASSERT_EQ(Bar->ItemLinks()->RecentLink(0), other->GetLink(0));
    const Integer uses = splitLink->UseCount();
    // Opened as a press on its arrow opens it: the button is the active control meanwhile.
    auto *open = static_cast<TqxBarButtonControl *>(ControlOf(split));
    open->ActivateControl(true);
    ASSERT_TRUE(open->IsDroppedDown());
    TqxBarItemControl *entry = split->DropDownMenu()->ItemLinks()->Links(0)->Control();
    ASSERT_NE(entry, nullptr);
    // Only the entry is clicked. Opening the menu and choosing from it must together add exactly
    // one use to the button's link.
    entry->PressAndClick(false);
    EXPECT_EQ(splitLink->UseCount(), uses + 1);
    EXPECT_EQ(Bar->ItemLinks()->RecentLink(0), splitLink);
}

TEST_F(ButtonControls, TheLooksSplitADropDownButtonAndMakeRoomForItsArrow)
{
    TqxBarButton *split = AddButton(QStringLiteral("Split"));
    split->SetButtonStyle(bsDropDown);
    split->SetDropDownMenu(new TqxBarPopupMenu(Form.get()));
    const auto *control = static_cast<TqxBarButtonControl *>(ControlOf(split));
    const Integer arrow = control->GetArrowWidth();
    // Width and arrow are measured before the look changes and serve as the baseline: an arrow of
    // 12 and a width of 50 must become 15 and 53.
    const Integer plainWidth = ControlOf(split)->CalcWidth();
    EXPECT_EQ(control->GetPartRect(1).Width(), arrow);

    UseLook<TGapPainter>();
    auto *gapped = static_cast<TqxBarButtonControl *>(ControlOf(split));
    EXPECT_EQ(gapped->CalcWidth(), plainWidth + TGapPainter::Gap);
    const TRect main = gapped->GetPartRect(0);
    const TRect part = gapped->GetPartRect(1);
    EXPECT_EQ(part.Width(), arrow + TGapPainter::Gap);
    EXPECT_EQ(main.Right, part.Left);
    EXPECT_EQ(part.Right, gapped->GetItemRect().Right);
}

TEST_F(ButtonControls, ALoweredButtonIsLargerByTwiceThePaintersDropDownExtra)
{
    struct TCase
    {
        TqxBarManagerStyle Style;
        Integer Extra;
    } cases[] = {{bmsStandard, 1}, {bmsFlat, 1}, {bmsOffice11, 1}};
    for (const TCase &c : cases) {
        Manager->UseLook(TqxBarPainterClass());
        Manager->SetStyle(c.Style);
        TqxBarButton *button = AddButton(QStringLiteral("Sunk"));
        const Integer width = ControlOf(button)->CalcWidth();
        const Integer height = ControlOf(button)->CalcHeight();
        button->SetLowered(true);
        // The extra counts on both sides, so with an extra of 1 a button 40 wide and 22 high
        // becomes 42 by 24.
        EXPECT_EQ(ControlOf(button)->CalcWidth(), width + 2 * c.Extra) << c.Style;
        EXPECT_EQ(ControlOf(button)->CalcHeight(), height + 2 * c.Extra) << c.Style;
        // Freed in each round, so the next style is measured with a new button that is not lowered
        // yet.
        button->Free();
    }
}

TEST_F(ButtonControls, ALargeButtonShowsItsHotPictureWhileHot)
{
    Manager->SetStyle(bmsStandard);
    auto *large = AddButton<TqxBarLargeButton>(QStringLiteral("Big"));
    // With grey scaling and the caption off, the pixel at the button's centre shows the picture's
    // own colour, which the checks below compare exactly.
    large->SetAutoGrayScale(false);
    large->SetShowCaption(false);
    SolidBitmap(large->LargeGlyph(), clRed);
    SolidBitmap(large->HotGlyph(), clBlue);
    TqxBarItemControl *control = ControlOf(large);
    ASSERT_NE(control, nullptr);
    Integer index = 0;
    TCustomImageList *images = nullptr;
    TBitmap *glyph = nullptr;
    // The second argument selects the hot picture. The glyph comes back as the item's own bitmap,
    // not a copy, so the pointers themselves can be compared.
    EXPECT_TRUE(control->GetImageInfo(2, true, index, images, glyph));
    EXPECT_EQ(glyph, large->HotGlyph());
    EXPECT_TRUE(control->GetImageInfo(2, false, index, images, glyph));
    EXPECT_EQ(glyph, large->LargeGlyph());

    const TPoint centre = Centre(control->GetItemRect());
    const testing_support::TPixelLegend legend{{'R', 0xFF0000}, {'B', 0x0000FF}};
    EXPECT_TRUE(PixelsMatch(Picture(), centre.X, centre.Y, {"R"}, legend));
    Hover(control);
    EXPECT_TRUE(PixelsMatch(Picture(), centre.X, centre.Y, {"B"}, legend));

    // Without a hot picture the large one stays; without either there is none.
    large->HotGlyph()->SetSize(0, 0);
    EXPECT_TRUE(ControlOf(large)->GetImageInfo(2, true, index, images, glyph));
    EXPECT_EQ(glyph, large->LargeGlyph());
    large->LargeGlyph()->SetSize(0, 0);
    EXPECT_FALSE(ControlOf(large)->GetImageInfo(2, true, index, images, glyph));
}

TEST_F(ButtonControls, ALargeButtonOfFixedSizeOnlyRepaintsWhenItsPictureChanges)
{
    UseLook<TCountingPainter>();
    auto *fixed = AddButton<TqxBarLargeButton>(QStringLiteral("Fixed"));
    fixed->SetWidth(60);
    fixed->SetHeight(50);
    auto *free = AddButton<TqxBarLargeButton>(QStringLiteral("Free"));
    EXPECT_EQ(ControlOf(fixed)->CalcWidth(), 60);
    EXPECT_EQ(ControlOf(fixed)->CalcHeight(), 50);

    // Cleared only now, because adding and sizing the buttons may lay out the bar as well.
    TCountingPainter::Layouts = 0;
    // This changes the bitmap several times, by size, fill and single pixel, and none of these
    // steps may cause a layout.
    SolidBitmap(fixed->LargeGlyph(), clRed);
    EXPECT_EQ(TCountingPainter::Layouts, 0);
    EXPECT_EQ(ControlOf(fixed)->GetItemRect().Width(), 60);

    // A button sized by its picture makes its bar lay out again.
    const Integer freeWidth = ControlOf(free)->GetItemRect().Width();
    SolidBitmap(free->LargeGlyph(), clRed);
    EXPECT_GT(TCountingPainter::Layouts, 0);
    EXPECT_GT(ControlOf(free)->GetItemRect().Width(), freeWidth);
}

TEST_F(ButtonControls, AnOpenButtonOrSubItemIsDrawnAgainOnlyWhenItsLookAsks)
{
    UseLook<TDropDownRepaintPainter>();
    TqxBarButton *split = AddSplitButton(QStringLiteral("Split"));
    auto *recent = new TqxBarSubItem(Form.get());
    recent->SetCaption(QStringLiteral("Recent"));
    recent->ItemLinks()->AddItem(new TqxBarButton(Form.get()));
    Bar->ItemLinks()->AddItem(recent);
    HWND toolbar = Bar->Control()->Handle();
    TDropDownRepaintPainter::Toolbar = toolbar;
    const auto pending = [toolbar] {
        TRect r;
        // GetUpdateRect returns nonzero when some part of the window still waits to be painted.
        // The false keeps it from erasing the background, and the rectangle itself is not used.
        return GetUpdateRect(toolbar, &r, false);
    };
    // Asked once the menu is open: a look that joins the item to its menu has it drawn again.
    for (const bool repaints : {false, true}) {
        SCOPED_TRACE(repaints ? "the look repaints" : "the look does not");
        TDropDownRepaintPainter::Repaints = repaints;
        auto *button = static_cast<TqxBarButtonControl *>(ControlOf(split));
        TDropDownRepaintPainter::Asked = 0;
        button->DropDown(false);
        ASSERT_TRUE(button->IsDroppedDown());
        EXPECT_EQ(TDropDownRepaintPainter::Asked, 1) << "button";
        // Has to be checked before the menu closes, since closing may invalidate or paint the
        // toolbar and so change the answer.
        EXPECT_EQ(pending(), repaints) << "button";
        button->CloseUp(true);

        auto *sub = static_cast<TqxBarSubItemControl *>(ControlOf(recent));
        // Reset again so that calls made for the button, or while it closed, are not counted for
        // the sub item.
        TDropDownRepaintPainter::Asked = 0;
        sub->DropDown(false);
        ASSERT_NE(sub->SubMenu(), nullptr);
        EXPECT_EQ(TDropDownRepaintPainter::Asked, 1) << "sub item";
        EXPECT_EQ(pending(), repaints) << "sub item";
        sub->CloseUp(true);
    }
    TDropDownRepaintPainter::Toolbar = nullptr;
}

} // namespace

TEST_F(ButtonControls, ADropDownButtonKeepsItsGlyphAndCaptionLeftOfItsArrow)
{
    UseLook<TContentSpyPainter>();
    TqxBarButton *small = AddSplitButton(QStringLiteral("Select"));
    small->SetPaintStyle(psCaptionGlyph);
    SolidBitmap(small->Glyph(), clRed)->SetSize(16, 16);
    TqxBarButton *large = AddSplitButton<TqxBarLargeButton>(QStringLiteral("Effect"));
    SolidBitmap(large->LargeGlyph(), clRed);
    for (TqxBarButton *button : {small, large}) {
        SCOPED_TRACE(button->Caption().toStdString());
        auto *control = static_cast<TqxBarButtonControl *>(ControlOf(button));
        ASSERT_NE(control, nullptr);
        // Must be set before the bar is painted, as the spy records nothing for other controls.
        TContentSpyPainter::Watched = control;
        TContentSpyPainter::Drawn = TRect{};
        TContentSpyPainter::Text = TRect{};
        // The image is thrown away; the call is made for the repaint, during which the spy fills
        // its rectangles.
        Picture();
        ASSERT_FALSE(TContentSpyPainter::Drawn.IsEmpty());
        ASSERT_FALSE(TContentSpyPainter::Image.IsEmpty());
        ASSERT_FALSE(TContentSpyPainter::Text.IsEmpty());
        // The painter may draw elsewhere than on the bar: compare from the drawn rectangle's left.
        const Integer arrowLeft = control->GetPartRect(1).Left - control->GetItemRect().Left
                                  + TContentSpyPainter::Drawn.Left;
        // A right edge is exclusive, so ending exactly at the arrow's left edge touches the arrow
        // part without overlapping it.
        EXPECT_LE(TContentSpyPainter::Content.Right, arrowLeft);
        EXPECT_LE(TContentSpyPainter::Image.Right, arrowLeft);
        EXPECT_LE(TContentSpyPainter::Text.Right, arrowLeft);
    }
    // The static pointer would otherwise outlive the control it points to.
    TContentSpyPainter::Watched = nullptr;
}
