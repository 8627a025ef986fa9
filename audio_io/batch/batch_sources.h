#pragma once

// The batch converter's source files: one item per file, in the order added, never two with the
// same name in the same folder. Names compare with regard to case, as the file system does.

#include "platform/win/types.h"

#include <QString>

#include <functional>
#include <vector>

struct TBatchFileItem
{
    /// The file name with its extension, without the folder.
    QString FileName;
    /// The folder, ending with "/".
    QString FolderPath;
    QString Path() const { return FolderPath + FileName; }
    friend bool operator==(const TBatchFileItem &, const TBatchFileItem &) = default;
};

class TBatchSourceList
{
public:
    /// Called after every change of the list.
    std::function<void()> OnChange;
    /// Called with the path of a file that is there with a supported extension but cannot be
    /// read (no permission, or no regular file such as a pipe or a device); it is not added.
    std::function<void(const QString &)> OnAddFailed;

    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    const TBatchFileItem &At(Integer Index) const
    {
        return FItems.at(static_cast<std::size_t>(Index));
    }
    /// The index of the item for Path, or -1.
    Integer IndexOf(const QString &Path) const;

    /// Adds an existing file with a supported extension that is not listed yet; false otherwise
    /// (also for a file that cannot be read, which is reported through OnAddFailed).
    bool AddSourceFile(const QString &Path);
    /// Adds every entry directly inside Folder (subfolders are not entered), in the order the
    /// file system lists them; returns how many were added.
    Integer AddSourceFolder(const QString &Folder);

    /// Removes the items at the given indexes (any order); returns the lowest removed index, or -1.
    Integer RemoveIndexes(std::vector<Integer> Indexes);
    /// Removes the item for Path; false when it is not listed.
    bool RemoveSourceRow(const QString &Path);
    /// Moves the item for Path to the end; false when it is not listed.
    bool MoveSourceRowToEnd(const QString &Path);

private:
    void Changed();
    std::vector<TBatchFileItem> FItems;
};

/// The item of a path: its file name and its folder with the trailing "/".
TBatchFileItem SplitSourcePath(const QString &Path);
