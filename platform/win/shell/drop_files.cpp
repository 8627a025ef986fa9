#include "platform/win/shell/drop_files.h"

#include "platform/win/window_core.h"

#include <QMutex>

#include <algorithm>
#include <memory>
#include <vector>

struct TDropHandle
{
    QStringList Files;
    TPoint Point;
    bool InClientArea = true;
};

namespace {

QMutex g_lock;
std::vector<std::unique_ptr<TDropHandle>> g_handles; // every handle not yet released
std::vector<HWND> g_acceptors;

// The live handle, or null for a released or foreign one. Called with the lock held.
TDropHandle *Find(HDROP Drop)
{
    const auto it = std::find_if(g_handles.begin(), g_handles.end(), [Drop](const auto &handle) {
        return handle.get() == Drop;
    });
    return it == g_handles.end() ? nullptr : it->get();
}

} // namespace

void DragAcceptFiles(HWND Window, BOOL Accept)
{
    QMutexLocker locker(&g_lock);
    // Windows that died without saying so are forgotten here.
    std::erase_if(g_acceptors, [Window](HWND w) { return w == Window || !IsWindow(w); });
    if (Accept != 0 && IsWindow(Window)) {
        g_acceptors.push_back(Window);
    }
}

bool AcceptsDroppedFiles(HWND Window)
{
    QMutexLocker locker(&g_lock);
    return IsWindow(Window)
           && std::find(g_acceptors.begin(), g_acceptors.end(), Window) != g_acceptors.end();
}

UINT DragQueryFile(HDROP Drop, UINT Index, QString *FileName)
{
    QMutexLocker locker(&g_lock);
    const TDropHandle *handle = Find(Drop);
    if (handle == nullptr) {
        return 0;
    }
    if (Index == DRAG_QUERY_FILE_COUNT) {
        return static_cast<UINT>(handle->Files.size());
    }
    if (Index >= static_cast<UINT>(handle->Files.size())) {
        return 0;
    }
    const QString &name = handle->Files.at(static_cast<qsizetype>(Index));
    if (FileName != nullptr) {
        *FileName = name;
    }
    return static_cast<UINT>(name.size());
}

BOOL DragQueryPoint(HDROP Drop, TPoint *Point)
{
    QMutexLocker locker(&g_lock);
    const TDropHandle *handle = Find(Drop);
    if (handle == nullptr) {
        return 0;
    }
    if (Point != nullptr) {
        *Point = handle->Point;
    }
    return handle->InClientArea ? 1 : 0;
}

void DragFinish(HDROP Drop)
{
    QMutexLocker locker(&g_lock);
    std::erase_if(g_handles, [Drop](const auto &handle) { return handle.get() == Drop; });
}

bool DeliverDroppedFiles(HWND Window,
                         const QStringList &Files,
                         TPoint ClientPoint,
                         bool InClientArea)
{
    if (Files.isEmpty() || !AcceptsDroppedFiles(Window)) {
        return false;
    }
    HDROP drop = nullptr;
    {
        auto handle = std::make_unique<TDropHandle>();
        handle->Files = Files;
        handle->Point = ClientPoint;
        handle->InClientArea = InClientArea;
        drop = handle.get();
        QMutexLocker locker(&g_lock);
        g_handles.push_back(std::move(handle));
    }
    SendMessage(Window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    DragFinish(drop); // nothing when the handler released it already
    return true;
}

QStringList LocalFilesOf(const QList<QUrl> &Urls)
{
    QStringList files;
    for (const QUrl &url : Urls) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            files << url.toLocalFile();
        }
    }
    return files;
}
