#pragma once

// How a control shows an action: a client of the action's link that puts the action's caption,
// enabled, visible, checked state and hint on the control, and the framework's click rule for
// controls with an action.

#include "platform/fw/actions/action_links.h"
#include "platform/fw/controls/control.h"

#include <functional>
#include <memory>

class TControlActionClient final : public IActionClient
{
public:
    explicit TControlActionClient(TControl *Control);
    ~TControlActionClient() override;
    TControlActionClient(const TControlActionClient &) = delete;
    TControlActionClient &operator=(const TControlActionClient &) = delete;

    TBasicAction *Action() const;
    /// Shows the action from now on (null: none); its whole state is put on the control.
    void SetAction(TBasicAction *Value);
    /// Executes the action; false without one.
    bool Execute();
    /// Updates the action (its OnUpdate handlers).
    void Update();

    /// Where a checked state goes (controls that show one).
    std::function<void(bool)> OnChecked;
    /// Where an image index goes (controls that show images).
    std::function<void(Integer)> OnImageIndex;

    void SetCaption(const QString &Value) override;
    void SetEnabled(bool Value) override;
    void SetChecked(bool Value) override;
    void SetVisible(bool Value) override;
    void SetHint(const QString &Value) override;
    void SetShortCut(TShortCut Value) override;
    void SetImageIndex(Integer Value) override;

private:
    TControl *FControl;
    std::unique_ptr<TActionLink> FLink;
};

/// The click of a control: OnClick when it is assigned and is not the action's own OnExecute,
/// else the action, else OnClick.
void ClickWithAction(TControl *Control, const TNotifyEvent &OnClick, TControlActionClient *Client);
