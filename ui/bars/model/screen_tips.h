#pragma once

// Screen tips: rich tooltips of three bands (header, description, footer), each with a text, a
// picture and the side of the text, kept in a repository with the band fonts and a footer that
// tips may share. Their drawing belongs to the painters.

#include "platform/fw/events.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/sets.h"
#include "ui/common/core/component_collections.h"

#include <memory>

class TqxBarScreenTip;
class TqxBarScreenTipRepository;

enum TqxBarScreenTipBandType : Byte { stbHeader, stbDescription, stbFooter };
enum TqxBarScreenTipBandTextAlign : Byte { stbtaLeft, stbtaRight };
using TqxScreenTipRepositoryFonts = TSet<TqxBarScreenTipBandType>;

/// The colour every band font starts with.
constexpr TColor ScreenTipFontColor = 0x4C4C4C;

class TqxBarCustomScreenTipBand : public TPersistent
{
    FW_CLASS(TqxBarCustomScreenTipBand, TPersistent)

public:
    explicit TqxBarCustomScreenTipBand(TqxBarScreenTipBandType AType);
    ~TqxBarCustomScreenTipBand() override;

    void Assign(TPersistent *Source) override;
    TqxBarScreenTipBandType BandType() const { return FBandType; }
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value);
    QString Text() const { return FText; }
    void SetText(const QString &Value);
    TqxBarScreenTipBandTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TqxBarScreenTipBandTextAlign Value);
    virtual TFont *GetFont() const = 0;

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    TqxBarScreenTipBandType FBandType;
    std::unique_ptr<TBitmap, TObjectDeleter> FGlyph;
    QString FText;
    TqxBarScreenTipBandTextAlign FTextAlign = stbtaRight;
};

class TqxBarScreenTipBand : public TqxBarCustomScreenTipBand
{
    FW_CLASS(TqxBarScreenTipBand, TqxBarCustomScreenTipBand)

public:
    TqxBarScreenTipBand(TqxBarScreenTip *ATip, TqxBarScreenTipBandType AType);
    TFont *GetFont() const override;

private:
    TqxBarScreenTip *FScreenTip;
};

class TqxBarScreenTipFooterBand : public TqxBarCustomScreenTipBand
{
    FW_CLASS(TqxBarScreenTipFooterBand, TqxBarCustomScreenTipBand)

public:
    explicit TqxBarScreenTipFooterBand(TqxBarScreenTipRepository *ARepository);
    TFont *GetFont() const override;

private:
    TqxBarScreenTipRepository *FRepository;
};

class TqxBarScreenTip : public TqcComponentCollectionItem
{
    FW_CLASS(TqxBarScreenTip, TqcComponentCollectionItem)

public:
    explicit TqxBarScreenTip(TComponent *AOwner);
    ~TqxBarScreenTip() override;

    void Assign(TPersistent *Source) override;
    TqxBarScreenTipBand *GetBand(Integer Index) const { return FBands[Index].get(); }
    void SetBand(Integer Index, TqxBarScreenTipBand *Value) { FBands[Index]->Assign(Value); }
    TqxBarScreenTipBand *Header() const { return GetBand(stbHeader); }
    TqxBarScreenTipBand *Description() const { return GetBand(stbDescription); }
    TqxBarScreenTipBand *Footer() const { return GetBand(stbFooter); }
    bool UseHintAsHeader = false;
    bool UseStandardFooter = false;
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value) { FWidth = Value; }
    /// Width when set; else 210 pixels, 318 with a description picture, scaled to the screen.
    Integer GetWidth() const;
    QString GetDisplayName() const override;
    /// A header that read like the old name follows the new one.
    void SetName(const QString &Value) override;
    TqxBarScreenTipRepository *Repository() const;

protected:
    TqcComponentCollection *GetCollectionFromParent(TComponent *AParent) override;

private:
    std::unique_ptr<TqxBarScreenTipBand, TObjectDeleter> FBands[3];
    Integer FWidth = 0;
};

class TqxBarScreenTipCollection : public TqcComponentCollection
{
    FW_CLASS(TqxBarScreenTipCollection, TqcComponentCollection)

public:
    explicit TqxBarScreenTipCollection(TqxBarScreenTipRepository *ARepository);
    TqxBarScreenTip *Items(Integer Index) const;
    TqxBarScreenTipRepository *Repository() const { return FRepository; }

protected:
    void SetItemName(TqcComponentCollectionItem *AItem) override;

private:
    TqxBarScreenTipRepository *FRepository;
};

class TqxBarScreenTipRepository : public TComponent
{
    FW_CLASS(TqxBarScreenTipRepository, TComponent)

public:
    explicit TqxBarScreenTipRepository(TComponent *AOwner);
    ~TqxBarScreenTipRepository() override;

    void Assign(TPersistent *Source) override;
    TqxBarScreenTipCollection *Items() const { return FItems.get(); }
    /// Copies the tips into the repository's own collection.
    void SetItems(TqxBarScreenTipCollection *Value) { FItems->Assign(Value); }
    TqxBarScreenTipFooterBand *StandardFooter() const { return FStandardFooter.get(); }
    /// Copies the footer into the repository's own.
    void SetStandardFooter(TqxBarScreenTipFooterBand *Value) { FStandardFooter->Assign(Value); }
    bool ShowDescription = true;
    TqxScreenTipRepositoryFonts AssignedFonts;
    TFont *GetFontByIndex(Integer Index) const { return FFonts[Index].get(); }
    void SetFontByIndex(Integer Index, TFont *Value) { FFonts[Index]->Assign(Value); }
    TFont *HeaderFont() const { return GetFontByIndex(stbHeader); }
    TFont *DescriptionFont() const { return GetFontByIndex(stbDescription); }
    TFont *FooterFont() const { return GetFontByIndex(stbFooter); }
    /// Whether the band's font is written with the form.
    bool IsFontStored(TqxBarScreenTipBandType AType) const { return AssignedFonts.Contains(AType); }
    /// The band's own font once it was set; otherwise the screen's hint font as bands start
    /// with it (a shared scratch font, valid until the next call).
    TFont *GetFont(TqxBarScreenTipBandType AType) const;

protected:
    /// Makes the tips' collection; the constructor calls it.
    virtual TqxBarScreenTipCollection *CreateItems();

private:
    void FontChanged(TObject *Sender);
    static void InitBandFont(TFont *AFont, TqxBarScreenTipBandType AType);

    std::unique_ptr<TFont, TObjectDeleter> FFonts[3];
    std::unique_ptr<TFont, TObjectDeleter> FScratchFont;
    std::unique_ptr<TqxBarScreenTipFooterBand, TObjectDeleter> FStandardFooter;
    std::unique_ptr<TqxBarScreenTipCollection, TObjectDeleter> FItems;
    bool FInitializingFonts = false;
};
