#pragma once

// A navigation pane (view 13) on a shown form, with helpers to build groups and read its layout.

#include "platform/fw/graphics/image_list.h"
#include "platform/fw/menus/menus.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <functional>
#include <initializer_list>

namespace navbar_test {

class NavPaneFixture : public NavBarFixture
{
protected:
    NavPaneFixture()
    {
        Bar->SetView(13);
        Bar->SetBounds(0, 0, 150, 300);
    }
    TqxNavBarNavigationPaneViewInfo *Pane()
    {
        return static_cast<TqxNavBarNavigationPaneViewInfo *>(Layout());
    }
    TqxNavBarNavigationPaneController *PaneController()
    {
        return static_cast<TqxNavBarNavigationPaneController *>(Bar->Controller());
    }
    /// A collapsible pane 150 pixels wide without the overflow panel, on a form with room for
    /// its popup.
    void MakeCollapsible()
    {
        Form->SetBounds(0, 0, 400, 320);
        Bar->OptionsView()->SetShowOverflowPanel(false);
        Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
        Bar->SetOriginalWidth(150);
    }
    /// Groups "G0", "G1", ... with two links each.
    void AddGroups(Integer ACount)
    {
        for (Integer i = 0; i < ACount; ++i) {
            AddGroupWithLinks(QStringLiteral("G%1").arg(i), {"a", "b"});
        }
    }
};

/// An image list of solid squares of the size, one per colour, owned by AOwner.
inline TCustomImageList *
SolidImages(TComponent *AOwner, Integer ASize, std::initializer_list<TColor> AColors)
{
    auto *list = new TCustomImageList(ASize, ASize, AOwner);
    for (TColor color : AColors) {
        TBitmap picture(ASize, ASize, pf24bit);
        picture.Canvas()->Brush()->SetColor(color);
        picture.Canvas()->FillRect({0, 0, ASize, ASize});
        list->Add(&picture, nullptr);
    }
    return list;
}

/// Stands in for the menu service while it lives: records the menu popped up and where.
class RecordingMenus : public IPopupMenuService
{
public:
    RecordingMenus()
        : FPrevious(SetPopupMenuService(this))
    {}
    ~RecordingMenus() override { SetPopupMenuService(FPrevious); }
    /// Shows nothing: the menu is closed again before the call returns.
    void Popup(TPopupMenu *AMenu, TPoint AScreenPoint) override
    {
        Menu = AMenu;
        Point = AScreenPoint;
        if (OnPopup) {
            OnPopup();
        }
        if (AMenu->OnClose) {
            AMenu->OnClose(AMenu);
        }
    }
    void MenuDestroyed(TPopupMenu *) override { Menu = nullptr; }

    TPopupMenu *Menu = nullptr;
    TPoint Point{};
    std::function<void()> OnPopup;

private:
    IPopupMenuService *FPrevious;
};

} // namespace navbar_test
