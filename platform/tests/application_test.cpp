#include "platform/fw/application.h"

#include "platform/fw/exceptions.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"
#include "testing/support/recording_message_box.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using testing_support::TRecordingMessageBoxService;

constexpr UINT WM_TEST = WM_USER + 1;

void DrainQueue()
{
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Each test gets its own application object, so that titles, events and the terminated state
// do not leak into other tests; the program-wide one is used only where the platform calls it.
class ApplicationTest : public ::testing::Test
{
protected:
    ApplicationTest() { App.SetTitle(QStringLiteral("Quillon")); }
    ~ApplicationTest() override { DrainQueue(); }

    TApplication App{nullptr};
    TRecordingMessageBoxService Boxes;
};

struct TShowExceptionCase
{
    const char *Message;
    const char *Shown;
};

TEST_F(ApplicationTest, HandleExceptionShowsTheMessageWithTheTitleAsCaption)
{
    // A full stop is added unless the text ends in one or in a character sorting before it.
    const TShowExceptionCase cases[] = {
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(none)", "(none)"},
        {"Really?", "Really?."},
        {"", ""},
    };
    for (const auto &c : cases) {
        try {
            throw EConvertError(QString::fromUtf8(c.Message));
        } catch (...) {
            App.HandleException(nullptr);
        }
        EXPECT_EQ(Boxes.Last().Text, QString::fromUtf8(c.Shown)) << c.Message;
        EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Quillon"));
        EXPECT_EQ(Boxes.Last().Flags, MB_OK | MB_ICONERROR);
    }
    EXPECT_EQ(Boxes.Calls().size(), std::size(cases));
}

TEST_F(ApplicationTest, HandleExceptionCoversOtherFamiliesAndStaysSilentForAbort)
{
    try {
        throw std::runtime_error("disk full");
    } catch (...) {
        App.HandleException(nullptr);
    }
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("disk full."));
    try {
        throw EAbort(QStringLiteral("Operation aborted"));
    } catch (...) {
        App.HandleException(nullptr);
    }
    App.HandleException(nullptr, nullptr);
    EXPECT_EQ(Boxes.Calls().size(), 1u);
}

TEST_F(ApplicationTest, OnExceptionReplacesTheBox)
{
    std::vector<QString> reported;
    App.OnException = [&](TObject *, Exception &e) { reported.push_back(e.Message()); };
    try {
        throw Exception(QStringLiteral("bad value"));
    } catch (...) {
        App.HandleException(nullptr);
    }
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("bad value")});
    EXPECT_TRUE(Boxes.Calls().empty());
}

TEST_F(ApplicationTest, TitleDefaultsToTheExecutableName)
{
    TApplication fresh(nullptr);
    EXPECT_EQ(fresh.Title(), QStringLiteral("platform_tests"));
    EXPECT_TRUE(fresh.ExeName().endsWith(QStringLiteral("/platform_tests")));
}

TEST_F(ApplicationTest, InitializeRefusesASecondConnectionAndKeepsTheFirst)
{
    QCoreApplication *running = QCoreApplication::instance();
    ASSERT_NE(running, nullptr);
    char name[] = "quillon";
    char *argv[] = {name, nullptr};
    int argc = 1;
    EXPECT_THROW((void)App.Initialize(argc, argv), EInvalidOperation);
    EXPECT_EQ(QCoreApplication::instance(), running);
}

TEST_F(ApplicationTest, MessageBoxAnswersThroughTheService)
{
    Boxes.Answer(IDCANCEL);
    EXPECT_EQ(
        App.MessageBox(QStringLiteral("Save changes?"), QStringLiteral("Quillon"), MB_YESNOCANCEL),
        IDCANCEL);
    // Without a queued answer, the default button answers.
    EXPECT_EQ(App.MessageBox(QStringLiteral("Again?"),
                             QStringLiteral("Quillon"),
                             MB_YESNOCANCEL | MB_DEFBUTTON2),
              IDNO);
    EXPECT_EQ(App.MessageBox(QStringLiteral("Retry?"),
                             QStringLiteral("Quillon"),
                             MB_RETRYCANCEL | MB_DEFBUTTON4),
              IDRETRY);
    ASSERT_EQ(Boxes.Calls().size(), 3u);
    EXPECT_EQ(Boxes.Calls()[0].Text, QStringLiteral("Save changes?"));
    EXPECT_EQ(Boxes.Calls()[0].Flags, MB_YESNOCANCEL);
}

TEST_F(ApplicationTest, ProcessMessagesDeliversEverythingWaitingAndTakesTheQuitRequest)
{
    std::vector<WPARAM> seen;
    HWND window = AllocateHWnd([&](TMessage &m) {
        if (m.Msg == WM_TEST) {
            seen.push_back(m.WParam);
            if (m.WParam < 3) {
                PostMessage(window, WM_TEST, m.WParam + 1, 0); // posted while processing
            }
        }
    });
    PostMessage(window, WM_TEST, 1, 0);
    App.ProcessMessages();
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_FALSE(App.Terminated());

    App.Terminate();
    EXPECT_FALSE(App.Terminated()) << "only taking the quit request terminates";
    App.ProcessMessages();
    EXPECT_TRUE(App.Terminated());
    DeallocateHWnd(window);
}

TEST_F(ApplicationTest, RunLoopsUntilTerminatedReportingExceptionsAndIdling)
{
    HWND window = AllocateHWnd([&](TMessage &m) {
        if (m.Msg == WM_TEST && m.WParam == 1) {
            throw Exception(QStringLiteral("first failed"));
        }
        if (m.Msg == WM_TEST && m.WParam == 2) {
            App.Terminate();
        }
    });
    int idles = 0;
    int handlerRuns = 0;
    App.OnIdle = [&](TObject *, bool &done) {
        ++idles;
        if (idles == 1) {
            done = false; // call again at once: the idle handlers wait for a finished idle
        } else if (idles == 2) {
            PostMessage(window, WM_TEST, 2, 0);
        }
    };
    App.AddIdleHandler(this, [&] { ++handlerRuns; });
    PostMessage(window, WM_TEST, 1, 0);
    App.Run();
    EXPECT_TRUE(App.Terminated());
    EXPECT_FALSE(App.Running());
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("first failed."));
    EXPECT_GE(idles, 2);
    EXPECT_EQ(handlerRuns, idles - 1);
    App.RemoveIdleHandler(this);
    DeallocateHWnd(window);
}

TEST_F(ApplicationTest, ExceptionsFromQtsEventLoopReachTheProgramsApplication)
{
    const QString savedTitle = Application->Title();
    Application->SetTitle(QStringLiteral("Quillon Pro"));
    HWND window = AllocateHWnd([](TMessage &m) {
        if (m.Msg == WM_TEST) {
            throw Exception(QStringLiteral("Cannot open file"));
        }
    });
    PostMessage(window, WM_TEST, 0, 0);
    QCoreApplication::processEvents(); // delivered by Qt, not by a loop of ours
    Application->SetTitle(savedTitle);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("Cannot open file."));
    EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Quillon Pro"));
    DeallocateHWnd(window);
}

} // namespace
