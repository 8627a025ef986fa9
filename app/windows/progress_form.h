#pragma once

// The progress window of the editor's long operations: always on top, without caption buttons,
// an icon, two lines of text and a progress bar. It lives for the whole run; the main window's
// progress display shows, moves and hides it.

#include "app/windows/progress_window.h"
#include "platform/fw/forms/forms.h"

class TImage;
class TLabel;
class TProgressBar;

class TFormProgress
    : public TForm
    , public IProgressWindow
{
    FW_CLASS(TFormProgress, TForm)

public:
    explicit TFormProgress(TComponent *AOwner);

    void FormShow(TObject *Sender);

    void ShowOver(TCustomForm &Owner) override;
    void SetPercent(Integer Percent) override;
    void HideWindow() override;

    TImage *ImageIcon = nullptr;
    TLabel *LabelProcess = nullptr;
    TLabel *LabelWait = nullptr;
    TProgressBar *ProgressBar = nullptr;
};

/// The program's progress window once it is created.
extern TFormProgress *FormProgress;
