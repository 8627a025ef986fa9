/*
 * Turns the key and mouse events passed in by the window hooks into selection moves and key tips.
 * Pressing the menu key arms a short wait; its release, the timer or a typed character turns that
 * wait into shown tips. ProcessKey offers a key to the tips first, then to the selected helper,
 * and last looks for a neighbour and hands it to ChangeSelection. The wait root, the tip container
 * and the stored selection are plain pointers to helpers, so ForgetObject has to be called before
 * such a helper goes away. Helpers are found through resolver functions that other units install.
 */
#include "ui/bars/accessibility/navigation_controller.h"

#include "platform/win/gdi/stand_ins.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/keyboard_layout.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/core_services.h"
#include "ui/common/windows/message_windows.h"
#include "ui/common/windows/window_utils.h"

namespace {

// Owned here: made by CreateBarNavigationController and deleted by FreeBarNavigationController.
TqxBarNavigationController *g_controller = nullptr;
// The three resolvers are empty until their setters run; the getters below test for that and
// answer null.
TqxBarRootHelperResolver g_rootResolver;
TqxBarWindowHelperResolver g_helperResolver;
TqxBarQuickBarResolver g_quickBarResolver;

// The character the key types with the modifiers held now: Ctrl+S is a control character and
// Shift+1 the layout's shifted character, so neither runs the tip of S or 1 (they only miss). A
// key that types nothing with them (Ctrl+1) is the character 0, which no tip starts with.
QString KeyToKeyTipText(Word AKey)
{
    // FindKeyTip compares with case, so the typed text is put in upper case here. The character 0
    // gives a string of length one on purpose: an empty string would leave the candidate equal to
    // the prefix, and that would match tips the key has nothing to do with.
    const QChar character = VirtualKeyToChar(AKey);
    return character.isNull() ? QString(QChar(0)) : QString(character).toUpper();
}

/// Resets a flag when the scope ends, also by an exception.
class TFlagScope
{
public:
    // The former value is kept rather than assumed false, so a scope nested in another one leaves
    // the flag set for the outer one.
    explicit TFlagScope(bool &AFlag)
        : FFlag(AFlag)
        , FSaved(AFlag)
    {
        FFlag = true;
    }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
    bool FSaved;
};

} // namespace

Integer KeyToNavigationDirection(Word AKey)
{
    switch (AKey) {
    case VK_UP:
        return dirUp;
    case VK_RIGHT:
        return dirRight;
    case VK_DOWN:
        return dirDown;
    default:
        return dirLeft;
    }
}

bool IsKeyTipCharKey(Word AKey)
{
    // The key's own character, whatever modifiers are held: Ctrl+. while tips are up is a
    // key-tip key that misses, not a shortcut that leaves them on the screen.
    const UINT character = MapVirtualKey(AKey, MAPVK_VK_TO_CHAR);
    // The range drops control characters (Escape is 27, Enter 13), keys without a character (0)
    // and dead keys, which MapVirtualKey marks with the top bit and so lie above 0xFFFF.
    return character > 31 && character < 0x10000 && character != ' ';
}

// Null before creation and after the controller is freed, so callers test the result.
TqxBarNavigationController *BarNavigationController()
{
    return g_controller;
}

void CreateBarNavigationController()
{
    // A second call keeps the existing controller and its state.
    if (g_controller == nullptr) {
        g_controller = new TqxBarNavigationController;
        SetBarKeyboardNavigation(g_controller);
    }
}

void FreeBarNavigationController()
{
    if (g_controller != nullptr) {
        // The hooks lose their pointer first, then the global one is cleared, and the object is
        // deleted last, so code reached from the destructor finds no controller instead of a
        // half-destroyed one.
        SetBarKeyboardNavigation(nullptr);
        TqxBarNavigationController *controller = g_controller;
        g_controller = nullptr;
        delete controller;
    }
}

void SetBarRootHelperResolver(TqxBarRootHelperResolver AResolver)
{
    g_rootResolver = std::move(AResolver);
}

// Null without an installed resolver or without a manager, so the resolver itself does not have to
// handle a null manager.
TqxBarAccessibilityHelper *GetBarRootHelper(TqxBarManager *AManager)
{
    return g_rootResolver && AManager != nullptr ? g_rootResolver(AManager) : nullptr;
}

void SetBarWindowHelperResolver(TqxBarWindowHelperResolver AResolver)
{
    g_helperResolver = std::move(AResolver);
}

// As with the root helper, a null object is answered here and does not reach the resolver.
TqxBarAccessibilityHelper *GetHelperOfBarObject(TObject *AObject)
{
    return AObject != nullptr && g_helperResolver ? g_helperResolver(AObject) : nullptr;
}

void SetBarQuickBarResolver(TqxBarQuickBarResolver AResolver)
{
    g_quickBarResolver = std::move(AResolver);
}

TCustomqxBarControl *GetOpenQuickBar()
{
    return g_quickBarResolver ? g_quickBarResolver() : nullptr;
}

TqxBarNavigationController::TqxBarNavigationController() = default;

TqxBarNavigationController::~TqxBarNavigationController()
{
    // The tip state is dropped directly instead of through HideKeyTips, which would call into the
    // container helper to take its windows down.
    FKeyTipsState.Tips.reset();
    FKeyTipsState.KeyTipContainer = nullptr;
    StopKeyTipsWaiting(false);
}

// --- queries ---

bool TqxBarNavigationController::IsNavigationKey(Word AKey) const
{
    // The arrow codes are contiguous in the order left, up, right, down, so one range covers them.
    // GetKeyState is negative while a key is down: Ctrl+Tab is therefore not a navigation key,
    // while Tab and Shift+Tab are.
    return (AKey >= VK_LEFT && AKey <= VK_DOWN) || (AKey == VK_TAB && GetKeyState(VK_CONTROL) >= 0);
}

bool TqxBarNavigationController::IsNavigationBar(TCustomqxBarControl *ABarControl) const
{
    return FInNavigationMode && ABarControl != nullptr && ABarControl == GetNavigatedBarControl();
}

TCustomqxBarControl *TqxBarNavigationController::GetNavigatedBarControl() const
{
    // The quick-customization bar a toolbar's mark opened takes no activation: while it is
    // open and no other bar window is active, the keys walk it.
    TCustomqxBarControl *active = GetActiveBarControl();
    if (active == nullptr) {
        return GetOpenQuickBar();
    }
    // An active bar that cannot be navigated gives null; the quick bar is not tried in its place.
    if (!active->HandleAllocated() || !active->Enabled() || active->IsCustomizing()) {
        return nullptr;
    }
    return active;
}

// The selected control of the navigated bar goes first. A bar without one falls through to the
// stored selection, which is how a part that is not an item, such as a toolbar's mark, can be the
// selected object while its window is active.
TqxBarAccessibilityHelper *TqxBarNavigationController::GetSelectedHelper() const
{
    if (TCustomqxBarControl *bar = GetNavigatedBarControl()) {
        if (TqxBarItemControl *control = bar->GetSelectedControl()) {
            return GetHelperOfBarObject(control);
        }
    }
    return FStoredSelection;
}

// Unlike the selection, the parent does not fall back once there is a navigated bar: the answer is
// that bar's helper, even if it is null.
TqxBarAccessibilityHelper *TqxBarNavigationController::GetSelectedParentHelper() const
{
    if (TCustomqxBarControl *bar = GetNavigatedBarControl()) {
        return GetHelperOfBarObject(bar);
    }
    return FStoredSelectionParent;
}

// Answers whether ProcessKey should get the key, without acting on it. A navigation key needs a
// parent that allows moving among its children with it; when that fails, the key may still belong
// to waiting or shown tips.
bool TqxBarNavigationController::HandlesKey(Word AKey, Byte AShift)
{
    if (IsKeyForNavigation(AKey)) {
        TqxBarAccessibilityHelper *parent = GetSelectedParentHelper();
        if (parent != nullptr && parent->AllowsChildNavigation(AKey)) {
            return true;
        }
    }
    if (IsWaitingForKeyTips() || AreKeyTipsShown()) {
        return MatchesKeyTip(AKey, AShift);
    }
    return false;
}

// Arrows and Tab qualify at once. With no bar window active and no quick bar open, Alt does too,
// and F10 if the parent's manager uses it for the menu. What remains is put to the helper: Enter
// on a selected caption button fails the first tests, but its IsOwnNavigationKey claims it.
bool TqxBarNavigationController::IsKeyForNavigation(Word AKey) const
{
    bool forMenu = true;
    if (!IsNavigationKey(AKey)) {
        if (GetActiveBarControl() != nullptr || GetOpenQuickBar() != nullptr) {
            forMenu = false;
        } else if (AKey != VK_MENU) {
            forMenu = false;
            TqxBarAccessibilityHelper *parent = GetSelectedParentHelper();
            if (AKey == VK_F10 && parent != nullptr) {
                TqxBarManager *manager = parent->GetOwnerBarManager();
                forMenu = manager != nullptr && manager->UseF10ForMenu();
            }
        }
    }
    if (forMenu) {
        return true;
    }
    // The parent is asked only when nothing is selected, so a selected object that declines the
    // key settles the matter.
    if (TqxBarAccessibilityHelper *selected = GetSelectedHelper()) {
        return selected->IsOwnNavigationKey(AKey);
    }
    if (TqxBarAccessibilityHelper *parent = GetSelectedParentHelper()) {
        return parent->IsOwnNavigationKey(AKey);
    }
    return false;
}

bool TqxBarNavigationController::MatchesKeyTip(Word AKey, Byte AShift)
{
    return FindKeyTip(AKey, AShift, nullptr, nullptr);
}

bool TqxBarNavigationController::CheckKeyTip(Word AKey, Byte AShift, bool &AFound)
{
    return FindKeyTip(AKey, AShift, nullptr, &AFound);
}

// The result says whether the key belongs to the tips; AFound says whether some tip starts with
// the text it would complete. A key can belong to the tips and still miss. The two early returns
// leave AFound and AHandler unwritten, so callers initialise them.
bool TqxBarNavigationController::FindKeyTip(Word AKey,
                                            Byte AShift,
                                            std::function<void(void *)> *AHandler,
                                            bool *AFound)
{
    // Escape has no tip character but belongs to shown tips: ProcessKey uses it to step back.
    if (AreKeyTipsShown() && AKey == VK_ESCAPE) {
        return true;
    }
    bool result = IsKeyTipCharKey(AKey);
    if (!result) {
        return false;
    }
    // With Alt held, a character that matches no tip is left for others, such as an accelerator. A
    // match below sets the result to true again.
    if ((AShift & AccelAlt) != 0) {
        result = false;
    }
    bool found = false;
    std::function<void(void *)> handler;
    TqxBarKeyTipDataList temporary;
    const TqxBarKeyTipDataList *list = nullptr;
    QString prefix;
    if (AreKeyTipsShown()) {
        list = FKeyTipsState.Tips.get();
        // While waiting, no list exists yet, so the root's tips are gathered into a temporary one
        // and the prefix stays empty.
        prefix = FKeyTipsState.TypedText;
    } else if (FWaitRoot != nullptr) {
        FWaitRoot->GetKeyTipsData(temporary);
        list = &temporary;
    }
    const QString candidate = prefix + KeyToKeyTipText(AKey);
    if (list != nullptr) {
        for (const auto &tip : *list) {
            const QString text = tip->GetText();
            // The first tip in list order with the candidate as its beginning decides. With "F"
            // typed and O pressed the candidate is "FO": a tip "FO" gives its handler, while "FOX"
            // counts as found and waits for more characters. A disabled tip is found too, but
            // gives no handler.
            if (text.startsWith(candidate)) {
                found = true;
                if (text == candidate && tip->Info.Enabled) {
                    handler = tip->Info.OnExecute;
                }
                result = true;
                break;
            }
        }
    }
    // FHandlingKey is set during ProcessKey, so a miss beeps when the key is acted on and stays
    // silent when HandlesKey merely asks.
    if (FHandlingKey && !found) {
        MessageBeep(0);
    }
    if (AFound != nullptr) {
        *AFound = found;
    }
    if (AHandler != nullptr) {
        *AHandler = std::move(handler);
    }
    return result;
}

// --- key tips ---

void TqxBarNavigationController::TypeKeyTipChar(Word AKey, Byte AShift)
{
    std::function<void(void *)> handler;
    bool found = false;
    FindKeyTip(AKey, AShift, &handler, &found);
    // A complete, enabled tip runs. The wait is ended before the call because the handler may
    // close windows or begin other tips.
    if (handler) {
        FWaitRoot = nullptr;
        FreeWaitTimer();
        handler(nullptr);
        return;
    }
    // The text is still incomplete, or its tip is disabled. If the tips were not up yet, the
    // root's tips appear now, without waiting for the timer, and are already narrowed to the typed
    // character.
    TqxBarAccessibilityHelper *target = FKeyTipsState.KeyTipContainer;
    if (target == nullptr) {
        target = FWaitRoot;
        FWaitRoot = nullptr;
        FreeWaitTimer();
    }
    ShowKeyTips(target, FKeyTipsState.TypedText + KeyToKeyTipText(AKey));
}

// A new container replaces the old one's tips, null takes them down, and the same container with
// other text filters the existing list again without rebuilding it.
void TqxBarNavigationController::ShowKeyTips(TqxBarAccessibilityHelper *ANewContainer,
                                             const QString &ATyped)
{
    TqxBarKeyTipsShowingState &state = FKeyTipsState;
    if (ANewContainer != state.KeyTipContainer) {
        if (state.KeyTipContainer != nullptr) {
            // The old windows belong to the old container's window manager, so it is fetched
            // before the container pointer changes.
            IqxBarKeyTipWindowsManager *manager = nullptr;
            state.KeyTipContainer->SupportsKeyTips(manager);
            if (state.Tips) {
                for (const auto &tip : *state.Tips) {
                    tip->HideKeyTipWindow(manager);
                }
            }
            state.Tips.reset();
        }
        state.KeyTipContainer = ANewContainer;
        state.TypedText.clear();
        if (ANewContainer != nullptr) {
            state.TypedText = ATyped.toUpper();
            // The list is filled completely before it becomes part of the state that FindKeyTip
            // reads.
            auto tips = std::make_unique<TqxBarKeyTipDataList>();
            ANewContainer->GetKeyTipsData(*tips);
            state.Tips = std::move(tips);
            RefreshKeyTipWindows();
        }
    } else if (state.TypedText.compare(ATyped, Qt::CaseInsensitive) != 0) {
        state.TypedText = ATyped.toUpper();
        RefreshKeyTipWindows();
    }
}

void TqxBarNavigationController::RefreshKeyTipWindows()
{
    TqxBarKeyTipsShowingState &state = FKeyTipsState;
    if (state.KeyTipContainer == nullptr || !state.Tips) {
        return;
    }
    IqxBarKeyTipWindowsManager *manager = nullptr;
    state.KeyTipContainer->SupportsKeyTips(manager);
    if (manager == nullptr) {
        // Without a window manager there is nothing to show the tips on; typing still works.
        return;
    }
    for (const auto &tip : *state.Tips) {
        if (!tip->Info.Visible) {
            continue;
        }
        // Tips that no longer fit are hidden, the rest shown: after "F", "FO" stays and "G" goes.
        // With nothing typed, each visible tip is shown.
        if (!state.TypedText.isEmpty() && !tip->GetText().startsWith(state.TypedText)) {
            tip->HideKeyTipWindow(manager);
        } else {
            manager->Show(tip.get());
        }
    }
    manager->Apply();
}

void TqxBarNavigationController::StartKeyTipsWaiting(TqxBarAccessibilityHelper *ARoot)
{
    // One wait runs at a time. A null root, or a second root during a wait, is a caller's error
    // and throws; the same root again returns below, so a repeated menu key does not restart the
    // 500 ms.
    if (ARoot == nullptr || (FWaitRoot != nullptr && FWaitRoot != ARoot)) {
        throw EqxException(QString());
    }
    if (AreKeyTipsShown() || IsWaitingForKeyTips()) {
        return;
    }
    FWaitRoot = ARoot;
    // A timer parked by FreeWaitTimer can go now, since a new wait is starting.
    FStoppedTimer.reset();
    FWaitTimer = std::make_unique<TqcTimer>(nullptr);
    FWaitTimer->SetInterval(KeyTipsWaitInterval);
    FWaitTimer->SetOnTimer(TNotifyEvent(this, &TqxBarNavigationController::WaitTimerFired));
}

void TqxBarNavigationController::WaitTimerFired(TObject *)
{
    // Still armed means the menu key is down and no other key was processed. Stopping also
    // disarms, so the later release of the key does not start navigation.
    if (KeyTipsWaitArmed) {
        StopKeyTipsWaiting(true);
    } else {
        // The root stays: typed characters still match its tips until the wait is stopped.
        FreeWaitTimer();
    }
}

void TqxBarNavigationController::FreeWaitTimer()
{
    if (FWaitTimer) {
        // The timer may be the one firing right now: it is stopped here and freed later.
        FWaitTimer->SetEnabled(false);
        // An earlier parked timer is freed by this assignment; this one lives until the next wait
        // starts or the controller goes.
        FStoppedTimer = std::move(FWaitTimer);
    }
}

// Disarms even when no wait is running. With AShow the wait becomes shown tips.
void TqxBarNavigationController::StopKeyTipsWaiting(bool AShow)
{
    KeyTipsWaitArmed = false;
    if (!IsWaitingForKeyTips()) {
        return;
    }
    FreeWaitTimer();
    // The root is copied and cleared first, so the controller no longer counts as waiting when the
    // tips are built.
    TqxBarAccessibilityHelper *root = FWaitRoot;
    FWaitRoot = nullptr;
    if (AShow) {
        ShowKeyTips(root, QString());
    }
}

void TqxBarNavigationController::HideKeyTips()
{
    StopKeyTipsWaiting(false);
    ShowKeyTips(nullptr, QString());
}

// What a step back means is left to the container's ExecuteKeyTip; without shown tips nothing
// happens.
void TqxBarNavigationController::StepBackKeyTips()
{
    if (TqxBarAccessibilityHelper *container = FKeyTipsState.KeyTipContainer) {
        container->ExecuteKeyTip();
    }
}

// --- keys and selection ---

void TqxBarNavigationController::ProcessKey(Word AKey,
                                            Byte AShift,
                                            TqxBarAccessibilityHelper *AParent,
                                            TqxBarAccessibilityHelper *ASelected)
{
    TFlagScope handling(FHandlingKey);
    // The passed helpers are held from the start, because a tip's handler can run before the
    // resolved ones are held further down.
    TqxBarHelperHold holdParent(AParent);
    TqxBarHelperHold holdSelected(ASelected);
    if (IsWaitingForKeyTips()) {
        // Another key was used while the menu key was down: neither its release nor the timer may
        // bring up navigation or tips now.
        KeyTipsWaitArmed = false;
        bool found = false;
        // A character that misses is swallowed after the beep, and the wait goes on. A key that is
        // not for the tips continues as an ordinary navigation key.
        if (CheckKeyTip(AKey, AShift, found)) {
            if (found) {
                TypeKeyTipChar(AKey, AShift);
                StopKeyTipsWaiting(false);
            }
            return;
        }
    }
    if (AreKeyTipsShown() && AKey != VK_ESCAPE) {
        bool found = false;
        if (CheckKeyTip(AKey, AShift, found)) {
            if (found) {
                TypeKeyTipChar(AKey, AShift);
            }
            return;
        }
        // The key is not for the tips, so they go and the key is still carried out: Down hides
        // them and then moves the selection.
        HideKeyTips();
    }
    TqxBarAccessibilityHelper *parent = AParent != nullptr ? AParent : GetSelectedParentHelper();
    TqxBarAccessibilityHelper *selected = ASelected != nullptr ? ASelected : GetSelectedHelper();
    TqxBarAccessibilityHelper *target = selected != nullptr ? selected : parent;
    // A key may close the window whose helpers handle it.
    TqxBarHelperHold holdResolvedParent(parent);
    TqxBarHelperHold holdResolvedSelected(selected);
    if (AKey == VK_ESCAPE && AreKeyTipsShown()) {
        StepBackKeyTips();
        return;
    }
    if (target == nullptr) {
        // Nothing is selected and there is nothing to select from.
        return;
    }
    // These keys leave the selection. Escape is offered to the target first, as it may have its
    // own use for it: a caption button closes its window that way.
    if (AKey == VK_MENU || AKey == VK_ESCAPE || AKey == VK_F10) {
        if (AKey == VK_ESCAPE) {
            Word key = AKey;
            if (target->ProcessNavigationKey(key)) {
                return;
            }
        }
        target->DoUnselect(nullptr);
        return;
    }
    // ProcessNavigationKey takes the key by reference and may change it, so the code below reads
    // the copy and not AKey.
    Word key = AKey;
    if (target->ProcessNavigationKey(key)) {
        return;
    }
    TqxBarAccessibilityHelper *newObject = nullptr;
    // With nothing selected, the key does not move from anywhere: the parent's first selectable
    // child is taken, whichever direction was pressed.
    if (selected == nullptr) {
        newObject = parent != nullptr ? parent->FindFirstSelectable() : nullptr;
    } else if (key == VK_TAB) {
        newObject = selected->GetTabNeighbour((AShift & AccelShift) != 0);
    } else {
        newObject = selected->FindNeighbour(KeyToNavigationDirection(key));
    }
    // A null neighbour is accepted, and the selection then stays where it is.
    ChangeSelection(key == VK_TAB, newObject, selected);
}

namespace {

/// Holds a manager's focus-change lock for a scope, whatever way it is left; the manager may go
/// meanwhile.
class TFocusChangeLock
{
public:
    explicit TFocusChangeLock(TqxBarManager *AManager)
        : FManager(AManager)
        , FAlive(AManager)
    {
        if (FManager != nullptr) {
            FManager->LockFocusChange();
        }
    }
    ~TFocusChangeLock()
    {
        // The liveness test comes before the unlock because selecting or unselecting can destroy
        // the manager.
        if (FManager != nullptr && FAlive.Alive()) {
            FManager->UnlockFocusChange();
        }
    }
    TFocusChangeLock(const TFocusChangeLock &) = delete;
    TFocusChangeLock &operator=(const TFocusChangeLock &) = delete;

private:
    TqxBarManager *FManager;
    TqcObjectLinkScope FAlive;
};

} // namespace

// Moves the selection in two steps, unselecting the old object and then selecting the new one. No
// new object, or the one already selected, changes nothing. AByTab is handed on to DoSelect.
void TqxBarNavigationController::ChangeSelection(bool AByTab,
                                                 TqxBarAccessibilityHelper *ANewObject,
                                                 TqxBarAccessibilityHelper *AOldObject)
{
    if (ANewObject == nullptr) {
        return;
    }
    TqxBarAccessibilityHelper *old = AOldObject != nullptr ? AOldObject : GetSelectedHelper();
    if (old == ANewObject) {
        return;
    }
    // Between two objects of one manager the focus stays where the selection takes it: an edit
    // left on the way gives it back to no one.
    TqxBarManager *manager = old != nullptr ? old->GetOwnerBarManager() : nullptr;
    // A lock on one manager makes no sense for a move to another, so that case runs without a
    // lock.
    if (manager != nullptr && manager != ANewObject->GetOwnerBarManager()) {
        manager = nullptr;
    }
    TFocusChangeLock lock(manager);
    if (old != nullptr) {
        // The old helper learns its successor, so it can tell a move within its window from one
        // that leaves it.
        old->DoUnselect(ANewObject);
    }
    ANewObject->DoSelect(AByTab);
}

void TqxBarNavigationController::BeginNavigation(TqxBarAccessibilityHelper *ARoot)
{
    if (ARoot == nullptr) {
        return;
    }
    if (TqxBarAccessibilityHelper *defaultObject = ARoot->GetDefaultObject()) {
        // Set before the selection, so IsNavigationBar can already answer true while DoSelect
        // runs. Without a default object the mode stays as it was.
        FInNavigationMode = true;
        defaultObject->DoSelect(false);
    }
}

void TqxBarNavigationController::StartNavigation(TqxBarManager *AManager)
{
    // Only the release of a menu key that is still armed starts navigation: held until its key
    // tips showed, or used for a key tip, the key's release leaves everything as it is.
    if (!KeyTipsWaitArmed) {
        return;
    }
    KeyTipsWaitArmed = false;
    TqxBarAccessibilityHelper *root = GetBarRootHelper(AManager);
    // Selection comes first, then the tips. The release does not wait for the timer: a quick tap
    // of the menu key shows the tips at once.
    BeginNavigation(root);
    IqxBarKeyTipWindowsManager *manager = nullptr;
    if (root != nullptr && root->SupportsKeyTips(manager)) {
        StopKeyTipsWaiting(true);
    }
}

void TqxBarNavigationController::MouseButtonPressed()
{
    // The mode ends with the click in every case, but a selection held only by an active bar
    // window is not ended here.
    LeaveNavigationMode();
    if (FStoredSelection != nullptr || IsWaitingForKeyTips() || AreKeyTipsShown()) {
        EndKeyboardNavigation();
    }
}

void TqxBarNavigationController::MenuKeyPressed(TqxBarManager *AManager)
{
    // Armed even when the root has no key tips, so that the release can still start navigation.
    KeyTipsWaitArmed = true;
    TqxBarAccessibilityHelper *root = GetBarRootHelper(AManager);
    IqxBarKeyTipWindowsManager *manager = nullptr;
    if (root != nullptr && root->SupportsKeyTips(manager)) {
        StartKeyTipsWaiting(root);
    }
}

void TqxBarNavigationController::KeyPassed(Word AKey, bool, bool AMenuKey)
{
    // The menu key is the hooks' own: it arms the wait going down and ends it coming up. An F10
    // that does not open the menu, or an Alt whose menu key another key used up, is any key.
    if (AMenuKey) {
        return;
    }
    // FindKeyTip declines an Alt+character that no tip starts with, so such a key can arrive here
    // while tips are pending; navigation then ends.
    if (IsKeyTipCharKey(AKey) && (IsWaitingForKeyTips() || AreKeyTipsShown())) {
        EndKeyboardNavigation();
    }
    // Any other key ends the wait before the manager looks for an accelerator.
    StopKeyTipsWaiting(false);
}

// Clears the armed flag, the hint, both kinds of selection and the tips. It does not itself reset
// the navigation mode; LeaveNavigationMode does that.
void TqxBarNavigationController::EndKeyboardNavigation()
{
    KeyTipsWaitArmed = false;
    // The hint is hidden while there is still a selected helper to lead to its manager.
    if (TqxBarAccessibilityHelper *selected = GetSelectedHelper()) {
        if (TqxBarManager *manager = selected->GetOwnerBarManager()) {
            manager->HideHint();
        }
    }
    UnselectStoredObject();
    // Asked again, because unselecting the stored object can change what is selected.
    if (TqxBarAccessibilityHelper *selected = GetSelectedHelper()) {
        selected->DoUnselect(nullptr);
    }
    HideKeyTips();
}

void TqxBarNavigationController::UnselectStoredObject()
{
    if (FStoredSelection != nullptr) {
        FStoredSelection->DoUnselect(nullptr);
    }
}

// Drops the pointers to a helper that is about to go. It must still be callable at this point: if
// it is the tip container, ShowKeyTips asks it for its window manager to take the tips down.
void TqxBarNavigationController::ForgetObject(TqxBarAccessibilityHelper *AObject)
{
    if (AObject == nullptr) {
        return;
    }
    if (FStoredSelection == AObject) {
        FStoredSelection = nullptr;
    }
    if (FStoredSelectionParent == AObject) {
        // A stored selection does not outlive its parent. The reverse does not hold: losing the
        // selection alone keeps the parent, which can still supply a first child.
        FStoredSelection = nullptr;
        FStoredSelectionParent = nullptr;
    }
    if (FWaitRoot == AObject) {
        // A root that goes away ends the wait; nothing is left to show.
        FWaitRoot = nullptr;
        FreeWaitTimer();
    }
    if (FKeyTipsState.KeyTipContainer == AObject) {
        ShowKeyTips(nullptr, QString());
    }
}

// Takes no ownership and unselects nothing; the pair is simply replaced.
void TqxBarNavigationController::SetStoredSelection(TqxBarAccessibilityHelper *ASelection,
                                                    TqxBarAccessibilityHelper *AParent)
{
    FStoredSelection = ASelection;
    FStoredSelectionParent = AParent;
}
