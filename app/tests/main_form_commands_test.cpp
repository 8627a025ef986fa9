// The main window's commands: every binding finds its command, unbound commands stay greyed, and
// the enabling table follows the document's state.

#include "app/main_form/action_enabling.h"
#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_binder.h"
#include "audio_engine/display/audio_editor_control.h"
#include "main_form_fixture.h"
#include "platform/fw/base_exception.h"
#include "vendor_audio/audio_editor.h"

namespace {

// Drives the main form's command table through the fixture's Form, OpenTone and Enabled. The first
// test asks the form which commands have no binding and tries both routes to them, the enabled
// state and RunCommand. Two tests build a separate TCommandBinder over the same form from bad
// tables and expect its constructor to throw. The parameterised suite puts the form into one
// document state per case, reads it once with ReadEnablingState and then checks that three bound
// commands agree with it.
TEST_F(MainFormTest, CommandsWithoutABindingStayDisabledInEveryState)
{
    std::vector<QString> unbound;
    for (const TCommandInfo &command : CommandTable()) {
        if (!Form->IsBound(command.Name)) {
            unbound.push_back(QString::fromUtf16(command.Name));
        }
    }
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(unbound.empty());
    // With samples and a selection present, a command that is still disabled is not merely waiting
    // for one of them.
    OpenTone(4410);
    Form->Editor().GetPosition().SetSelectionStart(0);
    Form->Editor().GetPosition().SetSelectionEnd(100);
    for (const QString &name : unbound) {
        EXPECT_FALSE(Enabled(name)) << name.toStdString();
        EXPECT_FALSE(Form->RunCommand(name)) << name.toStdString();
    }
}

TEST_F(MainFormTest, BindingAnUnknownOrRepeatedNameFails)
{
    // The temporary binder is never asked to run anything, so the exception has to come from its
    // construction.
    EXPECT_THROW(TCommandBinder(*Form, {{u"ActionNoSuch", [](TMainForm &) {}}}), Exception);
    EXPECT_THROW(
        TCommandBinder(*Form,
                       {{u"ActionPlay", [](TMainForm &) {}}, {u"ActionPlay", [](TMainForm &) {}}}),
        Exception);
}

TEST_F(MainFormTest, AWrongNameInTheBarButtonTableFailsTheBinding)
{
    // A bar button the window does not have, whichever column would use it.
    for (const bool ownCommand : {true, false}) {
        // A copy of the real table, so that the appended row is the only wrong one.
        std::vector<TBarButtonInfo> buttons(BarButtonTable().begin(), BarButtonTable().end());
        buttons.push_back({u"qxBarButtonNoSuch",
                           nullptr,
                           nullptr,
                           false,
                           ownCommand,
                           TEnableCondition::NonEmpty,
                           !ownCommand});
        // A try block instead of EXPECT_THROW, because the message is checked too: it has to name
        // the missing button.
        try {
            TCommandBinder binder(*Form, AllCommandBindings(), buttons);
            ADD_FAILURE() << "the binding did not fail";
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message().contains(QStringLiteral("qxBarButtonNoSuch")))
                << E.Message().toStdString();
        }
    }
}

// One row of the suite: how to prepare the document and which flags to expect. Frames and
// Selection count only when Document is true, and Frames of 0 asks for a new empty document
// instead of an opened tone.
struct TStateCase
{
    const char *Name;
    bool Document;
    Integer Frames;
    bool Selection;
    TEnablingState Expected;
};

class EnablingState
    : public MainFormTest
    , public ::testing::WithParamInterface<TStateCase>
{};

TEST_P(EnablingState, FollowsTheDocument)
{
    const TStateCase &c = GetParam();
    if (c.Document) {
        if (c.Frames > 0) {
            OpenTone(c.Frames);
        } else {
            // NewDocument is called on the editor and not on the form, so the form's own fields
            // are set by hand.
            Form->Editor().NewDocument(44100, 2);
            Form->DocumentOpen = true;
            Form->DocumentFileName = QStringLiteral("Untitled");
        }
        if (c.Selection) {
            Form->Editor().GetPosition().SetSelectionStart(10);
            Form->Editor().GetPosition().SetSelectionEnd(20);
        }
    }
    const TEnablingState state = ReadEnablingState(*Form);
    EXPECT_EQ(state.Document, c.Expected.Document);
    EXPECT_EQ(state.NonEmpty, c.Expected.NonEmpty);
    EXPECT_EQ(state.Selection, c.Expected.Selection);
    EXPECT_EQ(state.FileNamed, c.Expected.FileNamed);
    // No case edits the document, so there is nothing to undo in any of them.
    EXPECT_FALSE(state.CanUndo);
    // A bound command of each condition shows it.
    EXPECT_EQ(Enabled(u"ActionPlay"), c.Expected.NonEmpty);
    EXPECT_EQ(Enabled(u"ActionZoomToSelection"), c.Expected.Selection);
    EXPECT_EQ(Enabled(u"ActionVerticalZoomIn"), c.Expected.Document);
}

// The last argument turns Name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents,
    EnablingState,
    ::testing::Values(
        TStateCase{"none", false, 0, false, {}},
        TStateCase{"empty", true, 0, false, {true, false, false, false, false, false, false}},
        TStateCase{"samples", true, 4410, false, {true, true, false, false, true, false, false}},
        TStateCase{"selection", true, 4410, true, {true, true, true, false, true, false, false}}),
    [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
