/*
 * Holds screen tips made of three bands, and the repository that owns the tips, a shared footer
 * and the band fonts. A tip's band has no font of its own: it goes through the tip and its
 * collection to the repository, which answers with a font the program has set or one derived from
 * the screen's hint font. AssignedFonts records which of the two applies. A tip outside such a
 * collection has no repository, and its bands report a null font.
 */
#include "ui/bars/model/screen_tips.h"

#include "platform/fw/forms/screen.h"
#include "ui/bars/model/bar_routines.h"

// --- bands ---

TqxBarCustomScreenTipBand::TqxBarCustomScreenTipBand(TqxBarScreenTipBandType AType)
    : FBandType(AType)
    , FGlyph(new TBitmap)
{
    FGlyph->SetTransparent(true);
}

TqxBarCustomScreenTipBand::~TqxBarCustomScreenTipBand() = default;

void TqxBarCustomScreenTipBand::Assign(TPersistent *Source)
{
    auto *band = dynamic_cast<TqxBarCustomScreenTipBand *>(Source);
    // AssignError has to leave by an exception, since band is null here and is dereferenced below.
    if (band == nullptr) {
        AssignError(Source);
    }
    SetText(band->Text());
    SetTextAlign(band->TextAlign());
    SetGlyph(band->Glyph());
}

void TqxBarCustomScreenTipBand::SetGlyph(TBitmap *Value)
{
    FGlyph->Assign(Value);
    Changed();
}

void TqxBarCustomScreenTipBand::SetText(const QString &Value)
{
    if (Value != FText) {
        FText = Value;
        Changed();
    }
}

void TqxBarCustomScreenTipBand::SetTextAlign(TqxBarScreenTipBandTextAlign Value)
{
    if (Value != FTextAlign) {
        FTextAlign = Value;
        Changed();
    }
}

void TqxBarCustomScreenTipBand::Changed()
{
    if (OnChange) {
        OnChange(this);
    }
}

TqxBarScreenTipBand::TqxBarScreenTipBand(TqxBarScreenTip *ATip, TqxBarScreenTipBandType AType)
    : TqxBarCustomScreenTipBand(AType)
    , FScreenTip(ATip)
{}

TFont *TqxBarScreenTipBand::GetFont() const
{
    TqxBarScreenTipRepository *repository = FScreenTip->Repository();
    return repository != nullptr ? repository->GetFont(BandType()) : nullptr;
}

TqxBarScreenTipFooterBand::TqxBarScreenTipFooterBand(TqxBarScreenTipRepository *ARepository)
    : TqxBarCustomScreenTipBand(stbFooter)
    , FRepository(ARepository)
{}

TFont *TqxBarScreenTipFooterBand::GetFont() const
{
    return FRepository->GetFont(stbFooter);
}

// --- tips ---

TqxBarScreenTip::TqxBarScreenTip(TComponent *AOwner)
    : TqcComponentCollectionItem(AOwner)
{
    for (Integer i = 0; i < 3; ++i) {
        // The index doubles as the band type, so the type values must stay 0 to 2, in step with
        // FBands.
        FBands[i].reset(new TqxBarScreenTipBand(this, TqxBarScreenTipBandType(i)));
    }
}

TqxBarScreenTip::~TqxBarScreenTip() = default;

void TqxBarScreenTip::Assign(TPersistent *Source)
{
    auto *tip = dynamic_cast<TqxBarScreenTip *>(Source);
    if (tip == nullptr) {
        AssignError(Source);
    }
    for (Integer i = 0; i < 3; ++i) {
        SetBand(i, tip->GetBand(i));
    }
    UseHintAsHeader = tip->UseHintAsHeader;
    UseStandardFooter = tip->UseStandardFooter;
    // The field is copied rather than GetWidth(), so an automatic width (0) stays automatic.
    FWidth = tip->FWidth;
}

Integer TqxBarScreenTip::GetWidth() const
{
    if (FWidth != 0) {
        return FWidth;
    }
    // Zero means automatic: 210 without a description picture and 318 with one, both given for 96
    // DPI. At 144 DPI, 210 becomes 315.
    return ScaleByScreenDPI(Description()->Glyph()->Empty() ? 210 : 318, 96);
}

QString TqxBarScreenTip::GetDisplayName() const
{
    return QStringLiteral("%1 - '%2'").arg(Name(), Header()->Text());
}

void TqxBarScreenTip::SetName(const QString &Value)
{
    // Decided before the name changes, as the header follows only while it still equals the old
    // name. Renaming "Tip1" to "Save" turns a header "Tip1" into "Save" but leaves "Open file"
    // alone. During loading the header is left as it is.
    const bool follow = Header()->Text() == Name() && !IsLoading()
                        && (Owner() == nullptr || !Owner()->IsLoading());
    TqcComponentCollectionItem::SetName(Value);
    if (follow) {
        Header()->SetText(Value);
    }
}

TqxBarScreenTipRepository *TqxBarScreenTip::Repository() const
{
    auto *collection = dynamic_cast<TqxBarScreenTipCollection *>(Collection());
    return collection != nullptr ? collection->Repository() : nullptr;
}

TqcComponentCollection *TqxBarScreenTip::GetCollectionFromParent(TComponent *AParent)
{
    auto *repository = dynamic_cast<TqxBarScreenTipRepository *>(AParent);
    if (repository == nullptr) {
        throw EConvertError(QStringLiteral("Invalid class typecast"));
    }
    return repository->Items();
}

TqxBarScreenTipCollection::TqxBarScreenTipCollection(TqxBarScreenTipRepository *ARepository)
    : TqcComponentCollection(ARepository, TqcComponentCollectionItemClass::Of<TqxBarScreenTip>())
    , FRepository(ARepository)
{}

TqxBarScreenTip *TqxBarScreenTipCollection::Items(Integer Index) const
{
    return static_cast<TqxBarScreenTip *>(GetItem(Index));
}

void TqxBarScreenTipCollection::SetItemName(TqcComponentCollectionItem *AItem)
{
    AItem->SetName(MakeUniqueComponentName(
        FRepository->Owner(), FRepository, AItem, QStringLiteral("TqxBar"), QString()));
}

// --- repository ---

TqxBarScreenTipRepository::TqxBarScreenTipRepository(TComponent *AOwner)
    : TComponent(AOwner)
    , FScratchFont(new TFont)
    , FStandardFooter(new TqxBarScreenTipFooterBand(this))
{
    FInitializingFonts = true;
    for (Integer i = 0; i < 3; ++i) {
        FFonts[i].reset(new TFont);
        InitBandFont(FFonts[i].get(), TqxBarScreenTipBandType(i));
        FFonts[i]->OnChange = TNotifyEvent(this, &TqxBarScreenTipRepository::FontChanged);
    }
    FInitializingFonts = false;
    FItems.reset(CreateItems());
}

TqxBarScreenTipCollection *TqxBarScreenTipRepository::CreateItems()
{
    return new TqxBarScreenTipCollection(this);
}

TqxBarScreenTipRepository::~TqxBarScreenTipRepository()
{
    // The tips go first, while the fonts their bands ask for still exist. The handlers are then
    // cleared so that no font calls back into a repository being destroyed.
    FItems.reset();
    for (auto &font : FFonts) {
        font->OnChange = nullptr;
    }
}

void TqxBarScreenTipRepository::InitBandFont(TFont *AFont, TqxBarScreenTipBandType AType)
{
    // Assign overwrites the whole font, so the colour and the bold style have to be set after it.
    AFont->Assign(Screen->HintFont());
    AFont->SetColor(ScreenTipFontColor);
    if (AType != stbDescription) {
        TFontStyles style = AFont->Style();
        style.Include(fsBold);
        AFont->SetStyle(style);
    }
}

void TqxBarScreenTipRepository::FontChanged(TObject *Sender)
{
    // Changes made while loading do not mark a font as set by the program.
    if (FInitializingFonts || IsLoading()) {
        return;
    }
    for (Integer i = 0; i < 3; ++i) {
        if (FFonts[i].get() == Sender) {
            AssignedFonts.Include(TqxBarScreenTipBandType(i));
        }
    }
}

TFont *TqxBarScreenTipRepository::GetFont(TqxBarScreenTipBandType AType) const
{
    if (AssignedFonts.Contains(AType)) {
        return FFonts[AType <= stbFooter ? AType : stbFooter].get();
    }
    // Rebuilt at each call, so an unassigned font follows the current hint font. The scratch font
    // is shared: asking for the header's and then the footer's font can return the same object, so
    // use one before requesting the next.
    InitBandFont(FScratchFont.get(), AType);
    return FScratchFont.get();
}

void TqxBarScreenTipRepository::Assign(TPersistent *Source)
{
    auto *repository = dynamic_cast<TqxBarScreenTipRepository *>(Source);
    if (repository == nullptr) {
        TComponent::Assign(Source);
        return;
    }
    FItems->Assign(repository->Items());
    FStandardFooter->Assign(repository->StandardFooter());
    for (Integer i : {Integer(stbDescription), Integer(stbFooter), Integer(stbHeader)}) {
        FFonts[i]->Assign(repository->GetFontByIndex(i));
    }
    // Copied after the fonts, because assigning them can trigger FontChanged, which would mark all
    // three as set even where the source uses the derived font.
    AssignedFonts = repository->AssignedFonts;
    ShowDescription = repository->ShowDescription;
}
