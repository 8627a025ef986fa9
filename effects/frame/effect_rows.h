#pragma once

// What one effect dialog is made of, as data: its caption and size, its parameter rows (in the
// order the values are loaded, stored, preset and applied), its presets and how it checks its
// values before it closes. The frame (TEffectForm) builds and runs every dialog from such a
// table; the tables themselves are in effects/dialogs/.

#include "platform/win/types.h"
#include "program/settings/global_vars.h"

#include <QString>

#include <vector>

/// The code a dialog's preview stores in PreviewOperationTypes; NoPreviewCode for none.
inline constexpr Integer NoPreviewCode = -1;

/// How an edit box takes keys: digits only (ES_NUMBER), or the signed filter (digits,
/// backspace, Enter, "." and one leading "-").
enum TEditKeys { ekDigits, ekSigned };

/// How the dialog lays its rows out.
enum TRowLayout {
    /// One row per parameter, 40 pixels apart: caption, edit box, horizontal slider, range labels.
    rlRows,
    /// Vertical sliders side by side without edit boxes, under a group box, with a scale whose
    /// labels set every band when double-clicked.
    rlBands
};

struct TEffectParam
{
    /// <P> of the control names: Edit<P>, ImageSlider<P>, Label<P>, Label<P>Min, Label<P>Max.
    QString Name;
    QString Caption;
    Integer Min = 0;
    Integer Max = 100;
    /// The range-end labels beside a slider's ends; empty for an edit-only parameter.
    QString MinLabel;
    QString MaxLabel;
    /// The caption's component name where the dialog's form names it otherwise than Label<P>;
    /// empty for that.
    QString CaptionName;
    /// The range-end labels' component names where the dialog's form names them otherwise than
    /// Label<P>Min and Label<P>Max; empty for those.
    QString MinLabelName;
    QString MaxLabelName;
    /// The edit box's maximum length in characters (0 for a band without edit box).
    Integer MaxChars = 3;
    /// False: an edit box without slider, whose text holds the value.
    bool Slider = true;
    TEditKeys Keys = ekDigits;
    /// The settings field the value is loaded from and stored into.
    Integer TGlobalVars::*Stored = nullptr;
    /// The group box the row sits in (an index into TEffectDialogSpec::Groups), or -1.
    Integer Group = -1;
};

struct TEffectPreset
{
    QString Name;
    /// In the order of TEffectDialogSpec::PresetOrder (the parameter order when that is empty).
    std::vector<Integer> Values;
};

/// A box of rows with a caption (the mix dialog's new left and new right channel).
struct TEffectGroup
{
    QString Name;
    QString Caption;
};

/// The check of an edit-only value before the dialog closes.
enum TValueCheck {
    vcNone,
    /// Checked when the box is left and again on OK (speed, pitch).
    vcOnExitAndOk,
    /// Checked on OK only (normalize).
    vcOnOk
};

struct TEffectDialogSpec
{
    /// The dialog's class name, which is also its form's name without the leading "T".
    QString ClassName;
    QString Caption;
    Integer ClientWidth = 0;
    Integer ClientHeight = 0;
    /// Pixels the edit boxes and sliders of the rows sit further right, for captions too long for
    /// the usual column.
    Integer CaptionExtra = 0;
    /// With a code the dialog has a Preview button and the monitor timer that follows the
    /// preview; without one it has neither.
    Integer PreviewCode = NoPreviewCode;
    std::vector<TEffectParam> Params;
    std::vector<TEffectGroup> Groups;
    /// The parameters a preset row sets, in its order (empty: every parameter in order).
    std::vector<Integer> PresetOrder;
    std::vector<TEffectPreset> Presets;
    /// OK first moves the focus to the OK button, so that the box being left clamps its text.
    bool OkFocusStep = false;
    TValueCheck Check = vcNone;
    /// Shown when the checked value is outside its parameter's range (or no number).
    QString CheckMessage;
    TRowLayout Layout = rlRows;
    /// The name of the "&Presets:" label (the normalize dialog names it otherwise).
    QString PresetLabelName = QStringLiteral("LabelPreset");
};
