#pragma once

// One stage of a conversion chain: a compression-manager stream between two formats with its
// input and output buffers. The buffers are sized at the first conversion (input three times the
// first block) and then reused; input the stream did not take stays for the next call.

#include "audio_io/conversion/wave_format.h"
#include "platform/win/audio/compression_manager.h"

#include <vector>

class TMiniConvertor
{
public:
    TMiniConvertor(const TdeWaveFormat &Source, const TdeWaveFormat &Destination);
    ~TMiniConvertor();
    TMiniConvertor(const TMiniConvertor &) = delete;
    TMiniConvertor &operator=(const TMiniConvertor &) = delete;

    /// Opens the stream (EACMError while active; EACMConversionError from the manager).
    void Open(bool RealTime);
    void Close();
    /// Drops the buffers and what the stream holds.
    void Reset();
    bool Active() const { return FActive; }

    /// Converts what is held together with Data; returns the output bytes (0 when the held
    /// input is not enough for one block: it stays held).
    Integer Convert(const void *Data, Integer Size, bool SetFpuFlag, DWORD Flags);
    const Byte *OutputBuffer() const { return FOutput.data(); }
    /// Bytes of input held for the next call.
    Integer Held() const { return static_cast<Integer>(FHeld); }

    const TdeWaveFormat &Source() const { return FSource; }
    const TdeWaveFormat &Destination() const { return FDestination; }

private:
    bool Prepared() const { return (FHeader.fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED) != 0; }
    /// The stream's output size for `bytes` of input, 0 when it has none.
    DWORD OutputSizeFor(DWORD bytes) const;

    TdeWaveFormat FSource;
    TdeWaveFormat FDestination;
    HACMSTREAM FHandle = nullptr;
    bool FActive = false;
    std::vector<Byte> FInput; // its size is the capacity
    DWORD FHeld = 0;
    std::vector<Byte> FOutput;
    ACMSTREAMHEADER FHeader;
};
