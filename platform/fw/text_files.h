#pragma once

// Reading and writing whole text files: the encoding rules shared by string lists and INI files
// (read UTF-8, or Latin-1 when the bytes are not valid UTF-8; write UTF-8) and the safe save
// (write a temporary file in the same folder, then rename it over the old one, so a failed save
// leaves the old file as it was).

#include <QByteArray>
#include <QString>

/// Decodes file bytes: a UTF-8 byte-order mark is skipped; bytes that are not valid UTF-8 are
/// read as Latin-1.
QString DecodeTextBytes(const QByteArray &Bytes);

/// Writes Bytes to FileName through a temporary file in the same folder and a rename; an old
/// file's permissions are kept. On failure returns false with a readable reason (the folder
/// missing, not writable, ...) and leaves any old file untouched. Sync also waits until the
/// bytes are on the disk, which costs milliseconds: files written at every change skip it.
bool SaveFileSafely(const QString &FileName,
                    const QByteArray &Bytes,
                    QString &Error,
                    bool Sync = true);

/// Reads the whole file. Returns false with a reason when it cannot be read or is larger than
/// MaxBytes; a missing file gives false with Missing set.
bool ReadWholeFile(
    const QString &FileName, qint64 MaxBytes, QByteArray &Bytes, bool &Missing, QString &Error);
