/*
 * Runs a single painter unit, created on demand, that holds the skin painter list and the primary
 * palette notifier and prepares the shared images and patterns. The first call to
 * GetExtendedStylePainters builds it, whether made directly or through MeasuredCheckButtonSize.
 * Edits to the list end in Changed, which tells the listeners. After FinalizePainterUnit, only
 * InitializePainterUnit can start the unit again.
 */
#include "ui/common/painters/painter_resources.h"

#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/common/lookandfeel/palette_listener.h"
#include "ui/common/painters/painter_unit.h"
#include "ui/common/painters/radio_images.h"
#include "ui/common/painters/row_marker_images.h"

#include <algorithm>
#include <memory>

void TqcExtendedStylePainters::Register(const QString &AName, TqcLookAndFeelPainterClass APainter)
{
    for (auto &entry : FEntries) {
        if (entry.Name.compare(AName, Qt::CaseInsensitive) == 0) {
            // The entry keeps its place and its first spelling: registering "Blue" and then "BLUE"
            // leaves one entry named "Blue" with the newer painter.
            entry.Painter = APainter;
            Changed();
            return;
        }
    }
    FEntries.push_back({AName, APainter});
    Changed();
}

void TqcExtendedStylePainters::Unregister(const QString &AName)
{
    const auto old = FEntries.size();
    FEntries.erase(std::remove_if(FEntries.begin(),
                                  FEntries.end(),
                                  [&](const TEntry &AEntry) {
                                      return AEntry.Name.compare(AName, Qt::CaseInsensitive) == 0;
                                  }),
                   FEntries.end());
    // A name that matched nothing leaves the size as it was, so listeners are not told.
    if (FEntries.size() != old) {
        Changed();
    }
}

TqcLookAndFeelPainterClass TqcExtendedStylePainters::Find(const QString &AName) const
{
    if (AName.isEmpty()) {
        return nullptr;
    }
    for (const auto &entry : FEntries) {
        if (entry.Name.compare(AName, Qt::CaseInsensitive) == 0) {
            return entry.Painter;
        }
    }
    return nullptr;
}

void TqcExtendedStylePainters::AddListener(IqcSkinPaintersListener *AListener)
{
    if (!HasListener(AListener)) {
        FListeners.push_back(AListener);
    }
}

void TqcExtendedStylePainters::RemoveListener(IqcSkinPaintersListener *AListener)
{
    FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), AListener),
                     FListeners.end());
}

bool TqcExtendedStylePainters::HasListener(IqcSkinPaintersListener *AListener) const
{
    return std::find(FListeners.begin(), FListeners.end(), AListener) != FListeners.end();
}

void TqcExtendedStylePainters::Changed()
{
    // A listener may leave the list while it is told; work on a copy and skip those gone.
    const auto listeners = FListeners;
    for (auto *listener : listeners) {
        if (HasListener(listener)) {
            listener->SkinPaintersChanged();
        }
    }
}

namespace {

TSize MeasureCheckButtonSize()
{
    // The system's bitmap holds four columns and three rows of check-box cells.
    HBITMAP checkBoxes = LoadSystemBitmap(OBM_CHECKBOXES);
    BITMAP info{};
    if (checkBoxes == nullptr || GetObject(checkBoxes, &info) == 0) {
        return {0, 0};
    }
    DeleteObject(checkBoxes);
    // Dividing by the grid gives one cell: a bitmap of 52 by 39 pixels yields 13 by 13.
    return {info.bmWidth / 4, info.bmHeight / 3};
}

// Kept outside the unit so that the last measurement outlives it.
TSize gCheckButtonSize{0, 0};

/// The painter unit's primary notifier: it rebuilds the cached radio-button images before any
/// look and feel hears of a colour change.
class TSystemPaletteChangedNotifier : public TqcSystemPaletteChangedNotifier
{
public:
    TSystemPaletteChangedNotifier()
        : TqcSystemPaletteChangedNotifier(true)
    {}
    void Notify() override
    {
        if (auto *images = CurrentRadioButtonImageList()) {
            images->Rebuild();
        }
    }
};

struct TPainterUnit
{
    TqcExtendedStylePainters SkinPainters;
    std::unique_ptr<TSystemPaletteChangedNotifier> PrimaryNotifier;

    TPainterUnit()
    {
        BuildRowMarkerImages();
        RecolorScrollBarPatterns();
        PrimaryNotifier = std::make_unique<TSystemPaletteChangedNotifier>();
        gCheckButtonSize = MeasureCheckButtonSize();
    }
    ~TPainterUnit()
    {
        // Notify works on the radio-button images, so the notifier is destroyed before they are
        // freed.
        PrimaryNotifier.reset();
        FreeScrollBarPatterns();
        FreeRowMarkerImages();
        FreeRadioButtonImageList();
    }
};

// Owned here and freed only by FinalizePainterUnit, so that no static destructor of another unit
// meets it half gone at exit.
TPainterUnit *gUnit = nullptr;
bool gUnitEnded = false;

} // namespace

TqcExtendedStylePainters *GetExtendedStylePainters()
{
    // The unit's constructor must not call back here: gUnit stays null until it returns, so such a
    // call would start another unit.
    if (gUnit == nullptr && !gUnitEnded) {
        gUnit = new TPainterUnit;
    }
    return gUnit != nullptr ? &gUnit->SkinPainters : nullptr;
}

TqcExtendedStylePainters *CurrentExtendedStylePainters()
{
    return gUnit != nullptr ? &gUnit->SkinPainters : nullptr;
}

void InitializePainterUnit()
{
    // Without clearing the flag, the getter would go on returning null after an end. A unit
    // already running is kept.
    gUnitEnded = false;
    GetExtendedStylePainters();
}

TSize MeasuredCheckButtonSize()
{
    // Called for its side effect: starting the unit fills in gCheckButtonSize.
    GetExtendedStylePainters();
    return gCheckButtonSize;
}

void FinalizePainterUnit()
{
    // Stops a late GetExtendedStylePainters call from building a new unit once gUnit is null. A
    // second call here deletes null and changes nothing.
    gUnitEnded = true;
    delete gUnit;
    gUnit = nullptr;
}
