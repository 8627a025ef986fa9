#include "platform/win/shell/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMutex>

#include <optional>

namespace {

QMutex g_lock;
std::optional<QString> g_localText; // the clipboard of a process without a desktop

QClipboard *DesktopClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

QString TClipboard::AsText() const
{
    if (QClipboard *clipboard = DesktopClipboard()) {
        return clipboard->text();
    }
    QMutexLocker locker(&g_lock);
    return g_localText.value_or(QString());
}

void TClipboard::SetAsText(const QString &Value)
{
    if (QClipboard *clipboard = DesktopClipboard()) {
        clipboard->setText(Value);
        return;
    }
    QMutexLocker locker(&g_lock);
    g_localText = Value;
}

bool TClipboard::HasFormat(Word Format) const
{
    if (Format != CF_TEXT && Format != CF_UNICODETEXT) {
        return false;
    }
    if (QClipboard *clipboard = DesktopClipboard()) {
        const QMimeData *data = clipboard->mimeData();
        return data != nullptr && data->hasText();
    }
    QMutexLocker locker(&g_lock);
    return g_localText.has_value();
}

void TClipboard::Clear()
{
    if (QClipboard *clipboard = DesktopClipboard()) {
        clipboard->clear();
        return;
    }
    QMutexLocker locker(&g_lock);
    g_localText.reset();
}

TClipboard *Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}
