#include "platform/win/window/registered_messages.h"

#include <QHash>
#include <QMutex>

UINT RegisterWindowMessage(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, UINT> numbers;
    if (name.isEmpty()) {
        return 0;
    }
    const QMutexLocker lock(&mutex);
    const QString key = name.toCaseFolded();
    if (auto found = numbers.constFind(key); found != numbers.constEnd()) {
        return found.value();
    }
    const UINT number = 0xC000 + static_cast<UINT>(numbers.size());
    if (number > 0xFFFF) {
        return 0;
    }
    numbers.insert(key, number);
    return number;
}
