/*
 * Builds an effect's parameter dialog from its TEffectDialogSpec and runs it: rows of edit boxes
 * and sliders, or vertical equalizer bands, plus presets, preview, help, Cancel and OK. FRows runs
 * parallel to FSpec.Params, and the handlers find their row from the sender through RowOf. Where a
 * row has a slider, the slider holds the value and the box mirrors it; an edit-only box is
 * range-checked on its own. Values travel to and from the program through GlobalVars: LoadParams
 * reads them and StoreParams writes them, the latter also just before a preview starts.
 */
#include "effects/frame/effect_form.h"

#include "effects/frame/preview_host.h"
#include "effects/slider/image_slider.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/stand_ins.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/form_adapters.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/html_help.h"

#include <algorithm>

namespace {

// Pixel layout of a row: the slider starts 3 pixels after the edit box, 96 + 41 + 3 = 140. The 40
// pixel pitch leaves room below the slider for its minimum and maximum labels.
constexpr Integer RowTop = 8;
constexpr Integer RowPitch = 40;
constexpr Integer CaptionLeft = 8;
constexpr Integer EditLeft = 96;
constexpr Integer EditWidth = 41;
constexpr Integer SliderLeft = 140;
constexpr Integer SliderWidth = 195;
constexpr Integer SliderHeight = 25;
constexpr Integer GroupCaptionHeight = 18;
constexpr Integer ButtonWidth = 75;
constexpr Integer ButtonHeight = 25;
constexpr Integer BandWidth = 24;
constexpr Integer BandHeight = 150;

// The equalizer's scale: the value each label sets, top to bottom.
constexpr Integer ScaleValues[3] = {180, 0, -180};

// Value stays untouched when Text is not a whole number, so a caller's fallback survives a failed
// parse.
bool ParseWhole(const QString &Text, Integer &Value)
{
    bool ok = false;
    const Integer parsed = Text.toInt(&ok);
    if (ok) {
        Value = parsed;
    }
    return ok;
}

QString Decimal(Integer Value)
{
    return QString::number(Value);
}

QString CaptionName(const TEffectParam &Param)
{
    return !Param.CaptionName.isEmpty() ? Param.CaptionName : QStringLiteral("Label") + Param.Name;
}

} // namespace

// The rows must exist before BuildCommon looks for edit-only ones, so the layout builder runs
// first and calls BuildCommon at its end. The parameters are not loaded here; LoadParams or
// SetValues does that.
TEffectForm::TEffectForm(TComponent *AOwner,
                         const TEffectDialogSpec &Spec,
                         IEffectPreviewHost *Host)
    : TForm(AOwner)
    , FSpec(Spec)
    , FHost(Host)
{
    TFormBuilder build(this);
    FBuild = &build;
    // The component name is the class name without its first character.
    SetName(FSpec.ClassName.mid(1));
    // Whoever opens the dialog places it.
    SetupDialogForm(*this,
                    {.Caption = FSpec.Caption,
                     .ClientWidth = FSpec.ClientWidth,
                     .ClientHeight = FSpec.ClientHeight,
                     .Icons = TBorderIcons{biSystemMenu},
                     .Position = poDesigned});

    // Sized once before building, so that the references the builders take to rows stay valid and
    // row i belongs to parameter i.
    FRows.resize(FSpec.Params.size());
    if (FSpec.Layout == rlBands) {
        BuildBands();
    } else {
        BuildRows();
    }

    // Without a preview code the timer is not created, so code that can run in such a dialog tests
    // FTimerMonitor for null. It starts disabled; a preview switches it on.
    if (FSpec.PreviewCode != NoPreviewCode) {
        FTimerMonitor = build.Add<TTimer>(QStringLiteral("TimerMonitor"));
        FTimerMonitor->SetEnabled(false);
        FTimerMonitor->SetInterval(PreviewMonitorMs);
        FTimerMonitor->SetOnTimer(TNotifyEvent(this, &TEffectForm::TimerMonitorTimer));
    }
    OnShow = TNotifyEvent(this, &TEffectForm::FormShow);
    // FBuild points to a local object, so it is cleared before that object goes out of scope; the
    // build methods work just during construction.
    FBuild = nullptr;
    build.Finish();
}

TEffectForm::~TEffectForm() = default;

// Places the rows from top to bottom. Inside a group box top counts from the box's own edge, and
// after the group's last row it returns to form coordinates.
void TEffectForm::BuildRows()
{
    Integer top = RowTop;
    Integer group = -1;
    TWinControl *parent = this;
    Integer groupTop = 0;
    for (size_t i = 0; i < FRows.size(); ++i) {
        const TEffectParam &param = FSpec.Params[i];
        TRow &row = FRows[i];
        // A change of group number opens a new box, so the parameters of one group must stand next
        // to each other in the spec. A negative number puts the row directly on the form.
        if (param.Group != group) {
            group = param.Group;
            if (group >= 0) {
                TGroupBox *box = FBuild->Add<TGroupBox>(FSpec.Groups[group].Name, this);
                box->SetCaption(FSpec.Groups[group].Caption);
                FGroups.push_back(box);
                parent = box;
                groupTop = top;
                top = GroupCaptionHeight;
            } else {
                parent = this;
            }
        }
        // The box's height is needed at its first row, so the group's rows are counted ahead. Two
        // rows give 18 + 2 * 40 + 2 = 100 pixels.
        const Integer rowsInGroup = static_cast<Integer>(
            std::count_if(FSpec.Params.begin(), FSpec.Params.end(), [&](const TEffectParam &p) {
                return p.Group == group;
            }));
        // Within a group, top equals the caption height at the first row alone, so the box is
        // sized once.
        if (group >= 0 && top == GroupCaptionHeight) {
            FGroups.back()->SetBounds(4,
                                      groupTop,
                                      FSpec.ClientWidth - 8,
                                      GroupCaptionHeight + rowsInGroup * RowPitch + 2);
        }
        // The box itself starts 4 pixels from the form's edge, so its rows shift back by 4 to line
        // up with ungrouped ones. CaptionExtra widens the caption column and moves the box and
        // slider right by the same amount.
        const Integer captionLeft = CaptionLeft + (parent == this ? 0 : -4);
        const Integer left = captionLeft - CaptionLeft + FSpec.CaptionExtra;
        row.Caption = FBuild->Add<TLabel>(CaptionName(param), parent);
        row.Caption->SetCaption(param.Caption);
        row.Caption->SetBounds(captionLeft, top + 4, EditLeft + left - captionLeft - 4, 13);
        // A caption wider than its column wraps onto a second line instead of running under the
        // edit box; a row's 40 pixels hold two lines.
        row.Caption->SetWordWrap(true);

        row.Edit = FBuild->Add<TEdit>(QStringLiteral("Edit") + param.Name, parent);
        row.Edit->SetMaxLength(param.MaxChars);
        row.Edit->SetBounds(EditLeft + left, top, param.Slider ? EditWidth : 60, 21);
        // A box with a slider follows typing and is clamped on leaving. An edit-only box reacts to
        // leaving just when the spec asks for a check on exit; otherwise its value waits for OK or
        // Preview.
        if (param.Slider) {
            row.Edit->OnChange = TNotifyEvent(this, &TEffectForm::EditChange);
            row.Edit->OnExit = TNotifyEvent(this, &TEffectForm::EditExit);
        } else if (FSpec.Check == vcOnExitAndOk) {
            row.Edit->OnExit = TNotifyEvent(this, &TEffectForm::EditExit);
        }
        if (param.Keys == ekSigned) {
            row.Edit->OnKeyPress = TKeyPressEvent(this, &TEffectForm::EditKeyPress);
        }
        if (param.Slider) {
            row.Slider
                = FBuild->Add<TImageSlider>(QStringLiteral("ImageSlider") + param.Name, parent);
            row.Slider->SetBounds(SliderLeft + left, top - 2, SliderWidth, SliderHeight);
            row.Slider->SetOptions(TSliderOptions{soSmooth});
            row.Slider->SetRange(param.Min, param.Max);
            row.Slider->SetIncrement(1);
            row.Slider->OnChange = TNotifyEvent(this, &TEffectForm::ImageSliderChange);
            row.MinLabel = FBuild->Add<TLabel>(!param.MinLabelName.isEmpty()
                                                   ? param.MinLabelName
                                                   : QStringLiteral("Label") + param.Name
                                                         + QStringLiteral("Min"),
                                               parent);
            row.MinLabel->SetCaption(param.MinLabel);
            row.MinLabel->SetBounds(SliderLeft + left + 4, top + SliderHeight - 2, 60, 13);
            row.MaxLabel = FBuild->Add<TLabel>(!param.MaxLabelName.isEmpty()
                                                   ? param.MaxLabelName
                                                   : QStringLiteral("Label") + param.Name
                                                         + QStringLiteral("Max"),
                                               parent);
            // Right alignment needs a fixed width: the label's 60 pixels end 4 pixels before the
            // slider's right edge, mirroring the minimum label on the left.
            row.MaxLabel->SetAutoSize(false);
            row.MaxLabel->SetAlignment(taRightJustify);
            row.MaxLabel->SetCaption(param.MaxLabel);
            row.MaxLabel->SetBounds(
                SliderLeft + left + SliderWidth - 64, top + SliderHeight - 2, 60, 13);
        }
        top += RowPitch;
        // Back to form coordinates below the finished box. A box of two rows at 8 ends at 108, and
        // the next row starts at 8 + 18 + 80 + 8 = 114.
        if (group >= 0 && (i + 1 == FRows.size() || FSpec.Params[i + 1].Group != group)) {
            top = groupTop + GroupCaptionHeight + rowsInGroup * RowPitch + 8;
        }
    }
    BuildCommon(top);
}

// The equalizer layout. Its rows have a slider and a caption but no edit box or range labels,
// which is why the shared handlers test those pointers for null.
void TEffectForm::BuildBands()
{
    TGroupBox *bands = FBuild->Add<TGroupBox>(QStringLiteral("GroupBoxEqualizer"), this);
    bands->SetCaption(QStringLiteral("Equalizer"));
    bands->SetBounds(8, 8, FSpec.ClientWidth - 16, BandHeight + 44);
    FGroups.push_back(bands);
    const Integer scaleWidth = 44;
    for (size_t i = 0; i < FRows.size(); ++i) {
        const TEffectParam &param = FSpec.Params[i];
        TRow &row = FRows[i];
        // Bands stand side by side after the scale column: the first at 44 + 4 = 48, the fourth at
        // 48 + 3 * 24 = 120.
        const Integer left = scaleWidth + 4 + static_cast<Integer>(i) * BandWidth;
        row.Slider = FBuild->Add<TImageSlider>(param.Name, bands);
        row.Slider->SetOrientation(soVertical);
        row.Slider->SetBounds(left, 18, BandWidth, BandHeight);
        row.Slider->SetOptions(TSliderOptions{soSmooth});
        row.Slider->SetRange(param.Min, param.Max);
        row.Slider->SetIncrement(1);
        row.Caption = FBuild->Add<TLabel>(CaptionName(param), bands);
        row.Caption->SetAutoSize(false);
        row.Caption->SetAlignment(taCenter);
        row.Caption->SetCaption(param.Caption);
        // The caption is 2 pixels wider than its band on both sides, to give the centred text more
        // room.
        row.Caption->SetBounds(left - 2, 18 + BandHeight + 4, BandWidth + 4, 13);
    }
    const QString names[3]
        = {QStringLiteral("Label18dB"), QStringLiteral("Label10dB"), QStringLiteral("Label18dB2")};
    const QString captions[3]
        = {QStringLiteral("18 dB"), QStringLiteral("0 dB"), QStringLiteral("-18 dB")};
    // Set against the top, middle and bottom of the sliders, which run from 18 to 168: 24, 87 and
    // 150. The order must match ScaleValues, because the double-click handler uses the label's
    // index there.
    const Integer tops[3] = {24, 18 + BandHeight / 2 - 6, 18 + BandHeight - 18};
    for (Integer i = 0; i < 3; ++i) {
        TLabel *label = FBuild->Add<TLabel>(names[i], bands);
        label->SetCaption(captions[i]);
        label->SetBounds(8, tops[i], scaleWidth - 8, 13);
        label->OnDblClick = TNotifyEvent(this, &TEffectForm::ScaleLabelDblClick);
        FScaleLabels[i] = label;
    }
    TGroupBox *presets = FBuild->Add<TGroupBox>(QStringLiteral("GroupBoxSelectPresets"), this);
    presets->SetCaption(QStringLiteral("&Select Presets"));
    presets->SetBounds(8, BandHeight + 56, FSpec.ClientWidth - 16, 50);
    // BuildCommon takes the last group box as the parent of the preset controls, so this one must
    // be pushed last and before the call.
    FGroups.push_back(presets);
    // The argument has no effect here: for bands BuildCommon uses its own offset inside the
    // presets box.
    BuildCommon(0);
}

// Adds what both layouts share. PresetTop is the first free position below the rows; the buttons
// are placed from the form's bottom and right edges instead.
void TEffectForm::BuildCommon(Integer PresetTop)
{
    const bool bands = FSpec.Layout == rlBands;
    TWinControl *presetParent = bands ? static_cast<TWinControl *>(FGroups.back()) : this;
    const Integer presetTop = bands ? 20 : PresetTop;
    FLabelPreset = FBuild->Add<TLabel>(FSpec.PresetLabelName, presetParent);
    FLabelPreset->SetCaption(QStringLiteral("&Presets:"));
    FLabelPreset->SetBounds(CaptionLeft, presetTop + 4, 80, 13);
    FComboBoxPreset = FBuild->Add<TComboBox>(QStringLiteral("ComboBoxPreset"), presetParent);
    FComboBoxPreset->SetStyle(csDropDownList);
    // The list narrows with the form to keep an 8 pixel margin: a client width of 300 gives 300 -
    // 96 - 8 = 196 instead of 233.
    FComboBoxPreset->SetBounds(bands ? 64 : EditLeft,
                               presetTop,
                               bands ? 170 : std::min(233, FSpec.ClientWidth - EditLeft - 8),
                               21);
    // The prompt takes item 0, so preset n of the spec is item n + 1; ComboBoxPresetChange relies
    // on this shift.
    FComboBoxPreset->Items()->Add(QString::fromUtf16(SSelectPreset));
    for (const TEffectPreset &preset : FSpec.Presets) {
        FComboBoxPreset->Items()->Add(preset.Name);
    }
    FComboBoxPreset->SetItemIndex(0);
    FComboBoxPreset->OnChange = TNotifyEvent(this, &TEffectForm::ComboBoxPresetChange);
    FLabelPreset->SetFocusControl(FComboBoxPreset);

    const Integer width = FSpec.ClientWidth;
    const Integer buttonTop = FSpec.ClientHeight - ButtonHeight - 8;
    FSeparator = FBuild->Add<TBevel>(QStringLiteral("Bevel"), this);
    FSeparator->SetShape(bsTopLine);
    FSeparator->SetBounds(8, buttonTop - 9, width - 16, 2);

    FButtonPreview = AddDialogButton(
        *FBuild,
        QStringLiteral("ButtonPreview"),
        QString::fromUtf16(SPreviewCaption),
        mrNone,
        Bounds(bands ? 244 : 8, bands ? presetTop - 2 : buttonTop, ButtonWidth, ButtonHeight),
        presetParent);
    FButtonPreview->OnClick = TNotifyEvent(this, &TEffectForm::ButtonPreviewClick);
    // Shown just when there is both a host to play the preview and a code for it. The click
    // handler starts FTimerMonitor, which exists for dialogs with a preview code.
    FButtonPreview->SetVisible(FHost != nullptr && FSpec.PreviewCode != NoPreviewCode);
    FButtonHelp = AddDialogButton(*FBuild,
                                  QStringLiteral("ButtonHelp"),
                                  QStringLiteral("&Help"),
                                  mrNone,
                                  width - 8 - ButtonWidth,
                                  buttonTop);
    FButtonHelp->OnClick = TNotifyEvent(this, &TEffectForm::ButtonHelpClick);
    FButtonCancel = AddDialogButton(*FBuild,
                                    QStringLiteral("ButtonCancel"),
                                    QStringLiteral("&Cancel"),
                                    mrCancel,
                                    width - 2 * (8 + ButtonWidth),
                                    buttonTop);
    const TRect okBounds
        = Bounds(width - 3 * (8 + ButtonWidth), buttonTop, ButtonWidth, ButtonHeight);
    if (FSpec.Check != vcNone || HasEditOnlyRow()) {
        // The handler sets the modal result once every edit-only value passed its check.
        FButtonOK = AddHandledButton(*FBuild,
                                     QStringLiteral("ButtonOK"),
                                     QStringLiteral("&OK"),
                                     dkEnter,
                                     okBounds,
                                     TNotifyEvent(this, &TEffectForm::ButtonOKClick));
    } else {
        FButtonOK = AddDialogButton(
            *FBuild, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, okBounds);
        // The button closes the dialog by its own modal result; the handler is added for its focus
        // step, which makes the box being edited clamp its text first.
        if (FSpec.OkFocusStep) {
            FButtonOK->OnClick = TNotifyEvent(this, &TEffectForm::ButtonOKClick);
        }
    }
}

// Edit boxes and sliders identify a row; for another sender, such as a label, the result is -1.
Integer TEffectForm::RowOf(TObject *Sender) const
{
    for (size_t i = 0; i < FRows.size(); ++i) {
        const TRow &row = FRows[i];
        if (Sender == row.Edit || Sender == row.Slider) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

// The row must have an edit box. Value is written on success alone, and Values() depends on that
// to keep its fallback.
bool TEffectForm::EditValue(Integer Row, Integer &Value) const
{
    const TEffectParam &param = Param(Row);
    Integer parsed = 0;
    if (!ParseWhole(FRows[Row].Edit->Text(), parsed) || parsed < param.Min || parsed > param.Max) {
        return false;
    }
    Value = parsed;
    return true;
}

// For a row with a slider the slider alone is set; its box gets the number from ImageSliderChange.
void TEffectForm::LoadParams()
{
    for (size_t i = 0; i < FRows.size(); ++i) {
        const Integer stored = GlobalVars.*(FSpec.Params[i].Stored);
        if (FRows[i].Slider != nullptr) {
            FRows[i].Slider->SetValue(stored);
        } else {
            FRows[i].Edit->SetText(Decimal(stored));
        }
    }
}

// One value per row in parameter order. The stored value is read first and stays in the result
// when an edit-only box holds no number in its range, so the caller gets a full list.
std::vector<Integer> TEffectForm::Values() const
{
    std::vector<Integer> values;
    for (size_t i = 0; i < FRows.size(); ++i) {
        Integer value = GlobalVars.*(FSpec.Params[i].Stored);
        if (FRows[i].Slider != nullptr) {
            value = FRows[i].Slider->Value();
        } else {
            EditValue(static_cast<Integer>(i), value);
        }
        values.push_back(value);
    }
    return values;
}

// Overwrites the stored parameters with what the dialog shows. A box that fails its check writes
// its old stored value back, which leaves that parameter unchanged.
void TEffectForm::StoreParams()
{
    if (FSpec.PreviewCode != NoPreviewCode) {
        GlobalVars.PreviewOperationTypes = FSpec.PreviewCode;
    }
    const std::vector<Integer> values = Values();
    for (size_t i = 0; i < FRows.size(); ++i) {
        GlobalVars.*(FSpec.Params[i].Stored) = values[i];
    }
}

// Values are matched by position: surplus ones are ignored, and rows without a value keep what
// they show.
void TEffectForm::SetValues(const std::vector<Integer> &Values)
{
    const size_t count = std::min(Values.size(), FRows.size());
    for (size_t i = 0; i < count; ++i) {
        if (FRows[i].Slider != nullptr) {
            FRows[i].Slider->SetValue(Values[i]);
        } else {
            FRows[i].Edit->SetText(Decimal(Values[i]));
        }
    }
}

// The edit boxes become read-only instead of disabled. The Preview button is switched too, so it
// cannot be clicked as Stop until the monitor enables the controls again.
void TEffectForm::EnableControls(bool Enable)
{
    for (TRow &row : FRows) {
        for (TControl *control : {static_cast<TControl *>(row.Caption),
                                  static_cast<TControl *>(row.Slider),
                                  static_cast<TControl *>(row.MinLabel),
                                  static_cast<TControl *>(row.MaxLabel)}) {
            // Band rows have no range labels and edit-only rows have no slider, so some of these
            // pointers are null.
            if (control != nullptr) {
                control->SetEnabled(Enable);
            }
        }
        if (row.Edit != nullptr) {
            row.Edit->SetReadOnly(!Enable);
        }
    }
    for (TLabel *label : FScaleLabels) {
        if (label != nullptr) {
            label->SetEnabled(Enable);
        }
    }
    for (TControl *control : {static_cast<TControl *>(FLabelPreset),
                              static_cast<TControl *>(FComboBoxPreset),
                              static_cast<TControl *>(FButtonOK),
                              static_cast<TControl *>(FButtonCancel),
                              static_cast<TControl *>(FButtonHelp),
                              static_cast<TControl *>(FButtonPreview)}) {
        control->SetEnabled(Enable);
    }
}

void TEffectForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    for (TRow &row : FRows) {
        if (row.Edit != nullptr) {
            const TEffectParam &param = Param(RowOf(row.Edit));
            row.Edit->SetNumbersOnly(param.Keys == ekDigits);
        }
    }
    if (FSpec.Check == vcOnOk) {
        // The normalize dialog only replaces the font and sets the digits-only style.
        return;
    }
    // Copies the slider positions into the boxes, so they agree even where setting a slider raised
    // no change event.
    for (TRow &row : FRows) {
        if (row.Slider != nullptr) {
            ImageSliderChange(row.Slider);
        }
    }
    // A showing starts with no preview running, whatever an earlier showing of the same form left
    // behind.
    if (FHost != nullptr) {
        FHost->SetPreviewPlaying(false);
    }
    if (FTimerMonitor != nullptr) {
        FTimerMonitor->SetEnabled(false);
    }
}

// Slider to box. The new text can come back through EditChange, which sets the slider to the same
// number, so the two settle at once. A band has no box and nothing happens.
void TEffectForm::ImageSliderChange(TObject *Sender)
{
    const Integer row = RowOf(Sender);
    if (row >= 0 && FRows[row].Edit != nullptr) {
        FRows[row].Edit->SetText(QString::asprintf("%d", FRows[row].Slider->Value()));
    }
}

// Box to slider while typing. Text that is no number in the slider's range turns red and leaves
// the slider at its last good value. It is not corrected here, since a number passes through such
// states as it is typed: with a range of 20 to 200, "150" is red at "1" and "15" and moves the
// slider at the third digit.
void TEffectForm::EditChange(TObject *Sender)
{
    const Integer row = RowOf(Sender);
    if (row < 0 || FRows[row].Slider == nullptr) {
        return;
    }
    TEdit *edit = FRows[row].Edit;
    TImageSlider *slider = FRows[row].Slider;
    Integer value = 0;
    if (!ParseWhole(edit->Text(), value) || value < slider->MinValue()
        || value > slider->MaxValue()) {
        edit->Font()->SetColor(clRed);
        return;
    }
    edit->Font()->SetColor(clWindowText);
    slider->SetValue(value);
}

// Leaving a box with a slider repairs its text: no number or one below the range becomes the
// minimum, one above it the maximum. An edit-only box is refused with a message instead.
void TEffectForm::EditExit(TObject *Sender)
{
    const Integer row = RowOf(Sender);
    if (row < 0) {
        return;
    }
    if (FRows[row].Slider == nullptr) {
        // The checked edit-only box (speed, pitch): a value outside the range keeps the focus.
        Integer value = 0;
        if (FSpec.Check == vcOnExitAndOk && !FChecking && !EditValue(row, value)) {
            // The message window takes the focus, which can raise this event again while it shows;
            // FChecking keeps that from opening a second message.
            FChecking = true;
            RefuseRow(row);
            // Tells the OK or Preview click that caused this exit that the user has already seen
            // the message.
            FRefusedOnExit = true;
            FChecking = false;
        }
        return;
    }
    TEdit *edit = FRows[row].Edit;
    TImageSlider *slider = FRows[row].Slider;
    Integer value = 0;
    if (!ParseWhole(edit->Text(), value) || value < slider->MinValue()) {
        edit->SetText(Decimal(slider->MinValue()));
    } else if (value > slider->MaxValue()) {
        edit->SetText(Decimal(slider->MaxValue()));
    }
}

// Filters typing in signed boxes. Digits, the dot, Backspace (8) and Enter (13) pass; a minus
// passes where it can open the number. The range is not judged here but by EditChange or
// EditValue.
void TEffectForm::EditKeyPress(TObject *Sender, QChar &Key)
{
    const Integer row = RowOf(Sender);
    if (row < 0) {
        return;
    }
    TEdit *edit = FRows[row].Edit;
    const char16_t key = Key.unicode();
    if ((key >= u'0' && key <= u'9') || key == 8 || key == 13 || key == u'.') {
        return;
    }
    if (key == u'-') {
        const QString text = edit->Text();
        // With the whole text selected, the minus replaces it, so a minus already in the old text
        // does not matter.
        const bool wholeSelected = text.isEmpty() || edit->SelLength() == text.size();
        if (wholeSelected) {
            return;
        }
        // A minus only opens the number: once, and with the caret before the first character.
        if (!text.contains(u'-') && edit->SelStart() == 0) {
            return;
        }
    }
    // A zero key drops the character before the box receives it, and the beep tells the user.
    Key = QChar(0);
    MessageBeep(0);
}

// Reads the controls already built, so it gives the right answer once the rows are filled.
bool TEffectForm::HasEditOnlyRow() const
{
    return std::any_of(FRows.begin(), FRows.end(), [](const TRow &Row) {
        return Row.Edit != nullptr && Row.Slider == nullptr;
    });
}

// The first edit-only row without a number in its range, or -1. Rows with sliders are skipped
// because their value comes from the slider, not from the text.
Integer TEffectForm::RefusedRow() const
{
    for (size_t i = 0; i < FRows.size(); ++i) {
        Integer value = 0;
        if (FRows[i].Slider == nullptr && FRows[i].Edit != nullptr
            && !EditValue(static_cast<Integer>(i), value)) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

// The spec's own message wins. Otherwise the caption is turned into a name by dropping its
// accelerator mark and final colon: "&Depth:" with a range of 0 to 100 gives "Depth must be a
// whole number from 0 to 100."
void TEffectForm::ShowCheckMessage(Integer Row)
{
    QString text = FSpec.CheckMessage;
    if (text.isEmpty()) {
        const TEffectParam &param = Param(Row);
        QString name = param.Caption;
        name.remove(u'&');
        if (name.endsWith(u':')) {
            name.chop(1);
        }
        text = QStringLiteral("%1 must be a whole number from %2 to %3. Please try again.")
                   .arg(name)
                   .arg(param.Min)
                   .arg(param.Max);
    }
    Application->MessageBox(text, Application->Title(), MB_OK | MB_ICONERROR);
}

void TEffectForm::RefuseRow(Integer Row)
{
    ShowCheckMessage(Row);
    // After the message: its window takes the focus while it shows and gives it back to the
    // dialog, not to the box.
    FRows[Row].Edit->SetFocus();
}

void TEffectForm::ButtonOKClick(TObject *)
{
    // Enter can press OK while the focus is still in a box, whose exit handler has then not run.
    // Moving the focus makes it run before the values are judged.
    if (FSpec.Check != vcOnOk) {
        // The box being left clamps its text (or, checked on exit, refuses it) first.
        FButtonOK->SetFocus();
    }
    if (FButtonOK->ModalResult() == mrOk) {
        return; // no edit-only box: the button closes the dialog itself
    }
    // Closes when no row is refused. If the exit handler has just shown its message, the dialog
    // stays open without a second one.
    const Integer refused = RefusedRow();
    if (refused < 0) {
        SetModalResult(mrOk);
    } else if (!FRefusedOnExit) {
        RefuseRow(refused);
    }
    // Cleared after the click it was meant for, so the next refused OK shows its message again.
    FRefusedOnExit = false;
}

void TEffectForm::ComboBoxPresetChange(TObject *)
{
    const Integer item = FComboBoxPreset->ItemIndex();
    // Item 0 is the prompt and -1 means no selection; neither changes a value.
    if (item < 1 || item > static_cast<Integer>(FSpec.Presets.size())) {
        return;
    }
    const TEffectPreset &preset = FSpec.Presets[item - 1];
    for (size_t k = 0; k < preset.Values.size(); ++k) {
        // PresetOrder names the row for each preset value when their order differs from the rows:
        // with {2, 0, 1} the first value goes to the third row. An empty order means the same
        // order, and values that point past the last row are skipped.
        const size_t row = FSpec.PresetOrder.empty() ? k : size_t(FSpec.PresetOrder[k]);
        if (row >= FRows.size()) {
            continue;
        }
        if (FRows[row].Slider != nullptr) {
            FRows[row].Slider->SetValue(preset.Values[k]);
        } else {
            FRows[row].Edit->SetText(Decimal(preset.Values[k]));
        }
    }
}

// Sets the whole equalizer to the value of the double-clicked label, so "0 dB" flattens it.
// Sliders count tenths of a decibel here: "18 dB" sets 180. The labels exist in the band layout
// alone, where a row has a slider for certain.
void TEffectForm::ScaleLabelDblClick(TObject *Sender)
{
    for (Integer i = 0; i < 3; ++i) {
        if (Sender == FScaleLabels[i]) {
            for (TRow &row : FRows) {
                row.Slider->SetValue(ScaleValues[i]);
            }
        }
    }
}

// One button both starts and stops the preview; the host's playing state decides which. Stopping
// leaves the controls and the timer to the monitor's next tick.
void TEffectForm::ButtonPreviewClick(TObject *)
{
    if (FHost == nullptr) {
        return;
    }
    TWaitCursor wait;
    if (FHost->PreviewPlaying()) {
        FButtonPreview->SetCaption(QString::fromUtf16(SPreviewCaption));
        FHost->StopPreview();
        return;
    }
    // A box without a number in its range is refused here as on OK: the preview would otherwise
    // play the stored value instead of the one shown.
    if (const Integer refused = RefusedRow(); refused >= 0) {
        // The focus left the box on the way to this button, so the exit handler may already have
        // shown the message; the flag is used up here as in ButtonOKClick.
        if (!FRefusedOnExit) {
            RefuseRow(refused);
        }
        FRefusedOnExit = false;
        return;
    }
    EnableControls(false);
    FButtonPreview->SetCaption(QString::fromUtf16(SStopCaption));
    // Whatever happens in the preview, the monitor runs and brings the controls back.
    struct TMonitorOn
    {
        TTimer *Timer;
        // Runs on leaving the function, also when StoreParams or StartPreview throws. Without it
        // the dialog would stay disabled, Cancel included.
        ~TMonitorOn() { Timer->SetEnabled(true); }
    } monitor{FTimerMonitor};
    // StartPreview gets no arguments, so the parameters and the preview code must be in GlobalVars
    // before the call.
    StoreParams();
    FHost->StartPreview();
}

// Ends a preview in two stages. When the transform is no longer busy, the controls come back, with
// the button still reading as Stop so that playback can be cut short. When playback ends too, the
// caption returns to Preview and the timer turns itself off.
void TEffectForm::TimerMonitorTimer(TObject *)
{
    if (FHost == nullptr) {
        FTimerMonitor->SetEnabled(false);
        return;
    }
    if (!FHost->PreviewTransformBusy()) {
        EnableControls(true);
    }
    if (!FHost->PreviewPlaying()) {
        FButtonPreview->SetCaption(QString::fromUtf16(SPreviewCaption));
        FTimerMonitor->SetEnabled(false);
    }
}

void TEffectForm::ButtonHelpClick(TObject *)
{
    ShowHtmlHelp(Handle(), HelpTopicAddress(QString::fromUtf16(SEffectsHelpTopic)), 0, 0);
}
