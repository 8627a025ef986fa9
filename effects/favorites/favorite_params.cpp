#include "effects/favorites/favorite_params.h"

#include "platform/fw/sys_utils.h"

TFavoriteParamArray FavoriteParams{};

Integer ParseFavoriteParameters(const QString &Text)
{
    const QStringList items = Text.split(QLatin1Char(','));
    if (items.size() > FavoriteParamCapacity) {
        throw EFavoriteError(
            QStringLiteral("The parameter list \"%1\" has %2 values; a favorite holds at most %3.")
                .arg(Text)
                .arg(items.size())
                .arg(FavoriteParamCapacity));
    }
    // Converted in full before any entry changes, so a bad item leaves the array as it was.
    TFavoriteParamArray parsed = FavoriteParams;
    for (qsizetype i = 0; i < items.size(); ++i) {
        parsed[static_cast<std::size_t>(i)] = StrToInt(items[i]);
    }
    FavoriteParams = parsed;
    return static_cast<Integer>(items.size());
}
