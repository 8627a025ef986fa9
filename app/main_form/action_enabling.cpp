#include "app/main_form/action_enabling.h"

#include "app/main_form/bar_buttons.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "program/shared/file_names.h"
#include "ui/bars/items/bar_item.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "vendor_audio/audio_editor.h"

#include <array>

namespace {

constexpr std::array<const char16_t *, 5> FilesGroup
    = {u"ActionOpenFile", u"ActionNewFile", u"ActionLoadCD", u"ActionSaveFile", u"ActionSaveAs"};
constexpr std::array<const char16_t *, 6> EditGroup = {
    u"ActionUndo", u"ActionCut", u"ActionCopy", u"ActionDelete", u"ActionMixFile", u"ActionTrim"};
constexpr std::array<const char16_t *, 5> EffectsGroup = {u"ActionAmplify",
                                                          u"ActionNormalize",
                                                          u"ActionFadeIn",
                                                          u"ActionFadeOut",
                                                          u"ActionNoiseReduction"};
constexpr std::array<const char16_t *, 5> ToolsGroup = {u"ActionBatch",
                                                        u"ActionFrequencyAnalysis",
                                                        u"ActionTextToSpeech",
                                                        u"ActionFileMerger",
                                                        u"ActionWmaInformation"};
constexpr std::array<const char16_t *, 2> BookmarkGroup
    = {u"ActionSetBookmark", u"ActionOpenBookmarkList"};
constexpr std::array<const char16_t *, 2> RegionGroup
    = {u"ActionAddRegion", u"ActionOpenRegionList"};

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
        return state;
    }
    IAudioEditor2 &editor = Form.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    state.NonEmpty = position.GetLength() > 0;
    state.Selection
        = state.NonEmpty && position.GetSelectionEnd() - position.GetSelectionStart() > 0;
    state.Clipboard = Form.ClipboardFilled;
    state.FileNamed = !ExtractExtension(Form.DocumentFileName).isEmpty();
    state.CanUndo = editor.CanUndo();
    state.CanRedo = editor.CanRedo();
    return state;
}

QString QuickEditGroupName(const TQuickEditGroup &Group)
{
    return QStringLiteral("qxNavBarEditGroup") + QString::fromUtf16(Group.Caption);
}

QString QuickEditItemName(QStringView Command)
{
    return QStringLiteral("qxNavBarEditItem") + Command.mid(6).toString();
}

void ApplyCommandBarEnabling(TMainForm &Form, const TEnablingState &State)
{
    for (const TQuickEditGroup &group : QuickEditGroups()) {
        auto *navGroup
            = dynamic_cast<TqxNavBarGroup *>(Form.FindComponent(QuickEditGroupName(group)));
        bool anyEnabled = false;
        for (const char16_t *command : group.Commands) {
            auto *item
                = dynamic_cast<TqxNavBarItem *>(Form.FindComponent(QuickEditItemName(command)));
            if (item == nullptr) {
                continue;
            }
            const TAction *action = Form.ActionNamed(command);
            // An item shows while its command can run (and its edition has the command).
            const bool shown = action->Visible() && action->Enabled() && item->Enabled();
            anyEnabled = anyEnabled || shown;
            item->SetVisible(shown);
        }
        if (navGroup != nullptr) {
            navGroup->SetVisible(anyEnabled);
        }
    }
    for (const TBarButtonInfo &button : BarButtonTable()) {
        if (button.DocumentOnly) {
            Form.BarItemNamed(button.Name)->SetEnabled(State.Document);
        }
    }
}
