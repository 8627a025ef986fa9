#pragma once

// The shape the small marker dialogs share: a caption, a label over one field, and OK and
// Cancel below it. Each dialog adds its own field at PromptFieldBounds.

#include "platform/fw/events.h"
#include "platform/win/types.h"

#include <QString>

class TButton;
class TForm;
class TFormBuilder;
class TLabel;

struct TPromptParts
{
    TLabel *Label = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;
};

/// Where a prompt's field goes.
inline constexpr TRect PromptFieldBounds{12, 28, 12 + 297, 28 + 21};

/// Gives Form its caption and size and adds the label (named LabelName) and the two buttons; the
/// opener places the dialog. Cancel closes with mrCancel; OK closes with mrOk, or goes to OkClick
/// when that is given, which decides.
TPromptParts BuildPromptFrame(TFormBuilder &Build,
                              TForm *Form,
                              const QString &Caption,
                              const QString &LabelName,
                              const QString &LabelText,
                              const TNotifyEvent &OkClick = TNotifyEvent());
