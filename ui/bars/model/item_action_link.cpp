// How an item follows its action: each change of the action reaches the item only while the
// item still shows the action's previous value of that property.

#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/button_items.h"

// --- action link ---

TqxBarItemActionLink::TqxBarItemActionLink(TqxBarItem *AClient)
    : TActionLink(AClient)
    , FClient(AClient)
{}

// Null both when there is no action and when the action is not a TCustomAction; most of the tests
// below then report the property as not linked.
TCustomAction *TqxBarItemActionLink::CustomAction() const
{
    return dynamic_cast<TCustomAction *>(Action());
}

// Answers from the remembered state once there is one. Before that it reads the action as it
// stands now, and without a custom action it gives a default state.
TqxBarItemActionLink::TActionState TqxBarItemActionLink::Seen() const
{
    if (FSeenValid) {
        return FSeen;
    }
    TActionState state;
    if (TCustomAction *action = CustomAction()) {
        state.Caption = action->Caption();
        state.Hint = action->Hint();
        state.ImageIndex = action->ImageIndex();
        state.HelpContext = action->HelpContext();
        state.ShortCut = action->ShortCut();
        state.Checked = action->Checked();
        state.Enabled = action->Enabled();
        state.Visible = action->Visible();
    }
    return state;
}

void TqxBarItemActionLink::RememberActionState()
{
    // Cleared first so that Seen() reads the action itself; with the flag still set, the old state
    // would be copied onto itself.
    FSeenValid = false;
    FSeen = Seen();
    FSeenValid = CustomAction() != nullptr;
}

// With "Open" remembered and shown, a new action caption reaches the item. Once the item is
// renamed to "Load" the comparison fails and it keeps its own text.
bool TqxBarItemActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && CustomAction() != nullptr
           && FClient->GetCaption() == Seen().Caption;
}

// An item that is not a TqxBarButton is never linked here, and the null test must stay ahead of
// Down().
bool TqxBarItemActionLink::IsCheckedLinked() const
{
    auto *button = dynamic_cast<TqxBarButton *>(FClient);
    return TActionLink::IsCheckedLinked() && CustomAction() != nullptr && button != nullptr
           && button->Down() == Seen().Checked;
}

bool TqxBarItemActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && CustomAction() != nullptr
           && FClient->GetEnabled() == Seen().Enabled;
}

// A hint that the item derives from its caption counts as linked too, although its text differs
// from the action's.
bool TqxBarItemActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && CustomAction() != nullptr
           && (FClient->Hint() == Seen().Hint || FClient->IsHintFromCaption());
}

bool TqxBarItemActionLink::IsImageIndexLinked() const
{
    return TActionLink::IsImageIndexLinked() && CustomAction() != nullptr
           && FClient->GetMainImageIndex() == Seen().ImageIndex;
}

bool TqxBarItemActionLink::IsShortCutLinked() const
{
    return TActionLink::IsShortCutLinked() && CustomAction() != nullptr
           && FClient->ShortCut() == Seen().ShortCut;
}

bool TqxBarItemActionLink::IsVisibleLinked() const
{
    if (!TActionLink::IsVisibleLinked() || CustomAction() == nullptr) {
        return false;
    }
    // During loading the item's visibility is taken from its loaded value. An item set to anything
    // but ivAlways or ivNever matches neither state of the action and keeps its setting.
    const TqxBarItemVisible visible
        = FClient->IsLoading() ? FClient->LoadedVisible() : FClient->Visible();
    return visible == (Seen().Visible ? ivAlways : ivNever);
}

bool TqxBarItemActionLink::IsHelpContextLinked() const
{
    return TActionLink::IsHelpContextLinked() && CustomAction() != nullptr
           && FClient->HelpContext == Seen().HelpContext;
}

// Compares with the action's current handler rather than a remembered one, and accepts an action
// of any class.
bool TqxBarItemActionLink::IsOnExecuteLinked() const
{
    return Action() != nullptr && FClient->OnClick == Action()->OnExecute;
}

// The test must come before the new value is stored, since it compares the item with the old one.
// Storing happens for unlinked items as well, so the next comparison uses the latest value. The
// setters below follow the same order.
void TqxBarItemActionLink::SetCaption(const QString &Value)
{
    if (IsCaptionLinked()) {
        FClient->SetCaption(Value);
    }
    FSeen.Caption = Value;
}

void TqxBarItemActionLink::SetChecked(bool Value)
{
    if (IsCheckedLinked()) {
        // IsCheckedLinked has already established that the client is a TqxBarButton.
        static_cast<TqxBarButton *>(FClient)->SetDown(Value);
    }
    FSeen.Checked = Value;
}

void TqxBarItemActionLink::SetEnabled(bool Value)
{
    if (IsEnabledLinked()) {
        FClient->SetEnabled(Value);
    }
    FSeen.Enabled = Value;
}

void TqxBarItemActionLink::SetHint(const QString &Value)
{
    if (IsHintLinked()) {
        FClient->SetHint(Value);
    }
    FSeen.Hint = Value;
}

void TqxBarItemActionLink::SetImageIndex(Integer Value)
{
    if (IsImageIndexLinked()) {
        FClient->SetMainImageIndex(Value);
    }
    FSeen.ImageIndex = Value;
}

void TqxBarItemActionLink::SetShortCut(TShortCut Value)
{
    if (IsShortCutLinked()) {
        FClient->SetShortCut(Value);
    }
    FSeen.ShortCut = Value;
}

void TqxBarItemActionLink::SetHelpContext(Integer Value)
{
    if (IsHelpContextLinked()) {
        FClient->HelpContext = Value;
    }
    FSeen.HelpContext = Value;
}

// Works only while the action still holds its old handler, because nothing is remembered for this
// property.
void TqxBarItemActionLink::SetOnExecute(const TNotifyEvent &Value)
{
    if (IsOnExecuteLinked()) {
        FClient->OnClick = Value;
    }
}

void TqxBarItemActionLink::SetVisible(bool Value)
{
    if (IsVisibleLinked()) {
        FClient->SetVisible(Value ? ivAlways : ivNever);
    }
    FSeen.Visible = Value;
}
