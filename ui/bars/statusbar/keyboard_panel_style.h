#pragma once

// A status-bar panel showing the Caps Lock, Num Lock, Scroll Lock and Insert states, one box
// per key, read every 100 ms.

#include "platform/fw/sets.h"
#include "ui/bars/statusbar/panel_styles.h"

#include <memory>
#include <vector>

class TTimer;

enum TqxStatusBarKeyboardState : Byte { qxksCapsLock, qxksNumLock, qxksScrollLock, qxksInsert };
using TqxStatusBarKeyboardStates = TSet<TqxStatusBarKeyboardState>;

/// How one key's box reads when the key is toggled on and off. Any change is told through
/// OnChange.
class TqxStatusBarKeyStateAppearance : public TPersistent
{
    FW_CLASS(TqxStatusBarKeyStateAppearance, TPersistent)

public:
    TqxStatusBarKeyStateAppearance(TqxStatusBarKeyboardState AState,
                                   Integer ACode,
                                   TColor AActiveFontColor,
                                   const QString &AActiveCaption,
                                   const QString &AInactiveCaption);
    /// The colours and captions of another appearance; the key stays.
    void Assign(TPersistent *Source) override;

    TqxStatusBarKeyboardState State() const { return FState; }
    Integer Code() const { return FCode; }
    TColor ActiveFontColor() const { return FActiveFontColor; }
    void SetActiveFontColor(TColor Value);
    TColor InactiveFontColor() const { return FInactiveFontColor; }
    void SetInactiveFontColor(TColor Value);
    QString ActiveCaption() const { return FActiveCaption; }
    void SetActiveCaption(const QString &Value);
    QString InactiveCaption() const { return FInactiveCaption; }
    void SetInactiveCaption(const QString &Value);

    TNotifyEvent OnChange;

private:
    void Changed();

    TqxStatusBarKeyboardState FState;
    Integer FCode;
    TColor FActiveFontColor = clWindowText;
    TColor FInactiveFontColor = clBtnShadow;
    QString FActiveCaption;
    QString FInactiveCaption;
};

/// A key the notifier reads, with the toggle state it read last (low byte of the key state).
struct TqxStatusBarKeyboardStateWatchedKey
{
    Integer Code;
    Byte State;
};

/// Reads the watched keys' toggle states every 100 ms and lays the bar out again on a change.
class TqxStatusBarKeyboardStateNotifier
{
public:
    explicit TqxStatusBarKeyboardStateNotifier(TqxCustomStatusBar *ABar);
    ~TqxStatusBarKeyboardStateNotifier();
    void Watch(Integer ACode);
    void Unwatch(Integer ACode);
    Integer WatchedCount() const { return Integer(FKeys.size()); }
    /// Reads the keys again; true when one changed (the bar was laid out and repainted).
    bool Poll();

private:
    void TimerFired(TObject *Sender);

    TqxCustomStatusBar *FBar;
    std::unique_ptr<TTimer, TObjectDeleter> FTimer;
    std::vector<TqxStatusBarKeyboardStateWatchedKey> FKeys;
};

class TqxStatusBarKeyboardStatePanelStyle : public TqxStatusBarPanelStyle
{
    FW_CLASS(TqxStatusBarKeyboardStatePanelStyle, TqxStatusBarPanelStyle)

public:
    explicit TqxStatusBarKeyboardStatePanelStyle(TqxStatusBarPanel *APanel);
    ~TqxStatusBarKeyboardStatePanelStyle() override;

    TqxStatusBarKeyboardStates KeyboardStates() const { return FKeyboardStates; }
    void SetKeyboardStates(TqxStatusBarKeyboardStates Value);
    bool FullRect() const { return FFullRect; }
    void SetFullRect(bool Value);
    TqxStatusBarKeyStateAppearance *CapsLockKeyAppearance() const;
    void SetCapsLockKeyAppearance(TqxStatusBarKeyStateAppearance *Value);
    TqxStatusBarKeyStateAppearance *NumLockKeyAppearance() const;
    void SetNumLockKeyAppearance(TqxStatusBarKeyStateAppearance *Value);
    TqxStatusBarKeyStateAppearance *ScrollLockKeyAppearance() const;
    void SetScrollLockKeyAppearance(TqxStatusBarKeyStateAppearance *Value);
    TqxStatusBarKeyStateAppearance *InsertKeyAppearance() const;
    void SetInsertKeyAppearance(TqxStatusBarKeyStateAppearance *Value);
    TqxStatusBarKeyboardStateNotifier *Notifier() const { return FNotifier.get(); }

    bool CanSizeByUser() const override { return false; }
    Integer GetMinWidth() override;
    bool DrawsPanelBorders() const override { return !FFullRect; }
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) override;
    void RestoreDefaults() override;
    void AssignFrom(const TqxStatusBarPanelStyle *AStyle) override;

private:
    void AppearanceChanged(TObject *Sender);
    std::vector<TqxStatusBarKeyStateAppearance *> ShownKeys() const;
    Integer GetRectWidth(TqcCanvas *ACanvas, const TqxStatusBarKeyStateAppearance &AKey) const;

    TqxStatusBarKeyboardStates FKeyboardStates{
        qxksCapsLock, qxksNumLock, qxksScrollLock, qxksInsert};
    bool FFullRect = false;
    /// In the order of the states: Caps Lock, Num Lock, Scroll Lock, Insert.
    TOwnedPtr<TqxStatusBarKeyStateAppearance> FAppearances[4];
    std::unique_ptr<TqxStatusBarKeyboardStateNotifier> FNotifier;
};
