#pragma once

// Files attached to messages: their content type and the streams they are read through.

#include "platform/fw/streams.h"

#include <QByteArray>
#include <QString>

/// The MIME type for a file by its extension (compared without regard to case):
/// "application/octet-stream" for any extension not known, and for a name without one.
QByteArray ContentTypeForFile(const QString &fileName);

/// Opens `fileName` with a file-stream mode (fmOpenRead, ...); raises the stream's EFOpenError
/// or EFCreateError naming the file and the reason when it cannot.
TOwnedPtr<TFileStream> OpenFileStream(const QString &fileName, Word mode);

/// Frees the stream and leaves the pointer empty; nothing happens when it is already empty.
void CloseFileStream(TOwnedPtr<TFileStream> &stream);
