#pragma once

// Skin information: bound to one skin (which it owns), it looks up once per skin change every
// group, element, colour and property the skinned painters draw with, by their fixed names, and
// keeps direct references, so painting never searches by name. A missing group or element is
// added to the skin as a placeholder (an element shows a red cross), so a skin without a part
// still draws something visible; a missing colour or property gives null or a default.

#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/navbar/skins/skin.h"

#include <QHash>

#include <array>

/// The element and image index that draw one part of a scroll bar.
struct TqxSkinScrollInfo
{
    TqxSkinElement *Element = nullptr;
    Integer ImageIndex = 0;
};

enum TqxSkinScrollBarKind { sbkVertical, sbkHorizontal };
/// Parts 1 to 5: line up (left), line down (right), thumb, page up (left), page down (right).
constexpr Integer SkinScrollPartCount = 6;

/// Hands out the skin an object draws with.
class IqxSkinInfoSource
{
public:
    virtual TqxSkin *GetSkin() const = 0;

protected:
    virtual ~IqxSkinInfoSource() = default;
};

class TqxSkinInfo
    : public IqxSkinChangeListener
    , public IqxSkinInfoSource
{
public:
    /// Binds the skin (null: unbound) and takes it over.
    explicit TqxSkinInfo(std::unique_ptr<TqxSkin> ASkin);
    virtual ~TqxSkinInfo();
    TqxSkinInfo(const TqxSkinInfo &) = delete;
    TqxSkinInfo &operator=(const TqxSkinInfo &) = delete;

    TqxSkin *Skin() const { return FSkin.get(); }
    TqxSkin *GetSkin() const override { return FSkin.get(); }
    /// Unbinds and frees the current skin, then binds this one (nothing when it is the same).
    void SetSkin(std::unique_ptr<TqxSkin> ASkin);
    void SkinChanged(TqxSkin *ASkin) override;

    // The cached lookups (null when the name is not one that is looked up, or without a skin).
    TqxSkinControlGroup *Group(const QString &AGroup) const;
    TqxSkinElement *Element(const QString &AGroup, const QString &AElement) const;
    /// An integer property of a group (AElement empty) or of one of its elements.
    TqxSkinIntegerProperty *
    IntegerProperty(const QString &AGroup, const QString &AElement, const QString &AName) const;
    /// A colour value (clDefault when absent).
    TColor ColorValue(const QString &AGroup, const QString &AElement, const QString &AName) const;
    /// An integer value (its default when absent).
    Integer
    IntegerValue(const QString &AGroup, const QString &AElement, const QString &AName) const;
    /// A colour of the skin itself.
    TqxSkinColor *SkinColor(const QString &AName) const;
    const TqxSkinScrollInfo *ScrollInfo(TqxSkinScrollBarKind AKind, Integer APart) const;
    /// Left, Right and Bottom of the frame elements of a normal or small form.
    TRect FormFrame(bool ASmall) const { return FFormFrames[ASmall ? 1 : 0]; }
    /// At least 1.
    Integer FormCaptionFontDelta() const { return FFormCaptionFontDelta; }

protected:
    virtual void InitializeSkinInfo();
    virtual void FinalizeSkinInfo();

    TqxSkinControlGroup *GetGroup(const QString &AName);
    TqxSkinElement *
    GetElement(TqxSkinControlGroup *AGroup, const QString &AName, bool ACreateIfMissing = true);
    /// Looks up and caches an element of a group by names.
    TqxSkinElement *
    CacheElement(const QString &AGroup, const QString &AElement, bool ACreateIfMissing = true);
    static TqxSkinColor *GetColorProperty(TqxSkinPersistent *AOwner, const QString &AName);
    static TqxSkinIntegerProperty *GetIntegerProperty(TqxSkinPersistent *AOwner,
                                                      const QString &AName);
    static TColor GetColorValue(TqxSkinPersistent *AOwner, const QString &AName);
    static Integer
    GetIntegerValue(TqxSkinPersistent *AOwner, const QString &AName, Integer ADefault);

private:
    void Bind(std::unique_ptr<TqxSkin> ASkin);
    TqxSkinControlGroup *CreatePlaceholderGroup(const QString &AName);
    TqxSkinElement *CreatePlaceholderElement(TqxSkinControlGroup *AGroup, const QString &AName);
    void RunLookups();
    void LookUpGroupValues();
    void LookUpScrollParts();
    void LookUpFormFrames();
    void MakeAdjustments();

    std::unique_ptr<TqxPNGImage> FPlaceholderPicture;
    std::unique_ptr<TqxSkin> FSkin;
    QHash<QString, TqxSkinControlGroup *> FGroups;
    QHash<QString, TqxSkinElement *> FElements;
    QHash<QString, TqxSkinProperty *> FProperties;
    QHash<QString, Integer> FIntegerValues;
    QHash<QString, TColor> FColorValues;
    QHash<QString, TqxSkinColor *> FSkinColors;
    std::array<std::array<std::unique_ptr<TqxSkinScrollInfo>, SkinScrollPartCount>, 2> FScrollParts;
    std::array<TRect, 2> FFormFrames{};
    Integer FFormCaptionFontDelta = 1;
};

/// The navigation bar's skin information, with its two extra elements.
class TqxNavBarSkinInfo : public TqxSkinInfo
{
public:
    explicit TqxNavBarSkinInfo(std::unique_ptr<TqxSkin> ASkin);

protected:
    void InitializeSkinInfo() override;
    virtual void InitializeNavBarParts();
};
