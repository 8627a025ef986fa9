#include "cd/drive/cd_device_enumerator.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// The information file is small; anything larger is not the file we expect.
constexpr qint64 MaxInfoFileSize = 64 * 1024;
constexpr int MaxDeviceNameLength = 32;

bool IsPlainDeviceName(const QString &name)
{
    if (name.isEmpty() || name.size() > MaxDeviceNameLength) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetterOrNumber() && c.unicode() < 0x80;
    });
}

// Orders sr2 before sr10: the name's letters first, then the number that ends it.
bool DeviceNameLess(const QString &a, const QString &b)
{
    auto split = [](const QString &name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit()) {
            --digits;
        }
        return std::pair{name.left(digits), name.mid(digits)};
    };
    const auto [prefixA, numberA] = split(a);
    const auto [prefixB, numberB] = split(b);
    if (prefixA != prefixB) {
        return prefixA < prefixB;
    }
    if (numberA.size() != numberB.size()) {
        return numberA.size() < numberB.size();
    }
    return numberA < numberB;
}

} // namespace

QString ICdDeviceEnumerator::DevicePathOf(char driveLetter) const
{
    if (driveLetter == 0) {
        return {};
    }
    const QList<TCdDevice> devices = CdDevices();
    for (const TCdDevice &device : devices) {
        if (device.DriveLetter == driveLetter) {
            return device.DevicePath;
        }
    }
    return {};
}

TLinuxCdDeviceEnumerator::TLinuxCdDeviceEnumerator(char firstLetter,
                                                   QString cdromInfoPath,
                                                   QString sysBlockPath,
                                                   QString devPath)
    : FFirstLetter(firstLetter)
    , FCdromInfoPath(std::move(cdromInfoPath))
    , FSysBlockPath(std::move(sysBlockPath))
    , FDevPath(std::move(devPath))
{}

QList<QString> TLinuxCdDeviceEnumerator::DeviceNames() const
{
    QList<QString> names;
    QFile info(FCdromInfoPath);
    if (info.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = info.read(MaxInfoFileSize).split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith("drive name:")) {
                continue;
            }
            const QList<QByteArray> words = line.mid(11).simplified().split(' ');
            for (const QByteArray &word : words) {
                const QString name = QString::fromLatin1(word);
                if (IsPlainDeviceName(name) && !names.contains(name)) {
                    names.append(name);
                }
            }
            break;
        }
    } else {
        const QStringList entries
            = QDir(FSysBlockPath)
                  .entryList({QStringLiteral("sr*")},
                             QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : entries) {
            if (IsPlainDeviceName(name)) {
                names.append(name);
            }
        }
    }
    // The kernel lists the newest drive first; number order keeps letters stable (sr2 < sr10).
    std::sort(names.begin(), names.end(), DeviceNameLess);
    return names;
}

QList<TCdDevice> TLinuxCdDeviceEnumerator::CdDevices() const
{
    QList<TCdDevice> devices;
    char letter = FFirstLetter;
    const QList<QString> names = DeviceNames();
    for (const QString &name : names) {
        if (letter < 'A' || letter > 'Z') {
            break;
        }
        devices.append({letter, FDevPath + QLatin1Char('/') + name});
        ++letter;
    }
    return devices;
}
