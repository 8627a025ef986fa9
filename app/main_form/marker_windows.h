#pragma once

// The main window's side of the bookmark and region lists: the two windows, the editor and the
// main window's commands they reach, and the commands that add markers. The document commands
// call ClearLists when another document is opened, created or loaded from CD.

#include "app/main_form/form_concern.h"
#include "app/markers/bookmark_form.h"
#include "app/markers/marker_commands.h"
#include "app/markers/marker_host.h"
#include "app/markers/region_form.h"

class TMarkerWindows
    : public TFormConcern
    , public IMarkerHost
{
public:
    explicit TMarkerWindows(TMainForm &Form);
    ~TMarkerWindows() override;

    TMarkerCommands &Commands() { return *FCommands; }
    TBookmarkForm &Bookmarks() { return *FBookmarks; }
    TRegionForm &Regions() { return *FRegions; }
    void ClearLists() { FCommands->ClearLists(); }

    IAudioEditor2 &Editor() override;
    QString DocumentFileName() override;
    TCustomForm &MainWindow() override;
    void FocusMainWindow() override;
    void StopTransport() override;
    void SetModified(bool Value) override;
    void Play() override;
    void SaveSelection() override;
    void CopyToNew() override;
    void SetupOutputFormat(Integer Index) override;
    void ShowFormatSettings(Integer Index, TCustomForm *Over) override;

private:
    TMainForm &FForm;
    TOwnedPtr<TBookmarkForm> FBookmarks;
    TOwnedPtr<TRegionForm> FRegions;
    std::unique_ptr<TMarkerCommands> FCommands;
};
