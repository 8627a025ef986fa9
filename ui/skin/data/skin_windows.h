/*
 * Holds three plain sets of public fields, each filled by its own LoadSection from an open INI
 * file. The initial values apply until that call. Popup and hint windows keep what the section
 * says, whereas the frame description adjusts some fields to each other after reading, so those
 * can differ from the skin's text.
 */
#pragma once

// The geometry of skinned window frames, popup windows and hint windows (sections FORMINFO,
// POPUPWINDOW and HINTWINDOW). The skin keeps them for windows that draw themselves from it;
// only their reading belongs here.

#include "ui/skin/data/skin_values.h"

#include <QString>

class TCustomIniFile;

struct TqsSkinFormInfo
{
    // After loading, these lie within the client rectangle's edges on their own side, unless the
    // left top and right bottom corners share a coordinate.
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    TRect ClRect;
    Integer BGPictureIndex = -1;
    Integer MDIBGPictureIndex = -1;
    bool LeftStretch = false;
    bool RightStretch = false;
    bool TopStretch = false;
    bool BottomStretch = false;
    bool StretchEffect = false;
    TqsStretchType StretchType = stFull;
    bool MDIBGStretchEffect = false;
    TqsStretchType MDIBGStretchType = stFull;
    TRect ButtonsRect;
    TRect CaptionRect;
    Integer ButtonsOffset = 0;
    bool ButtonsInLeft = false;
    // With a mask name given, this covers at least the client rectangle after loading.
    TRect MaskRectArea;
    // With a mask name given, a point with a zero coordinate is replaced by the matching corner.
    TPoint HitTestLTPoint, HitTestRTPoint, HitTestLBPoint, HitTestRBPoint;
    TPoint RollUpLeftPoint, RollUpRightPoint;
    TRect MainMenuRect;
    TRect IconRect;
    bool MainMenuPopupUp = false;
    Integer BorderW = 0;
    Integer FormMinWidth = 0;
    bool MDITabsTransparent = false;
    bool MainMenuBarTransparent = false;
    Integer CursorIndex = -1;
    bool AutoRenderingInActiveImage = false;
    TqsInactiveEffect InActiveEffect = ieBrightness;
    TRect SizeGripArea;
    QString StatusBarName;

    /// Reads FORMINFO; MaskName is the skin's mask picture name (it widens the mask area).
    void LoadSection(TCustomIniFile *IniFile, const QString &MaskName);
};

class TqsDataSkinPopupWindow
{
public:
    void LoadSection(TCustomIniFile *IniFile);

    Integer WindowPictureIndex = -1;
    Integer MaskPictureIndex = -1;
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    Integer CursorIndex = -1;
    TRect ItemsRect;
    Integer ScrollMarkerColor = 0;
    Integer ScrollMarkerActiveColor = 0;
    bool LeftStretch = false;
    bool RightStretch = false;
    bool TopStretch = false;
    bool BottomStretch = false;
    bool StretchEffect = false;
    TqsStretchType StretchType = stFull;
};

class TqsDataSkinHintWindow
{
public:
    void LoadSection(TCustomIniFile *IniFile);

    Integer WindowPictureIndex = -1;
    Integer MaskPictureIndex = -1;
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    TRect ClRect;
    QString FontName = QStringLiteral("Arial");
    // Applies only before loading; LoadSection passes 14 as its own fallback.
    Integer FontHeight = 12;
    TFontStyles FontStyle;
    Integer FontColor = 0;
    bool LeftStretch = false;
    bool RightStretch = false;
    bool TopStretch = false;
    bool BottomStretch = false;
    bool StretchEffect = false;
    TqsStretchType StretchType = stFull;
};
