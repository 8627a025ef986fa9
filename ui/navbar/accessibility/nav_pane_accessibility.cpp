#include "ui/navbar/accessibility/nav_pane_accessibility.h"

#include "platform/win/virtual_keys.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <algorithm>

namespace {

TqxNavBarNavigationPaneController *PaneController(TqxCustomNavBar *ABar)
{
    return dynamic_cast<TqxNavBarNavigationPaneController *>(ABar->Controller());
}

} // namespace

// --- base ---

TqxNavBarPaneAccessibilityHelper::TqxNavBarPaneAccessibilityHelper(
    TqxCustomNavBar *AOwnerControl, TqxNavBarPaneAccessibilityHelper *AParent)
    : TqcAccessibilityHelper(nullptr)
    , FOwnerControl(AOwnerControl)
    , FParent(AParent)
{}

TqxNavBarPaneAccessibilityHelper::~TqxNavBarPaneAccessibilityHelper() = default;

void TqxNavBarPaneAccessibilityHelper::AddChildHelper(TqxNavBarPaneAccessibilityHelper *AChild)
{
    if (AChild != nullptr
        && std::find(FChildren.begin(), FChildren.end(), AChild) == FChildren.end()) {
        FChildren.push_back(AChild);
    }
}

void TqxNavBarPaneAccessibilityHelper::RemoveChildHelper(TqxNavBarPaneAccessibilityHelper *AChild)
{
    FChildren.erase(std::remove(FChildren.begin(), FChildren.end(), AChild), FChildren.end());
}

TqcAccessibilityHelper *TqxNavBarPaneAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    return AIndex >= 0 && AIndex < AttachedChildCount() ? FChildren[std::size_t(AIndex)] : nullptr;
}

Cardinal TqxNavBarPaneAccessibilityHelper::GetStateFlags(Integer)
{
    return FParent != nullptr ? FParent->GetStateFlags(CHILDID_SELF) : 0;
}

bool TqxNavBarPaneAccessibilityHelper::IsEnterOrSpace(Word AKey)
{
    return AKey == VK_RETURN || AKey == VK_SPACE;
}

TqxNavBarPaneAccessibilityRoot *TqxNavBarPaneAccessibilityHelper::Root()
{
    TqxNavBarPaneAccessibilityHelper *helper = this;
    while (helper->FParent != nullptr) {
        helper = helper->FParent;
    }
    return dynamic_cast<TqxNavBarPaneAccessibilityRoot *>(helper);
}

bool TqxNavBarPaneAccessibilityHelper::CanFocus()
{
    return (GetStateFlags(CHILDID_SELF) & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) == 0;
}

bool TqxNavBarPaneAccessibilityHelper::IsFocused()
{
    TqxNavBarPaneAccessibilityRoot *root = Root();
    return root != nullptr && root->IsFocused(this);
}

void TqxNavBarPaneAccessibilityHelper::KeyDown(Word AKey)
{
    FPressed = IsActionKey(AKey);
}

void TqxNavBarPaneAccessibilityHelper::KeyUp(Word AKey)
{
    FPressed = false;
    if (IsActionKey(AKey)) {
        ExecuteAction();
    }
}

TqxNavBarPaneAccessibilityRoot::TqxNavBarPaneAccessibilityRoot(TqxCustomNavBar *AOwnerControl)
    : TqxNavBarPaneAccessibilityHelper(AOwnerControl, nullptr)
{}

Cardinal TqxNavBarPaneAccessibilityRoot::GetStateFlags(Integer)
{
    return OwnerControl()->Visible() ? 0 : STATE_SYSTEM_INVISIBLE;
}

void TqxNavBarPaneAccessibilityRoot::SetFocusedObject(TqxNavBarPaneAccessibilityHelper *AObject)
{
    if (FFocused == AObject) {
        return;
    }
    if (FFocused != nullptr) {
        FFocused->SetPressed(false);
    }
    FFocused = AObject;
}

bool TqxNavBarPaneAccessibilityRoot::IsFocused(TqxNavBarPaneAccessibilityHelper *AObject)
{
    return FFocused != nullptr && (FFocused == AObject || FFocused->GetFocusPartner() == AObject);
}

void ReleasePaneAccessibilityHelperObject(TqxNavBarPaneAccessibilityHelper *AHelper)
{
    AHelper->DetachOwnerObject();
    if (TqxNavBarPaneAccessibilityRoot *root = AHelper->Root();
        root != nullptr && root != AHelper && root->FocusedObject() == AHelper) {
        root->SetFocusedObject(nullptr);
    }
    AHelper->Release();
}

// --- collections ---

TqxNavBarItemCollectionAccessibilityHelper::~TqxNavBarItemCollectionAccessibilityHelper()
{
    SetItemHelperCount(0);
}

void TqxNavBarItemCollectionAccessibilityHelper::SetItemHelperCount(Integer ACount)
{
    ACount = std::max(0, ACount);
    while (static_cast<Integer>(FItemHelpers.size()) < ACount) {
        FItemHelpers.push_back(CreatePaneAccessibilityHelper(
            CreateItemHelper(static_cast<Integer>(FItemHelpers.size()))));
    }
    while (static_cast<Integer>(FItemHelpers.size()) > ACount) {
        TqxNavBarPaneAccessibilityHelper *helper = FItemHelpers.back();
        FItemHelpers.pop_back();
        ReleasePaneAccessibilityHelper(helper);
    }
}

Integer TqxNavBarItemCollectionAccessibilityHelper::ItemHelperCount()
{
    SyncItemHelpers();
    return static_cast<Integer>(FItemHelpers.size());
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarItemCollectionAccessibilityHelper::ItemHelper(Integer AIndex)
{
    SyncItemHelpers();
    return AIndex >= 0 && AIndex < static_cast<Integer>(FItemHelpers.size())
               ? FItemHelpers[std::size_t(AIndex)]
               : nullptr;
}

TqcAccessibilityHelper *TqxNavBarItemCollectionAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    SyncItemHelpers();
    if (AIndex < AttachedChildCount()) {
        return TqxNavBarPaneAccessibilityHelper::GetChildHelper(AIndex);
    }
    return ItemHelper(AIndex - AttachedChildCount());
}

Integer TqxNavBarItemCollectionAccessibilityHelper::GetChildHelperCount()
{
    return AttachedChildCount() + ItemHelperCount();
}

TqxNavBarItemCollectionItemAccessibilityHelper::TqxNavBarItemCollectionItemAccessibilityHelper(
    TqxCustomNavBar *AOwnerControl, TqxNavBarPaneAccessibilityHelper *AParent, Integer AEntryIndex)
    : TqxNavBarPaneAccessibilityHelper(AOwnerControl, AParent)
    , FEntryIndex(AEntryIndex)
{}

// --- overflow panel ---

TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::
    TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper(
        TqxNavBarOverflowPanelViewInfo *APanel, TqxNavBarPaneAccessibilityHelper *AParent)
    : TqxNavBarItemCollectionAccessibilityHelper(APanel->NavBar(), AParent)
    , FPanel(APanel)
{}

TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::
    ~TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper()
{
    ReleasePaneAccessibilityHelper(FSign);
    SetItemHelperCount(0);
}

Integer TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetItemCount()
{
    return OwnerObjectLive() ? FPanel->Count() : 0;
}

Cardinal TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarItemCollectionAccessibilityHelper::GetStateFlags(AChild);
    if (!OwnerControl()->OptionsView()->ShowOverflowPanel()) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

TRect TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetBounds()
{
    return FPanel->Rect;
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::SignHelper()
{
    if (FSign == nullptr) {
        FSign = CreatePaneAccessibilityHelper(
            new TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper(OwnerControl(), this));
    }
    return FSign;
}

TqcAccessibilityHelper *
TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    const Integer count = TqxNavBarItemCollectionAccessibilityHelper::GetChildHelperCount();
    if (AIndex == count) {
        return SignHelper();
    }
    return TqxNavBarItemCollectionAccessibilityHelper::GetChildHelper(AIndex);
}

Integer TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetChildHelperCount()
{
    return TqxNavBarItemCollectionAccessibilityHelper::GetChildHelperCount() + 1;
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::CreateItemHelper(Integer AEntryIndex)
{
    return new TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper(
        OwnerControl(), this, AEntryIndex);
}

TqxNavBarOverflowPanelViewInfo *TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::Panel()
{
    return static_cast<TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *>(Parent())
        ->Panel();
}

Cardinal TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarItemCollectionItemAccessibilityHelper::GetStateFlags(AChild);
    if (EntryIndex() >= Panel()->VisibleItemCount) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

TRect TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::GetBounds()
{
    return EntryIndex() < Panel()->Count() ? Panel()->Items(EntryIndex()).ButtonRect : TRect{};
}

void TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::ExecuteAction()
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction();
    if (EntryIndex() < Panel()->Count()) {
        OwnerControl()->DoGroupMouseUp(Panel()->Items(EntryIndex()).Group);
    }
}

TRect TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::GetBounds()
{
    return static_cast<TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *>(Parent())
        ->Panel()
        ->SignRect;
}

void TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::ExecuteAction()
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction();
    if (TqxNavBarNavigationPaneController *controller = PaneController(OwnerControl())) {
        const TRect r = GetBounds();
        controller->PopupCustomizeMenu(
            OwnerControl()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    }
}

// --- the active group's button and the header sign ---

TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::
    TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper(
        TqxNavBarNavigationPaneViewInfo *AViewInfo, TqxNavBarPaneAccessibilityHelper *AParent)
    : TqxNavBarPaneAccessibilityHelper(AViewInfo->NavBar(), AParent)
    , FViewInfo(AViewInfo)
{}

Cardinal
TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarPaneAccessibilityHelper::GetStateFlags(AChild);
    TqxCustomNavBar *bar = OwnerControl();
    TqxNavBarGroup *active = bar->GetActiveGroup();
    const bool shown = active != nullptr && active->Visible()
                       && bar->OptionsView()->ShowGroupCaptions()
                       && FViewInfo->GetActiveGroupButton() != nullptr;
    if (!shown) {
        state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
    }
    return state;
}

TRect TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetBounds()
{
    TqxNavBarGroupViewInfo *button = FViewInfo->GetActiveGroupButton();
    return button != nullptr ? button->Bounds : TRect{};
}

TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::
    TqxNavBarNavigationPaneHeaderSignAccessibilityHelper(TqxNavBarNavigationPaneViewInfo *AViewInfo,
                                                         TqxNavBarPaneAccessibilityHelper *AParent)
    : TqxNavBarPaneAccessibilityHelper(AViewInfo->NavBar(), AParent)
    , FViewInfo(AViewInfo)
{}

Cardinal TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarPaneAccessibilityHelper::GetStateFlags(AChild);
    if (!OwnerControl()->OptionsBehavior()->NavigationPane()->Collapsible()) {
        state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
    }
    return state;
}

TRect TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::GetBounds()
{
    return FViewInfo->HeaderSignRect;
}

void TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::ExecuteAction()
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction();
    if (TqxNavBarNavigationPaneController *controller = PaneController(OwnerControl())) {
        controller->ToggleCollapsed();
    }
}

// --- item panel ---

TqxNavBarItemPanelAccessibilityHelper::TqxNavBarItemPanelAccessibilityHelper(
    TqxNavBarItemPanelViewInfo *APanel, TqxNavBarPaneAccessibilityHelper *AParent)
    : TqxNavBarItemCollectionAccessibilityHelper(APanel->NavBar(), AParent)
    , FPanel(APanel)
{}

TqxNavBarItemPanelAccessibilityHelper::~TqxNavBarItemPanelAccessibilityHelper()
{
    ReleasePaneAccessibilityHelper(FCollapseBar);
    SetItemHelperCount(0);
}

Integer TqxNavBarItemPanelAccessibilityHelper::GetItemCount()
{
    return OwnerObjectLive() ? FPanel->Count() : 0;
}

Cardinal TqxNavBarItemPanelAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarItemCollectionAccessibilityHelper::GetStateFlags(AChild);
    if (!OwnerControl()->OptionsBehavior()->NavigationPane()->Collapsed()) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

TRect TqxNavBarItemPanelAccessibilityHelper::GetBounds()
{
    return FPanel->Rect;
}

TqxNavBarPaneAccessibilityHelper *TqxNavBarItemPanelAccessibilityHelper::CollapseBarHelper()
{
    if (FCollapseBar == nullptr) {
        FCollapseBar = CreatePaneAccessibilityHelper(
            new TqxNavBarItemPanelCollapseBarAccessibilityHelper(OwnerControl(), this));
    }
    return FCollapseBar;
}

TqcAccessibilityHelper *TqxNavBarItemPanelAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    if (AIndex == TqxNavBarItemCollectionAccessibilityHelper::GetChildHelperCount()) {
        return CollapseBarHelper();
    }
    return TqxNavBarItemCollectionAccessibilityHelper::GetChildHelper(AIndex);
}

Integer TqxNavBarItemPanelAccessibilityHelper::GetChildHelperCount()
{
    return TqxNavBarItemCollectionAccessibilityHelper::GetChildHelperCount() + 1;
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarItemPanelAccessibilityHelper::CreateItemHelper(Integer AEntryIndex)
{
    return new TqxNavBarItemPanelItemAccessibilityHelper(OwnerControl(), this, AEntryIndex);
}

TRect TqxNavBarItemPanelCollapseBarAccessibilityHelper::GetBounds()
{
    return static_cast<TqxNavBarItemPanelAccessibilityHelper *>(Parent())->Panel()->CollapseBarRect;
}

void TqxNavBarItemPanelCollapseBarAccessibilityHelper::ExecuteAction()
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction();
    if (TqxNavBarNavigationPaneController *controller = PaneController(OwnerControl())) {
        controller->ShowPopup();
    }
}

TRect TqxNavBarItemPanelItemAccessibilityHelper::GetBounds()
{
    TqxNavBarItemPanelViewInfo *panel
        = static_cast<TqxNavBarItemPanelAccessibilityHelper *>(Parent())->Panel();
    return EntryIndex() < panel->Count() ? panel->Items(EntryIndex()).ItemRect : TRect{};
}

void TqxNavBarItemPanelItemAccessibilityHelper::ExecuteAction()
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction();
    TqxNavBarItemPanelViewInfo *panel
        = static_cast<TqxNavBarItemPanelAccessibilityHelper *>(Parent())->Panel();
    if (EntryIndex() < panel->Count()) {
        OwnerControl()->Controller()->DoLinkClick(OwnerControl(), panel->Items(EntryIndex()).Link);
    }
}
