/*
 * Counts the users of PortAudio under one lock, so the first Acquire initialises it and the last
 * Release terminates it; each running stream holds one such use from Start to Close.
 */
#include "audio_engine/playback/portaudio_session.h"

#include <QMutex>

#include <portaudio.h>

namespace {

QMutex &PortAudioLock()
{
    static QMutex lock;
    return lock;
}

int &PortAudioUsers()
{
    static int users = 0;
    return users;
}

} // namespace

bool AcquirePortAudio()
{
    QMutexLocker guard(&PortAudioLock());
    if (PortAudioUsers() == 0 && Pa_Initialize() != paNoError) {
        return false;
    }
    ++PortAudioUsers();
    return true;
}

void ReleasePortAudio()
{
    QMutexLocker guard(&PortAudioLock());
    if (PortAudioUsers() > 0 && --PortAudioUsers() == 0) {
        Pa_Terminate();
    }
}

int TPortAudioStream::Start(const std::function<int(PaStream **stream)> &open, int unavailable)
{
    Close();
    if (!AcquirePortAudio()) {
        return unavailable;
    }
    // Set before open runs, so that Close gives the set-up back when opening or starting fails.
    FInitialised = true;
    int error = open(&FStream);
    if (error == paNoError) {
        error = Pa_StartStream(FStream);
    }
    if (error != paNoError) {
        Close();
    }
    return error;
}

void TPortAudioStream::Close()
{
    // The stream goes first, as the last release terminates PortAudio.
    if (FStream != nullptr) {
        Pa_AbortStream(FStream);
        Pa_CloseStream(FStream);
        FStream = nullptr;
    }
    if (FInitialised) {
        ReleasePortAudio();
        FInitialised = false;
    }
}
