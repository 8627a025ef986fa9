#pragma once

// The bars' tooltip: one shared window that shows the hint of the object under the mouse. The
// window lets a view info measure and paint the hint; the object may bring its own (a screen
// tip), otherwise a raised box with the word-wrapped hint and shortcut texts is drawn.

#include "platform/win/gdi/gdi_types.h"
#include "ui/common/popups/hint_window.h"

#include <memory>

class TCanvas;
class TqxBarHintWindow;
class TqxBarManager;
class TqxBarCustomHintViewInfo;
class TqxBarItemControl;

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

/// What an object under the mouse tells about its hint.
class IqxBarHintProvider
{
public:
    virtual ~IqxBarHintProvider() = default;
    virtual QString GetHintText() = 0;
    virtual QString GetShortCutText() = 0;
    virtual bool IsHintEnabled() = 0;
    /// A view of its own (a screen tip); null for the plain hint.
    virtual TqxBarCustomHintViewInfo *
    CreateHintViewInfo(TqxBarManager *, const QString &, const QString &)
    {
        return nullptr;
    }
    /// Where the hint goes for the cursor position and the hint's height.
    virtual TPoint GetHintPosition(TPoint ACursor, Integer AHeight)
    {
        (void)AHeight;
        return ACursor;
    }
};

/// The hint of an item control under the mouse: the short part of its hint and its shortcut,
/// offered only while its window shows hints and the pointer is over the control.
class TqxBarItemControlHint : public IqxBarHintProvider
{
public:
    explicit TqxBarItemControlHint(TqxBarItemControl *AControl)
        : FControl(AControl)
    {}

    /// Whether the control may show its hint now.
    bool IsAvailable() const;
    QString GetHintText() override;
    QString GetShortCutText() override;
    bool IsHintEnabled() override;
    /// Below the pointer, or above the bar window when the work area ends first.
    TPoint GetHintPosition(TPoint ACursor, Integer AHeight) override;

private:
    TqxBarItemControl *FControl;
};

class TqxBarHintWindow : public TqcBaseHintWindow
{
    FW_CLASS(TqxBarHintWindow, TqcBaseHintWindow)

public:
    explicit TqxBarHintWindow(TComponent *AOwner);
    ~TqxBarHintWindow() override;

    virtual IqxBarHintProvider *GetHintProvider(TqxBarManager *AManager) const;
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

private:
    std::unique_ptr<TqxBarCustomHintViewInfo> FViewInfo;
    /// The provider made for an item control that is the manager's hint object.
    mutable std::unique_ptr<TqxBarItemControlHint> FItemHint;
    bool FScreenTipMode = false;
    Integer FRecreateCount = 0;
};
