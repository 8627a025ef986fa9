#include "platform/win/sockets/host_resolver.h"

#include "platform/win/replaceable_service.h"
#include "platform/win/sockets/internal/interface_state.h"
#include "platform/win/sockets/internal/posix_sockets.h"

namespace winsock {

namespace {

class TSystemHostResolver final : public IHostResolver
{
public:
    Integer ByName(const QByteArray &name, THostEntry &entry) override
    {
        return sockets_internal::SysLookupName(name, entry);
    }
    Integer ByAddress(Cardinal address, THostEntry &entry) override
    {
        return sockets_internal::SysLookupAddress(address, entry);
    }
    Integer HostName(QByteArray &name) override { return sockets_internal::SysHostName(name); }
};

TSharedReplaceableService<IHostResolver> &Slot()
{
    // Never freed: lookups may still run during exit.
    static auto *slot = new TSharedReplaceableService<IHostResolver>(SystemHostResolver());
    return *slot;
}

} // namespace

std::shared_ptr<IHostResolver> SystemHostResolver()
{
    static const auto system = std::make_shared<TSystemHostResolver>();
    return system;
}

std::shared_ptr<IHostResolver> HostResolver()
{
    return Slot().Get();
}

std::shared_ptr<IHostResolver> SetHostResolver(std::shared_ptr<IHostResolver> resolver)
{
    return Slot().Set(std::move(resolver));
}

TTableHostResolver::TTableHostResolver()
    : FHostName("localhost")
{}

void TTableHostResolver::Add(const QByteArray &name,
                             const QList<QByteArray> &dottedAddresses,
                             const QList<QByteArray> &aliases)
{
    THostEntry entry;
    entry.Name = name;
    entry.Aliases = aliases;
    for (const QByteArray &dotted : dottedAddresses) {
        Cardinal address = 0;
        if (sockets_internal::ParseDottedQuad(dotted.trimmed(), address)) {
            entry.Addresses.append(address);
        }
    }
    std::lock_guard lock(FMutex);
    FHosts[Key(name)] = entry;
}

void TTableHostResolver::SetError(const QByteArray &name, Integer error)
{
    std::lock_guard lock(FMutex);
    FErrors[Key(name)] = error;
}

void TTableHostResolver::SetHostName(const QByteArray &name, Integer error)
{
    std::lock_guard lock(FMutex);
    FHostName = name;
    FHostNameError = error;
}

void TTableHostResolver::Hold(const QByteArray &name)
{
    std::lock_guard lock(FMutex);
    FHeld.insert(Key(name));
}

void TTableHostResolver::Release(const QByteArray &name)
{
    {
        std::lock_guard lock(FMutex);
        FHeld.erase(Key(name));
    }
    FReleased.notify_all();
}

void TTableHostResolver::ReleaseAll()
{
    {
        std::lock_guard lock(FMutex);
        FHeld.clear();
    }
    FReleased.notify_all();
}

Integer TTableHostResolver::LookupCount(const QByteArray &name) const
{
    std::lock_guard lock(FMutex);
    const auto it = FLookups.find(Key(name));
    return it == FLookups.end() ? 0 : it->second;
}

Integer TTableHostResolver::ByName(const QByteArray &name, THostEntry &entry)
{
    std::unique_lock lock(FMutex);
    const QByteArray key = Key(name);
    ++FLookups[key];
    FReleased.wait(lock, [&] { return FHeld.count(key) == 0; });
    if (const auto error = FErrors.find(key); error != FErrors.end()) {
        return error->second;
    }
    const auto it = FHosts.find(key);
    if (it == FHosts.end()) {
        return WSAHOST_NOT_FOUND;
    }
    entry = it->second;
    return 0;
}

Integer TTableHostResolver::ByAddress(Cardinal address, THostEntry &entry)
{
    std::lock_guard lock(FMutex);
    for (const auto &[key, host] : FHosts) {
        if (host.Addresses.contains(address)) {
            entry = host;
            return 0;
        }
    }
    return WSAHOST_NOT_FOUND;
}

Integer TTableHostResolver::HostName(QByteArray &name)
{
    std::lock_guard lock(FMutex);
    if (FHostNameError != 0) {
        return FHostNameError;
    }
    name = FHostName;
    return 0;
}

} // namespace winsock
