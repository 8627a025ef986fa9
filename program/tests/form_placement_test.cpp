// Window placement kept in the settings file and fitted on the screen.

#include "program/settings/form_placement.h"

#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"
#include "platform/win/replaceable_service.h"
#include "program/settings/settings_store.h"
#include "program/shared/edition.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Drives the saving and loading of window bounds with a fake screen and a fake window, so no real
// display is involved. The clamp is first checked alone with plain numbers. The file tests then
// write INI text or save a window, load it into another window and compare bounds and maximised
// flag, all against a 1920 by 1080 screen that the fixture installs for the length of each test.
class TFakeScreen : public IPlacementScreen
{
public:
    explicit TFakeScreen(TSize Size)
        : FSize(Size)
    {}
    TSize ScreenSize() const override { return FSize; }

private:
    TSize FSize;
    // Declared after FSize, so the screen is installed once its size is set and is withdrawn
    // before the size goes away.
    TServiceScope<IPlacementScreen> FInstalled{&SetPlacementScreen, *this};
};

class TFakeWindow : public IPlacedWindow
{
public:
    TRect BoundsRect() const override { return Bounds; }
    void SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) override
    {
        // The leading :: is needed because the member Bounds hides the function of that name.
        Bounds = ::Bounds(Left, Top, Width, Height);
    }
    bool Maximized() const override { return IsMaximized; }
    void SetMaximized(bool Value) override { IsMaximized = Value; }

    TRect Bounds = ::Bounds(465, 315, 990, 450);
    bool IsMaximized = false;
};

TEST(FormPlacement, ClampTable)
{
    const TSize screen{1920, 1080};
    const Integer big = std::numeric_limits<Integer>::max();
    // The size is cut to the screen first, then the position is pulled in: 1500 + 800 passes 1920,
    // so the left edge becomes 1920 - 800 = 1120, and 900 becomes 1080 - 600 = 480. A window that
    // just touches the edges stays. The rows with the largest Integer catch an overflow in sums
    // such as X + Width.
    const struct
    {
        Integer X, Y, Width, Height;
        TRect Placed;
    } cases[] = {
        {100, 100, 5000, 4000, Bounds(0, 0, 1920, 1080)},
        {-50, -20, 800, 600, Bounds(0, 0, 800, 600)},
        {465, 315, 990, 450, Bounds(465, 315, 990, 450)},
        {1500, 900, 800, 600, Bounds(1120, 480, 800, 600)},
        {1120, 480, 800, 600, Bounds(1120, 480, 800, 600)},
        {big, big, 800, 600, Bounds(1120, 480, 800, 600)},
        {-big, -big, big, big, Bounds(0, 0, 1920, 1080)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ClampPlacement(c.X, c.Y, c.Width, c.Height, screen), c.Placed)
            << c.X << "," << c.Y << " " << c.Width << "x" << c.Height;
    }
}

class FormPlacementFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString File() const { return FDir.filePath(u"placement.dat"_s); }
    void Write(const QByteArray &Text)
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }

    QTemporaryDir FDir;
    TFakeScreen FScreen{TSize{1920, 1080}};
};

TEST_F(FormPlacementFile, SmallerScreenClampsTheSavedPlacement)
{
    Write("[FormPos]\r\nx=100\r\ny=100\r\nheight=4000\r\nwidth=5000\r\nmaximized=1\r\n");
    TFakeWindow form;
    LoadFormPlacement(u"FormPos"_s, form, File());
    EXPECT_EQ(form.Bounds, Bounds(0, 0, 1920, 1080));
    EXPECT_TRUE(form.IsMaximized);
}

TEST_F(FormPlacementFile, MissingOrDamagedValuesKeepTheCurrentBounds)
{
    // Each value falls back by itself: x is read and clamped from -50 to 0, y is no number and
    // stays 315, a width of 0 is refused and stays 990, and the missing height stays 450. The
    // section is found despite its letter case.
    Write("[formpos]\r\nx=-50\r\ny=oops\r\nwidth=0\r\n");
    TFakeWindow form;
    form.IsMaximized = true;
    LoadFormPlacement(u"FormPos"_s, form, File());
    EXPECT_EQ(form.Bounds, Bounds(0, 315, 990, 450));
    // The flag does not fall back like the bounds: with no maximized key, a window that was
    // maximised is set back to normal.
    EXPECT_FALSE(form.IsMaximized);

    TFakeWindow untouched;
    LoadFormPlacement(u"NoSuchSection"_s, untouched, File());
    EXPECT_EQ(untouched.Bounds, Bounds(465, 315, 990, 450));
}

TEST_F(FormPlacementFile, SaveWritesBoundsThenTheFlagAndReadsBack)
{
    // A section that belongs to others; the save must leave it in place.
    Write("[SYSTEM]\r\nDefAmplify=30\r\n");
    TFakeWindow form;
    form.Bounds = Bounds(10, 20, 640, 480);
    form.IsMaximized = true;
    SaveFormPlacement(u"FormPos"_s, form, File());

    TMemIniFile ini(File());
    TStringList keys;
    ini.ReadSection(u"FormPos"_s, &keys);
    ASSERT_EQ(keys.Count(), 5);
    EXPECT_EQ(keys[0], u"x"_s);
    EXPECT_EQ(keys[1], u"y"_s);
    EXPECT_EQ(keys[2], u"height"_s);
    EXPECT_EQ(keys[3], u"width"_s);
    EXPECT_EQ(keys[4], u"maximized"_s);
    EXPECT_EQ(ini.ReadString(u"FormPos"_s, u"maximized"_s, {}), u"1"_s);
    EXPECT_EQ(ini.ReadInteger(u"SYSTEM"_s, u"DefAmplify"_s, 0), 30);

    TFakeWindow restored;
    LoadFormPlacement(u"FormPos"_s, restored, File());
    EXPECT_EQ(restored.Bounds, form.Bounds);
    EXPECT_TRUE(restored.IsMaximized);
}

TEST_F(FormPlacementFile, BlankFileNameMeansTheSettingsFile)
{
    // Gives the settings file a folder of its own, since the blank names below lead to the file
    // named after the title.
    SetProgramTitle(u"Placement Test"_s);
    TFakeWindow form;
    form.Bounds = Bounds(1, 2, 300, 200);
    SaveFormPlacement(u"FormPos"_s, form, u"  "_s);
    const QString settings = SettingsFileName();
    EXPECT_EQ(TMemIniFile(settings).ReadInteger(u"FormPos"_s, u"y"_s, 0), 2);

    TFakeWindow restored;
    LoadFormPlacement(u"FormPos"_s, restored, QString());
    EXPECT_EQ(restored.Bounds, form.Bounds);
    // The path was taken while the title was set, so the file removed below is still the right one
    // after the title is emptied.
    SetProgramTitle(QString());
    QFile::remove(settings);
}

} // namespace
