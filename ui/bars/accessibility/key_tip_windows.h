#pragma once

// The small windows that show key tips over the commands while keyboard navigation offers them:
// one topmost window per tip that takes no activation, placed from the tip's base point and its
// alignment codes and kept inside the work area. The manager makes a window when a tip is shown
// and frees it when the tip is removed; the windows appear together when the navigation
// controller applies a refresh, so narrowing the tips by typing never shows a half state.

#include "ui/bars/accessibility/bar_accessibility_helper.h"
#include "ui/common/popups/hint_window.h"

#include <vector>

/// How a tip stands against its base point, per axis: it ends there (its right or bottom edge on
/// the point), is centred on it, or starts there (its left or top edge on the point).
enum TqxBarKeyTipAlign : Byte { ktaEnd = 0, ktaCenter = 1, ktaStart = 2 };

class TqxBarKeyTipWindow : public TqcBaseHintWindow
{
    FW_CLASS(TqxBarKeyTipWindow, TqcBaseHintWindow)

public:
    explicit TqxBarKeyTipWindow(TComponent *AOwner);

    /// The text, the look for a disabled tip, and the place from the base point and alignments.
    void Prepare(
        const QString &AText, bool AEnabled, TPoint ABasePoint, Byte AHorzAlign, Byte AVertAlign);
    /// Shows the window at the prepared place without activating it.
    void ShowTip();
    const QString &Text() const { return FText; }
    bool TipEnabled() const { return FEnabled; }

    /// Where a tip of the size stands for the base point and the alignment codes.
    static TRect PlaceTip(TPoint ABasePoint, TSize ASize, Byte AHorzAlign, Byte AVertAlign);

protected:
    void Paint() override;

private:
    QString FText;
    bool FEnabled = true;
    TRect FPlannedBounds;
};

class TqxBarKeyTipWindowsManager : public IqxBarKeyTipWindowsManager
{
public:
    TqxBarKeyTipWindowsManager() = default;
    ~TqxBarKeyTipWindowsManager() override;
    TqxBarKeyTipWindowsManager(const TqxBarKeyTipWindowsManager &) = delete;
    TqxBarKeyTipWindowsManager &operator=(const TqxBarKeyTipWindowsManager &) = delete;

    void Show(TqxBarKeyTipData *AData) override;
    void Remove(TqxBarKeyTipData *AData) override;
    void Apply() override;

    Integer WindowCount() const { return Integer(FWindows.size()); }
    /// The window of a tip, null when it has none of this manager's.
    TqxBarKeyTipWindow *WindowOf(const TqxBarKeyTipData *AData) const;

private:
    std::vector<TqxBarKeyTipWindow *> FWindows;
    std::vector<TqxBarKeyTipWindow *> FPending;
};
