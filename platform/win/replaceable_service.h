#pragma once

// The slot of a service that tests replace. Every replaceable service of the program (clock,
// message boxes, dialogs, shell, drives, screens, audio devices, effects, ...) is one of these:
// the program's own implementation answers until another is installed, and installing returns
// the one it replaces so that it can be put back.
//
// One contract for all of them:
//   Get()        the installed service, or the default when none is installed (never null);
//   Set(s)       installs s (not owned; null: the default again) and returns the service that
//                answered before (never null: the default when none was installed);
//   TServiceScope installs for the length of a scope and puts back what was there before.
// A slot is declared constinit beside its default, so that a service asked for while the
// program's globals are being made never meets an unmade slot.
//
// A service that other threads may still be calling when it is replaced (name lookups on
// workers) is held by shared ownership instead: TSharedReplaceableService keeps the same
// contract with shared pointers, and a call that started keeps the service it started with.

#include <atomic>
#include <memory>
#include <mutex>

template<class TInterface>
class TReplaceableService
{
public:
    constexpr explicit TReplaceableService(TInterface &Default)
        : FDefault(Default)
    {}

    TReplaceableService(const TReplaceableService &) = delete;
    TReplaceableService &operator=(const TReplaceableService &) = delete;

    TInterface &Get() const
    {
        TInterface *installed = FInstalled.load();
        return installed != nullptr ? *installed : FDefault;
    }

    TInterface &Default() const { return FDefault; }

    /// True while something other than the default answers.
    bool IsReplaced() const { return FInstalled.load() != nullptr; }

    /// Installs Service (not owned; null: the default again) and returns the previous one.
    TInterface *Set(TInterface *Service)
    {
        TInterface *previous = FInstalled.exchange(Service == &FDefault ? nullptr : Service);
        return previous != nullptr ? previous : &FDefault;
    }

private:
    TInterface &FDefault;
    std::atomic<TInterface *> FInstalled = nullptr;
};

/// Installs a service for the length of a scope (tests), through the setter a module publishes
/// for its slot (so that setters with extra duties, such as handing timers to a new clock, run).
template<class TInterface>
class TServiceScope
{
public:
    using TSetter = TInterface *(*)(TInterface *);

    TServiceScope(TSetter Setter, TInterface &Service)
        : FSetter(Setter)
        , FPrevious(Setter(&Service))
    {}

    ~TServiceScope() { FSetter(FPrevious); }

    TServiceScope(const TServiceScope &) = delete;
    TServiceScope &operator=(const TServiceScope &) = delete;

private:
    TSetter FSetter;
    TInterface *FPrevious;
};

template<class TInterface>
class TSharedReplaceableService
{
public:
    using TPointer = std::shared_ptr<TInterface>;

    explicit TSharedReplaceableService(TPointer Default)
        : FDefault(std::move(Default))
    {}

    TSharedReplaceableService(const TSharedReplaceableService &) = delete;
    TSharedReplaceableService &operator=(const TSharedReplaceableService &) = delete;

    TPointer Get() const
    {
        std::lock_guard lock(FMutex);
        return FInstalled ? FInstalled : FDefault;
    }

    const TPointer &Default() const { return FDefault; }

    bool IsReplaced() const
    {
        std::lock_guard lock(FMutex);
        return FInstalled != nullptr;
    }

    /// Installs Service (null: the default again) and returns the previous one (never null).
    TPointer Set(TPointer Service)
    {
        std::lock_guard lock(FMutex);
        TPointer previous = FInstalled ? std::move(FInstalled) : FDefault;
        FInstalled = Service == FDefault ? nullptr : std::move(Service);
        return previous;
    }

private:
    const TPointer FDefault;
    mutable std::mutex FMutex;
    TPointer FInstalled;
};
