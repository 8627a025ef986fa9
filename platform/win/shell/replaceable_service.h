#pragma once

// The slot of a service that tests replace: the program's own implementation answers until
// another is installed, and installing returns the one it replaces so it can be put back.

#include <atomic>

template<class TInterface>
class TReplaceableService
{
public:
    explicit TReplaceableService(TInterface &Default)
        : FDefault(Default)
    {}

    TInterface &Get() const
    {
        TInterface *installed = FInstalled.load();
        return installed != nullptr ? *installed : FDefault;
    }

    /// Installs Service (not owned; null: the default again) and returns the previous one.
    TInterface *Set(TInterface *Service)
    {
        TInterface *previous = FInstalled.exchange(Service);
        return previous != nullptr ? previous : &FDefault;
    }

private:
    TInterface &FDefault;
    std::atomic<TInterface *> FInstalled = nullptr;
};
