#include "app/shared/program_services.h"

#include "app/shared/cd_track_files.h"
#include "cd/forms/cd_form_services.h"
#include "program/forms/form_adapters.h"

namespace {

void ReplaceControlFonts(TControl *Control, const QString &OldName, const QString &NewName)
{
    ReplaceFormFont(Control, OldName, NewName);
}

} // namespace

struct TProgramServices::TImpl
{
    TCdDriveTrackSource CdTracks;
    ICdTrackSource *PreviousCdTracks = nullptr;
    TFormFontRoutine PreviousFontRoutine = nullptr;
};

TProgramServices::TProgramServices()
    : F(std::make_unique<TImpl>())
{
    F->PreviousCdTracks = SetCdTrackSource(&F->CdTracks);
    F->PreviousFontRoutine = SetCdFormFontRoutine(&ReplaceControlFonts);
}

TProgramServices::~TProgramServices()
{
    SetCdFormFontRoutine(F->PreviousFontRoutine);
    SetCdTrackSource(F->PreviousCdTracks);
}
