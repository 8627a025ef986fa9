#pragma once

// The fixed sizes and fixed answers of the plain look, kept apart from the painter's drawing
// operations. Every look answers them through the painter, which derives from this class; a look
// overrides the ones it draws otherwise.

#include "platform/win/gdi/gdi_types.h"

class TqxBarPainterMetrics
{
public:
    virtual ~TqxBarPainterMetrics() = default;

    virtual Integer GetPopupBorderWidth() const { return 2; }
    virtual Integer GetMarkSize() const { return 11; }
    virtual Integer GetToolbarSeparatorSize() const { return 6; }
    virtual Integer GetGripperWidth() const { return 3; }
    virtual Integer GetDockedBorderWidth() const { return 1; }
    virtual Integer GetBottomBarTopMargin() const { return 2; }
    virtual TSize GetArrowSize() const { return TSize{5, 3}; }
    virtual TRect GetItemContentMargins() const { return TRect{3, 0, 3, 0}; }
    virtual TRect GetCaptionIndents() const { return TRect{4, 0, 0, 0}; }
    virtual TRect GetEditFrameOffsets() const { return TRect{2, 2, 2, 3}; }
    virtual TRect GetEditBorders() const { return TRect{2, 2, 2, 2}; }
    virtual Integer GetEditVerticalMargins() const { return 2; }
    /// Twice the width of "0" minus 1.
    virtual Integer GetComboArrowWidth(Integer AZeroWidth) const { return 2 * AZeroWidth - 1; }
    virtual Integer GetListBoxBorderSize() const { return 2; }
    virtual Integer GetSubMenuArrowsOffset() const { return 2; }
    virtual Integer GetSubMenuArrowWidth(Integer ATextSize) const { return ATextSize / 4 * 3 + 1; }
    virtual Integer GetMenuSeparatorHeight() const { return 10; }
    virtual Integer GetSubMenuOuterBorder() const { return 1; }
    virtual Integer GetSubMenuInnerBorder() const { return 1; }
    virtual Integer GetMinSubMenuItemHeight() const { return 19; }
    virtual Integer GetDetachCaptionHeight(Integer ACaptionSize) const { return ACaptionSize + 3; }
    /// How far the detach caption lies inside the menu: across (cx) and down (cy).
    virtual TSize GetDetachCaptionInset() const { return TSize{3, 3}; }
    /// For a mark size m (the menu font's "0" height + 1): (m - 6) div 2.
    virtual Integer GetCheckSignSize(Integer AMarkSize) const { return (AMarkSize - 6) / 2; }
    virtual Integer GetScrollArrowSize(Integer ATextSize) const { return ATextSize / 3 - 1; }
    virtual Integer GetSeparatorLineSize() const { return 2; }
    virtual TRect GetSeparatorMargins() const { return TRect{6, 0, 0, 0}; }
    virtual Integer GetProgressBarHeight() const { return 12; }
    virtual Integer GetInPlaceSubItemGap() const { return 5; }
    virtual TRect GetSpinButtonMargins() const { return TRect{1, 0, 1, 0}; }
    virtual TRect GetEllipsisMargins() const { return TRect{1, 2, 1, 2}; }
    virtual Integer GetItemIndent() const { return 0; }
    virtual Integer GetAutoAlignOffset() const { return 0; }
    virtual Integer GetDockRowSpacing() const { return 0; }
    virtual Integer GetButtonHeightMargin() const { return 6; }
    virtual Integer GetButtonWidthMargin() const { return 7; }
    virtual Integer GetGripSpacing() const { return 0; }
    virtual Integer GetNoGripIndent() const { return 0; }
    virtual Integer GetFloatingBorderWidth() const { return 0; }
    virtual Integer GetFloatingBorderTop() const { return 0; }
    virtual Integer GetFloatingBorderBottom() const { return 0; }
    virtual TRect GetSizeGripMargins() const { return TRect{}; }
    virtual Integer GetSeparatorIndent() const { return 0; }
    virtual Integer GetContainerItemExtraWidth() const { return 0; }
    virtual Integer GetEditCaptionGap() const { return 4; }

    // Fixed answers of the plain look.
    virtual bool HighlightsDownButtons() const { return true; }
    virtual bool PaintsNonClientArea() const { return false; }
    virtual bool FillsCaptionBackground() const { return false; }
    virtual bool DrawsFloatingBorderEdge() const { return false; }
    virtual bool DrawsFloatingBorderInner() const { return false; }
    virtual bool SuppressesNonRecentLook() const { return false; }
    virtual bool HasOwnMenuBrush() const { return true; }
    virtual bool OffsetsRecentGroup() const { return false; }
    /// Whether the look can repaint only the changed strip of a progress bar.
    virtual bool HasProgressFrame() const { return false; }
    /// Whether the date calendars of this look drop their sunken edge for a flat frame.
    virtual bool IsDateNavigatorFlatLook() const { return false; }
    /// Whether the edit frame takes in the buttons at the edit's right (in no look here).
    virtual bool HasEditButtons() const { return false; }
};
