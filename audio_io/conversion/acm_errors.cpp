/*
 * Turns multimedia and compression-manager result codes into readable messages. MMResultMessage
 * searches a fixed table from the top and falls back to a text holding the number, so an unlisted
 * code still yields a message. CheckMMResult puts the result into the exception it throws.
 */
#include "audio_io/conversion/acm_errors.h"

namespace {

struct TCodeText
{
    MMRESULT Code;
    const char16_t *Text;
};

constexpr TCodeText CodeTexts[] = {
    {MMSYSERR_BADDEVICEID, u"Bad device ID."},
    {MMSYSERR_NOTENABLED, u"Driver not enabled."},
    {MMSYSERR_ALLOCATED, u"Device already allocated."},
    {MMSYSERR_INVALHANDLE, u"The specified handle is invalid."},
    {MMSYSERR_NODRIVER, u"A suitable driver is not available to provide valid format selections."},
    {MMSYSERR_NOMEM, u"The system is unable to allocate resources."},
    {MMSYSERR_NOTSUPPORTED, u"Function not supported."},
    {MMSYSERR_INVALFLAG, u"At least one flag is invalid."},
    {MMSYSERR_INVALPARAM, u"At least one parameter is invalid."},
    {MMSYSERR_HANDLEBUSY, u"Device handle in use."},
    {WAVERR_BADFORMAT, u"The selected audio format is not supported on this machine."},
    {WAVERR_STILLPLAYING, u"Audio device is still playing."},
    {WAVERR_UNPREPARED, u"Cannot perform this action on a header that has not been prepared."},
    {WAVERR_SYNC, u"Device is synchronous."},
    {ACMERR_NOTPOSSIBLE, u"The requested operation cannot be performed."},
    {ACMERR_BUSY, u"The conversion stream is already in use."},
    {ACMERR_UNPREPARED, u"Cannot perform this action on a header that has not been prepared."},
};

} // namespace

QString MMResultMessage(MMRESULT code, const QString &context)
{
    // With the context "Error opening driver." and MMSYSERR_NOMEM the message has two lines, the
    // context and the table's text; with an empty context it is the table's text alone.
    const QString prefix = context.isEmpty() ? QString() : context + QStringLiteral("\r\n");
    for (const TCodeText &entry : CodeTexts) {
        if (entry.Code == code) {
            return prefix + QString::fromUtf16(entry.Text);
        }
    }
    // The number is filled into the literal before the prefix is joined on, so a %1 inside the
    // context stays as it is. Code 999 gives "(code #999)".
    return prefix
           + QStringLiteral("An unexpected error has occurred (code #%1).")
                 .arg(QString::number(code));
}
