#pragma once

// Failed component calls. A component reports failure as a negative result code; the caller turns
// it into an exception with AudioCheck, so every failed call ends the command that made it with a
// readable message. The class follows the code, so callers that must tell failures apart (the
// batch converter around opening its files) can catch the family they need.

#include "platform/fw/base_exception.h"
#include "vendor_audio/audio_types.h"

/// Root of the family: any failed call of an audio component.
class EAudioError : public Exception
{
public:
    EAudioError(HResult code, QString message)
        : Exception(std::move(message))
        , FCode(code)
    {}
    HResult Code() const { return FCode; }

private:
    HResult FCode;
};

/// A file cannot be found, read, decoded (damaged, truncated, unsupported) or written.
class EAudioFileError : public EAudioError
{
    using EAudioError::EAudioError;
};

/// An argument or an output format the component cannot honour.
class EAudioArgumentError : public EAudioError
{
    using EAudioError::EAudioError;
};

/// The call does not fit the component's state: no document, no open file, busy with a long
/// operation, nothing to undo.
class EAudioStateError : public EAudioError
{
    using EAudioError::EAudioError;
};

/// An index outside its list (marker, genre, device, line, array element).
class EAudioIndexError : public EAudioError
{
    using EAudioError::EAudioError;
};

/// A sound device cannot be opened or started.
class EAudioDeviceError : public EAudioError
{
    using EAudioError::EAudioError;
};

/// Does nothing for a success code; throws the family member that matches a failure code, with
/// `message` (or a generic text naming the code when it is empty).
void AudioCheck(HResult code, const QString &message = {});

/// The generic text of a result code ("Unspecified error (0x80004005).").
QString AudioResultText(HResult code);
