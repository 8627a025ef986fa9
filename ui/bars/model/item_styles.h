#pragma once

// The style references of one item (its Style, and the edit style of edit items). The object
// listens to those styles, remembers the values it saw last and tells its item whether a style
// change needs a new layout (the font) or only a repaint (the colours). The bitmap of a style is
// not compared: changing it alone tells the item nothing.

#include "platform/fw/graphics/graphics_objects.h"
#include "ui/bars/base/item_view_params.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/styles/styles.h"

#include <vector>

/// What a style change asks of the item.
enum TqxBarItemStyleChangeKind : Byte { sckRepaint = 0, sckLayout = 1, sckNone = 2 };

using TqxBarItemStylesChangedEvent = TMethod<void(bool ALayoutChanged)>;

class TqxBarItemStylesData
    : public TqcInterfacedPersistent
    , public IStyleChangeObserver
{
    FW_CLASS(TqxBarItemStylesData, TqcInterfacedPersistent)

public:
    TqxBarItemStylesData(TPersistent *AOwner, Integer ASlotCount);
    ~TqxBarItemStylesData() override;

    Integer SlotCount() const { return Integer(FSlots.size()); }
    /// The style of a slot (null for an index out of range).
    TqcStyle *GetStyle(Integer AIndex) const;
    /// Stores a style in a slot; an index out of range raises a list index error.
    void SetStyle(Integer AIndex, TqcStyle *AStyle);
    Integer GetStyleUseCount(const TqcCustomStyle *AStyle) const;

    void BeginChange();
    void EndChange();
    void Changed(TqxBarItemStyleChangeKind AKind);

    // IStyleChangeObserver
    void StyleChanged(TqcCustomStyle *AStyle) override;
    void StyleRemoved(TqcCustomStyle *AStyle) override;

    TqxBarItemStylesChangedEvent OnChanged;

private:
    struct TFontDescription
    {
        Integer Height = 0;
        TFontPitch Pitch = fpDefault;
        TFontStyles Style;
        TFontCharset Charset = 0;
        QString Name;
    };
    struct TSlot
    {
        TqcStyle *Style = nullptr;
        TqcStyleValues Values;
        TColor Color = clDefault;
        TFontDescription Font;
        TColor TextColor = clDefault;
    };

    void RecomputeSlot(TSlot &ASlot);

    std::vector<TSlot> FSlots;
    TqxBarItemStyleChangeKind FChangeKind = sckNone;
    Integer FLockCount = 0;
    bool FDestroying = false;
};
