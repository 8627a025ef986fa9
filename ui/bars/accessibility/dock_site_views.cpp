// What keyboard navigation sees of the manager's dock sites: each site shows its toolbar windows
// row by row, so that Tab and the arrows run from one docked toolbar to the next. The view of a
// site lives until the site goes; a view whose site is gone answers as an empty, hidden site
// for as long as a helper may still hold it.

#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

class TqxDockSiteView
    : public TComponent
    , public IqxBarDockSiteView
{
public:
    explicit TqxDockSiteView(TqxDockControl *ASite)
        : TComponent(nullptr)
        , FSite(ASite)
    {
        FSite->FreeNotification(this);
    }
    ~TqxDockSiteView() override
    {
        if (FSite != nullptr) {
            FSite->RemoveFreeNotification(this);
        }
    }

    TqxBarManager *GetDockSiteBarManager() override
    {
        return FSite != nullptr ? FSite->BarManager() : nullptr;
    }
    Integer GetDockSiteRowCount() override { return FSite != nullptr ? FSite->GetRowCount() : 0; }
    Integer GetDockSiteRowBarCount(Integer ARow) override
    {
        return IsRow(ARow) ? FSite->GetRow(ARow)->GetColCount() : 0;
    }
    TCustomqxBarControl *GetDockSiteRowBar(Integer ARow, Integer AIndex) override
    {
        if (!IsRow(ARow) || AIndex < 0 || AIndex >= FSite->GetRow(ARow)->GetColCount()) {
            return nullptr;
        }
        return FSite->GetRow(ARow)->GetCol(AIndex)->BarControl();
    }
    HWND GetDockSiteWindow() override
    {
        return FSite != nullptr && FSite->HandleAllocated() ? FSite->WindowHandle() : nullptr;
    }
    TRect GetDockSiteScreenRect() override
    {
        // The whole window, its sunken border with it.
        TRect rect{0, 0, 0, 0};
        if (FSite != nullptr && FSite->HandleAllocated()) {
            GetWindowRect(FSite->WindowHandle(), &rect);
        }
        return rect;
    }
    TObject *GetDockSiteObject() override { return FSite; }
    bool IsDockSiteVisible() override
    {
        HWND window = GetDockSiteWindow();
        return window != nullptr && IsWindowVisible(window);
    }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    bool IsRow(Integer ARow) const
    {
        return FSite != nullptr && ARow >= 0 && ARow < FSite->GetRowCount();
    }

    TqxDockControl *FSite;
};

struct TViewTable
{
    std::unordered_map<TqxDockControl *, std::unique_ptr<TqxDockSiteView>> Views;
    /// Views of sites that went; a helper may still hold one, so they stay until the end.
    std::vector<std::unique_ptr<TqxDockSiteView>> Gone;
};

TViewTable &Views()
{
    static TViewTable table;
    return table;
}

void TqxDockSiteView::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent != FSite) {
        return;
    }
    TViewTable &table = Views();
    auto found = table.Views.find(FSite);
    FSite = nullptr;
    ReleaseBarObjectHelper(this);
    if (found != table.Views.end()) {
        table.Gone.push_back(std::move(found->second));
        table.Views.erase(found);
    }
}

} // namespace

IqxBarDockSiteView *GetDockSiteView(TqxDockControl *ASite)
{
    if (ASite == nullptr || ASite->IsDestroying()) {
        return nullptr;
    }
    auto &views = Views().Views;
    auto found = views.find(ASite);
    if (found != views.end()) {
        return found->second.get();
    }
    auto view = std::make_unique<TqxDockSiteView>(ASite);
    TqxDockSiteView *result = view.get();
    views.emplace(ASite, std::move(view));
    return result;
}

IqxBarDockSiteView *GetDockedToolbarSite(TqxBarControl *AToolbar)
{
    return AToolbar != nullptr ? GetDockSiteView(AToolbar->DockControl()) : nullptr;
}
