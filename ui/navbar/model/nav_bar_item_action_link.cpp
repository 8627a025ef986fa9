/*
 * Carries an action's changes on to one navigation bar item. Each Is...Linked test compares the
 * item's present value with the action's, and the matching setter writes only while the two agree,
 * so a value that was changed on the item itself is left alone.
 */
#include "ui/navbar/model/nav_bar_item_action_link.h"

#include "ui/navbar/model/nav_bar_model.h"

// The item is not an IActionClient of the framework: this link forwards to it itself.
TqxNavBarItemActionLink::TqxNavBarItemActionLink(TqxNavBarItem *AClient)
    : TActionLink(nullptr)
    , FItem(AClient)
{}

// Null without an action and also for one that is not a TCustomAction, so the tests below check it
// before they read a property.
TCustomAction *TqxNavBarItemActionLink::CustomAction() const
{
    return dynamic_cast<TCustomAction *>(Action());
}

bool TqxNavBarItemActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && CustomAction() != nullptr
           && FItem->Caption() == CustomAction()->Caption();
}

bool TqxNavBarItemActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && CustomAction() != nullptr
           && FItem->Enabled() == CustomAction()->Enabled();
}

bool TqxNavBarItemActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && CustomAction() != nullptr
           && FItem->Hint() == CustomAction()->Hint();
}

bool TqxNavBarItemActionLink::IsImageIndexLinked() const
{
    // Both sizes must show the action's index: with the action at 3, an item at large 3 and small
    // 5 is not linked.
    return TActionLink::IsImageIndexLinked() && CustomAction() != nullptr
           && FItem->LargeImageIndex() == CustomAction()->ImageIndex()
           && FItem->SmallImageIndex() == CustomAction()->ImageIndex();
}

bool TqxNavBarItemActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && CustomAction() != nullptr
           && FItem->Visible() == CustomAction()->Visible();
}

void TqxNavBarItemActionLink::SetCaption(const QString &Value)
{
    if (IsCaptionLinked()) {
        FItem->SetCaption(Value);
    }
}

void TqxNavBarItemActionLink::SetEnabled(bool Value)
{
    if (IsEnabledLinked()) {
        FItem->SetEnabled(Value);
    }
}

void TqxNavBarItemActionLink::SetHint(const QString &Value)
{
    if (IsHintLinked()) {
        FItem->SetHint(Value);
    }
}

void TqxNavBarItemActionLink::SetImageIndex(Integer Value)
{
    // Tested once for both writes: after the first one the large index may already differ from the
    // action's, and a second test would then skip the small one.
    if (IsImageIndexLinked()) {
        FItem->SetLargeImageIndex(Value);
        FItem->SetSmallImageIndex(Value);
    }
}

void TqxNavBarItemActionLink::SetVisible(bool Value)
{
    if (IsVisibleLinked()) {
        FItem->SetVisible(Value);
    }
}
