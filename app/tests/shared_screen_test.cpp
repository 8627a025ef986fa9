// The shared routines on the framework's real screen, controls and forms, and the program's
// services between its modules.

#include "app/shared/program_services.h"
#include "audio_engine/codec/audio_decoder.h"
#include "cd/fakes/fake_cd_machine.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "program/forms/form_adapters.h"
#include "program/shared/busy_cursor.h"
#include "vendor_audio/audio_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Waits nest: the guard object opens one and the BeginWait/EndWait pair a second inside it. The
// inner EndWait must leave the hourglass up, because the outer wait is still running; only the
// guard's destructor at the closing brace brings the default cursor back.
TEST(SharedScreen, TheBusyCursorIsTheScreensCursor)
{
    // The screen is shared by the whole process, so a wait left open elsewhere would make the
    // later checks meaningless; ASSERT stops the test here.
    ASSERT_EQ(Screen->Cursor(), crDefault);
    {
        TWaitCursor outer;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
        BeginWait();
        EndWait();
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

/// An installed font that is not "Tahoma" (the substitution only takes installed fonts).
QString OtherInstalledFont()
{
    // Returns the first match in the screen's order, or an empty string when there is none, which
    // the caller takes as a reason to skip.
    TStrings *fonts = Screen->Fonts();
    for (Integer i = 0; i < fonts->Count(); ++i) {
        if (fonts->Strings(i).compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) != 0) {
            return fonts->Strings(i);
        }
    }
    return {};
}

TEST(SharedScreen, TheHintFontReplacesTahomaThroughARealForm)
{
    const QString other = OtherInstalledFont();
    if (other.isEmpty()) {
        GTEST_SKIP() << "no screen font is installed";
    }
    // The form is the owner passed to every control below, so the controls go with it and need no
    // deletion of their own.
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->Font()->SetName(QStringLiteral("Tahoma"));
    auto *label = new TLabel(form.get());
    label->SetParent(form.get());
    auto *panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto *button = new TButton(form.get());
    button->SetParent(panel);
    auto *edit = new TEdit(form.get());
    edit->SetParent(panel);
    // Setting a name gives the edit a font of its own, so it must come through the replacement
    // untouched. The name is read back, so the later check compares with what the font really
    // reports.
    edit->Font()->SetName(QStringLiteral("Courier New"));
    const QString editFont = edit->Font()->Name();

    ReplaceFormFont(static_cast<TControl *>(form.get()), QStringLiteral("Tahoma"), other);
    EXPECT_EQ(label->Font()->Name(), other);
    EXPECT_EQ(panel->Font()->Name(), other);
    EXPECT_EQ(button->Font()->Name(), other); // a child of a child
    EXPECT_EQ(edit->Font()->Name(), editFont);
    // The walk starts at the children: the form itself keeps its font.
    EXPECT_EQ(form->Font()->Name(), QStringLiteral("Tahoma"));

    // A font that is not installed changes nothing.
    ReplaceFormFont(static_cast<TControl *>(form.get()), other, QStringLiteral("No Such Font 9"));
    EXPECT_EQ(label->Font()->Name(), other);
}

TEST(SharedScreen, APlacementIsKeptForARealForm)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("places.ini"));
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(40, 50, 300, 200);
    SaveFormPlacement(QStringLiteral("Dialog"), *form, file);
    // Other bounds between saving and loading, so that the match below can only come from the
    // file.
    form->SetBounds(0, 0, 100, 100);
    LoadFormPlacement(QStringLiteral("Dialog"), *form, file);
    EXPECT_EQ(form->BoundsRect(), Bounds(40, 50, 300, 200));

    TFormPlacementAdapter placed(*form);
    placed.SetMaximized(true);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    SaveFormPlacement(QStringLiteral("Dialog"), *form, file);
    // Cleared again before loading: the maximized state must return from the file, not linger on
    // the form.
    placed.SetMaximized(false);
    LoadFormPlacement(QStringLiteral("Dialog"), *form, file);
    EXPECT_TRUE(placed.Maximized());
}

TEST(SharedScreen, ACdTrackOfTheFakeDiscDecodesToItsSamples)
{
    // Both are declared before the decoder, so they exist when it opens the path and are destroyed
    // after it.
    TFakeCdMachine machine;
    TProgramServices services;
    // Track 1 starts at frame 150 (block 0) and ends where track 2 starts (frame 15000).
    TAudioDecoder decoder(QStringLiteral("D:/Track01.cda"));
    // A CD block holds 588 stereo frames (44100 / 75), so 14850 blocks give 8731800 frames, or 198
    // seconds.
    const std::int64_t frames = std::int64_t(15000 - 150) * 588;
    EXPECT_EQ(decoder.Facts().Frames, frames);
    ASSERT_TRUE(decoder.HoldsPcm16());
    std::vector<std::int16_t> samples(std::size_t(2 * frames));
    std::int64_t read = 0;
    // ReadPcm16 counts frames, while the buffer counts samples, hence the offset of 2 * read for
    // two interleaved channels. The loop ends at the first result that is not positive.
    for (Integer n; (n = decoder.ReadPcm16(samples.data() + 2 * read, 65536)) > 0;) {
        read += n;
    }
    ASSERT_EQ(read, frames);
    // A step of 7919 keeps the check short at 1103 places. It shares no factor with 588, so the
    // places drift through every position within a block instead of hitting the same one.
    for (std::int64_t i = 0; i < frames; i += 7919) {
        ASSERT_EQ(samples[std::size_t(2 * i)], FakeDiscSample(i, 0)) << i;
        ASSERT_EQ(samples[std::size_t(2 * i + 1)], FakeDiscSample(i, 1)) << i;
    }
    // The stride stops short of the end, so the very last sample is checked separately.
    EXPECT_EQ(samples.back(), FakeDiscSample(frames - 1, 1));

    try {
        // The constructor itself must throw, with the drive and track number taken from the path.
        // An exception of another type would escape the catch and fail the test.
        TAudioDecoder missing(QStringLiteral("D:/Track07.cda"));
        ADD_FAILURE() << "a track the disc lacks opened";
    } catch (const EAudioFileError &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("The disc in drive D: has no audio track 7."));
    }
}

} // namespace
