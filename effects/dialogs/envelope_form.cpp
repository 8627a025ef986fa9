/*
 * Builds the envelope dialog around a curve display that the opener's factory supplies, and sets
 * its look, axes and buttons. The constructor gives the display its starting settings; FormShow
 * then applies the font, bounds and final curve size each time the dialog is shown.
 * FitRangeToSelection can be called before showing, because FormShow leaves the ends of the
 * horizontal axis alone.
 */
#include "effects/dialogs/envelope_form.h"

#include "effects/frame/effect_form.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/win/colors.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/form_adapters.h"
#include "program/shared/html_help.h"
#include "vendor_audio/audio_devices.h"

TEnvelopeForm::TEnvelopeForm(TComponent *AOwner, const TCurveDisplayFactory &MakeDisplay)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetName(QStringLiteral("EnvelopeForm"));
    // Whoever opens the dialog places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Envelope"),
                     .ClientWidth = 555,
                     .ClientHeight = 252,
                     .Icons = TBorderIcons{biSystemMenu},
                     .Position = poDesigned});

    // Both parts are used at once without a null check, so the factory has to return a control and
    // its interface together. The form is passed as the owner.
    const TCurveDisplayParts parts = MakeDisplay(this);
    FDisplayControl = parts.Control;
    FDisplay = parts.Display;
    FDisplayControl->SetName(QStringLiteral("TD"));
    FDisplayControl->SetParent(this);
    FDisplay->SetBorderColor(0);
    FDisplay->SetBackColor(0);
    FDisplay->SetGridColor(0x707070);
    FDisplay->SetScaleColor(clBtnFace);
    FDisplay->SetTextColor(clBtnText);
    FDisplay->SetColor(0x40FF40);
    FDisplay->SetPointColor(0x00FFFF);
    FDisplay->SetGridVisible(-1);
    FDisplay->SetScaleXVisible(-1);
    FDisplay->SetScaleYVisible(-1);
    FDisplay->SetBorderStyle(0);
    FDisplay->SetSplineType(1);
    FDisplay->SetSplineSteepnes(32);
    FDisplay->SetLogScale(0);
    FDisplay->SetScaleXMin(0);
    // A starting range only; FitRangeToSelection replaces both ends with sample positions.
    FDisplay->SetScaleXMax(22050);
    FDisplay->SetScaleYMin(-20);
    FDisplay->SetScaleYMax(20);
    FDisplay->SetScaleYCaption(QStringLiteral("dB"));
    // Holds until the first show, when FormShow raises it to EnvelopeCurveSize.
    FDisplay->SetLineArraySize(1024);

    FButtonOK
        = AddDialogButton(build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, 308, 216);
    FButtonCancel = AddDialogButton(
        build, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"), mrCancel, 390, 216);
    // With mrNone the button carries no closing result, so a click runs ButtonHelpClick and the
    // dialog stays open.
    FButtonHelp = AddDialogButton(
        build, QStringLiteral("ButtonHelp"), QStringLiteral("&Help"), mrNone, 472, 216);
    FButtonHelp->OnClick = TNotifyEvent(this, &TEnvelopeForm::ButtonHelpClick);
    OnShow = TNotifyEvent(this, &TEnvelopeForm::FormShow);
    build.Finish();
}

TEnvelopeForm::~TEnvelopeForm() = default;

void TEnvelopeForm::FitRangeToSelection(Integer SelectionStart, Integer SelectionEnd)
{
    // The axis only labels the display; an empty selection still gets an axis that rises.
    const Integer last = SelectionEnd > SelectionStart ? SelectionEnd : SelectionStart + 1;
    // A selection from 1000 to 5000 labels the axis with just those numbers; an empty one at 500
    // runs from 500 to 501.
    FDisplay->SetScaleXMin(static_cast<Single>(SelectionStart));
    FDisplay->SetScaleXMax(static_cast<Single>(last));
}

void TEnvelopeForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    FDisplayControl->SetBounds(8, 0, 545, 200);
    TAudioFont font;
    font.Name = QStringLiteral("Tahoma");
    font.Size = 7;
    font.Color = 0xF8DCA8;
    FDisplay->SetFont(font);
    FDisplay->SetGridVisible(-1);
    FDisplay->SetScaleXCaption(QStringLiteral("smpl"));
    FDisplay->SetLineArraySize(EnvelopeCurveSize);
}

void TEnvelopeForm::ButtonHelpClick(TObject *)
{
    ShowHtmlHelp(Handle(), HelpTopicAddress(QString::fromUtf16(SEffectsHelpTopic)), 0, 0);
}
