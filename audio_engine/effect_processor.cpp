#include "audio_engine/effect_processor.h"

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
    QMutexLocker guard(&FactoryLock());
    return FactorySlot();
}
