#include "app/tools/sibling_tools.h"

#include "platform/win/shell/shell_execute.h"

#include <QProcessEnvironment>

#include <array>

namespace {

// Desktop mixers in the order they are looked for, each with the arguments that open its
// playback page where it has one.
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 4> Mixers = {{
    {u"pavucontrol", u"--tab=3"},
    {u"pwvucontrol", u""},
    {u"gnome-control-center", u"sound"},
    {u"xfce4-mixer", u""},
}};

} // namespace

QString SiblingToolArgument()
{
    return QStringLiteral("-Tessmere");
}

bool IsProEdition(const QString &Title)
{
    return Title == QStringLiteral("Quillon Pro");
}

bool IsWebEdition(const QString &Title)
{
    return Title == QStringLiteral("Quillon") || IsProEdition(Title);
}

QString MixerCommandLine()
{
    const QString configured
        = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUILLON_MIXER"));
    if (!configured.trimmed().isEmpty()) {
        return configured.trimmed();
    }
    for (const auto &[name, arguments] : Mixers) {
        const QString program = FindProgram(QString::fromUtf16(name));
        if (!program.isEmpty()) {
            const QString args = QString::fromUtf16(arguments);
            const QString quoted = QLatin1Char('"') + program + QLatin1Char('"');
            return args.isEmpty() ? quoted : quoted + QLatin1Char(' ') + args;
        }
    }
    return QString();
}
