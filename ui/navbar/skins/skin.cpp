/*
 * Keeps a skin's colours, control groups and properties, and moves them to and from a versioned
 * binary stream. A load fills a temporary skin through ReadContent, and TakeContent then moves the
 * result into the target. Methods that alter the content end in Changed, and DoChange passes the
 * news to the registered listeners before the inherited handling. Larger changes run between
 * BeginUpdate and EndUpdate, held by a scoped lock.
 */
#include "ui/navbar/skins/skin.h"

#include "ui/common/gdiplus/gdiplus_binding.h"

#include <algorithm>
#include <cmath>

namespace {

const QByteArray SkinSignature = QByteArrayLiteral("qxSkin");

/// Restores the update lock however a change ends.
class TUpdateLock
{
public:
    explicit TUpdateLock(TqxSkinPersistent *AObject)
        : FObject(AObject)
    {
        FObject->BeginUpdate();
    }
    ~TUpdateLock() { FObject->EndUpdate(); }
    TUpdateLock(const TUpdateLock &) = delete;
    TUpdateLock &operator=(const TUpdateLock &) = delete;

private:
    TqxSkinPersistent *FObject;
};

} // namespace

TqxSkin::TqxSkin(const QString &AName)
    : TqxSkinPersistent(nullptr, AName)
{}

TqxSkin::~TqxSkin()
{
    // Listeners outlive nothing of ours: they are told nothing more.
    FListeners.clear();
}

// The skin keeps ownership of the returned colour, which lives until Clear, Assign or a load
// replaces the list. Names are not checked for duplicates, so adding one twice gives two entries.
TqxSkinColor *TqxSkin::AddColor(const QString &AName, TColor AValue)
{
    auto color = std::make_unique<TqxSkinColor>(this, AName);
    color->SetValue(AValue);
    Adopt(color.get());
    FColors.push_back(std::move(color));
    Changed();
    return FColors.back().get();
}

TqxSkinColor *TqxSkin::GetColorByName(const QString &AName) const
{
    SortForLookup();
    return FindSkinObjectByName(FColors, AName);
}

TqxSkinControlGroup *TqxSkin::AddGroup(const QString &AName)
{
    auto group = std::make_unique<TqxSkinControlGroup>(this, AName);
    Adopt(group.get());
    FGroups.push_back(std::move(group));
    Changed();
    return FGroups.back().get();
}

TqxSkinControlGroup *TqxSkin::GetGroupByName(const QString &AName) const
{
    SortForLookup();
    return FindSkinObjectByName(FGroups, AName);
}

// Reorders the lists themselves, so a later SaveToStream writes colours and groups in the sorted
// order.
void TqxSkin::Sort()
{
    TqxSkinPersistent::Sort();
    SortSkinObjectsByName(FColors);
    SortSkinObjectsByName(FGroups);
}

// Drops the content only: the version and the registered listeners stay.
void TqxSkin::Clear()
{
    TUpdateLock lock(this);
    FGroups.clear();
    FColors.clear();
    ClearProperties();
    Changed();
}

void TqxSkin::AddListener(IqxSkinChangeListener *AListener)
{
    // Null is ignored, and a listener registered twice is still called once per change.
    if (AListener != nullptr
        && std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end()) {
        FListeners.push_back(AListener);
    }
}

void TqxSkin::RemoveListener(IqxSkinChangeListener *AListener)
{
    FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), AListener),
                     FListeners.end());
}

void TqxSkin::DoChange()
{
    NotifyListeners();
    TqxSkinPersistent::DoChange();
}

void TqxSkin::NotifyListeners()
{
    // A listener's lookups may add placeholders to this skin; the raised lock keeps those
    // changes from calling the listeners again, and what they changed is no news to them.
    RunLocked([this] {
        // The loop walks a copy because a listener may add or remove listeners while it is called.
        // With A, B and C registered, if A removes B, the check against the live list skips B and
        // C is still called. A listener added meanwhile waits for the next change.
        const std::vector<IqxSkinChangeListener *> listeners = FListeners;
        for (IqxSkinChangeListener *listener : listeners) {
            if (std::find(FListeners.begin(), FListeners.end(), listener) != FListeners.end()) {
                listener->SkinChanged(this);
            }
        }
    });
}

void TqxSkin::LoadFromStream(TStream *AStream)
{
    // Without GDI+ the call returns silently, with the stream unread and the skin unchanged.
    if (!IsGdiPlusAvailable()) {
        return;
    }
    // The content is read into a skin of its own and taken over only when the whole stream has
    // been read, so that a damaged stream leaves this skin as it was.
    TqxSkin loaded;
    TqxSkinReader reader(AStream);
    loaded.ReadContent(reader);
    // Taken only after ReadContent has succeeded, so an exception from reading leaves before this
    // skin is touched.
    TUpdateLock lock(this);
    TakeContent(loaded);
}

void TqxSkin::ReadContent(TqxSkinReader &AReader)
{
    (void)AReader.ReadInteger();
    // The buffer is sized from the expected signature, not from the length read before it, so a
    // wrong length in the stream cannot change how much is read here.
    QByteArray signature(SkinSignature.size(), Qt::Uninitialized);
    AReader.Stream()->ReadBuffer(signature.data(), Integer(signature.size()));
    if (signature != SkinSignature) {
        throw EqxSkin(QStringLiteral("Invalid stream format"));
    }
    const double version = AReader.ReadDouble();
    // NaN compares false with everything and would slip past the "older than 1.0" test below.
    if (!std::isfinite(version)) {
        throw EqxSkin(QStringLiteral("Invalid stream format"));
    }
    FVersion = version;
    SetName(AReader.ReadString());
    if (version < 1.0) {
        throw EqxSkin(QStringLiteral(
            "The skin data version is older than the current version of the skin library.\n"
            "Skins cannot be loaded due to a version mismatch."));
    }
    // A colour record holds at least its name and value (and its class name from 0.92).
    const Integer colorCount = AReader.ReadCount(version >= 0.92 ? 12 : 8);
    for (Integer i = 0; i < colorCount; ++i) {
        if (version >= 0.92) {
            (void)AReader.ReadString();
        }
        // The name is read into a variable first because C++ does not fix the order in which
        // arguments are evaluated; two reads inside one call could swap name and value.
        const QString name = AReader.ReadString();
        AddColor(name, AReader.ReadColor());
    }
    ReadProperties(AReader);
    const Integer groupCount = AReader.ReadCount(8);
    for (Integer i = 0; i < groupCount; ++i) {
        AddGroup(AReader.ReadString())->ReadData(AReader, version);
    }
}

void TqxSkin::TakeContent(TqxSkin &ASource)
{
    FGroups = std::move(ASource.FGroups);
    ASource.FGroups.clear();
    FColors = std::move(ASource.FColors);
    ASource.FColors.clear();
    // The objects were created for and adopted by the source, which in LoadFromStream is a local
    // about to be destroyed, so they must be adopted by this skin.
    for (const auto &group : FGroups) {
        Adopt(group.get());
    }
    for (const auto &color : FColors) {
        Adopt(color.get());
    }
    TakeProperties(ASource);
    SetName(ASource.Name());
    FVersion = ASource.FVersion;
    Changed();
}

// The order of the fields has to match ReadContent: signature length, signature, version, name,
// colours, properties, groups.
void TqxSkin::SaveToStream(TStream *AStream) const
{
    TqxSkinWriter writer(AStream);
    writer.WriteInteger(Integer(SkinSignature.size()));
    AStream->WriteBuffer(SkinSignature.constData(), Integer(SkinSignature.size()));
    // Writes the current format version, not FVersion, so a skin loaded from an older stream is
    // saved as the current one.
    writer.WriteDouble(CurrentVersion);
    writer.WriteString(Name());
    writer.WriteInteger(ColorCount());
    for (const auto &color : FColors) {
        color->WriteToStream(writer);
    }
    WriteProperties(writer);
    writer.WriteInteger(GroupCount());
    for (const auto &group : FGroups) {
        group->WriteData(writer);
    }
}

std::unique_ptr<TqxSkinCustomPersistentObject> TqxSkin::Clone() const
{
    auto copy = std::make_unique<TqxSkin>(Name());
    // The cast is needed because Assign takes a non-const source. Listeners are not carried over
    // to the copy.
    copy->Assign(const_cast<TqxSkin *>(this));
    return copy;
}

void TqxSkin::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxSkin *>(Source);
    // A source that is not a skin is left to the inherited Assign.
    if (source == nullptr) {
        TqxSkinPersistent::Assign(Source);
        return;
    }
    TUpdateLock lock(this);
    TqxSkinPersistent::Assign(Source);
    FGroups.clear();
    FColors.clear();
    for (const auto &color : source->FColors) {
        AddColor(color->Name(), color->Value());
    }
    for (const auto &group : source->FGroups) {
        // A colour is rebuilt from its name and value, but a group is cloned whole. The cast
        // relies on a group's Clone returning a TqxSkinControlGroup, and release hands ownership
        // to the list.
        std::unique_ptr<TqxSkinCustomPersistentObject> copy = group->Clone();
        Adopt(copy.get());
        FGroups.emplace_back(static_cast<TqxSkinControlGroup *>(copy.release()));
    }
    FVersion = source->FVersion;
    Changed();
}
