/*
 * Registers each fake drive under one device name with both the enumerator and the device I/O,
 * then installs a drive access that works on those two fakes.
 */
#include "cd/fakes/fake_cd_machine.h"

TFakeCdMachine::TFakeCdMachine(int DriveCount)
{
    for (int i = 0; i < DriveCount; ++i) {
        const QString device = QStringLiteral("/dev/fakecd%1").arg(i);
        FDevices.Devices.append({char('D' + i), device});
        FDrives.push_back(std::make_unique<TFakeCdDrive>());
        FDrives.back()->SetIdentity("FAKE", "CD DRIVE", "1.0");
        FDrives.back()->Disc = DefaultDisc();
        FDeviceIo.Drives.insert(device, FDrives.back().get());
    }
    TCdPlatform platform;
    platform.Devices = &FDevices;
    platform.DeviceIo = &FDeviceIo;
    FAccess = std::make_unique<TCdDriveAccess>(platform);
    FInstalled = std::make_unique<TServiceScope<TCdDriveAccess>>(&SetCdDriveAccess, *FAccess);
}

TFakeCdMachine::~TFakeCdMachine() = default;

TFakeDisc TFakeCdMachine::DefaultDisc()
{
    // At 75 frames a second, 15000 frames are 200 seconds, which is 3:20.
    return AudioDisc({150, 15000}, 30000);
}
