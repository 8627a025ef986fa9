/*
 * Turns the editor's selection into named markers and mirrors them in the two list windows. A set
 * command stops the transport, reads the selection, asks for a name, adds the marker to the editor
 * and makes it current; the list step then reads the row's data back from that current marker. The
 * editor holds the markers themselves, and the lists hold copies with the marker's index.
 */
#include "app/markers/marker_commands.h"

#include "app/markers/bookmark_form.h"
#include "app/markers/marker_host.h"
#include "app/markers/marker_name_form.h"
#include "app/markers/marker_rows.h"
#include "app/markers/prompt_frame.h"
#include "app/markers/region_form.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/time_format.h"
#include "vendor_audio/audio_editor.h"

#include <QFileInfo>

namespace {

QString TimeText(IAudioEditor2Position &Position, Integer Samples)
{
    // Stays 0 if the conversion leaves it untouched.
    Integer ms = 0;
    Position.SamplesToMilliseconds(Samples, ms);
    return FormatMs(ms);
}

QString FileNamePart(const QString &Path)
{
    return QFileInfo(Path).fileName();
}

} // namespace

TMarkerCommands::TMarkerCommands(IMarkerHost &Host, TBookmarkForm &Bookmarks, TRegionForm &Regions)
    : FHost(Host)
    , FBookmarks(Bookmarks)
    , FRegions(Regions)
{
    // Bookmarks and regions share the editor's one numbering of markers. Each list therefore has
    // to know the other, so that a deletion in one lowers the indexes in both.
    FBookmarks.SetPeer(&FRegions);
    FRegions.SetPeer(&FBookmarks);
}

namespace {

// Asks for a marker's name with Prompt, offering Suggested; false when the user cancels.
bool AskMarkerName(IMarkerHost &Host,
                   const QString &Prompt,
                   const QString &Suggested,
                   QString &Name)
{
    TOwnedPtr<TAddRegionOrBookmarkForm> dialog(new TAddRegionOrBookmarkForm(&Host.MainWindow()));
    dialog->SetPrompt(Prompt);
    dialog->EditName->SetText(Suggested);
    CentreOn(*dialog, &Host.MainWindow());
    if (RunModalDialog(*dialog) != mrOk) {
        return false;
    }
    // Name is written only on OK; after a cancel the caller's string is as it was.
    Name = dialog->Name();
    return true;
}

} // namespace

void TMarkerCommands::SetBookmark()
{
    // The transport stops before the selection is read. The start is then read once, so the
    // suggested name and the marker agree.
    FHost.StopTransport();
    IAudioEditor2 &editor = FHost.Editor();
    const Integer start = editor.GetPosition().GetSelectionStart();
    // Both texts go in with one arg call, which replaces the place markers in a single pass. A
    // file name that itself contains %2 is therefore left intact.
    const QString suggested = QStringLiteral("%1@%2").arg(FileNamePart(FHost.DocumentFileName()),
                                                          TimeText(editor.GetPosition(), start));
    QString name;
    if (AskMarkerName(FHost, QStringLiteral("Enter Bookmark Name"), suggested, name)) {
        IAudioEditor2Markers &markers = editor.GetMarkers();
        // A bookmark is a marker of length 0; a region differs by its length and its kind text.
        markers.Add(start, 0, name, QStringLiteral("Bookmark"), 0, 0, 0, 0, 0);
        // The new marker is taken to be the last one, with indexes counted from 1: if it is the
        // third, the count and its index are both 3. AddBookmarkToList depends on it being
        // current.
        markers.SetCurrentIndex(markers.GetCount());
        AddBookmarkToList();
    }
    // The list shows what there is, also when the user changed their mind.
    if (!FBookmarks.Visible()) {
        OpenBookmarkList();
    }
}

void TMarkerCommands::AddRegion()
{
    FHost.StopTransport();
    IAudioEditor2 &editor = FHost.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    const Integer start = position.GetSelectionStart();
    const Integer end = position.GetSelectionEnd();
    // One conversion after the other: the editor answers them in the order they are asked.
    const QString startText = TimeText(position, start);
    const QString endText = TimeText(position, end);
    const QString suggested = QStringLiteral("%1@%2-%3")
                                  .arg(FileNamePart(FHost.DocumentFileName()), startText, endText);
    QString name;
    if (AskMarkerName(FHost, QStringLiteral("Enter Region Name"), suggested, name)) {
        IAudioEditor2Markers &markers = editor.GetMarkers();
        // The editor takes a length, not an end. A selection of 1000 to 5000 is stored as start
        // 1000 and length 4000, and AddRegionToList adds them up to 5000 again.
        markers.Add(start, end - start, name, QStringLiteral("Region"), 0, 0, 0, 0, 0);
        markers.SetCurrentIndex(markers.GetCount());
        AddRegionToList();
    }
    // Opening puts the window back at its stored bounds, so a list already showing is left where
    // the user has moved it.
    if (!FRegions.Visible()) {
        OpenRegionList();
    }
}

void TMarkerCommands::OpenBookmarkList()
{
    FBookmarks.Open();
}

void TMarkerCommands::OpenRegionList()
{
    FRegions.Open();
}

void TMarkerCommands::AddBookmarkToList()
{
    // The caller must have made the wanted marker current, since nothing here chooses one.
    IAudioEditor2 &editor = FHost.Editor();
    IAudioEditor2Markers &markers = editor.GetMarkers();
    TBookmark bookmark;
    bookmark.Name = markers.GetName();
    bookmark.Position = markers.GetStart();
    bookmark.TimeText = TimeText(editor.GetPosition(), bookmark.Position);
    bookmark.MarkerIndex = markers.GetCurrentIndex();
    FBookmarks.AddBookmark(bookmark);
}

void TMarkerCommands::AddRegionToList()
{
    IAudioEditor2 &editor = FHost.Editor();
    IAudioEditor2Markers &markers = editor.GetMarkers();
    TRegion region;
    region.Name = markers.GetName();
    region.Start = markers.GetStart();
    region.End = region.Start + markers.GetLength();
    region.MarkerIndex = markers.GetCurrentIndex();
    region.FileName = FileNamePart(FHost.DocumentFileName());
    // The start is converted in a statement of its own, which fixes the order of the two
    // conversions.
    const QString startText = TimeText(editor.GetPosition(), region.Start);
    region.TimeText
        = QStringLiteral("%1-%2").arg(startText, TimeText(editor.GetPosition(), region.End));
    FRegions.AddRegion(region);
}

void TMarkerCommands::ClearLists()
{
    // Only the rows and their records go; the editor's markers are not touched.
    FBookmarks.ClearRows();
    FRegions.ClearRows();
}
