#include "platform/fw/message_box.h"

#include "platform/tests/window_recorder.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/window_geometry.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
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

// The box is a window of its own over its owner: keys typed into it (Ctrl+A and Ctrl+C to take
// its text along) reach no keyboard hook, so no shortcut of the window under it runs meanwhile.
TEST(QtMessageBox, KeysTypedIntoTheBoxReachNoHookOfItsOwner)
{
    window_test::TRecordingWindow owner(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 100));
    std::vector<WPARAM> hooked;
    HHOOK hook = nullptr;
    hook = SetWindowsHookEx(
        WH_KEYBOARD,
        [&](Integer code, WPARAM key, LPARAM flags) -> LRESULT {
            hooked.push_back(key);
            return CallNextHookEx(hook, code, key, flags);
        },
        nullptr,
        GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    bool typed = false;
    WhenTheBoxIsUp([&](QMessageBox *box) {
        for (const int key : {Qt::Key_A, Qt::Key_C}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
        typed = true;
        box->escapeButton()->click();
    });
    EXPECT_EQ(MessageBox(owner.Handle(),
                         QStringLiteral("The file is cut short."),
                         QStringLiteral("Quillon"),
                         MB_OK | MB_ICONWARNING),
              IDOK);
    EXPECT_TRUE(typed);
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
}

// A long path breaks where it must: the box stays on its screen and every character of the name
// shows. What is copied from it is the text as written, without the breaks.
TEST(QtMessageBox, ALongPathWrapsInsideTheBoxAndIsCopiedAsWritten)
{
    const QString path
        = QStringLiteral("/home/someone/Music/out/") + QString(241, u'N') + QStringLiteral(".wav");
    const QString text = QStringLiteral("The file \"%1\" is damaged: its end is missing.\r\n\r\n"
                                        "What it holds has been opened.")
                             .arg(path);
    QString copied;
    WhenTheBoxIsUp([&](QMessageBox *box) {
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->frameGeometry().width();
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // No word of the text is wider than the label, and all its lines fit in it.
        EXPECT_LE(label->minimumSizeHint().width(), label->width());
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        QGuiApplication::clipboard()->clear();
        for (const int key : {Qt::Key_A, Qt::Key_C}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(label, &press);
        }
        copied = QGuiApplication::clipboard()->text();
        box->escapeButton()->click();
    });
    MessageBox(nullptr, text, QStringLiteral("Quillon"), MB_OK | MB_ICONHAND);
    // As the box gives it: its line ends without the carriage return.
    EXPECT_EQ(copied, QString(text).remove(QLatin1Char('\r')));
}

} // namespace
