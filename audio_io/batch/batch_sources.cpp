#include "audio_io/batch/batch_sources.h"

#include "program/shared/file_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

TBatchFileItem SplitSourcePath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    TBatchFileItem item;
    item.FileName = path.mid(slash + 1);
    item.FolderPath = path.left(slash + 1);
    return item;
}

Integer TBatchSourceList::IndexOf(const QString &path) const
{
    const TBatchFileItem wanted = SplitSourcePath(path);
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i] == wanted) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

bool TBatchSourceList::AddSourceFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir() || !IsKnownAudioExt(ExtractExtension(path))
        || IndexOf(path) >= 0) {
        return false;
    }
    // A pipe or a device would block or never end the run's reading.
    if (!info.isFile() || !info.isReadable()) {
        if (OnAddFailed) {
            OnAddFailed(path);
        }
        return false;
    }
    FItems.push_back(SplitSourcePath(path));
    Changed();
    return true;
}

Integer TBatchSourceList::AddSourceFolder(const QString &folder)
{
    const QDir dir(folder);
    Integer added = 0;
    const QStringList entries
        = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &entry : entries) {
        if (AddSourceFile(AddBackslash(folder) + entry)) {
            ++added;
        }
    }
    return added;
}

Integer TBatchSourceList::RemoveIndexes(std::vector<Integer> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    Integer lowest = -1;
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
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

bool TBatchSourceList::RemoveSourceRow(const QString &path)
{
    const Integer index = IndexOf(path);
    if (index < 0) {
        return false;
    }
    FItems.erase(FItems.begin() + index);
    Changed();
    return true;
}

bool TBatchSourceList::MoveSourceRowToEnd(const QString &path)
{
    const Integer index = IndexOf(path);
    if (index < 0) {
        return false;
    }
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
