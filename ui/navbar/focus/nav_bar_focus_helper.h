#pragma once

// The keyboard-focus and accessibility objects of a navigation bar: a tree under the bar's own
// object (groups, their captions and link areas, the links) that the bar walks to move the focus
// with the arrow keys, asks for the object under a mouse press, and hands the other keys to.
// Each object knows its bounds and whether it can take the focus; the search for the next object
// in a direction is geometric over the whole tree and measures scrolled-away links as if the
// content were not scrolled, so the arrow keys reach them. Other objects (the navigation pane's)
// join the tree as attached children of any object.

#include "platform/win/types.h"
#include "ui/common/accessibility/accessibility_helper.h"

#include <QChar>

#include <vector>

class TqxNavBarBase;

/// Directions of the search: the first object, then left, right, up, down.
enum TqxNavBarFocusDirection : Integer {
    nfdNone = 0,
    nfdLeft = 1,
    nfdRight = 2,
    nfdUp = 3,
    nfdDown = 4
};

inline constexpr Cardinal STATE_SYSTEM_UNAVAILABLE = 1;

class TqxNavBarCustomAccessibilityHelper : public TqcAccessibilityHelper
{
    FW_CLASS(TqxNavBarCustomAccessibilityHelper, TqcAccessibilityHelper)

public:
    TqxNavBarCustomAccessibilityHelper(TObject *AOwnerObject, TqxNavBarBase *AOwnerControl);
    ~TqxNavBarCustomAccessibilityHelper() override;

    TqxNavBarBase *OwnerControl() const { return FOwnerControl; }

    /// Attaches an object of another element (it is held until removed or this object goes).
    void AddChildHelper(TqxNavBarCustomAccessibilityHelper *AHelper);
    void RemoveChildHelper(TqxNavBarCustomAccessibilityHelper *AHelper);
    Integer AttachedChildCount() const { return static_cast<Integer>(FAttached.size()); }

    // --- the base's answers ---
    void DetachOwnerObject() override;
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    HWND GetOwnerWindow() override;
    TRect GetScreenRect(Integer AChildID) override;
    Cardinal GetStateFlags(Integer AChildID) override;

    /// The child as a focus object (null for a child of another kind).
    TqxNavBarCustomAccessibilityHelper *FocusChild(Integer AIndex);

    // --- focus ---
    /// Whether the object can take the keyboard focus; AEntry while the bar looks for the first
    /// object (nothing focused yet).
    virtual bool CanFocus(bool AEntry);
    virtual void FocusedChanged(bool AMakeVisible);
    virtual void KeyDown(Word &AKey);
    virtual void KeyPress(QChar &) {}
    virtual void KeyUp(Word &AKey);
    virtual void RemoveFocus();
    virtual bool CanTakeEntryFocus() { return false; }
    virtual void ExecuteAction(Word) {}
    virtual TqxNavBarCustomAccessibilityHelper *GetFocusPartner() { return nullptr; }
    /// The rectangle in the bar's client coordinates.
    virtual TRect GetBounds() = 0;
    /// The next object in that direction (from the first, with nfdNone), or null.
    virtual TqxNavBarCustomAccessibilityHelper *GetNextObject(TqxNavBarFocusDirection ADirection);
    virtual bool IsActionKey(Word) { return false; }
    virtual bool IsContainer() = 0;
    /// For an area whose content scrolls: how much is hidden and where the first child's top is.
    virtual bool GetScrollInfo(Integer &AHiddenExtent, Integer &AFirstChildTop);
    virtual void MakeVisible() {}

    bool IsFocused();
    bool IsPressed() const { return FPressed; }
    void SetPressed(bool Value);
    /// The next object after bringing the layout up to date.
    TqxNavBarCustomAccessibilityHelper *NextObject(TqxNavBarFocusDirection ADirection);

    /// Scratch space of the directional search (64 bits: offsets add to near-MaxInt values).
    Int64 SearchOffset = 0;

protected:
    /// The element's own children after the attached ones.
    virtual Integer GetOwnChildCount() { return 0; }
    virtual TqcAccessibilityHelper *GetOwnChild(Integer) { return nullptr; }
    /// The state bits of the object itself, before the element adds its own.
    Cardinal GetBaseStateFlags();

private:
    TqxNavBarBase *FOwnerControl;
    std::vector<TqxNavBarCustomAccessibilityHelper *> FAttached;
    bool FPressed = false;
};

/// The focusable object under a screen point, searched from the bar's object; null outside it.
TqxNavBarCustomAccessibilityHelper *
GetAccessibleObjectAtPos(TqxNavBarCustomAccessibilityHelper *ABarHelper, TPoint AScreenPoint);
/// The element is going: its object learns that and the element's reference is dropped.
void ReleaseNavBarAccessibilityHelper(TqxNavBarCustomAccessibilityHelper *&AHelper);
/// The pressed and focused state bits an element's object adds to its drawing.
Integer NavBarFocusState(TqxNavBarCustomAccessibilityHelper *AHelper);
