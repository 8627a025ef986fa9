#pragma once

// How a framed control looks: a container style holds border colour and style, edges, colour,
// font, text colour and style, hot tracking, shadow and border transparency; four of them, one per
// control state, make a set, in which the normal style holds the values every state shares. A
// style controller lets several controls share one set. Unassigned values resolve through the
// controller, then to defaults. The view info (container_view_info.h) draws a container's border
// and background.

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
    using TConstructorArgs
        = TCtorArgs<TPersistent *, bool, TqcContainerStyle *, TqcContainerStateItem>;

    TqcContainerStyle(TPersistent *AOwner,
                      bool ADirectAccessMode,
                      TqcContainerStyle *AParentStyle,
                      TqcContainerStateItem AState);
    ~TqcContainerStyle() override;

    void Assign(TPersistent *Source) override;
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    virtual void RestoreDefaults();

    // Resolved values.
    TColor GetBorderColor() const;
    TqcContainerBorderStyle GetBorderStyle() const;
    virtual TColor GetColor() const;
    virtual TColor GetVisibleColor() const { return GetColor(); }
    Integer GetEdges() const;
    TFont *GetFont() const;
    bool GetHotTrack() const;
    bool GetShadow() const;
    virtual TColor GetTextColor() const;
    virtual TFontStyles GetTextStyle() const;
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
    virtual bool IsValueAssigned(TqcContainerStyleValue AValue) const;
    static bool GetStyleValue(const QString &APropertyName, TqcContainerStyleValue &AValue);
    static QString GetStyleValueName(TqcContainerStyleValue AValue);
    virtual Integer GetStyleValueCount() const { return ContainerStyleValueCount; }
    bool IsExtendedStylePropertyPublished(const QString &APropertyName) const;
    /// Whether the resolved border style draws a border.
    virtual bool HasBorder() const { return GetBorderStyle() != cbsNone; }

    TqcStyleController *StyleController() const { return BaseGetStyleController(); }
    /// A controller whose chain leads back to this style is refused.
    void SetStyleController(TqcStyleController *Value) { BaseSetStyleController(Value); }

    // Form data: a value is written only when it is assigned to the style, the controller only
    // by the normal style; "IsFontAssigned" (written as true with the font) marks the font as
    // assigned when it is read back.
    bool IsValueStored(TqcContainerStyleValue AValue) const
    {
        return FAssignedValues.Contains(AValue);
    }
    bool IsStyleControllerStored() const { return FParentStyle == nullptr; }
    bool IsFontAssignedStored() const { return IsValueStored(csvFont); }
    void ReadIsFontAssigned(bool Value);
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
    virtual Integer DefaultEdges() const { return qcBordersAll; }
    virtual bool DefaultHotTrack() const { return true; }
    virtual bool DefaultShadow() const { return false; }
    virtual TColor DefaultTextColor() const;
    virtual TFontStyles DefaultTextStyle() const;
    virtual bool DefaultTransparentBorder() const { return true; }
    virtual void FontChanged(TObject *Sender);
    /// The controller every style uses when none is set: none in this program.
    virtual TqcStyleController *GetDefaultStyleController() const { return nullptr; }
    /// The values whose properties are not published (shared through the normal style).
    virtual TqcContainerStyleValues GetNotPublishedValues() const;
    /// The normal style's controller; none when that is the default controller.
    TqcStyleController *BaseGetStyleController() const;
    void BaseSetStyleController(TqcStyleController *Value);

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

using TqcContainerStyleClass = TClassOf<TqcContainerStyle>;

/// The four styles of the states, the normal one first, made from the given style class.
class TqcContainerStyles : public TObject
{
    FW_CLASS(TqcContainerStyles, TObject)

public:
    using TConstructorArgs = TCtorArgs<TPersistent *, TqcContainerStyleClass>;
    TqcContainerStyles(TPersistent *AOwner, TqcContainerStyleClass AStyleClass);
    explicit TqcContainerStyles(TPersistent *AOwner)
        : TqcContainerStyles(AOwner, TqcContainerStyleClass::Of<TqcContainerStyle>())
    {}
    ~TqcContainerStyles() override;
    TqcContainerStyles(const TqcContainerStyles &) = delete;
    TqcContainerStyles &operator=(const TqcContainerStyles &) = delete;

    TqcContainerStyle *Style(TqcContainerStateItem AState) const { return FStyles[AState].get(); }
    TqcContainerStyle *Normal() const { return Style(cnsNormal); }
    void SetOnChanged(const TNotifyEvent &AHandler);

private:
    std::array<TOwnedPtr<TqcContainerStyle>, 4> FStyles;
};

using TqcContainerStylesClass = TClassOf<TqcContainerStyles>;

class TqcStyleController : public TComponent
{
    FW_CLASS(TqcStyleController, TComponent)

public:
    explicit TqcStyleController(TComponent *AOwner);
    ~TqcStyleController() override;

    /// The style set, made from the classes a descendant names on first use.
    TqcContainerStyles *Styles() const;
    TqcContainerStyle *Style() const { return Styles()->Normal(); }
    virtual void AddStyle(TqcContainerStyle *AStyle);
    virtual void RemoveStyle(TqcContainerStyle *AStyle);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }
    void Loaded() override;

    /// Form data: reads as the normal style's controller; written values are ignored.
    TqcStyleController *FakeStyleController() const { return Style()->StyleController(); }
    void SetFakeStyleController(TqcStyleController *) {}

    TNotifyEvent OnStyleChanged;

protected:
    virtual TqcContainerStyleClass GetStyleClass() const;
    virtual TqcContainerStylesClass GetStylesClass() const;

private:
    void Changed(TObject *Sender);

    bool FDestroying = false;
    std::vector<TqcContainerStyle *> FListeners;
    mutable TOwnedPtr<TqcContainerStyles> FStyles;
};
