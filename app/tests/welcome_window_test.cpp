// The welcome window's recent-file links: the file name as caption, the full path as the hint
// that shows when the pointer rests on the link.

#include "app/tests/main_form_fixture.h"
#include "app/windows/welcome_form.h"
#include "platform/fw/forms/hint_window.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "program/settings/global_vars.h"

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
