#pragma once

// How much the process's peak resident memory grew over a scope: the kernel's high-water mark
// is reset on construction, so a reader that allocates and frees a large buffer shows it here
// even after the buffer is gone. Measures memory, not time.

#include <QByteArray>
#include <QFile>

namespace testing_support {

class TPeakMemory
{
public:
    TPeakMemory()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        FAvailable = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
        reset.close();
        FStart = Field("VmHWM:");
    }

    /// False where the kernel does not let the peak be reset.
    bool Available() const { return FAvailable && FStart >= 0; }
    /// KiB the peak rose above the resident size at construction.
    qint64 GrowthKiB() const { return Field("VmHWM:") - FStart; }

private:
    static qint64 Field(const QByteArray &Name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(Name)) {
                return line.mid(Name.size()).trimmed().split(' ').value(0).toLongLong();
            }
        }
        return -1;
    }

    bool FAvailable = false;
    qint64 FStart = -1;
};

} // namespace testing_support
