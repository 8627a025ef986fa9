#pragma once

// The host resolver behind every host lookup of the sockets interface (gethostbyname,
// gethostbyaddr, gethostname and the asynchronous lookups). The system's resolver is installed
// at start; tests install a table so that no lookup leaves the machine or waits for a name
// server.

#include "platform/win/sockets/winsock_types.h"

#include <QByteArray>
#include <QList>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace winsock {

/// What a lookup finds: the official name, the aliases and the IPv4 addresses (network order).
struct THostEntry
{
    QByteArray Name;
    QList<QByteArray> Aliases;
    QList<Cardinal> Addresses;
};

class IHostResolver
{
public:
    virtual ~IHostResolver() = default;

    /// The entry of a host name: 0, or WSAHOST_NOT_FOUND, WSATRY_AGAIN, WSANO_RECOVERY,
    /// WSANO_DATA. May block; lookups of several threads may run at once.
    virtual Integer ByName(const QByteArray &name, THostEntry &entry) = 0;
    /// The entry of an address (network order), with the same answers.
    virtual Integer ByAddress(Cardinal address, THostEntry &entry) = 0;
    /// This computer's host name: 0 or an error number.
    virtual Integer HostName(QByteArray &name) = 0;
};

/// The installed resolver (the system's unless another was installed).
std::shared_ptr<IHostResolver> HostResolver();
/// Installs a resolver and returns the previous one; null reinstalls the system's. Lookups
/// already running finish with the resolver they started with.
std::shared_ptr<IHostResolver> SetHostResolver(std::shared_ptr<IHostResolver> resolver);

/// The system's resolver (IPv4 answers only).
std::shared_ptr<IHostResolver> SystemHostResolver();

/// A resolver that answers from a table. Names compare without regard to case; a name that is
/// not in the table is not found (WSAHOST_NOT_FOUND). A held name keeps its lookups waiting
/// until it is released, so that a test can cancel a lookup or start a second one meanwhile.
class TTableHostResolver final : public IHostResolver
{
public:
    TTableHostResolver();

    /// Adds a host with its addresses (dotted texts); a reverse lookup of each address gives
    /// this name.
    void Add(const QByteArray &name,
             const QList<QByteArray> &dottedAddresses,
             const QList<QByteArray> &aliases = {});
    /// Makes lookups of a name answer with the given error instead.
    void SetError(const QByteArray &name, Integer error);
    void SetHostName(const QByteArray &name, Integer error = 0);

    void Hold(const QByteArray &name);
    void Release(const QByteArray &name);
    /// Releases every held name (call it before the test ends).
    void ReleaseAll();
    /// How many lookups of the name have started (held ones included).
    Integer LookupCount(const QByteArray &name) const;

    Integer ByName(const QByteArray &name, THostEntry &entry) override;
    Integer ByAddress(Cardinal address, THostEntry &entry) override;
    Integer HostName(QByteArray &name) override;

private:
    static QByteArray Key(const QByteArray &name) { return name.toLower(); }

    mutable std::mutex FMutex;
    std::condition_variable FReleased;
    std::map<QByteArray, THostEntry> FHosts;
    std::map<QByteArray, Integer> FErrors;
    std::map<QByteArray, Integer> FLookups;
    std::set<QByteArray> FHeld;
    QByteArray FHostName;
    Integer FHostNameError = 0;
};

} // namespace winsock
