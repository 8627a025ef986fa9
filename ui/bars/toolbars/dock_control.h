#pragma once

// A dock site: the child window along one edge of a form (or placed freely on it) that holds
// docked toolbar windows in rows. A row keeps the bars assigned to it and one column per toolbar
// window docked in it, with the position that window had last; the site lays each row out for
// its length, sizes itself to its rows, and inserts, removes and moves toolbar windows while
// they are dragged.

#include "platform/fw/graphics/bitmap.h"
#include "ui/bars/base/bar_dock_site.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/bars/toolbars/dock_row_layout.h"
#include "ui/common/controls/control.h"

#include <vector>

class TCustomForm;
class TCustomqxBarControl;
class TqxBar;
class TqxBarControl;
class TqxBarManager;
class TqxBarPainter;
class TqxBars;
class TqxDockControl;
class TqxDockRow;

/// The docking style of a site aligned to one side of its parent (top for any other alignment).
TqxBarDockingStyle StyleOfAlign(TAlign AAlign);

class TqxDockCol : public TObject
{
    FW_CLASS(TqxDockCol, TObject)

public:
    TqxDockCol(TqxDockRow *ARow, TCustomqxBarControl *ABarControl)
        : FBarControl(ABarControl)
        , FDockRow(ARow)
    {}

    /// The toolbar window of the column, as a bar window; the floors that know the toolbar
    /// window's class read it as one (BarControl).
    TCustomqxBarControl *Window() const { return FBarControl; }
    template<class TToolbarWindow = TqxBarControl>
    TToolbarWindow *BarControl() const
    {
        return static_cast<TToolbarWindow *>(FBarControl);
    }
    TqxDockRow *DockRow() const { return FDockRow; }
    TPoint Pos() const { return FPos; }
    void SetPos(const TPoint &Value) { FPos = Value; }
    /// Position := the window's current left and top.
    void StorePosition();

private:
    TCustomqxBarControl *FBarControl;
    TqxDockRow *FDockRow;
    TPoint FPos;
};

class TqxDockRow : public TObject
{
    FW_CLASS(TqxDockRow, TObject)

public:
    explicit TqxDockRow(TqxDockControl *ADockControl)
        : FDockControl(ADockControl)
    {}
    ~TqxDockRow() override;

    TqxDockControl *DockControl() const { return FDockControl; }
    Integer BarCount() const { return Integer(FBars.size()); }
    TqxBar *Bar(Integer Index) const { return FBars.at(size_t(Index)); }
    Integer GetColCount() const { return Integer(FCols.size()); }
    TqxDockCol *GetCol(Integer Index) const { return FCols.at(size_t(Index)); }
    Integer IndexOfBarControl(const TCustomqxBarControl *ABarControl) const;

    TqxDockCol *AddBarControl(TCustomqxBarControl *ABarControl);
    TqxDockCol *InsertBarControl(Integer Index, TCustomqxBarControl *ABarControl);
    void RemoveBarControl(TCustomqxBarControl *ABarControl);
    void DeleteCol(Integer Index);
    void AddBar(TqxBar *ABar);
    /// Takes the bar out; the row frees itself when it became empty and AFreeIfEmpty is set.
    void RemoveBar(TqxBar *ABar, bool AFreeIfEmpty);
    bool HasBar(const TqxBar *ABar) const;
    /// Whether a bar of the row has a docked toolbar window.
    bool HasDockedBar() const;
    /// Every bar of the row is alone on it exactly when the row has one column.
    void UpdateOneOnRow();

private:
    std::vector<TqxBar *> FBars;
    std::vector<TqxDockCol *> FCols;
    TqxDockControl *FDockControl;
};

class TqxDockControl
    : public TqcControl
    , public IqxBarDockSite
{
    FW_CLASS(TqxDockControl, TqcControl)

public:
    explicit TqxDockControl(TComponent *AOwner);
    /// One of the four side sites of a manager's form.
    TqxDockControl(TComponent *AOwner, TqxBarDockingStyle AStyle, TqxBarManager *AManager);
    ~TqxDockControl() override;

    TqxBarManager *BarManager() const { return FBarManager; }
    void SetBarManager(TqxBarManager *Value);
    /// The manager is being destroyed: the site forgets it without calling back.
    void BarManagerGone() { FBarManager = nullptr; }
    TqxBars *GetBars() const;
    TqxBarPainter *GetPainter() const;
    bool AllowDocking() const { return FAllowDocking; }
    void SetAllowDocking(bool Value) { FAllowDocking = Value; }
    TBitmap *BackgroundBitmap() const { return FBackgroundBitmap.get(); }
    void SetBackgroundBitmap(TBitmap *Value);
    TBitmap *BackgroundCache() const { return FBackgroundCache.get(); }
    bool IsMainDock() const { return FDockingStyle != dsNone; }
    TqxBarDockingStyle GetDockingStyle() const;
    bool IsVertical() const { return IsVerticalDockingStyle(GetDockingStyle()); }
    /// Set by a docked toolbar window while its handle goes: the bars keep their OneOnRow.
    bool BarHandleDestroying = false;
    /// The site's own window is being destroyed (from its WM_DESTROY to its WM_NCDESTROY).
    bool IsDestroyingWindow() const { return FDestroyingWindow; }
    /// A toolbar window whose window went with the site's: freed once the site's window is
    /// gone, outside every window procedure of the toolbar.
    void KeepBarControlToFree(TCustomqxBarControl *AControl);
    /// The manager's visible bars let their links update their items' actions.
    void InitiateAction();
    /// The site's form of a kind; a site on no such form answers its manager's.
    TCustomForm *GetMainForm() const;
    TCustomForm *GetMainOrMDIChildForm() const;
    TCustomForm *GetAnyForm() const;

    // Rows.
    Integer GetRowCount() const { return Integer(FRows.size()); }
    TqxDockRow *GetRow(Integer Index) const { return FRows.at(size_t(Index)); }
    Integer IndexOfRow(const TqxDockRow *ARow) const;
    TqxDockRow *AddRow();
    TqxDockRow *InsertRow(Integer Index);
    /// Takes a row out of the list without freeing it.
    void ExtractRow(TqxDockRow *ARow);

    // Virtual operations.
    virtual void BarManagerChanged();
    virtual void ArrangeRows();
    virtual void ArrangeRow(Integer ARowIndex, Integer ALength);
    virtual bool CanDock(TqxBar *ABar) const;
    /// The class of the toolbar windows the bars docked here show.
    virtual TClassOf<TqxBarControl> GetBarControlClass() const;
    virtual void UpdateColor();
    virtual Integer GetRowsSize() const;
    virtual bool GetSunkenBorder() const;
    virtual bool UsesBarRow() const { return true; }
    virtual void AdjustSize();
    /// The right press on the site: its manager's toolbars popup, only while the bars are
    /// neither customized nor designed (dock_control_popup.cpp).
    virtual void ShowToolbarsPopup();
    virtual bool HasBackgroundBitmap() const { return !FBackgroundBitmap->Empty(); }
    virtual bool HasOwnBackground() const;
    virtual void RepaintBars();
    virtual void ClearBackgroundCache();
    virtual void UpdateDoubleBuffered();
    /// The site's background over ADestRect, laid out from AOriginRect: its picture, the
    /// manager's picture for all toolbars, or the look's fill (with ABrush when one is given,
    /// else AColor).
    virtual void DrawBackground(TCanvas *ACanvas,
                                const TRect &ADestRect,
                                TColor AColor,
                                const TRect &AOriginRect,
                                HBRUSH ABrush = nullptr);

    // Geometry.
    Integer GetRowSize(Integer Index) const;
    TRect GetRowRect(Integer Index) const;
    Integer GetContentSize() const;
    void GetDockingZone(TRect &ARect) const;
    /// The row and column spans the drag zones are made of.
    TqxDockRowZoneSpans GetZoneSpans() const;
    Integer GetRowIndexAtPoint(const TPoint &AScreenPoint, bool &AOneOnRow) const;
    void SnapPointToRowBoundary(Integer ARowIndex, bool AOneOnRow, TPoint &AScreenPoint) const;
    Integer GetColumnInsertIndex(Integer ARowIndex, const TPoint &AScreenPoint) const;

    // Toolbar windows.
    void AddBarControl(TqxBarControl *AControl, const TPoint &AScreenPoint, bool AApply);
    void RemoveBarControl(TqxBarControl *AControl, TqxDockCol *AColumn, bool AUpdate);
    void MoveBarControl(TqxBarControl *AControl, const TPoint &AScreenPoint);
    void StoreColPositions();
    void UpdateFrames();
    void UpdateLayout() override;

    // What the manager asks of the site (manager_docking.cpp).
    void SetDrawingSuspended(bool ASuspended) override;
    void FinishBarsUpdate() override;
    void RefreshLook() override;
    void RealignBars();

protected:
    void WndProc(TMessage &Message) override;
    /// Runs the program's customization of the manager's bars (the Customize dialog), when the
    /// manager may be customized and none is open.
    void StartCustomizing(TqxBarManager *AManager);
    void Paint() override;
    void AlignControls(TControl *AControl, TRect &Rect) override;
    bool NeedsScrollBars() const override { return false; }
    void BackgroundChanged(TObject *Sender);
    /// The site knows its toolbar windows through its rows; its own children are laid out by it.
    bool IsLoadingLayout() const;
    /// The right press opened the toolbars popup already: the release's context menu stops
    /// here (dock_control_popup.cpp).
    void DoContextPopup(TPoint MousePos, bool &Handled) override;

private:
    friend class TqxDockRow;
    void Construct();

    bool FAllowDocking = true;
    TOwnedPtr<TBitmap> FBackgroundBitmap;
    TOwnedPtr<TBitmap> FBackgroundCache;
    /// The painter (and its class) that filled the cache: another look fills it anew.
    const TqxBarPainter *FCachePainter = nullptr;
    QString FCachePainterClass;
    TqxBarManager *FBarManager = nullptr;
    TqxBarDockingStyle FDockingStyle = dsNone;
    std::vector<TqxDockRow *> FRows;
    bool FUpdatingLayout = false;
    bool FDestroyingWindow = false;
    std::vector<TCustomqxBarControl *> FBarControlsToFree;
    void FreeKeptBarControls();
    void WMDestroy(TMessage &Message);
    void WMNCDestroy(TMessage &Message);
    /// A press on the site takes no focus, but brings its main form to the top.
    void WMMouseActivate(TMessage &Message);
    /// The framework's press, then the toolbars popup.
    void WMRButtonDown(TMessage &Message);
    /// A site moved or sized has its status-bar-like toolbars (on the bottom edge) and, with a
    /// background of its own, all its toolbars redraw their frames.
    void WMWindowPosChanged(TMessage &Message);
    void StartIdleActions();
    void StopIdleActions();
};

/// The alignment values of a placed dock site (they coincide with the framework's).
enum TqxBarDockAlign : Byte { dalNone, dalTop, dalBottom, dalLeft, dalRight };

/// The dock site a form places itself.
class TqxBarDockControl : public TqxDockControl
{
    FW_CLASS(TqxBarDockControl, TqxDockControl)

public:
    explicit TqxBarDockControl(TComponent *AOwner);

    TqxBarDockAlign DockAlign() const { return TqxBarDockAlign(Align()); }
    void SetDockAlign(TqxBarDockAlign Value);
    bool AllowZeroSizeInDesignTime() const { return FAllowZeroSizeInDesignTime; }
    void SetAllowZeroSizeInDesignTime(bool Value);
    bool UseOwnColor() const { return FUseOwnColor; }
    void SetUseOwnColor(bool Value);
    void SetDockColor(TColor Value);
    /// Takes or leaves the parent's colour, and from then on keeps it over the manager's.
    void SetDockParentColor(bool Value);
    bool UseOwnSunkenBorder() const { return FUseOwnSunkenBorder; }
    void SetUseOwnSunkenBorder(bool Value);
    void SetSunkenBorder(bool Value);

    void BarManagerChanged() override;
    bool CanDock(TqxBar *ABar) const override;
    void UpdateColor() override;
    Integer GetRowsSize() const override;
    bool GetSunkenBorder() const override;
    /// While designed, a placed site is framed by a dotted line so that it can be found even
    /// when it holds no toolbar.
    virtual bool NeedsDesignFrame() const { return IsDesigning(); }
    /// 0, or 3 while designing unless a zero size is allowed.
    Integer GetEmptySize() const;
    bool IsReplaceableOnLoad() const { return true; }

protected:
    void WndProc(TMessage &Message) override;
    void Paint() override;

private:
    bool FAllowZeroSizeInDesignTime = false;
    bool FOwnSunkenBorder = false;
    bool FUseOwnColor = false;
    bool FUseOwnSunkenBorder = false;
};
