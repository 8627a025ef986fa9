#pragma once

// The status bar at the bottom of a form: a row of text panels separated by thin gaps, an
// optional size grip in the form's bottom-right corner, drawn by one of the status painters.

#include "platform/fw/events.h"
#include "platform/fw/object.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/std_types.h"
#include "ui/bars/statusbar/status_painters.h"
#include "ui/common/controls/control.h"

#include <memory>
#include <vector>

enum TqxStatusBarPaintStyle : Byte {
    stpsStandard,
    stpsFlat,
    stpsXP,
    stpsOffice11,
    stpsUseLookAndFeel
};

enum TqxStatusBarEllipsisType : Byte { qxetNone, qxetTruncate, qxetSmartPath };

class TqxStatusBarPanel;
class TqxStatusBarPanelStyle;
class TqxStatusBarContainerControl;
struct TqxStatusBarPanelStyleClass;
class TqcAutoWidthObject;
class TCustomImageList;
/// Draws a panel's inside; setting ADone leaves the text undrawn.
using TqxStatusBarDrawPanelEvent
    = TMethod<void(TqxStatusBarPanel *Sender, TqcCanvas *ACanvas, const TRect &ARect, bool &ADone)>;

class TqxStatusBarPanel
{
public:
    explicit TqxStatusBarPanel(TqxStatusBar *ABar);
    ~TqxStatusBarPanel();

    /// What the panel shows; a new panel shows text. Null after a name that names no style.
    TqxStatusBarPanelStyle *PanelStyle() const { return FStyle.get(); }
    QString PanelStyleClassName() const;
    void SetPanelStyleClassName(const QString &Value);

    TqxStatusBar *StatusBar() const { return FBar; }
    Integer Index() const;
    QString Text() const { return FText; }
    void SetText(const QString &Value);
    /// The stored width, never below MinWidth; a content-sized style gives its own.
    Integer Width() const;
    void SetWidth(Integer Value);
    Integer MinWidth() const;
    /// Not negative; raises Width when it is below.
    void SetMinWidth(Integer Value);
    /// Always true for a content-sized style.
    bool Fixed() const;
    void SetFixed(bool Value);
    TqxStatusBarPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TqxStatusBarPanelBevel Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    /// How a text too long for the panel is cut: at its end or in the middle of a path.
    TqxStatusBarEllipsisType EllipsisType() const { return FEllipsisType; }
    void SetEllipsisType(TqxStatusBarEllipsisType Value);

    /// Width and MinWidth as the layout sees them: plus the bevel, plus the grip for the last.
    Integer GetLayoutWidth() const { return AdjustLayoutWidth(Width()); }
    Integer GetLayoutMinWidth() const { return AdjustLayoutWidth(MinWidth()); }

    /// Reading order of the text; follows the status bar's while ParentBiDiMode is on.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    /// Switches ParentBiDiMode off.
    void SetBiDiMode(TBiDiMode Value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool Value);
    /// Takes the status bar's BiDiMode again and keeps following it.
    void ParentBiDiModeChanged();

    /// Takes everything of ASource: the style (its class and values), the width rules (the
    /// widths only where ASource had them set), bevel, text, visibility, reading order and the
    /// event handlers. One layout at the end.
    void Assign(const TqxStatusBarPanel &ASource);
    /// The values of a new panel: visible, MinWidth 20, Width 50, fixed, lowered, reading
    /// order of the bar. The style stays.
    void RestoreDefaults();
    bool WidthAssigned() const { return FWidthAssigned; }
    bool MinWidthAssigned() const { return FMinWidthAssigned; }

    /// Draws the inside R (the rectangle within the border) through the panel's style.
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) const;
    /// The text with the panel's alignment and ellipsis (the text style's part).
    void DrawText(TqcCanvas *ACanvas, TRect R, const QString &AText) const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TqxStatusBarDrawPanelEvent OnDrawPanel;

private:
    Integer AdjustLayoutWidth(Integer W) const;
    void Changed();

    TqxStatusBar *FBar;
    QString FText;
    Integer FWidth = 50;
    Integer FMinWidth = 20;
    bool FFixed = true;
    TqxStatusBarPanelBevel FBevel = qxpbLowered;
    bool FVisible = true;
    TAlignment FAlignment = taLeftJustify;
    TqxStatusBarEllipsisType FEllipsisType = qxetNone;
    bool FWidthAssigned = false;
    bool FMinWidthAssigned = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    std::unique_ptr<TqxStatusBarPanelStyle, TObjectDeleter> FStyle;
};

/// Where the visible panels and the separators between them lie.
class TqxStatusBarViewInfo
{
public:
    /// Lays the visible panels out over R: 2n - 1 widths (panel, separator, ..., panel).
    void Calculate(const TqxStatusBar *ABar, const TRect &R);
    TqxStatusBarPanel *HitTest(const TRect &R, Integer X, Integer Y) const;
    Integer GetPanelCount() const { return Integer(FPanels.size()); }
    TqxStatusBarPanel *GetPanel(Integer Index) const { return FPanels.at(size_t(Index)); }
    Integer GetItemCount() const { return Integer(FWidths.size()); }
    /// 0 outside the list.
    Integer GetItemWidth(Integer Index) const;
    bool PanelsFillWidth() const { return FPanelsFillWidth; }

private:
    void CollectVisiblePanels(const TqxStatusBar *ABar);
    /// One item per visible panel (its layout widths) with a separator item between two.
    void FillAutoWidth(const TqxStatusBar *ABar, TqcAutoWidthObject &AWidths) const;

    std::vector<TqxStatusBarPanel *> FPanels;
    std::vector<Integer> FWidths;
    bool FPanelsFillWidth = false;
};

class TqxStatusBar : public TqcControl
{
    FW_CLASS(TqxStatusBar, TqcControl)

public:
    explicit TqxStatusBar(TComponent *AOwner);
    ~TqxStatusBar() override;

    Integer PanelCount() const { return Integer(FPanels.size()); }
    TqxStatusBarPanel *Panel(Integer Index) const { return FPanels.at(size_t(Index)).get(); }
    TqxStatusBarPanel *AddPanel();
    void DeletePanel(Integer Index);

    Integer BorderWidth() const { return FBorderWidth; }
    /// Negative becomes 0.
    void SetBorderWidth(Integer Value);
    TqxStatusBarPaintStyle PaintStyle() const { return FPaintStyle; }
    void SetPaintStyle(TqxStatusBarPaintStyle Value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);

    TqxStatusBarPaintStyle GetEffectivePaintStyle() const;
    const TqxStatusBarPainter *Painter() const { return FPainterClass; }
    const TqxStatusBarViewInfo &ViewInfo() const { return FViewInfo; }
    /// The grip shows when asked for, the parent form is sizable and restored, and the bar
    /// touches the form's bottom-right corner.
    bool IsSizeGripVisible() const;
    /// The client bounds inside the painter's border margins.
    TRect GetPanelsRect() const;
    TqxStatusBarPanel *GetPanelAt(Integer X, Integer Y) const;
    /// Whether the point (client coordinates) lies on the grip or its 2-pixel margin.
    bool IsSizeGripAt(Integer X, Integer Y) const;
    /// Layout and repaint after any change of the panels or the look; held back between
    /// BeginUpdate and EndUpdate.
    void UpdatePanels();
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    /// The reading order panels with ParentBiDiMode take.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value);
    /// P (client coordinates) in the coordinates of AParent, the own parent when null.
    /// EInvalidOperation when the control has no parent or AParent is not one of its parents.
    TPoint ClientToParentPoint(TPoint P, const TWinControl *AParent = nullptr) const;
    /// The container control of a panel with that name (any case); null when none.
    TqxStatusBarContainerControl *FindContainerControl(const QString &AName) const;

    /// The images text panels show by ImageIndex.
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *Value);
    /// The application's hint: OnHint when assigned, else the text of the AutoHint panel.
    /// True when the hint was taken.
    bool ExecuteHintAction(const QString &AHint);
    TNotifyEvent OnHint;
    /// Whether the visual-style painter can be used (the platform's theme has status bars).
    bool ThemesAvailable() const { return FThemesAvailable; }
    /// The painter and theme choice again, after the platform's theme changed.
    void ThemeChanged() { UpdatePainter(); }

    bool NeedsScrollBars() const override { return false; }
    bool GetDefaultTabStop() const override { return false; }
    bool CanFocusOnClick() const override { return false; }

protected:
    void Paint() override;
    void Resize() override;
    void WndProc(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void LookAndFeelChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChanged) override;
    /// The styles that follow the bar's font take it.
    void FontChanged() override;
    /// The painter of the effective paint style.
    virtual const TqxStatusBarPainter *GetPainterClass() const;
    /// Whether the platform's theme draws status bars, and the painter for the paint style.
    virtual void UpdatePainterClass();
    /// Panels with ParentBiDiMode take the new reading order.
    void CMBiDiModeChanged(TMessage &Message);
    void CMColorChanged(TMessage &Message);
    void CMParentFontChanged(TMessage &Message);
    void CMWinIniChange(TMessage &Message);
    void CMEnabledChanged(TMessage &Message);
    /// The Office 2003 colours are taken from the system again.
    void CMSysColorChange(TMessage &Message);

private:
    void UpdatePainter();
    void CalculateIfReady();
    /// The panels and the separators between them over R; one lowered panel without any.
    void DrawPanels(const TRect &R);
    void DrawSizeGripIfVisible(const TRect &R, bool AOverlapped);

    std::vector<std::unique_ptr<TqxStatusBarPanel>> FPanels;
    TqxStatusBarViewInfo FViewInfo;
    const TqxStatusBarPainter *FPainterClass = nullptr;
    Integer FBorderWidth = 0;
    TqxStatusBarPaintStyle FPaintStyle = stpsStandard;
    bool FSizeGrip = true;
    bool FDestroying = false;
    TCustomImageList *FImages = nullptr;
    bool FThemesAvailable = false;
    Integer FUpdateCount = 0;
    TBiDiMode FBiDiMode = bdLeftToRight;
};
