// The kit the program's windows are set up with: the frame of a window and the OK and Cancel
// buttons of a dialog.

#include "program/forms/dialog_controls.h"

#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/buttons.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Checks forms and buttons as they stand after the shared set-up calls have worked on them. The
// frame cases run through one parameterised test: each builds an ownerless form, applies its frame
// and compares the form's properties with the frame and the expected icons. The button tests put a
// form builder over such a form, add buttons, finish the builder and then click, reading the
// form's modal result or the handlers' counters. Both fixtures deliver pending deferred deletions
// once a test is over.
struct TFrameCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char *Name;
    TDialogFrame Frame;
    // The icons the form must end up with, kept apart from Frame.Icons because a frame may leave
    // its icons out and let the border decide.
    TBorderIcons Icons;
};

// GoogleTest finds this by the type of its argument and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TFrameCase &Case, std::ostream *Out)
{
    *Out << Case.Name;
}

const TBorderIcons FrameworkIcons{biSystemMenu, biMinimize, biMaximize};

class DialogFrame : public ::testing::TestWithParam<TFrameCase>
{
protected:
    // Runs after the test body, when the form's owner has gone out of scope. No event loop turns
    // here, so objects waiting on a deferred deletion would otherwise outlive the test.
    ~DialogFrame() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_P(DialogFrame, GivesTheFormItsFrameAndTheDialogFont)
{
    const TFrameCase &c = GetParam();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    SetupDialogForm(*form, c.Frame);
    EXPECT_EQ(form->Caption(), c.Frame.Caption);
    EXPECT_EQ(form->BorderStyle(), c.Frame.Border);
    EXPECT_EQ(form->BorderIcons(), c.Icons);
    EXPECT_EQ(form->FormStyle(), c.Frame.Style);
    EXPECT_EQ(form->Position(), c.Frame.Position);
    EXPECT_EQ(form->ClientWidth(), c.Frame.ClientWidth);
    EXPECT_EQ(form->ClientHeight(), c.Frame.ClientHeight);
    EXPECT_EQ(form->Font()->Name(), u"Tahoma"_s);
    EXPECT_EQ(form->Font()->Size(), 8);
}

// Without given icons, a bsSingle border leaves just the system menu, while the default border and
// bsSizeToolWin keep all three. Given icons win over the border, and an empty set counts as given:
// the third case expects no icons at all, not the system menu.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    DialogFrame,
    ::testing::Values(
        TFrameCase{"FixedDialogCentredOverItsOwner",
                   {.Caption = u"New"_s, .ClientWidth = 262, .ClientHeight = 122},
                   FrameworkIcons},
        TFrameCase{
            "SingleBorderKeepsOnlyTheSystemMenu",
            {.Caption = u"Add"_s, .ClientWidth = 300, .ClientHeight = 316, .Border = bsSingle},
            TBorderIcons{biSystemMenu}},
        TFrameCase{"GivenIconsOnASingleBorder",
                   {.Caption = u"Busy"_s,
                    .ClientWidth = 292,
                    .ClientHeight = 101,
                    .Border = bsSingle,
                    .Icons = TBorderIcons{},
                    .Style = fsStayOnTop,
                    .Position = poDesigned},
                   TBorderIcons{}},
        TFrameCase{"GivenIconsOnADialogBorderPlacedByItsCaller",
                   {.Caption = u"Hello"_s,
                    .ClientWidth = 590,
                    .ClientHeight = 284,
                    .Icons = TBorderIcons{biSystemMenu, biMinimize},
                    .Position = poDesigned},
                   TBorderIcons{biSystemMenu, biMinimize}},
        TFrameCase{"SizeableToolWindowOnTop",
                   {.Caption = u"List"_s,
                    .ClientWidth = 542,
                    .ClientHeight = 173,
                    .Border = bsSizeToolWin,
                    .Style = fsStayOnTop,
                    .Position = poDesigned},
                   FrameworkIcons}),
    [](const ::testing::TestParamInfo<TFrameCase> &Info) { return std::string(Info.param.Name); });

class DialogButtons : public ::testing::Test
{
protected:
    ~DialogButtons() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DialogButtons, OkClosesWithOkAndCancelWithCancelSideBySide)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TFormBuilder build(form.get());
    const TOkCancelButtons buttons = AddOkCancelButtons(build, {153, 62});
    build.Finish();

    EXPECT_EQ(buttons.ButtonOK->Name(), u"ButtonOK"_s);
    EXPECT_EQ(buttons.ButtonOK->Caption(), u"&OK"_s);
    EXPECT_EQ(buttons.ButtonOK->BoundsRect(), Bounds(153, 62, 75, 25));
    EXPECT_TRUE(buttons.ButtonOK->Default());
    EXPECT_FALSE(buttons.ButtonOK->Cancel());
    EXPECT_EQ(buttons.ButtonCancel->Name(), u"ButtonCancel"_s);
    EXPECT_EQ(buttons.ButtonCancel->Caption(), u"&Cancel"_s);
    // Cancel stands 6 pixels right of OK: 153 + 75 + 6 = 234, at the same top and size.
    EXPECT_EQ(buttons.ButtonCancel->BoundsRect(), Bounds(234, 62, 75, 25));
    EXPECT_TRUE(buttons.ButtonCancel->Cancel());
    EXPECT_FALSE(buttons.ButtonCancel->Default());

    buttons.ButtonOK->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    // Cleared so that the Cancel click starts from the same state as the OK click did.
    form->SetModalResult(mrNone);
    buttons.ButtonCancel->Click();
    EXPECT_EQ(form->ModalResult(), mrCancel);
}

TEST_F(DialogButtons, HandledButtonsLeaveTheClosingToTheirHandlers)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TFormBuilder build(form.get());
    Integer okClicks = 0;
    Integer stopClicks = 0;
    // With a handler given, OK keeps its place, size and Default flag; what changes is what a
    // click does. The handlers hold references to the counters, so the clicks must come while both
    // are in scope.
    const TOkCancelButtons buttons
        = AddOkCancelButtons(build, {12, 40}, TNotifyEvent([&okClicks](TObject *) { ++okClicks; }));
    TButton *stop = AddHandledButton(build,
                                     u"ButtonStop"_s,
                                     u"Stop"_s,
                                     dkEscape,
                                     Bounds(200, 40, 90, 23),
                                     TNotifyEvent([&stopClicks](TObject *) { ++stopClicks; }));
    build.Finish();

    EXPECT_TRUE(buttons.ButtonOK->Default());
    EXPECT_FALSE(buttons.ButtonOK->Cancel());
    EXPECT_EQ(buttons.ButtonOK->BoundsRect(), Bounds(12, 40, 75, 25));
    EXPECT_TRUE(stop->Cancel());
    EXPECT_FALSE(stop->Default());
    EXPECT_EQ(stop->BoundsRect(), Bounds(200, 40, 90, 23));

    buttons.ButtonOK->Click();
    stop->Click();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(stopClicks, 1);
    // Both clicks reached their handlers, yet neither set a modal result, so a dialog with such
    // buttons stays open until a handler closes it.
    EXPECT_EQ(form->ModalResult(), mrNone);
}

} // namespace
