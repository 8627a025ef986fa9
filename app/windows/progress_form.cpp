/*
 * Keeps one progress window ready for reuse across operations. ShowOver restores its frame and
 * size, centres it, empties the bar and shows it; SetPercent then moves the bar until HideWindow
 * hides the window and collapses it.
 */
#include "app/windows/progress_form.h"

#include "app/windows/about_form.h"
#include "app/windows/window_pictures.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/ranges.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/form_adapters.h"
#include "program/forms/form_centring.h"

// Null until the window has been created; nothing here assigns it.
TFormProgress *FormProgress = nullptr;

namespace {

// The size of the whole window, not of its client area: 300 by 128 leaves 8 and 27 for the frame
// around the 292 by 101 set in the constructor.
constexpr Integer ShownWidth = 300;
constexpr Integer ShownHeight = 128;

} // namespace

TFormProgress::TFormProgress(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    // ShowOver places the window over the form it reports for.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Processing..."),
                     .ClientWidth = 292,
                     .ClientHeight = 101,
                     .Border = bsSingle,
                     .Icons = TBorderIcons{},
                     .Style = fsStayOnTop,
                     .Position = poDesigned});
    ImageIcon = build.Add<TImage>(QStringLiteral("ImageIcon"));
    ImageIcon->SetBounds(14, 8, 48, 48);
    LoadWindowPicture(ImageIcon, QStringLiteral("progress.png"));
    LabelProcess = build.Add<TLabel>(QStringLiteral("LabelProcess"));
    LabelProcess->SetBounds(72, 16, 200, 13);
    LabelProcess->SetCaption(QStringLiteral("Process audio data"));
    LabelWait = build.Add<TLabel>(QStringLiteral("LabelWait"));
    LabelWait->SetBounds(72, 36, 200, 13);
    LabelWait->SetCaption(QStringLiteral("Please wait..."));
    ProgressBar = build.Add<TProgressBar>(QStringLiteral("ProgressBar"));
    ProgressBar->SetBounds(14, 72, 265, 19);
    // With the maximum at 100, SetPercent can pass its value on unscaled.
    ProgressBar->SetMax(100);
    OnShow = TNotifyEvent(this, &TFormProgress::FormShow);
    build.Finish();
}

void TFormProgress::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
}

void TFormProgress::ShowOver(TCustomForm &Owner)
{
    // Frame and size come back before centring, since HideWindow leaves the window at 0 by 0.
    SetBorderStyle(bsSingle);
    SetWidth(ShownWidth);
    SetHeight(ShownHeight);
    CentreOn(*this, &Owner);
    // Cleared before showing, so the previous operation's progress does not appear.
    ProgressBar->SetPosition(0);
    Show();
}

void TFormProgress::SetPercent(Integer Percent)
{
    ProgressBar->SetPosition(Percent);
}

void TFormProgress::HideWindow()
{
    // Put away with no size and no frame between operations; ShowOver gives both back.
    Hide();
    // Collapsed only after hiding, so the shrinking is not seen.
    SetHeight(0);
    SetWidth(0);
    SetBorderStyle(bsNone);
}
