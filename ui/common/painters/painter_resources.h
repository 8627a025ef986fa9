#pragma once

// Resources the painters share while the painter unit runs: the list of skin painters with its
// listeners, the row-marker images and the scroll-bar patterns, the primary palette notifier that
// rebuilds the cached radio-button images before any look and feel hears of a colour change, the
// measured check-box size, and the end of it all.

#include "ui/common/painters/painter.h"

#include <QString>

#include <vector>

class IqcSkinPaintersListener
{
public:
    virtual ~IqcSkinPaintersListener() = default;
    virtual void SkinPaintersChanged() = 0;
};

/// The program-wide list of skin painters (skin name and painter class) and its listeners. This
/// program registers no skins, so the list stays empty; the registration call exists for tests.
class TqcExtendedStylePainters
{
public:
    Integer Count() const { return static_cast<Integer>(FEntries.size()); }
    /// Adds or replaces an entry and tells the listeners.
    void Register(const QString &AName, TqcLookAndFeelPainterClass APainter);
    void Unregister(const QString &AName);
    /// The first entry whose name equals the name ignoring case; null when none.
    TqcLookAndFeelPainterClass Find(const QString &AName) const;

    void AddListener(IqcSkinPaintersListener *AListener);
    void RemoveListener(IqcSkinPaintersListener *AListener);
    bool HasListener(IqcSkinPaintersListener *AListener) const;

private:
    void Changed();

    struct TEntry
    {
        QString Name;
        TqcLookAndFeelPainterClass Painter;
    };
    std::vector<TEntry> FEntries;
    std::vector<IqcSkinPaintersListener *> FListeners;
};

/// Starts the painter unit on first use; null after it has ended.
TqcExtendedStylePainters *GetExtendedStylePainters();
/// One cell of the system's check-box bitmap, measured when the painter unit starts (which it
/// does on first use); what was measured last after the unit has ended.
TSize MeasuredCheckButtonSize();
/// The list when the unit is running, without starting it.
TqcExtendedStylePainters *CurrentExtendedStylePainters();
/// Ends the painter unit; its resources are not made again.
void FinalizePainterUnit();
