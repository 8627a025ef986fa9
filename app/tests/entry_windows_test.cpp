// The windows around the editor as a user meets them: the welcome window's links, its recent
// files and its show-at-start box; About's version line; where Help, the tutorials and the web
// commands lead; and the progress window over the main window.

#include "app/main_form/progress_display.h"
#include "app/tests/main_form_fixture.h"
#include "app/windows/about_form.h"
#include "app/windows/progress_form.h"
#include "app/windows/welcome_form.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/win/shell/html_help.h"
#include "platform/win/window/input_simulation.h"
#include "program/settings/global_vars.h"
#include "program/shared/edition.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_shell.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/graphics/png/png_picture.h"
#include "vendor_audio/audio_editor.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// A left click on a label of a shown form, as the window system delivers it.
void ClickLabel(TForm &Form, TControl *Label)
{
    const TPoint at{Label->Left() + 4, Label->Top() + Label->Height() / 2};
    ASSERT_TRUE(SimulateMouse(Form.Handle(), WM_MOUSEMOVE, at));
    ASSERT_TRUE(SimulateMouse(Form.Handle(), WM_LBUTTONDOWN, at));
    ASSERT_TRUE(SimulateMouse(Form.Handle(), WM_LBUTTONUP, at));
}

void WriteRecentFiles(const QStringList &Files)
{
    QFile list(GlobalVars.UserDataFolder + QStringLiteral("MRUList.dat"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &file : Files) {
        list.write((file + QStringLiteral("\r\n")).toUtf8());
    }
}

/// The local file an opened address names (its page in the installed help).
QString PageFile(const QUrl &Address)
{
    return Address.isLocalFile() ? Address.toLocalFile() : QString();
}

} // namespace

using EntryWindows = MainFormTest;

TEST_F(EntryWindows, TheWelcomeWindowsLinksLeaveTheirChoice)
{
    const struct
    {
        TLabel *TWelcomeStartForm::*Link;
        Integer Choice;
    } links[] = {{&TWelcomeStartForm::LabelNew, wcNewFile},
                 {&TWelcomeStartForm::LabelNewRecording, wcNewRecording},
                 {&TWelcomeStartForm::labMore, wcOpenFile},
                 {&TWelcomeStartForm::LabelLoadfromCD, wcLoadCD},
                 {&TWelcomeStartForm::LabelTexttoSpeech, wcTextToSpeech},
                 {&TWelcomeStartForm::lab1, wcRecentFile}};
    const QString recent = Folder.filePath(QStringLiteral("take.wav"));
    WriteRecentFiles({recent});
    for (const auto &link : links) {
        TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(Form));
        EXPECT_EQ(welcome->Caption(), QStringLiteral("Welcome to Quillon!"));
        welcome->Show();
        ClickLabel(*welcome, (*welcome).*link.Link);
        EXPECT_EQ(welcome->Choice, link.Choice)
            << (welcome.get()->*link.Link)->Caption().toStdString();
        EXPECT_EQ(welcome->ModalResult(), mrOk);
        EXPECT_EQ(welcome->ChosenFile, link.Choice == wcRecentFile ? recent : QString());
    }
}

TEST_F(EntryWindows, TheWelcomeWindowShowsUpToThreeRecentFilesAndClearsThem)
{
    const auto visible = [](TWelcomeStartForm &W) {
        return QList<bool>{
            W.lab1->Visible(), W.lab2->Visible(), W.lab3->Visible(), W.labClear->Visible()};
    };
    QStringList five;
    for (int i = 1; i <= 5; ++i) {
        five << Folder.filePath(QStringLiteral("take %1.wav").arg(i));
    }
    const struct
    {
        QStringList Files;
        QList<bool> Shown;
    } cases[] = {{{}, {false, false, false, false}},
                 {five.mid(0, 1), {true, false, false, true}},
                 {five, {true, true, true, true}}};
    for (const auto &c : cases) {
        WriteRecentFiles(c.Files);
        TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(Form));
        welcome->Show();
        EXPECT_EQ(visible(*welcome), c.Shown) << c.Files.size();
    }
    WriteRecentFiles(five);
    Form->qxBarMRUFiles->Items()->LoadFromFile(GlobalVars.UserDataFolder
                                               + QStringLiteral("MRUList.dat"));
    TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(Form));
    welcome->ClearRecentFiles = [this] { Form->ClearRecentFiles(); };
    welcome->Show();
    EXPECT_EQ(welcome->lab3->Caption(), QStringLiteral("take 3.wav"));
    ClickLabel(*welcome, welcome->labClear);
    EXPECT_EQ(visible(*welcome), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(welcome->ModalResult(), mrNone) << "Clear keeps the window open";
    QFile list(GlobalVars.UserDataFolder + QStringLiteral("MRUList.dat"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().trimmed().isEmpty());
}

TEST_F(EntryWindows, TheShowAtStartBoxAndItsLabelStoreAtOnce)
{
    GlobalVars.ShowStartDialog = true;
    TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(Form));
    welcome->Show();
    EXPECT_TRUE(welcome->CheckBoxShowAtStart->Checked());
    ClickLabel(*welcome, welcome->LabelShowAtStart);
    EXPECT_FALSE(welcome->CheckBoxShowAtStart->Checked());
    EXPECT_FALSE(GlobalVars.ShowStartDialog);
    welcome->CheckBoxShowAtStart->SetChecked(true);
    welcome->CheckBoxShowAtStartClick(welcome->CheckBoxShowAtStart);
    EXPECT_TRUE(GlobalVars.ShowStartDialog);
}

TEST_F(EntryWindows, AboutShowsTheTitleAndTheVersionLine)
{
    TOwnedPtr<TFormAbout> about(new TFormAbout(Form));
    about->Show();
    EXPECT_EQ(about->labAppName->Caption(), QStringLiteral("Quillon"));
    EXPECT_EQ(about->labAppVersion->Caption(),
              QStringLiteral("(version: %1)").arg(ReadEditionInfo(EditionFileName()).Version));
}

TEST_F(EntryWindows, HelpTutorialsAndWebCommandsOpenInstalledPages)
{
    ASSERT_TRUE(HtmlHelpInstalled()) << HelpFolder().toStdString();
    testing_support::TRecordingShellOpener opener;
    const struct
    {
        const char16_t *Command;
        const char *Page;
    } routes[] = {
        {u"ActionHelp", "welcometoapp.htm"},
        {u"ActionProductPage", "index.html"}, // the home page: the folder's own page
        {u"ActionTechnicalSupport", "welcometoapp.htm"},
        {u"ActionCompanyHomepage", "welcometoapp.htm"},
        // This edition's tutorials are its pages under the home page.
        {u"qxBarButtonFAQ1", "Tutorials_Recording_How_To_Change_The_Audio_Source_in_Vista.html"},
        {u"qxBarButtonFAQ2", "Tutorials_Recording.html"},
        {u"qxBarButtonFAQ3", "Tutorials_CD_Ripper.html"},
        {u"qxBarButtonFAQ4", "Tutorials_Editing.html"},
        {u"qxBarButtonFAQ5", "Tutorials_Recording_How_To_Connect.html"},
        {u"qxBarButtonFAQ6", "Tutorials_Editing_Bookmarks_and_Regions_Operation.html"},
        {u"LabelHowTo1", "Tutorials_Recording.html"}, // the welcome window's four
        {u"LabelHowTo4", "Tutorials_Recording_How_To_Connect.html"},
    };
    TScriptedModalDialogs dialogs;
    for (const auto &route : routes) {
        const std::size_t before = opener.Opened().size();
        if (QStringView(route.Command).startsWith(u"qxBar")) {
            Form->BarItemNamed(route.Command)->Click(); // a button of the help bar
        } else if (QStringView(route.Command).startsWith(u"Label")) {
            dialogs.Then([&route](TCustomForm &Welcome) {
                ClickLabel(dynamic_cast<TForm &>(Welcome),
                           dynamic_cast<TControl *>(
                               Welcome.FindComponent(QString::fromUtf16(route.Command))));
                return mrCancel;
            });
            Form->RunCommand(u"ActionWelcomeWindow");
        } else {
            Form->RunCommand(route.Command);
        }
        ASSERT_EQ(opener.Opened().size(), before + 1)
            << QString::fromUtf16(route.Command).toStdString();
        const QString file = PageFile(opener.Opened().back());
        EXPECT_EQ(QFileInfo(file).fileName(), QString::fromLatin1(route.Page));
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
    EXPECT_TRUE(Boxes.Calls().empty());

    // Nothing can show a page: the user is told where the page is instead of nothing happening.
    opener.SetResult(false);
    Form->RunCommand(u"ActionHelp");
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_TRUE(Boxes.Last().Text.contains(QStringLiteral("welcometoapp.htm")))
        << Boxes.Last().Text.toStdString();
    Form->RunCommand(u"ActionTechnicalSupport");
    ASSERT_EQ(Boxes.Calls().size(), 2u);
    EXPECT_TRUE(Boxes.Last().Text.startsWith(QStringLiteral("No web browser could be started")));
}

/// A title of neither edition: it names no pages.
class OtherTitleLinks : public MainFormTest
{
protected:
    OtherTitleLinks()
        : MainFormTest(QStringLiteral("Quillon Lite"))
    {}
};

TEST_F(OtherTitleLinks, TutorialsOpenHelpTopicsAndTheFirstOneItsPageUnderTheHomePage)
{
    testing_support::TRecordingShellOpener opener;
    GlobalVars.HomePageAddress.clear(); // as this title leaves it
    Form->BarItemNamed(u"qxBarButtonFAQ2")->Click();
    Form->BarItemNamed(u"qxBarButtonFAQ6")->Click();
    ASSERT_EQ(opener.Opened().size(), 2u);
    EXPECT_EQ(QFileInfo(PageFile(opener.Opened()[0])).fileName(), u"recordquicktour.htm"_s);
    EXPECT_EQ(QFileInfo(PageFile(opener.Opened()[1])).fileName(), u"bookmarksandregions.htm"_s);
    EXPECT_TRUE(Boxes.Calls().empty());

    // The first one has no topic; without a home page there is nothing to open.
    Form->BarItemNamed(u"qxBarButtonFAQ1")->Click();
    EXPECT_EQ(opener.Opened().size(), 2u);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, u"This edition has no page for this command."_s);
    GlobalVars.HomePageAddress = u"https://example.net/"_s;
    Form->BarItemNamed(u"qxBarButtonFAQ1")->Click();
    ASSERT_EQ(opener.Opened().size(), 3u);
    EXPECT_EQ(opener.Opened().back().toString(), u"https://example.net/vistaproblem/"_s);
}

TEST_F(EntryWindows, ANewDocumentsCommentCarriesNoMadeUpAddress)
{
    GlobalVars.OP_PromptNewFile = false;
    Form->RunCommand(u"ActionNewFile");
    EXPECT_EQ(Form->Editor().GetFileInfo().GetComment(), QStringLiteral("Created by Quillon"));
}

TEST_F(EntryWindows, TheProgressWindowStandsCentredOverTheDisabledMainWindow)
{
    TPngPictureFormat png;
    TFormProgress *progress = nullptr;
    AppForms().CreateForm(progress);
    Form->Progress().SetWindow(progress);
    Form->Show();
    Form->SetBounds(100, 80, 990, 450);
    EXPECT_EQ(progress->ClientWidth(), 292);
    EXPECT_EQ(progress->ClientHeight(), 101);
    Form->Progress().BlockOperation(40);
    ASSERT_TRUE(progress->Visible());
    EXPECT_FALSE(Form->Enabled());
    EXPECT_EQ(progress->Caption(), QStringLiteral("Processing..."));
    // Shown at 300 by 128, centred on the main window's outer bounds.
    EXPECT_EQ(progress->Width(), 300);
    EXPECT_EQ(progress->Height(), 128);
    EXPECT_EQ(progress->Left(), Form->Left() + (Form->Width() - progress->Width()) / 2);
    EXPECT_EQ(progress->Top(), Form->Top() + (Form->Height() - progress->Height()) / 2);
    EXPECT_EQ(progress->ProgressBar->Position(), 40);
    ASSERT_NE(progress->ImageIcon->Picture()->Graphic(), nullptr) << "the icon is drawn";
    EXPECT_EQ(progress->ImageIcon->Picture()->Width(), 48);
    EXPECT_EQ(progress->ImageIcon->Picture()->Height(), 48);
    Form->Progress().EndOperation();
    EXPECT_TRUE(Form->Enabled());
    EXPECT_FALSE(progress->Visible());
    // Put away with no size and no border, and brought back whole by the next operation.
    EXPECT_EQ(progress->Width(), 0);
    EXPECT_EQ(progress->Height(), 0);
    EXPECT_EQ(progress->BorderStyle(), bsNone);
    Form->Progress().BlockOperation(5);
    EXPECT_TRUE(progress->Visible());
    EXPECT_EQ(progress->BorderStyle(), bsSingle);
    EXPECT_EQ(progress->Width(), 300);
    EXPECT_EQ(progress->Height(), 128);
    EXPECT_EQ(progress->ProgressBar->Position(), 5);
    Form->Progress().EndOperation();
    Form->Progress().SetWindow(nullptr);
    progress->Free();
}
