// The recording window's skinned controls on one form: two level gauges, the volume slider, six
// buttons with their glyphs and the flat check box, bound to our stored skin.
// RecordingControlsForm.DISABLED_Show keeps the form on the screen for a look at it
// (--gtest_also_run_disabled_tests; SKIN_FORM_SECONDS, default 5).

#include "platform/fw/streams.h"
#include "ui/skin/controls/skin_button.h"
#include "ui/skin/controls/skin_check_radio_box.h"
#include "ui/skin/controls/skin_gauge.h"
#include "ui/skin/controls/skin_track_bar.h"
#include "ui/skin/png/skin_png_image.h"
#include "ui/skin/png/skin_png_image_list.h"
#include "ui/skin/tests/skinned_form.h"

#include <QEventLoop>
#include <QTimer>

using skin_test::SkinnedForm;

namespace {

// Lays out the whole control group in the fixture's constructor, so each test starts from the same
// finished form. The glyph files are loaded into an image list first, because the buttons refer to
// them by index. The controls are then created with the form as owner and parent, given their
// bounds and bound to the fixture's one skin. The tests read sizes and painted pixels back through
// the member pointers, which the fixture never deletes itself.
class RecordingControlsForm : public SkinnedForm
{
protected:
    RecordingControlsForm()
    {
        Form->SetBounds(40, 40, 420, 250);
        Glyphs = new TqsPngImageList(Form.get());
        Glyphs->SetPngWidth(24);
        Glyphs->SetPngHeight(24);
        // The order of the names sets the image indexes, record being 0 and settings 5. The button
        // table below has to keep the same order, or captions and glyphs no longer match.
        for (const char *name : {"record", "pause", "delete", "timer", "mixer", "settings"}) {
            TMemoryStream file;
            file.LoadFromFile(QStringLiteral(SKIN_RESOURCES_DIR "/glyphs/") + QLatin1String(name)
                              + QStringLiteral(".png"));
            TqsPngImage png;
            png.LoadFromStream(&file);
            static_cast<TqsPngImageItem *>(Glyphs->PngImages()->Add())->SetPngImage(&png);
        }

        Left = Gauge(10);
        // The first gauge covers columns 10 to 28, so a start at 32 leaves a gap of three pixels.
        Right = Gauge(32);
        Volume = new TqsSkinTrackBar(Form.get());
        Volume->SetParent(Form.get());
        Volume->SetBounds(60, 10, 18, 193);
        Volume->SetMaxValue(65535);
        Volume->SetJumpWhenClick(true);
        Volume->SetDrawDefault(false);
        Volume->SetSkinDataName(QStringLiteral("trackbar"));
        Volume->SetSkinData(&Skin);
        // 45000 of 65535 puts the slider at about 69 percent of its range.
        Volume->SetValue(45000);

        const struct
        {
            const char *Caption;
            Integer L, T, W, H, Margin, Spacing;
        } buttons[] = {{"Record", 95, 10, 87, 30, 8, 6},
                       {"Pause", 190, 10, 87, 30, 8, 6},
                       {"Delete", 95, 48, 87, 30, 8, 6},
                       {"Timed", 190, 48, 116, 30, 8, 6},
                       {"Mixer", 95, 86, 121, 27, 10, 7},
                       {"Settings", 95, 121, 121, 30, 10, 7}};
        Integer index = 0;
        for (const auto &b : buttons) {
            auto *button = new TqsSkinButton(Form.get());
            button->SetParent(Form.get());
            // With the skin's size switched off, a button keeps the width and height from the
            // table, which the size test compares.
            button->SetUseSkinSize(false);
            button->SetBounds(b.L, b.T, b.W, b.H);
            button->SetImageList(Glyphs);
            // Counts up after use, so Record takes glyph 0 and Settings glyph 5.
            button->SetImageIndex(index++);
            button->SetMargin(b.Margin);
            button->SetSpacing(b.Spacing);
            button->SetCaption(QString::fromLatin1(b.Caption));
            button->SetSkinData(&Skin);
            Buttons.push_back(button);
        }

        Check = new TqsSkinCheckRadioBox(Form.get());
        Check->SetParent(Form.get());
        Check->SetBounds(95, 165, 153, 25);
        Check->SetSkinDataName(QStringLiteral("checkradio"));
        Check->SetCanFocused(false);
        Check->SetCaption(QStringLiteral("Recording without silence"));
        Check->SetSkinData(&Skin);
        Check->SetChecked(true);
    }

    TqsSkinGauge *Gauge(Integer X)
    {
        auto *g = new TqsSkinGauge(Form.get());
        g->SetParent(Form.get());
        g->SetBounds(X, 10, 19, 193);
        g->SetMaxValue(32512);
        g->SetSkinData(&Skin);
        return g;
    }

    TqsPngImageList *Glyphs = nullptr;
    TqsSkinGauge *Left = nullptr;
    TqsSkinGauge *Right = nullptr;
    TqsSkinTrackBar *Volume = nullptr;
    std::vector<TqsSkinButton *> Buttons;
    TqsSkinCheckRadioBox *Check = nullptr;
};

} // namespace

TEST_F(RecordingControlsForm, EveryControlKeepsItsDesignedSize)
{
    for (TqsSkinGauge *g : {Left, Right}) {
        EXPECT_EQ(g->BoundsRect().Width(), 19);
        EXPECT_EQ(g->BoundsRect().Height(), 193);
    }
    EXPECT_EQ(Volume->Height(), 193);
    EXPECT_EQ(Volume->Width(), 18);
    // Same order as the buttons were created in. Only widths and heights are compared, so the
    // rectangles can all start at 0,0.
    const TRect sizes[] = {{0, 0, 87, 30},
                           {0, 0, 87, 30},
                           {0, 0, 87, 30},
                           {0, 0, 116, 30},
                           {0, 0, 121, 27},
                           {0, 0, 121, 30}};
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        EXPECT_EQ(Buttons[i]->Width(), sizes[i].Width()) << i;
        EXPECT_EQ(Buttons[i]->Height(), sizes[i].Height()) << i;
    }
    EXPECT_EQ(Check->Width(), 153);
    EXPECT_EQ(Check->Height(), 25);
    // The constructor never sets this, so the box has to be flat without being told.
    EXPECT_TRUE(Check->Flat());
}

TEST_F(RecordingControlsForm, TheFlatCheckBoxShowsTheFormThroughIt)
{
    // The pixels come row by row, so row 2, column 150 of a box 153 wide is index 2 * 153 + 150 =
    // 456, the third pixel from the right edge.
    const auto pixels = Painted(Check);
    // Right of the caption the form's own colour shows.
    EXPECT_EQ(pixels[std::size_t(2 * 153 + 150)], testing_support::RgbOf(clBtnFace));
}

TEST_F(RecordingControlsForm, DISABLED_Show)
{
    // Two different levels, about 65 and 54 percent of 32512, make the gauges easy to tell apart
    // on the screen.
    Left->SetValue(21000);
    Right->SetValue(17500);
    bool ok = false;
    // A variable that is unset or not a number leaves ok false and gives the five seconds; a plain
    // 0 counts as valid and ends the show at once.
    const int seconds = qEnvironmentVariableIntValue("SKIN_FORM_SECONDS", &ok);
    QEventLoop loop;
    // The timer has to be set before exec, which blocks here until quit is called while the loop
    // keeps the form painted and responsive.
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}
