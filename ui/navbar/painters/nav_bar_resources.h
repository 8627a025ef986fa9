#pragma once

// The counted resource sets of the navigation bar's views besides the Office 2003 colours: the
// advanced explorer bar's colours and signs, the Office 2003 signs and the navigation pane's
// bitmaps. The first reference loads a set, the last release frees its bitmaps, a refresh
// recomputes the colours and reloads the bitmaps only while the set is referenced. Bitmaps are
// null while not loaded; every caller draws nothing then.

#include "platform/fw/graphics/bitmap.h"
#include "ui/navbar/painters/nav_bar_art.h"

struct TqxNavBarAdvExplorerBarColors
{
    TColor BackgroundColor1;
    TColor BackgroundColor2;
    TColor GroupBackgroundColor;
    TColor CaptionColor1;
    TColor CaptionColor2;
    TColor SpecialCaptionColor1;
    TColor SpecialCaptionColor2;
    TColor CaptionTextColor;
    TColor CaptionHotTextColor;
    TColor SpecialCaptionTextColor;
    TColor SpecialCaptionHotTextColor;
    TColor SignColor;
    TColor SignHotColor;
    TColor SpecialSignColor;
    TColor SpecialSignHotColor;
    TColor LinkTextColor;
    TColor LinkHotTextColor;
};

const TqxNavBarAdvExplorerBarColors &NavBarAdvExplorerBarColors();
/// The colours as the current Office 2003 scheme (or, without one, the system colours) give them.
TqxNavBarAdvExplorerBarColors CalcNavBarAdvExplorerBarColors();
void AddRefAdvExplorerBarResources();
void RefreshAdvExplorerBarResources();
void ReleaseAdvExplorerBarResources();
Integer NavBarAdvExplorerBarResourcesRefCount();
TBitmap *NavBarAdvExplorerBarSign(bool AExpand);

/// Loaded and freed with the Office 2003 colour set.
TBitmap *NavBarOffice11Sign(bool AExpand);
void LoadNavBarOffice11Signs();
void FreeNavBarOffice11Signs();

void AddRefOffice11NavPaneBitmaps();
void RefreshOffice11NavPaneBitmaps();
void ReleaseOffice11NavPaneBitmaps();
Integer NavBarNavPaneBitmapsRefCount();
TBitmap *NavBarNavPaneBitmap(TqxNavPaneBitmapKind AKind);

/// A view's reference on one of the counted resource sets: taken at most once, refreshed on
/// demand, given back by Release or at the latest when the hold goes.
class TqxNavBarResourceHold
{
public:
    using TRoutine = void (*)();

    TqxNavBarResourceHold(TRoutine AAddRef, TRoutine ARefresh, TRoutine ARelease)
        : FAddRef(AAddRef)
        , FRefresh(ARefresh)
        , FRelease(ARelease)
    {}
    ~TqxNavBarResourceHold() { Release(); }
    TqxNavBarResourceHold(const TqxNavBarResourceHold &) = delete;
    TqxNavBarResourceHold &operator=(const TqxNavBarResourceHold &) = delete;

    void Take()
    {
        if (!FHeld) {
            FAddRef();
            FHeld = true;
        }
    }
    void Refresh() { FRefresh(); }
    void Release()
    {
        if (FHeld) {
            FHeld = false;
            FRelease();
        }
    }

private:
    TRoutine FAddRef;
    TRoutine FRefresh;
    TRoutine FRelease;
    bool FHeld = false;
};
