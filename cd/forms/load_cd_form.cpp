/*
 * Lets the user pick a CD drive, lists the tracks of the audio disc in it and can fetch their
 * titles from a CDDB server. Picking a drive, refreshing and a disc change all end in
 * ComboBoxCDROMChange, which reads the table of contents and rebuilds the rows. A lookup moves on
 * by posted messages: StartQuery asks the server, CddbMatch takes the user's choice and posts
 * WM_CDREAD, and the status "Entry read" posts WM_CDFILLCDDB, which puts the titles in the rows.
 * The rows hold plain pointers to items owned by FItems, so rows must be cleared before their
 * items.
 */
#include "cd/forms/load_cd_form.h"

#include "cd/cddb/cddb_client.h"
#include "cd/drive/cd_audio_track.h"
#include "cd/forms/match_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_queue.h"
#include "platform/win/shell/drives.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/form_adapters.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/cddb_server.h"
#include "ui/graphics/png/png_speed_button.h"

namespace {

// Time between two looks at the drives, so a disc change can take about two seconds to show.
constexpr Cardinal MediaPollMs = 2000;

// Must stay equal to the first step in NextLookupCaption. That function returns an unknown caption
// unchanged, so with a different text here the animation would never start moving.
QString LookupCaption()
{
    return QStringLiteral("freecddb");
}

QString ConnectingText()
{
    return QStringLiteral("Connected to freedb server...");
}

} // namespace

TLoadCDForm::TLoadCDForm(TComponent *AOwner)
    : TForm(AOwner)
{
    // The settings are read once, when the dialog is built. StartQuery takes the server from these
    // three fields, so a later change to the fields counts from the next lookup on.
    const TCddbServerSettings server = ReadCddbServerSettings();
    LookupServer = server.Server;
    LookupPort = server.Port;
    LookupPath = server.Path;
    TFormBuilder build(this);
    // Whoever opens the dialog places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Load Audio CD Track(s)"),
                     .ClientWidth = 370,
                     .ClientHeight = 344,
                     .Position = poDesigned});

    GroupBoxDrive = build.Add<TGroupBox>(QStringLiteral("GroupBoxDrive"));
    GroupBoxDrive->SetCaption(QStringLiteral("CD-ROM &Drive"));
    GroupBoxDrive->SetBounds(8, 8, 354, 56);
    ComboBoxCDROM = build.Add<TComboBox>(QStringLiteral("ComboBoxCDROM"), GroupBoxDrive);
    ComboBoxCDROM->SetStyle(csDropDownList);
    ComboBoxCDROM->SetBounds(12, 22, 240, 21);
    ButtonRefresh = build.Add<TButton>(QStringLiteral("ButtonRefresh"), GroupBoxDrive);
    ButtonRefresh->SetBounds(264, 20, 78, 25);

    GroupBoxSelect = build.Add<TGroupBox>(QStringLiteral("GroupBoxSelect"));
    GroupBoxSelect->SetCaption(QStringLiteral("Select &Track(s)"));
    GroupBoxSelect->SetBounds(8, 72, 354, 180);
    ListViewTracks = build.Add<TListView>(QStringLiteral("ListViewTracks"), GroupBoxSelect);
    ListViewTracks->SetBounds(12, 20, 330, 148);
    ListViewTracks->SetViewStyle(vsReport);
    ListViewTracks->SetReadOnly(true);
    ListViewTracks->SetRowSelect(true);
    TListColumn *column = ListViewTracks->Columns()->Add();
    column->SetCaption(QStringLiteral("Track"));
    column->SetWidth(280);

    // The two take their captions from their actions below.
    ButtonLoad = AddDialogButton(build, QStringLiteral("ButtonLoad"), QString(), mrOk, 206, 308);
    ButtonCancel
        = AddDialogButton(build, QStringLiteral("ButtonCancel"), QString(), mrCancel, 287, 308);

    Cddb = build.Add<TCddb>(QStringLiteral("Cddb"));
    Cddb->LocalCDDBPath = QStringLiteral("./");
    Cddb->LocalCDDBDLLPath = QStringLiteral("./");
    Cddb->SetLocalCDDBType(lctWIN);
    Cddb->ServerAdditionalAddr = QStringLiteral("/~cddb/cddb.cgi");
    Cddb->ServerType = HTTP;
    Cddb->SetProxyPort(QStringLiteral("80"));
    Cddb->SubmissionType = TEST;
    Cddb->MailServerPort = QStringLiteral("smtp");
    Cddb->ClientVersion = QStringLiteral("2.0");
    // A starting value only: StartQuery replaces the address, script path and port with the Lookup
    // fields before each query.
    Cddb->ServerAddr = DefaultCddbServer();
    Cddb->ClientName = DefaultCddbClientName();
    Cddb->ClientComments = DefaultCddbClientName();
    Cddb->SetNoteToUser(DefaultCddbClientName());
    Cddb->EmailUser = server.Email;
    Cddb->OnStatusMessage = TStatusEvent(this, &TLoadCDForm::CddbStatusMessage);
    Cddb->OnDataExchange = TStatusEvent(this, &TLoadCDForm::CddbDataExchange);
    Cddb->OnMatch = TMatchEvent(this, &TLoadCDForm::CddbMatch);

    ActionList = build.Add<TActionList>(QStringLiteral("ActionList"));
    ActionList->OnUpdate = TActionEvent(this, &TLoadCDForm::ActionListUpdate);
    auto action =
        [&](const QString &Name, const QString &Caption, void (TLoadCDForm::*Execute)(TObject *)) {
            TAction *made = build.Add<TAction>(Name);
            made->SetActionList(ActionList);
            made->SetCaption(Caption);
            made->OnExecute = TNotifyEvent(this, Execute);
            return made;
        };
    ActionRefresh = action(QStringLiteral("ActionRefresh"),
                           QStringLiteral("&Refresh"),
                           &TLoadCDForm::ActionRefreshExecute);
    Actionfreecddb = action(
        QStringLiteral("Actionfreecddb"), LookupCaption(), &TLoadCDForm::ActionfreecddbExecute);
    ActionLoad = action(
        QStringLiteral("ActionLoad"), QStringLiteral("&Load"), &TLoadCDForm::ActionLoadExecute);
    ActionCancel = action(QStringLiteral("ActionCancel"),
                          QStringLiteral("&Cancel"),
                          &TLoadCDForm::ActionCancelExecute);
    ButtonRefresh->SetAction(ActionRefresh);
    ButtonLoad->SetAction(ActionLoad);
    ButtonCancel->SetAction(ActionCancel);

    ButtonFreeCDDB = build.Add<TPngSpeedButton>(QStringLiteral("ButtonFreeCDDB"));
    // Its 33 pixels centred on the row of the Load and Cancel buttons.
    ButtonFreeCDDB->SetBounds(8, 304, 97, 33);
    ButtonFreeCDDB->SetFlat(true);
    ButtonFreeCDDB->SetAction(Actionfreecddb);
    // Without its glyph file beside the executable the button shows its caption alone.
    LoadPngGlyphBesideProgram(ButtonFreeCDDB, QStringLiteral("disc_lookup.png"));

    Timer = build.Add<TTimer>(QStringLiteral("Timer"));
    // Off until StartLookupAnimation. At 300 ms a step, one turn through the four moving captions
    // takes 1.2 seconds.
    Timer->SetEnabled(false);
    Timer->SetInterval(300);
    Timer->SetOnTimer(TNotifyEvent(this, &TLoadCDForm::TimerTimer));

    LabelConnect = build.Add<TLabel>(QStringLiteral("LabelConnect"));
    // The size is fixed because the status text varies in length. The label fills the gap between
    // the track group, which ends at 252, and the lookup button, which starts at 304: 255 + 46 =
    // 301.
    LabelConnect->SetAutoSize(false);
    LabelConnect->SetBounds(8, 255, 354, 46);
    LabelConnect->SetWordWrap(true);
    LabelConnect->SetCaption(ConnectingText());
    LabelConnect->SetVisible(false);

    MediaTimer = build.Add<TTimer>(QStringLiteral("MediaTimer"));
    MediaTimer->SetInterval(MediaPollMs);
    MediaTimer->SetOnTimer(TNotifyEvent(this, &TLoadCDForm::MediaTimerTimer));

    ListViewTracks->OnDblClick = TNotifyEvent(this, &TLoadCDForm::ListViewTracksDblClick);
    ComboBoxCDROM->OnChange = TNotifyEvent(this, &TLoadCDForm::ComboBoxCDROMChange);
    OnCreate = TNotifyEvent(this, &TLoadCDForm::FormCreate);
    OnShow = TNotifyEvent(this, &TLoadCDForm::FormShow);
    build.Finish();
}

// FItems is destroyed right after this body, while the base class part of the form still exists,
// so a row left in the list would point at a freed item.
TLoadCDForm::~TLoadCDForm()
{
    // The rows go before the items they point at.
    ListViewTracks->Items()->Clear();
}

// The cast relies on every row's data having been set from a TCDItem pointer, as AddTrackRow and
// WMFillCDDB do. The result stays valid until ListTracks runs again or the dialog is destroyed.
TCDItem *TLoadCDForm::SelectedItem() const
{
    TListItem *row = ListViewTracks->Selected();
    return row != nullptr ? static_cast<TCDItem *>(row->Data()) : nullptr;
}

// The message is queued and not handled at once, so the calling handler finishes before the next
// step begins. The callers depend on this to avoid starting new work inside a callback.
void TLoadCDForm::PostToSelf(UINT Msg, WPARAM WParam)
{
    PostMessage(Handle(), Msg, WParam, 0);
}

void TLoadCDForm::FormCreate(TObject *)
{
    // The captions count from 1 but the item index counts from 0, so "CD-ROM 1" is drive 0 for
    // ReadDriveTOC.
    for (Integer i = 1; i <= Cddb->Drives.Count; ++i) {
        ComboBoxCDROM->Items()->Add(QStringLiteral("CD-ROM %1").arg(i));
    }
    if (ComboBoxCDROM->Items()->Count() > 0) {
        ComboBoxCDROM->SetItemIndex(0);
        // The first read waits until the dialog runs.
        PostToSelf(WM_CDINITDRIVE, 0);
    }
    // Records the present state of each CD drive, so that the first timer look does not report
    // discs that were already in.
    for (const TDriveInfo &drive : DriveTable().Drives()) {
        if (drive.Type == DRIVE_CDROM) {
            FMedia.emplace_back(drive.Letter, drive.MediaPresent);
        }
    }
    StopLookupAnimation();
}

void TLoadCDForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
}

void TLoadCDForm::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_CDINITDRIVE:
        WMInitDrive(Message);
        return;
    case WM_CDREAD:
        WMRead(Message);
        return;
    case WM_CDFILLCDDB:
        WMFillCDDB(Message);
        return;
    case WM_DEVICECHANGE:
        WMDeviceChange(Message);
        return;
    default:
        TForm::Dispatch(Message);
    }
}

// The dialog is made visible before the read, because a drive without an audio disc brings up an
// error box over it.
void TLoadCDForm::WMInitDrive(TMessage &)
{
    SetVisible(true);
    ComboBoxCDROMChange(this);
}

// The table of contents must be read first: ListTracks takes the drive letter and the disc record
// from the component. Sender is not used, so the other handlers can call this directly.
void TLoadCDForm::ComboBoxCDROMChange(TObject *)
{
    Cddb->ReadDriveTOC(Byte(ComboBoxCDROM->ItemIndex()));
    ListTracks();
}

void TLoadCDForm::ActionRefreshExecute(TObject *Sender)
{
    ComboBoxCDROMChange(Sender);
}

void TLoadCDForm::WMDeviceChange(TMessage &Message)
{
    // Calls the base class by name. This class's own Dispatch would send the message straight back
    // here without end.
    TForm::Dispatch(Message);
    // The message does not say which drive changed, so the selected drive is read again whichever
    // one it was.
    if (Message.WParam == DBT_DEVICEARRIVAL || Message.WParam == DBT_DEVICEREMOVECOMPLETE) {
        ComboBoxCDROMChange(this);
    }
}

void TLoadCDForm::MediaTimerTimer(TObject *)
{
    // The platform reports no device events: the drives are looked at instead, and a disc put in
    // or taken out is told to the dialog as the device event it stands for.
    for (const TDriveInfo &drive : DriveTable().Drives()) {
        if (drive.Type != DRIVE_CDROM) {
            continue;
        }
        auto known = std::find_if(FMedia.begin(), FMedia.end(), [&](const auto &entry) {
            return entry.first == drive.Letter;
        });
        // A drive seen for the first time is only recorded. There is no earlier state to compare
        // with, so no event is posted.
        if (known == FMedia.end()) {
            FMedia.emplace_back(drive.Letter, drive.MediaPresent);
            continue;
        }
        if (known->second != drive.MediaPresent) {
            // The new state is stored before posting, so each change is told once and not again at
            // every tick.
            known->second = drive.MediaPresent;
            PostToSelf(WM_DEVICECHANGE,
                       drive.MediaPresent ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE);
        }
    }
}

// Decides by the volume label, which must match exactly, including case. A zero letter, a drive of
// another type and a volume that can't be read, such as an empty drive, all give false.
bool TLoadCDForm::IsAudioCD(char DriveLetter)
{
    if (DriveLetter == 0) {
        return false;
    }
    const QString root = QString(QLatin1Char(DriveLetter)) + QStringLiteral(":/");
    if (GetDriveType(root) != DRIVE_CDROM) {
        return false;
    }
    QString label;
    if (!GetVolumeInformation(root, &label, nullptr, nullptr, nullptr, nullptr)) {
        return false;
    }
    return label == QStringLiteral("Audio CD");
}

TCDItem *TLoadCDForm::NewItem(const QString &FileName, const QString &Title)
{
    FItems.push_back(std::make_unique<TCDItem>(FileName, Title));
    return FItems.back().get();
}

// For drive D and "Track01.cda", the base name is "Track01", its last two characters give the
// title "Track - 01", and the item's file name becomes "D:/Track01.cda". A name without a dot is
// used whole, since left() with -1 returns the full string.
void TLoadCDForm::AddTrackRow(char DriveLetter, const QString &FileName)
{
    const QString baseName = FileName.left(FileName.lastIndexOf(QLatin1Char('.')));
    TCDItem *item = NewItem(QString(QLatin1Char(DriveLetter)) + QStringLiteral(":/") + FileName,
                            QStringLiteral("Track - %1").arg(baseName.right(2)));
    TListItem *row = ListViewTracks->Items()->Add();
    row->SetCaption(item->Title);
    row->SetData(item);
}

// The old rows are dropped before the check, so a drive without an audio disc leaves the list
// empty. Clearing FItems also frees the items that WMFillCDDB replaced, so no item pointer may be
// kept across this call.
void TLoadCDForm::ListTracks()
{
    ListViewTracks->Items()->Clear();
    FItems.clear();
    const char letter = Cddb->GetDriveLetter();
    if (!IsAudioCD(letter)) {
        ShowCdError(this,
                    QStringLiteral("No Audio Disc have been detected. If you do have an Audio-CD "
                                   "inserted but see this message please read the Help topic "
                                   "relating to Loading CD Tracks."));
        return;
    }
    for (const QString &name : CdaTrackFileNames(Cddb->GetDiscRecord().TOC)) {
        AddTrackRow(letter, name);
    }
}

void TLoadCDForm::ActionfreecddbExecute(TObject *)
{
    // The disc is checked again at the click, as it may have been taken out since the rows were
    // listed. Here a failed check ends quietly, without the error box ListTracks shows.
    if (!IsAudioCD(Cddb->GetDriveLetter())) {
        return;
    }
    StartQuery();
    StartLookupAnimation();
}

void TLoadCDForm::StartQuery()
{
    // Comes before the new settings, so that an exchange still under way is ended before the
    // component is pointed at the server again.
    Cddb->AbortHTTP();
    Cddb->ServerAddr = LookupServer;
    Cddb->ServerAdditionalAddr = LookupPath;
    Cddb->ServerType = HTTP;
    Cddb->ServerPort = LookupPort;
    Cddb->QueryHTTP();
}

void TLoadCDForm::StartLookupAnimation()
{
    Actionfreecddb->SetCaption(LookupCaption());
    Timer->SetEnabled(true);
    LabelConnect->SetVisible(true);
}

// Also works when no lookup is running: FormCreate calls it to put the button and label in their
// idle state.
void TLoadCDForm::StopLookupAnimation(bool KeepLabel)
{
    Timer->SetEnabled(false);
    Actionfreecddb->SetCaption(LookupCaption());
    if (!KeepLabel) {
        LabelConnect->SetVisible(false);
    }
}

// Works from the caption alone and keeps no counter. "freecddb" leads to "- freecddb -", and "/
// freecddb /" at index 4 goes back to index 1. A caption outside the table comes back unchanged.
QString TLoadCDForm::NextLookupCaption(const QString &Caption)
{
    static const QString steps[] = {QStringLiteral("freecddb"),
                                    QStringLiteral("- freecddb -"),
                                    QStringLiteral("\\ freecddb \\"),
                                    QStringLiteral("| freecddb |"),
                                    QStringLiteral("/ freecddb /")};
    for (int i = 0; i < 5; ++i) {
        if (Caption == steps[i]) {
            // After the last step the dash comes again, never the bare name.
            return steps[i == 4 ? 1 : i + 1];
        }
    }
    return Caption;
}

void TLoadCDForm::TimerTimer(TObject *)
{
    Actionfreecddb->SetCaption(NextLookupCaption(Actionfreecddb->Caption()));
}

// Runs inside the component's query handling and answers through RightOne, the index of the chosen
// match, where -1 means none. The match dialog is modal, so the query waits here for the user.
void TLoadCDForm::CddbMatch(TObject *, const TMatchArray &Matches, Integer &RightOne)
{
    RightOne = -1;
    TOwnedPtr<TMatchForm> form(new TMatchForm(this));
    CentreOn(*form, this);
    form->LstMatches->Clear();
    for (const QString &row : MatchRows(Matches)) {
        form->LstMatches->Items()->Add(row);
    }
    const TModalResult result = RunModalDialog(*form);
    if (result == mrOk) {
        RightOne = form->LstMatches->ItemIndex();
    }
    form.reset();
    // Tested on the index and not on the dialog result, so an OK that yields index -1 ends the
    // lookup just as Cancel does.
    if (RightOne == -1) {
        // Nothing will be read: the lookup is over.
        StopLookupAnimation();
        return;
    }
    // The read starts once the component has finished with the query's reply.
    PostToSelf(WM_CDREAD, reinterpret_cast<WPARAM>(Cddb));
}

void TLoadCDForm::WMRead(TMessage &Message)
{
    // Only this dialog's own component is ever named by the message.
    if (reinterpret_cast<TCddb *>(Message.WParam) != Cddb) {
        return;
    }
    // In any other state the message is dropped without a read.
    if (Cddb->State() == 3 || Cddb->State() == 4) {
        Cddb->ReadEntryHTTP();
    }
}

// Two separate tests: the component's state decides whether the lookup has ended, and the status
// text alone tells that an entry has arrived.
void TLoadCDForm::CddbStatusMessage(TObject *, const QString &Status)
{
    switch (Cddb->State()) {
    case 5:
        // A query without a match: the lookup is over, its status stays readable.
        StopLookupAnimation(true);
        break;
    case 13:
        StopLookupAnimation();
        ShowCdError(this, QStringLiteral("Reading CDDB information failed."));
        break;
    case 15:
        StopLookupAnimation();
        break;
    case 16:
        ShowCdError(this,
                    QStringLiteral("The operation failed when trying to access the freeDB "
                                   "Internet server. Please try again later."),
                    false);
        StopLookupAnimation();
        break;
    default:
        break;
    }
    if (Status == QStringLiteral("Entry read")) {
        StopLookupAnimation();
        // Filling the rows is posted, so the titles are taken over only after this callback has
        // returned to the component.
        PostToSelf(WM_CDFILLCDDB, reinterpret_cast<WPARAM>(Cddb));
    }
    // Written on every status, even when the label has just been hidden. "Entry read" becomes
    // "Status: entry read ...".
    LabelConnect->SetCaption(QStringLiteral("Connected to freedb server, please wait ... \n\r")
                             + QStringLiteral("Status: ") + Status.toLower()
                             + QStringLiteral(" ..."));
}

void TLoadCDForm::CddbDataExchange(TObject *, const QString &) {}

void TLoadCDForm::WMFillCDDB(TMessage &Message)
{
    if (reinterpret_cast<TCddb *>(Message.WParam) != Cddb) {
        return;
    }
    const TCDInfo &info = Cddb->GetDiscRecord();
    TListItems *rows = ListViewTracks->Items();
    // Rows and titles are paired by position: row 0 takes title 0. The second bound keeps the
    // index within CDMaxTracks.
    for (Integer i = 0; i < rows->Count() && i < CDMaxTracks; ++i) {
        TListItem *row = rows->Item(i);
        const QByteArray title = info.TrackTitles[std::size_t(i)];
        // A row the entry has no title for keeps its own name.
        if (title.isEmpty()) {
            continue;
        }
        const auto *old = static_cast<TCDItem *>(row->Data());
        // A new item is made with the old file name and the new title. The old item stays in
        // FItems until the next ListTracks, so a pointer from SelectedItem taken earlier does not
        // dangle.
        TCDItem *item
            = NewItem(old != nullptr ? old->FileName : QString(), QString::fromLatin1(title));
        row->SetData(item);
        row->SetCaption(item->Title);
    }
}

void TLoadCDForm::ListViewTracksDblClick(TObject *)
{
    // A double click on empty space, with no row selected, must not close the dialog, as the
    // caller would then find no item to read.
    if (ListViewTracks->Selected() != nullptr) {
        SetModalResult(mrOk);
    }
}

void TLoadCDForm::ActionLoadExecute(TObject *Sender)
{
    // Shares the double click's check, so both ways of loading set mrOk only with a row selected.
    ListViewTracksDblClick(Sender);
}

// Nothing to do here: the button was built with mrCancel as its result.
void TLoadCDForm::ActionCancelExecute(TObject *) {}

// Keeps Load disabled until a row is selected. This matters because the button itself was built
// with mrOk.
void TLoadCDForm::ActionListUpdate(TBasicAction *, bool &)
{
    ActionLoad->SetEnabled(ListViewTracks->Selected() != nullptr);
}
