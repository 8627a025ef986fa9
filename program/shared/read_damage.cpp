#include "program/shared/read_damage.h"

#include "program/shared/time_format.h"

#include <QStringList>

#include <algorithm>

QString ReadDamageText(const QString &FileName,
                       const TReadDamage &Damage,
                       Int64 HeldFrames,
                       Integer SampleRate,
                       const QString &Done)
{
    const Int64 rate = std::max<Int64>(SampleRate, 1);
    const auto timeText = [rate](Int64 Frames) {
        return FormatMs(Integer(std::min<Int64>(Frames * 1000 / rate, 0x7FFFFFFF)));
    };
    QStringList problems;
    if (!Damage.LeftOut.isEmpty()) {
        problems.append(
            QStringLiteral("The file \"%1\" is damaged: %2.").arg(FileName, Damage.LeftOut));
    }
    if (Damage.MissingFrames != 0) {
        const QString lacking
            = Damage.MissingFrames > 0
                  ? QStringLiteral("%1 (%2 samples) of the length its header declares are missing")
                        .arg(timeText(Damage.MissingFrames))
                        .arg(Damage.MissingFrames)
                  : QStringLiteral("it ends before its audio stream does, and how much is "
                                   "missing cannot be told");
        problems.append(QStringLiteral("The file \"%1\" is cut short: %2.").arg(FileName, lacking));
    }
    const QString rest
        = HeldFrames >= 0
              ? QStringLiteral("What it holds, %1, has been %2.").arg(timeText(HeldFrames), Done)
              : QStringLiteral("What it holds has been %1.").arg(Done);
    return problems.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n\r\n") + rest;
}
