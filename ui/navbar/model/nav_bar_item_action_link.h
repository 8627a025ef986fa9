#pragma once

// The link between an item and the action it shows: the action's later changes of caption,
// hint, image, enabled and visible state reach the item through it.

#include "platform/fw/actions/action_links.h"

class TqxNavBarItem;

/// Passes each change of a custom action on to the item while the item shows the action's value
/// of that property; the image index goes to both image sizes. The action stores a new value
/// before it tells its links, so what changed reaches the item through the link's change event,
/// with which the item takes all the action's values again.
class TqxNavBarItemActionLink : public TActionLink
{
    FW_CLASS(TqxNavBarItemActionLink, TActionLink)

public:
    explicit TqxNavBarItemActionLink(TqxNavBarItem *AClient);

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsVisibleLinked() const override;

    void SetCaption(const QString &Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const QString &Value) override;
    void SetImageIndex(Integer Value) override;
    void SetVisible(bool Value) override;

private:
    TCustomAction *CustomAction() const;

    TqxNavBarItem *FItem;
};
