// An idle combo's drop-down button sits inset in the edit box: the ring round it and the column
// between the text and the button take the box's own colour, not the bar's.

#include "edit_combo_fixture.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/windows/combo_controls.h"
#include "ui/common/styles/styles.h"

namespace {
using namespace edit_testing;

// Each look is drawn with and without a yellow edit style, so the ring has to follow the edit's
// colour and cannot pass by being one fixed colour.
TEST_F(EditComboTest, AnIdleCombosButtonIsRingedWithTheEditBoxColour)
{
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetColor(clYellow);
    struct TCase
    {
        const char *Name;
        TqxBarManagerStyle Look;
        bool Styled;
    } const cases[] = {
        {"standard", bmsStandard, false},
        {"standard, styled edit", bmsStandard, true},
        {"flat", bmsFlat, false},
        {"flat, styled edit", bmsFlat, true},
        {"Office 2003", bmsOffice11, false},
        {"Office 2003, styled edit", bmsOffice11, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Manager->SetStyle(c.Look);
        Combo->SetStyleEdit(c.Styled ? style.get() : nullptr);
        TqxBarComboControl *combo = ComboControl();
        ASSERT_NE(combo, nullptr);
        const TRect rect = combo->GetItemRect();
        // The ground differs from the yellow of the styled box, so a ring pixel that was left
        // undrawn does not pass for a painted one.
        TTestSurface surface(rect.Right + 2, rect.Bottom + 2, 0x204060);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        combo->DrawOnCanvas(&canvas, rect, ptHorz);
        // Without a style the box takes the system's window colour.
        const COLORREF box = c.Styled ? ColorToRGB(clYellow) : GetSysColor(COLOR_WINDOW);
        const TRect button = combo->GetPartRect(epDropDown);
        // The ring takes one column on each side, so a third is needed for the face between them.
        ASSERT_GT(button.Width(), 2);
        // Sampling halfway down keeps clear of the ring's top and bottom. For a button from 80 to
        // 93 the columns read are 80, 79, 92 and 81.
        const Integer middle = (button.Top + button.Bottom) / 2;
        EXPECT_EQ(surface.Color(button.Left, middle), box) << "the ring";
        EXPECT_EQ(surface.Color(button.Left - 1, middle), box) << "the column before the button";
        EXPECT_EQ(surface.Color(button.Right - 1, middle), box) << "the ring's right side";
        EXPECT_NE(surface.Color(button.Left + 1, middle), box) << "the face inside";
    }
    // The style is local to the test, so the combo drops it before it is destroyed.
    Combo->SetStyleEdit(nullptr);
}

} // namespace
