#pragma once

// The main window while its bars are customized, with input driven inside the modal loops it
// starts (a drag, a popup): a script posted to the form runs once such a loop reads its
// messages, and links are dragged with the mouse through a list of stops.

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <vector>

class TCustomizingDragFixture : public TMainWindowFixture
{
protected:
    static constexpr UINT WM_RUN_SCRIPT = WM_APP + 12;

    TCustomizingDragFixture()
    {
        SavedFormProc = Form->WindowProc();
        Form->SetWindowProc([this](TMessage &Message) {
            if (Message.Msg == WM_RUN_SCRIPT && Script) {
                auto script = std::move(Script);
                Script = nullptr;
                script();
                return;
            }
            SavedFormProc(Message);
        });
        Manager->SetIsCustomizing(true);
    }
    ~TCustomizingDragFixture() override
    {
        if (Manager != nullptr) {
            Manager->SetIsCustomizing(false);
        }
        Form->SetWindowProc(SavedFormProc);
    }

    /// Runs AScript once the next modal loop (a popup, a drag) reads its messages.
    void WhenLoopRuns(std::function<void()> AScript)
    {
        Script = std::move(AScript);
        PostMessage(Form->Handle(), WM_RUN_SCRIPT, 0, 0);
    }

    /// File gets so many entries that its menu scrolls; the menu is opened.
    TqxBarSubMenuControl *OpenLongFileMenu()
    {
        for (Integer i = 0; i < 40; ++i) {
            auto *entry = new TqxBarButton(Form.get());
            entry->SetName(QStringLiteral("Entry%1").arg(i));
            entry->SetCaption(QStringLiteral("Entry %1").arg(i));
            File->ItemLinks()->AddItem(entry);
        }
        ClickLink(MainMenu->ItemLinks()->Links(0));
        auto *menu = dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
        EXPECT_NE(menu, nullptr);
        if (menu != nullptr) {
            UpdateWindow(menu->Handle());
            EXPECT_TRUE(menu->IsBottomScrollButtonVisible());
        }
        return menu;
    }

    /// A stop of a drag: the screen point the pointer moves to next, or none (it stays).
    using TDragStop = std::function<std::optional<TPoint>()>;

    /// Presses on the link, moves the pointer past the drag threshold and, once the drag runs,
    /// on to a screen point where the button is released (Ctrl held when ACopy).
    void DragWithMouse(TqxBarItemLink *ALink, const TPoint &AScreenTo, bool ACopy = false)
    {
        DragAlong(ALink, {[AScreenTo] { return AScreenTo; }}, ACopy);
    }

    /// The same through several stops, each asked for once the drag has followed the pointer
    /// to the one before (a menu opened on the way is there to point into); the button is
    /// released where the last stop left the pointer.
    void DragAlong(TqxBarItemLink *ALink, std::vector<TDragStop> AStops, bool ACopy = false)
    {
        // The windows are laid out and painted as the user saw them.
        Application->ProcessMessages();
        HWND form = Form->Handle();
        bool dragging = false;
        size_t next = 0;
        TPoint to;
        std::function<void()> step = [&] {
            dragging = BarDesignController()->Dragging;
            if (ACopy && next == 0) {
                SimulateKey(form, VK_CONTROL, true, TInputDelivery::Post);
            }
            if (const std::optional<TPoint> stop = AStops[next]()) {
                to = Form->ScreenToClient(*stop);
                SimulateMouse(form, WM_MOUSEMOVE, to, 0, TInputDelivery::Post);
            }
            if (++next < AStops.size()) {
                // The next stop is asked for once the input queued before it was handled.
                QMetaObject::invokeMethod(
                    qApp, [&] { WhenLoopRuns(step); }, Qt::QueuedConnection);
                return;
            }
            SimulateMouse(form, WM_LBUTTONUP, to, 0, TInputDelivery::Post);
            if (ACopy) {
                SimulateKey(form, VK_CONTROL, false, TInputDelivery::Post);
            }
        };
        WhenLoopRuns(step);
        HWND bar = ALink->BarControl()->Handle();
        const TPoint from = Centre(ALink->ItemRect());
        to = Form->ScreenToClient(ALink->BarControl()->ClientToScreen(from));
        SimulateMouse(bar, WM_MOUSEMOVE, from);
        SimulateMouse(bar, WM_LBUTTONDOWN, from);
        // The drag runs from this move on, until the button goes up.
        SimulateMouse(bar, WM_MOUSEMOVE, TPoint{from.X + 3, from.Y + 3});
        Application->ProcessMessages();
        EXPECT_TRUE(dragging);
        EXPECT_EQ(next, AStops.size());
        EXPECT_FALSE(BarDesignController()->Dragging);
        EXPECT_EQ(GetCapture(), nullptr);
    }

    /// A screen point in a link: its centre moved by (DX, DY).
    static TPoint At(TqxBarItemLink *ALink, Integer DX = 0, Integer DY = 0)
    {
        const TPoint centre = Centre(ALink->ItemRect());
        return ALink->BarControl()->ClientToScreen(TPoint{centre.X + DX, centre.Y + DY});
    }

    /// The captions of the links, a link that begins a group marked with "|".
    static QStringList Captions(TqxBarItemLinks *ALinks)
    {
        QStringList captions;
        for (Integer i = 0; i < ALinks->Count(); ++i) {
            captions << (ALinks->Links(i)->StoredBeginGroup() ? QStringLiteral("|") : QString())
                            + ALinks->Links(i)->Item()->Caption();
        }
        return captions;
    }

    std::function<void()> Script;
    TWndMethod SavedFormProc;
};
