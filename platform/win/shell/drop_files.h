#pragma once

// Files dropped from the desktop on a window. A window that accepts files (DragAcceptFiles)
// receives WM_DROPFILES with a drop handle in WParam; the handler asks the handle for the number
// of files and their names (DragQueryFile) and for the drop point (DragQueryPoint), then
// releases it (DragFinish). Names come whole: nothing is cut to a buffer length.
//
// The window layer delivers a desktop drop with DeliverDroppedFiles; a handle the handler did
// not release is released after the message. A handle that was released, or never was one, is
// refused by every call.

#include "platform/win/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct TDropHandle;
using HDROP = TDropHandle *;

/// The index that asks DragQueryFile for the number of files.
constexpr UINT DRAG_QUERY_FILE_COUNT = 0xFFFFFFFF;

/// Marks a window as one that takes files dropped from the desktop (or no longer does).
void DragAcceptFiles(HWND Window, BOOL Accept);
/// Whether a live window takes dropped files.
bool AcceptsDroppedFiles(HWND Window);

/// With DRAG_QUERY_FILE_COUNT: the number of files. Otherwise the length of the name at that
/// index, stored into FileName when it is not null; 0 for an invalid handle or index.
UINT DragQueryFile(HDROP Drop, UINT Index, QString *FileName);
/// The drop point in the window's client coordinates; true when it lies in the client area.
BOOL DragQueryPoint(HDROP Drop, TPoint *Point);
/// Releases the handle.
void DragFinish(HDROP Drop);

/// Sends WM_DROPFILES for the files to a window that accepts them; false (and nothing sent)
/// when it does not or there are no files.
bool DeliverDroppedFiles(HWND Window,
                         const QStringList &Files,
                         TPoint ClientPoint,
                         bool InClientArea = true);

/// The local files among dropped URLs, in their order; other URLs are left out.
QStringList LocalFilesOf(const QList<QUrl> &Urls);
