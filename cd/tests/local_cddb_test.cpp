#include "cd/cddb/local_cddb.h"

#include "cd/fakes/fake_cd_drive.h"
#include "cd/tests/test_files.h"
#include "testing/support/recording_message_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LocalCddb, CategoryIndexKeepsFortyCharactersALetter)
{
    QTemporaryDir folder;
    const QByteArray longLine = QByteArray(40, 'x') + "-cut";
    WriteTestFile(folder.filePath(QStringLiteral("Cat.idx")),
                  "blues\r\nclassical\n" + longLine + "\rdata\r\n");
    TLocalCDDB local;
    local.SetPath(folder.path());
    EXPECT_TRUE(local.CategoriesLoaded());
    EXPECT_EQ(local.Path(), folder.path() + QLatin1Char('/'));
    const auto &categories = local.Categories();
    EXPECT_EQ(categories[0], QByteArray("blues"));
    EXPECT_EQ(categories[1], QByteArray("classical"));
    EXPECT_EQ(categories[2], QByteArray(40, 'x'));
    EXPECT_EQ(categories[3], QByteArray("data"));
    EXPECT_TRUE(categories[4].isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("index.log"))));
}

TEST(LocalCddb, HugeOrBinaryIndexStaysBounded)
{
    QTemporaryDir folder;
    QByteArray content = QByteArray(1 << 20, '\0') + "\n";
    for (int i = 0; i < 100; ++i) {
        content += "cat" + QByteArray::number(i) + "\n";
    }
    WriteTestFile(folder.filePath(QStringLiteral("Cat.idx")), content);
    TLocalCDDB local;
    local.SetPath(folder.path());
    EXPECT_TRUE(local.CategoriesLoaded());
    EXPECT_EQ(local.Categories()[0], QByteArray(40, '\0'));
    EXPECT_EQ(local.Categories()[25], QByteArray("cat24"));
}

TEST(LocalCddb, MissingIndexIsLoggedOnlyForAnotherFolder)
{
    TLocalCDDB here;
    EXPECT_EQ(here.Path(), QDir::currentPath() + QLatin1Char('/'));

    QTemporaryDir folder;
    TLocalCDDB local;
    local.SetPath(folder.path());
    EXPECT_FALSE(local.CategoriesLoaded());
    local.SetPath(folder.path() + QLatin1Char('/'));
    const QString expected = QStringLiteral("Error => Cannot find the file ") + folder.path()
                             + QStringLiteral("/Cat.idx");
    EXPECT_EQ(ReadAll(folder.filePath(QStringLiteral("index.log"))),
              (expected + expected).toUtf8());
}

TEST(LocalCddb, LogWriterAppendsAndReportsFailures)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("index.log"));
    AppendToLog(log, QStringLiteral("one"));
    AppendToLog(log, QStringLiteral("two"));
    EXPECT_EQ(ReadAll(log), QByteArray("onetwo"));

    testing_support::TRecordingMessageBoxService boxes;
    AppendToLog(folder.filePath(QStringLiteral("missing/index.log")), QStringLiteral("lost"));
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(boxes.Last().Text,
              QStringLiteral("Couldn't create log file!\nError message was: 'lost'"));
    EXPECT_EQ(boxes.Last().Caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes.Last().Flags, MB_OK);
}

} // namespace
