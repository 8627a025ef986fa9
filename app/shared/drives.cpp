#include "app/shared/drives.h"

#include "app/shared/desktop_services.h"

namespace {

bool Present(DWORD Mask, QChar Letter)
{
    return (Mask >> (Letter.unicode() - u'A') & 1) != 0;
}

} // namespace

float DriveFreeGB(QChar Letter)
{
    UInt64 bytes = 0;
    if (!AppDesktop().FreeBytesAvailable(Letter.toUpper(), bytes)) {
        return -1;
    }
    return static_cast<float>(static_cast<double>(bytes) / (1ULL << 30));
}

QChar LargestFixedDrive()
{
    TAppDesktop &desktop = AppDesktop();
    const DWORD mask = desktop.LogicalDrives();
    QChar best = u'C';
    float bestFree = -1;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        if (!Present(mask, letter) || desktop.DriveKind(letter) != TAppDesktop::TDriveKind::Fixed) {
            continue;
        }
        const float free = DriveFreeGB(letter);
        if (free > bestFree) {
            best = letter;
            bestFree = free;
        }
    }
    return best;
}

Integer CountCDDrives()
{
    TAppDesktop &desktop = AppDesktop();
    const DWORD mask = desktop.LogicalDrives();
    Integer count = 0;
    for (char16_t letter = u'C'; letter <= u'Z'; ++letter) {
        if (Present(mask, letter) && desktop.DriveKind(letter) == TAppDesktop::TDriveKind::CDRom) {
            ++count;
        }
    }
    return count;
}
