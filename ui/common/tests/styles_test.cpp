/*
 * Checks how styles, the sets that refer to them by index, style sheets and the repository holding
 * them keep in step. A change to a style travels to the sets listening to it, and from a sheet's
 * set on to the sets that use the sheet, each time as the index concerned. Recording subclasses
 * log those reports, so the tests can compare which indexes arrived and in what order. Freeing a
 * style or a sheet must clear the references to it and report the same indexes again.
 */
#include "ui/common/styles/styles.h"

#include "platform/fw/graphics/bitmap.h"

#include <gtest/gtest.h>

namespace {

/// A style set that records the indexes it was told about, and its name in a shared journal.
class TRecordingStyles : public TqcCustomStyles
{
    FW_CLASS(TRecordingStyles, TqcCustomStyles)

public:
    using TqcCustomStyles::TqcCustomStyles;
    // Kept in order of arrival with repeats, so a report sent twice shows up as two entries.
    std::vector<Integer> Changed;
    // Optional and not owned; while it is null only Changed is filled. Sets sharing one journal
    // reveal the order in which they were told.
    std::vector<QString> *Journal = nullptr;
    QString Name;

protected:
    void StyleIndexChanged(Integer AIndex) override
    {
        Changed.push_back(AIndex);
        if (Journal != nullptr) {
            Journal->push_back(Name);
        }
    }
};

/// A sheet whose styles are recording sets, so that recording sets may use it.
class TRecordingSheet : public TqcCustomStyleSheet
{
    FW_CLASS(TRecordingSheet, TqcCustomStyleSheet)

public:
    using TqcCustomStyleSheet::TqcCustomStyleSheet;
    TqcCustomStylesClass GetStylesClass() const override
    {
        return TqcCustomStylesClass::Of<TRecordingStyles>();
    }
};

TqcStyle *NewStyle(TqcStyleRepository *ARepository)
{
    // CreateItem returns the base type; the cast holds because the class asked for is TqcStyle.
    // The item belongs to the repository's list, so callers keep a plain pointer.
    return static_cast<TqcStyle *>(ARepository->CreateItem(TqcCustomStyleClass::Of<TqcStyle>()));
}

TEST(Styles, AssignedValuesFollowTheEdits)
{
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetColor(clRed);
    EXPECT_TRUE(style->IsValueStored(svColor));
    // Setting clDefault takes the colour out of the assigned values instead of storing it as one;
    // an empty bitmap does the same below.
    style->SetColor(clDefault);
    EXPECT_FALSE(style->IsValueStored(svColor));

    TOwnedPtr<TBitmap> bitmap(new TBitmap(4, 4));
    style->SetBitmap(bitmap.get());
    EXPECT_TRUE(style->IsValueStored(svBitmap));
    TOwnedPtr<TBitmap> empty(new TBitmap);
    style->SetBitmap(empty.get());
    EXPECT_FALSE(style->IsValueStored(svBitmap));

    // The font is edited directly, not through a setter of the style, and the style must still
    // notice and mark it as assigned.
    style->Font()->SetHeight(-20);
    EXPECT_TRUE(style->IsValueStored(svFont));
    style->RestoreDefaults();
    EXPECT_TRUE(style->AssignedValues().Empty());
    // Restoring the defaults empties the set of assigned values but leaves the font object as it
    // was.
    EXPECT_EQ(style->Font()->Height(), -20);
}

TEST(Styles, TheStyleClassIsFoundByName)
{
    const TClass found = GetClass(u"TqcStyle");
    ASSERT_EQ(found, TqcStyle::StaticClass());
    TOwnedPtr<TqcCustomStyle> style(TqcCustomStyleClass(found).Create(nullptr));
    // The class found by name creates its object through the base type, so the cast proves that a
    // real TqcStyle came out.
    EXPECT_NE(dynamic_cast<TqcStyle *>(style.get()), nullptr);
}

TEST(Styles, AStyleReadUnderARepositoryGoesIntoIt)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    EXPECT_FALSE(style->HasParent());
    style->SetParentComponent(repository.get());
    ASSERT_EQ(repository->Count(), 1);
    EXPECT_EQ(repository->Items(0), style.get());
    EXPECT_TRUE(style->HasParent());
    EXPECT_EQ(style->GetParentComponent(), repository.get());
    // A null parent takes the style out again. The local pointer owns the style, so the repository
    // no longer lists it when both are destroyed.
    style->SetParentComponent(nullptr);
    EXPECT_EQ(repository->Count(), 0);
    EXPECT_EQ(style->StyleRepository(), nullptr);
}

TEST(Styles, ScalableRepositoriesScaleFontHeights)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    repository->SetStoredPixelsPerInch(96);
    // Not scalable yet, so the value passes through. Once scalable, -11 * 120 / 96 = -13.75 is
    // rounded to -14.
    EXPECT_EQ(repository->ScaleValueFor(-11, 120), -11);
    repository->SetScalable(true);
    EXPECT_EQ(repository->ScaleValueFor(-11, 120), -14);
    EXPECT_EQ(repository->ScaleValueFor(-11, 96), -11);
    // A stored resolution of 0 gives no ratio to scale by, so the value comes back unchanged.
    repository->SetStoredPixelsPerInch(0);
    EXPECT_EQ(repository->ScaleValueFor(-11, 120), -11);

    // A style read from a form stored at 120 pixels per inch gets its font height for this
    // 96 pixels-per-inch screen; what it had assigned stays as it was read.
    repository->SetStoredPixelsPerInch(120);
    TqcStyle *style = NewStyle(repository.get());
    style->Font()->SetHeight(-14);
    // Comes after the height, because editing the font marks it as assigned. With only the colour
    // left in the set, the check below shows that scaling in Loaded does not add the font.
    style->SetAssignedValues({svColor});
    style->Loaded();
    // -14 * 96 / 120 = -11.2, rounded to -11.
    EXPECT_EQ(style->Font()->Height(), -11);
    EXPECT_EQ(style->AssignedValues(), TqcStyleValues{svColor});
    repository->SetScalable(false);
    style->Font()->SetHeight(-14);
    style->Loaded();
    EXPECT_EQ(style->Font()->Height(), -14);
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
    // Second already follows first, so this link would close a circle. It is dropped without an
    // exception and first keeps no sheet; following itself is refused the same way.
    first->Styles()->SetStyleSheet(second);
    EXPECT_EQ(first->Styles()->StyleSheet(), nullptr);
    first->Styles()->SetStyleSheet(first);
    EXPECT_EQ(first->Styles()->StyleSheet(), nullptr);
    // Only second counts as a user; the refused attempts leave no entry behind.
    EXPECT_EQ(first->UserCount(), 1);
}

TEST(Styles, AFreedStyleLeavesEverySetThatUsedIt)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    TqcCustomStyle *style = repository->CreateItem(TqcCustomStyleClass::Of<TqcStyle>());
    std::vector<QString> journal;
    TRecordingStyles a(nullptr);
    TRecordingStyles b(nullptr);
    a.Name = QStringLiteral("a");
    b.Name = QStringLiteral("b");
    a.SetValue(3, style);
    b.SetValue(5, style);
    // Starts the records empty, so that reports from setting the values do not mix with those
    // under test. The journal is attached afterwards for the same reason.
    a.Changed.clear();
    b.Changed.clear();
    a.Journal = &journal;
    b.Journal = &journal;
    EXPECT_EQ(style->ListenerCount(), 2);

    // The last one to listen hears first, of a change as of the removal.
    static_cast<TqcStyle *>(style)->SetColor(clBlue);
    EXPECT_EQ(a.Changed, std::vector<Integer>{3});
    EXPECT_EQ(b.Changed, std::vector<Integer>{5});

    // Freeing the style takes it out of the repository, empties slot 3 of a and slot 5 of b and
    // reports each index once more. The pointer must not be used after this.
    style->Free();
    EXPECT_EQ(repository->Count(), 0);
    EXPECT_EQ(a.GetValue(3), nullptr);
    EXPECT_EQ(b.GetValue(5), nullptr);
    EXPECT_EQ(a.Changed, (std::vector<Integer>{3, 3}));
    EXPECT_EQ(b.Changed, (std::vector<Integer>{5, 5}));
    // Two rounds, the colour change and the removal, each with b before a because b began
    // listening last.
    EXPECT_EQ(journal, (std::vector<QString>{b.Name, a.Name, b.Name, a.Name}));
}

TEST(Styles, UsingASheetReportsItsIndexesAndThoseOfTheSheetsItFollows)
{
    TOwnedPtr<TqcStyleRepository> repository(new TqcStyleRepository(nullptr));
    auto sheetClass = TqcCustomStyleSheetClass::Of<TRecordingSheet>();
    TqcCustomStyleSheet *base = repository->CreateStyleSheet(sheetClass);
    TqcCustomStyleSheet *sheet = repository->CreateStyleSheet(sheetClass);
    TqcStyle *baseStyle = NewStyle(repository.get());
    base->Styles()->SetValue(7, baseStyle);
    sheet->Styles()->SetValue(2, NewStyle(repository.get()));
    sheet->Styles()->SetStyleSheet(base);
    ASSERT_EQ(sheet->Styles()->StyleSheet(), base);

    TRecordingStyles user(nullptr);
    user.SetStyleSheet(sheet);
    EXPECT_EQ(sheet->UserCount(), 1);
    // Index 2 is the sheet's own; 7 is set only in base and arrives because the sheet follows it.
    EXPECT_EQ(user.Changed, (std::vector<Integer>{2, 7}));
    // A change in the sheet the sheet follows reaches the sheet's users.
    user.Changed.clear();
    baseStyle->SetTextColor(clRed);
    EXPECT_EQ(user.Changed, std::vector<Integer>{7});
    // A set of another class cannot take the sheet.
    TqcCustomStyles plain(nullptr);
    plain.SetStyleSheet(sheet);
    // The sheet's styles class is TRecordingStyles, which a plain set is not. The refusal is
    // silent and leaves the set without a sheet.
    EXPECT_EQ(plain.StyleSheet(), nullptr);

    sheet->SetName(QStringLiteral("Blue"));
    sheet->SetCaption(QStringLiteral("BLUE"));
    // The caption differs from the name only in case, and the name's spelling is what comes back.
    EXPECT_EQ(sheet->GetCaption(), QStringLiteral("Blue"));
    user.Changed.clear();
    sheet->Free();
    EXPECT_EQ(user.StyleSheet(), nullptr);
    // Losing the sheet also cuts the user off from base, so 7 is reported along with 2 although
    // base still exists.
    EXPECT_EQ(user.Changed, (std::vector<Integer>{2, 7}));
}

} // namespace
