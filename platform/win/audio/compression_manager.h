#pragma once

// The audio compression manager: conversion streams between wave formats, format suggestions,
// and the list of installed drivers with their formats. Our stand-in has one driver, a PCM
// converter on libswresample: PCM of 8, 16 or 32 bits converts to PCM of any rate, channel
// count and width; 32-bit float converts to and from PCM of the same rate and channels only.

#include "platform/win/audio/multimedia.h"

#include <functional>

class TAcmStream;
class TAcmDriver;
using HACMSTREAM = TAcmStream *;
using HACMDRIVER = TAcmDriver *;
using HACMDRIVERID = TAcmDriver *;
using HACMOBJ = void *;

constexpr DWORD ACM_STREAMOPENF_QUERY = 0x00000001;
constexpr DWORD ACM_STREAMOPENF_ASYNC = 0x00000002;
constexpr DWORD ACM_STREAMOPENF_NONREALTIME = 0x00000004;

constexpr DWORD ACM_FORMATSUGGESTF_WFORMATTAG = 0x00010000;
constexpr DWORD ACM_FORMATSUGGESTF_NCHANNELS = 0x00020000;
constexpr DWORD ACM_FORMATSUGGESTF_NSAMPLESPERSEC = 0x00040000;
constexpr DWORD ACM_FORMATSUGGESTF_WBITSPERSAMPLE = 0x00080000;

constexpr DWORD ACM_STREAMSIZEF_SOURCE = 0x00000000;
constexpr DWORD ACM_STREAMSIZEF_DESTINATION = 0x00000001;

constexpr DWORD ACM_STREAMCONVERTF_BLOCKALIGN = 0x00000004;
constexpr DWORD ACM_STREAMCONVERTF_START = 0x00000010;
constexpr DWORD ACM_STREAMCONVERTF_END = 0x00000020;

constexpr DWORD ACMSTREAMHEADER_STATUSF_DONE = 0x00010000;
constexpr DWORD ACMSTREAMHEADER_STATUSF_PREPARED = 0x00020000;

constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_CODEC = 0x00000001;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_CONVERTER = 0x00000002;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_FILTER = 0x00000004;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_HARDWARE = 0x00000008;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_ASYNC = 0x00000010;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_LOCAL = 0x40000000;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_DISABLED = 0x80000000;

constexpr UINT ACM_METRIC_MAX_SIZE_FORMAT = 50;
constexpr UINT ACM_METRIC_DRIVER_PRIORITY = 101;

struct ACMSTREAMHEADER
{
    DWORD cbStruct = 0;
    DWORD fdwStatus = 0;
    DWORD_PTR dwUser = 0;
    Byte *pbSrc = nullptr;
    DWORD cbSrcLength = 0;
    DWORD cbSrcLengthUsed = 0;
    DWORD_PTR dwSrcUser = 0;
    Byte *pbDst = nullptr;
    DWORD cbDstLength = 0;
    DWORD cbDstLengthUsed = 0;
    DWORD_PTR dwDstUser = 0;
    DWORD dwReservedDriver[10] = {};
};

struct ACMDRIVERDETAILS
{
    DWORD cbStruct = 0;
    DWORD fccType = 0;
    DWORD fccComp = 0;
    Word wMid = 0;
    Word wPid = 0;
    DWORD vdwACM = 0;
    DWORD vdwDriver = 0;
    DWORD fdwSupport = 0;
    DWORD cFormatTags = 0;
    DWORD cFilterTags = 0;
    char szShortName[32] = {};
    char szLongName[128] = {};
    char szCopyright[80] = {};
    char szLicensing[128] = {};
    char szFeatures[512] = {};
};

struct ACMFORMATDETAILS
{
    DWORD cbStruct = 0;
    DWORD dwFormatIndex = 0;
    DWORD dwFormatTag = 0;
    DWORD fdwSupport = 0;
    WAVEFORMATEX *pwfx = nullptr;
    DWORD cbwfx = 0;
    char szFormat[128] = {};
};

/// Returns FALSE to end the enumeration.
using ACMDRIVERENUMCB = std::function<BOOL(HACMDRIVERID driverId, DWORD support)>;
using ACMFORMATENUMCB = std::function<BOOL(HACMDRIVERID driverId, ACMFORMATDETAILS &details)>;

/// With ACM_STREAMOPENF_QUERY only answers whether the two formats can be converted (stream may
/// then be null). ACMERR_NOTPOSSIBLE when they cannot; WAVERR_BADFORMAT for a format that is
/// not one at all.
MMRESULT acmStreamOpen(HACMSTREAM *stream,
                       HACMDRIVER driver,
                       const WAVEFORMATEX *source,
                       const WAVEFORMATEX *destination,
                       const void *filter,
                       DWORD_PTR callback,
                       DWORD_PTR instance,
                       DWORD flags);
MMRESULT acmStreamClose(HACMSTREAM stream, DWORD flags);
/// The bytes of output that `input` bytes of source may give (ACM_STREAMSIZEF_SOURCE), or the
/// source bytes that fill `input` bytes of output (ACM_STREAMSIZEF_DESTINATION). 0 for less
/// than one block.
MMRESULT acmStreamSize(HACMSTREAM stream, DWORD input, DWORD *output, DWORD flags);
MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER *header, DWORD flags);
MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER *header, DWORD flags);
/// Converts the header's whole source blocks (all of them are taken; what the output has no
/// room for stays in the stream for the next call) and sets the used lengths.
MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER *header, DWORD flags);
/// Drops what the stream holds.
MMRESULT acmStreamReset(HACMSTREAM stream, DWORD flags);
/// Fills `destination` (at most `size` bytes) with the format the manager suggests for the
/// source; the flags name the fields of `destination` that are fixed already.
MMRESULT acmFormatSuggest(HACMDRIVER driver,
                          const WAVEFORMATEX *source,
                          WAVEFORMATEX *destination,
                          DWORD size,
                          DWORD flags);

MMRESULT acmDriverEnum(const ACMDRIVERENUMCB &callback, DWORD flags);
MMRESULT acmDriverDetailsA(HACMDRIVERID driverId, ACMDRIVERDETAILS *details, DWORD flags);
MMRESULT acmDriverOpen(HACMDRIVER *driver, HACMDRIVERID driverId, DWORD flags);
MMRESULT acmDriverClose(HACMDRIVER driver, DWORD flags);
/// ACM_METRIC_MAX_SIZE_FORMAT and ACM_METRIC_DRIVER_PRIORITY into a DWORD.
MMRESULT acmMetrics(HACMOBJ object, UINT metric, void *output);
/// Enumerates the driver's formats whose tag is details.dwFormatTag (0: every tag); each is
/// written into details.pwfx (details.cbwfx bytes long) before the callback runs.
MMRESULT acmFormatEnumA(HACMDRIVER driver,
                        ACMFORMATDETAILS *details,
                        const ACMFORMATENUMCB &callback,
                        DWORD flags);
