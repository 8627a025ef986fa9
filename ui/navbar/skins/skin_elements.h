#pragma once

// The drawable elements of a skin and the named groups that hold them.

#include "ui/navbar/skins/skin_image.h"
#include "ui/navbar/skins/skin_properties.h"

class TqxSkinElement : public TqxSkinPersistent
{
    FW_CLASS(TqxSkinElement, TqxSkinPersistent)

public:
    TqxSkinElement(TPersistent *AOwner, const QString &AName);
    ~TqxSkinElement() override;

    Byte Alpha() const { return FAlpha; }
    void SetAlpha(Byte Value);
    TqxSkinBorders *Borders() const { return FBorders.get(); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    /// Neither clDefault nor clNone.
    bool IsColorAssigned() const { return FColor != clDefault && FColor != clNone; }
    const TRect &ContentOffset() const { return FContentOffset; }
    void SetContentOffset(const TRect &Value);
    TqxSkinImage *Glyph() const { return FGlyph.get(); }
    TqxSkinImage *Image() const { return FImage.get(); }
    Integer ImageCount() const { return FImageCount; }
    /// Values below 1 are stored as 1.
    void SetImageCount(Integer Value);
    const TSize &MinSize() const { return FMinSize; }
    void SetMinSize(const TSize &Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);

    /// Whether the picture uses its alpha channel, or without picture whether the colour is
    /// translucent.
    bool IsAlphaUsed() const;
    /// Background, picture, border bands and glyph (inside ContentOffset) in the rectangle.
    virtual void Draw(HDC DC,
                      const TRect &ARect,
                      TqxSkinElementState AState = esNormal,
                      Integer AImageIndex = 0);

    /// The element record of a stream of that version.
    virtual void ReadData(TqxSkinReader &AReader, double AVersion);
    virtual void WriteData(TqxSkinWriter &AWriter) const;
    /// Equal name, values, borders, properties and images.
    virtual bool Compare(TqxSkinElement *AOther);

    std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const override;
    void Assign(TPersistent *Source) override;

private:
    void ImageChanged(TObject *) { Changed(); }
    void BordersChanged(TObject *) { Changed(); }

    Byte FAlpha = 255;
    std::unique_ptr<TqxSkinBorders> FBorders;
    TColor FColor = clDefault;
    TRect FContentOffset{};
    std::unique_ptr<TqxSkinImage> FGlyph;
    std::unique_ptr<TqxSkinImage> FImage;
    Integer FImageCount = 1;
    TSize FMinSize{};
    TColor FTextColor = clDefault;
};

/// Stands in for an element that is missing.
class TqxSkinEmptyElement : public TqxSkinElement
{
    FW_CLASS(TqxSkinEmptyElement, TqxSkinElement)

public:
    using TqxSkinElement::TqxSkinElement;
    std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const override;
    /// A white rectangle framed by a one-pixel red line, whatever the element's values.
    void Draw(HDC DC,
              const TRect &ARect,
              TqxSkinElementState AState = esNormal,
              Integer AImageIndex = 0) override;
};

/// The one stand-in for callers that need an element a skin does not have.
TqxSkinEmptyElement *SkinEmptyElement();

class TqxSkinControlGroup : public TqxSkinPersistent
{
    FW_CLASS(TqxSkinControlGroup, TqxSkinPersistent)

public:
    TqxSkinControlGroup(TPersistent *AOwner, const QString &AName);
    ~TqxSkinControlGroup() override;

    Integer Count() const { return Integer(FElements.size()); }
    TqxSkinElement *Element(Integer Index) const { return FElements.at(std::size_t(Index)).get(); }
    TqxSkinElement *AddElement(const QString &AName);
    /// An element of a class of the element family (TqxSkinEmptyElement, ...).
    template<class E>
    E *AddElementEx(const QString &AName)
    {
        return static_cast<E *>(AdoptElement(std::make_unique<E>(this, AName)));
    }
    /// The element of that name (case-sensitive), or null.
    TqxSkinElement *GetElementByName(const QString &AName) const;
    void Clear();
    /// Properties and elements in name order.
    void Sort() override;

    /// Element count, the named element records and, from version 0.91 on, the properties.
    virtual void ReadData(TqxSkinReader &AReader, double AVersion);
    virtual void WriteData(TqxSkinWriter &AWriter) const;

    std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const override;
    void Assign(TPersistent *Source) override;

private:
    TqxSkinElement *AdoptElement(std::unique_ptr<TqxSkinElement> AElement);

    std::vector<std::unique_ptr<TqxSkinElement>> FElements;
};
