#include "ui/common/styles/container_styles.h"

#include <gtest/gtest.h>

namespace {

class ContainerStyles : public ::testing::Test
{
protected:
    ContainerStyles()
    {
        Styles.SetOnChanged([this](TObject *) { ++Changes; });
    }
    TqcContainerStyles Styles{nullptr};
    Integer Changes = 0;
};

TEST_F(ContainerStyles, TheSameValueTwiceReportsOneChange)
{
    Styles.Normal()->SetBorderColor(clRed);
    Styles.Normal()->SetBorderColor(clRed);
    EXPECT_EQ(Changes, 1);
    Styles.Normal()->BeginUpdate();
    Styles.Normal()->SetColor(clBlue);
    Styles.Normal()->SetTextColor(clGreen);
    EXPECT_EQ(Changes, 1);
    Styles.Normal()->EndUpdate();
    EXPECT_EQ(Changes, 2);
    Styles.Normal()->EndUpdate(); // without a begin: nothing
    EXPECT_EQ(Changes, 2);
}

TEST_F(ContainerStyles, StateBorderStyles)
{
    struct TCase
    {
        TqcContainerBorderStyle Normal;
        bool HotTrack;
        TqcContainerStateItem State;
        TqcContainerBorderStyle Expected;
    };
    const TCase cases[] = {
        {cbsSingle, true, cnsActive, cbsThick},
        {cbsSingle, false, cnsActive, cbsSingle},
        {cbsNone, true, cnsHotTrack, cbsFlat},
        {cbsFlat, true, cnsHotTrack, cbs3D},
        {cbsSingle, true, cnsDisabled, cbsSingle},
        {cbsUltraFlat, true, cnsActive, cbsUltraFlat},
    };
    for (const TCase &c : cases) {
        Styles.Normal()->SetBorderStyle(c.Normal);
        Styles.Normal()->SetHotTrack(c.HotTrack);
        EXPECT_EQ(Styles.Style(c.State)->GetBorderStyle(), c.Expected)
            << int(c.Normal) << c.HotTrack << int(c.State);
    }
    // Without an assigned border style the look and feel decides.
    Styles.Normal()->SetAssignedValues({});
    Styles.Normal()->LookAndFeel()->SetKind(lfFlat);
    EXPECT_EQ(Styles.Normal()->GetBorderStyle(), cbsFlat);
}

TEST_F(ContainerStyles, SharedValuesLiveInTheNormalStyle)
{
    Styles.Style(cnsHotTrack)->SetEdges(qcBorderLeft);
    EXPECT_EQ(Styles.Normal()->GetEdges(), qcBorderLeft);
    EXPECT_TRUE(Styles.Normal()->AssignedValues().Contains(csvEdges));
    EXPECT_FALSE(Styles.Style(cnsHotTrack)->AssignedValues().Contains(csvEdges));
    EXPECT_EQ(Styles.Style(cnsDisabled)->GetBorderColor(), clBtnShadow);
    EXPECT_EQ(Styles.Style(cnsActive)->GetBorderColor(), clWindowFrame);
}

TEST_F(ContainerStyles, ControllersResolveUnassignedValuesAndLoopsAreRefused)
{
    TOwnedPtr<TqcStyleController> first(new TqcStyleController(nullptr));
    TOwnedPtr<TqcStyleController> second(new TqcStyleController(nullptr));
    first->Style()->SetColor(clYellow);
    Styles.Normal()->SetStyleController(first.get());
    EXPECT_EQ(Styles.Normal()->GetColor(), clYellow);
    EXPECT_TRUE(Styles.Normal()->IsValueAssigned(csvColor));
    EXPECT_FALSE(Styles.Normal()->IsValueAssigned(csvTransparentBorder));

    first->Style()->SetStyleController(second.get());
    second->Style()->SetStyleController(first.get());
    EXPECT_EQ(second->Style()->StyleController(), nullptr);

    first.reset();
    EXPECT_EQ(Styles.Normal()->StyleController(), nullptr);
    EXPECT_EQ(Styles.Normal()->GetColor(), clBtnFace);
}

TEST_F(ContainerStyles, ValueNamesIgnoreCase)
{
    TqcContainerStyleValue value;
    ASSERT_TRUE(TqcContainerStyle::GetStyleValue(QStringLiteral("tEXTcOLOR"), value));
    EXPECT_EQ(value, csvTextColor);
    EXPECT_EQ(int(value), 7);
    EXPECT_FALSE(TqcContainerStyle::GetStyleValue(QStringLiteral("Colour"), value));
    EXPECT_FALSE(Styles.Normal()->IsExtendedStylePropertyPublished(QStringLiteral("Edges")));
    EXPECT_TRUE(Styles.Normal()->IsExtendedStylePropertyPublished(QStringLiteral("Color")));
    EXPECT_FALSE(
        Styles.Normal()->IsExtendedStylePropertyPublished(QStringLiteral("StyleController")));
}

} // namespace
