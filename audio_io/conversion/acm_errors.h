#pragma once

// The audio components' exceptions, and the mapping of multimedia and compression-manager
// result codes to their messages.

#include "platform/fw/base_exception.h"
#include "platform/win/audio/multimedia.h"

class EACMError : public Exception
{
public:
    using Exception::Exception;
};

class EACMCodecError : public EACMError
{
public:
    using EACMError::EACMError;
};

class EACMConversionError : public EACMError
{
public:
    using EACMError::EACMError;
};

class EACMAudioIOError : public EACMError
{
public:
    using EACMError::EACMError;
};

class EACMAudioInError : public EACMAudioIOError
{
public:
    using EACMAudioIOError::EACMAudioIOError;
};

class EACMAudioOutError : public EACMAudioIOError
{
public:
    using EACMAudioIOError::EACMAudioIOError;
};

inline constexpr char16_t SCannotWhileActive[] = u"Cannot perform this action while active.";
inline constexpr char16_t SCannotWhileInactive[] = u"Cannot perform this action while not active.";

/// The message of a result code: the context, a line break when the context is not empty, and
/// the code's text.
QString MMResultMessage(MMRESULT code, const QString &context);

/// Raises E with MMResultMessage for any code but 0.
template<class E>
void CheckMMResult(MMRESULT code, const QString &context = {})
{
    if (code != MMSYSERR_NOERROR) {
        throw E(MMResultMessage(code, context));
    }
}
