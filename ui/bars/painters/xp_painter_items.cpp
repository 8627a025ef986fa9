// The visual-styles look of item faces, edits, combos, spin buttons, progress bars and the
// floating toolbar's close button. A part the theme cannot draw leaves its area as it was.

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

// Part numbers mean something only together with the theme class they are drawn from: 1 is a
// toolbar button, a combo's drop-down button, an edit's text, the spin-up button or a horizontal
// progress bar. Each constant must go with the matching tot... type.
constexpr Integer ToolbarButtonPart = 1;
constexpr Integer ToolbarSplitButtonPart = 3;
constexpr Integer WindowSmallCloseButtonPart = 19;
constexpr Integer ComboDropDownButtonPart = 1;
constexpr Integer EditTextPart = 1;
constexpr Integer SpinUpPart = 1;
constexpr Integer SpinDownPart = 2;
constexpr Integer ProgressBarPart = 1;
constexpr Integer ProgressBarVertPart = 2;
constexpr Integer ProgressChunkPart = 3;
constexpr Integer ProgressChunkVertPart = 4;
constexpr Integer FillColorProperty = 3802;
constexpr Integer TextColorProperty = 3803;

// Null when there is no control or the control has no bar control, so a caller may pass a null
// AControl. The callers only hand the brush on to FillItemBackground and do not delete it.
HBRUSH WindowBrush(const TqxBarPainter &APainter, TqxBarItemControl *AControl)
{
    return AControl != nullptr && AControl->BarControl() != nullptr
               ? APainter.WindowBackgroundBrush(AControl->BarControl())
               : nullptr;
}

// Does nothing without a theme or a DC, and ignores a failed draw, so callers may pass the result
// of ParamsDC unchecked. Whatever was painted beneath is then what remains.
void DrawPart(TqxThemedObjectType AType, HDC DC, Integer APart, Integer AState, const TRect &ARect)
{
    HTHEME theme = OpenThemeForType(AType);
    if (theme != nullptr && DC != nullptr) {
        UxDrawThemeBackgroundRect(theme, DC, APart, AState, &ARect);
    }
}

// Tells callers whether to paint something under the part before DrawPart. Without a theme the
// answer is false, so that underlay is skipped along with the part itself.
bool PartiallyTransparent(TqxThemedObjectType AType, Integer APart, Integer AState)
{
    HTHEME theme = OpenThemeForType(AType);
    return theme != nullptr && UxIsThemeBackgroundPartiallyTransparent(theme, APart, AState) != 0;
}

// AColor is written only on success. The edit colour helpers below rely on this: they preset their
// fallback, ignore the result and return whatever the variable then holds.
bool ThemeColor(
    TqxThemedObjectType AType, Integer APart, Integer AState, Integer AProperty, TColor &AColor)
{
    HTHEME theme = OpenThemeForType(AType);
    COLORREF color = 0;
    if (theme == nullptr || UxGetThemeColor(theme, APart, AState, AProperty, &color) != S_OK) {
        return false;
    }
    AColor = TColor(color);
    return true;
}

/// An edit's background in a state (1 normal, 4 disabled): the window colour, which a disabled
/// edit takes from the Edit theme where the theme gives one, so that it reads as greyed.
TColor GetThemedEditColor(Integer AState)
{
    TColor color = TColor(GetSysColor(COLOR_WINDOW));
    if (AState == 4) {
        ThemeColor(totEdit, EditTextPart, AState, FillColorProperty, color);
    }
    return color;
}

/// The Edit theme's text colour in a state (1 normal, 4 disabled), or AFallback.
TColor GetThemedEditTextColor(Integer AState, TColor AFallback)
{
    TColor color = AFallback;
    ThemeColor(totEdit, EditTextPart, AState, TextColorProperty, color);
    return color;
}

/// The theme state a control's frame is drawn in: 1 enabled, 4 disabled.
Integer GetItemControlThemeState(TqxBarItemControl *AControl)
{
    return AControl->GetEnabled() ? 1 : 4;
}

} // namespace

// --- item faces ---

Integer TqxBarXPPainter::GlyphFrameThemeState(bool AEnabled,
                                              bool APressed,
                                              bool ADown,
                                              bool ADroppedDown,
                                              bool AIsSplitButton,
                                              bool ASelected)
{
    // The order of the tests is the precedence. A disabled item gives 4 even while pressed, a
    // pressed one gives 3 even when it is down, and a down one gives 5 even when selected.
    if (!AEnabled) {
        return 4;
    }
    if (APressed) {
        return 3;
    }
    // Dropping down counts as down only for a button without a split. With ADroppedDown and
    // ASelected both set, a plain button gives 5 while a split button falls through to 2.
    if (ADown || (ADroppedDown && !AIsSplitButton)) {
        return 5;
    }
    return ASelected ? 2 : 1;
}

// Ends in one of three looks: a plain fill with ABrush, a flat highlight for main menu titles, or
// the item background with the toolbar theme part over it. AControl may be null; it then counts as
// enabled, recent and without a brush of its own.
void TqxBarXPPainter::DrawGlyphFrame(TqxBarItemControl *AControl,
                                     HDC DC,
                                     HBRUSH ABrush,
                                     bool AHasMargin,
                                     const TRect &ARect,
                                     Integer APaintKind,
                                     const TqxGlyphState &AState) const
{
    Q_UNUSED(AHasMargin)
    if (DC == nullptr) {
        return;
    }
    const bool nonRecent = AControl != nullptr && AControl->NonRecent;
    const bool ownBrush = AControl != nullptr && AControl->DrawParams()->HasBackgroundBrush;
    // An item with its own background brush, or a menu entry without an image that is selected or
    // rarely used and not down, gets no button face. A null ABrush leaves the area untouched.
    if (ownBrush
        || (APaintKind == ptMenu && AState.NoImage && !AState.Down
            && (AState.Selected || nonRecent))) {
        if (ABrush != nullptr) {
            FillRect(DC, &ARect, ABrush);
        }
        return;
    }
    // Laid down before the face because the theme part may let it show through, and because it is
    // all that is left when DrawPart has no theme to draw with.
    FillItemBackground(AControl, DC, false, ABrush, ARect);
    // The main menu's titles show a flat highlight, not a button face.
    if (UsesMainMenuItemLook(AControl) && APaintKind != ptMenu
        && (AState.Pressed || AState.Selected || AState.Down || AState.DroppedDown)) {
        FillRect(DC, &ARect, GetSysColorBrush(COLOR_HIGHLIGHT));
        return;
    }
    const bool enabled = AControl == nullptr || AControl->GetEnabled();
    DrawPart(totToolBar,
             DC,
             AState.IsSplitButton ? ToolbarSplitButtonPart : ToolbarButtonPart,
             GlyphFrameThemeState(enabled,
                                  AState.Pressed,
                                  AState.Down,
                                  AState.DroppedDown,
                                  AState.IsSplitButton,
                                  AState.Selected),
             ARect);
}

void TqxBarXPPainter::DrawCloseButton(const TqxToolbarFrameInfo &AInfo,
                                      HDC DC,
                                      const TRect &ARect) const
{
    // The clamp keeps the theme state within 1 to 3 whatever the frame info holds: 0 gives 1, 2
    // gives 3, and a stray 5 is cut to 2 and also gives 3.
    DrawPart(totWindow,
             DC,
             WindowSmallCloseButtonPart,
             std::clamp(AInfo.CloseButtonState, 0, 2) + 1,
             ARect);
}

// Paints the row around the icon rectangle in four pieces and leaves the icon rectangle itself
// alone. With a row of 0,0,200,22 and an icon of 0,2,20,20 they are 20,2,21,20 beside the icon,
// 0,0,21,2 above it, 0,20,21,22 below it and 21,0,200,22 for the rest. Right and bottom edges are
// exclusive, so the pieces neither overlap nor leave a gap between them.
void TqxBarXPPainter::DrawMenuItemBackground(const TqxBarItemControlDrawParams &AParams,
                                             const TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    TCustomqxBarControl *menu = AParams.Window.BarWindow;
    if (dc == nullptr || menu == nullptr) {
        return;
    }
    const TRect icon = GetMenuItemIconRect(ARect, GetItemGlyphAreaWidth(AParams));
    // The menu's background of the moment: the light one behind a rarely used entry.
    HBRUSH background = WindowBackgroundBrush(menu);
    HBRUSH highlight = GetHighlightBrush(menu);
    // Without a control this is false, so the icon column keeps the menu's background even when
    // the entry is drawn selected.
    const bool noImage = AParams.Control != nullptr
                         && !AParams.Control->HasImageFor(AParams.Control->GetImageSizeKind(),
                                                          AParams.ContentParts);
    // The highlight runs across the icon column only for a selected entry that has no image and is
    // not down. Otherwise it starts one pixel right of the icon, and the column stays in the
    // menu's background.
    HBRUSH column = noImage && AParams.IsDrawnSelected && !ButtonLikeParams(AParams).IsDown
                        ? highlight
                        : background;
    const bool opaque = AParams.IsDrawnSelected || AParams.IsNonRecent;
    const auto fill = [&](const TRect &ARectPart, HBRUSH ABrush) {
        // An icon as tall as the row leaves the pieces above and below it with no height; those
        // are skipped.
        if (!ARectPart.IsEmpty()) {
            FillItemBackground(AParams.Control, dc, opaque, ABrush, ARectPart);
        }
    };
    fill(TRect{icon.Right, icon.Top, icon.Right + 1, icon.Bottom}, column);
    fill(TRect{icon.Left, ARect.Top, icon.Right + 1, icon.Top}, column);
    fill(TRect{icon.Left, icon.Bottom, icon.Right + 1, ARect.Bottom}, column);
    fill(TRect{icon.Right + 1, ARect.Top, ARect.Right, ARect.Bottom},
         AParams.IsDrawnSelected ? highlight : background);
}

// --- combos and edits ---

Integer TqxBarXPPainter::GetComboButtonOffset(TCustomqxBarControl *) const
{
    return 0;
}

// The state is chosen by precedence: disabled (4), dropped down (3), selected (2), normal (1). A
// selected combo with its list open therefore gets 3.
void TqxBarXPPainter::DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    Integer state = 1;
    if (!AParams.IsEnabled) {
        state = 4;
    } else if (AParams.IsDroppedDown) {
        state = 3;
    } else if (AParams.IsDrawnSelected) {
        state = 2;
    }
    // Where the part lets its background through, the edit's colour goes underneath first, so that
    // the button blends with the text field and old pixels do not show.
    if (dc != nullptr && PartiallyTransparent(totComboBox, ComboDropDownButtonPart, state)) {
        // A TColor may name a system colour, which CreateSolidBrush does not understand, hence
        // ColorToRGB. The brush is made here and so must be deleted here, unlike those that come
        // from WindowBackgroundBrush.
        HBRUSH brush = CreateSolidBrush(ColorToRGB(GetEditBoxBackColor(AParams)));
        FillRect(dc, &ARect, brush);
        DeleteObject(brush);
    }
    DrawPart(totComboBox, dc, ComboDropDownButtonPart, state, ARect);
}

// ARect is both input and result: it comes in as the whole box and goes out as the text area
// inside the frame. For a control that is not an edit, or without a DC, it stays unchanged and
// nothing is drawn.
void TqxBarXPPainter::DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams,
                                       TRect &ARect) const
{
    auto *control = dynamic_cast<TqxBarCustomEditControl *>(AParams.Control);
    HDC dc = ParamsDC(AParams);
    if (control == nullptr || dc == nullptr) {
        return;
    }
    const Integer state = GetItemControlThemeState(control);
    // Kept because ARect is overwritten with the content before the drawing, which still needs the
    // outer box.
    const TRect box = ARect;
    HTHEME theme = OpenThemeForType(totEdit);
    TRect content = box;
    if (theme == nullptr
        || UxGetThemeBackgroundContentRect(theme, nullptr, EditTextPart, state, &box, &content)
               != S_OK) {
        // Without the part the frame is the plain look's two rings.
        const TRect borders = GetEditBorders();
        // With borders of 2 on each side, a box of 0,0,100,20 would give a content of 2,2,98,18.
        content = TRect{box.Left + borders.Left,
                        box.Top + borders.Top,
                        box.Right - borders.Right,
                        box.Bottom - borders.Bottom};
    }
    ARect = content;
    // Only the ring around the text area is painted: what the field shows stays as it is.
    HRGN saved = nullptr;
    bool existed = false;
    // The exclusion below stays on the DC until the clip region is restored, and would cut off
    // later drawing of the text area. Any new exit from here on must still reach
    // RestoreDCClipRegion.
    StoreDCClipRegion(dc, saved, existed);
    ExcludeClipRect(dc, content.Left, content.Top, content.Right, content.Bottom);
    // An edit on a toolbar shows no frame until it is hot.
    const bool plain
        = (AParams.IsEnabled && AParams.PaintKind != ptMenu) || control->FramesWholeItem();
    // An enabled edit outside a menu gets plain background until it is selected, and so does any
    // edit that frames its whole item. A disabled edit, or one in a menu, otherwise has its frame
    // drawn at once.
    if (plain && !AParams.IsDrawnSelected) {
        FillItemBackground(control, dc, control->NonRecent, WindowBrush(*this, control), box);
    } else {
        DrawPart(totEdit, dc, EditTextPart, state, box);
    }
    RestoreDCClipRegion(dc, saved, existed);
}

TColor TqxBarXPPainter::GetEditBackColor() const
{
    return GetThemedEditColor(1);
}

TColor TqxBarXPPainter::GetDisabledEditBackColor(TqxBarItemControl *AControl) const
{
    Q_UNUSED(AControl)
    return GetThemedEditColor(4);
}

// The base class supplies the fallback, so a theme without a text colour leaves the edit with the
// colour of the look this painter derives from.
TColor TqxBarXPPainter::GetEditTextColor() const
{
    return GetThemedEditTextColor(1, TqxBarPainter::GetEditTextColor());
}

TColor TqxBarXPPainter::GetDisabledEditTextColor() const
{
    return GetThemedEditTextColor(4, TqxBarPainter::GetDisabledEditTextColor());
}

bool TqxBarXPPainter::IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const
{
    return AParams.PaintKind == ptMenu && (AParams.IsDrawnSelected || AParams.IsNonRecent);
}

TRect TqxBarXPPainter::GetMenuEditMargins(const TqxBarItemControlDrawParams &) const
{
    // These are four margins, not a rectangle: 5 on the left and none on the other sides.
    return TRect{5, 0, 0, 0};
}

// An edit control chooses its own brush. Other controls, and a null one, for which the cast also
// gives null, go to the base painter.
HBRUSH TqxBarXPPainter::GetEditBrush(TqxBarItemControl *AControl) const
{
    auto *control = dynamic_cast<TqxBarCustomEditControl *>(AControl);
    return control != nullptr ? control->GetEditAreaBrush() : TqxBarPainter::GetEditBrush(AControl);
}

// --- spin buttons and progress bars ---

void TqxBarXPPainter::DrawSpinButton(const TqxBarItemControlDrawParams &AParams,
                                     const TqxBarSpinEditDrawParams &ASpin,
                                     const TRect &AButtonRect,
                                     Integer AButtonIndex) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr || AButtonRect.IsEmpty()) {
        return;
    }
    // Filled without asking whether the part is transparent, so without a theme the button's area
    // ends up as plain background.
    FillItemBackground(
        AParams.Control, dc, false, WindowBrush(*this, AParams.Control), AButtonRect);
    // Theme states count from 1, so a result of 0 or less is raised to the normal state.
    const Integer state = std::max(GetSpinButtonState(AParams, ASpin, AButtonIndex), 1);
    // Only index 3 draws the up part; any other index draws the down part.
    DrawPart(totSpin, dc, AButtonIndex == 3 ? SpinUpPart : SpinDownPart, state, AButtonRect);
}

TColor TqxBarXPPainter::GetProgressBarColor() const
{
    // The zero is never returned: when the theme gives no fill colour, the base painter's colour
    // is used instead.
    TColor color = 0;
    return ThemeColor(totProgress, ProgressChunkPart, 0, FillColorProperty, color)
               ? color
               : TqxBarPainter::GetProgressBarColor();
}

// Picks the bar part by the same ptVert test as GetProgressContentRect. The two must agree, or the
// done part would be placed inside the frame of the other orientation.
void TqxBarXPPainter::FillProgressBackground(const TqxBarItemControlDrawParams &AParams,
                                             const TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    const Integer part = AParams.PaintKind == ptVert ? ProgressBarVertPart : ProgressBarPart;
    // An opaque bar part covers the whole area by itself, so the item background is painted only
    // where it would show through.
    if (dc != nullptr && PartiallyTransparent(totProgress, part, 0)) {
        FillItemBackground(AParams.Control, dc, false, WindowBrush(*this, AParams.Control), ARect);
    }
    DrawPart(totProgress, dc, part, 0, ARect);
}

void TqxBarXPPainter::DrawProgressSteps(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect,
                                        HBRUSH) const
{
    // The theme part draws the steps itself, once over the whole done part.
    DrawPart(totProgress,
             ParamsDC(AParams),
             AParams.PaintKind == ptVert ? ProgressChunkVertPart : ProgressChunkPart,
             0,
             ARect);
}

// Without a theme, or when the query fails, the done part may take the whole of ARect, as no frame
// has been drawn that needs room.
TRect TqxBarXPPainter::GetProgressContentRect(const TqxBarItemControlDrawParams &AParams,
                                              const TRect &ARect) const
{
    // The bar part draws its own frame: the done part goes inside it.
    HTHEME theme = OpenThemeForType(totProgress);
    const Integer part = AParams.PaintKind == ptVert ? ProgressBarVertPart : ProgressBarPart;
    TRect content;
    // The null test must come first: it keeps the query from running without a theme, and content
    // is used only after the query returned S_OK.
    if (theme == nullptr
        || UxGetThemeBackgroundContentRect(theme, ParamsDC(AParams), part, 0, &ARect, &content)
               != S_OK) {
        return ARect;
    }
    return content;
}
