#pragma once

// The nesting busy cursor: long operations raise the counter on entry and lower it on every way
// out; the busy cursor shows while the counter is above 0.

#include "platform/win/types.h"

/// Counter + 1; shows the busy cursor (on every call).
void BeginWait();
/// Above 0: counter − 1, and the ordinary cursor returns when it reaches 0. At 0 nothing happens.
void EndWait();
/// The counter's value.
Integer WaitCount();

/// BeginWait for the life of the object, EndWait when it ends, however the scope is left.
class TWaitCursor
{
public:
    TWaitCursor() { BeginWait(); }
    ~TWaitCursor() { EndWait(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
