/*
 * Turns drive letters into bit tests and root paths to ask for free space and drive kinds. The two
 * searches take the drive mask once and query the kind of the present letters only.
 */
#include "program/shared/drives.h"

#include "platform/win/shell/drives.h"

namespace {

bool Present(DWORD Mask, char16_t Letter)
{
    // Bit 0 stands for A, so for D the mask is shifted right by 3 before the lowest bit is taken.
    return (Mask >> (Letter - u'A') & 1) != 0;
}

QString Root(QChar Letter)
{
    return QString(Letter) + QStringLiteral(":/");
}

} // namespace

float DriveFreeGB(QChar Letter)
{
    UInt64 bytes = 0;
    if (!GetDiskFreeSpaceEx(Root(Letter), &bytes, nullptr, nullptr)) {
        return -1;
    }
    // Divided as double to keep the fraction: 1610612736 bytes give 1.5.
    return static_cast<float>(static_cast<double>(bytes) / (UInt64(1) << 30));
}

QChar LargestFixedDrive()
{
    const DWORD mask = GetLogicalDrives();
    QChar best = u'C';
    // Starts below 0 so that even a full fixed drive, with 0 free, replaces the fallback letter.
    float bestFree = -1;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        if (!Present(mask, letter) || GetDriveType(Root(letter)) != DRIVE_FIXED) {
            continue;
        }
        // Strictly more: of equal drives the first stays, and a drive that cannot be asked
        // (−1) never wins.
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
    const DWORD mask = GetLogicalDrives();
    Integer count = 0;
    for (char16_t letter = u'C'; letter <= u'Z'; ++letter) {
        if (Present(mask, letter) && GetDriveType(Root(letter)) == DRIVE_CDROM) {
            ++count;
        }
    }
    return count;
}
