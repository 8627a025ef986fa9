// The navigation pane's customize menu on the screen: its owner-drawn items in the pane's colours
// with the menu's own images, the selected look under the pointer, and a click that chooses.

#include "platform/fw/menus/menus.h"
#include "platform/win/colors.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/tests/nav_pane_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <cstdlib>

namespace {

class NavPaneCustomizeMenu : public navbar_test::NavPaneFixture
{
protected:
    ~NavPaneCustomizeMenu() override
    {
        if (QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menu->hide();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Send(QMenu *AMenu, QEvent::Type AType, QPoint AAt)
    {
        const bool press = AType == QEvent::MouseButtonPress;
        QMouseEvent event(AType,
                          QPointF(AAt),
                          QPointF(AMenu->mapToGlobal(AAt)),
                          AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          press ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(AMenu, &event);
    }
    static bool Near(QRgb APixel, TColor AColor)
    {
        const COLORREF c = ColorToRGB(AColor);
        return std::abs(qRed(APixel) - Integer(GetRValue(c))) <= 8
               && std::abs(qGreen(APixel) - Integer(GetGValue(c))) <= 8
               && std::abs(qBlue(APixel) - Integer(GetBValue(c))) <= 8;
    }
    /// Pixels of the rectangle that differ from the colour at its left edge's middle.
    static Integer Marks(const QImage &AImage, const QRect &R)
    {
        Integer marks = 0;
        for (int y = R.top(); y <= R.bottom(); ++y) {
            const QRgb ground = AImage.pixel(R.left(), y);
            for (int x = R.left(); x <= R.right(); ++x) {
                marks += AImage.pixel(x, y) != ground ? 1 : 0;
            }
        }
        return marks;
    }
};

TEST_F(NavPaneCustomizeMenu, ItemsAreDrawnInThePanesLookWithImagesAndChosenByTheMouse)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Bar->SetBounds(0, 0, 2 + 18 + 22 + 10, 300);
    Show();
    Click(Center(Pane()->OverflowPanel()->SignRect));
    QPointer<QMenu> shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    const QList<QAction *> actions = shown->actions();
    // More, Fewer, Add or Remove, the line, G2, G3.
    ASSERT_EQ(actions.size(), 6);
    const Integer itemHeight = 2 * 3 + 16;
    const TqxNavPaneColors colors = NavPaneColors();
    const QImage pixels = shown->grab().toImage();
    for (int i : {0, 1, 4, 5}) {
        const QRect r = shown->actionGeometry(actions[i]);
        EXPECT_EQ(r.height(), itemHeight) << i;
        const int middle = r.center().y();
        // The image column starts in the first button colour; the caption's ground is the menu's.
        EXPECT_TRUE(Near(pixels.pixel(r.left(), middle), colors.Button1)) << i;
        EXPECT_TRUE(Near(pixels.pixel(r.right() - 2, middle), clMenu)) << i;
        // An image in the column: the arrows for More and Fewer, the default folder for groups.
        const QRect image(r.left() + 3, r.top() + 3, 16, 16);
        EXPECT_GT(Marks(pixels, image), 20) << i;
    }
    // The line runs from half a column past the column to the right edge.
    const QRect line = shown->actionGeometry(actions[3]);
    const TColor lineColor = MixWithBlack(colors.Button2, 80);
    const int lineY = line.top() + line.height() / 2;
    EXPECT_TRUE(Near(pixels.pixel(line.right() - 2, lineY), lineColor));
    EXPECT_FALSE(Near(pixels.pixel(line.left() + 2 * 3 + 16 + 2, lineY), lineColor));

    // Under the pointer an item takes the hot gradient across its whole width.
    const QRect g3 = shown->actionGeometry(actions[5]);
    Send(shown, QEvent::MouseMove, g3.center());
    const QImage hot = shown->grab().toImage();
    EXPECT_FALSE(Near(hot.pixel(g3.right() - 2, g3.center().y()), clMenu));
    EXPECT_TRUE(Near(pixels.pixel(g3.right() - 2, g3.center().y()), clMenu));
    Send(shown, QEvent::MouseButtonPress, g3.center());
    Send(shown, QEvent::MouseButtonRelease, g3.center());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Bar->GetActiveGroupIndex(), 3);
}

TEST_F(NavPaneCustomizeMenu, TheButtonIsDrawnDroppedDownUntilItsMenuCloses)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Bar->SetBounds(0, 0, 2 + 18 + 22 + 10, 300);
    Show();
    const TqxNavBarPartCode sign{nppOverflowPanelSign, -1};
    Click(Center(Pane()->OverflowPanel()->SignRect));
    QPointer<QMenu> shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(PaneController()->GetPartState(sign), nppsDroppedDown);
    shown->hide();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(PaneController()->DroppedDownPart(), TqxNavBarPartCode{});
    EXPECT_NE(PaneController()->GetPartState(sign), nppsDroppedDown);
}

} // namespace
