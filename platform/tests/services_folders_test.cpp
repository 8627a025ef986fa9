#include "platform/win/folders.h"
#include "platform/win/shell/shell_folders.h"
#include "testing/support/env_override.h"
#include "testing/support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testing_support::TEnvOverride;

class ServicesFoldersTest : public ::testing::Test
{
protected:
    void WriteUserDirs(const QByteArray &text)
    {
        QDir().mkpath(AppDataFolder());
        QFile file(AppDataFolder() + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    ~ServicesFoldersTest() override
    {
        QFile::remove(AppDataFolder() + QStringLiteral("/user-dirs.dirs"));
    }

    const QString Home = QDir::cleanPath(testing_support::TemporaryHome());
};

TEST_F(ServicesFoldersTest, MusicFolderFromVariableUserDirsOrHome)
{
    {
        TEnvOverride music("XDG_MUSIC_DIR", "/srv/music/");
        EXPECT_EQ(ShellFolderPath(TShellFolder::MyMusic), QStringLiteral("/srv/music"));
    }
    TEnvOverride noMusic("XDG_MUSIC_DIR", nullptr);
    EXPECT_EQ(ShellFolderPath(QStringLiteral("My Music")), Home + QStringLiteral("/Music"));

    WriteUserDirs("# written by the desktop\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
                  "XDG_DOCUMENTS_DIR=\"/data/docs\"\n");
    EXPECT_EQ(ShellFolderPath(TShellFolder::MyMusic), Home + QStringLiteral("/Musik"));
    EXPECT_EQ(ShellFolderPath(TShellFolder::Desktop), Home + QStringLiteral("/Schreibtisch"));
    EXPECT_EQ(ShellFolderPath(QStringLiteral("personal")), QStringLiteral("/data/docs"));

    // Relative values and broken lines are ignored, as the desktop's reader does; "$HOME" alone
    // is the home folder.
    WriteUserDirs("XDG_MUSIC_DIR=\"Musik\"\n"
                  "XDG_MUSIC_DIR=$HOME/NoQuotes\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME\"\n"
                  "XDG_MUSIC_DIR=\"\n");
    EXPECT_EQ(ShellFolderPath(TShellFolder::MyMusic), Home + QStringLiteral("/Music"));
    EXPECT_EQ(ShellFolderPath(TShellFolder::Personal), Home);
}

TEST_F(ServicesFoldersTest, NamedFoldersFollowTheirVariables)
{
    EXPECT_EQ(ShellFolderPath(QStringLiteral("AppData")), AppDataFolder());
    {
        TEnvOverride cache("XDG_CACHE_HOME", "/var/cache/me");
        EXPECT_EQ(ShellFolderPath(QStringLiteral("Local AppData")),
                  QStringLiteral("/var/cache/me"));
    }
    {
        TEnvOverride cache("XDG_CACHE_HOME", "relative");
        EXPECT_EQ(ShellFolderPath(TShellFolder::Cache), Home + QStringLiteral("/.cache"));
    }
    {
        TEnvOverride temp("TMPDIR", "/var/tmp/");
        EXPECT_EQ(ShellFolderPath(TShellFolder::Temp), QStringLiteral("/var/tmp"));
    }
    EXPECT_EQ(ShellFolderPath(TShellFolder::Profile), Home);
    EXPECT_TRUE(ShellFolderPath(QStringLiteral("Fonts")).isEmpty());
}

} // namespace
