#pragma once

// The shared journal of the recording fakes: every call with its arguments, in order, and the
// scripted answers and failures the test has set up. Names are "Object.Method", e.g.
// "Position.SetCursor"; the text form of a call reads `Position.SetCursor(120)`.

#include "vendor_audio/audio_error.h"
#include "vendor_audio/sample_array.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <vector>

struct TFakeCall
{
    QString Name;
    QVariantList Args;
    /// `Name(arg, arg)` with strings quoted, arrays as `array[n]` or `nil`, fonts by name.
    QString Text() const;
};

class TFakeCallLog
{
public:
    /// Records the call; throws the scripted failure for `name`, if any.
    void Record(const QString &name, QVariantList args = {});
    /// Records the call without applying a scripted failure (see TakeFailure).
    void Note(const QString &name, QVariantList args = {})
    {
        FCalls.push_back({name, std::move(args)});
    }
    /// Records the call and returns the scripted answer for `name`, or `fallback`.
    template<class T>
    T Answer(const QString &name, QVariantList args, T fallback)
    {
        Record(name, std::move(args));
        const QVariant v = Take(name);
        return v.isValid() ? v.value<T>() : fallback;
    }

    /// The answer of every later call of `name`.
    void SetResult(const QString &name, const QVariant &value);
    /// An answer for the next call only (queued answers come before the lasting one).
    void QueueResult(const QString &name, const QVariant &value);
    /// Makes calls of `name` fail with `code` (once, or every time).
    void Fail(const QString &name, HResult code, const QString &message = {}, bool once = false);
    /// Takes the scripted failure of `name` without throwing (for calls that report failure in
    /// another way: a null array, GetLastError). Returns audio_result::Ok when none.
    HResult TakeFailure(const QString &name);

    const std::vector<TFakeCall> &Calls() const { return FCalls; }
    /// Text of every call whose name starts with one of `prefixes` (all calls when empty).
    QStringList Texts(const QStringList &prefixes = {}) const;
    void Clear() { FCalls.clear(); }

private:
    struct TFailure
    {
        HResult Code;
        QString Message;
        bool Once;
    };
    QVariant Take(const QString &name);

    std::vector<TFakeCall> FCalls;
    QHash<QString, QVariant> FResults;
    QHash<QString, std::deque<QVariant>> FQueued;
    QHash<QString, TFailure> FFailures;
};
