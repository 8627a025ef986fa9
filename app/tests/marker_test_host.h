#pragma once

// A host for the bookmark and region windows in tests: it hands them an editor (the recording
// fake or a real engine), journals the main window's commands it is asked for, and answers each
// dialog with the test's handler (it is the modal slot's runner for its life).

#include "app/markers/marker_host.h"
#include "platform/fw/forms/forms.h"
#include "program/forms/modal_dialogs.h"

#include <QStringList>

#include <functional>

class TMarkerTestHost
    : public IMarkerHost
    , public IModalDialogService
{
public:
    explicit TMarkerTestHost(IAudioEditor2 &Editor)
        : FEditor(Editor)
    {}

    /// Answers every dialog; unset, dialogs are cancelled.
    std::function<TModalResult(TCustomForm &)> Answer;
    QString FileName = QStringLiteral("/music/song.wav");
    /// What the windows asked of the main window, in order ("Play", "SetupOutputFormat(3)").
    QStringList Requests;
    Integer Dialogs = 0;

    IAudioEditor2 &Editor() override { return FEditor; }
    QString DocumentFileName() override { return FileName; }
    TCustomForm &MainWindow() override { return *FWindow; }
    void FocusMainWindow() override { Requests << QStringLiteral("Focus"); }
    void StopTransport() override { Requests << QStringLiteral("StopTransport"); }
    void Play() override { Requests << QStringLiteral("Play"); }
    void SetModified(bool) override {}
    void SaveSelection() override { Requests << QStringLiteral("SaveSelection"); }
    void CopyToNew() override { Requests << QStringLiteral("CopyToNew"); }
    void SetupOutputFormat(Integer Index) override
    {
        Requests << QStringLiteral("SetupOutputFormat(%1)").arg(Index);
    }
    void ShowFormatSettings(Integer Index, TCustomForm *) override
    {
        Requests << QStringLiteral("ShowFormatSettings(%1)").arg(Index);
    }
    TModalResult Run(TCustomForm &Form) override
    {
        ++Dialogs;
        return Answer ? Answer(Form) : mrCancel;
    }

private:
    IAudioEditor2 &FEditor;
    TOwnedPtr<TForm> FWindow{new TForm(nullptr)};
    TServiceScope<IModalDialogService> FModalScope{&SetModalDialogs, *this};
};
