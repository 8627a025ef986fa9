/*
 * Fills a sorted combo with the screen's font families, using each entry's object slot as a flag
 * for outline fonts. Drawing reads that flag to pick one of two marks, which are made on first use
 * and shared by the combos until FreeFontMarks. A name chosen in the font dialog goes through
 * SetText like other text, and there it is matched to a listed family while a link is active.
 */
#include "ui/bars/model/font_name_combo.h"

#include "platform/fw/dialogs/choose_dialogs.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/font_families.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/combo_glyphs.h"
#include "ui/bars/model/extended_dialogs.h"
#include "ui/common/core/object_links.h"

namespace {

/// The object slot of an outline font's entry: any non-null value marks it, none is owned.
TObject *const TrueTypeFlag = reinterpret_cast<TObject *>(std::uintptr_t(1));

int AddFontFamily(const LOGFONT *font, const TEXTMETRIC *, DWORD fontType, LPARAM data)
{
    auto *items = reinterpret_cast<TStrings *>(data);
    items->AddObject(GetLogFontFaceName(*font),
                     (fontType & TRUETYPE_FONTTYPE) != 0 ? TrueTypeFlag : nullptr);
    // A non-zero result keeps the enumeration going; zero would end it after this family.
    return 1;
}

constexpr Integer MarkSize = 12;

TBitmap *TrueTypeMark = nullptr;
TBitmap *OtherMark = nullptr;

/// Our own marks: a small dark "T" for outline fonts, nothing for the others (the mark's room
/// keeps the names aligned).
TBitmap *MakeMark(bool ATrueType)
{
    auto *mark = new TBitmap;
    mark->SetSize(MarkSize, MarkSize);
    TCanvas *canvas = mark->Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect{0, 0, MarkSize, MarkSize});
    if (ATrueType) {
        canvas->Brush()->SetColor(TColor(0x404040));
        // The bar of the T is 8 by 2 pixels and the stem below it 2 by 7, both inside the 12 by 12
        // square.
        canvas->FillRect(TRect{2, 2, 10, 4});
        canvas->FillRect(TRect{5, 4, 7, 11});
    }
    mark->SetTransparentColor(clWhite);
    mark->SetTransparent(true);
    return mark;
}

} // namespace

TqxBarFontNameCombo::TqxBarFontNameCombo(TComponent *AOwner)
    : TqxBarCustomCombo(AOwner)
{
    PaintComboGlyph(Glyph(), TqxComboGlyph::FontName);
    SetDropDownCount(12);
    SetShowEditor(false);
    // Sorting is on before the fill because a string list drops duplicates only while it is
    // sorted.
    SetSorted(true);
    FillFontNames();
    SetWidth(160);
}

TBitmap *TqxBarFontNameCombo::FontMark(bool ATrueType)
{
    TBitmap *&mark = ATrueType ? TrueTypeMark : OtherMark;
    if (mark == nullptr) {
        mark = MakeMark(ATrueType);
    }
    return mark;
}

void TqxBarFontNameCombo::FreeFontMarks()
{
    FreeAndNil(TrueTypeMark);
    FreeAndNil(OtherMark);
}

void TqxBarFontNameCombo::FillFontNames()
{
    // Printers show the screen's families here: the screen answers for both.
    auto *items = static_cast<TStringList *>(Items());
    items->BeginUpdate();
    items->Clear();
    // A family can be reported several times, for instance once per character set; the repeats are
    // dropped and the first one's flag stays.
    items->SetDuplicates(dupIgnore);
    HDC screen = GetDC(nullptr);
    LOGFONT font;
    font.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesEx(screen, &font, &AddFontFamily, LPARAM(items), 0);
    ReleaseDC(nullptr, screen);
    items->EndUpdate();
}

bool TqxBarFontNameCombo::IsTrueTypeFont(Integer AIndex) const
{
    return AIndex >= 0 && AIndex < Items()->Count() && Items()->Objects(AIndex) != nullptr;
}

void TqxBarFontNameCombo::SetText(const QString &Value)
{
    QString text = Value;
    // Without an active link a name is stored as given, even when no listed family matches it.
    if (GetActiveLink() != nullptr) {
        const Integer match = FindMatch(text);
        if (match < 0 && !text.isEmpty()) {
            return;
        }
        if (match >= 0) {
            text = Items()->Strings(match);
        }
    }
    TqxBarCustomCombo::SetText(text);
}

void TqxBarFontNameCombo::ExecuteClickHandler()
{
    // The click handler may destroy the item, so the members are touched afterwards only if it is
    // still alive.
    TqcObjectLinkScope self(this);
    TqxBarCustomCombo::ExecuteClickHandler();
    if (!self.Alive() || OnClick.Assigned() || ReadOnly()) {
        return;
    }
    TFontDialog *dialog = GetFontDialog();
    // The dialog is shared, so it may still hold another item's font; the name is set before each
    // showing.
    dialog->Font()->SetName(GetText());
    if (dialog->Execute() && self.Alive()) {
        SetText(dialog->Font()->Name());
    }
}

void TqxBarFontNameCombo::MeasureItemWidth(Integer AIndex, Integer &AWidth)
{
    TqxBarCustomCombo::MeasureItemWidth(AIndex, AWidth);
    AWidth += FontMark(true)->Width() + 1;
}

void TqxBarFontNameCombo::DrawItem(TqxBarPainter *APainter,
                                   Integer AIndex,
                                   TRect ARect,
                                   TOwnerDrawState AState)
{
    TCanvas *canvas = GetCanvas();
    if (OnDrawItem || AIndex < 0 || AIndex >= Items()->Count() || canvas == nullptr) {
        TqxBarCustomCombo::DrawItem(APainter, AIndex, ARect, AState);
        return;
    }
    TBitmap *mark = FontMark(IsTrueTypeFont(AIndex));
    // Centres the mark: in a row from 0 to 20 the 12-pixel mark starts at 4, and with the row's
    // left at 0 the text starts at 14.
    const Integer top = (ARect.Top + ARect.Bottom - mark->Height()) / 2;
    const TRect box{ARect.Left, top, ARect.Left + mark->Width(), top + mark->Height()};
    canvas->FillRect(ARect);
    canvas->Draw(box.Left, box.Top, mark);
    const QString text = Items()->Strings(AIndex);
    canvas->TextOut(box.Right + 2, (ARect.Top + ARect.Bottom - canvas->TextHeight(text)) / 2, text);
    if (AState.Contains(odFocused)) {
        canvas->DrawFocusRect(ARect);
    }
}
