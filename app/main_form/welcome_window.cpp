// The welcome window as the main window opens it, and the choice it comes back with.

#include "app/main_form/help_links.h"
#include "app/main_form/main_form.h"
#include "app/windows/about_form.h"
#include "app/windows/welcome_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "program/forms/form_centring.h"
#include "program/shared/edition.h"
#include "ui/bars/recent/recent_files_item.h"

#include <QFileInfo>

void TMainForm::ShowWelcomeWindow()
{
    TOwnedPtr<TWelcomeStartForm> welcome(new TWelcomeStartForm(this));
    welcome->ClearRecentFiles = [this] { ClearRecentFiles(); };
    welcome->OpenTutorial = [this](Integer Number) { OpenTutorial(*this, Number); };
    // A start link whose command cannot run now is shown greyed.
    UpdateActionLists();
    const std::pair<TLabel *, const char16_t *> links[] = {
        {welcome->LabelNew, u"ActionNewFile"},
        {welcome->LabelNewRecording, u"ActionRecord"},
        {welcome->labMore, u"ActionOpenFile"},
        {welcome->LabelLoadfromCD, u"ActionLoadCD"},
        {welcome->LabelTexttoSpeech, u"ActionTextToSpeech"},
    };
    for (const auto &[label, command] : links) {
        label->SetEnabled(ActionNamed(command)->Enabled());
    }
    CentreOn(*welcome, this);
    if (welcome->ShowModal() != mrOk) {
        return;
    }
    const Integer choice = welcome->Choice;
    const QString file = welcome->ChosenFile;
    welcome.reset();
    switch (choice) {
    case wcNewFile:
        RunCommand(u"ActionNewFile");
        break;
    case wcNewRecording:
        RunCommand(u"ActionRecord");
        break;
    case wcOpenFile:
        RunCommand(u"ActionOpenFile");
        break;
    case wcLoadCD:
        RunCommand(u"ActionLoadCD");
        break;
    case wcTextToSpeech:
        RunCommand(u"ActionTextToSpeech");
        break;
    case wcRecentFile:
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
