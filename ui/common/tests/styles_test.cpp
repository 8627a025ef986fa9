#include "ui/common/styles/styles.h"

#include "platform/fw/graphics/bitmap.h"

#include <gtest/gtest.h>

namespace {

/// A style set that records the indexes it was told about.
class TRecordingStyles : public TqcCustomStyles
{
    FW_CLASS(TRecordingStyles, TqcCustomStyles)

public:
    using TqcCustomStyles::TqcCustomStyles;
    std::vector<Integer> Changed;

protected:
    void StyleIndexChanged(Integer AIndex) override { Changed.push_back(AIndex); }
};

TEST(Styles, AssignedValuesFollowTheEdits)
{
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetColor(clRed);
    EXPECT_TRUE(style->IsValueStored(svColor));
    style->SetColor(clDefault);
    EXPECT_FALSE(style->IsValueStored(svColor));

    TOwnedPtr<TBitmap> bitmap(new TBitmap(4, 4));
    style->SetBitmap(bitmap.get());
    EXPECT_TRUE(style->IsValueStored(svBitmap));
    TOwnedPtr<TBitmap> empty(new TBitmap);
    style->SetBitmap(empty.get());
    EXPECT_FALSE(style->IsValueStored(svBitmap));

    style->Font()->SetHeight(-20);
    EXPECT_TRUE(style->IsValueStored(svFont));
    style->RestoreDefaults();
    EXPECT_TRUE(style->AssignedValues().Empty());
    EXPECT_EQ(style->Font()->Height(), -20);
}

TEST(Styles, ScalableRepositoriesScaleFontHeights)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    repository->SetStoredPixelsPerInch(96);
    EXPECT_EQ(repository->ScaleValueFor(-11, 120), -11);
    repository->SetScalable(true);
    EXPECT_EQ(repository->ScaleValueFor(-11, 120), -14);
    EXPECT_EQ(repository->ScaleValueFor(-11, 96), -11);
    repository->SetStoredPixelsPerInch(0);
    EXPECT_EQ(repository->ScaleValueFor(-11, 120), -11);
}

TEST(Styles, SheetsThatWouldLoopAreRefused)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    TqcCustomStyleSheet *first
        = repository->CreateStyleSheet(TqcCustomStyleSheetClass::Of<TqcCustomStyleSheet>());
    TqcCustomStyleSheet *second
        = repository->CreateStyleSheet(TqcCustomStyleSheetClass::Of<TqcCustomStyleSheet>());
    second->Styles()->SetStyleSheet(first);
    ASSERT_EQ(second->Styles()->StyleSheet(), first);
    first->Styles()->SetStyleSheet(second);
    EXPECT_EQ(first->Styles()->StyleSheet(), nullptr);
    first->Styles()->SetStyleSheet(first);
    EXPECT_EQ(first->Styles()->StyleSheet(), nullptr);
    EXPECT_EQ(first->UserCount(), 1);
}

TEST(Styles, AFreedStyleLeavesEverySetThatUsedIt)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    TqcCustomStyle *style = repository->CreateItem(TqcCustomStyleClass::Of<TqcStyle>());
    TRecordingStyles a(nullptr);
    TRecordingStyles b(nullptr);
    a.SetValue(3, style);
    b.SetValue(5, style);
    a.Changed.clear();
    b.Changed.clear();
    EXPECT_EQ(style->ListenerCount(), 2);

    static_cast<TqcStyle *>(style)->SetColor(clBlue);
    EXPECT_EQ(a.Changed, std::vector<Integer>{3});
    EXPECT_EQ(b.Changed, std::vector<Integer>{5});

    style->Free();
    EXPECT_EQ(repository->Count(), 0);
    EXPECT_EQ(a.GetValue(3), nullptr);
    EXPECT_EQ(b.GetValue(5), nullptr);
    EXPECT_EQ(a.Changed, (std::vector<Integer>{3, 3}));
    EXPECT_EQ(b.Changed, (std::vector<Integer>{5, 5}));
}

TEST(Styles, UsingASheetReportsItsIndexes)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    TqcCustomStyleSheet *sheet
        = repository->CreateStyleSheet(TqcCustomStyleSheetClass::Of<TqcCustomStyleSheet>());
    TqcCustomStyle *style = repository->CreateItem(TqcCustomStyleClass::Of<TqcStyle>());
    sheet->Styles()->SetValue(2, style);
    TqcCustomStyles user(nullptr);
    user.SetStyleSheet(sheet);
    EXPECT_EQ(sheet->UserCount(), 1);
    sheet->SetName(QStringLiteral("Blue"));
    sheet->SetCaption(QStringLiteral("BLUE"));
    EXPECT_EQ(sheet->GetCaption(), QStringLiteral("Blue"));
    sheet->Free();
    EXPECT_EQ(user.StyleSheet(), nullptr);
}

} // namespace
