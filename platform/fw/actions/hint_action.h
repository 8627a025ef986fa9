#pragma once

// The application's hint on its way to a control that shows it. When the hint changes and the
// application has no OnHint handler, a hint action carrying it is offered to the active form's
// controls and then to the main form's: each gets CM_ACTIONEXECUTE with the action in LParam, a
// window before its children, until one answers non-zero (a status bar with a panel for hints).

#include "platform/fw/actions/actions.h"

class TControl;

class THintAction : public TCustomAction
{
    FW_CLASS(THintAction, TCustomAction)

public:
    explicit THintAction(TComponent *AOwner)
        : TCustomAction(AOwner)
    {}
};

/// Offers an action to a control and its children (CM_ACTIONEXECUTE); true when one took it.
bool DispatchActionToControls(TControl *AControl, TBasicAction *AAction);
/// The hint route: a hint action with AHint offered to the active form, then the main form;
/// true when a control took it.
bool OfferApplicationHint(const QString &AHint);
