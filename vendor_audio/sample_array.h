#pragma once

// The one-dimensional float array that sample blocks, equalizer vectors and envelope curves travel
// in between the program and the audio components.
//
// Rules the components and the program rely on:
// - Samples are 32-bit floats, full scale -1..1, interleaved by frame (L R L R ... for stereo).
// - An array may carry its channel count and sample rate (0 = not known). Arrays the components
//   return always carry both; effects and writers use them in preference to a format set
//   elsewhere, so a preview or a mono-to-stereo block is never played or written with the wrong
//   layout.
// - "Null" (no array at all: a failed transform) and "empty" (an array of no values, upper bound
//   -1: the end of a file) are different states and stay different through copies and moves.
// - An array returned by a call is new and belongs to the caller; an array passed in is copied by
//   the component if it keeps anything.

#include "vendor_audio/audio_types.h"

#include <QMetaType>

#include <cstddef>
#include <memory>
#include <vector>

class TSampleArray
{
public:
    /// A null array.
    TSampleArray() = default;
    /// An array of `count` zero values.
    static TSampleArray Zeros(std::size_t count, Integer channels = 0, Integer sampleRate = 0);
    static TSampleArray
    FromValues(std::vector<float> values, Integer channels = 0, Integer sampleRate = 0);
    static TSampleArray FromValues(const float *values,
                                   std::size_t count,
                                   Integer channels = 0,
                                   Integer sampleRate = 0);
    /// An empty, non-null array (upper bound -1).
    static TSampleArray Empty(Integer channels = 0, Integer sampleRate = 0);

    bool IsNull() const { return !FData; }
    bool IsEmpty() const { return !FData || FData->empty(); }
    /// Makes the array null (what a failed transform leaves behind).
    void Clear() { FData.reset(); }

    /// Number of values (0 for a null array).
    std::size_t Count() const { return FData ? FData->size() : 0; }
    /// The upper bound of the array's one dimension: Count() - 1, so -1 when empty or null.
    Integer HighBound() const { return static_cast<Integer>(Count()) - 1; }
    /// Number of frames: values / channels (values when the channel count is not known).
    std::size_t Frames() const;

    Integer Channels() const { return FChannels; }
    Integer SampleRate() const { return FSampleRate; }
    void SetChannels(Integer channels) { FChannels = channels; }
    void SetSampleRate(Integer rate) { FSampleRate = rate; }

    /// Element access; the array must not be null and the index must be inside it.
    float operator[](std::size_t index) const { return (*FData)[index]; }
    float &operator[](std::size_t index) { return (*FData)[index]; }
    /// Element read that throws EAudioError (bad index) instead of reading outside the array.
    float At(Integer index) const;

    const float *Data() const { return FData ? FData->data() : nullptr; }
    float *Data() { return FData ? FData->data() : nullptr; }
    const std::vector<float> &Values() const;
    std::vector<float> &Values();

    friend bool operator==(const TSampleArray &a, const TSampleArray &b);

private:
    std::shared_ptr<std::vector<float>> FData; // deep-copied on copy, see the copy operations
    Integer FChannels = 0;
    Integer FSampleRate = 0;

public:
    TSampleArray(const TSampleArray &other);
    TSampleArray &operator=(const TSampleArray &other);
    TSampleArray(TSampleArray &&other) noexcept = default;
    TSampleArray &operator=(TSampleArray &&other) noexcept = default;
    ~TSampleArray() = default;
};

Q_DECLARE_METATYPE(TSampleArray)
