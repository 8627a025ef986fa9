/*
 * Implements the named, typed values that skin objects carry, and the holder that owns, finds,
 * compares, copies and streams them. A holder adopts a property by becoming its owner and hooking
 * its OnChange, so a changed value travels from the property through SubItemChanged to Changed and
 * on to the holder's own listener. An update lock gathers such changes into one notice at
 * EndUpdate, while RunLocked drops them. Streams name a property's class by text, which a table of
 * factories turns back into an object. Borders are properties made of four fixed sub-properties
 * and are not in that table.
 */
#include "ui/navbar/skins/skin_properties.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/scope_guards.h"

#include <algorithm>

namespace {

using TPropertyFactory = std::unique_ptr<TqxSkinProperty> (*)(TPersistent *, const QString &);

// Gives each class a creating function of one common type, so that the table can hold plain
// pointers.
template<class P>
std::unique_ptr<TqxSkinProperty> MakeProperty(TPersistent *AOwner, const QString &AName)
{
    return std::make_unique<P>(AOwner, AName);
}

// Ties a class to its factory. ReadProperties cannot read back a class without an entry, so a new
// property class has to be added to the table.
struct TPropertyClass
{
    TClass Class;
    TPropertyFactory Factory;
};

// The property classes a stream may name; the reader finds them by class name.
const TPropertyClass PropertyClasses[] = {
    {TqxSkinIntegerProperty::StaticClass(), &MakeProperty<TqxSkinIntegerProperty>},
    {TqxSkinBooleanProperty::StaticClass(), &MakeProperty<TqxSkinBooleanProperty>},
    {TqxSkinColor::StaticClass(), &MakeProperty<TqxSkinColor>},
    {TqxSkinRectProperty::StaticClass(), &MakeProperty<TqxSkinRectProperty>},
    {TqxSkinSizeProperty::StaticClass(), &MakeProperty<TqxSkinSizeProperty>},
    {TqxSkinStringProperty::StaticClass(), &MakeProperty<TqxSkinStringProperty>},
};

// Null for an unknown name: AddProperty passes the null on, while ReadProperties throws.
const TPropertyClass *FindPropertyClass(const QString &AClassName)
{
    for (const TPropertyClass &entry : PropertyClasses) {
        if (entry.Class->ClassNameIs(AClassName)) {
            return &entry;
        }
    }
    return nullptr;
}

// Indexed by TqxSkinBorderSide, so the order has to follow the enum.
const QString BorderNames[4] = {QStringLiteral("Left"),
                                QStringLiteral("Top"),
                                QStringLiteral("Right"),
                                QStringLiteral("Bottom")};

} // namespace

// Objects

TqxSkinCustomPersistentObject::TqxSkinCustomPersistentObject(TPersistent *AOwner,
                                                             const QString &AName)
    : FName(AName)
    , FOwner(AOwner)
{}

void TqxSkinCustomPersistentObject::SetName(const QString &Value)
{
    if (FName != Value) {
        FName = Value;
        NameChanged();
    }
}

void TqxSkinCustomPersistentObject::DoChange()
{
    if (OnChange.Assigned()) {
        OnChange(this);
    }
}

// Holders of properties

TqxSkinPersistent::TqxSkinPersistent(TPersistent *AOwner, const QString &AName)
    : TqxSkinCustomPersistentObject(AOwner, AName)
{}

TqxSkinPersistent::~TqxSkinPersistent() = default;

// Locks nest: going from 2 to 1 sends nothing, and from 1 to 0 sends one notice for however many
// changes were noted. A surplus call leaves the count at 0.
void TqxSkinPersistent::EndUpdate()
{
    if (FUpdateLockCount > 0) {
        --FUpdateLockCount;
    }
    if (FUpdateLockCount == 0 && FChanged) {
        // Cleared before the call, so that a change the listener makes under a new lock is noted
        // afresh and not wiped afterwards.
        FChanged = false;
        DoChange();
    }
}

void TqxSkinPersistent::Changed()
{
    // A name may have changed, or an object come or gone: the lists are sorted again.
    FSorted = false;
    if (FUpdateLockCount == 0) {
        FChanged = false;
        DoChange();
    } else {
        FChanged = true;
    }
}

// A change of an adopted object counts as a change of the holder, so it climbs on to whoever
// listens to the holder.
void TqxSkinPersistent::SubItemChanged(TObject *)
{
    Changed();
}

// Replaces the owner and the listener of any former holder. Storing the object, and so keeping it
// alive, is left to the caller.
void TqxSkinPersistent::Adopt(TqxSkinCustomPersistentObject *AObject)
{
    AObject->SetOwner(this);
    AObject->OnChange = TNotifyEvent(this, &TqxSkinPersistent::SubItemChanged);
}

TqxSkinProperty *TqxSkinPersistent::AdoptProperty(std::unique_ptr<TqxSkinProperty> AProperty)
{
    Adopt(AProperty.get());
    FProperties.push_back(std::move(AProperty));
    // Comes after the property is stored, so that a listener already finds it in the list.
    Changed();
    return FProperties.back().get();
}

// An unknown class name gives null and changes nothing. The name is not checked against the
// properties already present.
TqxSkinProperty *TqxSkinPersistent::AddProperty(const QString &AName, const QString &AClassName)
{
    const TPropertyClass *propertyClass = FindPropertyClass(AClassName);
    if (propertyClass == nullptr) {
        return nullptr;
    }
    return AdoptProperty(propertyClass->Factory(this, AName));
}

// Although const, this may reorder FProperties, so positions in the list do not hold across a
// lookup.
TqxSkinProperty *TqxSkinPersistent::GetPropertyByName(const QString &AName) const
{
    SortForLookup();
    return FindSkinObjectByName(FProperties, AName);
}

void TqxSkinPersistent::Sort()
{
    SortSkinObjectsByName(FProperties);
}

void TqxSkinPersistent::SortForLookup() const
{
    // Changed clears the flag, so a run of lookups without changes in between sorts only once.
    if (!FSorted) {
        // Sorting reorders the lists but changes nothing a listener cares about.
        const_cast<TqxSkinPersistent *>(this)->Sort();
        FSorted = true;
    }
}

// Finds the property by address, not by name, and frees it; the caller's pointer is invalid
// afterwards. One that is not in this list, or null, is ignored without a notice.
void TqxSkinPersistent::DeleteProperty(TqxSkinProperty *AProperty)
{
    auto found = std::find_if(FProperties.begin(), FProperties.end(), [AProperty](const auto &p) {
        return p.get() == AProperty;
    });
    if (found != FProperties.end()) {
        FProperties.erase(found);
        Changed();
    }
}

void TqxSkinPersistent::ClearProperties()
{
    if (!FProperties.empty()) {
        FProperties.clear();
        Changed();
    }
}

// The count check catches extra properties in AOther, which the loop would not see: A, B against
// A, B, C fails as 2 against 3. With equal counts, a name missing in AOther gives null, which
// Compare rejects. The holders' own names are not compared.
bool TqxSkinPersistent::CompareProperties(const TqxSkinPersistent *AOther) const
{
    if (AOther->PropertyCount() != PropertyCount()) {
        return false;
    }
    // By name: a lookup may have put either list in name order and the other not.
    SortForLookup();
    for (const auto &property : FProperties) {
        if (!property->Compare(AOther->GetPropertyByName(property->Name()))) {
            return false;
        }
    }
    return true;
}

void TqxSkinPersistent::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxSkinPersistent *>(Source);
    if (source == nullptr) {
        TqxSkinCustomPersistentObject::Assign(Source);
        return;
    }
    BeginUpdate();
    SetName(source->Name());
    FProperties.clear();
    for (const auto &property : source->FProperties) {
        std::unique_ptr<TqxSkinCustomPersistentObject> copy = property->Clone();
        // The cast holds because a clone has the class of its source. Adopting gives the copy this
        // holder as owner and listener.
        AdoptProperty(
            std::unique_ptr<TqxSkinProperty>(static_cast<TqxSkinProperty *>(copy.release())));
    }
    // An empty source adopts nothing, so without this call the emptied list could go unreported.
    Changed();
    EndUpdate();
}

// Adds to the properties already present and does not clear them first.
void TqxSkinPersistent::ReadProperties(TqxSkinReader &AReader)
{
    // A record holds at least its class name, its name and a one-byte value.
    const Integer count = AReader.ReadCount(9);
    for (Integer i = 0; i < count; ++i) {
        const QString className = AReader.ReadString();
        const QString name = AReader.ReadString();
        const TPropertyClass *propertyClass = FindPropertyClass(className);
        if (propertyClass == nullptr) {
            // A record carries no length, so the value of an unknown class cannot be skipped and
            // reading has to stop. Properties read before it stay in the list.
            throw EClassNotFound(QStringLiteral("Class %1 not found").arg(className));
        }
        TqxSkinProperty *property = AdoptProperty(propertyClass->Factory(this, name));
        // Class name and name are already consumed, so only the value is read, not the whole
        // record as in ReadFromStream.
        property->ReadData(AReader);
    }
}

// Writes the list in its current order, which an earlier lookup may have sorted.
void TqxSkinPersistent::WriteProperties(TqxSkinWriter &AWriter) const
{
    AWriter.WriteInteger(PropertyCount());
    for (const auto &property : FProperties) {
        property->WriteToStream(AWriter);
    }
}

// Runs the work without telling the listener, then or later. With FChanged false before, changes
// in AWork set it to true and the scope sets it back to false; a change already pending from an
// outer lock stays pending. The scope also restores both fields when AWork throws.
void TqxSkinPersistent::RunLocked(const std::function<void()> &AWork)
{
    const bool changed = FChanged;
    ++FUpdateLockCount;
    TFinallyScope done([&] {
        --FUpdateLockCount;
        FChanged = changed;
    });
    AWork();
}

void TqxSkinPersistent::TakeProperties(TqxSkinPersistent &ASource)
{
    FProperties = std::move(ASource.FProperties);
    // A moved-from container need not be empty, so it is emptied explicitly.
    ASource.FProperties.clear();
    for (const auto &property : FProperties) {
        // Owner and OnChange still point to ASource and have to be redirected to this holder.
        Adopt(property.get());
    }
    Changed();
}

// Properties

void TqxSkinProperty::ReadFromStream(TqxSkinReader &AReader)
{
    // Expects the class name that WriteToStream puts first to be consumed already.
    SetName(AReader.ReadString());
    ReadData(AReader);
}

void TqxSkinProperty::WriteToStream(TqxSkinWriter &AWriter) const
{
    AWriter.WriteString(ClassType()->ClassName());
    AWriter.WriteString(Name());
    WriteData(AWriter);
}

// Derived from the class, not from Name(): TqxSkinIntegerProperty gives "Integer" and TqxSkinColor
// gives "Color".
QString TqxSkinProperty::GetDisplayName() const
{
    QString name = ClassType()->ClassName();
    name.remove(QStringLiteral("TqxSkin"), Qt::CaseInsensitive);
    name.remove(QStringLiteral("Property"), Qt::CaseInsensitive);
    return name;
}

bool TqxSkinProperty::Compare(const TqxSkinProperty *AOther) const
{
    // The class test has to stand before SameValue, whose implementations cast AOther without a
    // check.
    return AOther != nullptr && AOther->ClassType() == ClassType() && AOther->Name() == Name()
           && SameValue(AOther);
}

TqxSkinColor::TqxSkinColor(TPersistent *AOwner, const QString &AName)
    : TqxSkinValueProperty(AOwner, AName)
{
    FValue = clDefault;
}

// Borders

TqxSkinBorder::TqxSkinBorder(TPersistent *AOwner, const QString &AName, TqxSkinBorderSide ASide)
    : TqxSkinProperty(AOwner, AName)
    , FSide(ASide)
{}

void TqxSkinBorder::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        Changed();
    }
}

void TqxSkinBorder::SetThin(Integer Value)
{
    if (FThin != Value) {
        FThin = Value;
        Changed();
    }
}

// Goes through the setters, so values that differ are reported. The order has to match WriteData.
void TqxSkinBorder::ReadData(TqxSkinReader &AReader)
{
    SetColor(AReader.ReadColor());
    SetThin(AReader.ReadInteger());
}

void TqxSkinBorder::WriteData(TqxSkinWriter &AWriter) const
{
    AWriter.WriteColor(FColor);
    AWriter.WriteInteger(FThin);
}

// The copy has no owner or listener until someone adopts it, so the fields are set directly.
std::unique_ptr<TqxSkinCustomPersistentObject> TqxSkinBorder::Clone() const
{
    auto copy = std::make_unique<TqxSkinBorder>(nullptr, Name(), FSide);
    copy->FColor = FColor;
    copy->FThin = FThin;
    return copy;
}

// Copies colour and Thin but not the name or the side.
void TqxSkinBorder::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxSkinBorder *>(Source)) {
        SetColor(source->FColor);
        SetThin(source->FThin);
    } else {
        TqxSkinProperty::Assign(Source);
    }
}

bool TqxSkinBorder::SameValue(const TqxSkinProperty *AOther) const
{
    const auto *other = static_cast<const TqxSkinBorder *>(AOther);
    return other->FColor == FColor && other->FThin == FThin;
}

TqxSkinBorders::TqxSkinBorders(TPersistent *AOwner, const QString &AName)
    : TqxSkinProperty(AOwner, AName)
{
    // The four borders exist from here on; Assign and Clone copy into them instead of replacing
    // them.
    for (Byte side = bsLeftSide; side <= bsBottomSide; ++side) {
        FBorders[side] = std::make_unique<TqxSkinBorder>(
            this, BorderNames[side], static_cast<TqxSkinBorderSide>(side));
        FBorders[side]->OnChange = TNotifyEvent(this, &TqxSkinBorders::BorderChanged);
    }
}

TqxSkinBorders::~TqxSkinBorders() = default;

// WriteData puts a class name before each border, so its output needs AWithClassNames set. The
// class name is only read past, not checked. The border takes the name found in the stream.
void TqxSkinBorders::ReadBorders(TqxSkinReader &AReader, bool AWithClassNames)
{
    for (const auto &border : FBorders) {
        if (AWithClassNames) {
            (void)AReader.ReadString();
        }
        border->ReadFromStream(AReader);
    }
}

void TqxSkinBorders::WriteData(TqxSkinWriter &AWriter) const
{
    for (const auto &border : FBorders) {
        border->WriteToStream(AWriter);
    }
}

std::unique_ptr<TqxSkinCustomPersistentObject> TqxSkinBorders::Clone() const
{
    auto copy = std::make_unique<TqxSkinBorders>(nullptr, Name());
    for (Byte side = bsLeftSide; side <= bsBottomSide; ++side) {
        copy->FBorders[side]->Assign(FBorders[side].get());
        // Border Assign leaves the name out, and reading a stream may have changed it from the
        // default, so it is copied separately.
        copy->FBorders[side]->SetName(FBorders[side]->Name());
    }
    return copy;
}

void TqxSkinBorders::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxSkinBorders *>(Source)) {
        for (Byte side = bsLeftSide; side <= bsBottomSide; ++side) {
            FBorders[side]->Assign(source->FBorders[side].get());
        }
    } else {
        TqxSkinProperty::Assign(Source);
    }
}

bool TqxSkinBorders::SameValue(const TqxSkinProperty *AOther) const
{
    const auto *other = static_cast<const TqxSkinBorders *>(AOther);
    for (Byte side = bsLeftSide; side <= bsBottomSide; ++side) {
        // Compare also covers the border's name, so equal colours under different names count as
        // different.
        if (!FBorders[side]->Compare(other->FBorders[side].get())) {
            return false;
        }
    }
    return true;
}
