/*
 * Carries out the edit commands on the window's editor. Each command stops the transport, directly
 * or through a selection command, before it touches positions or audio; those that change audio
 * then set the modified mark, and some go on to play. Cut and Copy record the length they took in
 * the shared document state, and a later mix paste relies on that number to size its padding. Both
 * mix commands go through one preparation step, which runs the dialog, stores the answers in the
 * global settings and lengthens the selection with silence if needed. The editor call that follows
 * reads the percentages back from those settings.
 */
#include "app/documents/edit_commands.h"

#include "app/dialogs/number_prompt_form.h"
#include "app/dialogs/paste_mix_form.h"
#include "platform/fw/dialogs/file_dialogs.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/file_names.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The edits made while it lives form one undo step, however they end.
class TEditGroup
{
public:
    // The group opens here and closes in the destructor, so an early return or an exception
    // between the edits still closes it. The editor must outlive this object, which keeps only a
    // reference.
    explicit TEditGroup(IAudioEditor2 &Editor)
        : FEditor(Editor)
    {
        FEditor.BeginEditGroup();
    }
    ~TEditGroup() { FEditor.EndEditGroup(); }
    // A copy would call EndEditGroup a second time for one BeginEditGroup.
    TEditGroup(const TEditGroup &) = delete;
    TEditGroup &operator=(const TEditGroup &) = delete;

private:
    IAudioEditor2 &FEditor;
};

} // namespace

TEditCommands::TEditCommands(IDocumentWindow &Window, TGlobalVars &Vars)
    : FWindow(Window)
    , FVars(Vars)
    , FDocument(Window, Vars)
{}

// Scales by DocumentRate / FileRate: 220500 samples at 22050 become 441000 in a 44100 document,
// ten seconds in both. A rate of zero or below counts as unknown.
Integer TEditCommands::LengthAtRate(Integer Samples, Integer FileRate, Integer DocumentRate)
{
    if (FileRate <= 0 || DocumentRate <= 0 || FileRate == DocumentRate) {
        return Samples;
    }
    // The product is formed in double because it can pass the range of Integer even when the final
    // quotient fits.
    const Int64 scaled = std::llround(static_cast<double>(Samples) * DocumentRate / FileRate);
    // The clamp comes before the cast, so an oversized result becomes the largest Integer instead
    // of wrapping to a negative length.
    return static_cast<Integer>(std::clamp<Int64>(scaled, 0, std::numeric_limits<Integer>::max()));
}

void TEditCommands::PlayAfterEdit()
{
    if (FVars.OP_PlayAfterEdit) {
        FWindow.Play();
    }
}

void TEditCommands::Modified()
{
    FWindow.SetModified(true);
}

// Must run before the editor's Cut, which takes away the audio that the selection's start and end
// describe.
void TEditCommands::TakeClipboardLength()
{
    IAudioEditor2Position &position = FWindow.Editor().GetPosition();
    TDocumentStateRef document = FWindow.Document();
    document.ClipboardFilled = true;
    document.ClipboardLength = position.GetSelectionEnd() - position.GetSelectionStart();
}

void TEditCommands::Undo()
{
    FWindow.StopTransport();
    // Asked before the undo, since afterwards the answer would be about the next step: with a
    // single step in the history it would be false although the audio had just changed.
    const bool changes = FWindow.Editor().CanUndo();
    // The editor gives back the view the edit found, with the audio and its format; the status
    // follows the format given back.
    FWindow.Editor().Undo();
    FWindow.ShowDocumentFormat();
    MarkChangedSinceSave(changes);
}

void TEditCommands::Redo()
{
    FWindow.StopTransport();
    // Read before the redo for the same reason as in Undo: after the last redoable step the answer
    // would be false.
    const bool changes = FWindow.Editor().CanRedo();
    FWindow.Editor().Redo();
    FWindow.ShowDocumentFormat();
    MarkChangedSinceSave(changes);
}

void TEditCommands::MarkChangedSinceSave(bool Changed)
{
    // Undo and redo leave a modified document's mark alone; but stepping past a save makes the
    // document differ from its file, and closing it must then ask, not drop the difference.
    if (Changed && !FWindow.IsModified()) {
        Modified();
    }
}

void TEditCommands::Cut()
{
    FWindow.StopTransport();
    TakeClipboardLength();
    FWindow.Editor().Cut();
    Modified();
    PlayAfterEdit();
}

void TEditCommands::Copy()
{
    FWindow.StopTransport();
    TakeClipboardLength();
    FWindow.Editor().Copy();
}

void TEditCommands::Paste()
{
    FWindow.StopTransport();
    FWindow.Editor().Paste();
    Modified();
    PlayAfterEdit();
}

void TEditCommands::Delete()
{
    FWindow.StopTransport();
    FWindow.Editor().DeleteSelection();
    Modified();
    PlayAfterEdit();
}

// Keeps the selection by copying it out, deleting the whole document and inserting the copy. With
// 1000 to 3000 selected out of 10000 samples, 2000 are copied, 0 to 10000 is deleted and the 2000
// go back in.
void TEditCommands::Trim()
{
    FWindow.StopTransport();
    IAudioEditor2 &editor = FWindow.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    const Integer length = position.GetSelectionEnd() - position.GetSelectionStart();
    // Without this stop an empty selection would delete the whole document and put nothing back.
    if (length == 0) {
        MessageBox(FWindow.MainWindow().Handle(),
                   QStringLiteral("You must select an audio part before this operstion."),
                   FWindow.Title(),
                   MB_OK | MB_ICONERROR);
        return;
    }
    {
        // The deletion and the insertion share one undo step, so a single Undo brings the full
        // document back and never stops at the emptied one.
        TEditGroup group(editor);
        // The copy must be taken before the selection is widened and deleted.
        const TSampleArray samples = editor.GetSamples(length);
        TSelectionCommands::WriteSelection(position, 0, position.GetLength());
        editor.DeleteSelection();
        editor.InsertSamples(samples);
    }
    Modified();
}

// Deletes from 0 to the pivot, which is the cursor plus the selection's length. A bare cursor at
// 500 removes 0 to 500; a cursor at 1000 with 1000 to 3000 selected removes 0 to 3000, the
// selection included. SelectToStart also stops the transport.
void TEditCommands::TrimStart()
{
    TSelectionCommands(FWindow).SelectToStart();
    FWindow.Editor().DeleteSelection();
    Modified();
}

// The mirror of TrimStart: deletes from the pivot to the document's end. With the cursor at 1000
// and 1000 to 3000 selected, everything from 3000 on goes and the selected audio stays.
void TEditCommands::TrimEnd()
{
    TSelectionCommands(FWindow).SelectToEnd();
    FWindow.Editor().DeleteSelection();
    Modified();
}

void TEditCommands::SilenceSelection()
{
    FWindow.StopTransport();
    FWindow.Editor().GetTransform().SilenceSelection();
    Modified();
}

void TEditCommands::SaveSelection()
{
    FWindow.StopTransport();
    FDocument.SaveDocument(true, true);
}

// The number typed counts added copies, not the total: 2 leaves the original followed by two more.
// With nothing selected the whole document is repeated.
void TEditCommands::RepeatLoop()
{
    FWindow.StopTransport();
    TOwnedPtr<TRepeatLoopForm> dialog(new TRepeatLoopForm(&FWindow.MainWindow()));
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    IAudioEditor2 &editor = FWindow.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    if (position.GetSelectionEnd() == position.GetSelectionStart()) {
        TSelectionCommands::WriteSelection(position, 0, position.GetLength());
    }
    const Integer times = dialog->Value();
    // Zero leaves before the edit group opens, so the document is not marked modified.
    if (times == 0) {
        return;
    }
    const Integer length = position.GetSelectionEnd() - position.GetSelectionStart();
    // Read once, ahead of the insertions, so that each copy is of the original audio.
    const TSampleArray samples = editor.GetSamples(length);
    {
        TEditGroup group(editor);
        for (Integer i = 0; i < times; ++i) {
            // Steps one selection length on before each insertion: with the cursor at the start of
            // the selection, the first copy goes in right behind the original.
            position.SetCursor(position.GetCursor() + length);
            editor.InsertSamples(samples);
        }
    }
    Modified();
    PlayAfterEdit();
}

QString TEditCommands::ChooseFile()
{
    TOwnedPtr<TOpenDialog> dialog(new TOpenDialog(&FWindow.MainWindow()));
    dialog->SetFilter(OpenDialogFilter());
    dialog->SetOptions(
        TOpenOptions{ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing});
    dialog->SetFileName(QString());
    dialog->SetInitialDir(ExistingFolder(FVars.LastOpenDir));
    if (!dialog->Execute(FWindow.MainWindow().Handle())) {
        return QString();
    }
    return dialog->FileName();
}

TEditCommands::TMixPrepared TEditCommands::PrepareMix(const std::function<Integer()> &ReadMixLength,
                                                      const std::function<void()> &Confirmed)
{
    IAudioEditor2 &editor = FWindow.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    TOwnedPtr<TPasteMixForm> dialog(new TPasteMixForm(&FWindow.MainWindow()));
    const Integer end = position.GetSelectionEnd();
    const Integer start = position.GetSelectionStart();
    // An empty document has nothing to mix into, so the silence choice is forced and the other
    // button disabled; the padding below then supplies the samples for the mix.
    if (position.GetLength() == 0) {
        FVars.IncreaseSelection = false;
        dialog->RadioButtonIncreaseSelection->SetEnabled(false);
    }
    dialog->EditSelectPart->SetText(QString::number(FVars.SelectePartPercent));
    dialog->EditAudioInBuffer->SetText(QString::number(FVars.AudioInBufferPercent));
    dialog->RadioButtonIncreaseSelection->SetChecked(FVars.IncreaseSelection);
    dialog->RadioButtonInsertSilence->SetChecked(!FVars.IncreaseSelection);
    if (RunModalDialog(*dialog) != mrOk) {
        return TMixPrepared::Cancelled;
    }
    if (Confirmed) {
        Confirmed();
    }
    FVars.SelectePartPercent = dialog->EditSelectPart->Text().toInt();
    FVars.AudioInBufferPercent = dialog->EditAudioInBuffer->Text().toInt();
    FVars.IncreaseSelection = dialog->RadioButtonIncreaseSelection->Checked();
    const Integer mixLength = ReadMixLength();
    // A selection shorter than the mix is padded at its end. With 1000 to 3000 selected and a mix
    // of 5000 samples, 3000 samples of silence are requested at 3000 and the selection becomes
    // 1000 to 6000. A mix length of 0 never pads a selection of 0 or more.
    if (!FVars.IncreaseSelection && end - start < mixLength) {
        // Kept before selection mode is switched off, because the widened selection is rebuilt
        // from it after the insertion.
        const Integer selectionStart = position.GetSelectionStart();
        position.SetSelectionMode(WordFalse);
        position.SetCursor(position.GetSelectionEnd());
        Integer ms = 0;
        // InsertSilence takes milliseconds, while the shortfall is counted in samples.
        position.SamplesToMilliseconds(mixLength - (end - start), ms);
        editor.GetTransform().InsertSilence(ms);
        TSelectionCommands::WriteSelection(position, selectionStart, selectionStart + mixLength);
    }
    // A mix with nothing to mix into (a bare cursor at the end, nothing copied) changes no audio:
    // the document stays as it was, unmodified.
    const Integer mixStart = position.GetSelectionStart();
    return MixEnd(mixStart, position.GetSelectionEnd(), position.GetLength(), mixLength) > mixStart
               ? TMixPrepared::Ready
               : TMixPrepared::NothingToMix;
}

void TEditCommands::MixFile()
{
    FWindow.StopTransport();
    const QString file = ChooseFile();
    if (file.isEmpty()) {
        return;
    }
    // Handed to PrepareMix as a function, so the file is opened only after the dialog is answered
    // OK.
    const auto fileLength = [&] {
        IAudioInformation2 &information = FWindow.AudioInformation();
        information.Open(file);
        const Integer samples = information.GetLength();
        // The padding is counted in the document's samples: a file of another rate is scaled.
        IAudioFile2 &reader = FWindow.FileReader();
        reader.OpenRead(file, 0, 1);
        const Integer fileRate = reader.GetFileSampleRate();
        reader.Close();
        return LengthAtRate(samples, fileRate, FWindow.Editor().GetFileInfo().GetSampleRate());
    };
    // The folder is kept once the user has confirmed the mix, also when the file then cannot be
    // read: the next Open dialog starts where the user last looked.
    const auto keepFolder
        = [&] { FVars.LastOpenDir = AddBackslash(QFileInfo(file).absolutePath()); };
    if (PrepareMix(fileLength, keepFolder) != TMixPrepared::Ready) {
        return;
    }
    FWindow.Editor().MixFile(static_cast<Single>(FVars.SelectePartPercent),
                             file,
                             static_cast<Single>(FVars.AudioInBufferPercent));
    Modified();
    FDocument.ReportReadDamage(file, -1, QStringLiteral("mixed in"));
    PlayAfterEdit();
}

void TEditCommands::PasteMix()
{
    FWindow.StopTransport();
    // The length is the one recorded by the last Cut or Copy.
    if (PrepareMix([this] { return FWindow.Document().ClipboardLength; }) != TMixPrepared::Ready) {
        return;
    }
    FWindow.Editor().PasteMix(static_cast<Single>(FVars.SelectePartPercent),
                              static_cast<Single>(FVars.AudioInBufferPercent));
    Modified();
    PlayAfterEdit();
}

// Selection mode is left for each place. Cursor does nothing more, so the insertion happens where
// the cursor already stands.
void TEditCommands::MoveCursorTo(TInsertPlace Place)
{
    IAudioEditor2Position &position = FWindow.Editor().GetPosition();
    position.SetSelectionMode(WordFalse);
    if (Place == TInsertPlace::Start) {
        position.SetCursor(0);
    } else if (Place == TInsertPlace::End) {
        position.SetCursor(position.GetLength());
    }
}

void TEditCommands::InsertSilenceAt(TInsertPlace Place)
{
    FWindow.StopTransport();
    TOwnedPtr<TInsertSilenceForm> dialog(new TInsertSilenceForm(&FWindow.MainWindow()));
    dialog->EditValue->SetText(QString::number(FVars.InsertSilenceTime));
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    const Integer ms = dialog->Value();
    // Stored before the zero test, so a typed 0 is also what the dialog shows next time.
    FVars.InsertSilenceTime = ms;
    if (ms == 0) {
        return;
    }
    MoveCursorTo(Place);
    FWindow.Editor().GetTransform().InsertSilence(ms);
    Modified();
    PlayAfterEdit();
}

void TEditCommands::InsertFileAt(TInsertPlace Place)
{
    FWindow.StopTransport();
    const QString file = ChooseFile();
    if (file.isEmpty()) {
        return;
    }
    // Done only after a file is chosen: cancelling the dialog leaves selection and cursor as they
    // were.
    MoveCursorTo(Place);
    IAudioEditor2Position &position = FWindow.Editor().GetPosition();
    // The growth in length tells how much of the file was read: 1000 before and 6000 after means
    // 5000.
    const Integer before = position.GetLength();
    FWindow.Editor().InsertFile(file);
    FVars.LastOpenDir = AddBackslash(QFileInfo(file).absolutePath());
    Modified();
    FDocument.ReportReadDamage(file, position.GetLength() - before, QStringLiteral("inserted"));
    PlayAfterEdit();
}
