// Screen tips and their repository: default widths, the header following a rename, assigned
// band fonts and copying a repository.

#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "ui/bars/model/screen_tips.h"

#include <gtest/gtest.h>

namespace {

// The repository is built with the form as its constructor argument and kept as a plain pointer
// that the fixture itself never deletes. Both get names before a test body runs.
class ScreenTipTest : public ::testing::Test
{
protected:
    ScreenTipTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetName(QStringLiteral("MainForm"));
        Repository = new TqxBarScreenTipRepository(Form.get());
        Repository->SetName(QStringLiteral("Tips"));
    }

    // The cast is unchecked, so it relies on the repository's collection making TqxBarScreenTip
    // items.
    TqxBarScreenTip *AddTip() { return static_cast<TqxBarScreenTip *>(Repository->Items()->Add()); }

    TOwnedPtr<TForm> Form;
    TqxBarScreenTipRepository *Repository = nullptr;
};

TEST_F(ScreenTipTest, DefaultWidthGrowsWithADescriptionPicture)
{
    TqxBarScreenTip *tip = AddTip();
    EXPECT_EQ(tip->GetWidth(), 210);
    TOwnedPtr<TBitmap> picture(new TBitmap(32, 32, pf24bit));
    // No width has been set yet, so GetWidth still answers with a default, which goes from 210 to
    // 318 once the description has a picture.
    tip->Description()->SetGlyph(picture.get());
    EXPECT_EQ(tip->GetWidth(), 318);
    // An explicit width wins over the default even though the picture is still there.
    tip->SetWidth(400);
    EXPECT_EQ(tip->GetWidth(), 400);
}

TEST_F(ScreenTipTest, TheHeaderFollowsARenameOnlyWhileItReadsLikeTheName)
{
    TqxBarScreenTip *tip = AddTip();
    tip->SetName(QStringLiteral("OpenTip"));
    // Making the header equal to the current name is what lets the next SetName carry it along.
    tip->Header()->SetText(QStringLiteral("OpenTip"));
    tip->SetName(QStringLiteral("OpenFileTip"));
    EXPECT_EQ(tip->Header()->Text(), QStringLiteral("OpenFileTip"));
    // The display name is the tip's name followed by the header text in quotes, so the two halves
    // match here only because the header followed the rename.
    EXPECT_EQ(tip->GetDisplayName(), QStringLiteral("OpenFileTip - 'OpenFileTip'"));
    tip->Header()->SetText(QStringLiteral("Open a file"));
    // The header now reads "Open a file" while the name is still "OpenFileTip", so this rename
    // must leave the text alone.
    tip->SetName(QStringLiteral("Other"));
    EXPECT_EQ(tip->Header()->Text(), QStringLiteral("Open a file"));
    EXPECT_EQ(tip->Header()->GetFont(), Repository->GetFont(stbHeader));
}

TEST_F(ScreenTipTest, BandFontsStartFromTheHintFontUntilSet)
{
    // This has to come before HeaderFont is changed below, since that change marks the header font
    // as assigned.
    EXPECT_TRUE(Repository->AssignedFonts.Empty());
    TFont *header = Repository->GetFont(stbHeader);
    EXPECT_EQ(header->Color(), ScreenTipFontColor);
    EXPECT_TRUE(header->Style().Contains(fsBold));
    EXPECT_FALSE(Repository->GetFont(stbDescription)->Style().Contains(fsBold));
    EXPECT_EQ(Repository->GetFont(stbDescription)->Name(), Screen->HintFont()->Name());

    // Changing the size through HeaderFont is enough to mark that band as stored. From then on
    // GetFont returns this very object, and the footer stays unassigned.
    Repository->HeaderFont()->SetSize(14);
    EXPECT_TRUE(Repository->IsFontStored(stbHeader));
    EXPECT_FALSE(Repository->IsFontStored(stbFooter));
    EXPECT_EQ(Repository->GetFont(stbHeader), Repository->HeaderFont());
    EXPECT_EQ(Repository->GetFont(stbHeader)->Size(), 14);
}

TEST_F(ScreenTipTest, AssigningARepositoryCopiesTipsFontsAndTheStandardFooter)
{
    TqxBarScreenTip *tip = AddTip();
    tip->Header()->SetText(QStringLiteral("Save"));
    tip->UseStandardFooter = true;
    Repository->StandardFooter()->SetText(QStringLiteral("Press F1 for more help."));
    Repository->FooterFont()->SetSize(7);
    Repository->ShowDescription = false;

    auto *copy = new TqxBarScreenTipRepository(Form.get());
    copy->Assign(Repository);
    ASSERT_EQ(copy->Items()->GetCount(), 1);
    EXPECT_EQ(copy->Items()->Items(0)->Header()->Text(), QStringLiteral("Save"));
    EXPECT_TRUE(copy->Items()->Items(0)->UseStandardFooter);
    EXPECT_EQ(copy->StandardFooter()->Text(), QStringLiteral("Press F1 for more help."));
    EXPECT_TRUE(copy->IsFontStored(stbFooter));
    EXPECT_EQ(copy->GetFont(stbFooter)->Size(), 7);
    EXPECT_FALSE(copy->ShowDescription);
    // The tips and the footer alone go in by their setters.
    auto *other = new TqxBarScreenTipRepository(Form.get());
    other->SetItems(Repository->Items());
    other->SetStandardFooter(Repository->StandardFooter());
    ASSERT_EQ(other->Items()->GetCount(), 1);
    // The copied tip must point to its new repository and not to the one it was copied from.
    EXPECT_EQ(other->Items()->Items(0)->Repository(), other);
    EXPECT_EQ(other->StandardFooter()->Text(), QStringLiteral("Press F1 for more help."));
    // The source has a footer font of size 7, but the two setters carry over only tips and footer
    // content, unlike Assign.
    EXPECT_FALSE(other->IsFontStored(stbFooter));
    // A form is not something a header can be copied from, and the refusal comes as an exception.
    EXPECT_THROW(tip->Header()->Assign(Form.get()), EConvertError);
}

} // namespace
