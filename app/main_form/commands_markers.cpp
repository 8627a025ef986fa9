#include "app/main_form/command_bindings.h"
#include "app/main_form/main_form.h"
#include "app/main_form/marker_windows.h"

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

TCustomForm *TMarkerWindows::MainWindow()
{
    return &FForm;
}

void TMarkerWindows::FocusMainWindow()
{
    if (FForm.Visible() && FForm.Enabled()) {
        FForm.SetFocus();
    }
}

void TMarkerWindows::StopTransport()
{
    FForm.StopTransport();
}

void TMarkerWindows::Play()
{
    FForm.PlayCommand();
}

void TMarkerWindows::SaveSelection()
{
    FForm.RunCommand(u"ActionSaveSelect");
}

void TMarkerWindows::CopyToNew()
{
    FForm.RunCommand(u"ActionCopyToNew");
}

void TMarkerWindows::SetupOutputFormat(Integer)
{
    // The editor writes each format with its last setting until the format dialogs hand it the
    // stored ones.
}

void TMarkerWindows::ShowFormatSettings(Integer, TCustomForm *) {}

TModalResult TMarkerWindows::RunModal(TCustomForm &Form)
{
    return Form.ShowModal();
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
        {u"ActionSetBookmark", [](TMainForm &Form) { Markers(Form).SetBookmark(); }},
        {u"ActionOpenBookmarkList", [](TMainForm &Form) { Markers(Form).OpenBookmarkList(); }},
        {u"ActionAddRegion", [](TMainForm &Form) { Markers(Form).AddRegion(); }},
        {u"ActionOpenRegionList", [](TMainForm &Form) { Markers(Form).OpenRegionList(); }},
    };
}
