#include "ui/graphics/imagelib/jpeg_hooks.h"

#include "platform/fw/graphics/graphic.h"

#include <cstdlib>

const jpeg_error_mgr JpegHooks = [] {
    jpeg_error_mgr hooks{};
    hooks.error_exit = JpegErrorExit;
    hooks.emit_message = JpegQuietEmit;
    hooks.output_message = JpegQuietMessage;
    hooks.format_message = JpegQuietFormat;
    hooks.reset_error_mgr = JpegResetErrors;
    return hooks;
}();

void JpegQuietMessage(j_common_ptr Info)
{
    (void)Info;
}

void JpegQuietEmit(j_common_ptr Info, int Level)
{
    (void)Info;
    (void)Level;
}

void JpegQuietFormat(j_common_ptr Info, char *Buffer)
{
    (void)Info;
    (void)Buffer;
}

void JpegResetErrors(j_common_ptr Info)
{
    Info->err->num_warnings = 0;
    Info->err->msg_code = 0;
}

void JpegErrorExit(j_common_ptr Info)
{
    // The manager is the first member of its context.
    auto *context = reinterpret_cast<TJpegErrorContext *>(Info->err);
    if (!context->FArmed) {
        // libjpeg must not continue after an error exit, and there is no call to return to.
        std::abort();
    }
    std::longjmp(context->FReturn, 1);
}

TJpegErrorContext::TJpegErrorContext()
    : FManager(JpegHooks)
{
    static_assert(offsetof(TJpegErrorContext, FManager) == 0);
}

void TJpegErrorContext::Run(const std::function<void()> &Calls)
{
    FArmed = true;
    if (setjmp(FReturn) == 0) {
        Calls();
        FArmed = false;
        return;
    }
    FArmed = false;
    throw EInvalidGraphic(QStringLiteral("JPEG error #%1").arg(FManager.msg_code));
}
