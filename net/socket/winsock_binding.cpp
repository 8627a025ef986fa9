#include "net/socket/winsock_binding.h"

#include "platform/fw/sys_utils.h"
#include "platform/win/errors.h"

#include <algorithm>
#include <cstring>

using namespace winsock;

namespace {

struct TWinsockState
{
    std::recursive_mutex Lock;
    bool Loaded = false;
    bool Loaded2 = false;
    Byte ReqVerLow = 1;
    Byte ReqVerHigh = 1;
    Integer SocketCount = 0;
    TWSAData Data;
};

TWinsockState &State()
{
    static auto *state = new TWinsockState; // never freed: sockets may go during exit
    return *state;
}

// Keeps the interface from being stopped while a routine that needs no socket uses it.
class TWinsockUse
{
public:
    TWinsockUse()
    {
        std::lock_guard lock(State().Lock);
        LoadWinsock();
        ++State().SocketCount;
    }
    ~TWinsockUse()
    {
        std::lock_guard lock(State().Lock);
        --State().SocketCount;
    }
    TWinsockUse(const TWinsockUse &) = delete;
    TWinsockUse &operator=(const TWinsockUse &) = delete;
};

struct TErrorText
{
    Integer Code;
    const char16_t *Text;
};

const TErrorText kErrorTexts[] = {
    {0, u"No Error"},
    {WSAEINTR, u"Interrupted system call"},
    {WSAEBADF, u"Bad file number"},
    {WSAEACCES, u"Permission denied"},
    {WSAEFAULT, u"Bad address"},
    {WSAEINVAL, u"Invalid argument"},
    {WSAEMFILE, u"Too many open files"},
    {WSAEWOULDBLOCK, u"Operation would block"},
    {WSAEINPROGRESS, u"Operation now in progress"},
    {WSAEALREADY, u"Operation already in progress"},
    {WSAENOTSOCK, u"Socket operation on non-socket"},
    {WSAEDESTADDRREQ, u"Destination address required"},
    {WSAEMSGSIZE, u"Message too long"},
    {WSAEPROTOTYPE, u"Protocol wrong type for socket"},
    {WSAENOPROTOOPT, u"Protocol not available"},
    {WSAEPROTONOSUPPORT, u"Protocol not supported"},
    {WSAESOCKTNOSUPPORT, u"Socket type not supported"},
    {WSAEOPNOTSUPP, u"Operation not supported on socket"},
    {WSAEPFNOSUPPORT, u"Protocol family not supported"},
    {WSAEAFNOSUPPORT, u"Address family not supported by protocol family"},
    {WSAEADDRINUSE, u"Address already in use"},
    {WSAEADDRNOTAVAIL, u"Address not available"},
    {WSAENETDOWN, u"Network is down"},
    {WSAENETUNREACH, u"Network is unreachable"},
    {WSAENETRESET, u"Network dropped connection on reset"},
    {WSAECONNABORTED, u"Connection aborted"},
    {WSAECONNRESET, u"Connection reset by peer"},
    {WSAENOBUFS, u"No buffer space available"},
    {WSAEISCONN, u"Socket is already connected"},
    {WSAENOTCONN, u"Socket is not connected"},
    {WSAESHUTDOWN, u"Can't send after socket shutdown"},
    {WSAETOOMANYREFS, u"Too many references: can't splice"},
    {WSAETIMEDOUT, u"Connection timed out"},
    {WSAECONNREFUSED, u"Connection refused"},
    {WSAELOOP, u"Too many levels of symbolic links"},
    {WSAENAMETOOLONG, u"File name too long"},
    {WSAEHOSTDOWN, u"Host is down"},
    {WSAEHOSTUNREACH, u"No route to host"},
    {WSAENOTEMPTY, u"Directory not empty"},
    {WSAEPROCLIM, u"Too many processes"},
    {WSAEUSERS, u"Too many users"},
    {WSAEDQUOT, u"Disc quota exceeded"},
    {WSAESTALE, u"Stale NFS file handle"},
    {WSAEREMOTE, u"Too many levels of remote in path"},
    {WSASYSNOTREADY, u"Network sub-system is unusable"},
    {WSAVERNOTSUPPORTED, u"WinSock DLL cannot support this application"},
    {WSANOTINITIALISED, u"WinSock not initialized"},
    {WSAHOST_NOT_FOUND, u"Host not found"},
    {WSATRY_AGAIN, u"Non-authoritative host not found"},
    {WSANO_RECOVERY, u"Non-recoverable error"},
    {WSANO_DATA, u"No Data"},
};

// The system's texts of the error numbers it reports outside the sockets range.
const TErrorText kSystemTexts[] = {
    {0, u"The operation completed successfully."},
    {1, u"Incorrect function."},
    {2, u"The system cannot find the file specified."},
    {3, u"The system cannot find the path specified."},
    {5, u"Access is denied."},
    {6, u"The handle is invalid."},
    {8, u"Not enough storage is available to process this command."},
    {87, u"The parameter is incorrect."},
    {1400, u"Invalid window handle."},
    {1444, u"Invalid thread identifier."},
};

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QString Quoted(const QString &S)
{
    return QLatin1Char('\'') + S + QLatin1Char('\'');
}

[[noreturn]] void Raise(const QString &Text)
{
    throw ESocketException(Text);
}

} // namespace

QString ErrorDesc(Integer ErrCode)
{
    for (const TErrorText &e : kErrorTexts) {
        if (e.Code == ErrCode) {
            return Text(e.Text);
        }
    }
    return QStringLiteral("Not a WinSock error");
}

QString WinsockErrText(Integer ErrCode)
{
    return ErrorDesc(ErrCode) + QStringLiteral(" (#") + IntToStr(ErrCode) + QLatin1Char(')');
}

QString SystemErrText(Integer ErrCode)
{
    QString text;
    if (ErrCode >= WSABASEERR && ErrCode < WSABASEERR + 2000) {
        text = ErrorDesc(ErrCode);
    } else {
        text = QStringLiteral("System error ") + IntToStr(ErrCode);
        for (const TErrorText &e : kSystemTexts) {
            if (e.Code == ErrCode) {
                text = Text(e.Text);
            }
        }
    }
    return text + QStringLiteral(" (#") + IntToStr(ErrCode) + QLatin1Char(')');
}

QString LocalHostName()
{
    TWinsockUse use;
    char buffer[256] = {};
    if (winsock::gethostname(buffer, sizeof buffer) != 0) {
        Raise(QStringLiteral("Winsock Get Host Name failed"));
    }
    buffer[sizeof buffer - 1] = '\0';
    return QString::fromUtf8(buffer);
}

bool IsDottedIP(const QString &S)
{
    qsizetype i = 0;
    const qsizetype n = S.size();
    while (i < n && S[i] == QLatin1Char(' ')) {
        ++i;
    }
    if (i < n && S[i] == QLatin1Char('.')) {
        return false;
    }
    Integer dots = 0;
    Integer part = 0;
    for (; i < n; ++i) {
        const QChar c = S[i];
        if (c == QLatin1Char('.')) {
            ++dots;
            if (dots > 3 || part > 255 || i == n - 1 || !IsAsciiDigit(S[i + 1])) {
                return false;
            }
            part = 0;
        } else if (IsAsciiDigit(c)) {
            part = std::min(part * 10 + (c.unicode() - '0'), 1000); // 1000: past any byte
        } else if (c == QLatin1Char(' ')) {
            for (qsizetype j = i; j < n; ++j) {
                if (S[j] != QLatin1Char(' ')) {
                    return false;
                }
            }
            break;
        } else {
            return false;
        }
    }
    return dots == 3 && part <= 255;
}

Integer LeadingNumber(const QString &S)
{
    qsizetype i = 0;
    while (i < S.size() && S[i] == QLatin1Char(' ')) {
        ++i;
    }
    Cardinal value = 0; // wraps like the platform's integers; callers keep the low bits
    for (; i < S.size() && IsAsciiDigit(S[i]); ++i) {
        value = value * 10 + static_cast<Cardinal>(S[i].unicode() - '0');
    }
    return static_cast<Integer>(value);
}

Cardinal ResolveHost(const QString &InAddr)
{
    if (InAddr.isEmpty()) {
        Raise(QStringLiteral("Winsock Resolve Host: ") + Quoted(InAddr)
              + QStringLiteral(" Invalid Hostname."));
    }
    TWinsockUse use;
    const QByteArray text = InAddr.toUtf8();
    if (IsDottedIP(InAddr)) {
        const Cardinal address = winsock::inet_addr(text.constData());
        if (address == INADDR_NONE && InAddr != QStringLiteral("255.255.255.255")) {
            Raise(QStringLiteral("Winsock Resolve Host: ") + Quoted(InAddr)
                  + QStringLiteral(" Invalid IP address."));
        }
        return address;
    }
    const THostEnt *entry = winsock::gethostbyname(text.constData());
    if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr) {
        // An entry without any address cannot be connected to either.
        const Integer error = entry == nullptr ? winsock::WSAGetLastError() : WSANO_DATA;
        Raise(QStringLiteral("Winsock Resolve Host: Cannot convert host address ") + Quoted(InAddr)
              + QStringLiteral(" - ") + WinsockErrText(error));
    }
    Cardinal address = 0;
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    return address;
}

Integer ResolvePort(const QString &Port, const QString &Proto)
{
    if (Port.isEmpty()) {
        Raise(QStringLiteral("Winsock Resolve Port: Invalid Port."));
    }
    if (Proto.isEmpty()) {
        Raise(QStringLiteral("Winsock Resolve Port: Invalid Proto."));
    }
    if (IsAsciiDigit(Port[0])) {
        return LeadingNumber(Port);
    }
    TWinsockUse use;
    const TServEnt *entry
        = winsock::getservbyname(Port.toUtf8().constData(), Proto.toUtf8().constData());
    if (entry == nullptr) {
        Raise(QStringLiteral("Winsock Resolve Port: Cannot convert port ") + Quoted(Port)
              + QStringLiteral(" - ") + WinsockErrText(winsock::WSAGetLastError()));
    }
    return winsock::ntohs(static_cast<Word>(entry->s_port));
}

Integer ResolveProto(const QString &Proto)
{
    if (Proto.isEmpty()) {
        Raise(QStringLiteral("Winsock Resolve Proto: Invalid Protocol."));
    }
    if (IsAsciiDigit(Proto[0])) {
        return LeadingNumber(Proto);
    }
    const QString name = Trim(Proto).toLower();
    if (name == QStringLiteral("tcp")) {
        return IPPROTO_TCP;
    }
    if (name == QStringLiteral("udp")) {
        return IPPROTO_UDP;
    }
    if (name == QStringLiteral("raw")) {
        return IPPROTO_RAW;
    }
    TWinsockUse use;
    const TProtoEnt *entry = winsock::getprotobyname(name.toUtf8().constData());
    if (entry == nullptr) {
        Raise(QStringLiteral("Winsock Resolve Proto: Cannot convert protocol ") + Quoted(Proto)
              + QStringLiteral(" - ") + WinsockErrText(winsock::WSAGetLastError()));
    }
    return entry->p_proto;
}

std::recursive_mutex &WinsockLock()
{
    return State().Lock;
}

void LoadWinsock()
{
    TWinsockState &state = State();
    std::lock_guard lock(state.Lock);
    if (state.Loaded) {
        return;
    }
    state.Loaded = true;
    const Word version = static_cast<Word>(state.ReqVerLow | (state.ReqVerHigh << 8));
    const Integer error = winsock::WSAStartup(version, &state.Data);
    if (error != 0) {
        state.Data = TWSAData{};
        Raise(QStringLiteral("Winsock startup error wsock32.dll - ") + SystemErrText(error));
    }
}

void LoadWinsock2()
{
    TWinsockState &state = State();
    std::lock_guard lock(state.Lock);
    LoadWinsock();
    state.Loaded2 = true;
}

void UnloadWinsock()
{
    TWinsockState &state = State();
    std::lock_guard lock(state.Lock);
    if (!state.Loaded || state.SocketCount != 0) {
        return;
    }
    if (state.Data.wVersion != 0) {
        winsock::WSACleanup(); // only a start that succeeded is ended
    }
    state.Data = TWSAData{};
    state.Loaded = false;
    state.Loaded2 = false;
}

bool WinsockLoaded()
{
    std::lock_guard lock(State().Lock);
    return State().Loaded;
}

Byte WinsockReqVerLow()
{
    std::lock_guard lock(State().Lock);
    return State().ReqVerLow;
}

Byte WinsockReqVerHigh()
{
    std::lock_guard lock(State().Lock);
    return State().ReqVerHigh;
}

bool SetWinsockReqVerLow(Byte Value)
{
    std::lock_guard lock(State().Lock);
    if (State().Loaded) {
        return false;
    }
    State().ReqVerLow = Value;
    return true;
}

bool SetWinsockReqVerHigh(Byte Value)
{
    std::lock_guard lock(State().Lock);
    if (State().Loaded) {
        return false;
    }
    State().ReqVerHigh = Value;
    return true;
}

void IncrementSocketCount()
{
    std::lock_guard lock(State().Lock);
    ++State().SocketCount;
}

void DecrementSocketCount()
{
    std::lock_guard lock(State().Lock);
    if (--State().SocketCount < 1) {
        State().SocketCount = 0;
        UnloadWinsock();
    }
}

Integer SocketCount()
{
    std::lock_guard lock(State().Lock);
    return State().SocketCount;
}
