/*
 * Tests how a bar item's control works out its view levels and widths, caches its glyph, fades,
 * takes selection and hands values to layout and painter. Most tests run on a bar with a single
 * test button, whose control is created by the framework and so is steered through static fields
 * of the item class. A test changes the item, link or manager and then asks the link for its
 * control again, because such a change may replace the control. The last test exercises the image
 * cache alone, without any bar.
 */
#include "bar_fixture.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

#include <memory>

namespace {

/// A button whose control allows only some view levels, counts its measurements and fades.
class TLevelButton : public TqxBarButton
{
    FW_CLASS(TLevelButton, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
    // Static because the bar creates the control from its registered class, which leaves a test no
    // chance to hand it values. The values outlive a test, so the fixture's constructor resets
    // them.
    static inline TqxBarItemViewLevels Possible = ivlAll;
    // Counts runs of CalcWidth, not calls of GetWidth; the difference between the two shows when a
    // width came from the cache.
    static inline Integer Measured = 0;
    static inline bool Transparent = false;
};

class TLevelButtonControl : public TqxBarButtonControl
{
    FW_CLASS(TLevelButtonControl, TqxBarButtonControl)

public:
    using TqxBarButtonControl::TqxBarButtonControl;
    // Read at the moment of the call, so a new value in Possible reaches a control that already
    // exists.
    TqxBarItemViewLevels GetPossibleViewLevels() const override { return TLevelButton::Possible; }
    Integer CalcWidth() override
    {
        ++TLevelButton::Measured;
        // The width tells which level was in force while measuring: 10 for the large icon with
        // text, 15 for the small icon with text, 20 for the small icon alone.
        return 10 + 5 * Integer(ViewInfo()->GetViewLevel());
    }
    bool CanFade() const override { return true; }
    bool IsTransparentInCustomizing() const override { return TLevelButton::Transparent; }
    // Both bitmaps are new at each call and no pointer to them is kept here, so they pass to the
    // caller. The four Integer outputs stay as the caller set them.
    void GetFadeImages(
        TBitmap *&AOut, TBitmap *&AIn, Integer &, Integer &, Integer &, Integer &) override
    {
        AOut = new TBitmap;
        AOut->SetSize(8, 8);
        AIn = new TBitmap;
        AIn->SetSize(8, 8);
    }
};

class ItemControlViewTest : public TBarFixture
{
protected:
    // The pairing of item and control class is registered before the item is linked, since the
    // link's control is made from it. The counters and switches are reset before the bar can
    // create or measure a control.
    ItemControlViewTest()
    {
        RegisterBarItem(TLevelButton::StaticClass(), TLevelButtonControl::StaticClass(), false);
        TLevelButton::Possible = ivlAll;
        TLevelButton::Measured = 0;
        TLevelButton::Transparent = false;
        Form->Show();
        Item = AddItem<TLevelButton>(QStringLiteral("&Record"));
        Bar = AddBar(QStringLiteral("Transport"));
        Bar->ItemLinks()->AddItem(Item);
        Bar->Show();
    }
    // The registration is made anew for each test, so it has to be withdrawn with the fixture.
    ~ItemControlViewTest() override { UnregisterBarItem(TLevelButton::StaticClass()); }

    // Index 0 is the fixture's own button; tests append further links behind it.
    TqxBarItemLink *Link() const { return Bar->ItemLinks()->Links(0); }
    // Looked up at each call rather than stored: RecreateControl puts another control in place,
    // and a kept pointer would then refer to the old one.
    TqxBarItemControl *Control() const { return Link()->Control(); }

    TLevelButton *Item = nullptr;
    TqxBar *Bar = nullptr;
};

TEST_F(ItemControlViewTest, WidthsPerLevelAreMeasuredOnceUntilTheGlyphChanges)
{
    ASSERT_NE(Control(), nullptr);
    ASSERT_EQ(Control()->ClassType(), TLevelButtonControl::StaticClass());
    TqxBarItemControlViewInfo *info = Control()->ViewInfo();
    EXPECT_EQ(info->GetBounds(), Link()->ItemRect());
    EXPECT_EQ(info->GetViewLevel(), ivlDefault);
    // Showing the bar may already have measured the control, so counting starts here.
    TLevelButton::Measured = 0;
    EXPECT_EQ(info->GetWidth(ivlSmallIcon), 20);
    EXPECT_EQ(info->GetWidth(ivlSmallIcon), 20);
    EXPECT_EQ(info->GetWidth(ivlLargeIconWithText), 10);
    // Three calls, two measurements: the small icon's second 20 came from the stored widths, while
    // the large level had to be measured on its own.
    EXPECT_EQ(TLevelButton::Measured, 2);
    // Measuring switches the level for the duration of CalcWidth, which reads it back from the
    // view info; afterwards the control's own level must be in force again.
    EXPECT_EQ(info->GetViewLevel(), ivlDefault);
    // A new glyph may change every width; a new enabled state does not.
    Item->SetEnabled(false);
    EXPECT_EQ(info->GetWidth(ivlSmallIcon), 20);
    EXPECT_EQ(TLevelButton::Measured, 2);
    TOwnedPtr<TBitmap> glyph(new TBitmap);
    glyph->SetSize(16, 16);
    Item->SetGlyph(glyph.get());
    // Asked for again after the glyph change, so the check does not depend on the earlier view
    // info still being there.
    info = Control()->ViewInfo();
    TLevelButton::Measured = 0;
    EXPECT_EQ(info->GetWidth(ivlSmallIcon), 20);
    EXPECT_EQ(TLevelButton::Measured, 1);

    // Measuring at the large level changes the image size, which drops the drawn glyph.
    TqxCachedImageOptions *cache = Control()->GlyphCache();
    cache->CacheImage(TRect{0, 0, 16, 16}, glyph.get(), nullptr, -1, 0, 0, false);
    // This level has not been measured since the glyph changed, so CalcWidth really runs here. The
    // icon stays small, and the cached picture survives the measurement.
    EXPECT_EQ(info->GetWidth(ivlSmallIconWithText), 15);
    EXPECT_TRUE(cache->Valid());
    EXPECT_EQ(info->GetWidth(ivlLargeIconWithText), 10);
    EXPECT_FALSE(cache->Valid());
}

TEST_F(ItemControlViewTest, APlacesOwnPictureChangedInPlaceIsDrawnAndMeasuredAnew)
{
    ASSERT_NE(Control(), nullptr);
    TOwnedPtr<TBitmap> picture(new TBitmap);
    picture->SetSize(16, 16);
    Link()->SetUserGlyph(picture.get());
    TqxBarItemControlViewInfo *info = Control()->ViewInfo();
    TqxCachedImageOptions *cache = Control()->GlyphCache();
    // The cache is filled from the link's own UserGlyph, the same object that is compared and
    // painted on below, whatever its relation to the bitmap passed in.
    cache->CacheImage(TRect{0, 0, 16, 16}, Link()->UserGlyph(), nullptr, -1, 0, 0, false);
    ASSERT_TRUE(cache->IsCacheValid(0, Link()->UserGlyph(), nullptr));
    // Stores a width first. Without it the count of 1 at the end would be reached even if the
    // change had dropped nothing.
    info->GetWidth(ivlSmallIcon);
    TLevelButton::Measured = 0;

    // Painted over where it is: the same bitmap, new pixels.
    TCanvas *canvas = Link()->UserGlyph()->Canvas();
    // Setting the brush leaves the pixels alone; the FillRect after it is what alters the picture.
    // The bitmap's address stays the same, so comparing pointers cannot reveal the change and the
    // cache has to be told of it.
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect{0, 0, 16, 16});
    EXPECT_FALSE(Control()->GlyphCache()->IsCacheValid(0, Link()->UserGlyph(), nullptr))
        << "the old picture stays";
    Control()->ViewInfo()->GetWidth(ivlSmallIcon);
    EXPECT_EQ(TLevelButton::Measured, 1) << "the old width stays";
}

TEST_F(ItemControlViewTest, ALinkThatGoesWhileThePointerIsOverItIsForgottenByItsWindow)
{
    TqxBarItemLink *stays
        = Bar->ItemLinks()->AddItem(AddItem<TLevelButton>(QStringLiteral("Stop")));
    TqxBarItemLink *goes = Link();
    TCustomqxBarControl *window = goes->BarControl();
    ASSERT_NE(window, nullptr);
    // Makes the window remember the link. If freeing the link did not clear that memory, the next
    // pointer move would work on a deleted object.
    window->TrackLinkUnderPointer(goes, TPoint{2, 2});
    ASSERT_EQ(window->TrackedLink(), goes);
    goes->Free();
    EXPECT_EQ(window->TrackedLink(), nullptr);
    // The pointer moving on reaches only links that are still there.
    window->TrackLinkUnderPointer(stays, TPoint{30, 2});
    EXPECT_EQ(window->TrackedLink(), stays);
}

TEST_F(ItemControlViewTest, ViewLevelsFollowTheLinkAndRefuseWhatIsNotAllowed)
{
    struct Case
    {
        TqxBarItemViewLevels Possible;
        TqxBarItemViewLevels OfLink;
        TqxBarItemViewLevels Expected;
        Byte MostCompact;
        Byte ForButtonGroup;
    };
    // The link's levels narrow the possible ones, but an empty set, or one with nothing in common
    // as in the third case, leaves the possible levels as they are. MostCompact ignores the link:
    // the second case allows just the small icon and still reports control only. In the last case
    // the link allows only the large icon, yet a button group gets the small one.
    const Case cases[] = {
        {ivlAll, {}, ivlAll, ivlControlOnly, ivlControlOnly},
        {ivlAll, {ivlSmallIcon}, {ivlSmallIcon}, ivlControlOnly, ivlSmallIcon},
        {{ivlLargeIconWithText, ivlSmallIcon},
         {ivlControlOnly},
         {ivlLargeIconWithText, ivlSmallIcon},
         ivlSmallIcon,
         ivlSmallIcon},
        {{ivlLargeIconWithText, ivlSmallIcon},
         {ivlLargeIconWithText},
         {ivlLargeIconWithText},
         ivlSmallIcon,
         ivlSmallIcon},
    };
    for (const Case &c : cases) {
        TLevelButton::Possible = c.Possible;
        Link()->SetViewLevels(c.OfLink);
        // The new control starts from the levels just set, so nothing worked out for the previous
        // case carries over.
        Link()->RecreateControl();
        ASSERT_NE(Control(), nullptr);
        TqxBarItemControlViewInfo *info = Control()->ViewInfo();
        EXPECT_EQ(info->GetAllowedViewLevels(), c.Expected);
        EXPECT_EQ(info->MostCompactPossibleLevel(), c.MostCompact);
        EXPECT_EQ(info->GetViewLevelForButtonGroup(), c.ForButtonGroup);
    }
    TLevelButton::Possible = {ivlSmallIcon};
    Link()->SetViewLevels({});
    Link()->RecreateControl();
    // With the small icon as the sole possible level, a real level that is not possible, the
    // default marker and a number below the range are all refused by exception instead of yielding
    // a width.
    EXPECT_THROW(Control()->ViewInfo()->GetWidth(ivlControlOnly), EqxException);
    EXPECT_THROW(Control()->ViewInfo()->GetWidth(ivlDefault), EqxException);
    EXPECT_THROW(Control()->ViewInfo()->GetWidth(-1), EqxException);
    // Emptied without recreating the control, which is enough because the override reads the
    // static each time.
    TLevelButton::Possible = {};
    try {
        Control()->CheckPossibleViewLevels();
        ADD_FAILURE() << "no exception";
    } catch (const EqxException &E) {
        // The message names the control's actual class, the derived one, so the reader learns
        // which override returned the empty set.
        EXPECT_EQ(E.Message(), QStringLiteral("TLevelButtonControl.GetPossibleViewLevels = []"));
    }
}

TEST_F(ItemControlViewTest, LargeButtonsAndSubItemsMayShowTheirLargePictureWithTheirCaption)
{
    const struct
    {
        const char *What;
        TqxBarItem *Item;
        bool LargeWithText;
    } cases[] = {
        {"a large button", AddItem<TqxBarLargeButton>(QStringLiteral("Open")), true},
        {"a sub item", AddItem<TqxBarSubItem>(QStringLiteral("Effects")), true},
        {"a button", AddItem<TqxBarButton>(QStringLiteral("Play")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TqxBarItemLink *link = Bar->ItemLinks()->AddItem(c.Item);
        ASSERT_NE(link->Control(), nullptr);
        TqxBarItemControlViewInfo *info = link->Control()->ViewInfo();
        EXPECT_EQ(info->GetAllowedViewLevels().Contains(ivlLargeIconWithText), c.LargeWithText);
        // A level that is allowed must also be measurable, and one that is not must throw. The
        // exact width is left open, as these controls measure themselves rather than use the test
        // formula.
        if (c.LargeWithText) {
            EXPECT_GT(info->GetWidth(ivlLargeIconWithText), 0);
        } else {
            EXPECT_THROW(info->GetWidth(ivlLargeIconWithText), EqxException);
        }
    }
}

TEST_F(ItemControlViewTest, TheHotStateFadesAndAFreedControlLeavesTheFader)
{
    // The fader is reached through a global function and its mode would carry over into other
    // tests, so the mode is put back at the end.
    GetFader()->SetMode(fmAlways);
    TqxBarItemControl *control = Control();
    const TRect rect = Link()->ItemRect();
    // One pixel inside the corner is over the control; the later point, 50 pixels past the right
    // and bottom edges, is off it and brings the hot part back to -1.
    control->UpdateHotPart(TPoint{rect.Left + 1, rect.Top + 1});
    EXPECT_NE(control->HotPart(), -1);
    EXPECT_NE(GetFader()->FindElement(control), nullptr);
    control->UpdateHotPart(TPoint{rect.Right + 50, rect.Bottom + 50});
    EXPECT_EQ(control->HotPart(), -1);
    // Made hot once more so that the fader holds an element for this control at the moment it is
    // replaced.
    control->UpdateHotPart(TPoint{rect.Left + 1, rect.Top + 1});
    ASSERT_NE(GetFader()->FindElement(control), nullptr);
    Link()->RecreateControl();
    // The old pointer serves only as a key for the lookup here and is not followed, since its
    // control has been replaced. An element left behind would make the fader draw for a control
    // that is gone.
    EXPECT_EQ(GetFader()->FindElement(control), nullptr);
    EXPECT_EQ(GetFader()->ElementCount(), 0);

    // A disabled control never turns hot, and starts no fade.
    Item->SetEnabled(false);
    // Fetched after the item was disabled, while the rectangle from the start of the test still
    // supplies the point.
    TqxBarItemControl *disabled = Control();
    disabled->UpdateHotPart(TPoint{rect.Left + 1, rect.Top + 1});
    EXPECT_EQ(disabled->HotPart(), -1);
    EXPECT_EQ(GetFader()->FindElement(disabled), nullptr);
    GetFader()->SetMode(fmSystem);
}

TEST_F(ItemControlViewTest, AControlThatIsDisabledGivesUpItsWindowsSelection)
{
    // The selection is set while the item is enabled; disabling it afterwards has to clear it in
    // the window, without any call on the window itself.
    Bar->Control()->SetSelectedLink(Link());
    ASSERT_EQ(Bar->Control()->SelectedLink(), Link());
    Item->SetEnabled(false);
    EXPECT_EQ(Bar->Control()->SelectedLink(), nullptr);
}

TEST_F(ItemControlViewTest, WhileCustomizingALinkOfAnotherManagersItemCannotBeSelected)
{
    TOwnedPtr<TForm> other(new TForm(nullptr));
    // No pointer is kept because the form is the owner and frees the manager and the button with
    // itself.
    new TqxBarManager(other.get());
    TqxBarButton *foreign = new TqxBarButton(other.get());
    foreign->SetCaption(QStringLiteral("Elsewhere"));
    // The rest depends on this: the button finds its manager through the form that owns it, and
    // that must not be the fixture's.
    ASSERT_NE(foreign->GetBarManager(), Manager);
    Bar->ItemLinks()->AddItem(foreign);
    struct TCase
    {
        bool Customizing;
        bool OwnSelectable;
        bool ForeignSelectable;
    };
    // Outside customizing both links can be selected; while customizing, only the one whose item
    // belongs to this manager.
    for (const TCase &c : {TCase{false, true, true}, TCase{true, true, false}}) {
        Manager->SetIsCustomizing(c.Customizing);
        // Both controls are fetched after the switch, as changing the customizing state may
        // rebuild them.
        TqxBarItemControl *own = Bar->ItemLinks()->Links(0)->Control();
        TqxBarItemControl *theirs = Bar->ItemLinks()->Links(1)->Control();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(theirs->GetItemBarManager(), foreign->GetBarManager());
        EXPECT_EQ(own->CanSelect(), c.OwnSelectable) << c.Customizing;
        EXPECT_EQ(theirs->CanSelect(), c.ForeignSelectable) << c.Customizing;
        // Customizing never changes the other manager's link, whether it runs or not.
        EXPECT_TRUE(own->CanCustomize());
        EXPECT_FALSE(theirs->CanCustomize());
    }
    Manager->SetIsCustomizing(false);
}

TEST_F(ItemControlViewTest, WhileCustomizingAControlMayLetThePointerFindNothingOnIt)
{
    Bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Stop")));
    TCustomqxBarControl *window = Control()->BarControl();
    ASSERT_NE(window, nullptr);
    // The middle of the rectangle keeps the hit test clear of borders and of neighbouring
    // controls.
    auto centre = [](const TRect &R) {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    };
    struct TCase
    {
        const char *What;
        bool Transparent;
        bool Customizing;
        bool Found;
    };
    // Either condition alone still finds the control; it takes both, a see-through control and
    // customizing, for the hit test to return null.
    for (const TCase &c : {TCase{"a plain control while customizing", false, true, true},
                           TCase{"a see-through control outside customizing", true, false, true},
                           TCase{"a see-through control while customizing", true, true, false}}) {
        SCOPED_TRACE(c.What);
        TLevelButton::Transparent = c.Transparent;
        Manager->SetIsCustomizing(c.Customizing);
        ASSERT_NE(Control(), nullptr);
        EXPECT_EQ(window->GetControlAtPos(centre(Link()->ItemRect())),
                  c.Found ? Control() : nullptr);
        // The other control is found as ever.
        TqxBarItemLink *other = Bar->ItemLinks()->Links(1);
        EXPECT_EQ(window->GetControlAtPos(centre(other->ItemRect())), other->Control());
    }
    Manager->SetIsCustomizing(false);
}

TEST_F(ItemControlViewTest, EachKindOfControlGetsTheDrawParamsItsPainterReads)
{
    // The class is the control's own: a control made from a derived class (the test button
    // here) must not end up with the plain params of the base it was built from.
    Bar->ItemLinks()->AddItem(AddItem<TqxBarLargeButton>(QStringLiteral("Large")));
    Bar->ItemLinks()->AddItem(AddItem<TqxBarSubItem>(QStringLiteral("More")));
    Bar->ItemLinks()->AddItem(AddItem<TqxBarEdit>(QStringLiteral("Name")));
    Bar->ItemLinks()->AddItem(AddItem<TqxBarStatic>(QStringLiteral("Level")));
    // Listed in the order of the links: the fixture's button comes first, then the four items
    // added above.
    const TClass expected[] = {
        TqxBarButtonLikeControlDrawParams::StaticClass(),
        TqxBarButtonLikeControlDrawParams::StaticClass(),
        TqxBarButtonLikeControlDrawParams::StaticClass(),
        TqxBarEditLikeControlDrawParams::StaticClass(),
        TqxBarStaticLikeControlDrawParams::StaticClass(),
    };
    // Keeps the loop within the array, since the index runs over the links and is used for both.
    ASSERT_EQ(Bar->ItemLinks()->Count(), Integer(std::size(expected)));
    for (Integer i = 0; i < Bar->ItemLinks()->Count(); ++i) {
        TqxBarItemControl *control = Bar->ItemLinks()->Links(i)->Control();
        ASSERT_NE(control, nullptr) << i;
        SCOPED_TRACE(control->ClassName().toStdString());
        EXPECT_EQ(control->DrawParams()->ClassType(), expected[i]);
        // Filled in full at once: the painter may draw the control before it is measured.
        EXPECT_EQ(control->DrawParams()->Control, control);
        EXPECT_EQ(control->DrawParams()->CaptionText, control->GetCaption());
    }
}

TEST_F(ItemControlViewTest, ALayoutReadsTheLinkAndKeepsItsValuesThroughTheLayoutRecord)
{
    ASSERT_NE(Control(), nullptr);
    // Changing the value puts the link on the list of pending changes, which the next checks read
    // through the layout interface.
    Link()->SetDistributed(false);
    ASSERT_NE(Control(), nullptr);
    IqxBarItemLayoutInfo *info = Control()->ViewInfo();
    EXPECT_FALSE(info->GetLinkDistributed());
    // The changed Distributed waits in the links' list until the layout applies it.
    EXPECT_TRUE(info->IsLinkListed());
    // Writes through to the link's Distributed and takes the link off the list in the same step.
    info->SetLinkFlag(true);
    EXPECT_TRUE(Link()->Distributed());
    EXPECT_FALSE(info->IsLinkListed());

    // Three different numbers, one of them negative, so that values sharing a field or losing
    // their sign would show up.
    info->SetLayoutValue(7);
    info->SetSecondLayoutValue(-3);
    info->SetButtonGroupPosition(2);
    EXPECT_EQ(info->GetLayoutValue(), 7);
    EXPECT_EQ(info->GetSecondLayoutValue(), -3);
    EXPECT_EQ(info->GetButtonGroupPosition(), 2);
    // Starts as null so the check can tell that a control without columns answers false and leaves
    // the pointer null.
    IqxBarItemMultiColumnInfo *columns = nullptr;
    EXPECT_FALSE(info->IsMultiColumn(false, columns));
    EXPECT_EQ(columns, nullptr);
}

TEST_F(ItemControlViewTest, DrawingOnAnotherCanvasGivesThatCanvasItsStateBack)
{
    // The edit's look leaves its own text and background colours on the canvas it draws on.
    Bar->ItemLinks()->AddItem(AddItem<TqxBarEdit>(QStringLiteral("Name")));
    TqxBarItemControl *edit = Bar->ItemLinks()->Links(1)->Control();
    ASSERT_NE(edit, nullptr);
    const TRect rect = edit->GetItemRect();
    ASSERT_FALSE(rect.IsEmpty());
    // Two pixels larger than the item's right and bottom edges, so the whole item lies on the
    // surface. It is declared before the canvas that borrows its device context and is therefore
    // destroyed after it.
    TTestSurface surface(rect.Right + 2, rect.Bottom + 2);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    // Unusual settings for brush, pen and font, so that whatever the edit leaves behind differs
    // from them and is noticed.
    canvas.Brush()->SetColor(clLime);
    canvas.Pen()->SetColor(clRed);
    canvas.Pen()->SetWidth(3);
    canvas.Font()->SetColor(clBlue);
    canvas.Font()->SetSize(20);
    edit->DrawOnCanvas(&canvas, rect, edit->GetPaintType());
    EXPECT_EQ(canvas.Brush()->Color(), clLime);
    EXPECT_EQ(canvas.Pen()->Color(), clRed);
    EXPECT_EQ(canvas.Pen()->Width(), 3);
    EXPECT_EQ(canvas.Font()->Color(), clBlue);
    EXPECT_EQ(canvas.Font()->Size(), 20);
}

TEST(CachedImageOptions, ValidOnlyForTheStateGlyphAndListItWasDrawnWith)
{
    TqxCachedImageOptions cache;
    TOwnedPtr<TBitmap> glyph(new TBitmap);
    glyph->SetSize(4, 4);
    TOwnedPtr<TBitmap> other(new TBitmap);
    EXPECT_FALSE(cache.IsCacheValid(0, glyph.get(), nullptr));
    // Drawn for state 1. The rectangle's position does not matter for the image, only its size: 26
    // - 10 gives a width of 16.
    cache.CacheImage(TRect{10, 10, 26, 26}, glyph.get(), nullptr, -1, 1, 0, false);
    EXPECT_EQ(cache.Image()->Width(), 16);
    EXPECT_TRUE(cache.IsCacheValid(1, glyph.get(), nullptr));
    EXPECT_FALSE(cache.IsCacheValid(2, glyph.get(), nullptr));
    EXPECT_FALSE(cache.IsCacheValid(1, other.get(), nullptr));
    // Asking without a glyph still matches, although the image was drawn from one; a different
    // glyph, as in the line before, does not.
    EXPECT_TRUE(cache.IsCacheValid(1, nullptr, nullptr));
    cache.Invalidate();
    EXPECT_FALSE(cache.IsCacheValid(1, glyph.get(), nullptr));
    // An empty rectangle leaves nothing to use.
    cache.CacheImage(TRect{}, glyph.get(), nullptr, -1, 1, 0, false);
    EXPECT_FALSE(cache.IsCacheValid(1, glyph.get(), nullptr));
}

} // namespace
