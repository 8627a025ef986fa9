/*
 * Lets the user choose a colour or a font through a service that can be replaced, with Qt's own
 * dialogs as the built-in one. Each Execute copies the component's current value into a local one
 * and hands it to the service that is set at that moment. The value is written back to the
 * component only when the service answers true, so a cancelled dialog changes nothing.
 */
#include "platform/fw/dialogs/choose_dialogs.h"

#include "platform/win/colors.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi_types.h"
#include "platform/win/replaceable_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

namespace {

class TQtChooseDialogService final : public IChooseDialogService
{
public:
    bool ChooseColor(HWND Owner, TColor &Color) override
    {
        if (!HasWindows("colour")) {
            return false;
        }
        const QColor start(GetRValue(Color), GetGValue(Color), GetBValue(Color));
        QColorDialog dialog(start, framework_bridge::DialogParentOf(Owner));
        framework_bridge::StackToolkitDialog(dialog);
        // Color is both the starting value and the answer, and stays untouched unless a valid
        // colour was accepted.
        if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) {
            return false;
        }
        const QColor chosen = dialog.selectedColor();
        Color = TColor(RGB(Byte(chosen.red()), Byte(chosen.green()), Byte(chosen.blue())));
        return true;
    }

    bool ChooseFont(HWND Owner, TFontChoice &Font) override
    {
        if (!HasWindows("font")) {
            return false;
        }
        // Qt needs a positive point size, so 0 or a negative size starts the dialog at 8.
        QFont start(Font.Name, Font.Size > 0 ? Font.Size : 8);
        start.setBold(Font.Style.Contains(fsBold));
        start.setItalic(Font.Style.Contains(fsItalic));
        start.setUnderline(Font.Style.Contains(fsUnderline));
        start.setStrikeOut(Font.Style.Contains(fsStrikeOut));
        QFontDialog dialog(start, framework_bridge::DialogParentOf(Owner));
        framework_bridge::StackToolkitDialog(dialog);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        const QFont chosen = dialog.selectedFont();
        Font.Name = chosen.family();
        // Qt reports -1 for a font that was sized in pixels; the earlier size is kept then.
        Font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : Font.Size;
        // Emptied first, so that a style the user switched off does not remain. Font.Color is left
        // as it came in.
        Font.Style = TFontStyles();
        if (chosen.bold()) {
            Font.Style.Include(fsBold);
        }
        if (chosen.italic()) {
            Font.Style.Include(fsItalic);
        }
        if (chosen.underline()) {
            Font.Style.Include(fsUnderline);
        }
        if (chosen.strikeOut()) {
            Font.Style.Include(fsStrikeOut);
        }
        return true;
    }

private:
    static bool HasWindows(const char *AKind)
    {
        // Qt's widget dialogs need a QApplication. With a plain core application, or none at all,
        // the cast gives null and the caller gets the same answer as for a cancelled dialog.
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
            qWarning("A %s dialog was asked for in a process without windows", AKind);
            return false;
        }
        return true;
    }
};

TQtChooseDialogService g_qtService;
// Constant initialisation is enforced, so the holder is ready before any code that runs at program
// start asks for the service.
constinit TReplaceableService<IChooseDialogService> g_service(g_qtService);

} // namespace

IChooseDialogService &ChooseDialogService()
{
    return g_service.Get();
}

IChooseDialogService *SetChooseDialogService(IChooseDialogService *Service)
{
    return g_service.Set(Service);
}

TColorDialog::TColorDialog(TComponent *AOwner)
    : TCommonDialog(AOwner)
{}

bool TColorDialog::Execute(HWND ParentWnd)
{
    // FColor may name a system colour, which has no red, green and blue parts to read. After an
    // accepted dialog it holds the plain RGB value.
    TColor color = ColorToRGB(FColor);
    if (!ChooseDialogService().ChooseColor(ParentWnd, color)) {
        return false;
    }
    FColor = color;
    return true;
}

TFontDialog::TFontDialog(TComponent *AOwner)
    : TCommonDialog(AOwner)
    , FFont(new TFont)
{}

bool TFontDialog::Execute(HWND ParentWnd)
{
    // The service works on this copy, so FFont does not change while the dialog is open.
    TFontChoice choice;
    choice.Name = FFont->Name();
    choice.Size = FFont->Size();
    choice.Style = FFont->Style();
    choice.Color = FFont->Color();
    if (!ChooseDialogService().ChooseFont(ParentWnd, choice)) {
        return false;
    }
    FFont->SetName(choice.Name);
    FFont->SetSize(choice.Size);
    FFont->SetStyle(choice.Style);
    FFont->SetColor(choice.Color);
    return true;
}
