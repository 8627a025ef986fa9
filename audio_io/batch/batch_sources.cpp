/*
 * Keeps the source files as pairs of folder and name and finds an item by a linear search
 * comparing both. Paths are split as text and not normalised, so two spellings of one file count
 * as different items. Listeners hear of a change after it is complete; adding a folder notifies
 * once for each file added.
 */
#include "audio_io/batch/batch_sources.h"

#include "program/shared/file_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

TBatchFileItem SplitSourcePath(const QString &Path)
{
    // For "/a/b.wav" the last slash is at 2, giving "b.wav" and "/a/". Without a slash the result
    // is -1, so the name is the whole path and the folder is empty.
    const qsizetype slash = Path.lastIndexOf(QLatin1Char('/'));
    TBatchFileItem item;
    item.FileName = Path.mid(slash + 1);
    item.FolderPath = Path.left(slash + 1);
    return item;
}

Integer TBatchSourceList::IndexOf(const QString &Path) const
{
    const TBatchFileItem wanted = SplitSourcePath(Path);
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i] == wanted) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

bool TBatchSourceList::AddSourceFile(const QString &Path)
{
    const QFileInfo info(Path);
    // These refusals are silent; OnAddFailed is kept for files that pass all of them.
    if (!info.exists() || info.isDir() || !IsKnownAudioExt(ExtractExtension(Path))
        || IndexOf(Path) >= 0) {
        return false;
    }
    // A pipe or a device would block or never end the run's reading.
    if (!info.isFile() || !info.isReadable()) {
        if (OnAddFailed) {
            OnAddFailed(Path);
        }
        return false;
    }
    FItems.push_back(SplitSourcePath(Path));
    Changed();
    return true;
}

Integer TBatchSourceList::AddSourceFolder(const QString &Folder)
{
    const QDir dir(Folder);
    Integer added = 0;
    const QStringList entries
        = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &entry : entries) {
        if (AddSourceFile(AddBackslash(Folder) + entry)) {
            ++added;
        }
    }
    return added;
}

Integer TBatchSourceList::RemoveIndexes(std::vector<Integer> Indexes)
{
    std::sort(Indexes.begin(), Indexes.end());
    Indexes.erase(std::unique(Indexes.begin(), Indexes.end()), Indexes.end());
    Integer lowest = -1;
    // Erasing from the highest index down keeps the remaining indexes right: with {1, 3}, erasing
    // 1 first would move item 3 to 2. Duplicates are gone by now, as a repeated index would take a
    // neighbour too.
    for (auto it = Indexes.rbegin(); it != Indexes.rend(); ++it) {
        if (*it >= 0 && *it < Count()) {
            FItems.erase(FItems.begin() + *it);
            lowest = *it;
        }
    }
    if (lowest >= 0) {
        Changed();
    }
    return lowest;
}

bool TBatchSourceList::RemoveSourceRow(const QString &Path)
{
    const Integer index = IndexOf(Path);
    if (index < 0) {
        return false;
    }
    FItems.erase(FItems.begin() + index);
    Changed();
    return true;
}

bool TBatchSourceList::MoveSourceRowToEnd(const QString &Path)
{
    const Integer index = IndexOf(Path);
    if (index < 0) {
        return false;
    }
    // This has to be a copy, since erasing would invalidate a reference into the vector.
    const TBatchFileItem item = FItems[static_cast<std::size_t>(index)];
    FItems.erase(FItems.begin() + index);
    FItems.push_back(item);
    Changed();
    return true;
}

void TBatchSourceList::Changed()
{
    if (OnChange) {
        OnChange();
    }
}
