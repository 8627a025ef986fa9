// The program start with its splash window: the fade comes first, the windows follow in their
// order, and the splash closes by its timer or a key, ending the program when nothing else
// was created.

#include "app/start/program_start.h"

#include "app/start/program_icon.h"
#include "app/start/splash_form.h"
#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/icon.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "png_file.h"
#include "testing/support/fake_clock.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// A 3 x 1 picture: opaque red, half-transparent white, transparent.
const std::vector<std::uint8_t> Picture = {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 0, 0};

class ProgramStart : public ::testing::Test
{
protected:
    ProgramStart()
    {
        // The start is tested on its own: a test that wants windows gives the steps makers.
        for (TFormCreationStep &step : Start.Forms) {
            step.Create = {};
        }
        Start.SplashFile
            = apptest::WriteFile(Folder, u"splash.png"_s, apptest::TinyPng(6, Picture, 3));
        Start.Sleep = [this](DWORD ms) {
            ++Sleeps;
            if (Sleeps == 1) {
                EnumWindows([this](HWND) {
                    ++WindowsDuringFade;
                    return true;
                });
            }
            Clock.Advance(ms);
        };
    }
    ~ProgramStart() override
    {
        if (TFormSplash *splash = Start.Splash()) {
            splash->Close();
        }
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    static bool QuitPosted()
    {
        MSG quit;
        return PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    }

    testing_support::TFakeClock Clock;
    QTemporaryDir Folder;
    TProgramStart Start;
    int Sleeps = 0;
    int WindowsDuringFade = 0;
};

TEST_F(ProgramStart, TheSplashFadesInBeforeTheWindowsAreCreatedInTheirOrder)
{
    QStringList created;
    HWND splash = nullptr;
    for (TFormCreationStep &step : Start.Forms) {
        step.Create = [&, name = step.Name] {
            if (created.isEmpty()) {
                splash = Start.Splash()->Handle();
                EXPECT_EQ(Sleeps, 84); // every step of the fade is done
                EXPECT_TRUE(IsWindowVisible(splash));
                // The picture shows at full strength, premultiplied.
                const QImage shown = framework_bridge::LayeredWindowImage(splash);
                EXPECT_EQ(shown.pixel(0, 0), qRgba(255, 0, 0, 255));
                EXPECT_EQ(shown.pixel(1, 0), qRgba(128, 128, 128, 128));
                EXPECT_EQ(shown.pixel(2, 0), qRgba(0, 0, 0, 0));
            }
            created << name;
        };
    }
    Start.Start();
    EXPECT_EQ(WindowsDuringFade, 1); // the splash alone
    EXPECT_EQ(created,
              (QStringList{u"MainForm"_s,
                           u"FormProgress"_s,
                           u"FreAnalysisForm"_s,
                           u"BookmarkForm"_s,
                           u"RegionForm"_s}));
    EXPECT_EQ(Start.CreatedForms(), 5);

    // The splash closes one second after the fade; the program goes on with its windows.
    ASSERT_NE(Start.Splash(), nullptr);
    EXPECT_TRUE(Start.Splash()->TimerEnabled());
    Clock.Advance(999);
    ASSERT_NE(Start.Splash(), nullptr);
    Clock.Advance(1);
    EXPECT_EQ(Start.Splash(), nullptr);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_FALSE(QuitPosted());
}

TEST_F(ProgramStart, WithoutWindowsOfItsOwnTheProgramEndsWithTheSplash)
{
    Start.Start();
    EXPECT_EQ(Start.CreatedForms(), 0);
    ASSERT_NE(Start.Splash(), nullptr);
    const HWND splash = Start.Splash()->Handle();
    EXPECT_FALSE(QuitPosted());
    // Any key closes the splash before its timer.
    EXPECT_TRUE(SimulateKey(splash, VK_F5, true));
    EXPECT_EQ(Start.Splash(), nullptr);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_TRUE(QuitPosted());
}

TEST_F(ProgramStart, TheSplashIsACentredTopmostLayeredWindowDraggedByAnyPoint)
{
    Start.Start();
    TFormSplash *form = Start.Splash();
    ASSERT_NE(form, nullptr);
    const HWND splash = form->Handle();
    const LONG_PTR exStyle = GetWindowLongPtr(splash, GWL_EXSTYLE);
    EXPECT_NE(exStyle & WS_EX_LAYERED, 0);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
    TRect bounds;
    ASSERT_TRUE(GetWindowRect(splash, &bounds));
    EXPECT_EQ(bounds,
              Rect((GetSystemMetrics(SM_CXSCREEN) - 3) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - 1) / 2,
                   (GetSystemMetrics(SM_CXSCREEN) - 3) / 2 + 3,
                   (GetSystemMetrics(SM_CYSCREEN) - 1) / 2 + 1));
    for (const TPoint p : {TPoint{bounds.Left, bounds.Top}, TPoint{bounds.Left + 2, bounds.Top}}) {
        EXPECT_EQ(SendMessage(splash, WM_NCHITTEST, 0, MAKELPARAM(p.X, p.Y)), HTCAPTION);
    }
    // Pressing on the picture and moving drags the window along.
    SimulateMouse(splash, WM_MOUSEMOVE, TPoint{21, 15}, MK_LBUTTON, TInputDelivery::Post);
    SimulateMouse(splash, WM_LBUTTONUP, TPoint{21, 15}, 0, TInputDelivery::Post);
    SimulateMouse(splash, WM_LBUTTONDOWN, TPoint{1, 0});
    TRect moved;
    ASSERT_TRUE(GetWindowRect(splash, &moved));
    EXPECT_EQ((TPoint{moved.Left - bounds.Left, moved.Top - bounds.Top}), (TPoint{20, 15}));
}

TEST_F(ProgramStart, AMissingOrWrongPictureStopsTheStartBeforeAnyWindow)
{
    bool created = false;
    Start.Forms.front().Create = [&] { created = true; };
    Start.SplashFile = apptest::WriteFile(Folder, u"rgb.png"_s, apptest::TinyPng(2, {1, 2, 3}, 1));
    try {
        Start.Start();
        FAIL() << "a picture without alpha was shown";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Wrong bitmap format - must be 32 bits/pixel"_s);
    }
    Start.SplashFile = Folder.filePath(u"missing.png"_s);
    EXPECT_THROW(Start.Start(), EFOpenError);
    EXPECT_FALSE(created);
    EXPECT_EQ(Start.Splash(), nullptr);
    int windows = 0;
    EnumWindows([&](HWND) {
        ++windows;
        return true;
    });
    EXPECT_EQ(windows, 0);
}

// The program's artwork (the desktop entry's icon, carried in the program) becomes the
// application's icon, which every window of the program without an icon of its own hands to the
// desktop, alpha and all.
TEST(ProgramIcon, TheCarriedArtworkIsTheIconOfEveryFormWithoutItsOwn)
{
    const QImage artwork = QImage::fromData(ProgramIconPng(), "PNG")
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(artwork.size(), QSize(48, 48));
    SetProgramIcon();
    TIcon *icon = Application->Icon();
    ASSERT_EQ(icon->Width(), 48);
    ASSERT_EQ(icon->Height(), 48);
    Integer differing = 0;
    Integer clear = 0;
    for (Integer y = 0; y < 48; ++y) {
        for (Integer x = 0; x < 48; ++x) {
            differing += icon->Pixel(x, y) != artwork.pixel(x, y) ? 1 : 0;
            clear += qAlpha(artwork.pixel(x, y)) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(clear, 0); // the artwork's clear corners stay clear
    {
        TForm form(nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(form.Handle(), WM_GETICON, ICON_BIG, 0)),
                  icon->Handle());
    }
    TIcon none;
    Application->SetIcon(&none);
}

} // namespace
