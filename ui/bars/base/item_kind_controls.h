#pragma once

// What an item of one kind asks of the controls that show its links, beyond what every item
// control answers: a combo reads the index its focused control is choosing, a progress item
// tells its controls that the position moved. The controls of that kind implement these, and the
// item finds them among its links' controls.

#include "platform/win/types.h"

#include <QString>

class TFont;
/// Declared with the item links; a button's control answers with one.
enum TqxBarPaintStyle : Byte;

/// The control of a button.
class IqxBarButtonItemControl
{
public:
    virtual ~IqxBarButtonItemControl() = default;
    /// The style the control draws with: on a toolbar a standard button without a picture
    /// shows its caption.
    virtual TqxBarPaintStyle GetPaintStyle() = 0;
};

/// The control of an item with a window of its own to type in (edits, combos, spin edits).
class IqxBarEditItemControl
{
public:
    virtual ~IqxBarEditItemControl() = default;
    /// The inner window is shown and has (or is getting) the keyboard focus.
    virtual bool Focused() const = 0;
    /// The whole text typed into the inner window.
    virtual QString GetInnerText() const = 0;
    virtual void SetInnerText(const QString &Text) = 0;
};

/// The control of an item with an edit box: the drop-down lists take over its font and colour.
class IqxBarEditBoxItemControl
{
public:
    virtual ~IqxBarEditBoxItemControl() = default;
    virtual TColor GetEditBackColor() const = 0;
    virtual TFont *GetFont() const = 0;
    /// The size of a text in the edit font on the bar window's canvas.
    virtual TSize EditTextExtent(const QString &AText) const = 0;
};

/// The control of a spin edit: Up and Down typed into the edit press its buttons.
class IqxBarSpinEditItemControl
{
public:
    virtual ~IqxBarSpinEditItemControl() = default;
    /// Presses the up or down button, unless a button repeat already runs.
    virtual void SpinKeyDown(bool AUp) = 0;
    /// Lets the pressed button go, unless a button repeat runs.
    virtual void SpinKeyUp() = 0;
};

/// The control of a combo with a list of strings: while it has the focus, it chooses an index of
/// its own that becomes the item's only when the choice is made.
class IqxBarComboItemControl
{
public:
    virtual ~IqxBarComboItemControl() = default;
    virtual Integer LocalItemIndex() const = 0;
    /// Stores the index, shows its string in the edit and repaints without an editor.
    virtual void SetLocalItemIndex(Integer AIndex) = 0;
    virtual void SetLocalItemIndexDirect(Integer AIndex) = 0;
};

/// The control of an image combo.
class IqxBarImageComboItemControl
{
public:
    virtual ~IqxBarImageComboItemControl() = default;
    /// The item's images changed.
    virtual void ImagesChanged() = 0;
};

/// The control of a progress item.
class IqxBarProgressItemControl
{
public:
    virtual ~IqxBarProgressItemControl() = default;
    /// Repaints the whole bar.
    virtual void InvalidateBar() = 0;
    /// Repaints only what the new position changes.
    virtual void UpdatePosition() = 0;
};

/// The control of a control container item, which lays the item's host form over its place.
class IqxBarControlContainerItemControl
{
public:
    virtual ~IqxBarControlContainerItemControl() = default;
    /// True while the control lays the form out.
    virtual bool InPlaceControl() const = 0;
    /// True once this control placed the form.
    virtual bool PlacedControl() const = 0;
};
