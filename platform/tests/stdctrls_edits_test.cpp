// Edits and memos under synthetic keys: event order, the digits-only style, key filtering by
// OnKeyPress, the length limit, focus events and the selection.

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/string_list.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/colors.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_management.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace {

using stdctrls_test::StdCtrls;

class StdCtrlsEdits : public StdCtrls
{
protected:
    StdCtrlsEdits()
    {
        Edit = Add<TEdit>(10, 10, 100, 21);
        Edit->OnKeyDown = [this](TObject *, Word &Key, TShiftState) {
            Events.push_back("KeyDown " + std::to_string(Key));
        };
        Edit->OnKeyPress = [this](TObject *, QChar &Key) {
            Events.push_back("KeyPress " + QString(Key).toStdString());
        };
        Edit->OnKeyUp = [this](TObject *, Word &Key, TShiftState) {
            Events.push_back("KeyUp " + std::to_string(Key));
        };
        Edit->OnChange
            = [this](TObject *) { Events.push_back("Change " + Edit->Text().toStdString()); };
        Edit->SetFocus();
        Events.clear();
    }

    TEdit *Edit = nullptr;
};

TEST_F(StdCtrlsEdits, TypedCharactersFireKeyDownKeyPressChangeKeyUp)
{
    Press(Edit, 'A');
    const std::vector<std::string> expected{"KeyDown 65", "KeyPress a", "Change a", "KeyUp 65"};
    EXPECT_EQ(Events, expected);
    EXPECT_EQ(Edit->Text(), QStringLiteral("a"));
    EXPECT_TRUE(Edit->Modified());
}

TEST_F(StdCtrlsEdits, TheDigitsOnlyStyleRefusesALetterButTakesDigits)
{
    // Set on the window as the dialogs do it.
    HWND window = Edit->Handle();
    SetWindowLong(window, GWL_STYLE, GetWindowLong(window, GWL_STYLE) | ES_NUMBER);
    EXPECT_TRUE(Edit->NumbersOnly());
    Press(Edit, 'X');
    Press(Edit, '4');
    Press(Edit, '2');
    EXPECT_EQ(Edit->Text(), QStringLiteral("42"));
    // The letter passed the key handlers but changed nothing.
    EXPECT_EQ(Events[1], "KeyPress x");
    EXPECT_EQ(Events[2], "KeyUp 88");
    // Backspace still edits.
    Press(Edit, VK_BACK);
    EXPECT_EQ(Edit->Text(), QStringLiteral("4"));
    // The style stays when the window is made again.
    Edit->RecreateWnd();
    Press(Edit, 'Y');
    EXPECT_EQ(Edit->Text(), QStringLiteral("4"));
    EXPECT_TRUE(Edit->NumbersOnly());
}

TEST_F(StdCtrlsEdits, KeyPressCanDropOrReplaceACharacter)
{
    Edit->OnKeyPress = [](TObject *, QChar &Key) {
        if (Key == QLatin1Char('x')) {
            Key = QChar(); // dropped
        } else if (Key == QLatin1Char('y')) {
            Key = QLatin1Char('Z');
        }
    };
    Press(Edit, 'X');
    Press(Edit, 'Y');
    Press(Edit, 'B');
    EXPECT_EQ(Edit->Text(), QStringLiteral("Zb"));
}

TEST_F(StdCtrlsEdits, MaxLengthStopsTypingButNotTheProgram)
{
    Edit->SetMaxLength(3);
    for (Word key : {Word('1'), Word('2'), Word('3'), Word('4')}) {
        Press(Edit, key);
    }
    EXPECT_EQ(Edit->Text(), QStringLiteral("123"));
    Edit->SetText(QStringLiteral("123456"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("123456"));
    // With the whole text selected, a typed character replaces it.
    Edit->SelectAll();
    Press(Edit, '9');
    EXPECT_EQ(Edit->Text(), QStringLiteral("9"));
}

TEST_F(StdCtrlsEdits, SettingTheTextFiresChangeOnlyWhenItChanges)
{
    Edit->SetText(QStringLiteral("abc"));
    Edit->SetText(QStringLiteral("abc"));
    EXPECT_EQ(Events, std::vector<std::string>{"Change abc"});
    EXPECT_FALSE(Edit->Modified());
}

TEST_F(StdCtrlsEdits, SelectionAndCaret)
{
    Edit->SetText(QStringLiteral("hello world"));
    Edit->SetSelStart(0);
    EXPECT_LE(Edit->CaretPos().X, 1); // at the start of the text
    Edit->SetSelStart(6);
    Edit->SetSelLength(5);
    EXPECT_EQ(Edit->SelText(), QStringLiteral("world"));
    EXPECT_GT(Edit->CaretPos().X, 1);
    Edit->SetSelText(QStringLiteral("there"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("hello there"));
    Press(Edit, VK_HOME);
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(StdCtrlsEdits, TheSelectionMessageAndTheChangeNoticeAddressedToTheEdit)
{
    Edit->SetText(QStringLiteral("hello"));
    struct TCase
    {
        WPARAM Start;
        LPARAM End;
        Integer SelStart, SelLength;
    };
    const WPARAM none = static_cast<WPARAM>(-1);
    for (const TCase &c : {TCase{0, -1, 0, 5},
                           TCase{1, 3, 1, 2},
                           TCase{4, 1, 1, 3},
                           TCase{2, 99, 2, 3},
                           TCase{none, 3, 1, 0}}) {
        Edit->SetSelStart(1);
        SendMessage(Edit->Handle(), EM_SETSEL, c.Start, c.End);
        EXPECT_EQ(Edit->SelStart(), c.SelStart) << c.Start << " " << c.End;
        EXPECT_EQ(Edit->SelLength(), c.SelLength) << c.Start << " " << c.End;
    }
    // A change notice that names the edit's own window is the edit's change.
    Events.clear();
    HWND window = Edit->Handle();
    SendMessage(window, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(Events, std::vector<std::string>{"Change hello"});
}

TEST_F(StdCtrlsEdits, LeavingForAnotherControlRunsExitThenEnter)
{
    auto *other = Add<TEdit>(10, 40, 100, 21);
    Edit->OnExit = Record("Exit first");
    other->OnEnter = Record("Enter second");
    other->SetText(QStringLiteral("text"));
    other->SetFocus();
    EXPECT_EQ(Events, (std::vector<std::string>{"Exit first", "Enter second"}));
    // Entered without the mouse, the edit selects its whole text.
    EXPECT_EQ(other->SelLength(), 4);
    // Tab moves on in tab order.
    Events.clear();
    Press(other, VK_TAB);
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(StdCtrlsEdits, ReadOnlyEditsIgnoreTyping)
{
    Edit->SetText(QStringLiteral("fixed"));
    Edit->SetReadOnly(true);
    Press(Edit, 'Q');
    Press(Edit, VK_BACK);
    EXPECT_EQ(Edit->Text(), QStringLiteral("fixed"));
}

TEST_F(StdCtrls, MemoLinesAndReturns)
{
    auto *memo = Add<TMemo>(10, 10, 200, 100);
    memo->Lines()->Add(QStringLiteral("first"));
    memo->Lines()->Add(QStringLiteral("second"));
    EXPECT_EQ(memo->Text(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->Lines()->SetStrings(0, QStringLiteral("one"));
    EXPECT_EQ(memo->Lines()->Strings(0), QStringLiteral("one"));
    memo->Lines()->Delete(1);
    EXPECT_EQ(memo->Text(), QStringLiteral("one"));
    EXPECT_THROW(memo->Lines()->Strings(5), EStringListError);

    memo->SetFocus();
    memo->SetSelStart(3);
    Press(memo, VK_RETURN); // a memo wants Enter itself
    Press(memo, 'Z');
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Strings(1), QStringLiteral("z"));
}

TEST_F(StdCtrls, ADisabledControlLooksDisabledWhateverItsFontColour)
{
    auto *edit = Add<TEdit>(10, 10, 100, 21);
    edit->Font()->SetColor(clRed);
    auto *button = Add<TButton>(10, 40, 100, 25);
    const struct
    {
        TWidgetControl *Control;
        QPalette::ColorRole Role;
    } cases[] = {{edit, QPalette::Text}, {button, QPalette::ButtonText}};
    for (const auto &c : cases) {
        const QColor enabled = c.Control->Widget()->palette().color(QPalette::Active, c.Role);
        c.Control->SetEnabled(false);
        const QPalette palette = c.Control->Widget()->palette();
        EXPECT_EQ(palette.color(QPalette::Active, c.Role), enabled) << c.Role;
        EXPECT_NE(palette.color(QPalette::Disabled, c.Role), enabled) << c.Role;
    }
    EXPECT_EQ(edit->Widget()->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
}

// An edit's colour is its background, the button face too (a read-only field shown as one).
TEST_F(StdCtrls, AnEditShowsItsColourInsideItsFrame)
{
    auto *plain = Add<TEdit>(10, 10, 100, 21);
    auto *face = Add<TEdit>(10, 40, 100, 21);
    face->SetReadOnly(true);
    face->SetColor(clBtnFace);
    auto *memo = Add<TMemo>(10, 70, 100, 60);
    memo->SetColor(clBtnFace);
    const struct
    {
        TCustomEdit *Edit;
        TColor Colour;
    } cases[] = {{plain, clWindow}, {face, clBtnFace}, {memo, clBtnFace}};
    for (const auto &c : cases) {
        const QImage picture = c.Edit->Widget()->grab().toImage();
        const TColor rgb = ColorToRGB(c.Colour);
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2),
                  QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF))
            << c.Colour;
    }
}

} // namespace

TEST_F(StdCtrlsEdits, TheFormattingRectangleKeepsTheTextInsideIt)
{
    TRect asked{};
    SendMessage(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&asked));
    EXPECT_EQ(asked, Edit->ClientRect()) << "without one the text has the whole client area";
    TRect rect{3, 2, Edit->ClientWidth() - 10, Edit->ClientHeight() - 1};
    SendMessage(Edit->Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
    SendMessage(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&asked));
    EXPECT_EQ(asked, rect);
    auto *line = qobject_cast<QLineEdit *>(Edit->Widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->textMargins(), QMargins(3, 2, 10, 1));
    // None given: the whole client area again.
    SendMessage(Edit->Handle(), EM_SETRECT, 0, 0);
    EXPECT_EQ(line->textMargins(), QMargins());
}
