/*
 * Checks a combo item whose entries can carry images: how it stores one image index per entry,
 * draws and measures the entries, and offers them in a select dialog. The fixture puts one such
 * combo on a shown toolbar, and the drawing tests paint it on a white surface and search the
 * pixels column by column for green or for the first ink. The dialog tests set Answer before they
 * call RunClick, since the answer runs while the dialog exists and stands for the user. What they
 * want to know of the dialog has to be copied out there, because the combo has no dialog any more
 * once RunClick returns.
 */
#include "ui/bars/model/image_combo.h"

#include "bar_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/window/input_simulation.h"
#include "testing/support/gdi_test_surface.h"
#include "testing/support/recording_message_box.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/image_combo_control.h"
#include "ui/common/styles/styles.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

/// An image combo whose dialog is answered by the test.
class TAnsweredImageCombo : public TqxBarImageCombo
{
    FW_CLASS(TAnsweredImageCombo, TqxBarImageCombo)

public:
    explicit TAnsweredImageCombo(TComponent *AOwner)
        : TqxBarImageCombo(AOwner)
    {}
    // Runs inside RunClick, while Dialog() and DialogList() can still be reached. Its result is
    // taken as the dialog's modal result; with no function set, the dialog counts as cancelled.
    std::function<TModalResult(TqxBarImageCombo *)> Answer;

protected:
    // Replaces the modal run of the dialog, so no test waits for input. The form is not needed
    // here, as an answer reaches it through the combo's Dialog().
    TModalResult ExecuteDialog(TForm *AForm) override
    {
        Q_UNUSED(AForm)
        return Answer ? Answer(this) : mrCancel;
    }
};

/// Solid 16 by 16 images: 0 red, 1 green.
TImageList *MakeImages(TComponent *AOwner)
{
    auto *images = new TImageList(AOwner);
    images->SetSize(16, 16);
    // The colours are in the Windows order 0x00BBGGRR, so 0x0000FF is red and comes first, as
    // image 0. The pixel tests look for image 1, whose value 0x00FF00 is green in either byte
    // order.
    for (TColor color : {TColor(0x0000FF), TColor(0x00FF00)}) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        bitmap.Canvas()->Brush()->SetColor(color);
        bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
        images->Add(&bitmap, nullptr);
    }
    return images;
}

/// A toolbar with an image combo of three entries.
class ImageComboTest : public TBarFixture
{
protected:
    // The class is registered before the combo is put on a bar, so that the bar can find the
    // control class for it. The combo's images are made here but not set: each test that needs
    // them calls SetImages itself.
    ImageComboTest()
    {
        // The test's own combo class shows through the image combo's control.
        RegisterBarItem(
            TAnsweredImageCombo::StaticClass(), TqxBarImageComboControl::StaticClass(), false);
        Form->Show();
        Manager->SetStyle(bmsStandard);
        Images = MakeImages(Form.get());
        Combo = new TAnsweredImageCombo(Form.get());
        Combo->SetCaption(QStringLiteral("Marker"));
        // The dialog width test relies on this being narrower than its long entry.
        Combo->SetWidth(120);
        for (const char *text : {"Start", "Middle", "End"}) {
            Combo->Items()->Add(QString::fromLatin1(text));
        }
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(Combo);
        Bar->Show();
    }

    // Takes back the constructor's registration, which would otherwise stay in force for the tests
    // that follow.
    ~ImageComboTest() override { UnregisterBarItem(TAnsweredImageCombo::StaticClass()); }

    // Looks the control up on each call instead of keeping it, since a rebuild of the bar may
    // replace it. The result is null when the link has no control or one of another class.
    TqxBarImageComboControl *Control() const
    {
        return dynamic_cast<TqxBarImageComboControl *>(Bar->ItemLinks()->Links(0)->Control());
    }

    /// Draws the edit area of the item at (0, 0) on a white surface.
    void DrawEditArea(TTestSurface &ASurface)
    {
        // The canvas only borrows the surface's device context. Its handle is set back to null
        // before the canvas goes out of scope, so the surface remains the one that looks after the
        // context.
        TCanvas canvas;
        canvas.SetHandle(ASurface.Dc());
        canvas.Brush()->SetColor(clWhite);
        Combo->DrawInterior(Control(), &canvas, TRect{0, 0, 100, 20}, nullptr);
        canvas.SetHandle(nullptr);
    }

    TImageList *Images = nullptr;
    TAnsweredImageCombo *Combo = nullptr;
    TqxBar *Bar = nullptr;
};

} // namespace

TEST_F(ImageComboTest, ImageIndexesAreStoredOnePerEntry)
{
    TqxBarImageCombo plain(nullptr);
    // The base class names its control class by itself; the fixture's registration concerns the
    // derived class only.
    EXPECT_EQ(plain.GetItemControlClass(), TqxBarImageComboControl::StaticClass());
    EXPECT_EQ(Combo->ImageIndexes(), (QList<Integer>{-1, -1, -1}));
    // No image list is set here, so an index is stored as given and not checked against a list.
    Combo->SetImageIndex(0, 2);
    EXPECT_EQ(Combo->ImageIndexes(), (QList<Integer>{2, -1, -1}));
    // A shorter stored list leaves the rest without images; a longer one is cut.
    Combo->SetImageIndexes({1});
    EXPECT_EQ(Combo->ImageIndexes(), (QList<Integer>{1, -1, -1}));
    Combo->SetImageIndexes({0, 1, 0, 1, 1});
    EXPECT_EQ(Combo->ImageIndexes(), (QList<Integer>{0, 1, 0}));
    // Asking beyond the three entries gives -1, the same answer as for an entry without an image.
    EXPECT_EQ(Combo->GetImageIndex(7), -1);
}

TEST_F(ImageComboTest, EntriesDrawTheirImageOrCloseItsRoom)
{
    Combo->SetImages(Images);
    Combo->SetImageIndex(0, 1);
    // The list holds images 0 and 1 only, so index 5 is kept but has nothing to draw.
    Combo->SetImageIndex(1, 5);
    EXPECT_GE(Control()->CalcHeight(), 16 + 6);
    struct Case
    {
        const char *Name;
        Integer Index;
        bool ShowText;
        Integer WantGreenX;   // -1: no green anywhere
        Integer WantFirstInk; // the first column that is not white
    };
    // The image is 16 wide on a surface of 100. Beside text it starts at column 1; alone it is
    // centred at (100 - 16) / 2 = 42.
    const Case cases[] = {
        {"the image at the left, the text after it", 0, true, 1, 1},
        {"an image beyond the list: none, the text at the edge", 1, true, -1, 2},
        {"without text the image is centred", 0, false, 42, 42},
    };
    for (const Case &c : cases) {
        Combo->SetShowText(c.ShowText);
        Combo->SetItemIndex(c.Index);
        TTestSurface surface(100, 20, 0xFFFFFF);
        DrawEditArea(surface);
        Integer green = -1;
        Integer ink = -1;
        // Columns are searched from the left until both marks are found. When no green is drawn
        // the search covers the whole width and green stays -1, which is what the second case
        // wants.
        for (Integer x = 0; x < 100 && (green < 0 || ink < 0); ++x) {
            for (Integer y = 0; y < 20; ++y) {
                const COLORREF pixel = GetPixel(surface.Dc(), x, y);
                if (pixel == 0x00FF00 && green < 0) {
                    green = x;
                }
                // Green counts as ink too, so in the cases with an image both marks fall on the
                // image's first column.
                if (pixel != 0xFFFFFF && ink < 0) {
                    ink = x;
                }
            }
        }
        EXPECT_EQ(green, c.WantGreenX) << c.Name;
        // One column of play is allowed, because where a letter's first ink falls depends on the
        // font.
        EXPECT_LE(std::abs(ink - c.WantFirstInk), 1) << c.Name;
    }
    // The text of an entry without image starts at the edge; with one, after the image.
    Combo->SetShowText(true);
    Integer width = 0;
    Combo->MeasureItemWidth(0, width);
    Integer plain = 0;
    Combo->SetImages(nullptr);
    Combo->MeasureItemWidth(0, plain);
    // Without images an entry is its text plus 2; with one, the image's 16 and another 2 are added
    // in place of that 2. For a text of 30 that is 32 without and 32 - 2 + 16 + 2 = 48 with
    // images.
    EXPECT_EQ(width, plain - 2 + 16 + 2);
}

TEST_F(ImageComboTest, AnEntryWithoutImageKeepsTheImagesRoomWhileTheEditIsTypedInto)
{
    Combo->SetImages(Images);
    Combo->SetImageIndex(1, 5); // beyond the list: no image
    Combo->SetShowText(true);
    Combo->SetItemIndex(1);
    auto firstInk = [this] {
        TTestSurface surface(100, 20, 0xFFFFFF);
        DrawEditArea(surface);
        for (Integer x = 0; x < 100; ++x) {
            for (Integer y = 0; y < 20; ++y) {
                if (GetPixel(surface.Dc(), x, y) != 0xFFFFFF) {
                    return x;
                }
            }
        }
        return -1;
    };
    const Integer resting = firstInk();
    Form->Show();
    Combo->FocusEditControl(true);
    // The image's room is kept only during editing, so the second measurement means nothing unless
    // a link is really being edited.
    ASSERT_NE(Combo->GetEditingLink(), nullptr);
    const Integer editing = firstInk();
    EXPECT_LE(resting, 3) << "at rest the text starts at the edge";
    EXPECT_GE(editing, resting + 16) << "while typed into, after the image's room";
}

TEST_F(ImageComboTest, AFreedImageListIsDropped)
{
    Combo->SetImages(Images);
    Images->Free();
    // The fixture's own pointer is cleared as well, since it would point at the freed list.
    Images = nullptr;
    EXPECT_EQ(Combo->Images(), nullptr);
    // Drawing once more shows that the painting path copes without the list, beyond what the
    // getter reports.
    TTestSurface surface(100, 20, 0xFFFFFF);
    DrawEditArea(surface);
}

TEST_F(ImageComboTest, TheSelectDialogChoosesOnOkOnly)
{
    Combo->SetImages(Images);
    Combo->SetItemIndex(0);
    Integer rows = 0;
    // The answer moves the list's selection to 2 and then cancels. The combo must stay at 0, so
    // moving the selection in the dialog may not write through to the item.
    Combo->Answer = [&rows](TqxBarImageCombo *ACombo) {
        rows = ACombo->DialogList()->Items()->Count();
        EXPECT_EQ(ACombo->DialogList()->ItemIndex(), 0);
        ACombo->DialogList()->SetItemIndex(2);
        return mrCancel;
    };
    Combo->RunClick();
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(Combo->ItemIndex(), 0);
    EXPECT_EQ(Combo->Dialog(), nullptr);
    Combo->Answer = [](TqxBarImageCombo *ACombo) {
        ACombo->DialogList()->SetItemIndex(2);
        return mrOk;
    };
    Combo->RunClick();
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), QStringLiteral("End"));
}

TEST_F(ImageComboTest, ADoubleClickOnAnEntryOfTheSelectDialogChoosesIt)
{
    Combo->SetImages(Images);
    Combo->SetItemIndex(0);
    TModalResult closedWith = mrNone;
    Combo->Answer = [&closedWith](TqxBarImageCombo *ACombo) {
        // The dialog is shown for the user's own clicks; its list answers the mouse there.
        ACombo->Dialog()->Show();
        TListBox *list = ACombo->DialogList();
        const TRect row = list->ItemRect(2);
        const TPoint point{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2};
        // This is the order in which Windows reports a double click: the second press arrives as
        // WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN.
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
            EXPECT_TRUE(SimulateMouse(list->Handle(), message, point));
        }
        EXPECT_EQ(list->ItemIndex(), 2);
        // The result comes from the form, not from the test, so mrOk can only appear here if the
        // double click set it. Passing it on lets the combo act on it as after a real modal run.
        closedWith = ACombo->Dialog()->ModalResult();
        return closedWith;
    };
    Combo->RunClick();
    EXPECT_EQ(closedWith, mrOk);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), QStringLiteral("End"));
}

TEST_F(ImageComboTest, TheSelectDialogsListDrawsEachEntrysImageBeforeItsText)
{
    // A failure to draw a row is reported in a box: recorded here, so that it shows.
    testing_support::TRecordingMessageBoxService boxes;
    Combo->SetImages(Images);
    Combo->SetImageIndex(0, 1); // green
    Combo->SetImageIndex(1, -1);
    Combo->SetItemIndex(0);
    // A second toolbar, never shown: a dialog opened through its link finds no bar window whose
    // painter the rows could take.
    TqxBar *hidden = AddBar(QStringLiteral("Hidden"));
    // The same combo now has two links, one on each toolbar. SetClickItemLink below chooses the
    // one through which the dialog opens.
    hidden->ItemLinks()->AddItem(Combo);
    struct TCase
    {
        const char *Name;
        TqxBarItemLink *Link;
        bool Images; // without, the rows are drawn by the painter alone
    };
    const TCase cases[] = {
        {"through a shown toolbar", Bar->ItemLinks()->Links(0), true},
        {"through a toolbar that is not shown", hidden->ItemLinks()->Links(0), true},
        {"without images, through a toolbar that is not shown",
         hidden->ItemLinks()->Links(0),
         false},
    };
    // The first column of a rectangle of the picture that holds a pixel the test picks (-1: none),
    // counted from the rectangle's left.
    auto firstColumn = [](const QImage &APicture, const TRect &ARect, auto APicks) {
        for (Integer x = ARect.Left; x < ARect.Right; ++x) {
            for (Integer y = ARect.Top; y < ARect.Bottom; ++y) {
                if (APicks(APicture.pixelColor(x, y))) {
                    return x - ARect.Left;
                }
            }
        }
        return -1;
    };
    // Qt::green is full green (0, 255, 0), the colour of image 1.
    auto isGreen = [](QColor AColor) { return AColor == QColor(Qt::green); };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Combo->SetImages(c.Images ? Images : nullptr);
        QImage picture;
        TRect imageRow;
        TRect plainRow;
        Integer editGreen = -1;
        Combo->Answer = [&](TqxBarImageCombo *ACombo) {
            ACombo->Dialog()->Show();
            TListBox *list = ACombo->DialogList();
            imageRow = list->ItemRect(0);
            plainRow = list->ItemRect(1);
            // Row 0 is the chosen one: drawn focused on the highlight. Both rows under test
            // are drawn on the list's own colour with none chosen.
            list->SetItemIndex(-1);
            picture = list->Widget()->grab().toImage();
            // A bar window that repaints the item's edit area meanwhile draws on its own canvas.
            TTestSurface surface(100, 20, 0xFFFFFF);
            // Painting the edit area in the middle of the dialog's life checks that the two
            // drawings do not disturb each other's canvas; the green found here is compared after
            // the dialog has closed.
            DrawEditArea(surface);
            for (Integer x = 0; x < 100 && editGreen < 0; ++x) {
                for (Integer y = 0; y < 20 && editGreen < 0; ++y) {
                    if (GetPixel(surface.Dc(), x, y) == 0x00FF00) {
                        editGreen = x;
                    }
                }
            }
            return mrCancel;
        };
        Combo->SetClickItemLink(c.Link);
        Combo->RunClick();
        // The link is cleared again so that it does not outlast the click it was set for.
        Combo->SetClickItemLink(nullptr);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list of calls.
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls().front().Text.toStdString();
        // The picture is still null if the answer never ran, and the pixel checks below would then
        // have nothing to read.
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(firstColumn(picture, imageRow, isGreen), c.Images ? 1 : -1) << "the image";
        // The image covers columns 1 to 16, so black text may begin at 1 + 16 = 17 at the
        // earliest.
        EXPECT_GE(firstColumn(picture, imageRow, [](QColor AColor) { return AColor == Qt::black; }),
                  c.Images ? 1 + 16 : 1)
            << "the text, after the image";
        // Taken near the right end of the row, away from the short text, as the background against
        // which the ink is searched.
        const QColor fill = picture.pixelColor(plainRow.Right - 2, plainRow.Top + 1);
        EXPECT_EQ(fill, QColor(Qt::white));
        EXPECT_EQ(firstColumn(picture, plainRow, isGreen), -1);
        const Integer plainInk
            = firstColumn(picture, plainRow, [&](QColor AColor) { return AColor != fill; });
        // The text keeps its margin of 2 at the left. The upper bound of 4 lies far below the 16
        // columns an image's room would take.
        EXPECT_GE(plainInk, 2) << "an entry without image draws its text";
        EXPECT_LE(plainInk, 4) << "from the left edge: the image's room closes";
        EXPECT_EQ(editGreen, c.Images ? 1 : -1) << "the edit area drew on the bar's canvas";
    }
}

TEST_F(ImageComboTest, TheSelectDialogsListIsAsWideAsItsEntriesInItsOwnFont)
{
    // The edit shows a font far larger than the dialog's list, which takes the manager's.
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->Font()->SetHeight(-40);
    Combo->SetStyleEdit(style.get());
    const QString longest = QStringLiteral("A marker far wider than the item itself");
    Combo->Items()->Add(longest);
    TBitmap measure;
    measure.SetSize(1, 1);
    // The bitmap is only there for its canvas: text is measured in the manager's font, the one the
    // list should use, and not in the edit's large font.
    measure.Canvas()->SetFont(Manager->Font());
    const Integer wanted = measure.Canvas()->TextWidth(longest) + 2;
    // If the text were no wider than the item's 120, a list that merely took the item's width
    // could pass unnoticed.
    ASSERT_GT(wanted, Combo->GetWidth());
    Integer width = 0;
    Combo->Answer = [&width](TqxBarImageCombo *ACombo) {
        width = ACombo->DialogList()->ClientWidth();
        return mrCancel;
    };
    Combo->RunClick();
    EXPECT_EQ(width, wanted);
    // The style belongs to this test and is destroyed at its end, while the combo lives on until
    // the fixture goes, so it is detached first.
    Combo->SetStyleEdit(nullptr);
}

TEST_F(ImageComboTest, AnEntryIsAsWideAsItsImageAndItsTextWhenTheTextShows)
{
    Combo->SetImages(Images);
    Integer withText = 0;
    Combo->MeasureItemWidth(0, withText);
    Combo->SetShowText(false);
    Integer imageOnly = 0;
    Combo->MeasureItemWidth(0, imageOnly);
    EXPECT_EQ(imageOnly, 16 + 2);
    EXPECT_GT(withText, imageOnly + 10) << "the text adds its width";

    // And at least as high as its image, unless the program measures the entries itself.
    Integer height = 0;
    Combo->MeasureItem(0, height);
    EXPECT_GE(height, 16 + 2);
    // The handler's 5 is below the 18 that the image asks for, which shows that its value is final
    // and not raised to the image's height afterwards.
    Combo->OnMeasureItem = [](TqxBarCustomCombo *, Integer, Integer &AHeight) { AHeight = 5; };
    Combo->MeasureItem(0, height);
    EXPECT_EQ(height, 5);
}

TEST_F(ImageComboTest, TheSelectDialogPlacesItsListAndButtonsByTheFontsUnits)
{
    // Holds copies of the dialog's measurements, because the form and its controls can be asked
    // only while the answer runs.
    struct TSeen
    {
        TRect Client, List, Ok, Cancel;
        Integer UnitWidth = 0, UnitHeight = 0;
    } seen;
    Combo->Answer = [&seen](TqxBarImageCombo *ACombo) {
        TForm *form = ACombo->Dialog();
        TBitmap measure;
        measure.SetSize(1, 1);
        measure.Canvas()->SetFont(form->Font());
        // A unit is twelve zeros wide and five thirds of the text height high, and MulDiv rounds
        // to the nearest whole number. With a zero 6 wide and 13 high that gives 72 by 22, and the
        // margin below becomes 22 / 4 = 5.
        seen.UnitWidth = 12 * measure.Canvas()->TextWidth(QStringLiteral("0"));
        seen.UnitHeight = MulDiv(measure.Canvas()->TextHeight(QStringLiteral("0")), 5, 3);
        seen.Client = TRect{0, 0, form->ClientWidth(), form->ClientHeight()};
        TControl *list = ACombo->DialogList();
        seen.List = list->BoundsRect();
        for (Integer i = 0; i < form->ControlCount(); ++i) {
            // The buttons are told apart by their modal result, not by their order or caption:
            // mrOk goes to Ok, any other button to Cancel.
            if (auto *button = dynamic_cast<TButton *>(form->Controls(i))) {
                (button->ModalResult() == mrOk ? seen.Ok : seen.Cancel) = button->BoundsRect();
            }
        }
        return mrCancel;
    };
    Combo->RunClick();
    const Integer margin = seen.UnitHeight / 4;
    // The list stands a margin in; the buttons, a unit wide and high, to its right, one under
    // the other; the form closes round them with the same margins.
    EXPECT_EQ(seen.List.TopLeft(), (TPoint{margin, margin}));
    // The list is at least as high as the two buttons with the margin between them, for units of
    // 72 by 22 and a margin of 5 that is 5 + 44 = 49.
    EXPECT_GE(seen.List.Height(), margin + 2 * seen.UnitHeight);
    // The three margins lie left of the list, between list and buttons, and right of the buttons.
    // A list 120 wide gives 120 + 72 + 15 = 207, and OK then starts at 207 - 5 - 72 = 130, one
    // margin after the list's right edge at 125.
    EXPECT_EQ(seen.Client.Width(), seen.List.Width() + seen.UnitWidth + 3 * margin);
    EXPECT_EQ(seen.Client.Height(), seen.List.Height() + 2 * margin);
    EXPECT_EQ(seen.Ok,
              (TRect{seen.Client.Width() - margin - seen.UnitWidth,
                     margin,
                     seen.Client.Width() - margin,
                     margin + seen.UnitHeight}));
    EXPECT_EQ(seen.Cancel,
              (TRect{seen.Ok.Left,
                     seen.Ok.Bottom + margin,
                     seen.Ok.Right,
                     seen.Ok.Bottom + margin + seen.UnitHeight}));
}

TEST_F(ImageComboTest, EachRowOfTheSelectDialogIsAsHighAsTheItemMeasuresIt)
{
    Combo->SetImages(Images);
    // Each row gets a height of its own (18, 23, 28), so a list that used one height for all its
    // rows would fail.
    Combo->OnMeasureItem
        = [](TqxBarCustomCombo *, Integer AIndex, Integer &AHeight) { AHeight = 18 + 5 * AIndex; };
    std::vector<Integer> heights;
    Combo->Answer = [&](TqxBarImageCombo *ACombo) {
        TListBox *list = ACombo->DialogList();
        for (Integer i = 0; i < list->Items()->Count(); ++i) {
            heights.push_back(list->ItemRect(i).Height());
        }
        return mrCancel;
    };
    Combo->RunClick();
    EXPECT_EQ(heights, (std::vector<Integer>{18, 23, 28}));
}

TEST_F(ImageComboTest, TheSelectDialogOpensOnlyWithoutAClickHandlerOnAnEditableItem)
{
    struct TCase
    {
        const char *Name;
        bool Handler;
        bool ReadOnly;
        bool Opens;
    };
    const TCase cases[] = {
        {"no handler, editable", false, false, true},
        {"a click handler", true, false, false},
        {"read-only", false, true, false},
    };
    for (const TCase &c : cases) {
        Integer dialogs = 0;
        Integer handled = 0;
        Combo->Answer = [&dialogs](TqxBarImageCombo *) {
            ++dialogs;
            return mrCancel;
        };
        // The handler of an earlier pass refers to that pass's own counter, so it is removed
        // before the combo is clicked again.
        Combo->OnClick = nullptr;
        if (c.Handler) {
            Combo->OnClick = [&handled](TObject *) { ++handled; };
        }
        Combo->SetReadOnly(c.ReadOnly);
        Combo->RunClick();
        EXPECT_EQ(dialogs, c.Opens ? 1 : 0) << c.Name;
        EXPECT_EQ(handled, c.Handler ? 1 : 0) << c.Name;
        // No dialog may be left behind, whether it was opened and cancelled or never opened at
        // all.
        EXPECT_EQ(Combo->Dialog(), nullptr) << c.Name;
    }
}

TEST_F(ImageComboTest, OnAShownToolbarTheItemTakesTheHeightOfItsImages)
{
    // The link is kept through all the steps, while the control is looked up anew after each one.
    TqxBarItemLink *link = Bar->ItemLinks()->Links(0);
    // Measured before any images are set, as the height the item must return to once the list is
    // freed.
    const Integer plain = link->ItemRect().Height();
    ASSERT_GT(plain, 0);
    // Images taller than the plain item, so that each change shows in its height.
    const Integer tall = std::max<Integer>(32, plain);
    struct TCase
    {
        const char *Name;
        std::function<void()> Change;
        Integer Want;
    };
    // Each step starts from the state the one before it left, so their order matters, and freeing
    // the list has to come last. With a plain height of 22, tall is 32 and the wanted heights are
    // 38, 46, 38 and 22.
    const TCase steps[] = {
        {"setting Images",
         [&] {
             Images->SetSize(tall, tall);
             Combo->SetImages(Images);
         },
         tall + 6},
        {"a taller image list", [&] { Images->SetSize(tall + 8, tall + 8); }, tall + 8 + 6},
        {"a shorter image list", [&] { Images->SetSize(tall, tall); }, tall + 6},
        {"freeing the image list",
         [&] {
             Images->Free();
             Images = nullptr;
         },
         plain},
    };
    for (const TCase &step : steps) {
        step.Change();
        // The change alone rebuilds the bar: nothing here asks for a new layout.
        ASSERT_NE(Control(), nullptr) << step.Name;
        // The rectangle comes from the bar's layout and CalcHeight from the control itself;
        // comparing both shows that the layout has caught up with the images.
        EXPECT_EQ(link->ItemRect().Height(), step.Want) << step.Name;
        EXPECT_EQ(Control()->CalcHeight(), step.Want) << step.Name;
    }
}
