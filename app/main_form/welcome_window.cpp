// The welcome window as the main window opens it, and the choice it comes back with.

#include "app/main_form/help_links.h"
#include "app/main_form/main_form.h"
#include "app/windows/about_form.h"
#include "app/windows/welcome_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/edition.h"
#include "ui/bars/recent/recent_files_item.h"

#include <QFileInfo>

// Runs the window modally, then turns the choice it left behind into the matching command. The
// start links get their enabled state before the window shows, from the same actions that are run
// afterwards.
void TMainForm::ShowWelcomeWindow()
{
    TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(this));
    welcome->ClearRecentFiles = [this] { ClearRecentFiles(); };
    welcome->OpenTutorial = [this](Integer Number) { OpenTutorial(*this, Number); };
    // A start link whose command cannot run now is shown greyed.
    UpdateActionLists();
    const std::pair<TLabel *, TCommandId> links[] = {
        {welcome->LabelNew, TCommandId::NewFile},
        {welcome->LabelNewRecording, TCommandId::Record},
        {welcome->labMore, TCommandId::OpenFile},
        {welcome->LabelLoadfromCD, TCommandId::LoadCD},
        {welcome->LabelTexttoSpeech, TCommandId::TextToSpeech},
    };
    for (const auto &[label, command] : links) {
        label->SetEnabled(Action(command)->Enabled());
    }
    CentreOn(*welcome, this);
    // Closing the window with any result other than mrOk starts nothing.
    if (RunModalDialog(*welcome) != mrOk) {
        return;
    }
    // Both answers are copied out first, because the form that holds them is destroyed two lines
    // down.
    const Integer choice = welcome->Choice;
    const QString file = welcome->ChosenFile;
    // The welcome window is gone before the command runs, so it is not left standing behind
    // whatever the command opens.
    welcome.reset();
    switch (choice) {
    case wcNewFile:
        RunCommand(TCommandId::NewFile);
        break;
    case wcNewRecording:
        RunCommand(TCommandId::Record);
        break;
    case wcOpenFile:
        RunCommand(TCommandId::OpenFile);
        break;
    case wcLoadCD:
        RunCommand(TCommandId::LoadCD);
        break;
    case wcTextToSpeech:
        RunCommand(TCommandId::TextToSpeech);
        break;
    case wcRecentFile:
        // A listed file may have been moved or deleted since it was last opened. In that case the
        // user is told, and its entry leaves the recent list.
        if (QFileInfo::exists(file)) {
            OpenDocument(file);
        } else {
            Application->MessageBox(
                file + QStringLiteral(" was not found."), ProgramTitle(), MB_OK | MB_ICONERROR);
            qxBarMRUFiles->RemoveItem(file);
        }
        break;
    default:
        break;
    }
}
