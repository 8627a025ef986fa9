#include "ui/bars/statusbar/status_bar.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_hooks.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class StatusBarTest : public ::testing::Test
{
protected:
    StatusBarTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetBorderStyle(bsSizeable);
        Form->SetBounds(0, 0, 1000, 300);
        Bar = new TqxStatusBar(Form.get());
        Bar->SetParent(Form.get());
    }
    ~StatusBarTest() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// Panels of the given widths; a negative width marks a panel that is not fixed.
    void AddPanels(std::initializer_list<Integer> AWidths)
    {
        for (Integer width : AWidths) {
            TqxStatusBarPanel *panel = Bar->AddPanel();
            panel->SetWidth(std::abs(width));
            panel->SetFixed(width >= 0);
        }
    }
    std::vector<Integer> Widths() const
    {
        std::vector<Integer> result;
        for (Integer i = 0; i < Bar->ViewInfo().GetItemCount(); ++i) {
            result.push_back(Bar->ViewInfo().GetItemWidth(i));
        }
        return result;
    }

    TOwnedPtr<TForm> Form;
    TqxStatusBar *Bar = nullptr;
};

TEST_F(StatusBarTest, PanelWidthsFollowTheFixedRules)
{
    struct Case
    {
        const char *Name;
        std::initializer_list<Integer> Panels;
        bool Grip;
        std::vector<Integer> Expected;
    };
    // 948 wide: panels get 2 for the bevel, separators are 2 wide.
    const Case cases[] = {
        {"all fixed: the last takes the rest",
         {100, 100, 140, 140, 50},
         false,
         {102, 2, 102, 2, 142, 2, 142, 2, 452}},
        {"the grip widens the last panel's own width", {100, -100, 50}, true, {102, 2, 774, 2, 68}},
        {"a flexible middle panel takes the extra", {100, -100, 50}, false, {102, 2, 790, 2, 52}},
    };
    for (const Case &c : cases) {
        while (Bar->Panels()->Count() > 0) {
            Bar->Panels()->Delete(0);
        }
        Bar->SetSizeGrip(c.Grip);
        Bar->SetAlign(alNone);
        Form->SetClientWidth(948);
        Bar->SetBounds(0, Form->ClientHeight() - 22, 948, 22);
        EXPECT_EQ(Bar->IsSizeGripVisible(), c.Grip) << c.Name;
        AddPanels(c.Panels);
        EXPECT_EQ(Widths(), c.Expected) << c.Name;
    }
}

TEST_F(StatusBarTest, HiddenPanelsTakeNoRoom)
{
    Bar->SetSizeGrip(false);
    Bar->SetBounds(0, 0, 300, 22);
    AddPanels({50, 60, 70});
    Bar->Panels()->GetItem(1)->SetVisible(false);
    EXPECT_EQ(Widths(), (std::vector<Integer>{52, 2, 246}));
}

TEST_F(StatusBarTest, PanelWidthLimits)
{
    TqxStatusBarPanel *panel = Bar->AddPanel();
    EXPECT_EQ(panel->Width(), 50);
    EXPECT_EQ(panel->MinWidth(), 20);
    EXPECT_TRUE(panel->GetFixed());
    EXPECT_EQ(panel->Bevel(), qxpbLowered);
    panel->SetMinWidth(80);
    EXPECT_EQ(panel->Width(), 80);
    panel->SetMinWidth(20);
    panel->SetWidth(10);
    EXPECT_EQ(panel->Width(), 20);
    panel->SetMinWidth(-5);
    EXPECT_EQ(panel->MinWidth(), 0);
    Bar->SetBorderWidth(-4);
    EXPECT_EQ(Bar->BorderWidth(), 0);
}

TEST_F(StatusBarTest, ClicksReachTheirPanelNotSeparators)
{
    Bar->SetSizeGrip(false);
    Bar->SetBounds(0, 0, 300, 22);
    AddPanels({50, 60});
    Integer clicks[2] = {0, 0};
    for (Integer i = 0; i < 2; ++i) {
        Bar->Panels()->GetItem(i)->OnClick = [&clicks, i](TObject *) { ++clicks[i]; };
    }
    // The panel area starts 2 below the top with the standard painter.
    EXPECT_EQ(Bar->GetPanelAt(10, 10), Bar->Panels()->GetItem(0));
    EXPECT_EQ(Bar->GetPanelAt(52, 10), nullptr);
    EXPECT_EQ(Bar->GetPanelAt(54, 10), Bar->Panels()->GetItem(1));
    EXPECT_EQ(Bar->GetPanelAt(10, 1), nullptr);
}

TEST_F(StatusBarTest, GripShowsOnlyInASizableFormsCorner)
{
    Bar->SetAlign(alNone);
    const Integer w = Form->ClientWidth();
    const Integer h = Form->ClientHeight();
    Bar->SetBounds(0, h - 22, w, 22);
    EXPECT_TRUE(Bar->IsSizeGripVisible());
    EXPECT_TRUE(Bar->IsSizeGripAt(w - 18, 21 - 17));
    EXPECT_FALSE(Bar->IsSizeGripAt(w - 19, 21));

    Bar->SetBounds(0, h - 22, w - 10, 22);
    EXPECT_FALSE(Bar->IsSizeGripVisible());
    Bar->SetBounds(0, h - 22, w, 22);
    Form->SetBorderStyle(bsSingle);
    EXPECT_FALSE(Bar->IsSizeGripVisible());
    Form->SetBorderStyle(bsSizeable);
    Bar->SetSizeGrip(false);
    EXPECT_FALSE(Bar->IsSizeGripVisible());

    // A maximized or minimized form is not sized by its corner: no grip, though the bar still
    // fills the bottom of it.
    Bar->SetSizeGrip(true);
    Bar->SetAlign(alBottom);
    ASSERT_TRUE(Bar->IsSizeGripVisible());
    for (const TWindowState state : {wsMaximized, wsMinimized}) {
        Form->SetWindowState(state);
        EXPECT_FALSE(Bar->IsSizeGripVisible()) << int(state);
        Form->SetWindowState(wsNormal);
        EXPECT_TRUE(Bar->IsSizeGripVisible()) << int(state);
    }
}

TEST_F(StatusBarTest, PaintStyleFollowsTheLookAndFeel)
{
    Bar->SetPaintStyle(stpsUseLookAndFeel);
    const std::pair<TqcLookAndFeelKind, TqxStatusBarPaintStyle> cases[] = {
        {lfFlat, stpsStandard},
        {lfStandard, stpsStandard},
        {lfUltraFlat, stpsFlat},
        {lfOffice11, stpsOffice11},
    };
    for (const auto &[kind, style] : cases) {
        Bar->LookAndFeel()->SetKind(kind);
        EXPECT_EQ(Bar->GetEffectivePaintStyle(), style) << int(kind);
    }
    EXPECT_NE(dynamic_cast<const TqxStatusBarOffice11Painter *>(Bar->Painter()), nullptr);
}

TEST_F(StatusBarTest, PainterBordersAndPanelFrames)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(40, 20, pf24bit));
    TqcCanvas canvas(bitmap->Canvas());
    Bar->SetColor(clRed);
    Bar->SetBorderWidth(3);

    // Standard: the panel area starts 2 + 3 below the top, 3 in from the other edges.
    const TqxStatusBarStandardPainter standard;
    TRect r{0, 0, 40, 20};
    standard.DrawBorder(Bar, &canvas, r);
    EXPECT_EQ(r, (TRect{3, 5, 37, 17}));
    EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(bitmap->Canvas()->Pixels(39, 19), clRed);

    // Office 2003: the border width does not count; the inset is one pixel; a framed panel
    // has its one-pixel frame in the darkened second colour, a panel without bevel none.
    const TqxStatusBarOffice11Painter office;
    r = TRect{0, 0, 40, 20};
    office.DrawBorder(Bar, &canvas, r);
    EXPECT_EQ(r, (TRect{1, 1, 39, 19}));
    EXPECT_EQ(office.GetBorderMargins(Bar), (TRect{1, 1, 1, 1}));
    // The gradient runs from the colour set's first bar-background colour to its second, not
    // between the toolbars' darker bar colours.
    EXPECT_EQ(bitmap->Canvas()->Pixels(20, 0),
              ColorToRGB(Office11Colors().Office11BackgroundColor1));
    EXPECT_EQ(bitmap->Canvas()->Pixels(20, 19),
              ColorToRGB(Office11Colors().Office11BackgroundColor2));
    const TColor gradientPixel = bitmap->Canvas()->Pixels(5, 5);
    TRect panel{2, 2, 20, 18};
    office.DrawPanelBorder(Bar, qxpbLowered, panel, &canvas);
    EXPECT_EQ(panel, (TRect{3, 3, 19, 17}));
    // The frame is the lower gradient colour at nine tenths of each channel.
    const COLORREF lower = ColorToRGB(Office11Colors().Office11BackgroundColor2);
    const auto darker = [](Integer AChannel) { return Byte(std::lround(AChannel * 0.9)); };
    EXPECT_EQ(
        bitmap->Canvas()->Pixels(2, 10),
        TColor(RGB(darker(GetRValue(lower)), darker(GetGValue(lower)), darker(GetBValue(lower)))));
    TRect bare{22, 2, 38, 18};
    office.DrawPanelBorder(Bar, qxpbNone, bare, &canvas);
    EXPECT_EQ(bare, (TRect{22, 2, 38, 18}));
    EXPECT_EQ(bitmap->Canvas()->Pixels(5, 5), gradientPixel);

    // Flat: a one-pixel shadow frame.
    const TqxStatusBarFlatPainter flat;
    TRect framed{0, 0, 10, 10};
    flat.DrawPanelBorder(Bar, qxpbRaised, framed, &canvas);
    EXPECT_EQ(framed, (TRect{1, 1, 9, 9}));
    EXPECT_EQ(bitmap->Canvas()->Pixels(0, 5), ColorToRGB(clBtnShadow));
}

TEST_F(StatusBarTest, DrawPanelHandlerCanTakeOverTheInside)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(40, 20, pf24bit));
    TqcCanvas canvas(bitmap->Canvas());
    canvas.FillRectWithColor(TRect{0, 0, 40, 20}, clWhite);
    Bar->SetColor(clRed);
    TqxStatusBarPanel *panel = Bar->AddPanel();
    bool take = true;
    TRect handed;
    panel->OnDrawPanel = [&](TqxStatusBarPanel *, TqcCanvas *ACanvas, const TRect &R, bool &ADone) {
        handed = R;
        ACanvas->FillRectWithColor(TRect{R.Left, R.Top, R.Left + 4, R.Bottom}, clLime);
        ADone = take;
    };
    const TqxStatusBarFlatPainter flat;
    flat.DrawPanel(Bar, panel, TRect{0, 0, 40, 20}, &canvas);
    // Only the frame and what the handler drew: the rest keeps the bitmap's white.
    EXPECT_EQ(handed, (TRect{1, 1, 39, 19}));
    EXPECT_EQ(bitmap->Canvas()->Pixels(2, 10), clLime);
    EXPECT_EQ(bitmap->Canvas()->Pixels(30, 10), clWhite);

    // Not done: the panel background and text follow over the handler's drawing.
    take = false;
    flat.DrawPanel(Bar, panel, TRect{0, 0, 40, 20}, &canvas);
    EXPECT_EQ(bitmap->Canvas()->Pixels(2, 10), clRed);
    EXPECT_EQ(bitmap->Canvas()->Pixels(30, 10), clRed);
}

TEST_F(StatusBarTest, TextPanelsShortenTheirTextAsTheirEllipsisKindSays)
{
    // What a panel shows is found by painting the plain texts it could show in a panel without
    // ellipsis and comparing the pixels.
    constexpr Integer width = 150;
    constexpr Integer height = 20;
    const TqxStatusBarFlatPainter flat;
    TqxStatusBarPanel *panel = Bar->AddPanel();
    const auto paint = [&](const QString &AText, TqxStatusBarEllipsisType AKind) {
        TOwnedPtr<TBitmap> bitmap(new TBitmap(width, height, pf24bit));
        TqcCanvas canvas(bitmap->Canvas());
        panel->SetText(AText);
        static_cast<TqxStatusBarTextPanelStyle *>(panel->PanelStyle())->SetEllipsisType(AKind);
        flat.DrawPanel(Bar, panel, TRect{0, 0, width, height}, &canvas);
        std::vector<TColor> pixels;
        for (Integer y = 0; y < height; ++y) {
            for (Integer x = 0; x < width; ++x) {
                pixels.push_back(bitmap->Canvas()->Pixels(x, y));
            }
        }
        return pixels;
    };
    // The plain text among the candidates that the panel showed, or an empty string.
    const auto shown = [&](const std::vector<TColor> &APixels, const QStringList &ACandidates) {
        for (const QString &candidate : ACandidates) {
            if (paint(candidate, qxetNone) == APixels) {
                return candidate;
            }
        }
        return QString();
    };

    const QString file = QStringLiteral("/take twelve.wav");
    const QString path = QStringLiteral("/home/user/music/projects/summer/recordings") + file;
    QStringList middles; // the path's start, an ellipsis, then the file's name whole
    QStringList ends;    // the text's start, then an ellipsis
    for (qsizetype kept = path.size() - file.size() - 1; kept >= 0; --kept) {
        middles << path.left(kept) + QStringLiteral("...") + file;
    }
    for (qsizetype kept = path.size() - 1; kept >= 0; --kept) {
        ends << path.left(kept) + QStringLiteral("...");
    }

    const std::vector<TColor> smart = paint(path, qxetSmartPath);
    const QString middle = shown(smart, middles);
    ASSERT_FALSE(middle.isEmpty()) << "the smart path keeps its start and its file's name";
    EXPECT_TRUE(middle.startsWith(QStringLiteral("/home/"))) << middle.toStdString();

    const std::vector<TColor> truncated = paint(path, qxetTruncate);
    const QString end = shown(truncated, ends);
    ASSERT_FALSE(end.isEmpty()) << "truncating keeps the start and ends in an ellipsis";
    EXPECT_TRUE(end.startsWith(QStringLiteral("/home/user/"))) << end.toStdString();

    // Without an ellipsis the text is cut at the panel's edge, shortened by neither rule.
    const std::vector<TColor> plain = paint(path, qxetNone);
    EXPECT_NE(plain, smart);
    EXPECT_NE(plain, truncated);

    // A path that fits is shown whole by every kind.
    const QString shortPath = QStringLiteral("/music") + file;
    const std::vector<TColor> whole = paint(shortPath, qxetNone);
    EXPECT_EQ(paint(shortPath, qxetSmartPath), whole);
    EXPECT_EQ(paint(shortPath, qxetTruncate), whole);
}

/// A theme whose parts paint their whole rectangle, so that where the gripper went shows.
class TSolidPartStyles : public TFakeStyles
{
public:
    HRESULT DrawThemeBackground(HTHEME ATheme,
                                HDC DC,
                                Integer Part,
                                Integer State,
                                const TRect *R,
                                const TRect *AClip) override
    {
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(DC, R, brush);
        DeleteObject(brush);
        return TFakeStyles::DrawThemeBackground(ATheme, DC, Part, State, R, AClip);
    }
};

// The grip is painted before the panels and cut out of the clip, so that the last panel's frame
// and fill cannot cover it; with the panels filling the whole width the cut-out grows (or, for
// the Office 2003 look, stops shrinking) by the column the last panel's edge would take.
TEST_F(StatusBarTest, TheSizeGripSitsInTheCornerAndThePanelsCannotPaintOverIt)
{
    TSolidPartStyles styles;
    styles.Classes.insert(QStringLiteral("STATUS"));
    // A gripper part that is not square and not the classic 16 pixels.
    styles.PartSizes[{3, 1}] = TSize{14, 18};
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
    CloseAllThemeHandles();

    Bar->SetColor(clRed);
    const TqxStatusBarStandardPainter standard;
    const TqxStatusBarFlatPainter flat;
    const TqxStatusBarOffice11Painter office;
    const TqxStatusBarXPPainter xp;
    struct Case
    {
        const char *Name;
        const TqxStatusBarPainter *Painter;
        bool Overlapped;
        TRect Grip;
        /// What the grip paints solid; empty for the Office 2003 dots, compared as drawn.
        std::vector<TRect> Solid;
        /// What stays out of the clip for the panels.
        std::vector<TRect> Kept;
    };
    // The bar's rectangle is (1, 1, 199, 21) on a 200 x 22 canvas. The classic grip sits one
    // pixel inside it with 12-pixel strips below and right; the Office 2003 one keeps the right
    // edge; the themed one keeps the top and bottom edges.
    const TRect classicGrip{182, 4, 198, 20};
    const TRect classicOverlapped{182, 4, 199, 20};
    const TRect below{186, 20, 199, 21};
    const TRect right{198, 8, 199, 20};
    const TRect officeGrip{183, 4, 199, 20};
    const TRect themedGrip{184, 3, 198, 21};
    const Case cases[] = {
        {"standard",
         &standard,
         false,
         classicGrip,
         {classicGrip, below, right},
         {classicGrip, below, right}},
        {"standard, overlapped",
         &standard,
         true,
         classicGrip,
         {classicOverlapped, below, right},
         {classicOverlapped, below, right}},
        {"flat",
         &flat,
         false,
         classicGrip,
         {classicGrip, below, right},
         {classicGrip, below, right}},
        {"flat, overlapped",
         &flat,
         true,
         classicGrip,
         {classicOverlapped, below, right},
         {classicOverlapped, below, right}},
        {"office 2003", &office, false, officeGrip, {}, {TRect{183, 4, 198, 20}}},
        {"office 2003, overlapped", &office, true, officeGrip, {}, {officeGrip}},
        {"themed", &xp, false, themedGrip, {themedGrip}, {themedGrip}},
        {"themed, overlapped", &xp, true, themedGrip, {themedGrip}, {TRect{184, 3, 199, 21}}},
    };
    const COLORREF background = RGB(40, 50, 60);
    const COLORREF panels = RGB(0, 200, 100);
    const auto inAny = [](const std::vector<TRect> &ARects, Integer x, Integer y) {
        for (const TRect &r : ARects) {
            if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
                return true;
            }
        }
        return false;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestSurface surface(200, 22, background);
        TCanvas target;
        target.SetHandle(surface.Dc());
        TqcCanvas canvas(&target);
        c.Painter->DrawSizeGrip(Bar, &canvas, c.Overlapped, TRect{1, 1, 199, 21});

        // Where the grip went.
        TTestSurface dots(200, 22, background);
        DrawOffice11SizeGrip(dots.Dc(), c.Grip);
        Integer misplaced = 0;
        TPoint firstMisplaced{-1, -1};
        for (Integer y = 0; y < 22; ++y) {
            for (Integer x = 0; x < 200; ++x) {
                const bool placed
                    = c.Solid.empty() ? surface.Color(x, y) == dots.Color(x, y)
                                      : (surface.Color(x, y) != background) == inAny(c.Solid, x, y);
                if (!placed && misplaced++ == 0) {
                    firstMisplaced = TPoint{x, y};
                }
            }
        }
        EXPECT_EQ(misplaced, 0) << "first at (" << firstMisplaced.X << ", " << firstMisplaced.Y
                                << ")";

        // The panels, painted afterwards over the whole bar, cover everything but the grip.
        canvas.FillRectWithColor(TRect{0, 0, 200, 22}, TColor(panels));
        Integer wrong = 0;
        TPoint firstWrong{-1, -1};
        for (Integer y = 0; y < 22; ++y) {
            for (Integer x = 0; x < 200; ++x) {
                if ((surface.Color(x, y) == panels) == inAny(c.Kept, x, y) && wrong++ == 0) {
                    firstWrong = TPoint{x, y};
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first at (" << firstWrong.X << ", " << firstWrong.Y << ")";
        target.SetHandle(nullptr);
    }
    CloseAllThemeHandles();
}

} // namespace

namespace {

/// The double-click path of the mouse handlers, reached through a thin subclass.
class TTestStatusBar : public TqxStatusBar
{
public:
    using TqxStatusBar::MouseDown;
    using TqxStatusBar::MouseUp;
    using TqxStatusBar::TqxStatusBar;
};

TEST(StatusBarMouseTest, ClickOnReleaseDoubleClickOnSecondPress)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 400, 200);
    auto *bar = new TTestStatusBar(form.get());
    bar->SetParent(form.get());
    bar->SetSizeGrip(false);
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 300, 22);
    TqxStatusBarPanel *panels[2] = {bar->AddPanel(), bar->AddPanel()};
    Integer clicks[2] = {0, 0};
    Integer doubles[2] = {0, 0};
    std::vector<TObject *> senders;
    for (Integer i = 0; i < 2; ++i) {
        panels[i]->OnClick = [&, i](TObject *Sender) {
            ++clicks[i];
            senders.push_back(Sender);
        };
        panels[i]->OnDblClick = [&, i](TObject *Sender) {
            ++doubles[i];
            senders.push_back(Sender);
        };
    }
    bar->MouseDown(mbLeft, TShiftState{ssLeft}, 60, 10);
    EXPECT_EQ(clicks[1], 0);
    bar->MouseUp(mbLeft, TShiftState{}, 60, 10);
    EXPECT_EQ(clicks[1], 1);
    bar->MouseDown(mbLeft, TShiftState{ssLeft, ssDouble}, 60, 10);
    EXPECT_EQ(doubles[1], 1);
    // The separator between the panels and a right click fire nothing.
    bar->MouseUp(mbLeft, TShiftState{}, 52, 10);
    bar->MouseUp(mbRight, TShiftState{}, 10, 10);
    EXPECT_EQ(clicks[0] + clicks[1], 1);
    EXPECT_EQ(doubles[0], 0);
    // The handlers are told which panel it was.
    EXPECT_EQ(senders, (std::vector<TObject *>{panels[1], panels[1]}));
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A panel's click may open a menu under the pointer, whose hook then uses up the second press of a
// double click (the program's selection panels do): the release of that press still comes to
// the bar, and must not click the panel again.
TEST(StatusBarMouseTest, AReleaseWhosePressTheBarNeverHadClicksNothing)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 400, 200);
    auto *bar = new TqxStatusBar(form.get());
    bar->SetParent(form.get());
    bar->SetSizeGrip(false);
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 300, 22);
    TqxStatusBarPanel *panel = bar->AddPanel();
    Integer clicks = 0;
    Integer doubles = 0;
    panel->OnClick = [&](TObject *) { ++clicks; };
    panel->OnDblClick = [&](TObject *) { ++doubles; };
    form->Show();
    const TPoint point{10, 10};
    const auto pressAndRelease = [&](UINT APress) {
        ASSERT_TRUE(SimulateMouse(bar->Handle(), APress, point));
        ASSERT_TRUE(SimulateMouse(bar->Handle(), WM_LBUTTONUP, point));
    };
    pressAndRelease(WM_LBUTTONDOWN);
    EXPECT_EQ(clicks, 1);
    HHOOK hook = SetWindowsHookEx(
        WH_MOUSE,
        [](Integer ACode, WPARAM AMessage, LPARAM) -> LRESULT {
            return ACode == HC_ACTION
                   && (AMessage == WM_LBUTTONDOWN || AMessage == WM_LBUTTONDBLCLK);
        },
        nullptr,
        0);
    pressAndRelease(WM_LBUTTONDBLCLK);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(clicks, 1) << "the lone release clicked the panel";
    EXPECT_EQ(doubles, 0);
    // Its own presses click again, and a double click reaches the panel as one.
    pressAndRelease(WM_LBUTTONDOWN);
    pressAndRelease(WM_LBUTTONDBLCLK);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 3);
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// A panel class of its own, and a count of the layouts the bar went through.
class TTaggedPanel : public TqxStatusBarPanel
{
    FW_CLASS(TTaggedPanel, TqxStatusBarPanel)

public:
    using TqxStatusBarPanel::TqxStatusBarPanel;
};

class TCountingStatusBar : public TqxStatusBar
{
public:
    using TqxStatusBar::TqxStatusBar;
    TClass GetPanelClass() const override { return TTaggedPanel::StaticClass(); }
    void UpdatePanels() override
    {
        ++Layouts;
        TqxStatusBar::UpdatePanels();
    }
    Integer Layouts = 0;
};

TEST_F(StatusBarTest, PanelsAreTheBarsCollectionOfItsPanelClass)
{
    auto *other = new TCountingStatusBar(Form.get());
    other->SetParent(Form.get());
    TqxStatusBarPanel *tagged = other->AddPanel();
    EXPECT_NE(dynamic_cast<TTaggedPanel *>(tagged), nullptr);
    tagged->SetText(QStringLiteral("Position"));
    tagged->SetWidth(70);
    other->AddPanel();
    EXPECT_EQ(tagged->DisplayName(), QStringLiteral("Position"));
    EXPECT_EQ(other->Panels()->GetItem(1)->DisplayName(), QStringLiteral("TTaggedPanel"));
    EXPECT_EQ(other->Panels()->GetOwner(), other);

    // Copies of another bar's panels, as this bar's own.
    AddPanels({30, 30, 30});
    Bar->SetPanels(other->Panels());
    ASSERT_EQ(Bar->Panels()->Count(), 2);
    EXPECT_EQ(Bar->Panels()->GetItem(0)->Text(), QStringLiteral("Position"));
    EXPECT_EQ(Bar->Panels()->GetItem(0)->Width(), 70);
    EXPECT_EQ(Bar->Panels()->GetItem(0)->GetStatusBar(), Bar);
    EXPECT_NE(Bar->Panels()->GetItem(0), tagged);

    // A panel goes only into a status bar's panels.
    TCollection foreign(TqxStatusBarPanel::StaticClass());
    EXPECT_THROW(tagged->SetCollection(&foreign), EInvalidOperation);
    EXPECT_EQ(tagged->Collection(), other->Panels());
    tagged->SetCollection(Bar->Panels());
    EXPECT_EQ(tagged->GetStatusBar(), Bar);
    EXPECT_EQ(Bar->Panels()->Count(), 3);
}

TEST_F(StatusBarTest, AChangeOfTheImageListLaysTheBarOutAgain)
{
    auto *bar = new TCountingStatusBar(Form.get());
    TOwnedPtr<TCustomImageList> images(new TCustomImageList(8, 8, nullptr));
    bar->SetImages(images.get());
    const Integer before = bar->Layouts;
    TOwnedPtr<TBitmap> picture(new TBitmap(8, 8, pf24bit));
    images->AddMasked(picture.get(), clWhite);
    EXPECT_GT(bar->Layouts, before);
    // Freed, the list is forgotten.
    images.reset();
    EXPECT_EQ(bar->Images(), nullptr);
}

/// Not a check: shows a form with two Office 2003 status bars for a screenshot on a virtual
/// display (run with --gtest_also_run_disabled_tests; it waits until the program is ended).
TEST(StatusBarScreenTest, DISABLED_ShowForm)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBorderStyle(bsSizeable);
    form->SetBounds(40, 40, 700, 240);
    form->SetCaption(QStringLiteral("Status bars"));
    const char *texts[2][5]
        = {{"Channel", "Length", "View Start", "View End", ""},
           {"Modified", "Select Start", "Select End", "Format Description", ""}};
    for (Integer b = 0; b < 2; ++b) {
        auto *bar = new TqxStatusBar(form.get());
        bar->SetParent(form.get());
        bar->SetPaintStyle(stpsOffice11);
        bar->SetHeight(22);
        for (Integer i = 0; i < (b == 0 ? 5 : 4); ++i) {
            TqxStatusBarPanel *panel = bar->AddPanel();
            panel->SetWidth(i < 2 ? 100 : 140);
            panel->SetText(QString::fromLatin1(texts[b][i]));
        }
    }
    form->Show();
    QCoreApplication::exec();
}

} // namespace
