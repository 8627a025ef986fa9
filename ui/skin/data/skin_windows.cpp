/*
 * Fills the window descriptions from their skin sections. Each LoadSection binds a visitor to its
 * section and hands it one key and one field at a time, with shared helpers for corner points and
 * stretch settings. The popup and hint loaders stop there. The frame loader also derives values:
 * with a mask it widens the mask area and completes the hit-test points, and after that it pulls
 * the corners into the client rectangle. Those steps use fields read earlier, so their order
 * matters.
 */
#include "ui/skin/data/skin_windows.h"

#include "platform/fw/ini_files.h"
#include "ui/skin/data/skin_fields.h"

#include <algorithm>

namespace {

// Reads the six stretch keys that popup and hint windows have in common.
// TqsSkinFormInfo::LoadSection names the same keys itself, so a renamed key must be changed there
// too.
void VisitStretchFlags(TSkinFieldVisitor &V,
                       bool &Left,
                       bool &Right,
                       bool &Top,
                       bool &Bottom,
                       bool &Effect,
                       TqsStretchType &Type)
{
    V.Bool("leftstretch", Left);
    V.Bool("rightstretch", Right);
    V.Bool("topstretch", Top);
    V.Bool("bottomstretch", Bottom);
    V.Bool("stretcheffect", Effect);
    V.Stretch("stretchtype", Type);
}

// The four parameters have one type, so swapped arguments would compile and silently exchange
// corners.
void VisitCorners(TSkinFieldVisitor &V, TPoint &LT, TPoint &RT, TPoint &LB, TPoint &RB)
{
    V.Point("lefttoppoint", LT);
    V.Point("righttoppoint", RT);
    V.Point("leftbottompoint", LB);
    V.Point("rightbottompoint", RB);
}

// One zero coordinate is enough: (0, 12) counts as not given, just like (0, 0).
bool PointHasZero(TPoint P)
{
    return P.X == 0 || P.Y == 0;
}

} // namespace

void TqsSkinFormInfo::LoadSection(TCustomIniFile *IniFile, const QString &MaskName)
{
    TSkinFieldVisitor v(IniFile, QStringLiteral("FORMINFO"), true);
    VisitCorners(v, LTPoint, RTPoint, LBPoint, RBPoint);
    v.Rect("clientrect", ClRect);
    v.Int("bgpictureindex", BGPictureIndex, -1);
    v.Int("mdibgpictureindex", MDIBGPictureIndex, -1);
    v.Bool("leftstretch", LeftStretch);
    v.Bool("rightstretch", RightStretch);
    v.Bool("topstretch", TopStretch);
    v.Bool("bottomstretch", BottomStretch);
    v.Bool("stretcheffect", StretchEffect);
    v.Stretch("stretchtype", StretchType);
    v.Bool("mdibgstretcheffect", MDIBGStretchEffect);
    v.Stretch("mdibgstretchtype", MDIBGStretchType);
    v.Rect("buttonsrect", ButtonsRect);
    v.Rect("captionrect", CaptionRect);
    v.Int("buttonsoffset", ButtonsOffset);
    v.Bool("buttonsinleft", ButtonsInLeft);
    v.Rect("maskrectarea", MaskRectArea);
    v.Point("hittestlefttoppoint", HitTestLTPoint);
    v.Point("hittestrighttoppoint", HitTestRTPoint);
    v.Point("hittestleftbottompoint", HitTestLBPoint);
    v.Point("hittestrightbottompoint", HitTestRBPoint);
    v.Point("rollupleftpoint", RollUpLeftPoint);
    v.Point("rolluprightpoint", RollUpRightPoint);
    // Without a mask picture name the mask area and hit-test points stay as read. The client
    // rectangle and the corners must be loaded by now, since they supply the fallbacks.
    if (!MaskName.isEmpty()) {
        if (IsEmptySkinRect(MaskRectArea)) {
            MaskRectArea = ClRect;
        } else {
            // The smallest rectangle around both: a mask area of 10,10,50,50 and a client
            // rectangle of 5,20,60,40 give 5,10,60,50.
            MaskRectArea = TRect{std::min(MaskRectArea.Left, ClRect.Left),
                                 std::min(MaskRectArea.Top, ClRect.Top),
                                 std::max(MaskRectArea.Right, ClRect.Right),
                                 std::max(MaskRectArea.Bottom, ClRect.Bottom)};
        }
        // Done before the corners are limited further down, so a missing hit-test point takes the
        // corner as the skin states it and not the adjusted one.
        if (PointHasZero(HitTestLTPoint)) {
            HitTestLTPoint = LTPoint;
        }
        if (PointHasZero(HitTestRTPoint)) {
            HitTestRTPoint = RTPoint;
        }
        if (PointHasZero(HitTestLBPoint)) {
            HitTestLBPoint = LBPoint;
        }
        if (PointHasZero(HitTestRBPoint)) {
            HitTestRBPoint = RBPoint;
        }
    }
    v.Rect("mainmenurect", MainMenuRect);
    v.Rect("iconrect", IconRect);
    v.Bool("mainmenupopupup", MainMenuPopupUp);
    v.Int("borderwidth", BorderW);
    v.Int("formminwidth", FormMinWidth);
    v.Bool("mditabstransparent", MDITabsTransparent);
    v.Bool("mainmenubartransparent", MainMenuBarTransparent);
    v.Int("cursorindex", CursorIndex, -1);
    v.Bool("autorenderinginactiveimage", AutoRenderingInActiveImage);
    InActiveEffect = ReadInactiveEffect(IniFile, v.Section(), QStringLiteral("inactiveeffect"));
    // Skipped when the left top and right bottom corners share an X or a Y, as they do when all
    // corners are zero; those then stay zero. Otherwise each corner is moved in to the edges of
    // the client rectangle: with 5,25,95,80, a left top corner of 3,30 becomes 5,30 and a right
    // bottom corner of 98,70 becomes 95,70.
    if (RBPoint.X != LTPoint.X && RBPoint.Y != LTPoint.Y) {
        LTPoint.X = std::max(LTPoint.X, ClRect.Left);
        LBPoint.X = std::max(LBPoint.X, ClRect.Left);
        RTPoint.X = std::min(RTPoint.X, ClRect.Right);
        RBPoint.X = std::min(RBPoint.X, ClRect.Right);
        LTPoint.Y = std::max(LTPoint.Y, ClRect.Top);
        RTPoint.Y = std::max(RTPoint.Y, ClRect.Top);
        LBPoint.Y = std::min(LBPoint.Y, ClRect.Bottom);
        RBPoint.Y = std::min(RBPoint.Y, ClRect.Bottom);
    }
    v.Rect("sizegriparea", SizeGripArea);
    v.Str("statusbarname", StatusBarName);
}

void TqsDataSkinPopupWindow::LoadSection(TCustomIniFile *IniFile)
{
    TSkinFieldVisitor v(IniFile, QStringLiteral("POPUPWINDOW"), true);
    v.Int("windowpictureindex", WindowPictureIndex, -1);
    v.Int("maskpictureindex", MaskPictureIndex, -1);
    VisitCorners(v, LTPoint, RTPoint, LBPoint, RBPoint);
    v.Int("cursorindex", CursorIndex, -1);
    v.Rect("itemsrect", ItemsRect);
    v.Color("scrollmarkercolor", ScrollMarkerColor);
    v.Color("scrollmarkeractivecolor", ScrollMarkerActiveColor);
    VisitStretchFlags(
        v, LeftStretch, RightStretch, TopStretch, BottomStretch, StretchEffect, StretchType);
}

void TqsDataSkinHintWindow::LoadSection(TCustomIniFile *IniFile)
{
    TSkinFieldVisitor v(IniFile, QStringLiteral("HINTWINDOW"), true);
    v.Int("windowpictureindex", WindowPictureIndex, -1);
    v.Int("maskpictureindex", MaskPictureIndex, -1);
    VisitCorners(v, LTPoint, RTPoint, LBPoint, RBPoint);
    v.Rect("clientrect", ClRect);
    v.Str("fontname", FontName, QStringLiteral("Arial"));
    v.Int("fontheight", FontHeight, 14);
    v.FontStyle("fontstyle", FontStyle);
    v.Color("fontcolor", FontColor);
    VisitStretchFlags(
        v, LeftStretch, RightStretch, TopStretch, BottomStretch, StretchEffect, StretchType);
}
