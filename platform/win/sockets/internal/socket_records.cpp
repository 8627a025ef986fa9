#include "platform/win/sockets/internal/socket_records.h"

#include "platform/win/message_queue.h"
#include "platform/win/sockets/internal/posix_sockets.h"
#include "platform/win/sockets/winsock.h"
#include "platform/win/window_core.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>

#include <map>
#include <vector>

namespace sockets_internal {

using namespace winsock;

// The notifiers of one socket, on the thread that selected it. They are enabled only while the
// socket may report something, so that a level-triggered notifier never spins on data that
// waits for the program to read it.
class TSocketWatch : public QObject
{
public:
    TSocketWatch(const TSocketRecordPtr &record)
        : FRead(record->Fd, QSocketNotifier::Read)
        , FWrite(record->Fd, QSocketNotifier::Write)
        , FUrgent(record->Fd, QSocketNotifier::Exception)
        , FThread(GetCurrentThreadId())
    {
        const std::weak_ptr<TSocketRecord> weak = record;
        for (QSocketNotifier *n : {&FRead, &FWrite, &FUrgent}) {
            n->setEnabled(false);
        }
        QObject::connect(&FRead, &QSocketNotifier::activated, this, [weak] { OnReadable(weak); });
        QObject::connect(&FWrite, &QSocketNotifier::activated, this, [weak] { OnWritable(weak); });
        QObject::connect(&FUrgent, &QSocketNotifier::activated, this, [weak] { OnUrgent(weak); });
    }

    DWORD Thread() const { return FThread; }

    void Apply(bool read, bool write, bool urgent)
    {
        Set(FRead, read);
        Set(FWrite, write);
        Set(FUrgent, urgent);
    }

    /// Disposes of the watch from any thread.
    void Dispose()
    {
        if (FThread == GetCurrentThreadId()) {
            delete this;
        } else {
            deleteLater(); // its thread deletes it; the record is gone, so it reports nothing
        }
    }

private:
    static void Set(QSocketNotifier &n, bool on)
    {
        if (n.isEnabled() != on) {
            n.setEnabled(on);
        }
    }

    static void OnReadable(const std::weak_ptr<TSocketRecord> &weak);
    static void OnWritable(const std::weak_ptr<TSocketRecord> &weak);
    static void OnUrgent(const std::weak_ptr<TSocketRecord> &weak);

    QSocketNotifier FRead;
    QSocketNotifier FWrite;
    QSocketNotifier FUrgent;
    DWORD FThread;
};

namespace {

struct TSocketTable
{
    std::recursive_mutex Mutex;
    std::map<TSocket, TSocketRecordPtr> Sockets;
    TSocket LastHandle = 0x100; // small numbers look like descriptors; keep them apart
};

TSocketTable &Table()
{
    static auto *table = new TSocketTable; // never freed: sockets may be closed during exit
    return *table;
}

int Fd(const TSocketRecord &record)
{
    return record.Fd;
}

bool Selected(const TSocketRecord &record)
{
    return record.Events != 0 && record.Watch != nullptr;
}

void ReleaseWatch(TSocketRecord &record)
{
    if (record.Watch != nullptr) {
        record.Watch->Dispose();
        record.Watch = nullptr;
    }
}

// A stream socket's read readiness: data to report, the peer's close, or a reset.
void ReportReadable(TSocketRecord &r)
{
    const TSysPoll poll = SysPoll(Fd(r));
    Integer error = 0;
    const int pending = SysPendingBytes(Fd(r), error);
    if (pending > 0 && r.ReadEnabled && (r.Events & FD_READ) != 0) {
        PostEvent(r, FD_READ, 0);
        r.ReadEnabled = false;
    }
    if ((poll.PeerClosed || poll.Failed) && !r.CloseReported) {
        Integer closeError = 0;
        if (poll.Failed) {
            int pendingError = 0;
            SysGetOption(Fd(r), TSysOption::Error, pendingError, error);
            closeError = pendingError != 0 ? pendingError : WSAECONNRESET;
        }
        // Without FD_CLOSE selected the end is still noted, so that it stops being watched.
        r.CloseReported = true;
        if ((r.Events & FD_CLOSE) != 0) {
            PostEvent(r, FD_CLOSE, closeError);
        }
    }
}

} // namespace

void TSocketWatch::OnReadable(const std::weak_ptr<TSocketRecord> &weak)
{
    std::lock_guard lock(SocketLock());
    const TSocketRecordPtr record = weak.lock();
    if (!record || !Selected(*record)) {
        return;
    }
    TSocketRecord &r = *record;
    if (r.Listening) {
        if (r.AcceptEnabled && (r.Events & FD_ACCEPT) != 0) {
            PostEvent(r, FD_ACCEPT, 0);
            r.AcceptEnabled = false;
        }
    } else if (r.Type == SOCK_STREAM) {
        ReportReadable(r);
    } else if (r.ReadEnabled && (r.Events & FD_READ) != 0) {
        PostEvent(r, FD_READ, 0);
        r.ReadEnabled = false;
    }
    UpdateWatch(record);
}

void TSocketWatch::OnWritable(const std::weak_ptr<TSocketRecord> &weak)
{
    std::lock_guard lock(SocketLock());
    const TSocketRecordPtr record = weak.lock();
    if (!record || !Selected(*record)) {
        return;
    }
    TSocketRecord &r = *record;
    if (r.Connecting) {
        int error = 0;
        Integer ignored = 0;
        SysGetOption(Fd(r), TSysOption::Error, error, ignored);
        r.Connecting = false;
        r.Connected = error == 0;
        if ((r.Events & FD_CONNECT) != 0) {
            PostEvent(r, FD_CONNECT, error);
        }
        if (error == 0 && (r.Events & FD_WRITE) != 0) {
            PostEvent(r, FD_WRITE, 0);
        }
    } else if (r.WriteWanted) {
        r.WriteWanted = false;
        if ((r.Events & FD_WRITE) != 0) {
            PostEvent(r, FD_WRITE, 0);
        }
    }
    UpdateWatch(record);
}

void TSocketWatch::OnUrgent(const std::weak_ptr<TSocketRecord> &weak)
{
    std::lock_guard lock(SocketLock());
    const TSocketRecordPtr record = weak.lock();
    if (!record || !Selected(*record)) {
        return;
    }
    if (record->UrgentEnabled && (record->Events & FD_OOB) != 0) {
        PostEvent(*record, FD_OOB, 0);
        record->UrgentEnabled = false;
    }
    UpdateWatch(record);
}

std::recursive_mutex &SocketLock()
{
    return Table().Mutex;
}

TSocket NewSocketHandle()
{
    std::lock_guard lock(SocketLock());
    return ++Table().LastHandle;
}

TSocketRecordPtr FindSocket(TSocket handle)
{
    std::lock_guard lock(SocketLock());
    auto &sockets = Table().Sockets;
    const auto it = sockets.find(handle);
    return it == sockets.end() ? nullptr : it->second;
}

void AddSocket(const TSocketRecordPtr &record)
{
    std::lock_guard lock(SocketLock());
    Table().Sockets[record->Handle] = record;
}

void RemoveSocket(const TSocketRecordPtr &record)
{
    std::lock_guard lock(SocketLock());
    Table().Sockets.erase(record->Handle);
    record->Events = 0;
    record->Window = nullptr;
    ReleaseWatch(*record);
}

void CloseAllSockets()
{
    std::vector<TSocketRecordPtr> records;
    {
        std::lock_guard lock(SocketLock());
        for (const auto &[handle, record] : Table().Sockets) {
            records.push_back(record);
        }
    }
    for (const TSocketRecordPtr &record : records) {
        RemoveSocket(record);
        SysClose(Fd(*record));
    }
}

void PostEvent(const TSocketRecord &record, Integer event, Integer error)
{
    PostMessage(record.Window,
                record.Message,
                static_cast<WPARAM>(record.Handle),
                WSAMAKESELECTREPLY(static_cast<Word>(event), static_cast<Word>(error)));
}

void SelectEvents(const TSocketRecordPtr &record, HWND window, UINT message, Integer events)
{
    std::lock_guard lock(SocketLock());
    TSocketRecord &r = *record;
    if (events == 0) {
        r.Events = 0;
        r.Window = nullptr;
        r.Message = 0;
        ReleaseWatch(r);
        return;
    }
    r.Window = window;
    r.Message = message;
    r.Events = events;
    // A new selection records every event afresh.
    r.ReadEnabled = true;
    r.AcceptEnabled = true;
    r.UrgentEnabled = true;
    if (r.Watch != nullptr && r.Watch->Thread() != GetCurrentThreadId()) {
        ReleaseWatch(r);
    }
    if (r.Watch == nullptr) {
        if (QCoreApplication::instance() != nullptr
            && QAbstractEventDispatcher::instance() == nullptr) {
            QEventLoop ensureDispatcher; // a thread that Qt did not start gets its dispatcher
        }
        r.Watch = new TSocketWatch(record); // freed by ReleaseWatch
    }
    if (r.ConnectOutcomeKnown) {
        r.ConnectOutcomeKnown = false;
        r.Connecting = false;
        r.Connected = r.ConnectError == 0;
        if ((events & FD_CONNECT) != 0) {
            PostEvent(r, FD_CONNECT, r.ConnectError);
        }
        if (r.Connected && (events & FD_WRITE) != 0) {
            PostEvent(r, FD_WRITE, 0);
        }
    } else if (r.FreshlyAccepted && (events & FD_WRITE) != 0) {
        PostEvent(r, FD_WRITE, 0);
    }
    r.FreshlyAccepted = false;
    UpdateWatch(record);
}

void UpdateWatch(const TSocketRecordPtr &record)
{
    std::lock_guard lock(SocketLock());
    TSocketRecord &r = *record;
    if (!Selected(r)) {
        return;
    }
    if (r.Watch->Thread() != GetCurrentThreadId()) {
        // Notifiers are touched only on their own thread.
        const std::weak_ptr<TSocketRecord> weak = record;
        QMetaObject::invokeMethod(
            r.Watch,
            [weak] {
                if (const TSocketRecordPtr alive = weak.lock()) {
                    UpdateWatch(alive);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    bool read = false;
    if (r.Listening) {
        read = r.AcceptEnabled && (r.Events & FD_ACCEPT) != 0;
    } else if (r.Type == SOCK_STREAM) {
        read = r.Connected && !r.CloseReported && r.ReadEnabled
               && (r.Events & (FD_READ | FD_CLOSE)) != 0;
    } else {
        read = r.ReadEnabled && (r.Events & FD_READ) != 0;
    }
    const bool write = r.Connecting || (r.WriteWanted && (r.Events & FD_WRITE) != 0);
    const bool urgent = r.Connected && r.UrgentEnabled && (r.Events & FD_OOB) != 0;
    r.Watch->Apply(read, write, urgent);
}

} // namespace sockets_internal
