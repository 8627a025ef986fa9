// Where the main window's Edit commands put their audio: the insert commands at the start, the
// cursor or the end (the place is chosen where the command is bound), Repeat Loop behind the
// selection and Silence Select Region over it, read back sample by sample from the real editor.

#include "app/dialogs/number_prompt_form.h"
#include "app/documents/selection_commands.h"
#include "audio_engine/display/audio_editor_control.h"
#include "main_form_fixture.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/scripted_file_dialogs.h"
#include "vendor_audio/audio_editor.h"

#include <QDataStream>
#include <QFile>

#include <vector>

namespace {

constexpr Integer Rate = 44100;
constexpr Integer ToneFrames = Rate;             // one second of the fixture's tone
constexpr Integer FileFrames = 2205;             // the inserted file: 50 ms of one level
constexpr Integer SilenceFrames = Rate / 10;     // the 100 ms the Insert Silence dialog is given
constexpr float FileLevel = 16384.0F / 32768.0F; // the file's level as the editor reads it

/// A mono 16-bit WAV file whose every sample is FileLevel: told apart from the tone and silence.
QString WriteLevelWav(const QString &Path)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = quint32(FileFrames * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(Rate) << quint32(Rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (Integer i = 0; i < FileFrames; ++i) {
        out << qint16(16384);
    }
    QFile file(Path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return Path;
}

/// A stretch of the document expected after a command: frames of the original tone, silence or
/// the inserted file.
struct TPiece
{
    enum TKind { Tone, Silence, File } Kind;
    Integer From = 0; // the tone's first frame
    Integer Count = 0;
};

TPiece Tone(Integer From, Integer To)
{
    return {TPiece::Tone, From, To - From};
}

const TPiece Silence{TPiece::Silence, 0, SilenceFrames};
const TPiece File{TPiece::File, 0, FileFrames};

enum class TAnswer { None, Silence100ms, RepeatTwice, ChooseFile };

class EditBindings : public MainFormTest
{
protected:
    std::vector<float> Samples()
    {
        const TBlockList &audio = Form->AudioEditor->Engine().Audio();
        std::vector<float> samples(std::size_t(audio.Frames()));
        audio.Read(0, audio.Frames(), samples.data());
        return samples;
    }
};

TEST_F(EditBindings, EachInsertRepeatAndSilenceCommandChangesTheDocumentWhereItShould)
{
    GlobalVars.OP_PlayAfterEdit = false;
    const QString tone
        = apptest::WriteToneWav(Folder.filePath(QStringLiteral("tone.wav")), Rate, 1, ToneFrames);
    const QString level = WriteLevelWav(Folder.filePath(QStringLiteral("level.wav")));
    testing_support::TScriptedFileDialogService files;
    TScriptedModalDialogs dialogs;
    // The cursor in the middle and no selection, or a selection of the second quarter with the
    // cursor at its start.
    constexpr Integer Cursor = ToneFrames / 2;
    constexpr Integer Quarter = ToneFrames / 4;
    const struct
    {
        const char16_t *Command;
        bool Selected; // the second quarter; else the cursor alone
        TAnswer Answer;
        std::vector<TPiece> Expected;
    } cases[] = {
        {u"ActionInsertSilenceBegin", false, TAnswer::Silence100ms, {Silence, Tone(0, ToneFrames)}},
        {u"ActionInsertSilenceCurrent",
         false,
         TAnswer::Silence100ms,
         {Tone(0, Cursor), Silence, Tone(Cursor, ToneFrames)}},
        {u"ActionInsertSilenceEnd", false, TAnswer::Silence100ms, {Tone(0, ToneFrames), Silence}},
        {u"ActionInsertFileBegin", false, TAnswer::ChooseFile, {File, Tone(0, ToneFrames)}},
        {u"ActionInsertFileCurrent",
         false,
         TAnswer::ChooseFile,
         {Tone(0, Cursor), File, Tone(Cursor, ToneFrames)}},
        {u"ActionInsertFileEnd", false, TAnswer::ChooseFile, {Tone(0, ToneFrames), File}},
        // Two copies of the selection right behind it.
        {u"ActionRepeatLoop",
         true,
         TAnswer::RepeatTwice,
         {Tone(0, 2 * Quarter),
          Tone(Quarter, 2 * Quarter),
          Tone(Quarter, 2 * Quarter),
          Tone(2 * Quarter, ToneFrames)}},
        {u"ActionSilenceSelect",
         true,
         TAnswer::None,
         {Tone(0, Quarter), {TPiece::Silence, 0, Quarter}, Tone(2 * Quarter, ToneFrames)}},
    };
    for (const auto &c : cases) {
        const std::string name = QString::fromUtf16(c.Command).toStdString();
        Form->SetModified(false);
        ASSERT_TRUE(Form->OpenDocument(tone)) << name;
        const std::vector<float> original = Samples();
        IAudioEditor2Position &position = Form->Editor().GetPosition();
        if (c.Selected) {
            TSelectionCommands::WriteSelection(position, Quarter, 2 * Quarter);
        } else {
            position.SetSelectionMode(WordFalse);
            position.SetCursor(Cursor);
        }
        const auto typeInto = [&dialogs](const char *Caption, const char *Text) {
            dialogs.Then([Caption, Text](TCustomForm &f) {
                auto *prompt = dynamic_cast<TNumberPromptForm *>(&f);
                EXPECT_EQ(f.Caption(), QString::fromLatin1(Caption));
                if (prompt == nullptr || f.Caption() != QString::fromLatin1(Caption)) {
                    return mrCancel;
                }
                prompt->EditValue->SetText(QString::fromLatin1(Text));
                return mrOk;
            });
        };
        switch (c.Answer) {
        case TAnswer::Silence100ms:
            typeInto("Insert Silence", "100");
            break;
        case TAnswer::RepeatTwice:
            typeInto("Repeat Loop", "2");
            break;
        case TAnswer::ChooseFile:
            files.Choose(level);
            break;
        case TAnswer::None:
            break;
        }
        EXPECT_TRUE(Form->RunCommand(c.Command)) << name;
        EXPECT_TRUE(Form->IsModified()) << name;

        std::vector<float> expected;
        for (const TPiece &piece : c.Expected) {
            for (Integer i = 0; i < piece.Count; ++i) {
                expected.push_back(piece.Kind == TPiece::Tone
                                       ? original[std::size_t(piece.From + i)]
                                   : piece.Kind == TPiece::File ? FileLevel
                                                                : 0.0F);
            }
        }
        const std::vector<float> got = Samples();
        EXPECT_EQ(got.size(), expected.size()) << name;
        if (got.size() != expected.size()) {
            continue;
        }
        std::size_t differs = 0;
        while (differs < got.size() && got[differs] == expected[differs]) {
            ++differs;
        }
        EXPECT_EQ(differs, got.size()) << name << ": the first frame that differs";
    }
}

} // namespace
