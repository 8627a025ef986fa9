// Controls without windows (labels as links, speed buttons in groups, images), the hot-key
// field, the date and time picker, and the timer component on a test clock.

#include "platform/fw/application.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/sys_utils.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/virtual_keys.h"
#include "testing/support/fake_clock.h"

namespace {

using stdctrls_test::StdCtrls;

TEST_F(StdCtrls, LabelLinksSeeEnterClickAndLeave)
{
    auto *label = Add<TLabel>(20, 20, 10, 10);
    label->SetCaption(QStringLiteral("New File"));
    label->SetCursor(crHandPoint);
    label->OnMouseEnter = [&](TObject *) {
        label->Font()->SetStyle(TFontStyles{fsUnderline});
        Events.push_back("enter");
    };
    label->OnMouseLeave = [&](TObject *) {
        label->Font()->SetStyle(TFontStyles{});
        Events.push_back("leave");
    };
    label->OnClick = Record("click");
    // AutoSize fitted the label to its text.
    EXPECT_GT(label->Width(), 20);
    EXPECT_GT(label->Height(), 5);

    HWND host = Form->Handle();
    SimulateMouse(host, WM_MOUSEMOVE, TPoint{200, 200});
    SimulateMouse(host, WM_MOUSEMOVE, TPoint{25, 25});
    EXPECT_TRUE(label->Font()->Style().Contains(fsUnderline));
    SimulateMouse(host, WM_LBUTTONDOWN, TPoint{25, 25});
    SimulateMouse(host, WM_LBUTTONUP, TPoint{25, 25});
    SimulateMouse(host, WM_MOUSEMOVE, TPoint{200, 200});
    EXPECT_EQ(Events, (std::vector<std::string>{"enter", "click", "leave"}));
    EXPECT_TRUE(label->Font()->Style().Empty());
}

TEST_F(StdCtrls, ALabelsAcceleratorFocusesItsControl)
{
    auto *edit = Add<TEdit>(100, 20, 100, 21);
    auto *other = Add<TEdit>(100, 60, 100, 21);
    auto *label = Add<TLabel>(20, 20, 60, 15);
    label->SetCaption(QStringLiteral("&Start:"));
    label->SetFocusControl(edit);
    other->SetFocus();
    SimulateKey(other->Handle(), VK_MENU, true);
    Press(other, 'S');
    SimulateKey(other->Handle(), VK_MENU, false);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(other->Text(), QString()); // the character went to the accelerator, not the edit
}

TEST_F(StdCtrls, SpeedButtonsOfAGroupStayDownOneAtATime)
{
    auto *left = Add<TSpeedButton>(10, 10, 23, 22);
    auto *right = Add<TSpeedButton>(40, 10, 23, 22);
    auto *plain = Add<TSpeedButton>(70, 10, 23, 22);
    for (TSpeedButton *button : {left, right}) {
        button->SetGroupIndex(1);
    }
    left->OnClick = Record("left");
    plain->OnClick = Record("plain");
    left->SetDown(true);
    HWND host = Form->Handle();
    SimulateMouse(host, WM_LBUTTONDOWN, TPoint{45, 15});
    SimulateMouse(host, WM_LBUTTONUP, TPoint{45, 15});
    EXPECT_TRUE(right->Down());
    EXPECT_FALSE(left->Down());
    // Without AllowAllUp a click on the down button keeps it down.
    SimulateMouse(host, WM_LBUTTONDOWN, TPoint{45, 15});
    SimulateMouse(host, WM_LBUTTONUP, TPoint{45, 15});
    EXPECT_TRUE(right->Down());
    right->SetAllowAllUp(true);
    SimulateMouse(host, WM_LBUTTONDOWN, TPoint{45, 15});
    SimulateMouse(host, WM_LBUTTONUP, TPoint{45, 15});
    EXPECT_FALSE(right->Down());
    // A plain button clicks on release over it, and never stays down.
    SimulateMouse(host, WM_LBUTTONDOWN, TPoint{75, 15});
    SimulateMouse(host, WM_LBUTTONUP, TPoint{150, 150});
    SimulateMouse(host, WM_LBUTTONDOWN, TPoint{75, 15});
    SimulateMouse(host, WM_LBUTTONUP, TPoint{75, 15});
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(Events, (std::vector<std::string>{"plain"}));
}

TEST_F(StdCtrls, ImagePlacesItsPicture)
{
    auto *image = Add<TImage>(0, 0, 100, 50);
    TBitmap bitmap(40, 20, pf24bit);
    image->Picture()->SetGraphic(&bitmap);
    EXPECT_EQ(image->DestRect(), Rect(0, 0, 40, 20));
    image->SetCenter(true);
    EXPECT_EQ(image->DestRect(), Rect(30, 15, 70, 35));
    image->SetStretch(true);
    image->SetProportional(true);
    EXPECT_EQ(image->DestRect(), Rect(0, 0, 100, 50));
    image->SetAutoSize(true);
    EXPECT_EQ(image->BoundsRect(), Rect(0, 0, 40, 20));
}

TEST_F(StdCtrls, HotKeyFieldTakesTheTypedCombination)
{
    auto *field = Add<THotKey>(10, 10, 120, 19);
    field->SetInvalidKeys({});
    field->OnChange
        = [&](TObject *) { Events.push_back(ShortCutToText(field->HotKey()).toStdString()); };
    field->SetHotKey(TextToShortCut(QStringLiteral("Ctrl+Z")));
    EXPECT_TRUE(Events.empty());
    field->SetFocus();
    SimulateKey(field->Handle(), VK_CONTROL, true);
    Press(field, 'H');
    SimulateKey(field->Handle(), VK_CONTROL, false);
    Press(field, VK_F2);
    Press(field, VK_BACK);
    EXPECT_EQ(Events, (std::vector<std::string>{"Ctrl+H", "F2", ""}));
    EXPECT_EQ(field->HotKey(), 0);
    // With the default rules a plain key takes Alt.
    field->SetInvalidKeys({hcNone, hcShift});
    Press(field, 'K');
    EXPECT_EQ(ShortCutToText(field->HotKey()), QStringLiteral("Alt+K"));
}

TEST_F(StdCtrls, DateTimePickerKeepsTheOtherHalfOfItsValue)
{
    auto *picker = Add<TDateTimePicker>(10, 10, 150, 21);
    picker->SetKind(dtkTime);
    picker->SetFormat(QStringLiteral("HH:mm:ss"));
    const TDateTime moment = EncodeDateTime(QDate(2024, 1, 15), QTime(12, 30, 0));
    picker->SetDateTime(moment);
    picker->OnChange = [&](TObject *) { Events.push_back("change"); };
    picker->SetTime(EncodeDateTime(QDate(1899, 12, 30), QTime(6, 0, 0)));
    EXPECT_TRUE(Events.empty());
    QDate date;
    QTime time;
    DecodeDateTime(picker->DateTime(), date, time);
    EXPECT_EQ(date, QDate(2024, 1, 15));
    EXPECT_EQ(time, QTime(6, 0, 0));
    picker->SetFocus();
    Press(picker, VK_UP); // the hours field steps up
    DecodeDateTime(picker->DateTime(), date, time);
    EXPECT_EQ(time, QTime(7, 0, 0));
    EXPECT_EQ(date, QDate(2024, 1, 15));
    EXPECT_EQ(Events, (std::vector<std::string>{"change"}));
}

TEST_F(StdCtrls, TimerFiresWhileEnabledWithAHandler)
{
    testing_support::TFakeClock clock;
    TOwnedPtr<TTimer> timer(new TTimer(nullptr));
    timer->SetInterval(50);
    Integer ticks = 0;
    clock.Advance(200);
    Application->ProcessMessages();
    EXPECT_EQ(ticks, 0); // no handler: no timer
    timer->SetOnTimer([&](TObject *) { ++ticks; });
    clock.Advance(120);
    Application->ProcessMessages();
    EXPECT_EQ(ticks, 2);
    timer->SetEnabled(false);
    clock.Advance(500);
    Application->ProcessMessages();
    EXPECT_EQ(ticks, 2);
}

} // namespace
