// Where a text panel puts its image and its text, and which caption a key box shows for the
// key's state.

#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/statusbar/keyboard_panel_style.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/statusbar/status_bar.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

// Each test draws one panel of the bar straight through the painter into an off-screen surface and
// reads the pixels back, so no window has to be shown.
class StatusPanelContentTest : public ::testing::Test
{
protected:
    StatusPanelContentTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetBounds(0, 0, 400, 200);
        // The form owns the bar, so Bar is a plain pointer that is valid only until Form is reset.
        Bar = new TqxStatusBar(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetColor(clWhite);
    }
    ~StatusPanelContentTest() override
    {
        // A test may leave a key toggled, so the whole key table is zeroed before the next test
        // reads it.
        Byte keys[256] = {};
        SetKeyboardState(keys);
        Bar->SetImages(nullptr);
        Form.reset();
        // No event loop runs between tests, so deletions that were put off are carried out here; a
        // null receiver means those of any object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The columns of the panel's inside that hold any pixel of the text's colour family: not
    /// the background, not the image's red.
    static std::pair<Integer, Integer> InkColumns(TTestSurface &ASurface)
    {
        // The start values lie outside the surface on opposite sides. With no ink they come back
        // as they are, 120 and -1 on a 120-pixel surface, so first > last means that nothing was
        // drawn.
        Integer first = ASurface.Width();
        Integer last = -1;
        // The outer column on either side and two rows at the top and bottom are left out, so the
        // bevel's lines do not count as ink.
        for (Integer y = 2; y < ASurface.Height() - 2; ++y) {
            for (Integer x = 1; x < ASurface.Width() - 1; ++x) {
                const COLORREF pixel = ASurface.Color(x, y);
                if (pixel != RGB(255, 255, 255) && pixel != RGB(255, 0, 0)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    TOwnedPtr<TForm> Form;
    TqxStatusBar *Bar = nullptr;
    const TqxStatusBarStandardPainter Painter;
};

} // namespace

TEST_F(StatusPanelContentTest, TheTextGoesAfterTheImageAndAlignsAsTheStyleSays)
{
    TOwnedPtr<TCustomImageList> images(new TCustomImageList(8, 8, nullptr));
    TOwnedPtr<TBitmap> picture(new TBitmap(8, 8, pf24bit));
    // Pure red is the one image colour InkColumns leaves out, and as the picture has no white, the
    // mask colour below makes no part of it transparent.
    picture->Canvas()->Brush()->SetColor(clRed);
    picture->Canvas()->FillRect(TRect{0, 0, 8, 8});
    images->AddMasked(picture.get(), clWhite);
    Bar->SetImages(images.get());

    TqxStatusBarPanel *panel = Bar->AddPanel();
    panel->SetText(QStringLiteral("WW"));
    auto *style = static_cast<TqxStatusBarTextPanelStyle *>(panel->PanelStyle());
    // Blue differs from both colours InkColumns leaves out, white and red.
    style->Font()->SetColor(clBlue);

    // The panel is 120 x 20: its bevel leaves (1, 1, 119, 19). An image goes one pixel in and
    // pushes the text's room right by its width and 2; the text keeps 2 pixels from either end.
    struct Case
    {
        const char *Name;
        TAlignment Alignment;
        Integer ImageIndex;
        /// Where the text's room starts.
        Integer RoomLeft;
    };
    // The first column past the text's room: ink may reach column 116 at most.
    const Integer roomRight = 119 - 2;
    // Without an image the room starts at 1 + 2 = 3, with one at 1 + 8 + 2 + 2 = 13. Centred text
    // is therefore expected about (3 + 117) / 2 = 60 or (13 + 117) / 2 = 65.
    const Case cases[] = {
        {"left", taLeftJustify, -1, 3},
        {"right", taRightJustify, -1, 3},
        {"centred", taCenter, -1, 3},
        {"left after the image", taLeftJustify, 0, 1 + 8 + 2 + 2},
        {"centred after the image", taCenter, 0, 1 + 8 + 2 + 2},
        {"an image index past the list shows none", taLeftJustify, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        style->SetAlignment(c.Alignment);
        style->SetImageIndex(c.ImageIndex);
        TTestSurface surface(120, 20, RGB(255, 255, 255));
        TCanvas target;
        target.SetHandle(surface.Dc());
        TqcCanvas canvas(&target);
        Painter.DrawPanel(Bar, panel, TRect{0, 0, 120, 20}, &canvas);
        target.SetHandle(nullptr);

        // The list holds a single image, so both -1 and 1 must leave the panel without red.
        const bool image = c.ImageIndex == 0;
        // The image's corners, vertically centred: (20 / 2) - (8 / 2) = 6.
        EXPECT_EQ(surface.Color(2, 6) == RGB(255, 0, 0), image);
        // The image covers columns 2 to 9 and rows 6 to 13, so this is its far corner; the next
        // two points lie just right of it and just above it.
        EXPECT_EQ(surface.Color(9, 13) == RGB(255, 0, 0), image);
        EXPECT_NE(surface.Color(10, 6), RGB(255, 0, 0));
        EXPECT_NE(surface.Color(2, 5), RGB(255, 0, 0));

        const auto [first, last] = InkColumns(surface);
        ASSERT_LE(first, last) << "some text was drawn";
        const Integer width = last - first + 1;
        EXPECT_GT(width, 8);
        // The slack of two pixels allows for blank columns at the edges of the letters:
        // left-aligned ink may start at 3 to 5, or 13 to 15 after the image, and right-aligned ink
        // may end at 114 to 116.
        switch (c.Alignment) {
        case taLeftJustify:
            EXPECT_GE(first, c.RoomLeft);
            EXPECT_LE(first, c.RoomLeft + 2);
            break;
        case taRightJustify:
            EXPECT_LE(last, roomRight - 1);
            EXPECT_GE(last, roomRight - 3);
            break;
        case taCenter:
            EXPECT_NEAR((first + last) / 2.0, (c.RoomLeft + roomRight) / 2.0, 2.0);
            break;
        }
    }
}

TEST_F(StatusPanelContentTest, TheInsertKeyBoxShowsInsWhenOffAndOvrWhenOn)
{
    TqxStatusBarPanel *panel = Bar->AddPanel();
    panel->SetPanelStyleClassName(QStringLiteral("TqxStatusBarKeyboardStatePanelStyle"));
    // Fetched after the class name is set, because that call replaces the text style the panel
    // started with.
    auto *keys = static_cast<TqxStatusBarKeyboardStatePanelStyle *>(panel->PanelStyle());
    keys->SetKeyboardStates({qxksInsert});
    const TqxStatusBarKeyStateAppearance *insert = keys->InsertKeyAppearance();

    // The box is the wider caption and 4, and 2 for its own bevel, from the panel's left; the
    // caption sits in its middle.
    const auto expected = [&](const QString &ACaption, TColor AColor) {
        auto surface = std::make_unique<TTestSurface>(120, 20, RGB(255, 255, 255));
        TCanvas target;
        target.SetHandle(surface->Dc());
        TqcCanvas canvas(&target);
        canvas.SetFont(keys->Font());
        // Measuring both captions keeps the box the same width whichever one shows. The font has
        // to be set on the canvas first, or the widths would be those of another font.
        const Integer wide = std::max(canvas.GetTextWidth(insert->ActiveCaption()),
                                      canvas.GetTextWidth(insert->InactiveCaption()));
        TRect box{0, 0, wide + 4 + 2, 20};
        Painter.DrawPanelBorder(Bar, qxpbLowered, box, &canvas);
        // With a clear brush the caption is drawn without filling the background behind it.
        canvas.GetBrush()->SetStyle(bsClear);
        canvas.GetFont()->SetColor(AColor);
        canvas.OutputText(ACaption, box, qcAlignHCenter | qcAlignVCenter | qcSingleLine);
        target.SetHandle(nullptr);
        return surface;
    };
    const struct
    {
        bool Toggled;
        const char *Caption;
        TColor Color;
    } cases[] = {
        {false, "INS", clBtnShadow},
        {true, "OVR", insert->ActiveFontColor()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Caption);
        Byte state[256] = {};
        // The low bit of a key's byte is its toggle state; the high bit, which would mean that the
        // key is held down, stays zero.
        state[VK_INSERT] = c.Toggled ? 1 : 0;
        SetKeyboardState(state);
        TTestSurface surface(120, 20, RGB(255, 255, 255));
        TCanvas target;
        target.SetHandle(surface.Dc());
        TqcCanvas canvas(&target);
        Painter.DrawPanel(Bar, panel, TRect{0, 0, 120, 20}, &canvas);
        target.SetHandle(nullptr);

        const auto reference = expected(QString::fromLatin1(c.Caption), c.Color);
        Integer differing = 0;
        for (Integer y = 0; y < 20; ++y) {
            for (Integer x = 0; x < 120; ++x) {
                // The whole panel is compared, not just the box, so anything drawn to the right of
                // the box counts as a difference too.
                differing += surface.Color(x, y) != reference->Color(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}
