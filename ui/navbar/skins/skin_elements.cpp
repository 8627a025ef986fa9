/*
 * Keeps the values of skin elements and of the groups that own them, and copies, compares, reads
 * and writes both. An element owns two images and a set of borders, whose change events lead to
 * its own Changed, as its setters do when a value really differs. A group reads an element's name,
 * creates the element and lets it read the rest of its record, so the order of reads and writes is
 * the stream format and must stay in step on both sides. Copies are made by Clone, which creates
 * an object without an owner and fills it through Assign.
 */
#include "ui/navbar/skins/skin_elements.h"

#include <algorithm>

// Elements

TqxSkinElement::TqxSkinElement(TPersistent *AOwner, const QString &AName)
    : TqxSkinPersistent(AOwner, AName)
    , FBorders(std::make_unique<TqxSkinBorders>(this, QStringLiteral("Borders")))
    , FGlyph(std::make_unique<TqxSkinImage>(this))
    , FImage(std::make_unique<TqxSkinImage>(this))
{
    // The three parts report to the element that owns them, so a change made directly on, say,
    // Image() still reaches the element's Changed.
    FBorders->OnChange = TNotifyEvent(this, &TqxSkinElement::BordersChanged);
    FGlyph->OnChange = TNotifyEvent(this, &TqxSkinElement::ImageChanged);
    FImage->OnChange = TNotifyEvent(this, &TqxSkinElement::ImageChanged);
}

TqxSkinElement::~TqxSkinElement() = default;

void TqxSkinElement::SetAlpha(Byte Value)
{
    if (FAlpha != Value) {
        FAlpha = Value;
        Changed();
    }
}

void TqxSkinElement::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        Changed();
    }
}

void TqxSkinElement::SetContentOffset(const TRect &Value)
{
    if (!(FContentOffset == Value)) {
        FContentOffset = Value;
        Changed();
    }
}

void TqxSkinElement::SetImageCount(Integer Value)
{
    // CalculateFrames divides by this count, so it must not fall below 1.
    Value = std::max(Value, 1);
    if (FImageCount != Value) {
        FImageCount = Value;
        // The cached frames of both images were cut with the old count and would select the wrong
        // areas of the picture.
        FImage->InvalidateFrames();
        FGlyph->InvalidateFrames();
        Changed();
    }
}

void TqxSkinElement::SetMinSize(const TSize &Value)
{
    if (!(FMinSize == Value)) {
        FMinSize = Value;
        Changed();
    }
}

void TqxSkinElement::SetTextColor(TColor Value)
{
    if (FTextColor != Value) {
        FTextColor = Value;
        Changed();
    }
}

// Reads the fields in the order WriteData writes them, leaving out those an older stream lacks;
// these keep the value they had. A 0.93 stream, for example, supplies a text colour but no minimum
// size and no properties.
void TqxSkinElement::ReadData(TqxSkinReader &AReader, double AVersion)
{
    BeginUpdate();
    SetColor(AReader.ReadColor());
    SetAlpha(AReader.ReadByte());
    SetImageCount(AReader.ReadInteger());
    SetContentOffset(AReader.ReadRect());
    FGlyph->ReadData(AReader, AVersion);
    FImage->ReadData(AReader, AVersion);
    FBorders->ReadBorders(AReader, AVersion >= 0.92);
    if (AVersion >= 0.93) {
        SetTextColor(AReader.ReadColor());
    }
    if (AVersion >= 0.94) {
        SetMinSize(AReader.ReadSize());
    }
    if (AVersion >= 0.95) {
        ReadProperties(AReader);
    }
    EndUpdate();
}

// Writes the newest layout without any version tests. The name is not part of it: the group writes
// that just before.
void TqxSkinElement::WriteData(TqxSkinWriter &AWriter) const
{
    AWriter.WriteColor(FColor);
    AWriter.WriteByte(FAlpha);
    AWriter.WriteInteger(FImageCount);
    AWriter.WriteRect(FContentOffset);
    FGlyph->WriteData(AWriter);
    FImage->WriteData(AWriter);
    FBorders->WriteData(AWriter);
    AWriter.WriteColor(FTextColor);
    AWriter.WriteSize(FMinSize);
    WriteProperties(AWriter);
}

// Plain values are compared first, so that differing elements are mostly told apart before the
// pictures have to be compared.
bool TqxSkinElement::Compare(TqxSkinElement *AOther)
{
    return AOther != nullptr && AOther->Name() == Name() && AOther->FColor == FColor
           && AOther->FImageCount == FImageCount && AOther->FAlpha == FAlpha
           && AOther->FTextColor == FTextColor && AOther->FMinSize == FMinSize
           && AOther->FContentOffset == FContentOffset && FBorders->Compare(AOther->FBorders.get())
           && CompareProperties(AOther) && FImage->Compare(AOther->FImage.get())
           && FGlyph->Compare(AOther->FGlyph.get());
}

std::unique_ptr<TqxSkinCustomPersistentObject> TqxSkinElement::Clone() const
{
    auto copy = std::make_unique<TqxSkinElement>(nullptr, Name());
    // Assign takes a pointer to a non-const source, hence the cast.
    copy->Assign(const_cast<TqxSkinElement *>(this));
    return copy;
}

void TqxSkinElement::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxSkinElement *>(Source);
    if (source == nullptr) {
        // A source that is no element is left to the base class, and none of the fields below are
        // touched.
        TqxSkinPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    TqxSkinPersistent::Assign(Source);
    SetAlpha(source->FAlpha);
    FBorders->Assign(source->FBorders.get());
    SetColor(source->FColor);
    SetContentOffset(source->FContentOffset);
    SetImageCount(source->FImageCount);
    SetMinSize(source->FMinSize);
    SetTextColor(source->FTextColor);
    FGlyph->Assign(source->FGlyph.get());
    FImage->Assign(source->FImage.get());
    EndUpdate();
}

std::unique_ptr<TqxSkinCustomPersistentObject> TqxSkinEmptyElement::Clone() const
{
    // Needs its own override: the inherited Clone would create a plain TqxSkinElement, which draws
    // its values instead of the red frame.
    auto copy = std::make_unique<TqxSkinEmptyElement>(nullptr, Name());
    copy->Assign(const_cast<TqxSkinEmptyElement *>(this));
    return copy;
}

TqxSkinEmptyElement *SkinEmptyElement()
{
    // Created on the first call and shared by all callers, who must not delete it.
    static TqxSkinEmptyElement element(nullptr, QString());
    return &element;
}

// Groups

TqxSkinControlGroup::TqxSkinControlGroup(TPersistent *AOwner, const QString &AName)
    : TqxSkinPersistent(AOwner, AName)
{}

TqxSkinControlGroup::~TqxSkinControlGroup() = default;

// The list holds pointers, so the element returned stays at its address while the list grows; it
// is valid until Clear, Assign or the group's end destroys it.
TqxSkinElement *TqxSkinControlGroup::AdoptElement(std::unique_ptr<TqxSkinElement> AElement)
{
    Adopt(AElement.get());
    FElements.push_back(std::move(AElement));
    Changed();
    return FElements.back().get();
}

TqxSkinElement *TqxSkinControlGroup::AddElement(const QString &AName)
{
    return AddElementEx<TqxSkinElement>(AName);
}

TqxSkinElement *TqxSkinControlGroup::GetElementByName(const QString &AName) const
{
    SortForLookup();
    return FindSkinObjectByName(FElements, AName);
}

void TqxSkinControlGroup::Sort()
{
    TqxSkinPersistent::Sort();
    SortSkinObjectsByName(FElements);
}

void TqxSkinControlGroup::Clear()
{
    // Destroys the elements but keeps the group's properties; an already empty group reports no
    // change.
    if (!FElements.empty()) {
        FElements.clear();
        Changed();
    }
}

// Starts at the element count, although WriteData puts the group's name first: the caller must
// have read the name already. Elements are added to those present, not put in their place.
void TqxSkinControlGroup::ReadData(TqxSkinReader &AReader, double AVersion)
{
    BeginUpdate();
    // An element record takes far more than its name's count; 4 bytes is a floor.
    const Integer count = AReader.ReadCount(4);
    for (Integer i = 0; i < count; ++i) {
        AddElement(AReader.ReadString())->ReadData(AReader, AVersion);
    }
    if (AVersion >= 0.91) {
        ReadProperties(AReader);
    }
    EndUpdate();
}

void TqxSkinControlGroup::WriteData(TqxSkinWriter &AWriter) const
{
    AWriter.WriteString(Name());
    AWriter.WriteInteger(Count());
    for (const auto &element : FElements) {
        AWriter.WriteString(element->Name());
        element->WriteData(AWriter);
    }
    WriteProperties(AWriter);
}

std::unique_ptr<TqxSkinCustomPersistentObject> TqxSkinControlGroup::Clone() const
{
    auto copy = std::make_unique<TqxSkinControlGroup>(nullptr, Name());
    copy->Assign(const_cast<TqxSkinControlGroup *>(this));
    return copy;
}

void TqxSkinControlGroup::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxSkinControlGroup *>(Source);
    if (source == nullptr) {
        TqxSkinPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    TqxSkinPersistent::Assign(Source);
    // Pointers to the former elements are invalid from here on.
    FElements.clear();
    for (const auto &element : source->FElements) {
        std::unique_ptr<TqxSkinCustomPersistentObject> copy = element->Clone();
        AdoptElement(
            std::unique_ptr<TqxSkinElement>(static_cast<TqxSkinElement *>(copy.release())));
    }
    // Reports the change even if the source has no elements and AdoptElement was never called.
    Changed();
    EndUpdate();
}
