/*
 * Builds the main window and routes its commands. BuildActions makes one action per row of the
 * command table, in table order, so a command id or a name looked up in the table both lead to an
 * index into FActions. RunCommand goes through the action, while RunHandler goes straight to the
 * binder. The idle update reads the window's state once per action and lets the binder decide
 * whether the enabling must be applied again.
 */
#include "app/main_form/main_form.h"

#include "app/main_form/action_enabling.h"
#include "app/main_form/command_binder.h"
#include "app/main_form/command_images.h"
#include "app/main_form/editor_events.h"
#include "app/main_form/main_form_hooks.h"
#include "app/main_form/progress_display.h"
#include "app/main_form/status_display.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/win/folders.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"

TMainForm *MainForm = nullptr;

TMainForm::TMainForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetName(QStringLiteral("MainForm"));
    for (Integer i = 1; i <= ParamCount(); ++i) {
        Arguments << ParamStr(i);
    }
    BuildActions();
    BuildLayout();
    BuildBars();
    // The bar manager reads the stored layout of its bars when the build ends.
    build.Track(BarManager);
    BuildCommandBars();
    BuildStatusBars();
    // Keys and the wheel go to the waveform whenever the window has the focus, also when a
    // progress window or a dialog hands the activation back.
    SetActiveControl(AudioEditor);
    // The helpers take the window itself, so they are made after the components. FBinder comes
    // after the actions that its bindings refer to.
    FStatus = std::make_unique<TStatusDisplay>(*this);
    FProgress = std::make_unique<TProgressDisplay>(*this);
    FEditorEvents = std::make_unique<TEditorEventRelay>(*this);
    FBinder = std::make_unique<TCommandBinder>(*this, AllCommandBindings());
    OnCreate = TNotifyEvent(this, &TMainForm::FormCreate);
    OnShow = TNotifyEvent(this, &TMainForm::FormShow);
    OnCloseQuery = TCloseQueryEvent(this, &TMainForm::FormCloseQuery);
    OnClose = TCloseEvent(this, &TMainForm::FormClose);
    build.Finish();
}

TMainForm::~TMainForm()
{
    // Clears the global only when it points at this window, so destroying another instance leaves
    // it valid.
    if (MainForm == this) {
        MainForm = nullptr;
    }
    FHooks.reset();
    if (AudioEditor != nullptr) {
        // The helper members are destroyed right after this body, before the TForm base; without
        // this the editor could still send events to them during the teardown.
        AudioEditor->SetEvents(nullptr);
    }
}

void TMainForm::BuildActions()
{
    ActionList = new TActionList(this);
    ActionList->SetName(QStringLiteral("ActionList"));
    ActionList->OnUpdate = TActionEvent(this, &TMainForm::ActionListUpdate);
    auto *small = new TqcImageList(16, 16, this);
    small->SetName(QStringLiteral("SmallImages"));
    LoadCommandPictures(*small);
    SmallImages = small;
    auto *large = new TqcImageList(32, 32, this);
    large->SetName(QStringLiteral("LargeImages"));
    LoadCommandPictures(*large);
    LargeImages = large;
    ActionList->SetImages(SmallImages);
    // No row may be skipped or reordered here, because Action(Index) relies on the position in
    // FActions being the row number.
    for (const TCommandInfo &command : CommandTable()) {
        auto *action = new TAction(this);
        action->SetName(QString::fromUtf16(command.Name));
        action->SetActionList(ActionList);
        action->SetCaption(QString::fromUtf16(command.Caption));
        action->SetCategory(QString::fromUtf16(command.Category));
        action->SetShortCut(TextToShortCut(QString::fromUtf16(command.ShortCut)));
        action->SetImageIndex(command.ImageIndex);
        // Check-marked commands of which one at a time is checked.
        action->SetGroupIndex(command.RadioGroup);
        FActions.push_back(action);
    }
}

TAction *TMainForm::Action(Integer Index) const
{
    // The checked access throws for a bad index; -1 becomes a huge unsigned value and is caught as
    // well.
    return FActions.at(static_cast<std::size_t>(Index));
}

TAction *TMainForm::ActionNamed(QStringView Name) const
{
    const Integer index = CommandIndex(Name);
    // A negative index means the table has no such name; throwing here puts the name in the
    // message, which the range error of Action would not.
    if (index < 0) {
        throw Exception(QStringLiteral("The main window has no command %1").arg(Name));
    }
    return Action(index);
}

TqxBarItem *TMainForm::BarItemNamed(QStringView Name) const
{
    // Null covers two cases: no component has the name, or the one that has it is not a bar item.
    return dynamic_cast<TqxBarItem *>(FindComponent(Name.toString()));
}

TqxBarButton &TMainForm::BarButton(TBarButtonId Id) const
{
    const QStringView name = BarButtonInfo(Id).Name;
    auto *button = dynamic_cast<TqxBarButton *>(BarItemNamed(name));
    // Callers get a reference, so a missing item or one of another class has to throw instead of
    // returning null.
    if (button == nullptr) {
        throw Exception(QStringLiteral("The main window has no bar button %1").arg(name));
    }
    return *button;
}

bool TMainForm::RunCommand(QStringView Name)
{
    // An unknown name throws here, whereas the handler route below reports failure by returning
    // false.
    return ActionNamed(Name)->Execute();
}

bool TMainForm::RunCommand(TCommandId Id)
{
    return Action(Id)->Execute();
}

bool TMainForm::RunHandler(TCommandId Id)
{
    // FBinder is made late in the constructor, so a call during the build returns false instead of
    // reaching a null pointer.
    return FBinder != nullptr && FBinder->Run(Id);
}

bool TMainForm::RunHandler(QStringView Name)
{
    return FBinder != nullptr && FBinder->Run(Name);
}

bool TMainForm::IsBound(QStringView Name) const
{
    return FBinder != nullptr && FBinder->IsBound(Name);
}

void TMainForm::ActionListUpdate(TBasicAction *Action, bool &)
{
    // BuildActions hooks this event before the constructor makes FBinder, so an update may arrive
    // too early.
    if (FBinder == nullptr) {
        return;
    }
    // The idle pass asks once per action; the table and the command bar need applying once per
    // pass (at its first action) and whenever the window's state moved between two actions.
    const TEnablingState state = ReadEnablingState(*this);
    const auto *contained = dynamic_cast<const TContainedAction *>(Action);
    // With actions 0, 1 and 2 in a pass, action 0 sets passStart, while 1 and 2 leave it to the
    // binder to notice a changed state. An action that is not a TContainedAction has no index and
    // counts as a start.
    const bool passStart = contained == nullptr || contained->Index() == 0;
    if (FBinder->ApplyEnabling(state, passStart)) {
        ApplyCommandBarEnabling(*this, state);
    }
    // Runs for each action asked about, even when the enabling was not applied again.
    FBinder->Update(*Action);
}
