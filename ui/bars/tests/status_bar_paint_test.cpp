// The status bar painting itself as a window: the order of its painter's calls, the rectangles
// they are given, and the pixels that end up in the window.

#include "platform/fw/forms/forms.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/drawing.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/bars/statusbar/status_painters.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

/// The standard look writing down every call the bar makes to it, with the rectangle given.
class TRecordingStatusPainter : public TqxStatusBarStandardPainter
{
public:
    struct TCall
    {
        std::string Name;
        TRect R;
        bool operator==(const TCall &) const = default;
        friend void PrintTo(const TCall &ACall, std::ostream *AStream)
        {
            *AStream << ACall.Name << " (" << ACall.R.Left << ", " << ACall.R.Top << ", "
                     << ACall.R.Right << ", " << ACall.R.Bottom << ")";
        }
    };

    bool PaintsSizeGripFirst() const override { return GripFirst; }
    void DrawBorder(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, TRect &R) const override
    {
        Calls.push_back({"border", R});
        TqxStatusBarStandardPainter::DrawBorder(ABar, ACanvas, R);
    }
    void DrawEmptyPanel(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, TRect R) const override
    {
        Calls.push_back({"empty", R});
        TqxStatusBarStandardPainter::DrawEmptyPanel(ABar, ACanvas, R);
    }
    void DrawPanel(const TqxCustomStatusBar *ABar,
                   const TqxStatusBarPanel *APanel,
                   TRect R,
                   TqcCanvas *ACanvas) const override
    {
        Calls.push_back({"panel " + APanel->Text().toStdString(), R});
        TqxStatusBarStandardPainter::DrawPanel(ABar, APanel, R, ACanvas);
    }
    void
    DrawSeparator(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, const TRect &R) const override
    {
        Calls.push_back({"separator", R});
        TqxStatusBarStandardPainter::DrawSeparator(ABar, ACanvas, R);
    }
    void DrawSizeGrip(const TqxCustomStatusBar *ABar,
                      TqcCanvas *ACanvas,
                      bool AOverlapped,
                      const TRect &R) const override
    {
        Calls.push_back({AOverlapped ? "grip overlapped" : "grip", R});
        TqxStatusBarStandardPainter::DrawSizeGrip(ABar, ACanvas, AOverlapped, R);
    }

    bool GripFirst = true;
    mutable std::vector<TCall> Calls;
};

/// A bar whose painter is the test's.
class TRecordedStatusBar : public TqxStatusBar
{
public:
    using TqxStatusBar::TqxStatusBar;
    /// Takes APainter in place of the paint style's.
    void UsePainter(const TqxStatusBarPainter *APainter)
    {
        FTestPainter = APainter;
        // A change of the paint style asks for the painter again.
        SetPaintStyle(stpsFlat);
    }

protected:
    const TqxStatusBarPainter *GetPainterClass() const override
    {
        return FTestPainter != nullptr ? FTestPainter : TqxStatusBar::GetPainterClass();
    }

private:
    const TqxStatusBarPainter *FTestPainter = nullptr;
};

class StatusBarPaintTest : public ::testing::Test
{
protected:
    StatusBarPaintTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetBorderStyle(bsSizeable);
        Form->SetBounds(0, 0, 300, 120);
        Bar = new TRecordedStatusBar(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetColor(clYellow);
        Bar->UsePainter(&Painter);
        Form->Show();
    }
    ~StatusBarPaintTest() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void AddPanel(const QString &AText, Integer AWidth)
    {
        TqxStatusBarPanel *panel = Bar->AddPanel();
        panel->SetText(AText);
        panel->SetWidth(AWidth);
        panel->PanelStyle()->SetColor(clAqua);
    }

    /// The bar painted anew, as its window shows it.
    std::vector<TRecordingStatusPainter::TCall> PaintCalls()
    {
        Painter.Calls.clear();
        Bar->Repaint();
        return Painter.Calls;
    }

    /// The pixel at (X, Y) of the bar's client area, as painted last.
    COLORREF At(Integer X, Integer Y) const
    {
        const QImage image = framework_bridge::WindowBackBuffer(Bar->Handle());
        const QRgb pixel = image.pixel(X, Y);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    struct TPixel
    {
        Integer X;
        Integer Y;
        COLORREF Color;
    };
    /// Each point of the painted window shows its colour.
    void ExpectPixels(std::initializer_list<TPixel> APixels) const
    {
        for (const TPixel &p : APixels) {
            EXPECT_EQ(At(p.X, p.Y), p.Color) << "at (" << p.X << ", " << p.Y << ")";
        }
    }

    TRecordingStatusPainter Painter;
    TOwnedPtr<TForm> Form;
    TRecordedStatusBar *Bar = nullptr;
};

} // namespace

TEST_F(StatusBarPaintTest, PanelsAndSeparatorsFollowTheLayoutAfterTheGrip)
{
    using TCall = TRecordingStatusPainter::TCall;
    ASSERT_EQ(Bar->ClientWidth(), 300);
    ASSERT_EQ(Bar->ClientHeight(), 20);
    ASSERT_TRUE(Bar->IsSizeGripVisible());
    AddPanel(QStringLiteral("A"), 100);
    AddPanel(QStringLiteral("B"), 40);

    // The border leaves two rows at the top; the first panel keeps its width plus the bevel, the
    // last takes the rest of the width. The grip is painted first.
    const TRect area{0, 2, 300, 20};
    const std::vector<TCall> gripFirst{{"border", TRect{0, 0, 300, 20}},
                                       {"grip", area},
                                       {"panel A", TRect{0, 2, 102, 20}},
                                       {"separator", TRect{102, 2, 104, 20}},
                                       {"panel B", TRect{104, 2, 300, 20}}};
    EXPECT_EQ(PaintCalls(), gripFirst);

    // A look that paints the grip last gets it after the panels.
    Painter.GripFirst = false;
    std::vector<TCall> gripLast = gripFirst;
    std::rotate(gripLast.begin() + 1, gripLast.begin() + 2, gripLast.end());
    EXPECT_EQ(PaintCalls(), gripLast);

    // Panels that ask for more than the width are cut to it, and the grip hears that they
    // overlap it.
    Painter.GripFirst = true;
    Bar->Panels()->GetItem(1)->SetWidth(250);
    std::vector<TCall> overlapped = gripFirst;
    overlapped[1].Name = "grip overlapped";
    EXPECT_EQ(PaintCalls(), overlapped);

    // Without the grip, and with the panels hidden, only the border and one empty panel remain.
    Bar->SetSizeGrip(false);
    Bar->Panels()->GetItem(0)->SetVisible(false);
    Bar->Panels()->GetItem(1)->SetVisible(false);
    EXPECT_EQ(PaintCalls(),
              (std::vector<TCall>{{"border", TRect{0, 0, 300, 20}}, {"empty", area}}));
}

TEST_F(StatusBarPaintTest, TheWindowShowsSunkenPanelsSeparatorsAndTheGrip)
{
    AddPanel(QStringLiteral("A"), 100);
    AddPanel(QStringLiteral("B"), 40);
    PaintCalls();
    const COLORREF bar = ColorToRGB(clYellow);
    const COLORREF inside = ColorToRGB(clAqua);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Along the middle row: each panel is framed sunken, and the separator between them, like
    // the top border, shows the bar's colour.
    ExpectPixels({
        {10, 0, bar},
        {10, 1, bar},
        {10, 2, shadow},
        {10, 19, light},
        {0, 10, shadow},
        {50, 10, inside},
        {101, 10, light},
        {102, 10, bar},
        {103, 10, bar},
        {104, 10, shadow},
        {200, 10, inside},
        {200, 19, light},
    });
    // The grip sits in the corner, one pixel inside the panel area; the last panel, painted
    // after it, never covers it: no pixel of the panels' colour is left there, and the right
    // edge under the grip keeps the bar's colour rather than the panel's light edge.
    Integer covered = 0;
    for (Integer y = 3; y < 19; ++y) {
        for (Integer x = 283; x < 299; ++x) {
            covered += At(x, y) == inside ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(At(299, 15), bar);
    EXPECT_EQ(At(250, 10), inside);
}

TEST_F(StatusBarPaintTest, ABarWithoutPanelsShowsOneSunkenPanel)
{
    Bar->SetSizeGrip(false);
    PaintCalls();
    const COLORREF face = ColorToRGB(clYellow);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The sunken edge runs round the whole area under the two top rows: dark at the top and
    // left, light at the bottom and right; the inside is the bar's.
    ExpectPixels({
        {150, 1, face},
        {150, 2, shadow},
        {0, 10, shadow},
        {150, 10, face},
        {299, 10, light},
        {150, 19, light},
        {1, 10, face},
    });
}
