// Which commands a user can reach in each state of the document: the enabling rules written out
// here row by row (by the captions the user reads), checked in the real main window with no
// document, a new empty one, a recording without a selection and one with a selection and a
// filled clipboard; and the quick-edit bar showing exactly the groups and items that can run.

#include "app/main_form/action_enabling.h"
#include "app/tests/main_form_fixture.h"
#include "platform/fw/actions/actions.h"
#include "ui/bars/model/bar_item.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "vendor_audio/audio_editor.h"

#include <gtest/gtest.h>

namespace {

/// A command as the rules name it: its caption, or "=" and its name where the caption is not
/// one of a kind (the insert commands, the bar buttons, the play-and-pause key).
struct TRow
{
    char Condition;
    std::vector<const char *> Commands;
};

const TRow Rows[] = {
    {'F', {"&Save File"}},
    {'N', {"Save File &As..."}},
    {'D', {"Close File", "&Convert Sample Rate and Channels...", "Edit ID3 Tags..."}},
    {'N', {"=qxBarButtonSelect"}},
    {'U', {"&Undo"}},
    {'R', {"Redo"}},
    {'S', {"Cu&t", "&Copy", "Copy To &New"}},
    {'C', {"&Paste"}},
    {'S', {"&Delete"}},
    {'N', {"&Select All", "Select To Start", "Select To End", "Select Specified Time"}},
    {'D', {"&Mix File..."}},
    {'S', {"Repeat &Loop..."}},
    {'C', {"Paste Mi&x..."}},
    {'S', {"Tri&m"}},
    {'N', {"Trim St&art", "Trim En&d"}},
    {'S', {"Silence Select Re&gion", "Save Select &Region As..."}},
    {'D',
     {"=ActionInsertSilenceBegin",
      "=ActionInsertSilenceCurrent",
      "=ActionInsertSilenceEnd",
      "=ActionInsertFileBegin",
      "=ActionInsertFileCurrent",
      "=ActionInsertFileEnd"}},
    {'N', {"=qxBarButtonEffect"}},
    {'N',
     {"&Amplify...",
      "&Normalize...",
      "Dynamic Range Co&mpressor...",
      "&High-Pass Filter...",
      "E&qualizer...",
      "Ech&o...",
      "&Reverb...",
      "CrossFade...",
      "En&velope...",
      "&Mix Stereo Channels...",
      "&Noise Reduction...",
      "S&peed Change...",
      "&Pitch Change...",
      "Phaser...",
      "Flanger...",
      "Chorus...",
      "Re&verse",
      "&Fade In",
      "&Fade Out",
      "Fade Out and &Trim"}},
    {'N',
     {"=qxBarButtonCassetteNoiseReduction",
      "=qxBarButtonVoiceBreathNoiseReduction",
      "=qxBarButtonVibrato",
      "=qxBarButtonPeakEQ",
      "=qxBarButtonNotchFilter",
      "=qxBarButtonBandPass",
      "=qxBarButtonLowPass",
      "=qxBarButtonLowShelf",
      "=qxBarButtonHighShelf",
      "=qxBarButtonInvert"}},
    {'N', {"&Set Bookmark", "&Open Bookmark List"}},
    {'S', {"&Add Region", "&Open Region List"}},
    {'D',
     {"Waveform Mode",
      "Spectral Mode",
      "Decimcal (m:ss.dddd)",
      "=ActionHorizontalFormatSample",
      "Visible",
      "Sample Values",
      "Normalized Values",
      "Decibel Values",
      "Visiable"}},
    {'N', {"&Frequency Analysis (FFT)"}},
    {'N', {"&Play", "Play To End"}},
    {'S', {"L&oop Play"}},
    {'N',
     {"&Pause",
      "&Stop",
      "&Go to Start",
      "Re&wind",
      "&Fast Forword",
      "Go To &End",
      "=ActionPlayAndPause"}},
    {'N', {"&Zoom In", "Zoom &Out"}},
    {'S', {"Zoom To &Selection"}},
    {'N', {"Zoom &Full"}},
    {'D', {"Vertical Zoom In", "Vertical Zoom Out"}},
    {'N', {"Zoom To Right", "Zoom To Left"}},
    {'D',
     {"=qxBarButtonHorizontalScale",
      "=qxBarButtonVerticalScale",
      "=qxBarButtonLeftChannel",
      "=qxBarButtonRightChannel",
      "=qxBarButtonBothChannels"}},
};

struct TState
{
    const char *Name;
    bool D, N, S, C, F;
    bool U = false; // an edit has been done and not undone
    bool R = false; // an edit has been undone
};

class EnablingTable : public MainFormTest
{
protected:
    /// The enabled state of a command of the rules, after the idle update.
    bool IsEnabled(const char *Command)
    {
        UpdateActionLists();
        const QString text = QString::fromUtf8(Command);
        if (text.startsWith(u'=')) {
            const QString name = text.mid(1);
            if (name.startsWith(QStringLiteral("Action"))) {
                return Form->ActionNamed(name)->Enabled();
            }
            TqxBarItem *item = Form->BarItemNamed(name);
            EXPECT_NE(item, nullptr) << Command;
            return item != nullptr && item->GetEnabled();
        }
        TAction *found = nullptr;
        for (Integer i = 0; i < Form->ActionList->ActionCount(); ++i) {
            auto *action = static_cast<TAction *>(Form->ActionList->Actions(i));
            if (action->Caption() == text) {
                EXPECT_EQ(found, nullptr) << "two commands read " << Command;
                found = action;
            }
        }
        EXPECT_NE(found, nullptr) << "no command reads " << Command;
        return found != nullptr && found->Enabled();
    }

    void Enter(const TState &State)
    {
        if (!State.D) {
            return;
        }
        if (!State.N) {
            Form->Editor().NewDocument(44100, 2);
            Form->DocumentOpen = true;
            Form->DocumentFileName = QStringLiteral("Untitled");
            return;
        }
        OpenTone(4410);
        if (State.S) {
            Form->Editor().GetPosition().SetSelectionStart(10);
            Form->Editor().GetPosition().SetSelectionEnd(20);
        }
        Form->ClipboardFilled = State.C;
        if (State.U || State.R) {
            // An edit, and for Redo its undoing, through the document's own editor.
            Form->Editor().DeleteSelection();
            if (State.R) {
                Form->Editor().Undo();
            }
            Form->Editor().GetPosition().SetSelectionStart(10);
            Form->Editor().GetPosition().SetSelectionEnd(20);
        }
    }

    /// The rule's condition of a command, by its caption or its name; 0 when no rule lists it.
    static char ConditionOf(const TAction *AAction)
    {
        for (const TRow &row : Rows) {
            for (const char *command : row.Commands) {
                const QString text = QString::fromUtf8(command);
                if (text == AAction->Caption() || text == u'=' + AAction->Name()) {
                    return row.Condition;
                }
            }
        }
        return 0;
    }

    static bool Holds(char Condition, const TState &State)
    {
        switch (Condition) {
        case 'D':
            return State.D;
        case 'N':
            return State.N;
        case 'S':
            return State.S;
        case 'C':
            return State.C;
        case 'F':
            return State.F;
        case 'U':
            return State.D && State.U;
        case 'R':
            return State.D && State.R;
        default:
            return false;
        }
    }
};

const TState States[] = {{"no document", false, false, false, false, false},
                         {"a new empty document", true, false, false, false, false},
                         {"a recording", true, true, false, false, true},
                         {"a selection and a filled clipboard", true, true, true, true, true},
                         {"an edit done", true, true, true, true, true, true, false},
                         {"an edit undone", true, true, true, true, true, false, true}};

TEST_F(EnablingTable, EveryRowInEveryState)
{
    for (const TState &state : States) {
        SCOPED_TRACE(state.Name);
        Enter(state);
        for (const TRow &row : Rows) {
            for (const char *command : row.Commands) {
                EXPECT_EQ(IsEnabled(command), Holds(row.Condition, state))
                    << command << " (" << row.Condition << ")";
            }
        }
        // The quick-edit bar shows an item exactly when the rules above let its command run (a
        // command they do not list always can), and a group exactly when it shows one of its
        // items.
        TqxNavBar *bar = Form->qxNavBarEdit;
        for (Integer g = 0; g < bar->Groups()->Count(); ++g) {
            TqxNavBarGroup *group = bar->Groups()->Items(g);
            bool any = false;
            for (Integer l = 0; l < group->LinkCount(); ++l) {
                TqxNavBarItem *item = group->Link(l)->Item();
                const auto *action = dynamic_cast<const TAction *>(item->Action());
                ASSERT_NE(action, nullptr) << item->Name().toStdString();
                const char condition = ConditionOf(action);
                // A command the edition hides (a sibling tool) shows no item either.
                const bool runs = action->Visible() && (condition == 0 || Holds(condition, state));
                EXPECT_EQ(item->Visible(), runs) << item->Name().toStdString();
                any = any || runs;
            }
            EXPECT_EQ(group->Visible(), any) << group->Caption().toStdString();
        }
        if (!state.D) {
            // With no document only the ways to get one and the tools stay.
            QStringList shown;
            for (Integer g = 0; g < bar->Groups()->Count(); ++g) {
                if (bar->Groups()->Items(g)->Visible()) {
                    shown << bar->Groups()->Items(g)->Caption();
                }
            }
            EXPECT_EQ(shown, (QStringList{QStringLiteral("Files"), QStringLiteral("Tools")}));
        }
        if (state.D) {
            Form->RunCommand(u"ActionCloseFile");
        }
    }
}

} // namespace
