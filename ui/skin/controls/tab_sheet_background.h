#pragma once

// The page background of a skinned tab sheet, from the skin's "tab" descriptor: its background
// picture, or the descriptor's client part, stretched or tiled over the page. The values are
// copied from the descriptor at every paint.

#include "platform/win/types.h"
#include "ui/skin/data/skin_values.h"

#include <QString>

class TBitmap;
class TCanvas;
class TqsSkinData;

class TqsTabSheetSkin
{
public:
    /// Re-reads the descriptor named Name (index -1: none, or not a "tab" descriptor).
    void Refresh(TqsSkinData *SkinData, const QString &Name);
    /// Paints a page of W x H; a page without area draws nothing and reads nothing.
    void PaintBackground(
        TqsSkinData *SkinData, const QString &Name, TCanvas *Canvas, Integer W, Integer H);

    Integer DescriptorIndex = -1;
    bool IsTabDescriptor = false;
    TBitmap *Picture = nullptr;
    TRect SkinRect;
    TRect ClientRect;
    TRect TabRect;
    TRect ActiveTabRect;
    TRect FocusTabRect;
    TRect TabsBgRect;
    TRect CloseButtonRect;
    TRect CloseButtonActiveRect;
    TRect CloseButtonDownRect;
    Integer BgPictureIndex = -1;
    bool StretchEffect = false;
    TqsStretchType StretchType = stFull;
};
