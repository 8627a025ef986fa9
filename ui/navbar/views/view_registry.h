#pragma once

// The table of views: each view ID names a painter class (which makes the view's layout model
// and controller) under a name. Views register at program start in a fixed order and the table
// stays sorted by ID; a bar whose View is not registered takes the highest registered ID.

#include "ui/navbar/painters/nav_bar_painter.h"

#include <QString>

#include <span>
#include <vector>

struct TqxNavBarPainterFactItem
{
    Integer ID;
    QString Name;
    TqxNavBarPainterClass PainterClass;
};

class TqxNavBarViewsFactory
{
public:
    /// A second registration of an ID raises Exception and changes nothing.
    void RegisterView(Integer AID, const QString &AName, TqxNavBarPainterClass APainterClass);
    /// An ID that is not registered is ignored.
    void UnregisterView(Integer AID);
    Integer IndexOfID(Integer AID) const;
    bool IsViewRegistered(Integer AID) const { return IndexOfID(AID) != -1; }
    Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
    bool IsValidIndex(Integer AIndex) const { return AIndex >= 0 && AIndex < GetCount(); }
    /// -1 outside 0 .. count - 1.
    Integer GetID(Integer AIndex) const;
    /// Empty outside 0 .. count - 1.
    TqxNavBarPainterClass GetPainterClass(Integer AIndex) const;
    QString GetName(Integer AIndex) const;

private:
    std::vector<TqxNavBarPainterFactItem> FItems;
};

/// The program's registry, made on first use; null once it was released at program end.
TqxNavBarViewsFactory *NavBarViewRegistry();
/// Releases the registry (program end); later calls of NavBarViewRegistry return null.
void ReleaseNavBarViewRegistry();

void RegisterView(Integer AID, const QString &AName, TqxNavBarPainterClass APainterClass);
void UnregisterView(Integer AID);

/// One row of a table of views to register: the view's ID, name and painter class.
struct TqxNavBarViewEntry
{
    Integer ID;
    const char *Name;
    TqxNavBarPainterClass PainterClass;
};

/// Registers the table's views in its order.
void RegisterViews(std::span<const TqxNavBarViewEntry> AViews);
/// Removes the table's views.
void UnregisterViews(std::span<const TqxNavBarViewEntry> AViews);
