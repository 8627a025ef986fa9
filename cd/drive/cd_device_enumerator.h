#pragma once

// The CD devices of the machine with the drive letters the program shows for them. Letters are
// handed out after the fixed drives, in device order, and never beyond Z.

#include <QList>
#include <QString>

struct TCdDevice
{
    char DriveLetter = 0;
    QString DevicePath;
    friend bool operator==(const TCdDevice &, const TCdDevice &) = default;
};

class ICdDeviceEnumerator
{
public:
    virtual ~ICdDeviceEnumerator() = default;
    /// The CD devices in drive-letter order.
    virtual QList<TCdDevice> CdDevices() const = 0;
    /// The device behind a drive letter, or an empty text when the letter is not a CD drive.
    QString DevicePathOf(char driveLetter) const;
};

/// Finds the CD devices of a Linux machine: the "drive name:" line of the kernel's CD-ROM
/// information file, or the sr block devices when that file names none.
class TLinuxCdDeviceEnumerator : public ICdDeviceEnumerator
{
public:
    /// The defaults are the real system files; tests point them at a temporary folder. The first
    /// letter follows the fixed drives (C: stands for the root file system).
    explicit TLinuxCdDeviceEnumerator(char firstLetter = 'D',
                                      QString cdromInfoPath
                                      = QStringLiteral("/proc/sys/dev/cdrom/info"),
                                      QString sysBlockPath = QStringLiteral("/sys/block"),
                                      QString devPath = QStringLiteral("/dev"));

    QList<TCdDevice> CdDevices() const override;

private:
    char FFirstLetter;
    QString FCdromInfoPath;
    QString FSysBlockPath;
    QString FDevPath;
};
