/*
 * Drives a hot-key field and the frame controller that can govern its colours and frame, checking
 * what each reports, paints and passes on. The field tests share a fixture that shows a form with
 * one field on it, and they read results back through getters, through a pixel of the window or
 * after simulated keys. The controller tests attach small recording controls instead: one logs
 * each member written into it, the other counts plain notifications. Attaching causes a full push
 * and later setters push only what changed, so several tests clear the log after attaching.
 * Objects die in different orders here on purpose, because controller, control and settings
 * location must each drop their link when the other goes.
 */
#include "ui/graphics/components/hotkey_edit.h"

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/pixel_matcher.h"
#include "ui/graphics/components/frame_controller.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::RgbOf;

namespace {

// Gives each test a fresh visible form and field. The field's Color starts as clWindow and its
// focus colour shows the same, which the colour and storing tests rely on as their starting point.
class HotKeyEdit : public ::testing::Test
{
protected:
    HotKeyEdit()
    {
        // Clears the thread's key state, so a modifier left down by an earlier test cannot get
        // into the shortcuts typed here.
        Byte keys[256] = {};
        SetKeyboardState(keys);
        Form->SetBounds(50, 40, 300, 200);
        Form->Show();
        // The favourites editor's field.
        Edit = new TUiHotKeyEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(12, 20, 145, 21);
        Edit->SetHotKey(32768);
    }
    ~HotKeyEdit() override
    {
        // One test turns visual styles off and leaves them off. Restoring them here rather than in
        // that test also covers an early exit, and keeps later tests from painting unthemed.
        SetVisualStylesEnabled(true);
        // The form owns the field, so this frees both and leaves Edit dangling. The next line then
        // delivers pending deferred deletes at once, since no event loop runs between tests to do
        // it.
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TOwnedPtr<TForm> Form{new TForm(nullptr)};
    // Not owned through this pointer: the form, passed as the owner, deletes the field.
    TUiHotKeyEdit *Edit = nullptr;
};

/// A control that records what a frame controller writes into it.
class RecordingControl
    : public TControl
    , public IUiFramedControl
{
public:
    explicit RecordingControl(TComponent *AOwner)
        : TControl(AOwner)
    {}
    TUiFrameControllerNotifications FrameControllerNotifications() const override { return Wanted; }
    void TakeFrameProperty(TUiFrameControllerProperty Member,
                           const TUiFrameController &Controller) override
    {
        // Logs every member offered but applies only the colour, so a test can compare the order
        // of writes and also see a real effect on the control.
        Written.push_back(Member);
        if (Member == fcpColor) {
            SetColor(Controller.Color());
        }
    }
    // May be narrowed before attaching; a member missing from this set must then not show up in
    // Written.
    TUiFrameControllerNotifications Wanted = AllFrameControllerNotifications;
    std::vector<TUiFrameControllerProperty> Written;
};

// The counterpart that takes no values: it only counts how often it is told that something
// changed.
class NotifiedControl
    : public TControl
    , public IUiFrameControllerNotify
{
public:
    using TControl::TControl;
    void FrameControllerChanged() override { ++Calls; }
    int Calls = 0;
};

} // namespace

TEST_F(HotKeyEdit, StateColoursFollowEnabledAndFocus)
{
    EXPECT_EQ(Edit->Height(), 21);
    EXPECT_EQ(Edit->Color(), clWindow);
    Edit->SetEnabled(false);
    EXPECT_EQ(Edit->Color(), clBtnFace);
    Edit->SetEnabled(true);
    EXPECT_EQ(Edit->Color(), clWindow);

    // From here on the focus colour differs from the plain one, so Color() tells which state the
    // field is in. The last step disables it right after it had the focus, and the disabled colour
    // must win.
    Edit->SetFocusColor(clInfoBk);
    Edit->SetFocus();
    EXPECT_EQ(Edit->Color(), clInfoBk);
    // The focus moving on gives the field its plain colour back.
    auto *next = new TUiHotKeyEdit(Form.get());
    next->SetParent(Form.get());
    next->SetBounds(12, 60, 145, 21);
    next->SetFocus();
    EXPECT_EQ(Edit->Color(), clWindow);
    Edit->SetFocus();
    EXPECT_EQ(Edit->Color(), clInfoBk);
    Form->ActiveControl();
    Edit->SetEnabled(false);
    EXPECT_EQ(Edit->Color(), clBtnFace);
}

TEST_F(HotKeyEdit, FocusColourMovesWithAnEqualPlainColour)
{
    // The focus colour still equals the plain colour at this point, so it follows to clYellow.
    // Once it is set to clAqua the two differ, and the change to clLime leaves it alone.
    Edit->SetColor(clYellow);
    EXPECT_EQ(Edit->FocusColor(), clYellow);
    Edit->SetFocusColor(clAqua);
    Edit->SetColor(clLime);
    EXPECT_EQ(Edit->FocusColor(), clAqua);
    // A round trip through the disabled state must bring back the latest plain colour, clLime, and
    // not the colour shown while disabled.
    Edit->SetEnabled(false);
    Edit->SetEnabled(true);
    EXPECT_EQ(Edit->Color(), clLime);
}

TEST_F(HotKeyEdit, HotTrackingShowsTheFrameOnEverySide)
{
    Edit->SetFrameSides({sdTop});
    EXPECT_FALSE(Edit->FrameVisible());
    Edit->SetFrameHotTrack(true);
    EXPECT_TRUE(Edit->FrameVisible());
    EXPECT_EQ(Edit->FrameSides(), AllSides);
}

TEST_F(HotKeyEdit, TheOwnFrameIsPaintedOnlyWithoutAThemedFrame)
{
    Edit->SetFrameVisible(true);
    Edit->SetFrameColor(clRed);
    // Forces a full repaint including the non-client area, then reads the window's top left pixel.
    // A window DC is needed because its origin is the outer corner, where the frame lies, not the
    // client area.
    const auto corner = [&] {
        RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetWindowDC(Edit->Handle());
        const COLORREF c = GetPixel(dc, 0, 0);
        ReleaseDC(Edit->Handle(), dc);
        return c;
    };
    EXPECT_TRUE(Edit->UsesThemedFrame());
    EXPECT_NE(corner(), RGB(255, 0, 0));
    Edit->SetFramingPreference(fpCustomFraming);
    EXPECT_FALSE(Edit->UsesThemedFrame());
    EXPECT_EQ(corner(), RGB(255, 0, 0));
    // Asks for the themed frame again, so that switching visual styles off is the only reason left
    // for the field to paint its own red frame.
    Edit->SetFramingPreference(fpXPThemes);
    SetVisualStylesEnabled(false);
    EXPECT_FALSE(Edit->UsesThemedFrame());
    EXPECT_EQ(corner(), RGB(255, 0, 0));
}

TEST_F(HotKeyEdit, AHotTrackedFrameTakesItsHotLookWhileFocusedOrUnderTheMouse)
{
    Edit->SetFramingPreference(fpCustomFraming);
    Edit->SetFrameHotTrack(true);
    Edit->SetFrameColor(clRed);
    Edit->SetFrameHotColor(clBlue);
    const auto corner = [&] {
        // Without RDW_INVALIDATE this only carries out painting that is already due. The state
        // changes below must therefore invalidate the frame themselves, or the old colour is read
        // back.
        RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW);
        HDC dc = GetWindowDC(Edit->Handle());
        const COLORREF c = GetPixel(dc, 0, 0);
        ReleaseDC(Edit->Handle(), dc);
        return c;
    };
    int entered = 0;
    Edit->OnMouseEnter = [&](TObject *) { ++entered; };
    EXPECT_EQ(corner(), RGB(255, 0, 0));
    Edit->Perform(CM_MOUSEENTER);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(corner(), RGB(0, 0, 255));
    // Takes the mouse out again before the focus is set, so the blue corner that follows can come
    // from the focus alone.
    Edit->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(corner(), RGB(255, 0, 0));
    Edit->SetFocus();
    EXPECT_EQ(corner(), RGB(0, 0, 255));
    // Without hot tracking the frame keeps its plain look whatever the state.
    Edit->SetFrameHotTrack(false);
    EXPECT_EQ(corner(), RGB(255, 0, 0));
}

TEST_F(HotKeyEdit, ObsoleteFramePropertiesMapToTheCurrentOnes)
{
    // One old flag turns into three current settings: hot tracking on, fsStatus as the plain style
    // and fsLowered as the hot style.
    TUiOldPropReader flat({QStringLiteral("True")});
    EXPECT_TRUE(Edit->ReadObsoleteProperty(QStringLiteral("FrameFlat"), flat));
    EXPECT_TRUE(Edit->FrameHotTrack());
    EXPECT_EQ(Edit->FrameStyle(), fsStatus);
    EXPECT_EQ(Edit->FrameHotStyle(), fsLowered);
    TUiOldPropReader focus({QStringLiteral("fsRaised"), QStringLiteral("fsBump")});
    EXPECT_TRUE(Edit->ReadObsoleteProperty(QStringLiteral("FrameFocusStyle"), focus));
    EXPECT_EQ(Edit->FrameHotStyle(), fsRaised);
    // This old name is accepted, so the result is true, yet FrameStyle keeps the fsStatus that
    // FrameFlat gave it. A name that is not a known old property gives false instead.
    EXPECT_TRUE(Edit->ReadObsoleteProperty(QStringLiteral("FrameFlatStyle"), focus));
    EXPECT_EQ(Edit->FrameStyle(), fsStatus);
    EXPECT_FALSE(Edit->ReadObsoleteProperty(QStringLiteral("Frame"), focus));
}

TEST_F(HotKeyEdit, TypedKeysBecomeTheShortcut)
{
    struct Case
    {
        std::vector<Word> modifiers;
        Word key;
        const char *text;
    };
    // The same field takes the cases in turn, so each must replace the shortcut before it.
    // Backspace comes last and has to empty the field, which holds F3 by then.
    const Case cases[] = {
        {{VK_CONTROL}, 'Q', "Ctrl+Q"},
        {{VK_SHIFT, VK_CONTROL}, VK_F5, "Shift+Ctrl+F5"},
        {{VK_MENU}, '7', "Alt+7"},
        {{}, VK_F3, "F3"},
        {{}, VK_BACK, ""},
    };
    // Empties the set of refused combinations, so that a key without modifiers, such as F3, is
    // taken as typed.
    Edit->SetInvalidKeys({});
    Edit->SetFocus();
    for (const Case &c : cases) {
        for (Word m : c.modifiers) {
            SimulateKey(Edit->Handle(), m, true);
        }
        SimulateKeyPress(Edit->Handle(), c.key);
        // Releases the modifiers before the next case; with Alt still down, for example, F3 would
        // be read as Alt+F3.
        for (Word m : c.modifiers) {
            SimulateKey(Edit->Handle(), m, false);
        }
        EXPECT_EQ(ShortCutToText(Edit->HotKey()), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST_F(HotKeyEdit, ControllerGovernsTheFieldAndItsStoring)
{
    // The focus colour is stored only when it shows differently from the field's colour.
    EXPECT_FALSE(Edit->IsFramePropertyStored(fcpFocusColor));
    Edit->SetFocusColor(clInfoBk);
    EXPECT_TRUE(Edit->IsFramePropertyStored(fcpFocusColor));
    // The value differs from the clWindow constant but resolves to the same RGB. Not being stored
    // shows that the colours are compared as displayed, not as raw values.
    Edit->SetFocusColor(TColor(ColorToRGB(clWindow)));
    EXPECT_FALSE(Edit->IsFramePropertyStored(fcpFocusColor));
    // Makes the focus colour differ again, so that when it is not stored further down, the
    // controller is the reason and not equal colours.
    Edit->SetFocusColor(clInfoBk);

    auto *controller = new TUiFrameController(Form.get());
    controller->SetFrameStyle(fsLowered);
    controller->SetDisabledColor(clGray);
    controller->SetFocusColor(clInfoBk);
    EXPECT_TRUE(Edit->IsColorStored());
    Edit->SetFrameController(controller);
    EXPECT_EQ(Edit->FrameStyle(), fsLowered);
    EXPECT_EQ(Edit->DisabledColor(), clGray);
    EXPECT_FALSE(Edit->IsColorStored());
    EXPECT_FALSE(Edit->IsFramePropertyStored(fcpFrameStyle));
    EXPECT_FALSE(Edit->IsFramePropertyStored(fcpFocusColor));
    // Opting out of one member makes the field responsible for it again, so its frame style counts
    // as stored although the controller is still set.
    Edit->SetFrameControllerNotifications(AllFrameControllerNotifications
                                          - TUiFrameControllerNotifications{fcpFrameStyle});
    EXPECT_TRUE(Edit->IsFramePropertyStored(fcpFrameStyle));
    // The field must notice the deletion: its pointer becomes null and its colour is its own to
    // store again.
    delete controller;
    EXPECT_EQ(Edit->FrameController(), nullptr);
    EXPECT_TRUE(Edit->IsColorStored());
}

TEST(FrameController, WritesOnlyTheMembersAControlTakes)
{
    TUiFrameController controller(nullptr);
    RecordingControl control(nullptr);
    control.Wanted = AllFrameControllerNotifications - TUiFrameControllerNotifications{fcpColor};
    control.SetColor(clLime);
    controller.SetColor(clYellow);
    controller.AttachControl(&control);
    EXPECT_EQ(control.Color(), clLime);
    // A full push covers 16 members and the control refuses fcpColor, which leaves 15.
    EXPECT_EQ(control.Written.size(), 15U);
    EXPECT_EQ(control.Written.front(), fcpParentColor);
    // Attaching twice neither pushes again nor adds a second entry, so the single detach below
    // brings the count to 0.
    controller.AttachControl(&control);
    EXPECT_EQ(control.Written.size(), 15U);
    controller.DetachControl(&control);
    EXPECT_EQ(controller.AttachedCount(), 0);
}

TEST(FrameController, HeldUpdatesArePushedOnceOnRelease)
{
    TUiFrameController controller(nullptr);
    RecordingControl control(nullptr);
    controller.AttachControl(&control);
    // Drops the 16 writes made by attaching, so that only what the hold lets through is counted.
    control.Written.clear();
    controller.HoldUpdates();
    controller.SetFrameStyle(fsBump);
    controller.SetFrameColor(clRed);
    EXPECT_TRUE(control.Written.empty());
    controller.ReleaseUpdates();
    // Two changes were held, but release makes one full push of 16 writes, not one push for each
    // change.
    EXPECT_EQ(control.Written.size(), 16U);
}

TEST(FrameController, ColourChangeCarriesAnEqualFocusColourButPushesOnlyTheColour)
{
    TUiFrameController controller(nullptr);
    RecordingControl control(nullptr);
    controller.AttachControl(&control);
    control.Written.clear();
    // The focus colour equals the colour and moves along inside the controller, but only fcpColor
    // is written out; a recording control is not told of the focus colour.
    controller.SetColor(clYellow);
    EXPECT_EQ(controller.FocusColor(), clYellow);
    EXPECT_EQ(control.Written, (std::vector<TUiFrameControllerProperty>{fcpColor}));
    controller.SetFocusColor(clAqua);
    controller.SetColor(clLime);
    EXPECT_EQ(controller.FocusColor(), clAqua);
    controller.SetParentColor(true);
    EXPECT_FALSE(controller.IsColorStored());

    control.Written.clear();
    // Hot tracking makes the frame visible first, so two members are written, visibility ahead of
    // the tracking itself. Where the sides were narrowed beforehand, as in the next test,
    // fcpFrameSides is written too.
    controller.SetFrameHotTrack(true);
    EXPECT_TRUE(controller.FrameVisible());
    EXPECT_EQ(control.Written,
              (std::vector<TUiFrameControllerProperty>{fcpFrameVisible, fcpFrameHotTrack}));
}

TEST(FrameController, ParentColourKeepsTheColourAwayAndHotTrackingFramesEverySide)
{
    // A full push under a parent-coloured controller leaves the colour out: writing it would take
    // the parent's colour away from the control again.
    TUiFrameController controller(nullptr);
    controller.SetColor(clYellow);
    controller.SetParentColor(true);
    RecordingControl recorded(nullptr);
    controller.AttachControl(&recorded);
    EXPECT_EQ(recorded.Written.size(), 15U);
    EXPECT_EQ(recorded.Written.front(), fcpParentColor);
    EXPECT_EQ(std::count(recorded.Written.begin(), recorded.Written.end(), fcpColor), 0);
    // A plain control without the framed interface is still served: the controller sets its parent
    // colour and colour directly.
    TControl plain(nullptr);
    plain.SetColor(clLime);
    controller.AttachControl(&plain);
    EXPECT_TRUE(plain.ParentColor());

    // Turning the parent colour off hands the controller's own colour out again.
    recorded.Written.clear();
    // Parent colour goes first and the colour second. The setting was made while the colour was
    // withheld, so clYellow reaches both controls only now.
    controller.SetParentColor(false);
    EXPECT_EQ(recorded.Written,
              (std::vector<TUiFrameControllerProperty>{fcpParentColor, fcpColor}));
    EXPECT_EQ(recorded.Color(), clYellow);
    EXPECT_FALSE(plain.ParentColor());
    EXPECT_EQ(plain.Color(), clYellow);
    controller.DetachControl(&plain);

    // Hot tracking frames all four sides, whatever sides were chosen before.
    controller.SetFrameSides(TSides{sdTop});
    recorded.Written.clear();
    controller.SetFrameHotTrack(true);
    EXPECT_EQ(controller.FrameSides(), AllSides);
    EXPECT_EQ(std::count(recorded.Written.begin(), recorded.Written.end(), fcpFrameSides), 1);
}

TEST(FrameController, NotifiedAndFreedControls)
{
    TUiFrameController controller(nullptr);
    NotifiedControl notified(nullptr);
    controller.AttachControl(&notified);
    controller.SetFrameStyle(fsRaised);
    // One call comes from attaching and one from the style change.
    EXPECT_EQ(notified.Calls, 2);
    {
        // Destroyed while still attached. The controller must drop it by itself, or the frame
        // colour change below would reach a dead object.
        RecordingControl temporary(nullptr);
        controller.AttachControl(&temporary);
        EXPECT_EQ(controller.AttachedCount(), 2);
    }
    EXPECT_EQ(controller.AttachedCount(), 1);
    controller.SetFrameColor(clRed);
    // A single change adds a single call, from 2 to 3; the temporary control coming and going told
    // this one nothing.
    EXPECT_EQ(notified.Calls, 3);

    TUiFrameController copy(nullptr);
    copy.Assign(&controller);
    EXPECT_EQ(copy.FrameStyle(), fsRaised);
    EXPECT_EQ(copy.FrameColor(), clRed);
}

TEST(FrameController, AControlDetachedByTheControllerStillHearsItGo)
{
    // Different owners (none), so only the free notices link the two.
    TUiHotKeyEdit edit(nullptr);
    auto *controller = new TUiFrameController(nullptr);
    edit.SetFrameController(controller);
    // Removes the field from the controller's list only. The field must still learn of the
    // deletion that follows, or its FrameController() would point to freed memory.
    controller->DetachControl(&edit);
    EXPECT_EQ(controller->AttachedCount(), 0);
    delete controller;
    EXPECT_EQ(edit.FrameController(), nullptr);
}

TEST(FrameController, AFullPushWritesTheMembersInOrderAndNothingIntoANotifiedControl)
{
    TUiFrameController controller(nullptr);
    RecordingControl recorded(nullptr);
    controller.AttachControl(&recorded);
    // The hot tracking comes before the sides and the visibility, the colour before the focus
    // colour: each may change the ones after it.
    EXPECT_EQ(recorded.Written,
              (std::vector<TUiFrameControllerProperty>{fcpParentColor,
                                                       fcpColor,
                                                       fcpDisabledColor,
                                                       fcpReadOnlyColor,
                                                       fcpReadOnlyColorOnFocus,
                                                       fcpFocusColor,
                                                       fcpFlatButtonColor,
                                                       fcpFlatButtons,
                                                       fcpFrameColor,
                                                       fcpFrameHotColor,
                                                       fcpFrameHotTrack,
                                                       fcpFrameHotStyle,
                                                       fcpFrameSides,
                                                       fcpFrameStyle,
                                                       fcpFrameVisible,
                                                       fcpFramingPreference}));

    // A control that reads the settings itself is told, and nothing is written into it.
    NotifiedControl notified(nullptr);
    notified.SetColor(clLime);
    // Set before attaching, so it causes no call. The two counted below are the attach and the
    // parent colour change.
    controller.SetColor(clYellow);
    controller.AttachControl(&notified);
    controller.SetParentColor(true);
    EXPECT_EQ(notified.Calls, 2);
    EXPECT_EQ(notified.Color(), clLime);
    EXPECT_FALSE(notified.ParentColor());
}

TEST(FrameController, SettingsLocationMarksItselfForReloading)
{
    TUiRegIniFile location(nullptr);
    EXPECT_EQ(location.PathType(), ptIniFile);
    EXPECT_EQ(location.RegKey(), hkeyCurrentUser);
    EXPECT_EQ(location.RegAccess(), TUiRegAccess{keyAllAccess});
    EXPECT_TRUE(location.NeedsReload());
    location.SetPath(QStringLiteral("settings.ini"));
    EXPECT_EQ(location.Path(), QStringLiteral("settings.ini"));
    EXPECT_TRUE(location.NeedsReload());

    TUiFrameController controller(nullptr);
    {
        // Lives on the stack with no owner, so the controller only refers to it and must reset
        // that reference to null when the block ends.
        TUiRegIniFile owned(nullptr);
        controller.SetRegIniFile(&owned);
        EXPECT_EQ(controller.RegIniFile(), &owned);
    }
    EXPECT_EQ(controller.RegIniFile(), nullptr);
}
