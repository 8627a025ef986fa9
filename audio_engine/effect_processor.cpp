/*
 * Keeps the replaceable slot for the effect factory and the base version of in-place processing.
 */
#include "audio_engine/effect_processor.h"

#include "audio_engine/dsp/dsp_effect_factory.h"
#include "platform/win/replaceable_service.h"
#include "vendor_audio/audio_error.h"

namespace {

TDspEffectFactory OwnEffects;
// Built from a reference to OwnEffects, so it must stay declared after it.
TReplaceableService<TEffectFactory> InstalledEffects(OwnEffects);

} // namespace

TEffectFactory &EffectFactory()
{
    return InstalledEffects.Get();
}

TEffectFactory *SetEffectFactory(TEffectFactory *factory)
{
    return InstalledEffects.Set(factory);
}

void TEffectProcessor::ProcessInPlace(float *, Integer)
{
    throw EAudioError(audio_result::Unexpected, QStringLiteral("The effect cannot work in place."));
}
