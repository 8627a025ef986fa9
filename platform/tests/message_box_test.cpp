#include "platform/fw/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the check on the real box once it is up, then lets the check close it.
void WhenTheBoxIsUp(std::function<void(QMessageBox *)> check)
{
    QTimer::singleShot(0, [check] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget);
                box != nullptr && box->isVisible()) {
                check(box);
                return;
            }
        }
        WhenTheBoxIsUp(check); // not shown yet: look again on the next turn
    });
}

TEST(QtMessageBox, ShowsTheStyleAsPlainTextAndAnswersTheChosenButton)
{
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
    WhenTheBoxIsUp([](QMessageBox *box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Quillon"));
        EXPECT_EQ(box->text(), QStringLiteral("<b>Save</b> changes?"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->buttons().size(), 3);
        ASSERT_NE(box->defaultButton(), nullptr);
        box->defaultButton()->click();
    });
    EXPECT_EQ(MessageBox(nullptr,
                         QStringLiteral("<b>Save</b> changes?"),
                         QStringLiteral("Quillon"),
                         MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDNO);
}

TEST(QtMessageBox, EscapeAnswersCancelAndOwnButtonsAnswerTheirIds)
{
    WhenTheBoxIsUp([](QMessageBox *box) {
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->escapeButton()->click();
    });
    EXPECT_EQ(MessageBox(nullptr,
                         QStringLiteral("Delete?"),
                         QStringLiteral("Quillon"),
                         MB_OKCANCEL | MB_ICONWARNING),
              IDCANCEL);

    WhenTheBoxIsUp([](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == QStringLiteral("&Continue")) {
                button->click();
            }
        }
    });
    EXPECT_EQ(MessageBox(
                  nullptr, QStringLiteral("Busy"), QStringLiteral("Quillon"), MB_CANCELTRYCONTINUE),
              IDCONTINUE);
}

} // namespace
