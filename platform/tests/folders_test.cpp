#include "platform/win/folders.h"

#include "testing/support/temp_home.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object and restores it afterwards.
class TEnvOverride
{
public:
    TEnvOverride(const char *name, const char *value)
        : FName(name)
        , FHad(qEnvironmentVariableIsSet(name))
        , FOld(qgetenv(name))
    {
        if (value == nullptr) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~TEnvOverride()
    {
        if (FHad) {
            qputenv(FName, FOld);
        } else {
            qunsetenv(FName);
        }
    }

private:
    const char *FName;
    bool FHad;
    QByteArray FOld;
};

TEST(Folders, AppDataFolderFollowsXdgConfigHomeOrFallsBackToDotConfig)
{
    const QString home = testing_support::TemporaryHome();
    ASSERT_FALSE(home.isEmpty());
    {
        TEnvOverride config("XDG_CONFIG_HOME", "/srv/conf/");
        EXPECT_EQ(AppDataFolder(), QStringLiteral("/srv/conf"));
    }
    {
        TEnvOverride config("XDG_CONFIG_HOME", "relative/conf"); // not absolute: ignored
        EXPECT_EQ(AppDataFolder(), QDir::cleanPath(home + QStringLiteral("/.config")));
    }
    {
        TEnvOverride config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(AppDataFolder(), QDir::cleanPath(home + QStringLiteral("/.config")));
    }
}

TEST(Folders, ExecutablePathArgumentsAndFolder)
{
    const QString exe = ParamStr(0);
    EXPECT_TRUE(QFileInfo(exe).isAbsolute());
    EXPECT_TRUE(QFileInfo(exe).isExecutable());
    EXPECT_EQ(ExeDir(), QFileInfo(exe).absolutePath() + QLatin1Char('/'));
    EXPECT_TRUE(ParamStr(ParamCount() + 1).isEmpty());
    EXPECT_TRUE(ParamStr(-1).isEmpty());
}

} // namespace
