#pragma once

// A form shaped like the program's main window: an Office 2003 manager with a multi-line main
// menu (File with New, Open, Save, the recent files and Exit; Edit, View, Effects and more), a
// bar of large buttons, two toolbars sharing one row, a popup menu, and two status bars with
// text panels at the bottom. Build and Destroy let a test "restart" the program.

#include "menu_fixture.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/statusbar/status_bar.h"

#include <QAnyStringView>
#include <QDir>

/// The form on the real clock and screens (for a look at it); TMainWindowFixture below puts it on
/// the test clock.
class TMainWindowForm : public ::testing::Test
{
protected:
    TMainWindowForm() { InitializeBarUnit(); }
    ~TMainWindowForm() override
    {
        Destroy();
        FinalizeBarUnit();
    }

    void Build(Integer AWidth = 300)
    {
        Form.reset(new TForm(nullptr));
        Form->SetName(QStringLiteral("MainForm"));
        Form->SetBounds(20, 20, AWidth, 320);
        Manager = new TqxBarManager(Form.get());
        Manager->SetStyle(bmsOffice11);
        if (!LayoutIniFile.isEmpty()) {
            Manager->SetStoreInIniFile(true);
            Manager->SetIniFileName(LayoutIniFile);
        }
        if (!LayoutRegistryPath.isEmpty()) {
            Manager->SetStoreInRegistry(true);
            Manager->SetRegistryPath(LayoutRegistryPath);
        }

        File = SubItem("FileMenu", "&File");
        File->ItemLinks()->AddItem(Command("New", "&New"));
        File->ItemLinks()->AddItem(Command("Open", "&Open..."));
        File->ItemLinks()->AddItem(Command("Save", "&Save"));
        Recent = Named<TqxBarMRUListItem>("RecentFiles", "Recent files");
        Recent->OnClick = [this](TObject *) {
            Log.push_back("recent " + Recent->Items()->Strings(Recent->ItemIndex()).toStdString());
        };
        File->ItemLinks()->AddItem(Recent)->SetBeginGroup(true);
        File->ItemLinks()->AddItem(Command("Exit", "E&xit"))->SetBeginGroup(true);
        Edit = SubItem("EditMenu", "&Edit");
        Edit->ItemLinks()->AddItem(Command("Undo", "&Undo"));
        Edit->ItemLinks()->AddItem(Command("Cut", "Cu&t"))->SetBeginGroup(true);
        Edit->ItemLinks()->AddItem(Command("Paste", "&Paste"));

        MainMenu = Bar("MainMenu", 0);
        MainMenu->SetIsMainMenu(true);
        MainMenu->SetMultiLine(true);
        MainMenu->SetAllowQuickCustomizing(false);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->ItemLinks()->AddItem(Edit);
        for (const char *title :
             {"&View", "Effe&cts", "&Generate", "&Analyze", "&Window", "&Help"}) {
            TqxBarSubItem *menu
                = SubItem(QString::fromLatin1(title).remove(QLatin1Char('&')), title);
            menu->ItemLinks()->AddItem(Command(QString::fromLatin1(title).remove(QLatin1Char('&'))
                                                   + QStringLiteral("Item"),
                                               "&Settings..."));
            MainMenu->ItemLinks()->AddItem(menu);
        }

        LargeBar = Bar("FileBar", 1);
        for (const char *caption : {"New", "Open", "Save", "Record"}) {
            auto *button = Named<TqxBarLargeButton>(
                QStringLiteral("Large") + QLatin1String(caption), caption);
            LargeBar->ItemLinks()->AddItem(button);
        }
        EffectBar = Bar("EffectBar", 2);
        for (const char *caption : {"Amplify", "Echo", "Fade"}) {
            EffectBar->ItemLinks()->AddItem(Command(QLatin1String(caption), caption));
        }
        TransportBar = Bar("TransportBar", 2, 150);
        for (const char *caption : {"Play", "Stop", "Pause"}) {
            TransportBar->ItemLinks()->AddItem(Command(QLatin1String(caption), caption));
        }

        Popup = new TqxBarPopupMenu(Form.get());
        Popup->SetName(QStringLiteral("WavePopup"));
        Popup->SetBarManager(Manager);
        Popup->ItemLinks()->AddItem(Command("Zoom", "&Zoom In"));
        Popup->ItemLinks()->AddItem(Command("Select", "Select &All"));
        Popup->ItemLinks()->AddItem(Command("Trim", "&Trim"))->SetBeginGroup(true);

        const char *texts[2][3]
            = {{"Channel", "Length", "View"}, {"Modified", "Selection", "Format"}};
        for (auto &bar : StatusBars) {
            bar = new TqxStatusBar(Form.get());
            bar->SetParent(Form.get());
            bar->SetPaintStyle(stpsOffice11);
            bar->SetHeight(22);
            for (const char *text : texts[&bar - StatusBars]) {
                TqxStatusBarPanel *panel = bar->AddPanel();
                panel->SetWidth(90);
                panel->SetText(QString::fromLatin1(text));
            }
        }
        for (TqxBar *bar : {MainMenu, LargeBar, EffectBar, TransportBar}) {
            bar->SetVisible(true);
        }
        if (!LayoutIniFile.isEmpty() || !LayoutRegistryPath.isEmpty()) {
            // The end of the form's load, where the manager reads its stored layout.
            Manager->Loading();
            Manager->Loaded();
        }
        Form->Show();
    }

    void Destroy()
    {
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            active->HideAll();
        }
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Manager = nullptr;
    }

    static TPoint Centre(const TRect &R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    static void ClickLink(TqxBarItemLink *ALink)
    {
        HWND window = ALink->BarControl()->Handle();
        const TPoint point = Centre(ALink->ItemRect());
        SimulateMouse(window, WM_MOUSEMOVE, point);
        SimulateMouse(window, WM_LBUTTONDOWN, point);
        SimulateMouse(window, WM_LBUTTONUP, point);
    }
    /// A click, then the second press of a double click and its release.
    static void DoubleClickLink(TqxBarItemLink *ALink)
    {
        ClickLink(ALink);
        HWND window = ALink->BarControl()->Handle();
        const TPoint point = Centre(ALink->ItemRect());
        SimulateMouse(window, WM_LBUTTONDBLCLK, point);
        SimulateMouse(window, WM_LBUTTONUP, point);
    }
    static TCustomqxBarControl *MenuOf(TqxBarSubItem *AItem)
    {
        return AItem->ItemLinks()->BarControl();
    }
    /// The link showing the caption in the window's list, or null.
    static TqxBarItemLink *LinkCaptioned(TqxBarItemLinks *ALinks, const QString &ACaption)
    {
        for (Integer i = 0; i < ALinks->Count(); ++i) {
            if (ALinks->Links(i)->Item()->Caption() == ACaption) {
                return ALinks->Links(i);
            }
        }
        return nullptr;
    }

    /// Where the manager keeps its layout between runs (empty: not there). Build reads it as the
    /// program's start does; destroying the form writes it.
    QString LayoutIniFile;
    QString LayoutRegistryPath;
    TOwnedPtr<TForm> Form;
    TqxBarManager *Manager = nullptr;
    TqxBar *MainMenu = nullptr;
    TqxBar *LargeBar = nullptr;
    TqxBar *EffectBar = nullptr;
    TqxBar *TransportBar = nullptr;
    TqxBarSubItem *File = nullptr;
    TqxBarSubItem *Edit = nullptr;
    TqxBarMRUListItem *Recent = nullptr;
    TqxBarPopupMenu *Popup = nullptr;
    TqxStatusBar *StatusBars[2] = {};
    std::vector<std::string> Log;

private:
    template<class T>
    T *Named(QAnyStringView AName, const char *ACaption)
    {
        T *item = new T(Form.get());
        item->SetName(AName.toString());
        item->SetCaption(QString::fromLatin1(ACaption));
        return item;
    }
    TqxBarSubItem *SubItem(QAnyStringView AName, const char *ACaption)
    {
        return Named<TqxBarSubItem>(AName, ACaption);
    }
    /// A button that logs its name when it runs.
    TqxBarButton *Command(QAnyStringView AName, const char *ACaption)
    {
        TqxBarButton *button = Named<TqxBarButton>(AName, ACaption);
        button->OnClick = [this](TObject *Sender) {
            Log.push_back(static_cast<TComponent *>(Sender)->Name().toStdString());
        };
        return button;
    }
    TqxBar *Bar(const char *AName, Integer ARow, Integer ALeft = 0)
    {
        TqxBar *bar = Manager->Bars()->Add();
        bar->SetName(QString::fromLatin1(AName));
        bar->SetCaption(QString::fromLatin1(AName));
        bar->SetDockingStyle(dsTop);
        bar->SetRow(ARow);
        bar->SetDockedLeft(ALeft);
        return bar;
    }
};

class TMainWindowFixture
    : public TMenuEnvironment
    , public TMainWindowForm
{
protected:
    TMainWindowFixture() { Build(); }
};
