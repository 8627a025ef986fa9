#pragma once

// The welcome window: start links (new file, new recording, open, load from CD, text to speech),
// the three most recent files, tutorial links and the show-at-start box, over our own picture.
// A start link or a recent file closes the window with OK and leaves the choice in Choice (and
// the file in ChosenFile); the opener performs it.

#include "platform/fw/forms/forms.h"

#include <functional>

class TButton;
class TCheckBox;
class TImage;
class TLabel;

enum TWelcomeChoice : Integer {
    wcNone = 0,
    wcNewFile = 1,
    wcNewRecording = 2,
    wcOpenFile = 3,
    wcLoadCD = 4,
    wcTextToSpeech = 5,
    wcRecentFile = 6
};

class TWelcomeStartForm : public TForm
{
    FW_CLASS(TWelcomeStartForm, TForm)

public:
    explicit TWelcomeStartForm(TComponent *AOwner);

    /// Reads the recent files ("MRUList.dat") again and shows the first three.
    void ShowRecentFiles();

    void FormCreate(TObject *Sender);
    void LinkClick(TObject *Sender);
    void RecentClick(TObject *Sender);
    void labClearClick(TObject *Sender);
    void TutorialClick(TObject *Sender);
    void CheckBoxShowAtStartClick(TObject *Sender);
    void LabelShowAtStartClick(TObject *Sender);
    void LabelNewMouseEnter(TObject *Sender);
    void LabelNewMouseLeave(TObject *Sender);

    TImage *ImageMain = nullptr;
    TLabel *LabelNew = nullptr;
    TLabel *LabelNewRecording = nullptr;
    TLabel *LabelLoadfromCD = nullptr;
    TLabel *LabelTexttoSpeech = nullptr;
    TLabel *lab1 = nullptr;
    TLabel *lab2 = nullptr;
    TLabel *lab3 = nullptr;
    TLabel *labClear = nullptr;
    TLabel *labMore = nullptr;
    TLabel *LabelHowTo1 = nullptr;
    TLabel *LabelHowTo2 = nullptr;
    TLabel *LabelHowTo3 = nullptr;
    TLabel *LabelHowTo4 = nullptr;
    TLabel *LabelShowAtStart = nullptr;
    TCheckBox *CheckBoxShowAtStart = nullptr;
    TButton *ButtonClose = nullptr;

    Integer Choice = wcNone;
    QString ChosenFile;

    /// Where the recent files are read (the settings folder's "MRUList.dat").
    QString RecentFilesFile;
    /// Empties the recent files (the main window's ClearRecentFiles).
    std::function<void()> ClearRecentFiles;
    /// Opens tutorial 2 to 5 of the help bar (the main window's tutorial links).
    std::function<void(Integer Number)> OpenTutorial;

private:
    TLabel *Link(const QString &Name, const QString &Caption, Integer X, Integer Y);
};
