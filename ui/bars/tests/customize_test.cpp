// Customizing the bars at run time: a scripted Customize session whose result is read back from
// the stored layout, the one customization form of the process and its two ways of closing,
// the name dialog's checks, the Options page and the entries of a toolbar's mark.

#include "main_window_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "testing/support/recording_message_box.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/link_customizing.h"
#include "ui/bars/customize/name_dialog.h"
#include "ui/bars/customize/quick_control.h"
#include "ui/bars/customize/quick_customization.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/items/edit_items.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/painters/bar_frame_state.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/edit_controls.h"

#include <functional>

namespace {

QStringList List(std::initializer_list<const char *> ATexts)
{
    QStringList list;
    for (const char *text : ATexts) {
        list << QString::fromLatin1(text);
    }
    return list;
}

/// Answers the name dialog the next time it comes up: types the name, then presses the keys.
class TNameDialogScript
{
public:
    TNameDialogScript()
    {
        Screen->OnActiveFormChange = TNotifyEvent(this, &TNameDialogScript::Changed);
    }
    ~TNameDialogScript() { Screen->OnActiveFormChange = TNotifyEvent(); }
    TNameDialogScript(const TNameDialogScript &) = delete;
    TNameDialogScript &operator=(const TNameDialogScript &) = delete;

    void Answer(const QString &AName, std::vector<Word> AKeys = {VK_RETURN})
    {
        FName = AName;
        FKeys = std::move(AKeys);
        FPending = true;
    }
    /// What the dialog showed when it came up: its caption and the name in the edit.
    QString Caption;
    QString ShownName;

private:
    void Changed(TObject *)
    {
        auto *dialog = dynamic_cast<TqxBarNameEd *>(Screen->ActiveForm());
        if (dialog == nullptr || !FPending) {
            return;
        }
        FPending = false;
        Caption = dialog->Caption();
        ShownName = dialog->EName->Text();
        dialog->EName->SetText(FName);
        for (Word key : FKeys) {
            SimulateKeyPress(dialog->Handle(), key, TInputDelivery::Post);
        }
    }

    QString FName;
    std::vector<Word> FKeys;
    bool FPending = false;
};

/// What a right click offers on a command button of a toolbar.
QStringList ToolbarLinkEntries()
{
    return List({"&Reset",
                 "&Delete",
                 "&Name:",
                 "Defa&ult style",
                 "&Text Only (Always)",
                 "Text &Only (in Menus)",
                 "Image &and Text",
                 "Begin a &Group"});
}

/// A click on a check box: setting its state from code clicks it as the user does.
void Toggle(TCheckBox *ABox)
{
    ABox->SetChecked(!ABox->Checked());
}

class CustomizeTest : public TMainWindowFixture
{
protected:
    CustomizeTest()
    {
        // The manager starts with its "Default" category.
        const Integer effects = Manager->Categories()->Add(QStringLiteral("Effects"));
        for (Integer i = 0; i < EffectBar->ItemLinks()->Count(); ++i) {
            EffectBar->ItemLinks()->Links(i)->Item()->SetCategory(effects);
        }
        // The designed layout that resets go back to.
        Manager->SaveInitialState();
    }
    ~CustomizeTest() override { Manager != nullptr ? Manager->SetIsCustomizing(false) : void(); }

    TqxBarCustomizationForm *Open()
    {
        Manager->SetIsCustomizing(true);
        return dynamic_cast<TqxBarCustomizationForm *>(GetActiveCustomizationForm());
    }
    static QStringList Rows(TCustomListBox *AList)
    {
        QStringList rows;
        for (Integer i = 0; i < AList->Count(); ++i) {
            rows << AList->Items()->Strings(i);
        }
        return rows;
    }
    static QStringList Captions(TqxBar *ABar)
    {
        QStringList captions;
        for (Integer i = 0; i < ABar->ItemLinks()->Count(); ++i) {
            captions << ABar->ItemLinks()->Links(i)->Item()->Caption();
        }
        return captions;
    }
    /// The stored layout, and the section of the bar with that caption in it.
    std::unique_ptr<TMemIniFile> StoredLayout()
    {
        auto ini = std::make_unique<TMemIniFile>(QString());
        Manager->WriteLayout(ini.get(), QStringLiteral("Layout."), false);
        return ini;
    }
    static QString BarSection(TMemIniFile *AIni, const QString &ACaption)
    {
        const Integer count
            = AIni->ReadInteger(QStringLiteral("Layout.Main"), QStringLiteral("BarCount"), 0);
        for (Integer i = 0; i < count; ++i) {
            const QString section = QStringLiteral("Layout.Bar") + QString::number(i);
            if (AIni->ReadString(section, QStringLiteral("Caption"), QString()) == ACaption) {
                return section;
            }
        }
        return QString();
    }
    static QStringList StoredItemNames(TMemIniFile *AIni, const QString &ASection)
    {
        QStringList names;
        const Integer count = AIni->ReadInteger(ASection, QStringLiteral("ItemLinkCount"), 0);
        for (Integer i = 0; i < count; ++i) {
            names << AIni->ReadString(ASection + QStringLiteral(".ItemLink") + QString::number(i),
                                      QStringLiteral("ItemName"),
                                      QString());
        }
        return names;
    }
    static TPoint ScreenCentre(TqxBarItemLink *ALink)
    {
        return ALink->BarControl()->ClientToScreen(Centre(ALink->ItemRect()));
    }

    /// Runs AScript once the next modal loop (a drag, a popup) reads its messages: a message
    /// posted to the form ahead of the input that starts the loop. Input made ahead of it would
    /// share the pointer's state with the press (Qt keeps one state per pointer).
    void WhenLoopRuns(std::function<void()> AScript)
    {
        constexpr UINT runScript = WM_APP + 11;
        if (!SavedFormProc) {
            SavedFormProc = Form->WindowProc();
            Form->SetWindowProc([this](TMessage &Message) {
                if (Message.Msg == runScript && Script) {
                    auto script = std::move(Script);
                    Script = nullptr;
                    script();
                    return;
                }
                SavedFormProc(Message);
            });
        }
        Script = std::move(AScript);
        PostMessage(Form->Handle(), runScript, 0, 0);
    }
    void TearDown() override
    {
        if (SavedFormProc) {
            Form->SetWindowProc(SavedFormProc);
        }
    }
    static QStringList EntryCaptions(TqxBarItemLinks *ALinks)
    {
        QStringList captions;
        for (Integer i = 0; ALinks != nullptr && i < ALinks->Count(); ++i) {
            captions << ALinks->Links(i)->Item()->Caption();
        }
        return captions;
    }

    testing_support::TRecordingMessageBoxService Boxes;
    TNameDialogScript Names;
    std::function<void()> Script;
    TWndMethod SavedFormProc;
};

TEST_F(CustomizeTest, AScriptedSessionEndsInTheStoredLayout)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_EQ(Rows(form->lbBarsList), List({"MainMenu", "FileBar", "EffectBar", "TransportBar"}));

    // A click on the check square of a row hides its toolbar; the main menu only beeps.
    const Integer rowHeight = form->lbBarsList->ItemHeight();
    auto clickSquare = [&](Integer ARow) {
        const TPoint point{rowHeight / 2, ARow * rowHeight + rowHeight / 2};
        SimulateMouse(form->lbBarsList->Handle(), WM_LBUTTONDOWN, point);
        SimulateMouse(form->lbBarsList->Handle(), WM_LBUTTONUP, point);
    };
    clickSquare(1);
    EXPECT_FALSE(LargeBar->Visible());
    clickSquare(0);
    EXPECT_TRUE(MainMenu->Visible());

    // New: the name dialog proposes "Custom 1"; the typed name is taken.
    Names.Answer(QStringLiteral("Mixer"));
    form->aNewToolBar->Execute();
    EXPECT_EQ(Names.Caption, QStringLiteral("Add Toolbar"));
    EXPECT_EQ(Names.ShownName, QStringLiteral("Custom 1"));
    TqxBar *mixer = Manager->FindBarByCaption(QStringLiteral("Mixer"));
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->Visible());
    EXPECT_EQ(mixer->GetDockingStyle(), dsTop);
    EXPECT_EQ(Rows(form->lbBarsList).last(), QStringLiteral("Mixer"));
    // The new toolbar is selected: the user's own toolbar can be renamed and deleted, not reset.
    EXPECT_EQ(form->lbBarsList->ItemIndex(), 4);
    EXPECT_TRUE(form->aRenameToolBar->Enabled());
    EXPECT_TRUE(form->aDeleteToolBar->Enabled());
    EXPECT_FALSE(form->aResetToolBar->Enabled());

    Names.Answer(QStringLiteral("Mixing"));
    form->aRenameToolBar->Execute();
    EXPECT_EQ(Names.Caption, QStringLiteral("Rename Toolbar"));
    EXPECT_EQ(Names.ShownName, QStringLiteral("Mixer"));
    EXPECT_EQ(mixer->Caption(), QStringLiteral("Mixing"));
    EXPECT_EQ(Rows(form->lbBarsList).last(), QStringLiteral("Mixing"));

    // Commands: the second category lists its commands; one is dragged before "Stop".
    form->ShowCommandsPage();
    EXPECT_EQ(Rows(form->lbCategories), List({"Default", "Effects"}));
    form->lbCategories->SetItemIndex(1);
    form->lbCategories->OnClick(form->lbCategories);
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Echo", "Fade"}));
    // The press runs the bars' item drag until the release: the first half of "Stop" takes the
    // command in front of it.
    TqxBarItemLink *stop = LinkCaptioned(TransportBar->ItemLinks(), QStringLiteral("Stop"));
    ASSERT_NE(stop, nullptr);
    HWND commands = form->lbItems->Handle();
    const TPoint stopCentre = ScreenCentre(stop);
    const TPoint drop = form->lbItems->ScreenToClient(TPoint{stopCentre.X - 3, stopCentre.Y});
    bool dragging = false;
    WhenLoopRuns([&] {
        dragging = BarDesignController()->Dragging;
        SimulateMouse(commands, WM_MOUSEMOVE, drop, 0, TInputDelivery::Post);
        SimulateMouse(commands, WM_LBUTTONUP, drop, 0, TInputDelivery::Post);
    });
    SimulateMouse(commands, WM_LBUTTONDOWN, TPoint{20, 22 + 11});
    EXPECT_TRUE(dragging);
    EXPECT_FALSE(BarDesignController()->Dragging);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Captions(TransportBar), List({"Play", "Echo", "Stop", "Pause"}));
    // The new link is selected, and with it its command in the dialog.
    EXPECT_EQ(BarDesignController()->LastSelected(), TransportBar->ItemLinks()->Links(1));
    EXPECT_EQ(form->SelectionController()->SelectedItem(),
              TransportBar->ItemLinks()->Links(1)->Item());

    // Reset of a designed toolbar asks first: Cancel keeps the change, OK undoes it.
    EffectBar->ItemLinks()->Links(2)->Free();
    form->SelectObjectExclusively(EffectBar);
    EXPECT_TRUE(form->aResetToolBar->Enabled());
    EXPECT_FALSE(form->aRenameToolBar->Enabled());
    Boxes.Answer(IDCANCEL);
    form->aResetToolBar->Execute();
    EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Echo"}));
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral(
                  "Are you sure you want to reset the changes made to the 'EffectBar' toolbar?"));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OKCANCEL | MB_ICONEXCLAMATION));
    Boxes.Answer(IDOK);
    form->aResetToolBar->Execute();
    EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Echo", "Fade"}));

    form->BClose->Click();
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
    EXPECT_FALSE(Manager->IsCustomizing());

    const auto ini = StoredLayout();
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("Layout.Main"), QStringLiteral("BarCount"), 0), 5);
    const QString mixing = BarSection(ini.get(), QStringLiteral("Mixing"));
    ASSERT_FALSE(mixing.isEmpty());
    EXPECT_TRUE(ini->ReadBool(mixing, QStringLiteral("Visible"), false));
    EXPECT_FALSE(ini->ReadBool(
        BarSection(ini.get(), QStringLiteral("FileBar")), QStringLiteral("Visible"), true));
    EXPECT_EQ(StoredItemNames(ini.get(), BarSection(ini.get(), QStringLiteral("TransportBar"))),
              List({"Play", "Echo", "Stop", "Pause"}));
    EXPECT_EQ(StoredItemNames(ini.get(), BarSection(ini.get(), QStringLiteral("EffectBar"))),
              List({"Amplify", "Echo", "Fade"}));
}

TEST_F(CustomizeTest, TheCheckSquareTogglesOnAClickAndTheCaptionOnADoubleClick)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    HWND list = form->lbBarsList->Handle();
    const Integer h = form->lbBarsList->ItemHeight();
    const TPoint square{h / 2, 2 * h + h / 2};
    const TPoint caption{h + 40, 2 * h + h / 2};
    struct TCase
    {
        const char *Name;
        TPoint Point;
        bool Double;
        bool Toggled;
    };
    const TCase cases[] = {
        {"a click on the square", square, false, true},
        {"a click on the caption", caption, false, false},
        {"a double click on the caption", caption, true, true},
        {"a double click on the square toggles once", square, true, true},
    };
    for (const TCase &c : cases) {
        const bool before = EffectBar->Visible();
        SimulateMouse(list, WM_LBUTTONDOWN, c.Point);
        SimulateMouse(list, WM_LBUTTONUP, c.Point);
        if (c.Double) {
            SimulateMouse(list, WM_LBUTTONDBLCLK, c.Point);
            SimulateMouse(list, WM_LBUTTONUP, c.Point);
        }
        EXPECT_EQ(EffectBar->Visible(), before != c.Toggled) << c.Name;
    }
}

TEST_F(CustomizeTest, AtRunTimeTheCategoryRowsAreTheVisibleCategories)
{
    Manager->SetCategoryVisible(0, false);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Rows(form->lbCategories), List({"Effects"}));
    // The first row is the first visible category, and is chosen from the start.
    EXPECT_EQ(form->lbCategories->ItemIndex(), 0);
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Echo", "Fade"}));
}

TEST_F(CustomizeTest, OneFormServesTheProcessAndEachCloseRunsOnce)
{
    Integer hides = 0;
    Manager->OnHideCustomizingForm = [&](TObject *) { ++hides; };
    const auto savedItemsChange = Manager->ItemList()->OnListChanged;
    const auto savedBarsChange = Manager->Bars()->OnChange;
    TOwnedPtr<TForm> otherForm(new TForm(nullptr));
    auto *other = new TqxBarManager(otherForm.get());

    struct TCase
    {
        const char *Name;
        std::function<void(TqxBarCustomizationForm *)> Close;
    };
    const TCase cases[] = {
        {"the Close button", [](TqxBarCustomizationForm *AForm) { AForm->BClose->Click(); }},
        {"Escape",
         [](TqxBarCustomizationForm *AForm) {
             SimulateKeyPress(AForm->lbBarsList->Handle(), VK_ESCAPE);
         }},
        {"the manager leaves the mode",
         [this](TqxBarCustomizationForm *) { Manager->SetIsCustomizing(false); }},
    };
    for (const TCase &c : cases) {
        hides = 0;
        TqxBarCustomizationForm *form = Open();
        ASSERT_NE(form, nullptr) << c.Name;
        // A second manager cannot open another form meanwhile.
        other->SetIsCustomizing(true);
        EXPECT_FALSE(other->IsCustomizing()) << c.Name;
        EXPECT_EQ(GetActiveCustomizationForm(), form) << c.Name;
        EXPECT_FALSE(Manager->ItemList()->OnListChanged == savedItemsChange) << c.Name;

        c.Close(form);
        Application->ProcessMessages();
        EXPECT_EQ(GetActiveCustomizationForm(), nullptr) << c.Name;
        EXPECT_FALSE(Manager->IsCustomizing()) << c.Name;
        EXPECT_EQ(hides, 1) << c.Name;
        EXPECT_TRUE(Manager->ItemList()->OnListChanged == savedItemsChange) << c.Name;
        EXPECT_TRUE(Manager->Bars()->OnChange == savedBarsChange) << c.Name;
    }
}

TEST_F(CustomizeTest, TheFormIsSizedInHeightOnlyAndNeverBelowItsBuiltHeight)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    const Integer width = form->Width();
    const Integer height = form->Height();
    MINMAXINFO info;
    info.ptMaxTrackSize = TPoint{5000, 5000};
    form->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize, (TPoint{width, height}));
    EXPECT_EQ(info.ptMaxTrackSize, (TPoint{width, 5000}));

    // What the window manager may do with the frame: taller works, wider and shorter do not.
    struct TCase
    {
        const char *Name;
        Integer Width;
        Integer Height;
        Integer ExpectedHeight;
    };
    const TCase cases[] = {
        {"taller", width, height + 60, height + 60},
        {"wider and taller", width + 40, height + 30, height + 30},
        {"narrower and shorter", width - 40, height - 50, height},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        form->SetBounds(form->Left(), form->Top(), c.Width, c.Height);
        EXPECT_EQ(form->Width(), width);
        EXPECT_EQ(form->Height(), c.ExpectedHeight);
    }
}

TEST_F(CustomizeTest, TheFormGoesWithItsManager)
{
    ASSERT_NE(Open(), nullptr);
    Destroy();
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
}

TEST_F(CustomizeTest, TheNameDialogRefusesAnotherToolbarsNameAndCancelKeepsTheOld)
{
    // Enter with a taken name is refused with a message; Escape then cancels.
    Names.Answer(QStringLiteral("EffectBar"), {VK_RETURN, VK_ESCAPE});
    QString name = QStringLiteral("TransportBar");
    EXPECT_FALSE(ShowNameDialog(name, false, 1, Manager, TransportBar));
    EXPECT_EQ(name, QStringLiteral("TransportBar"));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("A toolbar named 'EffectBar' already exists. Type another name."));
    // Its own name is no clash; categories are not checked at all.
    Names.Answer(QStringLiteral("TransportBar"));
    EXPECT_TRUE(ShowNameDialog(name, false, 1, Manager, TransportBar));
    Names.Answer(QStringLiteral("EffectBar"));
    EXPECT_TRUE(ShowNameDialog(name, true, 0, Manager, nullptr));
    EXPECT_EQ(Names.Caption, QStringLiteral("Add Category"));
    EXPECT_EQ(name, QStringLiteral("EffectBar"));
}

TEST_F(CustomizeTest, NewToolbarsTakeTheFirstFreeNumber)
{
    EXPECT_EQ(Manager->AddToolbar(false, false)->Caption(), QStringLiteral("Custom 1"));
    TqxBar *second = Manager->AddToolbar(false, false);
    EXPECT_EQ(second->Caption(), QStringLiteral("Custom 2"));
    Manager->FindBarByCaption(QStringLiteral("Custom 1"))->Free();
    EXPECT_EQ(Manager->AddToolbar(false, false)->Caption(), QStringLiteral("Custom 1"));
    // A cancelled name dialog makes no toolbar.
    Names.Answer(QStringLiteral("Anything"), {VK_ESCAPE});
    EXPECT_EQ(Manager->AddToolbar(false, true), nullptr);
    EXPECT_EQ(Manager->Bars()->Count(), 6);
}

TEST_F(CustomizeTest, TheOptionsPageDrivesTheManager)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    // The Office 2003 look shows the personalized-menus panel.
    EXPECT_TRUE(form->EnhancedOptionsPanel->Visible());
    EXPECT_FALSE(form->StandardOptionsPanel->Visible());
    EXPECT_EQ(form->ComboBoxMenuAnimationsEx->Items()->Count(), 5);

    Toggle(form->CBMenusShowRecentItemsFirst);
    EXPECT_FALSE(Manager->MenusShowRecentItemsFirst());
    EXPECT_FALSE(form->CBShowFullMenusAfterDelay->Enabled());
    Toggle(form->CBMenusShowRecentItemsFirst);
    EXPECT_TRUE(form->CBShowFullMenusAfterDelay->Enabled());
    Toggle(form->CBShowFullMenusAfterDelay);
    EXPECT_FALSE(Manager->ShowFullMenusAfterDelay());
    Toggle(form->CBLargeIconsEx);
    EXPECT_TRUE(Manager->ImageOptions()->LargeIcons());
    Toggle(form->CBHint1Ex);
    EXPECT_FALSE(Manager->ShowHint());
    EXPECT_FALSE(form->CBHint2Ex->Enabled());
    form->ComboBoxMenuAnimationsEx->SetItemIndex(4);
    form->ComboBoxMenuAnimationsEx->OnChange(form->ComboBoxMenuAnimationsEx);
    EXPECT_EQ(Manager->MenuAnimations(), maFade);

    Boxes.Answer(IDNO);
    form->BResetUsageData->Click();
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
}

TEST_F(CustomizeTest, TheMarksMenuChecksEveryButtonAndEndsWithResetAndCustomize)
{
    TqxBarQuickAccessItem *access = new TqxBarQuickAccessItem(Form.get());
    access->FillFor(EffectBar->Control());
    TqxBarItemLinks *links = access->ItemLinks();
    QStringList captions;
    for (Integer i = 0; i < links->Count(); ++i) {
        TqxBarItemLink *link = links->Links(i);
        auto *check = dynamic_cast<TqxBarQuickCustItem *>(link->Item());
        captions << (check != nullptr ? check->TargetOf(link)->Item()->Caption()
                                      : link->Item()->Caption());
    }
    EXPECT_EQ(captions, List({"Amplify", "Echo", "Fade", "&Reset Toolbar", "&Customize..."}));
    EXPECT_TRUE(links->Links(3)->StoredBeginGroup());
    EXPECT_FALSE(links->Links(4)->StoredBeginGroup());
    // The internal entries are not the manager's commands.
    EXPECT_LT(Manager->ItemList()->IndexOf(access->CheckItem()), 0);

    // Clicking an entry hides its button; clicking again shows it.
    TqxBarQuickCustItem *check = access->CheckItem();
    TqxBarItemLink *echoEntry = links->Links(1);
    EXPECT_TRUE(check->IsChecked(echoEntry));
    for (bool visible : {false, true}) {
        check->SetClickItemLink(echoEntry);
        check->Click();
        EXPECT_EQ(EffectBar->ItemLinks()->Links(1)->Visible(), visible);
        EXPECT_EQ(check->IsChecked(echoEntry), visible);
    }

    // A toolbar the user made cannot be reset: Customize begins the group.
    TqxBar *custom = Manager->AddToolbar(false, false);
    custom->ItemLinks()->AddItem(EffectBar->ItemLinks()->Links(0)->Item());
    access->FillFor(custom->Control());
    ASSERT_EQ(links->Count(), 2);
    EXPECT_TRUE(links->Links(1)->StoredBeginGroup());

    // Customize starts customizing.
    links->Links(1)->Item()->Click();
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_NE(GetActiveCustomizationForm(), nullptr);
    Manager->SetIsCustomizing(false);
    access->Free();
}

TEST_F(CustomizeTest, ALinksCustomizingPopupOffersWhatItsItemAndWindowAllow)
{
    TqxBarPopupMenu *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    auto entries = [&](TqxBarItemLink *ALink, TqxBarControlKind AKind) {
        popup->ItemLinks()->Clear();
        auto menu = std::make_unique<TqxLinkCustomizingPopup>(ALink, AKind);
        menu->Fill(popup->ItemLinks());
        QStringList captions;
        for (Integer i = 0; i < popup->ItemLinks()->Count(); ++i) {
            captions << popup->ItemLinks()->Links(i)->Item()->Caption();
        }
        return std::pair{std::move(menu), captions};
    };
    // On a toolbar the paint styles are offered, in a menu they are not.
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    auto [toolbarMenu, onToolbar] = entries(echo, bckToolbar);
    EXPECT_EQ(onToolbar, ToolbarLinkEntries());
    auto [menuMenu, inMenu] = entries(File->ItemLinks()->Links(0), bckSubMenu);
    EXPECT_EQ(inMenu, List({"&Reset", "&Delete", "&Name:", "Begin a &Group"}));
    // The first link of a list cannot begin a group.
    EXPECT_FALSE(popup->ItemLinks()->Links(3)->Item()->GetEnabled());

    // An empty name is refused; another one names only this place of the command.
    EXPECT_FALSE(toolbarMenu->CaptionEdited(QString()));
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("A command name cannot be blank. Please enter a name."));
    EXPECT_EQ(echo->GetDisplayCaption(), QStringLiteral("Echo"));
    EXPECT_TRUE(toolbarMenu->CaptionEdited(QStringLiteral("Reverb")));
    EXPECT_EQ(echo->GetDisplayCaption(), QStringLiteral("Reverb"));
    EXPECT_EQ(echo->Item()->Caption(), QStringLiteral("Echo"));

    popup->ItemLinks()->Clear();
    toolbarMenu->Fill(popup->ItemLinks());
    // A lambda names the binding through a reference of its own (clang 14 cannot capture one).
    auto click = [&, &menu = toolbarMenu](const char *ACaption) {
        TqxBarItemLink *entry = LinkCaptioned(popup->ItemLinks(), QString::fromLatin1(ACaption));
        ASSERT_NE(entry, nullptr) << ACaption;
        menu->EntryClick(entry->Item());
    };
    click("Image &and Text");
    EXPECT_EQ(echo->UserPaintStyle(), psCaptionGlyph);
    click("Begin a &Group");
    EXPECT_TRUE(echo->StoredBeginGroup());
    click("&Reset");
    EXPECT_EQ(echo->GetDisplayCaption(), QStringLiteral("Echo"));
    click("&Delete");
    EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Fade"}));
}

TEST_F(CustomizeTest, TheUsersOwnToolbarsAreDeletedAfterTheQuestionAndDesignedOnesAreReset)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    // A designed toolbar: reset, but neither renamed nor deleted at run time.
    form->SelectObjectExclusively(EffectBar);
    EXPECT_FALSE(form->aRenameToolBar->Enabled());
    EXPECT_FALSE(form->aDeleteToolBar->Enabled());
    EXPECT_TRUE(form->aResetToolBar->Enabled());

    TqxBar *mine = Manager->AddToolbar(false, false);
    form->SelectObjectExclusively(mine);
    ASSERT_TRUE(form->aDeleteToolBar->Enabled());
    Boxes.Answer(IDCANCEL);
    form->aDeleteToolBar->Execute();
    EXPECT_EQ(Manager->Bars()->Count(), 5);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("Are you sure you want to delete the 'Custom 1' toolbar?"));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OKCANCEL | MB_ICONWARNING));
    Boxes.Answer(IDOK);
    form->aDeleteToolBar->Execute();
    EXPECT_EQ(Manager->Bars()->Count(), 4);
    EXPECT_EQ(Rows(form->lbBarsList), List({"MainMenu", "FileBar", "EffectBar", "TransportBar"}));
    // The row above takes the selection when the last row goes.
    EXPECT_EQ(form->lbBarsList->ItemIndex(), 3);
}

TEST_F(CustomizeTest, AFullResetAlsoBringsBackTheDesignedVisibility)
{
    for (bool full : {false, true}) {
        Manager->SetUseFullReset(full);
        EffectBar->SetVisible(false);
        EffectBar->ItemLinks()->Links(0)->Free();
        Boxes.Answer(IDOK);
        Manager->ResetToolbar(EffectBar);
        EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Echo", "Fade"})) << full;
        EXPECT_EQ(EffectBar->Visible(), full) << full;
        EffectBar->SetVisible(true);
    }
}

TEST_F(CustomizeTest, ANewToolbarFloatsBesideTheFormAwayFromTheScreenEdge)
{
    // The form sits 20 pixels from the left edge: the bar floats to its right instead.
    TqxBar *bar = Manager->AddToolbar(false, false);
    EXPECT_EQ(bar->FloatLeft(), Form->Left() + Form->Width() + 10);
    EXPECT_EQ(bar->FloatTop(), Form->Top());
    Form->SetBounds(300, 40, Form->Width(), Form->Height());
    EXPECT_EQ(Manager->AddToolbar(false, false)->FloatLeft(), 250);
}

TEST_F(CustomizeTest, ResettingUsageDataAsksFirst)
{
    TqxBarItemLink *open = File->ItemLinks()->Links(1);
    for (Integer answer : {IDNO, IDYES}) {
        open->SetUseCount(7);
        Boxes.Answer(answer);
        Manager->ResetUsageData();
        EXPECT_EQ(open->UseCount() == 7, answer == IDNO) << answer;
    }
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
}

TEST_F(CustomizeTest, TheRunTimeSelectionHoldsOneToolbarAndOneCommand)
{
    TqxBarRunTimeSelectionController selection;
    TqxBarItem *echo = EffectBar->ItemLinks()->Links(1)->Item();
    TqxBarItem *fade = EffectBar->ItemLinks()->Links(2)->Item();
    selection.AssignSelection({EffectBar, echo});
    selection.ChangeObjectSelection(TransportBar, 2);
    EXPECT_EQ(selection.SelectedBar(), TransportBar);
    EXPECT_EQ(selection.SelectedItem(), echo);
    selection.ChangeObjectSelection(fade, 0);
    EXPECT_EQ(selection.SelectedBar(), TransportBar);
    EXPECT_EQ(selection.SelectedItem(), fade);
    // Other operations leave it alone; a freed object leaves it.
    selection.ChangeObjectSelection(echo, 1);
    EXPECT_EQ(selection.SelectedItem(), fade);
    TransportBar->Free();
    TransportBar = nullptr;
    EXPECT_EQ(selection.SelectedBar(), nullptr);
}

TEST_F(CustomizeTest, TheMarksPopupEndsWithAddOrRemoveWhereQuickCustomizingIsAllowed)
{
    TqxBarPopupMenu *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    TqxBarQuickAccessItem *access = FillQuickPopup(popup->ItemLinks(), EffectBar->Control());
    ASSERT_NE(access, nullptr);
    ASSERT_EQ(popup->ItemLinks()->Count(), 1);
    EXPECT_EQ(popup->ItemLinks()->Links(0)->Item(), access);
    EXPECT_EQ(access->Caption(), QStringLiteral("&Add or Remove Buttons"));
    EXPECT_EQ(access->ItemLinks()->Count(), 5);
    popup->ItemLinks()->Clear();
    access->Free();
    // The main menu does not allow it and has room for all its menus.
    EXPECT_EQ(FillQuickPopup(popup->ItemLinks(), MainMenu->Control()), nullptr);
    EXPECT_EQ(popup->ItemLinks()->Count(), 0);
}

TEST_F(CustomizeTest, TheListsFollowTheModelWhileTheFormIsOpen)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->lbCategories->SetItemIndex(1);
    form->lbCategories->OnClick(form->lbCategories);
    TqxBarItem *echo = EffectBar->ItemLinks()->Links(1)->Item();
    echo->SetCaption(QStringLiteral("Delay"));
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Delay", "Fade"}));
    EffectBar->SetCaption(QStringLiteral("Effects"));
    EXPECT_EQ(Rows(form->lbBarsList), List({"MainMenu", "FileBar", "Effects", "TransportBar"}));
    // A toolbar made elsewhere joins the list; a freed one leaves it.
    TqxBar *made = Manager->AddToolbar(false, false);
    EXPECT_EQ(Rows(form->lbBarsList).size(), 5);
    made->Free();
    EXPECT_EQ(Rows(form->lbBarsList).size(), 4);
    echo->Free();
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Fade"}));
}

TEST_F(CustomizeTest, TheToolbarsPopupsCustomizeCommandOpensTheDialogAndIsOffWhileItIsOpen)
{
    TqxBarDesignController *controller = BarDesignController();
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    controller->FillToolbarsPopup(popup->ItemLinks());
    TqxBarItem *customize = popup->ItemLinks()->Links(popup->ItemLinks()->Count() - 1)->Item();
    ASSERT_EQ(customize->Caption(), QStringLiteral("&Customize..."));
    EXPECT_TRUE(customize->GetEnabled());
    customize->OnClick(customize);
    EXPECT_TRUE(Manager->IsCustomizing());
    auto *form = dynamic_cast<TqxBarCustomizationForm *>(GetActiveCustomizationForm());
    ASSERT_NE(form, nullptr);
    controller->FillToolbarsPopup(popup->ItemLinks());
    EXPECT_FALSE(popup->ItemLinks()->Links(popup->ItemLinks()->Count() - 1)->Item()->GetEnabled());

    // What is selected on the bars is selected in the dialog: a link as its command, a toolbar
    // as itself; another manager's objects are not the dialog's.
    TqxBarItemLink *fade = EffectBar->ItemLinks()->Links(2);
    controller->ChangeSelection(fade, soReplace);
    EXPECT_EQ(form->SelectionController()->SelectedItem(), fade->Item());
    controller->ChangeSelection(TransportBar, soReplace);
    EXPECT_EQ(form->SelectionController()->SelectedBar(), TransportBar);
    EXPECT_EQ(form->SelectionController()->SelectedItem(), fade->Item());
    auto other = std::make_unique<TForm>(nullptr);
    auto *otherManager = new TqxBarManager(other.get());
    controller->ChangeSelection(otherManager->Bars()->Add(), soReplace);
    EXPECT_EQ(form->SelectionController()->SelectedBar(), TransportBar);
    controller->ChangeSelection(nullptr, soReplace);
    other.reset();
}

TEST_F(CustomizeTest, ARightClickOnALinkWhileCustomizingShowsWhatCanBeChangedOnIt)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    HWND bar = EffectBar->Control()->Handle();
    const TPoint point = Centre(echo->ItemRect());
    QStringList shown;
    QStringList announced;
    Manager->OnShowCustomizingPopup
        = [&](TqxBarManager *, TqxBarItemLinks *ALinks) { announced = EntryCaptions(ALinks); };
    WhenLoopRuns([&] {
        TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
        shown = EntryCaptions(popup != nullptr ? popup->ItemLinks() : nullptr);
        if (popup != nullptr) {
            popup->ClosePopup();
        }
    });
    SimulateMouse(bar, WM_RBUTTONDOWN, point);
    SimulateMouse(bar, WM_RBUTTONUP, point);
    Application->ProcessMessages();
    EXPECT_EQ(shown, ToolbarLinkEntries());
    EXPECT_EQ(announced, shown) << "the program saw the filled popup before it showed";
    // The link was selected first, and the dialog shows its command.
    EXPECT_EQ(BarDesignController()->LastSelected(), echo);
    EXPECT_EQ(form->SelectionController()->SelectedItem(), echo->Item());
    // Closed, the popup and its entries are gone; the link is untouched.
    EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
    EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Echo", "Fade"}));
}

TEST_F(CustomizeTest, TheMarkOpensItsQuickBarWithACheckEntryPerButton)
{
    TqxBarControl *toolbar = EffectBar->Control();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->IsMarkVisible());
    const TPoint mark = Centre(toolbar->GetMarkRect());
    SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
    Application->ProcessMessages();
    // The quick bar stays open beside the mark, which shows pressed meanwhile.
    TqxBarQuickControl *quick = BarDesignController()->QuickControl();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(toolbar->QuickPopup(), quick);
    EXPECT_EQ(toolbar->MarkState(), 2);
    EXPECT_TRUE(quick->IsVisible());
    EXPECT_EQ(EntryCaptions(quick->ItemLinks()), List({"&Add or Remove Buttons"}));
    auto *access = dynamic_cast<TqxBarQuickAccessItem *>(quick->ItemLinks()->Links(0)->Item());
    ASSERT_NE(access, nullptr);
    QStringList checkTargets;
    for (Integer i = 0; i < access->ItemLinks()->Count(); ++i) {
        TqxBarItemLink *entry = access->ItemLinks()->Links(i);
        if (auto *check = dynamic_cast<TqxBarQuickCustItem *>(entry->Item())) {
            checkTargets << check->TargetOf(entry)->Item()->Caption();
        }
    }
    EXPECT_EQ(checkTargets, List({"Amplify", "Echo", "Fade"}));

    // Pressing the mark again closes the bar and opens nothing new.
    SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
    Application->ProcessMessages();
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
    EXPECT_EQ(toolbar->QuickPopup(), nullptr);
    EXPECT_NE(toolbar->MarkState(), 2);
    EXPECT_FALSE(Manager->IsCustomizing());
}

TEST_F(CustomizeTest, TheHelpButtonFollowsTheManagerAndReportsItsClicks)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->BHelp, nullptr);
    EXPECT_FALSE(form->BHelp->Visible());
    Integer clicks = 0;
    Manager->OnHelpButtonClick = [&clicks, this](TObject *Sender) {
        EXPECT_EQ(Sender, Manager);
        ++clicks;
    };
    Manager->SetShowHelpButton(true);
    EXPECT_TRUE(form->BHelp->Visible());
    TOwnedPtr<TBitmap> glyph(new TBitmap);
    glyph->SetSize(16, 16);
    Manager->SetHelpButtonGlyph(glyph.get());
    EXPECT_EQ(form->BHelp->Glyph()->Width(), 16) << "a new glyph reaches the open dialog";
    form->BHelp->Click();
    EXPECT_EQ(clicks, 1);
    Manager->SetShowHelpButton(false);
    EXPECT_FALSE(form->BHelp->Visible());
    form->BClose->Click();
    // A dialog opened later starts with the manager's choice.
    Manager->SetShowHelpButton(true);
    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->BHelp->Visible());
    form->BClose->Click();
}

TEST_F(CustomizeTest, TheEdgeOfTheSelectedEditDragsItsWidth)
{
    auto *edit = new TqxBarEdit(Form.get());
    edit->SetCaption(QStringLiteral("Gain"));
    edit->SetWidth(80);
    TqxBarItemLink *link = EffectBar->ItemLinks()->AddItem(edit);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    auto *control = dynamic_cast<TqxBarCustomEditControl *>(link->Control());
    ASSERT_NE(control, nullptr);
    HWND bar = EffectBar->Control()->Handle();
    const TRect rect = link->ItemRect();
    const Integer offset = control->GetEditOffset();
    EXPECT_EQ(rect.Width(), offset + 80);
    // The first press selects the edit; only the selected one shows sizing edges.
    const TPoint middle = Centre(rect);
    SimulateMouse(bar, WM_LBUTTONDOWN, middle);
    SimulateMouse(bar, WM_LBUTTONUP, middle);
    ASSERT_EQ(BarDesignController()->LastSelected(), link);
    EXPECT_FALSE(control->IsSizingZone(middle));
    const TPoint rightEdge{rect.Right - 2, middle.Y};
    ASSERT_TRUE(control->IsSizingZone(rightEdge));
    ASSERT_TRUE(control->IsSizingZone(TPoint{rect.Left + 2, middle.Y}));
    // The pointer shows the sizing cursor on the edges only, and keeps it while it drags.
    SimulateMouse(bar, WM_MOUSEMOVE, middle);
    EXPECT_NE(GetCursor(), BarEditSizingCursor());
    SimulateMouse(bar, WM_MOUSEMOVE, rightEdge);
    EXPECT_EQ(GetCursor(), BarEditSizingCursor());
    SimulateMouse(bar, WM_MOUSEMOVE, middle);
    EXPECT_NE(GetCursor(), BarEditSizingCursor());

    struct Case
    {
        const char *What;
        Integer Move;
        bool Apply;
        Integer UserWidth;
    };
    // The edge follows the pointer: grabbed 2 pixels inside, the width grows by the move less 2.
    for (const Case &c : {Case{"wider by 30", 30, true, 108},
                          Case{"lost the mouse", 50, false, 108},
                          Case{"narrower than the least", -400, true, -1}}) {
        SCOPED_TRACE(c.What);
        const TRect now = link->ItemRect();
        const TPoint from{now.Right - 2, middle.Y};
        SimulateMouse(bar, WM_LBUTTONDOWN, from);
        ASSERT_EQ(GetCapture(), bar) << "the window holds the mouse while the width follows it";
        EXPECT_EQ(GetCursor(), BarEditSizingCursor());
        SimulateMouse(bar, WM_MOUSEMOVE, TPoint{from.X + c.Move, from.Y});
        if (c.Apply) {
            SimulateMouse(bar, WM_LBUTTONUP, TPoint{from.X + c.Move, from.Y});
        } else {
            ReleaseCapture();
        }
        EXPECT_EQ(GetCapture(), nullptr);
        auto *sized = dynamic_cast<TqxBarCustomEditControl *>(link->Control());
        ASSERT_NE(sized, nullptr);
        if (c.UserWidth >= 0) {
            EXPECT_EQ(link->UserWidth(), c.UserWidth);
        } else {
            EXPECT_EQ(link->UserWidth() + offset, sized->GetMinWidth());
        }
    }
    // The links keep their order: resizing dragged nothing.
    EXPECT_EQ(EffectBar->ItemLinks()->Links(3), link);
    form->BClose->Click();
}

} // namespace
