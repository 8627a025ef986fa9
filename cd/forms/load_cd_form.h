#pragma once

// The dialog that loads an audio CD track: the user picks a drive, sees the audio tracks of the
// disc in it, may look the disc up in the CDDB service to name the tracks, and chooses one. The
// main window reads the chosen row's TCDItem after the dialog closed.

#include "cd/cddb/cddb_protocol.h"
#include "cd/forms/cd_form_services.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/types.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TAction;
class TActionList;
class TBasicAction;
class TButton;
class TCddb;
class TComboBox;
class TGroupBox;
class TLabel;
class TListView;
class TMatchForm;
class TPngSpeedButton;
class TTimer;

/// The dialog's own messages: read the chosen entry, read the first drive once the dialog runs,
/// put the track titles in the rows.
constexpr UINT WM_CDREAD = 0x0800;
constexpr UINT WM_CDINITDRIVE = 0x0C00;
constexpr UINT WM_CDFILLCDDB = 0x1000;
/// WM_DEVICECHANGE events: a device arrived, a device was removed.
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;

class TLoadCDForm : public TForm
{
    FW_CLASS(TLoadCDForm, TForm)

public:
    explicit TLoadCDForm(TComponent *AOwner);
    ~TLoadCDForm() override;

    TGroupBox *GroupBoxDrive = nullptr;
    TComboBox *ComboBoxCDROM = nullptr;
    TButton *ButtonRefresh = nullptr;
    TGroupBox *GroupBoxSelect = nullptr;
    TListView *ListViewTracks = nullptr;
    TButton *ButtonLoad = nullptr;
    TButton *ButtonCancel = nullptr;
    TCddb *Cddb = nullptr;
    TPngSpeedButton *ButtonFreeCDDB = nullptr;
    TActionList *ActionList = nullptr;
    TAction *ActionRefresh = nullptr;
    TAction *Actionfreecddb = nullptr;
    TAction *ActionLoad = nullptr;
    TAction *ActionCancel = nullptr;
    TTimer *Timer = nullptr;
    TLabel *LabelConnect = nullptr;
    /// Watches the drives for discs put in and taken out.
    TTimer *MediaTimer = nullptr;

    /// The server a lookup asks: the one the settings name (the public server, port "80" and
    /// its script unless the user named another).
    QString LookupServer;
    QString LookupPort;
    QString LookupPath;

    /// The item of the selected row, or null.
    TCDItem *SelectedItem() const;

    // Handlers.
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void ComboBoxCDROMChange(TObject *Sender);
    void ActionRefreshExecute(TObject *Sender);
    void ActionfreecddbExecute(TObject *Sender);
    void ActionLoadExecute(TObject *Sender);
    void ActionCancelExecute(TObject *Sender);
    void ActionListUpdate(TBasicAction *Action, bool &Handled);
    void ListViewTracksDblClick(TObject *Sender);
    void TimerTimer(TObject *Sender);
    void MediaTimerTimer(TObject *Sender);
    void CddbStatusMessage(TObject *Sender, const QString &Status);
    void CddbDataExchange(TObject *Sender, const QString &Status);
    void CddbMatch(TObject *Sender, const TMatchArray &Matches, Integer &RightOne);

    /// True when the drive is a CD drive whose disc is labelled "Audio CD".
    static bool IsAudioCD(char DriveLetter);
    /// Rebuilds the rows from the current drive's disc.
    void ListTracks();
    void StartQuery();
    void StartLookupAnimation();
    /// Stops the timer and resets the caption; the status label stays when KeepLabel is set.
    void StopLookupAnimation(bool KeepLabel = false);
    /// The caption after Caption in the lookup animation ("freecddb", "- freecddb -", ...).
    static QString NextLookupCaption(const QString &Caption);

protected:
    void Dispatch(TMessage &Message) override;

private:
    void WMInitDrive(TMessage &Message);
    void WMRead(TMessage &Message);
    void WMFillCDDB(TMessage &Message);
    void WMDeviceChange(TMessage &Message);
    void AddTrackRow(char DriveLetter, const QString &FileName);
    TCDItem *NewItem(const QString &FileName, const QString &Title);
    void PostToSelf(UINT Msg, WPARAM WParam);

    // The rows' items; they live as long as the dialog, so the main window can read the chosen
    // one until it frees the dialog.
    std::vector<std::unique_ptr<TCDItem>> FItems;
    // Whether each CD drive held a disc at the last look (by letter).
    std::vector<std::pair<char, bool>> FMedia;
};
