/*
 * Keeps the table that maps view IDs to painter classes, and owns its single program-wide
 * instance. The free functions reach the table through NavBarViewRegistry, which creates it on
 * demand until it is released; after that they do nothing.
 */
#include "ui/navbar/views/view_registry.h"

#include "platform/fw/base_exception.h"
#include "ui/navbar/texts/nav_bar_texts.h"

#include <algorithm>
#include <memory>

void TqxNavBarViewsFactory::RegisterView(Integer AID,
                                         const QString &AName,
                                         TqxNavBarPainterClass APainterClass)
{
    // Checked before anything is changed, so a rejected ID leaves both the class registration and
    // the table untouched.
    if (IsViewRegistered(AID)) {
        throw Exception(NavBarText(sqxViewAlreadyExists).arg(AID));
    }
    RegisterClass(APainterClass);
    FItems.push_back({AID, AName, APainterClass});
    // Sorting after each insertion keeps indexes in ID order: adding 5 to 1, 8 gives 1, 5, 8. An
    // index held from before may therefore name another view.
    std::stable_sort(
        FItems.begin(), FItems.end(), [](const auto &A, const auto &B) { return A.ID < B.ID; });
}

void TqxNavBarViewsFactory::UnregisterView(Integer AID)
{
    const Integer index = IndexOfID(AID);
    if (index != -1) {
        FItems.erase(FItems.begin() + index);
    }
}

Integer TqxNavBarViewsFactory::IndexOfID(Integer AID) const
{
    for (Integer i = 0; i < GetCount(); ++i) {
        if (FItems[std::size_t(i)].ID == AID) {
            return i;
        }
    }
    return -1;
}

Integer TqxNavBarViewsFactory::GetID(Integer AIndex) const
{
    return IsValidIndex(AIndex) ? FItems[std::size_t(AIndex)].ID : -1;
}

TqxNavBarPainterClass TqxNavBarViewsFactory::GetPainterClass(Integer AIndex) const
{
    return IsValidIndex(AIndex) ? FItems[std::size_t(AIndex)].PainterClass
                                : TqxNavBarPainterClass{};
}

QString TqxNavBarViewsFactory::GetName(Integer AIndex) const
{
    return IsValidIndex(AIndex) ? FItems[std::size_t(AIndex)].Name : QString();
}

namespace {

struct TRegistryHolder
{
    std::unique_ptr<TqxNavBarViewsFactory> Registry;
    // Tells "not created yet" from "already released"; the pointer is null in both cases.
    bool Released = false;
};

TRegistryHolder &Holder()
{
    // Constructed on the first call, so views can register during static initialisation whatever
    // the order of the source files.
    static TRegistryHolder holder;
    return holder;
}

} // namespace

TqxNavBarViewsFactory *NavBarViewRegistry()
{
    TRegistryHolder &holder = Holder();
    if (holder.Registry == nullptr && !holder.Released) {
        holder.Registry = std::make_unique<TqxNavBarViewsFactory>();
    }
    return holder.Registry.get();
}

void ReleaseNavBarViewRegistry()
{
    Holder().Registry.reset();
    Holder().Released = true;
}

void RegisterView(Integer AID, const QString &AName, TqxNavBarPainterClass APainterClass)
{
    // Null after the release, which turns a late registration into a no-op.
    if (TqxNavBarViewsFactory *registry = NavBarViewRegistry()) {
        registry->RegisterView(AID, AName, APainterClass);
    }
}

void UnregisterView(Integer AID)
{
    if (TqxNavBarViewsFactory *registry = NavBarViewRegistry()) {
        registry->UnregisterView(AID);
    }
}

void RegisterViews(std::span<const TqxNavBarViewEntry> AViews)
{
    // A duplicate ID throws out of the loop: the rows before it stay registered and those after it
    // are not reached.
    for (const TqxNavBarViewEntry &view : AViews) {
        RegisterView(view.ID, QString::fromLatin1(view.Name), view.PainterClass);
    }
}

void UnregisterViews(std::span<const TqxNavBarViewEntry> AViews)
{
    for (const TqxNavBarViewEntry &view : AViews) {
        UnregisterView(view.ID);
    }
}
