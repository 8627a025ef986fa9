#pragma once

// The one object that runs keyboard navigation over the bars: it moves a selection between
// toolbars, menu entries and item controls with the arrows and Tab, and shows key tips. It owns
// no windows and draws nothing: it works on the accessibility helpers of the bars, and keeps
// only what spans them (the selection when no bar window holds it, the container whose children
// show key tips, what has been typed, and the short wait after the menu key went down). The
// manager's window hooks drive it.

#include "ui/bars/accessibility/bar_accessibility_helper.h"
#include "ui/bars/base/bar_keyboard_navigation.h"

#include <memory>

class TCustomqxBarControl;
class TqcTimer;

/// Direction code of an arrow key (left 0, up 1, right 2, down 3; any other key 0).
Integer KeyToNavigationDirection(Word AKey);
/// A key that gives a printable character other than space.
bool IsKeyTipCharKey(Word AKey);

struct TqxBarKeyTipsShowingState
{
    TqxBarAccessibilityHelper *KeyTipContainer = nullptr;
    std::unique_ptr<TqxBarKeyTipDataList> Tips;
    QString TypedText;
};

class TqxBarNavigationController
    : public TObject
    , public IqxBarKeyboardNavigation
{
public:
    TqxBarNavigationController();
    ~TqxBarNavigationController() override;

    static constexpr Cardinal KeyTipsWaitInterval = 500;

    // Queries.
    bool IsWaitingForKeyTips() const { return FWaitRoot != nullptr; }
    bool AreKeyTipsShown() const { return FKeyTipsState.KeyTipContainer != nullptr; }
    bool IsNavigationKey(Word AKey) const;
    bool IsNavigationBar(TCustomqxBarControl *ABarControl) const override;
    TCustomqxBarControl *GetNavigatedBarControl() const;
    TqxBarAccessibilityHelper *GetSelectedHelper() const;
    TqxBarAccessibilityHelper *GetSelectedParentHelper() const;
    bool HandlesKey(Word AKey, Byte AShift);
    bool IsKeyForNavigation(Word AKey) const;
    bool MatchesKeyTip(Word AKey, Byte AShift);
    bool CheckKeyTip(Word AKey, Byte AShift, bool &AFound);
    bool InNavigationMode() const { return FInNavigationMode; }
    const TqxBarKeyTipsShowingState &KeyTipsState() const { return FKeyTipsState; }
    TqxBarAccessibilityHelper *WaitRoot() const { return FWaitRoot; }
    bool WaitTimerRunning() const { return FWaitTimer != nullptr; }
    TqxBarAccessibilityHelper *StoredSelection() const { return FStoredSelection; }
    TqxBarAccessibilityHelper *StoredSelectionParent() const { return FStoredSelectionParent; }

    // Actions.
    void ProcessKey(Word AKey,
                    Byte AShift,
                    TqxBarAccessibilityHelper *AParent,
                    TqxBarAccessibilityHelper *ASelected);
    void StartKeyTipsWaiting(TqxBarAccessibilityHelper *ARoot);
    void StopKeyTipsWaiting(bool AShow);
    void ShowKeyTips(TqxBarAccessibilityHelper *ANewContainer, const QString &ATyped);
    void HideKeyTips();
    void StepBackKeyTips();
    void BeginNavigation(TqxBarAccessibilityHelper *ARoot);
    void ChangeSelection(bool AByTab,
                         TqxBarAccessibilityHelper *ANewObject,
                         TqxBarAccessibilityHelper *AOldObject);
    void EndKeyboardNavigation() override;
    void LeaveNavigationMode() { FInNavigationMode = false; }
    void UnselectStoredObject();
    void ForgetObject(TqxBarAccessibilityHelper *AObject);
    /// The helpers' select and unselect write the selection kept outside bar windows.
    void SetStoredSelection(TqxBarAccessibilityHelper *ASelection,
                            TqxBarAccessibilityHelper *AParent);

    // What the manager's hooks call.
    bool TakesKey(Word AKey, Byte AShift) override { return HandlesKey(AKey, AShift); }
    void ProcessKey(Word AKey, Byte AShift) override { ProcessKey(AKey, AShift, nullptr, nullptr); }
    void StartNavigation(TqxBarManager *AManager) override;
    void MouseButtonPressed() override;
    void MenuKeyPressed(TqxBarManager *AManager) override;
    void KeyPassed(Word AKey, bool ADown, bool AMenuKey) override;
    bool KeyTipsPending() const override { return IsWaitingForKeyTips() || AreKeyTipsShown(); }

private:
    bool FindKeyTip(Word AKey, Byte AShift, std::function<void(void *)> *AHandler, bool *AFound);
    void TypeKeyTipChar(Word AKey, Byte AShift);
    void RefreshKeyTipWindows();
    void FreeWaitTimer();
    void WaitTimerFired(TObject *ASender);

    bool FHandlingKey = false;
    TqxBarKeyTipsShowingState FKeyTipsState;
    TqxBarAccessibilityHelper *FWaitRoot = nullptr;
    std::unique_ptr<TqcTimer> FWaitTimer;
    std::unique_ptr<TqcTimer> FStoppedTimer;
    bool FInNavigationMode = false;
    TqxBarAccessibilityHelper *FStoredSelection = nullptr;
    TqxBarAccessibilityHelper *FStoredSelectionParent = nullptr;
};

/// The controller of the process: made when the bar library starts, freed when it ends.
TqxBarNavigationController *BarNavigationController();
void CreateBarNavigationController();
void FreeBarNavigationController();
/// The helper of a manager's bars that Alt and F10 start at (its main menu's window; none without
/// one); filled in by the helpers of the bar windows.
using TqxBarRootHelperResolver = std::function<TqxBarAccessibilityHelper *(TqxBarManager *)>;
void SetBarRootHelperResolver(TqxBarRootHelperResolver AResolver);
TqxBarAccessibilityHelper *GetBarRootHelper(TqxBarManager *AManager);
/// The helpers of a bar window and of an item control (filled in by the helpers' unit).
using TqxBarWindowHelperResolver = std::function<TqxBarAccessibilityHelper *(TObject *)>;
void SetBarWindowHelperResolver(TqxBarWindowHelperResolver AResolver);
TqxBarAccessibilityHelper *GetHelperOfBarObject(TObject *AObject);
/// The quick-customization bar the design controller has open (null when none is); filled in
/// by the customizing hooks, so that the keys reach it while no other bar window is active.
using TqxBarQuickBarResolver = std::function<TCustomqxBarControl *()>;
void SetBarQuickBarResolver(TqxBarQuickBarResolver AResolver);
TCustomqxBarControl *GetOpenQuickBar();
