/*
 * Turns a favourite's comma-joined text into numbers; the length is checked before conversion, so
 * an overlong list reports that and not a bad number.
 */
#include "effects/favorites/favorite_params.h"

#include "platform/fw/sys_utils.h"

TEffectValues ParseFavoriteParameters(const QString &Text)
{
    // Splitting "" yields one empty item, which StrToInt then refuses.
    const QStringList items = Text.split(QLatin1Char(','));
    if (items.size() > FavoriteParamCapacity) {
        throw EFavoriteError(
            QStringLiteral("The parameter list \"%1\" has %2 values; a favorite holds at most %3.")
                .arg(Text)
                .arg(items.size())
                .arg(FavoriteParamCapacity));
    }
    TEffectValues values;
    values.reserve(static_cast<std::size_t>(items.size()));
    for (const QString &item : items) {
        values.push_back(StrToInt(item));
    }
    return values;
}
