#include "vendor_audio/sample_array.h"

#include "vendor_audio/audio_error.h"

TSampleArray TSampleArray::Zeros(std::size_t count, Integer channels, Integer sampleRate)
{
    return FromValues(std::vector<float>(count, 0.0f), channels, sampleRate);
}

TSampleArray
TSampleArray::FromValues(std::vector<float> values, Integer channels, Integer sampleRate)
{
    TSampleArray a;
    a.FData = std::make_shared<std::vector<float>>(std::move(values));
    a.FChannels = channels;
    a.FSampleRate = sampleRate;
    return a;
}

TSampleArray TSampleArray::FromValues(const float *values,
                                      std::size_t count,
                                      Integer channels,
                                      Integer sampleRate)
{
    return FromValues(std::vector<float>(values, values + count), channels, sampleRate);
}

TSampleArray TSampleArray::Empty(Integer channels, Integer sampleRate)
{
    return FromValues(std::vector<float>{}, channels, sampleRate);
}

TSampleArray::TSampleArray(const TSampleArray &other)
    : FData(other.FData ? std::make_shared<std::vector<float>>(*other.FData) : nullptr)
    , FChannels(other.FChannels)
    , FSampleRate(other.FSampleRate)
{}

TSampleArray &TSampleArray::operator=(const TSampleArray &other)
{
    if (this != &other) {
        FData = other.FData ? std::make_shared<std::vector<float>>(*other.FData) : nullptr;
        FChannels = other.FChannels;
        FSampleRate = other.FSampleRate;
    }
    return *this;
}

std::size_t TSampleArray::Frames() const
{
    return FChannels > 0 ? Count() / static_cast<std::size_t>(FChannels) : Count();
}

float TSampleArray::At(Integer index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= Count()) {
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("Array index %1 is out of bounds.").arg(index));
    }
    return (*FData)[static_cast<std::size_t>(index)];
}

const std::vector<float> &TSampleArray::Values() const
{
    static const std::vector<float> none;
    return FData ? *FData : none;
}

std::vector<float> &TSampleArray::Values()
{
    if (!FData) {
        FData = std::make_shared<std::vector<float>>();
    }
    return *FData;
}

bool operator==(const TSampleArray &a, const TSampleArray &b)
{
    if (a.IsNull() != b.IsNull()) {
        return false;
    }
    return a.FChannels == b.FChannels && a.FSampleRate == b.FSampleRate && a.Values() == b.Values();
}
