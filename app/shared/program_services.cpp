#include "app/shared/program_services.h"

#include "app/shared/cd_track_files.h"

struct TProgramServices::TImpl
{
    TCdDriveTrackSource CdTracks;
    ICdTrackSource *PreviousCdTracks = nullptr;
};

TProgramServices::TProgramServices()
    : F(std::make_unique<TImpl>())
{
    F->PreviousCdTracks = SetCdTrackSource(&F->CdTracks);
}

TProgramServices::~TProgramServices()
{
    SetCdTrackSource(F->PreviousCdTracks);
}
