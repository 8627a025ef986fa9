#pragma once

// The converter component: carries blocks from FormatIn to FormatOut through a chain of at most
// three compression-manager stages planned at Open (A -> D, A -> B -> D or A -> (B) -> C -> D,
// with B and C the PCM formats the manager suggests for A and D), and publishes each converted
// block to its observers and to OnAudioConverted.

#include "audio_io/conversion/audio_subject.h"
#include "audio_io/conversion/mini_convertor.h"

#include <memory>
#include <vector>

using TAbortableBufferEvent
    = TMethod<void(TObject *Sender, const void *AudioData, Integer AudioDataSize, bool &Abort)>;

/// Whether the manager can open a stream between the two formats.
bool CanConvert(const TdeWaveFormat &Source, const TdeWaveFormat &Destination, bool RealTime);

class TdeAudioConvertor
    : public TComponent
    , public IdeAudioSubject
{
    FW_CLASS(TdeAudioConvertor, TComponent)

public:
    explicit TdeAudioConvertor(TComponent *AOwner);
    ~TdeAudioConvertor() override;

    TComponent *AudioSource() const { return FObserver->AudioSource(); }
    void SetAudioSource(TComponent *Value) { FObserver->SetAudioSource(Value); }
    TdeWaveFormat *FormatIn() { return &FFormatIn; }
    void SetFormatIn(TdeWaveFormat *Value) { FFormatIn.Assign(Value); }
    TdeWaveFormat *FormatOut() { return &FFormatOut; }
    void SetFormatOut(TdeWaveFormat *Value) { FFormatOut.Assign(Value); }
    bool RequestRealTime() const { return FRequestRealTime; }
    /// Only while inactive (EACMConversionError otherwise).
    void SetRequestRealTime(bool Value);
    bool Set8087FPUFlag = true;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /// Plans the chain and opens its stages (EACMConversionError while active). A failure
    /// closes what was opened and leaves the converter inactive.
    void Open();
    /// EACMConversionError while inactive.
    void Close();
    /// Runs the block through the stages; EACMConversionError while inactive.
    void Convert(const void *Data, Integer Size);

    /// The output of the last Convert: null and 0 when the chain gave nothing.
    const void *LastOutput() const { return FLastOutput; }
    Integer LastOutputSize() const { return FLastOutputSize; }
    /// The planned formats in chain order (stages + 1 of them while active).
    Integer ChainLength() const { return static_cast<Integer>(FFormats.size()); }
    const TdeWaveFormat &ChainFormat(Integer Index) const { return *FFormats[std::size_t(Index)]; }

    void Attach(IdeAudioObserver *Observer) override { FSubject->Attach(Observer); }
    void Detach(IdeAudioObserver *Observer) override { FSubject->Detach(Observer); }
    TdeWaveFormat *GetFormat() override { return &FFormatOut; }

    TAbortableBufferEvent OnAudioConverted;
    TObserverErrorEvent OnObserverError;

protected:
    /// A block of the observed source: a change of its format plans the chain anew.
    virtual void DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size);
    virtual void DoObserverError(IdeAudioSubject *Sender,
                                 IdeAudioObserver *Observer,
                                 Exception &E,
                                 bool &RaiseException);

private:
    void BuildChain();
    void ClearChain();
    /// Appends a copy of Format to the planned formats.
    void AddFormat(const TdeWaveFormat &Format);

    TdeWaveFormat FFormatIn;
    TdeWaveFormat FFormatOut;
    bool FRequestRealTime = false;
    bool FActive = false;
    std::vector<std::unique_ptr<TdeWaveFormat>> FFormats;
    std::vector<std::unique_ptr<TMiniConvertor>> FStages;
    const void *FLastOutput = nullptr;
    Integer FLastOutputSize = 0;
    TdeAudioSubject *FSubject;
    TdeAudioObserver *FObserver;
};
