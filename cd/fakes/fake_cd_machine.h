#pragma once

// A machine with fake CD drives for tests: drives D:, E:, ... over the fake devices, and a drive
// access over them installed as the process's drive access for the machine's lifetime.

#include "cd/drive/cd_drive_access.h"
#include "cd/fakes/fake_cd_drive.h"
#include "platform/win/replaceable_service.h"

#include <memory>
#include <vector>

class TFakeCdMachine
{
public:
    /// Drives from D: on; each starts with an all-audio disc of two tracks (at 2 s and at 3:20,
    /// lead-out at 6:40).
    explicit TFakeCdMachine(int DriveCount = 1);
    ~TFakeCdMachine();
    TFakeCdMachine(const TFakeCdMachine &) = delete;
    TFakeCdMachine &operator=(const TFakeCdMachine &) = delete;

    TFakeCdDrive &Drive(int Index) { return *FDrives.at(std::size_t(Index)); }
    TCdDriveAccess &Access() { return *FAccess; }
    /// The disc every drive starts with.
    static TFakeDisc DefaultDisc();

private:
    TFakeCdDeviceEnumerator FDevices;
    TFakeCdDeviceIo FDeviceIo;
    std::vector<std::unique_ptr<TFakeCdDrive>> FDrives;
    std::unique_ptr<TCdDriveAccess> FAccess;
    std::unique_ptr<TServiceScope<TCdDriveAccess>> FInstalled;
};
