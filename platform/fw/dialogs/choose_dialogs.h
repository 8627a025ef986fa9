#pragma once

// The colour and font dialogs with the framework's properties. Each asks the installed
// choice service: the program's service shows Qt's colour and font dialogs, tests install one
// that answers from a script and records what was asked.

#include "platform/fw/dialogs/file_dialogs.h"
#include "platform/fw/graphics/graphics_objects.h"

/// What a font dialog starts with and, confirmed, what the user chose.
struct TFontChoice
{
    QString Name;
    /// Points.
    Integer Size = 8;
    TFontStyles Style;
    TColor Color = 0;
};

class IChooseDialogService
{
public:
    virtual ~IChooseDialogService() = default;
    /// Shows a colour dialog starting with Color (an RGB value); false when cancelled.
    virtual bool ChooseColor(HWND Owner, TColor &Color) = 0;
    /// Shows a font dialog starting with Font; false when cancelled.
    virtual bool ChooseFont(HWND Owner, TFontChoice &Font) = 0;
};

IChooseDialogService &ChooseDialogService();
/// Installs a service (not owned) and returns the previous one; null reinstalls Qt's.
IChooseDialogService *SetChooseDialogService(IChooseDialogService *Service);

class TColorDialog : public TCommonDialog
{
    FW_CLASS(TColorDialog, TCommonDialog)

public:
    explicit TColorDialog(TComponent *AOwner);

    /// The colour shown first and, after a confirmed Execute, the chosen one (always RGB).
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool Execute(HWND ParentWnd = nullptr) override;

private:
    TColor FColor = 0;
};

class TFontDialog : public TCommonDialog
{
    FW_CLASS(TFontDialog, TCommonDialog)

public:
    explicit TFontDialog(TComponent *AOwner);

    /// The font shown first and, after a confirmed Execute, the chosen one.
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    bool Execute(HWND ParentWnd = nullptr) override;

private:
    TOwnedPtr<TFont> FFont;
};
