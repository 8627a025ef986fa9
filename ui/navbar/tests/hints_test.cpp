// Hints of captions and links: which text the bar offers for the pointer, the window size it
// asks for, and that its own window paints through the bar.

#include "platform/fw/forms/hint_info.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/control/nav_bar_hint_window.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

namespace {

// Each test sends the bar a hint request through HintAt and then checks what came back in Info,
// the record that the request and the bar share. An answer also leaves state in the bar: the view
// info's HintBounds and the hint that the painter's DrawHintWindow draws. Tests that measure or
// paint therefore ask for a hint first. No pointer moves and no time passes here, because the
// message goes straight to the bar.
class NavBarHintsTest : public navbar_test::NavBarFixture
{
protected:
    // Both hints hold a short and a long part split by a bar, so a test can tell which part is
    // offered. Both switches start on, and a test that needs one off sets it itself.
    NavBarHintsTest()
    {
        Bar->SetView(8);
        Group = AddGroupWithLinks(QStringLiteral("Files"), {"Open", "Save"});
        Group->SetHint(QStringLiteral("All about files|Open, save and close them"));
        Link = Group->Link(0);
        Link->Item()->SetHint(QStringLiteral("Open a file|Shows the file dialog"));
        Options()->ShowGroupsHint = true;
        Options()->ShowLinksHint = true;
    }
    TqxNavBarCommonBehaviorOptions *Options() { return Bar->OptionsBehavior()->Common(); }
    TPoint CaptionPoint()
    {
        return Center(Layout()->GetGroupViewInfoByGroup(Group)->CaptionBounds);
    }
    TPoint LinkPoint() { return Center(Layout()->GetLinkViewInfoByLink(Link)->CaptionBounds); }
    /// Asks the bar as the platform does; the text it would show, or "(none)".
    QString HintAt(TPoint P)
    {
        // A fresh record each time keeps one answer from leaking into the next. It is reset in
        // place, so its address stays the same between requests.
        Info = THintInfo{};
        Info.HintControl = Bar;
        // Starts as the platform's plain window class, so finding the bar's own class afterwards
        // proves that the bar replaced it.
        Info.HintWindowClass = THintWindow::StaticClass();
        Info.CursorPos = P;
        const LRESULT result = Bar->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
        // A result of zero means the hint may show; any other result refuses it, whatever text is
        // left in HintStr.
        return result == 0 ? Info.HintStr : QStringLiteral("(none)");
    }

    TqxNavBarGroup *Group;
    TqxNavBarItemLink *Link;
    THintInfo Info;
};

TEST_F(NavBarHintsTest, OffersTheShortTextOfTheElementUnderThePointer)
{
    EXPECT_EQ(HintAt(LinkPoint()), QStringLiteral("Open a file"));
    EXPECT_EQ(Info.CursorRect, Layout()->GetLinkViewInfoByLink(Link)->Bounds);
    EXPECT_EQ(Info.HintWindowClass, TqxNavBarHintWindow::StaticClass());
    // The record carries its own address, which stays valid after HintAt returns because Info is a
    // member of the fixture.
    EXPECT_EQ(Info.HintData, &Info);
    EXPECT_EQ(HintAt(CaptionPoint()), QStringLiteral("All about files"));
    EXPECT_EQ(Info.CursorRect, Layout()->GetGroupViewInfoByGroup(Group)->CaptionBounds);
    // Two pixels above the bottom edge lies below the group's two links, so no element is hit.
    EXPECT_EQ(HintAt({2, Bar->ClientHeight() - 2}), QStringLiteral("(none)"));
}

TEST_F(NavBarHintsTest, SwitchesAndHandlersDecideWhetherAHintShows)
{
    struct TCase
    {
        const char *Name;
        bool GroupsHint;
        bool LinksHint;
        bool OnCaption;
        // Null leaves the item's own hint alone, while an empty string replaces it with nothing.
        const char *Handler; // replaces the text when not null
        const char *Expected;
    };
    // With "New|long" the part before the bar is offered, "New". With "|long" that part is empty,
    // so no hint shows even though the handler gave some text.
    const TCase cases[] = {
        {"caption with group hints off", false, true, true, nullptr, "(none)"},
        {"link with link hints off", true, false, false, nullptr, "(none)"},
        {"handler empties the link hint", true, true, false, "", "(none)"},
        {"handler gives a link hint", true, true, false, "New|long", "New"},
        {"a lone bar leaves nothing", true, true, false, "|long", "(none)"},
    };
    QString replacement;
    bool replace = false;
    auto handler = [&](TObject *, TqxNavBarItemLink *, QString &AHint) {
        if (replace) {
            AHint = replacement;
        }
    };
    // The event takes an object and a member function, so this struct passes the call on to the
    // lambda. Both are locals and must outlive the requests below.
    struct THandler
    {
        decltype(handler) *Fn;
        void Call(TObject *S, TqxNavBarItemLink *L, QString &H) { (*Fn)(S, L, H); }
    } target{&handler};
    Bar->OnGetLinkHint = TqxNavBarGetLinkHintEvent(&target, &THandler::Call);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Options()->ShowGroupsHint = c.GroupsHint;
        Options()->ShowLinksHint = c.LinksHint;
        replace = c.Handler != nullptr;
        replacement = replace ? QString::fromUtf8(c.Handler) : QString();
        EXPECT_EQ(HintAt(c.OnCaption ? CaptionPoint() : LinkPoint()),
                  QString::fromUtf8(c.Expected));
    }
}

TEST_F(NavBarHintsTest, LongTextWrapsAtTheBarWidthAndTheWindowGrowsBySix)
{
    const QString text = QStringLiteral(
        "A hint text that is much longer than the bar is wide, so it has to wrap over lines");
    Link->Item()->SetHint(text);
    ASSERT_EQ(HintAt(LinkPoint()), text);
    const TRect bounds = Bar->ViewInfo()->HintBounds;

    // DT_CALCRECT draws nothing: it keeps to the given width where words can break and extends the
    // bottom. The hint style's font must be selected first, or the sizes would not match the
    // bar's.
    TRect measured{0, 0, Bar->ClientWidth(), 0};
    TqcScreenCanvas canvas;
    TqxNavBarViewInfo::ResolveFont(
        nullptr, Bar->ViewInfo()->DefaultStyle(nbsHint), canvas.GetFont());
    DrawText(canvas.Canvas()->DrawingHandle(),
             text,
             -1,
             &measured,
             DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    canvas.ReleaseHandle();
    EXPECT_LE(measured.Width(), Bar->ClientWidth());
    EXPECT_GT(measured.Height(), canvas.GetTextHeight(text)); // more than one line
    // Six is added to each measured size and the result moves 20 to the right: text measuring 90
    // by 26 gives a window 96 by 32 whose left edge is at 20.
    EXPECT_EQ(bounds, RectOffsetXY(TRect{0, 0, measured.Right + 6, measured.Bottom + 6}, 20, 0));

    TqxNavBarHintWindow window(nullptr);
    // The width limit of 1000 and the other text must not affect the result, which comes from the
    // bar that Info names.
    const TRect windowRect = window.CalcHintRect(1000, QStringLiteral("ignored"), &Info);
    EXPECT_EQ(windowRect, bounds);
    EXPECT_EQ(window.HintControl(), Bar);
}

TEST_F(NavBarHintsTest, CustomDrawEventMayTakeOverTheHintWindow)
{
    // The request has to come before the painting, since DrawHintWindow is given only a canvas and
    // a rectangle, not the text or the link.
    ASSERT_EQ(HintAt(LinkPoint()), QStringLiteral("Open a file"));
    struct TRecorder
    {
        TqxNavBarItemLink *Link = nullptr;
        QString Text;
        void Draw(TObject *,
                  TqcCanvas *,
                  TqxNavBarItemLink *ALink,
                  const QString &AHint,
                  const TRect &,
                  bool &AHandled)
        {
            Link = ALink;
            Text = AHint;
            AHandled = true;
        }
    } recorder;
    Bar->OnCustomDraw()->LinkHint = TqxNavBarCustomDrawLinkHintEvent(&recorder, &TRecorder::Draw);
    TBitmap bitmap;
    bitmap.SetSize(100, 40);
    TqcCanvas canvas(bitmap.Canvas());
    Bar->Painter()->DrawHintWindow(&canvas, {0, 0, 100, 40});
    EXPECT_EQ(recorder.Link, Link);
    EXPECT_EQ(recorder.Text, QStringLiteral("Open a file"));

    // A caption's hint goes to the group's event, not the link's.
    struct TGroupRecorder
    {
        TqxNavBarGroup *Group = nullptr;
        void
        Draw(TObject *, TqcCanvas *, TqxNavBarGroup *AGroup, const QString &, const TRect &, bool &)
        {
            Group = AGroup;
        }
    } groupRecorder;
    Bar->OnCustomDraw()->GroupHint
        = TqxNavBarCustomDrawGroupHintEvent(&groupRecorder, &TGroupRecorder::Draw);
    // Clears what the first painting recorded; otherwise the null check at the end could not show
    // that the link event stayed silent.
    recorder.Link = nullptr;
    ASSERT_EQ(HintAt(CaptionPoint()), QStringLiteral("All about files"));
    Bar->Painter()->DrawHintWindow(&canvas, {0, 0, 100, 40});
    EXPECT_EQ(groupRecorder.Group, Group);
    EXPECT_EQ(recorder.Link, nullptr);
}

} // namespace
