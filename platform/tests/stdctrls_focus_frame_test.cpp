// The standard controls that show no caret show the keyboard focus as a dotted frame: a scroll
// bar, a track bar and a drop-down list; a combo box the user types into shows its caret
// instead. The frame comes with the focus and goes with it.

#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/fw/string_list.h"
#include "platform/tests/stdctrls_test_form.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace {

using stdctrls_test::StdCtrls;

/// The pixels that differ between two pictures of one size, as a bounding rectangle.
QRect Changed(const QImage &Before, const QImage &After)
{
    QRect changed;
    for (int y = 0; y < Before.height(); ++y) {
        for (int x = 0; x < Before.width(); ++x) {
            if (Before.pixel(x, y) != After.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

TEST_F(StdCtrls, ControlsWithoutACaretShowTheFocusAsADottedFrame)
{
    auto *other = Add<TEdit>(10, 200, 100, 21);
    const struct
    {
        const char *Name;
        std::function<TWidgetControl *()> Make;
        bool Framed;
    } cases[] = {
        {"scroll bar",
         [&] {
             auto *bar = Add<TScrollBar>(10, 10, 200, 17);
             bar->SetParams(20, 0, 100);
             return bar;
         },
         true},
        {"track bar", [&] { return Add<TTrackBar>(10, 40, 150, 30); }, true},
        {"drop-down list",
         [&] {
             auto *combo = Add<TComboBox>(10, 80, 150, 21);
             combo->SetStyle(csDropDownList);
             combo->Items()->Add(QStringLiteral("(Select Preset)"));
             combo->SetItemIndex(0);
             return combo;
         },
         true},
        {"combo box typed into",
         [&] {
             auto *combo = Add<TComboBox>(10, 120, 150, 21);
             combo->SetStyle(csDropDown);
             return combo;
         },
         false},
    };
    for (const auto &c : cases) {
        TWidgetControl *control = c.Make();
        other->SetFocus();
        QWidget *widget = control->Widget();
        const QImage unfocused = widget->grab().toImage();
        control->SetFocus();
        ASSERT_TRUE(control->Focused()) << c.Name;
        const QImage focused = widget->grab().toImage();
        const QRect frame = Changed(unfocused, focused);
        if (!c.Framed) {
            // The caret blinks on its own time; no frame is drawn around the typed text.
            EXPECT_TRUE(frame.isEmpty() || frame.width() <= 2) << c.Name;
        } else {
            ASSERT_FALSE(frame.isEmpty()) << c.Name;
            EXPECT_GT(frame.width(), widget->width() / 2) << c.Name;
            EXPECT_GE(frame.height(), widget->height() / 2) << c.Name;
            // Dots: on the frame's top edge every other pixel is inverted.
            for (int x = frame.left(); x < frame.left() + 6; ++x) {
                const bool dot = (x - frame.left()) % 2 == 0;
                const QRgb before = unfocused.pixel(x, frame.top()) & 0xFFFFFF;
                const QRgb after = focused.pixel(x, frame.top()) & 0xFFFFFF;
                EXPECT_EQ(after, dot ? (~before & 0xFFFFFF) : before) << c.Name << " x " << x;
            }
        }
        other->SetFocus();
        EXPECT_EQ(widget->grab().toImage(), unfocused) << c.Name << ": the frame goes";
    }
}

} // namespace
