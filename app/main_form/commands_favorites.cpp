// The favourites and keyboard-shortcut concern of the main window: its start steps, the
// favourites bar's items and shortcut actions, the two editors, and the selection panels of the
// status bars.

#include "app/effects/effect_apply.h"
#include "app/favorites/favorites_list.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/effects_concern.h"
#include "app/main_form/favorites_concern.h"
#include "app/main_form/main_form.h"
#include "app/main_form/progress_display.h"
#include "app/shortcuts/command_shortcuts.h"
#include "app/shortcuts/shortcut_form.h"
#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_form.h"
#include "platform/fw/actions/key_dispatcher.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/message_box.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/clock.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_hooks.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/edition.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "vendor_audio/audio_editor.h"

namespace {

/// The favourites bar's first group, which holds one link per favourite.
TqxNavBarGroup *FavoritesGroup(TMainForm &Form)
{
    // The link click handler compares against this group to tell favourites from the editing link,
    // so the favourites must stay in first place when groups are added.
    return Form.qxNavBarF->Groups()->Items(0);
}

// Windows sends the second press of a double click as a DBLCLK message to windows that ask for it
// and as a plain button-down to others, so both count. The NC forms cover presses on a window's
// border.
bool IsLeftPress(WPARAM Message)
{
    return Message == WM_LBUTTONDOWN || Message == WM_LBUTTONDBLCLK || Message == WM_NCLBUTTONDOWN
           || Message == WM_NCLBUTTONDBLCLK;
}

/// Pops Menu up at the pointer. It opens under the pointer, so the second press of a double
/// click would land on the menu and never reach the panel that was clicked: a left press that
/// comes within the double-click time and rectangle of the click closes the menu instead, and
/// the answer is true (the caller then does what a double click does).
bool PopupUnlessDoubleClicked(TqxBarCustomPopupMenu &Menu)
{
    // Position and time are taken before the menu opens and stand for the first click in the
    // comparisons below.
    TPoint click;
    GetCursorPos(&click);
    const DWORD clickTime = GetTickCount();
    // The system metric is the full width of a rectangle centred on the first click, so half of it
    // is the reach to each side. With a width of 4, a press 2 pixels away counts and one 3 pixels
    // away does not.
    const Integer reachX = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const Integer reachY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    bool doubleClicked = false;
    // Declared before it is assigned because the callback captures it by reference and passes it
    // to CallNextHookEx.
    HHOOK hook = nullptr;
    hook = SetWindowsHookEx(
        WH_MOUSE,
        [&](Integer Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            // HC_ACTION leaves out messages that were only peeked at and remain in the queue,
            // which would otherwise be seen twice. Once a double click is found, later presses
            // pass through.
            if (Code == HC_ACTION && !doubleClicked && IsLeftPress(WParam)) {
                const auto *record = reinterpret_cast<const MOUSEHOOKSTRUCT *>(LParam);
                // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to
                // 0x10 gives 32 milliseconds. The recorded point is in screen coordinates, as is
                // the one from GetCursorPos.
                if (GetTickCount() - clickTime <= GetDoubleClickTime()
                    && std::abs(record->pt.X - click.X) <= reachX
                    && std::abs(record->pt.Y - click.Y) <= reachY) {
                    doubleClicked = true;
                    if (TqxBarSubMenuControl *window = Menu.GetBarControl()) {
                        window->HideAll();
                    }
                    // A nonzero result keeps the press from reaching the window under the pointer.
                    return 1;
                }
            }
            return CallNextHookEx(hook, Code, WParam, LParam);
        },
        nullptr,
        0);
    // The callback refers to locals of this function, so the hook must be gone before they are,
    // including when the popup throws.
    const TFinallyScope unhook([&hook] { UnhookWindowsHookEx(hook); });
    // The hook is removed and the flag returned as soon as this call ends, so it has to run until
    // the menu has closed.
    Menu.PopupFromCursorPos();
    return doubleClicked;
}

// The commands' action list is added before the dispatcher is handed to FList, so anything the
// favourites add comes after it. The form is the dispatcher's owner.
TShortCutDispatcher *CommandsFirst(TMainForm &Form)
{
    auto *dispatcher = new TShortCutDispatcher(&Form);
    dispatcher->SetName(QStringLiteral("ShortCutDispatcher"));
    dispatcher->AddActionList(Form.ActionList);
    return dispatcher;
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here. FPreview
// must therefore be declared before FDialogs, FDialogs before FRuntime, and FDispatcher before
// FList, since each is passed on to the next.
TFavoritesConcern::TFavoritesConcern(TMainForm &Form)
    : FForm(Form)
    , FPreview(EffectPreviewOf(Form))
    , FDialogs(&FPreview)
    , FRuntime(*this, FDialogs)
    , FDispatcher(CommandsFirst(Form))
    , FList(FDispatcher, Form.qxNavBarF, FavoritesGroup(Form))
{
    BuildEditGroup();
    HookStatusPanels();
}

TFavoritesConcern::~TFavoritesConcern()
{
    // The preview belongs to the effects concern and would play on after this object is gone. That
    // concern must still exist at this point.
    if (FPreview.PreviewPlaying()) {
        FPreview.StopPreview();
    }
}

void TFavoritesConcern::BuildEditGroup()
{
    TqxNavBar *bar = FForm.qxNavBarF;
    TqxNavBarGroup *group = bar->Groups()->Add();
    group->SetName(QStringLiteral("qxNavBarGroupEdit"));
    group->SetCaption(QStringLiteral("Edit Favorites"));
    TqxNavBarItem *item = bar->Items()->Add();
    item->SetName(QStringLiteral("qxNavBarFItemEditFav"));
    item->SetCaption(QStringLiteral("Edit Favorites..."));
    item->OnClick = [this](TObject *) { OpenFavoritesEditor(); };
    group->CreateLink(item);
    // This event covers the whole bar, so the group is checked: the editing link is at index 0 of
    // its own group and would otherwise run the first favourite too. A link's index is used as the
    // favourite's position, so links and favourites must keep the same order.
    bar->OnLinkClick = [this](TObject *, TqxNavBarItemLink *Link) {
        if (Link != nullptr && Link->Group() == FavoritesGroup(FForm) && Link->Index() >= 0) {
            FRuntime.RunFavoriteAt(Link->Index());
        }
    };
}

void TFavoritesConcern::HookStatusPanels()
{
    FSelectMenu = new TqxBarPopupMenu(&FForm);
    FSelectMenu->SetName(QStringLiteral("qxRibbonPopupMenuSelect"));
    FSelectMenu->SetBarManager(FForm.BarManager);
    // The selection drop-down's buttons, made with the bars.
    for (const TCommandId command : {TCommandId::SelectToStart,
                                     TCommandId::SelectToEnd,
                                     TCommandId::SelectSpecifiedTime,
                                     TCommandId::SelectAll}) {
        const QString name = CommandButtonName(command, false);
        TqxBarItem *item = FForm.BarItemNamed(name);
        if (item == nullptr) {
            // Stops construction with the button's name, so a renamed or removed button shows up
            // at once instead of as a gap in the menu.
            throw Exception(QStringLiteral("The main window has no bar button %1").arg(name));
        }
        FSelectMenu->ItemLinks()->AddItem(item);
    }
    // "View Start" and "View End" above, "Select Start" and "Select End" below.
    for (TqxStatusBarPanel *panel : {FForm.qxStatusBar1->Panels()->GetItem(2),
                                     FForm.qxStatusBar1->Panels()->GetItem(3),
                                     FForm.qxStatusBar2->Panels()->GetItem(1),
                                     FForm.qxStatusBar2->Panels()->GetItem(2)}) {
        // All four panels share the same two handlers, and neither looks at which panel sent the
        // event.
        panel->OnClick = TNotifyEvent(this, &TFavoritesConcern::SelectionPanelClick);
        panel->OnDblClick = TNotifyEvent(this, &TFavoritesConcern::SelectionPanelDblClick);
    }
}

void TFavoritesConcern::SelectionPanelClick(TObject *Sender)
{
    if (PopupUnlessDoubleClicked(*FSelectMenu)) {
        // The hook swallowed the second press, so the panel will not raise its own double click
        // for it, and the handler is called directly.
        SelectionPanelDblClick(Sender);
    }
}

void TFavoritesConcern::SelectionPanelDblClick(TObject *)
{
    // Does nothing without a document or with one of zero length, where there is no time range to
    // choose from.
    if (FForm.DocumentOpen && FForm.Editor().GetPosition().GetLength() > 0) {
        FForm.RunCommand(TCommandId::SelectSpecifiedTime);
    }
}

void TFavoritesConcern::ReportUnreadFile(const QString &Message)
{
    FForm.ReportSettingsProblem(Message);
}

// An empty optional means the file could not be read, and the problem has been reported. A
// readable file without favourites gives an empty vector instead, so callers must test the
// optional and not the count.
std::optional<std::vector<TFavorite>> TFavoritesConcern::ReadFavorites()
{
    try {
        return ReadFavoriteFile(FRuntime.FileName);
    } catch (const EIniFileException &error) {
        ReportUnreadFile(error.Message());
        return std::nullopt;
    }
}

bool TFavoritesConcern::ShortcutsReadable()
{
    try {
        // The result is dropped, because the only question is whether reading throws.
        ReadShortCutFile(ShortCutFileName());
        return true;
    } catch (const EIniFileException &error) {
        ReportUnreadFile(error.Message());
        return false;
    }
}

void TFavoritesConcern::ApplyShortcuts()
{
    try {
        ::ApplyShortcutFile(*FForm.ActionList, ShortCutFileName());
    } catch (const EIniFileException &error) {
        ReportUnreadFile(error.Message());
    }
}

void TFavoritesConcern::BuildList()
{
    const auto run = [this](TObject *Sender) {
        if (auto *action = dynamic_cast<TAction *>(Sender)) {
            // The action's key is looked up when it fires, so the favourite is found by its
            // shortcut and not by a position remembered at build time.
            FRuntime.RunFavoriteByShortCut(action->ShortCut());
        }
    };
    // The file is read here once; a key or a click later runs what was read.
    try {
        // Reload runs before Build is entered. If it throws, the handler builds from an empty
        // list, and startup continues with no favourites on the bar.
        FList.Build(FRuntime.Reload(), run);
    } catch (const EIniFileException &error) {
        ReportUnreadFile(error.Message());
        FList.Build(TFavoriteList(), run);
    }
}

void TFavoritesConcern::OpenFavoritesEditor(bool StartNew)
{
    // The editor writes both files; neither may be written over while it cannot be read.
    if (!ReadFavorites() || !ShortcutsReadable()) {
        // The failed read has already been reported, so no further message is needed. If the
        // favourites file fails, the shortcut file is not tried.
        return;
    }
    TOwnedPtr<TFavoriteForm> editor{
        new TFavoriteForm(&FForm, FDialogs, CommandCaptions(*FForm.ActionList))};
    if (StartNew) {
        TFavoriteForm *form = editor.get();
        // This handler takes the place of whatever OnShow held, so it calls FormShow itself, and
        // does so first to have the form set up before a new favourite is started. The raw pointer
        // stays valid because the editor outlives its modal run.
        editor->OnShow = [form](TObject *Sender) {
            form->FormShow(Sender);
            form->NewActionExecute(Sender);
        };
    }
    CentreOn(*editor, &FForm);
    // Any other result leaves the current keys and bar untouched. On OK the command keys are
    // reapplied before the favourites are read again.
    if (RunModalDialog(*editor) == mrOk) {
        // The editor may have taken keys from commands and changed the favourites.
        FForm.ApplyShortcutFile();
        BuildList();
    }
}

void TFavoritesConcern::ShowFavoritesBar()
{
    // The command is run only while the panel is hidden; when it is already showing, only the
    // active group changes.
    if (!FForm.qxNavBarQuick->Visible()) {
        FForm.RunCommand(TCommandId::ShowCommandBar);
    }
    FForm.qxNavBarQuick->SetActiveGroupIndex(0);
}

void TFavoritesConcern::OpenShortcutEditor()
{
    if (!ReadFavorites() || !ShortcutsReadable()) {
        return;
    }
    TOwnedPtr<TFormShortCut> editor{new TFormShortCut(&FForm, FForm.ActionList)};
    // The list is rebuilt when the editor reports a save, not when it closes, so the dialog's
    // result is not needed. The command keys are not reapplied here, because the editor is given
    // the action list itself.
    editor->OnSaved = [this](TObject *) { BuildList(); };
    CentreOn(*editor, &FForm);
    RunModalDialog(*editor);
}

bool TFavoritesConcern::DocumentOpen()
{
    return FForm.DocumentOpen;
}

IAudioEditor2 &TFavoritesConcern::Editor()
{
    return FForm.Editor();
}

void TFavoritesConcern::StopTransport()
{
    FForm.StopTransport();
}

void TFavoritesConcern::SelectAllIfEmpty()
{
    ::SelectAllIfEmpty(FForm.Editor().GetPosition());
}

void TFavoritesConcern::SetModified(bool Value)
{
    FForm.SetModified(Value);
}

void TFavoritesConcern::Play()
{
    FForm.PlayCommand();
}

bool TFavoritesConcern::PreviewPlaying()
{
    // This is the preview the effect dialogs share, so the answer can be true for one that no
    // favourite started.
    return FPreview.PreviewPlaying();
}

void TFavoritesConcern::StopPreview()
{
    FPreview.StopPreview();
}

TCustomForm &TFavoritesConcern::MainWindow()
{
    return FForm;
}

// ---- Start steps -------------------------------------------------------------------------------

void TMainForm::WriteDefaultFavorites()
{
    try {
        ::WriteDefaultFavorites(FavoriteFileName());
    } catch (const EIniFileException &) {
        // A favourites file that cannot be read is left as it is; building the list right after
        // says so.
    }
}

void TMainForm::BuildFavoritesList()
{
    Concern<TFavoritesConcern>().BuildList();
}

// An exception from the write goes on to the caller, whereas WriteDefaultFavorites absorbs
// EIniFileException.
void TMainForm::WriteDefaultShortcutFile()
{
    ::WriteDefaultShortcutFile(*ActionList, ShortCutFileName());
}

void TMainForm::ApplyShortcutFile()
{
    Concern<TFavoritesConcern>().ApplyShortcuts();
}

// ---- Bindings ----------------------------------------------------------------------------------

TCommandBindings FavoritesCommandBindings()
{
    // Shared by the two buttons that open the shortcut editor, so they cannot drift apart.
    auto keyboard = [](TMainForm &Form) { Form.Concern<TFavoritesConcern>().OpenShortcutEditor(); };
    return {
        {TBarButtonId::Favorites,
         [](TMainForm &Form) { Form.Concern<TFavoritesConcern>().ShowFavoritesBar(); }},
        {TBarButtonId::AddFavorite,
         [](TMainForm &Form) { Form.Concern<TFavoritesConcern>().OpenFavoritesEditor(true); }},
        {TBarButtonId::EditFavorites,
         [](TMainForm &Form) { Form.Concern<TFavoritesConcern>().OpenFavoritesEditor(); }},
        {TBarButtonId::Keyboard, keyboard},
        {TBarButtonId::ToolbarKey, keyboard},
    };
}
