/*
 * Watches the styles an item refers to and turns their changes into a layout or a repaint notice.
 * SetStyle and the style's observer calls lead to RecomputeSlot, which compares the style with the
 * values remembered in the slot and reports through Changed. BeginChange and EndChange merge
 * several reports into one. On the item's side the data object is made on first need, and
 * StylesDataChanged either recreates the link controls or refreshes their view parameters.
 */
#include "ui/bars/model/item_styles.h"

#include "platform/fw/exceptions.h"
#include "platform/win/colors.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"

#include <algorithm>

namespace {

/// Face names are remembered as the font description holds them: at most 31 characters.
constexpr qsizetype MaxFaceNameLength = 31;

// Two unassigned colours count as equal whatever values are stored. Assigned ones are compared as
// RGB, so a system colour and a literal colour that resolve to the same RGB are no change.
bool ColorDiffers(bool AWasAssigned, TColor AOld, bool AIsAssigned, TColor ANew)
{
    if (AWasAssigned != AIsAssigned) {
        return true;
    }
    return AIsAssigned && ColorToRGB(AOld) != ColorToRGB(ANew);
}

} // namespace

TqxBarItemStylesData::TqxBarItemStylesData(TPersistent *AOwner, Integer ASlotCount)
    : TqcInterfacedPersistent(AOwner)
    , FSlots(size_t(std::max(ASlotCount, 0)))
{}

TqxBarItemStylesData::~TqxBarItemStylesData()
{
    // With the flag set, the SetStyle calls below still remove the listeners, but RecomputeSlot
    // returns at once and the owner gets no notice.
    FDestroying = true;
    for (Integer i = 0; i < SlotCount(); ++i) {
        SetStyle(i, nullptr);
    }
}

TqcStyle *TqxBarItemStylesData::GetStyle(Integer AIndex) const
{
    return AIndex >= 0 && AIndex < SlotCount() ? FSlots[size_t(AIndex)].Style : nullptr;
}

Integer TqxBarItemStylesData::GetStyleUseCount(const TqcCustomStyle *AStyle) const
{
    return Integer(std::count_if(FSlots.begin(), FSlots.end(), [AStyle](const TSlot &ASlot) {
        return ASlot.Style == AStyle;
    }));
}

void TqxBarItemStylesData::SetStyle(Integer AIndex, TqcStyle *AStyle)
{
    if (AIndex < 0 || AIndex >= SlotCount()) {
        throw CreateFmt<EListError>(SListIndexError, {AIndex});
    }
    TSlot &slot = FSlots[size_t(AIndex)];
    if (slot.Style == AStyle) {
        return;
    }
    TqcStyle *old = slot.Style;
    // Stored before counting, so the counts below describe the new state: 0 means the old style's
    // last slot has gone, 1 means the new style's first slot has come. One style in two slots is
    // thus listened to once, and clearing one of them keeps the listener.
    slot.Style = AStyle;
    if (old != nullptr && GetStyleUseCount(old) == 0) {
        old->RemoveListener(this);
    }
    if (AStyle != nullptr && GetStyleUseCount(AStyle) == 1) {
        AStyle->AddListener(this);
    }
    RecomputeSlot(slot);
}

// Compares everything with the remembered values first and overwrites them afterwards; storing
// earlier would hide the change.
void TqxBarItemStylesData::RecomputeSlot(TSlot &ASlot)
{
    if (FDestroying) {
        return;
    }
    TqcStyle *style = ASlot.Style;
    const TqcStyleValues values = style != nullptr ? style->AssignedValues() : TqcStyleValues();
    const bool colorChanged = ColorDiffers(ASlot.Values.Contains(svColor),
                                           ASlot.Color,
                                           values.Contains(svColor),
                                           style != nullptr ? style->Color() : clDefault);
    const bool textColorChanged = ColorDiffers(ASlot.Values.Contains(svTextColor),
                                               ASlot.TextColor,
                                               values.Contains(svTextColor),
                                               style != nullptr ? style->TextColor() : clDefault);
    TFontDescription font;
    if (values.Contains(svFont)) {
        TFont *source = style->Font();
        // The name is cut before it is compared and stored, so a longer name does not differ from
        // its own remembered form on each call.
        font = TFontDescription{source->Height(),
                                source->Pitch(),
                                source->Style(),
                                source->Charset(),
                                source->Name().left(MaxFaceNameLength)};
    }
    bool fontChanged = ASlot.Values.Contains(svFont) != values.Contains(svFont);
    if (!fontChanged && values.Contains(svFont)) {
        const TFontDescription &old = ASlot.Font;
        fontChanged = old.Height != font.Height || old.Pitch != font.Pitch
                      || old.Style != font.Style || old.Charset != font.Charset
                      || old.Name != font.Name;
    }

    // Values that are not assigned leave their old colour or font in the slot; this set decides
    // whether those fields count.
    ASlot.Values = values;
    if (values.Contains(svColor)) {
        ASlot.Color = style->Color();
    }
    if (values.Contains(svFont)) {
        ASlot.Font = font;
    }
    if (values.Contains(svTextColor)) {
        ASlot.TextColor = style->TextColor();
    }

    // A layout notice also covers changed colours, so at most one notice is sent per slot.
    if (fontChanged) {
        Changed(sckLayout);
    } else if (colorChanged || textColorChanged) {
        Changed(sckRepaint);
    }
}

void TqxBarItemStylesData::BeginChange()
{
    // Only the outermost call resets the collected kind; a nested one must keep what was gathered
    // so far.
    if (FLockCount++ == 0) {
        FChangeKind = sckNone;
    }
}

void TqxBarItemStylesData::EndChange()
{
    // An EndChange without its BeginChange is ignored, which keeps the count from going negative.
    if (FLockCount == 0) {
        return;
    }
    if (--FLockCount == 0 && FChangeKind != sckNone) {
        // Copied and cleared before the notice goes out with the lock at 0, so a handler that
        // starts another change finds a clean state.
        const TqxBarItemStyleChangeKind kind = FChangeKind;
        FChangeKind = sckNone;
        Changed(kind);
    }
}

void TqxBarItemStylesData::Changed(TqxBarItemStyleChangeKind AKind)
{
    // The kinds are compared by name because their numbers are not in order of strength: sckNone
    // is the highest.
    if (FLockCount > 0) {
        // Layout wins over repaint, repaint over nothing.
        if (AKind == sckLayout || (AKind == sckRepaint && FChangeKind == sckNone)) {
            FChangeKind = AKind;
        }
        return;
    }
    if (AKind != sckNone && OnChanged.Assigned()) {
        OnChanged(AKind == sckLayout);
    }
}

void TqxBarItemStylesData::StyleChanged(TqcCustomStyle *AStyle)
{
    // The style may sit in several slots; the lock turns their reports into one notice.
    BeginChange();
    for (TSlot &slot : FSlots) {
        if (slot.Style == AStyle) {
            RecomputeSlot(slot);
        }
    }
    EndChange();
}

void TqxBarItemStylesData::StyleRemoved(TqcCustomStyle *AStyle)
{
    BeginChange();
    for (Integer i = 0; i < SlotCount(); ++i) {
        if (FSlots[size_t(i)].Style == AStyle) {
            // Goes through SetStyle so that the listener is dropped with the last slot and the
            // slot's values are compared again.
            SetStyle(i, nullptr);
        }
    }
    EndChange();
}

// --- the item's side ---

TqxBarItemStylesData *TqxBarItem::StylesData()
{
    if (FStylesData == nullptr) {
        FStylesData.reset(new TqxBarItemStylesData(this, GetStyleCount()));
        FStylesData->OnChanged = TqxBarItemStylesChangedEvent(this, &TqxBarItem::StylesDataChanged);
    }
    return FStylesData.get();
}

TqcStyle *TqxBarItem::GetStyleByIndex(Integer AIndex) const
{
    return FStylesData != nullptr ? FStylesData->GetStyle(AIndex) : nullptr;
}

void TqxBarItem::SetStyleByIndex(Integer AIndex, TqcStyle *AStyle)
{
    // Clearing a valid slot needs no data object. A bad index goes on to SetStyle, which raises
    // the list index error.
    if (AStyle == nullptr && FStylesData == nullptr && AIndex >= 0 && AIndex < GetStyleCount()) {
        return;
    }
    StylesData()->SetStyle(AIndex, AStyle);
}

void TqxBarItem::StylesDataChanged(bool ALayoutChanged)
{
    if (IsDestroying()) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
    const bool locked = manager != nullptr && manager->IsUpdateLocked();
    // Walks a copy, so the loop stays valid if recreating a control changes the item's links.
    for (TqxBarItemLink *link : std::vector<TqxBarItemLink *>(FLinks)) {
        if (link->Control() == nullptr) {
            continue;
        }
        if (ALayoutChanged) {
            // While the manager's updates are locked the controls are not recreated one by one;
            // the rebuild request below is still made.
            if (!locked) {
                link->RecreateControl();
            }
        } else {
            QueryItemControl(link->Control())->RefreshViewParams();
        }
    }
    if (ALayoutChanged) {
        RebuildBarWindows(AllBarControlKinds);
    } else {
        UpdateControls();
    }
}
