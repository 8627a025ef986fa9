// The system menu of an MDI child, opened by a press on its caption's icon: where it shows, which
// entries it offers in each state, the commands they send (moving and sizing from the keys, the
// next child), how Escape and presses outside close it, and a second press on the icon, which
// closes the window when it comes within the double-click time.

#include "platform/tests/mdi_caption_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "testing/support/fake_clock.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <vector>

namespace {

/// A step of a script: what it waits for, then what it does.
struct TStep
{
    std::function<bool()> Ready;
    std::function<void()> Act;
};

QMenu *OpenMenu()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu != nullptr && menu->isVisible() ? menu : nullptr;
}

QAction *Entry(QMenu *Menu, const QString &Text)
{
    for (QAction *action : Menu->actions()) {
        if (action->text() == Text) {
            return action;
        }
    }
    return nullptr;
}

/// A press (and a release, unless it is outside the menu) at a point of the menu widget, as the
/// window system hands the open popup every press.
void PressOnMenu(QMenu *Menu, QPoint Local, bool Release = true)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type,
                          QPointF(Local),
                          QPointF(Menu->mapToGlobal(Local)),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Menu, &event);
        if (!Release) {
            return;
        }
    }
}

class MDISystemMenu : public mdi_test::TMDICaption
{
protected:
    /// The icon's centre in window coordinates.
    TPoint Icon() const
    {
        return TPoint{Frame() + 8, Frame() + GetSystemMetrics(SM_CYCAPTION) / 2};
    }

    /// Presses on the icon; the steps run in turn from the loops the press starts, each once
    /// what it waits for shows. A step that never comes, or loops that do not end after the
    /// last step, fail the test and close the menu.
    void PressIcon(std::vector<TStep> Steps)
    {
        FSteps = std::move(Steps);
        FNext = 0;
        FTurns = 0;
        const Integer run = ++FRun;
        QTimer::singleShot(0, &FContext, [this, run] { Tick(run); });
        HWND window = Window;
        SimulateMouse(window, WM_LBUTTONDOWN, ToClient(Icon()));
        ++FRun; // the press came back: its steps end
        // The release went to the menu; the program's windows see it as the window system
        // would give it, once nothing is open any more.
        SimulateMouse(IsWindow(window) ? window : Main->Handle(), WM_LBUTTONUP, TPoint{0, 0});
        EXPECT_EQ(FNext, FSteps.size()) << "a step did not run";
        EXPECT_EQ(OpenMenu(), nullptr);
    }

    /// Waits for the menu, then chooses the entry.
    static TStep Choose(const QString &Text)
    {
        return {[] { return OpenMenu() != nullptr; },
                [Text] {
                    QMenu *menu = OpenMenu();
                    QAction *action = Entry(menu, Text);
                    ASSERT_NE(action, nullptr) << Text.toStdString();
                    PressOnMenu(menu, menu->actionGeometry(action).center());
                }};
    }

    /// Waits for the move or size loop, then presses the keys.
    TStep Keys(std::vector<Word> AKeys)
    {
        return {[this] { return GetCapture() == Window; },
                [this, AKeys] {
                    for (Word key : AKeys) {
                        SimulateKeyPress(Window, key);
                    }
                }};
    }

private:
    void Tick(Integer Run)
    {
        if (Run != FRun) {
            return;
        }
        if (FNext < FSteps.size() && FSteps[FNext].Ready()) {
            FTurns = 0;
            const std::function<void()> act = FSteps[FNext++].Act;
            act();
        } else if (++FTurns > 500) {
            ADD_FAILURE() << (FNext < FSteps.size() ? "a step waited in vain"
                                                    : "the menu or the loop did not end");
            FNext = FSteps.size() + 1;
            if (QMenu *menu = OpenMenu()) {
                menu->hide();
            }
            ReleaseCapture();
            return;
        }
        QTimer::singleShot(0, &FContext, [this, Run] { Tick(Run); });
    }

    std::vector<TStep> FSteps;
    size_t FNext = 0;
    Integer FTurns = 0;
    Integer FRun = 0;
    QObject FContext; // ends the steps' timers with the test
};

} // namespace

TEST_F(MDISystemMenu, APressOnTheIconOpensTheMenuBelowItWithTheEntriesTheStateAllows)
{
    struct TSeen
    {
        QRect Geometry;
        QStringList Enabled;
        QString Bold;
    };
    const auto look = [](TSeen &Seen) {
        return TStep{[] { return OpenMenu() != nullptr; },
                     [&Seen] {
                         QMenu *menu = OpenMenu();
                         Seen.Geometry = menu->geometry();
                         for (QAction *action : menu->actions()) {
                             if (!action->isSeparator() && action->isEnabled()) {
                                 Seen.Enabled << action->text();
                             }
                             if (action->font().bold()) {
                                 Seen.Bold = action->text();
                             }
                         }
                         menu->hide();
                     }};
    };
    TSeen restored;
    PressIcon({look(restored)});
    TRect outer;
    GetWindowRect(Window, &outer);
    // At the caption's left end, just below it.
    EXPECT_EQ(restored.Geometry.left(), outer.Left + Frame() + 1);
    EXPECT_EQ(restored.Geometry.top(), outer.Top + Frame() + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(restored.Enabled.join(u','),
              QStringLiteral("&Move,&Size,Mi&nimize,Ma&ximize,&Close\tCtrl+F4,Nex&t\tCtrl+F6"));
    EXPECT_EQ(restored.Bold, QStringLiteral("&Close\tCtrl+F4"));

    SendMessage(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    TSeen minimized;
    PressIcon({look(minimized)});
    EXPECT_EQ(minimized.Enabled.join(u','),
              QStringLiteral("&Restore,&Move,Ma&ximize,&Close\tCtrl+F4,Nex&t\tCtrl+F6"));
    EXPECT_EQ(minimized.Bold, QStringLiteral("&Restore"));
    EXPECT_TRUE(IsIconic(Window));
}

TEST_F(MDISystemMenu, TheChosenEntrysCommandActs)
{
    PressIcon({Choose(QStringLiteral("Mi&nimize"))});
    ASSERT_TRUE(IsIconic(Window));
    PressIcon({Choose(QStringLiteral("&Restore"))});
    ASSERT_FALSE(IsIconic(Window));
    EXPECT_EQ(Child->BoundsRect(), (TRect{20, 30, 320, 230}));
    PressIcon({Choose(QStringLiteral("Ma&ximize"))});
    ASSERT_TRUE(IsZoomed(Window));
    SendMessage(Window, WM_SYSCOMMAND, SC_RESTORE, 0);

    // Moved and sized from the keys, 8 pixels an arrow, until Enter; Escape puts it back.
    PressIcon({Choose(QStringLiteral("&Move")), Keys({VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN})});
    EXPECT_EQ(Child->BoundsRect(), (TRect{36, 38, 336, 238}));
    PressIcon({Choose(QStringLiteral("&Size")), Keys({VK_LEFT, VK_LEFT, VK_UP, VK_RETURN})});
    EXPECT_EQ(Child->BoundsRect(), (TRect{20, 30, 336, 238}));
    PressIcon({Choose(QStringLiteral("&Move")), Keys({VK_LEFT, VK_ESCAPE})});
    EXPECT_EQ(Child->BoundsRect(), (TRect{20, 30, 336, 238}));
    EXPECT_EQ(GetCapture(), nullptr);

    // Next: the other child, which has waited longest.
    auto *other = new TForm(Main);
    other->SetFormStyle(fsMDIChild);
    other->SetBounds(360, 100, 200, 150);
    other->Show();
    ASSERT_EQ(ActiveMDIChild(Main), other);
    PressIcon({Choose(QStringLiteral("Nex&t\tCtrl+F6"))});
    EXPECT_EQ(ActiveMDIChild(Main), other);

    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    PressIcon({Choose(QStringLiteral("&Close\tCtrl+F4"))});
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(Window));
}

TEST_F(MDISystemMenu, EscapeAndPressesOutsideCloseTheMenuWithoutACommand)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Close;
    };
    const TCase cases[] = {
        {"Escape",
         [] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(OpenMenu(), &escape);
         }},
        {"a press beside the menu, which the window system gives the menu",
         [] {
             QMenu *menu = OpenMenu();
             PressOnMenu(menu, QPoint(menu->width() + 40, 10), false);
         }},
        {"a press that reaches the parent window instead",
         [this] {
             SimulateMouse(Main->Handle(), WM_LBUTTONDOWN, TPoint{500, 400});
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        PressIcon({{[] { return OpenMenu() != nullptr; }, c.Close}});
        EXPECT_TRUE(IsWindow(Window));
        EXPECT_FALSE(IsIconic(Window) || IsZoomed(Window));
        EXPECT_EQ(Child->BoundsRect(), (TRect{20, 30, 320, 230}));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(MDISystemMenu, ASecondPressOnTheIconWithinTheDoubleClickTimeClosesTheWindow)
{
    testing_support::TFakeClock clock;
    const auto secondPress = [this, &clock](bool Slow, bool ThroughMenu) {
        return TStep{[] { return OpenMenu() != nullptr; },
                     [this, &clock, Slow, ThroughMenu] {
                         if (Slow) {
                             clock.Advance(GetDoubleClickTime() + 1);
                         }
                         if (ThroughMenu) {
                             TRect outer;
                             GetWindowRect(Window, &outer);
                             QMenu *menu = OpenMenu();
                             const QPoint icon(outer.Left + Icon().X, outer.Top + Icon().Y);
                             PressOnMenu(menu, menu->mapFromGlobal(icon), false);
                         } else {
                             SimulateMouse(Window, WM_LBUTTONDOWN, ToClient(Icon()));
                         }
                     }};
    };
    // Slow: the menu closes, the window stays.
    PressIcon({secondPress(true, false)});
    EXPECT_TRUE(IsWindow(Window));
    PressIcon({secondPress(true, true)});
    EXPECT_TRUE(IsWindow(Window));

    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    for (bool throughMenu : {true, false}) {
        SCOPED_TRACE(throughMenu ? "through the menu" : "through the window");
        if (!IsWindow(Window)) {
            Child = new TForm(Main);
            Child->SetFormStyle(fsMDIChild);
            Child->SetBounds(20, 30, 300, 200);
            Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
            Child->Show();
            Window = Child->Handle();
        }
        PressIcon({secondPress(false, throughMenu)});
        Application->ProcessMessages();
        EXPECT_FALSE(IsWindow(Window));
    }
}
