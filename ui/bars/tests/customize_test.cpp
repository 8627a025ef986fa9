// Customizing the bars at run time: a scripted Customize session whose result is read back from
// the stored layout, the one customization form of the process and its two ways of closing,
// the name dialog's checks, the Options page and the entries of a toolbar's mark.

#include "customize_fixture.h"

namespace {

using namespace customize_testing;

// One session runs through the pages in turn, and the closing checks read everything it left
// behind: FileBar hidden, the renamed Mixing toolbar, Echo dropped in front of Stop and EffectBar
// reset. A step added in between changes what the stored layout must hold, so the last block has
// to follow it.
TEST_F(CustomizeTest, AScriptedSessionEndsInTheStoredLayout)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Manager->IsCustomizing());
    EXPECT_EQ(Rows(form->lbBarsList), List({"MainMenu", "FileBar", "EffectBar", "TransportBar"}));

    // A click on the check square of a row hides its toolbar; the main menu only beeps.
    const Integer rowHeight = form->lbBarsList->ItemHeight();
    // The check square is taken to be as wide as the row is high, so half the row height hits its
    // middle both ways. With rows 16 high, row 1 is clicked at (8, 24). The rows are counted from
    // the top of an unscrolled list.
    auto clickSquare = [&](Integer ARow) {
        const TPoint point{rowHeight / 2, ARow * rowHeight + rowHeight / 2};
        SimulateMouse(form->lbBarsList->Handle(), WM_LBUTTONDOWN, point);
        SimulateMouse(form->lbBarsList->Handle(), WM_LBUTTONUP, point);
    };
    clickSquare(1);
    // LargeBar is the toolbar listed as "FileBar" in row 1; its hidden state is read back from the
    // FileBar section at the end.
    EXPECT_FALSE(LargeBar->Visible());
    clickSquare(0);
    EXPECT_TRUE(MainMenu->Visible());

    // New: the name dialog proposes "Custom 1"; the typed name is taken.
    Names.Answer(QStringLiteral("Mixer"));
    // The answer has to be given before the action runs, because the name dialog has come and gone
    // by the time Execute returns. Names then still holds the dialog's title and the name it
    // proposed.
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
    // The pointer taken before the rename is still the same toolbar; only its caption and its row
    // change.
    EXPECT_EQ(mixer->Caption(), QStringLiteral("Mixing"));
    EXPECT_EQ(Rows(form->lbBarsList).last(), QStringLiteral("Mixing"));

    // Commands: the second category lists its commands; one is dragged before "Stop".
    form->ShowCommandsPage();
    EXPECT_EQ(Rows(form->lbCategories), List({"Default", "Effects"}));
    form->lbCategories->SetItemIndex(1);
    // The handler is called by hand after the index is set, so that the commands list is filled
    // for the chosen category before its rows are read and dragged from.
    form->lbCategories->OnClick(form->lbCategories);
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Echo", "Fade"}));
    // Once the mouse leaves the drag square, the bars' item drag runs until the release: the
    // first half of "Stop" takes the command in front of it.
    TqxBarItemLink *stop = LinkCaptioned(TransportBar->ItemLinks(), QStringLiteral("Stop"));
    ASSERT_NE(stop, nullptr);
    HWND commands = form->lbItems->Handle();
    const TPoint stopCentre = ScreenCentre(stop);
    // Mouse messages carry coordinates of the window they are sent to, so the drop point on the
    // toolbar is converted to the list's client area, although it lies outside the list. Three
    // pixels left of the centre is still the first half of "Stop".
    const TPoint drop = form->lbItems->ScreenToClient(TPoint{stopCentre.X - 3, stopCentre.Y});
    bool dragging = false;
    // The button press further down returns only when the drag is over, so the moves and the
    // release are registered beforehand and posted once a message loop is running. Sent after the
    // press, they would come too late to end it.
    WhenLoopRuns([&] {
        // The first move ends the wait for a drag; the drag itself follows the second.
        const TPoint on{drop.X - 1, drop.Y};
        SimulateMouse(commands, WM_MOUSEMOVE, on, MK_LBUTTON, TInputDelivery::Post);
        SimulateMouse(commands, WM_MOUSEMOVE, drop, MK_LBUTTON, TInputDelivery::Post);
        SimulateMouse(commands, WM_LBUTTONUP, drop, 0, TInputDelivery::Post);
    });
    // Setting an empty handler returns the one in place. The wrapper put in its stead notes the
    // call and passes it on, so the real drag still runs; the original is set back right after the
    // press.
    const TqxCommandDragHandler bars = SetCommandDragHandler({});
    SetCommandDragHandler([&](TqxBarManager *AManager, TqxBarItem *AItem) {
        dragging = true;
        bars(AManager, AItem);
    });
    // With rows of 22 pixels, y = 22 + 11 = 33 is the middle of the second row, which is "Echo".
    SimulateMouse(commands, WM_LBUTTONDOWN, TPoint{20, 22 + 11});
    SetCommandDragHandler(bars);
    EXPECT_TRUE(dragging);
    // The release must end the drag completely: a controller still dragging, or a window still
    // holding the mouse capture, would swallow the clicks of the steps that follow.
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
    // The reverse of the user's own toolbar above: a designed one has an original state to go back
    // to, but its name is fixed.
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
    // OK brings back the freed "Fade" link, which is why the stored EffectBar lists all three
    // commands at the end.
    form->aResetToolBar->Execute();
    EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Echo", "Fade"}));

    form->BClose->Click();
    // Messages still queued after the click are run before the form is expected to be gone.
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
    EXPECT_FALSE(Manager->IsCustomizing());

    const auto ini = StoredLayout();
    // Four designed toolbars and the new one make 5. The default of 0 differs from it, so a
    // missing key fails the check.
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("Layout.Main"), QStringLiteral("BarCount"), 0), 5);
    const QString mixing = BarSection(ini.get(), QStringLiteral("Mixing"));
    ASSERT_FALSE(mixing.isEmpty());
    // The default is the opposite of the expected value here and for FileBar below, so that a
    // value which was not stored at all cannot pass as a right one.
    EXPECT_TRUE(ini->ReadBool(mixing, QStringLiteral("Visible"), false));
    EXPECT_FALSE(ini->ReadBool(
        BarSection(ini.get(), QStringLiteral("FileBar")), QStringLiteral("Visible"), true));
    EXPECT_EQ(StoredItemNames(ini.get(), BarSection(ini.get(), QStringLiteral("TransportBar"))),
              List({"Play", "Echo", "Stop", "Pause"}));
    EXPECT_EQ(StoredItemNames(ini.get(), BarSection(ini.get(), QStringLiteral("EffectBar"))),
              List({"Amplify", "Echo", "Fade"}));
}

// The cases share one toolbar and are not undone in between, so each compares with the state found
// just before it and not with a fixed one.
TEST_F(CustomizeTest, TheCheckSquareTogglesOnAClickAndTheCaptionOnADoubleClick)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    HWND list = form->lbBarsList->Handle();
    const Integer h = form->lbBarsList->ItemHeight();
    // Row 2 is EffectBar. The first point is the middle of its check square, the second lies 40
    // pixels to the right of the square, on the caption.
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
        // Windows reports a double click as press, release, double-click message, release, so the
        // first click has already been handled here. On the square that click toggles, and the
        // second message must not toggle again, or the two would cancel out.
        if (c.Double) {
            SimulateMouse(list, WM_LBUTTONDBLCLK, c.Point);
            SimulateMouse(list, WM_LBUTTONUP, c.Point);
        }
        // With Toggled set the result must differ from before, else equal it: before = true and
        // Toggled = true expect false.
        EXPECT_EQ(EffectBar->Visible(), before != c.Toggled) << c.Name;
    }
}

TEST_F(CustomizeTest, AtRunTimeTheCategoryRowsAreTheVisibleCategories)
{
    // "Default" is category 0, so with it hidden row 0 stands for category 1. Code that took the
    // row number for the category number would list the wrong commands.
    Manager->SetCategoryVisible(0, false);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Rows(form->lbCategories), List({"Effects"}));
    // The first row is the first visible category, and is chosen from the start.
    EXPECT_EQ(form->lbCategories->ItemIndex(), 0);
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Echo", "Fade"}));
}

// Three ways of closing run against the same manager, one after the other. Each must give back
// what opening took: the enabled windows, the change handlers and the customizing mode.
TEST_F(CustomizeTest, OneFormServesTheProcessAndEachCloseRunsOnce)
{
    Integer hides = 0;
    Manager->OnHideCustomizingForm = [&](TObject *) { ++hides; };
    // The handlers are kept from before the form opens, since the open form puts another one in
    // the item list; after each close both must equal these copies again.
    const auto savedItemsChange = Manager->ItemList()->OnListChanged;
    const auto savedBarsChange = Manager->Bars()->OnChange;
    TOwnedPtr<TForm> otherForm(new TForm(nullptr));
    auto *other = new TqxBarManager(otherForm.get());
    // The other form waits with its floating toolbar while the bars are customized.
    otherForm->SetBounds(500, 20, 200, 150);
    otherForm->Show();
    TqxBar *otherBar = other->Bars()->Add();
    otherBar->SetCaption(QStringLiteral("Other"));
    otherBar->SetDockingStyle(dsNone);
    otherBar->SetVisible(true);
    ASSERT_NE(otherBar->Control(), nullptr);
    // The floating toolbar has a window of its own, so it is asked separately from the form it
    // belongs to.
    const auto enabled = [&] {
        return std::vector<bool>{IsWindowEnabled(Form->Handle()) != 0,
                                 IsWindowEnabled(otherForm->Handle()) != 0,
                                 IsWindowEnabled(otherBar->Control()->Handle()) != 0};
    };
    ASSERT_EQ(enabled(), (std::vector<bool>{true, true, true}));

    struct TCase
    {
        const char *Name;
        std::function<void(TqxBarCustomizationForm *)> Close;
    };
    // The first two ways start at the form and the third at the manager. Each side has to bring
    // the other along without starting a second close, which the count of hides would show as 2.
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
        // Counted afresh for each case, so that exactly 1 is expected every time and not a running
        // total.
        hides = 0;
        TqxBarCustomizationForm *form = Open();
        ASSERT_NE(form, nullptr) << c.Name;
        // A second manager cannot open another form meanwhile.
        other->SetIsCustomizing(true);
        // The refusal is silent: the second manager just stays out of the mode, and the form
        // already open remains the active one.
        EXPECT_FALSE(other->IsCustomizing()) << c.Name;
        EXPECT_EQ(GetActiveCustomizationForm(), form) << c.Name;
        EXPECT_FALSE(Manager->ItemList()->OnListChanged == savedItemsChange) << c.Name;
        EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false})) << c.Name;

        c.Close(form);
        Application->ProcessMessages();
        EXPECT_EQ(GetActiveCustomizationForm(), nullptr) << c.Name;
        EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true})) << c.Name;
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
    // Only the largest size is filled in, as the form is expected to replace its width and leave
    // the height of 5000 alone. The smallest size is written wholly by the form.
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
    // The sizes are absolute, so the order of the cases does not matter: after "wider and taller"
    // the last one asks for height - 50 and must land on the built height, not on height + 30.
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

TEST_F(CustomizeTest, TheListsTakeTheHeightTheFormGainsAndTheDescriptionKeepsToTheBottom)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    const Integer height = form->Height();
    const Integer bars = form->lbBarsList->Height();
    const Integer categories = form->lbCategories->Height();
    const Integer commands = form->lbItems->Height();
    // The places and gaps are measured at the built size, before any resizing, and serve as the
    // base for every case below.
    const Integer description = form->DescriptionLabel->Top();
    const Integer descriptionGap = form->tsItems->ClientHeight() - description;
    const Integer barsGap = form->tsToolbars->ClientHeight() - form->lbBarsList->Top() - bars;
    struct TCase
    {
        const char *Name;
        // Added to the built height, not to the previous case: 60 grows the form, 25 then shrinks
        // it by 35, and 0 must bring each control back to where it began, without rounding or
        // drift adding up.
        Integer Added;
    } const cases[] = {{"taller", 60}, {"a little less tall", 25}, {"back as built", 0}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        form->SetBounds(form->Left(), form->Top(), form->Width(), height + c.Added);
        Application->ProcessMessages();
        ASSERT_EQ(form->Height(), height + c.Added);
        EXPECT_EQ(form->lbBarsList->Height(), bars + c.Added);
        EXPECT_EQ(form->lbCategories->Height(), categories + c.Added);
        EXPECT_EQ(form->lbItems->Height(), commands + c.Added);
        // The two lists start at different heights but must end on one line.
        EXPECT_EQ(form->lbCategories->Top() + form->lbCategories->Height(),
                  form->lbItems->Top() + form->lbItems->Height());
        EXPECT_EQ(form->DescriptionLabel->Top(), description + c.Added);
        EXPECT_EQ(form->LabelDescription->Top(), form->DescriptionLabel->Top() - 18);
        EXPECT_EQ(form->tsItems->ClientHeight() - form->DescriptionLabel->Top(), descriptionGap);
        EXPECT_EQ(form->tsToolbars->ClientHeight() - form->lbBarsList->Top()
                      - form->lbBarsList->Height(),
                  barsGap);
    }
}

TEST_F(CustomizeTest, TheFormGoesWithItsManager)
{
    ASSERT_NE(Open(), nullptr);
    // The manager is destroyed while customizing is still on and nobody has asked the form to
    // close; the form must not stay behind with a manager that is gone.
    Destroy();
    Application->ProcessMessages();
    EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
}

TEST_F(CustomizeTest, TheNameDialogRefusesAnotherToolbarsNameAndCancelKeepsTheOld)
{
    // Enter with a taken name is refused with a message; Escape then cancels.
    Names.Answer(QStringLiteral("EffectBar"), {VK_RETURN, VK_ESCAPE});
    QString name = QStringLiteral("TransportBar");
    // The name goes in as the proposal and comes out as the result, so after a cancel the variable
    // must still hold the old text.
    EXPECT_FALSE(ShowNameDialog(name, false, 1, Manager, TransportBar));
    EXPECT_EQ(name, QStringLiteral("TransportBar"));
    // One box only: the refused Enter shows it, and the Escape after it leaves without another
    // check.
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("A toolbar named 'EffectBar' already exists. Type another name."));
    // Its own name is no clash; categories are not checked at all.
    Names.Answer(QStringLiteral("TransportBar"));
    // The toolbar being renamed is passed in as the last argument, so that it is left out when
    // taken names are looked for.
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
    // The number freed by the deleted toolbar is used again, and not 3, the next after the
    // highest.
    EXPECT_EQ(Manager->AddToolbar(false, false)->Caption(), QStringLiteral("Custom 1"));
    // A cancelled name dialog makes no toolbar.
    Names.Answer(QStringLiteral("Anything"), {VK_ESCAPE});
    EXPECT_EQ(Manager->AddToolbar(false, true), nullptr);
    // Four designed toolbars, "Custom 2" and the second "Custom 1" make 6; the cancelled one adds
    // nothing.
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
    // Showing full menus after a delay matters only while menus show recent items first, so its
    // box is disabled along with that option and enabled again with it.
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
    // Index 4 is the last of the five animations and must arrive at the manager as maFade. The
    // change handler is called by hand after the index is set.
    form->ComboBoxMenuAnimationsEx->SetItemIndex(4);
    form->ComboBoxMenuAnimationsEx->OnChange(form->ComboBoxMenuAnimationsEx);
    EXPECT_EQ(Manager->MenuAnimations(), maFade);

    Boxes.Answer(IDNO);
    form->BResetUsageData->Click();
    // MB_DEFBUTTON2 makes No the default button, so a stray Enter does not throw the usage data
    // away.
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
}

TEST_F(CustomizeTest, ThePlainLooksOptionsPageHasThreeBoxesAndTheAnimationList)
{
    // The style is set before the form opens, so that the form starts out with the panel belonging
    // to it.
    Manager->SetStyle(bmsStandard);
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->StandardOptionsPanel->Visible());
    EXPECT_FALSE(form->EnhancedOptionsPanel->Visible());
    EXPECT_EQ(form->CBLargeIcons->Caption(), QStringLiteral("&Large icons"));
    EXPECT_EQ(form->CBHint1->Caption(), QStringLiteral("Show Tool&Tips on toolbars"));
    EXPECT_EQ(form->CBHint2->Caption(), QStringLiteral("Show s&hortcut keys in ToolTips"));
    EXPECT_EQ(form->LabelMenuAnimations->Caption(), QStringLiteral("&Menu animations:"));
    EXPECT_EQ(form->ComboBoxMenuAnimations->Items()->Count(), 5);

    Toggle(form->CBLargeIcons);
    EXPECT_TRUE(Manager->ImageOptions()->LargeIcons());
    // Unlike the other panel's, this shortcut box stays usable without the tips.
    Toggle(form->CBHint1);
    EXPECT_FALSE(Manager->ShowHint());
    EXPECT_TRUE(form->CBHint2->Enabled());
    // The starting value is read and not assumed; the toggle only has to turn it round.
    const bool shortcuts = Manager->ShowShortCutInHint();
    Toggle(form->CBHint2);
    EXPECT_NE(Manager->ShowShortCutInHint(), shortcuts);
    form->ComboBoxMenuAnimations->SetItemIndex(4);
    form->ComboBoxMenuAnimations->OnChange(form->ComboBoxMenuAnimations);
    EXPECT_EQ(Manager->MenuAnimations(), maFade);
}

TEST_F(CustomizeTest, TheHeadingLinesAndTheAnimationListStartWhereTheirLabelsTextEnds)
{
    // Where a label's text ends, measured in the label's own font.
    auto textEnd = [](TLabel *ALabel) {
        // The bitmap only lends its canvas for measuring. The accelerator mark is removed first,
        // since the "&" is not drawn and would make the text seem wider than it is.
        TBitmap measure;
        measure.Canvas()->Font()->Assign(ALabel->Font());
        return ALabel->Left() + measure.Canvas()->TextWidth(RemoveAccelMarks(ALabel->Caption()));
    };
    for (TqxBarManagerStyle style : {bmsOffice11, bmsStandard}) {
        SCOPED_TRACE(int(style));
        Manager->SetStyle(style);
        TqxBarCustomizationForm *form = Open();
        ASSERT_NE(form, nullptr);
        std::vector<std::pair<TLabel *, TBevel *>> headings{{form->LabelDescription, form->Bevel1}};
        TLabel *animations = form->LabelMenuAnimations;
        TComboBox *combo = form->ComboBoxMenuAnimations;
        // The description heading is checked under both styles. The other looks add the two
        // headings of their own options panel and use that panel's label and list instead.
        if (style != bmsStandard) {
            headings.insert(headings.end(),
                            {{form->Label3, form->Bevel3}, {form->Label2, form->Bevel2}});
            animations = form->Label1;
            combo = form->ComboBoxMenuAnimationsEx;
        }
        for (auto [label, bevel] : headings) {
            EXPECT_EQ(bevel->Left(), textEnd(label)) << label->Caption().toStdString();
            // The right edge stays where the page's margin is.
            EXPECT_EQ(bevel->Left() + bevel->Width(), 345) << label->Caption().toStdString();
        }
        // The list stays where it was designed unless the label's text reaches it.
        EXPECT_EQ(combo->Left(), std::max<Integer>(112, textEnd(animations) + 10));
        // Leaving the mode lets the next style open a form of its own.
        Manager->SetIsCustomizing(false);
    }
}

TEST_F(CustomizeTest, TheMarksMenuChecksEveryButtonAndEndsWithResetAndCustomize)
{
    TqxBarQuickAccessItem *access = new TqxBarQuickAccessItem(Form.get());
    EffectBar->Control()->AddRemoveButtonsPopup(access);
    TqxBarItemLinks *links = access->ItemLinks();
    QStringList captions;
    for (Integer i = 0; i < links->Count(); ++i) {
        TqxBarItemLink *link = links->Links(i);
        // A check entry stands for a link of the toolbar, so its caption is read from that target;
        // the two closing commands are ordinary items with their own.
        auto *check = dynamic_cast<TqxBarQuickCustItem *>(link->Item());
        captions << (check != nullptr ? check->TargetOf(link)->Item()->Caption()
                                      : link->Item()->Caption());
    }
    EXPECT_EQ(captions, List({"Amplify", "Echo", "Fade", "&Reset Toolbar", "&Customize..."}));
    // The group line separates the buttons from the commands, so it belongs to the first command
    // only.
    EXPECT_TRUE(links->Links(3)->StoredBeginGroup());
    EXPECT_FALSE(links->Links(4)->StoredBeginGroup());
    // The internal entries are not the manager's commands.
    auto *check = dynamic_cast<TqxBarQuickCustItem *>(links->Links(0)->Item());
    ASSERT_NE(check, nullptr);
    EXPECT_LT(Manager->ItemList()->IndexOf(check), 0);

    // Clicking an entry hides its button; clicking again shows it.
    TqxBarItemLink *echoEntry = links->Links(1);
    EXPECT_TRUE(check->IsChecked(echoEntry));
    for (bool visible : {false, true}) {
        // Click takes no argument, so the item must first be told which entry was clicked. The
        // item was taken from the first entry but serves the Echo entry here.
        check->SetClickItemLink(echoEntry);
        check->Click();
        EXPECT_EQ(EffectBar->ItemLinks()->Links(1)->Visible(), visible);
        EXPECT_EQ(check->IsChecked(echoEntry), visible);
    }

    // A toolbar the user made cannot be reset: Customize begins the group.
    TqxBar *custom = Manager->AddToolbar(false, false);
    custom->ItemLinks()->AddItem(EffectBar->ItemLinks()->Links(0)->Item());
    custom->Control()->AddRemoveButtonsPopup(access);
    // The second call replaces the five entries of EffectBar: one button and Customize remain.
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
        // All menus are filled into the same popup, so the entries of the one before are removed
        // first.
        popup->ItemLinks()->Clear();
        auto menu = std::make_unique<TqxLinkCustomizingPopup>(ALink, AKind);
        menu->Fill(popup->ItemLinks());
        QStringList captions;
        for (Integer i = 0; i < popup->ItemLinks()->Count(); ++i) {
            captions << popup->ItemLinks()->Links(i)->Item()->Caption();
        }
        // The menu object is handed out with its captions because its edits and clicks are used
        // later, after the popup has been filled for another one.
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
    // The new name is kept by the link, so the command keeps its own caption in its other places.
    EXPECT_EQ(echo->Item()->Caption(), QStringLiteral("Echo"));

    popup->ItemLinks()->Clear();
    // The popup still holds the entries of the sub-menu link, so it is filled again for the
    // toolbar link before its entries are looked up and clicked.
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
    // Delete takes the link off the toolbar, so it comes last and echo is not used after it.
    click("&Delete");
    EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Fade"}));
}

} // namespace
