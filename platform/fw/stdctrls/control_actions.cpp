#include "platform/fw/stdctrls/control_actions.h"

TControlActionClient::TControlActionClient(TControl *Control)
    : FControl(Control)
{}

TControlActionClient::~TControlActionClient() = default;

TBasicAction *TControlActionClient::Action() const
{
    return FLink != nullptr ? FLink->Action() : nullptr;
}

void TControlActionClient::SetAction(TBasicAction *Value)
{
    if (Value == nullptr) {
        FLink.reset();
        return;
    }
    if (FLink == nullptr) {
        FLink = std::make_unique<TActionLink>(this);
    }
    FLink->SetAction(Value);
}

bool TControlActionClient::Execute()
{
    return FLink != nullptr && FLink->Execute();
}

void TControlActionClient::Update()
{
    if (FLink != nullptr) {
        FLink->Update();
    }
}

void TControlActionClient::SetCaption(const QString &Value)
{
    FControl->SetCaption(Value);
}

void TControlActionClient::SetEnabled(bool Value)
{
    FControl->SetEnabled(Value);
}

void TControlActionClient::SetChecked(bool Value)
{
    if (OnChecked) {
        OnChecked(Value);
    }
}

void TControlActionClient::SetVisible(bool Value)
{
    FControl->SetVisible(Value);
}

void TControlActionClient::SetHint(const QString &Value)
{
    FControl->SetHint(Value);
}

void TControlActionClient::SetShortCut(TShortCut) {}

void TControlActionClient::SetImageIndex(Integer Value)
{
    if (OnImageIndex) {
        OnImageIndex(Value);
    }
}

void ClickWithAction(TControl *Control, const TNotifyEvent &OnClick, TControlActionClient *Client)
{
    TBasicAction *action = Client != nullptr ? Client->Action() : nullptr;
    if (OnClick.Assigned() && (action == nullptr || !(OnClick == action->OnExecute))) {
        OnClick(Control);
    } else if (action != nullptr) {
        Client->Execute();
    } else {
        OnClick(Control);
    }
}
