#pragma once

// The Record command: chooses the recording format (the open document's, or for a new document
// the defaults or the new-file dialog's choice), runs the recording console and inserts a kept
// recording into the document, or into a new one.

#include "app/shared/main_window_host.h"
#include "platform/fw/forms/form_types.h"
#include "platform/win/types.h"

#include <QString>

#include <functional>
#include <memory>

class IAudioEditor2;
class IAudioFile2;
class IAudioRecord2;
class TCustomForm;
class TRecordControlForm;
struct TGlobalVars;

struct TRecordFormat
{
    Integer SampleRate = 44100;
    Integer Channels = 2;
};

/// An open document's format for what is made in it: a rate of the standard list (else 44100)
/// and 1 or 2 channels (else 2).
TRecordFormat DocumentFormat(Integer SampleRate, Integer Channels);

/// An open document's format as the console records it: a rate of the standard list (else
/// 44100) at most 48000, and 1 or 2 channels (else 2).
TRecordFormat RecordFormatOfDocument(Integer SampleRate, Integer Channels);

class IRecordCommandHost;

/// The format of a new document: the default rate and channels, or the new-file dialog's choice
/// when the options ask for it; false when that dialog was cancelled.
bool NewDocumentFormat(IRecordCommandHost &Host,
                       const TGlobalVars &Settings,
                       TRecordFormat &Format);

/// What the command needs of the main window.
class IRecordCommandHost : public IMainWindowHost
{
public:
    virtual bool DocumentOpen() = 0;
    /// Makes the new document; false when it could not be made.
    virtual bool NewDocument(const QString &Name, Integer SampleRate, Integer Channels) = 0;
    /// The new-file dialog: false when cancelled, else its format.
    virtual bool AskNewFileFormat(TRecordFormat &Format) = 0;
};

/// The recorder and the writer the console drives; the engine's own unless a test replaces
/// them.
struct TRecordComponents
{
    std::function<std::unique_ptr<IAudioRecord2>()> MakeRecord;
    std::function<std::unique_ptr<IAudioFile2>()> MakeFile;
};

TRecordComponents EngineRecordComponents();

void RunRecordCommand(IRecordCommandHost &Host,
                      TGlobalVars &Settings,
                      const TRecordComponents &Components);
