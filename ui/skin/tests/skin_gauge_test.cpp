#include "ui/skin/controls/skin_gauge.h"

#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

using skin_test::SkinnedForm;

namespace {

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
    ::testing::AssertionResult LitFromBottom(Integer N)
    {
        const auto pixels = Painted(Gauge);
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
