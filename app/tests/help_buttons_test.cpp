// The Help buttons of the program's dialogs on the real main window: when no browser can show the
// help page, each says so and names the page, as Help > Contents does.

#include "app/main_form/marker_windows.h"
#include "audio_io/batch/add_command_form.h"
#include "main_form_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/win/shell/html_help.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_shell.h"
#include "vendor_audio/audio_editor.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Clicks the dialog's Help button.
void ClickHelp(TCustomForm &Dialog)
{
    // FindComponent matches by name and the cast by type, so a missing or differently typed button
    // gives null. The ASSERT then leaves only this helper, and the caller runs on.
    auto *help = dynamic_cast<TButton *>(Dialog.FindComponent(QStringLiteral("ButtonHelp")));
    ASSERT_NE(help, nullptr) << Dialog.Caption().toStdString();
    help->Click();
}

} // namespace

TEST_F(MainFormTest, EveryDialogsHelpSaysWhereItsPageIsWhenNoBrowserStarts)
{
    ASSERT_TRUE(HtmlHelpInstalled()) << HelpFolder().toStdString();
    testing_support::TRecordingShellOpener opener;
    opener.SetResult(false);
    OpenTone(4410);
    Form->Editor().GetPosition().SetSelectionStart(0);
    Form->Editor().GetPosition().SetSelectionEnd(100);
    TScriptedModalDialogs dialogs;
    // Built directly and not shown by this test: its Help button is clicked without a modal loop,
    // so its case queues no scripted answer.
    TAddCommandForm addCommand(Form);

    // A dialog that a command shows modally gets its Help clicked while it shows.
    const auto helpOfCommand = [&](const char16_t *Command) {
        // Command is captured by value because the returned closure runs later, in the loop, when
        // this parameter no longer exists.
        return [&, Command] {
            // The answer is queued before RunCommand, since a modal dialog holds that call until
            // it closes; mrCancel then ends it.
            dialogs.Then([](TCustomForm &Dialog) {
                ClickHelp(Dialog);
                return mrCancel;
            });
            Form->RunCommand(Command);
        };
    };
    TMarkerWindows &markers = Form->Concern<TMarkerWindows>();
    const struct
    {
        const char *Dialog;
        std::function<void()> PressHelp;
        const char *Page;
    } cases[] = {
        {"an effect's", helpOfCommand(u"ActionEcho"), "effects.htm"},
        {"the envelope's", helpOfCommand(u"ActionEnvelope"), "effects.htm"},
        {"the batch converter's", helpOfCommand(u"ActionBatch"), "batchconverter.htm"},
        {"the batch converter's Add Command", [&] { ClickHelp(addCommand); }, "effects.htm"},
        {"the bookmark list's",
         [&] { markers.Bookmarks().ActionHelp->Execute(); },
         "bookmarksandregions.htm"},
        {"the region list's",
         [&] { markers.Regions().ActionHelp->Execute(); },
         "bookmarksandregions.htm"},
    };
    for (const auto &c : cases) {
        // Boxes accumulate over the cases, so each is measured against its own start: with 2
        // before, exactly 3 must follow. A silent Help stops the test here, before Last() could
        // return an earlier case's box.
        const std::size_t before = Boxes.Calls().size();
        c.PressHelp();
        ASSERT_EQ(Boxes.Calls().size(), before + 1) << c.Dialog;
        EXPECT_TRUE(Boxes.Last().Text.startsWith(QStringLiteral("No web browser could be started")))
            << c.Dialog << ": " << Boxes.Last().Text.toStdString();
        // The leading separator makes the whole file name count: "myeffects.htm" would not pass
        // for "effects.htm".
        EXPECT_TRUE(Boxes.Last().Text.endsWith(QDir::separator() + QString::fromLatin1(c.Page)))
            << c.Dialog << ": " << Boxes.Last().Text.toStdString();
    }
}
