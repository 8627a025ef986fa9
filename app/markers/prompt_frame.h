#pragma once

// The shape the small marker dialogs share: a caption, a label over one field, and OK and
// Cancel below it. Each dialog adds its own field at PromptFieldBounds.

#include "platform/win/types.h"

#include <QString>

class TButton;
class TCustomForm;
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

/// Sizes Form and adds the label ("LabelName" etc. as Names gives them) and the two buttons.
/// Cancel closes with mrCancel; OK closes with mrOk unless OkDecides, when its click handler
/// decides.
TPromptParts BuildPromptFrame(TFormBuilder &Build,
                              TForm *Form,
                              const QString &LabelName,
                              const QString &LabelText,
                              bool OkDecides);

/// Adds OK and Cancel side by side, OK's left top corner at At, into Parts.
void AddDialogButtons(TFormBuilder &Build, TPoint At, bool OkDecides, TPromptParts &Parts);
