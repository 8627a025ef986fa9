#pragma once

// The one place that decides which command a key press reaches. A window offers each key to
// its dispatcher before the key goes anywhere else; the dispatcher asks its OnShortCut handler,
// then its action lists in the order they were added. In each list the first action carrying the
// key decides: when it executes, the key is used up; when it is disabled, the next list is asked.
// So a command list added before a list of favourites wins a key both carry.
//
// Qt's own shortcut machinery is not involved: it would call a key held by two commands
// ambiguous and run neither.

#include "platform/fw/actions/actions.h"

#include <vector>

/// Asked first with every key; setting Handled uses the key up.
using TShortCutEvent = TMethod<void(TShortCut ShortCut, bool &Handled)>;

class TShortCutDispatcher : public TComponent
{
    FW_CLASS(TShortCutDispatcher, TComponent)

public:
    explicit TShortCutDispatcher(TComponent *AOwner);
    ~TShortCutDispatcher() override;

    /// Adds a list after those already added (once); a freed list leaves by itself.
    void AddActionList(TCustomActionList *List);
    void RemoveActionList(TCustomActionList *List);
    Integer ActionListCount() const { return static_cast<Integer>(FLists.size()); }
    TCustomActionList *ActionLists(Integer Index) const;

    /// Offers a key; true when it was used up.
    bool IsShortCut(TShortCut ShortCut);
    /// The same for a key with modifiers, as key messages carry them.
    bool IsShortCut(Word Key, TShiftState Shift) { return IsShortCut(::ShortCut(Key, Shift)); }

    TShortCutEvent OnShortCut;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    std::vector<TCustomActionList *> FLists;
};
