#pragma once

// The element descriptors of a skin: plain objects holding the values of one element section of
// the description text. Every SKINCONTROLS entry makes one of the control family, every
// SKINOBJECTS entry one of the object family; the entry's type keyword chooses the class (see
// skin_descriptor_table.h for the factories and the classes no control of ours draws).

#include "platform/fw/object.h"
#include "platform/fw/string_list.h"
#include "ui/skin/data/skin_values.h"

#include <QString>

class TCustomIniFile;
class TSkinFieldVisitor;

class TqsDataSkinControl : public TObject
{
    FW_CLASS(TqsDataSkinControl, TObject)

public:
    using TConstructorArgs = TCtorArgs<QString>;

    explicit TqsDataSkinControl(QString ASectionName);

    /// Reads the section (the parent's keys first, then the class's own, each with its default).
    virtual void LoadSection(TCustomIniFile *IniFile);
    /// Erases the section and writes every key back in the same order and syntax.
    virtual void StoreSection(TCustomIniFile *IniFile);
    /// The class name the skin's keyword stands for (differs from ClassName only for the
    /// table-made classes).
    virtual QString DescriptorClassName() const { return ClassName(); }

    QString SectionName;
    Integer PictureIndex = -1;
    Integer MaskPictureIndex = -1;
    TRect SkinRect;
    Integer CursorIndex = -1;

protected:
    virtual void VisitFields(TSkinFieldVisitor &V);
    /// Class rules run after reading and before writing.
    virtual void AfterLoad() {}
    virtual void BeforeStore() {}
};

class TqsDataSkinCustomControl : public TqsDataSkinControl
{
    FW_CLASS(TqsDataSkinCustomControl, TqsDataSkinControl)

public:
    using TqsDataSkinControl::TqsDataSkinControl;

    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    TRect ClRect;
    bool StretchEffect = false;
    bool LeftStretch = false;
    bool TopStretch = false;
    bool RightStretch = false;
    bool BottomStretch = false;
    TqsStretchType StretchType = stFull;

protected:
    void VisitFields(TSkinFieldVisitor &V) override;
};

/// The font keys most control descriptors share.
struct TqsSkinFontValues
{
    QString FontName = QStringLiteral("Arial");
    TFontStyles FontStyle;
    Integer FontHeight = 14;
    Integer FontColor = 0;
};

class TqsDataSkinGaugeControl : public TqsDataSkinCustomControl
{
    FW_CLASS(TqsDataSkinGaugeControl, TqsDataSkinCustomControl)

public:
    using TqsDataSkinCustomControl::TqsDataSkinCustomControl;

    TRect ProgressArea;
    TRect ProgressRect;
    bool ProgressTransparent = false;
    Integer ProgressTransparentColor = 0;
    bool ProgressStretch = false;
    bool Vertical = false;
    Integer BeginOffset = 0;
    Integer EndOffset = 0;
    TqsSkinFontValues Font;
    TRect AnimationSkinRect;
    Integer AnimationCountFrames = 0;
    Integer AnimationTimerInterval = 0;
    TRect ProgressAnimationSkinRect;
    Integer ProgressAnimationCountFrames = 0;
    Integer ProgressAnimationTimerInterval = 0;
    Integer AnimationBeginOffset = 0;
    Integer AnimationEndOffset = 0;

protected:
    void VisitFields(TSkinFieldVisitor &V) override;
};

class TqsDataSkinButtonControl : public TqsDataSkinCustomControl
{
    FW_CLASS(TqsDataSkinButtonControl, TqsDataSkinCustomControl)

public:
    using TqsDataSkinCustomControl::TqsDataSkinCustomControl;

    TqsSkinFontValues Font;
    Integer ActiveFontColor = 0;
    Integer DownFontColor = 0;
    Integer DisabledFontColor = 0;
    bool Morphing = false;
    TqsMorphKind MorphKind = mkDefault;
    TRect ActiveSkinRect;
    TRect DownSkinRect;
    TRect DisabledSkinRect;
    TRect FocusedSkinRect;
    TRect AnimateSkinRect;
    Integer FrameCount = 0;
    Integer AnimateInterval = 25;
    bool ShowFocus = false;
    TRect MenuMarkerFlatRect;
    TRect MenuMarkerRect;
    TRect MenuMarkerActiveRect;
    TRect MenuMarkerDownRect;
    Integer MenuMarkerTransparentColor = 0;

protected:
    void VisitFields(TSkinFieldVisitor &V) override;
};

class TqsDataSkinMenuButtonControl : public TqsDataSkinButtonControl
{
    FW_CLASS(TqsDataSkinMenuButtonControl, TqsDataSkinButtonControl)

public:
    using TqsDataSkinButtonControl::TqsDataSkinButtonControl;

    TRect TrackButtonRect;

protected:
    void VisitFields(TSkinFieldVisitor &V) override;
};

class TqsDataSkinCheckRadioControl : public TqsDataSkinCustomControl
{
    FW_CLASS(TqsDataSkinCheckRadioControl, TqsDataSkinCustomControl)

public:
    using TqsDataSkinCustomControl::TqsDataSkinCustomControl;

    TqsSkinFontValues Font;
    Integer ActiveFontColor = 0;
    Integer UnEnabledFontColor = 0;
    bool Morphing = false;
    TqsMorphKind MorphKind = mkDefault;
    TRect ActiveSkinRect;
    TRect CheckImageArea;
    TRect TextArea;
    TRect CheckImageRect;
    TRect UnCheckImageRect;
    TRect ActiveCheckImageRect;
    TRect ActiveUnCheckImageRect;
    TRect UnEnabledCheckImageRect;
    TRect UnEnabledUnCheckImageRect;
    TRect GrayedCheckImageRect;
    TRect ActiveGrayedCheckImageRect;
    Integer FrameFontColor = 0;

protected:
    void VisitFields(TSkinFieldVisitor &V) override;
};

class TqsDataSkinTrackBarControl : public TqsDataSkinCustomControl
{
    FW_CLASS(TqsDataSkinTrackBarControl, TqsDataSkinCustomControl)

public:
    using TqsDataSkinCustomControl::TqsDataSkinCustomControl;

    TRect ActiveSkinRect;
    TRect TrackArea;
    TRect ButtonRect;
    TRect ActiveButtonRect;
    bool Vertical = false;
    bool ButtonTransparent = false;
    Integer ButtonTransparentColor = 0;

protected:
    void VisitFields(TSkinFieldVisitor &V) override;
};

class TqsDataSkinObject : public TObject
{
    FW_CLASS(TqsDataSkinObject, TObject)

public:
    using TConstructorArgs = TCtorArgs<QString>;

    explicit TqsDataSkinObject(QString ASectionName);

    virtual void LoadSection(TCustomIniFile *IniFile);
    virtual void StoreSection(TCustomIniFile *IniFile);
    virtual QString DescriptorClassName() const { return ClassName(); }

    QString SectionName;
    QString Hint;
    bool SkinRectInAPicture = false;
    TRect SkinRect;
    TRect ActiveSkinRect;
    TRect InActiveSkinRect;
    bool Morphing = false;
    TqsMorphKind MorphKind = mkDefault;
    Integer ActivePictureIndex = -1;
    Integer CursorIndex = -1;
    bool RollUp = false;

protected:
    virtual void VisitFields(TSkinFieldVisitor &V);
    void VisitRootFields(TSkinFieldVisitor &V);
    virtual void AfterLoad() {}
};

/// A named rectangle of SKINAREAS.
struct TqsDataSkinArea
{
    QString IDName;
    TRect AreaRect;
};
