#include "audio_engine/document_playback.h"

#include "audio_engine/playback/device_playback.h"

#include <QMutex>

namespace {

QMutex &PlaybackLock()
{
    static QMutex lock;
    return lock;
}

std::function<std::unique_ptr<TDocumentPlayback>()> &PlaybackSlot()
{
    static std::function<std::unique_ptr<TDocumentPlayback>()> factory;
    return factory;
}

} // namespace

void RegisterDocumentPlaybackFactory(std::function<std::unique_ptr<TDocumentPlayback>()> factory)
{
    QMutexLocker guard(&PlaybackLock());
    PlaybackSlot() = std::move(factory);
}

std::unique_ptr<TDocumentPlayback> MakeDocumentPlayback()
{
    std::function<std::unique_ptr<TDocumentPlayback>()> factory;
    {
        QMutexLocker guard(&PlaybackLock());
        factory = PlaybackSlot();
    }
    return factory ? factory() : std::make_unique<TDevicePlayback>();
}
