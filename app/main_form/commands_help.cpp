// Help, the web pages, the tutorial buttons, the welcome and about windows.

#include "app/main_form/command_bindings.h"
#include "app/main_form/help_links.h"
#include "app/main_form/main_form.h"
#include "app/tools/sibling_tools.h"
#include "app/windows/about_form.h"
#include "program/settings/global_vars.h"
#include "program/shared/edition.h"
#include "program/shared/html_help.h"
#include "program/shared/shell_routines.h"

namespace {

/// The numbered tutorials of the help bar (the welcome window's four are the bar's 2 to 5): the
/// edition's page under its home page, and the help topic the other titles show instead.
struct TTutorial
{
    const char16_t *Page;
    /// Null: the other titles open the home page's "vistaproblem/" page too.
    const char16_t *Topic;
};

constexpr TTutorial Tutorials[] = {
    {u"Tutorials_Recording_How_To_Change_The_Audio_Source_in_Vista.html", nullptr},
    {u"Tutorials_Recording.html", u"RecordQuicktour"},
    {u"Tutorials_CD_Ripper.html", u"ImportingAudioTracksfromCD"},
    {u"Tutorials_Editing.html", u"BasicAudioEditing"},
    {u"Tutorials_Recording_How_To_Connect.html", u"ConnectingYourStereoEquipment"},
    {u"Tutorials_Editing_Bookmarks_and_Regions_Operation.html", u"BookmarksandRegions"},
};

void ShowTopic(TMainForm &Form, const QString &Topic)
{
    ShowHelpPage(Form.Handle(), Topic);
}

/// A page under the edition's home page; none (empty) when the edition has no home page.
QString HomePage(const QString &Page)
{
    return GlobalVars.HomePageAddress.isEmpty() ? QString() : GlobalVars.HomePageAddress + Page;
}

void OpenPage(TMainForm &Form, const QString &Address)
{
    OpenProgramPage(Form.Handle(), Address);
}

} // namespace

void OpenTutorial(TMainForm &Form, Integer Number)
{
    const TTutorial &tutorial = Tutorials[Number - 1];
    if (IsWebEdition(ProgramTitle())) {
        OpenPage(Form, HomePage(QString::fromUtf16(tutorial.Page)));
    } else if (tutorial.Topic == nullptr) {
        OpenPage(Form, HomePage(QStringLiteral("vistaproblem/")));
    } else {
        ShowTopic(Form, QString::fromUtf16(tutorial.Topic));
    }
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
