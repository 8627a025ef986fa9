// A dialog placed over its owner: by CentreOn before it shows, or by the owner-centred position
// when it shows, the same place, kept on the desktop.

#include "program/forms/form_centring.h"

#include "platform/fw/forms/forms.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

// Places a dialog over its owner in two ways and expects the same bounds from both. The first
// dialog is moved by CentreOn while hidden and is held against the worked-out position; the second
// gets poOwnerFormCenter, is shown, and is held against the first. A separate test covers a form
// without an owner.
struct TCentringCase
{
    const char *Name;
    TRect Owner;
    Integer Width;
    Integer Height;
    TPoint Expected;
};

class FormCentring : public ::testing::TestWithParam<TCentringCase>
{
protected:
    ~FormCentring() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(FormCentring, CentreOnAndTheOwnerCentredPositionPlaceTheDialogAlike)
{
    const TCentringCase &c = GetParam();
    TOwnedPtr<TForm> owner(new TForm(nullptr));
    owner->SetBounds(c.Owner.Left, c.Owner.Top, c.Owner.Width(), c.Owner.Height());

    TOwnedPtr<TForm> placed(new TForm(owner.get()));
    // A starting place that no case expects, so a dialog that was never moved fails.
    placed->SetBounds(7, 9, c.Width, c.Height);
    CentreOn(*placed, owner.get());
    EXPECT_EQ(placed->BoundsRect(), Bounds(c.Expected.X, c.Expected.Y, c.Width, c.Height));

    TOwnedPtr<TForm> shown(new TForm(owner.get()));
    shown->SetBounds(7, 9, c.Width, c.Height);
    shown->SetPosition(poOwnerFormCenter);
    // The owner is shown first, so the dialog is centred over a form already on the screen.
    owner->Show();
    shown->Show();
    EXPECT_EQ(shown->BoundsRect(), placed->BoundsRect());
    shown->Hide();
    owner->Hide();
}

// Each offset is half the difference in size, cut to a whole number: 101 + (501 - 200) / 2 = 251
// and 50 + (301 - 100) / 2 = 150. Results below zero become zero: the larger dialog works out at
// -90, -80 and lands on 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FormCentring,
    ::testing::Values(
        TCentringCase{"OddSizesTruncate", Bounds(101, 50, 501, 301), 200, 100, {251, 150}},
        TCentringCase{"LargerThanItsOwnerAtTheTopLeft", Bounds(10, 20, 200, 100), 400, 300, {0, 0}},
        TCentringCase{
            "OwnerPartlyLeftOfTheDesktop", Bounds(-300, 100, 400, 300), 200, 100, {0, 200}},
        TCentringCase{"OwnerAboveTheDesktop", Bounds(500, -250, 400, 300), 200, 100, {600, 0}}),
    [](const ::testing::TestParamInfo<TCentringCase> &Info) {
        return std::string(Info.param.Name);
    });

TEST(FormCentringWithoutOwner, LeavesTheFormWhereItIs)
{
    TOwnedPtr<TForm> placed(new TForm(nullptr));
    placed->SetBounds(-40, 30, 200, 100);
    CentreOn(*placed, nullptr);
    // The left edge stays at -40: without an owner the form is not pulled onto the desktop either.
    EXPECT_EQ(placed->BoundsRect(), Bounds(-40, 30, 200, 100));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
