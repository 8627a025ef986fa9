#pragma once

// The services the program's own modules offer each other, installed for the whole run: the
// engine reads audio CD tracks from the CD drives.

#include <memory>

class TProgramServices
{
public:
    TProgramServices();
    ~TProgramServices();
    TProgramServices(const TProgramServices &) = delete;
    TProgramServices &operator=(const TProgramServices &) = delete;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};
