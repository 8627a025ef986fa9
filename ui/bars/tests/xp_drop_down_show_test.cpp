// XPDropDown.DISABLED_Show keeps a toolbar in the visual-styles look with a tree view combo's
// drop-down open on the screen, for a look at its frame: the shaded border, the panel with the
// size box and the small close button (--gtest_also_run_disabled_tests; XP_DROP_DOWN_SECONDS,
// default 5). The desktop here has no theme parts, so a few plain stand-in pictures take their
// place.

#include "bar_fixture.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "recording_themes.h"
#include "ui/bars/model/tree_view_combo.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/combo_controls.h"

#include <QEventLoop>
#include <QTimer>

namespace {

/// Draws simple pictures for the parts the frame uses.
class TPictureThemes : public TRecordingThemes
{
public:
    TPictureThemes()
    {
        Sizes[{"Window", 19, 1}] = TSize{13, 13};
        Sizes[{"ScrollBar", 10, 1}] = TSize{13, 13};
    }
    HRESULT DrawThemeBackground(
        HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, const TRect *C) override
    {
        TRecordingThemes::DrawThemeBackground(Theme, DC, Part, State, R, C);
        const std::string &type = Drawn.back().ClassList;
        if (type == "Window" && Part == 19) {
            Fill(DC, *R, State == 1 ? 0x3050D0 : 0x5070F0);
            Cross(DC, *R);
        } else if (type == "ScrollBar" && Part == 10) {
            // Dots along the diagonals toward the bottom-right corner.
            for (Integer d = 0; d < 3; ++d) {
                for (Integer i = 0; i <= d; ++i) {
                    const Integer x = R->Right - 3 - (d - i) * 4;
                    const Integer y = R->Bottom - 3 - i * 4;
                    Fill(DC, TRect{x - 1, y - 1, x + 1, y + 1}, 0x808080);
                }
            }
        }
        return S_OK;
    }

private:
    static void Fill(HDC DC, const TRect &R, COLORREF AColor)
    {
        HBRUSH brush = CreateSolidBrush(AColor);
        FillRect(DC, &R, brush);
        DeleteObject(brush);
    }
    static void Cross(HDC DC, const TRect &R)
    {
        HPEN pen = CreatePen(PS_SOLID, 1, 0xFFFFFF);
        HGDIOBJ old = SelectObject(DC, pen);
        MoveToEx(DC, R.Left + 3, R.Top + 3, nullptr);
        LineTo(DC, R.Right - 3, R.Bottom - 3);
        MoveToEx(DC, R.Right - 4, R.Top + 3, nullptr);
        LineTo(DC, R.Left + 2, R.Bottom - 3);
        SelectObject(DC, old);
        DeleteObject(pen);
    }
};

using XPDropDown = TBarFixture;

TEST_F(XPDropDown, DISABLED_Show)
{
    TPictureThemes themes;
    SetVisualStylesLibrary(&themes);
    Form->SetBounds(40, 40, 400, 300);
    Form->SetCaption(QStringLiteral("Drop-down frame"));
    Manager->SetStyle(bmsXP);
    auto *kinds = AddItem<TqxBarTreeViewCombo>(QStringLiteral("Kind"));
    kinds->SetWidth(140);
    TTreeNode *fruit = kinds->Items()->AddChild(nullptr, QStringLiteral("Fruit"));
    kinds->Items()->AddChild(fruit, QStringLiteral("Apple"));
    kinds->Items()->AddChild(fruit, QStringLiteral("Pear"));
    kinds->Items()->AddChild(nullptr, QStringLiteral("Nuts"));
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
    bar->ItemLinks()->AddItem(kinds);
    bar->Show();
    Form->Show();
    if (auto *control
        = dynamic_cast<TCustomqxBarComboControl *>(bar->ItemLinks()->Links(1)->Control())) {
        control->SetDroppedDown(true);
    }
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("XP_DROP_DOWN_SECONDS", &ok);
    QEventLoop loop;
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    if (auto *control
        = dynamic_cast<TCustomqxBarComboControl *>(bar->ItemLinks()->Links(1)->Control())) {
        control->SetDroppedDown(false);
    }
    Manager->SetStyle(bmsStandard);
    SetVisualStylesLibrary(nullptr);
    TqxBarXPPainter::MeasureThemeMetrics();
}

} // namespace
