#include "audio_engine/record/capture_input.h"

#include "audio_engine/record/sound_card_capture.h"
#include "audio_engine/record/stand_in_capture.h"
#include "platform/win/replaceable_service.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace {

/// The system's choice, made at its first use and kept for the run.
class TSystemCapture : public TCaptureSystem
{
public:
    std::vector<TCaptureDeviceInfo> Devices() override { return Chosen().Devices(); }
    QString DefaultDeviceName() override { return Chosen().DefaultDeviceName(); }
    std::unique_ptr<TAudioInput> MakeInput(int index) override { return Chosen().MakeInput(index); }
    std::unique_ptr<TCaptureMixer> MakeMixer(int index) override
    {
        return Chosen().MakeMixer(index);
    }

private:
    static TCaptureSystem &Chosen()
    {
        // Built at the first call, so constructing the global below looks for no device; changing
        // the variable later has no effect.
        static const std::unique_ptr<TCaptureSystem> chosen = Choose();
        return *chosen;
    }

    static std::unique_ptr<TCaptureSystem> Choose()
    {
        using TKind = TStandInCapture::TKind;
        const QByteArray choice = qgetenv("QUILLON_AUDIO_INPUT");
        if (choice == "tone") {
            return std::make_unique<TStandInCapture>(TKind::Tone);
        }
        if (choice.startsWith("file:")) {
            // The prefix is five characters long: "file:take.wav" passes on "take.wav".
            return std::make_unique<TStandInCapture>(TKind::File,
                                                     QString::fromLocal8Bit(choice.mid(5)));
        }
        if (choice == "none") {
            return std::make_unique<TStandInCapture>(TKind::NoDevices);
        }
        if (choice == "fail") {
            return std::make_unique<TStandInCapture>(TKind::FailingStart);
        }
        // An unset variable or an unknown value ends up here.
        if (!TSoundCardCapture::HasInputDevice()) {
            return std::make_unique<TStandInCapture>(TKind::NoDevices);
        }
        return std::make_unique<TSoundCardCapture>();
    }
};

TSystemCapture SystemCapture;
TReplaceableService<TCaptureSystem> InstalledCapture(SystemCapture);

} // namespace

TCaptureSystem &CaptureSystem()
{
    return InstalledCapture.Get();
}

TCaptureSystem *SetCaptureSystem(TCaptureSystem *system)
{
    return InstalledCapture.Set(system);
}

float QuantizeTo16Bit(float value)
{
    // The top step is 32767: 1.0 scales to 32768 and comes back as 32767/32768, while -1.0 and 0.5
    // (16384) come back exactly.
    const float scaled = std::round(std::clamp(value, -1.0f, 1.0f) * 32768.0f);
    return std::min(scaled, 32767.0f) / 32768.0f;
}
