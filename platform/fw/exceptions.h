#pragma once

// The framework's error classes and their message texts. Every class is rooted in Exception, so
// a handler that catches Exception sees them all; the family tree follows the framework's, so a
// handler for EStreamError also catches file and filer errors.

#include "platform/fw/base_exception.h"
#include "platform/fw/sys_utils.h"

#include <initializer_list>

#define FW_DECLARE_EXCEPTION(Name, Base)                                                           \
    class Name : public Base                                                                       \
    {                                                                                              \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

/// Silent exception: handlers let it pass without showing a message.
FW_DECLARE_EXCEPTION(EAbort, Exception)
FW_DECLARE_EXCEPTION(EHeapException, Exception)
FW_DECLARE_EXCEPTION(EOutOfMemory, EHeapException)
FW_DECLARE_EXCEPTION(EInvalidPointer, EHeapException)
FW_DECLARE_EXCEPTION(EConvertError, Exception)
FW_DECLARE_EXCEPTION(EInvalidCast, Exception)
FW_DECLARE_EXCEPTION(EListError, Exception)
FW_DECLARE_EXCEPTION(EStringListError, Exception)
FW_DECLARE_EXCEPTION(EInvalidOperation, Exception)
FW_DECLARE_EXCEPTION(EComponentError, Exception)
FW_DECLARE_EXCEPTION(EStreamError, Exception)
FW_DECLARE_EXCEPTION(EFileStreamError, EStreamError)
FW_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
FW_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
FW_DECLARE_EXCEPTION(EFilerError, EStreamError)
FW_DECLARE_EXCEPTION(EReadError, EFilerError)
FW_DECLARE_EXCEPTION(EWriteError, EFilerError)
FW_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
FW_DECLARE_EXCEPTION(ERegistryException, Exception)
FW_DECLARE_EXCEPTION(EIniFileException, Exception)

/// An exception of class E with a formatted message: throw CreateFmt<EListError>(SListIndexError, {i}).
template<class E>
[[nodiscard]] E CreateFmt(QStringView Fmt, std::initializer_list<TFormatArg> Args)
{
    return E(Format(Fmt, Args));
}

/// An exception of class E with a fixed message.
template<class E>
[[nodiscard]] E CreateRes(QStringView Text)
{
    return E(Text.toString());
}

// Message texts.
inline constexpr char16_t SOperationAborted[] = u"Operation aborted";
inline constexpr char16_t SOutOfMemory[] = u"Out of memory";
inline constexpr char16_t SInvalidPointer[] = u"Invalid pointer operation";
inline constexpr char16_t SInvalidCast[] = u"Invalid class typecast";
inline constexpr char16_t SInvalidFormat[] = u"Format '%s' invalid or incompatible with argument";
inline constexpr char16_t SInvalidInteger[] = u"'%s' is not a valid integer value";
inline constexpr char16_t SInvalidFloat[] = u"'%s' is not a valid floating point value";
inline constexpr char16_t SAssignError[] = u"Cannot assign a %s to a %s";
inline constexpr char16_t SAbstractClass[] = u"Cannot create an instance of the abstract class %s";
inline constexpr char16_t SListIndexError[] = u"List index out of bounds (%d)";
inline constexpr char16_t SListCapacityError[] = u"List capacity out of bounds (%d)";
inline constexpr char16_t SListCountError[] = u"List count out of bounds (%d)";
inline constexpr char16_t SSortedListError[] = u"Operation not allowed on sorted list";
inline constexpr char16_t SDuplicateString[] = u"String list does not allow duplicates";
inline constexpr char16_t SDuplicateName[] = u"A component named %s already exists";
inline constexpr char16_t SInvalidName[] = u"'%s' is not a valid component name";
inline constexpr char16_t SDuplicateClass[] = u"A class named %s already exists";
inline constexpr char16_t SClassNotFound[] = u"Class %s not found";
inline constexpr char16_t SInvalidProperty[] = u"Invalid property value";
inline constexpr char16_t SFCreateError[] = u"Cannot create file \"%s\". %s";
inline constexpr char16_t SFOpenError[] = u"Cannot open file \"%s\". %s";
inline constexpr char16_t SReadError[] = u"Stream read error";
inline constexpr char16_t SWriteError[] = u"Stream write error";
inline constexpr char16_t SStreamSetSizeError[] = u"Cannot change the size of \"%s\". %s";
inline constexpr char16_t SMemoryStreamError[] = u"Out of memory while expanding memory stream";
inline constexpr char16_t SRegCreateFailed[] = u"Failed to create key %s";
inline constexpr char16_t SRegSetDataFailed[] = u"Failed to set data for '%s'";
inline constexpr char16_t SRegGetDataFailed[] = u"Failed to get data for '%s'";
inline constexpr char16_t SInvalidRegType[] = u"Invalid data type for '%s'";
inline constexpr char16_t SRegSaveFailed[] = u"Unable to save the registry to %s. %s";
inline constexpr char16_t SIniFileWriteError[] = u"Unable to write to %s. %s";
inline constexpr char16_t SIniFileReadError[] = u"Unable to read %s. %s";
inline constexpr char16_t SIniBadName[] = u"'%s' is not a valid name for an INI file entry";
inline constexpr char16_t SIniBadValue[] = u"The value of %s cannot hold a line break";

/// Ends the current operation silently: raises EAbort, which handlers pass without a message.
[[noreturn]] inline void Abort()
{
    throw EAbort(QString::fromUtf16(SOperationAborted));
}
