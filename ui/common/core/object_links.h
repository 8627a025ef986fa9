#pragma once

// Weak references that survive their target's destruction (code that runs an event handler takes
// a link to itself first and checks afterwards whether it still exists), lists of handlers called
// in turn, a component that reports when watched components are freed, and the distribution of
// an available width over items with fixed, minimum and proportional widths.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"

#include <memory>
#include <vector>

class TqcObjectLink
{
public:
    explicit TqcObjectLink(TObject *ATarget)
        : Target(ATarget)
    {}
    /// The referenced object; null once it has been destroyed.
    TObject *Target;
};

/// A new link to the object (null for null).
TqcObjectLink *NewObjectLink(TObject *AObject);
/// Frees a link (null is ignored).
void FreeObjectLink(TqcObjectLink *ALink);
/// Every live link to the object loses its target; the link objects stay valid.
void InvalidateObjectLinks(TObject *AObject);
/// Number of links handed out and not yet freed (0 means no controller exists).
Integer ObjectLinkCount();

/// Owns one link for the lifetime of a scope: `TqcObjectLinkScope self(this); ... if
/// (!self.Alive()) return;`.
class TqcObjectLinkScope
{
public:
    explicit TqcObjectLinkScope(TObject *AObject)
        : FLink(NewObjectLink(AObject))
    {}
    ~TqcObjectLinkScope() { FreeObjectLink(FLink); }
    TqcObjectLinkScope(const TqcObjectLinkScope &) = delete;
    TqcObjectLinkScope &operator=(const TqcObjectLinkScope &) = delete;
    bool Alive() const { return FLink != nullptr && FLink->Target != nullptr; }

private:
    TqcObjectLink *FLink;
};

/// A handler of a multi-listener event: the sender and the event's arguments.
using TqcEventHandler = TMethod<void(TObject *Sender, void *EventArgs)>;

class TqcEventHandlerCollection
{
public:
    /// Appended unless an equal handler is present.
    void Add(const TqcEventHandler &Handler);
    void Remove(const TqcEventHandler &Handler);
    Integer IndexOf(const TqcEventHandler &Handler) const;
    /// Removes the entry; an index out of range does nothing.
    void Delete(Integer Index);
    Integer Count() const { return static_cast<Integer>(FHandlers.size()); }
    /// Calls every handler, first to last. A handler may remove entries meanwhile: the ones
    /// removed are not called.
    void Invoke(TObject *Sender, void *EventArgs) const;

private:
    std::vector<TqcEventHandler> FHandlers;
};

/// Reports the destruction of the components it was asked to watch.
class TqcFreeNotificator : public TComponent
{
    FW_CLASS(TqcFreeNotificator, TComponent)

public:
    explicit TqcFreeNotificator(TComponent *AOwner)
        : TComponent(AOwner)
    {}

    void AddSender(TComponent *ASender);
    void RemoveSender(TComponent *ASender);

    TMethod<void(TComponent *AComponent)> OnFreeNotification;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
};

class TqcAutoWidthItem
{
public:
    Integer PreferredWidth = 0;
    Integer MinimalWidth = 0;
    bool KeepsWidth = false;
    /// The result; -1 until calculated.
    Integer FittedWidth = -1;
};

class TqcAutoWidthObject
{
public:
    explicit TqcAutoWidthObject(Integer ACapacity);

    TqcAutoWidthItem *AddItem();
    Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
    TqcAutoWidthItem *GetItem(Integer Index) const { return FItems.at(std::size_t(Index)).get(); }
    Integer GetTotalWidth() const;
    /// Fills FittedWidth of the items not calculated yet.
    void Calculate();

    Integer TargetWidth = 0;

private:
    std::vector<std::unique_ptr<TqcAutoWidthItem>> FItems;
};
