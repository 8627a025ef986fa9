// Feeds arbitrary bytes to the readers of "Favorite.dat" and "Shortcut.dat": any file reads to
// a list (never an error), the list the running program keeps holds the same favourites, and a
// list whose names the file can hold writes to a file that reads back to the same list.

#include "effects/favorites/favorite_files.h"
#include "platform/fw/base_exception.h"
#include "testing/support/fuzz_input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = fuzz_support::WriteInputFile(data, size, QStringLiteral("dat"));
    const QString copy = name + QStringLiteral(".copy");

    const std::vector<TFavorite> favorites = ReadFavoriteFile(name);
    for (std::size_t i = 0; i < favorites.size() && i < 4; ++i) {
        const std::optional<TFavorite> one = ReadFavoriteAt(name, Integer(i));
        if (!one || !(*one == favorites[i])) {
            std::abort();
        }
    }
    if (ReadFavoriteAt(name, Integer(favorites.size())) || ReadFavoriteAt(name, -1)) {
        std::abort();
    }
    const TFavoriteList kept = LoadFavoriteList(name);
    if (kept.Count() != Integer(favorites.size())) {
        std::abort();
    }
    for (std::size_t i = 0; i < favorites.size(); ++i) {
        if (!(kept.At(Integer(i)) == favorites[i])
            || kept.FindShortCut(favorites[i].ShortCut) > Integer(i)) {
            std::abort();
        }
    }
    bool storable = true;
    for (std::size_t i = 0; i < favorites.size(); ++i) {
        storable
            = storable && FavoriteNameProblem(favorites[i].Name, favorites, Integer(i)).isEmpty();
    }
    if (storable) {
        QFile::remove(copy);
        RewriteFavoriteFile(copy, favorites);
        if (ReadFavoriteFile(copy) != favorites) {
            std::abort();
        }
    }

    const QStringList shortcuts = ReadShortCutFile(name);
    QFile::remove(copy);
    WriteShortCutFile(copy, shortcuts);
    if (ReadShortCutFile(copy) != shortcuts) {
        std::abort();
    }
    return 0;
}
