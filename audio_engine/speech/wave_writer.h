#pragma once

// A 16-bit PCM WAV file written as it grows: the header is brought up to date after every
// piece, so the file is a valid WAV at every moment (a cancelled synthesis leaves a playable
// beginning).

#include <QFile>
#include <QString>

#include <cstdint>

class TWaveWriter
{
public:
    /// Creates (or empties) the file and writes the header of an empty WAV; throws
    /// EAudioFileError when it cannot.
    TWaveWriter(const QString &fileName, int sampleRate, int channels);
    ~TWaveWriter();
    TWaveWriter(const TWaveWriter &) = delete;
    TWaveWriter &operator=(const TWaveWriter &) = delete;

    /// Appends full-scale float values (clipped, rounded to 16 bits) and updates the header.
    void Write(const float *values, std::size_t count);
    /// Closes the file; harmless when closed.
    void Close();

    std::int64_t DataBytes() const { return FDataBytes; }

private:
    [[noreturn]] void Fail() const;
    void WriteHeader();

    QFile FFile;
    int FRate;
    int FChannels;
    std::int64_t FDataBytes = 0;
};
