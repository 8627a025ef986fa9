// The customizing tests' shared fixture: a main window whose bars have an Effects category and a
// designed layout to reset to, and helpers that read lists, captions and the stored layout.

#pragma once

#include "main_window_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "testing/support/recording_message_box.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/link_customizing.h"
#include "ui/bars/customize/name_dialog.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/quick_customization.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/edit_controls.h"

#include <functional>
#include <vector>

namespace customize_testing {

/// Runs AScript on the dialog of class T when it becomes the active form.
template<class T>
class TDialogScript
{
public:
    explicit TDialogScript(std::function<void(T *)> AScript)
        : FScript(std::move(AScript))
    {
        Screen->OnActiveFormChange = TNotifyEvent([this](TObject *) {
            if (auto *dialog = dynamic_cast<T *>(Screen->ActiveForm()); dialog && FScript) {
                auto script = std::move(FScript);
                FScript = nullptr;
                script(dialog);
            }
        });
    }
    ~TDialogScript() { Screen->OnActiveFormChange = TNotifyEvent(); }
    TDialogScript(const TDialogScript &) = delete;
    TDialogScript &operator=(const TDialogScript &) = delete;

private:
    std::function<void(T *)> FScript;
};

inline QStringList List(std::initializer_list<const char *> ATexts)
{
    QStringList list;
    for (const char *text : ATexts) {
        list << QString::fromLatin1(text);
    }
    return list;
}

/// Answers the name dialog the next time it comes up: types the name, then presses the keys.
class TNameDialogScript
{
public:
    TNameDialogScript()
    {
        Screen->OnActiveFormChange = TNotifyEvent(this, &TNameDialogScript::Changed);
    }
    ~TNameDialogScript() { Screen->OnActiveFormChange = TNotifyEvent(); }
    TNameDialogScript(const TNameDialogScript &) = delete;
    TNameDialogScript &operator=(const TNameDialogScript &) = delete;

    void Answer(const QString &AName, std::vector<Word> AKeys = {VK_RETURN})
    {
        FName = AName;
        FKeys = std::move(AKeys);
        FPending = true;
    }
    /// What the dialog showed when it came up: its caption and the name in the edit.
    QString Caption;
    QString ShownName;

private:
    void Changed(TObject *)
    {
        auto *dialog = dynamic_cast<TqxBarNameEd *>(Screen->ActiveForm());
        if (dialog == nullptr || !FPending) {
            return;
        }
        FPending = false;
        Caption = dialog->Caption();
        ShownName = dialog->EName->Text();
        dialog->EName->SetText(FName);
        for (Word key : FKeys) {
            SimulateKeyPress(dialog->Handle(), key, TInputDelivery::Post);
        }
    }

    QString FName;
    std::vector<Word> FKeys;
    bool FPending = false;
};

/// What a right click offers on a command button of a toolbar.
inline QStringList ToolbarLinkEntries()
{
    return List({"&Reset",
                 "&Delete",
                 "&Name:",
                 "Defa&ult style",
                 "&Text Only (Always)",
                 "Text &Only (in Menus)",
                 "Image &and Text",
                 "Begin a &Group"});
}

/// AUpper is above ALower among the top-level windows.
inline bool IsAbove(HWND AUpper, HWND ALower)
{
    std::vector<HWND> order;
    EnumWindows([&](HWND AWindow) {
        if (AWindow == AUpper || AWindow == ALower) {
            order.push_back(AWindow);
        }
        return true;
    });
    return order.size() == 2 && order.front() == AUpper;
}

/// A click on a check box: setting its state from code clicks it as the user does.
inline void Toggle(TCheckBox *ABox)
{
    ABox->SetChecked(!ABox->Checked());
}

class CustomizeTest : public TMainWindowFixture
{
protected:
    CustomizeTest()
    {
        // The manager starts with its "Default" category.
        const Integer effects = Manager->Categories()->Add(QStringLiteral("Effects"));
        for (Integer i = 0; i < EffectBar->ItemLinks()->Count(); ++i) {
            EffectBar->ItemLinks()->Links(i)->Item()->SetCategory(effects);
        }
        // The designed layout that resets go back to.
        Manager->SaveInitialState();
    }
    ~CustomizeTest() override { Manager != nullptr ? Manager->SetIsCustomizing(false) : void(); }

    /// The manager and its bars and items are being designed; the windows on the form are not
    /// (they take the designer's clicks).
    void SetDesigning(bool AValue)
    {
        for (Integer i = 0; i < Form->ComponentCount(); ++i) {
            TComponent *component = Form->Components(i);
            if (dynamic_cast<TqxBarManager *>(component) != nullptr
                || dynamic_cast<TqxBarComponent *>(component) != nullptr) {
                component->SetDesigning(AValue, false);
            }
        }
    }
    TqxBarCustomizationForm *Open()
    {
        Manager->SetIsCustomizing(true);
        return dynamic_cast<TqxBarCustomizationForm *>(GetActiveCustomizationForm());
    }
    /// Opens the dialog, designed or not, laid out on its Commands page.
    TqxBarCustomizationForm *OpenOnCommandsPage(bool ADesigning)
    {
        SetDesigning(ADesigning);
        TqxBarCustomizationForm *form = Open();
        if (form != nullptr) {
            form->ShowCommandsPage();
            Application->ProcessMessages();
        }
        return form;
    }
    static QStringList Rows(TCustomListBox *AList)
    {
        QStringList rows;
        for (Integer i = 0; i < AList->Count(); ++i) {
            rows << AList->Items()->Strings(i);
        }
        return rows;
    }
    static QStringList Captions(TqxBar *ABar)
    {
        QStringList captions;
        for (Integer i = 0; i < ABar->ItemLinks()->Count(); ++i) {
            captions << ABar->ItemLinks()->Links(i)->Item()->Caption();
        }
        return captions;
    }
    /// The stored layout, and the section of the bar with that caption in it.
    std::unique_ptr<TMemIniFile> StoredLayout()
    {
        auto ini = std::make_unique<TMemIniFile>(QString());
        Manager->WriteLayout(ini.get(), QStringLiteral("Layout."), false);
        return ini;
    }
    static QString BarSection(TMemIniFile *AIni, const QString &ACaption)
    {
        const Integer count
            = AIni->ReadInteger(QStringLiteral("Layout.Main"), QStringLiteral("BarCount"), 0);
        for (Integer i = 0; i < count; ++i) {
            const QString section = QStringLiteral("Layout.Bar") + QString::number(i);
            if (AIni->ReadString(section, QStringLiteral("Caption"), QString()) == ACaption) {
                return section;
            }
        }
        return QString();
    }
    static QStringList StoredItemNames(TMemIniFile *AIni, const QString &ASection)
    {
        QStringList names;
        const Integer count = AIni->ReadInteger(ASection, QStringLiteral("ItemLinkCount"), 0);
        for (Integer i = 0; i < count; ++i) {
            names << AIni->ReadString(ASection + QStringLiteral(".ItemLink") + QString::number(i),
                                      QStringLiteral("ItemName"),
                                      QString());
        }
        return names;
    }
    static TPoint ScreenCentre(TqxBarItemLink *ALink)
    {
        return ALink->BarControl()->ClientToScreen(Centre(ALink->ItemRect()));
    }

    /// Runs AScript once the next modal loop (a drag, a popup) reads its messages: a message
    /// posted to the form ahead of the input that starts the loop. Input made ahead of it would
    /// share the pointer's state with the press (Qt keeps one state per pointer).
    void WhenLoopRuns(std::function<void()> AScript)
    {
        constexpr UINT runScript = WM_APP + 11;
        if (!SavedFormProc) {
            SavedFormProc = Form->WindowProc();
            Form->SetWindowProc([this](TMessage &Message) {
                if (Message.Msg == runScript && Script) {
                    auto script = std::move(Script);
                    Script = nullptr;
                    script();
                    return;
                }
                SavedFormProc(Message);
            });
        }
        Script = std::move(AScript);
        PostMessage(Form->Handle(), runScript, 0, 0);
    }
    void TearDown() override
    {
        if (SavedFormProc) {
            Form->SetWindowProc(SavedFormProc);
        }
    }
    static QStringList EntryCaptions(TqxBarItemLinks *ALinks)
    {
        QStringList captions;
        for (Integer i = 0; ALinks != nullptr && i < ALinks->Count(); ++i) {
            captions << ALinks->Links(i)->Item()->Caption();
        }
        return captions;
    }

    testing_support::TRecordingMessageBoxService Boxes;
    TNameDialogScript Names;
    std::function<void()> Script;
    TWndMethod SavedFormProc;
};

} // namespace customize_testing
