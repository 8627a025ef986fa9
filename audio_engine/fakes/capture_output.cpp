/*
 * A sound device that stores what it is told to play, and a scope that routes the engine's device
 * choice to it. Start keeps the render callback, and Pump calls it to append samples to FPlayed;
 * Start and Stop leave earlier samples there.
 */
#include "audio_engine/fakes/capture_output.h"

int TCaptureOutput::Start(int sampleRate, int channels, TRender render)
{
    // Stopping first means a refused format also ends the previous playback.
    Stop();
    if (!IsValidOutputFormat(sampleRate, channels) || !render) {
        return audio_output_error::BadFormat;
    }
    FRender = std::move(render);
    FRate = sampleRate;
    FChannels = channels;
    ++FStarts;
    return 0;
}

void TCaptureOutput::Stop()
{
    FRender = nullptr;
}

std::unique_ptr<TAudioOutput> TCaptureOutput::Connect()
{
    class TConnection : public TAudioOutput
    {
    public:
        explicit TConnection(TCaptureOutput &target)
            : FTarget(target)
        {}
        ~TConnection() override { Stop(); }
        int Start(int sampleRate, int channels, TRender render) override
        {
            FStarted = true;
            return FTarget.Start(sampleRate, channels, std::move(render));
        }
        void Stop() override
        {
            // Only a connection that was started stops the shared target, so destroying an idle
            // one does not cut off another's playback.
            if (FStarted) {
                FStarted = false;
                FTarget.Stop();
            }
        }

    private:
        TCaptureOutput &FTarget;
        bool FStarted = false;
    };
    return std::make_unique<TConnection>(*this);
}

bool TCaptureOutput::Pump(int frames)
{
    if (!FRender || frames <= 0) {
        return Running();
    }
    const std::size_t start = FPlayed.size();
    // The pointer is taken after resizing, since growth may move the buffer; 100 stereo frames add
    // 200 floats.
    FPlayed.resize(start + static_cast<std::size_t>(frames) * FChannels);
    FRender(FPlayed.data() + start, frames);
    return true;
}

TCaptureOutputScope::TCaptureOutputScope(TCaptureOutput &target)
    : FTarget(target)
    , FPrevious(SetOutputDeviceFactory(this))
{}

TCaptureOutputScope::~TCaptureOutputScope()
{
    SetOutputDeviceFactory(FPrevious);
}
