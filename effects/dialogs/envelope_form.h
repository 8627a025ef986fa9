#pragma once

// The envelope dialog: the user draws a gain curve over the selection on the curve display the
// dialog hosts (TD). No presets, no preview, no stored values; the opener reads the curve after
// OK. The display is made by the factory the opener passes (the engine's curve display in the
// program), so this module needs no engine.

#include "platform/fw/forms/forms.h"

#include <functional>

class IAudioTransformDisplay2;
class TButton;

/// A curve display as the dialog hosts it: the control to place and its interface.
struct TCurveDisplayParts
{
    TControl *Control = nullptr;
    IAudioTransformDisplay2 *Display = nullptr;
};

/// Makes a curve display owned by Owner.
using TCurveDisplayFactory = std::function<TCurveDisplayParts(TComponent *Owner)>;

/// The number of curve values the dialog asks of its display when shown.
inline constexpr Integer EnvelopeCurveSize = 100000;

class TEnvelopeForm : public TForm
{
    FW_CLASS(TEnvelopeForm, TForm)

public:
    TEnvelopeForm(TComponent *AOwner, const TCurveDisplayFactory &MakeDisplay);
    ~TEnvelopeForm() override;

    /// The horizontal axis labels the selection: from its first to its last sample.
    void FitRangeToSelection(Integer SelectionStart, Integer SelectionEnd);

    IAudioTransformDisplay2 *TD() const { return FDisplay; }
    TControl *TDControl() const { return FDisplayControl; }
    TButton *ButtonOK() const { return FButtonOK; }
    TButton *ButtonCancel() const { return FButtonCancel; }

    void FormShow(TObject *Sender);
    void ButtonHelpClick(TObject *Sender);

private:
    TControl *FDisplayControl = nullptr;
    IAudioTransformDisplay2 *FDisplay = nullptr;
    TButton *FButtonOK = nullptr;
    TButton *FButtonCancel = nullptr;
    TButton *FButtonHelp = nullptr;
};
