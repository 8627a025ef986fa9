#pragma once

// A wave format as the audio components pass it around: one platform format structure with its
// extra bytes in a buffer of fixed size, compared and copied as a whole.

#include "platform/fw/classes.h"
#include "platform/win/audio/multimedia.h"

#include <array>

class TdeWaveFormat : public TPersistent
{
    FW_CLASS(TdeWaveFormat, TPersistent)

public:
    using TConstructorArgs = TCtorArgs<>;
    static constexpr std::size_t BufferSize = 512;
    static constexpr std::size_t MaxExtraSize = BufferSize - sizeof(WAVEFORMATEX);

    /// PCM, 2 channels, 11025 Hz, 8 bits.
    TdeWaveFormat();

    Word FormatTag() const { return Header().wFormatTag; }
    void SetFormatTag(Word Value) { Header().wFormatTag = Value; }
    Word Channels() const { return Header().nChannels; }
    void SetChannels(Word Value) { Header().nChannels = Value; }
    DWORD SamplesPerSec() const { return Header().nSamplesPerSec; }
    void SetSamplesPerSec(DWORD Value) { Header().nSamplesPerSec = Value; }
    DWORD AvgBytesPerSec() const { return Header().nAvgBytesPerSec; }
    void SetAvgBytesPerSec(DWORD Value) { Header().nAvgBytesPerSec = Value; }
    Word BlockAlign() const { return Header().nBlockAlign; }
    void SetBlockAlign(Word Value) { Header().nBlockAlign = Value; }
    Word BitsPerSample() const { return Header().wBitsPerSample; }
    void SetBitsPerSample(Word Value) { Header().wBitsPerSample = Value; }
    Word ExtraSize() const { return Header().cbSize; }
    /// Above MaxExtraSize raises EACMError "The wave format buffer is too small.".
    void SetExtraSize(Word Value);

    /// The buffer for platform calls (BufferSize bytes).
    WAVEFORMATEX *WaveFormatEx() { return reinterpret_cast<WAVEFORMATEX *>(FBuffer.data()); }
    const WAVEFORMATEX *WaveFormatEx() const
    {
        return reinterpret_cast<const WAVEFORMATEX *>(FBuffer.data());
    }

    /// The whole buffers are equal byte for byte.
    virtual bool IsEqual(const TdeWaveFormat &Other) const;
    virtual void SetDefaults();
    void Assign(TPersistent *Source) override;
    /// The stored form: always the whole buffer.
    QByteArray FormatBuffer() const;

private:
    WAVEFORMATEX &Header() { return *WaveFormatEx(); }
    const WAVEFORMATEX &Header() const { return *WaveFormatEx(); }

    alignas(8) std::array<Byte, BufferSize> FBuffer{};
};
