#pragma once

// Files attached to messages: their content type and the streams they are read through.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

/// The MIME type for a file by its extension (compared without regard to case):
/// "application/octet-stream" for any extension not known, and for a name without one.
QByteArray ContentTypeForFile(const QString &fileName);

/// Opens `fileName` with `mode`; raises Exception naming the file and the reason when it cannot.
std::unique_ptr<QFile> OpenFileStream(const QString &fileName, QIODevice::OpenMode mode);

/// Closes and frees the stream and leaves it empty; nothing happens when it is already empty.
void CloseFileStream(std::unique_ptr<QFile> &stream);
