/*
 * Stores favourites as small entries that point into shared texts, and puts a TFavorite together
 * again on request. Append writes the name and the parameters to the end of FText, while the
 * shortcut and the kind's name go through Shared, which returns a place in a list of distinct
 * texts. The same places index FFirstOfShortCut, so FindShortCut needs one hash lookup and no
 * scan.
 */
#include "effects/favorites/favorite_list.h"

TFavoriteList::TFavoriteList(const std::vector<TFavorite> &Favorites)
{
    FEntries.reserve(Favorites.size());
    for (const TFavorite &favorite : Favorites) {
        Append(favorite);
    }
}

std::uint32_t TFavoriteList::AppendText(const QString &Text)
{
    // The start is taken before appending, because the old size is where the new text begins.
    const auto start = static_cast<std::uint32_t>(FText.size());
    FText.append(Text);
    return start;
}

std::uint32_t TFavoriteList::Shared(const QString &Text,
                                    QStringList &Texts,
                                    QHash<QString, Integer> &Places,
                                    std::uint32_t Last)
{
    // Favourites next to each other mostly share their kind and their lack of a key.
    if (Last < Texts.size() && Texts[Last] == Text) {
        return Last;
    }
    const auto found = Places.constFind(Text);
    if (found != Places.constEnd()) {
        return static_cast<std::uint32_t>(found.value());
    }
    const auto place = static_cast<Integer>(Texts.size());
    Texts.append(Text);
    Places.insert(Text, place);
    return static_cast<std::uint32_t>(place);
}

void TFavoriteList::Append(const TFavorite &Favorite)
{
    TEntry entry{};
    entry.NameStart = AppendText(Favorite.Name);
    entry.NameLength = static_cast<std::uint32_t>(Favorite.Name.size());
    entry.EffectStart = AppendText(Favorite.Effect);
    entry.EffectLength = static_cast<std::uint32_t>(Favorite.Effect.size());
    const bool first = FEntries.empty();
    entry.ShortCut = Shared(Favorite.ShortCut,
                            FShortCuts,
                            FShortCutPlaces,
                            first ? UINT32_MAX : FEntries.back().ShortCut);
    entry.Flag
        = Shared(Favorite.Flag, FFlags, FFlagPlaces, first ? UINT32_MAX : FEntries.back().Flag);
    entry.ShowDialog = Favorite.ShowDialog;
    // A place equal to the size means Shared has just added this text. Shortcuts "F5", "", "F5"
    // get places 0, 1, 0, so favourites 0 and 1 are recorded and the third is not. Count() is
    // still this favourite's index because its entry is pushed afterwards.
    if (entry.ShortCut == FFirstOfShortCut.size()) {
        FFirstOfShortCut.push_back(Count());
    }
    FEntries.push_back(entry);
}

TFavorite TFavoriteList::At(Integer Index) const
{
    const TEntry &entry = FEntries.at(static_cast<std::size_t>(Index));
    return {FText.mid(entry.NameStart, entry.NameLength),
            FShortCuts.at(entry.ShortCut),
            FText.mid(entry.EffectStart, entry.EffectLength),
            FFlags.at(entry.Flag),
            entry.ShowDialog};
}

void TFavoriteList::Squeeze()
{
    FText.squeeze();
    FEntries.shrink_to_fit();
}

Integer TFavoriteList::FindShortCut(const QString &Text) const
{
    const auto found = FShortCutPlaces.constFind(Text);
    return found == FShortCutPlaces.constEnd()
               ? -1
               : FFirstOfShortCut[static_cast<std::size_t>(found.value())];
}
