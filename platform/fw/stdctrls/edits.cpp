#include "platform/fw/stdctrls/edits.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/stdctrls/internal/hosted_widget.h"
#include "platform/fw/string_list.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/window/window_management.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cstdlib>

namespace {

/// The line edit's own limit, which also stops text the program sets.
constexpr int WidgetLengthLimit = 32767;

using TMemoWidget = stdctrls_internal::TViewportArea<QPlainTextEdit>;

QString ToCrLf(const QString &Text)
{
    QString result = Text;
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return result;
}

QString FromCrLf(const QString &Text)
{
    QString result = Text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

} // namespace

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TComponent *AOwner)
    : TWidgetControl(AOwner)
{
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csSetCaption};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 121, 21);
}

TCustomEdit::~TCustomEdit() = default;

QWidget *TCustomEdit::CreateWidget()
{
    auto *edit = new QLineEdit();
    edit->setMaxLength(WidgetLengthLimit);
    edit->setReadOnly(FReadOnly);
    edit->setFrame(FBorderStyle == ebsSingle);
    if (!FPasswordChar.isNull()) {
        edit->setEchoMode(QLineEdit::Password);
    }
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Notify(EN_CHANGE); });
    return edit;
}

QString TCustomEdit::WidgetText() const
{
    auto *self = const_cast<TCustomEdit *>(this);
    return static_cast<QLineEdit *>(self->Widget())->text();
}

void TCustomEdit::SetWidgetText(const QString &Value)
{
    TQuietScope quiet(this);
    static_cast<QLineEdit *>(Widget())->setText(Value);
}

void TCustomEdit::WidgetNotify(Word Code)
{
    if (Code == EN_CHANGE) {
        FModified = true;
        Change();
    }
}

void TCustomEdit::Change()
{
    OnChange(this);
}

void TCustomEdit::CreateParams(TCreateParams &Params)
{
    TWidgetControl::CreateParams(Params);
    if (FNumbersOnly) {
        Params.Style |= ES_NUMBER;
    }
    if (FReadOnly) {
        Params.Style |= ES_READONLY;
    }
    if (MultiLine()) {
        Params.Style |= ES_MULTILINE;
    }
}

void TCustomEdit::ApplyFormatRect()
{
    auto *edit = qobject_cast<QLineEdit *>(Widget());
    if (edit == nullptr) {
        return;
    }
    if (FFormatRect.IsEmpty()) {
        edit->setTextMargins(0, 0, 0, 0);
        return;
    }
    const TRect client = ClientRect();
    edit->setTextMargins(std::max(FFormatRect.Left, 0),
                         std::max(FFormatRect.Top, 0),
                         std::max(client.Right - FFormatRect.Right, 0),
                         std::max(client.Bottom - FFormatRect.Bottom, 0));
}

LRESULT TCustomEdit::DialogCode()
{
    return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
}

void TCustomEdit::SetMaxLength(Integer Value)
{
    FMaxLength = std::max(Value, 0);
}

void TCustomEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
        edit->setReadOnly(Value);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(Widget())) {
        memo->setReadOnly(Value);
    }
}

bool TCustomEdit::NumbersOnly() const
{
    if (HWND window = WindowHandle()) {
        return (GetWindowLong(window, GWL_STYLE) & ES_NUMBER) != 0;
    }
    return FNumbersOnly;
}

void TCustomEdit::SetNumbersOnly(bool Value)
{
    FNumbersOnly = Value;
    if (HWND window = WindowHandle()) {
        const LONG_PTR style = GetWindowLong(window, GWL_STYLE);
        SetWindowLong(
            window, GWL_STYLE, Value ? (style | ES_NUMBER) : (style & ~LONG_PTR(ES_NUMBER)));
    }
}

void TCustomEdit::SetCharCase(TEditCharCase Value)
{
    FCharCase = Value;
    if (Value == ecNormal) {
        return;
    }
    const QString text = WidgetText();
    const QString cased = Value == ecUpperCase ? text.toUpper() : text.toLower();
    if (cased != text) {
        SetText(cased);
    }
}

void TCustomEdit::SetPasswordChar(QChar Value)
{
    FPasswordChar = Value;
    if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
        edit->setEchoMode(Value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    }
}

void TCustomEdit::SetBorderStyle(TEditBorderStyle Value)
{
    FBorderStyle = Value;
    if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
        edit->setFrame(Value == ebsSingle);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(Widget())) {
        memo->setFrameShape(Value == ebsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    }
}

Integer TCustomEdit::SelStart() const
{
    QWidget *widget = const_cast<TCustomEdit *>(this)->Widget();
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    }
    const QTextCursor cursor = static_cast<QPlainTextEdit *>(widget)->textCursor();
    return cursor.selectionStart();
}

void TCustomEdit::SetSelStart(Integer Value)
{
    TQuietScope quiet(this);
    QWidget *widget = Widget();
    Value = std::max(Value, 0);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setCursorPosition(
            std::min<Integer>(Value, static_cast<Integer>(edit->text().size())));
        return;
    }
    auto *memo = static_cast<QPlainTextEdit *>(widget);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(std::min(Value, memo->document()->characterCount() - 1));
    memo->setTextCursor(cursor);
}

Integer TCustomEdit::SelLength() const
{
    QWidget *widget = const_cast<TCustomEdit *>(this)->Widget();
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return static_cast<Integer>(edit->selectedText().size());
    }
    const QTextCursor cursor = static_cast<QPlainTextEdit *>(widget)->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TCustomEdit::SetSelLength(Integer Value)
{
    TQuietScope quiet(this);
    const Integer start = SelStart();
    QWidget *widget = Widget();
    Value = std::max(Value, 0);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        const auto length = static_cast<Integer>(edit->text().size());
        edit->setSelection(start, std::min(Value, length - start));
        return;
    }
    auto *memo = static_cast<QPlainTextEdit *>(widget);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(std::min(start + Value, memo->document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

QString TCustomEdit::SelText() const
{
    QWidget *widget = const_cast<TCustomEdit *>(this)->Widget();
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return edit->selectedText();
    }
    return ToCrLf(static_cast<QPlainTextEdit *>(widget)->textCursor().selectedText().replace(
        QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void TCustomEdit::SetSelText(const QString &Value)
{
    const QString before = WidgetText();
    {
        TQuietScope quiet(this);
        QWidget *widget = Widget();
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->insert(Value);
        } else {
            static_cast<QPlainTextEdit *>(widget)->insertPlainText(FromCrLf(Value));
        }
    }
    if (WidgetText() != before && !IsLoading()) {
        Change();
    }
}

void TCustomEdit::SelectAll()
{
    TQuietScope quiet(this);
    if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
        edit->selectAll();
    } else {
        static_cast<QPlainTextEdit *>(Widget())->selectAll();
    }
}

void TCustomEdit::ClearSelection()
{
    SetSelText(QString());
}

void TCustomEdit::Clear()
{
    SetText(QString());
}

void TCustomEdit::CopyToClipboard()
{
    if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
        edit->copy();
    } else {
        static_cast<QPlainTextEdit *>(Widget())->copy();
    }
}

void TCustomEdit::CutToClipboard()
{
    const QString before = WidgetText();
    {
        TQuietScope quiet(this);
        if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
            edit->cut();
        } else {
            static_cast<QPlainTextEdit *>(Widget())->cut();
        }
    }
    if (WidgetText() != before) {
        Change();
    }
}

void TCustomEdit::PasteFromClipboard()
{
    const QString before = WidgetText();
    {
        TQuietScope quiet(this);
        if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
            edit->paste();
        } else {
            static_cast<QPlainTextEdit *>(Widget())->paste();
        }
    }
    if (WidgetText() != before) {
        Change();
    }
}

void TCustomEdit::Undo()
{
    const QString before = WidgetText();
    {
        TQuietScope quiet(this);
        if (auto *edit = qobject_cast<QLineEdit *>(Widget())) {
            edit->undo();
        } else {
            static_cast<QPlainTextEdit *>(Widget())->undo();
        }
    }
    if (WidgetText() != before) {
        Change();
    }
}

bool TCustomEdit::CanUndo() const
{
    QWidget *widget = const_cast<TCustomEdit *>(this)->Widget();
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return edit->isUndoAvailable();
    }
    return static_cast<QPlainTextEdit *>(widget)->document()->isUndoAvailable();
}

TPoint TCustomEdit::CaretPos() const
{
    QWidget *widget = const_cast<TCustomEdit *>(this)->Widget();
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // As the platform's edit places it: one pixel of margin before the text.
        const QFontMetrics metrics(edit->font());
        const QString shown = edit->displayText().left(edit->cursorPosition());
        return TPoint{1 + metrics.horizontalAdvance(shown), 1};
    }
    const QRect rect = static_cast<QPlainTextEdit *>(widget)->cursorRect();
    return TPoint{rect.left(), rect.top()};
}

bool TCustomEdit::AcceptsChar(QChar Key)
{
    const char16_t code = Key.unicode();
    const bool typed = code >= 32 && code != 127;
    if (FReadOnly) {
        return code != 8 && !typed;
    }
    if (!typed) {
        return true;
    }
    if (NumbersOnly() && !(code >= u'0' && code <= u'9')) {
        MessageBeep(0);
        return false;
    }
    if (FMaxLength > 0 && WidgetText().size() - SelText().size() >= FMaxLength) {
        MessageBeep(0);
        return false;
    }
    return true;
}

void TCustomEdit::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_SETTEXT: {
        // The text lives in the widget, with or without a window.
        const QString value
            = Message.LParam != 0 ? *reinterpret_cast<const QString *>(Message.LParam) : QString();
        const QString before = WidgetText();
        SetWidgetText(value);
        Message.Result = 1;
        if (WidgetText() != before && !IsLoading()) {
            Change();
        }
        return;
    }
    case EM_SETSEL: {
        // A start of -1 takes the selection away; an end of -1, or past the text, is the end.
        const auto start = static_cast<Integer>(Message.WParam);
        auto end = static_cast<Integer>(Message.LParam);
        const auto length = static_cast<Integer>(WidgetText().size());
        if (start < 0) {
            SetSelLength(0);
            return;
        }
        if (end < 0 || end > length) {
            end = length;
        }
        SetSelStart(std::min(start, end));
        SetSelLength(std::abs(end - start));
        return;
    }
    case EM_SETRECT:
    case EM_SETRECTNP:
        // The text keeps to the rectangle: what lies outside it are margins of the widget.
        FFormatRect
            = Message.LParam != 0 ? *reinterpret_cast<const TRect *>(Message.LParam) : TRect{};
        ApplyFormatRect();
        return;
    case EM_GETRECT:
        if (Message.LParam != 0) {
            *reinterpret_cast<TRect *>(Message.LParam)
                = FFormatRect.IsEmpty() ? ClientRect() : FFormatRect;
        }
        return;
    case WM_SIZE:
        TWidgetControl::Dispatch(Message);
        if (!FFormatRect.IsEmpty()) {
            ApplyFormatRect();
        }
        return;
    case WM_STYLECHANGED:
        // A style set on the window (ES_NUMBER by the dialogs) stays when it is made again.
        TWidgetControl::Dispatch(Message);
        if (HWND window = WindowHandle()) {
            FNumbersOnly = (GetWindowLong(window, GWL_STYLE) & ES_NUMBER) != 0;
        }
        return;
    default:
        if (!AnswerTextQuery(Message, [this] { return WidgetText(); })) {
            TWidgetControl::Dispatch(Message);
        }
        return;
    }
}

void TCustomEdit::DefaultHandler(TMessage &Message)
{
    if (Message.Msg == WM_CHAR) {
        QChar key(static_cast<char16_t>(Message.WParam));
        if (!AcceptsChar(key)) {
            return;
        }
        if (FCharCase == ecUpperCase) {
            Message.WParam = key.toUpper().unicode();
        } else if (FCharCase == ecLowerCase) {
            Message.WParam = key.toLower().unicode();
        }
    }
    TWidgetControl::DefaultHandler(Message);
}

void TCustomEdit::DoEnter()
{
    if (FAutoSelect && !FControlState.Contains(csLButtonDown) && !MultiLine()) {
        SelectAll();
    }
    TWidgetControl::DoEnter();
}

// ---- TMemo ----

class TMemo::TMemoLines final : public TStrings
{
public:
    explicit TMemoLines(TMemo *Memo)
        : FMemo(Memo)
    {}

    void Insert(Integer Index, const QString &S) override
    {
        QStringList lines = Lines();
        if (Index < 0 || Index > lines.size()) {
            Error(SListIndexError, Index);
        }
        lines.insert(Index, S);
        Store(lines);
    }
    void Delete(Integer Index) override
    {
        QStringList lines = Lines();
        if (Index < 0 || Index >= lines.size()) {
            Error(SListIndexError, Index);
        }
        lines.removeAt(Index);
        Store(lines);
    }
    void Clear() override { FMemo->SetText(QString()); }

protected:
    QString Get(Integer Index) const override
    {
        const QStringList lines = Lines();
        if (Index < 0 || Index >= lines.size()) {
            Error(SListIndexError, Index);
        }
        return lines[Index];
    }
    Integer GetCount() const override { return static_cast<Integer>(Lines().size()); }
    void Put(Integer Index, const QString &S) override
    {
        QStringList lines = Lines();
        if (Index < 0 || Index >= lines.size()) {
            Error(SListIndexError, Index);
        }
        lines[Index] = S;
        Store(lines);
    }
    QString GetText() const override
    {
        const QString text = FMemo->Text();
        // Every line ends with a line break, the last one too.
        return text.isEmpty() || text.endsWith(QStringLiteral("\r\n"))
                   ? text
                   : text + QStringLiteral("\r\n");
    }
    void SetTextStr(const QString &Value) override
    {
        QString text = Value;
        if (text.endsWith(QStringLiteral("\r\n"))) {
            text.chop(2);
        } else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) {
            text.chop(1);
        }
        FMemo->SetText(text);
    }

private:
    QStringList Lines() const
    {
        const QString text = FromCrLf(FMemo->Text());
        if (text.isEmpty()) {
            return {};
        }
        QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.size() > 1 && lines.back().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }
    void Store(const QStringList &Lines) { FMemo->SetText(Lines.join(QStringLiteral("\r\n"))); }

    TMemo *FMemo;
};

TMemo::TMemo(TComponent *AOwner)
    : TCustomEdit(AOwner)
    , FLines(new TMemoLines(this))
{
    SetAutoSelect(false);
    SetBounds(Left(), Top(), 185, 89);
}

TMemo::~TMemo() = default;

TStrings *TMemo::Lines() const
{
    return FLines.get();
}

void TMemo::SetLines(TStrings *Value)
{
    FLines->Assign(Value);
}

QWidget *TMemo::CreateWidget()
{
    auto *memo = new TMemoWidget();
    memo->setReadOnly(ReadOnly());
    memo->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(FScrollBars == ssVertical || FScrollBars == ssBoth
                                         ? Qt::ScrollBarAlwaysOn
                                         : Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(FScrollBars == ssHorizontal || FScrollBars == ssBoth
                                           ? Qt::ScrollBarAlwaysOn
                                           : Qt::ScrollBarAsNeeded);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this] { Notify(EN_CHANGE); });
    return memo;
}

QString TMemo::WidgetText() const
{
    auto *self = const_cast<TMemo *>(this);
    return ToCrLf(static_cast<QPlainTextEdit *>(self->Widget())->toPlainText());
}

void TMemo::SetWidgetText(const QString &Value)
{
    TQuietScope quiet(this);
    static_cast<QPlainTextEdit *>(Widget())->setPlainText(FromCrLf(Value));
}

void TMemo::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    static_cast<QPlainTextEdit *>(Widget())->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth
                                                                   : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle Value)
{
    FScrollBars = Value;
    auto *memo = static_cast<QPlainTextEdit *>(Widget());
    memo->setVerticalScrollBarPolicy(
        Value == ssVertical || Value == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(
        Value == ssHorizontal || Value == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

LRESULT TMemo::DialogCode()
{
    LRESULT code = TCustomEdit::DialogCode() | DLGC_WANTALLKEYS;
    if (FWantTabs) {
        code |= DLGC_WANTTAB;
    }
    if (!FWantReturns) {
        code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

bool TMemo::ForwardToWidget(TMessage &Message)
{
    if (Message.Msg == WM_CHAR && (Message.WParam == 9 || Message.WParam == 13)
        && ((Message.WParam == 9 && !FWantTabs) || (Message.WParam == 13 && !FWantReturns))) {
        return false;
    }
    return TCustomEdit::ForwardToWidget(Message);
}
