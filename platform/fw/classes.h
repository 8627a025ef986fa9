#pragma once

// Persistent objects and components.
//
// TPersistent is an object whose state can be copied from another (Assign) and that may have an
// owner for naming. TComponent adds ownership: an owner frees its components when it is freed,
// last created first; a component freed before its owner leaves the owner first. Components
// also carry a name unique within their owner, a state set (loading, destroying, ...) and free
// notifications: a component that holds a reference to another asks it with FreeNotification
// and is told through Notification(AComponent, opRemove) when that other component goes away.
//
// Destruction order of a component: csDestroying is set on it and its owned components; the
// components that asked for free notification are told (opRemove); the owned components are
// freed, last first; finally it leaves its owner, which tells its other components (opRemove).
// A C++ destructor cannot call into the parts of a class that are already destroyed, so the
// virtual calls made by ~TComponent reach the other components, which are whole, and never the
// dying component's own overrides.

#include "platform/fw/object.h"
#include "platform/fw/sets.h"

#include <exception>
#include <vector>

/// Brackets a block in BeginUpdate ... EndUpdate (the framework's try ... finally). When the
/// block ends by an exception, a failure of EndUpdate is dropped so that the first one goes on.
template<class T>
class TUpdateScope
{
public:
    explicit TUpdateScope(T &Target)
        : FTarget(Target)
        , FExceptions(std::uncaught_exceptions())
    {
        FTarget.BeginUpdate();
    }
    ~TUpdateScope() noexcept(false)
    {
        if (std::uncaught_exceptions() <= FExceptions) {
            FTarget.EndUpdate();
            return;
        }
        try {
            FTarget.EndUpdate();
        } catch (...) { // NOLINT(bugprone-empty-catch): the exception in flight wins
        }
    }
    TUpdateScope(const TUpdateScope &) = delete;
    TUpdateScope &operator=(const TUpdateScope &) = delete;

private:
    T &FTarget;
    int FExceptions;
};

class TPersistent : public TObject
{
    FW_CLASS(TPersistent, TObject)

public:
    TPersistent() = default;

    /// Copies Source into this object; Source decides how (AssignTo). A null or unsuitable source
    /// raises EConvertError ("Cannot assign a %s to a %s").
    virtual void Assign(TPersistent *Source);
    /// The object that owns this one for naming purposes, or null.
    virtual TPersistent *GetOwner() const { return nullptr; }
    virtual QString GetNamePath() const;

protected:
    /// Copies this object into Dest; the default refuses.
    virtual void AssignTo(TPersistent *Dest);
    [[noreturn]] void AssignError(TPersistent *Source);
};

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent
{
    FW_CLASS(TComponent, TPersistent)

public:
    using TConstructorArgs = TCtorArgs<TComponent *>;

    explicit TComponent(TComponent *AOwner);
    ~TComponent() override;

    TComponent *Owner() const { return FOwner; }
    Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
    /// The owned component at Index; EListError outside 0 .. ComponentCount-1.
    TComponent *Components(Integer Index) const;
    /// Position in the owner's list (-1 without owner); setting moves it there (clamped).
    Integer ComponentIndex() const;
    void SetComponentIndex(Integer Value);
    /// The owned component of that name (any letter case), or null.
    TComponent *FindComponent(const QString &AName) const;

    const QString &Name() const { return FName; }
    /// An identifier or empty; another component of the same owner may not carry it (any letter
    /// case). Raises EComponentError otherwise.
    virtual void SetName(const QString &NewName);
    LongInt Tag() const { return FTag; }
    void SetTag(LongInt Value) { FTag = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    bool IsLoading() const { return FComponentState.Contains(csLoading); }
    bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
    bool IsDesigning() const { return FComponentState.Contains(csDesigning); }

    void InsertComponent(TComponent *AComponent);
    void RemoveComponent(TComponent *AComponent);
    /// Frees every owned component, last first.
    void DestroyComponents();
    /// Marks this component and its owned components as being destroyed.
    void Destroying();

    /// Asks AComponent to call Notification(AComponent, opRemove) on this component when it is
    /// freed (both directions are linked, so each learns of the other's end).
    void FreeNotification(TComponent *AComponent);
    void RemoveFreeNotification(TComponent *AComponent);

    /// Sets csLoading before the properties are assigned; Loaded clears it.
    void Loading();
    virtual void Loaded();
    void Updating();
    void Updated();
    void SetDesigning(bool Value, bool SetChildren = true);

    virtual bool HasParent() const { return false; }
    virtual TComponent *GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent *) {}

    TPersistent *GetOwner() const override { return FOwner; }
    QString GetNamePath() const override { return FName; }

protected:
    void BeforeDestruction() override;
    /// Told when AComponent is inserted into or removed from this component's owner family, and
    /// (opRemove) when a component this one asked for free notification goes away. The default
    /// forgets free-notification links and passes the news on to the owned components.
    virtual void Notification(TComponent *AComponent, TOperation Operation);
    virtual void
    ValidateRename(TComponent *AComponent, const QString &CurName, const QString &NewName);
    virtual void ValidateContainer(TComponent *AComponent);
    virtual void ValidateInsert(TComponent *AComponent);
    void SetComponentState(TComponentState Value) { FComponentState = Value; }

private:
    void Insert(TComponent *AComponent);
    void Remove(TComponent *AComponent);
    void RemoveNotification(TComponent *AComponent);
    void RemoveFreeNotifications();

    TComponent *FOwner = nullptr;
    QString FName;
    LongInt FTag = 0;
    std::vector<TComponent *> FComponents;
    std::vector<TComponent *> FFreeNotifies;
    TComponentState FComponentState;
};
