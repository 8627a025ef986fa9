/*
 * Sizes travel from the test to the layout through the item: a test stores a width and height on a
 * button, and the control registered for that button class returns them as its calculated size.
 * The fixture holds that registration for its own lifetime, so sized buttons belong inside tests
 * derived from it.
 */
#pragma once

// A form whose bars hold buttons of fixed sizes, so that toolbar and dock-site layouts come out
// in whole, known numbers.

#include "bar_fixture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_controls.h"

#include <initializer_list>
#include <utility>

namespace dock_test {

class TSizedButton : public TqxBarButton
{
    FW_CLASS(TSizedButton, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
    Integer FixedWidth = 23;
    Integer FixedHeight = 22;
};

class TSizedButtonControl : public TqxBarButtonControl
{
    FW_CLASS(TSizedButtonControl, TqxBarButtonControl)

public:
    using TqxBarButtonControl::TqxBarButtonControl;
    // The cast is unchecked, so this control may only serve a TSizedButton, the class it is
    // registered with.
    Integer CalcWidth() override { return static_cast<TSizedButton *>(GetItem())->FixedWidth; }
    Integer CalcHeight() override { return static_cast<TSizedButton *>(GetItem())->FixedHeight; }
};

class DockFixture : public TBarFixture
{
protected:
    DockFixture()
    {
        RegisterBarItem(TSizedButton::StaticClass(), TSizedButtonControl::StaticClass(), false);
        Form->Show();
        Top = Manager->Bars()->DefaultDockControl(dsTop);
    }
    // Runs before the base fixture's destructor, so the class is unregistered ahead of the base's
    // own teardown.
    ~DockFixture() override { UnregisterBarItem(TSizedButton::StaticClass()); }

    /// A bar docked at the top in a row, holding buttons of the given sizes.
    TqxBar *AddToolbar(const QString &AName,
                       Integer ARow,
                       std::initializer_list<std::pair<Integer, Integer>> ASizes,
                       Integer ADockedLeft = 0)
    {
        TqxBar *bar = AddBar(AName);
        for (const auto &size : ASizes) {
            // The link count before adding numbers the buttons from zero: bar "A" with three sizes
            // gets A0, A1 and A2.
            auto *button
                = AddItem<TSizedButton>(AName + QString::number(bar->ItemLinks()->Count()));
            button->FixedWidth = size.first;
            button->FixedHeight = size.second;
            bar->ItemLinks()->AddItem(button);
        }
        bar->SetDockingStyle(dsTop);
        bar->SetRow(ARow);
        bar->SetDockedLeft(ADockedLeft);
        return bar;
    }

    // The bar must already have a control. Right and bottom are exclusive: left 10 and width 23
    // give right 33.
    static TRect Bounds(TqxBar *ABar)
    {
        TqxBarControl *w = ABar->Control();
        return TRect{w->Left(), w->Top(), w->Left() + w->Width(), w->Top() + w->Height()};
    }

    TqxDockControl *Top = nullptr;
};

/// Whether the top-level window A lies above B.
inline bool IsAbove(HWND A, HWND B)
{
    // The walk runs from the top of the z-order downwards, so whichever window turns up first is
    // the higher one. If neither is top-level, the answer is false.
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == A || w == B) {
            return w == A;
        }
    }
    return false;
}

} // namespace dock_test
