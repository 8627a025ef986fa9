#pragma once

// A dialog that asks for one whole number in a digits-only box: "Repeat Loop" and "Insert
// Silence". OK is refused while the box holds no number, with the conversion message and the
// focus back in the box, so the command that opened it never reads an empty box.

#include "platform/fw/forms/forms.h"

class TButton;
class TEdit;
class TLabel;

/// What differs between the prompts.
struct TNumberPrompt
{
    const char16_t *Caption;
    const char16_t *EditName;
    const char16_t *Label;
    Integer MaxLength;
    const char16_t *DesignText;
};

class TNumberPromptForm : public TForm
{
    FW_CLASS(TNumberPromptForm, TForm)

public:
    TNumberPromptForm(TComponent *AOwner, const TNumberPrompt &Prompt);

    /// The box as a whole number (valid after OK).
    Integer Value() const;

    TLabel *LabelValue = nullptr;
    TEdit *EditValue = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    void FormShow(TObject *Sender);
    void ButtonOKClick(TObject *Sender);
};

class TRepeatLoopForm final : public TNumberPromptForm
{
public:
    explicit TRepeatLoopForm(TComponent *AOwner);
    /// Named as the dialog's box.
    TEdit *EditRepeatTimes() const { return EditValue; }
};

class TInsertSilenceForm final : public TNumberPromptForm
{
public:
    explicit TInsertSilenceForm(TComponent *AOwner);
    TEdit *EditSilenceTime() const { return EditValue; }
};

/// The batch converter's settings of its insert-silence commands: this dialog, centred over
/// Owner, filled with Milliseconds; true and the new time on OK. The stored silence time of the
/// editor's own command does not change.
bool EditSilenceTime(Integer &Milliseconds, TCustomForm &Owner);
