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
