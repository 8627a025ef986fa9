// Customizing at run time, continued: resets and deletes, new toolbars, the run-time selection,
// the links' customizing popups, the marks' quick bars, the help button and edit widths.

#include "customize_fixture.h"
#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_manager_form_messages.h"

namespace {

using namespace customize_testing;

// The same three toolbar actions are checked against two selections, EffectBar from the fixture
// and a bar made with AddToolbar. Their Enabled state is read straight after
// SelectObjectExclusively, so it has to follow the selection inside that call.
TEST_F(CustomizeTest, TheUsersOwnToolbarsAreDeletedAfterTheQuestionAndDesignedOnesAreReset)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    // A designed toolbar: reset, but neither renamed nor deleted at run time.
    form->SelectObjectExclusively(EffectBar);
    EXPECT_FALSE(form->aRenameToolBar->Enabled());
    EXPECT_FALSE(form->aDeleteToolBar->Enabled());
    EXPECT_TRUE(form->aResetToolBar->Enabled());

    // This is the fifth toolbar beside the four of the fixture. Its caption comes from AddToolbar,
    // and the question below quotes it as 'Custom 1'.
    TqxBar *mine = Manager->AddToolbar(false, false);
    form->SelectObjectExclusively(mine);
    ASSERT_TRUE(form->aDeleteToolBar->Enabled());
    // The reply is set before Execute because the question is asked and answered inside that call.
    // Cancel must leave the count at 5; the OK further down brings it to 4.
    Boxes.Answer(IDCANCEL);
    form->aDeleteToolBar->Execute();
    EXPECT_EQ(Manager->Bars()->Count(), 5);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("Are you sure you want to delete the 'Custom 1' toolbar?"));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OKCANCEL | MB_ICONWARNING));
    // Once this reply has let the deletion through, mine points to a toolbar that is gone and must
    // not be used again.
    Boxes.Answer(IDOK);
    form->aDeleteToolBar->Execute();
    EXPECT_EQ(Manager->Bars()->Count(), 4);
    EXPECT_EQ(Rows(form->lbBarsList), List({"MainMenu", "FileBar", "EffectBar", "TransportBar"}));
    // The row above takes the selection when the last row goes.
    EXPECT_EQ(form->lbBarsList->ItemIndex(), 3);
}

// Both passes spoil the bar in the same two ways, hiding it and dropping a link. The links return
// in either mode, but the bar is visible again only with full reset on.
TEST_F(CustomizeTest, AFullResetAlsoBringsBackTheDesignedVisibility)
{
    for (bool full : {false, true}) {
        Manager->SetUseFullReset(full);
        EffectBar->SetVisible(false);
        // This takes Amplify off the bar and leaves Echo and Fade, so the three captions expected
        // below can only come from the reset. The link is looked up again in each pass because the
        // previous one was freed.
        EffectBar->ItemLinks()->Links(0)->Free();
        Boxes.Answer(IDOK);
        Manager->ResetToolbar(EffectBar);
        EXPECT_EQ(Captions(EffectBar), List({"Amplify", "Echo", "Fade"})) << full;
        EXPECT_EQ(EffectBar->Visible(), full) << full;
        // The pass without full reset leaves the bar hidden. Showing it here gives the next pass
        // the same start, so its result owes nothing to the one before.
        EffectBar->SetVisible(true);
    }
}

// The usual place is 50 pixels left of the form: with the form at 300 the bar floats at 300 - 50 =
// 250. With the form at 20 that would be -30, beyond the screen edge, so the bar goes 10 pixels
// past the form's right side.
TEST_F(CustomizeTest, ANewToolbarFloatsBesideTheFormAwayFromTheScreenEdge)
{
    // The form sits 20 pixels from the left edge: the bar floats to its right instead.
    TqxBar *bar = Manager->AddToolbar(false, false);
    EXPECT_EQ(bar->FloatLeft(), Form->Left() + Form->Width() + 10);
    EXPECT_EQ(bar->FloatTop(), Form->Top());
    Form->SetBounds(300, 40, Form->Width(), Form->Height());
    // The bar added before does not shift this one: the place depends on the form's bounds at the
    // time of the call.
    EXPECT_EQ(Manager->AddToolbar(false, false)->FloatLeft(), 250);
}

TEST_F(CustomizeTest, ResettingUsageDataAsksFirst)
{
    TqxBarItemLink *open = File->ItemLinks()->Links(1);
    // The count is put back to 7 in each pass, so the second answer is judged on its own. No must
    // keep the 7; for Yes the test asks only that it is no longer 7, not what it becomes.
    for (Integer answer : {IDNO, IDYES}) {
        open->SetUseCount(7);
        Boxes.Answer(answer);
        Manager->ResetUsageData();
        EXPECT_EQ(open->UseCount() == 7, answer == IDNO) << answer;
    }
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter at the question keeps the usage
    // data.
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
}

// The controller is used here without a dialog. It keeps a place for a toolbar and another for a
// command, and the kind of object passed in decides which is replaced: TransportBar displaces
// EffectBar while echo stays, then fade displaces echo while TransportBar stays.
TEST_F(CustomizeTest, TheRunTimeSelectionHoldsOneToolbarAndOneCommand)
{
    TqxBarRunTimeSelectionController selection;
    TqxBarItem *echo = EffectBar->ItemLinks()->Links(1)->Item();
    TqxBarItem *fade = EffectBar->ItemLinks()->Links(2)->Item();
    selection.AssignSelection({EffectBar, echo});
    // Operation 2 and, below, operation 0 both select the object here, while operation 1 leaves
    // the selection as it was. Changing these numbers changes what the test proves.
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
    // The fixture's pointer is cleared along with the bar, or it would go on pointing to a freed
    // object.
    TransportBar = nullptr;
    EXPECT_EQ(selection.SelectedBar(), nullptr);
}

TEST_F(CustomizeTest, TheMarksPopupEndsWithAddOrRemoveWhereQuickCustomizingIsAllowed)
{
    TqxBarPopupMenu *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    // The popup is filled directly and never shown, so its entries can be examined without a menu
    // loop running.
    EffectBar->Control()->FillQuickPopup(popup->ItemLinks());
    ASSERT_EQ(popup->ItemLinks()->Count(), 1);
    auto *access = dynamic_cast<TqxBarQuickAccessItem *>(popup->ItemLinks()->Links(0)->Item());
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->Caption(), QStringLiteral("&Add or Remove Buttons"));
    // Its menu is filled as it opens.
    ASSERT_TRUE(access->OnPopup.Assigned());
    // Calling the handler by hand does what opening the menu would do. For a bar with three
    // buttons it makes five entries, so the menu holds more than one entry per button.
    access->OnPopup(access);
    EXPECT_EQ(access->ItemLinks()->Count(), 5);
    // The popup is emptied and the entry freed before the second filling. A link left over from
    // EffectBar would make the count of 0 for the main menu fail.
    popup->ItemLinks()->Clear();
    access->Free();
    // The main menu does not allow it and has room for all its menus.
    MainMenu->Control()->FillQuickPopup(popup->ItemLinks());
    EXPECT_EQ(popup->ItemLinks()->Count(), 0);
}

// The test changes the model and reads the lists right after, without pumping messages in between.
// The refresh therefore has to happen during the change itself, not through a message handled
// later.
TEST_F(CustomizeTest, TheListsFollowTheModelWhileTheFormIsOpen)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->lbCategories->SetItemIndex(1);
    // The row is chosen from code, so the click handler is called by hand to fill lbItems with the
    // commands of that category.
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
    // Freeing the command itself, not just its link on the bar, is what takes it out of the
    // category's list.
    echo->Free();
    EXPECT_EQ(Rows(form->lbItems), List({"Amplify", "Fade"}));
}

TEST_F(CustomizeTest, ARefilledListScrollsItsFirstSelectedRowIntoView)
{
    // Thirty more toolbars make the list longer than its window; without them it would have
    // nothing to scroll.
    for (Integer i = 0; i < 30; ++i) {
        Manager->AddToolbar(false, false);
    }
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TCustomListBox *list = form->lbBarsList;
    const Integer count = list->Count();
    // Integer division counts only rows that fit whole, so a row cut off at the bottom is not
    // taken as visible.
    const Integer visible = list->ClientHeight() / list->ItemRect(0).Height();
    // The margin keeps the cases apart. With 34 rows and 10 visible, the first selects row 32 and
    // expects top 33 - 10 = 23, which shows 23 to 32. The second starts at top 23 and must go up
    // to row 2. In the third, top 3 shows rows 3 to 12, so row 5 needs no scrolling.
    ASSERT_GT(count, visible + 5);
    const struct
    {
        const char *Name;
        Integer Top;      // before the refill
        Integer Selected; // the row of the selected toolbar
        Integer TopAfter;
    } cases[] = {
        {"below the last visible row: it becomes the last one", 0, count - 2, count - 1 - visible},
        {"above the top row: it becomes the top one", count - visible - 1, 2, 2},
        {"in view: the top row stays", 3, 5, 3},
    };
    for (const auto &refill : cases) {
        SCOPED_TRACE(refill.Name);
        form->SelectObjectExclusively(form->GetBarAt(refill.Selected));
        // The top row is set after the selection, since selecting may itself scroll the list. The
        // check that follows catches a list that did not accept the position, which would make the
        // case meaningless.
        list->SetTopIndex(refill.Top);
        ASSERT_EQ(list->TopIndex(), refill.Top);
        form->SynchronizeList(list, nullptr, 0);
        EXPECT_EQ(list->ItemIndex(), refill.Selected);
        EXPECT_EQ(list->TopIndex(), refill.TopAfter);
    }
}

// The list is damaged on purpose so that a refill can be told from no refill: three rows mean it
// has not run, four mean it has.
TEST_F(CustomizeTest, OneDeferredRefreshServesEveryRequestQueuedBeforeIt)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    TCustomListBox *list = form->lbBarsList;
    // A row gone without the list being told: only a refill brings it back.
    list->Items()->Delete(0);
    ASSERT_EQ(list->Count(), 3);
    // The requests only queue work. The count is still 3 afterwards, which shows that none of them
    // refilled the list at once.
    for (Integer i = 0; i < 3; ++i) {
        form->PostSynchronizeLater(list);
    }
    EXPECT_EQ(list->Count(), 3);
    MSG message;
    // The filter takes just this one message from the queue. Pumping everything could let some
    // other message refill the list and hide a broken refresh.
    ASSERT_TRUE(PeekMessage(
        &message, form->Handle(), qxWM_SYNCHRONIZELATER, qxWM_SYNCHRONIZELATER, PM_REMOVE));
    DispatchMessage(&message);
    EXPECT_EQ(Rows(list), List({"MainMenu", "FileBar", "EffectBar", "TransportBar"}));
    // Nothing may be left after one dispatch. The check holds whether the later requests were
    // never posted or were removed when the first was handled.
    EXPECT_FALSE(PeekMessage(
        &message, form->Handle(), qxWM_SYNCHRONIZELATER, qxWM_SYNCHRONIZELATER, PM_NOREMOVE));
}

TEST_F(CustomizeTest, TheToolbarsPopupsCustomizeCommandOpensTheDialogAndIsOffWhileItIsOpen)
{
    TqxBarDesignController *controller = BarDesignController();
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    controller->FillToolbarsPopup(popup->ItemLinks());
    // The command is found by its position as the last entry, so FillToolbarsPopup has to keep it
    // at the end.
    TqxBarItem *customize = popup->ItemLinks()->Links(popup->ItemLinks()->Count() - 1)->Item();
    ASSERT_EQ(customize->Caption(), QStringLiteral("&Customize..."));
    EXPECT_TRUE(customize->GetEnabled());
    customize->OnClick(customize);
    EXPECT_TRUE(Manager->IsCustomizing());
    auto *form = dynamic_cast<TqxBarCustomizationForm *>(GetActiveCustomizationForm());
    ASSERT_NE(form, nullptr);
    // The popup is filled again while the dialog is open, and the entry is looked up afresh
    // instead of through the customize pointer, which belongs to the first filling.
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
    // The form other owns this manager, so destroying the form at the end of the test destroys the
    // manager and its toolbar too.
    auto *otherManager = new TqxBarManager(other.get());
    controller->ChangeSelection(otherManager->Bars()->Add(), soReplace);
    EXPECT_EQ(form->SelectionController()->SelectedBar(), TransportBar);
    // The selection is cleared before the other form goes, because it still refers to a toolbar of
    // that form's manager.
    controller->ChangeSelection(nullptr, soReplace);
    other.reset();
}

// The entries are captured twice, in the event before the popup shows and from inside its loop
// while it is open. Comparing the two shows that the program is handed the complete popup and not
// one still being filled.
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
    // This has to be arranged before the click, because an open popup holds the thread in its own
    // message loop. The callback reads the entries while they still exist and then closes the
    // popup, so that the waiting code can go on.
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

// The mark is worked with real mouse messages from end to end: one click opens the quick bar, a
// click on its entry opens the menu, and a second click on the mark closes everything.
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
    // State 2 is the pressed look. It lasts as long as the quick bar is open, and the end of the
    // test checks that it has gone.
    EXPECT_EQ(toolbar->GetMarkState(), 2);
    EXPECT_TRUE(quick->IsVisible());
    EXPECT_EQ(EntryCaptions(quick->ItemLinks()), List({"&Add or Remove Buttons"}));
    auto *access = dynamic_cast<TqxBarQuickAccessItem *>(quick->ItemLinks()->Links(0)->Item());
    ASSERT_NE(access, nullptr);
    // Its entries are made as its menu opens.
    const TPoint accessPoint = Centre(quick->ItemLinks()->Links(0)->ItemRect());
    SimulateMouse(quick->Handle(), WM_LBUTTONDOWN, accessPoint);
    SimulateMouse(quick->Handle(), WM_LBUTTONUP, accessPoint);
    ASSERT_NE(quick->ChildBar(), nullptr);
    QStringList checkTargets;
    for (Integer i = 0; i < access->ItemLinks()->Count(); ++i) {
        TqxBarItemLink *entry = access->ItemLinks()->Links(i);
        // The menu also holds entries that are not check entries, and the cast skips them.
        // TargetOf leads from a check entry to the toolbar link it stands for, whose caption is
        // compared.
        if (auto *check = dynamic_cast<TqxBarQuickCustItem *>(entry->Item())) {
            checkTargets << check->TargetOf(entry)->Item()->Caption();
        }
    }
    EXPECT_EQ(checkTargets, List({"Amplify", "Echo", "Fade"}));

    // Pressing the mark again closes the bar and opens nothing new.
    SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
    Application->ProcessMessages();
    // From here the quick pointer is stale, so the closing is checked through the controller and
    // the toolbar.
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
    EXPECT_EQ(toolbar->QuickPopup(), nullptr);
    EXPECT_NE(toolbar->GetMarkState(), 2);
    // Quick customizing works without putting the manager into customizing mode, so no dialog is
    // involved.
    EXPECT_FALSE(Manager->IsCustomizing());
}

TEST_F(CustomizeTest, TheHelpButtonFollowsTheManagerAndReportsItsClicks)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->BHelp, nullptr);
    EXPECT_FALSE(form->BHelp->Visible());
    Integer clicks = 0;
    // Each call for help is recorded as its context and whether it was meant as a popup, so {7,
    // false} is topic 7 in the ordinary help.
    std::vector<std::pair<Integer, bool>> helpShown;
    SetBarHelpHandler(
        [&](Integer AContext, bool APopup, TPoint) { helpShown.emplace_back(AContext, APopup); });
    // The help handler is set globally and refers to helpShown. The guard removes it even when an
    // ASSERT leaves the test early, and being declared after the vector it runs before the vector
    // is destroyed.
    TFinallyScope noHelp([] { SetBarHelpHandler(nullptr); });
    Manager->OnHelpButtonClick = [&clicks, &helpShown, this](TObject *Sender) {
        EXPECT_EQ(Sender, Manager);
        // The list is still empty on both run-time clicks only if the event comes before the help
        // call. On the second click help does follow, so a reversed order would fail here.
        EXPECT_TRUE(helpShown.empty()) << "the program hears of the click first";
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
    EXPECT_TRUE(helpShown.empty()) << "the manager has no help context";
    // With a help context the button asks for its topic.
    Manager->SetHelpContext(7);
    form->BHelp->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(helpShown, (std::vector<std::pair<Integer, bool>>{{7, false}}));
    helpShown.clear();
    Manager->SetShowHelpButton(false);
    EXPECT_FALSE(form->BHelp->Visible());
    form->BClose->Click();
    // A dialog opened later starts with the manager's choice.
    Manager->SetShowHelpButton(true);
    // The form pointer is renewed after each close, since the earlier dialog must not be touched
    // any more.
    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->BHelp->Visible());
    form->BClose->Click();
    // A designed manager's dialog reports no help click and shows no help.
    SetDesigning(true);
    form = Open();
    ASSERT_NE(form, nullptr);
    form->BHelp->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(helpShown.empty());
    form->BClose->Click();
    SetDesigning(false);
    // The handler captures locals of this test by reference, so it is taken off the manager before
    // they go out of scope.
    Manager->OnHelpButtonClick = nullptr;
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
    // The link's width is the part before the edit field plus the field itself, so the 80 set
    // above covers the field alone.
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
        // A value of -1 is not a width: it tells the check below to expect the least width the
        // control allows.
        Integer UserWidth;
    };
    // The edge follows the pointer: grabbed 2 pixels inside, the width grows by the move less 2.
    for (const Case &c : {Case{"wider by 30", 30, true, 108},
                          Case{"lost the mouse", 50, false, 108},
                          Case{"narrower than the least", -400, true, -1}}) {
        SCOPED_TRACE(c.What);
        // The rectangle is read again in each pass because the width may have changed. After the
        // first case the right edge lies 28 pixels further on, and the old position would miss the
        // sizing edge.
        const TRect now = link->ItemRect();
        const TPoint from{now.Right - 2, middle.Y};
        SimulateMouse(bar, WM_LBUTTONDOWN, from);
        ASSERT_EQ(GetCapture(), bar) << "the window holds the mouse while the width follows it";
        EXPECT_EQ(GetCursor(), BarEditSizingCursor());
        // Grabbed 2 pixels inside the edge and moved by 30, the field becomes 80 + 30 - 2 = 108
        // wide.
        SimulateMouse(bar, WM_MOUSEMOVE, TPoint{from.X + c.Move, from.Y});
        if (c.Apply) {
            SimulateMouse(bar, WM_LBUTTONUP, TPoint{from.X + c.Move, from.Y});
        } else {
            // Losing the capture in mid-drag cancels the resize: the move of 50 is dropped and the
            // width stays at the 108 of the case before.
            ReleaseCapture();
        }
        EXPECT_EQ(GetCapture(), nullptr);
        auto *sized = dynamic_cast<TqxBarCustomEditControl *>(link->Control());
        ASSERT_NE(sized, nullptr);
        if (c.UserWidth >= 0) {
            EXPECT_EQ(link->UserWidth(), c.UserWidth);
        } else {
            // GetMinWidth covers the whole control, so the offset is added to the stored field
            // width before the two are compared.
            EXPECT_EQ(link->UserWidth() + offset, sized->GetMinWidth());
        }
    }
    // The links keep their order: resizing dragged nothing.
    EXPECT_EQ(EffectBar->ItemLinks()->Links(3), link);
    form->BClose->Click();
}

TEST_F(CustomizeTest, AtRunTimeTheCommandsAndCategoriesOfferNoDesignCommands)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowCommandsPage();
    EXPECT_EQ(form->CategoriesPopupButton, nullptr);
    EXPECT_EQ(form->CommandsPopupButton, nullptr);
    // Their places are gone too.
    EXPECT_EQ(form->FindComponent(QStringLiteral("CategoriesPopupButtonPlace")), nullptr);
    EXPECT_EQ(form->FindComponent(QStringLiteral("CommandsPopupButtonPlace")), nullptr);
    // No All commands, Groups or Key Tips page.
    EXPECT_EQ(form->PageControl->PageCount(), 3);
    EXPECT_EQ(form->tsCommands, nullptr);
    form->lbCategories->SetItemIndex(Rows(form->lbCategories).indexOf(QStringLiteral("Effects")));
    form->SynchronizeList(form->lbItems, nullptr, 1);
    ASSERT_GT(form->lbItems->Count(), 0);
    // A command is selected first, so the actions have something they could act on. With an empty
    // selection their being disabled would prove little.
    form->lbItems->SetItemIndex(0);
    // The action states are worked out again here explicitly, so the checks do not depend on idle
    // processing having run.
    form->UpdateCommandActions();
    for (TAction *action : {form->aAddItem,
                            form->aDeleteItem,
                            form->aMoveUpItem,
                            form->aMoveDownItem,
                            form->aSubMenuEditor,
                            form->aClearItemList}) {
        EXPECT_FALSE(action->Enabled()) << action->Name().toStdString();
    }
    // Ins and Del go to the list as plain keys.
    const Integer items = Manager->GetItemCount();
    const Integer categories = Manager->Categories()->Count();
    for (TCustomListBox *list : {static_cast<TCustomListBox *>(form->lbItems),
                                 static_cast<TCustomListBox *>(form->lbCategories)}) {
        list->SetFocus();
        SimulateKeyPress(list->Handle(), VK_INSERT);
        SimulateKeyPress(list->Handle(), VK_DELETE);
        Application->ProcessMessages();
    }
    EXPECT_EQ(Manager->GetItemCount(), items);
    EXPECT_EQ(Manager->Categories()->Count(), categories);
}

} // namespace

namespace {

// This fixture stands apart from CustomizeTest because the first case below needs a manager whose
// initial state has not been saved yet.
class CustomizeButtonsTest : public TMainWindowFixture
{};

TEST_F(CustomizeButtonsTest, ResetIsOfferedForADesignedLayoutAtRunTimeAndUsageResetAtRunTime)
{
    // The reset button needs a saved layout, permission to reset and run time together; the usage
    // reset needs run time only. The last row has both the layout and the permission, so designing
    // alone hides the one and disables the other.
    const struct
    {
        const char *What;
        bool DesignedLayout;
        bool AllowReset;
        bool Designing;
        bool ResetShown;
        bool UsageResetEnabled;
    } cases[] = {
        {"a manager not loaded from its form", false, true, false, false, true},
        {"a manager loaded from its form", true, true, false, true, true},
        {"a manager that allows no reset", true, false, false, false, true},
        {"a designed manager", true, true, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        if (c.DesignedLayout) {
            // Saving the state is not undone between cases, so the case without a designed layout
            // has to stay first in the table.
            Manager->SaveInitialState();
        }
        Manager->SetAllowReset(c.AllowReset);
        for (Integer i = 0; i < Form->ComponentCount(); ++i) {
            TComponent *component = Form->Components(i);
            if (dynamic_cast<TqxBarManager *>(component) != nullptr
                || dynamic_cast<TqxBarComponent *>(component) != nullptr) {
                // The designing state is set before customizing starts, so the dialog opens with
                // it already in place. Only the manager and the bar components are switched, not
                // the rest of the form.
                component->SetDesigning(c.Designing, false);
            }
        }
        Manager->SetIsCustomizing(true);
        auto *form = dynamic_cast<TqxBarCustomizationForm *>(GetActiveCustomizationForm());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->BBarReset->Visible(), c.ResetShown);
        EXPECT_EQ(form->BResetUsageData->Enabled(), c.UsageResetEnabled);
        // Leaving customizing mode ends this case's dialog, so the next case gets one built from
        // its own settings.
        Manager->SetIsCustomizing(false);
    }
    // The last case leaves components in the designing state, so it is cleared before the fixture
    // takes the form down.
    for (Integer i = 0; i < Form->ComponentCount(); ++i) {
        Form->Components(i)->SetDesigning(false, false);
    }
}

} // namespace
