#pragma once

// The bars' tooltip: one shared window that shows the hint of the object under the mouse. The
// window lets a view info measure and paint the hint; the object may bring its own (a screen
// tip), otherwise a raised box with the word-wrapped hint and shortcut texts is drawn.

#include "platform/win/gdi/gdi_types.h"
#include "ui/bars/base/bar_hint_provider.h"
#include "ui/common/popups/hint_window.h"

#include <memory>

class TCanvas;
class TqxBarHintWindow;
class TqxBarManager;
class TqxBarCustomHintViewInfo;

class TqxBarCustomHintViewInfo
{
public:
    explicit TqxBarCustomHintViewInfo(TqxBarManager *ABarManager)
        : FBarManager(ABarManager)
    {}
    virtual ~TqxBarCustomHintViewInfo() = default;

    virtual void Calculate(TCanvas *ACanvas) = 0;
    virtual bool IsScreenTip() const { return false; }
    virtual void Paint(TCanvas *ACanvas) = 0;
    /// Puts the window into the mode the view needs and makes sure it has a handle.
    virtual void InitWindow(TqxBarHintWindow *AWindow);

    TqxBarManager *BarManager() const { return FBarManager; }
    const TRect &Bounds() const { return FBounds; }

protected:
    TqxBarManager *FBarManager;
    TRect FBounds;
};

class TqxBarHintViewInfo : public TqxBarCustomHintViewInfo
{
public:
    /// The text is the hint followed by the shortcut; it stays empty without a hint.
    TqxBarHintViewInfo(TqxBarManager *ABarManager,
                       const QString &AHintText,
                       const QString &AShortCutText,
                       TPoint APosition);

    void Calculate(TCanvas *ACanvas) override;
    void Paint(TCanvas *ACanvas) override;
    void InitWindow(TqxBarHintWindow *AWindow) override;
    const QString &Text() const { return FText; }

protected:
    virtual void AdjustSize(TSize &ASize) const;
    virtual TRect GetTextRect() const;
    virtual void DrawText(TCanvas *ACanvas);
    virtual void SetupFont(TqxBarHintWindow *AWindow);

private:
    QString FText;
    TPoint FPosition;
};

class TqxBarHintWindow : public TqcBaseHintWindow
{
    FW_CLASS(TqxBarHintWindow, TqcBaseHintWindow)

public:
    explicit TqxBarHintWindow(TComponent *AOwner);
    ~TqxBarHintWindow() override;

    virtual IqxBarItemHintProvider *GetHintProvider(TqxBarManager *AManager) const;
    virtual Integer GetHidePause() const { return FScreenTipMode ? 200000 : 10000; }
    virtual Integer GetShowDelay() const { return FScreenTipMode ? 900 : 1000; }
    /// Shows the hint of the manager's hint object; false when there is nothing to show.
    virtual bool
    ShowHint(TqxBarManager *AManager, const QString &AHintText, const QString &AShortCutText);
    bool ScreenTipMode() const { return FScreenTipMode; }
    void SetScreenTipMode(bool Value);
    TqxBarCustomHintViewInfo *ViewInfo() const { return FViewInfo.get(); }
    /// How often the window was re-created for a mode switch.
    Integer RecreateCount() const { return FRecreateCount; }

protected:
    virtual void RecreateHintWindow();
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    /// The normal handling; a screen tip's window is given rounded corners.
    void WMSize(TMessage &Message);
    /// A hidden hint frees its view: the next one is measured afresh.
    void WMShowWindow(TMessage &Message);

private:
    std::unique_ptr<TqxBarCustomHintViewInfo> FViewInfo;
    bool FScreenTipMode = false;
    Integer FRecreateCount = 0;
};
