#include "testing/support/temp_home.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace testing_support {

namespace {
std::unique_ptr<QTemporaryDir> g_home;
}

void InstallTemporaryHome()
{
    if (g_home) {
        return;
    }
    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                             + QStringLiteral("/quillon-test-XXXXXX"));
    const QString root = g_home->path();
    const struct
    {
        const char *var;
        const char *sub;
    } folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_MUSIC_DIR", "/Music"},
        {"XDG_RUNTIME_DIR", "/runtime"},
    };
    for (const auto &f : folders) {
        const QString path = root + QLatin1String(f.sub);
        QDir().mkpath(path);
        ::setenv(f.var, path.toLocal8Bit().constData(), 1);
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString TemporaryHome()
{
    return g_home ? g_home->path() : QString();
}

} // namespace testing_support
