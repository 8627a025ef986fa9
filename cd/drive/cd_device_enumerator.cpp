#include "cd/drive/cd_device_enumerator.h"

#include "platform/win/shell/drive_table.h"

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

QList<TCdDevice> TLinuxCdDeviceEnumerator::CdDevices() const
{
    QList<TCdDevice> devices;
    char letter = FFirstLetter;
    // The same names in the same order as the drive table, so a letter names one drive
    // everywhere in the program.
    const QStringList names = CdDeviceNames(FCdromInfoPath, FSysBlockPath);
    for (const QString &name : names) {
        if (letter < 'A' || letter > 'Z') {
            break;
        }
        devices.append({letter, FDevPath + QLatin1Char('/') + name});
        ++letter;
    }
    return devices;
}
