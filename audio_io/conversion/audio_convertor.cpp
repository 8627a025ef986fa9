/*
 * Converts audio between two formats, going through intermediate PCM formats when the manager
 * offers no direct way. Open has BuildChain plan the formats and create one stage for each
 * neighbouring pair, and Convert passes a block through the stages in that order. The result goes
 * to the attached observers first and then to OnAudioConverted. Blocks also arrive from an
 * observed source through DataReceived, which opens or replans the chain to suit their format.
 */
#include "audio_io/conversion/audio_convertor.h"

#include "audio_io/conversion/acm_errors.h"
#include "platform/fw/scope_guards.h"

namespace {

const QString SConversionNotPossible = QStringLiteral("Conversion not possible.");

/// Makes `suggested`, starting from a copy of Start, the PCM format the manager suggests for
/// Source.
void SuggestPcm(const TdeWaveFormat &Source, const TdeWaveFormat &Start, TdeWaveFormat &suggested)
{
    suggested.Assign(const_cast<TdeWaveFormat *>(&Start));
    suggested.SetFormatTag(WAVE_FORMAT_PCM);
    CheckMMResult<EACMConversionError>(acmFormatSuggest(nullptr,
                                                        Source.WaveFormatEx(),
                                                        suggested.WaveFormatEx(),
                                                        TdeWaveFormat::BufferSize,
                                                        ACM_FORMATSUGGESTF_WFORMATTAG));
}

} // namespace

// ACM_STREAMOPENF_QUERY only asks whether the conversion is supported; no stream is opened, so
// there is nothing to close.
bool CanConvert(const TdeWaveFormat &Source, const TdeWaveFormat &Destination, bool RealTime)
{
    return acmStreamOpen(nullptr,
                         nullptr,
                         Source.WaveFormatEx(),
                         Destination.WaveFormatEx(),
                         nullptr,
                         0,
                         0,
                         ACM_STREAMOPENF_QUERY | (RealTime ? 0 : ACM_STREAMOPENF_NONREALTIME))
           == MMSYSERR_NOERROR;
}

TdeAudioConvertor::TdeAudioConvertor(TComponent *AOwner)
    : TComponent(AOwner)
    , FSubject(new TdeAudioSubject(this, &FFormatOut))
    , FObserver(new TdeAudioObserver(this))
{
    FSubject->OnObserverError = TObserverErrorEvent(this, &TdeAudioConvertor::DoObserverError);
    FObserver->DataHook = TdeAudioObserver::TDataHook(this, &TdeAudioConvertor::DataReceived);
}

TdeAudioConvertor::~TdeAudioConvertor()
{
    // Detaching comes first, because a block arriving after Close would make DataReceived open the
    // converter again.
    FObserver->SetAudioSource(nullptr);
    if (FActive) {
        Close();
    }
}

void TdeAudioConvertor::SetRequestRealTime(bool Value)
{
    if (FActive) {
        throw EACMConversionError(QString::fromUtf16(SCannotWhileActive));
    }
    FRequestRealTime = Value;
}

void TdeAudioConvertor::SetActive(bool Value)
{
    if (Value == FActive) {
        return;
    }
    if (Value) {
        Open();
    } else {
        Close();
    }
}

void TdeAudioConvertor::AddFormat(const TdeWaveFormat &Format)
{
    auto copy = std::make_unique<TdeWaveFormat>();
    copy->Assign(const_cast<TdeWaveFormat *>(&Format));
    FFormats.push_back(std::move(copy));
}

// Tries the shortest route first. If A cannot reach D directly, B is the PCM format suggested for
// A; if B cannot reach D either, C is the PCM format suggested for D, starting from B. A step that
// the manager refuses on the last route ends in EACMConversionError.
void TdeAudioConvertor::BuildChain()
{
    TdeWaveFormat a;
    a.Assign(&FFormatIn);
    TdeWaveFormat d;
    d.Assign(&FFormatOut);
    ClearChain();
    AddFormat(a);
    if (!CanConvert(a, d, FRequestRealTime)) {
        TdeWaveFormat b;
        SuggestPcm(a, a, b);
        if (!CanConvert(a, b, FRequestRealTime)) {
            throw EACMConversionError(SConversionNotPossible);
        }
        // An intermediate format equal to a neighbour would add a stage that changes nothing. If A
        // is already PCM and B comes out equal to it, the chain continues from A, for example as
        // A, C, D.
        if (!b.IsEqual(a) && !b.IsEqual(d)) {
            AddFormat(b);
        }
        if (!CanConvert(b, d, FRequestRealTime)) {
            TdeWaveFormat c;
            SuggestPcm(d, b, c);
            if (!CanConvert(b, c, FRequestRealTime) || !CanConvert(c, d, FRequestRealTime)) {
                throw EACMConversionError(SConversionNotPossible);
            }
            if (!c.IsEqual(b) && !c.IsEqual(d)) {
                AddFormat(c);
            }
        }
    }
    AddFormat(d);
    // Two formats give one stage and four give three. A and D are both in the list by now, so
    // there is at least one stage.
    for (std::size_t i = 0; i + 1 < FFormats.size(); ++i) {
        FStages.push_back(std::make_unique<TMiniConvertor>(*FFormats[i], *FFormats[i + 1]));
    }
}

void TdeAudioConvertor::ClearChain()
{
    // The stages go before the formats they were built from, so no stage outlives its formats.
    FStages.clear();
    FFormats.clear();
}

void TdeAudioConvertor::Open()
{
    // Unlike SetActive(true), which does nothing on an active converter, a direct call is refused
    // here, before the undo scope exists that would tear down the running chain.
    if (FActive) {
        throw EACMConversionError(QString::fromUtf16(SCannotWhileActive));
    }
    {
        // A failure closes the stages already open and leaves no chain behind.
        const TFailureScope undo([this] {
            for (const auto &stage : FStages) {
                if (stage->Active()) {
                    stage->Close();
                }
            }
            ClearChain();
        });
        BuildChain();
        for (const auto &stage : FStages) {
            stage->Open(FRequestRealTime);
        }
    }
    FActive = true;
}

void TdeAudioConvertor::Close()
{
    if (!FActive) {
        throw EACMConversionError(QString::fromUtf16(SCannotWhileInactive));
    }
    FActive = false;
    // The last output lies in a stage's buffer, so the pointer is dropped before the stages are
    // closed and destroyed.
    FLastOutput = nullptr;
    FLastOutputSize = 0;
    for (const auto &stage : FStages) {
        stage->Close();
    }
    ClearChain();
}

void TdeAudioConvertor::Convert(const void *Data, Integer Size)
{
    if (!FActive) {
        throw EACMConversionError(QString::fromUtf16(SCannotWhileInactive));
    }
    // Cleared before the stages run, so an exception from one of them does not leave the previous
    // block's output on show.
    FLastOutput = nullptr;
    FLastOutputSize = 0;
    for (const auto &stage : FStages) {
        const Integer produced
            = stage->Convert(Data, Size, Set8087FPUFlag, ACM_STREAMCONVERTF_BLOCKALIGN);
        // A stage may produce nothing, for instance when its input does not fill a whole block.
        // The later stages are then skipped, and neither the observers nor OnAudioConverted are
        // called for this input.
        if (produced == 0) {
            Data = nullptr;
            Size = 0;
            break;
        }
        Data = stage->OutputBuffer();
        Size = produced;
    }
    FLastOutput = Data;
    FLastOutputSize = Size;
    if (Data != nullptr) {
        // The converter passes itself as the subject, so an observer asking it for the format gets
        // FormatOut. An observer's exception that is raised again also skips OnAudioConverted.
        FSubject->Notify(this, Data, Size);
        if (OnAudioConverted.Assigned()) {
            bool abort = false;
            OnAudioConverted(this, Data, Size, abort);
        }
    }
}

void TdeAudioConvertor::DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size)
{
    TdeWaveFormat *format = Subject->GetFormat();
    if (FActive && format->IsEqual(FFormatIn)) {
        Convert(Data, Size);
        return;
    }
    // Does nothing while inactive, so the first block of a source opens the converter. While
    // active it must precede the reopening, since the old chain was planned for the previous
    // FormatIn.
    SetActive(false);
    FFormatIn.Assign(format);
    SetActive(true);
    Convert(Data, Size);
}

void TdeAudioConvertor::DoObserverError(IdeAudioSubject *Sender,
                                        IdeAudioObserver *Observer,
                                        Exception &E,
                                        bool &RaiseException)
{
    // Without a handler RaiseException keeps the true that Notify gave it, and the observer's
    // exception travels on to the caller of Convert.
    if (OnObserverError.Assigned()) {
        OnObserverError(Sender, Observer, E, RaiseException);
    }
}
