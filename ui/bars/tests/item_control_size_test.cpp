// How an item control measures itself: in its item's own font, turned with its bar, and in its
// large form with the caption beside or under the picture; and when a new picture makes its bar
// lay out again.

#include "bar_fixture.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"
#include "ui/common/styles/styles.h"

#include <functional>

namespace {

// Checks a bar control's measured sizes, its font switching, its picture lookup and the moments it
// is replaced, using one sub item on a shown bar and further items that some tests add. Expected
// sizes are built from the text widths and heights of the control's own canvas and from its
// painter, so they follow whatever font is in use. Changing an item can replace its control, so
// the control is reached through the link again after such a change. Styles and image lists
// attached by a test are its own locals and are detached before it ends, because the item and the
// manager outlive them.
class ItemControlSizeTest : public TBarFixture
{
protected:
    ItemControlSizeTest()
    {
        Form->Show();
        Sub = AddItem<TqxBarSubItem>(QStringLiteral("&Effects"));
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(Sub);
        Bar->Show();
    }

    // Looks the control up on every call. A pointer kept across a change that lays the bar out
    // again would point to a control that is gone.
    TqxBarItemControl *Control() const { return Bar->ItemLinks()->Links(0)->Control(); }
    TCanvas *Canvas() const { return Control()->GetCanvas(); }
    // Reads the font back from its GDI handle, so the tests see the height and the turn that GDI
    // itself holds.
    static LOGFONT FontOf(TCanvas *ACanvas)
    {
        LOGFONT font;
        GetObject(ACanvas->Font()->Handle(), &font);
        return font;
    }
    /// The window's canvas font turned a quarter (a bar at a side).
    void TurnCanvasFont()
    {
        LOGFONT font = FontOf(Canvas());
        // GDI counts angles in tenths of a degree, so 900 is 90 degrees. Escapement turns the line
        // of text and orientation the characters; both get the same value.
        font.lfEscapement = 900;
        font.lfOrientation = 900;
        HFONT handle = CreateFontIndirect(&font);
        Canvas()->Font()->SetHandle(handle);
        DeleteObject(handle);
    }

    TqxBarSubItem *Sub = nullptr;
    TqxBar *Bar = nullptr;
};

TEST_F(ItemControlSizeTest, AnItemWithAFontOfItsOwnIsMeasuredInItAndTheWindowKeepsItsFont)
{
    ASSERT_NE(Control(), nullptr);
    // The plain width and text size are taken before the style is set, as the baseline for the
    // comparisons below.
    const Integer plainWidth = Control()->MeasureWidth();
    const Integer plainTextSize = Control()->GetTextSize();
    const LOGFONT window = FontOf(Canvas());

    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    TFont big;
    // A negative height means character height in GDI. Multiplying keeps the sign, so -11 would
    // become -33 and the font stays of the same kind, only larger.
    big.SetHeight(window.lfHeight * 3);
    style->SetFont(&big);
    Sub->SetStyle(style.get());
    ASSERT_NE(Control(), nullptr);
    Control()->CalcStyleMetrics();

    EXPECT_GT(Control()->MeasureWidth(), plainWidth);
    EXPECT_GT(Control()->GetTextSize(), plainTextSize);
    EXPECT_EQ(FontOf(Canvas()).lfHeight, window.lfHeight) << "measuring leaves the window's font";
    // The style is freed at the end of this test while the item lives on, so the item must let go
    // of it first.
    Sub->SetStyle(nullptr);
}

TEST_F(ItemControlSizeTest, AStyleFontIsTurnedAsTheWindowsFontAndPutBackAfterwards)
{
    ASSERT_NE(Control(), nullptr);
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    TFont big;
    big.SetHeight(-40);
    style->SetFont(&big);
    TurnCanvasFont();
    // Taken after the turn, so that putting the font back is checked against the turned font and
    // not the upright one.
    const LOGFONT before = FontOf(Canvas());

    // SelectFont fills this record and RestoreFont uses it to put the earlier font back. Active
    // tells whether a font was selected at all. The one record serves all three rounds below, so a
    // later SelectFont must also be able to leave Active false.
    TqxBarItemControlSavedFont saved;
    Control()->SelectFont(nullptr, style.get(), saved);
    ASSERT_TRUE(saved.Active);
    // Kept for the next round too: the handle made from it has the height -40 and the quarter
    // turn, which tells it apart from the window's font.
    LOGFONT selected = FontOf(Canvas());
    EXPECT_EQ(selected.lfHeight, -40);
    EXPECT_EQ(selected.lfEscapement, 900);
    EXPECT_EQ(selected.lfOrientation, 900);
    Control()->RestoreFont(saved);
    EXPECT_EQ(FontOf(Canvas()).lfHeight, before.lfHeight);
    EXPECT_EQ(FontOf(Canvas()).lfEscapement, 900);

    // A font handle alone is selected as it is; neither handle nor style font selects nothing.
    HFONT handle = CreateFontIndirect(&selected);
    Control()->SelectFont(handle, nullptr, saved);
    EXPECT_TRUE(saved.Active);
    EXPECT_EQ(FontOf(Canvas()).lfHeight, -40);
    Control()->RestoreFont(saved);
    // Deleted only after RestoreFont, since a GDI font must not be deleted while it is selected
    // into a device context.
    DeleteObject(handle);
    // This style sets a colour but no font, so the window's font must stay as it was and there is
    // nothing to restore.
    TqcStyle colourOnly(nullptr);
    colourOnly.SetColor(clRed);
    Control()->SelectFont(nullptr, &colourOnly, saved);
    EXPECT_FALSE(saved.Active);
    EXPECT_EQ(FontOf(Canvas()).lfHeight, before.lfHeight);
}

TEST_F(ItemControlSizeTest, TheLargeFormPutsTheCaptionBesideOrUnderAPictureOfTwentyPixels)
{
    ASSERT_NE(Control(), nullptr);
    // The sub item has no picture: the large form counts a 20 by 20 one.
    const Integer caption = Canvas()->TextWidth(QStringLiteral("Effects"));
    const Integer text = Canvas()->TextHeight(QStringLiteral("Qq"));
    struct TCase
    {
        TqxBarGlyphLayout Layout;
        Integer Width;
        Integer Height;
    };
    // With a caption 40 wide and text 13 high, a caption above or below gives max(20, 46) + 10 =
    // 56 wide and 20 + 13 + 7 = 40 high. Beside the picture it gives 20 + 40 + 16 = 76 wide and
    // max(20, 13) + 6 = 26 high. A caption narrower than 14 leaves the picture to set the width in
    // the first two cases, which is then 30.
    for (const TCase &c : {TCase{glTop, std::max(20, caption + 6) + 10, 20 + text + 7},
                           TCase{glBottom, std::max(20, caption + 6) + 10, 20 + text + 7},
                           TCase{glLeft, 20 + caption + 16, std::max(20, text) + 6},
                           TCase{glRight, 20 + caption + 16, std::max(20, text) + 6}}) {
        SCOPED_TRACE(int(c.Layout));
        // The layout is set before the control is fetched, so the view level below goes to the
        // control that is then measured.
        Sub->SetGlyphLayout(c.Layout);
        TqxBarItemControl *control = Control();
        ASSERT_NE(control, nullptr);
        control->ViewInfo()->SetViewLevel(ivlLargeIconWithText);
        EXPECT_EQ(control->MeasureWidth(), c.Width);
        EXPECT_EQ(control->MeasureHeight(), c.Height);
        // Kind 2 is the one for which GetImageInfo turns to the large image lists in the last
        // test.
        EXPECT_EQ(control->DrawParams()->ImageSizeKind, 2);
        control->ViewInfo()->SetViewLevel(ivlDefault);
    }
}

TEST_F(ItemControlSizeTest, OnABarThePictureCountsAndACaptionAloneHasHalfTheFontSizeEachSide)
{
    TOwnedPtr<TBitmap> glyph(new TBitmap);
    glyph->SetSize(16, 16);
    auto *button = AddItem(QStringLiteral("&Effects"));
    Bar->ItemLinks()->AddItem(button);
    struct TCase
    {
        const char *What;
        bool Picture;
        Integer FontSize;
    };
    // Unscaled, the size given is the size the bar draws with.
    Manager->SetScaled(false);
    for (const TCase &c : {TCase{"caption alone", false, 8},
                           TCase{"caption alone, larger font", false, 12},
                           TCase{"picture and caption", true, 8}}) {
        SCOPED_TRACE(c.What);
        Manager->Font()->SetSize(c.FontSize);
        // A bitmap without a size stands for no picture.
        TOwnedPtr<TBitmap> none(new TBitmap);
        button->SetGlyph(c.Picture ? glyph.get() : none.get());
        button->SetPaintStyle(c.Picture ? psCaptionGlyph : psCaption);
        TqxBarItemControl *control = Bar->ItemLinks()->Links(1)->Control();
        ASSERT_NE(control, nullptr);
        // The expected width is worked out from the font size, so the size must have reached the
        // bar before it is compared.
        ASSERT_EQ(control->BarControl()->Font()->Size(), c.FontSize);
        // Measured anew in each case because the font size changes between them.
        const Integer caption = Canvas()->TextWidth(QStringLiteral("Effects"));
        const Integer width = control->MeasureWidth();
        if (c.Picture) {
            EXPECT_EQ(width, control->DrawParams()->ButtonSize.cx + caption + 4);
            // With a picture the control may shrink to the icon alone. Without one, the caption
            // level is the only one it can take.
            EXPECT_EQ(control->GetPossibleViewLevels(),
                      (TqxBarItemViewLevels{ivlSmallIconWithText, ivlSmallIcon}));
        } else {
            // The division is a whole-number one on each side: size 8 adds 4 + 4 and size 12 adds
            // 6 + 6, while an odd size such as 9 would add only 8.
            EXPECT_EQ(width, caption + 2 * (c.FontSize / 2));
            EXPECT_EQ(control->GetPossibleViewLevels(), TqxBarItemViewLevels{ivlSmallIconWithText});
        }
        // This level is in neither set above, and asking for the width of such a level throws
        // instead of returning a number.
        EXPECT_THROW(control->ViewInfo()->GetWidth(ivlControlOnly), EqxException);
    }
}

TEST_F(ItemControlSizeTest, ASubItemKeepsTheLooksArrowRoomBesideItsCaptionExceptOnTheMainMenu)
{
    // The flat look's sub-item arrow room differs on the main menu.
    Manager->SetStyle(bmsOffice11);
    TqxBar *mainMenu = AddBar(QStringLiteral("Menu"));
    mainMenu->SetIsMainMenu(true);
    auto *file = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
    mainMenu->ItemLinks()->AddItem(file);
    mainMenu->Show();
    struct TCase
    {
        const char *What;
        TqxBarItemLink *Link;
        bool MainMenu;
    };
    for (const TCase &c : {TCase{"on a toolbar", Bar->ItemLinks()->Links(0), false},
                           TCase{"on the main menu", mainMenu->ItemLinks()->Links(0), true}}) {
        SCOPED_TRACE(c.What);
        TqxBarItemControl *control = c.Link->Control();
        ASSERT_NE(control, nullptr);
        TqxBarPainter *painter = control->Painter();
        // The ampersand marks the access key and takes no room in the drawn caption, so it is
        // removed before measuring.
        const Integer caption
            = control->GetCanvas()->TextWidth(c.Link->Item()->Caption().remove(u'&'));
        const Integer side = painter->GetSubItemArrowWidth(control);
        // On a toolbar half the text size is added for the arrow, rounded down: a text size of 13
        // adds 6. The main menu adds nothing here, but the painter's room still counts on both
        // sides of the caption.
        const Integer arrow = c.MainMenu ? 0 : control->GetTextSize() / 2;
        EXPECT_EQ(control->MeasureWidth(), caption + 2 * side + arrow);
    }
}

TEST_F(ItemControlSizeTest, ABarIsLaidOutAgainOnlyWhenANewPictureMayChangeTheControlsSize)
{
    auto picture = [](Integer ASize) {
        auto *bitmap = new TBitmap;
        bitmap->SetSize(ASize, ASize);
        return TOwnedPtr<TBitmap>(bitmap);
    };
    TqxBarButton *button = AddItem(QStringLiteral("Play"));
    button->SetGlyph(picture(16).get());
    Bar->ItemLinks()->AddItem(button);
    struct TCase
    {
        const char *What;
        std::function<void()> Change;
        bool LaidOut;
    };
    // The order matters, as each case starts from the picture the one before left. Replacing 16
    // pixels by 16 keeps the layout, and so does a large picture while the control shows the small
    // one. Going to an empty picture and back to 16 pixels each change whether there is a picture,
    // so both lay the bar out again.
    const TCase cases[] = {
        {"another small picture", [&] { button->SetGlyph(picture(16).get()); }, false},
        {"a large picture on a small control",
         [&] { button->SetLargeGlyph(picture(32).get()); },
         false},
        {"the picture goes", [&] { button->SetGlyph(picture(0).get()); }, true},
        {"a picture comes", [&] { button->SetGlyph(picture(16).get()); }, true},
    };
    for (const TCase &c : cases) {
        TqxBarItemControl *control = Bar->ItemLinks()->Links(1)->Control();
        ASSERT_NE(control, nullptr) << c.What;
        // Watches the control without owning it. After the change the control may be gone, so only
        // the scope is asked, never the pointer.
        TqcObjectLinkScope alive(control);
        c.Change();
        // Laying out again makes the bar's controls anew.
        EXPECT_EQ(!alive.Alive(), c.LaidOut) << c.What;
    }
}

/// A list of ACount square images of ASize pixels.
TOwnedPtr<TCustomImageList> MakeImageList(Integer ASize, Integer ACount)
{
    TOwnedPtr<TCustomImageList> images(new TCustomImageList(nullptr));
    images->SetSize(ASize, ASize);
    TOwnedPtr<TBitmap> strip(new TBitmap);
    // The images lie side by side and the list cuts the strip by its own image width: three of 16
    // pixels make a strip of 48 by 16, giving indexes 0 to 2.
    strip->SetSize(ASize * ACount, ASize);
    images->Add(strip.get(), nullptr);
    return images;
}

TEST_F(ItemControlSizeTest, APictureComesFromTheDisabledOrTheLargeListsWhereTheManagerHasThem)
{
    // Four separate lists, so that comparing pointers tells which one was chosen. The small index
    // 1 and the large index 2 differ for the same reason.
    TOwnedPtr<TCustomImageList> small = MakeImageList(16, 3);
    TOwnedPtr<TCustomImageList> large = MakeImageList(32, 3);
    TOwnedPtr<TCustomImageList> disabled = MakeImageList(16, 3);
    TOwnedPtr<TCustomImageList> disabledLarge = MakeImageList(32, 3);
    TqxBarImageOptions *options = Manager->ImageOptions();
    options->SetImages(small.get());
    options->SetLargeImages(large.get());
    options->SetDisabledImages(disabled.get());
    options->SetDisabledLargeImages(disabledLarge.get());
    Sub->SetImageIndex(1);
    Sub->SetLargeImageIndex(2);

    struct Case
    {
        const char *Name;
        bool Enabled, LargeIcons, UseLargeForLargeIcons;
        Integer LargeIndex, Kind;
        TCustomImageList *Images;
        Integer Index;
    };
    // A disabled item switches to the disabled list of the same size. Kind 1, used with large
    // icons, stays with the small list and index 1 until the option to use the large images is on,
    // and then takes the large list with index 2.
    const Case cases[] = {
        {"small", true, false, false, 2, 0, small.get(), 1},
        {"small, disabled", false, false, false, 2, 0, disabled.get(), 1},
        {"large kind", true, false, false, 2, 2, large.get(), 2},
        {"large kind, disabled", false, false, false, 2, 2, disabledLarge.get(), 2},
        // The large list is then indexed with the small index, when that is one of its own.
        {"large kind without a large index", true, false, false, -1, 2, large.get(), 1},
        {"large icons", true, true, false, 2, 1, small.get(), 1},
        {"large icons taking the large list", true, true, true, 2, 1, large.get(), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Sub->SetEnabled(c.Enabled);
        Sub->SetLargeImageIndex(c.LargeIndex);
        options->SetLargeIcons(c.LargeIcons);
        options->SetUseLargeImagesForLargeIcons(c.UseLargeForLargeIcons);
        ASSERT_NE(Control(), nullptr);
        // Started at values no case expects, so a matching list and index must come from the call.
        // The glyph stays null because the picture comes from a list.
        Integer index = -1;
        TCustomImageList *images = nullptr;
        TBitmap *glyph = nullptr;
        EXPECT_TRUE(Control()->GetImageInfo(c.Kind, false, index, images, glyph));
        EXPECT_EQ(images, c.Images);
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(glyph, nullptr);
    }
    Sub->SetEnabled(true);
    options->SetLargeIcons(false);
    options->SetUseLargeImagesForLargeIcons(false);
    // The lists are freed when the test ends but the manager's options remain, so they must not
    // keep pointing to them.
    options->SetDisabledImages(nullptr);
    options->SetDisabledLargeImages(nullptr);
    options->SetLargeImages(nullptr);
    options->SetImages(nullptr);
}

} // namespace
