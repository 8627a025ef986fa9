// The Record command on the main window: the recording console over the engine's recorder, and
// a kept recording inserted into the document (record_command.h).

#include "app/main_form/command_bindings.h"
#include "app/main_form/form_concern.h"
#include "app/main_form/main_form.h"
#include "app/main_form/recording_concerns.h"
#include "audio_io/documents/new_file_form.h"
#include "program/settings/global_vars.h"

namespace {

/// The main window as the command sees it.
class TMainFormRecordHost : public IRecordCommandHost
{
public:
    explicit TMainFormRecordHost(TMainForm &Form)
        : FForm(Form)
    {}
    TCustomForm &MainWindow() override { return FForm; }
    void StopTransport() override { FForm.StopTransport(); }
    bool DocumentOpen() override { return FForm.DocumentOpen; }
    IAudioEditor2 &Editor() override { return FForm.Editor(); }
    bool NewDocument(const QString &Name, Integer SampleRate, Integer Channels) override
    {
        return FForm.NewDocument(Name, SampleRate, Channels);
    }
    void SetModified(bool Value) override { FForm.SetModified(Value); }
    void Play() override { FForm.PlayCommand(); }
    bool AskNewFileFormat(TRecordFormat &Format) override
    {
        return ::AskNewFileFormat(FForm, Format.SampleRate, Format.Channels);
    }

private:
    TMainForm &FForm;
};

} // namespace

/// The recorder, writer and console run of the window's Record command (tests replace them).
class TRecordingConcern : public TFormConcern
{
public:
    explicit TRecordingConcern(TMainForm &)
        : Components(EngineRecordComponents())
    {}
    TRecordComponents Components;
};

TRecordComponents &RecordComponentsOf(TMainForm &Form)
{
    return Form.Concern<TRecordingConcern>().Components;
}

std::unique_ptr<IRecordCommandHost> MainFormDocumentHost(TMainForm &Form)
{
    return std::make_unique<TMainFormRecordHost>(Form);
}

TCommandBindings RecordingCommandBindings()
{
    return {
        {TCommandId::Record,
         [](TMainForm &Form) {
             RunRecordCommand(*MainFormDocumentHost(Form), GlobalVars, RecordComponentsOf(Form));
         }},
    };
}
