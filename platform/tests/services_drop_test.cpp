#include "platform/win/shell/drop_files.h"
#include "platform/win/window_core.h"

#include <gtest/gtest.h>

namespace {

struct TReceivedDrop
{
    QStringList Files;
    TPoint Point;
    bool InClient = false;
};

class ServicesDropTest : public ::testing::Test
{
protected:
    ServicesDropTest()
    {
        Window = AllocateHWnd([this](TMessage &message) {
            if (message.Msg != WM_DROPFILES) {
                return;
            }
            auto drop = reinterpret_cast<HDROP>(message.WParam);
            Kept = drop;
            TReceivedDrop received;
            const UINT count = DragQueryFile(drop, DRAG_QUERY_FILE_COUNT, nullptr);
            for (UINT i = 0; i < count; ++i) {
                QString name;
                const UINT length = DragQueryFile(drop, i, &name);
                EXPECT_EQ(length, static_cast<UINT>(name.size()));
                received.Files << name;
            }
            EXPECT_EQ(DragQueryFile(drop, count, nullptr), 0u);
            received.InClient = DragQueryPoint(drop, &received.Point) != 0;
            Received.push_back(received);
            if (FinishInHandler) {
                DragFinish(drop);
            }
        });
    }
    ~ServicesDropTest() override { DeallocateHWnd(Window); }

    HWND Window = nullptr;
    HDROP Kept = nullptr;
    bool FinishInHandler = true;
    std::vector<TReceivedDrop> Received;
};

TEST_F(ServicesDropTest, AcceptingWindowGetsEveryNameWhole)
{
    const QString longName
        = QStringLiteral("/music/") + QString(300, u'a') + QStringLiteral(".wav");
    EXPECT_FALSE(DeliverDroppedFiles(Window, {QStringLiteral("/music/a.wav")}, Point(1, 2)));
    EXPECT_TRUE(Received.empty());

    DragAcceptFiles(Window, 1);
    EXPECT_TRUE(AcceptsDroppedFiles(Window));
    ASSERT_TRUE(DeliverDroppedFiles(Window, {longName, QStringLiteral("/music")}, Point(10, 20)));
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].Files, QStringList({longName, QStringLiteral("/music")}));
    EXPECT_EQ(Received[0].Point, Point(10, 20));
    EXPECT_TRUE(Received[0].InClient);

    EXPECT_FALSE(DeliverDroppedFiles(Window, {}, Point(0, 0)));
    DragAcceptFiles(Window, 0);
    EXPECT_FALSE(DeliverDroppedFiles(Window, {longName}, Point(0, 0)));
    EXPECT_EQ(Received.size(), 1u);
}

TEST_F(ServicesDropTest, HandlesAreReleasedAfterTheMessageAndRefusedAfterwards)
{
    FinishInHandler = false;
    DragAcceptFiles(Window, 1);
    ASSERT_TRUE(DeliverDroppedFiles(Window, {QStringLiteral("/a.wav")}, Point(0, 0), false));
    EXPECT_FALSE(Received[0].InClient);
    // The handler kept the handle without releasing it; it is released all the same.
    QString name;
    EXPECT_EQ(DragQueryFile(Kept, 0, &name), 0u);
    EXPECT_EQ(DragQueryFile(Kept, DRAG_QUERY_FILE_COUNT, nullptr), 0u);
    TPoint point;
    EXPECT_EQ(DragQueryPoint(Kept, &point), 0);
    DragFinish(Kept); // twice does no harm
    EXPECT_EQ(DragQueryFile(reinterpret_cast<HDROP>(&point), DRAG_QUERY_FILE_COUNT, nullptr), 0u);
    DragAcceptFiles(Window, 0);
}

TEST(ServicesDropUrls, OnlyLocalFilesAreTaken)
{
    EXPECT_EQ(LocalFilesOf({QUrl::fromLocalFile(QStringLiteral("/music/a b.wav")),
                            QUrl(QStringLiteral("https://example.org/x.wav")),
                            QUrl::fromLocalFile(QStringLiteral("/music/c.mp3"))}),
              QStringList({QStringLiteral("/music/a b.wav"), QStringLiteral("/music/c.mp3")}));
}

TEST(ServicesDropWindows, DestroyedWindowsNoLongerAccept)
{
    HWND window = AllocateHWnd([](TMessage &) {});
    DragAcceptFiles(window, 1);
    DeallocateHWnd(window);
    EXPECT_FALSE(AcceptsDroppedFiles(window));
}

} // namespace
