// Host, service and protocol lookups of the sockets interface, blocking and asynchronous.

#include "platform/win/message_queue.h"
#include "platform/win/sockets/host_resolver.h"
#include "platform/win/sockets/internal/interface_state.h"
#include "platform/win/sockets/internal/lookup_pool.h"
#include "platform/win/sockets/internal/posix_sockets.h"
#include "platform/win/sockets/winsock.h"
#include "platform/win/window_core.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

using namespace sockets_internal;

namespace winsock {

namespace {

template<class T>
T Failure(Integer error, T result)
{
    WSASetLastError(error);
    return result;
}

Integer LookupName(IHostResolver &resolver, const QByteArray &name, THostEntry &entry)
{
    Cardinal address = 0;
    // A dotted address answers itself, as the platform's lookups do.
    if (ParseDottedQuad(name, address)) {
        entry = THostEntry{name, {}, {address}};
        return 0;
    }
    return resolver.ByName(name, entry);
}

Integer AlignUp(Integer n)
{
    constexpr Integer a = alignof(char *);
    return (n + a - 1) / a * a;
}

// Writes a host entry into a buffer the way the platform lays it out: the entry record, the
// alias and address pointer lists, the addresses, then the texts, every pointer pointing into
// the buffer. Returns the size needed; nothing is written when the buffer is smaller.
Integer PackHostEntry(const THostEntry &entry, char *buffer, Integer size)
{
    const auto aliasCount = static_cast<Integer>(entry.Aliases.size());
    const auto addressCount = static_cast<Integer>(entry.Addresses.size());
    const Integer aliasListAt = AlignUp(sizeof(THostEnt));
    const Integer addressListAt = aliasListAt + (aliasCount + 1) * Integer(sizeof(char *));
    const Integer addressesAt = addressListAt + (addressCount + 1) * Integer(sizeof(char *));
    Integer textAt = addressesAt + addressCount * 4;
    Integer needed = textAt + static_cast<Integer>(entry.Name.size()) + 1;
    for (const QByteArray &alias : entry.Aliases) {
        needed += static_cast<Integer>(alias.size()) + 1;
    }
    if (buffer == nullptr || needed > size) {
        return needed;
    }
    std::memset(buffer, 0, static_cast<size_t>(needed));
    const auto putPointer
        = [buffer](Integer at, char *value) { std::memcpy(buffer + at, &value, sizeof value); };
    const auto putText = [&](const QByteArray &text) {
        char *start = buffer + textAt;
        std::memcpy(start, text.constData(), static_cast<size_t>(text.size()));
        textAt += static_cast<Integer>(text.size()) + 1;
        return start;
    };
    THostEnt record;
    record.h_addrtype = static_cast<std::int16_t>(AF_INET);
    record.h_length = 4;
    record.h_aliases = reinterpret_cast<char **>(buffer + aliasListAt);
    record.h_addr_list = reinterpret_cast<char **>(buffer + addressListAt);
    record.h_name = putText(entry.Name);
    for (Integer i = 0; i < aliasCount; ++i) {
        putPointer(aliasListAt + i * Integer(sizeof(char *)), putText(entry.Aliases[i]));
    }
    for (Integer i = 0; i < addressCount; ++i) {
        const Cardinal address = entry.Addresses[i];
        std::memcpy(buffer + addressesAt + i * 4, &address, 4);
        putPointer(addressListAt + i * Integer(sizeof(char *)), buffer + addressesAt + i * 4);
    }
    std::memcpy(buffer, &record, sizeof record);
    return needed;
}

// The calling thread's entry of the blocking lookups.
THostEnt *ThreadHostEntry(const THostEntry &entry)
{
    thread_local std::vector<std::max_align_t> storage;
    const Integer needed = PackHostEntry(entry, nullptr, 0);
    storage.assign(static_cast<size_t>(needed) / sizeof(std::max_align_t) + 1, {});
    auto *buffer = reinterpret_cast<char *>(storage.data());
    PackHostEntry(entry, buffer, needed);
    return reinterpret_cast<THostEnt *>(buffer);
}

// ---- Asynchronous lookups ----

constexpr UINT kLookupFinished = WM_USER + 1;

struct TLookup
{
    HWND Window = nullptr;
    UINT Message = 0;
    char *Buffer = nullptr;
    Integer BufferLength = 0;
    bool Done = false;
    Integer Error = 0;
    THostEntry Entry;
};

struct TLookups
{
    std::mutex Mutex;
    std::map<THandle, TLookup> Pending;
    THandle LastHandle = 0;
};

TLookups &Lookups()
{
    static auto *lookups = new TLookups; // never freed: workers may finish during exit
    return *lookups;
}

void FinishLookup(THandle handle)
{
    TLookups &lookups = Lookups();
    TLookup lookup;
    {
        std::lock_guard lock(lookups.Mutex);
        const auto it = lookups.Pending.find(handle);
        if (it == lookups.Pending.end() || !it->second.Done) {
            return; // cancelled meanwhile
        }
        lookup = std::move(it->second);
        lookups.Pending.erase(it);
    }
    Integer error = lookup.Error;
    Integer needed = 0;
    if (error == 0) {
        needed = PackHostEntry(lookup.Entry, lookup.Buffer, lookup.BufferLength);
        if (needed > lookup.BufferLength) {
            error = WSAENOBUFS;
        }
    }
    PostMessage(lookup.Window,
                lookup.Message,
                handle,
                WSAMAKEASYNCREPLY(static_cast<Word>(std::min<Integer>(needed, 0xFFFF)),
                                  static_cast<Word>(error)));
}

// The window of the calling thread that receives the workers' results, so that the caller's
// buffer is written on the caller's thread.
HWND FinishWindow()
{
    thread_local HWND window = nullptr;
    if (!IsWindow(window)) {
        window = AllocateHWnd([](TMessage &m) {
            if (m.Msg == kLookupFinished) {
                FinishLookup(m.WParam);
            }
        });
    }
    return window;
}

using TLookupJob = Integer (*)(IHostResolver &, const QByteArray &, THostEntry &);

THandle StartLookup(
    HWND window, UINT message, char *buffer, Integer bufferLength, QByteArray key, TLookupJob job)
{
    if (!CheckStarted()) {
        return 0;
    }
    if (!IsWindow(window)) {
        return Failure(WSAEINVAL, THandle{0});
    }
    if (buffer == nullptr || bufferLength <= 0) {
        return Failure(WSAEFAULT, THandle{0});
    }
    HWND finish = FinishWindow();
    TLookups &lookups = Lookups();
    THandle handle = 0;
    {
        std::lock_guard lock(lookups.Mutex);
        handle = ++lookups.LastHandle;
        lookups.Pending[handle] = TLookup{window, message, buffer, bufferLength, false, 0, {}};
    }
    std::shared_ptr<IHostResolver> resolver = HostResolver();
    const bool queued = SubmitLookup(handle, [resolver, key, job, handle, finish] {
        {
            std::lock_guard lock(Lookups().Mutex);
            if (Lookups().Pending.count(handle) == 0) {
                return; // cancelled before its turn
            }
        }
        THostEntry entry;
        const Integer error = job(*resolver, key, entry);
        TLookups &all = Lookups();
        {
            std::lock_guard lock(all.Mutex);
            const auto it = all.Pending.find(handle);
            if (it == all.Pending.end()) {
                return; // cancelled
            }
            it->second.Done = true;
            it->second.Error = error;
            it->second.Entry = std::move(entry);
        }
        PostMessage(finish, kLookupFinished, handle, 0);
    });
    if (!queued) {
        std::lock_guard lock(lookups.Mutex);
        lookups.Pending.erase(handle);
        return Failure(WSAENOBUFS, THandle{0});
    }
    return handle;
}

} // namespace

} // namespace winsock

namespace sockets_internal {

bool ParseDottedQuad(const QByteArray &text, Cardinal &address)
{
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4) {
        return false;
    }
    Cardinal host = 0;
    for (const QByteArray &part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        if (!ok || part.isEmpty() || part.size() > 3 || value > 255) {
            return false;
        }
        host = (host << 8) | value;
    }
    address = qToBigEndian(host);
    return true;
}

void CancelAllLookups()
{
    auto &lookups = winsock::Lookups();
    {
        std::lock_guard lock(lookups.Mutex);
        lookups.Pending.clear();
    }
    WithdrawAllLookups();
}

} // namespace sockets_internal

namespace winsock {

THandle WSAAsyncGetHostByName(
    HWND window, UINT message, const char *name, char *buffer, Integer bufferLength)
{
    if (name == nullptr) {
        return Failure(WSAEFAULT, THandle{0});
    }
    return StartLookup(window, message, buffer, bufferLength, QByteArray(name), &LookupName);
}

THandle WSAAsyncGetHostByAddr(HWND window,
                              UINT message,
                              const char *address,
                              Integer length,
                              Integer type,
                              char *buffer,
                              Integer bufferLength)
{
    if (address == nullptr || length != 4) {
        return Failure(WSAEFAULT, THandle{0});
    }
    if (type != AF_INET) {
        return Failure(WSAEAFNOSUPPORT, THandle{0});
    }
    const auto job = [](IHostResolver &resolver, const QByteArray &key, THostEntry &entry) {
        Cardinal value = 0;
        std::memcpy(&value, key.constData(), 4);
        return resolver.ByAddress(value, entry);
    };
    return StartLookup(window, message, buffer, bufferLength, QByteArray(address, 4), job);
}

Integer WSACancelAsyncRequest(THandle handle)
{
    if (!CheckStarted()) {
        return SOCKET_ERROR;
    }
    TLookups &lookups = Lookups();
    {
        std::lock_guard lock(lookups.Mutex);
        if (lookups.Pending.erase(handle) == 0) {
            return Failure(WSAEINVAL, SOCKET_ERROR);
        }
    }
    WithdrawLookup(handle);
    return 0;
}

THostEnt *gethostbyname(const char *name)
{
    if (!CheckStarted()) {
        return nullptr;
    }
    if (name == nullptr) {
        return Failure(WSAEFAULT, static_cast<THostEnt *>(nullptr));
    }
    THostEntry entry;
    const Integer error = LookupName(*HostResolver(), QByteArray(name), entry);
    if (error != 0) {
        return Failure(error, static_cast<THostEnt *>(nullptr));
    }
    return ThreadHostEntry(entry);
}

THostEnt *gethostbyaddr(const char *address, Integer length, Integer type)
{
    if (!CheckStarted()) {
        return nullptr;
    }
    if (address == nullptr || length != 4) {
        return Failure(WSAEFAULT, static_cast<THostEnt *>(nullptr));
    }
    if (type != AF_INET) {
        return Failure(WSAEAFNOSUPPORT, static_cast<THostEnt *>(nullptr));
    }
    Cardinal value = 0;
    std::memcpy(&value, address, 4);
    THostEntry entry;
    const Integer error = HostResolver()->ByAddress(value, entry);
    if (error != 0) {
        return Failure(error, static_cast<THostEnt *>(nullptr));
    }
    return ThreadHostEntry(entry);
}

Integer gethostname(char *name, Integer nameLength)
{
    if (!CheckStarted()) {
        return SOCKET_ERROR;
    }
    QByteArray text;
    const Integer error = HostResolver()->HostName(text);
    if (error != 0) {
        return Failure(error, SOCKET_ERROR);
    }
    if (name == nullptr || nameLength <= static_cast<Integer>(text.size())) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    std::memcpy(name, text.constData(), static_cast<size_t>(text.size()) + 1);
    return 0;
}

namespace {

// Texts and pointer lists of a service or protocol entry, kept per thread.
struct TEntryTexts
{
    QByteArray Name;
    QByteArray Protocol;
    QList<QByteArray> Aliases;
    std::vector<char *> AliasPointers;

    char **AliasList()
    {
        AliasPointers.clear();
        for (QByteArray &alias : Aliases) {
            AliasPointers.push_back(alias.data());
        }
        AliasPointers.push_back(nullptr);
        return AliasPointers.data();
    }
};

} // namespace

TServEnt *getservbyname(const char *name, const char *protocol)
{
    if (!CheckStarted()) {
        return nullptr;
    }
    if (name == nullptr) {
        return Failure(WSAEFAULT, static_cast<TServEnt *>(nullptr));
    }
    thread_local TEntryTexts texts;
    thread_local TServEnt entry;
    Word port = 0;
    if (!SysService(QByteArray(name),
                    protocol == nullptr ? QByteArray() : QByteArray(protocol),
                    texts.Name,
                    texts.Aliases,
                    port,
                    texts.Protocol)) {
        return Failure(WSANO_DATA, static_cast<TServEnt *>(nullptr));
    }
    entry.s_name = texts.Name.data();
    entry.s_aliases = texts.AliasList();
    entry.s_port = static_cast<std::int16_t>(port);
    entry.s_proto = texts.Protocol.data();
    return &entry;
}

TProtoEnt *getprotobyname(const char *name)
{
    if (!CheckStarted()) {
        return nullptr;
    }
    if (name == nullptr) {
        return Failure(WSAEFAULT, static_cast<TProtoEnt *>(nullptr));
    }
    thread_local TEntryTexts texts;
    thread_local TProtoEnt entry;
    Integer number = 0;
    if (!SysProtocol(QByteArray(name), texts.Name, texts.Aliases, number)) {
        return Failure(WSANO_DATA, static_cast<TProtoEnt *>(nullptr));
    }
    entry.p_name = texts.Name.data();
    entry.p_aliases = texts.AliasList();
    entry.p_proto = static_cast<std::int16_t>(number);
    return &entry;
}

} // namespace winsock
