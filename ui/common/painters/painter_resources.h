#pragma once

// Resources the painters share for the whole process: the list of skin painters with its
// listeners, the primary palette notifier that drops the cached radio-button images before any
// look and feel hears of a colour change, and the end of it all.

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
/// The list when the unit is running, without starting it.
TqcExtendedStylePainters *CurrentExtendedStylePainters();
/// Ends the painter unit; its resources are not made again.
void FinalizePainterUnit();
