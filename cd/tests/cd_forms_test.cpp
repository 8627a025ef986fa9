// The load and match dialogs on the offscreen platform, over a fake drive and a loopback CDDB
// server.

#include "cd/cddb/cddb_client.h"
#include "cd/fakes/fake_cd_machine.h"
#include "cd/forms/load_cd_form.h"
#include "cd/forms/match_form.h"
#include "cd/tests/cddb_test_server.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/string_list.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_painting.h"
#include "program/settings/cddb_server.h"
#include "program/settings/settings_store.h"
#include "program/shared/screen_services.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/fake_clock.h"
#include "testing/support/fake_drive_table.h"
#include "testing/support/recording_message_box.h"
#include "ui/graphics/png/png_speed_button.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using cddb_test::HttpOk;
using cddb_test::PumpUntil;
using cddb_test::TCddbTestServer;

const QByteArray Matches = "211 close matches follow\r\n"
                           "rock 0aBcDe02 Band / First Album\r\n"
                           "blues 0f0e0d02 Other / Second Album\r\n"
                           ".\r\n";
const QByteArray Entry = "210 blues 0f0e0d02\r\n"
                         "DISCID=0f0e0d02\r\n"
                         "DTITLE=Other / Second Album\r\n"
                         "TTITLE0=Opening\r\n"
                         "TTITLE1=Closing\r\n"
                         "EXTD=\r\n"
                         "EXTT0=\r\n"
                         "EXTT1=\r\n"
                         "PLAYORDER=\r\n"
                         ".\r\n";

const QString NoAudioDisc = QStringLiteral(
    "No Audio Disc have been detected. If you do have an Audio-CD inserted but see this message "
    "please read the Help topic relating to Loading CD Tracks.");

/// The lookup button as the dialog shows it, once pending paints are done.
QImage LookupButtonPicture(TLoadCDForm &Form)
{
    UpdateWindow(Form.Handle());
    const QImage buffer = framework_bridge::WindowBackBuffer(Form.Handle());
    // The back buffer holds the frame too when the window draws its own.
    const TPoint origin = Form.ClientToScreen(TPoint{0, 0});
    const TRect frame = Form.BoundsRect();
    const TControl &button = *Form.ButtonFreeCDDB;
    return buffer.copy(origin.X - frame.Left + button.Left(),
                       origin.Y - frame.Top + button.Top(),
                       button.Width(),
                       button.Height());
}

QStringList Rows(const TLoadCDForm &Form)
{
    QStringList rows;
    TListItems *items = Form.ListViewTracks->Items();
    for (Integer i = 0; i < items->Count(); ++i) {
        rows << items->Item(i)->Caption();
    }
    return rows;
}

class CdForms : public ::testing::Test
{
protected:
    CdForms() { SetDrive('D', QStringLiteral("Audio CD"), true); }
    ~CdForms() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void SetDrive(char Letter, const QString &Label, bool Media)
    {
        Drives.Clear();
        Drives.AddDrive('C', DRIVE_FIXED, QStringLiteral("/"), 1 << 30);
        TDriveInfo cd;
        cd.Letter = Letter;
        cd.Type = DRIVE_CDROM;
        cd.Label = Label;
        cd.MediaPresent = Media;
        Drives.AddDrive(cd);
    }

    /// A dialog whose first drive has been read (the read it posts to itself has run).
    TOwnedPtr<TLoadCDForm> OpenDialog()
    {
        TOwnedPtr<TLoadCDForm> form(new TLoadCDForm(nullptr));
        EXPECT_TRUE(PumpUntil([&] { return form->Visible(); }));
        return form;
    }

    void UseServer(TLoadCDForm &Form, const TCddbTestServer &Server)
    {
        Form.LookupServer = QStringLiteral("127.0.0.1");
        Form.LookupPort = Server.PortText();
    }

    testing_support::TFakeClock Clock;
    TFakeCdMachine Machine{1};
    testing_support::TFakeDriveTable Drives;
    testing_support::TRecordingMessageBoxService Boxes;
};

TEST_F(CdForms, TheDialogListsTheDrivesAndTheTracksOfTheDisc)
{
    TOwnedPtr<TLoadCDForm> form = OpenDialog();
    EXPECT_EQ(form->ClientWidth(), 370);
    EXPECT_EQ(form->ClientHeight(), 344);
    EXPECT_EQ(form->ButtonFreeCDDB->Width(), 97);
    EXPECT_EQ(form->ButtonFreeCDDB->Height(), 33);
    ASSERT_EQ(form->ComboBoxCDROM->Items()->Count(), 1);
    EXPECT_EQ(form->ComboBoxCDROM->Items()->Strings(0), QStringLiteral("CD-ROM 1"));
    EXPECT_EQ(form->ComboBoxCDROM->ItemIndex(), 0);
    EXPECT_EQ(Rows(*form),
              QStringList({QStringLiteral("Track - 01"), QStringLiteral("Track - 02")}));
    auto *item = static_cast<TCDItem *>(form->ListViewTracks->Items()->Item(1)->Data());
    EXPECT_EQ(item->FileName, QStringLiteral("D:/Track02.cda"));
    EXPECT_TRUE(Boxes.Calls().empty());
    EXPECT_FALSE(form->LabelConnect->Visible());

    // Load is offered only while a row is chosen, and then ends the dialog with OK.
    form->ActionList->UpdateActions();
    EXPECT_FALSE(form->ActionLoad->Enabled());
    form->ListViewTracks->SetSelected(form->ListViewTracks->Items()->Item(1));
    form->ActionList->UpdateActions();
    EXPECT_TRUE(form->ActionLoad->Enabled());
    form->ActionLoad->Execute();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(form->SelectedItem(), item);
}

TEST_F(CdForms, EveryDriveIsListedAndAChosenDriveIsRead)
{
    TFakeCdMachine machine(2);
    machine.Drive(1).Disc = AudioDisc({150, 10000, 20000}, 30000);
    SetDrive('E', QStringLiteral("Audio CD"), true);
    TOwnedPtr<TLoadCDForm> form = OpenDialog();
    ASSERT_EQ(form->ComboBoxCDROM->Items()->Count(), 2);
    EXPECT_EQ(form->ComboBoxCDROM->Items()->Strings(1), QStringLiteral("CD-ROM 2"));
    // Drive D: is no audio CD in the drive table now; E: is.
    EXPECT_EQ(Boxes.Calls().size(), 1u);
    form->ComboBoxCDROM->SetItemIndex(1);
    form->ComboBoxCDROMChange(nullptr);
    EXPECT_EQ(Rows(*form).size(), 3);
    EXPECT_EQ(static_cast<TCDItem *>(form->ListViewTracks->Items()->Item(2)->Data())->FileName,
              QStringLiteral("E:/Track03.cda"));
}

TEST_F(CdForms, OnlyADiscLabelledAudioCdListsTracks)
{
    const struct
    {
        const char *Label;
        bool Media;
    } cases[] = {{"Audio CD", false}, {"audio cd", true}, {"BACKUP", true}, {"", true}};
    for (const auto &c : cases) {
        SetDrive('D', QLatin1String(c.Label), c.Media);
        const std::size_t before = Boxes.Calls().size();
        TOwnedPtr<TLoadCDForm> form = OpenDialog();
        EXPECT_TRUE(Rows(*form).isEmpty()) << c.Label;
        ASSERT_EQ(Boxes.Calls().size(), before + 1) << c.Label;
        EXPECT_EQ(Boxes.Last().Text, NoAudioDisc);
        EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
        // The lookup does nothing without an audio CD.
        form->Actionfreecddb->Execute();
        EXPECT_FALSE(form->Timer->Enabled()) << c.Label;
        EXPECT_EQ(form->Cddb->State(), -1) << c.Label;
    }
}

TEST_F(CdForms, WithoutAUsableDriveRouteTheDialogIsEmpty)
{
    TFakeCdDeviceEnumerator devices;
    TCdPlatform platform;
    platform.OsVersion = {0, 0, 0}; // a system with no route at all
    platform.Devices = &devices;
    TCdDriveAccess access(platform);
    TServiceScope<TCdDriveAccess> installed(&SetCdDriveAccess, access);
    TOwnedPtr<TLoadCDForm> form(new TLoadCDForm(nullptr));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ComboBoxCDROM->Items()->Count(), 0);
    EXPECT_TRUE(Rows(*form).isEmpty());
    EXPECT_TRUE(Boxes.Calls().empty());
}

TEST_F(CdForms, ALookupShowsTheMatchesReadsTheChosenOneAndRenamesTheRows)
{
    TCddbTestServer server([](const QByteArray &Target) {
        return HttpOk(Target.contains("cddb+query") ? Matches : Entry);
    });
    TOwnedPtr<TLoadCDForm> form = OpenDialog();
    UseServer(*form, server);
    QStringList offered;
    TPoint matchAt;
    TSize matchSize;
    TModalAnswer<TMatchForm> answer;
    answer.Routine = [&](TMatchForm &Match) {
        for (Integer i = 0; i < Match.LstMatches->Count(); ++i) {
            offered << Match.LstMatches->Items()->Strings(i);
        }
        matchAt = {Match.Left(), Match.Top()};
        matchSize = {Match.Width(), Match.Height()};
        // The real dialog: its show selects the first row; Down and Enter choose the second.
        const TNotifyEvent shown = Match.OnShow;
        Match.OnShow = [&, shown](TObject *Sender) {
            shown(Sender);
            EXPECT_EQ(Match.LstMatches->ItemIndex(), 0);
            Match.LstMatches->SetItemIndex(1);
            SimulateKeyPress(Match.Handle(), VK_RETURN, TInputDelivery::Post);
        };
        return answer.RunAsBefore(Match);
    };

    form->Actionfreecddb->Execute();
    EXPECT_TRUE(form->Timer->Enabled());
    EXPECT_TRUE(form->LabelConnect->Visible());
    EXPECT_EQ(form->Cddb->State(), 6);
    const QImage resting = LookupButtonPicture(*form);
    Clock.Advance(300);
    EXPECT_EQ(form->Actionfreecddb->Caption(), QStringLiteral("- freecddb -"));
    // The button itself shows the step.
    EXPECT_TRUE(LookupButtonPicture(*form) != resting);

    ASSERT_TRUE(PumpUntil([&] { return Rows(*form).first() == QStringLiteral("Opening"); }))
        << Rows(*form).join(u',').toStdString();
    EXPECT_EQ(offered,
              QStringList({QStringLiteral("Band / First Album - rock"),
                           QStringLiteral("Other / Second Album - blues")}));
    // Centred over the load dialog.
    EXPECT_EQ(matchAt.X, form->Left() + (form->Width() - matchSize.cx) / 2);
    EXPECT_EQ(matchAt.Y, form->Top() + (form->Height() - matchSize.cy) / 2);
    EXPECT_EQ(Rows(*form), QStringList({QStringLiteral("Opening"), QStringLiteral("Closing")}));
    ASSERT_EQ(server.Targets().size(), 2);
    EXPECT_TRUE(server.Targets()[1].contains("cmd=cddb+read+blues+0f0e0d02"));
    EXPECT_FALSE(form->Timer->Enabled());
    EXPECT_FALSE(form->LabelConnect->Visible());
    EXPECT_EQ(form->Actionfreecddb->Caption(), QStringLiteral("freecddb"));
    EXPECT_TRUE(Boxes.Calls().empty());

    form->ListViewTracks->SetSelected(form->ListViewTracks->Items()->Item(1));
    form->ListViewTracksDblClick(nullptr);
    EXPECT_EQ(form->ModalResult(), mrOk);
    ASSERT_NE(form->SelectedItem(), nullptr);
    EXPECT_EQ(form->SelectedItem()->FileName, QStringLiteral("D:/Track02.cda"));
    EXPECT_EQ(form->SelectedItem()->Title, QStringLiteral("Closing"));
}

TEST_F(CdForms, TheLookupAsksTheServerTheSettingsName)
{
    // Without settings the dialog asks the public server.
    QFile::remove(SettingsFileName());
    EXPECT_EQ(OpenDialog()->LookupServer, DefaultCddbServerSettings().Server);

    TCddbTestServer server([](const QByteArray &Target) {
        return HttpOk(Target.contains("cddb+query") ? Entry : QByteArray());
    });
    {
        TMemIniFile ini(SettingsFileName());
        const QString section = QString::fromUtf16(CddbSection);
        ini.WriteString(section, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
        ini.WriteString(section, QStringLiteral("Port"), server.PortText());
        ini.WriteString(section, QStringLiteral("Path"), QStringLiteral("/lookup/cddb.cgi"));
        ini.WriteString(section, QStringLiteral("Email"), QStringLiteral("ann@mail.example.org"));
        ini.UpdateFile();
    }
    TOwnedPtr<TLoadCDForm> form = OpenDialog();
    form->Actionfreecddb->Execute();
    ASSERT_TRUE(PumpUntil([&] { return !server.Targets().isEmpty(); }));
    EXPECT_TRUE(server.Targets()[0].startsWith("/lookup/cddb.cgi?cmd=cddb+query"))
        << server.Targets()[0].toStdString();
    // The greeting carries the user's own address.
    EXPECT_TRUE(server.Targets()[0].contains("&hello=ann+mail%2Eexample%2Eorg+"))
        << server.Targets()[0].toStdString();
    form->Cddb->AbortHTTP();
    QFile::remove(SettingsFileName());
}

TEST_F(CdForms, LookupsThatEndWithoutTitles)
{
    struct TCase
    {
        const char *Name;
        QByteArray Query;
        QByteArray Read;
        bool Cancel;
        std::vector<QString> Boxes;
        bool LabelShown;
        const char *Status;
    };
    const TCase cases[] = {
        {"no match", "202 No match\r\n", "", false, {}, true, "no match found"},
        {"match refused", Matches, "", true, {}, false, "received matches"},
        {"read fails",
         Matches,
         "401 rock 0aBcDe02 No such CD entry\r\n",
         false,
         {QStringLiteral("Reading CDDB information failed.")},
         false,
         "specified cddb entry not found"},
    };
    for (const TCase &c : cases) {
        TCddbTestServer server([&](const QByteArray &Target) {
            return HttpOk(Target.contains("cddb+query") ? c.Query : c.Read);
        });
        TOwnedPtr<TLoadCDForm> form = OpenDialog();
        UseServer(*form, server);
        const TModalAnswer<TMatchForm> answer([&](TMatchForm &Match) {
            if (c.Cancel) {
                return mrCancel;
            }
            Match.LstMatches->SetItemIndex(0);
            return mrOk;
        });
        const std::size_t before = Boxes.Calls().size();
        form->Actionfreecddb->Execute();
        ASSERT_TRUE(PumpUntil([&] { return !form->Timer->Enabled(); })) << c.Name;
        // Nothing else is on its way.
        QCoreApplication::processEvents();
        EXPECT_EQ(server.Targets().size(), c.Read.isEmpty() ? 1 : 2) << c.Name;
        EXPECT_EQ(Rows(*form).first(), QStringLiteral("Track - 01")) << c.Name;
        std::vector<QString> shown;
        for (std::size_t i = before; i < Boxes.Calls().size(); ++i) {
            shown.push_back(Boxes.Calls()[i].Text);
        }
        EXPECT_EQ(shown, c.Boxes) << c.Name;
        EXPECT_EQ(form->LabelConnect->Visible(), c.LabelShown) << c.Name;
        EXPECT_EQ(form->LabelConnect->Caption(),
                  QStringLiteral("Connected to freedb server, please wait ... \n\rStatus: ")
                      + QLatin1String(c.Status) + QStringLiteral(" ..."))
            << c.Name;
    }
}

TEST_F(CdForms, AServerThatCannotBeReachedIsReported)
{
    QString port;
    {
        TCddbTestServer gone([](const QByteArray &) { return QByteArray(); });
        port = gone.PortText();
    }
    TOwnedPtr<TLoadCDForm> form = OpenDialog();
    form->LookupServer = QStringLiteral("127.0.0.1");
    form->LookupPort = port;
    form->Actionfreecddb->Execute();
    ASSERT_TRUE(PumpUntil([&] { return !form->Timer->Enabled(); }));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The operation failed when trying to access the freeDB Internet "
                             "server. Please try again later."));
    EXPECT_EQ(form->Cddb->State(), 16);

    // A new lookup after a failed one, and one started while another runs (which ends the
    // first), show no error box.
    TCddbTestServer stalled([](const QByteArray &) { return QByteArray(); },
                            TCddbTestServer::TMode::Stall);
    form->LookupPort = stalled.PortText();
    form->Actionfreecddb->Execute();
    form->Actionfreecddb->Execute();
    EXPECT_EQ(form->Cddb->State(), 6);
    EXPECT_EQ(Boxes.Calls().size(), 1u);
    form->Cddb->AbortHTTP();
}

TEST_F(CdForms, TheLookupAnimationCycles)
{
    const char *const cycle[] = {"freecddb",
                                 "- freecddb -",
                                 "\\ freecddb \\",
                                 "| freecddb |",
                                 "/ freecddb /",
                                 "- freecddb -"};
    for (int i = 0; i + 1 < 6; ++i) {
        EXPECT_EQ(TLoadCDForm::NextLookupCaption(QLatin1String(cycle[i])),
                  QLatin1String(cycle[i + 1]));
    }
    EXPECT_EQ(TLoadCDForm::NextLookupCaption(QStringLiteral("other")), QStringLiteral("other"));
}

TEST_F(CdForms, ADiscPutInWhileTheDialogIsOpenIsListed)
{
    Machine.Drive(0).Disc.reset();
    SetDrive('D', QString(), false);
    TOwnedPtr<TLoadCDForm> form = OpenDialog();
    EXPECT_TRUE(Rows(*form).isEmpty());
    EXPECT_EQ(Boxes.Calls().size(), 1u);

    Machine.Drive(0).Disc = TFakeCdMachine::DefaultDisc();
    SetDrive('D', QStringLiteral("Audio CD"), true);
    Clock.Advance(1999);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Rows(*form).isEmpty());
    Clock.Advance(1);
    ASSERT_TRUE(PumpUntil([&] { return Rows(*form).size() == 2; }));

    // Taken out again: the rows go.
    Machine.Drive(0).Disc.reset();
    SetDrive('D', QString(), false);
    Clock.Advance(2000);
    ASSERT_TRUE(PumpUntil([&] { return Rows(*form).isEmpty(); }));
}

TEST_F(CdForms, MatchLinesAreCutIntoTitleAndCategory)
{
    const struct
    {
        const char *Line;
        const char *Category;
        const char *Id;
        const char *Title;
    } cases[] = {
        {"rock 0aBcDe02 Band / Album", "rock", "0aBcDe02", "Band / Album"},
        {"jazz 12345678", "jazz", "12345678", ""},
        {"nothing", "nothin", "", ""},
    };
    for (const auto &c : cases) {
        const TMatchParts parts = SplitMatchLine(QLatin1String(c.Line));
        EXPECT_EQ(parts.Category, QLatin1String(c.Category)) << c.Line;
        EXPECT_EQ(parts.DiscId, QLatin1String(c.Id)) << c.Line;
        EXPECT_EQ(parts.Title, QLatin1String(c.Title)) << c.Line;
    }
    TMatchArray matches;
    matches[0] = "rock 0aBcDe02 Band / Album";
    matches[2] = "blues 0f0e0d02 after the gap";
    EXPECT_EQ(MatchRows(matches), QStringList({QStringLiteral("Band / Album - rock")}));
}

/// The real screen, except that the system's hint font counts as installed.
class THintFontScreen : public TAppScreen
{
public:
    QStringList Fonts() override { return {Screen->HintFont()->Name()}; }

private:
    TServiceScope<TAppScreen> FInstalled{&SetAppScreen, *this};
};

TEST_F(CdForms, TheDialogsSubstituteTheHintFontWhenShown)
{
    const QString hint = Screen->HintFont()->Name();
    ASSERT_NE(hint, QStringLiteral("Tahoma"));
    THintFontScreen screen;
    TOwnedPtr<TLoadCDForm> form = OpenDialog();
    form->Show();
    EXPECT_EQ(form->ComboBoxCDROM->Font()->Name(), hint);
    TOwnedPtr<TMatchForm> match(new TMatchForm(form.get()));
    match->Show();
    EXPECT_EQ(match->ButtonOK->Font()->Name(), hint);
    EXPECT_EQ(match->LstMatches->Font()->Name(), hint);
}

} // namespace
