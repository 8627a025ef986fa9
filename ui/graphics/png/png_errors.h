/*
 * Gives each PNG failure its own exception type, so a handler can tell the kinds apart by class. A
 * default-constructed error takes its text from one of the UTF-16 constants; the inherited
 * constructors let a thrower supply another text instead. The constants stand ahead of the classes
 * because the class-making macro names them, and that macro is undefined again at the end so that
 * it does not leak into files that include this header.
 */
#pragma once

// The PNG picture's error classes, each with its message text.

#include "platform/fw/base_exception.h"

// Each class made here derives straight from Exception, so a handler for one of them, EPngError
// included, does not catch the others. The default constructor is written out because the using
// declaration does not inherit one. Text must end in a zero, since fromUtf16 is given no length
// and reads up to the terminator; string literals meet this.
#define PNG_DECLARE_ERROR(Name, Text)                                                              \
    class Name : public Exception                                                                  \
    {                                                                                              \
    public:                                                                                        \
        Name()                                                                                     \
            : Exception(QString::fromUtf16(Text))                                                  \
        {}                                                                                         \
        using Exception::Exception;                                                                \
    };

// Inline constexpr lets several source files include this header and still share one definition.
// Adjacent literals are joined without a separator, so the space that ends one piece is what keeps
// the words apart.
inline constexpr char16_t SPngInvalidFileHeader[]
    = u"The file being readed is not a valid \"Portable Network Graphics\" image because it "
      u"contains an invalid header. This file may be corruped, try obtaining it again.";
inline constexpr char16_t SPngUnexpectedEnd[]
    = u"This \"Portable Network Graphics\" image is invalid because the decoder found an "
      u"unexpected end of the file.";
inline constexpr char16_t SPngIHDRNotFirst[]
    = u"This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n"
      u"(IHDR chunk is not the first)";
inline constexpr char16_t SPngUnknownCriticalChunk[]
    = u"This \"Portable Network Graphics\" image contains an unknown critical part which could "
      u"not be decoded.";
inline constexpr char16_t SPngInvalidCRC[]
    = u"This \"Portable Network Graphics\" image is not valid because it contains invalid pieces "
      u"of data (crc error)";
inline constexpr char16_t SPngInvalidIHDR[]
    = u"The \"Portable Network Graphics\" image could not be loaded because one of its main "
      u"piece of data (ihdr) might be corrupted";
// The limit is quoted here only as words. Code that enforces a maximum size has to agree with this
// number by hand.
inline constexpr char16_t SPngSizeExceeds[]
    = u"This \"Portable Network Graphics\" image is not supported because either it's width or "
      u"height exceeds the maximum size, which is 65535 pixels length.";
inline constexpr char16_t SPngUnknownCompression[]
    = u"This \"Portable Network Graphics\" image is encoded with an unknown compression scheme "
      u"which could not be decoded.";
inline constexpr char16_t SPngUnknownInterlace[]
    = u"This \"Portable Network Graphics\" image uses an unknown interlace scheme which could "
      u"not be decoded.";
inline constexpr char16_t SPngInvalidPalette[]
    = u"The \"Portable Network Graphics\" image contains an invalid palette.";
inline constexpr char16_t SPngMissingMultipleIDAT[]
    = u"This \"Portable Network Graphics\" image is invalid because it has missing image parts.";
// Ends in an open label, so a detail can be appended and the whole text passed to an inherited
// constructor. The default constructor gives the text only up to the label.
inline constexpr char16_t SPngZLibError[]
    = u"Could not decompress the image because it contains invalid compressed data.\r\n"
      u" Description: ";
inline constexpr char16_t SPngNoImageData[]
    = u"This \"Portable Network Graphics\" image contains no data.";
inline constexpr char16_t SPngHeaderNotPresent[]
    = u"This operation is not valid because the current image contains no valid header.";
inline constexpr char16_t SPngResizeNotAllowed[]
    = u"The \"Portable Network Graphics\" image can not be resize by changing width and height "
      u"properties. Try assigning the image from a bitmap.";
inline constexpr char16_t SPngOutMemory[]
    = u"Some operation could not be performed because the system is out of resources. Close "
      u"some windows and try again.";
// No class below is tied to this text, so throwing it means passing it to an error's inherited
// constructor.
inline constexpr char16_t SPngNoSuchPaletteEntry[] = u"There is no such palette entry.";
inline constexpr char16_t SPngIncompatibleChunks[]
    = u"The chunks must be compatible to be assigned.";
inline constexpr char16_t SPngExistentCriticalChunk[]
    = u"The program tried to add a existent critical chunk to the current image which is not "
      u"allowed.";
inline constexpr char16_t SPngInvalidImageForChunk[]
    = u"It's not allowed to add a new chunk because the current image is invalid.";
inline constexpr char16_t SPngCannotWrite[]
    = u"The \"Portable Network Graphics\" image has no rows or a format that cannot be written.";

// The general error has an empty default text, so it tells the user something only when it is
// built with a message.
PNG_DECLARE_ERROR(EPngError, u"")
PNG_DECLARE_ERROR(EPNGInvalidFileHeader, SPngInvalidFileHeader)
PNG_DECLARE_ERROR(EPngUnexpectedEnd, SPngUnexpectedEnd)
PNG_DECLARE_ERROR(EPNGIHDRNotFirst, SPngIHDRNotFirst)
PNG_DECLARE_ERROR(EPNGUnknownCriticalChunk, SPngUnknownCriticalChunk)
PNG_DECLARE_ERROR(EPngInvalidCRC, SPngInvalidCRC)
PNG_DECLARE_ERROR(EPngInvalidIHDR, SPngInvalidIHDR)
PNG_DECLARE_ERROR(EPNGSizeExceeds, SPngSizeExceeds)
PNG_DECLARE_ERROR(EPNGUnknownCompression, SPngUnknownCompression)
PNG_DECLARE_ERROR(EPNGUnknownInterlace, SPngUnknownInterlace)
PNG_DECLARE_ERROR(EPNGInvalidPalette, SPngInvalidPalette)
PNG_DECLARE_ERROR(EPNGMissingMultipleIDAT, SPngMissingMultipleIDAT)
PNG_DECLARE_ERROR(EPNGZLIBError, SPngZLibError)
PNG_DECLARE_ERROR(EPNGNoImageData, SPngNoImageData)
PNG_DECLARE_ERROR(EPNGHeaderNotPresent, SPngHeaderNotPresent)
PNG_DECLARE_ERROR(EPNGOutMemory, SPngOutMemory)

#undef PNG_DECLARE_ERROR
