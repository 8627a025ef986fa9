// The manager's Loaded against an update block a caller holds open, and the numbers the stored
// layout gives the bars when a bar a merge made stands among them.

#include "platform/fw/ini_files.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/tests/bar_fixture.h"

#include <QTemporaryDir>

namespace {

class ManagerLoadingLayoutTest : public TBarFixture
{
protected:
    ManagerLoadingLayoutTest()
    {
        Form->SetName(QStringLiteral("MainForm"));
        Manager->SetName(QStringLiteral("BarManager"));
        for (const char *name : {"New", "Open", "Exit"}) {
            TqxBarButton *item = AddItem(QString::fromLatin1(name));
            item->SetName(QStringLiteral("btn") + QString::fromLatin1(name));
            Items.push_back(item);
        }
    }
    ~ManagerLoadingLayoutTest() override
    {
        // The folder goes before the form, which would save into it.
        Manager->SetStoreInIniFile(false);
    }

    QString IniName() const { return Dir.filePath(QStringLiteral("layout.ini")); }

    TqxBar *AddShownBar(const QString &AName)
    {
        TqxBar *bar = AddBar(AName);
        bar->SetVisible(true);
        return bar;
    }

    QTemporaryDir Dir;
    std::vector<TqxBarButton *> Items;
};

TEST_F(ManagerLoadingLayoutTest, LoadedInsideAnUpdateBlockLeavesTheFormAsStreamed)
{
    TqxBar *main = AddShownBar(QStringLiteral("Main"));
    main->ItemLinks()->AddItem(Items[0]);
    main->SetCaption(QStringLiteral("Stored"));
    Manager->SaveToIniFile(IniName());
    main->SetCaption(QStringLiteral("Main"));

    // The form's data: a stored layout to read and an item streamed hidden.
    Manager->Loading();
    Manager->SetStoreInIniFile(true);
    Manager->SetIniFileName(IniName());
    Items[1]->Loading();
    Items[1]->SetVisible(ivNever);
    Items[1]->Loaded();
    ASSERT_EQ(Items[1]->Visible(), ivAlways);

    Manager->BeginUpdate();
    Manager->Loaded();
    EXPECT_FALSE(Manager->IsLoading()) << "the component's own Loaded still runs";
    EXPECT_EQ(Manager->InitialState(), nullptr) << "no snapshot of the designed layout";
    EXPECT_FALSE(Manager->CanResetBars());
    EXPECT_EQ(main->Caption(), QStringLiteral("Main")) << "the stored layout is not read";
    EXPECT_EQ(Items[1]->Visible(), ivAlways) << "the streamed visibility waits";
    Manager->EndUpdate();

    // Once the block is closed, the same Loaded does all of it.
    Manager->Loaded();
    EXPECT_NE(Manager->InitialState(), nullptr);
    EXPECT_TRUE(Manager->CanResetBars());
    EXPECT_EQ(main->Caption(), QStringLiteral("Stored"));
    EXPECT_EQ(Items[1]->Visible(), ivNever);
}

TEST_F(ManagerLoadingLayoutTest, ABarAMergeMadeBetweenToolbarsLeavesNoGapInTheStoredNumbers)
{
    TqxBar *main = AddShownBar(QStringLiteral("Main"));
    main->ItemLinks()->AddItem(Items[0]);
    TqxBar *merged = AddShownBar(QStringLiteral("Merged"));
    merged->MergeData()->CreatedByMerging = true;
    merged->ItemLinks()->AddItem(Items[1]);
    TqxBar *tools = AddShownBar(QStringLiteral("Tools"));
    tools->ItemLinks()->AddItem(Items[2]);
    Manager->Loaded();

    // What the user made of Tools before the program closed.
    tools->SetCaption(QStringLiteral("My tools"));
    tools->ItemLinks()->AddItem(Items[0]);
    Manager->SaveToIniFile(IniName());
    {
        TOwnedPtr<TMemIniFile> ini(new TMemIniFile(IniName()));
        EXPECT_EQ(ini->ReadInteger(
                      QStringLiteral("MainForm.BarManager.Main"), QStringLiteral("BarCount"), 0),
                  2);
        EXPECT_EQ(ini->ReadString(
                      QStringLiteral("MainForm.BarManager.Bar1"), QStringLiteral("Caption"), {}),
                  QStringLiteral("My tools"));
        EXPECT_FALSE(ini->SectionExists(QStringLiteral("MainForm.BarManager.Bar2")));
    }

    // The next start: no bar a merge made, Main and Tools as designed.
    merged->Free();
    ASSERT_EQ(Manager->Bars()->IndexOf(tools), 1);
    tools->SetCaption(QStringLiteral("Tools"));
    tools->ItemLinks()->Links(1)->Free();
    tools->SetVisible(false);
    Manager->LoadFromIniFile(IniName());
    EXPECT_EQ(main->Caption(), QStringLiteral("Main"));
    EXPECT_EQ(LinkNames(main), (QStringList{QStringLiteral("btnNew")}));
    EXPECT_EQ(tools->Caption(), QStringLiteral("My tools"));
    EXPECT_EQ(LinkNames(tools), (QStringList{QStringLiteral("btnExit"), QStringLiteral("btnNew")}));
    EXPECT_TRUE(tools->Visible());
}

} // namespace
