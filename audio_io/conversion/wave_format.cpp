/*
 * Keeps a platform wave format in one fixed buffer, so that defaults, copying, comparison and
 * storage all work on the same bytes.
 */
#include "audio_io/conversion/wave_format.h"

#include "audio_io/conversion/acm_errors.h"

TdeWaveFormat::TdeWaveFormat()
{
    SetDefaults();
}

void TdeWaveFormat::SetExtraSize(Word Value)
{
    // The extra bytes follow the header in the same buffer, so a larger cbSize would describe data
    // past its end.
    if (Value > MaxExtraSize) {
        throw EACMError(QStringLiteral("The wave format buffer is too small."));
    }
    Header().cbSize = Value;
}

bool TdeWaveFormat::IsEqual(const TdeWaveFormat &Other) const
{
    // Bytes beyond cbSize count too: leftovers there make two otherwise equal formats differ.
    return FBuffer == Other.FBuffer;
}

void TdeWaveFormat::SetDefaults()
{
    // Clears old extra bytes as well, which IsEqual would otherwise still see.
    FBuffer.fill(0);
    SetFormatTag(WAVE_FORMAT_PCM);
    SetChannels(2);
    SetSamplesPerSec(11025);
    // 11025 samples times 2 channels times 1 byte gives 22050.
    SetAvgBytesPerSec(22050);
    SetBlockAlign(2);
    SetBitsPerSample(8);
    SetExtraSize(0);
}

void TdeWaveFormat::Assign(TPersistent *Source)
{
    if (auto *other = dynamic_cast<TdeWaveFormat *>(Source)) {
        FBuffer = other->FBuffer;
        return;
    }
    TPersistent::Assign(Source);
}

QByteArray TdeWaveFormat::FormatBuffer() const
{
    return QByteArray(reinterpret_cast<const char *>(FBuffer.data()), BufferSize);
}
