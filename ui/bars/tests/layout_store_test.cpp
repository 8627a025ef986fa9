// The manager's stored layout in the registry and in INI files: where each value goes, that a
// second save changes nothing, that a load brings bars and links back, how items added since
// the last save find their place, and when the owner form saves.

#include "platform/fw/base_exception.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/registry.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "testing/support/write_faults.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/persistence/bar_layout.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/toolbars/dock_control.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// This is the normalized form, with a backslash at both ends, that NormalizeRegistryPath returns.
// The tests also compare it with the base section that layout handlers receive.
const QString RegistryBase = QStringLiteral("\\Software\\Quillon\\");

// Two bars and four named buttons: Main holds New, Open and Save, Tools holds Exit. Both stores
// are files in a temporary directory, so a test can compare them byte by byte and leaves nothing
// behind.
class LayoutStoreTest : public TBarFixture
{
protected:
    LayoutStoreTest()
    {
        // The registry is redirected to a file in Dir before anything else, so no save or load of
        // these tests reaches another registry.
        SetRegistryFileName(Dir.filePath(QStringLiteral("registry.dat")));
        // The names of form and manager build the prefix of each INI section, MainForm.BarManager,
        // which the tests spell out in full.
        Form->SetName(QStringLiteral("MainForm"));
        Manager->SetName(QStringLiteral("BarManager"));
        Main = AddBar(QStringLiteral("Main"));
        Tools = AddBar(QStringLiteral("Tools"));
        // The order fixes the indexes used throughout: Items[0] is btnNew, Items[1] btnOpen,
        // Items[2] btnSave and Items[3] btnExit.
        for (const char *name : {"New", "Open", "Save", "Exit"}) {
            TqxBarButton *item = AddItem(QString::fromLatin1(name));
            item->SetName(QStringLiteral("btn") + QString::fromLatin1(name));
            Items.push_back(item);
        }
        Main->ItemLinks()->AddItem(Items[0]);
        Main->ItemLinks()->AddItem(Items[1]);
        Main->ItemLinks()->AddItem(Items[2]);
        Tools->ItemLinks()->AddItem(Items[3]);
        // New bars start hidden; the designed layout shows both.
        Main->SetVisible(true);
        Tools->SetVisible(true);
        // Called last, so that the bars, links and visibility set above belong to the designed
        // state. The reset tests go back to that state, and one of them does so without calling
        // SaveInitialState itself.
        Manager->Loaded();
    }
    // The body runs before the members are destroyed, so the redirection ends while Dir and its
    // file still exist.
    ~LayoutStoreTest() override { SetRegistryFileName(QString()); }

    QString IniName() const { return Dir.filePath(QStringLiteral("layout.ini")); }

    // A file that is missing or cannot be opened gives an empty array, just like an empty file.
    // Two equal results therefore say something only after a save that is known to have written
    // the file.
    static QByteArray FileBytes(const QString &AName)
    {
        QFile file(AName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    TqxBar *Main = nullptr;
    TqxBar *Tools = nullptr;
    std::vector<TqxBarButton *> Items;
};

TEST_F(LayoutStoreTest, RegistryKeepsMainValuesInTheBaseKeyAndEachLinkInItsOwnSubkey)
{
    // The path is given without outer backslashes on purpose; the values must still turn up under
    // the absolute key.
    Manager->SaveToRegistry(QStringLiteral("Software\\Quillon"));
    TOwnedPtr<TRegistry> registry(new TRegistry);
    ASSERT_TRUE(registry->OpenKeyReadOnly(QStringLiteral("\\Software\\Quillon")));
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("Version")), 45);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("BarCount")), 2);
    EXPECT_EQ(registry->ReadString(QStringLiteral("ShowHint")), QStringLiteral("1"));
    // Each path starts with a backslash and so counts from the root key, not from the key opened
    // before it.
    ASSERT_TRUE(registry->OpenKeyReadOnly(QStringLiteral("\\Software\\Quillon\\Items")));
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("ItemCount")), 4);
    ASSERT_TRUE(registry->OpenKeyReadOnly(QStringLiteral("\\Software\\Quillon\\Bar1")));
    EXPECT_EQ(registry->ReadString(QStringLiteral("Caption")), QStringLiteral("Tools"));
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("ItemLinkCount")), 1);
    // Link subkeys count from 0, so ItemLink2 is the third link of Main, which is btnSave.
    ASSERT_TRUE(registry->OpenKeyReadOnly(QStringLiteral("\\Software\\Quillon\\Bar0\\ItemLink2")));
    EXPECT_EQ(registry->ReadString(QStringLiteral("ItemName")), QStringLiteral("btnSave"));
    EXPECT_EQ(registry->GetDataType(QStringLiteral("UserDefine")), rdBinary);
}

TEST_F(LayoutStoreTest, IniFileGetsSectionsUnderTheFormAndManagerNamesAndKeepsOthers)
{
    {
        // A section of another owner is put into the file first. UpdateFile writes it out, since
        // TMemIniFile keeps changes in memory until then, and the block ends before the manager
        // opens the same file.
        TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
        ini->WriteString(QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("10"));
        ini->UpdateFile();
    }
    Manager->SaveToIniFile(IniName());
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    TOwnedPtr<TStringList> sections(new TStringList);
    ini->ReadSections(sections.get());
    // Nested parts are joined with dots: form, manager, bar, link. Bars and links are numbered
    // from 0, so Bar1.ItemLink0 is the Exit link on Tools.
    for (const char *section : {"Window",
                                "MainForm.BarManager.Main",
                                "MainForm.BarManager.Items",
                                "MainForm.BarManager.Bar0",
                                "MainForm.BarManager.Bar0.ItemLink0",
                                "MainForm.BarManager.Bar1.ItemLink0"}) {
        EXPECT_GE(sections->IndexOf(QString::fromLatin1(section)), 0) << section;
    }
    EXPECT_EQ(ini->ReadString(QStringLiteral("Window"), QStringLiteral("Left"), QString()),
              QStringLiteral("10"));
    EXPECT_EQ(
        ini->ReadInteger(QStringLiteral("MainForm.BarManager.Main"), QStringLiteral("BarCount"), 0),
        2);
    // Binary values are written as upper-case hexadecimal text.
    EXPECT_EQ(ini->ReadString(QStringLiteral("MainForm.BarManager.Bar0.ItemLink0"),
                              QStringLiteral("ViewLevels"),
                              QString()),
              QStringLiteral("0F"));
}

TEST_F(LayoutStoreTest, SavingAgainGivesTheSameStoreAndDropsWhatNoLongerExists)
{
    Manager->SaveToIniFile(IniName());
    const QByteArray first = FileBytes(IniName());
    Manager->SaveToIniFile(IniName());
    // Equal bytes mean that neither the order of the sections nor any value depends on how often
    // the layout was saved.
    EXPECT_EQ(FileBytes(IniName()), first);

    Manager->SaveToRegistry(RegistryBase);
    const QByteArray firstRegistry = FileBytes(RegistryFileName());
    Manager->SaveToRegistry(RegistryBase);
    EXPECT_EQ(FileBytes(RegistryFileName()), firstRegistry);

    // One link less: the old third link section must not survive in either store.
    Main->ItemLinks()->Links(2)->Free();
    // Main now has two links, numbered 0 and 1. The save has to remove ItemLink2 that the earlier
    // save wrote, while ItemLink1 must stay, which the last check confirms for the registry.
    Manager->SaveToIniFile(IniName());
    Manager->SaveToRegistry(RegistryBase);
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    EXPECT_FALSE(ini->SectionExists(QStringLiteral("MainForm.BarManager.Bar0.ItemLink2")));
    TOwnedPtr<TRegistry> registry(new TRegistry);
    EXPECT_FALSE(registry->KeyExists(QStringLiteral("\\Software\\Quillon\\Bar0\\ItemLink2")));
    EXPECT_TRUE(registry->KeyExists(QStringLiteral("\\Software\\Quillon\\Bar0\\ItemLink1")));
}

TEST_F(LayoutStoreTest, BothStoresBringBarsLinksAndPositionsBack)
{
    // A dock site the form places itself is stored by its name and found again by it.
    auto *side = new TqxDockControl(Form.get());
    side->SetName(QStringLiteral("SideDock"));
    side->SetBarManager(Manager);
    side->SetAlign(alLeft);
    side->SetParent(Form.get());
    Form->Show();
    // Each round sets a state, saves it, spoils it and loads it. The same checks then serve both
    // stores.
    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        Tools->DockTo(dsLeft, side);
        Tools->SetFloatLeft(120);
        // Taken before the save and compared as a whole after the load, so every part of the
        // position that its comparison covers has to survive, not just the dock site and style
        // checked here.
        const TqxBarStoredPosition position = Manager->PositionStore()->GetBarPosition(Tools);
        EXPECT_EQ(position.DockControl, QStringLiteral("SideDock"));
        EXPECT_EQ(position.DockingStyle, Integer(dsLeft));
        Tools->SetCaption(QStringLiteral("My tools"));
        // Link 1 is Open at this point. Once link 0 is freed below, index 1 means Save, so the
        // check after the load holds only if New is back in front of Open.
        Main->ItemLinks()->Links(1)->SetBeginGroup(true);
        if (registry) {
            Manager->SaveToRegistry(RegistryBase);
        } else {
            Manager->SaveToIniFile(IniName());
        }

        // From here on everything that was saved is changed: a link is lost, another is added, and
        // caption, dock site and floating position differ. Only the load can bring the old values
        // back.
        Main->ItemLinks()->Links(0)->Free();
        Tools->ItemLinks()->AddItem(Items[0]);
        Tools->SetCaption(QStringLiteral("Renamed"));
        Tools->DockTo(dsNone, nullptr);
        Tools->SetFloatLeft(0);
        if (registry) {
            Manager->LoadFromRegistry(RegistryBase);
        } else {
            Manager->LoadFromIniFile(IniName());
        }

        EXPECT_EQ(LinkNames(Main),
                  (QStringList{QStringLiteral("btnNew"),
                               QStringLiteral("btnOpen"),
                               QStringLiteral("btnSave")}));
        EXPECT_TRUE(Main->ItemLinks()->Links(1)->StoredBeginGroup());
        EXPECT_EQ(LinkNames(Tools), QStringList{QStringLiteral("btnExit")});
        EXPECT_EQ(Tools->Caption(), QStringLiteral("My tools"));
        EXPECT_TRUE(Tools->Visible());
        EXPECT_EQ(Tools->DockControl(), side);
        EXPECT_EQ(Manager->PositionStore()->GetBarPosition(Tools), position);
        // The second round must set and store the flag by itself and not find it left over from
        // the first.
        Main->ItemLinks()->Links(1)->SetBeginGroup(false);
    }
}

// What the Customize dialog's options page and a button's own menu let the user choose, as the
// manager and a link hold it.
struct TStoredChoices
{
    bool LargeIcons;
    TqxBarMenuAnimations Animations;
    bool ShowHint;
    bool ShortCutInHint;
    bool RecentFirst;
    bool FullAfterDelay;

    // The braces fill the fields by position, so the order here must match the order of
    // declaration. A new field also needs a line in ApplyTo, or the test would never set it.
    static TStoredChoices Of(TqxBarManager *AManager)
    {
        return {AManager->ImageOptions()->LargeIcons(),
                AManager->MenuAnimations(),
                AManager->ShowHint(),
                AManager->ShowShortCutInHint(),
                AManager->MenusShowRecentItemsFirst(),
                AManager->ShowFullMenusAfterDelay()};
    }
    void ApplyTo(TqxBarManager *AManager) const
    {
        AManager->ImageOptions()->SetLargeIcons(LargeIcons);
        AManager->SetMenuAnimations(Animations);
        AManager->SetShowHint(ShowHint);
        AManager->SetShowShortCutInHint(ShortCutInHint);
        AManager->SetMenusShowRecentItemsFirst(RecentFirst);
        AManager->SetShowFullMenusAfterDelay(FullAfterDelay);
    }
    // The defaulted comparison covers every field, so a field added later is compared without
    // further work.
    bool operator==(const TStoredChoices &) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it in failure messages.
// The enumeration is cast to int so that it prints as a number.
void PrintTo(const TStoredChoices &AChoices, std::ostream *AOut)
{
    *AOut << "{large " << AChoices.LargeIcons << ", animations " << int(AChoices.Animations)
          << ", hint " << AChoices.ShowHint << ", shortcut " << AChoices.ShortCutInHint
          << ", recent first " << AChoices.RecentFirst << ", full after delay "
          << AChoices.FullAfterDelay << "}";
}

TEST_F(LayoutStoreTest, TheUsersOptionsAndALinksOwnStyleAndWidthComeBackFromBothStores)
{
    auto *find = AddItem<TqxBarEdit>(QStringLiteral("Find"));
    find->SetName(QStringLiteral("edFind"));
    Tools->ItemLinks()->AddItem(find);
    // Read once before the first round; every round starts from these values and each expectation
    // is derived from them.
    const TStoredChoices designed = TStoredChoices::Of(Manager);
    // Every value away from what the manager starts with.
    const TStoredChoices chosen{!designed.LargeIcons,
                                maFade,
                                !designed.ShowHint,
                                !designed.ShortCutInHint,
                                !designed.RecentFirst,
                                !designed.FullAfterDelay};
    // The five flags differ from the designed ones by negation, but maFade is a fixed value. If
    // the manager started with it, the round trip of the animation would prove nothing.
    ASSERT_NE(designed.Animations, maFade);
    struct TCase
    {
        bool Registry;
        TqxBarManagerStyle Style;
    };
    // The order matters: the standard style saves over stores that the office11 rounds have
    // already filled. When the two personalized menu values are missing afterwards, the save has
    // removed them and not merely left them unwritten.
    for (const TCase &c : {TCase{true, bmsOffice11},
                           TCase{false, bmsOffice11},
                           TCase{true, bmsStandard},
                           TCase{false, bmsStandard}}) {
        SCOPED_TRACE(std::string(c.Registry ? "registry" : "ini")
                     + (c.Style == bmsStandard ? ", standard" : ", office11"));
        const bool personalized = c.Style != bmsStandard;
        Manager->SetStyle(c.Style);
        designed.ApplyTo(Manager);
        chosen.ApplyTo(Manager);
        Main->ItemLinks()->Links(1)->SetUserPaintStyle(psCaption);
        // Exit is link 0 on Tools, so link 1 is the edit added above.
        Tools->ItemLinks()->Links(1)->SetUserWidth(80);
        const auto save = [&] {
            c.Registry ? Manager->SaveToRegistry(RegistryBase) : Manager->SaveToIniFile(IniName());
        };
        const auto load = [&] {
            c.Registry ? Manager->LoadFromRegistry(RegistryBase)
                       : Manager->LoadFromIniFile(IniName());
        };
        // Both stores are returned as TCustomIniFile, so the checks below need no branch for the
        // kind of store.
        const auto openStore = [&]() -> TOwnedPtr<TCustomIniFile> {
            if (c.Registry) {
                return TOwnedPtr<TCustomIniFile>(new TRegistryIniFile(RegistryBase));
            }
            return TOwnedPtr<TCustomIniFile>(new TMemIniFile(IniName()));
        };
        // In the registry the main values lie in the base key itself, whereas the INI file gives
        // them a section of their own called Main.
        const QString mainSection
            = c.Registry ? RegistryBase : QStringLiteral("MainForm.BarManager.Main");
        save();

        designed.ApplyTo(Manager);
        // With the sets emptied, the paint style and the width can come back only through the
        // load.
        Main->ItemLinks()->Links(1)->SetUserDefine({});
        Tools->ItemLinks()->Links(1)->SetUserDefine({});
        load();

        TStoredChoices expected = chosen;
        if (!personalized) {
            // The standard style has no personalized menus: their values are neither written
            // nor read.
            expected.RecentFirst = designed.RecentFirst;
            expected.FullAfterDelay = designed.FullAfterDelay;
        }
        EXPECT_EQ(TStoredChoices::Of(Manager), expected);
        TqxBarItemLink *styled = Main->ItemLinks()->Links(1);
        // The set holds exactly one member, so the load has not marked other properties of the
        // link as chosen by the user.
        EXPECT_EQ(styled->UserDefine(), TqxBarUserDefines{udPaintStyle});
        EXPECT_EQ(styled->UserPaintStyle(), psCaption);
        TqxBarItemLink *sized = Tools->ItemLinks()->Links(1);
        EXPECT_EQ(sized->Item(), find);
        EXPECT_EQ(sized->UserDefine(), TqxBarUserDefines{udWidth});
        EXPECT_EQ(sized->UserWidth(), 80);

        TOwnedPtr<TCustomIniFile> store = openStore();
        for (const char *name : {"MenusShowRecentItemsFirst", "ShowFullMenusAfterDelay"}) {
            // The same check works in both directions: the values must exist for office11 and must
            // not exist for the standard style.
            EXPECT_EQ(store->ValueExists(mainSection, QString::fromLatin1(name)), personalized)
                << name;
        }
        // The values written here are the opposite of the designed ones that the manager now has.
        // A load that read them would break the comparison below.
        if (!personalized) {
            // Values a store holds anyway leave the standard style's manager as it is.
            store->WriteBool(
                mainSection, QStringLiteral("MenusShowRecentItemsFirst"), chosen.RecentFirst);
            store->WriteBool(
                mainSection, QStringLiteral("ShowFullMenusAfterDelay"), chosen.FullAfterDelay);
            store->UpdateFile();
            // The store is closed after UpdateFile and before the load, so the manager opens it
            // with the written values in place.
            store.reset();
            load();
            EXPECT_EQ(TStoredChoices::Of(Manager), expected);
        }
    }
}

TEST_F(LayoutStoreTest, AOneDigitUserDefineInAnIniFileIsTheSetItsBitsName)
{
    Manager->SaveToIniFile(IniName());
    {
        // 5 is bits 0 and 2: the link's own caption and its own paint style.
        const QString section = QStringLiteral("MainForm.BarManager.Bar0.ItemLink0");
        TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
        // A single digit is written here, while the manager's own save writes two digits for a
        // byte, as in 0F for ViewLevels.
        ini->WriteString(section, QStringLiteral("UserDefine"), QStringLiteral("5"));
        ini->WriteString(section, QStringLiteral("UserCaption"), QStringLiteral("Brand new"));
        ini->WriteInteger(section, QStringLiteral("UserPaintStyle"), Integer(psCaption));
        // A width is stored although bit 1 is not in 5. The last check shows that the set decides
        // which values count, not their presence in the section.
        ini->WriteInteger(section, QStringLiteral("UserWidth"), 40);
        ini->UpdateFile();
    }
    Manager->LoadFromIniFile(IniName());
    TqxBarItemLink *link = Main->ItemLinks()->Links(0);
    EXPECT_EQ(link->UserDefine(), (TqxBarUserDefines{udCaption, udPaintStyle}));
    EXPECT_EQ(link->GetDisplayCaption(), QStringLiteral("Brand new"));
    EXPECT_EQ(link->GetDisplayPaintStyle(), psCaption);
    EXPECT_NE(link->UserWidth(), 40) << "a width outside the set is not read";
}

// A site that the manager's own form owns directly is stored under its bare name, as SideDock is
// in the test above. A site owned by a panel, or by another form, is stored with the names of its
// owners in front, starting with the form.
TEST_F(LayoutStoreTest, ADockSiteOwnedBelowAFormIsStoredFromTheFormDownAndFoundAgain)
{
    // One site on a panel of the manager's own form, one on another form.
    auto *panel = new TPanel(Form.get());
    panel->SetName(QStringLiteral("Panel"));
    panel->SetParent(Form.get());
    // This form has no owner, so the test frees it itself through TOwnedPtr.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetName(QStringLiteral("OtherForm"));
    struct Case
    {
        TWinControl *Owner;
        const char *Path;
    };
    const Case cases[] = {{panel, "MainForm.Panel.Dock"}, {other.get(), "OtherForm.Dock"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Path);
        // The owner passed here determines the path: Dock on the panel becomes
        // MainForm.Panel.Dock, and Dock on the other form becomes OtherForm.Dock.
        auto *site = new TqxDockControl(c.Owner);
        site->SetName(QStringLiteral("Dock"));
        site->SetBarManager(Manager);
        site->SetAlign(alLeft);
        site->SetParent(c.Owner);
        Tools->DockTo(dsLeft, site);
        EXPECT_EQ(Manager->PositionStore()->GetBarPosition(Tools).DockControl,
                  QString::fromLatin1(c.Path));
        Manager->SaveToIniFile(IniName());
        // Moves the bar away, so that the load has to look the site up by its path.
        Tools->DockTo(dsTop, nullptr);
        Manager->LoadFromIniFile(IniName());
        EXPECT_EQ(Tools->DockControl(), site);
        // The bar leaves the site before the site is deleted. The next round makes a new site with
        // the same name under another owner.
        Tools->DockTo(dsTop, nullptr);
        delete site;
    }
}

TEST_F(LayoutStoreTest, ALinksOwnGlyphIsKeptByTheRegistryOnly)
{
    TOwnedPtr<TBitmap> picture(new TBitmap);
    picture->SetSize(16, 15);
    // One red pixel marks the picture, so the registry round can tell that the image itself came
    // back and not just a bitmap of the right size.
    picture->Canvas()->SetPixels(3, 4, clRed);
    Main->ItemLinks()->Links(0)->SetUserGlyph(picture.get());
    ASSERT_TRUE(Main->ItemLinks()->Links(0)->UserDefine().Contains(udGlyph));
    Manager->SaveToRegistry(RegistryBase);
    Manager->SaveToIniFile(IniName());

    for (const bool registry : {true, false}) {
        SCOPED_TRACE(registry ? "registry" : "ini");
        // Emptying the set also drops the picture, which the next line makes sure of. Whatever the
        // link shows after the load therefore comes from the store.
        Main->ItemLinks()->Links(0)->SetUserDefine(TqxBarUserDefines{});
        ASSERT_TRUE(Main->ItemLinks()->Links(0)->UserGlyph()->Empty());
        if (registry) {
            Manager->LoadFromRegistry(RegistryBase);
        } else {
            Manager->LoadFromIniFile(IniName());
        }
        // The link is fetched again after the load and no pointer from before it is used.
        TqxBarItemLink *link = Main->ItemLinks()->Links(0);
        EXPECT_TRUE(link->UserDefine().Contains(udGlyph));
        if (registry) {
            ASSERT_EQ(link->UserGlyph()->Width(), 16);
            EXPECT_EQ(link->UserGlyph()->Height(), 15);
            EXPECT_EQ(link->UserGlyph()->Canvas()->Pixels(3, 4), clRed);
        } else {
            // The INI file brings back the mark that the link has its own glyph, but no picture
            // with it, so code that sees udGlyph must be ready for an empty bitmap.
            EXPECT_TRUE(link->UserGlyph()->Empty());
        }
    }
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    TOwnedPtr<TStringList> values(new TStringList);
    ini->ReadSection(QStringLiteral("MainForm.BarManager.Bar0.ItemLink0"), values.get());
    EXPECT_EQ(values->IndexOf(QStringLiteral("UserGlyph")), -1);
    // Finding UserDefine shows that the section was really read, so the missing UserGlyph above is
    // not just the result of a wrong section name.
    EXPECT_GE(values->IndexOf(QStringLiteral("UserDefine")), 0);
}

TEST_F(LayoutStoreTest, ABarNamingNoDockSiteKeepsWhatItHadAndShows)
{
    // A path to a component that is no dock site, and one to nothing at all.
    struct Case
    {
        const char *Path;
        TqxBarDockingStyle Style;
    };
    // btnNew names an existing button, so the lookup finds a component of the wrong kind.
    // GoneForm.Dock finds nothing at all.
    const Case cases[] = {{"btnNew", dsTop}, {"GoneForm.Dock", dsRight}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Path);
        // Each round saves afresh, which replaces the altered values of the round before; then
        // just the dock site and style of Tools are changed.
        Manager->SaveToIniFile(IniName());
        TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
        ini->WriteString(QStringLiteral("MainForm.BarManager.Bar1"),
                         QStringLiteral("DockControl"),
                         QString::fromLatin1(c.Path));
        ini->WriteInteger(
            QStringLiteral("MainForm.BarManager.Bar1"), QStringLiteral("DockingStyle"), c.Style);
        ini->UpdateFile();
        Manager->LoadFromIniFile(IniName());
        EXPECT_TRUE(Tools->Visible());
        // Tools had no dock site before the load, and a path that leads to none leaves it that
        // way.
        EXPECT_EQ(Tools->DockControl(), nullptr);
    }
}

TEST_F(LayoutStoreTest, MergedBarsAreStoredAsBeforeTheMergeAndMergeTargetsNotAtAll)
{
    TqxBar *target = AddBar(QStringLiteral("Merged"));
    // This mark is what keeps the bar out of the store: the manager now has three bars, yet
    // BarCount below stays at 2.
    target->MergeData()->CreatedByMerging = true;
    MergeBar(target, Tools, true);
    ASSERT_FALSE(Tools->Visible());
    Manager->SaveToIniFile(IniName());
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    EXPECT_EQ(
        ini->ReadInteger(QStringLiteral("MainForm.BarManager.Main"), QStringLiteral("BarCount"), 0),
        2);
    // The default is false, so the check fails both when the value is missing and when the hidden
    // state caused by the merge was stored.
    EXPECT_TRUE(
        ini->ReadBool(QStringLiteral("MainForm.BarManager.Bar1"), QStringLiteral("Visible"), false))
        << "the merged toolbar comes back shown";
}

TEST_F(LayoutStoreTest, LinksAMergeBroughtAreNotStoredWithTheBarTheyWereMergedInto)
{
    // Tools' command lands on Main, and inside Main's menu the child menu's command.
    auto *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    menu->SetName(QStringLiteral("smFile"));
    // Both menus have the caption File and merge by caption, so the child menu adds its command to
    // this one. That is why smChildFile does not appear among Main's links below.
    menu->MergeKind = mkMergeByCaption;
    menu->ItemLinks()->AddItem(Items[0]);
    Main->ItemLinks()->AddItem(menu);
    auto *childMenu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    childMenu->SetName(QStringLiteral("smChildFile"));
    childMenu->MergeKind = mkMergeByCaption;
    childMenu->ItemLinks()->AddItem(Items[1]);
    Tools->ItemLinks()->AddItem(childMenu);
    MergeBar(Main, Tools, true);
    ASSERT_EQ(LinkNames(Main),
              (QStringList{QStringLiteral("btnNew"),
                           QStringLiteral("btnOpen"),
                           QStringLiteral("btnSave"),
                           QStringLiteral("smFile"),
                           QStringLiteral("btnExit")}));
    // New is the menu's own command and Open came with the merge; the store may count only the
    // first.
    ASSERT_EQ(menu->ItemLinks()->Count(), 2);

    Manager->SaveToIniFile(IniName());
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    const QString main = QStringLiteral("MainForm.BarManager.Bar0");
    // Main shows five links, but btnExit came from Tools, so four are stored as ItemLink0 to
    // ItemLink3 and there is no ItemLink4. The default of -1 tells a missing count from a stored
    // zero.
    EXPECT_EQ(ini->ReadInteger(main, QStringLiteral("ItemLinkCount"), -1), 4);
    EXPECT_EQ(ini->ReadString(main + QStringLiteral(".ItemLink3"), QStringLiteral("ItemName"), {}),
              QStringLiteral("smFile"));
    EXPECT_FALSE(ini->SectionExists(main + QStringLiteral(".ItemLink4")));
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("MainForm.BarManager.SubItem_smFile"),
                               QStringLiteral("ItemLinkCount"),
                               -1),
              1);
}

TEST_F(LayoutStoreTest, ABarReadBackLeavesTheBarItWasMergedInto)
{
    // Saved before Target exists, so the store knows Main and Tools alone, and Tools with its
    // state from before the merge.
    Manager->SaveToIniFile(IniName());
    // A bar the store does not know (it keeps its state) took Tools' links in.
    TqxBar *target = AddBar(QStringLiteral("Target"));
    target->ItemLinks()->AddItem(Items[0]);
    MergeBar(target, Tools, true);
    ASSERT_EQ(LinkNames(target),
              (QStringList{QStringLiteral("btnNew"), QStringLiteral("btnExit")}));

    Manager->LoadFromIniFile(IniName());
    // Reading Tools back undoes the merge on both sides: Tools no longer points to Target, and
    // Target loses both the entry for Tools and the Exit link that came with it.
    EXPECT_EQ(Tools->MergeData()->MergedInto, nullptr);
    EXPECT_EQ(target->MergeData()->MergedBars.Count(), 0);
    EXPECT_EQ(LinkNames(target), QStringList{QStringLiteral("btnNew")});
    EXPECT_TRUE(Tools->Visible()) << "the stored visibility, not the merge's";
}

TEST_F(LayoutStoreTest, LayoutHandlersHearEachReadAndWriteAfterTheManagersOwn)
{
    // The values are copied while a handler runs, because the test looks at them after the save or
    // load is over. Store is later compared with null and not followed.
    struct THeard
    {
        TCustomIniFile *Store;
        bool Registry;
        QString Base;
        QString Delimiter;
        Integer BarCount;
        QString ToolsCaption;
    };
    std::vector<THeard> written;
    std::vector<THeard> read;
    // The handler keeps a reference to the vector it is given, so one listener can serve both
    // lists. The vectors must exist whenever a layout is saved or loaded while it is registered.
    const auto listener = [this](std::vector<THeard> &AHeard) {
        return TqcEventHandler([this, &AHeard](TObject *ASender, void *AArgs) {
            EXPECT_EQ(ASender, Manager);
            const auto *data = static_cast<TqxBarIniFileEventData *>(AArgs);
            const QString main = Manager->GetMainSectionName(data->BaseSection, data->IsRegistry);
            // BarCount is read from the store inside the handler. During a save it is 2 only if
            // the manager has already written its values; otherwise the default of -1 would be
            // recorded.
            AHeard.push_back({data->IniFile,
                              data->IsRegistry,
                              data->BaseSection,
                              data->Delimiter,
                              data->IniFile->ReadInteger(main, QStringLiteral("BarCount"), -1),
                              Tools->Caption()});
        });
    };
    Manager->LayoutWriteHandlers().Add(listener(written));
    Manager->LayoutReadHandlers().Add(listener(read));

    struct TCase
    {
        bool Registry;
        QString Base;
        QString Delimiter;
    };
    // The base ends with the delimiter of its store, so a handler can add a section name of its
    // own directly behind it.
    for (const TCase &store :
         {TCase{true, RegistryBase, QStringLiteral("\\")},
          TCase{false, QStringLiteral("MainForm.BarManager."), QStringLiteral(".")}}) {
        SCOPED_TRACE(store.Registry ? "registry" : "ini");
        written.clear();
        read.clear();
        Tools->SetCaption(QStringLiteral("Stored"));
        store.Registry ? Manager->SaveToRegistry(RegistryBase) : Manager->SaveToIniFile(IniName());
        // The caption changes between save and load. The read handler must see Stored again, which
        // shows that the bars are already restored when it is called.
        Tools->SetCaption(QStringLiteral("Changed"));
        store.Registry ? Manager->LoadFromRegistry(RegistryBase)
                       : Manager->LoadFromIniFile(IniName());
        // The lists were cleared for this round, so one entry in each means that a save calls the
        // write handlers once and a load the read handlers once.
        ASSERT_EQ(written.size(), 1u);
        ASSERT_EQ(read.size(), 1u);
        for (const THeard &heard : {written[0], read[0]}) {
            EXPECT_NE(heard.Store, nullptr);
            EXPECT_EQ(heard.Registry, store.Registry);
            EXPECT_EQ(heard.Base, store.Base);
            EXPECT_EQ(heard.Delimiter, store.Delimiter);
            EXPECT_EQ(heard.BarCount, 2) << "told after the manager's own values";
        }
        EXPECT_EQ(read[0].ToolsCaption, QStringLiteral("Stored"));
    }
}

TEST_F(LayoutStoreTest, ItemsAddedSinceTheSaveKeepTheirDesignedPlace)
{
    // The user's layout: Save first, then Open; New was removed from the bar.
    Main->ItemLinks()->Links(0)->Free();
    // After New is freed, Main holds Open and Save; moving link 1 to the front gives Save, Open.
    // The stored item list still names New, and this is how a load can tell a removed item from
    // one it has never seen.
    Main->ItemLinks()->Links(1)->SetIndex(0);
    Manager->SaveToIniFile(IniName());

    // A newer program brings two items: one designed after Open, one at the very front.
    auto *print = AddItem(QStringLiteral("Print"));
    print->SetName(QStringLiteral("btnPrint"));
    auto *help = AddItem(QStringLiteral("Help"));
    help->SetName(QStringLiteral("btnHelp"));
    // The bar is rebuilt as a newer program would design it: Help, New, Open, Print, Save.
    Main->ItemLinks()->Clear();
    Main->ItemLinks()->AddItem(help);
    Main->ItemLinks()->AddItem(Items[0]);
    Main->ItemLinks()->AddItem(Items[1]);
    Main->ItemLinks()->AddItem(print);
    Main->ItemLinks()->AddItem(Items[2]);

    Manager->LoadFromIniFile(IniName());
    // The stored order Save, Open is the frame. New is known to the store but not on the bar
    // there, so it stays away. Help and Print are unknown to the store: Help goes to the front,
    // and Print goes behind Open, its neighbour in the design.
    EXPECT_EQ(LinkNames(Main),
              (QStringList{QStringLiteral("btnHelp"),
                           QStringLiteral("btnSave"),
                           QStringLiteral("btnOpen"),
                           QStringLiteral("btnPrint")}));

    // Without an item list every designed link the store does not name is gone.
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    // Without this section nothing shows which items existed at the time of the save, so Help and
    // Print can no longer be told from links the user removed.
    ini->EraseSection(QStringLiteral("MainForm.BarManager.Items"));
    ini->UpdateFile();
    Manager->LoadFromIniFile(IniName());
    EXPECT_EQ(LinkNames(Main), (QStringList{QStringLiteral("btnSave"), QStringLiteral("btnOpen")}));
}

TEST_F(LayoutStoreTest, OnlyANamedSubItemKeepsItsMenuInTheStore)
{
    // A named menu gets a section of its own; unnamed menus would all share one.
    auto *file = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    // The name becomes part of the section name, SubItem_subFile. The Edit and View menus below
    // get no name.
    file->SetName(QStringLiteral("subFile"));
    file->ItemLinks()->AddItem(Items[0]);
    file->ItemLinks()->AddItem(Items[1]);
    auto *edit = AddItem<TqxBarSubItem>(QStringLiteral("Edit"));
    edit->ItemLinks()->AddItem(Items[2]);
    auto *view = AddItem<TqxBarSubItem>(QStringLiteral("View"));
    view->ItemLinks()->AddItem(Items[3]);
    Manager->SaveToIniFile(IniName());

    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    TOwnedPtr<TStringList> sections(new TStringList);
    ini->ReadSections(sections.get());
    QStringList subItemSections;
    for (Integer i = 0; i < sections->Count(); ++i) {
        if (sections->Strings(i).contains(QStringLiteral("SubItem_"))) {
            subItemSections.append(sections->Strings(i));
        }
    }
    // The two link sections belong to the two commands of subFile. Had the unnamed menus been
    // stored, their links would raise this number.
    EXPECT_EQ(subItemSections.filter(QStringLiteral(".ItemLink")).size(), 2);
    subItemSections.removeIf([](const QString &AName) { return AName.contains(u".ItemLink"); });
    EXPECT_EQ(subItemSections, QStringList{QStringLiteral("MainForm.BarManager.SubItem_subFile")});

    // Both menus are changed after the save: the named one loses a command and the unnamed one
    // gains one. The load undoes the first change and leaves the second alone.
    file->ItemLinks()->Links(0)->Free();
    edit->ItemLinks()->AddItem(Items[3]);
    Manager->LoadFromIniFile(IniName());
    const auto names = [](TqxBarSubItem *AMenu) {
        QStringList list;
        for (Integer i = 0; i < AMenu->ItemLinks()->Count(); ++i) {
            list.append(AMenu->ItemLinks()->Links(i)->Item()->Name());
        }
        return list;
    };
    EXPECT_EQ(names(file), (QStringList{QStringLiteral("btnNew"), QStringLiteral("btnOpen")}));
    EXPECT_EQ(names(edit), (QStringList{QStringLiteral("btnSave"), QStringLiteral("btnExit")}))
        << "an unnamed menu reads nothing";
    EXPECT_EQ(names(view), QStringList{QStringLiteral("btnExit")});
}

TEST_F(LayoutStoreTest, AStreamTakesThePlaceOfTheFile)
{
    TOwnedPtr<TMemoryStream> stream(new TMemoryStream);
    // The test keeps ownership of the stream, and the manager is told to let go of it at the end,
    // before the stream is freed.
    Manager->SetLayoutStream(stream.get());
    Manager->SaveToIniFile(QString());
    EXPECT_GT(stream->Size(), 0);
    Main->ItemLinks()->Clear();
    // Reading starts at the stream's current position, which the save has moved, so the stream is
    // rewound before the load.
    stream->Seek(0, soBeginning);
    Manager->LoadFromIniFile(QString());
    EXPECT_EQ(LinkNames(Main).size(), 3);
    Manager->SetLayoutStream(nullptr);
    // The layout went to the stream alone, and no file appeared beside it.
    EXPECT_FALSE(QFile::exists(IniName()));
}

TEST_F(LayoutStoreTest, ResetsGoBackToTheDesignedLayout)
{
    // The index counts bars in their saved order from 0, so Tools, the second bar, is 1; an
    // unknown name gives -1.
    EXPECT_EQ(Manager->FindSavedBarIndex(QStringLiteral("Tools")), 1);
    EXPECT_EQ(Manager->FindSavedBarIndex(QStringLiteral("Nothing")), -1);
    Tools->ItemLinks()->Clear();
    // Tools now holds Open in place of Exit and is hidden, so it differs from the design in links
    // and in visibility.
    Tools->ItemLinks()->AddItem(Items[1]);
    Tools->SetVisible(false);
    // The program hears of the reset before and after it, with the bar as it stands then.
    QStringList heard;
    Manager->OnBarBeforeReset = [&heard](TqxBarManager *, TqxBar *ABar) {
        heard << QStringLiteral("before ") + QString::number(ABar->ItemLinks()->Count());
    };
    Manager->OnBarAfterReset = [&heard](TqxBarManager *, TqxBar *ABar) {
        heard << QStringLiteral("after ") + LinkNames(ABar).join(u',');
    };
    // With false the links alone go back. The first handler still sees the one changed link, the
    // second already sees btnExit.
    Manager->ResetBarFromInitialState(Tools, false);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("before 1"), QStringLiteral("after btnExit")}));
    EXPECT_EQ(LinkNames(Tools), QStringList{QStringLiteral("btnExit")});
    EXPECT_FALSE(Tools->Visible()) << "position and visibility stay without a full reset";
    // The bar is read back inside one update of the bars, which are redrawn once at its end.
    bool lockedWhileRead = false;
    Manager->OnBarVisibleChange
        = [&](TObject *, TqxBar *) { lockedWhileRead = Manager->IsUpdateLocked(); };
    // The counter is read just before the full reset, so the difference of exactly 1 belongs to
    // that reset and not to the partial one above.
    const Integer refreshes = Manager->BarsRefreshCount();
    // With true the visibility goes back as well. Its change calls the handler above, which notes
    // whether the bars are locked at that moment.
    Manager->ResetBarFromInitialState(Tools, true);
    EXPECT_TRUE(Tools->Visible());
    EXPECT_TRUE(lockedWhileRead);
    EXPECT_EQ(Manager->BarsRefreshCount(), refreshes + 1);
    // The handlers hold this test's locals: the bars going with the form must not reach them.
    Manager->OnBarVisibleChange = nullptr;
    Manager->OnBarBeforeReset = nullptr;
    Manager->OnBarAfterReset = nullptr;
}

TEST_F(LayoutStoreTest, AResetToolbarTakesItsDesignedUsageAndItsMenusAtEveryDepth)
{
    auto *file = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    file->SetName(QStringLiteral("subFile"));
    auto *recent = AddItem<TqxBarSubItem>(QStringLiteral("Recent"));
    recent->SetName(QStringLiteral("subRecent"));
    // This makes a chain of Main, File, Recent and Exit, so the reset has to go through two menus
    // to reach the last link.
    file->ItemLinks()->AddItem(recent);
    recent->ItemLinks()->AddItem(Items[3]);
    Main->ItemLinks()->AddItem(file);
    // A look that counts uses stores the counts with the links; the designed flags win.
    Manager->SetStyle(bmsFlat);
    Main->SetUseRecentItems(true);
    // The counts contradict the flags on purpose: link 0 counts as recently used but has a count
    // of 1, while link 2 counts as seldom used but has 50. Restoring the stored counts would give
    // 1 and 50 again.
    Main->ItemLinks()->Links(0)->SetUseCount(1);
    Main->ItemLinks()->Links(2)->SetMostRecentlyUsed(false);
    Main->ItemLinks()->Links(2)->SetUseCount(50);
    // The fixture took the designed state before the menus and flags of this test existed, so it
    // is taken again here.
    Manager->SaveInitialState();

    recent->ItemLinks()->Clear();
    // The reset is asked for Main alone, yet it has to fill the emptied Recent menu too.
    Manager->ResetBarFromInitialState(Main, false);
    EXPECT_EQ(Main->ItemLinks()->Links(0)->UseCount(), Manager->MostRecentlyUsedUseCount());
    EXPECT_EQ(Main->ItemLinks()->Links(2)->UseCount(), 0) << "designed as seldom used";
    ASSERT_EQ(recent->ItemLinks()->Count(), 1) << "the menu two levels below the bar";
    EXPECT_EQ(recent->ItemLinks()->Links(0)->Item(), Items[3]);
}

TEST_F(LayoutStoreTest, UsageResetTakesTheDesignedRecentlyUsedFlags)
{
    Main->SetUseRecentItems(true);
    Main->ItemLinks()->Links(2)->SetMostRecentlyUsed(false);
    Manager->SaveInitialState();
    // The designed state can be read like an INI file, with the same section names. The default is
    // true, so a missing flag would fail the check.
    EXPECT_FALSE(
        Manager->InitialState()->ReadBool(QStringLiteral("MainForm.BarManager.Bar0.ItemLink2"),
                                          QStringLiteral("MostRecentlyUsed"),
                                          true));
    Manager->SaveToIniFile(IniName());
    EXPECT_FALSE(FileBytes(IniName()).contains("MostRecentlyUsed"))
        << "only the designed snapshot keeps the flags";

    // Both counts are set against the flags, so the reset has to raise one and clear the other.
    Main->ItemLinks()->Links(0)->SetUseCount(0);
    Main->ItemLinks()->Links(2)->SetUseCount(50);
    Manager->ResetUsageDataNow();
    EXPECT_EQ(Main->ItemLinks()->Links(0)->UseCount(), Manager->MostRecentlyUsedUseCount());
    EXPECT_EQ(Main->ItemLinks()->Links(2)->UseCount(), 0);
}

TEST_F(LayoutStoreTest, TheOwnerSavesOnceWhenItGoesAwayNotWhenItsWindowIsRecreated)
{
    Manager->SetStoreInIniFile(true);
    Manager->SetIniFileName(IniName());
    Form->HandleNeeded();
    // The form's window is destroyed and made again while the form itself lives on. That alone
    // must not write the file, which the next check confirms.
    Form->RecreateWnd();
    Form->HandleNeeded();
    EXPECT_FALSE(QFile::exists(IniName()));
    // Destroying the form triggers the save. The test does not use Manager or the bars after this
    // and reads the result from the file.
    Form.reset();
    ASSERT_TRUE(QFile::exists(IniName()));
    TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
    EXPECT_EQ(
        ini->ReadInteger(QStringLiteral("MainForm.BarManager.Main"), QStringLiteral("BarCount"), 0),
        2);
}

TEST_F(LayoutStoreTest, ASaveThatFailsMidwayKeepsThePreviousLayoutInBothStores)
{
    Manager->SaveToIniFile(IniName());
    Manager->SaveToRegistry(RegistryBase);
    const QByteArray ini = FileBytes(IniName());
    const QByteArray registry = FileBytes(RegistryFileName());
    // The layout changes after the good save, so the failing saves have something different to
    // write and the comparison below can reveal a partial result.
    Main->ItemLinks()->Links(2)->Free();
    {
        // The new file stops growing after its first 64 bytes, as on a disk that fills up.
        testing_support::TFileSizeLimit full(64);
        // A failed write must reach the caller as an exception and not pass silently.
        EXPECT_THROW(Manager->SaveToIniFile(IniName()), Exception);
        EXPECT_THROW(Manager->SaveToRegistry(RegistryBase), Exception);
    }
    // The limit ended with the block above. Both files must still hold the complete earlier
    // layout, so a save may replace the old file only once the new one is whole.
    EXPECT_EQ(FileBytes(IniName()), ini);
    EXPECT_EQ(FileBytes(RegistryFileName()), registry);
}

TEST_F(LayoutStoreTest, ADamagedLayoutFileLoadsWithoutAnError)
{
    const struct
    {
        const char *What;
        // The first case goes through RawBytes because its text contains zero bytes, where the
        // conversion from a plain C string would stop. The counts of 2000000000 and -5 have no bar
        // sections behind them, and the bar with three links has sections for two, one of them
        // with a ViewLevels value that is not hexadecimal.
        QByteArray Bytes;
    } cases[] = {
        {"binary",
         testing_support::RawBytes("\0\xff[MainForm.BarManager.Main\0]\nBarCount=\x80\n")},
        {"a huge bar count", "[MainForm.BarManager.Main]\r\nBarCount=2000000000\r\n"},
        {"a negative bar count", "[MainForm.BarManager.Main]\r\nBarCount=-5\r\n"},
        {"links to items that do not exist",
         "[MainForm.BarManager.Main]\r\nBarCount=1\r\n[MainForm.BarManager.Bar0]\r\n"
         "Name=Main\r\nItemLinkCount=3\r\n[MainForm.BarManager.Bar0.ItemLink0]\r\nItemIndex=999\r\n"
         "[MainForm.BarManager.Bar0.ItemLink1]\r\nItemIndex=-1\r\nViewLevels=ZZ\r\n"},
        {"cut off", "[MainForm.BarManager.Main]\r\nBarCount=2\r\n[MainForm.BarManager.Bar0]\r\nNa"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // A file that could not be written would make the case meaningless, so this ends the test.
        ASSERT_TRUE(testing_support::WriteFileBytes(IniName(), c.Bytes));
        ASSERT_NO_THROW(Manager->LoadFromIniFile(IniName()));
        // The next save writes a layout that loads back.
        ASSERT_NO_THROW(Manager->SaveToIniFile(IniName()));
        // The manager is not rebuilt between cases, so each damaged file meets the state the one
        // before it left behind.
        ASSERT_NO_THROW(Manager->LoadFromIniFile(IniName()));
    }
}

TEST(LayoutNamesTest, RegistryPathsAndDelimiters)
{
    // An empty path stays empty and gets no backslashes. Otherwise one is added at each end where
    // it is missing, so Software\Quillon gains two and a path that is already normalized stays as
    // it is.
    EXPECT_EQ(NormalizeRegistryPath(QString()), QString());
    EXPECT_EQ(NormalizeRegistryPath(QStringLiteral("Software\\Quillon")), RegistryBase);
    EXPECT_EQ(NormalizeRegistryPath(RegistryBase), RegistryBase);
    EXPECT_EQ(GetLayoutNameDelimiter(true), QStringLiteral("\\"));
    EXPECT_EQ(GetLayoutNameDelimiter(false), QStringLiteral("."));
}

} // namespace
