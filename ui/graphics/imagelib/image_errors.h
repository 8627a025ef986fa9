#pragma once

// The errors the image library raises. The framework's graphic and stream errors are declared here
// until the framework's graphics classes provide them; they keep the framework's family tree.

#include "platform/fw/exception.h"

class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

class EFOpenError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EReadError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
