#include "platform/fw/dialogs/choose_dialogs.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/font_families.h"
#include "platform/win/replaceable_service.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

/// Answers every dialog with the scripted choice (or a cancel) and records the start values.
class TScriptedChoices final : public IChooseDialogService
{
public:
    bool ChooseColor(HWND, TColor &Color) override
    {
        StartColor = Color;
        if (Accept) {
            Color = AnswerColor;
        }
        return Accept;
    }
    bool ChooseFont(HWND, TFontChoice &Font) override
    {
        StartFont = Font.Name;
        if (Accept) {
            Font.Name = AnswerFont;
            Font.Size = 14;
        }
        return Accept;
    }

    bool Accept = true;
    TColor AnswerColor = 0x123456;
    QString AnswerFont = QStringLiteral("Serif");
    TColor StartColor = -1;
    QString StartFont;
};

int CountFamily(const LOGFONT *font, const TEXTMETRIC *metrics, DWORD fontType, LPARAM data)
{
    auto *seen = reinterpret_cast<QStringList *>(data);
    // The type and the metrics' flag tell the same.
    EXPECT_EQ(fontType == TRUETYPE_FONTTYPE, (metrics->tmPitchAndFamily & TMPF_TRUETYPE) != 0);
    seen->append(GetLogFontFaceName(*font));
    return seen->size() < 2 ? 1 : 0;
}

int CollectFamily(const LOGFONT *font, const TEXTMETRIC *, DWORD, LPARAM data)
{
    reinterpret_cast<QStringList *>(data)->append(GetLogFontFaceName(*font));
    return 1;
}

} // namespace

TEST(ChooseDialogsTest, ColourAndFontDialogsTakeTheServicesAnswerOnlyWhenConfirmed)
{
    TScriptedChoices choices;
    TServiceScope<IChooseDialogService> scope(&SetChooseDialogService, choices);
    TColorDialog colors(nullptr);
    colors.SetColor(clBtnFace);
    ASSERT_TRUE(colors.Execute());
    // A system colour starts the dialog as its RGB value.
    EXPECT_EQ(choices.StartColor, ColorToRGB(clBtnFace));
    EXPECT_EQ(colors.Color(), 0x123456);
    TFontDialog fonts(nullptr);
    fonts.Font()->SetName(QStringLiteral("Sans"));
    choices.Accept = false;
    EXPECT_FALSE(colors.Execute());
    EXPECT_EQ(colors.Color(), 0x123456);
    EXPECT_FALSE(fonts.Execute());
    EXPECT_EQ(fonts.Font()->Name(), QStringLiteral("Sans"));
    choices.Accept = true;
    ASSERT_TRUE(fonts.Execute());
    EXPECT_EQ(choices.StartFont, QStringLiteral("Sans"));
    EXPECT_EQ(fonts.Font()->Name(), QStringLiteral("Serif"));
    EXPECT_EQ(fonts.Font()->Size(), 14);
}

TEST(FontFamiliesTest, EveryFamilyOnceAFilterAndAStop)
{
    QStringList all;
    LOGFONT any;
    EnumFontFamiliesEx(nullptr, &any, &CollectFamily, LPARAM(&all), 0);
    QStringList expected;
    for (const QString &family : QFontDatabase::families()) {
        expected << family.left(LF_FACESIZE - 1);
    }
    EXPECT_EQ(all, expected);
    if (all.isEmpty()) {
        GTEST_SKIP() << "no fonts installed";
    }
    // A face name lists that family only, found without regard to case.
    QStringList one;
    LOGFONT named;
    SetLogFontFaceName(named, QFontDatabase::families().first().toUpper());
    EnumFontFamiliesEx(nullptr, &named, &CollectFamily, LPARAM(&one), 0);
    EXPECT_EQ(one, QStringList{all.first()});
    // A callback's 0 ends the enumeration and is the answer.
    QStringList stopped;
    const int result = EnumFontFamiliesEx(nullptr, &any, &CountFamily, LPARAM(&stopped), 0);
    EXPECT_EQ(stopped.size(), std::min<qsizetype>(2, all.size()));
    EXPECT_EQ(result, all.size() >= 2 ? 0 : 1);
}
