/*
 * Splits, completes and cleans file names as text, and asks the file system only where existence
 * matters. ExtractExtension and StripExtension cut at the same place, found by ExtensionStart, so
 * their results joined give the path again; MakeUniqueFileName relies on this to put its counter
 * between them. AddBackslash settles the trailing "/", so that a folder and a name can then simply
 * be concatenated.
 */
#include "program/shared/file_names.h"

#include "platform/fw/sys_utils.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace {

/// Index of the file-name part's last ".", or -1.
qsizetype ExtensionStart(const QString &Path)
{
    const qsizetype dot = Path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = Path.lastIndexOf(QLatin1Char('/'));
    // A dot before the last "/" belongs to a folder: in "/a.b/c" the dot is at 2 and the slash at
    // 4, which gives -1. With neither in the path both are -1, and so is the result.
    return dot > slash ? dot : -1;
}

/// An entry of that name is there: a file, a folder, or a link (even one that points nowhere,
/// since writing through it would create its target).
bool EntryExists(const QString &Path)
{
    const QFileInfo info(Path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString AddBackslash(const QString &Path)
{
    if (Path.endsWith(QLatin1Char('/'))) {
        return Path;
    }
    return Path + QLatin1Char('/');
}

QString AbsoluteFileName(const QString &Path)
{
    // "D:/Track02.cda": the CD tracks are named on their drive's letter, not in the file system.
    const bool driveName = Path.size() >= 3 && Path[0].isLetter() && Path[1] == u':'
                           && (Path[2] == u'/' || Path[2] == u'\\');
    if (Path.isEmpty() || driveName) {
        return Path;
    }
    const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(Path));
    // cleanPath drops a trailing "/", so it is put back when the caller gave one.
    return Path.endsWith(QLatin1Char('/')) ? AddBackslash(clean) : clean;
}

QString ExistingFolder(const QString &Folder)
{
    QString folder = Folder.isEmpty() ? QString() : AbsoluteFileName(Folder);
    // Climbs one level a round: when only "/a" exists, "/a/b/c" becomes "/a/b" and then "/a".
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        // Cleaned first, because path() of "/a/b/" is "/a/b", the same folder and not its parent.
        const QString parent = QFileInfo(QDir::cleanPath(folder)).path();
        // A path that is its own parent, such as "/", leaves nothing to climb to; without this
        // test the loop could run for ever.
        if (parent == QDir::cleanPath(folder)) {
            break;
        }
        folder = parent;
    }
    // An empty Folder skips the loop and fails this test, so it yields the home folder.
    return QFileInfo(folder).isDir() ? AddBackslash(QDir::cleanPath(folder))
                                     : AddBackslash(QDir::homePath());
}

QString ExtractExtension(const QString &Path)
{
    const qsizetype start = ExtensionStart(Path);
    return start < 0 ? QString() : Path.mid(start);
}

QString StripExtension(const QString &Path)
{
    const qsizetype start = ExtensionStart(Path);
    return start < 0 ? Path : Path.left(start);
}

QString MakeUniqueFileName(const QString &Name, const QString &Folder)
{
    return MakeUniqueFileName(Name, Folder, &EntryExists);
}

QString MakeUniqueFileName(const QString &Name,
                           const QString &Folder,
                           const std::function<bool(const QString &Path)> &Taken)
{
    const QString folder = AddBackslash(Folder);
    const QString plain = folder + Name;
    if (!Taken(plain)) {
        return plain;
    }
    const QString stem = StripExtension(Name);
    const QString extension = ExtractExtension(Name);
    // Counting stops only at a free name: handing back a name that exists would let the caller
    // overwrite that file.
    QString candidate;
    // When "take.wav" is taken, "take(1).wav" is tried, then "take(2).wav"; a name without an
    // extension gets the counter at its end. The bound keeps i from overflowing.
    for (Integer i = 1; i < std::numeric_limits<Integer>::max(); ++i) {
        candidate = folder + Format(u"%s(%d)%s", {stem, i, extension});
        if (!Taken(candidate)) {
            break;
        }
    }
    return candidate;
}

const QStringList ForbiddenFileNameChars = {
    QStringLiteral("\\"),
    QStringLiteral("/"),
    QStringLiteral(":"),
    QStringLiteral("*"),
    QStringLiteral("?"),
    QStringLiteral("\""),
    QStringLiteral("<"),
    QStringLiteral(">"),
    QStringLiteral("|"),
};

QString SanitizeFileName(const QString &Name, const QString &Replacement)
{
    QString result = Name;
    // Replacement must hold no forbidden character itself, or the result would still contain one.
    for (const QString &forbidden : ForbiddenFileNameChars) {
        result.replace(forbidden, Replacement);
    }
    return result;
}

const QStringList KnownAudioExts = {
    QStringLiteral(".wav"),
    QStringLiteral(".mp3"),
    QStringLiteral(".mp2"),
    QStringLiteral(".mpga"),
    QStringLiteral(".wma"),
    QStringLiteral(".ogg"),
    QStringLiteral(".cda"),
    QStringLiteral(".vox"),
    QStringLiteral(".raw"),
    QStringLiteral(".g721"),
    QStringLiteral(".g723"),
    QStringLiteral(".g726"),
    QStringLiteral(".aif"),
    QStringLiteral(".aiff"),
    QStringLiteral(".aifc"),
    QStringLiteral(".mpc"),
};

bool IsKnownAudioExt(const QString &Ext)
{
    // Only Ext is lowered, so the entries of the list must be in lower case; one with a capital
    // would never match.
    return KnownAudioExts.contains(Ext.toLower());
}
