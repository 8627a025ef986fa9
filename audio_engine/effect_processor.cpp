#include "audio_engine/effect_processor.h"

#include "audio_engine/dsp/dsp_effect_factory.h"

#include <QMutex>

namespace {

QMutex &FactoryLock()
{
    static QMutex lock;
    return lock;
}

std::shared_ptr<TEffectFactory> &FactorySlot()
{
    static std::shared_ptr<TEffectFactory> factory;
    return factory;
}

} // namespace

void RegisterEffectFactory(std::shared_ptr<TEffectFactory> factory)
{
    QMutexLocker guard(&FactoryLock());
    FactorySlot() = std::move(factory);
}

std::shared_ptr<TEffectFactory> RegisteredEffectFactory()
{
    {
        QMutexLocker guard(&FactoryLock());
        if (FactorySlot())
            return FactorySlot();
    }
    // Made on first use rather than registered by a static initialiser: that would depend on the
    // order of initialisation and on the linker keeping an object file nothing refers to.
    static const std::shared_ptr<TEffectFactory> own = std::make_shared<TDspEffectFactory>();
    return own;
}
