/*
 * Reads the state of the document into a set of flags, answers single enabling conditions from
 * them, and shows or hides the quick-edit bar to match. The bar's items follow the visible and
 * enabled state of their actions, not the flags, so the actions must be up to date before
 * ApplyCommandBarEnabling runs. Only the document's bar buttons take their state from the flags
 * there. Groups and items are found by component names built from the captions and command names,
 * which ties these tables to the names used in the window.
 */
#include "app/main_form/action_enabling.h"

#include "app/main_form/bar_buttons.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "program/shared/file_names.h"
#include "ui/bars/model/bar_item.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "vendor_audio/audio_editor.h"

#include <array>

namespace {

constexpr std::array<TCommandId, 5> FilesGroup = {TCommandId::OpenFile,
                                                  TCommandId::NewFile,
                                                  TCommandId::LoadCD,
                                                  TCommandId::SaveFile,
                                                  TCommandId::SaveAs};
constexpr std::array<TCommandId, 6> EditGroup = {TCommandId::Undo,
                                                 TCommandId::Cut,
                                                 TCommandId::Copy,
                                                 TCommandId::Delete,
                                                 TCommandId::MixFile,
                                                 TCommandId::Trim};
constexpr std::array<TCommandId, 5> EffectsGroup = {TCommandId::Amplify,
                                                    TCommandId::Normalize,
                                                    TCommandId::FadeIn,
                                                    TCommandId::FadeOut,
                                                    TCommandId::NoiseReduction};
constexpr std::array<TCommandId, 5> ToolsGroup = {TCommandId::Batch,
                                                  TCommandId::FrequencyAnalysis,
                                                  TCommandId::TextToSpeech,
                                                  TCommandId::FileMerger,
                                                  TCommandId::WmaInformation};
constexpr std::array<TCommandId, 2> BookmarkGroup
    = {TCommandId::SetBookmark, TCommandId::OpenBookmarkList};
constexpr std::array<TCommandId, 2> RegionGroup
    = {TCommandId::AddRegion, TCommandId::OpenRegionList};

// The spans point into the arrays above, which can stand in a constant because they have static
// storage. A caption is also part of a component name: "Files" gives "qxNavBarEditGroupFiles", so
// a changed caption no longer finds its group.
constexpr std::array Groups = {
    TQuickEditGroup{u"Files", FilesGroup},
    TQuickEditGroup{u"Edit", EditGroup},
    TQuickEditGroup{u"Effects", EffectsGroup},
    TQuickEditGroup{u"Tools", ToolsGroup},
    TQuickEditGroup{u"Bookmark", BookmarkGroup},
    TQuickEditGroup{u"Region", RegionGroup},
};

} // namespace

bool TEnablingState::Holds(TEnableCondition Condition) const
{
    switch (Condition) {
    case TEnableCondition::ByConcern:
        // False here means "not decided by the state", not "disable". A caller has to sort out
        // ByConcern first, or it would switch off commands that their concern had enabled.
        return false;
    case TEnableCondition::Document:
        return Document;
    case TEnableCondition::NonEmpty:
        return NonEmpty;
    case TEnableCondition::Selection:
        return Selection;
    case TEnableCondition::Clipboard:
        return Clipboard;
    case TEnableCondition::FileNamed:
        return FileNamed;
    case TEnableCondition::CanUndo:
        return CanUndo;
    case TEnableCondition::CanRedo:
        return CanRedo;
    }
    // Reached only by a value outside the cases above; without a default label, a compiler can
    // warn when a new condition is not handled.
    return false;
}

std::span<const TQuickEditGroup> QuickEditGroups()
{
    return Groups;
}

TEnablingState ReadEnablingState(TMainForm &Form)
{
    TEnablingState state;
    state.Document = Form.DocumentOpen;
    if (!state.Document) {
        // Every flag stays false without a document, even Clipboard when the clipboard is filled,
        // and the editor is not asked.
        return state;
    }
    IAudioEditor2 &editor = Form.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    state.NonEmpty = position.GetLength() > 0;
    // A selection from 100 to 250 counts, while one from 100 to 100 is only a position and does
    // not.
    state.Selection
        = state.NonEmpty && position.GetSelectionEnd() - position.GetSelectionStart() > 0;
    state.Clipboard = Form.ClipboardFilled;
    // The extension decides, not the name as a whole: a document name without one counts as not
    // named.
    state.FileNamed = !ExtractExtension(Form.DocumentFileName).isEmpty();
    state.CanUndo = editor.CanUndo();
    state.CanRedo = editor.CanRedo();
    return state;
}

QString QuickEditGroupName(const TQuickEditGroup &Group)
{
    return QStringLiteral("qxNavBarEditGroup") + QString::fromUtf16(Group.Caption);
}

QString QuickEditItemName(TCommandId Id)
{
    // Skips the six letters of "Action", so "ActionCut" gives "qxNavBarEditItemCut".
    return QStringLiteral("qxNavBarEditItem") + QStringView(Command(Id).Name).mid(6).toString();
}

void ApplyCommandBarEnabling(TMainForm &Form, const TEnablingState &State)
{
    for (const TQuickEditGroup &group : QuickEditGroups()) {
        auto *navGroup
            = dynamic_cast<TqxNavBarGroup *>(Form.FindComponent(QuickEditGroupName(group)));
        bool anyEnabled = false;
        for (const TCommandId command : group.Commands) {
            auto *item
                = dynamic_cast<TqxNavBarItem *>(Form.FindComponent(QuickEditItemName(command)));
            // An item the window does not have is passed over and does not help to keep its group
            // visible.
            if (item == nullptr) {
                continue;
            }
            const TAction *action = Form.Action(command);
            // An item shows while its command can run (and its edition has the command).
            const bool shown = action->Visible() && action->Enabled() && item->Enabled();
            // One shown item is enough to keep the group: Edit stays while Copy alone can run, and
            // goes when all six of its items are hidden.
            anyEnabled = anyEnabled || shown;
            item->SetVisible(shown);
        }
        if (navGroup != nullptr) {
            navGroup->SetVisible(anyEnabled);
        }
    }
    // Buttons not marked DocumentOnly keep the state they have. Each marked row needs a bar item
    // of exactly its name, since the result is used at once.
    for (const TBarButtonInfo &button : BarButtonTable()) {
        if (button.DocumentOnly) {
            Form.BarItemNamed(button.Name)->SetEnabled(State.Document);
        }
    }
}
