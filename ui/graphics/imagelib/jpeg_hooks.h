#pragma once

// The image library's error handling for libjpeg: an error manager whose error exit raises the
// framework's invalid-graphic error ("JPEG error #<code>") and whose messages stay quiet.
//
// An error exit cannot unwind through libjpeg's C frames, so it jumps back to the call that
// TJpegErrorContext::Run made, and the error is raised from there.

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <jpeglib.h>

/// The five routines in libjpeg's order (error exit, emit, output and format message, reset);
/// the other fields stay zero. Filled at start.
extern const jpeg_error_mgr JpegHooks;

void JpegErrorExit(j_common_ptr Info);
void JpegQuietMessage(j_common_ptr Info);
void JpegQuietEmit(j_common_ptr Info, int Level);
void JpegQuietFormat(j_common_ptr Info, char *Buffer);
/// Sets the warning count and the last message code to 0.
void JpegResetErrors(j_common_ptr Info);

/// An error manager of the hooks for one decompression or compression object.
class TJpegErrorContext
{
public:
    TJpegErrorContext();
    TJpegErrorContext(const TJpegErrorContext &) = delete;
    TJpegErrorContext &operator=(const TJpegErrorContext &) = delete;

    /// The manager to put in the object's `err` field.
    jpeg_error_mgr *Manager() { return &FManager; }
    /// Runs libjpeg calls; an error exit inside them ends them and raises EInvalidGraphic.
    /// The calls must not own objects with destructors (the error jumps over them).
    void Run(const std::function<void()> &Calls);

private:
    friend void JpegErrorExit(j_common_ptr Info);

    jpeg_error_mgr FManager;
    std::jmp_buf FReturn{};
    bool FArmed = false;
};
