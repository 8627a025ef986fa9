#pragma once

// Action links: how a client (a button, a menu item, a bar item) shows an action. The action
// pushes each change of its caption, enabled, checked and visible state, hint, shortcut and image
// to the links of its clients, and a client's click executes the action through its link.
//
// A client implements IActionClient and owns a TActionLink made for it; SetAction connects them
// and pushes the action's whole state at once. A client that shows only some properties, or
// that keeps its own value of one, derives a link and answers false to that property's
// Is...Linked.

#include "platform/fw/actions/actions.h"

class TBasicActionLink : public TObject
{
    FW_CLASS(TBasicActionLink, TObject)

public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;

    TBasicAction *Action() const { return FAction; }
    /// Connects to another action (or to none); the old action forgets this link.
    void SetAction(TBasicAction *Value);

    /// Executes the action; false without an action. The action may be freed by its handler.
    virtual bool Execute();
    /// Updates the action; false without an action.
    virtual bool Update();

    /// Told by the action after any change (OnChange, Sender = the action).
    virtual void Change();
    /// Told by the action before it takes a new execute handler.
    virtual void SetOnExecute(const TNotifyEvent &Value) { (void)Value; }

    TNotifyEvent OnChange;

protected:
    /// Called after the link was connected to a new action (not for none).
    virtual void AssignClient() {}

private:
    friend class TBasicAction;
    /// The action is going away: forget it without calling back.
    void Detach() { FAction = nullptr; }

    TBasicAction *FAction = nullptr;
};

/// What a client of an action shows. The action calls these when its state changes and once
/// when the client is linked.
class IActionClient
{
public:
    virtual ~IActionClient() = default;
    virtual void SetCaption(const QString &Value) = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual void SetChecked(bool Value) = 0;
    virtual void SetVisible(bool Value) = 0;
    virtual void SetHint(const QString &Value) = 0;
    virtual void SetShortCut(TShortCut Value) = 0;
    virtual void SetImageIndex(Integer Value) = 0;
};

class TActionLink : public TBasicActionLink
{
    FW_CLASS(TActionLink, TBasicActionLink)

public:
    /// A link for Client (not owned; it must outlive the link or free it first).
    explicit TActionLink(IActionClient *Client)
        : FClient(Client)
    {}

    IActionClient *Client() const { return FClient; }

    virtual bool IsCaptionLinked() const { return true; }
    virtual bool IsEnabledLinked() const { return true; }
    virtual bool IsCheckedLinked() const { return true; }
    virtual bool IsVisibleLinked() const { return true; }
    virtual bool IsHintLinked() const { return true; }
    virtual bool IsShortCutLinked() const { return true; }
    virtual bool IsImageIndexLinked() const { return true; }
    virtual bool IsHelpContextLinked() const { return true; }

    // Called by the action; each passes the value on when the property is linked.
    virtual void SetCaption(const QString &Value);
    virtual void SetEnabled(bool Value);
    virtual void SetChecked(bool Value);
    virtual void SetVisible(bool Value);
    virtual void SetHint(const QString &Value);
    virtual void SetShortCut(TShortCut Value);
    virtual void SetImageIndex(Integer Value);
    /// The framework's own clients keep no help topic; links of clients that do pass it on.
    virtual void SetHelpContext(Integer Value) { (void)Value; }

protected:
    /// Pushes the whole state of a TCustomAction to the client.
    void AssignClient() override;

private:
    IActionClient *FClient;
};
