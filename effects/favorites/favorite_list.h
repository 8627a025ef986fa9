#pragma once

// The favourites of "Favorite.dat" as the running program keeps them between its reads of the
// file: compactly, so that a file of millions of favourites costs about its own size once more,
// and indexed by shortcut text, so that a favourite's key finds its favourite at once.
//
// The names and parameter lists lie one after another in one text; each favourite is a few
// numbers that place its two texts there and name its shortcut text and its kind's name, each
// of which is kept once however many favourites share it.

#include "effects/favorites/favorite.h"
#include "platform/win/types.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TFavoriteList
{
public:
    TFavoriteList() = default;
    /// The favourites in this order (implicit: a list of favourites is one).
    TFavoriteList(const std::vector<TFavorite> &Favorites);

    void Append(const TFavorite &Favorite);
    Integer Count() const { return static_cast<Integer>(FEntries.size()); }
    /// The favourite at Index (from 0, file order).
    TFavorite At(Integer Index) const;
    /// The first favourite in file order whose shortcut text is exactly Text; -1 when none is.
    Integer FindShortCut(const QString &Text) const;
    /// Gives back the room that appending kept spare.
    void Squeeze();

private:
    struct TEntry
    {
        std::uint32_t NameStart;
        std::uint32_t NameLength;
        std::uint32_t EffectStart;
        std::uint32_t EffectLength;
        std::uint32_t ShortCut; // in FShortCuts
        std::uint32_t Flag;     // in FFlags
        bool ShowDialog;
    };
    /// Where Text lies in FText, appended there first.
    std::uint32_t AppendText(const QString &Text);
    /// The place of Text in Texts (added when new): Last (the previous favourite's) when it holds
    /// Text, else found through Places.
    static std::uint32_t Shared(const QString &Text,
                                QStringList &Texts,
                                QHash<QString, Integer> &Places,
                                std::uint32_t Last);

    QString FText;
    std::vector<TEntry> FEntries;
    QStringList FShortCuts;
    QHash<QString, Integer> FShortCutPlaces;
    /// The first favourite of each shortcut text, by the text's place in FShortCuts.
    std::vector<Integer> FFirstOfShortCut;
    QStringList FFlags;
    QHash<QString, Integer> FFlagPlaces;
};
