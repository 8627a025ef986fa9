#pragma once

// The main window's marker commands: Set Bookmark and Add Region name a new marker at the
// selection and list it, the list commands show the two windows, and ClearLists empties both
// when another document takes the editor's place, so no row points into a document that is gone.

class IMarkerHost;
class TBookmarkForm;
class TRegionForm;

class TMarkerCommands
{
public:
    TMarkerCommands(IMarkerHost &Host, TBookmarkForm &Bookmarks, TRegionForm &Regions);

    void SetBookmark();
    void AddRegion();
    void OpenBookmarkList();
    void OpenRegionList();
    /// A row for the editor's current marker, a bookmark or a region.
    void AddBookmarkToList();
    void AddRegionToList();
    void ClearLists();

private:
    IMarkerHost &FHost;
    TBookmarkForm &FBookmarks;
    TRegionForm &FRegions;
};
