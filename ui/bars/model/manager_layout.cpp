// Reading and writing the manager's stored layout. Every store gets the same sections: the main
// values, the item list (which tells items added since the layout was written from items the
// user removed), one section per toolbar with its links below it, and one per named sub item.
// Toolbars give and take their positions through the installed position store; with none
// installed there is no layout store, and nothing is read or written.

#include "platform/fw/classes.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/registry.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/base/bar_manager_layout.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"

#include <algorithm>
#include <vector>

namespace {

/// Bars made by merging are rebuilt by merging at the next start, never stored.
bool BarCreatedByMerging(const TqxBar *ABar)
{
    return ABar->MergeData() != nullptr && ABar->MergeData()->CreatedByMerging;
}

/// A bar merged into another is stored as it was before the merge; a bar hidden only while its
/// form's window is made again is stored as shown.
bool StoredVisibility(TqxBar *ABar)
{
    const TqxBarMergeData *merge = ABar->MergeData();
    if (merge != nullptr && merge->MergedInto != nullptr) {
        return merge->VisibleBeforeMerging;
    }
    IqxBarManagerFormMessages *messages = BarManagerFormMessages();
    return ABar->Visible() || (messages != nullptr && messages->IsBarHiddenForRecreation(ABar));
}

QString BarSection(const QString &ABase, Integer AIndex)
{
    return ABase + QStringLiteral("Bar") + QString::number(AIndex);
}

QString SubItemSection(const QString &ABase, const QString &AName)
{
    return ABase + QStringLiteral("SubItem_") + AName;
}

/// Named sub items keep their own link lists; every other item stores nothing of its own.
TCustomqxBarSubItem *StoredSubItem(TqxBarItem *AItem)
{
    auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(AItem);
    return subItem != nullptr && !subItem->Name().isEmpty() ? subItem : nullptr;
}

void WriteBar(TqxBar *ABar,
              IqxBarPositionStore *APositions,
              TCustomIniFile *AStore,
              const QString &ASection,
              const QString &ADelimiter)
{
    const TqxBarStoredPosition position = APositions->GetBarPosition(ABar);
    AStore->WriteString(ASection, QStringLiteral("Caption"), ABar->Caption());
    if (!position.DockControl.isEmpty()) {
        AStore->WriteString(ASection, QStringLiteral("DockControl"), position.DockControl);
    }
    if (!position.DockedDockControl.isEmpty()) {
        AStore->WriteString(
            ASection, QStringLiteral("DockedDockControl"), position.DockedDockControl);
    }
    AStore->WriteInteger(
        ASection, QStringLiteral("DockedDockingStyle"), position.DockedDockingStyle);
    AStore->WriteInteger(ASection, QStringLiteral("DockedLeft"), position.DockedLeft);
    AStore->WriteInteger(ASection, QStringLiteral("DockedTop"), position.DockedTop);
    AStore->WriteInteger(ASection, QStringLiteral("DockingStyle"), position.DockingStyle);
    AStore->WriteInteger(ASection, QStringLiteral("FloatClientHeight"), position.FloatClientHeight);
    AStore->WriteInteger(ASection, QStringLiteral("FloatClientWidth"), position.FloatClientWidth);
    AStore->WriteInteger(ASection, QStringLiteral("FloatLeft"), position.FloatLeft);
    AStore->WriteInteger(ASection, QStringLiteral("FloatTop"), position.FloatTop);
    AStore->WriteBool(ASection, QStringLiteral("OneOnRow"), position.OneOnRow);
    AStore->WriteInteger(ASection, QStringLiteral("Row"), position.Row);
    AStore->WriteBool(ASection, QStringLiteral("Visible"), StoredVisibility(ABar));
    ABar->ItemLinks()->WriteLayout(AStore, ASection, ADelimiter);
}

/// A bar read back stands on its own again: the copies of its links leave the bar it was merged
/// into. Its visibility is the stored one, not the one from before the merge.
void LeaveMerge(TqxBar *ABar)
{
    if (TqxBarMergeData *merge = ABar->MergeData(); merge != nullptr && merge->MergedInto) {
        UnmergeBar(merge->MergedInto, ABar, false);
    }
}

/// Applies the bar's section; the links first, then caption, position and visibility. With
/// AWithPosition false (a reset that is not a full one) position and visibility stay.
void ReadBar(TqxBar *ABar,
             IqxBarPositionStore *APositions,
             TCustomIniFile *AStore,
             const QString &ASection,
             const QString &ADelimiter,
             const QStringList &ANewItems,
             bool AWithPosition = true)
{
    ABar->ItemLinks()->ReadLayout(AStore, ASection, ADelimiter, ANewItems);
    try {
        if (AWithPosition) {
            ABar->SetVisible(false);
        }
        ABar->SetCaption(AStore->ReadString(ASection, QStringLiteral("Caption"), ABar->Caption()));
        if (!AWithPosition) {
            LeaveMerge(ABar);
            return;
        }
        TqxBarStoredPosition position = APositions->GetBarPosition(ABar);
        const auto readInt = [&](const char *AName, Integer &AValue) {
            AValue = AStore->ReadInteger(ASection, QString::fromLatin1(AName), AValue);
        };
        position.DockedDockControl
            = AStore->ReadString(ASection, QStringLiteral("DockedDockControl"), QString());
        readInt("DockedDockingStyle", position.DockedDockingStyle);
        readInt("DockedLeft", position.DockedLeft);
        readInt("DockedTop", position.DockedTop);
        position.OneOnRow
            = AStore->ReadBool(ASection, QStringLiteral("OneOnRow"), position.OneOnRow);
        readInt("FloatLeft", position.FloatLeft);
        readInt("FloatTop", position.FloatTop);
        readInt("FloatClientWidth", position.FloatClientWidth);
        readInt("FloatClientHeight", position.FloatClientHeight);
        position.DockControl
            = AStore->ReadString(ASection, QStringLiteral("DockControl"), QString());
        readInt("DockingStyle", position.DockingStyle);
        readInt("Row", position.Row);
        APositions->SetBarPosition(ABar, position);
        ABar->SetVisible(AStore->ReadBool(ASection, QStringLiteral("Visible"), false));
        LeaveMerge(ABar);
    } catch (const std::exception &) {
        // A section that cannot be applied leaves the bar showing what was applied so far.
        ABar->SetVisible(true);
    }
}

} // namespace

// --- the manager's side ---

IqxBarPositionStore *TqxBarManager::PositionStore() const
{
    IqxBarManagerLayout *layout = BarManagerLayout();
    return layout != nullptr ? layout->PositionStore() : nullptr;
}

QString TqxBarManager::GetIniBaseSection() const
{
    QString base = Name() + QLatin1Char('.');
    for (TComponent *owner = Owner(); owner != nullptr; owner = owner->Owner()) {
        if (!owner->Name().isEmpty()) {
            base = owner->Name() + QLatin1Char('.') + base;
        }
        if (dynamic_cast<TCustomForm *>(owner) != nullptr) {
            break;
        }
    }
    return base;
}

QString TqxBarManager::GetMainSectionName(const QString &ABase, bool ARegistry) const
{
    return ARegistry ? ABase : ABase + QStringLiteral("Main");
}

void TqxBarManager::LoadFromRegistry(const QString &APath)
{
    if (PositionStore() == nullptr) {
        return;
    }
    const QString path = NormalizeRegistryPath(APath);
    if (path.isEmpty()) {
        return;
    }
    TOwnedPtr<TRegistryIniFile> store(new TRegistryIniFile(path));
    ReadLayout(store.get(), path, true);
}

void TqxBarManager::SaveToRegistry(const QString &APath)
{
    if (PositionStore() == nullptr) {
        return;
    }
    const QString path = NormalizeRegistryPath(APath);
    if (path.isEmpty()) {
        return;
    }
    TOwnedPtr<TRegistryIniFile> store(new TRegistryIniFile(path));
    WriteLayout(store.get(), path, true);
    store->UpdateFile();
}

void TqxBarManager::LoadFromIniFile(const QString &AFileName)
{
    if (PositionStore() == nullptr) {
        return;
    }
    if (AFileName.isEmpty() && FLayoutStream == nullptr) {
        return;
    }
    TOwnedPtr<TMemIniFile> store(new TMemIniFile(AFileName));
    if (FLayoutStream != nullptr) {
        TOwnedPtr<TStringList> lines(new TStringList);
        lines->LoadFromStream(FLayoutStream);
        store->SetStrings(lines.get());
    }
    ReadLayout(store.get(), GetIniBaseSection(), false);
}

void TqxBarManager::SaveToIniFile(const QString &AFileName)
{
    if (PositionStore() == nullptr) {
        return;
    }
    if (AFileName.isEmpty() && FLayoutStream == nullptr) {
        return;
    }
    TOwnedPtr<TMemIniFile> store(new TMemIniFile(AFileName));
    WriteLayout(store.get(), GetIniBaseSection(), false);
    if (FLayoutStream != nullptr) {
        TOwnedPtr<TStringList> lines(new TStringList);
        store->GetStrings(lines.get());
        lines->SaveToStream(FLayoutStream);
    } else {
        store->UpdateFile();
    }
}

void TqxBarManager::EraseLayout(TCustomIniFile *AStore, const QString &ABase, bool ARegistry)
{
    if (ARegistry) {
        // The key and all its subkeys: the bars and links of the last save.
        AStore->EraseSection(ABase);
        return;
    }
    TOwnedPtr<TStringList> sections(new TStringList);
    AStore->ReadSections(sections.get());
    for (Integer i = 0; i < sections->Count(); ++i) {
        if (sections->Strings(i).startsWith(ABase, Qt::CaseInsensitive)) {
            AStore->EraseSection(sections->Strings(i));
        }
    }
}

void TqxBarManager::WriteLayout(TCustomIniFile *AStore, const QString &ABase, bool ARegistry)
{
    if (PositionStore() == nullptr) {
        return;
    }
    EraseLayout(AStore, ABase, ARegistry);
    const QString delimiter = GetLayoutNameDelimiter(ARegistry);
    const QString main = GetMainSectionName(ABase, ARegistry);
    AStore->WriteInteger(main, QStringLiteral("Version"), BarLayoutVersion);
    if (HasNonStandardStyle()) {
        AStore->WriteBool(
            main, QStringLiteral("MenusShowRecentItemsFirst"), FMenusShowRecentItemsFirst);
        AStore->WriteBool(
            main, QStringLiteral("ShowFullMenusAfterDelay"), FShowFullMenusAfterDelay);
    }
    AStore->WriteBool(main, QStringLiteral("LargeIcons"), FImageOptions->LargeIcons());
    AStore->WriteInteger(main, QStringLiteral("MenuAnimations"), FMenuAnimations);
    AStore->WriteBool(main, QStringLiteral("ShowHint"), FShowHint);
    AStore->WriteBool(main, QStringLiteral("ShowShortCutInHint"), FShowShortCutInHint);
    std::vector<TqxBar *> stored;
    for (Integer i = 0; i < FBars->Count(); ++i) {
        // A popup toolbar's own hidden bar (the quick-customization bar's) lives only while the
        // popup is open: storing it would bring back a stray bar at the next start.
        if (!BarCreatedByMerging(FBars->Items(i)) && !FBars->Items(i)->ItemLinks()->Internal) {
            stored.push_back(FBars->Items(i));
        }
    }
    AStore->WriteInteger(main, QStringLiteral("BarCount"), Integer(stored.size()));

    const QString items = ABase + QStringLiteral("Items");
    AStore->WriteInteger(items, QStringLiteral("ItemCount"), GetItemCount());
    for (Integer i = 0; i < GetItemCount(); ++i) {
        // An item without a name has no value to go by (and no INI file takes an empty key):
        // it stays new to every load, in the place it was designed in.
        if (!GetItem(i)->Name().isEmpty()) {
            AStore->WriteBool(items, GetItem(i)->Name(), true);
        }
    }
    // Consecutive numbers, so that each bar finds its own section when the form loads.
    for (size_t i = 0; i < stored.size(); ++i) {
        WriteBar(stored[i], PositionStore(), AStore, BarSection(ABase, Integer(i)), delimiter);
    }
    for (Integer i = 0; i < GetItemCount(); ++i) {
        if (TCustomqxBarSubItem *subItem = StoredSubItem(GetItem(i))) {
            subItem->ItemLinks()->WriteLayout(
                AStore, SubItemSection(ABase, subItem->Name()), delimiter);
        }
    }
    CallLayoutHandlers(FLayoutWriteHandlers, AStore, ABase, ARegistry);
}

void TqxBarManager::ReadLayout(TCustomIniFile *AStore, const QString &ABase, bool ARegistry)
{
    if (PositionStore() == nullptr) {
        return;
    }
    TUpdateScope update(*this);
    const QString delimiter = GetLayoutNameDelimiter(ARegistry);
    const QString main = GetMainSectionName(ABase, ARegistry);
    if (HasNonStandardStyle()) {
        SetMenusShowRecentItemsFirst(AStore->ReadBool(
            main, QStringLiteral("MenusShowRecentItemsFirst"), FMenusShowRecentItemsFirst));
        SetShowFullMenusAfterDelay(AStore->ReadBool(
            main, QStringLiteral("ShowFullMenusAfterDelay"), FShowFullMenusAfterDelay));
    }
    FImageOptions->SetLargeIcons(
        AStore->ReadBool(main, QStringLiteral("LargeIcons"), FImageOptions->LargeIcons()));
    const Integer animations
        = AStore->ReadInteger(main, QStringLiteral("MenuAnimations"), FMenuAnimations);
    if (animations >= maNone && animations <= maFade) {
        SetMenuAnimations(TqxBarMenuAnimations(animations));
    }
    SetShowHint(AStore->ReadBool(main, QStringLiteral("ShowHint"), FShowHint));
    SetShowShortCutInHint(
        AStore->ReadBool(main, QStringLiteral("ShowShortCutInHint"), FShowShortCutInHint));
    // A count from the store is trusted only as far as it is sane.
    constexpr Integer MaxStoredBars = 1024;
    const Integer barCount
        = std::clamp(AStore->ReadInteger(main, QStringLiteral("BarCount"), 0), 0, MaxStoredBars);

    const QString items = ABase + QStringLiteral("Items");
    QStringList newItems;
    if (AStore->ReadInteger(items, QStringLiteral("ItemCount"), -1) >= 0) {
        for (Integer i = 0; i < GetItemCount(); ++i) {
            const QString name = GetItem(i)->Name();
            if (!AStore->ReadBool(items, name, false)) {
                newItems.append(name);
            }
        }
    }
    for (Integer i = 0; i < barCount; ++i) {
        if (i >= FBars->Count()) {
            FBars->Add();
        }
        ReadBar(
            FBars->Items(i), PositionStore(), AStore, BarSection(ABase, i), delimiter, newItems);
    }
    for (Integer i = 0; i < GetItemCount(); ++i) {
        TCustomqxBarSubItem *subItem = StoredSubItem(GetItem(i));
        if (subItem == nullptr) {
            continue;
        }
        const QString section = SubItemSection(ABase, subItem->Name());
        if (AStore->ReadInteger(section, QStringLiteral("ItemLinkCount"), -1) >= 0) {
            subItem->ItemLinks()->ReadLayout(AStore, section, delimiter, newItems);
        }
    }
    CallLayoutHandlers(FLayoutReadHandlers, AStore, ABase, ARegistry);
}

void TqxBarManager::CallLayoutHandlers(const TqcEventHandlerCollection &AHandlers,
                                       TCustomIniFile *AStore,
                                       const QString &ABase,
                                       bool ARegistry)
{
    TqxBarIniFileEventData data{AStore, ARegistry, ABase, GetLayoutNameDelimiter(ARegistry)};
    AHandlers.Invoke(this, &data);
}

// --- the designed layout ---

void TqxBarManager::SaveInitialState()
{
    if (IsDesigning()) {
        return;
    }
    if (!FInitialState) {
        FInitialState.reset(new TMemIniFile(QString()));
    }
    FWritingInitialState = true;
    TFinallyScope done([&] { FWritingInitialState = false; });
    WriteLayout(FInitialState.get(), GetIniBaseSection(), false);
}

void TqxBarManager::LoadedLayout()
{
    SaveInitialState();
    if (IsDesigning()) {
        return;
    }
    if (FStoreInRegistry) {
        LoadFromRegistry(FRegistryPath);
    }
    if (FStoreInIniFile) {
        LoadFromIniFile(FIniFileName);
    }
}

Integer TqxBarManager::FindSavedBarIndex(const QString &ACaption) const
{
    if (!FInitialState) {
        return -1;
    }
    const QString base = GetIniBaseSection();
    const Integer count = FInitialState->ReadInteger(
        GetMainSectionName(base, false), QStringLiteral("BarCount"), 0);
    for (Integer i = 0; i < count; ++i) {
        if (FInitialState->ReadString(BarSection(base, i), QStringLiteral("Caption"), QString())
            == ACaption) {
            return i;
        }
    }
    return -1;
}

namespace {

/// Back to the designed usage: the links flagged in the snapshot count as recently used.
void ReadLinksUsage(TqxBarManager *AManager,
                    TqxBarItemLinks *ALinks,
                    TCustomIniFile *AStore,
                    const QString &ASection)
{
    const Integer count = std::min(
        AStore->ReadInteger(ASection, QStringLiteral("ItemLinkCount"), 0), ALinks->Count());
    for (Integer j = 0; j < count; ++j) {
        TqxBarItemLink *link = ALinks->Links(j);
        const bool used
            = AStore->ReadBool(TqxBarItemLinks::LinkSectionName(ASection, QStringLiteral("."), j),
                               QStringLiteral("MostRecentlyUsed"),
                               true);
        if (used) {
            link->SetUseCount(AManager->MostRecentlyUsedUseCount());
        } else {
            link->SetUseCount(0);
            link->MoveToRecentEnd();
        }
    }
    ALinks->CompactRecentOrder();
}

/// The sub items on the links, and the sub items on theirs, read back their designed links and
/// usage; each once, so that a menu reached twice is not read twice.
void ResetNestedSubItems(TqxBarManager *AManager,
                         TqxBarItemLinks *ALinks,
                         TCustomIniFile *AStore,
                         const QString &ABase,
                         std::vector<TCustomqxBarSubItem *> &AReset)
{
    for (Integer i = 0; i < ALinks->Count(); ++i) {
        TCustomqxBarSubItem *subItem = StoredSubItem(ALinks->Links(i)->Item());
        if (subItem == nullptr
            || std::find(AReset.begin(), AReset.end(), subItem) != AReset.end()) {
            continue;
        }
        AReset.push_back(subItem);
        const QString section = SubItemSection(ABase, subItem->Name());
        if (AStore->ReadInteger(section, QStringLiteral("ItemLinkCount"), -1) < 0) {
            continue;
        }
        subItem->ItemLinks()->ReadLayout(
            AStore, section, GetLayoutNameDelimiter(false), QStringList());
        ReadLinksUsage(AManager, subItem->ItemLinks(), AStore, section);
        ResetNestedSubItems(AManager, subItem->ItemLinks(), AStore, ABase, AReset);
    }
}

} // namespace

void TqxBarManager::ResetUsageDataNow()
{
    if (!FInitialState) {
        return;
    }
    const QString base = GetIniBaseSection();
    TUpdateScope update(*this);
    for (Integer i = 0; i < GetItemCount(); ++i) {
        if (TCustomqxBarSubItem *subItem = StoredSubItem(GetItem(i))) {
            ReadLinksUsage(this,
                           subItem->ItemLinks(),
                           FInitialState.get(),
                           SubItemSection(base, subItem->Name()));
        }
    }
    for (Integer i = 0; i < FBars->Count(); ++i) {
        TqxBar *bar = FBars->Items(i);
        const Integer saved = FindSavedBarIndex(bar->Caption());
        if (saved >= 0) {
            ReadLinksUsage(this, bar->ItemLinks(), FInitialState.get(), BarSection(base, saved));
        }
    }
}

void TqxBarManager::ResetBarFromInitialState(TqxBar *ABar, bool AFull)
{
    const Integer saved = ABar != nullptr ? FindSavedBarIndex(ABar->Caption()) : -1;
    if (saved < 0 || PositionStore() == nullptr) {
        return;
    }
    DoBarBeforeReset(ABar);
    {
        // One update of the bars: the rows the bar's designed place needs are made as in a
        // stored layout, and the bars are redrawn once, at the end.
        TUpdateScope update(*this);
        const QString base = GetIniBaseSection();
        ReadBar(ABar,
                PositionStore(),
                FInitialState.get(),
                BarSection(base, saved),
                GetLayoutNameDelimiter(false),
                QStringList(),
                AFull);
        // The links read back count as used as they were designed.
        ReadLinksUsage(this, ABar->ItemLinks(), FInitialState.get(), BarSection(base, saved));
        // The sub items on the bar go back to their designed links and usage too, and so do
        // the sub items on those, as deep as they go.
        std::vector<TCustomqxBarSubItem *> reset;
        ResetNestedSubItems(this, ABar->ItemLinks(), FInitialState.get(), base, reset);
    }
    DoBarAfterReset(ABar);
}
