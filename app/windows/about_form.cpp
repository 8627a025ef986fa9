/*
 * Builds the about dialog in code and runs it modally over the window that asked for it. The
 * constructor lays out the controls and sets the fixed texts, while the program's title and
 * version are filled in by the show handler. ShowAboutWindow holds the form for one call: it
 * creates, centres and runs it, then lets it go.
 */
#include "app/windows/about_form.h"

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/edition.h"

TFormAbout::TFormAbout(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetCaption(QStringLiteral("About"));
    SetBorderStyle(bsDialog);
    SetClientWidth(326);
    SetClientHeight(275);
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);

    labAppName = build.Add<TLabel>(QStringLiteral("labAppName"));
    // The labels keep a margin of 16 on both sides of the client area: 326 - 2 * 16 = 294.
    labAppName->SetBounds(16, 16, 294, 19);
    labAppName->Font()->SetStyle(TFontStyles{fsBold});
    labAppName->Font()->SetSize(11);
    labAppVersion = build.Add<TLabel>(QStringLiteral("labAppVersion"));
    labAppVersion->SetBounds(16, 42, 294, 13);
    labNotice = build.Add<TLabel>(QStringLiteral("labNotice"));
    labNotice->SetAutoSize(false);
    labNotice->SetWordWrap(true);
    labNotice->SetBounds(16, 72, 294, 40);
    labNotice->SetCaption(QStringLiteral(
        "An audio editor and recorder: open, record, edit, apply effects and save audio files."));
    labWarning = build.Add<TLabel>(QStringLiteral("labWarning"));
    labWarning->SetAutoSize(false);
    labWarning->SetWordWrap(true);
    labWarning->SetBounds(16, 120, 294, 100);
    labWarning->SetCaption(QStringLiteral(
        "Warning: this program is protected by copyright law. Copying or distributing it, or any "
        "part of it, without permission may result in civil and criminal penalties."));
    ButtonOK = build.Add<TButton>(QStringLiteral("ButtonOK"));
    ButtonOK->SetCaption(QStringLiteral("OK"));
    // Centred by hand: (326 - 75) / 2 gives 125 in whole pixels, so a new client width needs a new
    // left edge.
    ButtonOK->SetBounds(125, 238, 75, 25);
    ButtonOK->SetDefault(true);
    // The modal result closes the dialog, so the button needs no click handler.
    ButtonOK->SetModalResult(mrOk);
    OnShow = TNotifyEvent(this, &TFormAbout::FormShow);
    build.Finish();
}

void TFormAbout::FormShow(TObject *)
{
    labAppName->SetCaption(ProgramTitle());
    labAppVersion->SetCaption(
        QStringLiteral("(version: %1)").arg(ReadEditionInfo(EditionFileName()).Version));
}

void ShowAboutWindow(TCustomForm &Owner)
{
    TOwnedPtr<TFormAbout> about(new TFormAbout(&Owner));
    CentreOn(*about, &Owner);
    RunModalDialog(*about);
}
