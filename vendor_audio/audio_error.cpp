/*
 * Turns component result codes into readable text and failure codes into exceptions. AudioCheck
 * settles the wording first, borrowing AudioResultText when the caller gave none, and then picks
 * the exception class from the code alone. Nothing is stored between calls, so the exception
 * carries both the code and the text.
 */
#include "vendor_audio/audio_error.h"

QString AudioResultText(HResult code)
{
    using namespace audio_result;
    QString text;
    switch (code) {
    case Ok:
        text = QStringLiteral("The operation completed successfully");
        break;
    case NotImplemented:
        text = QStringLiteral("Not implemented");
        break;
    case InvalidArg:
        text = QStringLiteral("The parameter is incorrect");
        break;
    case OutOfMemory:
        text = QStringLiteral("Not enough memory");
        break;
    case Unexpected:
        text = QStringLiteral("Catastrophic failure");
        break;
    case NoDocument:
        text = QStringLiteral("No audio document is open");
        break;
    case Busy:
        text = QStringLiteral("The audio component is busy with another operation");
        break;
    case FileNotFound:
        text = QStringLiteral("The file was not found");
        break;
    case FileFormat:
        text = QStringLiteral("The file format is not supported");
        break;
    case FileDamaged:
        text = QStringLiteral("The file is damaged");
        break;
    case FileWrite:
        text = QStringLiteral("The file cannot be written");
        break;
    case BadIndex:
        text = QStringLiteral("Index out of range");
        break;
    case NotOpen:
        text = QStringLiteral("No file is open");
        break;
    case Device:
        text = QStringLiteral("The sound device cannot be used");
        break;
    // Codes without a case still get a usable message, because the number is appended below.
    default:
        text = QStringLiteral("Unspecified error");
        break;
    }
    // The cast prints a negative code as its 32-bit pattern: -2147467259 gives 80004005. The texts
    // must hold no % markers, since the second arg() also searches the inserted text.
    return QStringLiteral("%1 (0x%2).")
        .arg(text)
        .arg(static_cast<std::uint32_t>(code), 8, 16, QLatin1Char('0'));
}

void AudioCheck(HResult code, const QString &message)
{
    // Must come first: the switch below throws for every code, even a success code, through its
    // default.
    if (!Failed(code)) {
        return;
    }
    using namespace audio_result;
    const QString text = message.isEmpty() ? AudioResultText(code) : message;
    switch (code) {
    case FileNotFound:
    case FileFormat:
    case FileDamaged:
    case FileWrite:
        throw EAudioFileError(code, text);
    case InvalidArg:
    case NotImplemented:
        throw EAudioArgumentError(code, text);
    case NoDocument:
    case Busy:
    case NotOpen:
    case Unexpected:
        throw EAudioStateError(code, text);
    case BadIndex:
        throw EAudioIndexError(code, text);
    case Device:
        throw EAudioDeviceError(code, text);
    // OutOfMemory lands here too, so only a handler for EAudioError or one of its bases catches
    // it.
    default:
        throw EAudioError(code, text);
    }
}
