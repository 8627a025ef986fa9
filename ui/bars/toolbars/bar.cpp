/*
 * Keeps a bar, its links and its window together, and keeps the manager's list of bars in step
 * with the bars that exist. A bar enters the list in its constructor and leaves it in its
 * destructor. Its window is made on the first Show, stays alive through Hide and goes with the
 * bar.
 */
#include "ui/bars/toolbars/bar.h"

#include "platform/fw/controls/win_control.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/windows/bar_windows.h"

#include <algorithm>

TqxBar::TqxBar(TComponent *AOwner, TqxBarManager *ABarManager)
    : TComponent(AOwner)
    , FBarManager(ABarManager)
    , FMergeData(new TqxBarMergeData)
{
    FItemLinks.reset(new TqxBarControlItemLinks(ABarManager, this));
    if (FBarManager != nullptr) {
        FBarManager->Bars()->Register(this);
    }
}

TqxBar::TqxBar(TComponent *AOwner)
    : TqxBar(AOwner, FindManagerOfComponent(AOwner))
{}

TqxBar::~TqxBar()
{
    Hide();
    if (FControl != nullptr) {
        // The field is cleared before the window is freed, so nothing that runs during the
        // window's destruction can reach the dying window through Control().
        TqxBarControl *control = FControl;
        FControl = nullptr;
        control->Free();
    }
    if (FBarManager != nullptr) {
        FBarManager->Bars()->Unregister(this);
    }
}

void TqxBar::SetIsMainMenu(bool Value)
{
    if (FIsMainMenu == Value) {
        return;
    }
    // One bar of a manager is its main menu.
    if (Value && FBarManager != nullptr) {
        if (TqxBar *other = FBarManager->GetMainMenuBar()) {
            other->FIsMainMenu = false;
        }
    }
    FIsMainMenu = Value;
}

void TqxBar::SetVisible(bool Value)
{
    if (FVisible == Value) {
        return;
    }
    FVisible = Value;
    // While loading only the flag is stored; a later Show reads it and does nothing when it is
    // false.
    if (!IsLoading()) {
        if (Value) {
            Show();
        } else {
            Hide();
        }
    }
}

void TqxBar::Show()
{
    if (!FVisible || FBarManager == nullptr) {
        return;
    }
    auto *form = dynamic_cast<TWinControl *>(FBarManager->Owner());
    if (form == nullptr) {
        return;
    }
    if (FControl == nullptr) {
        FControl = static_cast<TqxBarControl *>(FItemLinks->AttachBarControl());
    }
    // The order matters: the link lists are current and the window has a parent and a handle
    // before metrics, item controls and layout are worked out, and it becomes visible last,
    // already laid out.
    FItemLinks->RebuildLists();
    FControl->SetParent(form);
    FControl->SetAlign(alTop);
    FControl->HandleNeeded();
    FControl->CalcMetrics();
    FControl->RecreateItemControls();
    FControl->CalcLayout();
    FControl->SetVisible(true);
}

void TqxBar::Hide()
{
    if (FControl != nullptr) {
        FControl->HideAll();
        FControl->SetVisible(false);
    }
}

bool TqxBar::CanContainItem(TqxBarItem *AItem, QString &AErrorText)
{
    return AItem->CanBePlacedOn(bpToolbar, this, AErrorText);
}

TCustomqxBarControl *TqxBar::CreateLinksBarControl()
{
    return FBarManager != nullptr ? new TqxBarControl(FBarManager, this) : nullptr;
}

// --- bars ---

TqxBars::~TqxBars()
{
    Clear();
}

TqxBar *TqxBars::Add()
{
    return new TqxBar(FBarManager->Owner(), FBarManager);
}

Integer TqxBars::IndexOf(const TqxBar *ABar) const
{
    auto it = std::find(FItems.begin(), FItems.end(), ABar);
    return it == FItems.end() ? -1 : Integer(it - FItems.begin());
}

void TqxBars::Register(TqxBar *ABar)
{
    if (IndexOf(ABar) < 0) {
        FItems.push_back(ABar);
    }
}

void TqxBars::Unregister(TqxBar *ABar)
{
    std::erase(FItems, ABar);
}

void TqxBars::Clear()
{
    // The loop ends because each freed bar unregisters itself in its destructor, which shrinks the
    // list; an iterator kept over FItems would be invalidated by that.
    while (!FItems.empty()) {
        FItems.back()->Free();
    }
}
