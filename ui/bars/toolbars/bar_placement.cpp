/*
 * Carries out, on real toolbar windows and dock sites, what a bar asks about its place: making a
 * window, docking, floating, framing and captioning it. The calls come in with a bar, a site or a
 * row and are answered from the live TqxBarControl, TqxDockControl or TqxDockRow, so nothing is
 * stored here. InstallBarPlacement registers one static object and UninstallBarPlacement clears
 * the registration. The calls about an existing window use ABar->Control() without a null test, so
 * the bar must have its window before they are made.
 */
#include "ui/bars/toolbars/bar_placement.h"

#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_placement.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

class TqxBarPlacement final : public IqxBarPlacement
{
public:
    // Without a dock site the window is a plain TqxBarControl; with one, the site's class makes
    // it. Either way the window gets the bar and its manager at construction.
    TCustomqxBarControl *CreateWindow(TqxBar *ABar, TqxDockControl *ADockControl) override
    {
        // The site the bar docks in decides what its window is (a pane inside a menu, say).
        TqxBarControl *control
            = ADockControl != nullptr
                  ? ADockControl->GetBarControlClass().Create(ABar->BarManager(), ABar)
                  : new TqxBarControl(ABar->BarManager(), ABar);
        control->Font()->Assign(ABar->Font());
        return control;
    }

    void WindowBarGone(TCustomqxBarControl *AWindow) override
    {
        // The cast is unchecked, so AWindow must really be a TqxBarControl, the type CreateWindow
        // works with.
        static_cast<TqxBarControl *>(AWindow)->BarGone();
    }

    bool IsWindowDestroying(const TqxBar *ABar) override
    {
        return bool(ABar->Control()->State() & bcsDestroying);
    }

    bool IsWindowDocked(const TqxBar *ABar) override { return ABar->Control()->IsDocked(); }
    bool IsWindowMoving(const TqxBar *ABar) override { return ABar->Control()->Moving(); }

    bool WindowHasFloatingCaption(const TqxBar *ABar) override
    {
        return ABar->Control()->HasFloatingCaption();
    }

    TqxBarDockingStyle WindowDockingStyle(const TqxBar *ABar) override
    {
        return ABar->Control()->DockingStyle();
    }

    TqxDockControl *WindowDockSite(const TqxBar *ABar) override
    {
        return ABar->Control()->DockControl();
    }

    void RefreshWindowFont(TqxBar *ABar) override { ABar->Control()->RefreshFont(); }
    void RefreshWindowFrame(TqxBar *ABar) override { ABar->Control()->RefreshFrame(); }
    void UpdateWindowCaption(TqxBar *ABar) override { ABar->Control()->UpdateCaption(); }

    void RefreshWindowCaption(TqxBar *ABar) override
    {
        // The caption's own buttons take the room the close button or the mark leaves.
        ABar->Control()->CalcCaptionButtonRects();
        ABar->Control()->RefreshFrame();
    }

    void WindowDockingStyleChanged(TqxBar *ABar) override
    {
        ABar->Control()->DockingStyleChanged();
    }

    void WindowCaptionButtonsChanged(TqxBar *ABar) override
    {
        ABar->Control()->CaptionButtonsChanged();
    }

    void SaveWindowPosition(TqxBar *ABar) override { ABar->Control()->SaveBarPosition(); }

    void DockWindow(TqxBar *ABar, TqxDockControl *ADockControl, const TPoint &APoint) override
    {
        TqxBarControl *control = ABar->Control();
        control->BeginInternalChange();
        // The guard runs when the method is left, so the pair stays balanced even on an exception,
        // and the internal change spans both the docking change and the placing below.
        const TFinallyScope endChange([control] { control->EndInternalChange(); });
        control->ChangeDocking(ADockControl->GetDockingStyle(), ADockControl);
        // APoint is relative to the site's client area and goes on as a screen point: with the
        // client origin at screen (100, 50), (8, 2) becomes (108, 52).
        ABar->GetBars()->DockBarControlAt(ADockControl->GetDockingStyle(),
                                          ADockControl,
                                          control,
                                          ADockControl->ClientToScreen(APoint));
    }

    void UndockWindow(TqxBar *ABar) override
    {
        TqxBarControl *control = ABar->Control();
        control->BeginInternalChange();
        // dsNone with a null site is the floating state. Bounds and visibility are not set here;
        // SetWindowFloatBounds and ShowWindow do that.
        control->ChangeDocking(dsNone, nullptr);
        control->EndInternalChange();
    }

    void SetWindowFloatBounds(TqxBar *ABar, Integer ALeft, Integer ATop) override
    {
        TqxBarControl *control = ABar->Control();
        // Measured for dsNone whatever the present style, so the caller chooses just the corner
        // and the floating layout gives width and height.
        const TPoint size = control->CalcBarSize(dsNone);
        control->SetBounds(ALeft, ATop, size.X, size.Y);
    }

    void ShowWindow(TqxBar *ABar) override { ABar->Control()->SetVisible(true); }

    void RemoveWindowFromRow(TqxBar *ABar, TqxDockRow *ARow) override
    {
        ARow->RemoveBarControl(ABar->Control());
    }

    TqxBarDockingStyle DockSiteStyle(const TqxDockControl *ADockControl) override
    {
        return ADockControl->GetDockingStyle();
    }

    TqxBarManager *DockSiteManager(const TqxDockControl *ADockControl) override
    {
        return ADockControl->BarManager();
    }

    bool IsDockSiteHandleGoing(const TqxDockControl *ADockControl) override
    {
        return ADockControl->BarHandleDestroying;
    }

    void UpdateDockSiteLayout(TqxDockControl *ADockControl) override
    {
        ADockControl->UpdateLayout();
    }

    // Adds rows when the site has too few. With one row and AIndex 3, AUpToIndex true adds rows
    // until there are four and returns the last one added; false adds a single row and returns it,
    // although the count is then 2.
    TqxDockRow *DockSiteRow(TqxDockControl *ADockControl, Integer AIndex, bool AUpToIndex) override
    {
        if (ADockControl->GetRowCount() > AIndex) {
            return ADockControl->GetRow(AIndex);
        }
        TqxDockRow *row = nullptr;
        do {
            row = ADockControl->AddRow();
        } while (AUpToIndex && ADockControl->GetRowCount() <= AIndex);
        return row;
    }

    Integer DockRowIndex(TqxDockRow *ARow) override
    {
        return ARow->DockControl()->IndexOfRow(ARow);
    }

    void AddBarToRow(TqxDockRow *ARow, TqxBar *ABar) override { ARow->AddBar(ABar); }
    void RemoveBarFromRow(TqxDockRow *ARow, TqxBar *ABar) override { ARow->RemoveBar(ABar, false); }

    TqxBarCaptionButtons *CreateCaptionButtons(TqxBar *ABar,
                                               TqcCollectionChangeEvent AOnChange) override
    {
        auto *buttons = new TqxBarCaptionButtons(ABar);
        // The handler is attached after construction, so it hears changes from here on. The caller
        // keeps the raw pointer and ends it through FreeCaptionButtons.
        buttons->OnChange = AOnChange;
        return buttons;
    }

    void FreeCaptionButtons(TqxBarCaptionButtons *AButtons) override { AButtons->Free(); }

    void AssignCaptionButtons(TqxBarCaptionButtons *ADest, TqxBarCaptionButtons *ASource) override
    {
        ADest->Assign(ASource);
    }
};

TqxBarPlacement Placement;

} // namespace

void InstallBarPlacement()
{
    SetBarPlacement(&Placement);
}

void UninstallBarPlacement()
{
    SetBarPlacement(nullptr);
}
