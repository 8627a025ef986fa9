// Help, the web pages, the tutorial buttons, the welcome and about windows.

#include "app/main_form/command_bindings.h"
#include "app/main_form/help_links.h"
#include "app/main_form/main_form.h"
#include "app/windows/about_form.h"
#include "platform/fw/application.h"
#include "platform/win/shell/shell_execute.h"
#include "program/settings/global_vars.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/edition.h"
#include "program/shared/html_help.h"
#include "program/shared/shell_routines.h"

namespace {

/// The help topics of the numbered tutorials of the help bar and the welcome window.
constexpr const char16_t *TutorialTopics[] = {
    u"RecordControl",
    u"RecordQuicktour",
    u"ImportingAudioTracksfromCD",
    u"BasicAudioEditing",
    u"ConnectingYourStereoEquipment",
    u"BookmarksandRegions",
};

void ShowTopic(TMainForm &Form, const QString &Topic)
{
    ShowHelpPage(Form.Handle(), Topic);
}

/// Opens one of the program's pages; says so when nothing could open it.
void OpenPage(TMainForm &Form, const QString &Address)
{
    LONG_PTR result = 0;
    {
        TWaitCursor wait;
        result = ShellExecute(
            Form.Handle(), QStringLiteral("open"), Address, QString(), QString(), SW_SHOWNORMAL);
    }
    if (result <= 32) {
        Application->MessageBox(
            Address.isEmpty()
                ? QStringLiteral("This edition has no page for this command.")
                : QStringLiteral("No web browser could be started to open %1.").arg(Address),
            ProgramTitle(),
            MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace

void OpenTutorial(TMainForm &Form, Integer Number)
{
    ShowTopic(Form, QString::fromUtf16(TutorialTopics[Number - 1]));
}

TCommandBindings HelpCommandBindings()
{
    return {
        {TCommandId::Help,
         [](TMainForm &Form) { ShowTopic(Form, QStringLiteral("WelcometoAPP")); }},
        {TCommandId::ProductPage,
         [](TMainForm &Form) { OpenPage(Form, GlobalVars.HomePageAddress); }},
        {TCommandId::TechnicalSupport,
         [](TMainForm &Form) { OpenPage(Form, GlobalVars.SupportPageAddress); }},
        {TCommandId::CompanyHomepage,
         [](TMainForm &Form) { OpenPage(Form, GlobalVars.CompanyPageAddress); }},
        {TCommandId::WelcomeWindow, [](TMainForm &Form) { Form.ShowWelcomeWindow(); }},
        {TCommandId::About, [](TMainForm &Form) { ShowAboutWindow(Form); }},
        {TBarButtonId::FAQ1, [](TMainForm &Form) { OpenTutorial(Form, 1); }},
        {TBarButtonId::FAQ2, [](TMainForm &Form) { OpenTutorial(Form, 2); }},
        {TBarButtonId::FAQ3, [](TMainForm &Form) { OpenTutorial(Form, 3); }},
        {TBarButtonId::FAQ4, [](TMainForm &Form) { OpenTutorial(Form, 4); }},
        {TBarButtonId::FAQ5, [](TMainForm &Form) { OpenTutorial(Form, 5); }},
        {TBarButtonId::FAQ6, [](TMainForm &Form) { OpenTutorial(Form, 6); }},
    };
}
