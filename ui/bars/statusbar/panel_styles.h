#pragma once

// What a status-bar panel shows: a text with an optional image, a row of coloured state lamps,
// the Caps Lock / Num Lock / Scroll Lock / Insert states, or a child control hosting other
// controls. Each panel owns one style; styles are chosen by class name from a registry.

#include "platform/fw/events.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/std_types.h"
#include "ui/common/controls/control.h"

#include <functional>
#include <memory>
#include <vector>

class TqcCanvas;
class TqxCustomStatusBar;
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
    TqxCustomStatusBar *GetStatusBar() const;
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

    /// Whether the style may be freed with its panel or for another style.
    virtual bool CanDelete() const { return true; }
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
    /// Not while its control comes from an ancestor form.
    bool CanDelete() const override;
    void RestoreDefaults() override;
    void AssignFrom(const TqxStatusBarPanelStyle *AStyle) override;

private:
    friend class TqxStatusBarContainerControl;
    static bool IsReadingOrUpdating(const TqxCustomStatusBar *ABar);
    /// Designing, the control is named after the bar: "<bar>Container<n>", n from the panel's
    /// ID up to the first free name.
    void NameContainerControl(TqxStatusBarContainerControl *AControl);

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
