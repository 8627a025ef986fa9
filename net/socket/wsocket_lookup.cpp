// The socket's host lookups: asynchronous by name and by address, the blocking reverse lookup
// and their cancellation, all reported by OnDnsLookupDone.

#include "net/socket/internal/winsock_calls.h"
#include "net/socket/wsocket.h"
#include "platform/fw/string_list.h"

#include <cstring>

using namespace wsocket_calls;

void TCustomWSocket::ForgetLookup()
{
    if (FDnsLookupHandle != 0) {
        WSocket_WSACancelAsyncRequest(FDnsLookupHandle);
    }
    FDnsLookupHandle = 0;
    FDnsResult.clear();
    FDnsResultList->Clear();
}

void TCustomWSocket::DnsLookup(const QString &HostName)
{
    if (HostName.isEmpty()) {
        RaiseException(QStringLiteral("DNS lookup: invalid host name."));
        TriggerDnsLookupDone(WSAEINVAL);
        return;
    }
    ForgetLookup(); // a pending lookup is silently replaced by this one
    if (IsDottedIP(HostName)) {
        const Cardinal address = WSocket_inet_addr(HostName);
        if (address != INADDR_NONE) {
            FDnsResult = WSocket_inet_ntoa(address);
            FDnsResultList->Add(FDnsResult);
            TriggerDnsLookupDone(0);
            return;
        }
    }
    if (WindowHandle() == nullptr) {
        RaiseException(QStringLiteral("DnsLookup: Window not assigned"));
    }
    FDnsLookupCheckMsg = false;
    const QByteArray name = HostName.toUtf8();
    FDnsLookupHandle = WSocket_WSAAsyncGetHostByName(WindowHandle(),
                                                     FMsgAsyncGetHostByName,
                                                     name.constData(),
                                                     FDnsLookupBuffer,
                                                     sizeof FDnsLookupBuffer);
    if (FDnsLookupHandle == 0) {
        RaiseException(HostName + QStringLiteral(": can't start DNS lookup - ")
                       + WinsockErrText(WSocket_WSAGetLastError()));
        return;
    }
    if (FDnsLookupCheckMsg) {
        // The completion came while the request was being started.
        FDnsLookupCheckMsg = false;
        HandleLookupByName(FDnsLookupTempMsg);
    }
}

void TCustomWSocket::HandleLookupByName(TMessage &MsgRec)
{
    if (FDnsLookupHandle == 0) {
        FDnsLookupTempMsg = MsgRec;
        FDnsLookupCheckMsg = true;
        return;
    }
    if (MsgRec.WParam != FDnsLookupHandle) {
        return; // a stale completion
    }
    FDnsLookupHandle = 0;
    const Word error = WSAGETASYNCERROR(MsgRec.LParam);
    if (error == 0) {
        const auto *entry = reinterpret_cast<const THostEnt *>(FDnsLookupBuffer);
        for (char **p = entry->h_addr_list; p != nullptr && *p != nullptr; ++p) {
            Cardinal address = 0;
            std::memcpy(&address, *p, sizeof address);
            FDnsResultList->Add(WSocket_inet_ntoa(address));
        }
        if (FDnsResultList->Count() > 0) {
            FDnsResult = FDnsResultList->Strings(0);
        }
    }
    TriggerDnsLookupDone(error);
}

void TCustomWSocket::ReverseDnsLookup(const QString &HostAddr)
{
    if (HostAddr.isEmpty()) {
        RaiseException(QStringLiteral("Reverse DNS Lookup: Invalid host name."));
        TriggerDnsLookupDone(WSAEINVAL);
        return;
    }
    ForgetLookup();
    const Cardinal address = WSocket_inet_addr(HostAddr);
    if (WindowHandle() == nullptr) {
        RaiseException(QStringLiteral("Reverse DNS Lookup: Window not assigned"));
    }
    FDnsLookupHandle = WSocket_WSAAsyncGetHostByAddr(WindowHandle(),
                                                     FMsgAsyncGetHostByAddr,
                                                     reinterpret_cast<const char *>(&address),
                                                     4,
                                                     AF_INET,
                                                     FDnsLookupBuffer,
                                                     sizeof FDnsLookupBuffer);
    if (FDnsLookupHandle == 0) {
        RaiseException(HostAddr + QStringLiteral(": can't start reverse DNS lookup - ")
                       + WinsockErrText(WSocket_WSAGetLastError()));
    }
}

namespace {

// The official name and the non-empty aliases of a host entry.
void ReadNames(const winsock::THostEnt &Entry, QString &Result, TStringList &List)
{
    Result = QString::fromUtf8(Entry.h_name != nullptr ? Entry.h_name : "");
    List.Add(Result);
    for (char **p = Entry.h_aliases; p != nullptr && *p != nullptr; ++p) {
        if (**p != '\0') {
            List.Add(QString::fromUtf8(*p));
        }
    }
}

} // namespace

void TCustomWSocket::HandleLookupByAddr(TMessage &MsgRec)
{
    if (FDnsLookupHandle == 0 || MsgRec.WParam != FDnsLookupHandle) {
        return;
    }
    FDnsLookupHandle = 0;
    const Word error = WSAGETASYNCERROR(MsgRec.LParam);
    if (error == 0) {
        ReadNames(
            *reinterpret_cast<const THostEnt *>(FDnsLookupBuffer), FDnsResult, *FDnsResultList);
    }
    TriggerDnsLookupDone(error);
}

void TCustomWSocket::ReverseDnsLookupSync(const QString &HostAddr)
{
    if (HostAddr.isEmpty() || HostAddr.size() > 256) {
        RaiseException(QStringLiteral("Reverse DNS Lookup: Invalid host name."));
        TriggerDnsLookupDone(WSAEINVAL);
        return;
    }
    ForgetLookup();
    const Cardinal address = WSocket_inet_addr(HostAddr);
    const THostEnt *entry
        = WSocket_gethostbyaddr(reinterpret_cast<const char *>(&address), 4, AF_INET);
    if (entry == nullptr) {
        TriggerDnsLookupDone(static_cast<Word>(WSocket_WSAGetLastError()));
        return;
    }
    ReadNames(*entry, FDnsResult, *FDnsResultList);
    TriggerDnsLookupDone(0);
}

void TCustomWSocket::CancelDnsLookup()
{
    if (FDnsLookupHandle == 0) {
        return;
    }
    if (WSocket_WSACancelAsyncRequest(FDnsLookupHandle) != 0) {
        FDnsLookupHandle = 0;
        SocketError(QStringLiteral("WSACancelAsyncRequest"));
        return;
    }
    FDnsLookupHandle = 0;
    if (!IsDestroying()) {
        TriggerDnsLookupDone(WSAEINTR);
    }
}
