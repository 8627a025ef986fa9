// Help, the web pages, the tutorial buttons, the welcome and about windows, the sibling tools of
// the larger edition and the sound mixer.

#include "app/main_form/command_bindings.h"
#include "app/main_form/help_links.h"
#include "app/main_form/main_form.h"
#include "app/tools/sibling_tools.h"
#include "app/windows/about_form.h"
#include "platform/fw/application.h"
#include "platform/win/shell/shell_execute.h"
#include "program/settings/global_vars.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/edition.h"
#include "program/shared/file_names.h"
#include "program/shared/html_help.h"
#include "program/shared/shell_routines.h"

#include <QCoreApplication>

namespace {

struct TTutorial
{
    const char16_t *Page;
    /// The help topic for other titles; empty: the page "vistaproblem/" under the home page.
    const char16_t *Topic;
};

constexpr TTutorial Tutorials[] = {
    {u"Tutorials_Recording_How_To_Change_The_Audio_Source_in_Vista.html", u""},
    {u"Tutorials_Recording.html", u"RecordQuicktour"},
    {u"Tutorials_CD_Ripper.html", u"ImportingAudioTracksfromCD"},
    {u"Tutorials_Editing.html", u"BasicAudioEditing"},
    {u"Tutorials_Recording_How_To_Connect.html", u"ConnectingYourStereoEquipment"},
    {u"Tutorials_Editing_Bookmarks_and_Regions_Operation.html", u"BookmarksandRegions"},
};

void ShowTopic(TMainForm &Form, const QString &Topic)
{
    ShowHtmlHelp(Form.Handle(), HelpTopicAddress(Topic), 0, 0);
}

void LaunchSiblingTool(TMainForm &Form, const QString &ExeName)
{
    Form.StopTransport();
    const QString file = AddBackslash(QCoreApplication::applicationDirPath()) + ExeName;
    LONG_PTR result = 0;
    {
        TWaitCursor wait;
        result = ShellExecute(
            Form.Handle(), QStringLiteral("open"), file, SiblingToolArgument(), QString(), SW_SHOW);
    }
    if (result <= 32) {
        Application->MessageBox(QStringLiteral("The tool \"%1\" could not be started.").arg(file),
                                ProgramTitle(),
                                MB_OK | MB_ICONERROR);
    }
}

void RunMixer(TMainForm &)
{
    const QString command = MixerCommandLine();
    UINT result = 0;
    {
        TWaitCursor wait;
        result = command.isEmpty() ? 0 : WinExec(command, SW_SHOWNORMAL);
    }
    if (result <= 31) {
        Application->MessageBox(QStringLiteral("No sound mixer could be started."),
                                ProgramTitle(),
                                MB_OK | MB_ICONERROR);
    }
}

} // namespace

void OpenTutorial(TMainForm &Form, Integer Number)
{
    const TTutorial &tutorial = Tutorials[Number - 1];
    if (IsWebEdition(ProgramTitle())) {
        ShellOpen(GlobalVars.HomePageAddress + QString::fromUtf16(tutorial.Page));
    } else if (QStringView(tutorial.Topic).isEmpty()) {
        ShellOpen(GlobalVars.HomePageAddress + QStringLiteral("vistaproblem/"));
    } else {
        ShowTopic(Form, QString::fromUtf16(tutorial.Topic));
    }
}

TCommandBindings HelpCommandBindings()
{
    TCommandBindings bindings = {
        {TCommandId::Help,
         [](TMainForm &Form) { ShowTopic(Form, QStringLiteral("WelcometoAPP")); }},
        {TCommandId::ProductPage, [](TMainForm &) { ShellOpen(GlobalVars.HomePageAddress); }},
        {TCommandId::TechnicalSupport,
         [](TMainForm &) { ShellOpen(GlobalVars.SupportPageAddress); }},
        {TCommandId::CompanyHomepage,
         [](TMainForm &) { ShellOpen(GlobalVars.CompanyPageAddress); }},
        {TCommandId::WelcomeWindow, [](TMainForm &Form) { Form.ShowWelcomeWindow(); }},
        {TCommandId::About, [](TMainForm &Form) { ShowAboutWindow(Form); }},
        {TCommandId::WindowsMixer, &RunMixer},
        {u"qxBarButtonFAQ1", [](TMainForm &Form) { OpenTutorial(Form, 1); }},
        {u"qxBarButtonFAQ2", [](TMainForm &Form) { OpenTutorial(Form, 2); }},
        {u"qxBarButtonFAQ3", [](TMainForm &Form) { OpenTutorial(Form, 3); }},
        {u"qxBarButtonFAQ4", [](TMainForm &Form) { OpenTutorial(Form, 4); }},
        {u"qxBarButtonFAQ5", [](TMainForm &Form) { OpenTutorial(Form, 5); }},
        {u"qxBarButtonFAQ6", [](TMainForm &Form) { OpenTutorial(Form, 6); }},
    };
    for (const TSiblingTool &tool : SiblingTools()) {
        bindings.push_back(
            {tool.Command, [exe = QString::fromUtf16(tool.ExeName)](TMainForm &Form) {
                 LaunchSiblingTool(Form, exe);
             }});
    }
    return bindings;
}
