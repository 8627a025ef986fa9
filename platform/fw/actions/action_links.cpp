#include "platform/fw/actions/action_links.h"

TBasicActionLink::~TBasicActionLink()
{
    if (FAction != nullptr) {
        FAction->UnRegisterChanges(this);
    }
}

void TBasicActionLink::SetAction(TBasicAction *Value)
{
    if (Value == FAction) {
        return;
    }
    if (FAction != nullptr) {
        FAction->UnRegisterChanges(this);
    }
    FAction = Value;
    if (FAction != nullptr) {
        FAction->RegisterChanges(this);
        AssignClient();
    }
}

bool TBasicActionLink::Execute()
{
    return FAction != nullptr && FAction->Execute();
}

bool TBasicActionLink::Update()
{
    return FAction != nullptr && FAction->Update();
}

void TBasicActionLink::Change()
{
    OnChange(FAction);
}

void TActionLink::AssignClient()
{
    auto *action = dynamic_cast<TCustomAction *>(Action());
    if (action == nullptr) {
        return;
    }
    SetCaption(action->Caption());
    SetEnabled(action->Enabled());
    SetChecked(action->Checked());
    SetVisible(action->Visible());
    SetHint(action->Hint());
    SetShortCut(action->ShortCut());
    SetImageIndex(action->ImageIndex());
}

void TActionLink::SetCaption(const QString &Value)
{
    if (FClient != nullptr && IsCaptionLinked()) {
        FClient->SetCaption(Value);
    }
}

void TActionLink::SetEnabled(bool Value)
{
    if (FClient != nullptr && IsEnabledLinked()) {
        FClient->SetEnabled(Value);
    }
}

void TActionLink::SetChecked(bool Value)
{
    if (FClient != nullptr && IsCheckedLinked()) {
        FClient->SetChecked(Value);
    }
}

void TActionLink::SetVisible(bool Value)
{
    if (FClient != nullptr && IsVisibleLinked()) {
        FClient->SetVisible(Value);
    }
}

void TActionLink::SetHint(const QString &Value)
{
    if (FClient != nullptr && IsHintLinked()) {
        FClient->SetHint(Value);
    }
}

void TActionLink::SetShortCut(TShortCut Value)
{
    if (FClient != nullptr && IsShortCutLinked()) {
        FClient->SetShortCut(Value);
    }
}

void TActionLink::SetImageIndex(Integer Value)
{
    if (FClient != nullptr && IsImageIndexLinked()) {
        FClient->SetImageIndex(Value);
    }
}
