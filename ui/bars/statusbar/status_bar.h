#pragma once

// The status bar at the bottom of a form: a row of text panels separated by thin gaps, an
// optional size grip in the form's bottom-right corner, drawn by one of the status painters.

#include "platform/fw/events.h"
#include "platform/fw/object.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/std_types.h"
#include "ui/bars/statusbar/status_painters.h"
#include "ui/bars/statusbar/status_panel.h"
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

class TqxStatusBarContainerControl;
struct TqxStatusBarPanelStyleClass;
class TqcAutoWidthObject;
class TCustomImageList;
class TChangeLink;
class TBasicAction;
class TqxThemeChangedNotificator;

/// Where the visible panels and the separators between them lie.
class TqxStatusBarViewInfo
{
public:
    explicit TqxStatusBarViewInfo(TqxCustomStatusBar *AStatusBar)
        : FStatusBar(AStatusBar)
    {}
    /// Lays the visible panels out over R: 2n - 1 widths (panel, separator, ..., panel).
    void Calculate(const TRect &R);
    TqxStatusBarPanel *HitTest(const TRect &R, Integer X, Integer Y) const;
    Integer GetPanelCount() const { return Integer(FPanels.size()); }
    TqxStatusBarPanel *GetPanel(Integer Index) const { return FPanels.at(size_t(Index)); }
    Integer GetItemCount() const { return Integer(FWidths.size()); }
    /// 0 outside the list.
    Integer GetItemWidth(Integer Index) const;
    bool PanelsFillWidth() const { return FPanelsFillWidth; }

private:
    void CollectVisiblePanels();
    /// One item per visible panel (its layout widths) with a separator item between two.
    void FillAutoWidth(TqcAutoWidthObject &AWidths) const;

    TqxCustomStatusBar *FStatusBar;
    std::vector<TqxStatusBarPanel *> FPanels;
    std::vector<Integer> FWidths;
    bool FPanelsFillWidth = false;
};

/// The status bar's behaviour: panels, layout, painting and input.
class TqxCustomStatusBar : public TqcControl
{
    FW_CLASS(TqxCustomStatusBar, TqcControl)

public:
    explicit TqxCustomStatusBar(TComponent *AOwner);
    ~TqxCustomStatusBar() override;

    TqxStatusBarPanels *Panels() const { return FPanels.get(); }
    /// Replaces the panels by copies of AValue's.
    void SetPanels(TqxStatusBarPanels *AValue);
    /// A new panel of the bar's panel class at the end.
    virtual TqxStatusBarPanel *AddPanel();
    virtual TClass GetPanelClass() const { return TqxStatusBarPanel::StaticClass(); }
    /// The style every new panel starts with: text.
    virtual const TqxStatusBarPanelStyleClass *GetDefaultPanelStyleClass() const;
    /// Whether a panel may take a style of that class: none, or one that does not refuse bars.
    virtual bool CanAcceptPanelStyleClass(const TqxStatusBarPanelStyleClass *AClass) const;
    /// A panel text colour left to the bar (clDefault) may be given one here; it stays.
    virtual void AdjustDefaultTextColor(TColor &AColor, bool AActive) const;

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
    /// Layout and repaint after any change of the panels or the look.
    virtual void UpdatePanels();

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
    /// A hint action: the hint goes to the AutoHint panel unless OnHint is assigned (it is
    /// fired instead). True when the action was taken.
    virtual bool ExecuteAction(TBasicAction *AAction);
    /// Fires OnHint; true when it is assigned.
    virtual bool DoHint();
    TNotifyEvent OnHint;
    /// Whether the visual-style painter can be used (the platform's theme has status bars).
    bool ThemesAvailable() const { return FThemesAvailable; }
    /// The painter and theme choice again, after the platform's theme changed.
    virtual void ThemeChanged() { UpdatePainter(); }

    bool NeedsScrollBars() const override { return false; }
    bool GetDefaultTabStop() const override { return false; }
    bool CanFocusOnClick() const override { return false; }

protected:
    void Paint() override;
    void Resize() override;
    void WndProc(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    /// Each panel's style hears of it; then the layout.
    void Loaded() override;
    virtual TqxStatusBarPanels *CreatePanels();
    /// The layout over the client bounds.
    virtual void Calculate();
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
    void ImagesChanged(TObject *Sender);
    /// The panels and the separators between them over R; one lowered panel without any.
    void DrawPanels(const TRect &R);
    void DrawSizeGripIfVisible(const TRect &R, bool AOverlapped);

    TqxStatusBarViewInfo FViewInfo{this};
    TOwnedPtr<TqxStatusBarPanels> FPanels;
    TOwnedPtr<TChangeLink> FImagesChangeLink;
    std::unique_ptr<TqxThemeChangedNotificator> FThemeChangedNotificator;
    const TqxStatusBarPainter *FPainterClass = nullptr;
    Integer FBorderWidth = 0;
    TqxStatusBarPaintStyle FPaintStyle = stpsStandard;
    bool FSizeGrip = true;
    bool FDestroying = false;
    /// The left button went down on the bar and has not come up yet: only its release clicks.
    bool FLeftPressed = false;
    TCustomImageList *FImages = nullptr;
    bool FThemesAvailable = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
};

/// The status bar as it is placed on forms: the bar above with nothing added.
class TqxStatusBar : public TqxCustomStatusBar
{
    FW_CLASS(TqxStatusBar, TqxCustomStatusBar)

public:
    using TqxCustomStatusBar::TqxCustomStatusBar;
};
