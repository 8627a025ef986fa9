#pragma once

// The accessibility helper of every visible object of the bars (dock sites, toolbar and menu
// windows, item controls). On top of the common answers it gives keyboard navigation what it
// needs: selection through the navigation controller, the nearest selectable neighbour in a
// direction, Tab order, the keys an object handles itself, and key tips (short letter codes
// over the commands that run them when typed). Concrete helpers override these per object.

#include "ui/common/accessibility/accessibility_helper.h"

#include <functional>
#include <memory>
#include <vector>

class TqxBarManager;
class TqxBarKeyTipData;

/// What a key tip shows and does: its text, where it stands (screen point and alignment codes)
/// and what typing it runs.
struct TqxBarKeyTipInfo
{
    QString Text;
    TPoint BasePoint{0, 0};
    Byte HorzAlign = 0;
    Byte VertAlign = 0;
    bool Visible = false;
    bool Enabled = false;
    std::function<void(void *)> OnExecute;
};

/// Shows, removes and places the windows of key tips; owned by whoever offers key tips.
class IqxBarKeyTipWindowsManager
{
public:
    virtual ~IqxBarKeyTipWindowsManager() = default;
    /// Shows the tip's window, making it when the tip has none yet.
    virtual void Show(TqxBarKeyTipData *AData) = 0;
    /// Removes the tip's window (nothing when it has none).
    virtual void Remove(TqxBarKeyTipData *AData) = 0;
    /// Called once after a refresh of all tips.
    virtual void Apply() = 0;
};

/// One key tip of a container, with the window showing it.
class TqxBarKeyTipData : public TObject
{
public:
    explicit TqxBarKeyTipData(TqxBarKeyTipInfo AInfo)
        : Info(std::move(AInfo))
    {}

    /// The tip's text in upper case (tips compare in upper case).
    QString GetText() const { return Info.Text.toUpper(); }
    void HideKeyTipWindow(IqxBarKeyTipWindowsManager *AManager);

    TqxBarKeyTipInfo Info;
    /// The window the manager made for the tip; the manager's business.
    TObject *Window = nullptr;
};

using TqxBarKeyTipDataList = std::vector<std::unique_ptr<TqxBarKeyTipData>>;

class TqxBarAccessibilityHelper;
/// Keyboard navigation reaches helpers through this name.
using IqxBarAccessibilityHelper = TqxBarAccessibilityHelper;

class TqxBarAccessibilityHelper : public TqcAccessibilityHelper
{
    FW_CLASS(TqxBarAccessibilityHelper, TqcAccessibilityHelper)

public:
    explicit TqxBarAccessibilityHelper(TObject *AOwnerObject);
    ~TqxBarAccessibilityHelper() override;

    void DetachOwnerObject() override;

    // Navigation operations.
    virtual bool SupportsKeyTips(IqxBarKeyTipWindowsManager *&AManager);
    virtual bool AllowsChildNavigation(Word AKey);
    virtual TqxBarManager *GetOwnerBarManager();
    virtual TqxBarAccessibilityHelper *GetDefaultObject();
    virtual TqxBarAccessibilityHelper *FindNeighbour(Integer ADirection);
    /// Handles a key for the object; the helper may change the key for the caller.
    virtual bool ProcessNavigationKey(Word &AKey);
    virtual bool IsOwnNavigationKey(Word AKey);
    virtual TqxBarAccessibilityHelper *GetTabNeighbour(bool ABackward);
    virtual void DoSelect(bool ASetFocus);
    virtual void DoUnselect(TqxBarAccessibilityHelper *ANextSelected);

    // Key tips.
    virtual QString GetAssignedKeyTip() { return {}; }
    virtual QString GetDefaultKeyTip() { return {}; }
    /// The assigned key tip when there is one, else the default, cut to 3 characters.
    virtual QString GetKeyTipText();
    virtual std::unique_ptr<TqxBarKeyTipData> CreateKeyTipData();
    virtual void GetKeyTipInfo(TqxBarKeyTipInfo &AInfo);
    virtual void AddKeyTipData(TqxBarKeyTipDataList &AList);
    virtual void CollectChildKeyTips(TqxBarKeyTipDataList &AList);
    virtual TqxBarAccessibilityHelper *GetKeyTipParent() { return ParentHelper(); }
    virtual bool HasKeyTip() { return IsSelectable(); }
    /// What typing this helper's key tip does.
    virtual void PlaceKeyTip() {}
    /// The step back on Escape while this helper's children show key tips.
    virtual void ExecuteKeyTip();
    /// The key tips of the children, with unique texts.
    void GetKeyTipsData(TqxBarKeyTipDataList &AList) { CollectKeyTips(AList); }
    void CollectKeyTips(TqxBarKeyTipDataList &AList);
    static void MakeKeyTipsUnique(TqxBarKeyTipDataList &AList);
    /// One entry's check in a pass: the entries with its exact text all get a numbered suffix;
    /// alone, it gets one when its text begins another's. True when a text changed.
    static bool ResolveKeyTipCollision(TqxBarKeyTipDataList &AList, size_t AIndex);
    static QString MakeKeyTipSuffix(Integer AIndex, Integer ACount);

    // Tree walks.
    virtual TqxBarAccessibilityHelper *GetNavigationChild(Integer AIndex);
    virtual Integer GetNavigationChildCount() { return GetChildHelperCount(); }
    virtual Integer GetNavigationChildIndex(TqxBarAccessibilityHelper *AChild);
    TqxBarAccessibilityHelper *ChildHelper(Integer AIndex) { return GetNavigationChild(AIndex); }
    TqxBarAccessibilityHelper *ParentHelper();
    TqxBarAccessibilityHelper *GetRootHelperIntf();
    TqxBarAccessibilityHelper *FindFirstSelectable();
    TqxBarAccessibilityHelper *FindLastSelectable();
    bool IsNavigationSelected();
    TqxBarAccessibilityHelper *GetSiblingSelectable(Integer AIndex, bool AForward);
    TRect ScreenRect() { return GetScreenRect(CHILDID_SELF); }

    /// Gathers the helpers below AStart (itself included) that are candidates in the direction.
    void CollectTargets(TqxBarAccessibilityHelper *ASource,
                        TqxBarAccessibilityHelper *AStart,
                        const TRect &ASourceRect,
                        Integer ADirection,
                        bool ABand,
                        std::vector<TqxBarAccessibilityHelper *> &AList);
    static bool IsNeighbourCandidate(TqxBarAccessibilityHelper *AHelper,
                                     const TRect &ASourceRect,
                                     Integer ADirection,
                                     bool ABand);
    /// The candidate of the list nearest to the rectangle in the direction, or null.
    static TqxBarAccessibilityHelper *
    NearestOf(const std::vector<TqxBarAccessibilityHelper *> &AList,
              const TRect &ASourceRect,
              Integer ADirection,
              bool AWrap);
};

/// Keeps a helper alive for a scope: a key may close the window whose helper handles it.
class TqxBarHelperHold
{
public:
    explicit TqxBarHelperHold(TqcAccessibilityHelper *AHelper)
        : FHelper(AHelper)
    {
        if (FHelper != nullptr) {
            FHelper->AddRef();
        }
    }
    ~TqxBarHelperHold()
    {
        if (FHelper != nullptr) {
            FHelper->Release();
        }
    }
    TqxBarHelperHold(const TqxBarHelperHold &) = delete;
    TqxBarHelperHold &operator=(const TqxBarHelperHold &) = delete;

private:
    TqcAccessibilityHelper *FHelper;
};
