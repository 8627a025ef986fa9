#pragma once

// Styles: components that bundle a background colour, a text colour, a font and a background
// bitmap, each of which may stay unset so that the control's own default applies. Styles live in
// a repository; controls hold sets of style references (TqcCustomStyles) that listen to their
// styles and can take their defaults from a named style sheet.

#include "platform/fw/classes.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/sets.h"
#include "ui/common/core/component_collections.h"

#include <vector>

class TqcCustomStyle;
class TqcCustomStyles;
class TqcCustomStyleSheet;
class TqcStyleRepository;

enum TqcStyleValue { svBitmap, svColor, svFont, svTextColor };
using TqcStyleValues = TSet<TqcStyleValue>;

/// Holders of style references. StyleRemoved must unregister the listener from the style.
class IStyleChangeObserver
{
public:
    virtual ~IStyleChangeObserver() = default;
    virtual void StyleChanged(TqcCustomStyle *AStyle) = 0;
    virtual void StyleRemoved(TqcCustomStyle *AStyle) = 0;
};

class TqcCustomStyle : public TComponent
{
    FW_CLASS(TqcCustomStyle, TComponent)

public:
    explicit TqcCustomStyle(TComponent *AOwner);
    ~TqcCustomStyle() override;

    TqcStyleRepository *StyleRepository() const { return FStyleRepository; }
    void SetStyleRepository(TqcStyleRepository *Value);
    /// Read with a form, a style goes into the repository it was read under.
    bool HasParent() const override { return FStyleRepository != nullptr; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *AParent) override;
    virtual void AddListener(IStyleChangeObserver *AListener);
    virtual void RemoveListener(IStyleChangeObserver *AListener);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }
    virtual void RestoreDefaults() {}

protected:
    /// Tells the listeners, the last registered first.
    virtual void Changed();
    void BeforeDestruction() override;

private:
    friend class TqcStyleRepository;
    TqcStyleRepository *FStyleRepository = nullptr;
    std::vector<IStyleChangeObserver *> FListeners;
};

class TqcStyle : public TqcCustomStyle
{
    FW_CLASS(TqcStyle, TqcCustomStyle)

public:
    explicit TqcStyle(TComponent *AOwner);
    ~TqcStyle() override;

    void Assign(TPersistent *Source) override;
    void RestoreDefaults() override;

    TqcStyleValues AssignedValues() const { return FAssignedValues; }
    void SetAssignedValues(TqcStyleValues Value);
    TColor Color() const { return FColor; }
    /// clDefault leaves the colour unset.
    void SetColor(TColor Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    TBitmap *Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap *Value) { FBitmap->Assign(Value); }
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    /// Whether a value is written with the style (it is assigned).
    bool IsValueStored(TqcStyleValue AValue) const { return FAssignedValues.Contains(AValue); }

    void Loaded() override;

private:
    void BitmapChanged(TObject *Sender);
    void FontChanged(TObject *Sender);

    TqcStyleValues FAssignedValues;
    TColor FColor = clDefault;
    TOwnedPtr<TBitmap> FBitmap;
    TOwnedPtr<TFont> FFont;
    TColor FTextColor = clDefault;
};

using TqcCustomStyleClass = TClassOf<TqcCustomStyle>;
using TqcCustomStyleSheetClass = TClassOf<TqcCustomStyleSheet>;
using TqcCustomStylesClass = TClassOf<TqcCustomStyles>;

/// A set of style references by index that can take its defaults from a style sheet.
class TqcCustomStyles
    : public TqcInterfacedPersistent
    , public IStyleChangeObserver
{
    FW_CLASS(TqcCustomStyles, TqcInterfacedPersistent)

public:
    using TConstructorArgs = TCtorArgs<TPersistent *>;
    explicit TqcCustomStyles(TPersistent *AOwner);
    ~TqcCustomStyles() override;

    void Assign(TPersistent *Source) override;
    TqcCustomStyle *GetValue(Integer AIndex) const;
    /// Puts a style under an index (null removes the entry).
    void SetValue(Integer AIndex, TqcCustomStyle *AStyle);
    Integer Count() const { return static_cast<Integer>(FEntries.size()); }
    /// Removes the entry at a position.
    void Delete(Integer APosition);
    void Clear();
    TqcCustomStyleSheet *StyleSheet() const { return FStyleSheet; }
    void SetStyleSheet(TqcCustomStyleSheet *Value);
    TqcCustomStyleSheet *OwnerStyleSheet() const { return FOwnerStyleSheet; }

    void StyleChanged(TqcCustomStyle *AStyle) override;
    void StyleRemoved(TqcCustomStyle *AStyle) override;

protected:
    virtual void StyleIndexChanged(Integer) {}
    virtual void DoChanged(Integer AIndex);

private:
    friend class TqcCustomStyleSheet;
    struct TEntry
    {
        Integer Index;
        TqcCustomStyle *Style;
    };
    bool IsSheetAcceptable(TqcCustomStyleSheet *ASheet) const;
    void CollectIndexes(TqcCustomStyleSheet *ASheet, std::vector<Integer> &AIndexes) const;

    std::vector<TEntry> FEntries;
    TqcCustomStyleSheet *FStyleSheet = nullptr;
    TqcCustomStyleSheet *FOwnerStyleSheet = nullptr;
    bool FDestroying = false;
};

class TqcCustomStyleSheet : public TqcComponent
{
    FW_CLASS(TqcCustomStyleSheet, TqcComponent)

public:
    explicit TqcCustomStyleSheet(TComponent *AOwner);
    ~TqcCustomStyleSheet() override;

    void Assign(TPersistent *Source) override;
    /// The caption, or the component name while none is set.
    QString GetCaption() const;
    /// A caption equal to the name (letter case ignored) clears it.
    void SetCaption(const QString &Value);
    bool BuiltIn() const { return FBuiltIn; }
    void SetBuiltIn(bool Value) { FBuiltIn = Value; }
    /// Made on first use, of the class GetStylesClass names.
    TqcCustomStyles *Styles() const;
    TqcStyleRepository *StyleRepository() const { return FStyleRepository; }
    void SetStyleRepository(TqcStyleRepository *Value);
    virtual TqcCustomStylesClass GetStylesClass() const;
    void DoStyleChanged(Integer AIndex);
    Integer UserCount() const { return static_cast<Integer>(FUsers.size()); }

private:
    friend class TqcCustomStyles;
    friend class TqcStyleRepository;

    QString FCaption;
    bool FBuiltIn = false;
    mutable TOwnedPtr<TqcCustomStyles> FStyles;
    TqcStyleRepository *FStyleRepository = nullptr;
    std::vector<TqcCustomStyles *> FUsers;
};

class TqcStyleRepository : public TComponent
{
    FW_CLASS(TqcStyleRepository, TComponent)

public:
    explicit TqcStyleRepository(TComponent *AOwner);
    ~TqcStyleRepository() override;

    virtual TqcCustomStyle *CreateItem(TqcCustomStyleClass AStyleClass)
    {
        return CreateItemEx(AStyleClass, this);
    }
    virtual TqcCustomStyle *CreateItemEx(TqcCustomStyleClass AStyleClass, TComponent *AOwner);
    virtual TqcCustomStyleSheet *CreateStyleSheet(TqcCustomStyleSheetClass ASheetClass)
    {
        return CreateStyleSheetEx(ASheetClass, this);
    }
    virtual TqcCustomStyleSheet *CreateStyleSheetEx(TqcCustomStyleSheetClass ASheetClass,
                                                    TComponent *AOwner);

    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    TqcCustomStyle *Items(Integer AIndex) const
    {
        return FItems.at(static_cast<std::size_t>(AIndex));
    }
    bool Scalable() const { return FScalable; }
    void SetScalable(bool Value) { FScalable = Value; }
    void SetStoredPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
    /// A size stored at the stored pixels per inch, for the screen.
    Integer ScaleValue(Integer AValue) const;
    Integer ScaleValueFor(Integer AValue, Integer AScreenPixelsPerInch) const;
    /// Every style, then every sheet, owned by the root.
    void GetChildren(const std::function<void(TComponent *)> &AProc, TComponent *ARoot) const;

private:
    friend class TqcCustomStyle;
    friend class TqcCustomStyleSheet;

    std::vector<TqcCustomStyle *> FItems;
    std::vector<TqcCustomStyleSheet *> FStyleSheets;
    bool FScalable = false;
    Integer FPixelsPerInch = 0;
};
