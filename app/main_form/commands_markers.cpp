/*
 * Connects the bookmark and region windows to the main window. A bound command fetches the
 * TMarkerWindows concern from the form and calls its TMarkerCommands, which acts on the two
 * windows and reaches the document back through the concern. Editor, transport and modified state
 * stay with the main form, while saving or copying a selection is passed on as an ordinary
 * command.
 */
#include "app/main_form/command_bindings.h"
#include "app/main_form/document_window_adapter.h"
#include "app/main_form/main_form.h"
#include "app/main_form/marker_windows.h"
#include "audio_io/formats/format_dialog_runner.h"
#include "audio_io/formats/output_format_setup.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"

// Both windows are created before the commands object, which takes references to them, so the
// members must be declared in that order.
TMarkerWindows::TMarkerWindows(TMainForm &Form)
    : FForm(Form)
    , FBookmarks(new TBookmarkForm(nullptr, *this))
    , FRegions(new TRegionForm(nullptr, *this))
    , FCommands(std::make_unique<TMarkerCommands>(*this, *FBookmarks, *FRegions))
{}

TMarkerWindows::~TMarkerWindows() = default;

IAudioEditor2 &TMarkerWindows::Editor()
{
    return FForm.Editor();
}

QString TMarkerWindows::DocumentFileName()
{
    return FForm.DocumentFileName;
}

TCustomForm &TMarkerWindows::MainWindow()
{
    return FForm;
}

void TMarkerWindows::FocusMainWindow()
{
    // A hidden or disabled window cannot take the focus, for example while a modal dialog keeps it
    // disabled.
    if (FForm.Visible() && FForm.Enabled()) {
        FForm.SetFocus();
    }
}

void TMarkerWindows::StopTransport()
{
    FForm.StopTransport();
}

void TMarkerWindows::SetModified(bool Value)
{
    FForm.SetModified(Value);
}

void TMarkerWindows::Play()
{
    FForm.PlayCommand();
}

void TMarkerWindows::SaveSelection()
{
    FForm.RunCommand(TCommandId::SaveSelect);
}

void TMarkerWindows::CopyToNew()
{
    FForm.RunCommand(TCommandId::CopyToNew);
}

void TMarkerWindows::SetupOutputFormat(Integer Index)
{
    TSaveFormat format = TSaveFormat::Wav;
    // An index that matches no format changes nothing, and the initial Wav is never used in that
    // case.
    if (OutputFormatFromIndex(Index, format)) {
        IAudioEditor2LameEnc &encoder = FForm.Concern<TMainFormDocumentWindow>().LameEnc();
        ::SetupOutputFormat(GlobalVars, format, FForm.Editor().GetFileFormat(), encoder);
    }
}

void TMarkerWindows::ShowFormatSettings(Integer Index, TCustomForm *Over)
{
    TSaveFormat format = TSaveFormat::Wav;
    if (OutputFormatFromIndex(Index, format)) {
        // Without a window to open over, the dialog is placed over the main one.
        ExecuteOutputFormatDialog(Over != nullptr ? Over : &FForm, format);
    }
}

namespace {

TMarkerCommands &Markers(TMainForm &Form)
{
    return Form.Concern<TMarkerWindows>().Commands();
}

} // namespace

TCommandBindings MarkersCommandBindings()
{
    return {
        {TCommandId::SetBookmark, [](TMainForm &Form) { Markers(Form).SetBookmark(); }},
        {TCommandId::OpenBookmarkList, [](TMainForm &Form) { Markers(Form).OpenBookmarkList(); }},
        {TCommandId::AddRegion, [](TMainForm &Form) { Markers(Form).AddRegion(); }},
        {TCommandId::OpenRegionList, [](TMainForm &Form) { Markers(Form).OpenRegionList(); }},
    };
}
