#pragma once

// The socket layer's use of the platform's sockets interface: the interface is started when a
// socket first needs it and stopped when the last socket is gone, with a requested version
// that can be changed only while it is stopped. Next to it, the routines shared by the socket
// and the protocol clients: host, port and protocol texts to numbers, the texts of the error
// numbers, and the local host name. All state here is process-wide.

#include "platform/fw/base_exception.h"
#include "platform/win/sockets/winsock.h"

#include <QString>

#include <mutex>

class ESocketException : public Exception
{
public:
    using Exception::Exception;
};

/// The English text of an error number of the sockets interface ("Not a WinSock error" for
/// others).
QString ErrorDesc(Integer ErrCode);
/// ErrorDesc + " (#" + number + ")".
QString WinsockErrText(Integer ErrCode);
/// The system's text for a system error number + " (#" + number + ")".
QString SystemErrText(Integer ErrCode);
/// This computer's host name; ESocketException "Winsock Get Host Name failed" on failure.
QString LocalHostName();

/// A host name or dotted address to an IPv4 address in network order; a name blocks while it
/// is looked up. Raises ESocketException.
Cardinal ResolveHost(const QString &InAddr);
/// A decimal port or a service name of the protocol to a port number (host order). Raises
/// ESocketException.
Integer ResolvePort(const QString &Port, const QString &Proto);
/// A protocol number or name ("tcp" 6, "udp" 17, "raw" 255, else the system's table). Raises
/// ESocketException.
Integer ResolveProto(const QString &Proto);
/// Four decimal parts of 0 to 255 separated by dots, blanks allowed around.
bool IsDottedIP(const QString &S);
/// The decimal digits after leading blanks (0 when none), without a range check.
Integer LeadingNumber(const QString &S);

// The interface's start and stop.

/// Starts the interface unless it was started ("Winsock startup error wsock32.dll - " + the
/// reason when the start fails; a failed start is not tried again until the next stop).
void LoadWinsock();
/// The same for the second library's calls (started after the first).
void LoadWinsock2();
/// Stops the interface when it runs and no socket is left.
void UnloadWinsock();
bool WinsockLoaded();
std::recursive_mutex &WinsockLock();

/// The requested version (low byte, high byte; 1.1 at start). A setter answers false and
/// changes nothing while the interface runs.
Byte WinsockReqVerLow();
Byte WinsockReqVerHigh();
bool SetWinsockReqVerLow(Byte Value);
bool SetWinsockReqVerHigh(Byte Value);

/// Sockets that exist; the last one's end stops the interface.
void IncrementSocketCount();
/// Lowers the count and stops the interface when it falls below 1.
void DecrementSocketCount();
Integer SocketCount();
