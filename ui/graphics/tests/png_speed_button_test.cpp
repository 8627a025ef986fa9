#include "ui/graphics/png/png_speed_button.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"
#include "png_picture_support.h"
#include "testing/support/pixel_matcher.h"
#include "testing/support/test_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace pngtest;
using namespace pngpicturetest;
using testing_support::PixelsMatch;
using testing_support::RgbOf;

namespace {

constexpr std::uint32_t Red = 0xFF0000;

/// A 4 x 4 RGBA glyph: red corners and centre, transparent elsewhere.
QByteArray CrossGlyph()
{
    Image image;
    image.width = 4;
    image.height = 4;
    image.colorType = 6;
    image.bitDepth = 8;
    const char *rows[] = {"R..R", ".RR.", ".RR.", "R..R"};
    for (const char *row : rows) {
        for (int x = 0; x < 4; ++x) {
            const bool red = row[x] == 'R';
            image.samples.insert(
                image.samples.end(),
                {std::uint16_t(red ? 255 : 0), 0, 0, std::uint16_t(red ? 255 : 0)});
        }
    }
    return Encode(image, false);
}

/// A colour blended over the button face at alpha 128.
std::uint32_t OverFace(std::uint32_t rgb)
{
    const std::uint32_t face = RgbOf(clBtnFace);
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const std::uint32_t s = (rgb >> shift) & 0xFF;
        const std::uint32_t b = (face >> shift) & 0xFF;
        out |= ((s * 128 + 127 * b + 255) >> 8) << shift;
    }
    return out;
}

class PngSpeedButtonTest : public ::testing::Test
{
protected:
    PngSpeedButtonTest()
    {
        Form->SetBounds(40, 40, 200, 120);
        Form->SetColor(clBtnFace);
        Form->Show();
        Button = new TPngSpeedButton(Form.get());
        Button->SetParent(Form.get());
        Button->SetFlat(true);
        Button->SetBounds(10, 10, 12, 10);
        TPNGPicture glyph;
        LoadInto(glyph, CrossGlyph());
        Button->SetPngImage(&glyph);
    }
    ~PngSpeedButtonTest() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The button's pixels as painted on the form.
    std::vector<std::uint32_t> Painted()
    {
        Form->Repaint();
        HDC dc = GetDC(Form->Handle());
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < Button->Height(); ++y) {
            for (int x = 0; x < Button->Width(); ++x) {
                const COLORREF c = GetPixel(dc, Button->Left() + x, Button->Top() + y);
                pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
            }
        }
        ReleaseDC(Form->Handle(), dc);
        return pixels;
    }

    ::testing::AssertionResult Shows(const std::vector<std::string> &picture,
                                     const testing_support::TPixelLegend &legend)
    {
        const auto pixels = Painted();
        return PixelsMatch(pixels.data(),
                           Button->Width(),
                           Button->Height(),
                           Button->Width(),
                           0,
                           0,
                           picture,
                           legend);
    }

    TOwnedPtr<TForm> Form{new TForm(nullptr)};
    TPngSpeedButton *Button = nullptr;
};

} // namespace

TEST_F(PngSpeedButtonTest, StatesDrawTheGlyphPlainFadedGreyOrShifted)
{
    const std::uint32_t face = RgbOf(clBtnFace);
    const std::uint32_t grey76 = 0x4C4C4C; // 0.30 x 255, halves to even
    // Enabled: the glyph at ((12 - 4) / 2, (10 - 4 + 1) / 2).
    EXPECT_TRUE(Shows({"............",
                       "............",
                       "............",
                       "....R..R....",
                       ".....RR.....",
                       ".....RR.....",
                       "....R..R....",
                       "............",
                       "............",
                       "............"},
                      {{'.', face}, {'R', Red}}));

    Button->SetEnabled(false);
    EXPECT_TRUE(Shows({"???????????.",
                       "............",
                       "............",
                       "....h..h....",
                       ".....hh.....",
                       ".....hh.....",
                       "....h..h....",
                       "............"},
                      {{'.', face}, {'h', OverFace(Red)}}));

    Button->SetPngOptions({pngBlendOnDisabled, pngGrayscaleOnDisabled});
    EXPECT_TRUE(Shows({"????????????",
                       "????????????",
                       "????????????",
                       "....g..g....",
                       ".....gg.....",
                       ".....gg.....",
                       "....g..g...."},
                      {{'.', face}, {'g', OverFace(grey76)}}));

    Button->SetPngOptions({pngGrayscaleOnDisabled});
    EXPECT_TRUE(
        Shows({"????????????", "????????????", "????????????", "....G..G....", ".....GG....."},
              {{'.', face}, {'G', grey76}}));

    Button->SetEnabled(true);
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    EXPECT_TRUE(Shows({"????????????",
                       "????????????",
                       "????????????",
                       "?..........?",
                       "?....R..R..?",
                       "?.....RR...?",
                       "?.....RR...?",
                       "?....R..R..?",
                       "?..........?"},
                      {{'.', face}, {'R', Red}}));
}

TEST_F(PngSpeedButtonTest, GlyphSitsBesideTheCaptionAsTheLayoutSays)
{
    // The zoom buttons: 25 x 28, a 20 x 20 glyph, spacing 4, margin -1, a one-space caption.
    TBitmap measure(1, 1, pf24bit);
    measure.Canvas()->SetFont(Button->Font());
    const Integer space = measure.Canvas()->TextWidth(QStringLiteral(" "));
    TPNGPicture glyph;
    LoadInto(glyph, Encode(RandomImage(20, 20, 6, 8, 1), false));
    struct Case
    {
        TButtonLayout layout;
        bool down;
        TPoint expected;
    };
    const Integer across = (25 - (20 + 4 + space)) / 2;
    const Case cases[] = {
        {blGlyphLeft, false, {across, 4}},
        {blGlyphLeft, true, {across + 1, 5}},
        {blGlyphRight, false, {25 - across - 20, 4}},
        {blGlyphTop,
         false,
         {3, (28 - (20 + 4 + measure.Canvas()->TextHeight(QStringLiteral(" ")))) / 2}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PlacePngGlyph(measure.Canvas(),
                                &glyph,
                                TRect{0, 0, 25, 28},
                                0,
                                4,
                                -1,
                                c.layout,
                                QStringLiteral(" "),
                                c.down,
                                false),
                  c.expected)
            << int(c.layout) << " " << c.down;
    }
    // Right-to-left reading swaps left and right; an empty glyph has no spacing.
    EXPECT_EQ(PlacePngGlyph(measure.Canvas(),
                            &glyph,
                            TRect{0, 0, 25, 28},
                            DT_RIGHT,
                            4,
                            -1,
                            blGlyphLeft,
                            QStringLiteral(" "),
                            false,
                            false),
              (TPoint{25 - across - 20, 4}));
    TPNGPicture none;
    EXPECT_EQ(PlacePngGlyph(measure.Canvas(),
                            &none,
                            TRect{5, 6, 25, 28},
                            0,
                            4,
                            -1,
                            blGlyphLeft,
                            QString(),
                            false,
                            true),
              (TPoint{5 + 10 + 1, 6 + 11 + 1}));
}

TEST_F(PngSpeedButtonTest, SettingTheImageStripsGammaOnlyFromColourGlyphs)
{
    const auto withGamma = [](int colorType) {
        const Image image = RandomImage(3, 3, colorType, 8, 2, colorType == 3 ? 4 : 0);
        Builder file;
        file.Signature().Header(image, false).Chunk("gAMA", BigEndian32(45455));
        if (colorType == 3) {
            file.Palette(image);
        }
        return file.Data(Deflate(FilteredScanLines(image, false))).End().Bytes();
    };
    for (const auto &[type, keeps] :
         {std::pair{2, false}, {3, false}, {6, false}, {0, true}, {4, true}}) {
        TPNGPicture glyph;
        LoadInto(glyph, withGamma(type));
        Button->SetPngImage(&glyph);
        EXPECT_EQ(Button->PngImage()->ChunkList.FirstOf<TChunkgAMA>() != nullptr, keeps) << type;
        EXPECT_NE(glyph.ChunkList.FirstOf<TChunkgAMA>(), nullptr);
    }
    Button->SetPngImage(nullptr);
    EXPECT_TRUE(Button->PngImage()->Empty());
    EXPECT_TRUE(Button->Glyph()->Empty());
    EXPECT_NO_THROW(Painted());
}

TEST_F(PngSpeedButtonTest, PlaceholderGlyphHasThePicturesSizeInTheFaceColour)
{
    EXPECT_EQ(Button->Glyph()->Width(), 4);
    EXPECT_EQ(Button->Glyph()->Height(), 4);
    EXPECT_EQ(Button->NumGlyphs(), 1);
    EXPECT_EQ(Button->Glyph()->Canvas()->Pixels(2, 2), ColorToRGB(clBtnFace));
    EXPECT_FALSE(Button->IsPngOptionsStored());
    Button->SetPngOptions({pngGrayscaleOnDisabled});
    EXPECT_TRUE(Button->IsPngOptionsStored());
}

TEST_F(PngSpeedButtonTest, AnActionsImageGivesAnEmptyButtonItsGlyph)
{
    auto *images = new TCustomImageList(4, 4, Form.get());
    TBitmap picture(4, 4, pf24bit);
    picture.Canvas()->Brush()->SetColor(TColor(RGB(0, 0, 255)));
    picture.Canvas()->FillRect(TRect{0, 0, 4, 4});
    picture.Canvas()->SetPixels(0, 0, TColor(RGB(255, 0, 255)));
    images->AddMasked(&picture, TColor(RGB(255, 0, 255)));
    auto *actions = new TActionList(Form.get());
    actions->SetImages(images);
    auto *action = new TAction(Form.get());
    action->SetActionList(actions);
    action->SetImageIndex(0);

    Button->SetPngImage(nullptr);
    Button->SetAction(action);
    TPNGPicture *glyph = Button->PngImage();
    ASSERT_FALSE(glyph->Empty());
    EXPECT_EQ(glyph->HeaderChunk()->ColorType, 6);
    EXPECT_EQ(glyph->ReadPixelColor(2, 2), TColor(RGB(0, 0, 255)));
    EXPECT_EQ(glyph->AlphaRowData(2)[2], 255);
    EXPECT_EQ(glyph->AlphaRowData(0)[0], 0);
    EXPECT_FALSE(Button->IsPngImageStored());

    // An image set by the program stays, and is stored again.
    TPNGPicture own;
    LoadInto(own, CrossGlyph());
    Button->SetPngImage(&own);
    EXPECT_TRUE(Button->IsPngImageStored());
    action->SetImageIndex(0);
    EXPECT_EQ(Button->PngImage()->ReadPixelColor(0, 0), TColor(RGB(255, 0, 0)));
}

TEST_F(PngSpeedButtonTest, AGlyphBesideTheProgramIsLoadedAndABadOneChangesNothing)
{
    const QString folder = QCoreApplication::applicationDirPath() + u'/';
    const QString good = QStringLiteral("glyph_beside_test_good.png");
    const QString damaged = QStringLiteral("glyph_beside_test_damaged.png");
    QFile::remove(folder + good);
    ASSERT_TRUE(QFile::copy(QDir::cleanPath(testing_support::TestDataDir()
                                            + QStringLiteral("/../../../../resources/glyphs"))
                                + QStringLiteral("/zoom_in.png"),
                            folder + good));
    {
        QFile file(folder + damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'));
    }
    const TColor corner = Button->PngImage()->ReadPixelColor(0, 0);
    const Integer width = Button->PngImage()->Width();
    for (const QString &name : {damaged, QStringLiteral("glyph_beside_test_missing.png")}) {
        LoadPngGlyphBesideProgram(Button, name);
        EXPECT_EQ(Button->PngImage()->Width(), width) << name.toStdString();
        EXPECT_EQ(Button->PngImage()->ReadPixelColor(0, 0), corner) << name.toStdString();
    }
    LoadPngGlyphBesideProgram(Button, good);
    EXPECT_EQ(Button->PngImage()->Width(), 20);
    EXPECT_EQ(Button->PngImage()->Height(), 20);
    EXPECT_EQ(Button->PngImage()->HeaderChunk()->ColorType, 6);
    EXPECT_TRUE(Button->IsPngImageStored());
    QFile::remove(folder + good);
    QFile::remove(folder + damaged);
}

TEST(PngEffects, FadingAndGreyingFollowTheirRoundingRules)
{
    // Opaque RGB: alpha 255 -> 128; alpha 100 -> round(100 / 256 x 128) = 50.
    TPNGPicture rgb;
    LoadInto(rgb, Encode(RandomImage(2, 1, 2, 8, 3), false));
    FadePngAlpha(rgb, 127);
    EXPECT_EQ(rgb.AlphaRowData(0)[0], 128);

    // A keyed palette image: alpha 127, key pixels 0, colours kept.
    Image keyed;
    keyed.width = 2;
    keyed.height = 1;
    keyed.colorType = 3;
    keyed.bitDepth = 8;
    keyed.samples = {0, 1};
    keyed.palette = {{10, 20, 30}, {0, 255, 0}};
    TPNGPicture palette;
    LoadInto(palette,
             Builder()
                 .Signature()
                 .Header(keyed, false)
                 .Palette(keyed)
                 .Chunk("tRNS", QByteArray("\xff\x00", 2))
                 .Data(Deflate(FilteredScanLines(keyed, false)))
                 .End()
                 .Bytes());
    FadePngAlpha(palette, 127);
    EXPECT_EQ(palette.HeaderChunk()->ColorType, 6);
    EXPECT_EQ(palette.AlphaRowData(0)[0], 127);
    EXPECT_EQ(palette.AlphaRowData(0)[1], 0);
    EXPECT_EQ(palette.ReadPixelColor(0, 0), TColor(RGB(10, 20, 30)));

    struct Case
    {
        Byte r, g, b, amount, expectR, expectG, expectB;
    };
    const Case cases[] = {
        {255, 0, 0, 255, 76, 76, 76},
        {10, 200, 30, 255, 124, 124, 124},
        {255, 0, 0, 0, 254, 0, 0},
        {100, 100, 100, 127, 100, 100, 100},
    };
    for (const Case &c : cases) {
        Byte r = c.r;
        Byte g = c.g;
        Byte b = c.b;
        BlendTowardGrey(r, g, b, c.amount);
        EXPECT_EQ(r, c.expectR);
        EXPECT_EQ(g, c.expectG);
        EXPECT_EQ(b, c.expectB);
    }
}

TEST(PngGlyphs, TheButtonGlyphsAreRgbaWithPhysAndNoGamma)
{
    const QString folder = QDir::cleanPath(testing_support::TestDataDir()
                                           + QStringLiteral("/../../../../resources/glyphs"))
                           + u'/';
    for (const auto &[name, size] : {std::pair{"zoom_in.png", 20},
                                     {"zoom_out.png", 20},
                                     {"zoom_selection.png", 20},
                                     {"zoom_full.png", 20},
                                     {"disc_lookup.png", 24}}) {
        SCOPED_TRACE(name);
        TPNGPicture glyph;
        glyph.LoadFromFile(folder + QString::fromLatin1(name));
        EXPECT_EQ(glyph.Width(), size);
        EXPECT_EQ(glyph.Height(), size);
        EXPECT_EQ(glyph.HeaderChunk()->ColorType, 6);
        EXPECT_EQ(glyph.HeaderChunk()->BitDepth, 8);
        EXPECT_EQ(glyph.Interlacing, 0);
        EXPECT_EQ(TypesOf(glyph), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
    }
}
