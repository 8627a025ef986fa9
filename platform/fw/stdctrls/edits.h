#pragma once

// Edit boxes: the one-line edit and the memo.
//
// Typed characters pass the edit's key handlers (OnKeyPress, which may drop or replace them)
// before the edit takes them; an edit with the ES_NUMBER style (NumbersOnly, or set on its
// window with SetWindowLong) refuses typed characters other than digits with a beep, and one with
// a MaxLength refuses what would make the text longer. OnChange follows every change of the
// text, typed or set (not while the form loads). SelStart, SelLength and SelText address the
// selection (the caret when nothing is selected).

#include "platform/fw/stdctrls/widget_control.h"

#include <memory>

class TStrings;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TEditBorderStyle { ebsNone, ebsSingle };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomEdit : public TWidgetControl
{
    FW_CLASS(TCustomEdit, TWidgetControl)

public:
    explicit TCustomEdit(TComponent *AOwner);
    ~TCustomEdit() override;

    /// The longest text typing may make (0: no limit).
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    /// The ES_NUMBER style: only digits may be typed.
    bool NumbersOnly() const;
    void SetNumbersOnly(bool Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar Value);
    /// Whether the whole text is selected when the edit is entered by keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    TEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TEditBorderStyle Value);
    /// Set by typing, cleared by the program.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    Integer SelStart() const;
    void SetSelStart(Integer Value);
    Integer SelLength() const;
    void SetSelLength(Integer Value);
    QString SelText() const;
    /// Replaces the selection (inserts at the caret).
    void SetSelText(const QString &Value);
    void SelectAll();
    void ClearSelection();
    void Clear();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    bool CanUndo() const;
    /// The caret's position in client pixels.
    TPoint CaretPos() const;

    TNotifyEvent OnChange;

protected:
    /// OnChange.
    virtual void Change();
    /// Whether the edit holds several lines (a memo).
    virtual bool MultiLine() const { return false; }
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;
    void DefaultHandler(TMessage &Message) override;
    void DoEnter() override;

    /// The text as the widget holds it, and replacing it without reports.
    virtual QString WidgetText() const;
    virtual void SetWidgetText(const QString &Value);
    /// Whether a typed character may go in: the read-only state, ES_NUMBER and MaxLength.
    bool AcceptsChar(QChar Key);

private:
    Integer FMaxLength = 0;
    TEditCharCase FCharCase = ecNormal;
    TEditBorderStyle FBorderStyle = ebsSingle;
    QChar FPasswordChar;
    bool FReadOnly = false;
    bool FNumbersOnly = false;
    bool FAutoSelect = true;
    bool FModified = false;
    /// The text's area set by EM_SETRECT(NP); empty: the whole client area.
    TRect FFormatRect;
    void ApplyFormatRect();
};

class TEdit : public TCustomEdit
{
    FW_CLASS(TEdit, TCustomEdit)

public:
    explicit TEdit(TComponent *AOwner)
        : TCustomEdit(AOwner)
    {}
};

class TMemo : public TCustomEdit
{
    FW_CLASS(TMemo, TCustomEdit)

public:
    explicit TMemo(TComponent *AOwner);
    ~TMemo() override;

    /// The lines of the text (line breaks CR LF in Text).
    TStrings *Lines() const;
    void SetLines(TStrings *Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }

protected:
    bool MultiLine() const override { return true; }
    QWidget *CreateWidget() override;
    LRESULT DialogCode() override;
    bool ForwardToWidget(TMessage &Message) override;
    QString WidgetText() const override;
    void SetWidgetText(const QString &Value) override;

private:
    class TMemoLines;
    std::unique_ptr<TMemoLines, TObjectDeleter> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};
