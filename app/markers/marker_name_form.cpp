/*
 * Builds the name prompt on the shared prompt frame, adds an edit as its one field and puts the
 * focus there. The OK handler decides whether the dialog closes: a name with some visible text
 * ends it with mrOk, a blank one keeps it open for another try. After mrOk, Name gives the opener
 * the text of the edit.
 */
#include "app/markers/marker_name_form.h"

#include "app/markers/prompt_frame.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"

TAddRegionOrBookmarkForm::TAddRegionOrBookmarkForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    const QString prompt = QStringLiteral("Enter Region or Bookmark Name");
    const TPromptParts parts
        = BuildPromptFrame(build,
                           this,
                           prompt,
                           QStringLiteral("LabelName"),
                           prompt,
                           TNotifyEvent(this, &TAddRegionOrBookmarkForm::ButtonOKClick));
    LabelName = parts.Label;
    ButtonOK = parts.ButtonOK;
    ButtonCancel = parts.ButtonCancel;
    EditName = build.Add<TEdit>(QStringLiteral("EditName"));
    EditName->SetBoundsRect(PromptFieldBounds);
    LabelName->SetFocusControl(EditName);
    SetActiveControl(EditName);
    build.Finish();
}

void TAddRegionOrBookmarkForm::SetPrompt(const QString &Text)
{
    SetCaption(Text);
    LabelName->SetCaption(Text);
}

QString TAddRegionOrBookmarkForm::Name() const
{
    return EditName->Text();
}

void TAddRegionOrBookmarkForm::ButtonOKClick(TObject *)
{
    // Trimming serves the test alone: " a " passes and Name returns it with its spaces, while
    // three spaces count as no name.
    if (!EditName->Text().trimmed().isEmpty()) {
        SetModalResult(mrOk);
        return;
    }
    // No modal result is set on this path, so the dialog stays open.
    EditName->SetText(QString());
    FocusControl(EditName);
    MessageBox(
        Handle(), QString::fromUtf16(SEnterNameAgain), Application->Title(), MB_OK | MB_ICONERROR);
}
