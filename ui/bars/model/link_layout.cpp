// Links in a stored layout: each link in its own section ("ItemLink" and its number under the
// section of its bar or sub item), then the number of links written.

#include "platform/fw/ini_files.h"
#include "platform/fw/registry.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/streams.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"

namespace {

/// A one-byte set stored as a binary value.
void WriteByteValue(TCustomIniFile *AStore,
                    const QString &ASection,
                    const QString &AName,
                    Byte AValue)
{
    TOwnedPtr<TMemoryStream> stream(new TMemoryStream);
    stream->Write(&AValue, 1);
    // Back to the start, so that the store reads the byte and not from the end of the stream.
    stream->Seek(0, soBeginning);
    AStore->WriteBinaryStream(ASection, AName, stream.get());
}

/// The first byte of a binary value; false when there is none.
bool ReadByteValue(TCustomIniFile *AStore,
                   const QString &ASection,
                   const QString &AName,
                   Byte &AValue)
{
    // On failure AValue keeps what the caller put there, so callers set their default beforehand.
    if (!AStore->ValueExists(ASection, AName)) {
        return false;
    }
    TOwnedPtr<TMemoryStream> stream(new TMemoryStream);
    if (AStore->ReadBinaryStream(ASection, AName, stream.get()) < 1) {
        return false;
    }
    stream->Seek(0, soBeginning);
    return stream->Read(&AValue, 1) == 1;
}

// Each flag takes the bit of its enumeration value, so value 2 gives 4. Reordering the enumeration
// would change the meaning of layouts already stored.
Byte UserDefineByte(TqxBarUserDefines ASet)
{
    Byte value = 0;
    for (TqxBarUserDefine flag : {udCaption, udGlyph, udPaintStyle, udWidth}) {
        if (ASet.Contains(flag)) {
            value |= Byte(1 << flag);
        }
    }
    return value;
}

TqxBarUserDefines UserDefineSet(Byte AValue)
{
    TqxBarUserDefines set;
    // Only the listed flags are tested, so unknown bits in a stored byte are dropped.
    for (TqxBarUserDefine flag : {udCaption, udGlyph, udPaintStyle, udWidth}) {
        if ((AValue & (1 << flag)) != 0) {
            set.Include(flag);
        }
    }
    return set;
}

// Same bit scheme as UserDefineByte, and bound to the order of the enumeration in the same way.
Byte ViewLevelsByte(TqxBarItemViewLevels ASet)
{
    Byte value = 0;
    for (TqxBarItemViewLevel level :
         {ivlLargeIconWithText, ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly}) {
        if (ASet.Contains(level)) {
            value |= Byte(1 << level);
        }
    }
    return value;
}

TqxBarItemViewLevels ViewLevelsSet(Byte AValue)
{
    TqxBarItemViewLevels set;
    for (TqxBarItemViewLevel level :
         {ivlLargeIconWithText, ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly}) {
        if ((AValue & (1 << level)) != 0) {
            set.Include(level);
        }
    }
    return set;
}

/// Only the registry keeps a link's own glyph: INI files and the designed-layout snapshot hold
/// texts and numbers.
bool KeepsUserGlyph(const TCustomIniFile *AStore)
{
    return dynamic_cast<const TRegistryIniFile *>(AStore) != nullptr;
}

/// Stored enumeration values outside their range fall back to the first value.
template<class E>
E StoredEnum(Integer AValue, E ALast)
{
    // With a last value of 3, a stored 3 is kept, while 4 and -1 both give the first value.
    return AValue >= 0 && AValue <= Integer(ALast) ? E(AValue) : E(0);
}

} // namespace

// --- one link ---

bool TqxBarItemLink::ReadLayout(TCustomIniFile *AStore, const QString &ASection)
{
    // False is returned only for a stored name that the manager cannot find; the list then frees
    // the link. With no stored name the link keeps its present item and the rest is still read.
    const QString name = AStore->ReadString(ASection, QStringLiteral("ItemName"), QString());
    if (!name.isEmpty()) {
        TqxBarManager *manager = GetBarManager();
        TqxBarItem *item = manager != nullptr ? manager->FindItemByName(name) : nullptr;
        if (item == nullptr) {
            return false;
        }
        SetItem(item);
    }
    SetBeginGroup(AStore->ReadBool(ASection, QStringLiteral("BeginGroup"), false));
    // A one-character text is the set written as a digit; anything else is the binary value.
    const QString text = AStore->ReadString(ASection, QStringLiteral("UserDefine"), QString());
    Byte defines = 0;
    if (text.size() == 1 && text.at(0).isDigit()) {
        // The digit is the bit mask itself: "5" is binary 101 and selects the flags with the
        // values 0 and 2.
        defines = Byte(text.at(0).digitValue());
    } else {
        ReadByteValue(AStore, ASection, QStringLiteral("UserDefine"), defines);
    }
    const TqxBarUserDefines set = UserDefineSet(defines);
    // A user value is read only when its flag is set; otherwise the field keeps its present value.
    if (set.Contains(udCaption)) {
        FUserCaption = AStore->ReadString(ASection, QStringLiteral("UserCaption"), QString());
    }
    if (set.Contains(udPaintStyle)) {
        FUserPaintStyle = StoredEnum(
            AStore->ReadInteger(ASection, QStringLiteral("UserPaintStyle"), 0), psCaptionGlyph);
    }
    if (set.Contains(udWidth)) {
        FUserWidth = AStore->ReadInteger(ASection, QStringLiteral("UserWidth"), 100);
    }
    if (set.Contains(udGlyph) && KeepsUserGlyph(AStore)) {
        TMemoryStream stream;
        if (AStore->ReadBinaryStream(ASection, QStringLiteral("UserGlyph"), &stream) > 0) {
            // Reading the store left the position behind the data, so it goes back before the
            // glyph loads.
            stream.SetPosition(0);
            FUserGlyph->LoadFromStream(&stream);
        }
    }
    FUserDefine = set;
    TqxBarItemLinks *links = Links();
    // Menu links have none of these values. WriteLayout tests the same condition, and the two must
    // stay in step.
    if (links != nullptr && !links->IsMenuList()) {
        SetButtonGroup(
            StoredEnum(AStore->ReadInteger(ASection, QStringLiteral("ButtonGroup"), 0), bgpMember));
        SetPosition(StoredEnum(AStore->ReadInteger(ASection, QStringLiteral("Position"), 0),
                               ipContinuesRow));
        // A missing value leaves the link's view levels alone instead of setting an empty set.
        Byte levels = 0;
        if (ReadByteValue(AStore, ASection, QStringLiteral("ViewLevels"), levels)) {
            SetViewLevels(ViewLevelsSet(levels));
        }
        // Only held here: the list calls ApplyLoadedUsage with visibility when its last link has
        // been read. The usage values below wait for the same call.
        FLoadedVisible = AStore->ReadBool(ASection, QStringLiteral("Visible"), true);
    }
    if (links != nullptr && links->StoresUsage()) {
        LoadedUseCount = AStore->ReadInteger(ASection, QStringLiteral("UseCount"), 0);
        LoadedRecentIndex = AStore->ReadInteger(ASection, QStringLiteral("RecentIndex"), -1);
    }
    return true;
}

// The counterpart of ReadLayout: the section keys and the conditions around them must match, or
// values are lost on the way back.
void TqxBarItemLink::WriteLayout(TCustomIniFile *AStore, const QString &ASection) const
{
    AStore->WriteString(
        ASection, QStringLiteral("ItemName"), FItem != nullptr ? FItem->Name() : QString());
    AStore->WriteBool(ASection, QStringLiteral("BeginGroup"), FBeginGroup);
    // The set is written in binary form; the one-digit text is only understood when reading. The
    // byte tells the reader which user values follow.
    WriteByteValue(AStore, ASection, QStringLiteral("UserDefine"), UserDefineByte(FUserDefine));
    if (FUserDefine.Contains(udCaption)) {
        AStore->WriteString(ASection, QStringLiteral("UserCaption"), FUserCaption);
    }
    if (FUserDefine.Contains(udPaintStyle)) {
        AStore->WriteInteger(ASection, QStringLiteral("UserPaintStyle"), FUserPaintStyle);
    }
    if (FUserDefine.Contains(udWidth)) {
        AStore->WriteInteger(ASection, QStringLiteral("UserWidth"), FUserWidth);
    }
    if (FUserDefine.Contains(udGlyph) && KeepsUserGlyph(AStore)) {
        TMemoryStream stream;
        FUserGlyph->SaveToStream(&stream);
        stream.SetPosition(0);
        AStore->WriteBinaryStream(ASection, QStringLiteral("UserGlyph"), &stream);
    }
    TqxBarItemLinks *links = Links();
    if (links != nullptr && !links->IsMenuList()) {
        AStore->WriteInteger(ASection, QStringLiteral("ButtonGroup"), FButtonGroup);
        AStore->WriteInteger(ASection, QStringLiteral("Position"), FPosition);
        WriteByteValue(AStore, ASection, QStringLiteral("ViewLevels"), ViewLevelsByte(FViewLevels));
        AStore->WriteBool(ASection, QStringLiteral("Visible"), FVisible);
    }
    if (links != nullptr && links->StoresUsage()) {
        AStore->WriteInteger(ASection, QStringLiteral("UseCount"), FUseCount);
        AStore->WriteInteger(ASection, QStringLiteral("RecentIndex"), GetRecentIndex());
    }
    // Only the snapshot of the designed layout keeps it: usage resets go back to it.
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->IsWritingInitialState()) {
        AStore->WriteBool(ASection, QStringLiteral("MostRecentlyUsed"), FMostRecentlyUsed);
    }
}

// --- a link list ---

QString
TqxBarItemLinks::LinkSectionName(const QString &ASection, const QString &ADelimiter, Integer AIndex)
{
    // Section "Bar1" with the delimiter "." and index 2 gives "Bar1.ItemLink2".
    return ASection + ADelimiter + QStringLiteral("ItemLink") + QString::number(AIndex);
}

// Used by both reading and writing a link, so usage values left in a store are ignored while this
// is false.
bool TqxBarItemLinks::StoresUsage() const
{
    return FBarManager != nullptr && FBarManager->HasNonStandardStyle() && FUseRecentItems;
}

void TqxBarItemLinks::WriteLayout(TCustomIniFile *AStore,
                                  const QString &ASection,
                                  const QString &ADelimiter) const
{
    Integer written = 0;
    for (Integer i = 0; i < Count(); ++i) {
        TqxBarItemLink *link = Links(i);
        // A link is found again by its item's name, so one without a name could not be restored.
        // Links made by merging are not part of the list's own layout.
        if (link->Item() == nullptr || link->Item()->Name().isEmpty()
            || link->CreatedByMerging != nullptr) {
            continue;
        }
        // Numbered by links written, not by list position, because the reader expects no gaps: if
        // the second of four links is skipped, sections 0 to 2 are written and the count is 3.
        link->WriteLayout(AStore, LinkSectionName(ASection, ADelimiter, written));
        ++written;
    }
    // Sections with higher numbers from an earlier, longer list are not erased here; the count
    // keeps the reader away from them.
    AStore->WriteInteger(ASection, QStringLiteral("ItemLinkCount"), written);
}

void TqxBarItemLinks::ReadLayout(TCustomIniFile *AStore,
                                 const QString &ASection,
                                 const QString &ADelimiter,
                                 const QStringList &ANewItemNames)
{
    BeginUpdate();
    const auto finish = [this]() {
        RebuildLists();
        ApplyLoadedUsage(true);
        EndUpdate();
    };
    // Runs on an exception too, so EndUpdate always matches BeginUpdate. The derived lists are
    // rebuilt and the loaded usage applied while updates are still held back.
    TFinallyScope done([&] { finish(); });
    std::vector<TqxBarItemLink *> kept;
    if (ANewItemNames.isEmpty()) {
        Clear();
    } else {
        // Backwards, so freeing a link does not move those still to be visited.
        for (Integer i = Count() - 1; i >= 0; --i) {
            TqxBarItemLink *link = Links(i);
            const bool isNew = link->Item() != nullptr
                               && ANewItemNames.contains(link->Item()->Name(), Qt::CaseInsensitive);
            if (!isNew) {
                link->Free();
                continue;
            }
            // From here on it counts as an ordinary link; WriteLayout would otherwise leave it
            // out.
            link->CreatedByMerging = nullptr;
            // The links before it are all still there (the walk goes backwards).
            TqxBarItemLink *before = i > 0 ? Links(i - 1) : nullptr;
            // The name is kept, not the pointer, because the link before may be freed in the next
            // step. An empty name means the front of the list.
            link->AnchorItemName = before != nullptr && before->Item() != nullptr
                                       ? before->Item()->Name()
                                       : QString();
            // Inserted at the front, so the vector has list order although the walk runs
            // backwards.
            kept.insert(kept.begin(), link);
        }
    }
    // A count from the store is trusted only as far as it is sane.
    constexpr Integer MaxStoredLinks = 4096;
    // A stored -5 becomes 0 and 10000 becomes 4096, so a damaged count cannot make the loop run
    // on.
    const Integer stored = std::clamp(
        AStore->ReadInteger(ASection, QStringLiteral("ItemLinkCount"), 0), 0, MaxStoredLinks);
    // Each link goes in at index 0, so reading the last section first restores the stored order
    // and pushes the kept links behind all stored ones. A link whose item is unknown is freed and
    // leaves no gap.
    for (Integer j = stored - 1; j >= 0; --j) {
        TqxBarItemLink *link = InsertLink(0);
        if (!link->ReadLayout(AStore, LinkSectionName(ASection, ADelimiter, j))) {
            link->Free();
        }
    }
    // Goes in the old order, so a link that followed another kept link finds it already placed.
    // With A, B stored, N1 behind A and N2 behind N1, the list goes from A, B, N1, N2 to A, N1, B,
    // N2 and then A, N1, N2, B.
    for (TqxBarItemLink *link : kept) {
        if (link->AnchorItemName.isEmpty()) {
            link->SetIndex(0);
            continue;
        }
        // The first link with the anchor's item is taken. When the anchor is no longer in the
        // list, the link stays where it is, behind the stored ones.
        for (Integer i = 0; i < Count(); ++i) {
            TqxBarItemLink *other = Links(i);
            if (other != link && other->Item() != nullptr
                && other->Item()->Name() == link->AnchorItemName) {
                // Taking the link out from before its anchor moves the anchor down by one. A link
                // at 5 with its anchor at 3 goes to 4; a link at 0 goes to 3, as the anchor has
                // moved to 2.
                link->SetIndex(link->Index() > i ? i + 1 : i);
                break;
            }
        }
        link->AnchorItemName.clear();
    }
}
