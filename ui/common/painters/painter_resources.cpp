#include "ui/common/painters/painter_resources.h"

#include "ui/common/lookandfeel/palette_listener.h"
#include "ui/common/painters/painter_unit.h"
#include "ui/common/painters/radio_images.h"
#include "ui/common/painters/row_marker_images.h"

#include <algorithm>

void TqcExtendedStylePainters::Register(const QString &AName, TqcLookAndFeelPainterClass APainter)
{
    for (auto &entry : FEntries) {
        if (entry.Name.compare(AName, Qt::CaseInsensitive) == 0) {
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

struct TPainterUnit
{
    TqcExtendedStylePainters SkinPainters;
    /// Drops the cached painter images before any look and feel hears of a colour change.
    TqcSystemPaletteChangedNotifier PrimaryNotifier{true};

    TPainterUnit()
    {
        PrimaryNotifier.OnSystemPaletteChanged = [] {
            if (auto *images = CurrentRadioButtonImageList()) {
                images->Rebuild();
            }
        };
    }
    ~TPainterUnit() { FreeRadioButtonImageList(); }
};

// Owned here and freed only by FinalizePainterUnit, so that no static destructor of another unit
// meets it half gone at exit.
TPainterUnit *gUnit = nullptr;
bool gUnitEnded = false;

} // namespace

TqcExtendedStylePainters *GetExtendedStylePainters()
{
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
    gUnitEnded = false;
    GetExtendedStylePainters();
}

void FinalizePainterUnit()
{
    gUnitEnded = true;
    FreeRowMarkerImages();
    delete gUnit;
    gUnit = nullptr;
}
