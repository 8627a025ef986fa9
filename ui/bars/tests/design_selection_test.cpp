// Selecting bar objects through the design controller: the manager's designer link (the
// Customize dialog's selection at run time, the form designer's while designed, or any other
// designer), and what toolbars, links and items answer as selectable objects.

#include "customize_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_designer.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <algorithm>

namespace {

using customize_testing::CustomizeTest;

/// A designer that keeps a plain list and may refuse deletions.
class TListDesigner : public IqxBarDesigner
{
public:
    bool CanDeleteObject(TComponent *) override { return AllowDeletion; }
    void FillSelection(std::vector<TObject *> &AList) override
    {
        AList.insert(AList.end(), Selected.begin(), Selected.end());
    }
    Integer GetSelectionState(TObject *AObject) override { return IsObjectSelected(AObject); }
    bool IsObjectSelected(TObject *AObject) override
    {
        return std::find(Selected.begin(), Selected.end(), AObject) != Selected.end();
    }
    void ChangeObjectSelection(TObject *AObject, Integer AOperation) override
    {
        if (AOperation == soAlone) {
            Selected.clear();
        }
        if (AOperation == soRecheck) {
            std::erase(Selected, AObject);
        } else if (!IsObjectSelected(AObject)) {
            Selected.push_back(AObject);
        }
    }
    void AssignSelection(const std::vector<TObject *> &AList) override { Selected = AList; }
    void ShowItemEvent(TqxBarItem *AItem) override { Shown = AItem; }
    QString MakeUniqueName(const QString &ABase) override { return ABase + QStringLiteral("1"); }

    std::vector<TObject *> Selected;
    bool AllowDeletion = true;
    TqxBarItem *Shown = nullptr;
};

class DesignSelectionTest : public CustomizeTest
{
protected:
    TqxBarDesignController *Controller = BarDesignController();
};

std::vector<TObject *> Objects(std::initializer_list<TObject *> AObjects)
{
    return AObjects;
}

TEST_F(DesignSelectionTest, AtRunTimeTheOpenDialogIsTheManagersDesignerAndKeepsALinksCommand)
{
    EXPECT_EQ(Manager->Designer(), nullptr);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    // Without a designer nothing is selected in it, and deleting is never refused.
    Controller->ChangeSelection(echo, soAlone);
    EXPECT_FALSE(echo->IsSelectedInDesign());
    EXPECT_TRUE(echo->Item()->IsDeletable(true));
    Controller->ChangeSelection(nullptr, soAlone);

    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Manager->Designer(), form->SelectionController());
    // The dialog starts with its first toolbar; a link selected on a bar brings its command.
    Controller->ChangeSelection(echo, soAlone);
    EXPECT_EQ(Controller->LastSelected(), echo);
    std::vector<TObject *> selected;
    Manager->GetSelectedObjects(selected);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_NE(dynamic_cast<TqxBar *>(selected[0]), nullptr);
    EXPECT_EQ(selected[1], echo->Item());
    EXPECT_FALSE(Manager->DesignerIsSelected(echo));
    EXPECT_TRUE(echo->IsSelectedInDesign());
    EXPECT_EQ(echo->GetDesignSelectionState(), 0);
    EXPECT_EQ(echo->Item()->GetDesignSelectionState(), 1);
    // A toolbar takes the toolbar's place and keeps the command.
    Controller->ChangeSelection(TransportBar, soAlone);
    EXPECT_EQ(form->SelectionController()->SelectedBar(), TransportBar);
    EXPECT_EQ(form->SelectionController()->SelectedItem(), echo->Item());
    EXPECT_TRUE(TransportBar->IsSelectedInDesign());

    Manager->SetIsCustomizing(false);
    EXPECT_EQ(Manager->Designer(), nullptr);
    EXPECT_FALSE(TransportBar->IsSelectedInDesign());
}

TEST_F(DesignSelectionTest, ClosingTheDialogGivesTheDesignerBackWhatItHadSelected)
{
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    TqxBarItemLink *fade = EffectBar->ItemLinks()->Links(2);
    {
        // At run time the dialog stands in for the manager's own designer while it is open;
        // closing it from the window brings that designer back with its selection, less what
        // was freed meanwhile.
        TListDesigner designer;
        Manager->SetDesigner(&designer);
        auto *spare = new TqxBarButton(Form.get());
        designer.Selected = Objects({TransportBar, spare, echo->Item()});
        TqxBarCustomizationForm *form = Open();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(Manager->Designer(), form->SelectionController());
        Controller->ChangeSelection(fade, soAlone);
        spare->Free();
        designer.Selected.clear();
        form->Close();
        Application->ProcessMessages();
        EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
        EXPECT_FALSE(Manager->IsCustomizing());
        EXPECT_EQ(Manager->Designer(), &designer);
        EXPECT_EQ(designer.Selected, Objects({TransportBar, echo->Item()}));
        Manager->SetDesigner(nullptr);
    }
    {
        // While designed the designer is the manager's all along: what the dialog selected in
        // it is replaced by the selection it had before, also when the manager closes it.
        SetDesigning(true);
        TListDesigner designer;
        Manager->SetDesigner(&designer);
        designer.Selected = Objects({Manager, TransportBar});
        ASSERT_NE(Open(), nullptr);
        Controller->ChangeSelection(fade, soAlone);
        ASSERT_EQ(designer.Selected, Objects({fade}));
        Manager->SetIsCustomizing(false);
        EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
        EXPECT_EQ(designer.Selected, Objects({Manager, TransportBar}));
        Manager->SetDesigner(nullptr);
        SetDesigning(false);
    }
}

TEST_F(DesignSelectionTest, SelectPersistentGivesWhatIsNoBarObjectToTheDesignerAlone)
{
    SetDesigning(true);
    TListDesigner designer;
    Manager->SetDesigner(&designer);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    TqxBarItemLink *fade = EffectBar->ItemLinks()->Links(2);

    Controller->SelectPersistent(echo, soAlone);
    EXPECT_EQ(designer.Selected, Objects({echo}));
    EXPECT_EQ(Controller->LastSelected(), echo);
    Controller->SelectPersistent(fade, soReplace);
    EXPECT_EQ(designer.Selected, Objects({echo, fade}));
    EXPECT_TRUE(Controller->IsSingleSelection() == false);
    Controller->SelectPersistent(fade, soRecheck);
    EXPECT_EQ(designer.Selected, Objects({echo}));
    EXPECT_TRUE(Controller->IsSingleSelection());

    // The manager itself (or the form) is no bar object: only the designer selects it, and the
    // object selected last is forgotten once it is no longer selected.
    Controller->SelectPersistent(Manager, soAlone);
    EXPECT_EQ(designer.Selected, Objects({Manager}));
    EXPECT_EQ(Controller->LastSelected(), nullptr);
    EXPECT_TRUE(Controller->GetSelection(Manager).empty());
    std::vector<TObject *> mixed{Form.get(), echo, Manager, TransportBar, echo->Item()};
    RemoveNonSelectableObjects(mixed);
    EXPECT_EQ(mixed, Objects({echo, TransportBar, echo->Item()}));

    echo->Item()->EditDefaultEvent();
    EXPECT_EQ(designer.Shown, echo->Item());
    EXPECT_EQ(Manager->DesignerUniqueName(QStringLiteral("qxBarGroup")), u"qxBarGroup1");
    Manager->SetDesigner(nullptr);
}

TEST_F(DesignSelectionTest, AnItemTheDesignerMayNotDeleteStaysWithCtrlDel)
{
    SetDesigning(true);
    TListDesigner designer;
    Manager->SetDesigner(&designer);
    Manager->SetIsCustomizing(true);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    TqxBarItem *item = echo->Item();
    Controller->ChangeSelection(echo, soAlone);
    designer.AllowDeletion = false;
    EXPECT_FALSE(item->IsDeletable(true));
    EXPECT_FALSE(Controller->DeleteCurrentSelection(true));
    EXPECT_EQ(EffectBar->ItemLinks()->Links(1)->Item(), item);
    // Allowed, the item goes, and the link after it is selected alone.
    designer.AllowDeletion = true;
    EXPECT_TRUE(Controller->DeleteCurrentSelection(true));
    ASSERT_EQ(EffectBar->ItemLinks()->Count(), 2);
    EXPECT_EQ(designer.Selected, Objects({EffectBar->ItemLinks()->Links(1)}));
    Manager->SetIsCustomizing(false);
    Manager->SetDesigner(nullptr);
}

TEST_F(DesignSelectionTest, WhileDesignedALinkCopiedByADragJoinsTheSelection)
{
    SetDesigning(true);
    TListDesigner designer;
    Manager->SetDesigner(&designer);
    Manager->SetIsCustomizing(true);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    TqxBarItemLink *play = TransportBar->ItemLinks()->Links(0);
    Controller->ChangeSelection(echo, soAlone);
    ASSERT_EQ(designer.Selected, Objects({echo}));
    // Echo copied with Ctrl in front of Play: the copy is added, the original stays selected.
    const TRect r = play->ItemRect();
    const TPoint to
        = play->BarControl()->ClientToScreen(TPoint{r.Left + 2, (r.Top + r.Bottom) / 2});
    TqxBarDragInfo drag(Manager);
    drag.StartDrag(echo->Item(), echo);
    drag.MouseMove(to);
    drag.SetCtrlDown(true);
    ASSERT_EQ(drag.State(), bdsCopy);
    drag.Drop();
    drag.EndDrag();
    TqxBarItemLink *copy = TransportBar->ItemLinks()->Links(0);
    ASSERT_EQ(copy->Item(), echo->Item());
    EXPECT_EQ(designer.Selected, Objects({echo, copy}));
    EXPECT_EQ(Controller->LastSelected(), copy);
    Manager->SetIsCustomizing(false);
    Manager->SetDesigner(nullptr);
    SetDesigning(false);
}

TEST_F(DesignSelectionTest, WhileDesignedADoubleClickOnASelectedButtonOpensItsItemsEvent)
{
    SetDesigning(true);
    TListDesigner designer;
    Manager->SetDesigner(&designer);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    DoubleClickLink(echo);
    EXPECT_EQ(designer.Shown, echo->Item());
    // A menu's title opens its menu as a press does: no event of its own.
    designer.Shown = nullptr;
    DoubleClickLink(MainMenu->ItemLinks()->Links(0));
    EXPECT_EQ(designer.Shown, nullptr);
    CloseActiveBarControl();
    Manager->SetDesigner(nullptr);
    SetDesigning(false);
}

TEST_F(DesignSelectionTest, WhileDesignedASelectedToolbarIsFramedRoundItsClientArea)
{
    SetDesigning(true);
    TListDesigner designer;
    Manager->SetDesigner(&designer);
    TqxBarControl *window = EffectBar->Control();
    ASSERT_NE(window, nullptr);
    const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF dots = GetSysColor(COLOR_BTNTEXT);
    /// The client's corner pixels (0, 0), (1, 0) and (1, 1) as painted now.
    const auto corner = [window] {
        window->Invalidate();
        UpdateWindow(window->Handle());
        HDC dc = GetDC(window->Handle());
        std::vector<COLORREF> pixels{GetPixel(dc, 0, 0), GetPixel(dc, 1, 0), GetPixel(dc, 1, 1)};
        ReleaseDC(window->Handle(), dc);
        return pixels;
    };
    const std::vector<COLORREF> plain = corner();
    ASSERT_NE(plain[1], frame);
    // Alone in the selection: a solid frame two pixels wide.
    designer.Selected = {EffectBar};
    EXPECT_EQ(corner(), (std::vector<COLORREF>{frame, frame, frame}));
    // With another object: dotted, every other pixel on each of the two lines.
    designer.Selected = {EffectBar, MainMenu};
    EXPECT_EQ(corner(), (std::vector<COLORREF>{dots, plain[1], dots}));
    designer.Selected.clear();
    EXPECT_EQ(corner(), plain);
    Manager->SetDesigner(nullptr);
    SetDesigning(false);
}

TEST_F(DesignSelectionTest, ToolbarsLinksAndItemsNameTheirNeighboursAndParents)
{
    SetDesigning(true);
    Manager->SetIsCustomizing(true);
    TqxBarItemLink *amplify = EffectBar->ItemLinks()->Links(0);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    TqxBarItemLink *fade = EffectBar->ItemLinks()->Links(2);
    // A link is followed by the next link, an item by the next link's item.
    EXPECT_EQ(echo->GetFollowingSelectable(), static_cast<IqxBarSelectableItem *>(fade));
    EXPECT_EQ(echo->Item()->GetFollowingSelectable(),
              static_cast<IqxBarSelectableItem *>(fade->Item()));
    // The last link wraps round to the first.
    EXPECT_EQ(fade->GetFollowingSelectable(), static_cast<IqxBarSelectableItem *>(amplify));
    EXPECT_EQ(echo->GetSelectionParent(), EffectBar);
    EXPECT_EQ(echo->Item()->GetSelectionParent(), EffectBar);
    // Toolbars follow each other in the manager's order; the last is followed by the first.
    TqxBars *bars = Manager->Bars();
    EXPECT_EQ(bars->Items(0)->GetFollowingSelectable(),
              static_cast<IqxBarSelectableItem *>(bars->Items(1)));
    EXPECT_EQ(bars->Items(bars->Count() - 1)->GetFollowingSelectable(),
              static_cast<IqxBarSelectableItem *>(bars->Items(0)));
    EXPECT_EQ(EffectBar->GetAllowedActions(), CustomizationActionBit(caDelete));
    TList owners;
    echo->CollectSelectionOwners(&owners);
    EXPECT_EQ(owners.Count(), 2);
    EXPECT_GE(owners.IndexOf(EffectBar), 0);
    EXPECT_GE(owners.IndexOf(echo->Item()), 0);

    // Esc: the selected link hands the selection to its toolbar.
    Controller->ChangeSelection(echo, soAlone);
    EXPECT_TRUE(Controller->SelectParentOfSelection());
    EXPECT_EQ(Controller->LastSelected(), EffectBar);
    EXPECT_TRUE(EffectBar->IsSelectedInDesign());
    EXPECT_FALSE(echo->IsSelectedInDesign());
    Manager->SetIsCustomizing(false);
}

} // namespace
