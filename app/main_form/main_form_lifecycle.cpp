// The main window's start and close: the creation sequence, the after-show timer with the
// command-line file or the welcome window, dropped files, the close question and what the close
// writes.

#include "app/main_form/editor_events.h"
#include "app/main_form/main_form.h"
#include "app/main_form/main_form_hooks.h"
#include "app/main_form/sibling_tool_commands.h"
#include "app/main_form/status_display.h"
#include "app/tools/sibling_tools.h"
#include "audio_engine/display/amp_bar.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/message_box.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/string_list.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/shell/drives.h"
#include "platform/win/shell/drop_files.h"
#include "program/forms/form_adapters.h"
#include "program/settings/form_placement.h"
#include "program/settings/global_vars.h"
#include "program/settings/settings_problems.h"
#include "program/settings/settings_store.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/edition.h"
#include "program/shared/file_names.h"
#include "program/shared/form_fonts.h"
#include "program/shared/html_help.h"
#include "program/shared/shell_folders.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/styles/nav_bar_styles.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

constexpr Integer FirstRunWidth = 990;
constexpr Integer FirstRunHeight = 450;
constexpr Integer DefaultStyleCount = 20;

/// A file the window may open: it exists and its extension is one the editor reads.
bool IsOpenableFile(const QString &FileName)
{
    const QFileInfo info(FileName);
    return info.exists() && info.isFile() && IsKnownAudioExt(ExtractExtension(FileName));
}

} // namespace

void TMainForm::ApplyEdition(const QString &Title)
{
    if (!IsWebEdition(Title)) {
        return;
    }
    const bool pro = IsProEdition(Title);
    for (const TSiblingTool &tool : SiblingTools()) {
        Action(tool.Command)->SetVisible(pro);
        if (TqxBarItem *item = BarItemNamed(CommandButtonName(tool.Command, true))) {
            item->SetVisible(pro ? ivAlways : ivNever);
        }
    }
    // The program's pages are the installed help: they exist wherever the program runs. The home
    // page is the help folder, under which the tutorial pages lie.
    GlobalVars.HomePageAddress = HelpFolderUrl();
    GlobalVars.SupportPageAddress
        = HelpPageUrl(QStringLiteral("WelcometoAPP"), QStringLiteral("support"));
    GlobalVars.CompanyPageAddress
        = HelpPageUrl(QStringLiteral("WelcometoAPP"), QStringLiteral("about"));
}

void TMainForm::FormCreate(TObject *)
{
    MainForm = this;
    const QString title = ProgramTitle();
    const TEditionInfo edition = ReadEditionInfo(EditionFileName());
    SetCaption(title + QStringLiteral(" ") + edition.Version);
    ApplyEdition(title);

    DocumentOpen = false;
    ClipboardFilled = false;
    ClipboardLength = 0;
    DocumentFileName.clear();

    FHooks = std::make_unique<TMainFormHooks>(*this);
    DragAcceptFiles(Handle(), true);

    // A settings file that cannot be read or written is noted, and the start goes on with the
    // defaults for it: the window is built whole, and one message says what was not read.
    FStartProblems.emplace();
    GlobalVars.UserDataFolder = AddBackslash(AddBackslash(GetShellFolder(u"AppData")) + title);
    QString folderError;
    if (!ForceSettingsFolder(GlobalVars.UserDataFolder, folderError)) {
        FStartProblems->NoteFolder(GlobalVars.UserDataFolder, folderError);
    }
    // The recording's temporary folder: a private folder on the file system with the most room,
    // never at a file-system root.
    GlobalVars.RecordingFolder
        = AddBackslash(TemporaryFolder(title.isEmpty() ? QStringLiteral("Quillon") : title));
    SetDefaultSettings(GlobalVars, GetShellFolder(u"My Music"));

    // Centred in the first-run size: where no placement was stored (the first run, or a run that
    // ended before it could store one) the window comes up there.
    const TSize screen = PlacementScreen().ScreenSize();
    const Integer top = (screen.cy - FirstRunHeight) / 2;
    const Integer left = (screen.cx - FirstRunWidth) / 2;
    SetBounds(left, top, FirstRunWidth, FirstRunHeight);
    const QString settingsFile = SettingsFileName();
    // A settings file that exists but cannot be read is no first run: the favourites it would
    // add to belong to a user who has them already.
    const bool firstRun = !QFileInfo::exists(settingsFile);
    FStartProblems->Guard([&] { LoadSettings(GlobalVars, settingsFile); });
    if (firstRun) {
        // Both lists open with their lower right corner at the window's lower right corner.
        GlobalVars.RegionFormLeft = left + FirstRunWidth - GlobalVars.RegionFormWidth;
        GlobalVars.RegionFormTop = top + FirstRunHeight - GlobalVars.RegionFormHeight;
        GlobalVars.BookmarkFormLeft = left + FirstRunWidth - GlobalVars.BookmarkFormWidth;
        GlobalVars.BookmarkFormTop = top + FirstRunHeight - GlobalVars.BookmarkFormHeight;
        WriteDefaultFavorites();
    }

    FRecentFilesUnread = false;
    if (QFileInfo::exists(RecentFilesFileName())) {
        FStartProblems->Guard([this] {
            // Written back at the close only when read, so that an empty list never replaces it.
            FRecentFilesUnread = true;
            qxBarMRUFiles->Items()->LoadFromFile(RecentFilesFileName());
            FRecentFilesUnread = false;
        });
    }

    FStartProblems->Guard([this] { WriteDefaultShortcutFile(); });
    ApplyShortcutFile();
    BuildFavoritesList();

    ReplaceDialogFont(*this);
    ApplyHintFont(HintFontName());

    BarButton(TBarButtonId::ShowCommandBar).SetDown(true);
    BarButton(TBarButtonId::BarOntheLeft).SetDown(true);
    BarButton(TBarButtonId::BarOntheRight).SetDown(false);
    qxNavBarQuick->SetVisible(true);
    qxNavBarQuick->SetAlign(alLeft);
    qxNavBarQuick->SetActiveGroupIndex(GlobalVars.BarQuickShowIndex);

    LoadFormPlacement(QStringLiteral("FormPos"), *this, SettingsFileName());
    AudioEditor->SetEvents(FEditorEvents.get());
    AudioEditor->OnDragOver
        = TDragOverEvent(FEditorEvents.get(), &TEditorEventRelay::AudioEditorDragOver);
    SetupEditorDisplay();
    VerticalZoom = 100;
    PlaceLevelBars();
    for (TSpeedButton *button :
         {ButtonZoomIn, ButtonZoomOut, ButtonZoomSelection, ButtonZoomFull}) {
        button->SetCaption(QString());
    }
    ResetStatusPanels();
    ReportStartProblems();
}

void TMainForm::ReportSettingsProblem(const QString &Message)
{
    if (FStartProblems) {
        FStartProblems->Note(Message);
        return;
    }
    MessageBox(Handle(), Message, ProgramTitle(), MB_OK | MB_ICONERROR);
}

void TMainForm::ReportStartProblems()
{
    const std::optional<TSettingsProblems> problems = std::move(FStartProblems);
    FStartProblems.reset();
    if (problems && !problems->Empty()) {
        MessageBox(Handle(),
                   problems->Text(QStringLiteral("Some of the settings could not be read or "
                                                 "written:"),
                                  QStringLiteral("The program runs on the default settings in "
                                                 "their place.")),
                   ProgramTitle(),
                   MB_OK | MB_ICONWARNING);
    }
}

void TMainForm::PlaceLevelBars()
{
    LeftBar->SetAlign(alRight);
    LeftBar->SetLeft(AudioEditor->Left() + AudioEditor->Width());
    LeftBar->SetWidth(7);
    RightBar->SetAlign(alRight);
    RightBar->SetLeft(AudioEditor->Left() + AudioEditor->Width() + LeftBar->Width());
    RightBar->SetWidth(7);
    for (TAudioAmpBar2 *bar : {LeftBar, RightBar}) {
        bar->SetBackColor(0xFFFFFF);
        bar->SetBorderStyle(0);
        bar->SetTickBackColor(0xFFFFFF);
        bar->SetOrientation(1);
        bar->SetStyle(1);
    }
}

void TMainForm::ApplyHintFont(const QString &FontName)
{
    TqxNavBarDefaultStyles *styles = qxNavBarEdit->GetDefaultStyles();
    for (Integer i = 0; i < DefaultStyleCount; ++i) {
        styles->GetStyle(i)->Font()->SetName(FontName);
    }
}

void TMainForm::FormShow(TObject *)
{
    TimerAfterShow->SetEnabled(true);
}

void TMainForm::TimerAfterShowTimer(TObject *)
{
    TimerAfterShow->SetEnabled(false);
    if (!Arguments.isEmpty()) {
        const QString &file = Arguments.first();
        if (IsOpenableFile(file)) {
            OpenDocument(file);
        }
        return;
    }
    if (GlobalVars.ShowStartDialog) {
        ShowWelcomeWindow();
    }
}

void TMainForm::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_DROPFILES) {
        WMDropFiles(Message);
        return;
    }
    TForm::WndProc(Message);
}

void TMainForm::WMDropFiles(TMessage &Message)
{
    const auto drop = reinterpret_cast<HDROP>(Message.WParam);
    const TWaitCursor wait;
    const TFinallyScope finish([drop] { DragFinish(drop); });
    if (DragQueryFile(drop, DRAG_QUERY_FILE_COUNT, nullptr) == 1) {
        QString file;
        DragQueryFile(drop, 0, &file);
        if (IsOpenableFile(file)) {
            OpenDocument(file);
        }
    }
}

void TMainForm::FormCloseQuery(TObject *, bool &CanClose)
{
    StopTransport();
    const QString &title = ProgramTitle();
    if (IsModified()) {
        const Integer answer = Application->MessageBox(
            QStringLiteral("Do you want to save the changes you made to \"%1\"?")
                .arg(DocumentFileName),
            title,
            MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) {
            CanClose = SaveDocument(false, false);
        } else {
            CanClose = answer == IDNO;
        }
        return;
    }
    CanClose = Application->MessageBox(QStringLiteral("Are you sure you want to exit ") + title
                                           + QStringLiteral("?"),
                                       title,
                                       MB_YESNO | MB_ICONQUESTION)
               == IDYES;
}

void TMainForm::FormClose(TObject *, TCloseAction &)
{
    // Every step is tried, and none that fails keeps the program from ending: the user has
    // already answered for the document, and a window that cannot be closed helps nobody.
    TSettingsProblems problems;
    problems.Guard(
        [this] { SaveFormPlacement(QStringLiteral("FormPos"), *this, SettingsFileName()); });
    if (!FRecentFilesUnread) {
        problems.Guard([this] { qxBarMRUFiles->Items()->SaveToFile(RecentFilesFileName()); });
    }
    GlobalVars.BarQuickShowIndex = qxNavBarQuick->GetActiveGroupIndex();
    problems.Guard([] { SaveSettings(); });
    // The toolbars' layout is saved again when the window is destroyed, after this message. It
    // is saved here too, so that a store that cannot be written is named in this one message,
    // and is then not tried a second time.
    if (BarManager->StoreInRegistry()) {
        bool layoutSaved = false;
        problems.Guard([this, &layoutSaved] {
            BarManager->SaveToRegistry(BarManager->RegistryPath());
            layoutSaved = true;
        });
        if (!layoutSaved) {
            BarManager->SetStoreInRegistry(false);
        }
    }
    if (!problems.Empty()) {
        MessageBox(Handle(),
                   problems.Text(QStringLiteral("The settings could not be saved:"),
                                 QStringLiteral("The program ends without them; the changes to "
                                                "the settings made in this run are lost.")),
                   ProgramTitle(),
                   MB_OK | MB_ICONWARNING);
    }
}
