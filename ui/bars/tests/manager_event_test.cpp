// The manager's bar events: a bar that comes, shows, hides and goes is reported once for each;
// a change of its caption is no change of its visibility; what the form's loading does is
// reported not at all.

#include "bar_fixture.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"

#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ManagerEventTest : public TBarFixture
{
protected:
    ManagerEventTest()
    {
        Form->Show();
        auto note = [this](const char *AWhat) {
            return [this, AWhat](TqxBarManager *Sender, TqxBar *ABar) {
                EXPECT_EQ(Sender, Manager);
                Log.push_back(AWhat);
                Bars.push_back(ABar);
            };
        };
        Manager->OnBarAdd = note("add");
        Manager->OnBarDelete = note("delete");
        Manager->OnBarVisibleChange = note("visible");
    }
    ~ManagerEventTest() override
    {
        // The form takes its bars with it after the test's records are gone.
        Manager->OnBarAdd = nullptr;
        Manager->OnBarDelete = nullptr;
        Manager->OnBarVisibleChange = nullptr;
        Manager->OnBarDockingStyleChange = nullptr;
        Manager->OnItemLinkChange = nullptr;
    }

    std::vector<std::string> Log;
    std::vector<TqxBar *> Bars;
};

} // namespace

TEST_F(ManagerEventTest, ABarThatComesShowsHidesAndGoesIsReportedOnceForEach)
{
    TqxBar *Watched = Manager->Bars()->Add();
    Watched->SetName(QStringLiteral("Tools"));
    Watched->SetCaption(QStringLiteral("Tools"));
    Watched->SetVisible(true);
    Watched->SetCaption(QStringLiteral("Tools 2"));
    Watched->SetVisible(true);
    Watched->SetVisible(false);
    Watched->Free();
    EXPECT_EQ(Log, (std::vector<std::string>{"add", "visible", "visible", "delete"}));
    EXPECT_EQ(Bars, std::vector<TqxBar *>(4, Watched));
}

TEST_F(ManagerEventTest, AClosingFormReportsNoneOfItsShownBarsAsHidden)
{
    std::vector<std::string> heard;
    {
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->Show();
        auto *manager = new TqxBarManager(form.get());
        for (const char *name : {"Tools", "Status"}) {
            TqxBar *bar = manager->Bars()->Add();
            bar->SetCaption(QString::fromLatin1(name));
            bar->SetVisible(true);
        }
        manager->OnBarVisibleChange = [&heard](TqxBarManager *, TqxBar *ABar) {
            heard.push_back(ABar->Caption().toStdString());
        };
    }
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(ManagerEventTest, WhatTheFormsLoadingDoesIsNoChangeTheProgramHearsOf)
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("layout.ini"));
    TqxBar *bar = Manager->Bars()->Add();
    bar->SetCaption(QStringLiteral("Tools"));
    auto *item = new TqxBarButton(Form.get());
    item->SetName(QStringLiteral("Trim"));
    TqxBarItemLink *link = bar->ItemLinks()->AddItem(item);
    bar->SetDockingStyle(dsNone);
    bar->SetVisible(true);
    Manager->SaveToIniFile(store); // the user left it floating
    bar->SetDockingStyle(dsTop);
    std::vector<std::string> heard;
    Manager->OnBarDockingStyleChange
        = [&](TqxBarManager *, TqxBar *) { heard.push_back("docking style"); };
    Manager->OnItemLinkChange = [&](TqxBarManager *, TqxBarItemLink *) { heard.push_back("link"); };

    // The form's data makes a bar and sets the links up, and the stored layout is applied as
    // the form loads.
    Log.clear();
    Manager->Loading();
    Manager->Bars()->Add()->SetCaption(QStringLiteral("Designed"));
    link->SetBeginGroup(true);
    Manager->SetStoreInIniFile(true);
    Manager->SetIniFileName(store);
    Manager->Loaded();
    EXPECT_EQ(bar->GetDockingStyle(), dsNone);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "add"), 0) << "the form's own bar";

    link = bar->ItemLinks()->Links(0);
    link->SetBeginGroup(!link->StoredBeginGroup());
    bar->SetDockingStyle(dsLeft);
    EXPECT_EQ(heard, (std::vector<std::string>{"link", "docking style"}));
    Manager->SetStoreInIniFile(false); // the folder goes before the form saves
}
