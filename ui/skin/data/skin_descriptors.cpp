/*
 * Ties the fields of the named descriptor classes to the keys of their description section.
 * LoadSection and StoreSection make a visitor in reading or writing mode and pass it to the
 * virtual VisitFields, so one list of calls serves both directions. In the control family an
 * override first calls its parent's version, which puts the inherited keys ahead of its own.
 * AfterLoad follows the reading walk; BeforeStore, which only the control family has, precedes the
 * writing one.
 */
#include "ui/skin/data/skin_descriptors.h"

#include "platform/fw/ini_files.h"
#include "ui/skin/data/skin_fields.h"

namespace {

// The fallbacks Arial and 14 repeat the initialisers of TqsSkinFontValues, so a section without
// font keys loads the name and height a fresh descriptor has; change both places together.
void VisitFont(TSkinFieldVisitor &V, TqsSkinFontValues &F)
{
    V.Str("fontname", F.FontName, QStringLiteral("Arial"));
    V.Int("fontheight", F.FontHeight, 14);
    V.FontStyle("fontstyle", F.FontStyle);
    V.Color("fontcolor", F.FontColor);
}

} // namespace

TqsDataSkinControl::TqsDataSkinControl(QString ASectionName)
    : SectionName(std::move(ASectionName))
{}

// Nothing is reset beforehand: each visited key assigns its field, from the text or from a
// fallback, so loading again replaces the old values. AfterLoad comes last because a class rule
// may depend on several keys.
void TqsDataSkinControl::LoadSection(TCustomIniFile *IniFile)
{
    TSkinFieldVisitor v(IniFile, SectionName, true);
    VisitFields(v);
    AfterLoad();
}

void TqsDataSkinControl::StoreSection(TCustomIniFile *IniFile)
{
    // Erasing first drops keys that VisitFields does not name, which would otherwise stay behind
    // in the section.
    IniFile->EraseSection(SectionName);
    // Has to precede the walk, so that a field changed by a class rule is written with its new
    // value.
    BeforeStore();
    TSkinFieldVisitor v(IniFile, SectionName, false);
    VisitFields(v);
}

void TqsDataSkinControl::VisitFields(TSkinFieldVisitor &V)
{
    // The indices fall back to -1, like the member initialisers, instead of the visitor's usual 0,
    // so a missing key is not taken for index 0.
    V.Int("pictureindex", PictureIndex, -1);
    V.Int("maskpictureindex", MaskPictureIndex, -1);
    V.Int("cursorindex", CursorIndex, -1);
    V.Rect("skinrect", SkinRect);
}

void TqsDataSkinCustomControl::VisitFields(TSkinFieldVisitor &V)
{
    // Without this call the inherited keys would be neither read nor written, and a store would
    // lose them, as the section has already been erased.
    TqsDataSkinControl::VisitFields(V);
    V.Point("lefttoppoint", LTPoint);
    V.Point("righttoppoint", RTPoint);
    V.Point("leftbottompoint", LBPoint);
    V.Point("rightbottompoint", RBPoint);
    V.Rect("clientrect", ClRect);
    V.Bool("leftstretch", LeftStretch);
    V.Bool("topstretch", TopStretch);
    V.Bool("rightstretch", RightStretch);
    V.Bool("bottomstretch", BottomStretch);
    V.Bool("stretcheffect", StretchEffect);
    V.Stretch("stretchtype", StretchType);
}

void TqsDataSkinGaugeControl::VisitFields(TSkinFieldVisitor &V)
{
    TqsDataSkinCustomControl::VisitFields(V);
    V.Rect("progressarea", ProgressArea);
    V.Rect("progressrect", ProgressRect);
    V.Int("beginoffset", BeginOffset);
    V.Int("endoffset", EndOffset);
    V.Bool("vertical", Vertical);
    VisitFont(V, Font);
    V.Bool("progresstransparent", ProgressTransparent);
    V.Color("progresstransparentcolor", ProgressTransparentColor);
    V.Bool("progressstretch", ProgressStretch);
    V.Rect("animationskinrect", AnimationSkinRect);
    V.Int("animationcountframes", AnimationCountFrames);
    V.Int("animationtimerinterval", AnimationTimerInterval);
    V.Rect("progressanimationskinrect", ProgressAnimationSkinRect);
    V.Int("progressanimationcountframes", ProgressAnimationCountFrames);
    V.Int("progressanimationtimerinterval", ProgressAnimationTimerInterval);
    V.Int("animationbeginoffset", AnimationBeginOffset);
    V.Int("animationendoffset", AnimationEndOffset);
}

void TqsDataSkinButtonControl::VisitFields(TSkinFieldVisitor &V)
{
    TqsDataSkinCustomControl::VisitFields(V);
    VisitFont(V, Font);
    V.Color("activefontcolor", ActiveFontColor);
    V.Color("disabledfontcolor", DisabledFontColor);
    V.Color("downfontcolor", DownFontColor);
    V.Bool("morphing", Morphing);
    V.Morph("morphkind", MorphKind);
    V.Rect("activeskinrect", ActiveSkinRect);
    V.Rect("downskinrect", DownSkinRect);
    V.Rect("focusedskinrect", FocusedSkinRect);
    V.Rect("disabledskinrect", DisabledSkinRect);
    V.Rect("animateskinrect", AnimateSkinRect);
    V.Int("framecount", FrameCount);
    // A section without this key loads 25 and, since writing skips no key, contains
    // animateinterval=25 once it is stored again.
    V.Int("animateinterval", AnimateInterval, 25);
    V.Bool("showfocus", ShowFocus);
    V.Rect("menumarkerflatrect", MenuMarkerFlatRect);
    V.Rect("menumarkerrect", MenuMarkerRect);
    V.Rect("menumarkeractiverect", MenuMarkerActiveRect);
    V.Rect("menumarkerdownrect", MenuMarkerDownRect);
    V.Color("menumarkertransparentcolor", MenuMarkerTransparentColor);
}

void TqsDataSkinMenuButtonControl::VisitFields(TSkinFieldVisitor &V)
{
    TqsDataSkinButtonControl::VisitFields(V);
    V.Rect("trackbuttonrect", TrackButtonRect);
}

// These keys say "unenabled" where the button class says "disabled". The spelling belongs to the
// description syntax, so renaming a key would make existing skins fall back to the default for it.
void TqsDataSkinCheckRadioControl::VisitFields(TSkinFieldVisitor &V)
{
    TqsDataSkinCustomControl::VisitFields(V);
    VisitFont(V, Font);
    V.Color("activefontcolor", ActiveFontColor);
    V.Color("unenabledfontcolor", UnEnabledFontColor);
    V.Color("framefontcolor", FrameFontColor);
    V.Bool("morphing", Morphing);
    V.Morph("morphkind", MorphKind);
    V.Rect("activeskinrect", ActiveSkinRect);
    V.Rect("checkimagearea", CheckImageArea);
    V.Rect("textarea", TextArea);
    V.Rect("checkimagerect", CheckImageRect);
    V.Rect("uncheckimagerect", UnCheckImageRect);
    V.Rect("activecheckimagerect", ActiveCheckImageRect);
    V.Rect("activeuncheckimagerect", ActiveUnCheckImageRect);
    V.Rect("unenabledcheckimagerect", UnEnabledCheckImageRect);
    V.Rect("unenableduncheckimagerect", UnEnabledUnCheckImageRect);
    V.Rect("grayedcheckimagerect", GrayedCheckImageRect);
    V.Rect("activegrayedcheckimagerect", ActiveGrayedCheckImageRect);
}

void TqsDataSkinTrackBarControl::VisitFields(TSkinFieldVisitor &V)
{
    TqsDataSkinCustomControl::VisitFields(V);
    V.Rect("activeskinrect", ActiveSkinRect);
    V.Rect("trackarea", TrackArea);
    V.Rect("buttonrect", ButtonRect);
    V.Rect("activebuttonrect", ActiveButtonRect);
    V.Bool("vertical", Vertical);
    V.Bool("buttontransparent", ButtonTransparent);
    V.Color("buttontransparentcolor", ButtonTransparentColor);
}

TqsDataSkinObject::TqsDataSkinObject(QString ASectionName)
    : SectionName(std::move(ASectionName))
{}

void TqsDataSkinObject::LoadSection(TCustomIniFile *IniFile)
{
    TSkinFieldVisitor v(IniFile, SectionName, true);
    VisitFields(v);
    AfterLoad();
}

// There is no hook before writing here, so the fields go out as they stand.
void TqsDataSkinObject::StoreSection(TCustomIniFile *IniFile)
{
    IniFile->EraseSection(SectionName);
    TSkinFieldVisitor v(IniFile, SectionName, false);
    VisitFields(v);
}

void TqsDataSkinObject::VisitFields(TSkinFieldVisitor &V)
{
    VisitRootFields(V);
}

// Not virtual, so a derived class can visit the root keys at a point of its own choosing without
// running an intermediate parent's VisitFields.
void TqsDataSkinObject::VisitRootFields(TSkinFieldVisitor &V)
{
    V.Str("hint", Hint);
    V.Bool("rollup", RollUp);
    V.Int("activepictureindex", ActivePictureIndex, -1);
    V.Bool("skinrectinapicture", SkinRectInAPicture);
    V.Int("cursorindex", CursorIndex, -1);
    V.Rect("skinrect", SkinRect);
    V.Rect("activeskinrect", ActiveSkinRect);
    V.Rect("inactiveskinrect", InActiveSkinRect);
    V.Bool("morphing", Morphing);
    V.Morph("morphkind", MorphKind);
}
