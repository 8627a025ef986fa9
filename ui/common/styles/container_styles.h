#pragma once

// How a framed control looks: a container style holds border colour and style, edges, colour,
// font, text colour and style, hot tracking, shadow and border transparency; four of them, one per
// control state, make a set, in which the normal style holds the values every state shares. A
// style controller lets several controls share one set. Unassigned values resolve through the
// controller, then to defaults. The view info draws a container's border and background.

#include "platform/fw/classes.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/sets.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/lookandfeel/look_and_feel.h"

#include <array>
#include <memory>
#include <vector>

class TqcCanvas;
class TqcStyleController;

enum TqcContainerBorderStyle : Byte {
    cbsNone,
    cbsSingle,
    cbsThick,
    cbsFlat,
    cbs3D,
    cbsUltraFlat,
    cbsOffice11
};
enum TqcContainerStateItem : Byte { cnsNormal, cnsActive, cnsDisabled, cnsHotTrack };
using TqcContainerState = TSet<TqcContainerStateItem>;

enum TqcContainerStyleValue {
    csvBorderColor,
    csvBorderStyle,
    csvColor,
    csvEdges,
    csvFont,
    csvHotTrack,
    csvShadow,
    csvTextColor,
    csvTextStyle,
    csvTransparentBorder
};
using TqcContainerStyleValues = TSet<TqcContainerStyleValue>;
inline constexpr Integer ContainerStyleValueCount = 10;

class TqcContainerStyle : public TqcInterfacedPersistent
{
    FW_CLASS(TqcContainerStyle, TqcInterfacedPersistent)

public:
    TqcContainerStyle(TPersistent *AOwner,
                      bool ADirectAccessMode,
                      TqcContainerStyle *AParentStyle,
                      TqcContainerStateItem AState);
    ~TqcContainerStyle() override;

    void Assign(TPersistent *Source) override;
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    void RestoreDefaults();

    // Resolved values.
    TColor GetBorderColor() const;
    TqcContainerBorderStyle GetBorderStyle() const;
    TColor GetColor() const;
    TColor GetVisibleColor() const { return GetColor(); }
    Integer GetEdges() const;
    TFont *GetFont() const;
    bool GetHotTrack() const;
    bool GetShadow() const;
    TColor GetTextColor() const;
    TFontStyles GetTextStyle() const;
    bool GetTransparentBorder() const;

    void SetBorderColor(TColor Value);
    void SetBorderStyle(TqcContainerBorderStyle Value);
    void SetColor(TColor Value);
    void SetEdges(Integer Value);
    void SetFont(TFont *Value);
    void SetHotTrack(bool Value);
    void SetShadow(bool Value);
    void SetTextColor(TColor Value);
    void SetTextStyle(TFontStyles Value);
    void SetTransparentBorder(bool Value);

    TqcContainerStyleValues AssignedValues() const { return FAssignedValues; }
    void SetAssignedValues(TqcContainerStyleValues Value);
    /// Assigned to the style or resolvable through its controller (values 0 to 8 only).
    bool IsValueAssigned(TqcContainerStyleValue AValue) const;
    static bool GetStyleValue(const QString &APropertyName, TqcContainerStyleValue &AValue);
    static QString GetStyleValueName(TqcContainerStyleValue AValue);
    bool IsExtendedStylePropertyPublished(const QString &APropertyName) const;

    TqcStyleController *StyleController() const;
    /// A controller whose chain leads back to this style is refused.
    void SetStyleController(TqcStyleController *Value);
    TqcLookAndFeel *LookAndFeel() const;
    TqcContainerStateItem State() const { return FState; }

    TNotifyEvent OnChanged;

protected:
    virtual void Changed();
    virtual void ControllerChangedNotification();
    virtual void ControllerFreeNotification(TqcStyleController *AController);
    virtual TColor DefaultBorderColor() const;
    virtual TqcContainerBorderStyle DefaultBorderStyle() const;
    virtual TColor DefaultColor() const;
    virtual TColor DefaultTextColor() const;
    virtual TFontStyles DefaultTextStyle() const;
    virtual void FontChanged(TObject *Sender);

private:
    friend class TqcStyleController;
    TqcContainerStyle *NormalStyle() const
    {
        return FParentStyle != nullptr ? FParentStyle : const_cast<TqcContainerStyle *>(this);
    }
    /// The controller's style of the same state, when a controller is active.
    TqcContainerStyle *ControllerStyle() const;
    void RefreshFont();
    void ValueSet(TqcContainerStyleValue AValue);
    bool Forwarded() const { return FParentStyle != nullptr && !FDirectAccessMode; }

    TColor FBorderColor = clDefault;
    TqcContainerBorderStyle FBorderStyle = cbsNone;
    Integer FEdges = 15;
    bool FHotTrack = true;
    bool FShadow = false;
    bool FTransparentBorder = true;
    bool FDirectAccessMode;
    Integer FFontAssignedLock = 0;
    bool FDestroying = false;
    TOwnedPtr<TqcLookAndFeel> FLookAndFeel;
    bool FModified = false;
    TqcContainerStyle *FParentStyle;
    TqcContainerStateItem FState;
    TFontStyles FTextStyle;
    Integer FUpdateCount = 0;
    TqcContainerStyleValues FAssignedValues;
    TqcStyleController *FStyleController = nullptr;
    TColor FColor = clDefault;
    TOwnedPtr<TFont> FOwnedFont;
    TFont *FFont = nullptr;
    TColor FTextColor = clDefault;
};

/// The four styles of the states, the normal one first.
class TqcContainerStyles
{
public:
    explicit TqcContainerStyles(TPersistent *AOwner);
    ~TqcContainerStyles();
    TqcContainerStyles(const TqcContainerStyles &) = delete;
    TqcContainerStyles &operator=(const TqcContainerStyles &) = delete;

    TqcContainerStyle *Style(TqcContainerStateItem AState) const { return FStyles[AState].get(); }
    TqcContainerStyle *Normal() const { return Style(cnsNormal); }
    void SetOnChanged(const TNotifyEvent &AHandler);

private:
    std::array<TOwnedPtr<TqcContainerStyle>, 4> FStyles;
};

class TqcStyleController : public TComponent
{
    FW_CLASS(TqcStyleController, TComponent)

public:
    explicit TqcStyleController(TComponent *AOwner);
    ~TqcStyleController() override;

    TqcContainerStyles *Styles() const { return FStyles.get(); }
    TqcContainerStyle *Style() const { return FStyles->Normal(); }
    virtual void AddStyle(TqcContainerStyle *AStyle);
    virtual void RemoveStyle(TqcContainerStyle *AStyle);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }
    void Loaded() override;

    TNotifyEvent OnStyleChanged;

private:
    void Changed(TObject *Sender);

    bool FDestroying = false;
    std::vector<TqcContainerStyle *> FListeners;
    std::unique_ptr<TqcContainerStyles> FStyles;
};

/// Draws a container's border and background from resolved values.
class TqcContainerViewInfo : public TObject
{
    FW_CLASS(TqcContainerViewInfo, TObject)

public:
    TqcContainerViewInfo() = default;

    TColor BackgroundColor = clWindow;
    TColor BorderColor = clWindowFrame;
    TRect BorderRect;
    TqcContainerBorderStyle BorderStyle = cbsNone;
    Integer BorderWidth = 0;
    TRect Bounds;
    TRect ClientRect;
    TqcContainerState ContainerState{cnsNormal};
    Integer Edges = 15;
    bool NativeStyle = false;
    TqcLookAndFeelPainterClass Painter = nullptr;
    bool Shadow = false;

    virtual void DrawBorder(TqcCanvas *ACanvas, TRect R);
    virtual TqcContainerBorderStyle GetContainerBorderStyle() const { return BorderStyle; }
    virtual void Assign(TqcContainerViewInfo *Source);
    void Offset(Integer DX, Integer DY);
    void Paint(TqcCanvas *ACanvas) { InternalPaint(ACanvas); }

protected:
    virtual void InternalPaint(TqcCanvas *ACanvas);
};
