#pragma once

// The state snapshot an item control fills for its painter before it is measured or painted.
// Each kind of control has its own class (the control's GetDrawParamsClass), adding what only
// that kind's painting reads; the common values are in the base.

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/object.h"
#include "platform/fw/stdctrls/std_types.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/bars/base/bar_painter_types.h"
#include "ui/bars/base/item_view_params.h"

class TqxBarItemControl;
class TqxBarButtonLikeControlDrawParams;

/// The values a painter needs to draw one item control, gathered before each measurement and
/// paint.
class TqxBarItemControlDrawParams : public TObject
{
    FW_CLASS(TqxBarItemControlDrawParams, TObject)

public:
    TqxBarItemControlDrawParams() = default;

    /// 0 small images, 1 large icons, 2 large images.
    Byte ImageSizeKind = 0;
    TqxBarItemControl *Control = nullptr;
    TCanvas *TargetCanvas = nullptr;
    QString CaptionText;
    QString DescriptionText;
    /// Empty unless the control shows a shortcut (buttons).
    QString ShortCutText;
    Integer PaintKind = 0;
    /// 1 the icon is shown, 2 the caption is shown.
    Byte ContentParts = 0;
    bool IsEnabled = false;
    bool IsSelectable = false;
    bool IsDrawnSelected = false;
    bool IsDroppedDown = false;
    bool HasDropDown = false;
    Integer HotPart = -1;
    bool InCustomizing = false;
    /// Drawn pushed in; only button and sub-item controls set it.
    bool IsPressedLook = false;
    /// Drawn selected, and not because the mouse rests on it (the keys moved there).
    bool IsSelectedByKeyboard = false;
    TSize ButtonSize;

    /// The values of the item's style the control draws with.
    TqxBarItemViewParams ViewParams;
    /// The item is one of a menu's rarely used items.
    bool IsNonRecent = false;
    /// The item is the first after a change between recent and non-recent items.
    bool StartsRecentChange = false;

    // What the flat looks read to frame and fill the glyph area and a menu item.
    /// The item has a background brush of its own.
    bool HasBackgroundBrush = false;
    /// A sub item, or a button with a drop-down menu: its open menu joins it.
    bool OpensChildMenu = false;
    /// A button whose button is down (not only drawn checked).
    bool ButtonDown = false;
    /// The strip where the open child window touches the item, in the window's coordinates;
    /// empty when no child window is open or it does not touch.
    TRect OwnerLinkRect;
    /// The window the item lies on.
    TqxToolbarFrameInfo Window;
};

using TqxBarItemControlDrawParamsClass = TClassOf<TqxBarItemControlDrawParams>;

/// Buttons and sub items: their down, pressed, open and highlighted states and their arrow.
class TqxBarButtonLikeControlDrawParams : public TqxBarItemControlDrawParams
{
    FW_CLASS(TqxBarButtonLikeControlDrawParams, TqxBarItemControlDrawParams)

public:
    TqxBarButtonLikeControlDrawParams() = default;

    bool IsDown = false;
    bool IsPressedOrOpen = false;
    bool IsFlatDropDownOpen = false;
    bool IsButtonControl = false;
    bool IsDropDownEnabled = true;
    bool IsHighlighted = false;
    bool ArrowInTextColor = false;
    bool IsGrayScaled = false;
    bool IsLowered = false;
    bool InMainMenu = false;
    /// Width and height of the drop-down arrow part.
    TSize ArrowSize;
    /// Where the control stands in a group of buttons (0 in no group).
    Byte ButtonGroupPosition = 0;
};

/// An application menu's bottom button also tells the width its content needs.
class TqxBarApplicationMenuButtonControlDrawParams : public TqxBarButtonLikeControlDrawParams
{
    FW_CLASS(TqxBarApplicationMenuButtonControlDrawParams, TqxBarButtonLikeControlDrawParams)

public:
    TqxBarApplicationMenuButtonControlDrawParams() = default;

    Integer ButtonWidth = 0;
};

/// Edits and combos: whether the edit has the focus and whether its frame surrounds the whole
/// item (caption included) rather than the edit box alone.
class TqxBarEditLikeControlDrawParams : public TqxBarItemControlDrawParams
{
    FW_CLASS(TqxBarEditLikeControlDrawParams, TqxBarItemControlDrawParams)

public:
    TqxBarEditLikeControlDrawParams() = default;

    bool IsFocused = false;
    bool FramesWholeItem = false;
};

enum TqxBarStaticBorderStyle : Byte { sbsNone, sbsLowered, sbsRaised, sbsEtched, sbsBump };

/// Statics, progress bars and separators: alignment, border and how much of the rectangle the
/// content may use.
class TqxBarStaticLikeControlDrawParams : public TqxBarItemControlDrawParams
{
    FW_CLASS(TqxBarStaticLikeControlDrawParams, TqxBarItemControlDrawParams)

public:
    TqxBarStaticLikeControlDrawParams() = default;

    TAlignment Alignment = taCenter;
    /// The content may use the whole rectangle (no text indent when centred, the glyph anywhere).
    bool UseWholeRect = true;
    TqxBarStaticBorderStyle BorderStyle = sbsNone;
    /// Left, top, right and bottom border widths.
    TRect BorderWidths;
};

/// A separator also knows whether it is the first shown link of its list (which draws no line
/// above its caption).
class TqxBarSeparatorControlDrawParams : public TqxBarStaticLikeControlDrawParams
{
    FW_CLASS(TqxBarSeparatorControlDrawParams, TqxBarStaticLikeControlDrawParams)

public:
    TqxBarSeparatorControlDrawParams() = default;

    bool IsFirstInList = false;
};

/// The button-like values of draw params; for any other kind of control, the values of a plain
/// button (nothing down, pressed, open or highlighted, no arrow), so that a painter may ask
/// without knowing which control it draws.
const TqxBarButtonLikeControlDrawParams &
ButtonLikeParams(const TqxBarItemControlDrawParams &AParams);
