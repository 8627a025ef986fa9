#include "app/main_form/action_enabling.h"

#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "program/shared/file_names.h"
#include "ui/bars/items/bar_item.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "vendor_audio/audio_editor.h"

#include <array>

namespace {

using enum TEnableCondition;

constexpr std::array Rules = {
    TEnablingRule{FileNamed, u"ActionSaveFile"},
    TEnablingRule{NonEmpty, u"ActionSaveAs"},
    TEnablingRule{Document, u"ActionCloseFile"},
    TEnablingRule{Document, u"ActionConvertSampleRate"},
    TEnablingRule{Document, u"ActionEditID3"},
    TEnablingRule{NonEmpty, u"qxBarButtonSelect"},
    TEnablingRule{CanUndo, u"ActionUndo"},
    TEnablingRule{CanRedo, u"ActionRedo"},
    TEnablingRule{Selection, u"ActionCut"},
    TEnablingRule{Selection, u"ActionCopy"},
    TEnablingRule{Selection, u"ActionCopyToNew"},
    TEnablingRule{Clipboard, u"ActionPaste"},
    TEnablingRule{Selection, u"ActionDelete"},
    TEnablingRule{NonEmpty, u"ActionSelectAll"},
    TEnablingRule{NonEmpty, u"ActionSelectToStart"},
    TEnablingRule{NonEmpty, u"ActionSelectToEnd"},
    TEnablingRule{NonEmpty, u"ActionSelectSpecifiedTime"},
    TEnablingRule{Document, u"ActionMixFile"},
    TEnablingRule{Selection, u"ActionRepeatLoop"},
    TEnablingRule{Clipboard, u"ActionPasteMix"},
    TEnablingRule{Selection, u"ActionTrim"},
    TEnablingRule{NonEmpty, u"ActionTrimStart"},
    TEnablingRule{NonEmpty, u"ActionTrimEnd"},
    TEnablingRule{Selection, u"ActionSilenceSelect"},
    TEnablingRule{Selection, u"ActionSaveSelect"},
    TEnablingRule{Document, u"ActionInsertSilenceBegin"},
    TEnablingRule{Document, u"ActionInsertSilenceCurrent"},
    TEnablingRule{Document, u"ActionInsertSilenceEnd"},
    TEnablingRule{Document, u"ActionInsertFileBegin"},
    TEnablingRule{Document, u"ActionInsertFileCurrent"},
    TEnablingRule{Document, u"ActionInsertFileEnd"},
    TEnablingRule{NonEmpty, u"qxBarButtonEffect"},
    TEnablingRule{NonEmpty, u"ActionAmplify"},
    TEnablingRule{NonEmpty, u"ActionNormalize"},
    TEnablingRule{NonEmpty, u"ActionDynamicRangeCompressor"},
    TEnablingRule{NonEmpty, u"ActionHighPass"},
    TEnablingRule{NonEmpty, u"ActionEqualizer"},
    TEnablingRule{NonEmpty, u"ActionEcho"},
    TEnablingRule{NonEmpty, u"ActionReverb"},
    TEnablingRule{NonEmpty, u"ActionReverse"},
    TEnablingRule{NonEmpty, u"ActionFadeIn"},
    TEnablingRule{NonEmpty, u"ActionFadeOut"},
    TEnablingRule{NonEmpty, u"ActionFadeOutAndTrim"},
    TEnablingRule{NonEmpty, u"ActionCrossFade"},
    TEnablingRule{NonEmpty, u"ActionEnvelope"},
    TEnablingRule{NonEmpty, u"ActionMixStereo"},
    TEnablingRule{NonEmpty, u"ActionNoiseReduction"},
    TEnablingRule{NonEmpty, u"ActionSpeedChange"},
    TEnablingRule{NonEmpty, u"ActionPitchChange"},
    TEnablingRule{NonEmpty, u"ActionPhaser"},
    TEnablingRule{NonEmpty, u"ActionFlanger"},
    TEnablingRule{NonEmpty, u"ActionChorus"},
    TEnablingRule{NonEmpty, u"qxBarButtonCassetteNoiseReduction"},
    TEnablingRule{NonEmpty, u"qxBarButtonVoiceBreathNoiseReduction"},
    TEnablingRule{NonEmpty, u"qxBarButtonVibrato"},
    TEnablingRule{NonEmpty, u"qxBarButtonPeakEQ"},
    TEnablingRule{NonEmpty, u"qxBarButtonNotchFilter"},
    TEnablingRule{NonEmpty, u"qxBarButtonBandPass"},
    TEnablingRule{NonEmpty, u"qxBarButtonLowPass"},
    TEnablingRule{NonEmpty, u"qxBarButtonLowShelf"},
    TEnablingRule{NonEmpty, u"qxBarButtonHighShelf"},
    TEnablingRule{NonEmpty, u"qxBarButtonInvert"},
    TEnablingRule{NonEmpty, u"ActionSetBookmark"},
    TEnablingRule{NonEmpty, u"ActionOpenBookmarkList"},
    TEnablingRule{Selection, u"ActionAddRegion"},
    TEnablingRule{Selection, u"ActionOpenRegionList"},
    TEnablingRule{Document, u"ActionWaveformMode"},
    TEnablingRule{Document, u"ActionSpectralMode"},
    TEnablingRule{Document, u"ActionHorizontalFormatDecimcal"},
    TEnablingRule{Document, u"ActionHorizontalFormatSample"},
    TEnablingRule{Document, u"ActionHorizontalFormatVisible"},
    TEnablingRule{Document, u"ActionVerticalFormatSample"},
    TEnablingRule{Document, u"ActionVerticalFormatNormalized"},
    TEnablingRule{Document, u"ActionVerticalFormatDecibel"},
    TEnablingRule{Document, u"ActionVerticalFormatVisiable"},
    TEnablingRule{NonEmpty, u"ActionFrequencyAnalysis"},
    TEnablingRule{NonEmpty, u"ActionPlay"},
    TEnablingRule{NonEmpty, u"ActionPlayToEnd"},
    TEnablingRule{Selection, u"ActionLoopPlay"},
    TEnablingRule{NonEmpty, u"ActionPause"},
    TEnablingRule{NonEmpty, u"ActionStop"},
    TEnablingRule{NonEmpty, u"ActionStart"},
    TEnablingRule{NonEmpty, u"ActionRewind"},
    TEnablingRule{NonEmpty, u"ActionForword"},
    TEnablingRule{NonEmpty, u"ActionEnd"},
    TEnablingRule{NonEmpty, u"ActionPlayAndPause"},
    TEnablingRule{NonEmpty, u"ActionZoomIn"},
    TEnablingRule{NonEmpty, u"ActionZoomOut"},
    TEnablingRule{Selection, u"ActionZoomToSelection"},
    TEnablingRule{NonEmpty, u"ActionZoomFull"},
    TEnablingRule{Document, u"ActionVerticalZoomIn"},
    TEnablingRule{Document, u"ActionVerticalZoomOut"},
    TEnablingRule{NonEmpty, u"ActionZoomToRight"},
    TEnablingRule{NonEmpty, u"ActionZoomToLeft"},
};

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

constexpr std::array<const char16_t *, 5> DocumentButtons = {u"qxBarButtonHorizontalScale",
                                                             u"qxBarButtonVerticalScale",
                                                             u"qxBarButtonLeftChannel",
                                                             u"qxBarButtonRightChannel",
                                                             u"qxBarButtonBothChannels"};

} // namespace

bool TEnablingState::Holds(TEnableCondition Condition) const
{
    switch (Condition) {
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

std::span<const TEnablingRule> EnablingRules()
{
    return Rules;
}

std::span<const TQuickEditGroup> QuickEditGroups()
{
    return Groups;
}

std::span<const char16_t *const> DocumentBarButtons()
{
    return DocumentButtons;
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
    for (const char16_t *name : DocumentBarButtons()) {
        if (TqxBarItem *item = Form.BarItemNamed(name)) {
            item->SetEnabled(State.Document);
        }
    }
}
