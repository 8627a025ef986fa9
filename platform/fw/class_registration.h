#pragma once

// A unit's hold on the classes that forms name in their data.

#include "platform/fw/object.h"

/// Keeps a class registered by name for as long as it lives: a unit's static instance keeps the
/// classes that forms name in their data found while the unit is part of the program.
class TClassRegistration
{
public:
    explicit TClassRegistration(TClass AClass)
        : FClass(AClass)
    {
        RegisterClass(FClass);
    }
    ~TClassRegistration() { UnRegisterClass(FClass); }
    TClassRegistration(const TClassRegistration &) = delete;
    TClassRegistration &operator=(const TClassRegistration &) = delete;

private:
    TClass FClass;
};
