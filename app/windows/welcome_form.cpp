/*
 * Builds the welcome window and turns clicks into either a recorded choice or an immediate action.
 * Start links and recent files store the choice first and then end the dialog with OK, leaving the
 * work to the opener. Clearing the list and opening a tutorial go through callbacks the opener may
 * supply, and the window stays open. FormCreate sets the list's path before ShowRecentFiles first
 * reads it, and clearing reads the same file again.
 */
#include "app/windows/welcome_form.h"

#include "app/windows/window_pictures.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"
#include "program/settings/global_vars.h"
#include "program/shared/edition.h"

#include <QFileInfo>

namespace {

constexpr TColor LinkColor = 0xFFFFFF;
constexpr TColor HotLinkColor = 0xF3D79A;
// ShowRecentFiles sizes its array of lab1 to lab3 by this, so a larger value without more labels
// would leave null entries there.
constexpr Integer RecentLinks = 3;
// A recent file's link stays inside its column, clear of the Tutorial column to its right.
constexpr Integer RecentColumnLeft = 214;
// 398 is the left edge of the Tutorial column and 10 the gap before it: 398 - 214 - 10 = 174.
constexpr Integer RecentColumnWidth = 398 - RecentColumnLeft - 10;

/// Shows Name on Link, sized to its text, whole when it fits Width, else its end after "…", as
/// the File menu shortens a long name: the extension and the name's last letters stay readable.
void ShowFitted(TLabel &Link, const QString &Name, Integer Width)
{
    // The label sizes itself to its caption, so setting a text and reading the width measures it
    // in the label's own font.
    Link.SetCaption(Name);
    if (Link.Width() <= Width) {
        return;
    }
    const QString dots = QStringLiteral("\u2026");
    qsizetype low = 0; // the longest end known to fit
    qsizetype high = Name.size();
    // Halves the range between an end that fits and one taken as too long; the whole name starts
    // as the latter, having failed even without the dots. With 20 characters of which 12 fit, the
    // tries are 10, 15, 12 and 13, ending at low 12 and high 13.
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        Link.SetCaption(dots + Name.right(middle));
        if (Link.Width() <= Width) {
            low = middle;
        } else {
            high = middle;
        }
    }
    // The last try may have been too long, so the caption is set again from the end that fits. If
    // none did, only the dots remain.
    Link.SetCaption(dots + Name.right(low));
}

} // namespace

// Makes one label in the link style and leaves OnClick to the caller. It sets no size, because
// ShowFitted depends on the label following its caption.
TLabel *TWelcomeStartForm::Link(const QString &Name, const QString &Caption, Integer X, Integer Y)
{
    auto *label = new TLabel(this);
    label->SetName(Name);
    label->SetParent(this);
    label->SetCaption(Caption);
    label->SetTransparent(true);
    label->SetLeft(X);
    label->SetTop(Y);
    label->SetCursor(crHandPoint);
    label->Font()->SetColor(LinkColor);
    label->OnMouseEnter = TNotifyEvent(this, &TWelcomeStartForm::LabelNewMouseEnter);
    label->OnMouseLeave = TNotifyEvent(this, &TWelcomeStartForm::LabelNewMouseLeave);
    return label;
}

TWelcomeStartForm::TWelcomeStartForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    // Whoever opens the window places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Welcome"),
                     .ClientWidth = 590,
                     .ClientHeight = 284,
                     .Icons = TBorderIcons{biSystemMenu, biMinimize},
                     .Position = poDesigned});
    // The recent files' links show their full paths as hints.
    SetShowHint(true);

    // Added first and as large as the client area, so the transparent labels made later are drawn
    // over the picture.
    ImageMain = build.Add<TImage>(QStringLiteral("ImageMain"));
    ImageMain->SetBounds(0, 0, 590, 284);

    auto heading = [&](const QString &Name, const QString &Caption, Integer X) {
        auto *label = build.Add<TLabel>(Name);
        label->SetCaption(Caption);
        label->SetTransparent(true);
        label->SetBounds(X, 78, 160, 16);
        label->Font()->SetColor(LinkColor);
        label->Font()->SetStyle(TFontStyles{fsBold});
    };
    heading(QStringLiteral("LabelRecentFiles"), QStringLiteral("Recent Files"), 214);
    heading(QStringLiteral("LabelTutorial"), QStringLiteral("Tutorial"), 398);

    LabelNew = Link(QStringLiteral("LabelNew"), QStringLiteral("New File"), 28, 102);
    LabelNewRecording
        = Link(QStringLiteral("LabelNewRecording"), QStringLiteral("New Recording"), 28, 124);
    LabelLoadfromCD
        = Link(QStringLiteral("LabelLoadfromCD"), QStringLiteral("Load from CD"), 28, 146);
    LabelTexttoSpeech
        = Link(QStringLiteral("LabelTexttoSpeech"), QStringLiteral("Text to Speech"), 28, 168);
    // The three recent links start without text; ShowRecentFiles gives them caption, hint and
    // visibility.
    lab1 = Link(QStringLiteral("lab1"), QString(), RecentColumnLeft, 102);
    lab2 = Link(QStringLiteral("lab2"), QString(), RecentColumnLeft, 124);
    lab3 = Link(QStringLiteral("lab3"), QString(), RecentColumnLeft, 146);
    labClear = Link(QStringLiteral("labClear"), QStringLiteral("Clear"), 214, 176);
    labMore = Link(QStringLiteral("labMore"), QStringLiteral("More..."), 270, 176);
    LabelHowTo1
        = Link(QStringLiteral("LabelHowTo1"), QStringLiteral("1. Record Quick Tour"), 398, 102);
    LabelHowTo2 = Link(QStringLiteral("LabelHowTo2"),
                       QStringLiteral("2. Importing Audio Tracks from CDs"),
                       398,
                       124);
    LabelHowTo3
        = Link(QStringLiteral("LabelHowTo3"), QStringLiteral("3. Basic Audio Editing"), 398, 146);
    LabelHowTo4 = Link(QStringLiteral("LabelHowTo4"),
                       QStringLiteral("4. Connecting Your Stereo Equipment"),
                       398,
                       168);
    // The check box is only 15 wide, so its text is this separate link, whose click toggles the
    // box.
    LabelShowAtStart = Link(
        QStringLiteral("LabelShowAtStart"), QStringLiteral("Show this dialog at startup"), 46, 252);
    CheckBoxShowAtStart = build.Add<TCheckBox>(QStringLiteral("CheckBoxShowAtStart"));
    CheckBoxShowAtStart->SetBounds(28, 251, 15, 15);
    // Closing this way leaves Choice at wcNone, which tells the opener that nothing was picked.
    ButtonClose = AddDialogButton(
        build, QStringLiteral("ButtonClose"), QStringLiteral("&Close"), mrCancel, 500, 246);

    // More... sits under the recent files but is a start link: it asks the opener to open a file.
    for (TLabel *label :
         {LabelNew, LabelNewRecording, LabelLoadfromCD, LabelTexttoSpeech, labMore}) {
        label->OnClick = TNotifyEvent(this, &TWelcomeStartForm::LinkClick);
    }
    for (TLabel *label : {lab1, lab2, lab3}) {
        label->OnClick = TNotifyEvent(this, &TWelcomeStartForm::RecentClick);
    }
    for (TLabel *label : {LabelHowTo1, LabelHowTo2, LabelHowTo3, LabelHowTo4}) {
        label->OnClick = TNotifyEvent(this, &TWelcomeStartForm::TutorialClick);
    }
    labClear->OnClick = TNotifyEvent(this, &TWelcomeStartForm::labClearClick);
    LabelShowAtStart->OnClick = TNotifyEvent(this, &TWelcomeStartForm::LabelShowAtStartClick);
    CheckBoxShowAtStart->OnClick = TNotifyEvent(this, &TWelcomeStartForm::CheckBoxShowAtStartClick);
    OnCreate = TNotifyEvent(this, &TWelcomeStartForm::FormCreate);
    build.Finish();
}

void TWelcomeStartForm::FormCreate(TObject *)
{
    const QString &title = ProgramTitle();
    // Without a title the plain "Welcome" from the constructor stays.
    if (!title.isEmpty()) {
        SetCaption(QStringLiteral("Welcome to %1!").arg(title));
    }
    LoadWindowPicture(ImageMain, QStringLiteral("welcome.png"));
    CheckBoxShowAtStart->SetChecked(GlobalVars.ShowStartDialog);
    // The name is appended as it is, so UserDataFolder must end with a separator.
    RecentFilesFile = GlobalVars.UserDataFolder + QStringLiteral("MRUList.dat");
    ShowRecentFiles();
}

void TWelcomeStartForm::ShowRecentFiles()
{
    TLabel *links[RecentLinks] = {lab1, lab2, lab3};
    Integer count = 0;
    if (QFileInfo::exists(RecentFilesFile)) {
        TStringList lines;
        try {
            lines.LoadFromFile(RecentFilesFile);
        } catch (const EFOpenError &) {
            // The main window's start has said that the list could not be read; the welcome
            // window shows no recent files rather than a second box.
        }
        // Five lines give 3 links; two lines give 2 and lab3 is hidden below. A missing or
        // unreadable file gives 0, which hides all three and Clear.
        count = std::min<Integer>(lines.Count(), RecentLinks);
        for (Integer i = 0; i < count; ++i) {
            ShowFitted(*links[i], QFileInfo(lines.Strings(i)).fileName(), RecentColumnWidth);
            // The hint is data as well as display: RecentClick takes the path to open from it,
            // since the caption holds only the file name, perhaps shortened.
            links[i]->SetHint(lines.Strings(i));
        }
    }
    for (Integer i = 0; i < RecentLinks; ++i) {
        links[i]->SetVisible(i < count);
    }
    labClear->SetVisible(count > 0);
}

void TWelcomeStartForm::LinkClick(TObject *Sender)
{
    if (Sender == LabelNew) {
        Choice = wcNewFile;
    } else if (Sender == LabelNewRecording) {
        Choice = wcNewRecording;
    } else if (Sender == labMore) {
        Choice = wcOpenFile;
    } else if (Sender == LabelLoadfromCD) {
        Choice = wcLoadCD;
    } else {
        // Only the five links wired in the constructor arrive here, so the one left is Text to
        // Speech. Another start link needs its own branch above.
        Choice = wcTextToSpeech;
    }
    SetModalResult(mrOk);
}

void TWelcomeStartForm::RecentClick(TObject *Sender)
{
    ChosenFile = static_cast<TLabel *>(Sender)->Hint();
    Choice = wcRecentFile;
    SetModalResult(mrOk);
}

void TWelcomeStartForm::labClearClick(TObject *)
{
    // The callback is optional; without it the list is simply read again. Reading the file
    // afterwards makes the links show what it really holds.
    if (ClearRecentFiles) {
        ClearRecentFiles();
    }
    ShowRecentFiles();
}

void TWelcomeStartForm::TutorialClick(TObject *Sender)
{
    const TLabel *links[] = {LabelHowTo1, LabelHowTo2, LabelHowTo3, LabelHowTo4};
    for (Integer i = 0; i < 4; ++i) {
        // The index picks the number: LabelHowTo3 has i = 2 and opens tutorial 4. No modal result
        // is set, so the window stays.
        if (Sender == links[i] && OpenTutorial) {
            // The welcome window's tutorials are the help bar's second to fifth.
            OpenTutorial(i + 2);
        }
    }
}

void TWelcomeStartForm::CheckBoxShowAtStartClick(TObject *)
{
    // Stored at once, so the setting holds however the window is closed.
    GlobalVars.ShowStartDialog = CheckBoxShowAtStart->Checked();
}

void TWelcomeStartForm::LabelShowAtStartClick(TObject *)
{
    CheckBoxShowAtStart->SetChecked(!CheckBoxShowAtStart->Checked());
    // Written here too, so the setting is right whether or not changing the box in code runs its
    // click handler.
    GlobalVars.ShowStartDialog = CheckBoxShowAtStart->Checked();
}

void TWelcomeStartForm::LabelNewMouseEnter(TObject *Sender)
{
    // The cast holds because only Link attaches this handler, and to labels alone.
    auto *label = static_cast<TLabel *>(Sender);
    label->Font()->SetStyle(TFontStyles{fsUnderline});
    label->Font()->SetColor(HotLinkColor);
}

void TWelcomeStartForm::LabelNewMouseLeave(TObject *Sender)
{
    auto *label = static_cast<TLabel *>(Sender);
    // Puts back the plain style and colour that Link gave; a change to the link look there must be
    // matched here.
    label->Font()->SetStyle(TFontStyles{});
    label->Font()->SetColor(LinkColor);
}
