#pragma once

// The frame every effect and filter parameter dialog shares, built from the dialog's table
// (TEffectDialogSpec): slider and edit-box pairs (the box turns red while its text is no number
// in range and is clamped when left), edit-only boxes, the preset list, Preview/Stop with its
// 50 ms monitor, OK (with the focus step or the value check the table asks for), Cancel and Help.
//
// The opener calls LoadParams, shows the dialog modally and on OK calls StoreParams. The
// favourites editor and the batch converter instead set the values with SetValues before showing
// and read Values after OK; made without a preview host, the dialog has no Preview button.

#include "effects/frame/effect_rows.h"
#include "platform/fw/forms/forms.h"

#include <vector>

class IEffectPreviewHost;
class TBevel;
class TButton;
class TComboBox;
class TEdit;
class TFormBuilder;
class TGroupBox;
class TImageSlider;
class TLabel;
class TTimer;

inline constexpr Cardinal PreviewMonitorMs = 50;
inline constexpr char16_t SPreviewCaption[] = u"&Preview";
inline constexpr char16_t SStopCaption[] = u"&Stop";
inline constexpr char16_t SSelectPreset[] = u"Select Preset";
/// The help topic every effect dialog shows.
inline constexpr char16_t SEffectsHelpTopic[] = u"Effects";

class TEffectForm : public TForm
{
    FW_CLASS(TEffectForm, TForm)

public:
    /// Host may be null: then the dialog has no Preview button and never starts a preview.
    TEffectForm(TComponent *AOwner, const TEffectDialogSpec &Spec, IEffectPreviewHost *Host);
    ~TEffectForm() override;

    const TEffectDialogSpec &Spec() const { return FSpec; }

    /// The controls from the stored values.
    void LoadParams();
    /// PreviewOperationTypes := the dialog's code (when it has one), then the stored values from
    /// the controls. An edit-only box that holds no number in its range keeps the stored value.
    void StoreParams();
    /// The values as the controls hold them, in parameter order (an edit-only box without a
    /// number gives its stored value).
    std::vector<Integer> Values() const;
    /// Whether every edit-only box holds a whole number in its range (OK and Preview refuse
    /// the dialog's values otherwise).
    bool ValuesValid() const { return RefusedRow() < 0; }
    /// Sets the controls as a preset row would, in parameter order (sliders clamp).
    void SetValues(const std::vector<Integer> &Values);
    void EnableControls(bool Enable);

    // The controls, by role.
    Integer ParamCount() const { return static_cast<Integer>(FRows.size()); }
    TImageSlider *Slider(Integer Param) const { return FRows[Param].Slider; }
    TEdit *Edit(Integer Param) const { return FRows[Param].Edit; }
    TLabel *CaptionLabel(Integer Param) const { return FRows[Param].Caption; }
    TComboBox *ComboBoxPreset() const { return FComboBoxPreset; }
    TButton *ButtonPreview() const { return FButtonPreview; }
    TButton *ButtonOK() const { return FButtonOK; }
    TButton *ButtonCancel() const { return FButtonCancel; }
    /// Null for a dialog without preview.
    TTimer *TimerMonitor() const { return FTimerMonitor; }
    /// The equalizer's scale labels: 18 dB, 0 dB, -18 dB (null in other dialogs).
    TLabel *ScaleLabel(Integer Index) const { return FScaleLabels[Index]; }

    // Handlers.
    void FormShow(TObject *Sender);
    void ComboBoxPresetChange(TObject *Sender);
    void ButtonPreviewClick(TObject *Sender);
    void ButtonOKClick(TObject *Sender);
    void ButtonHelpClick(TObject *Sender);
    void TimerMonitorTimer(TObject *Sender);
    void ImageSliderChange(TObject *Sender);
    void EditChange(TObject *Sender);
    void EditExit(TObject *Sender);
    void EditKeyPress(TObject *Sender, QChar &Key);
    void ScaleLabelDblClick(TObject *Sender);

private:
    struct TRow
    {
        TLabel *Caption = nullptr;
        TEdit *Edit = nullptr;
        TImageSlider *Slider = nullptr;
        TLabel *MinLabel = nullptr;
        TLabel *MaxLabel = nullptr;
    };

    void BuildRows();
    void BuildBands();
    void BuildCommon(Integer PresetTop);
    Integer RowOf(TObject *Sender) const;
    const TEffectParam &Param(Integer Row) const { return FSpec.Params[Row]; }
    /// The whole number of an edit-only box within its range.
    bool EditValue(Integer Row, Integer &Value) const;
    /// The first edit-only row whose box holds no whole number in its range, or -1.
    Integer RefusedRow() const;
    bool HasEditOnlyRow() const;
    /// Puts the focus back into the refused box and says why (the dialog's check message, or
    /// one naming the box's range).
    void RefuseRow(Integer Row);
    void ShowCheckMessage(Integer Row);

    TEffectDialogSpec FSpec;
    IEffectPreviewHost *FHost;
    std::vector<TRow> FRows;
    std::vector<TGroupBox *> FGroups;
    TLabel *FScaleLabels[3] = {nullptr, nullptr, nullptr};
    TLabel *FLabelPreset = nullptr;
    TComboBox *FComboBoxPreset = nullptr;
    TBevel *FSeparator = nullptr;
    TButton *FButtonPreview = nullptr;
    TButton *FButtonOK = nullptr;
    TButton *FButtonCancel = nullptr;
    TButton *FButtonHelp = nullptr;
    TTimer *FTimerMonitor = nullptr;
    bool FChecking = false;
    /// Leaving a checked box has just shown its message (OK and Preview do not show it again).
    bool FRefusedOnExit = false;
    /// The builder while the constructor runs.
    TFormBuilder *FBuild = nullptr;
};
