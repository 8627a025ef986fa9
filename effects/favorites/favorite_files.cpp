/*
 * Keeps the favourites and the command shortcuts in two ini files, one section per favourite or
 * command. Reading goes through RefuseUnreadFile first, so a file that could not be loaded raises
 * an exception and is not taken for an empty one. Writing changes a TMemIniFile in memory and puts
 * it on disk with a single UpdateFile at the end. A favourite's name is its section name, which is
 * why FavoriteNameProblem limits what a name may hold.
 */
#include "effects/favorites/favorite_files.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"
#include "program/settings/global_vars.h"
#include "program/shared/file_names.h"

#include <QDir>

#include <functional>

namespace {

const QString kShortCutKey = QStringLiteral("ShortCut");
const QString kEffectKey = QStringLiteral("Effect");
const QString kFlagKey = QStringLiteral("Flag");
const QString kShowDialogKey = QStringLiteral("ShowDialog");

// Returns a copy of the names, so a caller can erase sections while it walks through them, as
// RewriteFavoriteFile does.
QStringList Sections(TCustomIniFile &File)
{
    TStringList names;
    File.ReadSections(&names);
    QStringList out;
    for (Integer i = 0; i < names.Count(); ++i) {
        out.append(names.Strings(i));
    }
    return out;
}

// Missing keys give empty texts and false. Neither the parameter list nor the kind's name is
// examined here, so a caller has to expect any text in them.
TFavorite ReadFavorite(TCustomIniFile &File, const QString &Section)
{
    TFavorite favorite;
    favorite.Name = Section;
    // Spelled differently from kShortCutKey, so this finds what WriteFavorite wrote only where
    // keys are matched without regard to letter case.
    favorite.ShortCut = File.ReadString(Section, QStringLiteral("Shortcut"), QString());
    favorite.Effect = File.ReadString(Section, kEffectKey, QString());
    favorite.Flag = File.ReadString(Section, kFlagKey, QString());
    favorite.ShowDialog = File.ReadBool(Section, kShowDialogKey, false);
    return favorite;
}

// Changes the ini object only; nothing reaches the disk until the caller runs UpdateFile. Two
// favourites of the same name share one section, and the later one's values win.
void WriteFavorite(TCustomIniFile &File, const TFavorite &Favorite)
{
    File.WriteString(Favorite.Name, kShortCutKey, Favorite.ShortCut);
    File.WriteString(Favorite.Name, kEffectKey, Favorite.Effect);
    File.WriteString(Favorite.Name, kFlagKey, Favorite.Flag);
    File.WriteString(Favorite.Name,
                     kShowDialogKey,
                     Favorite.ShowDialog ? QStringLiteral("1") : QStringLiteral("0"));
}

/// Raises when the file exists but could not be read: read as empty, what it holds would be
/// passed over without a word, and the next change would write the empty list over it. What
/// names what the file holds ("favorites"), Consequence what the program does without it.
void RefuseUnreadFile(const TMemIniFile &File,
                      const QString &FileName,
                      const QString &What,
                      const QString &Consequence)
{
    if (!File.LoadError().isEmpty()) {
        // All four texts go in with one arg call, so a "%1" inside a file name stays as it is.
        // Chained calls would take it for another placeholder.
        throw EIniFileException(
            QStringLiteral(
                "The %1 file \"%2\" was not read: %3\n\n%4, and the file is left as it is.")
                .arg(What, QDir::toNativeSeparators(FileName), File.LoadError(), Consequence));
    }
}

/// Hands Take every favourite of the file in file order; none when it does not exist.
void ReadFavorites(const QString &FileName, const std::function<void(const TFavorite &)> &Take)
{
    TMemIniFile file(FileName);
    // Must come before the sections are read, so that Take is never called for a file that failed
    // to load.
    RefuseUnreadFile(
        file, FileName, QStringLiteral("favorites"), QStringLiteral("Its favorites are left out"));
    for (const QString &section : Sections(file)) {
        Take(ReadFavorite(file, section));
    }
}

} // namespace

QString FavoriteFileName()
{
    // The folder and the name are joined as they are, so UserDataFolder has to end with its
    // separator.
    return AbsoluteFileName(GlobalVars.UserDataFolder + QStringLiteral("Favorite.dat"));
}

QString ShortCutFileName()
{
    return AbsoluteFileName(GlobalVars.UserDataFolder + QStringLiteral("Shortcut.dat"));
}

std::vector<TFavorite> ReadFavoriteFile(const QString &FileName)
{
    std::vector<TFavorite> favorites;
    ReadFavorites(FileName,
                  [&favorites](const TFavorite &Favorite) { favorites.push_back(Favorite); });
    return favorites;
}

// Index counts from 0 in file order. The file is read anew on every call, so an index taken from
// an older list may meet another favourite, or none, once the file has changed.
std::optional<TFavorite> ReadFavoriteAt(const QString &FileName, Integer Index)
{
    std::vector<TFavorite> favorites = ReadFavoriteFile(FileName);
    if (Index < 0 || static_cast<std::size_t>(Index) >= favorites.size()) {
        return std::nullopt;
    }
    return std::move(favorites[static_cast<std::size_t>(Index)]);
}

TFavoriteList LoadFavoriteList(const QString &FileName)
{
    TFavoriteList list;
    ReadFavorites(FileName, [&list](const TFavorite &Favorite) { list.Append(Favorite); });
    list.Squeeze();
    return list;
}

// Merges: sections named in Favorites get new values, and the others in the file stay. A favourite
// that was deleted or renamed would therefore survive here; RewriteFavoriteFile is for that.
void UpdateFavoriteFile(const QString &FileName, const std::vector<TFavorite> &Favorites)
{
    TMemIniFile file(FileName);
    for (const TFavorite &favorite : Favorites) {
        WriteFavorite(file, favorite);
    }
    file.UpdateFile();
}

void RewriteFavoriteFile(const QString &FileName, const std::vector<TFavorite> &Favorites)
{
    TMemIniFile file(FileName);
    // Clearing everything first removes favourites that are no longer in the list, including the
    // old name of a renamed one. The empty state exists only in memory, as UpdateFile runs after
    // the new ones are written.
    for (const QString &section : Sections(file)) {
        file.EraseSection(section);
    }
    for (const TFavorite &favorite : Favorites) {
        WriteFavorite(file, favorite);
    }
    file.UpdateFile();
}

// Each Effect text lists its numbers in the row order of the effect's dialog: "0,100" for "Fade"
// is the initial, then the final amplification. An empty ShortCut means none.
std::vector<TFavorite> DefaultFavorites()
{
    struct TRow
    {
        const char16_t *Name;
        const char16_t *ShortCut;
        const char16_t *Effect;
        const char16_t *Flag;
    };
    static const TRow rows[] = {
        {u"Half Volume", u"Ctrl+H", u"50", u"Amplify"},
        {u"Double Volume", u"Ctrl+D", u"200", u"Amplify"},
        {u"Fade In", u"", u"0,100", u"Fade"},
        {u"Fade Out", u"", u"100,0", u"Fade"},
        {u"Normalize Audio Level", u"", u"75", u"Normalize"},
        {u"Double Speed", u"Ctrl+1", u"200", u"Speed Change"},
        {u"Slow Down Speed", u"Ctrl+2", u"70", u"Speed Change"},
        {u"Many Echoes", u"Ctrl+3", u"500,50,70", u"Echo"},
        {u"Very Large Cavern Effect", u"Ctrl+4", u"360,35,50", u"Echo"},
        {u"Allien Saying Effect", u"Ctrl+5", u"30,60,60,30,11025,8", u"Reverb"},
        {u"Radio", u"Ctrl+6", u"2000", u"High Pass"},
        {u"Cassette Noise Reduce", u"Ctrl+7", u"-13,99,55", u"Noise Reduction"},
    };
    std::vector<TFavorite> favorites;
    for (const TRow &row : rows) {
        // The values fill TFavorite by position. Its first four members are all QString, so
        // swapping two of them there would still compile and put the texts in the wrong places.
        favorites.push_back({QString::fromUtf16(row.Name),
                             QString::fromUtf16(row.ShortCut),
                             QString::fromUtf16(row.Effect),
                             QString::fromUtf16(row.Flag),
                             false});
    }
    return favorites;
}

// Goes through the merging write: defaults that were changed under the same name are reset, and
// favourites under other names are kept.
void WriteDefaultFavorites(const QString &FileName)
{
    UpdateFavoriteFile(FileName, DefaultFavorites());
}

// Only the order of the sections counts, as their names are not returned. A section without a
// shortcut adds an empty text, which keeps the later entries in their places.
QStringList ReadShortCutFile(const QString &FileName)
{
    TMemIniFile file(FileName);
    RefuseUnreadFile(file,
                     FileName,
                     QStringLiteral("shortcuts"),
                     QStringLiteral("The commands keep their own shortcuts"));
    QStringList shortCuts;
    for (const QString &section : Sections(file)) {
        shortCuts.append(file.ReadString(section, QStringLiteral("Shortcut"), QString()));
    }
    return shortCuts;
}

void WriteShortCutFile(const QString &FileName, const QStringList &ShortCuts)
{
    TMemIniFile file(FileName);
    // Sections are numbered from 1, so entry 0 goes to "Action1". Empty shortcuts are written too,
    // to keep the positions. Old sections are not erased: writing three entries over a file of
    // five leaves "Action4" and "Action5" as they were.
    for (qsizetype i = 0; i < ShortCuts.size(); ++i) {
        file.WriteString(
            QStringLiteral("Action%1").arg(i + 1), QStringLiteral("Shortcut"), ShortCuts[i]);
    }
    file.UpdateFile();
}

// Returns the message to show, or an empty text when the name can be used. Skip is the index of
// the favourite being renamed, which may keep its own name; a negative value means that none is
// left out.
QString
FavoriteNameProblem(const QString &Name, const std::vector<TFavorite> &Favorites, Integer Skip)
{
    const QString trimmed = Name.trimmed();
    // The name becomes an ini section header, "[name]", so a "]" or a line break would cut it
    // short, and blanks at the ends could be lost on reading.
    if (trimmed.isEmpty() || trimmed != Name || Name.contains(QLatin1Char(']'))
        || Name.contains(QLatin1Char('\n')) || Name.contains(QLatin1Char('\r'))) {
        return QStringLiteral("A favorite's name cannot be blank, begin or end with a blank, or "
                              "hold \"]\" or a line break.");
    }
    for (std::size_t i = 0; i < Favorites.size(); ++i) {
        const QString &other = Favorites[i].Name;
        if (static_cast<Integer>(i) == Skip || other.compare(Name, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // With "Radio" in the list, "radio" is refused whether a favourite is being added or
        // renamed.
        if (other != Name) {
            return QStringLiteral("The name \"%1\" differs from the favorite \"%2\" only in letter "
                                  "case. Please choose another name.")
                .arg(Name, other);
        }
        // An exact match is a problem only while renaming. With a negative Skip it passes, and a
        // merging write would then replace the favourite of that name.
        if (Skip >= 0) {
            return QStringLiteral("The name \"%1\" is already used by another favorite. Please "
                                  "choose another name.")
                .arg(Name);
        }
    }
    return QString();
}
