#pragma once

// Drive devices on Linux: the pass-through route is SG_IO with the caller's command blocks, the
// control-call route is the CD-ROM table-of-contents ioctls.

#include "cd/drive/cd_device.h"

class TLinuxCdDeviceIo : public ICdDeviceIo
{
public:
    std::unique_ptr<ICdDeviceHandle>
    Open(const QString &deviceName, bool writeAccess, DWORD &error) override;
};

/// The platform error number that stands for a Linux errno value.
DWORD CdErrorFromErrno(int errnoValue);
