/*
 * Turns text into a WAV file with espeak-ng, a piece at a time. ConvertToFile cuts the text into
 * pieces and keeps them with a sample converter and a file writer in FJob, whose presence means
 * that a conversion runs. The ticker then calls Poll, which speaks one piece and reports progress,
 * or calls Finish once the pieces are used up. Samples pass from the Collect callback into a
 * buffer of SpeakPiece, then as floats through the converter to the writer. Calls into espeak-ng
 * hold EspeakLock, because its state belongs to the process.
 */
#include "audio_engine/speech/text_to_speech.h"

#include "audio_engine/codec/sample_converter.h"
#include "audio_engine/playback/audio_output.h"
#include "audio_engine/speech/speech_text.h"
#include "audio_engine/speech/wave_writer.h"
#include "vendor_audio/audio_error.h"

#include <QByteArray>
#include <QLocale>
#include <QMutex>

#include <algorithm>
#include <espeak-ng/speak_lib.h>

namespace {

// espeak-ng is one synthesizer per process: set up once, and used by one caller at a time.
QMutex &EspeakLock()
{
    static QMutex lock;
    return lock;
}

// Set only while SpeakPiece holds EspeakLock and waits in espeak_Synth, and null otherwise.
std::vector<short> *Collecting = nullptr; // the samples of the piece being spoken

// espeak-ng may call this several times for one piece, so it appends. The end of a synthesis comes
// with a null pointer, and returning 0 lets the synthesizer go on.
int Collect(short *samples, int count, espeak_EVENT *)
{
    if (samples != nullptr && count > 0 && Collecting != nullptr) {
        Collecting->insert(Collecting->end(), samples, samples + count);
    }
    return 0;
}

/// The synthesizer's own sample rate, or 0 when it cannot start (no data installed).
int EspeakRate()
{
    static const int rate = [] {
        QMutexLocker guard(&EspeakLock());
        // Synchronous output hands the samples to the callback instead of playing them. Without
        // espeakINITIALIZE_DONT_EXIT, missing data would end the process. The static keeps the
        // result, so a failed start is not tried again.
        const int result
            = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (result <= 0) {
            return 0;
        }
        espeak_SetSynthCallback(Collect);
        return result;
    }();
    return rate;
}

/// The languages a voice speaks ("en-gb", ...), from espeak's list of priority bytes and names.
QStringList Languages(const espeak_VOICE &voice)
{
    QStringList languages;
    // An entry is a priority byte and a zero-terminated name; a zero in place of a priority byte
    // ends the list. The bytes 5 "de" 0 5 "de-at" 0 0 give "de" and "de-at".
    for (const char *p = voice.languages; p != nullptr && *p != 0;) {
        const char *name = p + 1; // after the priority byte
        languages << QString::fromUtf8(name).toLower();
        p = name + std::strlen(name) + 1;
    }
    return languages;
}

/// How well a voice fits the user's language: 3 language and country, 2 the language's own
/// voice, 1 a variant of the language, 0 another language.
int Fit(const espeak_VOICE &voice, const QString &locale, const QString &language)
{
    // Example for locale de-de and language de: a voice listing only "de" matches neither test in
    // the loop, but an identifier ending in "/de" earns it 2. Listing "de-at" earns 1, and "de-de"
    // earns 3.
    int best = 0;
    for (const QString &spoken : Languages(voice)) {
        if (spoken == locale) {
            best = std::max(best, 3);
        } else if (spoken.startsWith(language + u'-')) {
            best = std::max(best, 1);
        }
    }
    const QString identifier = QString::fromUtf8(voice.identifier);
    if (identifier.endsWith(u'/' + language) || identifier == language) {
        best = std::max(best, 2);
    }
    return best;
}

/// Words per minute for a rate of -10..10 around the normal 175.
int WordsPerMinute(Integer rate)
{
    rate = std::clamp(rate, Integer(-10), Integer(10));
    // The spans below and above normal differ, so each side is scaled by its own. With espeak-ng's
    // limits of 80 and 450, -5 gives 175 - 47 = 128 and 5 gives 175 + 137 = 312, fractions cut
    // off.
    if (rate < 0) {
        return espeakRATE_NORMAL + rate * (espeakRATE_NORMAL - espeakRATE_MINIMUM) / 10;
    }
    return espeakRATE_NORMAL + rate * (espeakRATE_MAXIMUM - espeakRATE_NORMAL) / 10;
}

} // namespace

// The state of one conversion. Defined ahead of the destructor because FJob can delete only a
// complete type; deleting it destroys the writer too, which closes the file.
struct TEspeakSpeech::TJob
{
    std::vector<TSpeechPiece> Pieces;
    std::size_t Next = 0;
    int TotalChars = 0;
    std::unique_ptr<TSampleConverter> Converter;
    std::unique_ptr<TWaveWriter> Writer;
    std::vector<float> Converted;
};

TEspeakSpeech::TEspeakSpeech()
    : FTicker([this] { Poll(); })
{}

TEspeakSpeech::~TEspeakSpeech()
{
    Cancel();
}

void TEspeakSpeech::LoadVoices()
{
    if (FVoicesLoaded) {
        return;
    }
    FVoicesLoaded = true;
    // Must come before the guard below: the first call takes the same lock, and a QMutex is not
    // recursive, so the other order would deadlock.
    if (EspeakRate() <= 0) {
        return;
    }
    QMutexLocker guard(&EspeakLock());
    const espeak_VOICE **list = espeak_ListVoices(nullptr);
    const QString locale = QLocale::system().name().toLower().replace(u'_', u'-');
    const QString language = locale.section(u'-', 0, 0);
    const bool known = language.size() >= 2 && language != u"c";
    int bestFit = 0;
    std::size_t best = 0;
    for (std::size_t i = 0; list != nullptr && list[i] != nullptr; ++i) {
        const espeak_VOICE &voice = *list[i];
        if (voice.name == nullptr || voice.identifier == nullptr) {
            continue;
        }
        const int fit = Fit(
            voice, known ? locale : QStringLiteral("en"), known ? language : QStringLiteral("en"));
        // Strictly greater keeps the first of equally good voices. The index comes from FVoices,
        // not from i, because skipped entries make the two differ.
        if (fit > bestFit) {
            bestFit = fit;
            best = FVoices.size();
        }
        FVoices.push_back({QString::fromUtf8(voice.name), QByteArray(voice.identifier)});
    }
    // Moves the best voice to the front and keeps the others in order: with best = 2, A B C D
    // becomes C A B D. FVoice starts at 0, so this voice is the default. When best is 0, the first
    // voice fits best or none fits.
    if (best > 0) {
        std::rotate(FVoices.begin(),
                    FVoices.begin() + std::ptrdiff_t(best),
                    FVoices.begin() + std::ptrdiff_t(best) + 1);
    }
}

Integer TEspeakSpeech::GetVoiceCount()
{
    LoadVoices();
    return Integer(FVoices.size());
}

void TEspeakSpeech::SetVoiceIndex(Integer index)
{
    LoadVoices();
    if (index < 0 || index >= Integer(FVoices.size())) {
        throw EAudioIndexError(audio_result::BadIndex,
                               QStringLiteral("There is no voice %1.").arg(index));
    }
    FVoice = index;
}

QString TEspeakSpeech::GetVoiceName()
{
    LoadVoices();
    return FVoices.empty() ? QString() : FVoices[std::size_t(FVoice)].Name;
}

void TEspeakSpeech::SetVoiceName(const QString &name)
{
    LoadVoices();
    for (std::size_t i = 0; i < FVoices.size(); ++i) {
        if (FVoices[i].Name.compare(name, Qt::CaseInsensitive) == 0) {
            FVoice = Integer(i);
            return;
        }
    }
    throw EAudioArgumentError(audio_result::InvalidArg,
                              QStringLiteral("There is no voice named \"%1\".").arg(name));
}

void TEspeakSpeech::SetFormat(Integer sampleRate, Integer channels)
{
    if (!IsValidOutputFormat(sampleRate, channels)) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("Cannot speak %1 Hz with %2 channels.").arg(sampleRate).arg(channels));
    }
    // Read only when a conversion starts, so a running one keeps its format, while a new voice,
    // rate or volume takes effect with the next piece.
    FSampleRate = sampleRate;
    FChannels = channels;
}

void TEspeakSpeech::SetRate(Integer rate)
{
    FRate = std::clamp(rate, Integer(-10), Integer(10));
}

void TEspeakSpeech::SetVolume(Integer volume)
{
    FVolume = std::clamp(volume, Integer(0), Integer(100));
}

void TEspeakSpeech::ConvertToFile(const QString &text, const QString &fileName, Integer bits)
{
    LoadVoices();
    if (FVoices.empty()) {
        throw EAudioStateError(audio_result::Unexpected,
                               QStringLiteral("No speech engine is installed."));
    }
    if (bits != 16) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("Speech is written with 16 bits, not %1.").arg(bits));
    }
    if (FJob) {
        throw EAudioStateError(audio_result::Busy, QStringLiteral("A synthesis is running."));
    }
    // Built in a local first: if the writer cannot open the file and throws, FJob stays empty and
    // no conversion counts as running.
    auto job = std::make_unique<TJob>();
    job->Pieces = SplitSpeechText(text);
    job->TotalChars = std::max(int(text.size()), 1);
    job->Converter = std::make_unique<TSampleConverter>(EspeakRate(), 1, FSampleRate, FChannels);
    job->Writer = std::make_unique<TWaveWriter>(fileName, FSampleRate, FChannels);
    FJob = std::move(job);
    FTicker.Start();
}

void TEspeakSpeech::Cancel()
{
    FTicker.Stop();
    FJob.reset(); // closes the file as far as it was written
}

void TEspeakSpeech::Poll()
{
    if (!FJob) {
        return;
    }
    if (FJob->Next >= FJob->Pieces.size()) {
        Finish();
        return;
    }
    const TSpeechPiece &piece = FJob->Pieces[FJob->Next++];
    try {
        SpeakPiece(piece);
    } catch (const EAudioError &e) {
        // No caller to raise to: the conversion ends without its end event, and the file
        // keeps what was written.
        qWarning("Speech synthesis stopped: %s", qUtf8Printable(e.Message()));
        Cancel();
        return;
    }
    // In 64 bits, since End * 100 overflows an int beyond about 21 million characters. End 300 of
    // 1200 gives 25; the cap of 99 leaves 100 to Finish.
    const int percent = int(std::int64_t(piece.End) * 100 / FJob->TotalChars);
    if (FEvents != nullptr) {
        FEvents->OnConvertBlock(std::min(percent, 99));
    }
}

void TEspeakSpeech::SpeakPiece(const TSpeechPiece &piece)
{
    std::vector<short> samples;
    {
        QMutexLocker guard(&EspeakLock());
        // Set again for each piece, because these settings are shared by the whole process.
        espeak_SetVoiceByName(FVoices[std::size_t(FVoice)].Identifier.constData());
        espeak_SetParameter(espeakRATE, WordsPerMinute(FRate), 0);
        espeak_SetParameter(espeakVOLUME, FVolume, 0);
        const QByteArray utf8 = piece.Text.toUtf8();
        Collecting = &samples;
        // The size includes the terminating zero. In synchronous mode the call returns after the
        // last callback, so a local vector can collect the samples.
        const espeak_ERROR error = espeak_Synth(utf8.constData(),
                                                std::size_t(utf8.size()) + 1,
                                                0,
                                                POS_CHARACTER,
                                                0,
                                                espeakCHARS_UTF8 | espeakENDPAUSE,
                                                nullptr,
                                                nullptr);
        // Cleared before the error check, so that the throw leaves no pointer to a destroyed
        // vector.
        Collecting = nullptr;
        if (error != EE_OK) {
            throw EAudioError(audio_result::Fail,
                              QStringLiteral("The synthesizer failed (%1).").arg(int(error)));
        }
    }
    std::vector<float> floats(samples.size());
    std::transform(samples.begin(), samples.end(), floats.begin(), [](short s) {
        return float(s) / 32768.0f;
    });
    FJob->Converted.clear();
    FJob->Converter->Push(floats.data(), Int64(floats.size()), FJob->Converted);
    FJob->Writer->Write(FJob->Converted.data(), FJob->Converted.size());
}

void TEspeakSpeech::Finish()
{
    FTicker.Stop();
    try {
        FJob->Converted.clear();
        // Whatever the converter adds at the end must be written before Close, since the writer
        // refuses data afterwards.
        FJob->Converter->Finish(FJob->Converted);
        FJob->Writer->Write(FJob->Converted.data(), FJob->Converted.size());
        FJob->Writer->Close();
    } catch (const EAudioError &e) {
        qWarning("Speech synthesis stopped: %s", qUtf8Printable(e.Message()));
        FJob.reset();
        return;
    }
    // Released before the events, so a sink that starts another conversion from OnEndConvert is
    // not refused as busy.
    FJob.reset();
    if (FEvents != nullptr) {
        FEvents->OnConvertBlock(100);
        FEvents->OnEndConvert();
    }
}

void TNoSpeechEngine::SetVoiceIndex(Integer index)
{
    throw EAudioIndexError(audio_result::BadIndex,
                           QStringLiteral("There is no voice %1.").arg(index));
}

void TNoSpeechEngine::SetVoiceName(const QString &name)
{
    throw EAudioArgumentError(audio_result::InvalidArg,
                              QStringLiteral("There is no voice named \"%1\".").arg(name));
}

void TNoSpeechEngine::ConvertToFile(const QString &, const QString &, Integer)
{
    throw EAudioStateError(audio_result::Unexpected,
                           QStringLiteral("No speech engine is installed."));
}

std::unique_ptr<ITextToAudio2> MakeTextToAudio()
{
    if (qgetenv("QUILLON_SPEECH") == "none") {
        return std::make_unique<TNoSpeechEngine>();
    }
    return std::make_unique<TEspeakSpeech>();
}
