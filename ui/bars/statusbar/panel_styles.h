#pragma once

// What a status-bar panel shows: a text with an optional image, a row of coloured state lamps,
// the Caps Lock / Num Lock / Scroll Lock / Insert states, or a child control hosting other
// controls. Each panel owns one style; styles are chosen by class name from a registry.

#include "platform/fw/events.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/sets.h"
#include "platform/fw/stdctrls/std_types.h"
#include "ui/common/controls/control.h"

#include <functional>
#include <memory>
#include <vector>

class TqcCanvas;
class TTimer;
class TqxStatusBar;
class TqxStatusBarPanel;
class TqxStatusBarPainter;

enum TqxStatusBarEllipsisType : Byte { qxetNone, qxetTruncate, qxetSmartPath };

class TqxStatusBarPanelStyle : public TPersistent
{
    FW_CLASS(TqxStatusBarPanelStyle, TPersistent)

public:
    using TConstructorArgs = TCtorArgs<TqxStatusBarPanel *>;

    explicit TqxStatusBarPanelStyle(TqxStatusBarPanel *APanel);
    ~TqxStatusBarPanelStyle() override;

    /// From another style: its values (AssignFrom) under one layout of the bar.
    void Assign(TPersistent *Source) override;

    TqxStatusBarPanel *Panel() const { return FPanel; }
    TqxStatusBar *StatusBar() const;
    /// The own colour when one was set, else the default one.
    TColor Color() const;
    void SetColor(TColor Value);
    bool ColorAssigned() const { return FColorAssigned; }
    /// The colour without one of its own: the status bar's.
    virtual TColor GetDefaultColor() const;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TFont *Font() const { return FFont.get(); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    /// The status bar's font changed: a style that follows it takes it again.
    void ParentFontChanged();

    /// The defaults of a new style: no own colour, the bar's font. Each style adds its own.
    virtual void RestoreDefaults();
    /// Takes AStyle's values: colour when it has its own, font when it does not follow the
    /// bar's; a style of the same class also gives its own values.
    virtual void AssignFrom(const TqxStatusBarPanelStyle *AStyle);

    /// Whether Width and MinWidth are the user's (false: the content sizes the panel).
    virtual bool CanSizeByUser() const { return true; }
    virtual Integer GetMinWidth() { return 20; }
    virtual bool DrawsPanelBorders() const { return false; }
    /// Paints the inside R of the panel; the base fills the background.
    virtual void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter);
    virtual void VisibleChanged() {}
    /// Told after the status bar was loaded.
    virtual void Loaded() {}
    /// A colour of clDefault is left to the status bar.
    virtual void AdjustTextColor(TColor &AColor, bool AActive) const;
    /// The last panel leaves the room of a visible size grip.
    void AdjustLastPanelRect(TRect &R) const;

protected:
    void Changed();

private:
    void FontChanged(TObject *Sender);

    TqxStatusBarPanel *FPanel;
    TAlignment FAlignment = taLeftJustify;
    TColor FColor = clBtnFace;
    bool FColorAssigned = false;
    std::unique_ptr<TFont, TObjectDeleter> FFont;
    bool FParentFont = true;
    bool FInternalFontChange = false;
};

/// May change the text about to be drawn in R.
using TqxStatusBarTextEvent = TMethod<void(TObject *Sender, const TRect &R, QString &AText)>;

class TqxStatusBarTextPanelStyle : public TqxStatusBarPanelStyle
{
    FW_CLASS(TqxStatusBarTextPanelStyle, TqxStatusBarPanelStyle)

public:
    using TqxStatusBarPanelStyle::TqxStatusBarPanelStyle;

    /// The one text panel that shows the application's hints.
    bool AutoHint() const { return FAutoHint; }
    void SetAutoHint(bool Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    /// How a text too long for the panel is cut: at its end or in the middle of a path.
    TqxStatusBarEllipsisType EllipsisType() const { return FEllipsisType; }
    void SetEllipsisType(TqxStatusBarEllipsisType Value);
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) override;
    void RestoreDefaults() override;
    void AssignFrom(const TqxStatusBarPanelStyle *AStyle) override;

    /// May change the text about to be drawn in R.
    TqxStatusBarTextEvent OnGetText;

private:
    bool FAutoHint = false;
    Integer FImageIndex = -1;
    TqxStatusBarEllipsisType FEllipsisType = qxetNone;
};

enum TqxStatusBarStateIndicatorType : Byte {
    sitOff,
    sitYellow,
    sitBlue,
    sitGreen,
    sitRed,
    sitTeal,
    sitPurple
};

struct TqxStatusBarStateIndicatorItem
{
    TqxStatusBarStateIndicatorType IndicatorType = sitOff;
    bool Visible = true;
};

class TqxStatusBarStateIndicatorPanelStyle : public TqxStatusBarPanelStyle
{
    FW_CLASS(TqxStatusBarStateIndicatorPanelStyle, TqxStatusBarPanelStyle)

public:
    using TqxStatusBarPanelStyle::TqxStatusBarPanelStyle;

    /// Every lamp is 17 x 8 pixels.
    static constexpr TSize IndicatorSize{17, 8};
    /// The colour of a lamp of the type.
    static TColor IndicatorColor(TqxStatusBarStateIndicatorType AType);

    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer Value);
    const TqxStatusBarStateIndicatorItem &Indicator(Integer Index) const
    {
        return FIndicators.at(size_t(Index));
    }
    void AddIndicator(TqxStatusBarStateIndicatorType AType, bool AVisible = true);
    void SetIndicatorType(Integer Index, TqxStatusBarStateIndicatorType AType);

    bool CanSizeByUser() const override { return false; }
    Integer GetMinWidth() override;
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) override;
    void RestoreDefaults() override;
    void AssignFrom(const TqxStatusBarPanelStyle *AStyle) override;

private:
    Integer FSpacing = 4;
    std::vector<TqxStatusBarStateIndicatorItem> FIndicators;
};

enum TqxStatusBarKeyboardState : Byte { qxksCapsLock, qxksNumLock, qxksScrollLock, qxksInsert };
using TqxStatusBarKeyboardStates = TSet<TqxStatusBarKeyboardState>;

/// How one key's box reads when the key is toggled on and off.
struct TqxStatusBarKeyStateAppearance
{
    TqxStatusBarKeyboardState State = qxksCapsLock;
    Integer Code = 0;
    TColor ActiveFontColor = clWindowText;
    TColor InactiveFontColor = clBtnShadow;
    QString ActiveCaption;
    QString InactiveCaption;
};

/// Reads the watched keys' toggle states every 100 ms and lays the bar out again on a change.
class TqxStatusBarKeyboardStateNotifier
{
public:
    explicit TqxStatusBarKeyboardStateNotifier(TqxStatusBar *ABar);
    ~TqxStatusBarKeyboardStateNotifier();
    void Watch(Integer ACode);
    void Unwatch(Integer ACode);
    Integer WatchedCount() const { return Integer(FKeys.size()); }
    /// Reads the keys again; true when one changed (the bar was laid out and repainted).
    bool Poll();

private:
    void TimerFired(TObject *Sender);

    struct TWatchedKey
    {
        Integer Code;
        Byte State;
    };
    TqxStatusBar *FBar;
    std::unique_ptr<TTimer, TObjectDeleter> FTimer;
    std::vector<TWatchedKey> FKeys;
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
    TqxStatusBarKeyStateAppearance &Appearance(TqxStatusBarKeyboardState AState)
    {
        return FAppearances[AState];
    }
    TqxStatusBarKeyboardStateNotifier *Notifier() const { return FNotifier.get(); }

    bool CanSizeByUser() const override { return false; }
    Integer GetMinWidth() override;
    bool DrawsPanelBorders() const override { return !FFullRect; }
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) override;
    void RestoreDefaults() override;
    void AssignFrom(const TqxStatusBarPanelStyle *AStyle) override;

private:
    std::vector<TqxStatusBarKeyStateAppearance *> ShownKeys();
    Integer GetRectWidth(TqcCanvas *ACanvas, const TqxStatusBarKeyStateAppearance &AKey) const;

    TqxStatusBarKeyboardStates FKeyboardStates{
        qxksCapsLock, qxksNumLock, qxksScrollLock, qxksInsert};
    bool FFullRect = false;
    TqxStatusBarKeyStateAppearance FAppearances[4];
    std::unique_ptr<TqxStatusBarKeyboardStateNotifier> FNotifier;
};

class TqxStatusBarContainerPanelStyle;

/// The control a container panel places over itself; other controls go inside it.
class TqxStatusBarContainerControl : public TqcControl
{
    FW_CLASS(TqxStatusBarContainerControl, TqcControl)

public:
    explicit TqxStatusBarContainerControl(TComponent *AOwner);
    ~TqxStatusBarContainerControl() override;
    bool NeedsScrollBars() const override { return false; }
    bool GetDefaultTabStop() const override { return false; }

protected:
    void Paint() override;

private:
    friend class TqxStatusBarContainerPanelStyle;
    TqxStatusBarContainerPanelStyle *FStyle = nullptr;
};

class TqxStatusBarContainerPanelStyle : public TqxStatusBarPanelStyle
{
    FW_CLASS(TqxStatusBarContainerPanelStyle, TqxStatusBarPanelStyle)

public:
    explicit TqxStatusBarContainerPanelStyle(TqxStatusBarPanel *APanel);
    ~TqxStatusBarContainerPanelStyle() override;

    bool AlignControl() const { return FAlignControl; }
    void SetAlignControl(bool Value);
    TqxStatusBarContainerControl *Container() const { return FContainer; }
    void SetContainer(TqxStatusBarContainerControl *Value);
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) override;
    void VisibleChanged() override;
    void RestoreDefaults() override;
    void AssignFrom(const TqxStatusBarPanelStyle *AStyle) override;

private:
    friend class TqxStatusBarContainerControl;
    bool FAlignControl = true;
    TqxStatusBarContainerControl *FContainer = nullptr;
};

/// The registered panel styles: class name, description, how to make one and whether a
/// status bar may not hold it.
struct TqxStatusBarPanelStyleClass
{
    QString ClassName;
    QString Description;
    std::function<TqxStatusBarPanelStyle *(TqxStatusBarPanel *)> Create;
    std::function<bool()> RefusesStatusBar = [] { return false; };
};
/// The four styles, registered on first use in the order text, container, keyboard state,
/// state indicator.
const std::vector<TqxStatusBarPanelStyleClass> &GetPanelStyleRegistry();
/// The registered class of that name; null when none.
const TqxStatusBarPanelStyleClass *FindPanelStyleClass(const QString &AClassName);
