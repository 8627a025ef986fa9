#include "platform/fw/message_box.h"

#include "platform/win/framework_bridge.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window_core.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBoundaryFinder>

#include <utility>

namespace {

struct TButtonSpec
{
    Integer Answer;
    QMessageBox::StandardButton Standard; // NoButton: a button with its own text
    const char *Text;
};

constexpr TButtonSpec kButtons[] = {
    {IDOK, QMessageBox::Ok, nullptr},
    {IDCANCEL, QMessageBox::Cancel, nullptr},
    {IDABORT, QMessageBox::Abort, nullptr},
    {IDRETRY, QMessageBox::Retry, nullptr},
    {IDIGNORE, QMessageBox::Ignore, nullptr},
    {IDYES, QMessageBox::Yes, nullptr},
    {IDNO, QMessageBox::No, nullptr},
    {IDTRYAGAIN, QMessageBox::NoButton, "&Try Again"},
    {IDCONTINUE, QMessageBox::NoButton, "&Continue"},
};

const TButtonSpec &SpecOf(Integer answer)
{
    for (const auto &spec : kButtons) {
        if (spec.Answer == answer) {
            return spec;
        }
    }
    return kButtons[0];
}

QMessageBox::Icon IconOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

constexpr QChar BreakOpportunity(0x200B); // a zero-width space

// Runs of this many characters without a blank are broken wherever they need to be.
constexpr qsizetype LongestUnbrokenRun = 40;

/// The text with a break opportunity after every character of each run of more than
/// LongestUnbrokenRun characters without a blank (a long path or file name): the box wraps such a
/// run at its edge, where it would otherwise run past the box and the screen. A text that holds
/// break opportunities of its own is left as it is.
QString WithBreakOpportunities(const QString &text)
{
    if (text.contains(BreakOpportunity)) {
        return text;
    }
    QString result;
    qsizetype runStart = 0;
    const auto endRun = [&](qsizetype end) {
        const QString run = text.mid(runStart, end - runStart);
        if (run.size() <= LongestUnbrokenRun) {
            result += run;
            return;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
            result += run.mid(from, to - from);
            if (to < run.size()) {
                result += BreakOpportunity;
            }
            from = to;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) {
            endRun(i);
            result += text[i];
            runStart = i + 1;
        }
    }
    endRun(text.size());
    return result;
}

/// While `box`, whose text is shown with break opportunities as `shown`, is up, what is copied
/// from it reaches the clipboard (and the selection) without them: a copied file name must be the
/// name.
void CopyWithoutBreaks(QMessageBox &box, const QString &shown)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QObject::connect(
        clipboard, &QClipboard::changed, &box, [clipboard, shown](QClipboard::Mode mode) {
            const QString copied = clipboard->text(mode);
            // A selection of the box's text (which gives its line ends without the carriage
            // return), not what another program copied.
            const auto lines = [](QString text) { return text.remove(QLatin1Char('\r')); };
            if (copied.contains(BreakOpportunity) && lines(shown).contains(lines(copied))) {
                clipboard->setText(QString(copied).remove(BreakOpportunity), mode);
            }
        });
}

// The real boxes, over Qt's message box.
class TQtMessageBoxService final : public IMessageBoxService
{
public:
    Integer Show(HWND owner, const QString &text, const QString &caption, UINT flags) override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
            // No widgets in this process: the message must not vanish silently.
            qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
            return 0;
        }
        const QString shown = WithBreakOpportunities(text);
        // Parented to the owner's window, so that it stays above it.
        QMessageBox box(IconOf(flags),
                        caption,
                        shown,
                        QMessageBox::NoButton,
                        framework_bridge::DialogParentOf(owner));
        if (shown != text) {
            CopyWithoutBreaks(box, shown);
        }
        box.setTextFormat(Qt::PlainText); // the text is never markup
        // The text can be selected and copied (a file name, an error to pass on).
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if ((flags & MB_TOPMOST) != 0) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        }
        framework_bridge::StackToolkitDialog(box);
        std::vector<std::pair<QAbstractButton *, Integer>> buttons;
        for (Integer answer : MessageBoxButtons(flags)) {
            const TButtonSpec &spec = SpecOf(answer);
            QAbstractButton *button
                = spec.Standard != QMessageBox::NoButton
                      ? box.addButton(spec.Standard)
                      : box.addButton(QString::fromLatin1(spec.Text), QMessageBox::AcceptRole);
            buttons.emplace_back(button, answer);
            if (answer == IDCANCEL) {
                box.setEscapeButton(button);
            }
            if (answer == MessageBoxDefaultAnswer(flags)) {
                if (auto *push = qobject_cast<QPushButton *>(button)) {
                    box.setDefaultButton(push);
                }
            }
        }
        if (buttons.size() == 1) {
            box.setEscapeButton(buttons.front().first);
        }
        box.exec();
        for (const auto &[button, answer] : buttons) {
            if (box.clickedButton() == button) {
                return answer;
            }
        }
        return IDCANCEL;
    }
};

TQtMessageBoxService g_qtService;
constinit TReplaceableService<IMessageBoxService> g_service(g_qtService);

} // namespace

IMessageBoxService &MessageBoxService()
{
    return g_service.Get();
}

IMessageBoxService *SetMessageBoxService(IMessageBoxService *service)
{
    return g_service.Set(service);
}

std::vector<Integer> MessageBoxButtons(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {IDOK};
    }
}

Integer MessageBoxDefaultAnswer(UINT flags)
{
    const std::vector<Integer> buttons = MessageBoxButtons(flags);
    const std::size_t index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

Integer MessageBox(HWND owner, const QString &text, const QString &caption, UINT flags)
{
    // A box is modal: the window holding the mouse lets it go, as for a modal form, or the box
    // could not be clicked (nor closed by the window manager) while it waits.
    if (HWND capture = GetCapture(); capture != nullptr) {
        SendMessage(capture, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    return MessageBoxService().Show(owner, text, caption, flags);
}
