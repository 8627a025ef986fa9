#include "audio_engine/audio_limits.h"

#include "vendor_audio/audio_error.h"

#include <QFile>
#include <QMutex>

#include <algorithm>
#include <limits>
#include <unistd.h>

namespace {

QMutex &ProbeLock()
{
    static QMutex lock;
    return lock;
}

std::function<Int64()> &ProbeSlot()
{
    static std::function<Int64()> probe;
    return probe;
}

Int64 SystemAvailableBytes()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (QByteArray line = info.readLine(); !line.isEmpty(); line = info.readLine()) {
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                const Int64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
                if (ok && kb >= 0) {
                    return kb * 1024;
                }
            }
        }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0) {
        return Int64(pages) * Int64(size);
    }
    return std::numeric_limits<Int64>::max(); // unknown: only the length limit applies
}

Int64 AvailableBytes()
{
    std::function<Int64()> probe;
    {
        QMutexLocker guard(&ProbeLock());
        probe = ProbeSlot();
    }
    return probe ? probe() : SystemAvailableBytes();
}

} // namespace

void CheckAudioLength(Int64 frames, const QString &what)
{
    if (frames > MaxAudioFrames) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("%1 would be %2 frames long; audio can be at most %3 frames long.")
                .arg(what)
                .arg(frames)
                .arg(MaxAudioFrames));
    }
}

TSampleBudget::TSampleBudget(Integer channels, QString what)
    : FChannels(std::max(channels, 1))
    , FWhat(std::move(what))
    , FAvailableBytes(AvailableBytes())
{}

void TSampleBudget::Check(Int64 frames) const
{
    CheckAudioLength(frames, FWhat);
    const Int64 frameBytes = Int64(FChannels) * Int64(sizeof(float));
    if (frames > 0 && frames > FAvailableBytes / frameBytes) {
        throw EAudioArgumentError(
            audio_result::OutOfMemory,
            QStringLiteral("%1 would need %2 MB of memory; %3 MB are available.")
                .arg(FWhat)
                .arg(double(frames) * double(frameBytes) / 1048576.0, 0, 'f', 0)
                .arg(FAvailableBytes >> 20));
    }
}

void CheckNewSamples(Int64 frames, Integer channels, const QString &what)
{
    TSampleBudget(channels, what).Check(frames);
}

void SetAvailableMemoryProbe(std::function<Int64()> probe)
{
    QMutexLocker guard(&ProbeLock());
    ProbeSlot() = std::move(probe);
}
