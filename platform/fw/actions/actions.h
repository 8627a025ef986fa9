#pragma once

// Actions: commands with their caption, category, hint, shortcuts, image, checked, enabled and
// visible state, kept in action lists and shown by clients (buttons, menu items, bar items)
// through action links.
//
// Executing an action first updates it (its list's OnUpdate, then its own), then, when it is
// enabled, gives it to its list's OnExecute and, unless that handled it, to its own OnExecute.
// While the application is idle every action of every action list is updated once after each
// batch of events, so update handlers keep the enabled and checked states current.
//
// An action list frees its actions when it is freed. An action with a group index above 0
// behaves like a radio item: checking it unchecks the other actions of its list in that group.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/classes.h"
#include "platform/fw/events.h"

#include <QString>

#include <type_traits>
#include <vector>

class TActionLink;
class TBasicAction;
class TBasicActionLink;
class TCustomActionList;
class TCustomImageList;

/// Told for an action of the list (OnExecute, OnUpdate); setting Handled stops the action's own
/// handler.
using TActionEvent = TMethod<void(TBasicAction *Action, bool &Handled)>;
/// Told before a client shows an action's hint: it may change the text, or keep the hint from
/// showing by clearing CanShow.
using THintEvent = TMethod<void(QString &HintStr, bool &CanShow)>;

class TBasicAction : public TComponent
{
    FW_CLASS(TBasicAction, TComponent)

public:
    explicit TBasicAction(TComponent *AOwner);
    ~TBasicAction() override;

    /// Runs OnExecute; true when a handler ran.
    virtual bool Execute();
    /// Runs OnUpdate; true when a handler ran.
    virtual bool Update();
    /// What a matching key press does: Execute.
    virtual bool HandleShortCut() { return Execute(); }

    /// The links of the clients that show this action; used by the links themselves.
    void RegisterChanges(TBasicActionLink *Value);
    void UnRegisterChanges(TBasicActionLink *Value);
    Integer ClientCount() const { return static_cast<Integer>(FClients.size()); }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;
    /// A new execute handler: every client link is told first (a client that ran the old one
    /// takes the new one), then it is stored and the clients are told of the change.
    void SetOnExecute(const TNotifyEvent &Value);

protected:
    /// Tells every client link that the action changed.
    virtual void Change();
    /// The links as they are now (a copy: a client may unlink while being told).
    std::vector<TBasicActionLink *> Clients() const { return FClients; }

private:
    std::vector<TBasicActionLink *> FClients;
};

class TContainedAction : public TBasicAction
{
    FW_CLASS(TContainedAction, TBasicAction)

public:
    explicit TContainedAction(TComponent *AOwner);
    ~TContainedAction() override;

    TCustomActionList *ActionList() const { return FActionList; }
    /// Moves the action to the end of another list (or out of every list with null).
    void SetActionList(TCustomActionList *Value);
    /// Position in its list; -1 when in none.
    Integer Index() const;

    const QString &Category() const { return FCategory; }
    void SetCategory(const QString &Value);

    /// The list's OnExecute first; the action's own OnExecute when the list did not handle it.
    bool Execute() override;
    /// The list's OnUpdate first; the action's own OnUpdate when the list did not handle it.
    bool Update() override;

protected:
    void Change() override;

private:
    friend class TCustomActionList;
    TCustomActionList *FActionList = nullptr;
    QString FCategory;
};

class TCustomAction : public TContainedAction
{
    FW_CLASS(TCustomAction, TContainedAction)

public:
    explicit TCustomAction(TComponent *AOwner);

    /// Updates the action; when it is enabled, toggles it first if AutoCheck is set (a checked
    /// action of a group stays checked), then executes. False when disabled or unhandled.
    bool Execute() override;

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const QString &Hint() const { return FHint; }
    void SetHint(const QString &Value);
    /// A client is about to show AHintStr: OnHint may change it; false when it declined.
    virtual bool DoHint(QString &AHintStr);
    THintEvent OnHint;
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    /// Further keys that execute the action; they are not shown by clients.
    TShortCutList &SecondaryShortCuts() { return FSecondaryShortCuts; }
    const TShortCutList &SecondaryShortCuts() const { return FSecondaryShortCuts; }
    /// Whether a key is the shortcut or one of the secondary shortcuts (0 never is).
    bool HasShortCut(TShortCut Value) const;
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    Integer GroupIndex() const { return FGroupIndex; }
    /// A new group index above 0 unchecks the other checked actions of that group when this
    /// one is checked.
    void SetGroupIndex(Integer Value);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value) { FAutoCheck = Value; }
    /// The help topic of the action's clients (0: none).
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value);

private:
    template<class V, class A>
    void SetProperty(V &Field, const V &Value, void (TActionLink::*Push)(A));
    template<class A>
    void PushToClients(void (TActionLink::*Push)(A), const std::remove_cvref_t<A> &Value);
    void UncheckGroup();

    QString FCaption;
    QString FHint;
    TShortCutList FSecondaryShortCuts;
    TShortCut FShortCut = 0;
    Integer FImageIndex = -1;
    Integer FGroupIndex = 0;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FAutoCheck = false;
    Integer FHelpContext = 0;
    bool FChecking = false;
};

class TAction : public TCustomAction
{
    FW_CLASS(TAction, TCustomAction)

public:
    explicit TAction(TComponent *AOwner)
        : TCustomAction(AOwner)
    {}
};

class TCustomActionList : public TComponent
{
    FW_CLASS(TCustomActionList, TComponent)

public:
    explicit TCustomActionList(TComponent *AOwner);
    /// Frees the list's actions, last first.
    ~TCustomActionList() override;

    Integer ActionCount() const { return static_cast<Integer>(FActions.size()); }
    /// The action at Index; EListError outside 0 .. ActionCount-1.
    TContainedAction *Actions(Integer Index) const;
    Integer IndexOf(const TContainedAction *Action) const;

    /// Runs OnExecute for the action; true when the handler set Handled.
    virtual bool ExecuteAction(TBasicAction *Action);
    /// Runs OnUpdate for the action; true when the handler set Handled.
    virtual bool UpdateAction(TBasicAction *Action);
    /// Offers a key to the list: the first action (in list order) whose shortcut or secondary
    /// shortcut it is handles it; true when that action executed. Later actions with the same
    /// key are not asked.
    bool IsShortCut(TShortCut ShortCut);
    /// Updates every action of the list.
    void UpdateActions();
    /// The images its actions' ImageIndex values name (null: none); cleared when the image
    /// list is freed.
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *Value);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;
    TNotifyEvent OnChange;

protected:
    friend class TContainedAction;
    virtual void Change();
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void AddAction(TContainedAction *Action);
    void RemoveAction(TContainedAction *Action);

private:
    std::vector<TContainedAction *> FActions;
    TCustomImageList *FImages = nullptr;
    bool FFreeing = false;
};

class TActionList : public TCustomActionList
{
    FW_CLASS(TActionList, TCustomActionList)

public:
    explicit TActionList(TComponent *AOwner)
        : TCustomActionList(AOwner)
    {}
};

/// Updates every action of every live action list, lists in creation order. The application runs
/// it at each idle step (after each batch of events); lists that are loading or being destroyed
/// are left out.
void UpdateActionLists();
