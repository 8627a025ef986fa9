#pragma once

// Drive inspection over the drive table: free space, the fixed drive with the most room (the
// recording folder's drive) and the number of CD drives.

#include "platform/win/types.h"

#include <QChar>

/// Free bytes available on the drive, in units of 2^30; −1 when the query fails.
float DriveFreeGB(QChar Letter);

/// The letter (upper case) of the fixed drive with the most free space; of equal ones the first
/// in the order A to Z. A drive whose free space cannot be read never wins; when no fixed drive
/// answers, "C".
QChar LargestFixedDrive();

/// The number of drive letters C to Z that are CD drives.
Integer CountCDDrives();
