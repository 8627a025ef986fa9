// The main window remembers its bars across a restart: the form's end writes the layout through
// the dock position store into the INI file or the registry, and the next start reads it back,
// so moved, hidden and floating toolbars come back where the user left them.

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

/// What a restart must bring back of one bar.
struct TBarPlace
{
    bool Visible;
    TqxBarDockingStyle Style;
    Integer Row;
    Integer DockedLeft;
    Integer FloatLeft;
    Integer FloatTop;

    bool operator==(const TBarPlace &) const = default;
};

std::ostream &operator<<(std::ostream &AStream, const TBarPlace &APlace)
{
    return AStream << "{visible " << APlace.Visible << ", style " << Integer(APlace.Style)
                   << ", row " << APlace.Row << ", left " << APlace.DockedLeft << ", float "
                   << APlace.FloatLeft << "," << APlace.FloatTop << "}";
}

TBarPlace PlaceOf(TqxBar *ABar)
{
    return TBarPlace{ABar->Visible(),
                     ABar->GetDockingStyle(),
                     ABar->GetRow(),
                     ABar->DockedLeft(),
                     ABar->FloatLeft(),
                     ABar->FloatTop()};
}

enum class TStore { IniFile, Registry };

class TRestartFixture : public TMainWindowFixture
{
protected:
    // The form's end writes into the folder: it goes before the folder does.
    ~TRestartFixture() override { Destroy(); }

    /// Restarts on the store; the first start finds nothing stored and keeps the designed layout.
    void UseStore(TStore AStore)
    {
        if (AStore == TStore::IniFile) {
            LayoutIniFile = QDir(Dir.path()).filePath(QStringLiteral("main.ini"));
        } else {
            // A key of its own per test: the registry outlives the single test.
            LayoutRegistryPath
                = QStringLiteral("Software\\Quillon\\")
                  + QString::fromLatin1(
                        ::testing::UnitTest::GetInstance()->current_test_info()->name())
                        .replace(QLatin1Char('/'), QLatin1Char('_'));
        }
        Destroy();
        Build();
    }

    std::vector<TBarPlace> Places()
    {
        std::vector<TBarPlace> places;
        for (TqxBar *bar : {MainMenu, LargeBar, EffectBar, TransportBar}) {
            places.push_back(PlaceOf(bar));
        }
        return places;
    }

    QTemporaryDir Dir;
};

class MainWindowRestartTest
    : public TRestartFixture
    , public ::testing::WithParamInterface<TStore>
{
protected:
    MainWindowRestartTest() { UseStore(GetParam()); }
};

class MainWindowIniRestartTest : public TRestartFixture
{
protected:
    MainWindowIniRestartTest() { UseStore(TStore::IniFile); }
};

TEST_P(MainWindowRestartTest, MovedHiddenAndFloatingToolbarsComeBack)
{
    ASSERT_TRUE(Dir.isValid());
    const std::vector<TBarPlace> designed = Places();
    TransportBar->SetRow(3);
    TransportBar->SetDockedLeft(40);
    EffectBar->SetVisible(false);
    LargeBar->SetFloatLeft(220);
    LargeBar->SetFloatTop(160);
    LargeBar->SetDockingStyle(dsNone);
    ASSERT_TRUE(LargeBar->IsFloatingWithWindow());
    const std::vector<TBarPlace> left = Places();
    ASSERT_NE(left, designed);

    Destroy();
    Build();
    EXPECT_EQ(Places(), left);
    // The windows stand where the bars say: the floating one at its place, the moved one on its
    // own row, the hidden one without a window.
    ASSERT_TRUE(LargeBar->IsFloatingWithWindow());
    EXPECT_EQ(LargeBar->Control()->Left(), 220);
    EXPECT_EQ(LargeBar->Control()->Top(), 160);
    ASSERT_NE(TransportBar->Control(), nullptr);
    EXPECT_GT(TransportBar->Control()->Top(), MainMenu->Control()->Top());
    EXPECT_TRUE(EffectBar->Control() == nullptr || !EffectBar->Control()->Visible());

    // Docking the bar again and restarting once more brings it back docked.
    LargeBar->SetDockingStyle(dsTop);
    const std::vector<TBarPlace> docked = Places();
    Destroy();
    Build();
    EXPECT_EQ(Places(), docked);
    EXPECT_FALSE(LargeBar->IsFloatingWithWindow());
}

TEST_P(MainWindowRestartTest, ACommandAUserAddedToAMenuComesBackInItsPlace)
{
    auto captions = [](TqxBarSubItem *AMenu) {
        QStringList list;
        for (Integer i = 0; i < AMenu->ItemLinks()->Count(); ++i) {
            list << AMenu->ItemLinks()->Links(i)->Item()->Caption();
        }
        return list;
    };
    // Cut goes into the File menu as its second entry, a group of its own.
    TqxBarItemLink *cut = LinkCaptioned(Edit->ItemLinks(), QStringLiteral("Cu&t"));
    ASSERT_NE(cut, nullptr);
    TqxBarItemLink *added = File->ItemLinks()->AddItem(cut->Item());
    added->SetIndex(1);
    added->SetBeginGroup(true);
    const QStringList file = captions(File);
    const QStringList edit = captions(Edit);
    ASSERT_EQ(file.size(), 6);

    Destroy();
    Build();
    EXPECT_EQ(captions(File), file);
    EXPECT_TRUE(File->ItemLinks()->Links(1)->StoredBeginGroup());
    EXPECT_EQ(captions(Edit), edit) << "the menu it came from keeps its own";
}

TEST_F(MainWindowIniRestartTest, AnUnchangedLayoutIsWrittenTheSameEachTime)
{
    TransportBar->SetRow(3);
    Destroy();
    Build();
    Destroy();
    QFile file(LayoutIniFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    Build();
    Destroy();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), first);
    Build();
}

TEST_F(MainWindowIniRestartTest, AFileMenuThatShowedRecentFilesIsSavedAndComesBack)
{
    // The recent files' entries are the list's own, made when the menu opens: they are no
    // commands of the manager, and the layout is saved without them.
    Recent->AddItem(QStringLiteral("/songs/first.wav"));
    Recent->AddItem(QStringLiteral("/songs/second.wav"));
    const Integer items = Manager->GetItemCount();
    ClickLink(File->GetLink(0));
    ASSERT_NE(MenuOf(File), nullptr);
    ASSERT_NE(
        LinkCaptioned(File->ItemLinks(), QStringLiteral("&1 ") + Recent->GetItemDisplayText(0)),
        nullptr);
    EXPECT_EQ(Manager->GetItemCount(), items);
    MenuOf(File)->HideAll();
    const Integer fileLinks = File->ItemLinks()->Count();
    std::vector<QString> reported;
    Application->OnException
        = [&reported](TObject *, Exception &AError) { reported.push_back(AError.Message()); };
    Destroy();
    Application->OnException = nullptr;
    EXPECT_TRUE(reported.empty()) << reported.front().toStdString();
    Build();
    EXPECT_EQ(File->ItemLinks()->Count(), fileLinks);
}

TEST_F(MainWindowIniRestartTest, ARecreatedWindowShowsItsToolbarsAgainWithoutSaving)
{
    LargeBar->SetFloatLeft(220);
    LargeBar->SetFloatTop(160);
    LargeBar->SetDockingStyle(dsNone);
    TransportBar->SetRow(3);
    EffectBar->SetVisible(false);
    const std::vector<TBarPlace> before = Places();
    QFile::remove(LayoutIniFile);

    Form->RecreateWnd();
    Form->HandleNeeded();
    EXPECT_EQ(Places(), before);
    for (TqxBar *bar : {MainMenu, LargeBar, TransportBar}) {
        ASSERT_NE(bar->Control(), nullptr) << bar->Caption().toStdString();
        EXPECT_TRUE(IsWindowVisible(bar->Control()->Handle())) << bar->Caption().toStdString();
    }
    EXPECT_EQ(EffectBar->Control(), nullptr);
    EXPECT_EQ(LargeBar->Control()->Left(), 220);
    EXPECT_FALSE(QFile::exists(LayoutIniFile));
}

TEST_F(MainWindowIniRestartTest, AStoreThatCannotBeWrittenIsReportedAndTheFormStillGoes)
{
    LayoutIniFile = QDir(Dir.path()).filePath(QStringLiteral("gone/main.ini"));
    Destroy();
    Build();
    std::vector<QString> reported;
    Application->OnException
        = [&reported](TObject *, Exception &AError) { reported.push_back(AError.Message()); };
    Destroy();
    Application->OnException = nullptr;
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("gone"))) << reported[0].toStdString();
    EXPECT_FALSE(QFile::exists(LayoutIniFile));
    LayoutIniFile.clear();
    Build();
}

INSTANTIATE_TEST_SUITE_P(Stores,
                         MainWindowRestartTest,
                         ::testing::Values(TStore::IniFile, TStore::Registry),
                         [](const ::testing::TestParamInfo<TStore> &AInfo) {
                             return AInfo.param == TStore::IniFile ? "IniFile" : "Registry";
                         });

} // namespace
