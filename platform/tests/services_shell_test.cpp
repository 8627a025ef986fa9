#include "platform/win/errors.h"
#include "platform/win/shell/clipboard.h"
#include "platform/win/shell/html_help.h"
#include "platform/win/shell/shell_execute.h"
#include "testing/support/recording_shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::TRecordingProcessLauncher;
using testing_support::TRecordingShellOpener;

class ServicesShellTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &content, bool executable = false)
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable) {
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        return path;
    }

    QTemporaryDir Dir;
    TRecordingShellOpener Opener;
    TRecordingProcessLauncher Launcher;
};

TEST_F(ServicesShellTest, WebAddressesAndDocumentsGoToTheOpener)
{
    EXPECT_GT(ShellExecute(nullptr,
                           QStringLiteral("Open"),
                           QStringLiteral("https://example.org/faq.htm"),
                           QString(),
                           QString(),
                           SW_SHOWNORMAL),
              32);
    EXPECT_GT(ShellExecute(nullptr,
                           QString(),
                           QStringLiteral("mailto:support@example.org"),
                           QString(),
                           QString(),
                           SW_SHOWNORMAL),
              32);
    // A document, even one marked executable, is opened rather than run.
    const QString page = Write(QStringLiteral("welcome.htm"), "<html></html>", true);
    EXPECT_GT(ShellExecute(nullptr,
                           QStringLiteral("open"),
                           QStringLiteral("welcome.htm"),
                           QString(),
                           Dir.path(),
                           SW_SHOWNORMAL),
              32);
    EXPECT_GT(
        ShellExecute(nullptr, QStringLiteral("explore"), Dir.path(), QString(), QString(), SW_SHOW),
        32);
    ASSERT_EQ(Opener.Opened().size(), 4u);
    EXPECT_EQ(Opener.Opened()[0], QUrl(QStringLiteral("https://example.org/faq.htm")));
    EXPECT_EQ(Opener.Opened()[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(Opener.Opened()[2], QUrl::fromLocalFile(page));
    EXPECT_EQ(Opener.Opened()[3], QUrl::fromLocalFile(Dir.path()));
    EXPECT_TRUE(Launcher.Started().empty());
}

TEST_F(ServicesShellTest, ProgramsAreStartedWithTheirArguments)
{
    const QString tool = Write(QStringLiteral("merger"), "#!/bin/sh\nexit 0\n", true);
    EXPECT_GT(ShellExecute(nullptr,
                           QStringLiteral("open"),
                           tool,
                           QStringLiteral("-Tessmere \"two words\""),
                           QString(),
                           SW_SHOW),
              32);
    ASSERT_EQ(Launcher.Started().size(), 1u);
    EXPECT_EQ(Launcher.Started()[0].Program, tool);
    EXPECT_EQ(Launcher.Started()[0].Arguments,
              QStringList({QStringLiteral("-Tessmere"), QStringLiteral("two words")}));
    EXPECT_EQ(Launcher.Started()[0].WorkingDirectory, Dir.path());

    Launcher.SetResult(false);
    EXPECT_EQ(ShellExecute(nullptr, QStringLiteral("open"), tool, QString(), QString(), SW_SHOW),
              SE_ERR_ACCESSDENIED);
}

TEST_F(ServicesShellTest, FailuresAreReportedAsSmallResults)
{
    const QString page = Write(QStringLiteral("page.htm"), "x");
    const struct
    {
        const char16_t *Operation;
        QString File;
        LONG_PTR Result;
    } cases[] = {
        {u"open", Dir.filePath(QStringLiteral("missing.exe")), ERROR_FILE_NOT_FOUND},
        {u"open", QString(), ERROR_FILE_NOT_FOUND},
        {u"open",
         QStringLiteral("C:\\Tools\\merger.exe"),
         ERROR_FILE_NOT_FOUND}, // not a web address
        {u"print", page, SE_ERR_NOASSOC},
        {u"explore", page, SE_ERR_NOASSOC},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            ShellExecute(
                nullptr, QString::fromUtf16(c.Operation), c.File, QString(), QString(), SW_SHOW),
            c.Result)
            << qPrintable(c.File);
    }
    EXPECT_TRUE(Opener.Opened().empty());
    Opener.SetResult(false);
    EXPECT_EQ(ShellExecute(nullptr, QStringLiteral("open"), page, QString(), QString(), SW_SHOW),
              SE_ERR_NOASSOC);
}

TEST_F(ServicesShellTest, WinExecFindsTheProgramOnThePath)
{
    EXPECT_GT(WinExec(QStringLiteral("sh -c \"exit 0\""), SW_SHOWNORMAL), 31u);
    ASSERT_EQ(Launcher.Started().size(), 1u);
    EXPECT_EQ(Launcher.Started()[0].Program, FindProgram(QStringLiteral("sh")));
    EXPECT_TRUE(QDir::isAbsolutePath(Launcher.Started()[0].Program));
    EXPECT_EQ(Launcher.Started()[0].Arguments,
              QStringList({QStringLiteral("-c"), QStringLiteral("exit 0")}));

    EXPECT_EQ(WinExec(QStringLiteral("no-such-mixer-program /r"), SW_SHOWNORMAL),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec(QString(), SW_SHOWNORMAL), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Launcher.Started().size(), 1u);
}

class ServicesHelpTest : public ServicesShellTest
{
protected:
    ~ServicesHelpTest() override { SetHelpFolder(QString()); }
};

TEST_F(ServicesHelpTest, TopicsOpenInTheBrowserOnlyWhenInstalled)
{
    const QString address = QStringLiteral("/opt/quillon/quillon.chm::/effects.htm");
    SetHelpFolder(Dir.filePath(QStringLiteral("help")));
    EXPECT_FALSE(HtmlHelpInstalled());
    EXPECT_EQ(ShowHelpTopic(address), THelpResult::NotInstalled);
    EXPECT_EQ(HtmlHelp(nullptr, QString(), HH_INITIALIZE, 0), 0);

    QDir(Dir.path()).mkdir(QStringLiteral("help"));
    const QString topic = Write(QStringLiteral("help/effects.htm"), "<html></html>");
    EXPECT_EQ(HtmlHelp(nullptr, QString(), HH_INITIALIZE, 0), 1);
    EXPECT_EQ(HtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0), 1);
    ASSERT_EQ(Opener.Opened().size(), 1u);
    EXPECT_EQ(Opener.Opened()[0], QUrl::fromLocalFile(topic));

    EXPECT_EQ(ShowHelpTopic(QStringLiteral("x.chm::/recordcontrol.htm")),
              THelpResult::TopicMissing);
    EXPECT_EQ(ShowHelpTopic(QStringLiteral("x.chm::/../effects.htm")), THelpResult::TopicMissing);
    EXPECT_EQ(ShowHelpTopic(QStringLiteral("x.chm::/")), THelpResult::TopicMissing);
    EXPECT_EQ(HelpTopicFile(QStringLiteral("effects.htm#presets")), topic);
    Opener.SetResult(false);
    EXPECT_EQ(ShowHelpTopic(address), THelpResult::OpenFailed);
    EXPECT_EQ(Opener.Opened().size(), 2u);
}

TEST(ServicesClipboard, TextGoesInAndOut)
{
    TClipboard *clipboard = Clipboard();
    clipboard->SetAsText(QStringLiteral("0:01:02.345"));
    EXPECT_TRUE(clipboard->HasFormat(CF_TEXT));
    EXPECT_TRUE(clipboard->HasFormat(CF_UNICODETEXT));
    EXPECT_FALSE(clipboard->HasFormat(2)); // a bitmap
    EXPECT_EQ(clipboard->AsText(), QStringLiteral("0:01:02.345"));
    clipboard->Clear();
    EXPECT_FALSE(clipboard->HasFormat(CF_TEXT));
    EXPECT_TRUE(clipboard->AsText().isEmpty());
}

} // namespace
