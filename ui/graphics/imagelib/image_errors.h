#pragma once

// The error the image library's readers raise for pictures they cannot read. It is the framework's
// invalid-graphic error and moves to the framework's graphics classes when they arrive.

#include "platform/fw/exceptions.h"

FW_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
