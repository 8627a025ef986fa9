#pragma once

// The program's main window: the waveform editor with its level bars and selection scroll bars,
// the menus and toolbars of the bar manager, the command bar with its quick-edit and favourites
// groups, the two status bars and the action list that holds every command of the editor.
//
// The window is one class whose implementation is split by concern: the layout (main_form_*.cpp)
// builds the components, each command group binds its commands from a file of its own
// (commands_*.cpp, see command_bindings.h and README.md), and state that only one concern needs
// lives in that concern's helper object (Concern<T>()), so that a new concern adds files instead
// of growing this one. A command that no concern binds stays disabled.

#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_table.h"
#include "app/main_form/form_concern.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/messages.h"
#include "program/settings/settings_problems.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IAudioEditor2;
class TAction;
class TBasicAction;
class TActionList;
class TAudioAmpBar2;
class TAudioEditor2;
class TCommandBinder;
class TCustomImageList;
class TEditorEventRelay;
class TMainFormHooks;
class TPanel;
class TProgressDisplay;
class TScrollBar;
class TSpeedButton;
class TStatusDisplay;
class TTimer;
class TqxBar;
class TqxBarButton;
class TqxBarItem;
class TqxBarLargeButton;
class TqxBarManager;
class TqxBarMRUListItem;
class TqxBarPopupMenu;
class TqxBarSubItem;
class TqxNavBar;
class TqxStatusBar;

class TMainForm : public TForm
{
    FW_CLASS(TMainForm, TForm)

public:
    explicit TMainForm(TComponent *AOwner);
    ~TMainForm() override;

    // ---- Components (main_form_layout.cpp, main_form_bars.cpp) -------------------------------
    TAudioEditor2 *AudioEditor = nullptr;
    TAudioAmpBar2 *LeftBar = nullptr;
    TAudioAmpBar2 *RightBar = nullptr;
    TPanel *PanelEditor = nullptr;
    TScrollBar *ScrollBarStart = nullptr;
    TScrollBar *ScrollBarEnd = nullptr;
    TSpeedButton *ButtonZoomIn = nullptr;
    TSpeedButton *ButtonZoomOut = nullptr;
    TSpeedButton *ButtonZoomSelection = nullptr;
    TSpeedButton *ButtonZoomFull = nullptr;
    TqxBarManager *BarManager = nullptr;
    TqxBar *MainMenuBar = nullptr;
    TqxBar *FileBar = nullptr;
    TqxBar *EffectBar = nullptr;
    TqxBar *TransportBar = nullptr;
    TqxBarPopupMenu *PopupMenu = nullptr;
    TqxBarMRUListItem *qxBarMRUFiles = nullptr;
    TqxNavBar *qxNavBarQuick = nullptr;
    TqxNavBar *qxNavBarEdit = nullptr;
    TqxNavBar *qxNavBarF = nullptr;
    TqxStatusBar *qxStatusBar1 = nullptr;
    TqxStatusBar *qxStatusBar2 = nullptr;
    TActionList *ActionList = nullptr;
    TCustomImageList *SmallImages = nullptr;
    TCustomImageList *LargeImages = nullptr;
    TTimer *TimerAfterShow = nullptr;

    // ---- Commands (command_binder.cpp) ---------------------------------------------------------
    /// The action of a row of the command table.
    TAction *Action(Integer Index) const;
    TAction *Action(TCommandId Id) const { return Action(static_cast<Integer>(Id)); }
    /// The action named Name ("ActionEcho"); raises for a name the table does not have.
    TAction *ActionNamed(QStringView Name) const;
    /// A bar item of the manager by its component name, or null.
    TqxBarItem *BarItemNamed(QStringView Name) const;
    /// A check button of the bar-button table; raises when the window made it otherwise.
    TqxBarButton &BarButton(TBarButtonId Id) const;
    /// Runs a command as its menu entry would (updated first; nothing when disabled). The welcome
    /// window and the favourites run commands this way.
    bool RunCommand(QStringView Name);
    bool RunCommand(TCommandId Id);
    /// Runs the handler a concern bound to Name whatever the command's state (the start applies
    /// the stored view choices this way); false when none is bound.
    bool RunHandler(QStringView Name);
    bool RunHandler(TCommandId Id);
    /// Whether a concern has bound the command (or bar button) named Name.
    bool IsBound(QStringView Name) const;

    // ---- The open document (document_state.cpp) -----------------------------------------------
    // Read and written by the document commands; the others only read them.
    bool DocumentOpen = false;
    /// The document's path, "Untitled" for a new one, empty when none is open.
    QString DocumentFileName;
    /// Copy or Cut has filled the editor's clipboard, and how many samples it holds.
    bool ClipboardFilled = false;
    Integer ClipboardLength = 0;
    /// The vertical zoom level last given to the editor.
    Integer VerticalZoom = 100;
    /// The arguments the program was started with, after the executable's path (the after-show
    /// timer opens the first).
    QStringList Arguments;

    /// The editor control's document interface.
    IAudioEditor2 &Editor() const;
    /// The modified state kept in the editor's Tag (DocumentModifiedTag after a change).
    bool IsModified() const;
    /// Marks the document changed (true) or as opened or saved (false), shows it in the first
    /// panel of the lower status bar and refreshes the format panel.
    void SetModified(bool Value);
    /// Stops playback when the editor plays, loops or pauses. Every command that reads or
    /// changes the document runs it first.
    void StopTransport();
    /// The caption after opening or creating: "name - [ format ] - title", or the title alone.
    void SetDocumentCaption();
    /// The caption after saving, closing or loading a CD track: "name - title", or the title.
    void SetNamedCaption(const QString &Name);
    /// Empties the recent files and writes the empty list.
    void ClearRecentFiles();
    /// The recent files' file ("MRUList.dat" in the settings folder).
    QString RecentFilesFileName() const;

    // The document commands' routines (commands_document.cpp).
    bool OpenDocument(const QString &FileName);
    bool NewDocument(const QString &Name, Integer SampleRate, Integer Channels);
    bool SaveDocument(bool ShowDialog, bool SelectionOnly);

    // ---- Displays (status_display.cpp, progress_display.cpp) ----------------------------------
    TStatusDisplay &Status() const { return *FStatus; }
    TProgressDisplay &Progress() const { return *FProgress; }
    void ResetStatusPanels();
    void UpdateFormatPanel();
    void UpdatePositionPanels();
    /// Hands the frequency-analysis window its block of samples while it shows (the tools
    /// concern installs the feed; without it nothing is fetched).
    void FeedFrequencyAnalysis();
    std::function<void(TMainForm &Form)> FrequencyAnalysisFeed;
    /// Recomputes the enabling table for every command (action_enabling.cpp).
    void ActionListUpdate(TBasicAction *Action, bool &Handled);

    // ---- Transport, zoom and view steps shared with other concerns (commands_transport.cpp) ---
    void StepBackward();
    void StepForward();
    void ScrollToCursor();
    /// The Play command's table, also run after edits and opening when the options say so.
    void PlayCommand();

    // ---- Start and close (main_form_lifecycle.cpp) --------------------------------------------
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void TimerAfterShowTimer(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void SetupEditorDisplay();
    /// A settings file that could not be read or written: while the window is being made it is
    /// kept for the one message at the end of the start, afterwards it is shown at once.
    void ReportSettingsProblem(const QString &Message);
    void ApplyHintFont(const QString &FontName);
    /// Applies the edition the title names (tool commands, web addresses).
    void ApplyEdition(const QString &Title);
    /// The welcome window and the action it returns (welcome_window.cpp).
    void ShowWelcomeWindow();

    // Start steps owned by the favourites and shortcut concerns.
    void WriteDefaultFavorites();
    void BuildFavoritesList();
    void WriteDefaultShortcutFile();
    void ApplyShortcutFile();

    // ---- Concern helpers -------------------------------------------------------------------------
    /// The helper object of a concern, made on first use and freed with the window.
    template<class T>
    T &Concern()
    {
        return FConcerns.Get<T>(*this);
    }

protected:
    void WndProc(TMessage &Message) override;

private:
    friend class TCommandBinder;
    void BuildLayout();
    void BuildBars();
    void BuildCommandBars();
    void BuildStatusBars();
    void BuildActions();
    void PlaceLevelBars();
    void WMDropFiles(TMessage &Message);
    /// The one message of the settings files the start could not read or write, if any.
    void ReportStartProblems();

    std::unique_ptr<TStatusDisplay> FStatus;
    std::unique_ptr<TProgressDisplay> FProgress;
    std::unique_ptr<TEditorEventRelay> FEditorEvents;
    std::unique_ptr<TMainFormHooks> FHooks;
    std::unique_ptr<TCommandBinder> FBinder;
    std::vector<TAction *> FActions;
    TFormConcerns FConcerns;
    /// What the start could not read or write of the settings; only while the window is made.
    std::optional<TSettingsProblems> FStartProblems;
    /// "MRUList.dat" exists but was not read: the close leaves it as it is.
    bool FRecentFilesUnread = false;
};

/// The editor's Tag after a change, and after opening, creating or saving.
inline constexpr Integer DocumentModifiedTag = 10;
inline constexpr Integer DocumentOriginalTag = 11;

/// The registry key of the main window's bar layout.
inline constexpr const char16_t *BarLayoutRegistryPath = u"\\Software\\Quillon\\";

/// The program's main window while it exists.
extern TMainForm *MainForm;
