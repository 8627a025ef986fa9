// The welcome window's recent-file links: the file name as caption, the full path as the hint
// that shows when the pointer rests on the link.

#include "app/tests/main_form_fixture.h"
#include "app/windows/welcome_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/hint_window.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/string_list.h"
#include "program/settings/global_vars.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "ui/bars/recent/recent_files_item.h"

#include <QFile>

#include <gtest/gtest.h>

TEST_F(MainFormTest, ARecentFilesLinkShowsItsFullPathAsHint)
{
    const QString first = Folder.filePath(QStringLiteral("songs/first take.wav"));
    const QString second = Folder.filePath(QStringLiteral("second.mp3"));
    QFile list(GlobalVars.UserDataFolder + QStringLiteral("MRUList.dat"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n")).toUtf8());
    list.close();

    TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(Form));
    welcome->Show();
    EXPECT_EQ(welcome->lab1->Caption(), QStringLiteral("first take.wav"));
    EXPECT_FALSE(welcome->lab3->Visible());
    for (const auto &[link, path] : {std::pair{welcome->lab1, first}, {welcome->lab2, second}}) {
        const TPoint centre = link->ClientToScreen(TPoint{link->Width() / 2, link->Height() / 2});
        AppForms().ActivateHint(centre);
        ASSERT_NE(AppForms().HintWindow(), nullptr);
        EXPECT_EQ(AppForms().HintWindow()->Caption(), path);
        AppForms().CancelHint();
    }
    // The hint window would outlive the test as a window of its own.
    AppForms().ReleaseHintWindow();
}

// A long recent name is shortened at its start to the Recent Files column, clear of the Tutorial
// column; a short one shows whole; the hint keeps the full path either way.
TEST_F(MainFormTest, ALongRecentFileNameStaysInItsColumn)
{
    const QString longName = QString(235, QLatin1Char('M')) + QStringLiteral(".wav");
    const QString longPath = Folder.filePath(longName);
    const QString shortPath = Folder.filePath(QStringLiteral("short.wav"));
    QFile list(GlobalVars.UserDataFolder + QStringLiteral("MRUList.dat"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((shortPath + QStringLiteral("\r\n") + longPath + QStringLiteral("\r\n")).toUtf8());
    list.close();

    TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(Form));
    welcome->Show();
    auto *tutorial = static_cast<TLabel *>(welcome->FindComponent(QStringLiteral("LabelTutorial")));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(welcome->lab1->Caption(), QStringLiteral("short.wav"));
    const QString shown = welcome->lab2->Caption();
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("MMM.wav"))) << shown.toStdString();
    EXPECT_GT(shown.size(), 10) << "the column holds more than a few letters";
    EXPECT_EQ(welcome->lab2->Left(), welcome->lab1->Left());
    EXPECT_LT(welcome->lab2->Left() + welcome->lab2->Width(), tutorial->Left());
    EXPECT_EQ(welcome->lab2->Hint(), longPath);
}

// OK in the welcome window performs its choice: the five start links run their commands, a
// recent file that has gone is reported and leaves the list; closing the window runs nothing.
TEST_F(MainFormTest, TheWelcomeWindowsChoiceRunsItsCommand)
{
    const std::pair<TWelcomeChoice, TCommandId> links[] = {
        {wcNewFile, TCommandId::NewFile},
        {wcNewRecording, TCommandId::Record},
        {wcOpenFile, TCommandId::OpenFile},
        {wcLoadCD, TCommandId::LoadCD},
        {wcTextToSpeech, TCommandId::TextToSpeech},
    };
    std::vector<TCommandId> ran;
    for (const auto &[choice, command] : links) {
        TAction *action = Form->Action(command);
        action->SetEnabled(true);
        action->OnExecute = [&ran, id = command](TObject *) { ran.push_back(id); };
    }
    TScriptedModalDialogs dialogs;
    const auto answer = [&dialogs](Integer Choice, TModalResult Result, const QString &File = {}) {
        dialogs.Then([=](TCustomForm &Dialog) {
            auto &welcome = static_cast<TWelcomeStartForm &>(Dialog);
            welcome.Choice = Choice;
            welcome.ChosenFile = File;
            return Result;
        });
    };
    std::vector<TCommandId> expected;
    for (const auto &[choice, command] : links) {
        answer(choice, mrOk);
        Form->ShowWelcomeWindow();
        expected.push_back(command);
        EXPECT_EQ(ran, expected) << choice;
    }
    answer(wcNewFile, mrCancel); // the window closed with its choice made before
    Form->ShowWelcomeWindow();
    EXPECT_EQ(ran, expected);

    const QString missing = Folder.filePath(QStringLiteral("gone.wav"));
    Form->qxBarMRUFiles->AddItem(missing);
    answer(wcRecentFile, mrOk, missing);
    Form->ShowWelcomeWindow();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, missing + QStringLiteral(" was not found."));
    EXPECT_EQ(Boxes.Last().Flags & MB_ICONERROR, UINT(MB_ICONERROR));
    EXPECT_EQ(Form->qxBarMRUFiles->Items()->IndexOf(missing), -1);
    EXPECT_FALSE(Form->DocumentOpen);
    EXPECT_EQ(ran, expected);
}
