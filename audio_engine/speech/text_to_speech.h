#pragma once

// Speech synthesis into 16-bit WAV files over espeak-ng. ConvertToFile opens the file and
// returns; the text is then spoken one piece per turn of the program's clock on the thread that
// called it, each piece converted from the synthesizer's own rate and single channel to the
// format set and appended to the file, followed by OnConvertBlock with the share of the text
// done. After the last piece the file is closed and OnEndConvert follows. Cancel stops at once
// and leaves what was written as a valid WAV file; no event follows it.
//
// Voices are espeak-ng's, the one that speaks the user's language first. Without espeak-ng's
// data there are no voices, which callers take as "no speech engine".

#include "audio_engine/playback/playback_stream.h"
#include "vendor_audio/audio_devices.h"

#include <memory>
#include <vector>

class TSampleConverter;
class TWaveWriter;
struct TSpeechPiece;

class TEspeakSpeech : public ITextToAudio2
{
public:
    TEspeakSpeech();
    ~TEspeakSpeech() override;

    void SetEvents(ITextToAudio2Events *sink) override { FEvents = sink; }
    Integer GetVoiceCount() override;
    /// Throws EAudioIndexError outside 0..count - 1.
    void SetVoiceIndex(Integer index) override;
    QString GetVoiceName() override;
    /// Throws EAudioArgumentError for a name no voice has.
    void SetVoiceName(const QString &name) override;
    /// Throws EAudioArgumentError for a rate or channel count no file takes.
    void SetFormat(Integer sampleRate, Integer channels) override;
    void SetRate(Integer rate) override;
    void SetVolume(Integer volume) override;
    void SetOptionFlag(WordBool flag) override { FOptionFlag = flag != 0; }
    /// Throws (and raises nothing) when there is no voice, the bits are not 16, a conversion
    /// still runs or the file cannot be created.
    void ConvertToFile(const QString &text, const QString &fileName, Integer bits) override;
    void Cancel() override;

    /// Speaks the next piece, or ends the conversion. The ticker calls it while converting;
    /// tests call it directly.
    void Poll();
    bool Converting() const { return FJob != nullptr; }

private:
    struct TVoice
    {
        QString Name;
        QByteArray Identifier;
    };
    struct TJob;

    void LoadVoices();
    void SpeakPiece(const TSpeechPiece &piece);
    void Finish();

    bool FVoicesLoaded = false;
    std::vector<TVoice> FVoices;
    Integer FVoice = 0;
    Integer FSampleRate = 22050;
    Integer FChannels = 1;
    Integer FRate = 0;
    Integer FVolume = 100;
    bool FOptionFlag = false;
    ITextToAudio2Events *FEvents = nullptr;
    std::unique_ptr<TJob> FJob;
    TPlaybackTicker FTicker;
};

/// Stands in for a machine without a speech engine: no voices, and a conversion is refused.
class TNoSpeechEngine : public ITextToAudio2
{
public:
    void SetEvents(ITextToAudio2Events *) override {}
    Integer GetVoiceCount() override { return 0; }
    void SetVoiceIndex(Integer index) override;
    QString GetVoiceName() override { return {}; }
    void SetVoiceName(const QString &name) override;
    void SetFormat(Integer, Integer) override {}
    void SetRate(Integer) override {}
    void SetVolume(Integer) override {}
    void SetOptionFlag(WordBool) override {}
    void ConvertToFile(const QString &text, const QString &fileName, Integer bits) override;
    void Cancel() override {}
};

/// The speech synthesizer of the program: espeak-ng, or the stand-in without voices when
/// QUILLON_SPEECH is "none".
std::unique_ptr<ITextToAudio2> MakeTextToAudio();
