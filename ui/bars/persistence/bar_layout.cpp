// The layout store's side above the manager: how a toolbar's dock site is named in the store and
// found again by that name. The manager's own reading and writing is in model/manager_layout.cpp.

#include "ui/bars/persistence/bar_layout.h"

#include "platform/fw/classes.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/persistence/manager_persistence.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/common/core/core_services.h"

// --- names ---

QString GetStoredComponentPath(TComponent *AComponent, TComponent *ARoot)
{
    if (AComponent == nullptr || AComponent->Name().isEmpty()) {
        return QString();
    }
    QString path = AComponent->Name();
    if (AComponent->Owner() == ARoot) {
        return path;
    }
    // The reader finds a dotted path from a form down, so every owner up to and including the
    // form goes in front, the manager's own form too when the site sits on one of its components.
    for (TComponent *owner = AComponent->Owner(); owner != nullptr; owner = owner->Owner()) {
        path = owner->Name() + QLatin1Char('.') + path;
        if (dynamic_cast<TCustomForm *>(owner) != nullptr) {
            break;
        }
    }
    return path;
}

// --- the default position store ---

namespace {

TqxBarDockingStyle StoredDockingStyle(Integer AValue, TqxBarDockingStyle ADefault)
{
    // A value out of range in a hand-edited file keeps what the bar had.
    return AValue >= Integer(dsNone) && AValue <= Integer(dsBottom) ? TqxBarDockingStyle(AValue)
                                                                    : ADefault;
}

/// A side site of the manager is found by its docking style: its path stays empty.
QString DockControlPath(TqxBar *ABar, TqxDockControl *ASite)
{
    TqxBars *bars = ABar->GetBars();
    if (ASite == nullptr || (bars != nullptr && bars->IsDefaultDockControl(ASite))) {
        return QString();
    }
    TqxBarManager *manager = ABar->BarManager();
    return GetStoredComponentPath(ASite, manager != nullptr ? manager->Owner() : nullptr);
}

} // namespace

TqxBarStoredPosition TqxBarDefaultPositionStore::GetBarPosition(TqxBar *ABar)
{
    TqxBarStoredPosition position;
    position.DockControl = DockControlPath(ABar, ABar->DockControl());
    position.DockedDockControl = DockControlPath(ABar, ABar->DockedDockControl());
    position.DockingStyle = Integer(ABar->GetDockingStyle());
    position.DockedDockingStyle = Integer(ABar->GetDockedDockingStyle());
    position.Row = ABar->GetRow();
    position.OneOnRow = ABar->OneOnRow();
    position.DockedLeft = ABar->DockedLeft();
    position.DockedTop = ABar->DockedTop();
    position.FloatLeft = ABar->FloatLeft();
    position.FloatTop = ABar->FloatTop();
    position.FloatClientWidth = ABar->FloatClientWidth();
    position.FloatClientHeight = ABar->FloatClientHeight();
    return position;
}

void TqxBarDefaultPositionStore::SetBarPosition(TqxBar *ABar, const TqxBarStoredPosition &APosition)
{
    TqxBarManager *manager = ABar->BarManager();
    ABar->SetDockedDockControl(APosition.DockedDockControl.isEmpty()
                                   ? nullptr
                                   : FindDockControlByPath(APosition.DockedDockControl, manager));
    ABar->SetFloatLeft(APosition.FloatLeft);
    ABar->SetFloatTop(APosition.FloatTop);
    ABar->SetFloatClientWidth(APosition.FloatClientWidth);
    ABar->SetFloatClientHeight(APosition.FloatClientHeight);
    ABar->SetDockedDockingStyle(
        StoredDockingStyle(APosition.DockedDockingStyle, ABar->GetDockedDockingStyle()));
    ABar->SetOneOnRow(APosition.OneOnRow);
    TqxDockControl *site = APosition.DockControl.isEmpty()
                               ? nullptr
                               : FindDockControlByPath(APosition.DockControl, manager);
    if (site != nullptr) {
        ABar->SetDockControl(site);
    } else if (ABar->DockControl() != nullptr) {
        // A site placed on a form that the store no longer names lets the bar go.
        ABar->SetDockControl(nullptr);
    }
    if (site == nullptr) {
        ABar->SetDockingStyle(StoredDockingStyle(APosition.DockingStyle, ABar->GetDockingStyle()));
    }
    ABar->SetRow(APosition.Row);
    ABar->SetDockedLeft(APosition.DockedLeft);
    ABar->SetDockedTop(APosition.DockedTop);
}

TqxDockControl *FindDockControlByPath(const QString &APath, TqxBarManager *AManager)
{
    if (APath.isEmpty() || AManager == nullptr) {
        return nullptr;
    }
    TComponent *found = nullptr;
    const qsizetype dot = APath.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        TComponent *owner = AManager->Owner();
        found = owner != nullptr ? owner->FindComponent(APath) : nullptr;
    } else {
        const QString formName = APath.left(dot);
        TComponent *form = nullptr;
        for (Integer i = 0; Screen != nullptr && i < Screen->FormCount() && form == nullptr; ++i) {
            if (Screen->Forms(i)->Name().compare(formName, Qt::CaseInsensitive) == 0) {
                form = Screen->Forms(i);
            }
        }
        found = form;
        for (const QString &name : APath.mid(dot + 1).split(QLatin1Char('.'))) {
            found = found != nullptr ? found->FindComponent(name) : nullptr;
        }
    }
    if (found == nullptr) {
        return nullptr;
    }
    auto *site = dynamic_cast<TqxDockControl *>(found);
    if (site == nullptr) {
        throw EqxException(QStringLiteral("\"%1\" is not a dock control").arg(APath));
    }
    return site;
}

namespace {

/// One store serves every manager: it keeps nothing of its own between calls.
class TqxBarManagerLayoutStore final : public IqxBarManagerLayout
{
public:
    IqxBarPositionStore *PositionStore() override
    {
        if (!FStore) {
            FStore.reset(new TqxBarDefaultPositionStore);
        }
        return FStore.get();
    }
    void Release() { FStore.reset(); }

private:
    TOwnedPtr<TqxBarDefaultPositionStore> FStore;
};

TqxBarManagerLayoutStore LayoutStore;

} // namespace

IqxBarManagerLayout *PersistenceManagerLayout()
{
    return &LayoutStore;
}

void ReleasePersistenceManagerLayout()
{
    LayoutStore.Release();
}
