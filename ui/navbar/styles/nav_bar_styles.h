#pragma once

// Styles of the navigation bar: two background colours with their opacities and a gradient
// direction, a font and text alignments, with the set of values that were set explicitly. The
// bar keeps 20 default styles (one per element kind, filled by the current view), a repository
// of named style items, and per bar, group and item references to items of that repository,
// whose explicitly set values win over the default style.

#include "platform/fw/graphics/graphic.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/core/object_links.h"
#include "ui/common/painters/painter.h"
#include "ui/navbar/styles/nav_bar_collection_item.h"

#include <array>
#include <memory>
#include <vector>

enum TqxBarStyleGradientMode { gmHorizontal, gmVertical, gmForwardDiagonal, gmBackwardDiagonal };
// The text alignments are the common cells' ones.
using TqxBarStyleHAlignment = TqcHorzAlignment;
using TqxBarStyleVAlignment = TqcVertAlignment;

enum TqxBarStyleAssignedValue {
    savAlphaBlending,
    savAlphaBlending2,
    savBackColor,
    savBackColor2,
    savFont,
    savGradientMode,
    savHAlignment,
    savVAlignment,
    savImage
};
using TqxBarStyleAssignedValues = TSet<TqxBarStyleAssignedValue>;

/// Change kinds: 1 font, whole style or assigned set; 2 colours, blending, gradient, alignment.
using TqxNavBarStyleChangeEvent = TMethod<void(TObject *Sender, Integer AKind)>;

class TqxNavBarBaseStyle : public TqcOwnedPersistent
{
    FW_CLASS(TqxNavBarBaseStyle, TqcOwnedPersistent)

public:
    explicit TqxNavBarBaseStyle(TPersistent *AOwner = nullptr);
    ~TqxNavBarBaseStyle() override;

    Byte AlphaBlending() const { return FAlphaBlending; }
    void SetAlphaBlending(Byte Value);
    Byte AlphaBlending2() const { return FAlphaBlending2; }
    void SetAlphaBlending2(Byte Value);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    TColor BackColor2() const { return FBackColor2; }
    void SetBackColor2(TColor Value);
    TqxBarStyleGradientMode GradientMode() const { return FGradientMode; }
    void SetGradientMode(TqxBarStyleGradientMode Value);
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);
    /// The picture tiled under the colours (empty by default); owned.
    TPicture *Image() const { return FImage.get(); }
    void SetImage(TPicture *Value);
    TqxBarStyleHAlignment HAlignment() const { return FHAlignment; }
    void SetHAlignment(TqxBarStyleHAlignment Value);
    TqxBarStyleVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TqxBarStyleVAlignment Value);
    TqxBarStyleAssignedValues AssignedValues() const { return FAssignedValues; }
    void SetAssignedValues(TqxBarStyleAssignedValues Value);

    /// Back to the construction values, without a change event.
    void ResetValues();
    void Assign(TPersistent *Source) override;

    TqxNavBarStyleChangeEvent OnChange;

protected:
    virtual bool TrackAssignedValues() const { return true; }
    virtual void Changed(Integer AKind);

private:
    template<class V>
    void SetValue(V &Field, V Value, TqxBarStyleAssignedValue Bit);
    void FontChanged(TObject *Sender);
    void ImageChanged(TObject *Sender);
    void Assigned(TqxBarStyleAssignedValue Bit);

    Byte FAlphaBlending = 255;
    Byte FAlphaBlending2 = 255;
    TqxBarStyleAssignedValues FAssignedValues;
    TColor FBackColor = clWhite;
    TColor FBackColor2 = clWhite;
    TqxBarStyleGradientMode FGradientMode = gmHorizontal;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPicture> FImage;
    TqxBarStyleHAlignment FHAlignment = haLeft;
    TqxBarStyleVAlignment FVAlignment = vaCenter;
    bool FResetting = false;
};

/// A style of a repository item.
class TqxNavBarStyle : public TqxNavBarBaseStyle
{
    FW_CLASS(TqxNavBarStyle, TqxNavBarBaseStyle)

public:
    using TqxNavBarBaseStyle::TqxNavBarBaseStyle;
};

class TqxNavBarDefaultStyles;

class TqxNavBarDefaultStyle : public TqxNavBarBaseStyle
{
    FW_CLASS(TqxNavBarDefaultStyle, TqxNavBarBaseStyle)

public:
    TqxNavBarDefaultStyle(TqxNavBarDefaultStyles *AOwner, Integer AIndex);

    /// True while the style holds the view's defaults.
    bool DefaultValues() const { return FDefaultValues; }
    /// Re-applies the view's defaults (with AOnlyDefaults only while it still holds them).
    void ResetToDefaults(bool AOnlyDefaults);
    Integer Index() const { return FIndex; }

protected:
    void Changed(Integer AKind) override;

private:
    TqxNavBarDefaultStyles *FStyles;
    Integer FIndex;
    bool FDefaultValues = true;
};

/// The indexes of the default styles.
enum TqxNavBarDefaultStyleIndex {
    nbsBackground,
    nbsButton,
    nbsButtonPressed,
    nbsButtonHotTracked,
    nbsGroupBackground,
    nbsGroupControl,
    nbsGroupHeader,
    nbsGroupHeaderActive,
    nbsGroupHeaderActiveHotTracked,
    nbsGroupHeaderActivePressed,
    nbsGroupHeaderHotTracked,
    nbsGroupHeaderPressed,
    nbsHint,
    nbsItem,
    nbsItemDisabled,
    nbsItemHotTracked,
    nbsItemPressed,
    nbsDropTargetGroup,
    nbsDropTargetLink,
    nbsNavigationPaneHeader
};
constexpr Integer NavBarDefaultStyleCount = 20;

class TqxNavBarDefaultStyles : public TqcOwnedPersistent
{
    FW_CLASS(TqxNavBarDefaultStyles, TqcOwnedPersistent)

public:
    explicit TqxNavBarDefaultStyles(TPersistent *AOwner);
    ~TqxNavBarDefaultStyles() override;

    /// The style at 0..19; another index is an index error.
    TqxNavBarDefaultStyle *GetStyle(Integer Index) const;
    void SetStyle(Integer Index, TqxNavBarBaseStyle *AStyle);
    Integer Count() const { return NavBarDefaultStyleCount; }
    void Assign(TPersistent *Source) override;
    /// Every style in index order, with no change event on the way.
    void ResetStyles(bool AOnlyDefaults);
    /// A style is worth storing once it no longer holds the view's defaults.
    bool IsStyleStored(Integer Index) const { return !GetStyle(Index)->DefaultValues(); }

    /// Writes the current view's defaults into the style of that index.
    TMethod<void(TqxNavBarDefaultStyle *AStyle)> OnAssignDefaults;
    TqxNavBarStyleChangeEvent OnChange;

protected:
    /// The twenty styles, in index order.
    virtual void CreateStyles();
    virtual void DestroyStyles();

private:
    friend class TqxNavBarDefaultStyle;
    void StyleChanged(Integer AKind);

    std::array<std::unique_ptr<TqxNavBarDefaultStyle>, NavBarDefaultStyleCount> FStyles;
    Integer FUpdateCount = 0;
};

class TqxNavBarStyleItem : public TqxNavBarComponentCollectionItem
{
    FW_CLASS(TqxNavBarStyleItem, TqxNavBarComponentCollectionItem)

public:
    explicit TqxNavBarStyleItem(TComponent *AOwner);
    ~TqxNavBarStyleItem() override;

    TqxNavBarStyle *Style() const { return FStyle.get(); }
    void SetStyle(TqxNavBarStyle *Value) { FStyle->Assign(Value); }
    void AddChangeHandler(const TqcEventHandler &Handler) { FHandlers.Add(Handler); }
    void RemoveChangeHandler(const TqcEventHandler &Handler) { FHandlers.Remove(Handler); }
    void Assign(TPersistent *Source) override;

protected:
    TqcComponentCollection *GetCollectionFromParent(TComponent *AParent) override;

private:
    void StyleChanged(TObject *Sender, Integer AKind);

    std::unique_ptr<TqxNavBarStyle> FStyle;
    TqcEventHandlerCollection FHandlers;
};

class TqxNavBarStyleRepository : public TqxNavBarComponentCollection
{
    FW_CLASS(TqxNavBarStyleRepository, TqxNavBarComponentCollection)

public:
    explicit TqxNavBarStyleRepository(TComponent *ABar);
    TqxNavBarStyleItem *Add()
    {
        return static_cast<TqxNavBarStyleItem *>(TqxNavBarComponentCollection::Add());
    }
    TqxNavBarStyleItem *Items(Integer Index) const
    {
        return static_cast<TqxNavBarStyleItem *>(GetItem(Index));
    }
};

/// What a style item asks of the bar it is made in: the repository that holds it. The bar
/// control implements it.
class IqxNavBarStyleHost
{
public:
    virtual TqxNavBarStyleRepository *StyleRepository() const = 0;

protected:
    ~IqxNavBarStyleHost() = default;
};

/// References of a bar, group or item to repository items (8, 8 or 4 of them).
class TqxNavBarBaseCustomStyles : public TqxNavBarNexusPersistent
{
    FW_CLASS(TqxNavBarBaseCustomStyles, TqxNavBarNexusPersistent)

public:
    TqxNavBarBaseCustomStyles(TPersistent *AOwner, Integer ACount);
    ~TqxNavBarBaseCustomStyles() override;

    Integer GetStyleCount() const { return static_cast<Integer>(FStyles.size()); }
    TqxNavBarStyleItem *GetStyle(Integer Index) const { return FStyles.at(std::size_t(Index)); }
    void SetStyle(Integer Index, TqxNavBarStyleItem *Value);
    void Assign(TPersistent *Source) override;

    TqxNavBarStyleChangeEvent OnChange;

protected:
    /// Starts hearing of the changes and the freeing of the item at the index.
    virtual void AttachStyle(Integer Index);
    /// Stops hearing of the item at the index unless another index still refers to it.
    virtual void DetachStyle(Integer Index);
    /// A referenced item is going: every index that refers to it lets go.
    void FreeNotification(TComponent *AComponent) override;

private:
    bool IsReferencedElsewhere(Integer Index) const;
    void StyleItemChanged(TObject *Sender, void *Args);
    void Changed(Integer AKind);

    std::vector<TqxNavBarStyleItem *> FStyles;
};

/// The bar's own references: background, hint, the drop targets, the buttons and the
/// navigation pane's header.
class TqxNavBarCustomStyles : public TqxNavBarBaseCustomStyles
{
    FW_CLASS(TqxNavBarCustomStyles, TqxNavBarBaseCustomStyles)

public:
    explicit TqxNavBarCustomStyles(TPersistent *AOwner)
        : TqxNavBarBaseCustomStyles(AOwner, 8)
    {}
};

/// A group's references: background, control and the six caption states.
class TqxNavBarGroupCustomStyles : public TqxNavBarBaseCustomStyles
{
    FW_CLASS(TqxNavBarGroupCustomStyles, TqxNavBarBaseCustomStyles)

public:
    explicit TqxNavBarGroupCustomStyles(TPersistent *AOwner)
        : TqxNavBarBaseCustomStyles(AOwner, 8)
    {}
};

/// An item's references: normal, disabled, hot-tracked and pressed.
class TqxNavBarItemCustomStyles : public TqxNavBarBaseCustomStyles
{
    FW_CLASS(TqxNavBarItemCustomStyles, TqxNavBarBaseCustomStyles)

public:
    explicit TqxNavBarItemCustomStyles(TPersistent *AOwner)
        : TqxNavBarBaseCustomStyles(AOwner, 4)
    {}
};

/// Indexes of the bar's own custom styles.
enum {
    nbcsBackground,
    nbcsHint,
    nbcsDropTargetGroup,
    nbcsDropTargetLink,
    nbcsButton,
    nbcsButtonHotTracked,
    nbcsButtonPressed,
    nbcsNavigationPaneHeader
};
/// Indexes of a group's custom styles.
enum {
    ngcsBackground,
    ngcsControl,
    ngcsHeader,
    ngcsHeaderActive,
    ngcsHeaderActiveHotTracked,
    ngcsHeaderActivePressed,
    ngcsHeaderHotTracked,
    ngcsHeaderPressed
};
/// Indexes of an item's custom styles.
enum { nicsItem, nicsItemDisabled, nicsItemHotTracked, nicsItemPressed };

/// The bar's style options: default styles, its custom styles and the repository.
class TqxNavBarStyleOptions : public TqcOwnedPersistent
{
    FW_CLASS(TqxNavBarStyleOptions, TqcOwnedPersistent)

public:
    explicit TqxNavBarStyleOptions(TComponent *ABar);
    ~TqxNavBarStyleOptions() override;

    TqxNavBarDefaultStyles *DefaultStyles() const { return FDefaultStyles.get(); }
    TqxNavBarBaseCustomStyles *CustomStyles() const { return FCustomStyles.get(); }
    TqxNavBarStyleRepository *CustomStyleRepository() const { return FRepository.get(); }

    TNotifyEvent OnChange;

private:
    void StylesChanged(TObject *Sender, Integer AKind);
    void RepositoryChanged(TObject *Sender, TqcComponentCollectionItem *AItem, Integer AAction);

    std::unique_ptr<TqxNavBarStyleRepository> FRepository;
    std::unique_ptr<TqxNavBarDefaultStyles> FDefaultStyles;
    std::unique_ptr<TqxNavBarBaseCustomStyles> FCustomStyles;
};
