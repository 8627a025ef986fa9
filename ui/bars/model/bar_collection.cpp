/*
 * Keeps a manager's bars in a list and moves their toolbar windows between dock sites and
 * floating. FItems grows in Register and shrinks in Unregister, and both report through
 * NotifyChange, which falls silent once the collection is being destroyed. For a drag, SetMoving
 * sets up the shared drag state; each MoveBarControl then has FindDockTarget pick a style and
 * site, with DoDocking as the judge, before the window is placed. The work on sites, rows and
 * windows is handed to BarsDocking().
 */
#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "ui/bars/base/bar_manager_docking.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/bars_docking.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"

#include <algorithm>

// The bar collection of a manager: registration, the default dock sites and the moving of
// toolbar windows between sites; and whether a bar along the bottom edge sizes its form.

TqxBars::TqxBars(TqxBarManager *ABarManager)
    : FBarManager(ABarManager)
{
    // Side sites need a windowed owner. Without one the four slots stay null and
    // DefaultDockControl returns null for each style.
    auto *form
        = ABarManager != nullptr ? dynamic_cast<TWinControl *>(ABarManager->Owner()) : nullptr;
    if (form == nullptr) {
        return;
    }
    // The order fixes the slots: left 0, top 1, right 2, bottom 3. DefaultDockControl reads them
    // by these numbers, so the two must change together.
    const TqxBarDockingStyle styles[] = {dsLeft, dsTop, dsRight, dsBottom};
    for (size_t i = 0; i < 4; ++i) {
        FDefaultDockControls[i]
            = BarsDocking()->CreateDefaultDockSite(ABarManager, styles[i], form);
    }
}

TqxBars::~TqxBars()
{
    // The manager's site list is gone by now and its sites have forgotten the manager.
    FDestroying = true;
    Clear();
}

TqxBar *TqxBars::Add()
{
    auto *bar = new TqxBar(FBarManager->Owner(), FBarManager);
    // Named at once, so GetBarByName finds a bar the user made as well as a designed one.
    bar->SetName(MakeUniqueName(FBarManager->Name() + QStringLiteral("Bar")));
    return bar;
}

QString TqxBars::MakeUniqueName(const QString &APrefix) const
{
    return FBarManager->MakeUniqueBarName(APrefix);
}

QString TqxBarManager::MakeUniqueBarName(const QString &APrefix) const
{
    TComponent *form = Owner();
    // The first free number wins, so gaps are filled again: with the numbers 1 and 3 taken, the
    // result ends in 2.
    for (Integer n = 1;; ++n) {
        const QString name = APrefix + QString::number(n);
        // At design time the name must be free on the whole form, as the designer's are.
        if (GetBarByName(name) == nullptr
            && !(IsDesigning() && form != nullptr && form->FindComponent(name) != nullptr)) {
            return name;
        }
    }
}

Integer TqxBars::IndexOf(const TqxBar *ABar) const
{
    auto it = std::find(FItems.begin(), FItems.end(), ABar);
    return it == FItems.end() ? -1 : Integer(it - FItems.begin());
}

void TqxBars::Register(TqxBar *ABar)
{
    // Registering a listed bar again neither duplicates it nor sends a second notice.
    if (IndexOf(ABar) < 0) {
        FItems.push_back(ABar);
        NotifyChange(ABar, 0);
    }
}

void TqxBars::Unregister(TqxBar *ABar)
{
    // The notice goes out after the removal, so a handler that walks the list no longer meets the
    // bar; an unlisted bar causes none.
    if (std::erase(FItems, ABar) > 0) {
        NotifyChange(ABar, 4);
    }
}

void TqxBars::NotifyChange(TqxBar *ABar, Integer AAction)
{
    if (FDestroying) {
        return;
    }
    if (OnChange) {
        OnChange(this, ABar, AAction);
    }
    // A changed bar is a change of the designed form.
    if (AAction == 1 && FBarManager != nullptr) {
        FBarManager->DesignerModified();
    }
}

void TqxBars::Clear()
{
    // The loop relies on each freed bar leaving FItems through Unregister; otherwise back() would
    // return the same dead pointer again. An iterator over the list would not survive that
    // shrinking.
    while (!FItems.empty()) {
        FItems.back()->Free();
    }
    if (FBarManager != nullptr && !FDestroying) {
        // The sites forget the manager; the side sites go with the collection.
        while (FBarManager->DockControlCount() > 0) {
            BarsDocking()->DetachDockSite(
                FBarManager->GetDockControl(FBarManager->DockControlCount() - 1));
        }
    }
    for (TqxDockControl *&dock : FDefaultDockControls) {
        if (dock != nullptr) {
            // The slot is emptied before the site is freed, so a call of DockControlDestroyed or
            // DefaultDockControl during the freeing no longer meets the dying site.
            TqxDockControl *doomed = dock;
            dock = nullptr;
            BarsDocking()->FreeDockSite(doomed);
        }
    }
}

TqxDockControl *TqxBars::DefaultDockControl(TqxBarDockingStyle AStyle) const
{
    switch (AStyle) {
    case dsLeft:
        return FDefaultDockControls[0];
    case dsTop:
        return FDefaultDockControls[1];
    case dsRight:
        return FDefaultDockControls[2];
    case dsBottom:
        return FDefaultDockControls[3];
    default:
        return nullptr;
    }
}

bool TqxBars::IsDefaultDockControl(const TqxDockControl *ADockControl) const
{
    // The null test is needed because empty slots hold null, and a null argument would match one
    // of them.
    return ADockControl != nullptr
           && std::find(FDefaultDockControls.begin(), FDefaultDockControls.end(), ADockControl)
                  != FDefaultDockControls.end();
}

void TqxBars::DockControlDestroyed(TqxDockControl *ADockControl)
{
    // The slot is only cleared, never freed here, since the site is already going; Clear skips
    // null slots.
    for (TqxDockControl *&dock : FDefaultDockControls) {
        if (dock == ADockControl) {
            dock = nullptr;
        }
    }
}

void TqxBars::DockBarControlAt(TqxBarDockingStyle AStyle,
                               TqxDockControl *ADockControl,
                               TqxBarControl *AControl,
                               const TPoint &AScreenPoint)
{
    // A given site takes precedence over the style. With no site and dsNone nothing is found, and
    // the call does nothing.
    TqxDockControl *dock = ADockControl != nullptr ? ADockControl : DefaultDockControl(AStyle);
    if (dock != nullptr) {
        BarsDocking()->AddToDockSite(dock, AControl, AScreenPoint);
    }
}

void TqxBars::UndockBarControl(TqxBarDockingStyle AStyle,
                               TqxDockControl *ADockControl,
                               TqxBarControl *AControl)
{
    TqxDockControl *dock = ADockControl != nullptr ? ADockControl : DefaultDockControl(AStyle);
    if (dock != nullptr) {
        BarsDocking()->RemoveFromDockSite(dock, AControl);
    }
}

void TqxBars::RemoveBarControlFromDock(TqxBarControl *AControl)
{
    TqxBar *bar = BarsDocking()->BarOfWindow(AControl);
    if (bar == nullptr || bar->DockRow() == nullptr) {
        return;
    }
    BarsDocking()->RemoveFromDockRow(
        bar->DockRow(), AControl, FBarManager != nullptr && !FBarManager->IsDestroying());
}

bool TqxBars::DoDocking(TqxBar *ABar, TqxBarDockingStyle AStyle, TqxDockControl *ADockControl)
{
    // Floating counts as a docking style too: a bar that must not float stays docked. The
    // manager's choice covers its own four sites; a site placed on a form decides itself.
    bool allow = !ABar->NotDocking().Contains(AStyle);
    if (allow && (ADockControl == nullptr || BarManagerDocking()->IsMainDockSite(ADockControl))) {
        allow = FBarManager == nullptr || !FBarManager->NotDocking().Contains(AStyle);
    } else if (allow) {
        allow = BarsDocking()->CanDock(ADockControl, ABar);
    }
    // The handler runs last and receives the verdict reached so far, so the value it leaves in
    // allow is the final one.
    if (OnDocking.Assigned()) {
        OnDocking(ABar, AStyle, ADockControl, allow);
    }
    return allow;
}

TqxBarDockingStyle TqxBars::FindDockTarget(TqxBar *ABar,
                                           const TPoint &AScreenPoint,
                                           TqxDockControl *&ADockControl) const
{
    ADockControl = nullptr;
    if (FBarManager == nullptr || (FMoving && FKeepFloating)) {
        return dsNone;
    }
    // The order is the precedence: where a left and a top site both accept a point, the left one
    // is taken.
    const TqxBarDockingStyle order[] = {dsLeft, dsRight, dsTop, dsBottom};
    const bool designing = FBarManager->IsDesigning();
    auto search = [&](const TPoint &APoint) {
        for (TqxBarDockingStyle style : order) {
            for (Integer i = 0; i < FBarManager->DockControlCount(); ++i) {
                TqxDockControl *dock = FBarManager->GetDockControl(i);
                // DoDocking fires OnDocking, so it is asked only about sites that offer themselves
                // at the point. A refusal moves the search on to the next candidate, so one search
                // may fire the event several times.
                if (BarsDocking()->OffersDocking(dock, ABar, style, designing, APoint)
                    && const_cast<TqxBars *>(this)->DoDocking(ABar, style, dock)) {
                    ADockControl = dock;
                    return style;
                }
            }
        }
        return dsNone;
    };
    TqxBarDockingStyle style = search(AScreenPoint);
    if (style == dsNone && FMoving) {
        // The second try uses the point where the floating window's origin would be, so a bar can
        // dock by its corner although the pointer is outside the zone.
        style = search(TPoint{AScreenPoint.X - FDragOffset.X, AScreenPoint.Y - FDragOffset.Y});
    }
    return style;
}

void TqxBars::SetMoving(bool Value, TqxBarControl *AControl, const TPoint &ADragOffset)
{
    FMoving = Value;
    FMovingBarControl = Value ? AControl : nullptr;
    FDragOffset = Value ? ADragOffset : TPoint{};
    // Read before the drag's first step, so it keeps the starting place however often the window
    // docks or floats afterwards.
    FDragStartStyle
        = Value && AControl != nullptr ? BarsDocking()->WindowDockingStyle(AControl) : dsNone;
    FDockPending = false;
    // Cleared at the end so that a Ctrl held in this drag does not keep the next one floating.
    if (!Value) {
        FKeepFloating = false;
    }
    if (AControl != nullptr) {
        BarsDocking()->SetWindowMoving(AControl, Value);
    }
}

void TqxBars::MoveBarControl(TqxBarControl *AControl, const TPoint &AScreenPoint)
{
    IqxBarsDocking *docking = BarsDocking();
    TqxBar *bar = docking->BarOfWindow(AControl);
    if (bar == nullptr) {
        return;
    }
    TqxDockControl *dock = nullptr;
    TqxBarDockingStyle style = FindDockTarget(bar, AScreenPoint, dock);
    // Reset at each step, so moving off the zone cancels the wait.
    FDockPending = false;
    // FindDockTarget has already asked about a docked target, but not about floating. When
    // floating is refused, the window stays where it is for this step.
    if (style == dsNone && !DoDocking(bar, dsNone, nullptr)) {
        return;
    }
    // Only a floating window waits; a docked one passes to another site at once.
    if (!FDockingByTimer && docking->WindowDockingStyle(AControl) == dsNone && style != dsNone) {
        // A floating toolbar docks only after the pointer has rested over the zone.
        FDockPending = true;
        style = dsNone;
        dock = nullptr;
    }
    TPoint p = AScreenPoint;
    // Docking takes the pointer itself, floating the window's origin: pointer (500, 300) with drag
    // offset (20, 8) gives (480, 292).
    if (style == dsNone) {
        p = TPoint{p.X - FDragOffset.X, p.Y - FDragOffset.Y};
    }
    docking->PlaceMovingWindow(this, AControl, style, dock, p);
}

void TqxBars::RepaintAll()
{
    for (TqxBar *bar : FItems) {
        if (bar->Window() != nullptr) {
            QueryBarWindow(bar->Window())->RepaintBar();
        }
    }
}
