#include "ui/skin/controls/skin_gauge.h"

#include "testing/support/fake_clock.h"
#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

#include <cmath>

using skin_test::SkinnedForm;

namespace {

/// Column X of the columns picture: a colour of its own, the same in every row.
std::uint32_t Column(Integer X)
{
    return (std::uint32_t(X * 6) << 16) | (std::uint32_t(250 - X * 6) << 8)
           | std::uint32_t(X * 37 % 256);
}

TColor ColumnColor(Integer X)
{
    const std::uint32_t c = Column(X);
    return TColor(RGB(Byte(c >> 16), Byte(c >> 8), Byte(c)));
}

/// A skin of one 40 x 20 picture whose columns each have their own colour, and a gauge
/// section of 20 x 20 (picture columns 0 to 19) with the given further lines.
QByteArray ColumnsSkin(const QList<QByteArray> &GaugeLines)
{
    TBitmap picture(40, 20, pf24bit);
    for (Integer x = 0; x < 40; ++x) {
        for (Integer y = 0; y < 20; ++y) {
            picture.Canvas()->SetPixels(x, y, ColumnColor(x));
        }
    }
    TMemoryStream bmp;
    picture.SaveToStream(&bmp);
    QByteArray text = skin_test::Text({"[SKINCONTROLS]",
                                       "count=1",
                                       "0=gauge:gauge",
                                       "[gauge]",
                                       "pictureindex=0",
                                       "skinrect=0,0,20,20",
                                       "progressarea=0,0,20,20"});
    for (const QByteArray &line : GaugeLines) {
        text += line + "\r\n";
    }
    return skin_test::Compress(skin_test::RawSkin(0, {{}, {}}, {bmp.Bytes()}, text));
}

class SkinGaugeTest : public SkinnedForm
{
protected:
    SkinGaugeTest()
    {
        Gauge = Add<TqsSkinGauge>(10, 10, 19, 193);
        Gauge->SetMaxValue(32512);
    }

    /// Whether the lowest N rows show the lit picture and the others the gauge's own; rows
    /// that look the same in both pictures prove nothing and are skipped.
    ::testing::AssertionResult LitFromBottom(Integer N) { return Lit(Painted(Gauge), N); }

    /// Whether the pixels show the lowest N rows lit.
    ::testing::AssertionResult Lit(const std::vector<std::uint32_t> &pixels, Integer N)
    {
        for (Integer y = 0; y < 193; ++y) {
            if (ShowsSkin(pixels, 19, 0, y, 19, 1, 21, y)
                && ShowsSkin(pixels, 19, 0, y, 19, 1, 0, y)) {
                continue;
            }
            const bool lit = y >= 193 - N;
            if (!ShowsSkin(pixels, 19, 0, y, 19, 1, lit ? 21 : 0, y)) {
                return ::testing::AssertionFailure()
                       << "row " << y << " is not " << (lit ? "lit" : "unlit");
            }
        }
        return ::testing::AssertionSuccess();
    }

    TqsSkinGauge *Gauge = nullptr;
};

} // namespace

TEST_F(SkinGaugeTest, TheRecordingSkinMakesAFixedVerticalGauge)
{
    EXPECT_EQ(Gauge->ResizeKind(), 0);
    EXPECT_TRUE(Gauge->Vertical());
    Gauge->SetBounds(10, 10, 40, 50);
    EXPECT_EQ(Gauge->Width(), 19);
    EXPECT_EQ(Gauge->Height(), 193);
}

TEST_F(SkinGaugeTest, ValuesLightRowsFromTheBottom)
{
    struct Case
    {
        Integer Value;
        Integer Rows;
    };
    // Rows = Trunc(Value x 193 / 32512).
    const Case cases[] = {{0, 0}, {168, 0}, {169, 1}, {16256, 96}, {32511, 192}, {32512, 193}};
    for (const Case &c : cases) {
        Gauge->SetValue(c.Value);
        EXPECT_TRUE(LitFromBottom(c.Rows)) << "value " << c.Value;
    }
}

// The level meter is driven by SetValue alone: a changed value asks for a repaint, and the next
// paint pass shows it without anyone repainting the gauge by hand; an unchanged value asks for
// nothing.
TEST_F(SkinGaugeTest, AChangedValueIsShownByTheNextPaintPass)
{
    const auto shown = [&] {
        HDC dc = GetDC(Gauge->Handle());
        std::vector<std::uint32_t> pixels;
        for (Integer y = 0; y < Gauge->Height(); ++y) {
            for (Integer x = 0; x < Gauge->Width(); ++x) {
                pixels.push_back(skin_test::Rgb(GetPixel(dc, x, y)));
            }
        }
        ReleaseDC(Gauge->Handle(), dc);
        return pixels;
    };
    TRect pending;
    Gauge->Repaint();
    ASSERT_FALSE(GetUpdateRect(Gauge->Handle(), &pending, 0));
    for (const auto &[value, rows] :
         {std::pair{16256, 96}, std::pair{32512, 193}, std::pair{0, 0}}) {
        Gauge->SetValue(value);
        EXPECT_TRUE(GetUpdateRect(Gauge->Handle(), &pending, 0)) << value;
        UpdateWindow(Gauge->Handle());
        EXPECT_TRUE(Lit(shown(), rows)) << value;
        Gauge->SetValue(value);
        EXPECT_FALSE(GetUpdateRect(Gauge->Handle(), &pending, 0)) << value << " again";
    }
}

TEST_F(SkinGaugeTest, SetValueClampsAndOnlyInvalidates)
{
    struct Case
    {
        Integer Min, Max, Set, Stored;
    };
    const Case cases[]
        = {{0, 100, 150, 100}, {0, 100, -5, 0}, {60, 20, 1000, 20}, {60, 20, -5, 60}};
    for (const Case &c : cases) {
        TqsSkinGauge g(nullptr);
        g.SetMinValue(c.Min);
        g.SetMaxValue(c.Max);
        g.SetValue(c.Set);
        EXPECT_EQ(g.Value(), c.Stored) << c.Min << ".." << c.Max << " set " << c.Set;
    }
}

TEST_F(SkinGaugeTest, PercentAndProgressText)
{
    TqsSkinGauge g(nullptr);
    g.SetValue(50);
    EXPECT_EQ(g.ShownText(), QString());
    g.SetShowPercent(true);
    EXPECT_EQ(g.ShownText(), QStringLiteral("50%"));
    g.SetProgressText(QStringLiteral("text"));
    g.SetShowProgressText(true);
    EXPECT_EQ(g.ShownText(), QStringLiteral("text50%"));
    g.SetMinValue(7);
    g.SetMaxValue(7);
    g.SetShowProgressText(false);
    EXPECT_EQ(g.ShownText(), QStringLiteral("0%"));
}

TEST_F(SkinGaugeTest, AGaugePaintHandlerReplacesTheFill)
{
    TRect area, filled;
    Gauge->OnGaugePaint = [&](TCanvas *, const TRect &A, const TRect &R) {
        area = A;
        filled = R;
    };
    Gauge->SetValue(32512);
    EXPECT_TRUE(LitFromBottom(0));
    EXPECT_EQ(area, (TRect{0, 0, 19, 193}));
    EXPECT_EQ(filled, (TRect{0, 0, 19, 193}));
}

TEST_F(SkinGaugeTest, WithoutSkinTheBuiltInLookShowsTheFill)
{
    auto *g = Add<TqsSkinGauge>(60, 10, 40, 12, false);
    g->SetValue(50);
    const auto pixels = Painted(g);
    const auto at = [&](Integer x, Integer y) { return pixels[std::size_t(y * 40 + x)]; };
    const std::uint32_t fill = 0xB6BDD2;
    EXPECT_EQ(at(0, 0), testing_support::RgbOf(clBtnShadow));
    EXPECT_EQ(at(1, 5), fill);
    EXPECT_EQ(at(19, 5), fill); // area 1..39, filled 1 + Trunc(0.5 x 38) = 20
    EXPECT_EQ(at(20, 5), testing_support::RgbOf(clWindow));
}

TEST_F(SkinGaugeTest, WithoutItsPictureTheGaugeStillShowsItsText)
{
    // The gauge's section names a picture the skin does not have, and a white text.
    QByteArray raw = skin_test::Inflate(RecordingSkinCompressedData());
    const qsizetype section = raw.indexOf("[gauge]");
    const qsizetype key = raw.indexOf("pictureindex=0", section);
    ASSERT_GT(key, section);
    raw.replace(
        key, qsizetype(sizeof("pictureindex=0") - 1), "pictureindex=-1\nfontcolor=16777215");
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(skin_test::Compress(raw));
    TqsSkinData skin(nullptr);
    skin.SetCompressedStoredSkin(&stored);
    Gauge->SetSkinData(&skin);
    ASSERT_TRUE(Gauge->UseSkinSize());
    Gauge->SetValue(16256);
    const auto bare = Painted(Gauge);
    Gauge->SetShowPercent(true);
    EXPECT_NE(Painted(Gauge), bare) << "the percent is drawn";
    Gauge->SetSkinData(nullptr);
}

namespace {

/// A horizontal 20 x 20 gauge on a columns skin; Shows says which picture column each of its
/// columns shows (in row 10).
class ColumnsGauge
{
public:
    ColumnsGauge(TqsSkinGauge *G, const QList<QByteArray> &Lines)
        : Gauge(G)
    {
        Stored.SetCompressedData(ColumnsSkin(QList<QByteArray>{"vertical=0"} + Lines));
        Skin.SetCompressedStoredSkin(&Stored);
        Gauge->SetSkinData(&Skin);
    }
    ~ColumnsGauge() { Gauge->SetSkinData(nullptr); }

    TqsCompressedStoredSkin Stored{nullptr};
    TqsSkinData Skin{nullptr};
    TqsSkinGauge *Gauge;
};

std::vector<Integer> ShownColumns(const std::vector<std::uint32_t> &Pixels, Integer Width = 20)
{
    std::vector<Integer> shown;
    for (Integer x = 0; x < Width; ++x) {
        Integer found = -1;
        for (Integer c = 0; c < 40 && found < 0; ++c) {
            if (Pixels[std::size_t(10 * Width + x)] == Column(c)) {
                found = c;
            }
        }
        shown.push_back(found);
    }
    return shown;
}

/// Picture columns First, First + 1, ... up to 19: the gauge's own face from there on.
std::vector<Integer> FaceFrom(std::vector<Integer> Head)
{
    for (Integer x = Integer(Head.size()); x < 20; ++x) {
        Head.push_back(x);
    }
    return Head;
}

} // namespace

TEST_F(SkinGaugeTest, TheFilledPartTilesBetweenItsCapsAndCutsTheLastTile)
{
    // Progress picture columns 20 to 25: the caps 20 and 25, and 21 to 24 tiled between them.
    const QByteArray keyOf22 = "progresstransparentcolor=" + QByteArray::number(ColumnColor(22));
    struct Case
    {
        const char *Name;
        QList<QByteArray> Lines;
        Integer Value;
        std::vector<Integer> Shown;
    };
    const QList<QByteArray> caps{"progressrect=20,0,26,20", "beginoffset=1", "endoffset=1"};
    const Case cases[] = {
        {"full", caps, 100, {20, 21, 22, 23, 24, 21, 22, 23, 24, 21,
                             22, 23, 24, 21, 22, 23, 24, 21, 22, 25}},
        {"half", caps, 50, FaceFrom({20, 21, 22, 23, 24, 21, 22, 23, 24, 25})},
        {"only the caps", caps, 10, FaceFrom({20, 25})},
        {"empty", caps, 0, FaceFrom({})},
        {"the key colour shows the face",
         caps + QList<QByteArray>{"progresstransparent=1", keyOf22},
         50,
         FaceFrom({20, 21, 2, 23, 24, 21, 6, 23, 24, 25})},
        {"no caps",
         {"progressrect=20,0,26,20"},
         45,
         FaceFrom({20, 21, 22, 23, 24, 25, 20, 21, 22})},
    };
    for (const Case &c : cases) {
        ColumnsGauge g(Add<TqsSkinGauge>(40, 10, 20, 20, false), c.Lines);
        g.Gauge->SetValue(c.Value);
        EXPECT_EQ(ShownColumns(Painted(g.Gauge)), c.Shown) << c.Name;
    }
}

TEST_F(SkinGaugeTest, ASourceWithoutColumnsBetweenTheCapsDrawsNeitherFillNorText)
{
    // Two progress columns, both taken by the caps.
    ColumnsGauge g(Add<TqsSkinGauge>(40, 10, 20, 20, false),
                   {"progressrect=20,0,22,20", "beginoffset=1", "endoffset=1"});
    const auto textShown = [&] {
        g.Gauge->SetShowPercent(false);
        const auto bare = Painted(g.Gauge);
        g.Gauge->SetShowPercent(true);
        return Painted(g.Gauge) != bare;
    };
    g.Gauge->SetValue(100);
    EXPECT_FALSE(textShown());
    EXPECT_EQ(ShownColumns(Painted(g.Gauge)), FaceFrom({}));
    // A filled part no wider than its caps has no room for the source: caps and text show.
    g.Gauge->SetValue(10);
    EXPECT_TRUE(textShown());
    g.Gauge->SetShowPercent(false);
    EXPECT_EQ(ShownColumns(Painted(g.Gauge)), FaceFrom({20, 21}));
}

TEST_F(SkinGaugeTest, TheFrameAnimationStretchesEachFrameThenPauses)
{
    testing_support::TFakeClock clock;
    // Three frames of 4 columns side by side at 26 to 37, a frame every 50 ms.
    ColumnsGauge g(Add<TqsSkinGauge>(40, 10, 20, 20, false),
                   {"progressrect=20,0,26,20",
                    "progressanimationskinrect=26,0,38,20",
                    "progressanimationcountframes=3",
                    "progressanimationtimerinterval=50"});
    g.Gauge->SetValue(100);
    const auto ends = [&] {
        const auto shown = ShownColumns(Painted(g.Gauge));
        return std::pair<Integer, Integer>{shown.front(), shown.back()};
    };
    using Ends = std::pair<Integer, Integer>;
    g.Gauge->BeginFrameAnimation();
    EXPECT_EQ(ends(), (Ends{20, 21})) << "no frame yet: the progress picture, tiled";
    clock.Advance(50);
    EXPECT_EQ(ends(), (Ends{26, 29}));
    clock.Advance(50);
    EXPECT_EQ(ends(), (Ends{30, 33}));
    clock.Advance(50);
    EXPECT_EQ(ends(), (Ends{34, 37}));
    clock.Advance(50);
    EXPECT_EQ(ends(), (Ends{20, 21})) << "the pause after the last frame";
    clock.Advance(999);
    EXPECT_EQ(ends(), (Ends{20, 21}));
    clock.Advance(1 + 50);
    EXPECT_EQ(ends(), (Ends{26, 29})) << "the next cycle";
    g.Gauge->EndFrameAnimation();
    EXPECT_EQ(ends(), (Ends{20, 21}));
}

TEST_F(SkinGaugeTest, AnEmptyAnimationFrameHidesTheText)
{
    testing_support::TFakeClock clock;
    // One frame of 2 columns, both taken by the caps.
    ColumnsGauge g(Add<TqsSkinGauge>(40, 10, 20, 20, false),
                   {"progressrect=20,0,26,20",
                    "beginoffset=1",
                    "endoffset=1",
                    "progressanimationskinrect=26,0,28,20",
                    "progressanimationcountframes=1",
                    "progressanimationtimerinterval=50"});
    g.Gauge->SetValue(100);
    g.Gauge->SetShowPercent(true);
    g.Gauge->BeginFrameAnimation();
    const auto withText = Painted(g.Gauge);
    clock.Advance(50);
    g.Gauge->SetShowPercent(false);
    const auto bare = Painted(g.Gauge);
    g.Gauge->SetShowPercent(true);
    EXPECT_EQ(Painted(g.Gauge), bare);
    EXPECT_NE(withText, bare);
    EXPECT_EQ(ShownColumns(bare), FaceFrom({}));
    g.Gauge->EndFrameAnimation();
}

TEST_F(SkinGaugeTest, AGaugeOfItsOwnSizeStretchesTheSkinsPictureAndDrawsItsTextUnblended)
{
    // The 20 x 20 skin drawn at its own size and stretched to 40 x 20: every picture column
    // shows twice. Half filled: progress columns 20..29, then the face's 10..19.
    auto *gauge = Add<TqsSkinGauge>(40, 10, 40, 20, false);
    gauge->SetUseSkinSize(false);
    ColumnsGauge g(gauge, {"progressrect=20,0,40,20"});
    ASSERT_EQ(gauge->Width(), 40);
    gauge->SetValue(50);
    std::vector<Integer> twice;
    for (Integer x = 0; x < 40; ++x) {
        twice.push_back(x < 20 ? 20 + x / 2 : x / 2);
    }
    EXPECT_EQ(ShownColumns(Painted(gauge), 40), twice);

    // Its text is drawn over the stretched picture as it is, whatever the opacity asked for.
    const auto bare = Painted(gauge);
    gauge->SetShowPercent(true);
    gauge->SetTextAlphaBlend(true);
    gauge->SetTextAlphaBlendValue(0);
    EXPECT_NE(Painted(gauge), bare);
}

TEST_F(SkinGaugeTest, TheTextShowsAtItsOpacity)
{
    ColumnsGauge g(Add<TqsSkinGauge>(40, 10, 20, 20, false), {"progressrect=20,0,40,20"});
    g.Gauge->SetValue(50);
    const auto bare = Painted(g.Gauge);
    g.Gauge->SetShowPercent(true);
    const auto opaque = Painted(g.Gauge);
    ASSERT_NE(opaque, bare);
    g.Gauge->SetTextAlphaBlend(true);
    for (const Integer opacity : {0, 100, 255}) {
        SCOPED_TRACE(opacity);
        g.Gauge->SetTextAlphaBlendValue(Byte(opacity));
        const auto blended = Painted(g.Gauge);
        ASSERT_EQ(blended.size(), bare.size());
        Integer off = 0;
        for (std::size_t i = 0; i < bare.size(); ++i) {
            for (const int shift : {16, 8, 0}) {
                const double b = (bare[i] >> shift) & 0xFF;
                const double t = (opaque[i] >> shift) & 0xFF;
                const double shown = (blended[i] >> shift) & 0xFF;
                off += std::abs(shown - (b + (t - b) * opacity / 255.0)) > 1.0 ? 1 : 0;
            }
        }
        EXPECT_EQ(off, 0);
    }
}
