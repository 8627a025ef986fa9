#include "platform/fw/actions/drag_manager.h"
#include "platform/win/virtual_keys.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A control occupying a rectangle of the screen that records the drag calls it gets.
class TFakeControl
    : public TObject
    , public IDragControl
{
public:
    TFakeControl(QString name, TRect screenRect, QStringList &log)
        : Name(std::move(name))
        , ScreenRect(screenRect)
        , Log(log)
    {}
    ~TFakeControl() override { DragManager().ControlDestroyed(this); }

    TObject *DragSender() override { return this; }
    TPoint ScreenToClient(TPoint p) const override
    {
        return {p.X - ScreenRect.Left, p.Y - ScreenRect.Top};
    }
    void DragOver(TObject *source, Integer x, Integer y, TDragState state, bool &accept) override
    {
        static const char *const names[] = {"enter", "leave", "move"};
        Log << QStringLiteral("%1 over %2 %3,%4 from %5")
                   .arg(Name, QLatin1String(names[state]))
                   .arg(x)
                   .arg(y)
                   .arg(NameOf(source));
        accept = Accepts && state != dsDragLeave;
        if (OnDragOver) {
            OnDragOver();
        }
    }
    void DragDrop(TObject *source, Integer x, Integer y) override
    {
        Log << QStringLiteral("%1 drop %2,%3 from %4").arg(Name).arg(x).arg(y).arg(NameOf(source));
        if (OnDrop) {
            OnDrop();
        }
    }
    void DoStartDrag(TDragObject *&object) override
    {
        Log << Name + QStringLiteral(" start");
        object = Supplied;
    }
    void DoEndDrag(TObject *target, Integer x, Integer y) override
    {
        Log << QStringLiteral("%1 end on %2 %3,%4").arg(Name, NameOf(target)).arg(x).arg(y);
    }
    TCursor DragCursor() const override { return crMultiDrag; }

    static QString NameOf(TObject *object)
    {
        auto *control = dynamic_cast<TFakeControl *>(object);
        return control != nullptr ? control->Name
                                  : (object != nullptr ? object->ClassName() : QStringLiteral("-"));
    }

    QString Name;
    TRect ScreenRect;
    QStringList &Log;
    bool Accepts = false;
    TDragObject *Supplied = nullptr;
    std::function<void()> OnDragOver;
    std::function<void()> OnDrop;
};

class ActionsDragTest : public ::testing::Test
{
protected:
    ActionsDragTest()
    {
        Editor
            = std::make_unique<TFakeControl>(QStringLiteral("editor"), Rect(0, 0, 100, 100), Log);
        List = std::make_unique<TFakeControl>(QStringLiteral("list"), Rect(200, 0, 300, 100), Log);
        Controls = {Editor.get(), List.get()};
        DragManager().SetTargetFinder([this](TPoint p) -> IDragControl * {
            for (TFakeControl *c : Controls) {
                const TRect &r = c->ScreenRect;
                if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) {
                    return c;
                }
            }
            return nullptr;
        });
    }
    ~ActionsDragTest() override
    {
        DragManager().CancelDrag();
        DragManager().SetTargetFinder(nullptr);
    }

    QStringList Log;
    std::unique_ptr<TFakeControl> Editor;
    std::unique_ptr<TFakeControl> List;
    std::vector<TFakeControl *> Controls;
};

TEST_F(ActionsDragTest, DropOnAnAcceptingControlAfterTheThreshold)
{
    TDragManager &drag = DragManager();
    List->Accepts = true;
    drag.BeginDrag(Editor.get(), Point(10, 10), false);
    EXPECT_TRUE(drag.Dragging(Editor.get()));
    EXPECT_FALSE(drag.Active());
    drag.MouseMove(Point(14, 14)); // within the default threshold of 5
    EXPECT_FALSE(drag.Active());
    drag.MouseMove(Point(15, 10));
    EXPECT_TRUE(drag.Active());
    EXPECT_EQ(drag.Cursor(), crNoDrop); // the editor itself does not accept
    drag.MouseMove(Point(210, 20));
    EXPECT_EQ(drag.Cursor(), crMultiDrag); // the source's drag cursor while accepted
    drag.MouseUp(Point(220, 30));
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(drag.Cursor(), crDefault);
    EXPECT_EQ(Log,
              QStringList({QStringLiteral("editor start"),
                           QStringLiteral("editor over enter 15,10 from editor"),
                           QStringLiteral("editor over move 15,10 from editor"),
                           QStringLiteral("editor over leave 210,20 from editor"),
                           QStringLiteral("list over enter 10,20 from editor"),
                           QStringLiteral("list over move 10,20 from editor"),
                           QStringLiteral("list over move 20,30 from editor"),
                           QStringLiteral("list drop 20,30 from editor"),
                           QStringLiteral("editor end on list 20,30")}));
}

TEST_F(ActionsDragTest, RefusedDropEscapeAndReleaseBeforeTheThresholdDropNothing)
{
    TDragManager &drag = DragManager();
    drag.BeginDrag(Editor.get(), Point(10, 10), true);
    drag.MouseUp(Point(20, 20)); // the editor refuses: it is told to leave
    EXPECT_EQ(Log.mid(Log.size() - 2),
              QStringList({QStringLiteral("editor over leave 20,20 from editor"),
                           QStringLiteral("editor end on - 20,20")}));

    Log.clear();
    List->Accepts = true;
    drag.BeginDrag(Editor.get(), Point(10, 10), true);
    drag.MouseMove(Point(250, 50));
    EXPECT_FALSE(drag.KeyDown(VK_RETURN));
    EXPECT_TRUE(drag.KeyDown(VK_ESCAPE));
    EXPECT_FALSE(drag.Dragging());
    EXPECT_FALSE(Log.join(u'|').contains(QStringLiteral("drop")));
    EXPECT_EQ(Log.last(), QStringLiteral("editor end on - 50,50"));
    EXPECT_FALSE(drag.KeyDown(VK_ESCAPE)); // nothing left to cancel

    Log.clear();
    drag.BeginDrag(Editor.get(), Point(10, 10), false);
    drag.MouseUp(Point(11, 11)); // a click, not a drag
    EXPECT_EQ(
        Log,
        QStringList({QStringLiteral("editor start"), QStringLiteral("editor end on - 10,10")}));
}

TEST_F(ActionsDragTest, SuppliedDragObjectIsTheSourceTargetsSee)
{
    TDragObject object;
    Editor->Supplied = &object;
    List->Accepts = true;
    DragManager().BeginDrag(Editor.get(), Point(10, 10), true);
    EXPECT_EQ(DragManager().DragObject(), &object);
    DragManager().MouseUp(Point(250, 10));
    EXPECT_TRUE(Log.contains(QStringLiteral("list drop 50,10 from TDragObject")));
    EXPECT_FALSE(
        Log.last().contains(QStringLiteral("end"))); // only control objects tell their control
}

TEST_F(ActionsDragTest, ControlsDestroyedDuringTheDragAreForgotten)
{
    TDragManager &drag = DragManager();
    List->Accepts = true;
    // The target goes away while it takes the drop: the source learns of no target.
    List->OnDrop = [this] {
        Controls.pop_back();
        List.reset();
    };
    drag.BeginDrag(Editor.get(), Point(10, 10), true);
    drag.MouseUp(Point(250, 10));
    EXPECT_EQ(Log.last(), QStringLiteral("editor end on - 50,10"));

    // The source goes away while a target is asked: the drag ends without calling it back.
    Log.clear();
    auto spare
        = std::make_unique<TFakeControl>(QStringLiteral("spare"), Rect(400, 0, 500, 100), Log);
    Controls.push_back(spare.get());
    spare->OnDragOver = [this, done = false]() mutable {
        if (!done) {
            done = true;
            Controls.erase(Controls.begin());
            Editor.reset();
        }
    };
    drag.BeginDrag(Editor.get(), Point(10, 10), true);
    drag.MouseMove(Point(450, 10));
    EXPECT_FALSE(drag.Dragging());
    EXPECT_FALSE(Log.join(u'|').contains(QStringLiteral("editor end")));
    EXPECT_EQ(Log.last(), QStringLiteral("spare over leave 50,10 from -"));
    Controls.clear();
}

} // namespace
